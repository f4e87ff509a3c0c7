// Nonlinear structure data: for every column the rows in which it occurs
// nonlinearly (each gets a slot in the column-wise matrix), and the list of
// variables occurring nonlinearly in the objective.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/model_params.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "varno.h"

template <typename T>
static void release(T *&p) {
  std::free(p);
  p = nullptr;
}

void vxi_free_nlp_arrays(pVXmodel m) {
  if (m == nullptr) return;
  release(m->nlp_beg);
  release(m->nlp_len);
  release(m->nlp_pos);
  release(m->nlp_obj);
  release(m->nlp_obj_mark);
  release(m->nlp_row_mark);
  m->nlp_nonz = m->nlp_nonz_in = m->nlp_nobj = 0;
  m->nlp_nonz_cap = 0;
}

int compare_int(const void *a, const void *b) {
  int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
  return (x > y) - (x < y);
}

int compare_int2_sort(const void *a, const void *b) {
  int x = static_cast<const int *>(a)[1], y = static_cast<const int *>(b)[1];
  return (x > y) - (x < y);
}

int VXloadNLPData(pVXmodel m, const int *cols_beg, const int *cols_len, const double *coef,
                  const int *rows, int nObj, const int *obj, const double *obj_coef) {
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (cols_len == nullptr || rows == nullptr || cols_beg == nullptr ||
      (obj == nullptr && nObj > 0))
    return VXERR_ILLEGAL_NULL_POINTER;
  if (m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  const int n = m->n_vars, mc = m->n_cons;
  if (nObj < 0) return VXERR_ERROR_IN_INPUT;
  // Check the lists before the model is changed.
  long listed = 0;
  {
    std::vector<int> seen(static_cast<size_t>(mc), -1);
    for (int j = 0; j < n; j++) {
      if (cols_len[j] < 0 || cols_beg[j] < 0) return VXERR_COL_NONZCOUNT;
      for (int k = cols_beg[j]; k < cols_beg[j] + cols_len[j]; k++) {
        int r = rows[k];
        if (r < 0 || r >= mc) return VXERR_INDEX_OUT_OF_RANGE;
        if (seen[r] == j) return VXERR_INDEX_DUPLICATE;
        seen[r] = j;
      }
      listed += cols_len[j];
    }
    std::vector<char> in_obj(static_cast<size_t>(n), 0);
    for (int k = 0; k < nObj; k++) {
      if (obj[k] < 0 || obj[k] >= n) return VXERR_INDEX_OUT_OF_RANGE;
      if (in_obj[obj[k]]++) return VXERR_INDEX_DUPLICATE;
    }
  }
  if (m->nlp_beg != nullptr || m->nlp_pos != nullptr || m->nlp_obj != nullptr) {
    VXfreeSolverMemory(m);
    vxi_free_nlp_arrays(m);
  }
  if (!m->cols_sorted && (rc = VXtransposeA(m)) != 0) return rc;
  vxi_model_set_int_param(m, VX_IPARAM_NLP_CONVEX, 0);
  m->n_nlp_vars = 0;
  m->n_nlp_cons = 0;
  const int vcap = std::max(m->n_vars_cap, 1);
  m->nlp_beg = static_cast<int *>(std::calloc(vcap + 1L, sizeof(int)));
  m->nlp_len = static_cast<int *>(std::calloc(vcap, sizeof(int)));
  m->nlp_pos = static_cast<int *>(std::calloc(nObj + 1L + listed, sizeof(int)));
  m->nlp_obj = static_cast<int *>(std::calloc(vcap, sizeof(int)));
  m->nlp_obj_mark = static_cast<int *>(std::calloc(vcap, sizeof(int)));
  m->nlp_row_mark = static_cast<int *>(std::calloc(m->n_cons_cap + 1L, sizeof(int)));
  if (!m->nlp_beg || !m->nlp_len || !m->nlp_pos || !m->nlp_obj || !m->nlp_obj_mark ||
      !m->nlp_row_mark) {
    vxi_free_nlp_arrays(m);
    return VXERR_OUT_OF_MEMORY;
  }
  m->nlp_nonz_cap = static_cast<int>(nObj + 1L + listed);
  if (n > 0) std::memcpy(m->nlp_len, cols_len, sizeof(int) * n);

  // First pass: count rows and the slots missing from each column.
  std::vector<int> missing(static_cast<size_t>(n), 0);
  bool any_missing = false;
  for (int j = 0; j < n; j++) {
    const int *rb = m->a_row + m->a_beg[j];
    const int *re = rb + m->a_len[j];
    for (int k = cols_beg[j]; k < cols_beg[j] + cols_len[j]; k++) {
      int r = rows[k];
      if (m->nlp_row_mark[r]++ == 0) m->n_nlp_cons++;
      if (!std::binary_search(rb, re, r)) {
        missing[j]++;
        any_missing = true;
      }
    }
  }
  for (int i = 0; i < mc; i++) m->nlp_row_mark[i] = 0;
  if (any_missing && (rc = VXaddEmptySpacesAcolumns(m, missing.data())) != 0) {
    vxi_free_nlp_arrays(m);
    return rc;
  }

  // Second pass: find or insert every slot and record its position.
  int total = 0;
  std::vector<std::pair<int, int>> order;
  for (int j = 0; j < n; j++) {
    m->nlp_beg[j] = total;
    if (cols_len[j] > 0) m->n_nlp_vars++;
    order.clear();
    for (int k = 0; k < cols_len[j]; k++) order.emplace_back(k, rows[cols_beg[j] + k]);
    std::sort(order.begin(), order.end(),
              [](const auto &a, const auto &b) { return a.second < b.second; });
    for (const auto &[k, r] : order) {
      m->nlp_row_mark[r]++;
      m->nlp_row_mark[r]++;
      int beg = m->a_beg[j], len = m->a_len[j];
      int *rb = m->a_row + beg;
      int p = static_cast<int>(std::lower_bound(rb, rb + len, r) - rb);
      if (p == len || rb[p] != r) {
        if (beg + len + 1 > m->a_beg[j + 1]) {
          vxi_free_nlp_arrays(m);
          return VXERR_INTERNAL_ERROR;
        }
        for (int q = len; q > p; q--) {
          rb[q] = rb[q - 1];
          m->a_coef[beg + q] = m->a_coef[beg + q - 1];
        }
        rb[p] = r;
        m->a_coef[beg + p] = 0.0;
        m->a_len[j]++;
        m->nonz++;
        // Rows are taken in ascending order, so the slots recorded before
        // this one lie below p and keep their positions.
      }
      int at = m->nlp_beg[j] + k;
      m->nlp_pos[at] = p;
      if (coef != nullptr) m->a_coef[beg + p] = coef[cols_beg[j] + k];
    }
    total += cols_len[j];
    m->nlp_beg[j + 1] = total;
  }
  // Objective list, ascending with marks 1, 2, ...
  if (nObj > 0) {
    m->n_nlp_cons++;
    for (int k = 0; k < nObj; k++) {
      int v = obj[k];
      if (cols_len[v] == 0) m->n_nlp_vars++;
      if (obj_coef != nullptr) m->obj_coef[v] = obj_coef[k];
      m->nlp_obj_mark[v] = 1;
    }
    int cnt = 0;
    for (int v = 0; v < n; v++)
      if (m->nlp_obj_mark[v]) {
        m->nlp_obj[cnt] = v;
        m->nlp_obj_mark[v] = ++cnt;
      }
  }
  m->nlp_nonz = m->nlp_nonz_in = total;
  m->nlp_nobj = nObj;
  // Positions inside every column ascending.
  for (int j = 0; j < n; j++)
    std::sort(m->nlp_pos + m->nlp_beg[j], m->nlp_pos + m->nlp_beg[j + 1]);
  VXmipdeleteSolution(&m->mipsol);
  if (m->ilist == nullptr) return VXI_LoadNLPStats(m);
  return 0;
}

int VXloadNLPObjectiveData(pVXmodel m, int n, const int *vars, const double *coef) {
  if (m == nullptr || (vars == nullptr && n > 0)) return VXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0) {
    m->nlp_nobj = 0;
    release(m->nlp_obj_mark);
    release(m->nlp_obj);
    return 0;
  }
  for (int k = 0; k < n; k++)
    if (vars[k] < 0 || vars[k] >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  int *list = static_cast<int *>(std::realloc(m->nlp_obj, sizeof(int) * std::max(n, m->n_vars)));
  if (list == nullptr) return VXERR_OUT_OF_MEMORY;
  m->nlp_obj = list;
  int *mark = static_cast<int *>(std::realloc(m->nlp_obj_mark, sizeof(int) * std::max(m->n_vars, 1)));
  if (mark == nullptr) return VXERR_OUT_OF_MEMORY;
  m->nlp_obj_mark = mark;
  std::memset(mark, 0, sizeof(int) * std::max(m->n_vars, 1));
  for (int k = 0; k < n; k++) {
    if (coef != nullptr) m->obj_coef[vars[k]] = coef[k];
    mark[vars[k]] = 1;
  }
  int cnt = 0;
  for (int v = 0; v < m->n_vars; v++)
    if (mark[v]) {
      list[cnt] = v;
      mark[v] = ++cnt;
    }
  m->nlp_nobj = cnt;
  return 0;
}
