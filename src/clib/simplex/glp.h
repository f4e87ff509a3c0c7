// The simplex work record glp_t: one linear program in computational form
// (structural columns plus one logical column per row), its basis, the LU
// engine handle, tolerances, counters, flag words and work arrays. Every
// simplex routine and every LU call takes it first.
#pragma once

#include <cstdint>

#include "clib/base/timer.h"
#include "clib/simplex/simplex_status.h"

struct VXmodel;
struct profiler_region_t;
struct profiler_counter_t;
struct rand_gen_t;
struct simhist_t;
struct clu_t;
struct glu_t;
struct slu_t;
struct xlu_t;
struct xhlu_t;
struct spx_list_t;
struct spx_dict_t;

// Work vector of the simplex: argument and result of every LU solve.
// count < 0: dense (val[i] is row i for i < m); count >= 0: packed entries
// ind[k], val[k] for k < count, in no particular order.
struct spvec_t {
  int count;
  int *ind;
  double *val;
  double *view;           // result array of a sparse-Markowitz backward solve
  int keep_sparse;        // backward solves into this vector stay sparse
  unsigned dense_results; // solves that left a dense result here
  unsigned sparse_results;// solves that left a packed result here
};
typedef spvec_t spx_svec_t;

// One column of the constraint matrix (or a logical column).
struct spx_col_t {
  int len;
  int *ind;   // 0-based row indices
  int *ind2;  // second index array, empty after the build
  double *val;
};

// A saved basis: the status of every variable (the cbas coding).
struct savedbas_t {
  int *cbas;  // n+m entries, NULL while nothing is saved
  int len;
  double objval;
  double iter;
  int nused;        // restores since it was last saved with a change
  int ncalls;       // restores in total
  int top;          // pivot-history top when saved
  int best;         // 1 for the best basis, 0 for the fallback basis
  double cond2est;  // estimates of the factor when saved
  double rcond;
};

// Number of sparse work vectors of the record.
#define GLP_NUM_WVEC 11
// Floor of the refactorization frequency.
#define GLP_REFACFRQ_MIN 50

// Index of the pivot-column work vector among wvec.
#define GLP_WVEC_PIVCOL 0

struct glp_t {
  char msg[256];

  double ilim;
  int prtfg;
  int dump_glp;
  int prtfg_hi;
  int palloc;
  int nScale;
  int badnum;
  int objsense;
  int m;
  int n;
  spx_col_t *col;
  int *cbeg;
  double *objv_bak;
  double *objv;
  double *objcoef;
  double *rhs;
  double *clb;
  double *cub;
  double *clb0;
  double *cub0;
  char *rtype;
  double *shift;
  int *shiftmask;
  int nshift;
  int xstat;
  double maxoc, minoc;
  double smaxoc, sminoc;
  double tobj;
  double objval;
  double dobjval;
  double tobj2;
  double dpobj;
  double objconst;
  double objconst0;
  double avgoc;
  double savgoc;
  double objinf;
  double pinfsum;
  double dinfsum;
  double dinfmax;
  double pinfmax;
  double pinfsum2;
  int *cbas;
  double *xval;
  double *rdc;
  spx_col_t *col2;
  int *rowwork;
  int *rbas;
  int *ilist[3];
  int ilist_len[3];
  double *rscal, *cscal;
  double rscal_norm, cscal_norm;
  double rsmean, csmean;
  double oscal;
  double *rhs1;
  double *dwork;
  spvec_t wvec[GLP_NUM_WVEC];
  double *dtmp;
  int *itmp;
  int *iwork2;
  int wfact;
  int evcount[20];
  int wfact_cnt[WFACT_COUNT];  // refactorization requests per WFACT code
  int nobasis;
  int nflip;
  int *fliplist;
  double iter;
  double iter0;
  double iter_carried;
  int nfct;       // factorizations so far (the refactorization counter)
  int fiter;      // iterations since the last refactorization
  int nupdates;   // LU updates since the last factorization
  int *intmark[3];
  int nintvio;
  int ndinf;
  int npinf;
  int pivi_xray, pivj_xray;
  double pivcoe;
  simhist_t *pivhist[2];
  int ndegen;
  int perturb;
  int pord;
  int dpswitch;
  double bndinf;
  double bndlim;
  double dinfthr;  // dual threshold
  int nnoimp, nworse;
  int refacfrq;
  int refacfrq_min;
  double reps;
  double reps0;
  double ceps;
  double ceps0;
  double mkweps;
  double cepsmin, cepsmax, repsmin, repsmax;
  double pvteps;
  double pvteps0;
  double pvtmin, pvtmax;
  double pvtbig, aijtol;
  int ratrange;   // current pivot-candidate range
  int ratrange0;  // VX_IPARAM_LP_RATRANGE it started from
  int nonz;
  int pprice, dprice;
  int stpedg;
  double *dnorm, *dnorm0;     // row weights (stpedg 1) and backup
  double *pweight, *pweight0; // variable weights (stpedg 2) and backup
  int dpickrow;
  double *cycc;
  double *passarr[11];
  char *rhsf;
  int rhscndmax;
  double pcolal_cnt;
  double bigM;
  int dphase;
  int ppartial;
  double pertmag;
  int *splist;
  double *spval;
  int numsp;
  VXmodel *model;
  double objrowv;
  int *flipmark;
  int crcflag;
  double tlim;
  lt_time_t t0;
  double dstep;
  int nswing_p, nswing_d;
  double *colwork;
  int ngdinf;
  int phist_on;
  profiler_region_t *profrec;
  profiler_counter_t *profcnt;

  // LU engine handles; only the one chosen by lu_core is set.
  clu_t *clu;
  glu_t *glu;
  slu_t *slu;
  xlu_t *xlu;
  xhlu_t *xhlu;

  rand_gen_t *rg;
  int intvio_mode;
  char mchar;
  double cond1est, cbnorm, ynorm, znorm, cond2est, cond4est;
  double rcond;
  double condGest;
  double bnorm1;
  int kcycle;
  double acond0;
  double acond1;
  uint64_t bhash;
  int tries_base, ntries;
  int *colflags;
  int state;
  int *colwork2;
  int i_LP_XMODE;
  int prof_bits;
  double pcolal;
  int maxmerge;
  double mergefact;
  double pertfact;
  double dynof;
  int dynobjmode;
  int lu_mode2;
  int lu_core;

  // Switch words derived from the flag words at build.
  int shift_reset, expand, shift_nb, shift_bb, oscal_ceps, dyn_reps2,
      scale_obj, keep_pertvals, calc_pivcn, rej_pivcn, no_cond_feastol,
      no_scale_postsolv, degen_yspace, scale_ceps_ynorm, dyn_pvteps,
      refact_on_dense, flip_ge_rows;
  int nz_histogram, alloc_objrow, enable_objrow, nz_ranks, assert_sprint,
      force_simplex, mark_ints, use_geoscal;
  int flt_tiny_pivc, flt_tiny_pivr, restore_bestbas;
  int basrecov, basrecov3, solver_mode, lu_kind;

  int i_LP_UMODE;
  int polish_itrlmt, polish_depth, polish_mode;
  int oprfree;

  // Shared by several services.
  int pivj, pivi, vleave;
  double mrat;
  int nreject, nexclude;
  int nloop;
  int ndshift;
  int albflag;
  int nbincol;
  savedbas_t fracbas;

  // LU layer and basis update.
  double pivot;        // pivot element of the pending update
  int jstat_old;       // entering variable's status before the pivot
  int rdc_pos;         // 1 when the entering reduced cost is positive
  int pivcol_cnt;      // entries of the pivot column, kept for engine 3
  int is_identity;     // the basis is the slack identity
  double clu_droptol;  // drop tolerance of the built-in engine
  double zero_tol;     // zero tolerance for computed vectors
  double avg_ftran_nz; // running average of forward-solve result counts
  double avg_btran_nz; // running average of backward-solve result counts
  int lu_update_type;  // copy of VX_IPARAM_LU_UPDATE_TYPE
  int prof_flags;      // bit 0: LU timing on
  int rejrow_countdown;
  int has_bestbas;
  savedbas_t fallbas;
  savedbas_t bestbas;
  int rank;            // rank found by the last factorization

  // Common simplex services.
  int leavestat;       // status given to the variable that left last
  int shiftcnt;        // removals of primal shifts while some were in force
  double repsinc, cepsinc;  // growth per call of the expanding tolerances
  int expcyc, expmax;  // expanding cycle length and number of cycles
  double *cycc0;       // cycc saved with the last saved basis
  double *rpert, *rpert0;   // primal row perturbation and its saved copy
  int pwreset;         // primal weight-reset marker
  int nnormreset;      // pricing-weight resets
  int wide_objrange;   // objective rescaling found a wide cost range
  int nintcol, nbin_marked, ngencol;  // integer marks of the last marking
  int fracbest;        // smallest fractional count seen while polishing
  double minrat;       // step length of the last primal ratio test
  int hiuflag;         // phase-1 mode flag
  int nrolls;          // rollbacks of the last recovery by rollback
  int lu_iinfo[2];     // engine information 21502 and 21503 after a refactorization
  int npcand;          // pivot candidates of the engine at the last refactorization
  int fiter2;          // second per-refactorization counter
  double prg[4];       // progress values reset after a basis recovery
  int prgcnt;          // progress counter reset after a basis recovery
  int bas_replaced;    // the basis was replaced as a whole
  int (*dynobjfn)(glp_t *glp);  // dynamic objective routine while polishing
  int nfrac;           // fractional count of the last dynamic-objective call
  int pupdmark;        // marker of the primal pass

  // Primal progress monitor and perturbation of the basic values.
  double ptval;        // perturbation size
  int npert;           // perturbations so far
  double bestpinf;     // smallest infeasibility sum seen (1e30 at the start)
  int bestnpinf;       // smallest infeasibility count seen
  double bestobj;      // best phase objective seen
  double bestdinf;     // smallest dual infeasibility sum seen
  double pinfref;      // infeasibility sum of the last progress check
  double lastobj;      // phase objective of the last progress check
  double lastdinf;     // dual infeasibility sum of the last progress check
  int ndinfprev;       // dual infeasibility count of the last progress check
  double progabs;      // absolute progress threshold
  double progrel;      // relative progress threshold
  double pinfeps;      // sum of the primal infeasibilities above reps
  double objint;       // phase objective value
  double *rhspert;     // row-space image of the perturbation (m values), owned by the pass
  double pertsumsq;    // squared norm of rhspert
  double toldeg;       // degenerate iterations in total
  double olddeg;       // toldeg at the last checkpoint
  double olditer;      // iter at the last checkpoint
  simhist_t *proghist; // ring of the progress checks, owned by the pass
  int nimprove;        // improving checks in a row
  double minopttol;    // floor of the optimality tolerance
  double cepsbase;     // optimality tolerance the pass returns to

  // Dual iteration state.
  int nfixbas;         // basic fixed structural variables of the dual pass
  int toupper;         // leaving variable goes to its upper bound (1), lower (0), undecided (-1)
  int pivinext;        // position the next phase-2 row choice tries first (-1 none)
  int degflag;         // last dual iteration degenerate (phase 3: degenerate ones in a row)
  double pivrowcoe;    // pivot element as the pivot row gave it
  double nfliptot;     // bound flips of the long-step ratio tests in total
  int dinfup_cnt;      // dual infeasibilities (phase 2: shifts) with too high a reduced cost
  int dinflo_cnt;      // the same with too low a reduced cost
  int dphase1_kind;    // dual phase 1: 0 the pass default, 1 auxiliary box problem,
                       //   2 slope walk on the phase-1 values rhs1p1

  // Zero-reduced-cost list and polishing dictionaries (zero_rc.h).
  spx_list_t *djlist;       // rdc addresses of nonbasic zero-reduced-cost variables
  spx_dict_t *djnul_tree;   // rdc addresses with |rdc| at most the tolerance
  spx_dict_t *djpos_tree;   // rdc addresses with |rdc| above it
  spx_dict_t *xbint_tree;   // cbas addresses of binary columns not basic-and-fractional
  spx_dict_t *xbfrac_tree;  // cbas addresses of basic fractional binary columns
  int dpickrow_set;  // nonzero: dpickrow was chosen by the caller and the dual pass keeps it;
                     //   0: the pass starts from its default row-choice mode
};

// Environment and model of a work record (no solver path uses them).
struct VXenv *VXI_spx_getenv(glp_t *glp);
VXmodel *VXI_spx_getmod(glp_t *glp);
