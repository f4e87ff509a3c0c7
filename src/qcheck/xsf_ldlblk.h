// Block LDL' record of the sparse LDL' package: symbolic and numeric
// factorization of a symmetric matrix with its definiteness type.
#pragma once

struct xsf_spmat;

struct xsf_ldlblk {
  int n;
  xsf_spmat *a;       // own copy of the matrix
  double tol_zero;    // relative drop threshold (1e-12)
  double tol_ratio;   // raise ratio (500)
  double tol_abs;     // absolute drop threshold (1e-20)
  int *perm;          // elimination position -> column
  double *lower;      // dense lower factor, column-major n x n
  double *d;          // pivots
  int *skipped;       // 1 dropped, 2 raised, 0 accepted
  int symbolic_done;
};

// *err: 10003 empty row or column, 10011 missing diagonal, 10001 memory.
xsf_ldlblk *xsf_ldlblk_new(xsf_spmat *a, int n, int *err);
int xsf_ldlblk_symfact(xsf_ldlblk *r, int flag);
// Matrix type: 2 definite; 4 semidefinite (zero or raised pivots, none
// clearly negative); 1 when a dropped pivot was clearly negative (3 and 5
// when that held for every pivot, respectively for every non-raised one).
int xsf_ldlblk_numfact(xsf_ldlblk *r, void *user, int *type);
void xsf_ldlblk_dispose(xsf_ldlblk **r);
void xsf_ldlnp_dispose(xsf_ldlblk **r);
