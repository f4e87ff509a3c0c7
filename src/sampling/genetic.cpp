// Genetic-algorithm instance life cycle.
#include "sampling/genetic.h"

#include <cstdlib>

void XSPGA_Free(ga_instance_t **ga) {
  if (ga == nullptr || *ga == nullptr) return;
  std::free(*ga);
  *ga = nullptr;
}
