// Checks of quadratic matrices: LDL' factorization of a symmetric list
// matrix with the classification of its definiteness.
#pragma once

struct VXmodel;
struct SparseFactor;
struct lmat_t;

// Sparse LDL' factor of the symmetric list matrix q of order n (sparse: one
// triangle column by column; dense full or packed) into f, in the form
// SparseFactor_TimesDensearray2 and SparseFactor_FSolve3 use. *status 2
// positive definite, 4 positive semidefinite (pivots at or below 1e-12
// dropped), 1 otherwise. The model, when given, receives the log lines.
int setup_factor_Q(VXmodel *pModel, SparseFactor *f, lmat_t *q, int n, int *status);

// Matrix type of the LDL' package (1 to 5) or 1 for anything else.
int vxi_map_xsf_type(int type);
// Library error code of an LDL' package code.
int vxi_map_xsf_err(int code);
