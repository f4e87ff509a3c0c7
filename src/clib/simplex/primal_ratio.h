// Two-pass (Harris) ratio tests of the primal simplex. The entering column
// is oriented for an increasing entering variable: a basic variable moves by
// -step*alpha. Pass 1 collects the rows whose exact ratio does not exceed the
// running relaxed bound T; the choice pass takes the largest pivot among the
// collected rows with ratio <= T (or a random one while stalling, or the
// smallest variable index under the deterministic rule of ratio2).
#pragma once

struct glp_t;
struct spvec_t;

struct pratio_ctx_t {
  glp_t *glp = nullptr;          // for the messages (may be null)
  const int *rbas = nullptr;     // variable of each basis position
  const double *clb = nullptr;   // current bounds by variable
  const double *cub = nullptr;
  double reps = 1e-7;            // primal feasibility tolerance
  double pvteps = 1e-9;          // pivot tolerance (warning of ratio1)
  int prtfg = 0;                 // bit 0x400: warnings of the tests
  int randomize = 0;             // randomised choice applies (stalling)
  int min_index = 0;             // ratio2: smallest-index deterministic rule
  // Uniform integer in [0, hi]; required when randomize is set.
  int (*draw)(void *state, int hi) = nullptr;
  void *draw_state = nullptr;
  int nrat = 0;                  // written: candidates passing the final bound
  double hbound = 0.0;           // written: final Harris bound T
};

// Test for a basis with primal infeasibilities: reads the bound class
// letters in rhsf ('F','B','L','X','N','U','A'). Returns the entry number of
// the chosen row in pivcol, or -2 when nothing blocks (*step = infinity).
// iwork/dwork need m slots and are left zeroed.
int ratio1(pratio_ctx_t *c, int m, const spvec_t *pivcol, const double *rhs1, const char *rhsf,
           double reps2, double tol, double infinity, int *iwork, double *dwork, double *step);

// Test for a primal feasible basis: reads only the bounds (rhsf only for the
// 'F' class of a variable without a finite lower bound).
int ratio2(pratio_ctx_t *c, int m, const spvec_t *pivcol, const double *rhs1, const char *rhsf,
           double reps2, double tol, double infinity, int *iwork, double *dwork, double *step);

// Smallest-index rule over ncand collected candidates (randix >= 0: a random
// choice was made, nothing is counted). Returns the chosen entry number or
// 2147483647 when no candidate passes the bound hbound.
int vxi_get_pmrat_ixmin(pratio_ctx_t *c, int ncand, int randix, double *step, double *best,
                        const spvec_t *pivcol, double hbound, int *iwork, double *dwork, int *ix,
                        int *vmin);
