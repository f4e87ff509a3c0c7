// Matrix coefficients of one variable changed, inserted and removed in
// place, and the nonlinear entries of a variable declared. A column grows
// into its own spare room first; only a shortfall moves the later columns.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bnb/c/cutpool.h"
#include "clib/base/load_data.h"
#include "clib/base/model_params.h"
#include "clib/base/modify_common.h"
#include "clib/nlp/instruction_list.h"
#include "varno.h"

namespace {

// Checks a list of rows of one call: each in range (2012) and, when
// unique is set, listed once (2032).
int check_rows(const VXmodel *m, int n, const int *rows, bool unique) {
  for (int k = 0; k < n; k++)
    if (rows[k] < 0 || rows[k] >= m->n_cons) return VXERR_INDEX_OUT_OF_RANGE;
  if (unique && n > 1) {
    std::vector<int> s(rows, rows + n);
    std::sort(s.begin(), s.end());
    if (std::adjacent_find(s.begin(), s.end()) != s.end()) return VXERR_INDEX_DUPLICATE;
  }
  return 0;
}

// Position of row r in sorted column j, or -1.
int find_row(const VXmodel *m, int j, int r) {
  const int *b = m->a_row + m->a_beg[j];
  const int *e = b + m->a_len[j];
  const int *p = std::lower_bound(b, e, r);
  return (p != e && *p == r) ? static_cast<int>(p - m->a_row) : -1;
}

void unmark(int n, int *rows) {
  for (int k = 0; k < n; k++)
    if (rows[k] < 0) rows[k] = ~rows[k];
}

// Derived data after a change of matrix entries; relay hands the change to
// an outside task (or drops it), and its result is returned.
template <typename Relay>
int after_matrix_change(VXmodel *m, Relay relay) {
  VXdeleteJacobian(m);
  m->rowwise_valid = 0;
  VXfreeRowMemory(m);
  if (m->cutpool != nullptr) m->cuts_inserted = 0;
  m->status = VXI_MODEL_LOADED;
  vxi_sol_stale(m, VX_STATUS_UNKNOWN);
  vxi_free_presolve_if(m);
  int rc = relay();
  vxi_free_solver_keep_task(m);
  VXfreeNLPSolverMemory(m);
  VXIapplyPostModifyCommonTasks(m, 2);
  vxi_drop_struct_records(m);
  return rc;
}

}  // namespace

int VXmodifyAj(pVXmodel m, int j, int nRows, int *rows, const double *vals) {
  if (m == nullptr || rows == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (j < 0 || j >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  if (nRows < 0) nRows = 0;
  int rc = check_rows(m, nRows, rows, true);
  if (rc != 0) return rc;
  if (!m->cols_sorted && (rc = VXtransposeA(m)) != 0) return rc;
  int found = 0;
  for (int k = 0; k < nRows; k++) {
    int p = find_row(m, j, rows[k]);
    if (p < 0) continue;
    m->a_coef[p] = vals != nullptr ? vals[k] : 0.0;
    rows[k] = ~rows[k];
    found++;
  }
  const int n = m->n_vars;
  int add = nRows - found;
  if (add > 0) {
    int shortfall = add - (m->a_beg[j + 1] - m->a_beg[j] - m->a_len[j]);
    if (shortfall > 0) {
      if (m->a_slots - shortfall < m->a_beg[n]) {
        rc = VXsetProbAllocSizes(m, -1, -1, -1, shortfall + 100 + m->a_slots, -1, -1);
        if (rc != 0) {
          unmark(nRows, rows);
          return rc;
        }
      }
      for (int p = m->a_beg[n] - 1; p >= m->a_beg[j + 1]; p--) {
        m->a_row[p + shortfall] = m->a_row[p];
        m->a_coef[p + shortfall] = m->a_coef[p];
      }
      for (int q = j + 1; q <= n; q++) m->a_beg[q] += shortfall;
    }
    const int s = m->a_beg[j];
    const bool nlp = m->nlp_nonz != 0 && m->nlp_len != nullptr && m->nlp_len[j] > 0;
    for (int k = 0; k < nRows; k++) {
      if (rows[k] < 0) continue;
      int r = rows[k], len = m->a_len[j];
      int p = static_cast<int>(std::upper_bound(m->a_row + s, m->a_row + s + len, r) - m->a_row);
      for (int q = s + len; q > p; q--) {
        m->a_row[q] = m->a_row[q - 1];
        m->a_coef[q] = m->a_coef[q - 1];
      }
      m->a_row[p] = r;
      m->a_coef[p] = vals != nullptr ? vals[k] : 0.0;
      m->a_len[j]++;
      m->nonz++;
      if (nlp && p < s + len) {
        int off = p - s;
        for (int e = m->nlp_beg[j]; e < m->nlp_beg[j] + m->nlp_len[j]; e++)
          if (m->nlp_pos[e] >= off) m->nlp_pos[e]++;
      }
    }
  }
  unmark(nRows, rows);
  const int *given = rows;
  return after_matrix_change(m, [&] {
    return vxi_relay_forward(m, &xsolver_relay_t::mod_aj, j, nRows, given, vals);
  });
}

int VXmodifyAij(pVXmodel m, int iRow, int iVar, double dValue) {
  return VXmodifyAj(m, iVar, 1, &iRow, &dValue);
}

int VXdeleteAj(pVXmodel m, int j, int nRows, int *rows) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (j < 0 || j >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  if (nRows > 0 && rows == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = nRows > 0 ? check_rows(m, nRows, rows, false) : 0;
  if (rc != 0) return rc;
  if (!m->cols_sorted && (rc = VXtransposeA(m)) != 0) return rc;
  if (nRows <= 0) return 0;
  const int s = m->a_beg[j], len = m->a_len[j];
  // Positions are found before any entry is marked: the searches need the
  // column in row order.
  std::vector<int> found(static_cast<size_t>(nRows));
  for (int k = 0; k < nRows; k++) found[k] = find_row(m, j, rows[k]);
  int count = 0;
  for (int k = 0; k < nRows; k++) {
    int p = found[k];
    if (p < 0 || m->a_row[p] < 0) continue;
    m->a_row[p] = ~m->a_row[p];
    count++;
  }
  if (count == 0) return 0;
  m->nonz -= count;
  // New offset of each old entry of the column, -1 when it is removed.
  std::vector<int> newoff(static_cast<size_t>(len), -1);
  int w = 0;
  for (int q = 0; q < len; q++)
    if (m->a_row[s + q] >= 0) newoff[q] = w++;
  if (m->nlp_nonz != 0 && m->nlp_len != nullptr && m->nlp_len[j] > 0) {
    int b = m->nlp_beg[j], kept = 0;
    for (int e = b; e < b + m->nlp_len[j]; e++) {
      int off = m->nlp_pos[e];
      if (off < 0 || off >= len) continue;
      if (newoff[off] >= 0) {
        m->nlp_pos[b + kept++] = newoff[off];
      } else if (m->nlp_row_mark != nullptr) {
        int r = ~m->a_row[s + off];
        if (m->nlp_row_mark[r] > 0) m->nlp_row_mark[r]--;
      }
    }
    m->nlp_nonz -= m->nlp_len[j] - kept;
    m->nlp_len[j] = kept;
    if (kept == 0 && (m->nlp_obj_mark == nullptr || m->nlp_obj_mark[j] == 0)) m->n_nlp_vars--;
  }
  for (int q = 0; q < len; q++) {
    if (newoff[q] < 0) continue;
    m->a_row[s + newoff[q]] = m->a_row[s + q];
    m->a_coef[s + newoff[q]] = m->a_coef[s + q];
  }
  m->a_len[j] = w;
  const int *given = rows;
  rc = after_matrix_change(
      m, [&] { return vxi_relay_forward(m, &xsolver_relay_t::del_aj, j, nRows, given); });
  vxi_stats_stale(m);
  return rc;
}

namespace {

// Creates an empty nonlinear column structure with room for cap entries.
int create_nlp_structure(VXmodel *m, int cap) {
  long vcap = std::max(m->n_vars_cap, m->n_vars);
  if (cap < 1) cap = 1;
  int *beg = static_cast<int *>(std::calloc(vcap + 1, sizeof(int)));
  int *len = static_cast<int *>(std::calloc(vcap > 0 ? vcap : 1, sizeof(int)));
  int *pos = static_cast<int *>(std::calloc(static_cast<size_t>(cap), sizeof(int)));
  int *rowm = m->nlp_row_mark;
  if (rowm == nullptr) rowm = static_cast<int *>(std::calloc(m->n_cons_cap + 1L, sizeof(int)));
  if (!beg || !len || !pos || !rowm) {
    std::free(beg), std::free(len), std::free(pos);
    if (rowm != m->nlp_row_mark) std::free(rowm);
    return VXERR_OUT_OF_MEMORY;
  }
  std::free(m->nlp_pos);
  m->nlp_beg = beg, m->nlp_len = len, m->nlp_pos = pos, m->nlp_row_mark = rowm;
  m->nlp_nonz_cap = cap;
  m->nlp_nonz = 0;
  vxi_model_set_int_param(m, VX_IPARAM_NLP_CONVEX, 0);
  return 0;
}

}  // namespace

int VXaddNLPAj(pVXmodel m, int j, int nRows, int *rows, const double *vals) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->cone_nnz + m->n_qc_nnz != 0) return VXERR_MODEL_ALREADY_LOADED;
  if (rows == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (j < 0 || j >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  if (nRows < 0) nRows = 0;
  for (int k = 0; k < nRows; k++) {
    if (rows[k] < 0 || rows[k] >= m->n_cons) return VXERR_INDEX_OUT_OF_RANGE;
    if (k > 0 && rows[k] == rows[k - 1]) return VXERR_INDEX_DUPLICATE;
    if (k > 0 && rows[k] < rows[k - 1]) return VXERR_NOT_SORTED_ORDER;
  }
  int rc;
  if (!m->cols_sorted && (rc = VXtransposeA(m)) != 0) return rc;
  if (m->nlp_beg == nullptr && (rc = create_nlp_structure(m, nRows + 10)) != 0) return rc;
  if ((rc = VXmodifyAj(m, j, nRows, rows, vals)) != 0) return rc;
  const int s = m->a_beg[j];
  int fresh = 0;
  for (int k = 0; k < nRows; k++) {
    int off = find_row(m, j, rows[k]) - s;
    bool known = false;
    for (int e = m->nlp_beg[j]; e < m->nlp_beg[j] + m->nlp_len[j] && !known; e++)
      known = m->nlp_pos[e] == off;
    if (known) {
      rows[k] = ~rows[k];
    } else {
      fresh++;
    }
  }
  if (fresh == 0) {
    unmark(nRows, rows);
    return 0;
  }
  const int n = m->n_vars;
  int spare = m->nlp_beg[j + 1] - m->nlp_beg[j] - m->nlp_len[j];
  if (spare < fresh) {
    int need = fresh - spare;
    if (m->nlp_beg[n] >= m->nlp_nonz_cap - need) {
      int cap = need + 100 + m->nlp_nonz_cap;
      int *p = static_cast<int *>(std::realloc(m->nlp_pos, sizeof(int) * static_cast<size_t>(cap)));
      if (p == nullptr) {
        unmark(nRows, rows);
        return VXERR_OUT_OF_MEMORY;
      }
      m->nlp_pos = p;
      m->nlp_nonz_cap = cap;
    }
    for (int e = m->nlp_beg[n] - 1; e >= m->nlp_beg[j + 1]; e--) m->nlp_pos[e + need] = m->nlp_pos[e];
    for (int q = j + 1; q <= n; q++) m->nlp_beg[q] += need;
  }
  if (m->nlp_len[j] == 0 && (m->nlp_obj_mark == nullptr || m->nlp_obj_mark[j] == 0))
    m->n_nlp_vars++;
  for (int k = nRows - 1; k >= 0; k--) {
    if (rows[k] < 0) continue;
    int r = rows[k];
    if (m->nlp_row_mark[r] == 0) {
      m->nlp_row_mark[r] = -1;
      m->n_nlp_cons++;
    } else if (m->nlp_row_mark[r] > 0) {
      m->nlp_row_mark[r]++;
    }
    int off = find_row(m, j, r) - s;
    int b = m->nlp_beg[j], e = b + m->nlp_len[j];
    int p = static_cast<int>(std::upper_bound(m->nlp_pos + b, m->nlp_pos + e, off) - m->nlp_pos);
    for (int q = e; q > p; q--) m->nlp_pos[q] = m->nlp_pos[q - 1];
    m->nlp_pos[p] = off;
    m->nlp_len[j]++;
    m->nlp_nonz++;
  }
  unmark(nRows, rows);
  return 0;
}
