// Accessors of the simplex work record.
#include "clib/simplex/glp.h"

#include "clib/base/model.h"

VXenv *VXI_spx_getenv(glp_t *glp) {
  return (glp && glp->model) ? glp->model->env : nullptr;
}

VXmodel *VXI_spx_getmod(glp_t *glp) { return glp ? glp->model : nullptr; }
