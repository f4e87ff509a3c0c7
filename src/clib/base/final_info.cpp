// Current-solver information items, answered from the model's solution
// record and the live solver state.
#include "clib/base/final_info.h"

#include "clib/base/cb_info.h"

int VXgetFinalInfo(pVXmodel model, int item, void *value) {
  if (model == nullptr || value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return vxi_final_info(model, item, value);
}
