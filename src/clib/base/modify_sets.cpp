// Sets and semicontinuous entries added, deleted and modified in place.
// The cardinality numbers and the per-set state array follow the sets.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "clib/base/load_data.h"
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

template <typename T>
void release(T *&p) {
  std::free(p);
  p = nullptr;
}

int min_members(int t) { return t == 2 ? 2 : (t == 4 ? 0 : 1); }

}  // namespace

void vxi_delete_sets_marked(VXmodel *m, const int *mark) {
  int first_del = -1;
  for (int i = 0; i < m->n_sets && first_del < 0; i++)
    if (mark[i]) first_del = i;
  if (first_del < 0) return;
  int k = 0, R = 0;
  for (int i = 0; i < m->n_sets; i++) {
    int b = m->set_beg[i], len = m->set_len[i];
    if (mark[i]) continue;
    m->set_type[k] = m->set_type[i];
    m->set_len[k] = len;
    if (m->set_card != nullptr) m->set_card[k] = m->set_card[i];
    if (m->set_aux != nullptr) m->set_aux[k] = m->set_aux[i];
    if (i < first_del) {
      m->set_beg[k] = b;
      R = m->set_beg[i + 1];
    } else {
      for (int p = 0; p < len; p++) m->set_vars[R + p] = m->set_vars[b + p];
      m->set_beg[k] = R;
      R += len;
    }
    k++;
  }
  m->n_sets = k;
  m->set_beg[k] = R;
  long total = 0;
  for (int i = 0; i < k; i++) total += m->set_len[i];
  m->set_nnz = static_cast<int>(total);
  if (k == 0) {
    release(m->set_type), release(m->set_beg), release(m->set_vars), release(m->set_len);
    release(m->set_aux), release(m->set_card);
    m->set_nnz = m->set_nnz_cap = m->n_sets_cap = 0;
  }
  m->status = VXI_MODEL_LOADED;
  VXIapplyPostModifyCommonTasks(m, 1);
  vxi_free_presolve_if(m);
}

int VXdeleteSETS(pVXmodel m, int nSETS, const int *idx) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nSETS > 0 && idx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int *mark = static_cast<int *>(std::calloc(static_cast<size_t>(m->n_sets) + 1, sizeof(int)));
  if (mark == nullptr) return VXERR_OUT_OF_MEMORY;
  for (int k = 0; k < nSETS; k++)
    if (idx[k] >= 0 && idx[k] < m->n_sets) mark[idx[k]] = 1;
  vxi_delete_sets_marked(m, mark);
  std::free(mark);
  return VXI_LoadSETStats(m);
}

int VXaddSETS(pVXmodel m, int nSETS, const char *types, const int *card, const int *beg,
              const int *cols) {
  if (nSETS == 0) return 0;
  if (m == nullptr || types == nullptr || beg == nullptr || cols == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (nSETS < 0) return VXERR_ERROR_IN_INPUT;
  int rc = vxi_work_ready(m);
  if (rc != 0) return rc;
  int *seen = m->set_work + m->n_vars;
  long S = 0;
  for (int i = 0; i < nSETS && rc == 0; i++) {
    int t = static_cast<unsigned char>(types[i]);
    long c = static_cast<long>(beg[i + 1]) - beg[i];
    if (t < 1 || t > 4) rc = VXERR_BAD_CONSTRAINT_TYPE;
    else if (t == 4 && card == nullptr) rc = VXERR_ILLEGAL_NULL_POINTER;
    else if (c < min_members(t) || beg[i] < 0) rc = VXERR_COL_NONZCOUNT;
    for (int p = beg[i]; p < beg[i + 1] && rc == 0; p++) {
      int v = cols[p];
      if (v < 0 || v >= m->n_vars || seen[v] == i + 1) rc = VXERR_COL_INDEX_OUT_OF_RANGE;
      else seen[v] = i + 1;
    }
    S += c > 0 ? c : 0;
  }
  for (int j = 0; j < m->n_vars; j++) seen[j] = 0;
  if (rc != 0) return rc;
  const int ns = m->n_sets, NS = ns + nSETS;
  bool any_card = false;
  for (int i = 0; i < nSETS; i++) any_card = any_card || types[i] == 4;
  bool ok = grow(m->set_type, NS) && grow(m->set_beg, NS + 1L) && grow(m->set_len, NS) &&
            grow(m->set_vars, m->set_nnz_cap + S);
  if (ok && m->set_aux != nullptr) ok = grow(m->set_aux, NS);
  if (ok && (m->set_card != nullptr || any_card)) {
    bool fresh = m->set_card == nullptr;
    ok = grow(m->set_card, NS);
    if (ok && fresh) std::memset(m->set_card, 0, sizeof(int) * NS);
  }
  if (!ok) return VXERR_OUT_OF_MEMORY;
  if (ns == 0) m->set_beg[0] = 0;
  int end = m->set_beg[ns];
  for (int i = 0; i < nSETS; i++) {
    int j = ns + i, c = beg[i + 1] - beg[i];
    m->set_type[j] = types[i];
    if (m->set_card != nullptr) m->set_card[j] = card != nullptr ? card[i] : 0;
    if (m->set_aux != nullptr) m->set_aux[j] = 0;
    m->set_len[j] = c;
    m->set_beg[j] = end;
    for (int p = 0; p < c; p++) m->set_vars[end + p] = cols[beg[i] + p];
    end += c;
  }
  m->set_nnz_cap += static_cast<int>(S);
  m->set_nnz += static_cast<int>(S);
  m->n_sets = NS;
  m->n_sets_cap = std::max(m->n_sets_cap, NS);
  m->set_beg[NS] = end;
  m->status = VXI_MODEL_LOADED;
  if (m->sol != nullptr) {
    vxi_sol_stale(m, VX_STATUS_UNKNOWN);
    VXreallocateSolution(m);
  }
  VXIapplyPostModifyCommonTasks(m, 1);
  VXfreeSolverMemory(m);
  return VXI_LoadSETStats(m);
}

int VXmodifySET(pVXmodel m, char cSetType, int i, int nz, const int *cols) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (i < 0 || i >= m->n_sets) return VXERR_COL_INDEX_OUT_OF_RANGE;
  int t = static_cast<unsigned char>(cSetType);
  if (t < 1 || t > 4) return VXERR_BAD_CONSTRAINT_TYPE;
  if (nz < min_members(t)) return VXERR_COL_NONZCOUNT;
  if (nz > 0 && cols == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = vxi_work_ready(m);
  if (rc != 0) return rc;
  int *seen = m->set_work + m->n_vars;
  for (int k = 0; k < nz && rc == 0; k++) {
    int v = cols[k];
    if (v < 0 || v >= m->n_vars) rc = VXERR_COL_INDEX_OUT_OF_RANGE;
    else if (seen[v]) rc = VXERR_INDEX_DUPLICATE;
    else seen[v] = 1;
  }
  for (int k = 0; k < nz; k++)
    if (cols[k] >= 0 && cols[k] < m->n_vars) seen[cols[k]] = 0;
  if (rc != 0) return rc;
  int room = m->set_beg[i + 1] - m->set_beg[i];
  if (nz > room) {
    int need = nz - room;
    if (m->set_nnz_cap - m->set_beg[m->n_sets] < need) {
      long cap = m->set_nnz_cap + 1000L + nz + m->set_nnz_cap / 10;
      if (!grow(m->set_vars, cap)) return VXERR_OUT_OF_MEMORY;
      m->set_nnz_cap = static_cast<int>(cap);
    }
    for (int p = m->set_beg[m->n_sets] - 1; p >= m->set_beg[i + 1]; p--)
      m->set_vars[p + need] = m->set_vars[p];
    for (int q = i + 1; q <= m->n_sets; q++) m->set_beg[q] += need;
  }
  m->set_nnz += nz - m->set_len[i];
  m->set_len[i] = nz;
  for (int k = 0; k < nz; k++) m->set_vars[m->set_beg[i] + k] = cols[k];
  m->set_type[i] = static_cast<char>(t);
  m->status = VXI_MODEL_LOADED;
  if (sol_t *s = m->sol) {
    s->model_status = VX_STATUS_LOADED;
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_UNKNOWN;
    s->method = 0;
  }
  VXIapplyPostModifyCommonTasks(m, 1);
  vxi_free_presolve_if(m);
  return VXI_LoadSETStats(m);
}

int VXdeleteSemiContVars(pVXmodel m, int nSC, const int *idx) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nSC > 0 && idx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int *mark = static_cast<int *>(std::calloc(static_cast<size_t>(std::max(m->n_sc, 0)) + 1, sizeof(int)));
  if (mark == nullptr) return VXERR_OUT_OF_MEMORY;
  int marked = 0;
  for (int k = 0; k < nSC; k++)
    if (idx[k] >= 0 && idx[k] < m->n_sc && !mark[idx[k]]) {
      mark[idx[k]] = 1;
      marked++;
    }
  if (marked > 0) {
    for (int p = 0; p < m->n_sc; p++) m->sc_pos[m->sc_vars[p]] = 0;
    int kept = 0;
    for (int p = 0; p < m->n_sc; p++) {
      if (mark[p]) continue;
      m->sc_vars[kept] = m->sc_vars[p];
      m->sc_lower[kept] = m->sc_lower[p];
      m->sc_pos[m->sc_vars[kept]] = kept + 1;
      kept++;
    }
    m->n_sc = kept;
    if (kept == 0) {
      release(m->sc_lower), release(m->sc_vars), release(m->sc_pos);
      m->n_sc = m->n_sc_cap = 0;
    }
    m->status = VXI_MODEL_LOADED;
    VXIapplyPostModifyCommonTasks(m, 1);
    vxi_free_presolve_if(m);
  }
  std::free(mark);
  return VXI_LoadSEMIStats(m);
}

int VXmodifySemiContVars(pVXmodel m, int nVars, const int *idx, const double *l, const double *u) {
  if (m == nullptr || idx == nullptr || u == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nVars == 0) return 0;
  if (m->n_sc == 0 || nVars < 0) return VXERR_COL_INDEX_OUT_OF_RANGE;
  int fresh = 0;
  for (int k = 0; k < nVars; k++) {
    int j = idx[k];
    if (j < 0 || j >= m->n_vars) return VXERR_COL_INDEX_OUT_OF_RANGE;
    if (l != nullptr && !(l[k] >= 0.0)) return VXERR_BOUND_OUT_OF_RANGE;
    if (m->sc_pos[j] == 0) {
      bool repeat = false;
      for (int q = 0; q < k && !repeat; q++) repeat = idx[q] == j;
      if (!repeat) fresh++;
    }
  }
  if (!grow(m->sc_vars, m->n_sc + fresh) || !grow(m->sc_lower, m->n_sc + fresh))
    return VXERR_OUT_OF_MEMORY;
  m->n_sc_cap = std::max(m->n_sc_cap, m->n_sc + fresh);
  for (int k = 0; k < nVars; k++) {
    int j = idx[k];
    double lim = l != nullptr ? l[k] : 1.0;
    if (m->sc_pos[j] == 0) {
      m->sc_vars[m->n_sc] = j;
      m->sc_lower[m->n_sc] = lim;
      m->sc_pos[j] = ++m->n_sc;
    } else {
      m->sc_lower[m->sc_pos[j] - 1] = lim;
    }
  }
  // The list's own bound updates run with the list suspended.
  int saved = m->sc_loading;
  m->sc_loading = 1;
  int rc = VXmodifyUpperBounds(m, nVars, idx, u);
  for (int k = 0; k < nVars && rc == 0; k++) {
    int j = idx[k];
    double zero = 0.0;
    if (m->lower[j] != 0.0) rc = VXmodifyLowerBounds(m, 1, &j, &zero);
  }
  m->sc_loading = saved;
  if (rc != 0) return rc;
  m->status = VXI_MODEL_LOADED;
  if (sol_t *s = m->sol) {
    s->model_status = VX_STATUS_LOADED;
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_UNKNOWN;
    s->method = 0;
  }
  VXIapplyPostModifyCommonTasks(m, 1);
  vxi_free_presolve_if(m);
  return VXI_LoadSEMIStats(m);
}
