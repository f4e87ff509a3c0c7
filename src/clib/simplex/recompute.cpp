// Primal and dual recomputation.
#include "clib/simplex/recompute.h"

#include <vector>

#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/pass_services.h"

namespace {

void axpy_col(const spx_col_t &c, double v, double *r) {
  for (int k = 0; k < c.len; k++) r[c.ind[k]] -= v * c.val[k];
}

struct dense_pair_t {
  spvec_t in{}, out{};
  std::vector<int> i1, i2;
  std::vector<double> v1, v2;
  explicit dense_pair_t(int m) : i1(m + 1), i2(m + 1), v1(m + 1, 0.0), v2(m + 1, 0.0) {
    in.count = out.count = -1;
    in.ind = i1.data();
    in.val = v1.data();
    out.ind = i2.data();
    out.val = v2.data();
  }
  void result(int m, std::vector<double> &x) const {
    x.assign(m, 0.0);
    if (out.count < 0)
      for (int i = 0; i < m; i++) x[i] = out.val[i];
    else
      for (int k = 0; k < out.count; k++) x[out.ind[k]] = out.val[k];
  }
};

}  // namespace

int vxi_calc_primal(glp_t *glp, double *x, int use_offsets, int *ninf) {
  const int m = glp->m, n = glp->n, nt = n + m;
  dense_pair_t w(m);
  double *r = w.in.val;
  for (int i = 0; i < m; i++) r[i] = glp->rhs[i];
  if (use_offsets && glp->rpert != nullptr)
    for (int i = 0; i < m; i++) r[i] += glp->rpert[i];
  for (int k = 0; k < glp->numsp; k++) {
    int j = glp->splist[k];
    if (j >= 0 && j < nt) axpy_col(glp->col[j], glp->spval[k], r);
  }
  for (int j = 0; j < nt; j++) {
    int s = glp->cbas[j];
    double v;
    if (s == -1 || s == -4)
      v = glp->clb[j];
    else if (s == -2)
      v = glp->cub[j];
    else
      continue;
    if (v != 0.0) axpy_col(glp->col[j], v, r);
  }
  int st = m > 0 ? VXI_lu_ftran(glp, &w.in, &w.out, 0) : 0;
  std::vector<double> xb;
  w.result(m, xb);
  int cnt = 0;
  for (int p = 0; p < m; p++) {
    int j = glp->rbas[p];
    if (j < 0 || j >= nt) continue;
    double v = xb[p], lo = glp->clb[j], up = glp->cub[j];
    if (lo > -glp->bndinf) {
      if (v - lo < -glp->reps)
        cnt++;
      else if (v - lo >= glp->reps && v - up >= glp->reps)
        cnt++;
    }
  }
  if (ninf) *ninf = cnt;
  int saved = glp->albflag;
  glp->albflag = 0;  // xb holds absolute values here
  compsol(glp, xb.data(), x);
  glp->albflag = saved;
  return st;
}

void vxi_calc_dual(glp_t *glp, double *rdc, const double *cost, int *count) {
  const int m = glp->m, n = glp->n;
  dense_pair_t w(m);
  for (int p = 0; p < m; p++) {
    int j = glp->rbas[p];
    w.in.val[p] = (j >= 0 && j < n + m) ? cost[j] : 0.0;
  }
  if (m > 0) VXI_lu_btran(glp, &w.in, &w.out);
  std::vector<double> y;
  w.result(m, y);
  pdrdc(glp, n, m, cost, glp->col, glp->cbas, glp->ceps, rdc, y.data(), count);
}

void vxi_calc_objv(glp_t *glp, const double *cost, double *out) {
  const int m = glp->m, n = glp->n;
  for (int j = 0; j < n; j++) out[j] = cost[j];
  for (int i = 0; i < m; i++) out[n + i] = 0.0;
  for (int k = 0; k < glp->nflip; k++) out[glp->fliplist[k]] = -out[glp->fliplist[k]];
}
