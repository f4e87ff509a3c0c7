// NLP route of the optimize entry.
#pragma once

#include "clib/base/model.h"

// Public-facing layer: one retry with the NLP presolver on after a
// numerical error. nMethod: 0 or 4 the code of VX_IPARAM_NLP_SOLVER, 3 the
// barrier, 5-12 a nonlinear solver code.
int VXoptimizeNLP(pVXmodel model, int nMethod);
// Solver code, presolve around the solve, postsolve.
int VXoptimizeNLPsub(pVXmodel model, int nMethod);
// Refusal and routing rules by model content, the quadratic evaluators and
// the solver call.
int do_the_nlp_opt(pVXmodel model, int nMethod, int presolveLevel);
