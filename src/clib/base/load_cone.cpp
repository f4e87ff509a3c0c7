// Cone and semidefinite data: cones over model variables and positive
// semidefinite blocks whose lower-triangle elements are model variables,
// with their getters.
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

void VXdeleteCONEData(pVXmodel m) {
  if (m == nullptr) return;
  release(m->cone_type);
  release(m->cone_alpha);
  release(m->cone_beg);
  release(m->cone_vars);
  release(m->cone_len);
  release(m->cone_use);
  m->n_cones = m->cone_nnz = m->cone_nnz_cap = 0;
  m->cone_state = 0;
}

void VXdeletePOSDData(pVXmodel m) {
  if (m == nullptr) return;
  for (int k = 0; k < m->nPOSD && m->posd != nullptr; k++) std::free(m->posd[k].tri_var);
  release(m->posd);
  m->nPOSD = 0;
}

int VXloadConeData(pVXmodel m, int nCone, const char *types, const double *alpha,
                   const int *beg, const int *cols) {
  if (nCone == 0) return 0;
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  if (m->nlp_nonz + m->nlp_nobj != 0) return VXERR_MODEL_ALREADY_LOADED;
  if (types == nullptr || beg == nullptr || cols == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nCone < 0) return VXERR_ERROR_IN_INPUT;
  // Check every cone before the old ones are dropped.
  std::vector<char> use(static_cast<size_t>(m->n_vars_cap), 0);
  long total = 0;
  for (int i = 0; i < nCone; i++) {
    long c = static_cast<long>(beg[i + 1]) - beg[i];
    char t = types[i];
    bool ok;
    if (t == 'Q') ok = c >= 1;
    else if (t == 'R') ok = c >= 2;
    else if (t == 'E') ok = c == 3;
    else if (t == 'P') {
      if (alpha == nullptr) return VXERR_BAD_CONSTRAINT_TYPE;
      if (!std::isfinite(alpha[i])) return VXERR_BOUND_OUT_OF_RANGE;
      ok = c == 3;
    } else return VXERR_BAD_CONSTRAINT_TYPE;
    if (!ok || beg[i] < 0) return VXERR_COL_NONZCOUNT;
    for (long k = beg[i]; k < beg[i + 1]; k++) {
      int v = cols[k];
      if (v < 0 || v >= m->n_vars) return VXERR_COL_INDEX_OUT_OF_RANGE;
      if (++use[v] > 1) return VXERR_COL_INDEX_OUT_OF_RANGE;
    }
    total += c;
  }
  char *ctype = static_cast<char *>(std::malloc(nCone));
  double *calpha = static_cast<double *>(std::calloc(nCone, sizeof(double)));
  int *cbeg = static_cast<int *>(std::malloc(sizeof(int) * (nCone + 1L)));
  int *clen = static_cast<int *>(std::malloc(sizeof(int) * nCone));
  int *cvars = static_cast<int *>(std::malloc(sizeof(int) * (total > 0 ? total : 1)));
  char *cuse = static_cast<char *>(std::malloc(use.size() > 0 ? use.size() : 1));
  if (!ctype || !calpha || !cbeg || !clen || !cvars || !cuse) {
    std::free(ctype), std::free(calpha), std::free(cbeg), std::free(clen), std::free(cvars);
    std::free(cuse);
    return VXERR_OUT_OF_MEMORY;
  }
  VXdeleteCONEData(m);
  std::memcpy(cuse, use.data(), use.size());
  long at = 0;
  for (int i = 0; i < nCone; i++) {
    ctype[i] = types[i];
    if (alpha != nullptr) calpha[i] = alpha[i];
    clen[i] = beg[i + 1] - beg[i];
    cbeg[i] = static_cast<int>(at);
    for (int k = beg[i]; k < beg[i + 1]; k++) cvars[at++] = cols[k];
  }
  cbeg[nCone] = static_cast<int>(total);
  m->cone_type = ctype, m->cone_alpha = calpha, m->cone_beg = cbeg, m->cone_len = clen;
  m->cone_vars = cvars, m->cone_use = cuse;
  m->n_cones = nCone;
  m->cone_nnz = m->cone_nnz_cap = static_cast<int>(total);
  rc = vxi_post_load_refresh(m);
  if (rc != 0) return rc;
  return VXI_LoadQCPStats(m);
}

int VXloadPOSDData(pVXmodel m, int nPOSD, const int *dim, const int *beg, const int *rown,
                   const int *coln, const int *varn) {
  if (nPOSD == 0) return 0;
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  if (dim == nullptr || beg == nullptr || rown == nullptr || coln == nullptr || varn == nullptr) {
    VXdeletePOSDData(m);
    return VXERR_ILLEGAL_NULL_POINTER;
  }
  if (nPOSD < 0) return VXERR_ERROR_IN_INPUT;
  // Check every block before the loaded ones are dropped.
  {
    std::vector<int> seen(static_cast<size_t>(m->n_vars), 0);
    for (int i = 0; i < nPOSD; i++) {
      long d = dim[i];
      if (beg[i] < 0 || beg[i + 1] < beg[i]) return VXERR_COL_NONZCOUNT;
      for (int k = beg[i]; k < beg[i + 1]; k++) {
        int r = rown[k], c = coln[k], v = varn[k];
        if (r < 0 || r >= d || c < 0 || c >= d || c > r || v < 0 || v >= m->n_vars)
          return VXERR_INDEX_OUT_OF_RANGE;
        if (++seen[v] > 1) return VXERR_INDEX_DUPLICATE;
      }
    }
  }
  VXdeletePOSDData(m);
  m->posd = static_cast<posd_block_t *>(std::calloc(nPOSD, sizeof(posd_block_t)));
  if (m->posd == nullptr) return VXERR_OUT_OF_MEMORY;
  m->nPOSD = nPOSD;
  std::vector<int> use(static_cast<size_t>(m->n_vars), 0);
  for (int i = 0; i < nPOSD && rc == 0; i++) {
    posd_block_t &b = m->posd[i];
    long d = dim[i];
    b.dim = dim[i];
    b.block_id = -1;
    b.n_entries = beg[i + 1] - beg[i];
    if (b.n_entries < 0 || beg[i] < 0) {
      rc = VXERR_COL_NONZCOUNT;
      break;
    }
    b.n_tri = d > 0 ? static_cast<int>(d * (d + 1) / 2) : 0;
    if (b.n_tri > 0) {
      b.tri_var = static_cast<int *>(std::malloc(sizeof(int) * b.n_tri));
      if (b.tri_var == nullptr) {
        rc = VXERR_OUT_OF_MEMORY;
        break;
      }
      for (int k = 0; k < b.n_tri; k++) b.tri_var[k] = -1;
    }
    for (int k = beg[i]; k < beg[i + 1]; k++) {
      int r = rown[k], c = coln[k], v = varn[k];
      if (r < 0 || r >= d || c < 0 || c >= d || c > r || v < 0 || v >= m->n_vars) {
        rc = VXERR_INDEX_OUT_OF_RANGE;
        break;
      }
      if (++use[v] > 1) {
        rc = VXERR_INDEX_DUPLICATE;
        break;
      }
      b.tri_var[c + static_cast<long>(r) * (r + 1) / 2] = v;
    }
  }
  if (rc == 0) {
    rc = vxi_post_load_refresh(m);
    VXI_LoadPOSDStats(m);
  }
  if (rc != 0) VXdeletePOSDData(m);
  return rc;
}

int VXgetPOSDData(pVXmodel m, int *pnPOSD, int *paiDim, int *paiNnz, int *paiBeg, int *paiRow,
                  int *paiCol, int *paiVar) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (pnPOSD != nullptr) *pnPOSD = m->nPOSD;
  int at = 0;
  for (int i = 0; i < m->nPOSD; i++) {
    const posd_block_t &b = m->posd[i];
    if (paiDim) paiDim[i] = b.dim;
    if (paiNnz) paiNnz[i] = b.n_entries;
    if (paiBeg) paiBeg[i] = at;
    for (int r = 0; r < b.dim; r++)
      for (int c = 0; c <= r; c++) {
        int v = b.tri_var[c + r * (r + 1) / 2];
        if (v < 0) continue;
        if (paiRow) paiRow[at] = r;
        if (paiCol) paiCol[at] = c;
        if (paiVar) paiVar[at] = v;
        at++;
      }
  }
  if (paiBeg && m->nPOSD > 0) paiBeg[m->nPOSD] = at;
  return 0;
}

int VXgetPOSDDatai(pVXmodel m, int iPOSD, int *pnDim, int *pnNnz, int *paiRow, int *paiCol,
                   int *paiVar) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (iPOSD < 0 || iPOSD >= m->nPOSD) return VXERR_INDEX_OUT_OF_RANGE;
  const posd_block_t &b = m->posd[iPOSD];
  if (pnDim) *pnDim = b.dim;
  if (pnNnz) *pnNnz = b.n_entries;
  int at = 0;
  for (int r = 0; r < b.dim; r++)
    for (int c = 0; c <= r; c++) {
      int v = b.tri_var[c + r * (r + 1) / 2];
      if (v < 0) continue;
      if (paiRow) paiRow[at] = r;
      if (paiCol) paiCol[at] = c;
      if (paiVar) paiVar[at] = v;
      at++;
    }
  return 0;
}

int VXgetConeDatai(pVXmodel m, int iCone, char *type, double *alpha, int *count, int *members) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (iCone < 0 || iCone >= m->n_cones) return VXERR_INDEX_OUT_OF_RANGE;
  if (type) *type = m->cone_type[iCone];
  if (alpha) *alpha = m->cone_type[iCone] == 'P' ? m->cone_alpha[iCone] : 0.0;
  if (count) *count = m->cone_len[iCone];
  if (members)
    std::memcpy(members, m->cone_vars + m->cone_beg[iCone], sizeof(int) * m->cone_len[iCone]);
  return 0;
}
