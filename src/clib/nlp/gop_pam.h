// Global optimizer parameter block GOPPam: tolerances, limits, strategy
// switches and print level of the global box branch and bound, plus working
// fields the global search writes. One per environment, one copy per model.
#pragma once

struct GOPPam {
  double gop_relopttol; // VX_DPARAM_GOP_RELOPTTOL
  double gop_absopttol; // VX_DPARAM_GOP_ABSOPTTOL
  double spare_tol;
  double gop_flttol; // VX_DPARAM_GOP_FLTTOL
  double sol_list_tol;
  double gop_boxtol; // VX_DPARAM_GOP_BOXTOL
  double gop_widtol; // VX_DPARAM_GOP_WIDTOL
  double gop_deltatol; // VX_DPARAM_GOP_DELTATOL
  double spare_dbl;
  double box_repeat_ratio;
  double prop_width_ratio;
  double gop_bndlim; // VX_DPARAM_GOP_BNDLIM
  double gop_obj_threshold; // VX_DPARAM_GOP_OBJ_THRESHOLD
  int gop_bndlim_mode; // VX_IPARAM_GOP_BNDLIM_MODE
  double obj_upper_limit;
  double obj_lower_limit;
  int gop_printlevel; // VX_IPARAM_GOP_PRINTLEVEL
  int opt_model_mode; // VX_IPARAM_GOP_OPT_MODE
  int gop_optchkmd; // VX_IPARAM_GOP_OPTCHKMD
  int gop_branchmd; // VX_IPARAM_GOP_BRANCHMD
  int gop_maxwidmd; // VX_IPARAM_GOP_MAXWIDMD
  int gop_prelevel; // VX_IPARAM_GOP_PRELEVEL
  int gop_corelevel; // VX_IPARAM_GOP_CORELEVEL
  int gop_postlevel; // VX_IPARAM_GOP_POSTLEVEL
  int gop_bbsrchmd; // VX_IPARAM_GOP_BBSRCHMD
  int gop_decompptmd; // VX_IPARAM_GOP_DECOMPPTMD
  int gop_algreformmd; // VX_IPARAM_GOP_ALGREFORMMD
  int gop_relbrndmd; // VX_IPARAM_GOP_RELBRNDMD
  int gop_lpsopt; // VX_IPARAM_GOP_LPSOPT
  int local_opt_method;
  int in_gop_solve;
  int gop_depth;
  int gop_heu_mode; // VX_IPARAM_GOP_HEU_MODE
  int gop_subout_mode; // VX_IPARAM_GOP_SUBOUT_MODE
  int gop_use_nlpsolve; // VX_IPARAM_GOP_USE_NLPSOLVE
  int gop_lsolbranlim; // VX_IPARAM_GOP_LSOLBRANLIM
  int gop_quadmd; // VX_IPARAM_GOP_QUADMD
  int gop_quad_method; // VX_IPARAM_GOP_QUAD_METHOD
  int gop_multilinear; // VX_IPARAM_GOP_MULTILINEAR
  int gop_lim_mode; // VX_IPARAM_GOP_LIM_MODE
  int gop_linearz; // VX_IPARAM_GOP_LINEARZ
  int gop_conic_reform; // VX_IPARAM_GOP_CONIC_REFORM
  int gop_cminlp; // VX_IPARAM_GOP_CMINLP
  double gop_timlim; // VX_DPARAM_GOP_TIMLIM, VX_IPARAM_GOP_TIMLIM
  double pseudo_timlim;
  double spare_limit;
  double gop_branch_limit; // VX_DPARAM_GOP_BRANCH_LIMIT, VX_IPARAM_GOP_BRANCH_LIMIT
  double gop_itrlim; // VX_DPARAM_GOP_ITRLIM
  double gop_itrlim_sim; // VX_DPARAM_GOP_ITRLIM_SIM
  double gop_itrlim_ipm; // VX_DPARAM_GOP_ITRLIM_IPM
  double gop_itrlim_nlp; // VX_DPARAM_GOP_ITRLIM_NLP
  int gop_sollim; // VX_IPARAM_GOP_SOLLIM
  int gop_num_threads; // VX_IPARAM_GOP_NUM_THREADS
  int gop_working_mark;  // working-model mark tested with the activity marks
};

// Allocates the block with its defaults into *slot: 0 or 2001.
int VXinitGOPPam(GOPPam **slot);
// Copies src into *dst, allocating *dst when it is NULL: 0, 2010 or 2001.
int VXcopyGOPPam(const GOPPam *src, GOPPam **dst);
// Frees the block and sets *slot to NULL.
void VXfreeGOPPam(GOPPam **slot);
