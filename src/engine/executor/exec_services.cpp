// The quasi-random seed used by the executors.
#include "engine/executor/exec_services.h"

#include <cmath>

#include "engine/symtab/table_access.h"

using namespace tka_tab;

int32_t seedqrand_(double *seed) {
  double a = std::fabs(*seed);
  if (a >= 1.0) return a >= double(gnmaxint) ? gnmaxint : int32_t(a);
  return int32_t(std::fmod(std::fabs(*seed * 2147483648.0), 2147483647.0));
}
