// Cones added, deleted and modified in place. Members are checked against
// the variables and against the other cones before anything is stored.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "clib/base/load_data.h"
#include "clib/base/model_hash.h"
#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "varno.h"

namespace {

template <typename T>
bool grow(T *&arr, long n) {
  T *p = static_cast<T *>(std::realloc(arr, sizeof(T) * static_cast<size_t>(n > 0 ? n : 1)));
  if (p == nullptr) return false;
  arr = p;
  return true;
}

// Member count rule of a cone type; 2004 for an unknown letter, 2050 for a
// count that does not fit.
int check_cone_count(char t, long c) {
  if (t == 'Q') return c >= 1 ? 0 : VXERR_COL_NONZCOUNT;
  if (t == 'R') return c >= 2 ? 0 : VXERR_COL_NONZCOUNT;
  if (t == 'E' || t == 'P') return c == 3 ? 0 : VXERR_COL_NONZCOUNT;
  return VXERR_BAD_CONSTRAINT_TYPE;
}

}  // namespace

void vxi_delete_cones_marked(VXmodel *m, const int *mark) {
  int first_del = -1;
  for (int i = 0; i < m->n_cones && first_del < 0; i++)
    if (mark[i]) first_del = i;
  if (first_del < 0) return;
  int k = 0, R = 0;
  long name_at = 0;
  const bool names = m->cone_names != nullptr && m->cone_name_pos != nullptr;
  for (int i = 0; i < m->n_cones; i++) {
    int b = m->cone_beg[i], len = m->cone_len[i], room = m->cone_beg[i + 1] - b;
    if (mark[i]) {
      if (m->cone_use != nullptr)
        for (int p = b; p < b + len; p++) m->cone_use[m->cone_vars[p]] = 0;
      continue;
    }
    m->cone_type[k] = m->cone_type[i];
    m->cone_alpha[k] = m->cone_alpha[i];
    m->cone_len[k] = len;
    if (i < first_del) {
      m->cone_beg[k] = b;
      R = b + room;
    } else {
      for (int p = 0; p < len; p++) m->cone_vars[R + p] = m->cone_vars[b + p];
      m->cone_beg[k] = R;
      R += len;
    }
    if (names) {
      const char *t = m->cone_names + m->cone_name_pos[i];
      size_t nl = std::strlen(t) + 1;
      std::memmove(m->cone_names + name_at, t, nl);
      m->cone_name_pos[k] = static_cast<int>(name_at);
      name_at += static_cast<long>(nl);
    }
    k++;
  }
  m->n_cones = k;
  m->cone_beg[k] = R;
  long total = 0;
  for (int i = 0; i < k; i++) total += m->cone_len[i];
  m->cone_nnz = static_cast<int>(total);
  if (names) {
    std::free(m->cone_name_ptr);
    m->cone_name_ptr = nullptr;
  }
  if (k == 0) {
    int cap = m->cone_nnz_cap;
    std::free(m->cone_type), std::free(m->cone_alpha), std::free(m->cone_beg);
    std::free(m->cone_vars), std::free(m->cone_use), std::free(m->cone_len);
    m->cone_type = nullptr, m->cone_alpha = nullptr, m->cone_beg = nullptr;
    m->cone_vars = nullptr, m->cone_use = nullptr, m->cone_len = nullptr;
    m->cone_nnz = 0;
    m->cone_nnz_cap = cap;
    if (m->sol != nullptr) {
      std::free(m->sol->conic_col);
      m->sol->conic_col = nullptr;
    }
  }
  m->status = VXI_MODEL_LOADED;
  vxi_sol_stale(m, VX_STATUS_UNKNOWN);
  VXIapplyPostModifyCommonTasks(m, 1);
  vxi_free_presolve_if(m);
}

int VXdeleteCones(pVXmodel m, int nCone, const int *idx) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nCone > 0 && idx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int *mark = static_cast<int *>(std::calloc(static_cast<size_t>(m->n_cones) + 1, sizeof(int)));
  if (mark == nullptr) return VXERR_OUT_OF_MEMORY;
  for (int k = 0; k < nCone; k++)
    if (idx[k] >= 0 && idx[k] < m->n_cones) mark[idx[k]] = 1;
  vxi_delete_cones_marked(m, mark);
  std::free(mark);
  VXfreeconeHashMemory(m);
  return VXI_LoadQCPStats(m);
}

int VXaddCones(pVXmodel m, int nCone, const char *types, const double *alpha, char **names,
               const int *beg, const int *cols) {
  if (nCone == 0) return 0;
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->nlp_nobj + m->nlp_nonz + m->n_qc_nnz != 0) return VXERR_MODEL_ALREADY_LOADED;
  if (types == nullptr || beg == nullptr || cols == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nCone < 0) return VXERR_ERROR_IN_INPUT;
  if (m->n_cones == 0) {
    std::free(m->cone_use);
    m->cone_use = static_cast<char *>(
        std::calloc(static_cast<size_t>(std::max({m->n_vars_cap, m->n_vars, 1})), 1));
    if (m->cone_use == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  // Checks; members are marked as they are accepted and unmarked on failure.
  int rc = 0, checked = 0;
  long S = 0;
  for (int i = 0; i < nCone && rc == 0; i++) {
    long c = static_cast<long>(beg[i + 1]) - beg[i];
    rc = beg[i] < 0 ? VXERR_COL_NONZCOUNT : check_cone_count(types[i], c);
    if (rc == 0 && types[i] == 'P' && alpha == nullptr) rc = VXERR_BAD_CONSTRAINT_TYPE;
    for (int p = beg[i]; p < beg[i + 1] && rc == 0; p++) {
      int v = cols[p];
      if (v < 0 || v >= m->n_vars || m->cone_use[v]) rc = VXERR_COL_INDEX_OUT_OF_RANGE;
      else m->cone_use[v] = 2;
    }
    if (beg[i] >= 0) checked = i + 1;
    S += c > 0 ? c : 0;
  }
  auto unmark = [&]() {
    for (int i = 0; i < checked; i++)
      for (int p = beg[i] < 0 ? 0 : beg[i]; p < beg[i + 1]; p++)
        if (cols[p] >= 0 && cols[p] < m->n_vars && m->cone_use[cols[p]] == 2) m->cone_use[cols[p]] = 0;
  };
  if (rc != 0) {
    unmark();
    return rc;
  }
  const int nc = m->n_cones, NC = nc + nCone;
  const bool keep_names = m->cone_name_pos != nullptr || names != nullptr;
  long L = 0;
  if (keep_names) {
    if (names != nullptr)
      for (int i = 0; i < nCone; i++) L += static_cast<long>(std::strlen(names[i] ? names[i] : "")) + 1;
    else
      L = nCone + 1;
  }
  long used = 0;
  if (m->cone_names != nullptr && m->cone_name_pos != nullptr && nc > 0)
    used = m->cone_name_pos[nc - 1] + static_cast<long>(std::strlen(m->cone_names + m->cone_name_pos[nc - 1])) + 1;
  else if (nc > 0)
    used = 1;
  bool ok = grow(m->cone_type, NC) && grow(m->cone_alpha, NC) && grow(m->cone_beg, NC + 1L) &&
            grow(m->cone_len, NC) && grow(m->cone_vars, m->cone_nnz_cap + S);
  if (ok && keep_names) {
    bool fresh_pos = m->cone_name_pos == nullptr;
    ok = grow(m->cone_name_pos, NC + 1L);
    if (ok && fresh_pos) std::memset(m->cone_name_pos, 0, sizeof(int) * (NC + 1L));
    bool fresh_buf = m->cone_names == nullptr;
    if (ok) ok = grow(m->cone_names, used + L + 1);
    if (ok && fresh_buf) std::memset(m->cone_names, 0, static_cast<size_t>(used + L + 1));
  }
  if (!ok) {
    unmark();
    return VXERR_OUT_OF_MEMORY;
  }
  if (nc == 0) m->cone_beg[0] = 0;
  int end = m->cone_beg[nc];
  long name_at = used;
  for (int i = 0; i < nCone; i++) {
    int j = nc + i, c = beg[i + 1] - beg[i];
    m->cone_type[j] = types[i];
    m->cone_alpha[j] = alpha != nullptr ? alpha[i] : 0.0;
    if (keep_names) {
      const char *t = names != nullptr && names[i] != nullptr ? names[i] : "";
      size_t nl = std::strlen(t) + 1;
      std::memcpy(m->cone_names + name_at, t, nl);
      m->cone_name_pos[j] = static_cast<int>(name_at);
      name_at += static_cast<long>(nl);
    }
    m->cone_len[j] = c;
    m->cone_beg[j] = end;
    for (int p = 0; p < c; p++) {
      m->cone_vars[end + p] = cols[beg[i] + p];
      m->cone_use[cols[beg[i] + p]] = 1;
    }
    end += c;
  }
  m->cone_nnz_cap += static_cast<int>(S);
  m->cone_nnz += static_cast<int>(S);
  m->n_cones = NC;
  m->cone_beg[NC] = end;
  if (keep_names) {
    std::free(m->cone_name_ptr);
    m->cone_name_ptr = nullptr;
  }
  VXfreeconeHashMemory(m);
  m->status = VXI_MODEL_LOADED;
  rc = 0;
  if (m->sol != nullptr) {
    vxi_sol_stale(m, VX_STATUS_UNKNOWN);
    rc = VXreallocateSolution(m);
  }
  VXIapplyPostModifyCommonTasks(m, 1);
  VXfreeSolverMemory(m);
  return rc;
}

int VXmodifyCone(pVXmodel m, char type, int i, int nz, const int *cols, double alpha) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (i < 0 || i >= m->n_cones) return VXERR_COL_INDEX_OUT_OF_RANGE;
  int rc = check_cone_count(type, nz);
  if (rc != 0) return rc;
  if (nz > 0 && cols == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int b = m->cone_beg[i], room = m->cone_beg[i + 1] - b;
  for (int p = b; p < b + m->cone_len[i]; p++) m->cone_use[m->cone_vars[p]] = 0;
  for (int k = 0; k < nz && rc == 0; k++)
    if (cols[k] < 0 || cols[k] >= m->n_vars || m->cone_use[cols[k]]) rc = VXERR_COL_INDEX_OUT_OF_RANGE;
  if (rc == 0 && nz > room) {
    int need = nz - room;
    if (m->cone_nnz_cap - m->cone_beg[m->n_cones] < need) {
      if (!grow(m->cone_vars, m->cone_nnz_cap + nz + 1000L)) rc = VXERR_OUT_OF_MEMORY;
      else m->cone_nnz_cap += nz + 1000;
    }
    if (rc == 0) {
      for (int p = m->cone_beg[m->n_cones] - 1; p >= m->cone_beg[i + 1]; p--)
        m->cone_vars[p + need] = m->cone_vars[p];
      for (int q = i + 1; q <= m->n_cones; q++) m->cone_beg[q] += need;
    }
  }
  if (rc != 0) {
    for (int p = b; p < b + m->cone_len[i]; p++) m->cone_use[m->cone_vars[p]] = 1;
    return rc;
  }
  m->cone_nnz += nz - m->cone_len[i];
  m->cone_len[i] = nz;
  for (int k = 0; k < nz; k++) {
    m->cone_vars[b + k] = cols[k];
    m->cone_use[cols[k]] = 1;
  }
  m->cone_type[i] = type;
  if (type == 'P') m->cone_alpha[i] = alpha;
  m->status = VXI_MODEL_LOADED;
  if (sol_t *s = m->sol) {
    s->model_status = VX_STATUS_LOADED;
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_UNKNOWN;
    s->method = 0;
  }
  VXIapplyPostModifyCommonTasks(m, 2);
  vxi_free_presolve_if(m);
  VXfreeconeHashMemory(m);
  return 0;
}
