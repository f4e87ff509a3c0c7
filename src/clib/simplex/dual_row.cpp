// Row-wise copy of the constraint matrix and the dual pivot row.
#include "clib/simplex/dual_row.h"

#include <cmath>
#include <utility>

#include "clib/simplex/glp.h"

namespace {

// Entries of rho below this magnitude do not contribute to the pivot row.
const double kRhoZero = 1e-14;

// Exchanges two entries of the row copy, keeping the column links.
void swap_entries(dual_rowcopy_t *rc, int p, int q) {
  if (p == q) return;
  std::swap(rc->col[p], rc->col[q]);
  std::swap(rc->val[p], rc->val[q]);
  std::swap(rc->rlink[p], rc->rlink[q]);
  rc->cpos[rc->rlink[p]] = p;
  rc->cpos[rc->rlink[q]] = q;
}

}  // namespace

void dual_rowcopy_build(const glp_t *glp, dual_rowcopy_t *rc) {
  const int m = glp->m, n = glp->n;
  rc->m = m;
  rc->n = n;
  rc->beg.assign(m + 1, 0);
  rc->cbeg.assign(n + 1, 0);
  for (int j = 0; j < n; j++) {
    rc->cbeg[j + 1] = rc->cbeg[j] + glp->col[j].len;
    for (int k = 0; k < glp->col[j].len; k++) rc->beg[glp->col[j].ind[k] + 1]++;
  }
  for (int i = 0; i < m; i++) rc->beg[i + 1] += rc->beg[i];
  rc->col.assign(rc->beg[m], 0);
  rc->val.assign(rc->beg[m], 0.0);
  rc->rlink.assign(rc->beg[m], 0);
  rc->cpos.assign(rc->cbeg[n], 0);
  std::vector<int> pos(rc->beg.begin(), rc->beg.end() - 1);
  for (int j = 0; j < n; j++) {
    const spx_col_t &c = glp->col[j];
    for (int k = 0; k < c.len; k++) {
      const int p = pos[c.ind[k]]++;
      rc->col[p] = j;
      rc->val[p] = c.val[k];
      rc->rlink[p] = rc->cbeg[j] + k;
      rc->cpos[rc->cbeg[j] + k] = p;
    }
  }
  rc->nnb.assign(m, 0);
  for (int i = 0; i < m; i++) rc->nnb[i] = rc->beg[i + 1] - rc->beg[i];
  rc->lcoef.assign(m, 0.0);
  for (int i = 0; i < m; i++) {
    const spx_col_t &c = glp->col[n + i];
    for (int k = 0; k < c.len; k++)
      if (c.ind[k] == i) rc->lcoef[i] += c.val[k];
  }
  rc->mark.assign(n + m, 0);
}

void dual_rowcopy_partition(dual_rowcopy_t *rc, const int *status) {
  for (int i = 0; i < rc->m; i++) {
    int front = rc->beg[i];
    for (int p = rc->beg[i]; p < rc->beg[i + 1]; p++)
      if (status[rc->col[p]] < 0) swap_entries(rc, p, front++);
    rc->nnb[i] = front - rc->beg[i];
  }
}

int dual_rowcopy_update(dual_rowcopy_t *rc, const int *status, int entered, int left) {
  int bad = 0;
  const auto row_of = [rc](int p) {
    // Rows are found from positions by the row starts.
    int lo = 0, hi = rc->m - 1;
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      if (rc->beg[mid] <= p)
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo;
  };
  if (entered >= 0 && entered < rc->n && status[entered] >= 0) {
    for (int e = rc->cbeg[entered]; e < rc->cbeg[entered + 1]; e++) {
      const int p = rc->cpos[e];
      const int i = row_of(p);
      const int last = rc->beg[i] + rc->nnb[i] - 1;
      if (p > last) {
        bad = 1;
        continue;
      }
      swap_entries(rc, p, last);
      rc->nnb[i]--;
    }
  }
  if (left >= 0 && left < rc->n && status[left] < 0) {
    for (int e = rc->cbeg[left]; e < rc->cbeg[left + 1]; e++) {
      const int p = rc->cpos[e];
      const int i = row_of(p);
      const int first = rc->beg[i] + rc->nnb[i];
      if (p < first) {
        bad = 1;
        continue;
      }
      swap_entries(rc, p, first);
      rc->nnb[i]++;
    }
  }
  return bad;
}

void dual_pivot_row(dual_rowcopy_t *rc, const int *status, const double *rho, double *alpha,
                    std::vector<int> &cols, const int *rows, int nrows) {
  for (int j : cols) rc->mark[j] = 0;
  cols.clear();
  const int n = rc->n;
  const int len = rows != nullptr ? nrows : rc->m;
  for (int k0 = 0; k0 < len; k0++) {
    const int i = rows != nullptr ? rows[k0] : k0;
    const double ri = rho[i];
    if (std::fabs(ri) < kRhoZero) continue;
    const int end = rc->beg[i] + rc->nnb[i];
    for (int k = rc->beg[i]; k < end; k++) {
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
