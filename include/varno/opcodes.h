/*
 * Instruction code: the EP_ operator codes of instruction lists, expanded
 * from varno/opcodes.def, the one catalogue of the codes (code, name, inline
 * operands, stack arguments), and the evaluation of one operator on argument
 * values.
 */
#ifndef VARNO_OPCODES_H
#define VARNO_OPCODES_H
#include "varno/base.h"

enum {
#define VX_OPCODE(code, name, inl, stack) name = code,
#define VX_OPCODE_NONAME(code, inl, stack)
#include "varno/opcodes.def"
#undef VX_OPCODE
#undef VX_OPCODE_NONAME
  VX_OPCODE_LAST_MARK_ = 0
};

/* Second name of code 1092, accepted when names are read. */
#define EP_PUSH_SPAR EP_PUSH_SVAR

/* Applies operator nInst to the argument values pdInput (first operand in
 * pdInput[0]; the variable-length operators read their count there) and
 * writes the value to *pdOutput. 2010 without pdOutput; 2025 for a rejected
 * argument, with its position (0.0 to 3.0) in *pdOutput; 2029 for a code
 * that is not evaluated here (result untouched); 2019 when the computing
 * function fails; 2353 with a usable value when a distribution truncated a
 * tail. EP_RAND writes its new seed back into pdInput[0]. */
VX_API int VXcomputeFunction(int nInst, double *pdInput, double *pdOutput);

#endif /* VARNO_OPCODES_H */
