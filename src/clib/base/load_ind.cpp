// Indicator constraints, all-different sets and the adjacent-variable list.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "varno.h"

template <typename T>
static void release(T *&p) {
  std::free(p);
  p = nullptr;
}

int VXfreeIndData(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  release(m->ind_rows);
  release(m->ind_vars);
  release(m->ind_vals);
  release(m->ind_rhs);
  release(m->ind_types);
  m->n_ind = 0;
  return 0;
}

int VXloadIndData(pVXmodel m, int nInd, const int *rows, const int *vars, const int *vals) {
  if (nInd == 0) return 0;
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  if (m->n_ind > 0) return VXERR_MODEL_ALREADY_LOADED;
  if (m->var_type == nullptr) return VXERR_NOT_SUPPORTED;
  if (rows == nullptr || vars == nullptr || vals == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nInd < 0) return VXERR_ERROR_IN_INPUT;
  std::vector<char> mark(static_cast<size_t>(m->n_cons), 0);
  for (int k = 0; k < nInd; k++) {
    int r = rows[k], v = vars[k];
    if (r < 0 || r >= m->n_cons || v < 0 || v >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
    if (mark[r]++) return VXERR_INDEX_DUPLICATE;
    bool binary = m->var_type[v] == 'B' ||
                  (m->var_type[v] == 'I' && m->lower[v] == 0.0 && m->upper[v] == 1.0);
    if (!binary) return VXERR_BAD_VARIABLE_TYPE;
    char t = m->con_type[r];
    if (t != 'E' && t != 'G' && t != 'L') return VXERR_BAD_CONSTRAINT_TYPE;
  }
  VXfreeIndData(m);
  m->ind_rows = static_cast<int *>(std::malloc(sizeof(int) * nInd));
  m->ind_vars = static_cast<int *>(std::malloc(sizeof(int) * nInd));
  m->ind_vals = static_cast<int *>(std::malloc(sizeof(int) * nInd));
  m->ind_rhs = static_cast<double *>(std::malloc(sizeof(double) * nInd));
  m->ind_types = static_cast<char *>(std::malloc(nInd));
  if (!m->ind_rows || !m->ind_vars || !m->ind_vals || !m->ind_rhs || !m->ind_types) {
    VXfreeIndData(m);
    return VXERR_OUT_OF_MEMORY;
  }
  for (int k = 0; k < nInd; k++) {
    m->ind_rows[k] = rows[k];
    m->ind_vars[k] = vars[k];
    m->ind_vals[k] = vals[k];
    m->ind_rhs[k] = m->rhs[rows[k]];
    m->ind_types[k] = m->con_type[rows[k]];
  }
  m->n_ind = nInd;
  return vxi_post_load_refresh(m);
}

int VXdeleteIndConstraints(pVXmodel m, int nDel, const int *rows) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nDel == 0 || m->n_ind == 0) return 0;
  if (nDel < 0) return 0;
  if (rows == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  std::vector<char> drop(static_cast<size_t>(m->n_cons), 0);
  for (int k = 0; k < nDel; k++)
    if (rows[k] >= 0 && rows[k] < m->n_cons) drop[rows[k]] = 1;
  int w = 0;
  for (int k = 0; k < m->n_ind; k++) {
    if (drop[m->ind_rows[k]]) continue;
    m->ind_rows[w] = m->ind_rows[k];
    m->ind_vars[w] = m->ind_vars[k];
    m->ind_vals[w] = m->ind_vals[k];
    m->ind_rhs[w] = m->ind_rhs[k];
    m->ind_types[w] = m->ind_types[k];
    w++;
  }
  m->n_ind = w;
  return 0;
}

void VXdeleteALLDIFFData(pVXmodel m) {
  if (m == nullptr) return;
  for (int k = 0; k < m->n_alldiff && m->alldiff != nullptr; k++) std::free(m->alldiff[k].vars);
  release(m->alldiff);
  m->n_alldiff = 0;
}

int VXloadALLDIFFData(pVXmodel m, int n, const int *dim, const int *lb, const int *ub,
                      const int *beg, const int *vars) {
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  if (n == 0) {
    VXdeleteALLDIFFData(m);
    return 0;
  }
  if (dim == nullptr || lb == nullptr || ub == nullptr || beg == nullptr || vars == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (n < 0) return VXERR_ERROR_IN_INPUT;
  // Check all sets first: a refused load changes no type or bound.
  std::vector<int> mark(static_cast<size_t>(m->n_vars), 0);
  for (int k = 0; k < n; k++) {
    if (dim[k] < 0 || beg[k] < 0) return VXERR_COL_NONZCOUNT;
    for (int t = 0; t < dim[k]; t++) {
      int v = vars[beg[k] + t];
      if (v < 0 || v >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
      if (mark[v] == k + 1) return VXERR_INDEX_DUPLICATE;
      mark[v] = k + 1;
    }
  }
  VXdeleteALLDIFFData(m);
  if (m->var_type == nullptr) {
    m->var_type = static_cast<char *>(std::malloc(std::max(m->n_vars_cap, 1)));
    if (m->var_type == nullptr) return VXERR_OUT_OF_MEMORY;
    std::memset(m->var_type, 'C', std::max(m->n_vars_cap, 1));
  }
  m->alldiff = static_cast<alldiff_t *>(std::calloc(n, sizeof(alldiff_t)));
  if (m->alldiff == nullptr) return VXERR_OUT_OF_MEMORY;
  m->n_alldiff = n;
  for (int k = 0; k < n; k++) {
    alldiff_t &a = m->alldiff[k];
    a.id = -1, a.dim = dim[k], a.lb = lb[k], a.ub = ub[k];
    a.vars = static_cast<int *>(std::malloc(sizeof(int) * std::max(dim[k], 1)));
    if (a.vars == nullptr) {
      VXdeleteALLDIFFData(m);
      return VXERR_OUT_OF_MEMORY;
    }
    for (int t = 0; t < dim[k]; t++) {
      int v = vars[beg[k] + t];
      a.vars[t] = v;
      if (m->var_type[v] == 'C') m->var_type[v] = 'I';
      m->lower[v] = std::max(m->lower[v], static_cast<double>(lb[k]));
      m->upper[v] = std::min(m->upper[v], static_cast<double>(ub[k]));
    }
  }
  rc = vxi_post_load_refresh(m);
  if (rc != 0) {
    VXdeleteALLDIFFData(m);
    return rc;
  }
  VXI_LoadALLDIFFStats(m);
  return 0;
}

int VXgetALLDIFFData(pVXmodel m, int *pn, int *dim, int *lb, int *ub, int *beg, int *vars) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (pn) *pn = m->n_alldiff;
  int at = 0;
  for (int k = 0; k < m->n_alldiff; k++) {
    const alldiff_t &a = m->alldiff[k];
    if (dim) dim[k] = a.dim;
    if (lb) lb[k] = a.lb;
    if (ub) ub[k] = a.ub;
    if (beg) beg[k] = at;
    if (vars) std::memcpy(vars + at, a.vars, sizeof(int) * a.dim);
    at += a.dim;
  }
  return 0;
}

int VXgetALLDIFFDatai(pVXmodel m, int i, int *dim, int *lb, int *ub, int *vars) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (i < 0 || i >= m->n_alldiff) return VXERR_INDEX_OUT_OF_RANGE;
  const alldiff_t &a = m->alldiff[i];
  if (dim) *dim = a.dim;
  if (lb) *lb = a.lb;
  if (ub) *ub = a.ub;
  if (vars) std::memcpy(vars, a.vars, sizeof(int) * a.dim);
  return 0;
}

int VXloadAdjVars(pVXmodel m, int nAdj, const int *vars, const double *vals) {
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (nAdj > 0 && (vars == nullptr || vals == nullptr)) return VXERR_ILLEGAL_NULL_POINTER;
  if (nAdj < 0 || nAdj > m->n_vars) return VXERR_PARAMETER_OUT_OF_RANGE;
  for (int k = 0; k < nAdj; k++)
    if (vars[k] < 0 || vars[k] >= m->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  release(m->adj_vars);
  release(m->adj_vals);
  m->n_adj = 0;
  if (nAdj == 0) return 0;
  m->adj_vars = static_cast<int *>(std::malloc(sizeof(int) * nAdj));
  m->adj_vals = static_cast<double *>(std::malloc(sizeof(double) * nAdj));
  if (!m->adj_vars || !m->adj_vals) {
    release(m->adj_vars);
    release(m->adj_vals);
    return VXERR_OUT_OF_MEMORY;
  }
  std::memcpy(m->adj_vars, vars, sizeof(int) * nAdj);
  std::memcpy(m->adj_vals, vals, sizeof(double) * nAdj);
  m->n_adj = nAdj;
  return 0;
}
