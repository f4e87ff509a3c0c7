// Basis loading, identity basis and condition check.
#include "clib/simplex/basis_load.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/basis_update.h"
#include "clib/simplex/basis_verify.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/pivot_history.h"
#include "varno/errors.h"

namespace {

int bound_status(const glp_t *glp, int j) {
  double lo = glp->clb[j], up = glp->cub[j], inf = glp->bndinf;
  if (lo <= -inf && up >= inf) return -3;
  if (lo > -inf && up >= inf) return -1;
  return std::fabs(lo) > std::fabs(up) ? -2 : -1;
}

void place_basic(glp_t *glp, int v, int *count) {
  if (*count < glp->m) {
    glp->cbas[v] = *count;
    glp->rbas[*count] = v;
  } else {
    glp->cbas[v] = *count;  // surplus, demoted by the repair
  }
  (*count)++;
}

void identity(glp_t *glp, int *status, int *pos, int fixed_code) {
  const int n = glp->n, m = glp->m;
  const double inf = glp->bndinf;
  for (int j = 0; j < n; j++) {
    if (glp->clb[j] <= -inf && glp->cub[j] >= inf)
      status[j] = -3;
    else if (glp->clb[j] != glp->cub[j])
      status[j] = -1;
    else
      status[j] = fixed_code;
  }
  for (int k = 0; k < m; k++) {
    if (pos != nullptr) {
      status[n + k] = k;
      pos[k] = n + k;
    } else {
      status[n + k] = 0;
    }
  }
}

// Dense copy of a solve result (dense or packed).
void densify(const spvec_t *v, int m, double *out) {
  if (v->count < 0) {
    for (int i = 0; i < m; i++) out[i] = v->val[i];
  } else {
    for (int i = 0; i < m; i++) out[i] = 0.0;
    for (int k = 0; k < v->count; k++) out[v->ind[k]] = v->val[k];
  }
}

struct dense_vec_t {
  spvec_t v{};
  bool get(int m) {
    v.count = -1;
    v.ind = static_cast<int *>(std::calloc(m + 1, sizeof(int)));
    v.val = static_cast<double *>(std::calloc(m + 1, sizeof(double)));
    return v.ind && v.val;
  }
  ~dense_vec_t() {
    std::free(v.ind);
    std::free(v.val);
  }
};

}  // namespace

int vxi_load_basis(glp_t *glp, const int *rstat, int m, const int *cstat, int n, int *nbasic) {
  int count = 0;
  for (int j = 0; j < n; j++) {
    int s = cstat[j];
    if (s >= 0) {
      place_basic(glp, j, &count);
    } else if (s == -3) {
      glp->cbas[j] = -3;
    } else if (s == -1) {
      glp->cbas[j] = glp->flipmark[j] ? -2 : -1;
    } else if (s == -2) {
      glp->cbas[j] = glp->flipmark[j] ? -1 : -2;
    } else {
      glp->cbas[j] = bound_status(glp, j);
    }
  }
  int first_row = n;
  if (glp->alloc_objrow) {
    if (glp->enable_objrow) {
      glp->cbas[n] = m;
      glp->rbas[m] = n;
      count++;
    } else {
      glp->cbas[n] = -3;
    }
    first_row = n + 1;
  }
  for (int i = 0; i < m; i++) {
    int v = first_row + i;
    int s = rstat[i];
    if (s == -4 || s == -1) {
      glp->cbas[v] = -1;
    } else if (s == -3) {
      glp->cbas[v] = -3;
    } else if (s >= 0) {
      place_basic(glp, v, &count);
    } else {
      if (nbasic) *nbasic = count;
      return VXERR_BASIS_ROW_STATUS;
    }
  }
  if (glp->enable_objrow) glp->cbas[glp->n + glp->m - 1] = -1;
  if (count != glp->m) count = vxi_minifix_bas(glp, "vxi_load_basis");
  if (nbasic) *nbasic = count;
  return 0;
}

void VXI_spx_set_biden(glp_t *glp, int *status, int *pos) {
  identity(glp, status, pos, -4);
  const int n = glp->n, m = glp->m;
  if (glp->enable_objrow && !(glp->state & GLP_OBJVAR_FIXED) && n > 0 && m > 0 &&
      glp->cbas[n - 1] < 0 && glp->cbas == status) {
    vxi_spx_baschg(glp, n - 1, n + m - 1, -1, nullptr);
  }
  if (glp->prtfg)
    VXlogmod(glp->model, glp->prtfg,
             status == glp->cbas ? "\nSetting identity matrix (I) as initial basis (bhash=%llx)."
                                 : "\nSetting identity matrix (I) as fallback basis (bhash=%llx).",
             0ULL);
}

void VXI_spx_set_biden2(glp_t *glp, int *status, int *pos) { identity(glp, status, pos, -2); }

void vxi_assign_basic2row(glp_t *glp, int j, int q) {
  const int m = glp->m;
  int p = glp->cbas[j];
  if (p < 0 || p >= m || q < 0 || q >= m || p == q) return;
  int w = glp->rbas[q];
  glp->cbas[j] = q;
  glp->rbas[q] = j;
  glp->rbas[p] = w;
  if (w >= 0 && w < glp->n + m) glp->cbas[w] = p;
}

int vxi_get_basis_cond1est(glp_t *glp) {
  const int m = glp->m;
  int st = VXI_lu_stat(glp);
  if (st == 1 || st == 3) {
    glp->cond1est = 1e29;
    return 0;
  }
  if (m == 0) {
    glp->bnorm1 = 0;
    glp->cond1est = 0;
    return 0;
  }
  dense_vec_t a, b;
  if (!a.get(m) || !b.get(m)) return 0;
  std::vector<double> y(m), z(m);
  auto solve = [&](bool transposed, std::vector<double> &out) {
    b.v.count = -1;
    a.v.count = -1;
    if (transposed)
      VXI_lu_btran(glp, &a.v, &b.v);
    else
      VXI_lu_ftran(glp, &a.v, &b.v, 0);
    densify(&b.v, m, out.data());
  };
  for (int i = 0; i < m; i++) a.v.val[i] = 1.0 / m;
  solve(false, y);
  int solves = 1;
  double est = 0.0;
  for (int i = 0; i < m; i++) est += std::fabs(y[i]);
  int prev = -1;
  while (solves < 5) {
    for (int i = 0; i < m; i++) a.v.val[i] = y[i] >= 0 ? 1.0 : -1.0;
    solve(true, z);
    int jmax = 0;
    for (int i = 1; i < m; i++)
      if (std::fabs(z[i]) > std::fabs(z[jmax])) jmax = i;
    if (jmax == prev) break;
    prev = jmax;
    for (int i = 0; i < m; i++) a.v.val[i] = 0.0;
    a.v.val[jmax] = 1.0;
    solve(false, y);
    solves++;
    double nrm = 0.0;
    for (int i = 0; i < m; i++) nrm += std::fabs(y[i]);
    if (nrm <= est) {
      est = nrm;
      break;
    }
    est = nrm;
  }
  double bn = 0.0;
  for (int p = 0; p < m; p++) {
    int j = glp->rbas[p];
    if (j < 0 || j >= glp->n + m) continue;
    double s = 0.0;
    for (int k = 0; k < glp->col[j].len; k++) s += std::fabs(glp->col[j].val[k]);
    if (s > bn) bn = s;
  }
  glp->bnorm1 = bn;
  glp->cond1est = est * bn;
  return 0;
}

int vxi_check_condest(glp_t *glp, int *fallback) {
  int pl = glp->prtfg;
  VXmodel *md = glp->model;
  int eta = VXI_lu_eta_size(glp);
  int status = VXI_lu_stat(glp);
  if (pl) VXlogmod(md, pl, "\nChecking condest of B (psize=%d, stat=%d) ...", eta, status);
  if (eta > 0 || status == 5) {
    if (pl) VXlogmod(md, pl, "\nFactoring B ...");
    status = VXI_lu_fact(glp);
  }
  bool fall = false;
  if (status != 0) {
    if (pl) {
      VXlogmod(md, pl, "\nWARNING: Factorization failed. ");
      VXlogmod(md, pl, " rcond(B)   : %g", glp->rcond);
      VXlogmod(md, pl, " cond2est(B): %g", glp->cond2est);
      VXlogmod(md, pl, " cond4est(B): %g", glp->cond4est);
      VXlogmod(md, pl, " rank       : %d (%d)", VXI_lu_get_rank(glp), glp->m);
    }
    if (glp->basrecov != 2 && VXI_lu_stat(glp) == 1) {
      int nfact = 0, npiv = 0;
      int r = recover_basis2(glp, &nfact, &npiv);
      if (r == 2 || r == 4) return r;
      if (r == 0) return 0;
      fall = true;
    } else {
      if (status == 2 || status == 4) return status;
      fall = true;
    }
  } else {
    if (pl) VXlogmod(md, pl, "\nComputing condest of B ...");
    vxi_get_basis_cond1est(glp);
    if (pl) {
      VXlogmod(md, pl, " cond1est(B): %g", glp->cond1est);
      VXlogmod(md, pl, " cond2est(B): %g", glp->cond2est);
      VXlogmod(md, pl, " cond4est(B): %g", glp->cond4est);
    }
    double c = glp->cond1est;
    double t = 0.0;
    int line = 0;
    if (c > 1e20 || (c > 1e15 && glp->cond2est > 1e15)) {
      status = 3;
      fall = true;
    } else if (c > 1e10 && c < 1e15) {
      t = glp->mkweps > 0.375 ? glp->mkweps : 0.375;
      line = 3333;
    } else if (c > 1e7 && c < 1e10) {
      t = glp->mkweps > 0.1825 ? glp->mkweps : 0.1825;
      line = 3336;
    } else {
      return 0;
    }
    if (!fall) {
      if (t > 0.9 || t < 0.001) return 0;
      int r = VXI_lu_set_dpar(glp, 1103, t);
      glp->mkweps = t;
      if ((r == 0 || r == VXERR_ILLEGAL_NULL_POINTER) && pl)
        VXlogmod(md, pl,
                 "\n%c%6d %8.0f : new mkweps:%g, fiter:%d, rcond:%g, cond2est:%g, file=%s(%d)",
                 vxi_spx_method_letter(glp), glp->nfct, glp->iter, t, glp->fiter, glp->rcond,
                 glp->cond2est, "common.c", line);
      return 0;
    }
  }
  if (pl) VXlogmod(md, pl, " (*unstable*)");
  if (fallback == nullptr) return status;
  if (pl) VXlogmod(md, pl, "\nWARNING: current basis is ill-conditioned, falling back to identity matrix (I)");
  VXI_spx_set_biden(glp, glp->cbas, glp->rbas);
  glp->cond1est = 1.0;
  *fallback = 1;
  glp->ceps = glp->ceps0;
  glp->reps = glp->reps0;
  return 0;
}
