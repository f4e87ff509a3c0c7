/*
 * Evaluation of one instruction-list operator (an EP_ opcode of
 * varno/instruct.h) on argument values, without an instruction list.
 */
#ifndef VARNO_OPERATORS_H
#define VARNO_OPERATORS_H
#include "varno/base.h"
#include "varno/instruct.h"

/* Applies operator nInst to the argument values pdInput (first operand in
 * pdInput[0]; the variable-length operators read their count there) and
 * writes the value to *pdOutput. 2010 without pdOutput; 2025 for a rejected
 * argument, with its position (0.0 to 3.0) in *pdOutput; 2029 for a code
 * that is not evaluated here (result untouched); 2019 when the computing
 * function fails; 2353 with a usable value when a distribution truncated a
 * tail. EP_RAND writes its new seed back into pdInput[0]. */
VX_API int VXcomputeFunction(int nInst, double *pdInput, double *pdOutput);

#endif /* VARNO_OPERATORS_H */
