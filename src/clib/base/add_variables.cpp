// Columns appended to a loaded model. Types, row indices and repeated rows
// inside a new column are checked before the model changes.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bnb/c/lmat.h"
#include "clib/base/model_hash.h"
#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/instruction_list.h"
#include "varno.h"

namespace {

int col_len(int i, const int *beg, const int *len) {
  return len != nullptr ? len[i] : beg[i + 1] - beg[i];
}

}  // namespace

int VXaddVariables(pVXmodel m, int nVars, const char *types, char **names, const int *beg,
                   const int *len, const double *coef, const int *rows, const double *c,
                   const double *l, const double *u) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nVars <= 0) return 0;
  if (types != nullptr)
    for (int i = 0; i < nVars; i++)
      if (types[i] != 'B' && types[i] != 'C' && types[i] != 'I') return VXERR_PARAMETER_OUT_OF_RANGE;
  if (beg != nullptr && (coef == nullptr || rows == nullptr)) {
    // Entry arrays may be absent only when the new columns are empty.
    for (int i = 0; i < nVars; i++)
      if (col_len(i, beg, len) > 0) return VXERR_ILLEGAL_NULL_POINTER;
  }
  const int n = m->n_vars, N = n + nVars, mc = m->n_cons;
  long K = 0;
  if (beg != nullptr) {
    std::vector<int> seen(static_cast<size_t>(mc > 0 ? mc : 1), -1);
    for (int i = 0; i < nVars; i++) {
      int cl = col_len(i, beg, len);
      if (cl < 0 || beg[i] < 0) return VXERR_COL_NONZCOUNT;
      for (int e = beg[i]; e < beg[i] + cl; e++) {
        int r = rows[e];
        if (r < 0 || r >= mc) return VXERR_INDEX_OUT_OF_RANGE;
        if (seen[r] == i) return VXERR_INDEX_DUPLICATE;
        seen[r] = i;
      }
      K += cl;
    }
  }
  int rc;
  if (m->n_vars_cap < N && (rc = VXsetProbAllocSizes(m, N + 100, -1, -1, -1, -1, -1)) != 0)
    return rc;
  if (m->var_type == nullptr && types != nullptr) {
    int cap = std::max(m->n_vars_cap, N);
    m->var_type = static_cast<char *>(std::malloc(static_cast<size_t>(cap)));
    if (m->var_type == nullptr) return VXERR_OUT_OF_MEMORY;
    std::memset(m->var_type, 'C', static_cast<size_t>(cap));
  }
  long U = n > 0 ? m->a_beg[n] : 0;
  if (m->a_slots == 0 || m->a_slots < U + K) {
    long want = U + K + std::max<long>(1000, K) + 100;
    if ((rc = VXsetProbAllocSizes(m, -1, -1, -1, static_cast<int>(want), -1, -1)) != 0) return rc;
  }
  if (m->sc_pos != nullptr && m->sc_loading == 0 && m->n_sc != 0) {
    int *p = static_cast<int *>(std::realloc(m->sc_pos, sizeof(int) * static_cast<size_t>(N)));
    if (p == nullptr) return VXERR_OUT_OF_MEMORY;
    for (int j = n; j < N; j++) p[j] = 0;
    m->sc_pos = p;
  }
  const bool keep_names = m->var_name_pos != nullptr || names != nullptr;
  if (keep_names) {
    long L = 0;
    if (names != nullptr)
      for (int i = 0; i < nVars; i++) L += static_cast<long>(std::strlen(names[i] ? names[i] : "")) + 1;
    else
      L = nVars + 1;
    size_t pcap = static_cast<size_t>(std::max(m->n_vars_cap, N)) + 1;
    int *pos = static_cast<int *>(std::realloc(m->var_name_pos, sizeof(int) * pcap));
    if (pos == nullptr) return VXERR_OUT_OF_MEMORY;
    if (m->var_name_pos == nullptr) std::memset(pos, 0, sizeof(int) * pcap);
    m->var_name_pos = pos;
    long used = 0;
    if (m->var_names != nullptr && n > 0)
      used = pos[n - 1] + static_cast<long>(std::strlen(m->var_names + pos[n - 1])) + 1;
    if (m->var_names == nullptr) {
      for (int j = 0; j < n; j++) pos[j] = 0;
      used = n > 0 ? 1 : 0;
      long size = std::max<long>(m->var_names_cap, used + L);
      m->var_names = static_cast<char *>(std::calloc(static_cast<size_t>(size + 1), 1));
      if (m->var_names == nullptr) return VXERR_OUT_OF_MEMORY;
      m->var_names_cap = static_cast<int>(size);
    } else if (m->var_names_cap <= used + L) {
      char *p = static_cast<char *>(std::realloc(m->var_names, static_cast<size_t>(used + L + 1)));
      if (p == nullptr) return VXERR_OUT_OF_MEMORY;
      m->var_names = p;
      m->var_names_cap = static_cast<int>(used + L);
    }
    std::free(m->var_name_ptr);
    m->var_name_ptr = nullptr;
  }
  if (n == 0) m->a_beg[0] = 0;
  for (int i = 0; i < nVars; i++) {
    int j = n + i;
    if (m->nlp_beg != nullptr) {
      if (m->nlp_obj_mark != nullptr) m->nlp_obj_mark[j] = 0;
      m->nlp_len[j] = 0;
      m->nlp_beg[j + 1] = m->nlp_beg[j];
    }
    if (m->cone_use != nullptr) m->cone_use[j] = 0;
    m->obj_coef[j] = c != nullptr ? c[i] : 0.0;
    m->lower[j] = l != nullptr ? l[i] : 0.0;
    m->upper[j] = u != nullptr ? u[i] : 1e30;
    if (m->var_type != nullptr) m->var_type[j] = types != nullptr ? types[i] : 'C';
    if (m->var_pri != nullptr) m->var_pri[j] = 0;
    if (m->x_start != nullptr) m->x_start[j] = 0.0;
    if (m->mip_start != nullptr) m->mip_start[j] = 0.0;
    if (keep_names) {
      int at = j == 0 ? 0
                      : m->var_name_pos[j - 1] +
                            static_cast<int>(std::strlen(m->var_names + m->var_name_pos[j - 1])) + 1;
      const char *t = names != nullptr && names[i] != nullptr ? names[i] : "";
      m->var_name_pos[j] = at;
      std::memcpy(m->var_names + at, t, std::strlen(t) + 1);
    }
    int s = m->a_beg[j], cl = beg != nullptr ? col_len(i, beg, len) : 0;
    for (int e = 0; e < cl; e++) {
      m->a_row[s + e] = rows[beg[i] + e];
      m->a_coef[s + e] = coef[beg[i] + e];
    }
    m->a_len[j] = cl;
    m->a_beg[j + 1] = s + cl;
    m->nonz += cl;
  }
  m->n_vars = N;
  m->cols_sorted = 0;
  m->rowwise_valid = 0;
  const bool working = vxi_cuts_in_solution(m) != 0;
  if (m->sol != nullptr) {
    m->sol->model_status = VX_STATUS_LOADED;
    VXreallocateSolution(m);
  }
  if (m->mipsol != nullptr && !working) VXmipreallocateSolution(m);
  if (!working) {
    std::free(m->mip_start);
    m->mip_start = nullptr;
    std::free(m->mip_start_part_idx);
    std::free(m->mip_start_part_val);
    m->mip_start_part_idx = nullptr;
    m->mip_start_part_val = nullptr;
    m->n_mip_start_part = 0;
    std::free(m->x_start_part_idx);
    std::free(m->x_start_part_val);
    m->x_start_part_idx = nullptr;
    m->x_start_part_val = nullptr;
    m->n_x_start_part = 0;
  }
  if (m->gopsol != nullptr) VXgopreallocateSolution(m);
  std::free(m->x_start);
  m->x_start = nullptr;
  VXfreeNLPSolverMemory(m);
  if (sol_t *s = m->sol) {
    if ((s->basic_status == VX_STATUS_LOADED || s->basic_status == VX_STATUS_BASIC_OPTIMAL) &&
        s->cstatus != nullptr) {
      s->basic_status = VX_STATUS_LOADED;
      for (int j = n; j < N; j++) {
        double lo = m->lower[j], up = m->upper[j];
        if (lo > -1e30 && (lo < 0 ? -lo : lo) <= (up < 0 ? -up : up)) s->cstatus[j] = VX_BASTYPE_ATLO;
        else if (up < 1e30) s->cstatus[j] = VX_BASTYPE_ATUP;
        else s->cstatus[j] = VX_BASTYPE_FNUL;
      }
    }
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_UNKNOWN;
    if (s->model_status != VX_STATUS_UNLOADED) s->model_status = VX_STATUS_UNKNOWN;
  }
  m->n_qc_conic = 0;
  VXfreevarHashMemory(m);
  VXfreeRowMemory(m);
  VXdeleteJacobian(m);
  VXIapplyPostModifyCommonTasks(m, 1);
  vxi_free_presolve_if(m);
  // The outside copy takes the columns without their names.
  rc = vxi_relay_forward(m, &xsolver_relay_t::add_vars, nVars, types, static_cast<char **>(nullptr),
                         beg, len, coef, rows, c, l, u);
  vxi_free_solver_keep_task(m);
  VXdeleteBlockInfo(&m->blockinfo);
  if (m->cutpool != nullptr) m->cuts_inserted = 0;
  vxi_stats_stale(m);
  return rc;
}
