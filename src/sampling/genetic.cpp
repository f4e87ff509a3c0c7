// Genetic-algorithm instance life cycle.
#include "sampling/genetic.h"

#include <cstdlib>

void XSPGA_Free(ga_instance_t **ga) {
  if (ga == nullptr || *ga == nullptr) return;
  std::free(*ga);
  *ga = nullptr;
}

int XSPGA_LoadPopSolution(ga_instance_t *ga, void *population, int k) {
  (void)population;
  (void)k;
  // The genetic algorithm does not run yet, so no instance holds members.
  return ga == nullptr ? 2010 : 2009;
}
