// List matrix life cycle.
#include "bnb/c/lmat.h"

#include <cstdlib>

lmat_t *lmat_make(int nvec, int maxnvec, int maxnnz) {
  if (nvec < 0 || maxnvec < nvec) return nullptr;
  lmat_t *a = static_cast<lmat_t *>(std::calloc(1, sizeof(lmat_t)));
  if (a == nullptr) return nullptr;
  a->nvec = nvec;
  a->maxnvec = maxnvec;
  a->maxnnz = maxnnz;
  bool ok = true;
  if (maxnnz >= 0) {
    a->adjlist = static_cast<int *>(std::calloc(static_cast<size_t>(maxnvec) + 1, sizeof(int)));
    a->subs = static_cast<int *>(std::calloc(static_cast<size_t>(maxnnz) + 1, sizeof(int)));
    a->vals = static_cast<double *>(std::calloc(static_cast<size_t>(maxnnz) + 1, sizeof(double)));
    ok = a->adjlist && a->subs && a->vals;
  } else if (maxnnz == -1 || maxnnz == -2) {
    size_t n = static_cast<size_t>(nvec);
    size_t count = maxnnz == -1 ? n * n + 1 : n * (n + 1);
    if (count == 0) count = 1;
    a->vals = static_cast<double *>(std::calloc(count, sizeof(double)));
    ok = a->vals != nullptr;
  }
  if (!ok) lmat_destroy(&a);
  return a;
}

void lmat_destroy(lmat_t **mat) {
  if (mat == nullptr || *mat == nullptr) return;
  std::free((*mat)->adjlist);
  std::free((*mat)->subs);
  std::free((*mat)->vals);
  std::free(*mat);
  *mat = nullptr;
}
