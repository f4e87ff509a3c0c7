// NLP parameter block nlp_pam_t: settings of the CONOPT binding, the SLP
// crash, the multistart search, the NLopt route and the nonlinear
// preparations. One per environment, one copy per model.
#pragma once

struct nlp_pam_t {
  double nlp_itrlmt; // VX_DPARAM_NLP_ITRLMT, VX_IPARAM_NLP_ITRLMT
  int errlim_factor;
  int reserved_0;
  int reserved_1;
  int reserved_2;
  double reserved_3;
  int nlp_solver; // VX_IPARAM_NLP_SOLVER
  int nlp_printlevel; // VX_IPARAM_NLP_PRINTLEVEL
  int nlp_solve_as_lp; // VX_IPARAM_NLP_SOLVE_AS_LP
  int nlp_prelevel; // VX_IPARAM_NLP_PRELEVEL
  double reserved_4;
  double crash_penalty;
  double nlp_inf; // VX_DPARAM_NLP_INF
  double nlp_pstep_finitediff; // VX_DPARAM_NLP_PSTEP_FINITEDIFF
  double zero_tol;
  int nlp_deriv_difftype; // VX_IPARAM_NLP_DERIV_DIFFTYPE
  int reserved_5;
  double max_retry; // VX_IPARAM_NLP_MAX_RETRY
  int nlp_subsolver; // VX_IPARAM_NLP_SUBSOLVER
  int nlp_use_varno_crash; // VX_IPARAM_NLP_USE_VARNO_CRASH
  int nlp_iters_per_logline; // VX_IPARAM_NLP_ITERS_PER_LOGLINE
  int option_counter;
  int option_count;
  double nlp_feastol; // VX_DPARAM_NLP_FEASTOL
  double nlp_redgtol; // VX_DPARAM_NLP_REDGTOL
  double rtobjr;
  int nlp_stall_itrlmt; // VX_IPARAM_NLP_STALL_ITRLMT
  int nlp_use_crash; // VX_IPARAM_NLP_USE_CRASH
  int nlp_use_steepedge; // VX_IPARAM_NLP_USE_STEEPEDGE
  int nlp_use_slp; // VX_IPARAM_NLP_USE_SLP
  int nlp_use_selconeval; // VX_IPARAM_NLP_USE_SELCONEVAL
  int nlp_xsmode; // VX_IPARAM_NLP_XSMODE
  double rtbndt;
  int nlp_ipm2grg; // VX_IPARAM_NLP_IPM2GRG
  int nlp_use_sdp; // VX_IPARAM_NLP_USE_SDP
  int nlp_linearz; // VX_IPARAM_NLP_LINEARZ
  int nlp_linearz_zq_consistent; // VX_IPARAM_NLP_LINEARZ_ZQ_CONSISTENT
  int nlp_linearity; // VX_IPARAM_NLP_LINEARITY
  int nlp_autoderiv; // VX_IPARAM_NLP_AUTODERIV
  int nlp_autohess; // VX_IPARAM_NLP_AUTOHESS
  int nlp_quadchk; // VX_IPARAM_NLP_QUADCHK
  int nlp_conic_reform; // VX_IPARAM_NLP_CONIC_REFORM
  int nlp_qp_reform_level; // VX_IPARAM_NLP_QP_REFORM_LEVEL
  int nlp_qp_refining; // VX_IPARAM_NLP_QP_REFINING
  int nlp_startpoint; // VX_IPARAM_NLP_STARTPOINT
  int nlp_convexrelax; // VX_IPARAM_NLP_CONVEXRELAX
  int convex_flag;
  int nlp_cr_alg_reform; // VX_IPARAM_NLP_CR_ALG_REFORM
  int nlp_maxlocalsearch; // VX_IPARAM_NLP_MAXLOCALSEARCH
  int nlp_feaschk; // VX_IPARAM_NLP_FEASCHK
  int nlp_conopt_ver; // VX_IPARAM_NLP_CONOPT_VER
  int nlp_maxsup; // VX_IPARAM_NLP_MAXSUP
  int nlp_msw_solidx; // VX_IPARAM_NLP_MSW_SOLIDX
  int nlp_msw_norm; // VX_IPARAM_NLP_MSW_NORM
  int nlp_msw_maxpop; // VX_IPARAM_NLP_MSW_MAXPOP
  int nlp_msw_popsize; // VX_IPARAM_NLP_MSW_POPSIZE
  int nlp_msw_maxnoimp; // VX_IPARAM_NLP_MSW_MAXNOIMP
  int nlp_msw_filtmode; // VX_IPARAM_NLP_MSW_FILTMODE
  double nlp_msw_poxdist_thres; // VX_DPARAM_NLP_MSW_POXDIST_THRES
  double nlp_msw_eucdist_thres; // VX_DPARAM_NLP_MSW_EUCDIST_THRES
  double nlp_msw_xnulrad_factor; // VX_DPARAM_NLP_MSW_XNULRAD_FACTOR
  double nlp_msw_xkktrad_factor; // VX_DPARAM_NLP_MSW_XKKTRAD_FACTOR
  int partialsol_level; // VX_IPARAM_SOLVER_PARTIALSOL_LEVEL
  int nlp_maxlocalsearch_tree; // VX_IPARAM_NLP_MAXLOCALSEARCH_TREE
  int nlp_msw_num_threads; // VX_IPARAM_NLP_MSW_NUM_THREADS
  int nlp_msw_rg_seed; // VX_IPARAM_NLP_MSW_RG_SEED
  int nlp_msw_prepmode; // VX_IPARAM_NLP_MSW_PREPMODE
  int nlp_msw_rmapmode; // VX_IPARAM_NLP_MSW_RMAPMODE
  double nlp_msw_overlap_ratio; // VX_DPARAM_NLP_MSW_OVERLAP_RATIO
  double nlp_cutoffobj; // VX_DPARAM_NLP_CUTOFFOBJ
  int nlp_usecutoffobj; // VX_IPARAM_NLP_USECUTOFFOBJ
  int nlp_nlopt_algo; // VX_IPARAM_NLP_NLOPT_ALGO
  double nlp_enlambda; // VX_DPARAM_NLP_ENLAMBDA
};

// Default preparation mode of the multistart search.
int vxi_msw_get_default_prepmode(void);

// Allocates the block with its defaults into *slot: 0 or 2001. The first
// argument is not used.
int VXloadNLPPam(void *unused, nlp_pam_t **slot);
// Copies src into *dst, allocating *dst when it is NULL: 0, 2010 or 2001.
int VXcopyNLPPam(const nlp_pam_t *src, nlp_pam_t **dst);
// Frees the block and sets *slot to NULL.
void VXfreeNLPPam(nlp_pam_t **slot);
