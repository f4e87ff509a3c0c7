// Rows removed from a loaded model; the remaining rows keep their order
// and every per-row array, the names, the quadratic blocks, the matrix
// columns and the nonlinear column structure are compacted in place.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bnb/c/cutpool.h"
#include "clib/base/model_hash.h"
#include "clib/base/modify_common.h"
#include "clib/base/load_data.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/instruction_list.h"
#include "varno.h"

int VXdeleteConstraints(pVXmodel m, int nCons, const int *idx) {
  if (nCons == 0) return 0;
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int mc = m->n_cons;
  if (mc == 0) return 0;
  if (nCons > 0 && idx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int *map = static_cast<int *>(std::calloc(static_cast<size_t>(mc), sizeof(int)));
  if (map == nullptr) return VXERR_OUT_OF_MEMORY;
  int smallest = mc, deleted = 0;
  for (int k = 0; k < nCons; k++) {
    int r = idx[k];
    int rc = r < 0 || r >= mc ? VXERR_INDEX_OUT_OF_RANGE : map[r] != 0 ? VXERR_INDEX_DUPLICATE : 0;
    if (rc != 0) {
      std::free(map);
      return rc;
    }
    map[r] = -1;
    smallest = std::min(smallest, r);
    deleted++;
  }
  // Rows and their names.
  int k = 0;
  long name_at = 0;
  const bool names = m->con_names != nullptr && m->con_name_pos != nullptr;
  for (int i = 0; i < mc; i++) {
    if (map[i] < 0) continue;
    map[i] = k;
    m->rhs[k] = m->rhs[i];
    m->con_type[k] = m->con_type[i];
    if (m->nlp_row_mark != nullptr) m->nlp_row_mark[k] = m->nlp_row_mark[i];
    if (m->ranges != nullptr) m->ranges[k] = m->ranges[i];
    if (names) {
      const char *t = m->con_names + m->con_name_pos[i];
      size_t len = std::strlen(t) + 1;
      std::memmove(m->con_names + name_at, t, len);
      m->con_name_pos[k] = static_cast<int>(name_at);
      name_at += static_cast<long>(len);
    }
    k++;
  }
  if (names) {
    std::free(m->con_name_ptr);
    m->con_name_ptr = nullptr;
  }
  // Quadratic blocks on deleted rows go with their terms.
  if (m->n_qc_nnz != 0 && m->n_qc_rows > 0 && m->qc_row_idx[m->n_qc_rows - 1] >= smallest) {
    for (int b = 0; b < m->n_qc_rows; b++) {
      int r = m->qc_row_idx[b] + 1;
      if (m->qc_row_of != nullptr && r >= 0 && r < m->qc_row_of_len) m->qc_row_of[r] = 0;
    }
    int q = 0, t = 0;
    for (int b = 0; b < m->n_qc_rows; b++) {
      int r = m->qc_row_idx[b];
      if (r >= 0 && map[r] < 0) continue;
      int nr = r >= 0 ? map[r] : -1;
      int beg = m->qc_row_beg[b], cnt = m->qc_row_nnz[b];
      for (int e = 0; e < cnt; e++) {
        m->qc_row[t + e] = nr;
        m->qc_col1[t + e] = m->qc_col1[beg + e];
        m->qc_col2[t + e] = m->qc_col2[beg + e];
        m->qc_coef[t + e] = m->qc_coef[beg + e];
      }
      m->qc_row_nnz[q] = cnt;
      m->qc_row_idx[q] = nr;
      m->qc_row_beg[q] = t;
      m->qc_row_aux[q] = m->qc_row_aux[b];
      if (m->qc_row_of != nullptr && nr + 1 < m->qc_row_of_len) m->qc_row_of[nr + 1] = q + 1;
      q++;
      t += cnt;
    }
    m->n_qc_rows = q;
    m->n_qc_nnz = t;
    if (t == 0) vxi_free_qc_arrays(m);
  } else if (m->n_qc_rows == 0 && m->n_qc_nnz != 0) {
    vxi_free_qc_arrays(m);
  }
  // Columns: entries of deleted rows become spare room.
  long nlp_total = 0;
  std::vector<int> newoff;
  for (int j = 0; j < m->n_vars; j++) {
    int s = m->a_beg[j], len = m->a_len[j], w = 0;
    bool nlp = m->nlp_len != nullptr && m->nlp_len[j] > 0;
    if (nlp) newoff.assign(static_cast<size_t>(len), -1);
    for (int e = 0; e < len; e++) {
      int r = m->a_row[s + e];
      if (map[r] < 0) continue;
      if (nlp) newoff[e] = w;
      m->a_row[s + w] = map[r];
      m->a_coef[s + w] = m->a_coef[s + e];
      w++;
    }
    if (nlp) {
      int b = m->nlp_beg[j], kept = 0;
      for (int e = b; e < b + m->nlp_len[j]; e++) {
        int off = m->nlp_pos[e];
        if (off >= 0 && off < len && newoff[off] >= 0) m->nlp_pos[b + kept++] = newoff[off];
      }
      m->nlp_len[j] = kept;
    }
    if (m->nlp_len != nullptr) nlp_total += m->nlp_len[j];
    m->nonz -= len - w;
    m->a_len[j] = w;
  }
  m->n_cons = mc - deleted;
  if (m->nlp_len != nullptr) m->nlp_nonz = static_cast<int>(nlp_total);
  int rc = vxi_relay_forward(m, &xsolver_relay_t::del_cons, nCons, idx);
  vxi_free_solver_keep_task(m);
  if (sol_t *s = m->sol) {
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_UNKNOWN;
    s->method = 0;
    if (s->basic_status == VX_STATUS_LOADED || s->basic_status == VX_STATUS_BASIC_OPTIMAL) {
      s->basic_status = VX_STATUS_LOADED;
      if (s->rstatus != nullptr) {
        for (int i = 0; i < mc; i++) {
          if (map[i] >= 0) {
            s->rstatus[map[i]] = s->rstatus[i];
          } else if (s->rstatus[i] < 0) {
            s->basic_status = VX_STATUS_UNLOADED;
            s->dual_status = VX_STATUS_UNLOADED;
            break;
          }
        }
      }
    }
  }
  VXfreeNLPSolverMemory(m);
  if (deleted > 0 && m->mipsol != nullptr && !vxi_cuts_in_solution(m) &&
      (m->mipsol->MIPstatus == 1 || m->mipsol->MIPstatus == 2))
    m->mipsol->MIPstatus = VX_STATUS_FEASIBLE;
  vxi_free_presolve_if(m);
  m->rowwise_valid = 0;
  VXfreeRowMemory(m);
  VXfreeconHashMemory(m);
  VXdeleteJacobian(m);
  vxi_drop_struct_records(m);
  if (m->cutpool != nullptr) m->cuts_inserted = 0;
  vxi_stats_stale(m);
  std::free(map);
  return rc;
}
