// Getters of quadratic terms, sets and semicontinuous variables.
#include <cstring>

#include "clib/base/getters.h"
#include "varno.h"

int VXgetQCData(pVXmodel m, int *rows, int *col1, int *col2, double *coef) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (m->n_qc_nnz < 1) return 0;
  // Check the row grouping against the entry total before anything is
  // copied: an inconsistent store is an internal error, never a crash.
  long total = 0;
  if (m->n_qc_rows <= 0 || m->qc_row_nnz == nullptr) return VXERR_INTERNAL_ERROR;
  for (int s = 0; s < m->n_qc_rows; s++) {
    int cnt = m->qc_row_nnz[s], beg = m->qc_row_beg[s];
    if (cnt < 0 || beg < 0 || beg + cnt > m->n_qc_nnz) return VXERR_INTERNAL_ERROR;
    total += cnt;
  }
  if (total != m->n_qc_nnz) return VXERR_INTERNAL_ERROR;
  int p = 0;
  for (int s = 0; s < m->n_qc_rows; s++) {
    int cnt = m->qc_row_nnz[s], beg = m->qc_row_beg[s];
    if (cnt <= 0) continue;
    if (rows) std::memcpy(rows + p, m->qc_row + beg, sizeof(int) * cnt);
    if (col1) std::memcpy(col1 + p, m->qc_col1 + beg, sizeof(int) * cnt);
    if (col2) std::memcpy(col2 + p, m->qc_col2 + beg, sizeof(int) * cnt);
    if (coef) std::memcpy(coef + p, m->qc_coef + beg, sizeof(double) * cnt);
    p += cnt;
  }
  return 0;
}

int VXgetQCDatai(pVXmodel m, int i, int *nnz, int *col1, int *col2, double *coef) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (nnz) *nnz = 0;
  if (m->n_qc_nnz < 1 || m->n_qc_rows < 1) return 0;
  int c = m->qc_cursor;
  if (c < 0 || c >= m->n_qc_rows || m->qc_row_idx[c] > i) c = 0;
  while (m->qc_row_idx[c] < i) {
    c++;
    if (c == m->n_qc_rows) {
      m->qc_cursor = c - 1;
      return 0;
    }
  }
  if (m->qc_row_idx[c] > i) {
    m->qc_cursor = c > 0 ? c - 1 : 0;
    return 0;
  }
  m->qc_cursor = c;
  int cnt = m->qc_row_nnz[c], beg = m->qc_row_beg[c];
  if (nnz) *nnz = cnt;
  if (col1) std::memcpy(col1, m->qc_col1 + beg, sizeof(int) * cnt);
  if (col2) std::memcpy(col2, m->qc_col2 + beg, sizeof(int) * cnt);
  if (coef) std::memcpy(coef, m->qc_coef + beg, sizeof(double) * cnt);
  return 0;
}

int VXgetSETSData(pVXmodel m, int *pnSets, int *pnNnz, char *types, int *card, int *sizes,
                  int *beg, int *vars) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (pnSets) *pnSets = m->n_sets;
  if (pnNnz) *pnNnz = m->set_nnz;
  if (m->n_sets == 0) return 0;
  int at = 0;
  for (int k = 0; k < m->n_sets; k++) {
    if (types) types[k] = m->set_type[k];
    if (card) card[k] = (m->set_type[k] == 4 && m->set_card != nullptr) ? m->set_card[k] : 0;
    if (sizes) sizes[k] = m->set_len[k];
    if (beg) beg[k] = at;
    if (vars) std::memcpy(vars + at, m->set_vars + m->set_beg[k], sizeof(int) * m->set_len[k]);
    at += m->set_len[k];
  }
  if (beg) beg[m->n_sets] = at;
  return 0;
}

int VXgetSETSDatai(pVXmodel m, int iSet, char *type, int *card, int *size, int *vars) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (iSet < 0 || iSet >= m->n_sets) return VXERR_INDEX_OUT_OF_RANGE;
  int t = m->set_type[iSet];
  if (type) type[0] = m->set_type[iSet];
  if (card) *card = t == 1 ? 1 : (t == 4 && m->set_card != nullptr ? m->set_card[iSet] : 0);
  if (size) *size = m->set_len[iSet];
  if (vars)
    std::memcpy(vars, m->set_vars + m->set_beg[iSet], sizeof(int) * m->set_len[iSet]);
  return 0;
}

int VXgetSemiContData(pVXmodel m, int *pnSC, int *vars, double *l, double *u) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (pnSC) *pnSC = m->n_sc;
  for (int k = 0; k < m->n_sc; k++) {
    if (vars) vars[k] = m->sc_vars[k];
    if (l) l[k] = m->sc_lower[k];
    if (u) u[k] = m->upper[m->sc_vars[k]];
  }
  return 0;
}
