/* Checks of quadratic matrices: classification of the quadratic terms of
   the objective and of constraints. */
#ifndef VARNO_QCHECK_H
#define VARNO_QCHECK_H

#include "varno/base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* types[k] for rows[k] (-1 objective, 0..m-1 constraints): 0 no quadratic
   terms, 1 indefinite, 2 positive definite, 3 negative definite, 4 positive
   semidefinite, 5 negative semidefinite. */
VX_API int VXcheckQterms(pVXmodel model, int nrows, int *rows, int *types);
/* Diagonal shift of the quadratic matrix of one row (-1 objective): add to
   every stored diagonal term, read the total applied, undo it. */
VX_API int VXaddQCShift(pVXmodel model, int row, double shift);
VX_API int VXgetQCShift(pVXmodel model, int row, double *shift);
VX_API int VXresetQCShift(pVXmodel model, int row);
/* A few extreme eigenvalues (selector "LM", "SM", "LA", "SA" or "BE") of
   a row's quadratic matrix or of the current simplex basis, by Lanczos
   iteration; eigenvectors (n x nev, column-wise) may be NULL. nev <= 0 asks
   for 4, ncv <= 0 for a default; tolerance <= 0 means 2^-52 and an
   iteration limit <= 0 means 300. */
VX_API int VXgetQCEigs(pVXmodel model, int row, const char *which, double *eigenvalues,
                       double *eigenvectors, int nev, int ncv, double tolerance,
                       int iteration_limit);
VX_API int VXgetBasisEigs(pVXmodel model, const char *which, double *eigenvalues,
                          double *eigenvectors, int nev, int ncv, double tolerance,
                          int iteration_limit);
/* Shifts every indefinite listed row (all rows when rows is NULL) to
   definiteness in the direction of the objective sense, then returns the
   model's convexity check. */
VX_API int VXrepairQterms(pVXmodel model, int nrows, const int *rows);
/* Placeholder: 2010 without a model, 2031 without data, else 0. */
VX_API int VXgetQtermLt(pVXmodel model);

#ifdef __cplusplus
}
#endif

#endif
