// Presolved simplex path: presolves the model's LP, solves the reduced LP
// and either settles the model's result (proofs, limits) or hands the full
// LP's basis back as a warm start.
#pragma once

struct VXmodel;

// Bit of VX_IPARAM_LP_PRELEVEL that asks for the presolved path.
#define VXI_LP_PRELEVEL_PREPPATH 8192

// Runs the presolved path. *basout and *xout receive newly allocated n+m
// statuses and values of the full LP after a postsolve (both null
// otherwise); *done is 1 when the model's result is final; *xstatout gets
// the exit status of the reduced solve (-1 when none ran). modelout is not
// supported by this build (2029). Returns 0 or a library error code.
int prepOptimize(VXmodel *model, int method, int **basout, double **xout, int *done,
                 int *xstatout, VXmodel **modelout);

// Entry of the cold start: when the model asks for the presolved path, runs
// it and, with a handed-back basis, builds the full LP's work record with
// that basis as model->glp (*warm = 1). *done as for prepOptimize.
int vxi_spx_prep_start(VXmodel *model, int method, int *done, int *warm);
