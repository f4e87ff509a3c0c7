// Dual steepest-edge weights: the update after a basis change.
#pragma once

// Updates the weights w (squared norms of the rows of B^-1) after row r
// pivoted on the entering column aq = B^-1 a_q; tau = B^-1 rho_r with
// rho_r row r of the old inverse, and w[r] the exact norm of rho_r. With
// ind given, the nonzeros of aq are the positions ind[0..nnz-1]; otherwise
// all m positions are read.
void dual_dse_update(double *w, int m, int r, const double *aq, const double *tau,
                     const int *ind = nullptr, int nnz = -1);
