// Quadratic terms added to rows without terms, and the terms of listed rows
// deleted. Additions are checked in full and then stored through the
// quadratic loader together with the terms already present, which keeps
// the blocks in row order with repeated pairs merged.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/model_params.h"
#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "clib/nlp/instruction_list.h"
#include "varno.h"

int VXaddQCterms(pVXmodel m, int nnz, const int *rows, const int *col1, const int *col2,
                 const double *coef) {
  if (nnz == 0) return 0;
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->nlp_nobj + m->nlp_nonz + m->cone_nnz != 0) return VXERR_MODEL_ALREADY_LOADED;
  if (rows == nullptr || col1 == nullptr || col2 == nullptr || coef == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_qc_nnz == 0) return VXloadQCData(m, nnz, rows, col1, col2, coef);
  if (nnz < 0) return VXERR_ERROR_IN_INPUT;
  bool on_equality = false;
  for (int k = 0; k < nnz; k++) {
    int r = rows[k];
    if (r < -1 || r >= m->n_cons) return VXERR_ROW_INDEX_OUT_OF_RANGE;
    if (m->qc_row_of != nullptr && r + 1 < m->qc_row_of_len && m->qc_row_of[r + 1] > 0)
      return VXERR_DATA_TERM_EXIST;
    if (col1[k] < 0 || col1[k] >= m->n_vars || col2[k] < 0 || col2[k] >= m->n_vars)
      return VXERR_COL_INDEX_OUT_OF_RANGE;
    if (!(coef[k] - coef[k] == 0.0)) return VXERR_BOUND_OUT_OF_RANGE;
    if (coef[k] != 0.0 && r >= 0 && m->con_type[r] == 'E') on_equality = true;
  }
  const int convex = vxi_model_int_param(m, VX_IPARAM_NLP_CONVEX, 1);
  VXfreeNLPSolverMemory(m);
  std::vector<int> R, C1, C2;
  std::vector<double> V;
  long total = static_cast<long>(m->n_qc_nnz) + nnz;
  R.reserve(total), C1.reserve(total), C2.reserve(total), V.reserve(total);
  for (int b = 0; b < m->n_qc_rows; b++)
    for (int e = m->qc_row_beg[b]; e < m->qc_row_beg[b] + m->qc_row_nnz[b]; e++) {
      R.push_back(m->qc_row_idx[b]);
      C1.push_back(m->qc_col1[e]);
      C2.push_back(m->qc_col2[e]);
      V.push_back(m->qc_coef[e]);
    }
  for (int k = 0; k < nnz; k++) {
    R.push_back(rows[k]);
    C1.push_back(col1[k]);
    C2.push_back(col2[k]);
    V.push_back(coef[k]);
  }
  int rc = VXloadQCData2(m, static_cast<int>(R.size()), R.data(), C1.data(), C2.data(), V.data());
  vxi_model_set_int_param(m, VX_IPARAM_NLP_CONVEX, convex && !on_equality ? 1 : 0);
  if (rc != 0) return rc;
  m->status = VXI_MODEL_LOADED;
  if (m->sol != nullptr) {
    vxi_sol_stale(m, VX_STATUS_UNKNOWN);
    rc = VXreallocateSolution(m);
  }
  VXIapplyPostModifyCommonTasks(m, 1);
  VXdeleteJacobian(m);
  VXfreeSolverMemory(m);
  return rc;
}

int VXdeleteQCterms(pVXmodel m, int nRows, const int *rows) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_qc_rows == 0) return VXERR_INFO_NOT_AVAILABLE;
  if (nRows <= 0) return VXI_LoadQCPStats(m);
  if (rows == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int marked = 0;
  for (int k = 0; k < nRows; k++) {
    int r = rows[k];
    if (r < -1 || r >= m->n_cons || m->qc_row_of == nullptr || r + 1 >= m->qc_row_of_len) continue;
    if (m->qc_row_of[r + 1] > 0) {
      m->qc_row_of[r + 1] = -1;
      marked++;
    }
  }
  if (marked > 0) {
    for (int b = 0; b < m->n_qc_rows; b++) {
      int r = m->qc_row_idx[b] + 1;
      if (m->qc_row_nnz[b] > 0 && m->qc_row_of[r] == -1) {
        m->n_qc_nnz -= m->qc_row_nnz[b];
        m->qc_row_nnz[b] = 0;
        m->qc_needs_compress = 1;
        m->qc_row_of[r] = 0;
      }
    }
    // The emptied blocks are packed at once so that every reader sees
    // only blocks with terms.
    compressQC(m);
    if (m->n_qc_nnz == 0) vxi_free_qc_arrays(m);
    m->status = VXI_MODEL_LOADED;
    vxi_sol_stale(m, VX_STATUS_UNKNOWN);
    VXfreeRowMemory(m);
    VXfreeNLPSolverMemory(m);
    VXdeleteJacobian(m);
    VXIapplyPostModifyCommonTasks(m, 1);
    vxi_free_presolve_if(m);
  }
  return VXI_LoadQCPStats(m);
}
