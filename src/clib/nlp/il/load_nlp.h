// Loading a nonlinear model from instruction code (VXloadNLPCode and its
// second name VXloadInstruct, declared in varno/instruct.h).
#pragma once

struct VXmodel;

// Generates the rows of a freshly loaded instruction list into its structure
// vectors (entries per column, right-hand sides, objective coefficients and
// constants, quadratic entries, nonlinear counts); clears quad_check when a
// nonlinear row is not quadratic.
int VXparseModel(VXmodel *model);
