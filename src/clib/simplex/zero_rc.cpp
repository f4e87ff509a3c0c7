// Zero-reduced-cost list.
#include "clib/simplex/zero_rc.h"

#include <cmath>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"

void vxi_calc_djnul(glp_t *glp, const int *cbas, const double *rdc, int *count, double tol,
                    std::vector<int> *list) {
  if (count != nullptr) *count = 0;
  if (glp == nullptr || cbas == nullptr || rdc == nullptr || count == nullptr) return;
  if (list != nullptr) list->clear();
  if (glp->oscal_ceps && glp->oscal > 0) tol *= glp->oscal;
  if (glp->npinf != 0 && glp->bigM > 0) tol *= glp->bigM;
  const int n = glp->n, nt = glp->n + glp->m;
  for (int j = 0; j < nt; j++) {
    if (glp->colflags != nullptr && (glp->colflags[j] & 0x1)) {
      glp->colflags[j] &= ~0x1;
      if (glp->nreject > 0) glp->nreject--;
      if (glp->prtfg != 0 && glp->model != nullptr)
        VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : unrejected col %d, total: %d, %s(%d)",
                 glp->pord ? 'D' : 'P', glp->nfct, glp->iter, j, glp->nreject, "zero_rc", 1);
    }
    const int s = cbas[j];
    if (s != -1 && s != -2 && s != -3) continue;
    const spx_col_t &c = glp->col[j];
    if (c.len <= 0) continue;
    double d = rdc[j];
    if (j >= n) {
      // Logical: reduced cost from the row dual held in its entry.
      d = glp->objv != nullptr ? glp->objv[j] : 0.0;
      for (int k = 0; k < c.len; k++) d -= rdc[j] * c.val[k];
    }
    if (std::fabs(d) > tol) continue;
    (*count)++;
    if (list != nullptr) list->push_back(j);
  }
}
