// Getters of the nonlinear column structure and the nonlinear objective.
#include <cstring>

#include "clib/base/getters.h"
#include "clib/base/load_data.h"
#include "varno.h"

int VXgetNLPData(pVXmodel m, int *begcol, int *colcnt, double *coef, int *rows, int *pnObj,
                 int *objidx, double *objcoef, char *contype) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  const int n = m->n_vars, mc = m->n_cons;
  bool structure = m->nlp_beg != nullptr && m->nlp_pos != nullptr && m->nlp_len != nullptr;
  if (structure) {
    int k = 0;
    for (int j = 0; j < n; j++) {
      if (begcol) begcol[j] = k;
      int len = m->nlp_len[j];
      for (int t = 0; t < len; t++) {
        int at = m->a_beg[j] + m->nlp_pos[m->nlp_beg[j] + t];
        if (rows) rows[k + t] = m->a_row[at];
        if (coef) coef[k + t] = m->a_coef[at];
      }
      if (colcnt) colcnt[j] = len;
      k += len;
    }
    if (begcol) begcol[n] = k;
  } else {
    if (begcol)
      for (int j = 0; j <= n; j++) begcol[j] = 0;
    if (colcnt)
      for (int j = 0; j < n; j++) colcnt[j] = 0;
  }
  if (contype)
    for (int i = 0; i < mc; i++)
      contype[i] = (m->nlp_row_mark != nullptr && m->nlp_row_mark[i] > 0) ? 1 : 0;
  if (pnObj) *pnObj = (m->nlp_obj != nullptr) ? m->nlp_nobj : 0;
  if (m->nlp_nobj > 0 && m->nlp_obj != nullptr) {
    if (objidx) std::memcpy(objidx, m->nlp_obj, sizeof(int) * m->nlp_nobj);
    if (objidx && objcoef)
      for (int k = 0; k < m->nlp_nobj; k++) objcoef[k] = m->obj_coef[m->nlp_obj[k]];
  }
  return 0;
}

int VXgetNLPVariableDataj(pVXmodel m, int j, int *nnz, int *rows, double *coef) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (nnz == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (j < 0 || j >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  *nnz = 0;
  if (m->nlp_len == nullptr) return 0;
  int len = m->nlp_len[j];
  *nnz = len;
  for (int t = 0; t < len; t++) {
    int at = m->a_beg[j] + m->nlp_pos[m->nlp_beg[j] + t];
    if (rows) rows[t] = m->a_row[at];
    if (coef) coef[t] = m->a_coef[at];
  }
  return 0;
}

int VXgetNLPConstraintDatai(pVXmodel m, int i, int *nnz, int *vars, double *coef) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (i < 0 || i >= m->n_cons) return VXERR_INDEX_OUT_OF_RANGE;
  int count = 0;
  if (m->nlp_len != nullptr) {
    // Variables in increasing order whose nonlinear entries include row i.
    for (int j = 0; j < m->n_vars; j++)
      for (int t = 0; t < m->nlp_len[j]; t++) {
        int at = m->a_beg[j] + m->nlp_pos[m->nlp_beg[j] + t];
        if (m->a_row[at] != i) continue;
        if (vars) vars[count] = j;
        if (coef) coef[count] = m->a_coef[at];
        count++;
        break;
      }
  }
  if (nnz) *nnz = count;
  return 0;
}

int VXgetNLPObjectiveData(pVXmodel m, int *pnObj, int *idx, double *coef) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (pnObj == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *pnObj = m->nlp_obj != nullptr ? m->nlp_nobj : 0;
  for (int k = 0; k < *pnObj; k++) {
    if (idx) idx[k] = m->nlp_obj[k];
    if (coef) coef[k] = m->obj_coef[m->nlp_obj[k]];
  }
  return 0;
}
