// Diagonal shifts of the quadratic matrix of one row: add, read and undo.
// A shift only changes diagonal terms the row stores; the shift array keeps
// the total applied per quadratic row.
#include "qcheck/qc_shift.h"

#include <cstdlib>
#include <vector>

#include "clib/base/model.h"
#include "varno.h"

int vxi_qc_lookup(VXmodel *m, int row, int *pos) {
  int p = m->qc_cursor;
  if (p < 0 || p >= m->n_qc_rows || m->qc_row_idx[p] > row) p = 0;
  while (p < m->n_qc_rows && m->qc_row_idx[p] < row) m->qc_cursor = ++p;
  if (p >= m->n_qc_rows || m->qc_row_idx[p] != row) return VXERR_INFO_NOT_AVAILABLE;
  *pos = p;
  return 0;
}

int VXaddQCShift(pVXmodel model, int row, double shift) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->n_qc_nnz == 0) return VXERR_QCDATA_NOT_LOADED;
  int b = 0;
  int rc = vxi_qc_lookup(model, row, &b);
  if (rc) return rc;
  const int beg = model->qc_row_beg[b], end = beg + model->qc_row_nnz[b];
  int marked = 0, diag = 0;
  if (model->n_vars > 0) {
    std::vector<char> mark;
    try {
      mark.assign((size_t)model->n_vars, 0);
    } catch (...) {
      return VXERR_OUT_OF_MEMORY;
    }
    for (int e = beg; e < end; e++) {
      const int i = model->qc_col1[e], j = model->qc_col2[e];
      if (i == j) diag++;
      for (int v : {i, j})
        if (!mark[v]) {
          mark[v] = 1;
          marked++;
        }
    }
  }
  if (marked != diag) {
    VXlogmod(model, 1, "\nWARNING: Qmatrix has implict zeros at %d diagonals. Terminating.",
             marked - diag);
    return VXERR_NOT_SUPPORTED;
  }
  if (model->qc_shifts == nullptr) {
    model->qc_shifts = static_cast<double *>(
        std::calloc((size_t)(model->n_qc_rows > 0 ? model->n_qc_rows : 1), sizeof(double)));
    if (model->qc_shifts == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  for (int e = beg; e < end; e++)
    if (model->qc_col1[e] == model->qc_col2[e]) model->qc_coef[e] += shift;
  model->qc_shifts[b] += shift;
  return 0;
}

int VXgetQCShift(pVXmodel model, int row, double *shift) {
  if (model == nullptr || shift == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->n_qc_nnz == 0) return VXERR_QCDATA_NOT_LOADED;
  int b = 0;
  int rc = vxi_qc_lookup(model, row, &b);
  if (rc) return rc;
  *shift = model->qc_shifts ? model->qc_shifts[b] : 0.0;
  return 0;
}

int VXresetQCShift(pVXmodel model, int row) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->n_qc_nnz == 0) return VXERR_QCDATA_NOT_LOADED;
  if (model->qc_shifts == nullptr) return 0;
  int b = 0;
  int rc = vxi_qc_lookup(model, row, &b);
  if (rc) return rc;
  const double x = model->qc_shifts[b];
  model->qc_shifts[b] = 0.0;
  const int beg = model->qc_row_beg[b], end = beg + model->qc_row_nnz[b];
  for (int e = beg; e < end; e++)
    if (model->qc_col1[e] == model->qc_col2[e]) model->qc_coef[e] -= x;
  return 0;
}
