// Getters of the continuous and integer solutions and of the basis: values
// come out exactly as the solvers stored them.
#include <cstring>

#include "clib/base/getters.h"
#include "clib/base/model_params.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {

// Rows of the dual values and row statuses: constraints plus the cut rows
// when the solution includes the cut pool.
int solution_rows(const VXmodel *m) {
  if (m->splex_pam != nullptr && m->splex_pam->cuts_in_solution) return vxi_solution_rows(m);
  return m->n_cons;
}

int value_guard(const VXmodel *m, const void *out) {
  if (m == nullptr || out == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->sol == nullptr || m->sol->model_status == VX_STATUS_INFORUNB) return VXERR_INFO_NOT_AVAILABLE;
  if (m->cleared || m->status == VXI_MODEL_UNLOADED || m->sol->primal_status == VX_STATUS_UNLOADED ||
      m->cb_loc < 0)
    return VXERR_INFO_NOT_AVAILABLE;
  return 0;
}

void copy(double *out, const double *src, int n) {
  if (n > 0) std::memcpy(out, src, sizeof(double) * n);
}

bool mip_has_solution(const mipsol_t *s) {
  int st = s->MIPstatus;
  return st == VX_STATUS_OPTIMAL || st == VX_STATUS_BASIC_OPTIMAL || st == VX_STATUS_FEASIBLE ||
         st == VX_STATUS_LOCAL_OPTIMAL;
}

}  // namespace

int VXgetObjective(pVXmodel m, double *obj) {
  if (m == nullptr || obj == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->cleared || m->status == VXI_MODEL_UNLOADED || m->cb_loc < 0 || m->sol == nullptr ||
      m->sol->model_status == VX_STATUS_INFORUNB)
    return VXERR_INFO_NOT_AVAILABLE;
  *obj = m->sol->pobj;
  return 0;
}

int VXgetPrimalSolution(pVXmodel m, double *x) {
  int rc = value_guard(m, x);
  if (rc != 0) return rc;
  if (m->n_vars > 0 && m->sol->x == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  copy(x, m->sol->x, m->n_vars);
  return 0;
}

int VXgetDualSolution(pVXmodel m, double *y) {
  int rc = value_guard(m, y);
  if (rc != 0) return rc;
  int rows = solution_rows(m);
  if (rows > 0 && m->sol->y == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  copy(y, m->sol->y, rows);
  return 0;
}

int VXgetSlacks(pVXmodel m, double *s) {
  int rc = value_guard(m, s);
  if (rc != 0) return rc;
  if (m->n_cons > 0 && m->sol->slacks == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  copy(s, m->sol->slacks, m->n_cons);
  return 0;
}

int VXgetReducedCosts(pVXmodel m, double *dj) {
  int rc = value_guard(m, dj);
  if (rc != 0) return rc;
  if (m->n_vars > 0 && m->sol->dj == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  copy(dj, m->sol->dj, m->n_vars);
  return 0;
}

int VXgetReducedCostsCone(pVXmodel m, double *dj) {
  int rc = value_guard(m, dj);
  if (rc != 0) return rc;
  if (m->n_vars > 0 && m->sol->dj == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (m->n_cones == 0 || m->sol->conic_col == nullptr) {
    for (int j = 0; j < m->n_vars; j++) dj[j] = 0.0;
    return 0;
  }
  copy(dj, m->sol->conic_col, m->n_vars);
  return 0;
}

int VXgetSDPSolution(pVXmodel m, double *x, double *s) {
  if (m == nullptr || x == nullptr || s == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = value_guard(m, x);
  if (rc != 0) return rc;
  if (m->nPOSD == 0 || m->sol->posd_x == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  copy(x, m->sol->posd_x, m->sol->n_posd_entries);
  copy(s, m->sol->posd_s, m->sol->n_posd_entries);
  return 0;
}

int VXgetMIPSolution(pVXmodel m, double *obj, double *x) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const mipsol_t *s = m->mipsol;
  if (s == nullptr || (s->x == nullptr && m->n_vars > 0) || m->cb_loc < 0 || !mip_has_solution(s))
    return VXERR_INFO_NOT_AVAILABLE;
  if (obj != nullptr) *obj = s->mip_obj;
  if (x != nullptr) copy(x, s->x, m->n_vars);
  return 0;
}

int VXgetMIPPrimalSolution(pVXmodel m, double *x) {
  if (x == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return VXgetMIPSolution(m, nullptr, x);
}

int VXgetMIPObjective(pVXmodel m, double *obj) {
  if (obj == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return VXgetMIPSolution(m, obj, nullptr);
}

int VXgetObjBestBound(pVXmodel m, double *bound) {
  if (m == nullptr || bound == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->status == VXI_MODEL_UNLOADED || m->mipsol == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  *bound = m->mipsol->mip_bestbound;
  return 0;
}

int VXgetSolutionStatus(pVXmodel m, int *status) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->cb_loc < 0 || m->sol == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (status != nullptr) *status = m->sol->primal_status;
  return 0;
}

int VXgetMIPSolutionStatus(pVXmodel m, int *status) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const mipsol_t *s = m->mipsol;
  if (s == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (status == nullptr) return 0;
  if (s->status_override_set) *status = s->status_override;
  else if (s->MIPstatus == VX_STATUS_FEASIBLE || s->feasible_mark <= 1) *status = s->MIPstatus;
  else *status = VX_STATUS_FEASIBLE;
  return 0;
}

int VXgetErrorRowIndex(pVXmodel m, int *row) {
  if (m == nullptr || row == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->sol == nullptr || m->sol->model_status != VX_STATUS_NUMERICAL_ERROR)
    return VXERR_INFO_NOT_AVAILABLE;
  *row = m->sol->error_row;
  return 0;
}

int VXgetBasis(pVXmodel m, int *cstat, int *rstat) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->cleared || m->status == VXI_MODEL_UNLOADED || m->sol == nullptr || m->cb_loc < 0)
    return VXERR_INFO_NOT_AVAILABLE;
  const sol_t *s = m->sol;
  int rows = solution_rows(m);
  if ((cstat != nullptr && m->n_vars > 0 && s->cstatus == nullptr) ||
      (rstat != nullptr && rows > 0 && s->rstatus == nullptr) ||
      s->basic_status == VX_STATUS_UNLOADED)
    return VXERR_INFO_NOT_AVAILABLE;
  if (cstat != nullptr && m->n_vars > 0) std::memcpy(cstat, s->cstatus, sizeof(int) * m->n_vars);
  if (rstat != nullptr && rows > 0) std::memcpy(rstat, s->rstatus, sizeof(int) * rows);
  return 0;
}

int VXgetSolution(pVXmodel m, int kind, double *values) {
  if (values == nullptr || m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const sol_t *s = m->sol;
  if (s == nullptr || s->model_status == VX_STATUS_INFORUNB || m->cleared ||
      m->status == VXI_MODEL_UNLOADED || s->primal_status == VX_STATUS_UNLOADED || m->cb_loc < 0)
    return VXERR_INFO_NOT_AVAILABLE;
  int ipmsol = vxi_model_int_param(m, VX_IPARAM_SOLVER_IPMSOL, 0);
  bool quad = m->n_qc_nnz > 0;
  if (kind >= 11 && kind <= 14 && (ipmsol != 0 || s->basic_status == VX_STATUS_UNLOADED))
    return VXERR_INFO_NOT_AVAILABLE;
  if (kind >= 15 && kind <= 18 && s->ipm_status == VX_STATUS_UNLOADED && !quad && ipmsol == 0)
    return VXERR_INFO_NOT_AVAILABLE;
  bool interior = kind >= 15 && kind <= 18 && !quad && ipmsol == 0;
  int rows = solution_rows(m);
  const double *src = nullptr;
  int len = 0;
  switch (kind >= 15 ? kind - 4 : kind) {
    case 11: src = interior ? s->ipm_x : s->x, len = m->n_vars; break;
    case 12: src = interior ? s->ipm_y : s->y, len = rows; break;
    case 13: src = interior ? s->ipm_slacks : s->slacks, len = rows; break;
    case 14: src = interior ? s->ipm_dj : s->dj, len = m->n_vars; break;
    default: return 0;
  }
  if (kind > 18) return 0;
  if (len > 0 && src == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  copy(values, src, len);
  return 0;
}
