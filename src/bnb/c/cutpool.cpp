// Cut pool life cycle.
#include "bnb/c/cutpool.h"

#include <cstdlib>

#include "clib/base/model.h"

cutpool_t *cp_create() {
  return static_cast<cutpool_t *>(std::calloc(1, sizeof(cutpool_t)));
}

void VXfreeCutpool(VXmodel *model) {
  if (model == nullptr || model->cutpool == nullptr) return;
  std::free(model->cutpool);
  model->cutpool = nullptr;
}
