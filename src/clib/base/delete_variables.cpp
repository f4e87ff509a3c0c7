// Columns removed from a loaded model; every reference to the remaining
// variables is renumbered. All work memory, including that of the cone and
// set deletions, is allocated before the first change.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bnb/c/cutpool.h"
#include "clib/base/load_data.h"
#include "clib/base/model_hash.h"
#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/instruction_list.h"
#include "varno.h"

namespace {

template <typename T>
void release(T *&p) {
  std::free(p);
  p = nullptr;
}

void renumber_qc(VXmodel *m, const int *map) {
  if (m->n_qc_nnz <= 0) return;
  if (m->n_qc_rows < 1) {
    vxi_free_qc_arrays(m);
    m->n_qc_conic = 0;
    return;
  }
  int q = 0, t = 0;
  for (int b = 0; b < m->n_qc_rows; b++) {
    int beg = m->qc_row_beg[b], cnt = m->qc_row_nnz[b], kept = 0;
    for (int e = beg; e < beg + cnt; e++) {
      int a = map[m->qc_col1[e]], c = map[m->qc_col2[e]];
      if (a < 0 || c < 0) continue;
      m->qc_row[t + kept] = m->qc_row[e];
      m->qc_col1[t + kept] = std::min(a, c);
      m->qc_col2[t + kept] = std::max(a, c);
      m->qc_coef[t + kept] = m->qc_coef[e];
      kept++;
    }
    int r = m->qc_row_idx[b] + 1;
    bool has_of = m->qc_row_of != nullptr && r >= 0 && r < m->qc_row_of_len;
    if (kept == 0) {
      if (has_of) m->qc_row_of[r] = 0;
      continue;
    }
    m->qc_row_nnz[q] = kept;
    m->qc_row_idx[q] = m->qc_row_idx[b];
    m->qc_row_beg[q] = t;
    m->qc_row_aux[q] = m->qc_row_aux[b];
    if (has_of) m->qc_row_of[r] = q + 1;
    q++;
    t += kept;
  }
  m->n_qc_nnz = t;
  m->n_qc_rows = q;
  m->n_qc_conic = 0;
  if (t == 0) vxi_free_qc_arrays(m);
}

// Cones that lose a defining member are marked in cmark; the others lose
// their deleted members.
void renumber_cones(VXmodel *m, const int *map, int *cmark) {
  if (m->n_cones <= 0) return;
  for (int i = 0; i < m->n_cones; i++) {
    int b = m->cone_beg[i], len = m->cone_len[i];
    auto gone = [&](int p) { return p < len && map[m->cone_vars[b + p]] < 0; };
    bool del = false;
    switch (m->cone_type[i]) {
      case 'Q': del = gone(0); break;
      case 'R': del = gone(0) || gone(1); break;
      case 'E': del = gone(2) && gone(1); break;
      case 'P': del = gone(0) && gone(1); break;
      default: break;
    }
    if (del) {
      cmark[i] = 1;
      continue;
    }
    int kept = 0;
    for (int p = 0; p < len; p++)
      if (map[m->cone_vars[b + p]] >= 0) m->cone_vars[b + kept++] = m->cone_vars[b + p];
    m->cone_nnz -= len - kept;
    m->cone_len[i] = kept;
  }
  vxi_delete_cones_marked(m, cmark);
  if (m->n_cones > 0 && m->cone_use != nullptr) {
    std::memset(m->cone_use, 0, static_cast<size_t>(std::max(m->n_vars_cap, 1)));
    for (int i = 0; i < m->n_cones; i++)
      for (int p = m->cone_beg[i]; p < m->cone_beg[i] + m->cone_len[i]; p++) {
        m->cone_vars[p] = map[m->cone_vars[p]];
        m->cone_use[m->cone_vars[p]] = 1;
      }
  }
}

void renumber_sets(VXmodel *m, const int *map, int *smark) {
  if (m->n_sets <= 0) return;
  int R = 0;
  for (int i = 0; i < m->n_sets; i++) {
    int b = m->set_beg[i], len = m->set_len[i], c = 0;
    m->set_beg[i] = R;
    for (int p = b; p < b + len; p++) {
      int v = map[m->set_vars[p]];
      if (v >= 0) m->set_vars[R + c++] = v;
    }
    m->set_len[i] = c;
    R += c;
    int t = m->set_type[i];
    if ((t == 1 && c <= 1) || (t == 2 && c <= 2) || ((t == 3 || t == 4) && c == 0)) smark[i] = 1;
  }
  m->set_beg[m->n_sets] = R;
  m->set_nnz = R;
  vxi_delete_sets_marked(m, smark);
}

}  // namespace

int VXdeleteVariables(pVXmodel m, int nVars, const int *idx) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int n = m->n_vars;
  if (nVars > 0 && idx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  long need = static_cast<long>(n) + std::max(m->n_cones, 0) + std::max(m->n_sets, 0) + 2;
  int *work = static_cast<int *>(std::calloc(static_cast<size_t>(need), sizeof(int)));
  if (work == nullptr) return VXERR_OUT_OF_MEMORY;
  int *map = work, *cmark = work + n, *smark = work + n + std::max(m->n_cones, 0) + 1;
  int D = 0;
  for (int k = 0; k < nVars; k++) {
    int j = idx[k];
    if (j < 0 || j >= n || map[j] < 0) continue;
    map[j] = -1;
    D++;
  }
  bool basic_gone = false;
  if (D > 0) {
    if (m->nlp_len != nullptr || m->nlp_obj_mark != nullptr)
      for (int j = 0; j < n; j++)
        if (map[j] < 0 && ((m->nlp_len && m->nlp_len[j] > 0) ||
                           (m->nlp_obj_mark && m->nlp_obj_mark[j] > 0)))
          m->n_nlp_vars--;
    int k = 0;
    long name_at = 0, at = 0, nlp_total = 0;
    const bool names = m->var_names != nullptr && m->var_name_pos != nullptr;
    const int nlp_end = m->nlp_beg != nullptr ? m->nlp_beg[n] : 0;
    for (int j = 0; j < n; j++) {
      if (map[j] < 0) continue;
      map[j] = k;
      m->obj_coef[k] = m->obj_coef[j];
      m->lower[k] = m->lower[j];
      m->upper[k] = m->upper[j];
      if (m->var_type != nullptr) m->var_type[k] = m->var_type[j];
      if (m->var_pri != nullptr) m->var_pri[k] = m->var_pri[j];
      if (names) {
        const char *t = m->var_names + m->var_name_pos[j];
        size_t len = std::strlen(t) + 1;
        std::memmove(m->var_names + name_at, t, len);
        m->var_name_pos[k] = static_cast<int>(name_at);
        name_at += static_cast<long>(len);
      }
      if (m->nlp_beg != nullptr) {
        m->nlp_len[k] = m->nlp_len[j];
        m->nlp_beg[k] = m->nlp_beg[j];
        nlp_total += m->nlp_len[j];
      }
      int s = m->a_beg[j], len = m->a_len[j];
      for (int e = 0; e < len; e++) {
        m->a_row[at + e] = m->a_row[s + e];
        m->a_coef[at + e] = m->a_coef[s + e];
      }
      m->a_beg[k] = static_cast<int>(at);
      m->a_len[k] = len;
      at += len;
      k++;
    }
    m->a_beg[k] = static_cast<int>(at);
    m->nonz = static_cast<int>(at);
    if (m->nlp_beg != nullptr) {
      m->nlp_beg[k] = nlp_end;
      m->nlp_nonz = static_cast<int>(nlp_total);
    }
    if (names) release(m->var_name_ptr);
    if (m->nlp_obj != nullptr && m->nlp_obj_mark != nullptr) {
      int kept = 0;
      for (int p = 0; p < m->nlp_nobj; p++) {
        int v = m->nlp_obj[p];
        m->nlp_obj_mark[v] = 0;
        if (map[v] >= 0) m->nlp_obj[kept++] = map[v];
      }
      for (int p = 0; p < kept; p++) m->nlp_obj_mark[m->nlp_obj[p]] = p + 1;
      m->nlp_nobj = kept;
    }
    renumber_qc(m, map);
    renumber_cones(m, map, cmark);
    if (m->n_sc > 0 && m->sc_loading == 0 && m->sc_pos != nullptr) {
      int kept = 0;
      for (int p = 0; p < m->n_sc; p++) m->sc_pos[m->sc_vars[p]] = 0;
      for (int p = 0; p < m->n_sc; p++) {
        int v = map[m->sc_vars[p]];
        if (v < 0) continue;
        m->sc_vars[kept] = v;
        m->sc_lower[kept] = m->sc_lower[p];
        m->sc_pos[v] = ++kept;
      }
      m->n_sc = kept;
    }
    renumber_sets(m, map, smark);
    if (m->sol != nullptr && m->sol->cstatus != nullptr)
      for (int j = 0; j < n; j++)
        if (map[j] < 0 && m->sol->cstatus[j] >= 0) basic_gone = true;
    m->n_vars = n - D;
  }
  // An outside task is kept in step whether or not the model holds a
  // simplex work record: outside solves build none.
  int rc = vxi_relay_forward(m, &xsolver_relay_t::del_vars, nVars, idx);
  if (m->glp != nullptr) vxi_free_solver_keep_task(m);
  m->status = VXI_MODEL_LOADED;
  if (sol_t *s = m->sol) {
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_UNKNOWN;
    s->model_status = VX_STATUS_UNKNOWN;
    s->method = 0;
    if (s->basic_status == VX_STATUS_LOADED || s->basic_status == VX_STATUS_BASIC_OPTIMAL) {
      s->basic_status = VX_STATUS_LOADED;
      if (basic_gone) {
        s->basic_status = VX_STATUS_UNLOADED;
        s->dual_status = VX_STATUS_UNLOADED;
      } else if (s->cstatus != nullptr && D > 0) {
        for (int j = 0; j < n; j++)
          if (map[j] >= 0) s->cstatus[map[j]] = s->cstatus[j];
      }
    }
    if (D > 0) s->n_cols = m->n_vars;
  }
  if (D > 0) {
    release(m->x_start);
    VXfreeNLPSolverMemory(m);
    VXIapplyPostModifyCommonTasks(m, 1);
    if (!vxi_cuts_in_solution(m)) {
      release(m->mip_start);
      release(m->x_start_part_idx);
      release(m->x_start_part_val);
      m->n_x_start_part = 0;
      release(m->mip_start_part_idx);
      release(m->mip_start_part_val);
      m->n_mip_start_part = 0;
      release(m->adj_vars);
      release(m->adj_vals);
      m->n_adj = 0;
    }
  }
  VXfreeRowMemory(m);
  VXfreevarHashMemory(m);
  VXdeleteJacobian(m);
  m->rowwise_valid = 0;
  VXdeleteBlockInfo(&m->blockinfo);
  vxi_free_presolve_if(m);
  if (m->cutpool != nullptr) m->cuts_inserted = 0;
  vxi_stats_stale(m);
  std::free(work);
  return rc;
}
