// Resolving references on the executor's stack into numbers or texts.  The
// subscripts stay on the index stack; the executor pops them.
#include "engine/datasrc/stack_refs.h"

#include <vector>

#include "engine/reports/export_table.h"
#include "engine/reports/report_services.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {
constexpr int32_t kMaxSubscripts = 512;
}  // namespace

void resolveimp_(int32_t *h, tka_type *l, int32_t *nsp, int32_t *nstacktype, int32_t *nstackndex,
                 int32_t *nstackpenderr, double *dstack, int32_t *isp, const int32_t *istack,
                 int32_t *ntexthand, int32_t *mxtexthand, int32_t *nhtext, int32_t *nerr) {
  *nerr = 0;
  const int32_t at = *nsp - 1, kind = nstacktype[at];
  if (kind != gnstacktypeattrref && kind != gnstacktypesetref && kind != gnstacktyperowrefvec) return;
  // The top d subscripts as stack values for the lookups.
  std::vector<double> subs;
  std::vector<int32_t> kinds;
  auto take = [&](int32_t d) {
    if (d > kMaxSubscripts || *isp < d) return false;
    subs.assign(size_t(std::max(d, 1)), 0.0);
    kinds.assign(size_t(std::max(d, 1)), gnstacktypenumeric);
    for (int32_t k = 0; k < d; ++k) subs[size_t(k)] = istack[*isp - d + k];
    return true;
  };
  const int32_t obj = nstackndex[at];
  if (kind == gnstacktypesetref) {
    if (*ntexthand >= *mxtexthand) {
      *nerr = 21;
      return;
    }
    int32_t slot = ++*ntexthand;
    nhtext[slot - 1] = 0;
    int32_t set = obj, d = getsetdim_(h, l, &set);
    if (!take(d)) {
      *nerr = 58;
      return;
    }
    int32_t hd = 0, len = 0, e = 0, nochk = 0;
    printsetmembername_(h, l, &set, subs.data(), kinds.data(), &d, &nochk, &hd, &len, &e);
    if (e != 0) {
      rlsblk_(l, &hd);
      *nerr = 58;
      return;
    }
    nhtext[slot - 1] = hd;
    nstacktype[at] = gnstacktypestring;
    nstackndex[at] = hd;
    dstack[at] = len;
    nstackpenderr[at] = 0;
    return;
  }
  double value = 0.0;
  if (kind == gnstacktypeattrref) {
    int32_t s = iget(h, l, l->idownr, obj), d = getsetdim_(h, l, &s);
    int32_t pos = obj - iget(h, l, l->lastub, s) + 1;
    if (*isp < d) {
      l->ierr[1] = s;
      l->ierr[2] = pos;
      *nerr = 2;
      return;
    }
    if (!take(d)) {
      *nerr = 58;
      return;
    }
    int32_t var = 0, nochk = 0;
    getvecvarindex_(h, l, &pos, &s, &nochk, subs.data(), kinds.data(), &d, &var);
    if (var <= 0) {
      *nerr = 58;
      return;
    }
    value = dget(h, l, l->x, var);
  } else {
    int32_t fam = obj, d = iget(h, l, l->nhrnamedim, fam);
    if (!take(d)) {
      *nerr = 58;
      return;
    }
    std::vector<int32_t> sets(size_t(std::max(d, 1)), 0);
    for (int32_t k = 0; k < d; ++k)
      sets[size_t(k)] = iget(h, l, l->nhrnamex, iget(h, l, l->nhrnamexbeg, fam) + k);
    int32_t row = 0, top = std::max(d, 1);
    getrx2_(h, l, &fam, sets.data(), subs.data(), &top, &row);
    if (row <= 0) {
      *nerr = 58;
      return;
    }
    double dual = 0.0;
    logical32 chop = TKA_FALSE;
    getrval_(h, l, &row, &value, &dual, &chop);
  }
  nstacktype[at] = gnstacktypenumeric;
  nstackndex[at] = -1;
  nstackpenderr[at] = 0;
  dstack[at] = value;
}
