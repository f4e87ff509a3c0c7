// Instruction-code loader: the stand-in until the instruction-list store
// exists refuses the model and leaves it unchanged.
#include "clib/nlp/load_instruct.h"

#include "varno/errors.h"

int VXloadInstruct(VXmodel *model, int nCons, int nObjs, int nVars, int nNumbers, int *objSense,
                   char *conType, char *varType, int *code, int nCode, int *varIndex,
                   double *numbers, double *start, int *objStart, int *objLen, int *conStart,
                   int *conLen, double *lower, double *upper) {
  (void)nCons, (void)nObjs, (void)nVars, (void)nNumbers, (void)objSense, (void)conType;
  (void)varType, (void)code, (void)nCode, (void)varIndex, (void)numbers, (void)start;
  (void)objStart, (void)objLen, (void)conStart, (void)conLen, (void)lower, (void)upper;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return VXERR_NOT_SUPPORTED;
}
