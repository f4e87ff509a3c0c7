// LP data loader: turns an empty model into a loaded linear program. All
// input is checked before the model is touched, so a refused load leaves
// the model as it was. Also the in-column row sort and the row-wise copy.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/stats.h"
#include "varno.h"

namespace {

template <typename T>
T *take(long n) {
  return static_cast<T *>(std::calloc(static_cast<size_t>(n > 0 ? n : 1), sizeof(T)));
}

bool valid_row_type(char c) { return c == 'E' || c == 'G' || c == 'L' || c == 'N'; }

// New arrays of a load, owned here until they are handed to the model.
struct lp_arrays {
  double *obj_coef = nullptr, *rhs = nullptr, *a_coef = nullptr, *lower = nullptr,
         *upper = nullptr;
  char *con_type = nullptr;
  int *a_beg = nullptr, *a_len = nullptr, *a_row = nullptr;
  ~lp_arrays() {
    std::free(obj_coef);
    std::free(rhs);
    std::free(a_coef);
    std::free(lower);
    std::free(upper);
    std::free(con_type);
    std::free(a_beg);
    std::free(a_len);
    std::free(a_row);
  }
};

template <typename T>
void hand_over(T *&slot, T *&fresh) {
  std::free(slot);
  slot = fresh;
  fresh = nullptr;
}

}  // namespace

int VXloadLPData(pVXmodel pModel, int nCons, int nVars, int dObjSense, double dObjConst,
                 const double *padC, const double *padB, const char *pszConTypes, int nAnnz,
                 const int *paiAcols, const int *panAcols, const double *padAcoef,
                 const int *paiArows, const double *padL, const double *padU) {
  int rc = vxi_model_guard(pModel);
  if (rc != 0) return rc;
  if (pModel->n_vars > 0 || pModel->n_cons > 0) return VXERR_MODEL_ALREADY_LOADED;
  // Negative counts are refused first: no array length can be trusted.
  if (nCons < 0 || nVars < 0) return VXERR_ERROR_IN_INPUT;
  if (nAnnz < 0) return VXERR_TOTAL_NONZCOUNT;
  if ((padC == nullptr && nVars != 0) ||
      ((padB == nullptr || pszConTypes == nullptr) && nCons != 0) ||
      ((padAcoef == nullptr || paiArows == nullptr) && nAnnz != 0) || paiAcols == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (paiAcols[0] < 0) return VXERR_COL_BEGIN_INDEX;
  const int slots = paiAcols[nVars];
  if (slots < nAnnz) return VXERR_TOTAL_NONZCOUNT;
  if (dObjSense != 1 && dObjSense != -1) return VXERR_BAD_OBJECTIVE_SENSE;
  if (std::isnan(dObjConst)) return VXERR_BOUND_OUT_OF_RANGE;
  for (int i = 0; i < nCons; i++) {
    if (!valid_row_type(pszConTypes[i])) return VXERR_BAD_CONSTRAINT_TYPE;
    if (std::isnan(padB[i])) return VXERR_BOUND_OUT_OF_RANGE;
  }
  for (int j = 0; j < nVars; j++) {
    if (!std::isfinite(padC[j])) return VXERR_BOUND_OUT_OF_RANGE;
    if ((padL != nullptr && std::isnan(padL[j])) || (padU != nullptr && std::isnan(padU[j])))
      return VXERR_BOUND_OUT_OF_RANGE;
  }

  // Column lengths and the storage they live in.
  std::vector<int> len(static_cast<size_t>(nVars) + 1, 0);
  long sum = 0;
  for (int j = 0; j < nVars; j++) {
    long room = static_cast<long>(paiAcols[j + 1]) - paiAcols[j];
    if (panAcols != nullptr) {
      if (panAcols[j] < 0 || panAcols[j] > room) return VXERR_COL_NONZCOUNT;
      len[j] = panAcols[j];
    } else {
      if (room < 0) return VXERR_COL_BEGIN_INDEX;
      len[j] = static_cast<int>(room);
    }
    sum += len[j];
  }
  if (sum != nAnnz) return VXERR_TOTAL_NONZCOUNT;
  const bool have_entries = padAcoef != nullptr && paiArows != nullptr;
  for (int j = 0; j < nVars && have_entries; j++) {
    for (int k = paiAcols[j]; k < paiAcols[j] + len[j]; k++) {
      if (paiArows[k] < 0 || paiArows[k] >= nCons) return VXERR_INDEX_OUT_OF_RANGE;
      if (!std::isfinite(padAcoef[k])) return VXERR_BOUND_OUT_OF_RANGE;
    }
  }

  // Copy into fresh arrays; the model changes only when all are in place.
  const int vcap = nVars > 1 ? nVars : 1;
  lp_arrays a;
  a.obj_coef = take<double>(vcap);
  a.rhs = take<double>(nCons + 1L);
  a.con_type = take<char>(nCons + 1L);
  a.a_beg = take<int>(vcap + 1L);
  a.a_row = take<int>(slots + 1L);
  a.a_coef = take<double>(slots + 1L);
  a.a_len = take<int>(vcap);
  a.lower = take<double>(vcap);
  a.upper = take<double>(vcap);
  std::vector<int> marker;
  try {
    marker.assign(static_cast<size_t>(nCons) + 1, 0);
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  if (!a.obj_coef || !a.rhs || !a.con_type || !a.a_beg || !a.a_row || !a.a_coef || !a.a_len ||
      !a.lower || !a.upper)
    return VXERR_OUT_OF_MEMORY;
  if (nVars > 0) std::memcpy(a.obj_coef, padC, sizeof(double) * nVars);
  if (nCons > 0) {
    std::memcpy(a.rhs, padB, sizeof(double) * nCons);
    std::memcpy(a.con_type, pszConTypes, static_cast<size_t>(nCons));
  }
  std::memcpy(a.a_beg, paiAcols, sizeof(int) * (nVars + 1L));
  if (have_entries && slots > 0) {
    std::memcpy(a.a_row, paiArows, sizeof(int) * slots);
    std::memcpy(a.a_coef, padAcoef, sizeof(double) * slots);
  }
  // Merge repeated rows of a column into their first occurrence.
  for (int j = 0; j < nVars; j++) {
    int beg = a.a_beg[j], kept = 0;
    for (int k = beg; k < beg + len[j]; k++) {
      int r = a.a_row[k];
      if (marker[r] != 0) {
        a.a_coef[beg + marker[r] - 1] += a.a_coef[k];
      } else {
        a.a_row[beg + kept] = r;
        a.a_coef[beg + kept] = a.a_coef[k];
        marker[r] = ++kept;
      }
    }
    for (int k = beg; k < beg + kept; k++) marker[a.a_row[k]] = 0;
    a.a_len[j] = kept;
  }
  for (int j = 0; j < nVars; j++) {
    a.lower[j] = (padL != nullptr && padL[j] > -1e30) ? padL[j] : (padL != nullptr ? -1e30 : 0.0);
    a.upper[j] = (padU != nullptr && padU[j] < 1e30) ? padU[j] : 1e30;
  }

  VXmodel *m = pModel;
  m->n_vars = nVars;
  m->n_cons = nCons;
  m->n_cons_cap = nCons;
  m->n_vars_cap = vcap;
  m->nonz = nAnnz;
  m->a_slots = slots;
  m->cols_sorted = 0;
  m->rowwise_valid = 0;
  m->obj_sense = dObjSense;
  m->obj_const = dObjConst;
  hand_over(m->obj_coef, a.obj_coef);
  hand_over(m->rhs, a.rhs);
  hand_over(m->con_type, a.con_type);
  hand_over(m->a_beg, a.a_beg);
  hand_over(m->a_row, a.a_row);
  hand_over(m->a_coef, a.a_coef);
  hand_over(m->a_len, a.a_len);
  hand_over(m->lower, a.lower);
  hand_over(m->upper, a.upper);
  m->status = VXI_MODEL_LOADED;
  if (m->ilist != nullptr) return 0;
  rc = VXI_LoadBaseStats(m);
  if (rc != 0) VXclearModel(m);
  return rc;
}

int VXtransposeA(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int m = model->n_cons, n = model->n_vars;
  if (m == 0 || n == 0) return 0;
  int *start = static_cast<int *>(std::calloc(2L * m + 1, sizeof(int)));
  int *cols = static_cast<int *>(std::calloc(model->a_slots + 1L, sizeof(int)));
  double *vals = static_cast<double *>(std::calloc(model->a_slots + 1L, sizeof(double)));
  if (!start || !cols || !vals) {
    std::free(start);
    std::free(cols);
    std::free(vals);
    return VXERR_OUT_OF_MEMORY;
  }
  int *count = start + m + 1;
  for (int j = 0; j < n; j++)
    for (int k = model->a_beg[j]; k < model->a_beg[j] + model->a_len[j]; k++)
      count[model->a_row[k]]++;
  int pos = 0;
  for (int i = 0; i < m; i++) {
    start[i] = pos;
    pos += count[i];
    count[i] = 0;
  }
  start[m] = pos;
  for (int j = 0; j < n; j++)
    for (int k = model->a_beg[j]; k < model->a_beg[j] + model->a_len[j]; k++) {
      int r = model->a_row[k];
      int p = start[r] + count[r]++;
      cols[p] = j;
      vals[p] = model->a_coef[k];
    }
  for (int j = 0; j < n; j++) model->a_len[j] = 0;
  for (int i = 0; i < m; i++)
    for (int p = start[i]; p < start[i] + count[i]; p++) {
      int j = cols[p];
      int at = model->a_beg[j] + model->a_len[j]++;
      model->a_row[at] = i;
      model->a_coef[at] = vals[p];
    }
  if (model->cutpool != nullptr) model->cuts_inserted = 0;
  std::free(start);
  std::free(cols);
  std::free(vals);
  model->cols_sorted = 1;
  return 0;
}

int VXsetupRowLPData(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->nonz == 0) return 0;
  if (model->rowwise_valid == 1 && model->r_beg && model->r_col && model->r_coef) return 0;
  const int m = model->n_cons, n = model->n_vars;
  long used = 0;
  for (int j = 0; j < n; j++) used += model->a_len[j];
  int *beg = static_cast<int *>(std::calloc(m + 1L, sizeof(int)));
  int *col = static_cast<int *>(std::calloc(used + 1, sizeof(int)));
  double *coef = static_cast<double *>(std::calloc(used + 1, sizeof(double)));
  if (!beg || !col || !coef) {
    std::free(beg);
    std::free(col);
    std::free(coef);
    return VXERR_OUT_OF_MEMORY;
  }
  for (int j = 0; j < n; j++)
    for (int k = model->a_beg[j]; k < model->a_beg[j] + model->a_len[j]; k++)
      beg[model->a_row[k] + 1]++;
  for (int i = 0; i < m; i++) beg[i + 1] += beg[i];
  std::vector<int> fill(beg, beg + m);
  for (int j = 0; j < n; j++)
    for (int k = model->a_beg[j]; k < model->a_beg[j] + model->a_len[j]; k++) {
      int p = fill[model->a_row[k]]++;
      col[p] = j;
      coef[p] = model->a_coef[k];
    }
  std::free(model->r_beg);
  std::free(model->r_col);
  std::free(model->r_coef);
  model->r_beg = beg;
  model->r_col = col;
  model->r_coef = coef;
  model->rowwise_valid = 1;
  return 0;
}
