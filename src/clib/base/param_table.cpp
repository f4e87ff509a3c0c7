// The static descriptor table parlist and the metadata of every parameter,
// both expanded from the one catalogue varno/params.def, with compile-time
// checks that every bound field exists and has an int or double type.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "bnb/bnb_pam.h"
#include "clib/base/iis_pam.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/param_registry.h"
#include "clib/nlp/gop_pam.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/splex_pam.h"

// ---- the descriptor table ----
par_list_t parlist[] = {
#define VX_PARAM(id, name, type, cls, mn, mx, dfl, val, step, sh, help, ...) \
  {0, id, #name, sh, help, type, cls, mn, mx, dfl, val, step, nullptr, 0},
#include "varno/params.def"
#undef VX_PARAM
    {0, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, nullptr, 0}};

namespace {
constexpr int kCatalogueSize = sizeof(parlist) / sizeof(parlist[0]) - 1;

// Holder record of each holder token.
using HOLD_SOLVER_T = solver_pam_t;
using HOLD_SPLEX_T = splex_pam_t;
using HOLD_BNB_T = bnb_pam_t;
using HOLD_NLP_T = nlp_pam_t;
using HOLD_GOP_T = GOPPam;
using HOLD_IIS_T = IISPam;
using HOLD_COMMON_T = common_pam_t;
using HOLD_MODEL_T = VXmodel;

template <typename T>
constexpr int field_type() {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, double>,
                "a parameter field must be an int or a double");
  return std::is_same_v<T, int> ? 4 : 8;
}

#define HOLDER_SOLVER VXI_HOLD_SOLVER
#define HOLDER_SPLEX VXI_HOLD_SPLEX
#define HOLDER_BNB VXI_HOLD_BNB
#define HOLDER_NLP VXI_HOLD_NLP
#define HOLDER_GOP VXI_HOLD_GOP
#define HOLDER_IIS VXI_HOLD_IIS
#define HOLDER_COMMON VXI_HOLD_COMMON
#define HOLDER_MODEL VXI_HOLD_MODEL
#define HOLDER_NONE VXI_HOLD_NONE
#define HOLDER_SP VXI_HOLD_SP
#define HOLDER_VERSION VXI_HOLD_VERSION
#define HOLDER_UNSUP VXI_HOLD_UNSUP

// Offset and type of a field; holders without a field give 0.
#define FIELD_INFO_SOLVER(f) offsetof(HOLD_SOLVER_T, f), field_type<decltype(HOLD_SOLVER_T::f)>()
#define FIELD_INFO_SPLEX(f) offsetof(HOLD_SPLEX_T, f), field_type<decltype(HOLD_SPLEX_T::f)>()
#define FIELD_INFO_BNB(f) offsetof(HOLD_BNB_T, f), field_type<decltype(HOLD_BNB_T::f)>()
#define FIELD_INFO_NLP(f) offsetof(HOLD_NLP_T, f), field_type<decltype(HOLD_NLP_T::f)>()
#define FIELD_INFO_GOP(f) offsetof(HOLD_GOP_T, f), field_type<decltype(HOLD_GOP_T::f)>()
#define FIELD_INFO_IIS(f) offsetof(HOLD_IIS_T, f), field_type<decltype(HOLD_IIS_T::f)>()
#define FIELD_INFO_COMMON(f) offsetof(HOLD_COMMON_T, f), field_type<decltype(HOLD_COMMON_T::f)>()
#define FIELD_INFO_MODEL(f) offsetof(HOLD_MODEL_T, f), field_type<decltype(HOLD_MODEL_T::f)>()
#define FIELD_INFO_NONE(f) 0, 0
#define FIELD_INFO_SP(f) 0, 0
#define FIELD_INFO_VERSION(f) 0, 0
#define FIELD_INFO_UNSUP(f) 0, 0

#define NOLIM HUGE_VAL
#define AF_LOX VXI_AF_LOX
#define AF_HIX VXI_AF_HIX
#define AF_ANY VXI_AF_ANY
#define AF_NEG VXI_AF_NEG
#define AF_M1 VXI_AF_M1
#define AF_IGN VXI_AF_IGN
#define AF_RO VXI_AF_RO
#define AF_UNSUP VXI_AF_UNSUP
#define AF_NONE VXI_AF_NONE
#define ACC(lo, hi, fl) {(lo), (hi), (fl)}

constexpr int width_of(const char *szid) { return szid[3] == 'I' ? 4 : 8; }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const vxi_param_meta_t kMeta[] = {
#define VX_PARAM(id, name, type, cls, mn, mx, dfl, val, step, sh, help, holder, field, reg, am, ae) \
  {id, #name, width_of(#name), type, cls, mn, mx, dfl, HOLDER_##holder,                          \
   FIELD_INFO_##holder(field), reg, am, ae},
#include "varno/params.def"
#undef VX_PARAM
};
#pragma GCC diagnostic pop

static_assert(sizeof(kMeta) / sizeof(kMeta[0]) == kCatalogueSize);
}  // namespace

int VXI_parlist_count(void) { return kCatalogueSize; }

const vxi_param_meta_t *vxi_param_meta_all(int *count) {
  if (count != nullptr) *count = kCatalogueSize;
  return kMeta;
}

namespace {
struct SortedMeta {
  const vxi_param_meta_t *rows[kCatalogueSize];
  SortedMeta() {
    for (int i = 0; i < kCatalogueSize; i++) rows[i] = &kMeta[i];
    std::sort(rows, rows + kCatalogueSize,
              [](const vxi_param_meta_t *a, const vxi_param_meta_t *b) { return a->id < b->id; });
  }
};
}  // namespace

const vxi_param_meta_t *vxi_param_meta(int id) {
  static const SortedMeta sorted;
  int lo = 0, hi = kCatalogueSize - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int mid_id = sorted.rows[mid]->id;
    if (mid_id == id) return sorted.rows[mid];
    if (mid_id < id)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

void *vxi_param_field(const vxi_param_meta_t *m, solver_pam_t *solver, splex_pam_t *splex,
                      bnb_pam_t *bnb, nlp_pam_t *nlp, GOPPam *gop, IISPam *iis,
                      common_pam_t *common, VXmodel *model) {
  if (m == nullptr || m->ftype == 0) return nullptr;
  void *base = nullptr;
  switch (m->holder) {
    case VXI_HOLD_SOLVER: base = solver; break;
    case VXI_HOLD_SPLEX: base = splex; break;
    case VXI_HOLD_BNB: base = bnb; break;
    case VXI_HOLD_NLP: base = nlp; break;
    case VXI_HOLD_GOP: base = gop; break;
    case VXI_HOLD_IIS: base = iis; break;
    case VXI_HOLD_COMMON: base = common; break;
    case VXI_HOLD_MODEL: base = model; break;
    default: return nullptr;
  }
  if (base == nullptr) return nullptr;
  return static_cast<char *>(base) + m->offset;
}

int vxi_accept(const vxi_accept_t *r, double v) {
  if (r == nullptr) return 0;
  if (r->flags & (VXI_AF_NONE | VXI_AF_RO | VXI_AF_UNSUP)) return 0;
  if (std::isnan(v)) return 0;
  if (r->flags & VXI_AF_ANY) return 1;
  if ((r->flags & VXI_AF_NEG) && v < 0) return 1;
  if ((r->flags & VXI_AF_M1) && v == -1.0) return 1;
  bool lo_ok = (r->flags & VXI_AF_LOX) ? v > r->lo : v >= r->lo;
  bool hi_ok = (r->flags & VXI_AF_HIX) ? v < r->hi : v <= r->hi;
  return lo_ok && hi_ok;
}
