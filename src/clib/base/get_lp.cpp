// Getters of the linear data: whole model, one bound or coefficient, one
// variable with its column, and one constraint with its row produced from
// the columns by per-column scan cursors.
#include <cstdlib>
#include <cstring>

#include "clib/base/getters.h"
#include "clib/base/load_data.h"
#include "varno.h"

int setup_Acolpos(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars <= 0) return 0;
  long need = static_cast<long>(m->n_vars) + m->n_cons;
  int *block = static_cast<int *>(std::calloc(static_cast<size_t>(need), sizeof(int)));
  if (block == nullptr) return VXERR_OUT_OF_MEMORY;
  std::free(m->acolpos);
  m->acolpos = block;
  m->acolpos_nvars = m->n_vars;
  m->acolpos_ncons = m->n_cons;
  m->acolpos_rows = block + m->n_vars;
  for (int j = 0; j < m->n_vars; j++)
    for (int k = m->a_beg[j]; k < m->a_beg[j] + m->a_len[j]; k++) m->acolpos_rows[m->a_row[k]]++;
  return 0;
}

static int ensure_cursors(VXmodel *m) {
  if (m->acolpos != nullptr && m->acolpos_nvars == m->n_vars && m->acolpos_ncons == m->n_cons)
    return 0;
  return setup_Acolpos(m);
}

int VXgetLPData(pVXmodel m, int *pnObjSense, double *pdObjConst, double *padC, double *padB,
                char *pachConTypes, int *paiAcols, int *panAcols, double *padAcoef,
                int *paiArows, double *padL, double *padU) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  const int n = m->n_vars, mc = m->n_cons;
  if (pnObjSense) *pnObjSense = m->obj_sense;
  if (pdObjConst) *pdObjConst = m->obj_const;
  if (padC && n > 0) std::memcpy(padC, m->obj_coef, sizeof(double) * n);
  if (padB && mc > 0) std::memcpy(padB, m->rhs, sizeof(double) * mc);
  if (pachConTypes && mc > 0) std::memcpy(pachConTypes, m->con_type, static_cast<size_t>(mc));
  if (padL && n > 0) std::memcpy(padL, m->lower, sizeof(double) * n);
  if (padU && n > 0) std::memcpy(padU, m->upper, sizeof(double) * n);
  if (paiAcols || panAcols || padAcoef || paiArows) {
    int k = 0;
    for (int j = 0; j < n; j++) {
      int len = m->a_len[j], beg = m->a_beg[j];
      if (paiAcols) paiAcols[j] = k;
      if (panAcols) panAcols[j] = len;
      if (paiArows) std::memcpy(paiArows + k, m->a_row + beg, sizeof(int) * len);
      if (padAcoef) std::memcpy(padAcoef + k, m->a_coef + beg, sizeof(double) * len);
      k += len;
    }
    if (paiAcols) paiAcols[n] = k;
  }
  return 0;
}

static int var_guard(const VXmodel *m, int j) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (j < 0 || j >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  return 0;
}

int VXgetLowerBoundj(pVXmodel m, int j, double *l) {
  int rc = var_guard(m, j);
  if (rc == 0 && l != nullptr) *l = m->lower[j];
  return rc;
}

int VXgetUpperBoundj(pVXmodel m, int j, double *u) {
  int rc = var_guard(m, j);
  if (rc == 0 && u != nullptr) *u = m->upper[j];
  return rc;
}

int VXgetObjectivej(pVXmodel m, int j, double *c) {
  int rc = var_guard(m, j);
  if (rc == 0 && c != nullptr) *c = m->obj_coef[j];
  return rc;
}

int VXgetConstraintDatai(pVXmodel m, int i, char *type, char *is_nlp, double *b) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (i < 0 || i >= m->n_cons) return VXERR_INDEX_OUT_OF_RANGE;
  if (b) *b = m->rhs[i];
  if (type) *type = m->con_type[i];
  if (is_nlp) *is_nlp = (m->nlp_row_mark != nullptr && m->nlp_row_mark[i] > 0) ? 1 : 0;
  return 0;
}

int VXgetLPVariableDataj(pVXmodel m, int j, char *type, double *c, double *l, double *u,
                         int *nnz, int *rows, double *coef) {
  int rc = var_guard(m, j);
  if (rc != 0) return rc;
  if (type) *type = m->var_type != nullptr ? m->var_type[j] : 'C';
  if (c) *c = m->obj_coef[j];
  if (l) *l = m->lower[j];
  if (u) *u = m->upper[j];
  int len = m->a_len[j], beg = m->a_beg[j];
  if (nnz) *nnz = len;
  if (rows) std::memcpy(rows, m->a_row + beg, sizeof(int) * len);
  if (coef) std::memcpy(coef, m->a_coef + beg, sizeof(double) * len);
  return 0;
}

// Entries of row i in increasing variable order, found with the column
// cursors; returns the number written.
static int vxi_scan_row(VXmodel *m, int i, int limit, int *vars, double *coef) {
  int k = 0;
  int *cursor = m->acolpos;
  for (int j = 0; j < m->n_vars && k < limit; j++) {
    int len = m->a_len[j];
    if (len == 0) continue;
    const int *rows = m->a_row + m->a_beg[j];
    int c = cursor[j];
    if (c >= len || rows[c] > i) c = 0;
    while (rows[c] < i) {
      c++;
      if (c == len) break;
    }
    if (c == len) {
      cursor[j] = len - 1;
      continue;
    }
    if (rows[c] > i) {
      cursor[j] = c > 0 ? c - 1 : 0;
      continue;
    }
    cursor[j] = c;
    if (vars) vars[k] = j;
    if (coef) coef[k] = m->a_coef[m->a_beg[j] + c];
    k++;
  }
  return k;
}

int VXgetLPConstraintDatai(pVXmodel m, int i, char *type, double *b, int *nnz, int *vars,
                           double *coef) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (i < 0 || i >= m->n_cons) return VXERR_INDEX_OUT_OF_RANGE;
  if (type) *type = m->con_type[i];
  if (b) *b = m->rhs[i];
  if (m->n_vars == 0) {
    if (nnz) *nnz = 0;
    return 0;
  }
  if ((rc = ensure_cursors(m)) != 0) return rc;
  int count = m->acolpos_rows[i];
  if (nnz) *nnz = count;
  if (vars == nullptr && coef == nullptr) return 0;
  int sort_rc = m->cols_sorted ? 0 : VXtransposeA(m);
  if (sort_rc != 0) return sort_rc;
  vxi_scan_row(m, i, count, vars, coef);
  return 0;
}
