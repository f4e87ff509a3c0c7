// Loading a nonlinear model from instruction code (VXloadNLPCode and its
// second name VXloadInstruct, declared in varno/instruct.h).
#pragma once

struct VXmodel;

// Generates the rows of a freshly loaded instruction list into its structure
// vectors (entries per column, right-hand sides, objective coefficients and
// constants, quadratic entries, nonlinear counts); clears quad_check when a
// nonlinear row is not quadratic.
int VXparseModel(VXmodel *model);
// Generates the rows of the model's instruction list and hands the linear,
// type, quadratic and nonlinear data to the model store (objective sense
// `sense`); with binary_to_int a 'B' variable whose bounds are not 0 and 1
// becomes 'I'.
int vxi_generate_model_data(VXmodel *model, int sense, int binary_to_int);
