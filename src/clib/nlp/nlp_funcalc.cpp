// Built-in evaluators selected by the value -1 of VXsetFuncalc and
// VXsetUsercalc. The instruction-list interpreter is not attached in this
// build: it answers "not supported". The user function library's relay is
// in clib/common/myuser_dyn.cpp.
#include "clib/nlp/nlp_funcalc.h"

#include "varno.h"

int VXFuncalcNLPCode(VXmodel *model, void *user_data, int row, double *x, int jchanged,
                     double xold, double *value, void *reserved) {
  (void)model, (void)user_data, (void)row, (void)x, (void)jchanged, (void)xold, (void)reserved;
  if (value != nullptr) *value = 0.0;
  return VXERR_NOT_SUPPORTED;
}
