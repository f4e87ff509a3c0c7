// Variable types, semicontinuous variables and special ordered /
// cardinality sets. Every input is checked before the model changes, and
// type letters are rewritten only in the model's own copy.
#include <cmath>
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

void VXdeleteSETSData(pVXmodel m) {
  if (m == nullptr) return;
  release(m->set_type);
  release(m->set_card);
  release(m->set_beg);
  release(m->set_vars);
  release(m->set_len);
  release(m->set_aux);
  m->n_sets = m->n_sets_cap = 0;
  m->set_nnz = m->set_nnz_cap = 0;
}

void VXdeleteSCData(pVXmodel m) {
  if (m == nullptr) return;
  release(m->sc_vars);
  release(m->sc_pos);
  release(m->sc_lower);
  m->n_sc = m->n_sc_cap = 0;
  m->sc_loading = 0;
}

namespace {

// Checks a semicontinuous list against the model; 0 when it can be stored.
int check_semicont(const VXmodel *m, int n, const int *vars, const double *l, const double *u) {
  if (m->n_sc > 0) return VXERR_MODEL_ALREADY_LOADED;
  if (vars == nullptr || l == nullptr || u == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n < 0) return VXERR_ERROR_IN_INPUT;
  std::vector<char> seen(static_cast<size_t>(m->n_vars), 0);
  for (int k = 0; k < n; k++) {
    if (vars[k] < 0 || vars[k] >= m->n_vars) return VXERR_COL_INDEX_OUT_OF_RANGE;
    if (seen[vars[k]]++) return VXERR_INDEX_DUPLICATE;
    if (std::isnan(l[k]) || std::isnan(u[k])) return VXERR_BOUND_OUT_OF_RANGE;
  }
  return 0;
}

}  // namespace

// Stores a checked semicontinuous list: variable j takes 0 or a value in
// [l, u]; its model bounds become [0, u].
int vxi_load_semicont(pVXmodel m, int n, const int *vars, const double *l, const double *u) {
  int *pos = static_cast<int *>(std::calloc(m->n_vars > 0 ? m->n_vars : 1, sizeof(int)));
  int *sv = static_cast<int *>(std::malloc(sizeof(int) * n));
  double *sl = static_cast<double *>(std::malloc(sizeof(double) * n));
  if (!pos || !sv || !sl) {
    std::free(pos), std::free(sv), std::free(sl);
    return VXERR_OUT_OF_MEMORY;
  }
  VXdeleteSCData(m);
  for (int k = 0; k < n; k++) {
    pos[vars[k]] = k + 1;
    sv[k] = vars[k];
    sl[k] = l[k];
  }
  m->sc_pos = pos, m->sc_vars = sv, m->sc_lower = sl;
  m->n_sc = m->n_sc_cap = n;
  m->sc_loading = 1;
  for (int k = 0; k < n; k++) {
    m->upper[vars[k]] = u[k] < 1e30 ? u[k] : 1e30;
    if (m->lower[vars[k]] != 0.0) m->lower[vars[k]] = 0.0;
  }
  m->sc_loading = 0;
  int rc = vxi_post_load_refresh(m);
  if (rc != 0) return rc;
  return VXI_LoadSEMIStats(m);
}

int VXloadSemiContData(pVXmodel m, int nSC, const int *vars, const double *l, const double *u) {
  if (nSC == 0) return 0;
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  rc = check_semicont(m, nSC, vars, l, u);
  if (rc != 0) return rc;
  return vxi_load_semicont(m, nSC, vars, l, u);
}

int VXloadVarType(pVXmodel m, const char *types) {
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  if (types == nullptr) {
    release(m->var_type);
    VXmipdeleteSolution(&m->mipsol);
    return m->ilist != nullptr ? 0 : VXI_LoadIntStats(m);
  }
  const int n = m->n_vars;
  int n_semi = 0;
  for (int j = 0; j < n; j++) {
    switch (types[j]) {
      case 'C':
      case 'I':
        break;
      case 'S':
        n_semi++;
        break;
      case 'B':
        if (m->upper[j] < 0.0 || m->lower[j] > 1.0) return VXERR_BOUND_OUT_OF_RANGE;
        break;
      default:
        return VXERR_BAD_VARIABLE_TYPE;
    }
  }
  if (n_semi > 0 && m->n_sc > 0) return VXERR_MODEL_ALREADY_LOADED;
  int cap = n > m->n_vars_cap ? n : m->n_vars_cap;
  char *copy = static_cast<char *>(std::malloc(cap > 0 ? cap : 1));
  std::vector<int> sv;
  std::vector<double> sl, su;
  try {
    sv.reserve(n_semi), sl.reserve(n_semi), su.reserve(n_semi);
  } catch (...) {
    std::free(copy);
    return VXERR_OUT_OF_MEMORY;
  }
  if (copy == nullptr) return VXERR_OUT_OF_MEMORY;
  std::memcpy(copy, types, static_cast<size_t>(n));
  for (int j = n; j < cap; j++) copy[j] = 'C';
  for (int j = 0; j < n; j++) {
    if (copy[j] == 'B') {
      if (m->upper[j] > 1.0) m->upper[j] = 1.0;
      if (m->lower[j] < 0.0) m->lower[j] = 0.0;
      if (m->lower[j] == m->upper[j]) copy[j] = 'C';
    } else if (copy[j] == 'S') {
      sv.push_back(j);
      sl.push_back(m->lower[j]);
      su.push_back(m->upper[j]);
      copy[j] = 'C';
    }
  }
  std::free(m->var_type);
  m->var_type = copy;
  VXmipdeleteSolution(&m->mipsol);
  if (n_semi > 0) {
    rc = vxi_load_semicont(m, n_semi, sv.data(), sl.data(), su.data());
    if (rc != 0) {
      release(m->var_type);
      return rc;
    }
  }
  if (m->ilist != nullptr) return 0;
  rc = VXI_LoadIntStats(m);
  if (rc != 0) {
    release(m->var_type);
    VXmipdeleteSolution(&m->mipsol);
  }
  return rc;
}

int VXloadSETSData(pVXmodel m, int nSETS, const char *types, const int *card, const int *beg,
                   const int *cols) {
  if (nSETS == 0) return 0;
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  if (m->n_sets > 0) return VXERR_MODEL_ALREADY_LOADED;
  if (types == nullptr || beg == nullptr || cols == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nSETS < 0) return VXERR_ERROR_IN_INPUT;
  std::vector<int> mark(static_cast<size_t>(m->n_vars_cap), 0);
  long total = 0;
  bool any_card = false;
  for (int i = 0; i < nSETS; i++) {
    long c = static_cast<long>(beg[i + 1]) - beg[i];
    int t = types[i];
    if (t < 1 || t > 4) return VXERR_BAD_CONSTRAINT_TYPE;
    if (beg[i] < 0 || c < 0) return VXERR_COL_NONZCOUNT;
    if (t == 4) {
      if (card == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
      if (card[i] < 0) return VXERR_BOUND_OUT_OF_RANGE;
      any_card = true;
    } else if ((t == 2 && c < 2) || c < 1) {
      return VXERR_COL_NONZCOUNT;
    }
    for (long k = beg[i]; k < beg[i + 1]; k++) {
      int v = cols[k];
      if (v < 0 || v >= m->n_vars || mark[v] == i + 1) return VXERR_COL_INDEX_OUT_OF_RANGE;
      mark[v] = i + 1;
    }
    total += c;
  }
  VXdeleteSETSData(m);
  m->set_type = static_cast<char *>(std::malloc(nSETS));
  m->set_beg = static_cast<int *>(std::malloc(sizeof(int) * (nSETS + 1L)));
  m->set_len = static_cast<int *>(std::malloc(sizeof(int) * nSETS));
  m->set_aux = static_cast<int *>(std::calloc(nSETS, sizeof(int)));
  m->set_vars = static_cast<int *>(std::malloc(sizeof(int) * (total > 0 ? total : 1)));
  if (any_card) m->set_card = static_cast<int *>(std::calloc(nSETS, sizeof(int)));
  if (!m->set_type || !m->set_beg || !m->set_len || !m->set_aux || !m->set_vars ||
      (any_card && !m->set_card)) {
    VXdeleteSETSData(m);
    return VXERR_OUT_OF_MEMORY;
  }
  m->n_sets = m->n_sets_cap = nSETS;
  m->set_nnz = m->set_nnz_cap = static_cast<int>(total);
  long at = 0;
  for (int i = 0; i < nSETS; i++) {
    m->set_type[i] = types[i];
    if (m->set_card != nullptr) m->set_card[i] = types[i] == 4 ? card[i] : (card ? card[i] : 0);
    m->set_len[i] = beg[i + 1] - beg[i];
    m->set_beg[i] = static_cast<int>(at);
    for (int k = beg[i]; k < beg[i + 1]; k++) m->set_vars[at++] = cols[k];
  }
  m->set_beg[nSETS] = static_cast<int>(total);
  rc = vxi_post_load_refresh(m);
  if (rc != 0) return rc;
  return VXI_LoadSETStats(m);
}
