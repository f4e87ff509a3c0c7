// Quadratic data: terms of the objective and the constraints, grouped by
// row, each pair of variables kept once with the smaller index first.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/model_params.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "clib/nlp/linearize_qc.h"
#include "varno.h"

template <typename T>
static void release(T *&p) {
  std::free(p);
  p = nullptr;
}

void vxi_free_qc_arrays(pVXmodel m) {
  if (m == nullptr) return;
  release(m->qc_row_nnz);  // one block with qc_row_idx, qc_row_beg, qc_row_aux
  m->qc_row_idx = m->qc_row_beg = m->qc_row_aux = nullptr;
  release(m->qc_row_of);
  release(m->qc_row);
  release(m->qc_col1);
  release(m->qc_col2);
  release(m->qc_coef);
  release(m->qc_work);
  release(m->qc_var_count);
  release(m->qc_shifts);
  m->n_qc_rows = m->n_qc_nnz = 0;
  m->n_qc_rows_in = m->n_qc_nnz_in = 0;
  m->qc_row_of_len = 0;
  m->n_qc_vars = 0;
  m->qc_rows_cap = m->qc_nnz_cap = 0;
  m->qc_cursor = 0;
}

int VXloadQCData(pVXmodel model, int nnz, const int *rows, const int *col1, const int *col2,
                 const double *coef) {
  if (nnz == 0) return 0;
  if (model == nullptr || rows == nullptr || col1 == nullptr || col2 == nullptr ||
      coef == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (model->cleared == 0 && (vxi_model_int_param(model, VX_IPARAM_NLP_LINEARZ, 0) & 4) != 0)
    return VXlinearizedQCData(model, nnz, rows, col1, col2, coef);
  return VXloadQCData2(model, nnz, rows, col1, col2, coef);
}

int VXloadQCData2(pVXmodel m, int nnz, const int *rows, const int *col1, const int *col2,
                  const double *coef) {
  if (nnz == 0) return 0;
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  if (m->cone_nnz != 0) return VXERR_MODEL_ALREADY_LOADED;
  if (rows == nullptr || col1 == nullptr || col2 == nullptr || coef == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (nnz < 0) return VXERR_ERROR_IN_INPUT;
  // Validate everything before the old data is dropped.
  bool convex = true;
  for (int k = 0; k < nnz; k++) {
    if (rows[k] < -1 || rows[k] >= m->n_cons) return VXERR_ROW_INDEX_OUT_OF_RANGE;
    if (col1[k] < 0 || col1[k] >= m->n_vars || col2[k] < 0 || col2[k] >= m->n_vars)
      return VXERR_COL_INDEX_OUT_OF_RANGE;
    if (!(coef[k] - coef[k] == 0.0)) return VXERR_BOUND_OUT_OF_RANGE;  // NaN or infinite
    if (coef[k] != 0.0 && rows[k] >= 0 && m->con_type[rows[k]] == 'E') convex = false;
  }
  const int ncons = m->n_cons;
  std::vector<int> row_count(static_cast<size_t>(ncons) + 1, 0);
  int total = 0;
  for (int k = 0; k < nnz; k++)
    if (coef[k] != 0.0) {
      row_count[rows[k] + 1]++;
      total++;
    }

  m->qc_needs_compress = 0;
  m->n_qc_conic = 0;
  if (m->qc_row_nnz != nullptr || m->qc_row != nullptr) {
    vxi_free_qc_arrays(m);
    VXfreeSolverMemory(m);
  }
  m->qc_shift = 0;
  vxi_model_set_int_param(m, VX_IPARAM_NLP_CONVEX, convex ? 1 : 0);
  if (total == 0) {
    rc = vxi_post_load_refresh(m);
    return rc != 0 ? rc : VXI_LoadQCPStats(m);
  }

  int nrows = 0, maxrow = 0;
  for (int r = 0; r <= ncons; r++)
    if (row_count[r] > 0) {
      nrows++;
      maxrow = std::max(maxrow, row_count[r]);
    }
  int *block = static_cast<int *>(std::calloc(4L * nrows, sizeof(int)));
  int *row_of = static_cast<int *>(std::calloc(m->n_cons_cap + 1L, sizeof(int)));
  int *qrow = static_cast<int *>(std::malloc(sizeof(int) * total));
  int *qc1 = static_cast<int *>(std::malloc(sizeof(int) * total));
  int *qc2 = static_cast<int *>(std::malloc(sizeof(int) * total));
  double *qcf = static_cast<double *>(std::malloc(sizeof(double) * total));
  int *vcount = static_cast<int *>(std::calloc(m->n_vars > 0 ? m->n_vars : 1, sizeof(int)));
  double *work = static_cast<double *>(std::calloc(2L * m->n_vars_cap + 1, sizeof(double)));
  if (!block || !row_of || !qrow || !qc1 || !qc2 || !qcf || !vcount || !work) {
    std::free(block), std::free(row_of), std::free(qrow), std::free(qc1), std::free(qc2);
    std::free(qcf), std::free(vcount), std::free(work);
    return VXERR_OUT_OF_MEMORY;
  }
  m->qc_row_nnz = block;
  m->qc_row_idx = block + nrows;
  m->qc_row_beg = block + 2 * nrows;
  m->qc_row_aux = block + 3 * nrows;
  m->qc_row_of = row_of;
  m->qc_row_of_len = m->n_cons_cap + 1;
  m->qc_row = qrow, m->qc_col1 = qc1, m->qc_col2 = qc2, m->qc_coef = qcf;
  m->qc_var_count = vcount;
  m->qc_work = work;
  std::vector<int> next(static_cast<size_t>(ncons) + 1, 0);
  int slot = 0, pos = 0;
  for (int r = 0; r <= ncons; r++) {
    if (row_count[r] == 0) continue;
    m->qc_row_nnz[slot] = row_count[r];
    m->qc_row_idx[slot] = r - 1;
    m->qc_row_beg[slot] = pos;
    row_of[r] = slot + 1;
    next[r] = pos;
    pos += row_count[r];
    slot++;
  }
  for (int k = 0; k < nnz; k++) {
    if (coef[k] == 0.0) continue;
    int p = next[rows[k] + 1]++;
    qrow[p] = rows[k];
    qc1[p] = std::min(col1[k], col2[k]);
    qc2[p] = std::max(col1[k], col2[k]);
    qcf[p] = coef[k];
  }
  m->n_qc_rows = nrows;
  m->n_qc_nnz = total;
  m->qc_rows_cap = nrows;
  m->qc_nnz_cap = total;

  // Merge duplicates inside each row: group by first variable in order of
  // first occurrence, then average repeated pairs into the first one.
  std::vector<int> first_pos(static_cast<size_t>(m->n_vars), -1);
  std::vector<int> g1(static_cast<size_t>(maxrow)), g2(static_cast<size_t>(maxrow));
  std::vector<double> gc(static_cast<size_t>(maxrow));
  std::vector<int> seen2(static_cast<size_t>(m->n_vars), -1), dupcount(static_cast<size_t>(maxrow));
  bool any_dup = false;
  for (int s = 0; s < nrows; s++) {
    int beg = m->qc_row_beg[s], cnt = m->qc_row_nnz[s];
    // counting pass by first variable in first-seen order
    std::vector<int> order;
    std::vector<int> grp_count;
    for (int k = beg; k < beg + cnt; k++) {
      int v = qc1[k];
      if (first_pos[v] < 0) {
        first_pos[v] = static_cast<int>(order.size());
        order.push_back(v);
        grp_count.push_back(0);
      }
      grp_count[first_pos[v]]++;
    }
    std::vector<int> grp_start(order.size());
    int acc = 0;
    for (size_t g = 0; g < order.size(); g++) grp_start[g] = acc, acc += grp_count[g];
    for (int k = beg; k < beg + cnt; k++) {
      int p = grp_start[first_pos[qc1[k]]]++;
      g1[p] = qc1[k], g2[p] = qc2[k], gc[p] = qcf[k];
    }
    for (int v : order) first_pos[v] = -1;
    for (int p = 0; p < cnt; p++) {
      qc1[beg + p] = g1[p], qc2[beg + p] = g2[p], qcf[beg + p] = gc[p];
    }
    // duplicates within each group of equal first variable
    int p = 0;
    while (p < cnt) {
      int q = p;
      while (q < cnt && qc1[beg + q] == qc1[beg + p]) q++;
      for (int t = p; t < q; t++) {
        int v2 = qc2[beg + t];
        if (seen2[v2] < 0) {
          seen2[v2] = t;
          dupcount[t] = 1;
        } else {
          int f = seen2[v2];
          qcf[beg + f] += qcf[beg + t];
          qcf[beg + t] = 0.0;
          dupcount[f]++;
          any_dup = true;
        }
      }
      for (int t = p; t < q; t++) {
        int v2 = qc2[beg + t];
        if (seen2[v2] == t) {
          if (dupcount[t] > 1) qcf[beg + t] /= dupcount[t];
          seen2[v2] = -1;
        }
      }
      p = q;
    }
  }
  if (any_dup) {
    int w = 0;
    for (int s = 0; s < nrows; s++) {
      int beg = m->qc_row_beg[s], cnt = m->qc_row_nnz[s];
      m->qc_row_beg[s] = w;
      int kept = 0;
      for (int k = beg; k < beg + cnt; k++) {
        if (qcf[k] == 0.0) continue;
        qrow[w] = qrow[k], qc1[w] = qc1[k], qc2[w] = qc2[k], qcf[w] = qcf[k];
        w++, kept++;
      }
      m->qc_row_nnz[s] = kept;
    }
    m->n_qc_nnz = w;
  }
  m->n_qc_rows_in = m->n_qc_rows;
  m->n_qc_nnz_in = m->n_qc_nnz;
  m->n_nlp_vars = 0;
  m->n_qc_vars = 0;
  for (int k = 0; k < m->n_qc_nnz; k++) {
    vcount[qc1[k]]++;
    vcount[qc2[k]]++;
  }
  for (int j = 0; j < m->n_vars; j++)
    if (vcount[j] > 0) m->n_qc_vars++;
  m->n_nlp_vars = m->n_qc_vars;
  rc = vxi_post_load_refresh(m);
  if (rc != 0) return rc;
  return VXI_LoadQCPStats(m);
}
