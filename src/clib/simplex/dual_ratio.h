// Ratio tests of the dual simplex: the long-step (bound-flipping) tests of
// phases 2 and 3, the phase-1 heap test with its slope walk, the two-pass
// relaxed test, and the older Harris test dual_ratio_test. The tests work on
// arrays the caller already holds, not on the work record.
#pragma once

#include <vector>

struct VXmodel;

// ---------------------------------------------------------------------------
// Breakpoint heap.

// One breakpoint: idx is the position k of the entry in the pivot-row list
// (see dual_ratio_in_t), key its ratio.
struct dual_ratio_rec_t {
  int idx;
  double key;
};

// Push onto a min-heap of *size records (children of k at 2k+1, 2k+2); an
// equal key stays below its equals. The array needs room for *size + 1.
void queue_put_min(dual_ratio_rec_t *heap, int *size, int idx, double key);
// Pop the root of a min-heap (*size must be > 0). The caller may store the
// returned record at index *size (the new size), so that popped records
// accumulate at the end of the array in reverse order of popping.
dual_ratio_rec_t queue_get_min(dual_ratio_rec_t *heap, int *size);
// The same for a max-heap (largest key first), used by phase 3.
void queue_put_max(dual_ratio_rec_t *heap, int *size, int idx, double key);
dual_ratio_rec_t queue_get_max(dual_ratio_rec_t *heap, int *size);

// ---------------------------------------------------------------------------
// Interface of the dispatcher.

// Result codes of dual_ratio_select.
//  CHOSEN: pivj entered; when out->flip (long steps of phases 2 and 3) the
//    caller moves out->passed to their opposite bounds before the pivot.
//  NUMERR: the two-pass test found no pivot in its second pass (the lines
//    "Dual min-ratio2 failed ..." and "Returning numeric error ..." were
//    written); the iteration fails.
//  NONE: no entering variable; the caller acts on out->reason, and stores
//    pivi in pivinext when out->keep_pivi (heap tests).
//  GIVEUP: the row is given up without a basis change (pivi := -1); when
//    out->reject the caller marks the row '3'. The two-pass test gives up a
//    tiny pivot (scan mode: reject). Every test gives up, with reject, a row
//    without an entering variable whose infeasibility is already within
//    tolerance (reps; phase 1: |g| <= ceps) where it would otherwise claim
//    XSTAT_INF: such a row proves nothing.
enum {
  DUAL_RATIO_BADARG = -1,  // invalid argument (null pointer, index out of range)
  DUAL_RATIO_CHOSEN = 0,
  DUAL_RATIO_NUMERR = 1,
  DUAL_RATIO_NONE = 2,
  DUAL_RATIO_GIVEUP = 3
};

// What the caller must do on DUAL_RATIO_NONE.
enum {
  DUAL_RATIO_ACT_NONE = 0,
  DUAL_RATIO_ACT_REFACT = 1,   // request WFACT_CHKFSB (updates since the factorization)
  DUAL_RATIO_ACT_ENDPERT = 2,  // request WFACT_CHKFSB, then dphase := 0, perturb := 0
                               //   (the "Ending perturbation" line is already written)
  DUAL_RATIO_ACT_INFEAS = 3    // set xstat XSTAT_INF (unless it is already XSTAT_INF)
};

// Forms of the pivot row.
enum {
  DUAL_ROW_RAW = 0,     // entries alpha_j of the row as computed (all phases)
  DUAL_ROW_PHASE3 = 1   // phase-3 sign-normalised entries (dphase 3 only)
};

// Scratch owned by the caller and reused by every call (grown on demand,
// never shrunk).
struct dual_ratio_ws_t {
  std::vector<dual_ratio_rec_t> heap;
  std::vector<int> cand;    // candidate list of the two-pass test
  std::vector<int> passed;  // passed variables handed out through out->passed
};

// Everything a ratio test reads. Variables are 0..nt-1, structurals first
// (0..n-1), logicals n..nt-1.
struct dual_ratio_in_t {
  int n = 0;                       // number of structurals
  int nt = 0;                      // number of variables
  const int *cbas = nullptr;       // >= 0 basic; -1 lower, -2 upper, -3 free, -4 fixed
                                   // (a nonbasic variable with lb == ub counts as fixed)
  const double *lb = nullptr;      // bounds per variable
  const double *ub = nullptr;
  const double *rdc = nullptr;     // reduced costs per variable (phase 3: phase-3 sign,
                                   // negated for variables at their upper bound)
  // Pivot row: entry k (0 <= k < len) belongs to variable idx[k]; its value is
  // alpha[k] (alpha_by_var = 0) or alpha[idx[k]] (alpha_by_var = 1, alpha then
  // has nt entries: a dense row with its index list is passed as it is).
  // Basic variables in the list (the leaving one) are skipped; fixed ones
  // enter only through the fixed-logical fallback.
  const int *idx = nullptr;
  const double *alpha = nullptr;
  int len = 0;
  int alpha_by_var = 0;
  int row_form = DUAL_ROW_RAW;     // DUAL_ROW_PHASE3 allowed only with dphase 3
  int toupper = 0;                 // 1: the leaving variable goes to its upper bound
  int pivi = -1;                   // leaving position (trace lines only)
  int vleave = -1;                 // leaving variable
  double x = 0.0;                  // its value
  double g = 0.0;                  // its phase-1 value (phase-1 heap test)
  double ceps = 0.0;               // dual tolerance (already scaled by oscal if osceps)
  double reps = 0.0;               // primal tolerance
  double pvteps = 0.0;             // pivot tolerance
  double pvtbig = 0.0;             // small-pivot look-back threshold is 0.1*pvtbig
  double infinity = 1e30;
  double bndinf = 1e15;            // phase-3 truncation big-M
  int nfix = 0;                    // fixed logicals listed in the row
  int leave_fixed_struct = 0;      // leaving variable is a structural with lb == ub
  int updates = 0;                 // basis updates since the last factorization
  int perturb = 0;                 // cost perturbation in force
  int dpickrow = 1;                // row-choice mode (0 = merged candidate list); with
                                   //   dpickrow 0 and updates 0 the two-pass test
                                   //   accepts a tiny pivot when cnd_exhausted
  int cnd_exhausted = 0;           // candidate list exhausted (cndpos == rhscndlen)
  // Log context (trace lines need model != nullptr and prtfg != 0).
  VXmodel *model = nullptr;
  int prtfg = 0;
  char mletter = 'D';
  int nfct = 0;
  double iter = 0.0;
  int xstat = 1;                   // current exit status (perturbation-end line)
  int npinf = 0;                   // primal infeasibilities (perturbation-end line)
  int rhscndlen = 0;               // candidate list length (phase-1 perturbation-end line)
  dual_ratio_ws_t *ws = nullptr;   // caller's scratch (required)
};

// Result of a ratio test. The row form of pivrowcoe and mrat: raw entries
// alpha_j in phases 1 and 2, phase-3 normalised entries nu_j in phase 3
// (converted from a raw row when row_form is DUAL_ROW_RAW). In either form the
// reduced-cost update d_j -= mrat * entry_j keeps every candidate that was
// not popped dual feasible within ceps (phase 3: reduced costs in the
// phase-3 sign). Heap tests: mrat = key (toupper 1) or -key (toupper 0) in
// phases 1 and 2, mrat = key in phase 3; two-pass: mrat = rdc[pivj]/pivrowcoe.
struct dual_ratio_out_t {
  int result = DUAL_RATIO_NONE;   // DUAL_RATIO_* code, also returned
  int pivj = -1;                  // entering variable
  double pivrowcoe = 0.0;         // its pivot-row entry (form above)
  double mrat = 0.0;              // dual step (-infinity when no candidate)
  int nheap = 0;                  // breakpoints put into the heap
  int nflip = 0;                  // breakpoints popped up to and including the entering one
  const int *passed = nullptr;    // variables popped before the entering one, in pop
  int npassed = 0;                //   order (nflip - 1 of them; points into ws->passed,
                                  //   valid until the next call)
  int flip = 0;                   // 1: move every passed variable to its opposite bound
  int reason = DUAL_RATIO_ACT_NONE;  // DUAL_RATIO_NONE: what the caller must do
  int keep_pivi = 0;              // DUAL_RATIO_NONE: store pivi in pivinext
  int reject = 0;                 // DUAL_RATIO_GIVEUP: mark the row '3' (not in rejrow)
  int forcedeg = 0;               // a fixed logical entered by the fallback: count the
                                  //   iteration as degenerate
};

// Reserves room for rows of up to cap entries so that no call allocates.
void dual_ratio_ws_reserve(dual_ratio_ws_t *ws, int cap);

// Runs the ratio test of dratio (VX_IPARAM_LP_DRATIO) and dphase: dratio 1 or
// 2: phase-3 long step (dphase 3), phase-2 long step (dphase 2), heap test
// with slope walk (other phases); dratio 0 or 3 (or any other value): the
// two-pass test. Returns out->result.
int dual_ratio_select(int dratio, int dphase, const dual_ratio_in_t *in, dual_ratio_out_t *out);

// The single tests, callable directly (same contract as dual_ratio_select).
// Phase 2: heap of the key table, long step, small-pivot look-back.
int dual_ratios_long_phase2(const dual_ratio_in_t *in, dual_ratio_out_t *out);
// Phase 3 on the sign-normalised row.
int dual_ratios_long_phase3(const dual_ratio_in_t *in, dual_ratio_out_t *out);
// Phase 1: heap test with slope walk.
int dual_ratios_heap_phase1(const dual_ratio_in_t *in, dual_ratio_out_t *out);
// Two-pass relaxed test (any phase; dphase 3 reads the row as sign-normalised).
int dual_ratios_two_pass(int dphase, const dual_ratio_in_t *in, dual_ratio_out_t *out);
// Fills in->ws->heap with the phase-2 breakpoints (key table, fixed-logical
// fallback) and returns their number in *size.
void queue_dual_ratios_phase2(const dual_ratio_in_t *in, int *size);

// ---------------------------------------------------------------------------
// Older Harris test, kept for its callers.

// One breakpoint candidate: variable, ratio |d_j|/|alpha_j| and |alpha_j|.
struct dual_cand_t {
  int j;
  double ratio;
  double abs_alpha;
};

// status: the cbas array (-1 at lower, -2 at upper, -3 free, >= 0 basic);
// alpha: pivot-row entries of the variables listed in cols; dir: +1 when
// the leaving variable goes to its upper bound, -1 to its lower bound;
// slope: its primal infeasibility. A group of breakpoints is passed only
// when the slope stays above ptol beyond it. Returns the entering variable, or -1
// when the dual is unbounded (the LP is infeasible). flips receives the
// boxed variables to move to their opposite bound.
int dual_ratio_test(const int *status, const double *lb, const double *ub, const double *d,
                    const double *alpha, const std::vector<int> &cols, int dir, double slope,
                    double dtol, double ptol, double inf, std::vector<dual_cand_t> &cands,
                    std::vector<int> &flips);
