// Services of the primal and dual passes used by the common services.
#include "clib/simplex/pass_services.h"

#include <cmath>

#include "clib/simplex/glp.h"
#include "clib/simplex/primal_switch.h"

void reset_nnb(glp_t *) {}

int vxi_unreject_allrow(glp_t *) { return 0; }

int vxi_init_rhscndmax(glp_t *glp) {
  if (glp == nullptr || glp->m <= 0) return 20;
  double v = std::pow(static_cast<double>(glp->m), glp->mergefact);
  // Guard the conversion against a huge or non-finite power.
  if (!(v < 2147483647.0)) return v > 0 ? 2147483647 : 20;
  int r = static_cast<int>(v);
  return r > 20 ? r : 20;
}

int compsol(glp_t *glp, const double *xb, double *x) {
  const int nt = glp->n + glp->m;
  for (int j = 0; j < nt; j++) {
    int s = glp->cbas[j];
    if (s >= 0) {
      double v = xb[s];
      if (glp->albflag && glp->clb[j] > -glp->bndinf) v += glp->clb[j];
      x[j] = v;
    } else if (s == -1) {
      x[j] = glp->clb[j];
    } else if (s == -2 || s == -4) {
      x[j] = glp->cub[j];
    } else {
      x[j] = 0.0;
    }
  }
  return 0;
}

void pdrdc(glp_t *, int n, int m, const double *cost, const spx_col_t *cols, const int *cbas,
           double tol, double *rdc, const double *y, int *count) {
  int cnt = 0;
  for (int j = 0; j < n + m; j++) {
    double d = cost[j];
    for (int k = 0; k < cols[j].len; k++) d -= y[cols[j].ind[k]] * cols[j].val[k];
    if (cbas[j] >= 0) d = 0.0;
    rdc[j] = d;
    int s = cbas[j];
    if ((s == -1 && d < -tol) || (s == -2 && d > tol) || (s == -3 && (d > tol || d < -tol)))
      cnt++;
  }
  if (count) *count = cnt;
}

int vxi_spx_primal_pass(glp_t *glp) {
  dual_ctl_t ctl{};
  ctl.itrlim = glp->ilim > 0 ? glp->ilim : -1.0;
  ctl.tlim = glp->tlim;
  ctl.start = lt_get_cputime();
  ctl.top_level = 0;
  ctl.warm = 1;
  glp->pord = 0;
  return vxi_spx_run_passes(glp, &ctl);
}
