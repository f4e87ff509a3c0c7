// Simplex parameter block splex_pam_t: presolve and limits of the LP solvers,
// pricing and tolerances, barrier tolerances, LU settings, threads and modes,
// and the solver-activity marks of a model. One per environment, one copy
// per model.
#pragma once

struct splex_pam_t {
  int prelevel; // VX_IPARAM_LP_PRELEVEL
  int preelimfill; // VX_IPARAM_SOLVER_PRE_ELIM_FILL
  double itrlmt; // VX_DPARAM_LP_ITRLMT, VX_IPARAM_LP_ITRLMT
  int oprfree; // VX_IPARAM_LP_OPRFREE
  int palloc; // VX_IPARAM_LP_PALLOC
  int refacfrq; // VX_IPARAM_SPLEX_REFACFRQ
  int prepmode;
  int prepctl1;
  int prepctl2;
  int prepctl3;
  int prepctl4;
  int scale; // VX_IPARAM_LP_SCALE
  int ppricing; // VX_IPARAM_SPLEX_PPRICING
  int dpricing; // VX_IPARAM_SPLEX_DPRICING
  int ppartial; // VX_IPARAM_LP_PPARTIAL
  int dpswitchflg; // VX_IPARAM_LP_DPSWITCH
  double infinity; // VX_DPARAM_LP_INFINITY
  double bndinf; // VX_DPARAM_LP_BNDINF
  double pertfeastol; // VX_DPARAM_SOLVER_PERT_FEASTOL
  double feastol; // VX_DPARAM_SOLVER_FEASTOL
  double opttol; // VX_DPARAM_SOLVER_OPTTOL
  double minfeastol; // VX_DPARAM_LP_MIN_FEASTOL
  double minopttol; // VX_DPARAM_LP_MIN_OPTTOL
  double maxfeastol; // VX_DPARAM_LP_MAX_FEASTOL
  double maxopttol; // VX_DPARAM_LP_MAX_OPTTOL
  double minpivtol; // VX_DPARAM_LP_MIN_PIVTOL
  double maxpivtol; // VX_DPARAM_LP_MAX_PIVTOL
  double pivzerotol; // VX_DPARAM_LP_PIV_ZEROTOL
  double pivbigtol; // VX_DPARAM_LP_PIV_BIGTOL
  double aijzerotol; // VX_DPARAM_LP_AIJ_ZEROTOL
  int ratrange; // VX_IPARAM_LP_RATRANGE
  double bigm; // VX_DPARAM_LP_BIGM
  int prtfg; // VX_IPARAM_LP_PRTFG
  int iusol; // VX_IPARAM_SOLVER_IUSOL
  int restart; // VX_IPARAM_SOLVER_RESTART
  int usecutoffval; // VX_IPARAM_SOLVER_USECUTOFFVAL
  double cutoffval; // VX_DPARAM_SOLVER_CUTOFFVAL
  int printlevel; // VX_IPARAM_LP_PRINTLEVEL
  double callbackfreq; // VX_DPARAM_CALLBACKFREQ
  int bigmraised;
  int spxflags;
  int ctxmark1;
  int submodel;
  int ctxmark2;
  int ctxmark3;
  int dualmodel;
  int ctxmark4;
  int ctxmark5;
  int ctxmark6;
  int ctxmark7;
  int ctxmark8;
  void * ctxword1;
  void * ctxword2;
  int allowbreak; // VX_IPARAM_ALLOW_CNTRLBREAK
  int ipmsol; // VX_IPARAM_SOLVER_IPMSOL
  int chkerrors; // VX_IPARAM_CHECK_FOR_ERRORS
  int barsolver; // VX_IPARAM_BARRIER_SOLVER
  int probtosolve; // VX_IPARAM_PROB_TO_SOLVE
  int reoptreset;
  int dratio; // VX_IPARAM_LP_DRATIO
  int mpsobjwrite; // VX_IPARAM_MPS_OBJ_WRITESTYLE
  int dualphase; // VX_IPARAM_SPLEX_DUAL_PHASE
  int pphase0;
  int allocmode;
  int sprintsub; // VX_IPARAM_LP_SPRINT_SUB
  int concurrentopt; // VX_IPARAM_SOLVER_CONCURRENT_OPTMODE
  double ipmtolinfeas; // VX_DPARAM_IPM_TOL_INFEAS
  double ipmcotolinfeas; // VX_DPARAM_IPM_CO_TOL_INFEAS
  double ipmtolpath; // VX_DPARAM_IPM_TOL_PATH
  double ipmcotolpfeas; // VX_DPARAM_IPM_CO_TOL_PFEAS
  double ipmtolpfeas; // VX_DPARAM_IPM_TOL_PFEAS
  double ipmtolrelstep; // VX_DPARAM_IPM_TOL_REL_STEP
  double ipmtolpsafe; // VX_DPARAM_IPM_TOL_PSAFE
  double ipmtoldfeas; // VX_DPARAM_IPM_TOL_DFEAS
  double ipmcotoldfeas; // VX_DPARAM_IPM_CO_TOL_DFEAS
  double ipmtoldsafe; // VX_DPARAM_IPM_TOL_DSAFE
  double ipmtolmured; // VX_DPARAM_IPM_TOL_MU_RED
  double ipmcotolmured; // VX_DPARAM_IPM_CO_TOL_MU_RED
  double ipmbasreltols; // VX_DPARAM_IPM_BASIS_REL_TOL_S
  double ipmbastols; // VX_DPARAM_IPM_BASIS_TOL_S
  double ipmbastolx; // VX_DPARAM_IPM_BASIS_TOL_X
  double ipmbilutol; // VX_DPARAM_IPM_BI_LU_TOL_REL_PIV
  int ipmthreads; // VX_IPARAM_IPM_NUM_THREADS
  int ipmmaxiter; // VX_IPARAM_IPM_MAX_ITERATIONS
  int ipmoffcol; // VX_IPARAM_IPM_OFF_COL_TRH
  int ipmchkconvex; // VX_IPARAM_IPM_CHECK_CONVEXITY
  int lucandits; // VX_IPARAM_LU_NUM_CANDITS
  int lumaxupd; // VX_IPARAM_LU_MAX_UPDATES
  int luprint; // VX_IPARAM_LU_PRINT_LEVEL
  int luupdtype; // VX_IPARAM_LU_UPDATE_TYPE
  int lumode; // VX_IPARAM_LU_MODE
  int lupivmod; // VX_IPARAM_LU_PIVMOD
  double lueps; // VX_DPARAM_LU_EPS_DIAG
  double luepsnonz; // VX_DPARAM_LU_EPS_NONZ
  double lupivabs; // VX_DPARAM_LU_EPS_PIVABS
  double lupivrel; // VX_DPARAM_LU_EPS_PIVREL
  double lurcond; // VX_DPARAM_LU_INI_RCOND
  double luspvupd; // VX_DPARAM_LU_SPVTOL_UPDATE
  double luspvftran; // VX_DPARAM_LU_SPVTOL_FTRAN
  double luspvbtran; // VX_DPARAM_LU_SPVTOL_BTRAN
  int useexternal; // VX_IPARAM_SPLEX_USE_EXTERNAL
  int decomptype; // VX_IPARAM_DECOMPOSITION_TYPE
  int findblock; // VX_IPARAM_FIND_BLOCK
  int fmtissql; // VX_IPARAM_FMT_ISSQL
  int copymode; // VX_IPARAM_COPY_MODE
  int sbdthreads; // VX_IPARAM_SBD_NUM_THREADS
  int numthreads; // VX_IPARAM_NUM_THREADS
  int mtmode; // VX_IPARAM_MULTITHREAD_MODE
  int proflevel; // VX_IPARAM_PROFILER_LEVEL
  int instreadmode; // VX_IPARAM_INSTRUCT_READMODE
  int instsubout; // VX_IPARAM_INSTRUCT_SUBOUT
  int xmode; // VX_IPARAM_LP_XMODE
  int pcolalfactor; // VX_IPARAM_LP_PCOLAL_FACTOR
  int maxmerge; // VX_IPARAM_LP_MAXMERGE
  double pertfact; // VX_DPARAM_LP_PERTFACT
  double dynobjfact; // VX_DPARAM_LP_DYNOBJFACT
  int solpoollim; // VX_IPARAM_SOLPOOL_LIM
  int solvermode; // VX_IPARAM_SOLVER_MODE
  int dynobjmode; // VX_IPARAM_LP_DYNOBJMODE
  double mergefact; // VX_DPARAM_LP_MERGEFACT
  int lucore; // VX_IPARAM_LU_CORE
  int umode; // VX_IPARAM_LP_UMODE
  int sprintmaxpass; // VX_IPARAM_LP_SPRINT_MAXPASS
  int sprintcolfact; // VX_IPARAM_LP_SPRINT_COLFACT
  int basrecov; // VX_IPARAM_LP_BASRECOV_METHOD
  int polishitrlmt; // VX_IPARAM_LP_BASPOLISH_ITRLMT
  int polishdepth; // VX_IPARAM_LP_BASPOLISH_DEPTH
  int polishmode; // VX_IPARAM_LP_BASPOLISH_MODE
  // Working-copy marks read by the model store
  int cuts_in_solution;  // MIP routes: include the cut pool in dual getters
  int bnp_mark;
  int work_mark;
  int dual_mark;
  int multistart_mark;
  int stoch_mark;
  int ga_mark;
  int prealg_mark;
  void *work_ptr1;
  void *work_ptr2;
};

// Allocates a zeroed block with its initial values into *block: 0 or 2001.
// The first argument is not used.
int VXloadSplexPam(void *unused, splex_pam_t **block);
// Copies src into *dst, allocating *dst when it is NULL: 0, 2010 or 2001.
int VXcopySplexPam(const splex_pam_t *src, splex_pam_t **dst);
// Frees the block and sets *block to NULL.
void VXfreeSplexPam(splex_pam_t **block);
