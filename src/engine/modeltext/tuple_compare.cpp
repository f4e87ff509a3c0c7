// Comparison of two runs of set-member indices.
#include "engine/modeltext/tuple_compare.h"

void cmptup_(const int32_t *t1, int32_t *start1, const int32_t *t2, int32_t *start2, int32_t *len,
             int32_t *result) {
  *result = 0;
  const int32_t *a = t1 + (*start1 - 1), *b = t2 + (*start2 - 1);
  for (int32_t i = 0; i < *len; ++i) {
    if (b[i] < a[i]) {
      *result = 1;
      return;
    }
    if (b[i] > a[i]) {
      *result = -1;
      return;
    }
  }
}
