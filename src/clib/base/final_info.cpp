// Current-solver information items. The solvers that fill them are not part
// of the library yet, so every item is reported as not available.
#include "clib/base/final_info.h"

int VXgetFinalInfo(pVXmodel model, int item, void *value) {
  if (model == nullptr || value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  (void)item;
  return VXERR_INFO_NOT_AVAILABLE;
}
