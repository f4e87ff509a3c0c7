// Stochastic data release.
#include "spex/stoc_memory.h"

#include <cstdlib>

#include "clib/base/model.h"

void VXfreeStocMemory(VXmodel *model) {
  if (model == nullptr || model->sp_data == nullptr) return;
  std::free(model->sp_data);
  model->sp_data = nullptr;
}
