// The multiple-solution store: every solution of a K-best GO appended to
// per-solution heap blocks and any one of them made current again; the
// parameter snapshot that undoes parameter changes made during a GO; and
// the host's end of a run.
#include "engine/solver/multisol_store.h"

#include <cstring>

#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using tka_tab::kDouble;
using tka_tab::kInt;

namespace {
// Copies n doubles between two blocks, 1-based positions.
void copy_doubles(int32_t *h, tka_type *l, int32_t from, int32_t fpos, int32_t to, int32_t tpos,
                  int32_t n) {
  if (n <= 0 || from <= 0 || to <= 0) return;
  std::memmove(tka_tab::dblk(h, l, to) + (tpos - 1), tka_tab::dblk(h, l, from) + (fpos - 1),
               sizeof(double) * size_t(n));
}
}  // namespace

void savemultisol_(int32_t *h, tka_type *l, int32_t *nerr) {
  *nerr = 1;
  const int32_t k = l->nmultisol, nv = l->nvar, nr = l->numcon + 1;
  for (int32_t *hd : {&l->ihmsnfeasg, &l->ihmsdualco, &l->ihmsxsteps, &l->ihmsiters})
    if (tka_tab::resize(h, l, kInt, hd, k) != 0) return;
  for (int32_t *hd : {&l->ihmsdobjval, &l->ihmsdobjbnd, &l->ihmsdinfeas})
    if (tka_tab::resize(h, l, kDouble, hd, k) != 0) return;
  for (int32_t *hd : {&l->ihmsx, &l->ihmsrdcost})
    if (tka_tab::resize(h, l, kDouble, hd, nv * k) != 0) return;
  for (int32_t *hd : {&l->ihmsfx, &l->ihmsdprice})
    if (tka_tab::resize(h, l, kDouble, hd, nr * k) != 0) return;
  tka_tab::iput(h, l, l->ihmsnfeasg, k, l->nfeasg);
  tka_tab::iput(h, l, l->ihmsdualco, k, l->ipdualco);
  tka_tab::iput(h, l, l->ihmsxsteps, k, l->nstatus[5]);
  tka_tab::iput(h, l, l->ihmsiters, k, l->nstatus[4]);
  tka_tab::dput(h, l, l->ihmsdobjval, k, l->dobjval);
  tka_tab::dput(h, l, l->ihmsdobjbnd, k, l->dbestbound);
  tka_tab::dput(h, l, l->ihmsdinfeas, k, l->dinfeas);
  copy_doubles(h, l, l->x, 1, l->ihmsx, (k - 1) * nv + 1, nv);
  copy_doubles(h, l, l->rdcost, 1, l->ihmsrdcost, (k - 1) * nv + 1, nv);
  copy_doubles(h, l, l->fx, 1, l->ihmsfx, (k - 1) * nr + 1, nr);
  copy_doubles(h, l, l->dprice, 1, l->ihmsdprice, (k - 1) * nr + 1, nr);
  *nerr = 0;
}

void restoremultisol_(int32_t *h, tka_type *l, int32_t *nsol, int32_t *nerr) {
  const int32_t k = *nsol, nv = l->nvar, nr = l->numcon + 1;
  if (k < 1 || k > l->nmultisol) {
    *nerr = 2;
    return;
  }
  l->nfeasg = tka_tab::iget(h, l, l->ihmsnfeasg, k);
  l->ipdualco = tka_tab::iget(h, l, l->ihmsdualco, k);
  l->dobjval = tka_tab::dget(h, l, l->ihmsdobjval, k);
  l->dinfeas = tka_tab::dget(h, l, l->ihmsdinfeas, k);
  l->nstatus[5] = tka_tab::iget(h, l, l->ihmsxsteps, k);
  l->dbestbound = tka_tab::dget(h, l, l->ihmsdobjbnd, k);
  l->niterations = tka_tab::iget(h, l, l->ihmsiters, k);
  l->nstatus[4] = l->niterations;
  l->dstatus[1] = l->dinfeas;
  l->dstatus[2] = l->dobjval;
  l->dstatus[3] = l->dbestbound;
  *nerr = 1;
  if (tka_tab::resize(h, l, kDouble, &l->x, nv) != 0 ||
      tka_tab::resize(h, l, kDouble, &l->rdcost, nv) != 0 ||
      tka_tab::resize(h, l, kDouble, &l->fx, nr) != 0 ||
      tka_tab::resize(h, l, kDouble, &l->dprice, nr) != 0)
    return;
  copy_doubles(h, l, l->ihmsx, (k - 1) * nv + 1, l->x, 1, nv);
  copy_doubles(h, l, l->ihmsrdcost, (k - 1) * nv + 1, l->rdcost, 1, nv);
  copy_doubles(h, l, l->ihmsfx, (k - 1) * nr + 1, l->fx, 1, nr);
  copy_doubles(h, l, l->ihmsdprice, (k - 1) * nr + 1, l->dprice, 1, nr);
  *nerr = 0;
}

void saveparams_(int32_t *h, tka_type *l, int32_t *ih1, int32_t *ih2) {
  *ih1 = *ih2 = 0;
  if (tka_tab::resize(h, l, kInt, ih1, TKA_NPARAMS) != 0 ||
      tka_tab::resize(h, l, kDouble, ih2, TKA_NPARAMS) != 0) {
    if (*ih1 != 0) rlsblk_(l, ih1);
    if (*ih2 != 0) rlsblk_(l, ih2);
    *ih1 = *ih2 = 0;
    return;
  }
  loadpvector_(l);
  for (int32_t i = 1; i <= TKA_NPARAMS; ++i) {
    tka_tab::iput(h, l, *ih1, i, l->ipval[i]);
    tka_tab::dput(h, l, *ih2, i, l->dpval[i]);
  }
}

void restparams_(int32_t *h, tka_type *l, int32_t *ih1, int32_t *ih2) {
  if (*ih1 > 0 && *ih2 > 0 && l->nvarnomod == 0) {
    for (int32_t i = 1; i <= TKA_NPARAMS; ++i) {
      l->ipval[i] = tka_tab::iget(h, l, *ih1, i);
      l->dpval[i] = tka_tab::dget(h, l, *ih2, i);
    }
    loadpscalar_(l);
  }
  if (*ih1 != 0) rlsblk_(l, ih1);
  if (*ih2 != 0) rlsblk_(l, ih2);
  *ih1 = *ih2 = 0;
}

void endrun_(int32_t *h, tka_type *l) {
  const int32_t terse = l->ipterseo;
  l->ipterseo = 0;
  resultsummary_(h, l);
  if (l->nfeasg != 12 && l->nfeasg != 6 && l->nfeasg != 11)
    outsol_(h, l, TKA_TRUE, "", 0, "", 0, TKA_TRUE, TKA_FALSE);
  printb_();
  l->ipterseo = terse;
}
