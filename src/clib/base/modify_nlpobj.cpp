// Variables added to and removed from the sorted list of nonlinear
// objective variables.
#include <cstdlib>

#include "bnb/c/cutpool.h"
#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/instruction_list.h"
#include "varno.h"

namespace {

void after_nlpobj_change(VXmodel *m) {
  VXdeleteJacobian(m);
  if (m->cutpool != nullptr) m->cuts_inserted = 0;
  m->status = VXI_MODEL_LOADED;
  vxi_sol_stale(m, VX_STATUS_UNKNOWN);
  vxi_free_presolve_if(m);
  VXfreeSolverMemory(m);
  VXfreeNLPSolverMemory(m);
  vxi_stats_stale(m);
  if (vxi_cuts_in_solution(m)) return;
  if (m->mipsol != nullptr) m->mipsol->MIPstatus = VX_STATUS_UNKNOWN;
  vxi_drop_struct_records(m);
}

}  // namespace

int VXaddNLPobj(pVXmodel m, int n, const int *idx, const double *coef) {
  if (n == 0) return 0;
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->cone_nnz + m->n_qc_nnz > 0) return VXERR_MODEL_ALREADY_LOADED;
  if (idx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n < 0) return 0;
  for (int k = 0; k < n; k++) {
    if (idx[k] < 0 || idx[k] >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
    if (k > 0 && idx[k] == idx[k - 1]) return VXERR_INDEX_DUPLICATE;
    if (k > 0 && idx[k] < idx[k - 1]) return VXERR_NOT_SORTED_ORDER;
  }
  if (m->nlp_obj == nullptr || m->nlp_obj_mark == nullptr) {
    int cap = m->n_vars_cap > m->n_vars ? m->n_vars_cap : m->n_vars;
    int *col = static_cast<int *>(std::calloc(static_cast<size_t>(cap > 0 ? cap : 1), sizeof(int)));
    int *rank = static_cast<int *>(std::calloc(static_cast<size_t>(cap > 0 ? cap : 1), sizeof(int)));
    if (col == nullptr || rank == nullptr) {
      std::free(col), std::free(rank);
      return VXERR_OUT_OF_MEMORY;
    }
    std::free(m->nlp_obj), std::free(m->nlp_obj_mark);
    m->nlp_obj = col, m->nlp_obj_mark = rank;
    m->nlp_nobj = 0;
  }
  int a = 0;
  for (int k = 0; k < n; k++)
    if (m->nlp_obj_mark[idx[k]] <= 0) a++;
  // Merge from the end of both lists so that the list stays increasing.
  int p = m->nlp_nobj - 1, w = m->nlp_nobj + a - 1;
  for (int k = n - 1; k >= 0; k--) {
    int v = idx[k];
    if (m->nlp_obj_mark[v] > 0) continue;
    while (p >= 0 && m->nlp_obj[p] > v) {
      m->nlp_obj[w] = m->nlp_obj[p];
      m->nlp_obj_mark[m->nlp_obj[p]] = w + 1;
      w--, p--;
    }
    m->nlp_obj[w] = v;
    m->nlp_obj_mark[v] = w + 1;
    w--;
    if (m->nlp_len == nullptr || m->nlp_len[v] == 0) m->n_nlp_vars++;
  }
  m->nlp_nobj += a;
  after_nlpobj_change(m);
  if (coef != nullptr)
    for (int k = 0; k < n; k++) m->obj_coef[idx[k]] = coef[k];
  return 0;
}

int VXdeleteNLPobj(pVXmodel m, int n, const int *idx) {
  if (n == 0) return 0;
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->cone_nnz + m->n_qc_nnz > 0 || n < 0) return 0;
  if (idx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  for (int k = 0; k < n; k++)
    if (idx[k] < 0 || idx[k] >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  if (m->nlp_obj_mark == nullptr) return 0;
  int removed = 0;
  for (int k = 0; k < n; k++) {
    int v = idx[k];
    if (m->nlp_obj_mark[v] <= 0) continue;
    m->nlp_obj_mark[v] = 0;
    removed++;
    if (m->nlp_len == nullptr || m->nlp_len[v] == 0) m->n_nlp_vars--;
  }
  if (removed == 0) return 0;
  int kept = 0;
  for (int p = 0; p < m->nlp_nobj; p++) {
    int v = m->nlp_obj[p];
    if (m->nlp_obj_mark[v] <= 0) continue;
    m->nlp_obj[kept] = v;
    m->nlp_obj_mark[v] = ++kept;
  }
  m->nlp_nobj = kept;
  after_nlpobj_change(m);
  return 0;
}
