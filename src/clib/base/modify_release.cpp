// Releases of derived model data used by the modifications: presolved
// model, row-wise views, the nonlinear solvers' list matrices, and the
// packing of quadratic blocks left empty by a deletion.
#include <cstdlib>

#include "bnb/c/lmat.h"
#include "clib/base/model_hash.h"
#include "clib/base/modify_common.h"
#include "varno.h"

void VXfreePresolvMemory(pVXmodel m) {
  if (m == nullptr) return;
  if (m->prep_model != nullptr) VXdeleteModel(&m->prep_model);
  // The postsolve stack is a plain block while presolve keeps nothing inside it.
  std::free(m->prep_stack);
  m->prep_stack = nullptr;
}

void VXfreeRowMemory(pVXmodel m) {
  if (m == nullptr) return;
  VXfreeconHashMemory(m);
  std::free(m->acolpos);
  m->acolpos = nullptr;
  m->acolpos_rows = nullptr;
  m->acolpos_nvars = m->acolpos_ncons = 0;
}

void VXfreeNLPSolverMemory(pVXmodel m) {
  if (m == nullptr) return;
  lmat_destroy(&m->nlp_lmat1);
  lmat_destroy(&m->nlp_lmat2);
  lmat_destroy(&m->nlp_lmat3);
}

void compressQC(pVXmodel m) {
  if (m == nullptr || m->qc_row_nnz == nullptr) return;
  int q = 0, t = 0;
  if (m->qc_row_of != nullptr)
    for (int r = 0; r < m->qc_row_of_len; r++) m->qc_row_of[r] = 0;
  for (int b = 0; b < m->n_qc_rows; b++) {
    int cnt = m->qc_row_nnz[b], beg = m->qc_row_beg[b];
    if (cnt <= 0) continue;
    for (int k = 0; k < cnt; k++) {
      m->qc_row[t + k] = m->qc_row[beg + k];
      m->qc_col1[t + k] = m->qc_col1[beg + k];
      m->qc_col2[t + k] = m->qc_col2[beg + k];
      m->qc_coef[t + k] = m->qc_coef[beg + k];
    }
    m->qc_row_nnz[q] = cnt;
    m->qc_row_idx[q] = m->qc_row_idx[b];
    m->qc_row_beg[q] = t;
    m->qc_row_aux[q] = m->qc_row_aux[b];
    int r = m->qc_row_idx[b] + 1;
    if (m->qc_row_of != nullptr && r >= 0 && r < m->qc_row_of_len) m->qc_row_of[r] = q + 1;
    q++;
    t += cnt;
  }
  m->n_qc_rows = q;
  m->n_qc_nnz = t;
  m->qc_needs_compress = 0;
  m->n_qc_conic = 0;
}
