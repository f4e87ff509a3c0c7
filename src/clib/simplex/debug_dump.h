// Text dumps for inspecting a simplex run by hand: generic vector and
// matrix writers, and dumps of the tableau, of recomputed basic values and
// of the reduced costs of a work record. Written to a named file or to
// standard output; a file that cannot be opened leaves a dump without
// output.
#pragma once

#include "clib/simplex/glp.h"

// Sparse or dense vector expanded to n values, one "%5d %20.11e" line each.
int fwrite_svec(const spx_svec_t *x, int n, const char *path, const char *mode);
// Two vectors side by side.
int fwrite_svec2(const spx_svec_t *x, const spx_svec_t *y, int n, const char *path,
                 const char *mode);
// One entry per line; kind 'e' doubles, 'd' ints, 'c' chars.
void fwrite_fvec(const void *a, int n, const char *path, const char *mode, int kind);
void fwrite_dvec(const double *a, int n, const char *path, const char *mode);
void fwrite_ivec(const int *a, int n, const char *path, const char *mode);
void fwrite_cvec(const char *a, int n, const char *path, const char *mode);
// Ten entries per line with the entry format fmt (a default per kind when null).
void fwrite_fmat(const void *a, int n, const char *path, const char *mode, int kind,
                 const char *fmt);
void fwrite_dmat(const double *a, int n, const char *path, const char *mode, const char *fmt);
void fwrite_imat(const int *a, int n, const char *path, const char *mode, const char *fmt);
void fwrite_cmat(const char *a, int n, const char *path, const char *mode, const char *fmt);
// The text unchanged (a path is required); returns the result of closing.
int fwrite_string(const char *text, const char *path, const char *mode);

// Full tableau B^-1 A with bounds and basic values (a path is required).
void fwrite_tableau(glp_t *glp, const char *path, const char *mode);
// Basic values recomputed from scratch against the updated ones; the file
// is used only for mode "w" or "a", standard output otherwise.
int fwrite_rhs(glp_t *glp, const char *path, const char *mode);
// The phase-1 vector recomputed against the updated one (same opening rule).
void fwrite_rlist(glp_t *glp, const char *path, const char *mode);
// Reduced-cost table with infeasibility counts and objective sums.
int fwrite_rdc(glp_t *glp, const char *path, const char *mode);
