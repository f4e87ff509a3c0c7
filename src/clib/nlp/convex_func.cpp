// Convex-function descriptor release.
#include "clib/nlp/convex_func.h"

#include "clib/base/model.h"

void VXdeleteConvex_func(VXmodel *model) {
  // No convex-function records exist before the relaxations land.
  (void)model;
}
