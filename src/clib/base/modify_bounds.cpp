// Bounds, objective constant and branching priorities changed in place.
// Every index is checked before the first change; a list whose values all
// equal the stored ones returns before any status is touched.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/base/solver_update.h"
#include "varno.h"

namespace {

bool differs(double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; }

// Checks the list of a bound change; 0, 2012 or 2047. *changed counts the
// entries whose value differs from the stored one.
int check_bounds(const VXmodel *m, int n, const int *idx, const double *val, const double *cur,
                 int *changed) {
  int c = 0;
  for (int k = 0; k < n; k++) {
    int j = idx[k];
    if (j < 0 || j >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
    if (m->sc_loading == 0 && m->n_sc > 0 && m->sc_pos != nullptr && m->sc_pos[j] > 0)
      return VXERR_BOUND_OUT_OF_RANGE;
    if (differs(val[k], cur[j])) c++;
  }
  *changed = c;
  return 0;
}

// Nonbasic status of variable j after one of its bounds changed (old
// bounds lo/up), following the side that still exists.
void restatus(VXmodel *m, int j, double lo, double up, double nv, bool lower_side) {
  sol_t *s = m->sol;
  if (s == nullptr || s->cstatus == nullptr || s->basic_status == VX_STATUS_UNLOADED) return;
  int st = s->cstatus[j];
  if (st >= 0) return;
  if (lower_side) {
    if (lo == up) {
      s->cstatus[j] = VX_BASTYPE_ATUP;
    } else if (st == VX_BASTYPE_ATLO && nv <= -1e30) {
      s->cstatus[j] = up < 1e30 ? VX_BASTYPE_ATUP : VX_BASTYPE_FNUL;
    } else if (st == VX_BASTYPE_FNUL && nv > -1e30) {
      s->cstatus[j] = VX_BASTYPE_ATLO;
    }
  } else {
    if (lo == up) {
      s->cstatus[j] = VX_BASTYPE_ATLO;
    } else if (st == VX_BASTYPE_ATUP && nv >= 1e30) {
      s->cstatus[j] = lo > -1e30 ? VX_BASTYPE_ATLO : VX_BASTYPE_FNUL;
    } else if (st == VX_BASTYPE_FNUL && nv < 1e30) {
      s->cstatus[j] = VX_BASTYPE_ATUP;
    }
  }
}

int modify_bounds(pVXmodel m, int n, const int *idx, const double *val, bool lower_side) {
  if (m == nullptr || (lower_side ? m->lower : m->upper) == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (n < 1) return 0;
  if (idx == nullptr || val == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  double *cur = lower_side ? m->lower : m->upper;
  int changed = 0;
  int rc = check_bounds(m, n, idx, val, cur, &changed);
  if (rc != 0 || changed == 0) return rc;
  m->status = VXI_MODEL_LOADED;
  sol_t *s = m->sol;
  if (s != nullptr) {
    s->model_status = VX_STATUS_LOADED;
    if (s->basic_status != VX_STATUS_UNLOADED) {
      s->basic_status = VX_STATUS_LOADED;
      for (int k = 0; k < n; k++) {
        int j = idx[k];
        if (differs(val[k], cur[j])) restatus(m, j, m->lower[j], m->upper[j], val[k], lower_side);
      }
    }
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_UNKNOWN;
    s->method = 0;
  }
  // Old bounds of the listed columns, for the in-place update of the
  // simplex work record.
  std::vector<double> old_lo, old_up;
  if (m->glp != nullptr && m->sol != nullptr) {
    old_lo.resize(static_cast<size_t>(n));
    old_up.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; k++) old_lo[k] = m->lower[idx[k]], old_up[k] = m->upper[idx[k]];
  }
  for (int k = 0; k < n; k++) {
    double v = val[k];
    if (lower_side && v <= -1e30) v = -1e30;
    if (!lower_side && v >= 1e30) v = 1e30;
    cur[idx[k]] = v;
  }
  if (lower_side) VXIapplyPostModifyCommonTasks(m, 2);
  vxi_free_presolve_if(m);
  rc = vxi_relay_forward(m, lower_side ? &xsolver_relay_t::mod_lower : &xsolver_relay_t::mod_upper,
                         n, idx, val);
  // The simplex work record takes the new bounds in place, so that the next
  // solve starts from its basis; when it cannot, it is released and the
  // next solve rebuilds it. The outside copy already has the change.
  if (m->glp != nullptr && m->sol != nullptr &&
      !vxi_glp_update_bounds(m, n, idx, old_lo.data(), old_up.data()))
    vxi_free_solver_keep_task(m);
  if (!lower_side) VXIapplyPostModifyCommonTasks(m, 2);
  return rc;
}

}  // namespace

int VXmodifyLowerBounds(pVXmodel model, int nVars, const int *paiVars, const double *padValues) {
  return modify_bounds(model, nVars, paiVars, padValues, true);
}

int VXmodifyUpperBounds(pVXmodel model, int nVars, const int *paiVars, const double *padValues) {
  return modify_bounds(model, nVars, paiVars, padValues, false);
}

int VXmodifyObjConstant(pVXmodel m, double dObjConst) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  double d = dObjConst - m->obj_const;
  if (m->sol != nullptr) {
    int st = m->sol->primal_status;
    if (st == 1 || st == 2 || st == 7 || st == 8 || st == 12) m->sol->pobj += d;
  }
  if (m->mipsol != nullptr && !vxi_cuts_in_solution(m)) {
    int st = m->mipsol->MIPstatus;
    if (st == 1 || st == 2 || st == 5 || st == 8) m->mipsol->mip_obj += d;
  }
  m->obj_const = dObjConst;
  vxi_free_presolve_if(m);
  // The outside copy takes the constant (or is dropped); the model's own
  // solver work data then stays.
  if (m->xsolver_task != nullptr)
    return vxi_relay_forward(m, &xsolver_relay_t::mod_objconst, dObjConst);
  VXfreeSolverMemory(m);
  return 0;
}

int VXmodifyPriorities(pVXmodel m, int n, const int *idx, const int *prio) {
  if (n == 0) return 0;
  if (m == nullptr || prio == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n < 0) return 0;
  if (idx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  // Every index is checked first: a failing entry leaves all priorities as they were.
  for (int k = 0; k < n; k++)
    if (idx[k] < 0 || idx[k] >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  if (m->var_pri == nullptr) {
    int cap = m->n_vars > m->n_vars_cap ? m->n_vars : m->n_vars_cap;
    if (cap > 0) {
      m->var_pri = static_cast<int *>(std::calloc(static_cast<size_t>(cap), sizeof(int)));
      if (m->var_pri == nullptr) return VXERR_OUT_OF_MEMORY;
    }
  }
  int changed = 0;
  for (int k = 0; k < n; k++) {
    if (m->var_pri[idx[k]] != prio[k]) changed++;
    m->var_pri[idx[k]] = prio[k];
  }
  if (changed == 0) return 0;
  vxi_free_presolve_if(m);
  if (!vxi_cuts_in_solution(m)) VXmipdeleteSolution(&m->mipsol);
  return 0;
}
