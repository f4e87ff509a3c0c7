// Rows appended to a loaded model. Every argument is checked before the
// model changes; new entries go into the spare room of their columns.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bnb/c/cutpool.h"
#include "bnb/c/lmat.h"
#include "clib/base/load_data.h"
#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/instruction_list.h"
#include "varno.h"

namespace {

// End of the used part of a name buffer: offset of the last name plus its
// length and terminator; 0 without names.
long names_used(const char *buf, const int *pos, int count) {
  if (buf == nullptr || pos == nullptr || count <= 0) return 0;
  return pos[count - 1] + static_cast<long>(std::strlen(buf + pos[count - 1])) + 1;
}

int fail(VXmodel *m, int rc) {
  vxi_work_free(m);
  return rc;
}

}  // namespace

int VXaddConstraints(pVXmodel m, int nCons, const char *types, char **names, const int *beg,
                     const double *coef, const int *cols, const double *b) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nCons < 0) nCons = 0;
  if (nCons > 0 && types == nullptr) return fail(m, VXERR_ILLEGAL_NULL_POINTER);
  if (beg != nullptr && nCons > 0 && (coef == nullptr || cols == nullptr) && beg[nCons] > beg[0])
    return fail(m, VXERR_ILLEGAL_NULL_POINTER);
  const int mc = m->n_cons, n = m->n_vars, M = mc + nCons;
  // Checks first: type letters, column indices, repeated columns in a row.
  for (int k = 0; k < nCons; k++) {
    char t = types[k];
    if (t != 'E' && t != 'G' && t != 'L' && t != 'N') return fail(m, VXERR_BAD_CONSTRAINT_TYPE);
  }
  int rc;
  int *cnt = nullptr, *mark = nullptr, *touched = nullptr;
  int ntouched = 0;
  if (beg != nullptr && nCons > 0) {
    if ((rc = vxi_work_ready(m)) != 0) return fail(m, rc);
    cnt = m->set_work, mark = m->set_work + n, touched = m->set_work + 2 * n;
    for (int k = 0; k < nCons && rc == 0; k++) {
      if (beg[k] < 0 || beg[k + 1] < beg[k]) rc = VXERR_COL_NONZCOUNT;
      for (int e = beg[k]; e < beg[k + 1] && rc == 0; e++) {
        int j = cols[e];
        if (j < 0 || j >= n) rc = VXERR_INDEX_OUT_OF_RANGE;
        else if (mark[j]) rc = VXERR_INDEX_DUPLICATE;
        else {
          mark[j] = 1;
          if (cnt[j]++ == 0) touched[ntouched++] = j;
        }
      }
      for (int e = beg[k]; e < beg[k + 1]; e++)
        if (cols[e] >= 0 && cols[e] < n) mark[cols[e]] = 0;
    }
    if (rc != 0) return fail(m, rc);
  }
  if (m->n_cons_cap < M && (rc = VXsetProbAllocSizes(m, -1, M + 100, -1, -1, -1, -1)) != 0)
    return fail(m, rc);
  // Names: the offset array always gets room for every row the model may hold.
  const bool keep_names = m->con_name_pos != nullptr || names != nullptr;
  if (keep_names) {
    long R = 0;
    if (names != nullptr)
      for (int k = 0; k < nCons; k++) R += static_cast<long>(std::strlen(names[k] ? names[k] : "")) + 1;
    else
      R = nCons + 1;
    int *pos = static_cast<int *>(
        std::realloc(m->con_name_pos, sizeof(int) * (std::max(m->n_cons_cap, M) + 1L)));
    if (pos == nullptr) return fail(m, VXERR_OUT_OF_MEMORY);
    if (m->con_name_pos == nullptr) std::memset(pos, 0, sizeof(int) * (std::max(m->n_cons_cap, M) + 1L));
    m->con_name_pos = pos;
    long used = m->con_names != nullptr ? names_used(m->con_names, pos, mc) : 0;
    if (m->con_names == nullptr) {
      // Existing rows all get the empty name at offset 0.
      for (int i = 0; i < mc; i++) pos[i] = 0;
      used = mc > 0 ? 1 : 0;
      long size = used + R + 1;
      m->con_names = static_cast<char *>(std::calloc(static_cast<size_t>(size + 1), 1));
      if (m->con_names == nullptr) return fail(m, VXERR_OUT_OF_MEMORY);
      m->con_names_cap = static_cast<int>(size);
    } else if (used + R + 1 >= m->con_names_cap) {
      long size = used + R + 1;
      char *p = static_cast<char *>(std::realloc(m->con_names, static_cast<size_t>(size + 1)));
      if (p == nullptr) return fail(m, VXERR_OUT_OF_MEMORY);
      m->con_names = p;
      m->con_names_cap = static_cast<int>(size);
    }
    std::free(m->con_name_ptr);
    m->con_name_ptr = nullptr;
  }
  if (cnt != nullptr) {
    long shortfall = 0;
    for (int t = 0; t < ntouched; t++) {
      int j = touched[t];
      shortfall += std::max(0, cnt[j] - (m->a_beg[j + 1] - m->a_beg[j] - m->a_len[j]));
    }
    if (shortfall > 0 && (rc = VXaddEmptySpacesAcolumns(m, cnt)) != 0) return fail(m, rc);
    // Counts and the touched list are cleared: the block's thirds move with
    // the number of variables, so every entry must be 0 between calls.
    for (int t = 0; t < ntouched; t++) cnt[touched[t]] = 0;
    for (int t = 0; t < ntouched; t++) touched[t] = 0;
  }
  for (int k = 0; k < nCons; k++) {
    int i = mc + k;
    m->rhs[i] = b != nullptr ? b[k] : 0.0;
    if (m->ranges != nullptr) m->ranges[i] = 0.0;
    m->con_type[i] = types[k];
    if (m->qc_row_of != nullptr && i + 1 < m->qc_row_of_len) m->qc_row_of[i + 1] = 0;
    if (m->nlp_row_mark != nullptr) m->nlp_row_mark[i] = 0;
    if (keep_names) {
      int at = i == 0 ? 0
                      : m->con_name_pos[i - 1] +
                            static_cast<int>(std::strlen(m->con_names + m->con_name_pos[i - 1])) + 1;
      const char *t = names != nullptr && names[k] != nullptr ? names[k] : "";
      m->con_name_pos[i] = at;
      std::memcpy(m->con_names + at, t, std::strlen(t) + 1);
    }
  }
  if (beg != nullptr) {
    for (int k = 0; k < nCons; k++)
      for (int e = beg[k]; e < beg[k + 1]; e++) {
        int j = cols[e];
        int p = m->a_beg[j] + m->a_len[j];
        m->a_row[p] = mc + k;
        m->a_coef[p] = coef[e];
        m->a_len[j]++;
        m->nonz++;
      }
  }
  m->rowwise_valid = 0;
  m->status = VXI_MODEL_LOADED;
  m->n_cons = M;
  VXfreeRowMemory(m);
  VXdeleteJacobian(m);
  if (m->sol != nullptr && (rc = VXreallocateSolution(m)) != 0) return fail(m, rc);
  VXfreeNLPSolverMemory(m);
  if (sol_t *s = m->sol) {
    s->model_status = VX_STATUS_LOADED;
    if (s->basic_status == VX_STATUS_LOADED || s->basic_status == VX_STATUS_BASIC_OPTIMAL) {
      s->basic_status = VX_STATUS_LOADED;
      if (s->rstatus != nullptr)
        for (int i = mc; i < M; i++) s->rstatus[i] = i;
    }
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_UNKNOWN;
    s->method = 0;
  }
  VXIapplyPostModifyCommonTasks(m, 1);
  vxi_free_presolve_if(m);
  // The outside copy takes the rows without their names.
  rc = vxi_relay_forward(m, &xsolver_relay_t::add_cons, nCons, types, static_cast<char **>(nullptr),
                         beg, coef, cols, b);
  vxi_free_solver_keep_task(m);
  vxi_drop_struct_records(m);
  if (m->cutpool != nullptr) m->cuts_inserted = 0;
  vxi_stats_stale(m);
  if (rc != 0) vxi_work_free(m);
  return rc;
}
