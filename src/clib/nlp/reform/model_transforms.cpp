// Load-time model transformations (no change to the model in this build)
// and the column-to-row conversions.
#include "clib/nlp/reform/model_transforms.h"

#include <vector>

#include "varno/errors.h"

int VXlinearizeModel(VXmodel *model, int level) {
  (void)model, (void)level;
  return 0;
}

int VXconvexrelaxModel(VXmodel *model, int level) {
  (void)model, (void)level;
  return 0;
}

int VXsuboutModel(VXmodel *model) {
  (void)model;
  return 0;
}

int StochLP_setup(VXmodel *model) {
  (void)model;
  return 0;
}

int VXCCS2CRS_0(int m, int n, const int *col_beg, const int *col_len, const int *row_idx,
                const double *val, int *row_beg, int *col_idx, double *out_val) {
  if (col_beg == nullptr || row_beg == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  long nnz = 0;
  for (int j = 0; j < n; ++j) nnz += col_len != nullptr ? col_len[j] : col_beg[j + 1] - col_beg[j];
  for (int i = 0; i <= m; ++i) row_beg[i] = 0;
  if (nnz == 0) return 0;
  if (row_idx == nullptr || col_idx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  for (int j = 0; j < n; ++j) {
    const int e = col_len != nullptr ? col_beg[j] + col_len[j] : col_beg[j + 1];
    for (int k = col_beg[j]; k < e; ++k) {
      const int i = row_idx[k];
      if (i < 0 || i >= m) return VXERR_INDEX_OUT_OF_RANGE;
      row_beg[i + 1]++;
    }
  }
  for (int i = 0; i < m; ++i) row_beg[i + 1] += row_beg[i];
  std::vector<int> next(row_beg, row_beg + m);
  for (int j = 0; j < n; ++j) {
    const int e = col_len != nullptr ? col_beg[j] + col_len[j] : col_beg[j + 1];
    for (int k = col_beg[j]; k < e; ++k) {
      const int p = next[row_idx[k]]++;
      col_idx[p] = j;
      if (val != nullptr && out_val != nullptr) out_val[p] = val[k];
    }
  }
  return 0;
}

int VXCCS2CRS(int m, int n, const int *col_beg, const int *row_idx, const double *val,
              int *row_beg, int *col_idx, double *out_val) {
  if (col_beg != nullptr && row_beg != nullptr && col_beg[n] > col_beg[0] &&
      (val == nullptr || out_val == nullptr))
    return VXERR_ILLEGAL_NULL_POINTER;
  return VXCCS2CRS_0(m, n, col_beg, nullptr, row_idx, val, row_beg, col_idx, out_val);
}

int VXCCS2CRS_2(int m, int n, const int *col_beg, const int *col_len, const int *row_idx,
                int *row_beg, int *col_idx) {
  return VXCCS2CRS_0(m, n, col_beg, col_len, row_idx, nullptr, row_beg, col_idx, nullptr);
}
