// Set structure tests and the quasi-random seed used by the executors.
#include "engine/executor/exec_services.h"

#include <cmath>

#include "engine/symtab/table_access.h"

using namespace tka_tab;

logical32 isprim_(int32_t *h, tka_type *l, int32_t *set) {
  int32_t s = *set;
  return iget(h, l, l->lxstub, s) == iget(h, l, l->lxstub, s + 1) ? TKA_TRUE : TKA_FALSE;
}

void defprnt_(int32_t *h, tka_type *l, int32_t *set, int32_t *nerr) {
  *nerr = 0;
  int32_t s = *set;
  for (int32_t j = iget(h, l, l->lxstub, s); j < iget(h, l, l->lxstub, s + 1); ++j) {
    int32_t p = iget(h, l, l->ndxstb, j);
    if (p < 1 || p > l->nsets) {
      *nerr = 1;
      l->ierr[2] = p;
      return;
    }
  }
}

logical32 validmember2_(int32_t *h, tka_type *l, int32_t *set, const int32_t *tuple) {
  int32_t s = *set;
  int32_t first = iget(h, l, l->lxstub, s), last = iget(h, l, l->lxstub, s + 1);
  for (int32_t j = first; j < last; ++j) {
    int32_t p = iget(h, l, l->ndxstb, j);
    int32_t k = tuple[j - first];
    if (p < 1 || p > l->nsets || k < 1 || k > iget(h, l, l->ihsmnmems, p)) return TKA_FALSE;
  }
  return TKA_TRUE;
}

int32_t seedqrand_(double *seed) {
  double a = std::fabs(*seed);
  if (a >= 1.0) return a >= double(gnmaxint) ? gnmaxint : int32_t(a);
  return int32_t(std::fmod(std::fabs(*seed * 2147483648.0), 2147483647.0));
}
