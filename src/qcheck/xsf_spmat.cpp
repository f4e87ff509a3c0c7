// Creation of the package's matrix record: copies, duplicate check, counts
// and symmetric completion of one-sided square matrices.
#include "qcheck/xsf_spmat.h"

#include <cstdlib>
#include <vector>

namespace {

xsf_spmat *alloc_record(int m, int n, int nnz) {
  xsf_spmat *s = static_cast<xsf_spmat *>(std::calloc(1, sizeof(xsf_spmat)));
  if (!s) return nullptr;
  s->m = m;
  s->n = n;
  s->beg = static_cast<int *>(std::malloc(sizeof(int) * (size_t)(n > 0 ? n : 1)));
  s->end = static_cast<int *>(std::malloc(sizeof(int) * (size_t)(n > 0 ? n : 1)));
  s->idx = static_cast<int *>(std::malloc(sizeof(int) * (size_t)(nnz > 0 ? nnz : 1)));
  s->val = static_cast<double *>(std::malloc(sizeof(double) * (size_t)(nnz > 0 ? nnz : 1)));
  if (!s->beg || !s->end || !s->idx || !s->val) xsf_spmat_dispose(&s);
  return s;
}

}  // namespace

void xsf_spmat_dispose(xsf_spmat **p) {
  if (p == nullptr || *p == nullptr) return;
  std::free((*p)->beg);
  std::free((*p)->end);
  std::free((*p)->idx);
  std::free((*p)->val);
  std::free(*p);
  *p = nullptr;
}

xsf_spmat *xsf_spmat_new(int nrows, int ncols, int *rowind, int *colbeg, double *values,
                         int *err) {
  int dummy;
  if (err == nullptr) err = &dummy;
  if (rowind == nullptr || colbeg == nullptr || values == nullptr) {
    *err = XSF_ERR_NULL;
    return nullptr;
  }
  if (nrows <= 0 || ncols <= 0) {
    *err = XSF_ERR_DIM;
    return nullptr;
  }
  const int nnz = colbeg[ncols] - colbeg[0];
  if (colbeg[0] != 0 || nnz <= 0) {
    *err = nnz == 0 ? XSF_ERR_EMPTY : XSF_ERR_GENERAL;
    return nullptr;
  }
  std::vector<int> seen((size_t)nrows, -1);
  int nlower = 0, nupper = 0, ndiag = 0;
  for (int j = 0; j < ncols; j++) {
    if (colbeg[j + 1] < colbeg[j]) {
      *err = XSF_ERR_GENERAL;
      return nullptr;
    }
    for (int p = colbeg[j]; p < colbeg[j + 1]; p++) {
      const int r = rowind[p];
      if (r < 0 || r >= nrows) {
        *err = XSF_ERR_DIM2;
        return nullptr;
      }
      if (seen[r] == j) {
        *err = XSF_ERR_DUP;
        return nullptr;
      }
      seen[r] = j;
      if (r > j) nlower++;
      else if (r < j) nupper++;
      else ndiag++;
    }
  }
  const bool complete = nrows == ncols && (nlower == 0 || nupper == 0) && nlower + nupper > 0;
  const int total = complete ? nnz + nlower + nupper : nnz;
  xsf_spmat *s = alloc_record(nrows, ncols, total);
  if (!s) {
    *err = XSF_ERR_NOMEM;
    return nullptr;
  }
  std::vector<int> cnt((size_t)ncols, 0);
  for (int j = 0; j < ncols; j++) {
    cnt[j] += colbeg[j + 1] - colbeg[j];
    if (complete)
      for (int p = colbeg[j]; p < colbeg[j + 1]; p++)
        if (rowind[p] != j) cnt[rowind[p]]++;
  }
  int pos = 1;
  for (int j = 0; j < ncols; j++) {
    s->beg[j] = pos;
    s->end[j] = pos - 1;
    pos += cnt[j];
  }
  for (int j = 0; j < ncols; j++)
    for (int p = colbeg[j]; p < colbeg[j + 1]; p++) {
      const int r = rowind[p];
      int q = s->end[j]++;
      s->idx[q] = r + 1;
      s->val[q] = values[p];
      if (complete && r != j) {
        q = s->end[r]++;
        s->idx[q] = j + 1;
        s->val[q] = values[p];
      }
    }
  s->nnz = total;
  s->nlower = complete ? nlower + nupper : nlower;
  s->nupper = complete ? nlower + nupper : nupper;
  s->ndiag = ndiag;
  std::vector<int> rowhit((size_t)nrows, 0);
  for (int j = 0; j < ncols; j++) {
    if (s->end[j] < s->beg[j]) s->empty_cols++;
    for (int p = s->beg[j] - 1; p < s->end[j]; p++) rowhit[s->idx[p] - 1] = 1;
  }
  for (int i = 0; i < nrows; i++)
    if (!rowhit[i]) s->empty_rows++;
  *err = 0;
  return s;
}
