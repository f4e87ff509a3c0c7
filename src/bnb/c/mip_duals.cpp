// Integer-solution duals. They come from a solve of the fixed LP, which the
// integer front end provides; until it is available the request is refused.
#include "bnb/c/mip_duals.h"

#include "varno.h"

int VXgetDualMIPsolution(VXmodel *model, void *unused, double *duals, double *reduced,
                         int *column_status, int *row_status) {
  (void)unused, (void)duals, (void)reduced, (void)column_status, (void)row_status;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return VXERR_NOT_SUPPORTED;
}
