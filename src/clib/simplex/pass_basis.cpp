// Basis services shared by the dual and primal passes.
#include "clib/simplex/pass_basis.h"

#include "clib/simplex/lu_interface.h"
#include "clib/simplex/simplex_status.h"
#include "varno.h"

bool vxi_pass_basis_ok(const glp_t *g, int m, int nt) {
  std::vector<int> seen(m, 0);
  int nb = 0;
  for (int j = 0; j < nt; j++) {
    const int s = g->cbas[j];
    if (s < 0) continue;
    if (s >= m || seen[s] || g->rbas[s] != j) return false;
    seen[s] = 1;
    nb++;
  }
  return nb == m;
}

int vxi_pass_factor(glp_t *g, int n, int m, const std::function<void(int old, int pos)> &replaced,
                    const std::function<void()> &slack_basis) {
  for (int attempt = 0; attempt < 4; attempt++) {
    const int st = VXI_lu_fact(g);
    g->nfct++;
    if (st == 0) {
      g->fiter = 0;
      g->wfact = WFACT_NO;
      return 0;
    }
    int cnt = 0;
    bool fixed = false;
    if (attempt < 2 && st == CLU_SINGULAR && VXI_lu_sing_num(g, &cnt) == 0 && cnt > 0) {
      for (int k = 0; k < cnt; k++) {
        int pos = -1, row = -1;
        if (VXI_lu_sing_idx(g, &pos, &row, k) != 0 || pos < 0 || pos >= m || row < 0 || row >= m)
          continue;
        const int lj = n + row;
        if (g->cbas[lj] >= 0) continue;
        const int old = g->rbas[pos];
        g->cbas[old] = VX_BASTYPE_ATLO;
        replaced(old, pos);
        g->rbas[pos] = lj;
        g->cbas[lj] = pos;
        fixed = true;
      }
    }
    if (!fixed) {
      if (attempt >= 3) return VXERR_NUMERIC_INSTABILITY;
      slack_basis();
    }
  }
  return VXERR_NUMERIC_INSTABILITY;
}

int vxi_pass_basic_values(glp_t *g, int m, int nt, const std::vector<double> &b,
                          const std::vector<double> &lb, const std::vector<double> &ub,
                          std::vector<double> &x, std::vector<double> &work) {
  work.assign(b.begin(), b.end());
  for (int j = 0; j < nt; j++) {
    const int s = g->cbas[j];
    if (s >= 0) continue;
    // A fixed nonbasic variable (-4) rests at its equal bounds.
    const double v =
        (s == VX_BASTYPE_ATLO || s == -4) ? lb[j] : (s == VX_BASTYPE_ATUP ? ub[j] : 0.0);
    x[j] = v;
    if (v == 0.0) continue;
    const spx_col_t &c = g->col[j];
    for (int k = 0; k < c.len; k++) work[c.ind[k]] -= c.val[k] * v;
  }
  const int st = VXI_lu_dense_solve(g, work.data(), 0);
  if (st != 0) return st;
  for (int i = 0; i < m; i++) x[g->rbas[i]] = work[i];
  return 0;
}

int vxi_pass_bound_status(bool has_lo, bool has_up, bool at_lower) {
  if (has_lo && has_up) return at_lower ? -1 : -2;
  if (has_lo) return -1;
  if (has_up) return -2;
  return -3;
}

void vxi_pass_slack_header(glp_t *g, int n, int m) {
  for (int i = 0; i < m; i++) {
    g->cbas[n + i] = i;
    g->rbas[i] = n + i;
  }
}
