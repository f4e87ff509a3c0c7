// Stochastic parameter block: creation with the defaults, copy, free, and
// the block-level and exported accessors of the identifiers 6600-6649.
#include "spex/sp_pam.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/model.h"

namespace {
constexpr int kOutOfMemory = 2001;
constexpr int kInfoNotAvailable = 2009;
constexpr int kNullPointer = 2010;
constexpr int kOutOfRange = 2024;

enum Kind { kInt, kDou, kStr };
struct SpField {
  int id;
  Kind kind;
  std::size_t offset;
};

#define SPI(id, f) {id, kInt, offsetof(SPPam, f)}
#define SPD(id, f) {id, kDou, offsetof(SPPam, f)}
#define SPS(id, f) {id, kStr, offsetof(SPPam, f)}
const SpField kFields[] = {
    SPI(6600, nsample_spar), SPI(6601, nsample_stage), SPI(6602, rg_seed),
    SPI(6603, method), SPI(6604, reopt), SPI(6605, topopt), SPI(6606, iter_lim),
    SPI(6607, print_level), SPI(6608, deteq_type), SPI(6609, calc_evpi),
    SPI(6611, samp_cont_only), SPI(6612, bucket_size), SPI(6613, max_numscens),
    SPI(6614, share_begstage), SPI(6615, nodelp_prelevel), SPD(6616, time_lim),
    SPD(6617, relopttol), SPD(6618, absopttol), SPI(6619, debug_mask),
    SPI(6620, varcontrol_method), SPI(6621, correlation_type), SPI(6622, wsbas),
    SPI(6623, ald_outer_iter_lim), SPI(6624, ald_inner_iter_lim),
    SPD(6625, ald_dual_feastol), SPD(6626, ald_primal_feastol),
    SPD(6627, ald_dual_steplen), SPD(6628, ald_primal_steplen),
    SPI(6629, core_order_by_stage), SPS(6630, node_name_format),
    SPS(6631, scenario_name_format), SPI(6632, map_mpi2lp), SPI(6633, autoaggr),
    SPI(6634, benchmark_scen), SPD(6635, infbnd), SPI(6636, add_mpi),
    SPI(6637, elim_fxvar), SPD(6638, sbd_objcutval), SPI(6639, sbd_objcutflag),
    SPI(6640, sbd_numcandid), SPD(6641, bigm), SPI(6642, namedata_level),
    SPI(6643, sbd_maxcuts), SPI(6644, deqopt), SPI(6645, ds_subform),
    SPD(6646, rel_psteptol), SPD(6647, rel_dsteptol), SPI(6648, num_threads),
    SPI(6649, deteq_nblocks),
};
#undef SPI
#undef SPD
#undef SPS

const SpField *find_field(int id) {
  for (const SpField &f : kFields)
    if (f.id == id) return &f;
  return nullptr;
}

bool int_ok(int id, int v) {
  switch (id) {
    case 6600: case 6601: case 6614: return v == -1 || v > 0;
    case 6602: case 6623: case 6624: return v > 0;
    case 6603: return v == -1 || v == 0 || v == 1 || v == 2 || v == 4;
    case 6604: return v >= 0 && v <= 4;
    case 6605: return (v >= 0 && v <= 4) || v == 6 || v == 7;
    case 6606: case 6612: case 6613: case 6640: case 6643: case 6645: case 6649:
      return v >= -1;
    case 6608: return v >= -1 && v <= 1;
    case 6611: case 6629: case 6633: case 6636: case 6637: case 6639:
      return v == 0 || v == 1;
    case 6620: return v >= -1 && v <= 3;
    case 6621: case 6632: return v >= 0 && v <= 2;
    case 6622: return v >= -1 && v <= 2;
    case 6634: return v >= -5 && v <= -1;
    case 6644: return v == 0 || v == 10;
    default: return v >= 0;  // 6607 6609 6615 6619 6642 6648
  }
}

bool dou_ok(int id, double v) {
  switch (id) {
    case 6616: return v >= 0 || v == -1.0;
    case 6617: return v > 0 && v < 1;
    case 6638: return v >= -1e30 && v <= 1e30;
    case 6641: return v >= 1 && v < 1e30;
    default: return v >= 0;  // 6618 6625-6628 6635 6646 6647
  }
}
}  // namespace

int int_sp_par_ok(int id) {
  const SpField *f = find_field(id);
  return f != nullptr && f->kind == kInt;
}
int dou_sp_par_ok(int id) {
  const SpField *f = find_field(id);
  return f != nullptr && f->kind == kDou;
}
int string_sp_par_ok(int id) {
  const SpField *f = find_field(id);
  return f != nullptr && f->kind == kStr;
}

int VXinitSPPam(SPPam **slot) {
  *slot = nullptr;
  auto *p = static_cast<SPPam *>(std::calloc(1, sizeof(SPPam)));
  if (p == nullptr) return kOutOfMemory;
  p->method = -1;
  p->deteq_type = -1;
  p->print_level = 2;
  p->iter_lim = -1;
  p->bucket_size = -1;
  p->max_numscens = 40000;
  p->internal_limit_a = 400000;
  p->share_begstage = -1;
  p->nsample_stage = -1;
  p->nsample_spar = -1;
  p->rg_seed = 1031;
  p->calc_evpi = 1;
  p->varcontrol_method = 1;
  p->wsbas = -1;
  p->ald_inner_iter_lim = 1000;
  p->ald_outer_iter_lim = 200;
  p->core_order_by_stage = 1;
  p->internal_flag_a = 1;
  p->autoaggr = 1;
  p->benchmark_scen = -2;
  p->elim_fxvar = 1;
  p->sbd_numcandid = -1;
  p->sbd_objcutflag = 1;
  p->sbd_maxcuts = -1;
  p->ds_subform = -1;
  p->deteq_nblocks = -1;
  p->internal_count_b = 4;
  p->relopttol = 1e-7;
  p->absopttol = 1e-7;
  p->time_lim = -1.0;
  p->feastol = 1e-7;
  p->rel_psteptol = 1e-8;
  p->rel_dsteptol = 1e-7;
  p->infbnd = 1e9;
  p->bigm = 1e8;
  p->ald_dual_steplen = 0.9;
  p->ald_primal_steplen = 0.5;
  p->ald_primal_feastol = 1e-4;
  p->ald_dual_feastol = 1e-4;
  p->sbd_objcutval = -1e30;
  std::snprintf(p->node_name_format, sizeof p->node_name_format, "%s", "_ND%06d");
  std::snprintf(p->scenario_name_format, sizeof p->scenario_name_format, "%s", "_SC%06d");
  *slot = p;
  return 0;
}

int VXcopySPPam(const SPPam *src, SPPam **dst) {
  if (src == nullptr || dst == nullptr) return kNullPointer;
  if (*dst == nullptr) {
    *dst = static_cast<SPPam *>(std::malloc(sizeof(SPPam)));
    if (*dst == nullptr) return kOutOfMemory;
  }
  if (*dst != src) std::memcpy(*dst, src, sizeof(SPPam));
  return 0;
}

void VXfreeSPPam(SPPam **slot) {
  if (slot == nullptr) return;
  std::free(*slot);
  *slot = nullptr;
}

int VXI_setStocParameter(SPPam *pam, int id, const void *value) {
  if (pam == nullptr || value == nullptr) return kNullPointer;
  const SpField *f = find_field(id);
  if (f == nullptr) return kOutOfRange;
  char *field = reinterpret_cast<char *>(pam) + f->offset;
  switch (f->kind) {
    case kInt: {
      int v;
      std::memcpy(&v, value, sizeof v);
      if (!int_ok(id, v)) return kOutOfRange;
      std::memcpy(field, &v, sizeof v);
      return 0;
    }
    case kDou: {
      double v;
      std::memcpy(&v, value, sizeof v);
      if (!dou_ok(id, v)) return kOutOfRange;
      std::memcpy(field, &v, sizeof v);
      return 0;
    }
    case kStr: {
      // Bounded copy: at most 254 characters, always terminated.
      const char *text = static_cast<const char *>(value);
      std::size_t n = strnlen(text, 254);
      std::memcpy(field, text, n);
      field[n] = '\0';
      return 0;
    }
  }
  return kOutOfRange;
}

int VXI_getStocParameter(const SPPam *pam, int id, void *value) {
  if (value == nullptr) return kNullPointer;
  if (pam == nullptr) return kInfoNotAvailable;
  const SpField *f = find_field(id);
  if (f == nullptr) return kInfoNotAvailable;
  const char *field = reinterpret_cast<const char *>(pam) + f->offset;
  switch (f->kind) {
    case kInt: std::memcpy(value, field, sizeof(int)); break;
    case kDou: std::memcpy(value, field, sizeof(double)); break;
    case kStr: {
      // Copy up to and including the terminator, never more than the field.
      std::size_t n = strnlen(field, 254);
      std::memcpy(value, field, n);
      static_cast<char *>(value)[n] = '\0';
      break;
    }
  }
  return 0;
}

int VXsetModelStocParameter(pVXmodel model, int id, void *value) {
  if (model == nullptr || value == nullptr) return kNullPointer;
  if (model->sp_pam == nullptr) return kInfoNotAvailable;
  return VXI_setStocParameter(model->sp_pam, id, value);
}

int VXgetModelStocParameter(pVXmodel model, int id, void *value) {
  if (model == nullptr) return kNullPointer;
  return VXI_getStocParameter(model->sp_pam, id, value);
}

int VXsetEnvStocParameter(pVXenv env, int id, void *value) {
  if (env == nullptr || value == nullptr) return kNullPointer;
  if (env->sp_pam == nullptr) return kInfoNotAvailable;
  return VXI_setStocParameter(env->sp_pam, id, value);
}

int VXgetEnvStocParameter(pVXenv env, int id, void *value) {
  if (env == nullptr) return kNullPointer;
  return VXI_getStocParameter(env->sp_pam, id, value);
}

int VXsetModelStocIntParameter(pVXmodel model, int id, int value) {
  if (model == nullptr) return kNullPointer;
  if (!int_sp_par_ok(id)) return kOutOfRange;
  return VXsetModelStocParameter(model, id, &value);
}

int VXgetModelStocIntParameter(pVXmodel model, int id, int *value) {
  if (model == nullptr) return kNullPointer;
  if (!int_sp_par_ok(id)) return kOutOfRange;
  return VXgetModelStocParameter(model, id, value);
}

int VXsetModelStocDouParameter(pVXmodel model, int id, double value) {
  if (model == nullptr) return kNullPointer;
  if (!dou_sp_par_ok(id)) return kOutOfRange;
  return VXsetModelStocParameter(model, id, &value);
}

int VXgetModelStocDouParameter(pVXmodel model, int id, double *value) {
  if (model == nullptr) return kNullPointer;
  if (!dou_sp_par_ok(id)) return kOutOfRange;
  return VXgetModelStocParameter(model, id, value);
}
