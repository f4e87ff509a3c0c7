// Built-in evaluators selected by the value -1 of VXsetFuncalc and
// VXsetUsercalc. The instruction-list interpreter and the user function
// library are not attached in this build: both answer "not supported".
#include "clib/nlp/nlp_funcalc.h"

#include "varno.h"

int VXFuncalcNLPCode(VXmodel *model, void *user_data, int row, double *x, int jchanged,
                     double xold, double *value, void *reserved) {
  (void)model, (void)user_data, (void)row, (void)x, (void)jchanged, (void)xold, (void)reserved;
  if (value != nullptr) *value = 0.0;
  return VXERR_NOT_SUPPORTED;
}

int fnInternalUserFuncRelay(VXmodel *model, int nargs, double *args, void *user_data,
                            double *result) {
  (void)model, (void)nargs, (void)args, (void)user_data;
  if (result != nullptr) *result = 0.0;
  return VXERR_NOT_SUPPORTED;
}
