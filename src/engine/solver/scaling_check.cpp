// Coefficient range of the generated matrix: the largest and smallest
// non-zero magnitudes among the linear entries and right-hand sides, mapped
// to engine rows and variables, with the warning for a poorly scaled model.
#include "engine/solver/scaling_check.h"

#include <cmath>

#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

void checkscale_(int32_t *h, tka_type *l, const double *a, const int32_t *jcolfr,
                 const int32_t *isrow, const double *b, logical32 *lprint, double *alr,
                 int32_t *ilr, int32_t *jlr, double *asm_, int32_t *ism, int32_t *jsm) {
  if (l->m <= 0 || l->n <= 0) return;
  *ilr = *jlr = *ism = *jsm = -1;
  *alr = 0;
  *asm_ = l->fpmax;
  const int32_t rows = l->numcon - l->nfix;
  auto consider = [&](double v, int32_t row, int32_t col) {
    double mag = std::fabs(v);
    if (mag == 0) return;
    if (mag > *alr) {
      *alr = mag;
      *ilr = row;
      *jlr = col;
    }
    if (mag < *asm_) {
      *asm_ = mag;
      *ism = row;
      *jsm = col;
    }
  };
  if (l->m > 1)
    for (int32_t i = 2; i <= rows; ++i) consider(b[i - 1], i, 0);
  for (int32_t j = 1; j <= l->nxplct - l->nrandoms; ++j)
    for (int32_t k = jcolfr[j - 1]; k < jcolfr[j]; ++k) {
      int32_t r = isrow[k - 1];
      if (r >= 1 && r <= rows) consider(a[k - 1], r, j);
    }
  // Generated positions to engine rows and variables.
  const int32_t o = l->nobj != 0 ? 1 : 0;
  auto engine_row = [&](int32_t r) {
    if (r < 1) return r;
    if (r <= rows) return tka_tab::iget(h, l, l->nrord, r + o - 1 + l->nfix);
    return r + l->nfix;
  };
  auto engine_var = [&](int32_t j) {
    if (j < 1) return j;
    if (j <= l->nvar - l->nfix) return tka_tab::iget(h, l, l->nvord, j + l->nfix);
    return j <= l->n ? j + l->nfix : j;
  };
  *ilr = engine_row(*ilr);
  *ism = engine_row(*ism);
  *jlr = engine_var(*jlr);
  *jsm = engine_var(*jsm);
  if (!tka_true(*lprint) || !(l->dpscalew > 0)) return;
  if (*alr > *asm_ * l->dpscalew || *alr > l->dpscalew) {
    l->derr[1] = *alr;
    l->derr[2] = *asm_;
    l->ierr[1] = *ilr;
    l->ierr[2] = *jlr;
    l->ierr[3] = *ism;
    l->ierr[4] = *jsm;
    int32_t code = 205;
    errmsh_(h, l, &code);
  }
}

void filloutd_(int32_t *h, tka_type *l, int32_t *ibeg, int32_t *nlen, double *dfill) {
  for (int32_t i = 1; i <= *nlen; ++i) tka_tab::dput(h, l, *ibeg, i, *dfill);
}
