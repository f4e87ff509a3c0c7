// Entering-variable pricing of the primal simplex over plain arrays: devex
// weights with a top-bucket candidate list (stpedg 2), or partial pricing
// (stpedg 0) with bucketed candidate orders and partial scans (methods 1, 2,
// 3 and -1). All state lives in a workspace allocated once per pass; no call
// allocates.
//
// Call protocol of a primal pass (n structural columns, m rows, nt = n+m
// variables, statuses in cbas: >= 0 basic position, -1 at lower, -2 at upper,
// -3 free, anything else (-4 fixed, rejection marks below -5 ...) is never
// priced; a nonbasic j with lb[j] == ub[j] is never priced either):
//
//   primal_pricing_t pr;                       // e.g. a member of the pass
//   vxi_pprice_init(&pr, n, m, stpedg, pprice, ppartial, ceps);   // once
//   loop:
//     after every factorization (and after anything else that changes the
//     duals or reduced costs other than a pivot: phase change, cost change,
//     bound repair, basis repair, switch of pricing mode):
//       devex:   fill pd.d for all variables (own loop or pdrdc), then
//                vxi_pprice_reset(&pr, &pd, 0)   (1 also restarts weights)
//       partial: fill pd.y (the duals), set pr.npcand (minimum scan length,
//                e.g. VXI_lu_npcand), then vxi_pprice_reset(&pr, &pd, 0)
//                (it reprices: pprdc1/2/3 write d of every variable)
//     (the first reset of a pass always sets the weights from the statuses)
//     q = vxi_pprice_choose(&pr, &pd, retry, &reason);
//       retry = 0 on the first call of an iteration, 1 on a further call of
//       the same iteration after the caller rejected the previous choice.
//       Reject for the rest of the iteration by a status mark (subtract 5
//       from cbas[q], restore it when the iteration ends); bit 0 of
//       colflags also works but every full repricing (pdrdc, pprdc1,
//       pprdc3, a full pprdc2, so also a reset in partial mode) clears it.
//       Bit 2 of colflags excludes a variable until the caller clears it.
//       q >= 0: enter q; its current reduced cost is pd.d[q]. In partial
//       mode d is written only for the variables a scan priced; the others
//       keep older values.
//       q < 0, reason PPRICE_NONE: every priceable variable was priced in
//         this iteration and none is attractive beyond pd.tol (against d as
//         held in devex mode, against d computed from y in partial mode).
//       q < 0, reason PPRICE_RESCAN: the partial structures ran out before
//         every variable was seen (method 3 bucket lists exhausted). Call
//         vxi_pprice_reset(&pr, &pd, 0) with current duals and call choose
//         again with retry = 1; right after a reset RESCAN does not recur.
//       q < 0, reason PPRICE_ERROR: null workspace or arrays (cbas, d; y in
//         partial mode); nothing was done.
//     bound swing of q (no basis change): nothing to call.
//     basis change (q entered in position r, p left): first record it in
//       cbas/rbas (q basic in r, p nonbasic with its new status), then
//       vxi_pprice_update(&pr, &pd, &pivot). In devex mode this updates the
//       weights and, when pivot.update_d is 1, the reduced costs of the
//       pivot row at the next choose (exact only while the costs of the
//       basic variables did not change, e.g. not on a phase-1 step that
//       changed the phase costs; there pass update_d = 0, recompute d and
//       call vxi_pprice_reset before the next choose).
//     In devex mode with no change pending (after a reset, or an update
//     with update_d = 0) choose scans d as it stands: it must be current.
//   vxi_pprice_free(&pr) (or let the destructor run). A new n or m needs a
//   new init.
// Method 3 also reads pd.eta (basis updates since the factorization, e.g.
// VXI_lu_eta_size) for its bucket promotion; pd.tol is the pricing
// tolerance already scaled for the phase (oscal, bigM) by the caller.
#pragma once

#include <vector>

struct spx_col_t;

// Reasons of vxi_pprice_choose.
enum {
  PPRICE_FOUND = 0,   // a variable was chosen
  PPRICE_NONE = 1,    // nothing attractive after pricing every variable
  PPRICE_RESCAN = 2,  // candidate structures exhausted: reset and choose again
  PPRICE_ERROR = 3    // unusable arguments (null workspace or arrays); nothing done
};

// Marker of a candidate-list position that holds no variable.
#define PPRICE_EMPTY (-2147483647 - 1)

// Bits of the per-variable flag words.
#define PPRICE_REJECTED 0x1
#define PPRICE_EXCLUDED 0x4

// Arrays of the pass, handed to every call (pointers only; cheap to fill).
struct primal_price_data_t {
  const int *cbas = nullptr;       // nt statuses
  const int *rbas = nullptr;       // m: variable of each basis position
  const double *lb = nullptr;      // nt bounds or null (then only statuses count)
  const double *ub = nullptr;
  double *d = nullptr;             // nt reduced costs, read and written
  const double *y = nullptr;       // m duals of the phase objective (partial pricing)
  const double *cost = nullptr;    // nt phase costs, null: all zero (phase 1)
  const spx_col_t *col = nullptr;  // nt columns, slacks included
  int *colflags = nullptr;         // nt flag words or null (PPRICE_REJECTED/EXCLUDED)
  int *nreject = nullptr;          // count of rejected variables or null; decreased
                                   // when a full repricing clears a rejection
  double tol = 1e-7;               // pricing tolerance, already scaled for the phase
  double droptol = 0.0;            // magnitude at or below which an entry counts as zero
  int phase1 = 0;                  // 1 while primal infeasibilities remain
  int eta = 0;                     // basis updates since the factorization (method 3)
};

// One basis change, for vxi_pprice_update. All values unoriented, i.e. as
// computed from the basis inverse: col_val at r equals alpha_rq, and so
// does the row entry at q.
struct primal_pivot_t {
  int r = -1;                      // pivot position
  int q = -1;                      // entering variable (now basic in r)
  int p = -1;                      // leaving variable (now nonbasic)
  double alpha_rq = 0.0;           // pivot element
  double dq = 0.0;                 // reduced cost of q before the pivot
  // Pivot row alpha_rj = (e_r' B^-1 A)_j of the old basis over the
  // variables; entries of basic variables, q and p are ignored (p's entry
  // is 1 by definition). row_count >= 0: packed row_ind/row_val, or with
  // row_indexed 1 the listed variables row_ind[k] over a dense array,
  // value row_val[row_ind[k]]; row_count -1: dense row_val[nt].
  int row_count = 0;
  const int *row_ind = nullptr;
  const double *row_val = nullptr;
  int row_indexed = 0;
  // Pivot column B^-1 a_q of the old basis by position (entry r is the
  // pivot). col_count >= 0: packed col_ind/col_val; -1: dense col_val[m].
  int col_count = -1;
  const int *col_ind = nullptr;
  const double *col_val = nullptr;
  // Weight rule 1 only: tau = B^-T (B^-1 a_q), dense m; without it rule 1
  // falls back to rule 2.
  const double *tau = nullptr;
  // 1: subtract the dual step dq/alpha_rq times the pivot row from d at the
  // next choose (devex); 0: the caller recomputes d and calls reset.
  int update_d = 1;
};

// Workspace of the pricing (fields named as the pass's record names them).
struct primal_pricing_t {
  int n = 0, m = 0, nt = 0;
  int stpedg = 2;       // 2 devex, anything else partial pricing
  int pprice = 2;       // weight rule after a pivot: 1, 3, else 2
  int ppartial = 2;     // partial method: 1, 2, 3 or -1
  int dualmode = 1;     // devex: 1 d fresh (full scan), 2 pivot-row change pending
  int pivj = -1;        // last choice

  // Devex.
  std::vector<double> pnorm;     // nt weights; basic: > 0 marks the reference framework
  int ncand = -1;                // length of the candidate list (-1 none)
  int candtop = 0;               // top score bucket
  double candthr[60] = {};       // ascending score thresholds
  int candj = -1;                // best candidate of the list
  int nrdcupd = 0;               // update work since the last weight reset
  int nfullprice = 0;            // full devex scans
  int nnormreset = 0;            // weight resets
  std::vector<int> updind;       // pending reduced-cost change (packed, subtracted)
  std::vector<double> updval;
  int nupd = 0;
  int updp = -1, updq = -1;      // leaving and entering variable of the pending change
  double updtheta = 0.0;         // dual step: d[p] becomes -updtheta, d[q] 0
  int stale = 0;                 // two changes piled up: next choose scans in full
  int wneed = 1;                 // weights not yet set from statuses

  // Shared: candidate list / order (devex list, partial order, or the next
  // links of the method-3 bucket lists), bucket numbers and scratch, marks.
  std::vector<int> candlist;     // nt
  std::vector<int> newcand;      // 2*nt
  std::vector<int> iwork;        // nt marks, zero between calls
  int scannedfull = 0;           // a full scan ran in this iteration
  int ndinf = 0;                 // attractive variables of the last full scan/repricing

  // Partial pricing.
  int ppstart = 0;               // where the next scan starts in candlist
  int ppend = 0;                 // method 2: window end; method 3: last count
  int ppround = 1;               // method 2: consecutive partial repricings
  int npcand = 0;                // minimum positions a scan passes before it may stop
  int bkhead[101] = {};          // method 3 bucket lists (-1 empty)
  int bktail[101] = {};
  int lists_full = 0;            // method 3: lists hold every variable priceable at repricing
  int lists_clean = 0;           // method 3: no temporary rejection mark at repricing
  int lists_iter = 0;            // method 3: iteration of the repricing
  int iterno = 0;                // iterations seen (choose calls with retry 0)
};

// Sizes the workspace for nt = n+m variables and sets the mode; ppartial 0
// or an unknown value becomes 2. ceps (the unscaled optimality tolerance)
// places the score thresholds. Returns 0, VXERR_ILLEGAL_NULL_POINTER,
// VXERR_INTERNAL_ERROR (bad sizes) or VXERR_OUT_OF_MEMORY.
int vxi_pprice_init(primal_pricing_t *ws, int n, int m, int stpedg, int pprice, int ppartial,
                    double ceps);
// Releases the arrays.
void vxi_pprice_free(primal_pricing_t *ws);

// Everything is fresh: devex schedules a full scan (weights = 1 restarts
// the reference framework: nonbasic 1, rule 3 column length, basic 0);
// partial pricing reprices from pd->y by its method. Returns the number of
// attractive variables the repricing found (devex: -1, nothing priced).
int vxi_pprice_reset(primal_pricing_t *ws, const primal_price_data_t *pd, int weights);

// Entering variable, or -1 with *reason (see the protocol above).
int vxi_pprice_choose(primal_pricing_t *ws, const primal_price_data_t *pd, int retry, int *reason);

// After a basis change recorded in cbas/rbas. Partial pricing reads only
// r, q, p and alpha_rq (checked) of the pivot. Returns 0, or
// VXERR_ILLEGAL_NULL_POINTER / VXERR_INTERNAL_ERROR on bad arguments
// (nothing changed then).
int vxi_pprice_update(primal_pricing_t *ws, const primal_price_data_t *pd,
                      const primal_pivot_t *pv);

// Restarts the devex reference framework from the statuses.
void vxi_pprice_reset_weights(primal_pricing_t *ws, const primal_price_data_t *pd);

// --- Routines of the pricing, usable on their own -------------------------

// Reduced costs of every variable from pd->y and pd->cost (0 for variables
// that are not priced); clears rejection marks. Returns the number of
// attractive variables.
int pdrdc(primal_pricing_t *ws, const primal_price_data_t *pd);

// Devex weight updates after a basis change (rules 1, 2, 3).
void pupdnorm1(primal_pricing_t *ws, const primal_price_data_t *pd, const primal_pivot_t *pv);
void pupdnorm2(primal_pricing_t *ws, const primal_price_data_t *pd, const primal_pivot_t *pv);
void pupdnorm3(primal_pricing_t *ws, const primal_price_data_t *pd, const primal_pivot_t *pv);

// Devex candidate list: full rebuild from d, incremental update (applies
// the pending change to d), and the choice from the list (sets candj).
void pdscanfull(primal_pricing_t *ws, const primal_price_data_t *pd);
void pdupdrdc(primal_pricing_t *ws, const primal_price_data_t *pd);
void pdscancandy(primal_pricing_t *ws, const primal_price_data_t *pd);

// Partial repricing (d of the priced variables and the candidate order).
// Each returns the number of attractive variables priced.
int pprdc1(primal_pricing_t *ws, const primal_price_data_t *pd);
int pprdc2(primal_pricing_t *ws, const primal_price_data_t *pd);
int pprdc3(primal_pricing_t *ws, const primal_price_data_t *pd);

// Partial scans; each leaves its choice in ws->pivj (-1 none) and returns
// the normalised reduced cost of the choice.
double pgetpj1(primal_pricing_t *ws, const primal_price_data_t *pd);
double pgetpj2(primal_pricing_t *ws, const primal_price_data_t *pd);
double pgetpj3(primal_pricing_t *ws, const primal_price_data_t *pd);
double pgetp0j(primal_pricing_t *ws, const primal_price_data_t *pd);
double ppscanfull(primal_pricing_t *ws, const primal_price_data_t *pd);
