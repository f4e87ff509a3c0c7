// Unscaled re-optimization.
#include "clib/simplex/unscale.h"

#include <cstdlib>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/bounds_shift.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/objrow.h"
#include "clib/simplex/pass_services.h"
#include "clib/simplex/scaling.h"
#include "varno/errors.h"

int vxi_build_rows(glp_t *glp) {
  const int m = glp->m, n = glp->n, nt = n + m;
  long long total = 0;
  std::vector<int> cnt(m > 0 ? m : 1, 0);
  for (int j = 0; j < nt; j++)
    for (int k = 0; k < glp->col[j].len; k++) {
      cnt[glp->col[j].ind[k]]++;
      total++;
    }
  spx_col_t *rows = glp->col2;
  if (rows == nullptr) {
    rows = static_cast<spx_col_t *>(std::calloc(m > 0 ? m : 1, sizeof(spx_col_t)));
    if (rows == nullptr) return 1;
    long long cap = (glp->nonz > total ? glp->nonz : total) + 1;
    rows[0].ind = static_cast<int *>(std::malloc(cap * sizeof(int)));
    rows[0].ind2 = static_cast<int *>(std::malloc(cap * sizeof(int)));
    rows[0].val = static_cast<double *>(std::malloc(cap * sizeof(double)));
    if (!rows[0].ind || !rows[0].ind2 || !rows[0].val) {
      std::free(rows[0].ind);
      std::free(rows[0].ind2);
      std::free(rows[0].val);
      std::free(rows);
      return 1;
    }
    glp->col2 = rows;
  }
  if (glp->col[0].ind2 == nullptr) {
    int *x = static_cast<int *>(std::malloc(((glp->nonz > total ? glp->nonz : total) + 1) * sizeof(int)));
    if (x == nullptr) return 1;
    glp->col[0].ind2 = x;
  }
  // Row records share the storage of the first row, in row order.
  int *ri = rows[0].ind, *ri2 = rows[0].ind2;
  double *rv = rows[0].val;
  long long off = 0;
  for (int i = 0; i < m; i++) {
    rows[i].ind = ri + off;
    rows[i].ind2 = ri2 + off;
    rows[i].val = rv + off;
    rows[i].len = 0;
    off += cnt[i];
  }
  int *cross = glp->col[0].ind2;
  const int *base = glp->col[0].ind;
  for (int j = 0; j < nt; j++) {
    spx_col_t &c = glp->col[j];
    if (c.len == 0 && j > 0) {
      c.ind2 = nullptr;
      continue;
    }
    c.ind2 = (c.ind != nullptr && base != nullptr) ? cross + (c.ind - base) : cross;
    for (int k = 0; k < c.len; k++) {
      spx_col_t &r = rows[c.ind[k]];
      int p = r.len++;
      r.ind[p] = j;
      r.val[p] = c.val[k];
      r.ind2[p] = k;
      c.ind2[k] = p;
    }
  }
  return 0;
}

int vxi_unscale_opt(glp_t *glp, int reoptimize, int require_optimal, int *status) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  glp->state &= ~GLP_IS_SCALED;
  if (status) *status = glp->xstat;
  if (glp->nScale == 0) return 0;
  VXlogmod(glp->model, glp->prtfg, "\nUnscaling row and col structures");
  vxi_remove_pshifts(glp);
  const int m = glp->m, n = glp->n;
  const double inf = glp->bndinf;
  const double *rs = glp->rscal, *cs = glp->cscal;
  if (rs != nullptr) {
    for (int i = 0; i < m; i++) {
      glp->rhs[i] /= rs[i];
      if (glp->col2 != nullptr && cs != nullptr) {
        spx_col_t &r = glp->col2[i];
        for (int k = 0; k < r.len; k++)
          if (r.ind[k] < n) r.val[k] = r.val[k] / cs[r.ind[k]] / rs[i];
      }
    }
  }
  for (int j = 0; j < n; j++) {
    double s = cs ? cs[j] : 1.0;
    spx_col_t &c = glp->col[j];
    for (int k = 0; k < c.len; k++) c.val[k] = c.val[k] / s / (rs ? rs[c.ind[k]] : 1.0);
    if (glp->clb[j] > -inf) glp->clb[j] *= s;
    if (glp->cub[j] < inf) glp->cub[j] *= s;
    glp->objv[j] /= s * glp->oscal;
  }
  if (glp->rscal)
    for (int i = 0; i < m; i++) glp->rscal[i] = 1.0;
  if (glp->cscal)
    for (int j = 0; j < n; j++) glp->cscal[j] = 1.0;
  glp->nScale = 0;
  // The saved bounds follow the working ones.
  for (int j = 0; j < n + m; j++) {
    glp->clb0[j] = glp->clb[j];
    glp->cub0[j] = glp->cub[j];
  }
  int rc = VXI_spx_mscale(glp);
  if (rc != 0) return rc;
  if (!reoptimize) return 0;
  VXlogmod(glp->model, glp->prtfg, "\nReoptimizing unscaled model");
  glp->pord = 0;
  glp->xstat = XSTAT_CONT;
  vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 1104);
  glp->stpedg = 0;
  glp->pprice = 0;
  rc = vxi_spx_primal_pass(glp);
  if (status) *status = glp->xstat;
  if (rc != 0) return rc;
  if (require_optimal && glp->xstat != XSTAT_OPT) return VXERR_INFO_NOT_AVAILABLE;
  return 0;
}
