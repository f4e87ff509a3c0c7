// A starting basis and the branching priorities given to a loaded model,
// and priorities read from a priority file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/model_hash.h"
#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "varno.h"

int VXloadBasis(pVXmodel m, const int *cstat, const int *rstat) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if ((cstat == nullptr && m->n_vars != 0) || (rstat == nullptr && m->n_cons != 0)) {
    if (sol_t *s = m->sol) {
      VXfreeSolverMemory(m);
      s->basic_status = VX_STATUS_UNLOADED;
      if (s->primal_status == VX_STATUS_BASIC_OPTIMAL) {
        s->primal_status = VX_STATUS_OPTIMAL;
        s->model_status = VX_STATUS_OPTIMAL;
      }
    }
    return 0;
  }
  const int rows = vxi_solution_rows(m);
  VXfreePresolvMemory(m);
  // The simplex work record cannot take a basis directly yet: it is
  // released and the next solve starts from the stored statuses.
  if (m->glp != nullptr) VXfreeSolverMemory(m);
  int rc = 0;
  if (m->sol == nullptr && (rc = VXallocateSolution(m)) != 0) return rc;
  sol_t *s = m->sol;
  if ((m->n_vars > 0 && s->cstatus == nullptr) || (rows > 0 && s->rstatus == nullptr))
    return VXERR_OUT_OF_MEMORY;
  for (int j = 0; j < m->n_vars; j++) {
    int st = cstat[j];
    double lo = m->lower[j], up = m->upper[j];
    if ((st == -1 && lo <= -1e30) || (st == -2 && up >= 1e30) ||
        (st == -3 && (lo > -1e30 || up < 1e30)))
      return VXERR_BASIS_BOUND_MISMATCH;
    if (st < -4) return VXERR_INTERNAL_ERROR;
    s->cstatus[j] = st;
  }
  for (int i = 0; i < rows; i++) {
    int st = rstat[i];
    if (st < 0 && st != -1 && st != -3 && st != -4) return VXERR_INTERNAL_ERROR;
    s->rstatus[i] = st;
  }
  s->basic_status = VX_STATUS_LOADED;
  if (m->xsolver_task != nullptr) rc = vxi_relay_change(m);
  return rc;
}

int VXloadVarPriorities(pVXmodel m, const int *prio) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (prio == nullptr) {
    std::free(m->var_pri);
    m->var_pri = nullptr;
    return 0;
  }
  if (m->var_pri == nullptr) {
    int cap = m->n_vars_cap > m->n_vars ? m->n_vars_cap : m->n_vars;
    m->var_pri = static_cast<int *>(std::calloc(static_cast<size_t>(cap > 0 ? cap : 1), sizeof(int)));
    if (m->var_pri == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  int rc = 0;
  for (int j = 0; j < m->n_vars; j++) {
    if (prio[j] >= 0) m->var_pri[j] = prio[j];
    else rc = VXERR_INDEX_OUT_OF_RANGE;
  }
  return rc;
}

int VXreadVarPriorities(pVXmodel m, const char *path) {
  if (m == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->var_pri != nullptr) {
    for (int j = 0; j < m->n_vars; j++) m->var_pri[j] = 0;
  } else {
    int cap = m->n_vars_cap > m->n_vars ? m->n_vars_cap : m->n_vars;
    m->var_pri = static_cast<int *>(std::calloc(static_cast<size_t>(cap > 0 ? cap : 1), sizeof(int)));
    if (m->var_pri == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  FILE *f = std::fopen(path, "r");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  char line[256], token[256] = "";
  int rc = 0;
  while (rc == 0 && std::fgets(line, sizeof line, f) != nullptr) {
    char name[256];
    int value;
    if (std::sscanf(line, " %255s %d ", name, &value) != 2) continue;
    std::strcpy(token, name);
    int j = -1;
    rc = VXgetVariableIndex(m, name, &j);
    if (rc == 0 && value > 0 && j >= 0 && j < m->n_vars) m->var_pri[j] = value;
  }
  std::fclose(f);
  VXfreevarHashMemory(m);
  if (rc != 0) {
    int level = 0;
    VXI_get_base_printlevel(m, &level);
    char text[VX_MAX_ERRMSG_LENGTH];
    text[0] = '\0';
    VXgetErrorMessage(m->env, rc, text);
    VXlogmod(m, level > 0 ? 1 : 0, "\nWarning: %s (token:'%s', error:%d)", text, token, rc);
  }
  return rc;
}
