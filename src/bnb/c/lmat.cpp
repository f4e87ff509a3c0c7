// List matrix life cycle.
#include "bnb/c/lmat.h"

#include <cstdlib>

void lmat_destroy(lmat_t **mat) {
  if (mat == nullptr || *mat == nullptr) return;
  std::free(*mat);
  *mat = nullptr;
}
