// Row-wise copy of the constraint matrix and the dual pivot row.
#include "clib/simplex/dual_row.h"

#include <cmath>

#include "clib/simplex/glp.h"

namespace {

// Entries of rho below this magnitude do not contribute to the pivot row.
const double kRhoZero = 1e-14;

}  // namespace

void dual_rowcopy_build(const glp_t *glp, dual_rowcopy_t *rc) {
  const int m = glp->m, n = glp->n;
  rc->m = m;
  rc->n = n;
  rc->beg.assign(m + 1, 0);
  for (int j = 0; j < n; j++)
    for (int k = 0; k < glp->col[j].len; k++) rc->beg[glp->col[j].ind[k] + 1]++;
  for (int i = 0; i < m; i++) rc->beg[i + 1] += rc->beg[i];
  rc->col.assign(rc->beg[m], 0);
  rc->val.assign(rc->beg[m], 0.0);
  std::vector<int> pos(rc->beg.begin(), rc->beg.end() - 1);
  for (int j = 0; j < n; j++) {
    const spx_col_t &c = glp->col[j];
    for (int k = 0; k < c.len; k++) {
      const int p = pos[c.ind[k]]++;
      rc->col[p] = j;
      rc->val[p] = c.val[k];
    }
  }
  rc->lcoef.assign(m, 0.0);
  for (int i = 0; i < m; i++) {
    const spx_col_t &c = glp->col[n + i];
    for (int k = 0; k < c.len; k++)
      if (c.ind[k] == i) rc->lcoef[i] += c.val[k];
  }
  rc->mark.assign(n + m, 0);
}

void dual_pivot_row(dual_rowcopy_t *rc, const int *status, const double *rho, double *alpha,
                    std::vector<int> &cols) {
  for (int j : cols) rc->mark[j] = 0;
  cols.clear();
  const int n = rc->n;
  for (int i = 0; i < rc->m; i++) {
    const double ri = rho[i];
    if (std::fabs(ri) < kRhoZero) continue;
    for (int k = rc->beg[i]; k < rc->beg[i + 1]; k++) {
      const int j = rc->col[k];
      if (status[j] >= 0) continue;
      if (!rc->mark[j]) {
        rc->mark[j] = 1;
        cols.push_back(j);
        alpha[j] = 0.0;
      }
      alpha[j] += ri * rc->val[k];
    }
    const int lj = n + i;
    if (status[lj] < 0) {
      if (!rc->mark[lj]) {
        rc->mark[lj] = 1;
        cols.push_back(lj);
        alpha[lj] = 0.0;
      }
      alpha[lj] += ri * rc->lcoef[i];
    }
  }
}
