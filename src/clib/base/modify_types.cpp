// Variable types, row types, right-hand sides and objective coefficients
// changed in place. Every entry is checked before the first change, so a
// rejected list leaves the model and its derived data as they were.
#include <cstdlib>
#include <vector>

#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/base/solver_update.h"
#include "clib/nlp/instruction_list.h"
#include "varno.h"

namespace {

int check_indices(int n, const int *idx, int limit) {
  for (int k = 0; k < n; k++)
    if (idx[k] < 0 || idx[k] >= limit) return VXERR_INDEX_OUT_OF_RANGE;
  return 0;
}

bool is_sc_applied(const VXmodel *m, int j) {
  return m->sc_loading == 0 && m->n_sc > 0 && m->sc_pos != nullptr && m->sc_pos[j] > 0;
}

}  // namespace

int VXmodifyVariableType(pVXmodel m, int nVars, const int *idx, const char *types) {
  if (nVars <= 0) return 0;
  if (m == nullptr || idx == nullptr || types == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const bool fit_bounds = m->lower != nullptr && m->upper != nullptr && !vxi_cuts_in_solution(m);
  for (int k = 0; k < nVars; k++) {
    int j = idx[k];
    if (j < 0 || j >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
    char t = types[k];
    if (t != 'B' && t != 'C' && t != 'I') return VXERR_PARAMETER_OUT_OF_RANGE;
    if (t == 'B' && fit_bounds) {
      if (m->upper[j] < 1.0 || m->lower[j] > 0.0) return VXERR_BOUND_OUT_OF_RANGE;
      // The bounds of a semicontinuous variable cannot be moved into [0, 1].
      if ((m->upper[j] > 1.0 || m->lower[j] < 0.0) && is_sc_applied(m, j))
        return VXERR_BOUND_OUT_OF_RANGE;
    }
  }
  if (m->var_type == nullptr) {
    int cap = m->n_vars_cap > m->n_vars ? m->n_vars_cap : m->n_vars;
    m->var_type = static_cast<char *>(std::malloc(static_cast<size_t>(cap > 0 ? cap : 1)));
    if (m->var_type == nullptr) return VXERR_OUT_OF_MEMORY;
    for (int j = 0; j < cap; j++) m->var_type[j] = 'C';
  }
  int changed = 0;
  for (int k = 0; k < nVars; k++) {
    int j = idx[k];
    if (types[k] == 'B' && fit_bounds) {
      int rc = 0;
      double one = 1.0, zero = 0.0;
      if (m->upper[j] > 1.0) rc = VXmodifyUpperBounds(m, 1, &j, &one);
      if (rc == 0 && m->lower[j] < 0.0) rc = VXmodifyLowerBounds(m, 1, &j, &zero);
      if (rc != 0) return rc;
    }
    if (m->var_type[j] != types[k]) changed++;
    m->var_type[j] = types[k];
  }
  if (changed > 0) vxi_free_presolve_if(m);
  if (vxi_cuts_in_solution(m)) return 0;
  if (changed > 0) VXmipdeleteSolution(&m->mipsol);
  vxi_stats_stale(m);
  return 0;
}

int VXmodifyRHS(pVXmodel m, int nCons, const int *idx, const double *val) {
  if (nCons <= 0) return 0;
  if (m == nullptr || m->rhs == nullptr || idx == nullptr || val == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  int rc = check_indices(nCons, idx, m->n_cons);
  if (rc != 0) return rc;
  vxi_free_presolve_if(m);
  std::vector<double> old_rhs;
  if (m->glp != nullptr)
    for (int k = 0; k < nCons; k++) old_rhs.push_back(m->rhs[idx[k]]);
  for (int k = 0; k < nCons; k++) m->rhs[idx[k]] = val[k];
  // The simplex work record takes the new values in place; when it cannot,
  // it is released and the next solve rebuilds it.
  if (m->glp != nullptr && !vxi_glp_update_rhs(m, nCons, idx, old_rhs.data()))
    vxi_free_solver_keep_task(m);
  rc = vxi_relay_forward(m, &xsolver_relay_t::mod_rhs, nCons, idx, val);
  m->status = VXI_MODEL_LOADED;
  vxi_sol_stale(m, VX_STATUS_UNKNOWN);
  VXIapplyPostModifyCommonTasks(m, 2);
  return rc;
}

int VXmodifyConstraintType(pVXmodel m, int nCons, const int *idx, const char *types) {
  if (nCons <= 0) return 0;
  if (m == nullptr || m->con_type == nullptr || idx == nullptr || types == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  for (int k = 0; k < nCons; k++) {
    if (idx[k] < 0 || idx[k] >= m->n_cons) return VXERR_INDEX_OUT_OF_RANGE;
    char t = types[k];
    if (t != 'E' && t != 'G' && t != 'L' && t != 'N') return VXERR_PARAMETER_OUT_OF_RANGE;
  }
  bool any = false;
  for (int k = 0; k < nCons; k++) {
    if (m->con_type[idx[k]] != types[k]) any = true;
    m->con_type[idx[k]] = types[k];
  }
  vxi_free_presolve_if(m);
  int rc = 0;
  rc = vxi_relay_forward(m, &xsolver_relay_t::mod_contype, nCons, idx, types);
  if (any && m->glp != nullptr) vxi_free_solver_keep_task(m);
  m->status = VXI_MODEL_LOADED;
  if (sol_t *s = m->sol) {
    s->model_status = VX_STATUS_LOADED;
    if (s->basic_status != VX_STATUS_UNLOADED) s->basic_status = VX_STATUS_LOADED;
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_LOADED;
  }
  VXIapplyPostModifyCommonTasks(m, 2);
  return rc;
}

int VXmodifyObjective(pVXmodel m, int nVars, const int *idx, const double *val) {
  if (m == nullptr || m->obj_coef == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nVars < 0) nVars = 0;
  if (nVars > 0 && (idx == nullptr || val == nullptr)) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = check_indices(nVars, idx, m->n_vars);
  if (rc != 0) return rc;
  std::vector<double> old_cost;
  if (m->glp != nullptr)
    for (int k = 0; k < nVars; k++) old_cost.push_back(m->obj_coef[idx[k]]);
  for (int k = 0; k < nVars; k++) m->obj_coef[idx[k]] = val[k];
  m->status = VXI_MODEL_LOADED;
  if (nVars != 0) vxi_free_presolve_if(m);
  rc = vxi_relay_forward(m, &xsolver_relay_t::mod_obj, nVars, idx, val);
  if (m->glp != nullptr && !vxi_glp_update_costs(m, nVars, idx, old_cost.data()))
    vxi_free_solver_keep_task(m);
  VXdeleteJacobian(m);
  if (sol_t *s = m->sol) {
    if (s->basic_status != VX_STATUS_UNLOADED) s->basic_status = VX_STATUS_LOADED;
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_UNKNOWN;
    s->model_status = VX_STATUS_UNKNOWN;
    s->method = 0;
  }
  VXIapplyPostModifyCommonTasks(m, 1);
  return rc;
}
