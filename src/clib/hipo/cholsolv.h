// Solves with the sparse LDL' factor P A P' = L D L' (dropped pivots marked
// in flags), the product A diag(d) A' p and an iterative refinement on it.
// Factor order is elimination order; input order is the matrix's own.
#pragma once

struct SparseFactor;
struct SparseMatrix;

// y = L^-1 b, factor order.
int SparseFactor_FSolve(SparseFactor *f, double *y, const double *b);
// x = L'^-1 y, factor order; dropped positions 0.
int SparseFactor_BSolve(SparseFactor *f, double *x, double *y);
// x = P' D^-1/2 L^-1 P b, input order; dropped positions 0. in/out distinct.
int SparseFactor_FSolve3(SparseFactor *f, double *x, const double *b);
// x = P' L'^-1 D^-1/2 P b, input order; dropped positions 0.
int SparseFactor_BSolve2(SparseFactor *f, double *x, const double *b);
// Same result as SparseFactor_FSolve3: each entry is scaled by the pivot of
// its own elimination position.
int SparseFactor_FSolve2(SparseFactor *f, double *x, const double *b);
// x = P' L'^-1 D^+ L^-1 P b (D^+ zero at dropped positions); allocates the
// factor's work array when absent.
int SolveLinearSystem(SparseFactor *f, double *x, const double *b);
// y = a diag(d) a' p.
int ADATTimesDensearray(SparseMatrix *a, double *d, double *p, double *y);
// Refines x for (a diag(d) a') x = b with f its factor; b is zeroed at the
// input indices of dropped positions. Prints one line per pass.
int VXI_IterativeRefinement(SparseMatrix *a, double *d, SparseFactor *f, double *b, double *x,
                            double tol);
int PreconditionedConjugateGradient(SparseMatrix *a, double *d, SparseFactor *f, double *b,
                                    double *x, double tol);
