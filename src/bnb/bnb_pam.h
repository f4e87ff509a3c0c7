// Branch-and-bound parameter block bnb_pam_t: every MIP and branch-and-price
// parameter, symmetry settings and VX_IPARAM_NLP_CONVEX, plus settings without
// a public parameter. One per environment, one copy per model.
#pragma once

struct bnb_pam_t {
  double mip_timlim; // VX_DPARAM_MIP_TIMLIM, VX_IPARAM_MIP_TIMLIM
  int mip_prelevel; // VX_IPARAM_MIP_PRELEVEL
  int mip_pre_elim_fill; // VX_IPARAM_MIP_PRE_ELIM_FILL
  int mip_prelevel_tree; // VX_IPARAM_MIP_PRELEVEL_TREE
  int mip_general_mode; // VX_IPARAM_MIP_GENERAL_MODE
  int mip_nodeselrule; // VX_IPARAM_MIP_NODESELRULE
  double mip_inttol; // VX_DPARAM_MIP_INTTOL
  double mip_relinttol; // VX_DPARAM_MIP_RELINTTOL
  double mip_relopttol; // VX_DPARAM_MIP_RELOPTTOL
  double mip_absopttol; // VX_DPARAM_MIP_ABSOPTTOL
  double mip_obj_threshold; // VX_DPARAM_MIP_OBJ_THRESHOLD
  double mip_minabsobjstep; // VX_DPARAM_MIP_MINABSOBJSTEP
  double mip_peropttol; // VX_DPARAM_MIP_PEROPTTOL
  double zero_tol;
  double bnb_zero_tol;
  double bnb_dbl_param_half;
  double mip_pseudocost_weigt; // VX_DPARAM_MIP_PSEUDOCOST_WEIGT
  double bnb_small_tol;
  double mip_redcostfix_cutoff; // VX_DPARAM_MIP_REDCOSTFIX_CUTOFF
  double mip_redcostfix_cutoff_tree; // VX_DPARAM_MIP_REDCOSTFIX_CUTOFF_TREE
  double mip_bigm_for_inttol; // VX_DPARAM_MIP_BIGM_FOR_INTTOL
  int mip_pseudocost_rule; // VX_IPARAM_MIP_PSEUDOCOST_RULE
  double mip_aopttimlim; // VX_DPARAM_MIP_AOPTTIMLIM, VX_IPARAM_MIP_AOPTTIMLIM
  double mip_lsoltimlim; // VX_DPARAM_MIP_LSOLTIMLIM, VX_IPARAM_MIP_LSOLTIMLIM
  int node_pool_size;
  int mip_maxcutpass_top; // VX_IPARAM_MIP_MAXCUTPASS_TOP
  int mip_maxcutpass_tree; // VX_IPARAM_MIP_MAXCUTPASS_TREE
  int mip_makecut_inactive_count; // VX_IPARAM_MIP_MAKECUT_INACTIVE_COUNT
  double mip_addcutper; // VX_DPARAM_MIP_ADDCUTPER
  double mip_addcutper_tree; // VX_DPARAM_MIP_ADDCUTPER_TREE
  double mip_addcutobjtol; // VX_DPARAM_MIP_ADDCUTOBJTOL
  int mip_topopt; // VX_IPARAM_MIP_TOPOPT
  int bnb_int_param_a;
  int mip_concurrent_topoptmode; // VX_IPARAM_MIP_CONCURRENT_TOPOPTMODE
  int mip_reopt; // VX_IPARAM_MIP_REOPT
  int bnb_int_param_b;
  int mip_concurrent_reoptmode; // VX_IPARAM_MIP_CONCURRENT_REOPTMODE
  double mip_abscuttol; // VX_DPARAM_MIP_ABSCUTTOL
  int mip_cutlevel_top; // VX_IPARAM_MIP_CUTLEVEL_TOP
  int mip_cutlevel_tree; // VX_IPARAM_MIP_CUTLEVEL_TREE
  int mip_cutdepth; // VX_IPARAM_MIP_CUTDEPTH
  int mip_cutfreq; // VX_IPARAM_MIP_CUTFREQ
  int mip_bascuts_donum; // VX_IPARAM_MIP_BASCUTS_DONUM
  int mip_aggcutlim_top; // VX_IPARAM_MIP_AGGCUTLIM_TOP
  int mip_aggcutlim_tree; // VX_IPARAM_MIP_AGGCUTLIM_TREE
  double mip_cutoffobj; // VX_DPARAM_MIP_CUTOFFOBJ
  int mip_usecutoffobj; // VX_IPARAM_MIP_USECUTOFFOBJ
  int mip_branchdir; // VX_IPARAM_MIP_BRANCHDIR
  int mip_strongbranchlevel; // VX_IPARAM_MIP_STRONGBRANCHLEVEL
  int mip_strongbranchdonum; // VX_IPARAM_MIP_STRONGBRANCHDONUM
  int mip_treereorderlevel; // VX_IPARAM_MIP_TREEREORDERLEVEL
  int mip_treereordermode; // VX_IPARAM_MIP_TREEREORDERMODE
  int mip_localbranchnum; // VX_IPARAM_MIP_LOCALBRANCHNUM
  int mip_heulevel; // VX_IPARAM_MIP_HEULEVEL
  int mip_heu_mode; // VX_IPARAM_MIP_HEU_MODE
  int mip_enum_heumode; // VX_IPARAM_MIP_ENUM_HEUMODE
  int mip_heu_drop_obj; // VX_IPARAM_MIP_HEU_DROP_OBJ
  double mip_branch_top_val_diff_weight; // VX_DPARAM_MIP_BRANCH_TOP_VAL_DIFF_WEIGHT
  int mip_use_cuts_heu; // VX_IPARAM_MIP_USE_CUTS_HEU
  int mip_fp_mode; // VX_IPARAM_MIP_FP_MODE
  int mip_fp_heu_mode; // VX_IPARAM_MIP_FP_HEU_MODE
  double mip_fp_weight; // VX_DPARAM_MIP_FP_WEIGHT
  int mip_fp_opt_method; // VX_IPARAM_MIP_FP_OPT_METHOD
  int mip_fp_projection; // VX_IPARAM_MIP_FP_PROJECTION
  double mip_fp_timlim; // VX_DPARAM_MIP_FP_TIMLIM
  int mip_fp_itrlim; // VX_IPARAM_MIP_FP_ITRLIM
  int mip_use_partialsol_level; // VX_IPARAM_MIP_USE_PARTIALSOL_LEVEL
  int mip_maxnum_mip_sol_storage; // VX_IPARAM_MIP_MAXNUM_MIP_SOL_STORAGE
  int mip_polish_num_branch_next; // VX_IPARAM_MIP_POLISH_NUM_BRANCH_NEXT
  int mip_polish_max_branch_count; // VX_IPARAM_MIP_POLISH_MAX_BRANCH_COUNT
  double mip_polish_alpha_target; // VX_DPARAM_MIP_POLISH_ALPHA_TARGET
  int mip_branchrule; // VX_IPARAM_MIP_BRANCHRULE
  int mip_printlevel; // VX_IPARAM_MIP_PRINTLEVEL
  int mip_preprintlevel; // VX_IPARAM_MIP_PREPRINTLEVEL
  int mip_solvertype; // VX_IPARAM_MIP_SOLVERTYPE
  double mip_heumintimlim; // VX_DPARAM_MIP_HEUMINTIMLIM, VX_IPARAM_MIP_HEUMINTIMLIM
  int mip_maxnonimp_cutpass; // VX_IPARAM_MIP_MAXNONIMP_CUTPASS
  double mip_cuttimlim; // VX_DPARAM_MIP_CUTTIMLIM, VX_IPARAM_MIP_CUTTIMLIM
  int mip_branch_prio; // VX_IPARAM_MIP_BRANCH_PRIO
  int mip_branch_limit; // VX_IPARAM_MIP_BRANCH_LIMIT
  double mip_itrlim; // VX_DPARAM_MIP_ITRLIM
  double mip_itrlim_sim; // VX_DPARAM_MIP_ITRLIM_SIM
  double mip_itrlim_ipm; // VX_DPARAM_MIP_ITRLIM_IPM
  double mip_itrlim_nlp; // VX_DPARAM_MIP_ITRLIM_NLP
  int mip_scaling_bound; // VX_IPARAM_MIP_SCALING_BOUND
  int mip_keepinmem; // VX_IPARAM_MIP_KEEPINMEM
  int nlp_convex; // VX_IPARAM_NLP_CONVEX
  double mip_lbigm; // VX_DPARAM_MIP_LBIGM
  double mip_delta; // VX_DPARAM_MIP_DELTA
  int mip_dual_solution; // VX_IPARAM_MIP_DUAL_SOLUTION
  double mip_switchfac_sim_ipm_iter; // VX_DPARAM_MIP_SWITCHFAC_SIM_IPM_ITER
  double mip_switchfac_sim_ipm_time; // VX_DPARAM_MIP_SWITCHFAC_SIM_IPM_TIME
  int mip_anodes_switch_df; // VX_IPARAM_MIP_ANODES_SWITCH_DF
  int mip_use_int_zero_tol; // VX_IPARAM_MIP_USE_INT_ZERO_TOL
  int mip_preheu_level; // VX_IPARAM_MIP_PREHEU_LEVEL
  int mip_preheu_pre_level; // VX_IPARAM_MIP_PREHEU_PRE_LEVEL
  int mip_preheu_print_level; // VX_IPARAM_MIP_PREHEU_PRINT_LEVEL
  int mip_preheu_tc_iterlim; // VX_IPARAM_MIP_PREHEU_TC_ITERLIM
  int mip_preheu_dfe_vstlim; // VX_IPARAM_MIP_PREHEU_DFE_VSTLIM
  int mip_preheu_var_seq; // VX_IPARAM_MIP_PREHEU_VAR_SEQ
  int flag_one;
  int mip_num_threads; // VX_IPARAM_MIP_NUM_THREADS
  int mip_concurrent_strategy; // VX_IPARAM_MIP_CONCURRENT_STRATEGY
  double bnp_infbnd; // VX_DPARAM_BNP_INFBND
  int bnp_level; // VX_IPARAM_BNP_LEVEL
  int bnp_print_level; // VX_IPARAM_BNP_PRINT_LEVEL
  double bnp_box_size; // VX_DPARAM_BNP_BOX_SIZE
  double bnp_col_lmt; // VX_DPARAM_BNP_COL_LMT
  double bnp_timlim; // VX_DPARAM_BNP_TIMLIM
  double bnp_itrlim_sim; // VX_DPARAM_BNP_ITRLIM_SIM
  double bnp_itrlim_ipm; // VX_DPARAM_BNP_ITRLIM_IPM
  double bnp_itrlim; // VX_DPARAM_BNP_ITRLIM
  int bnp_branch_limit; // VX_IPARAM_BNP_BRANCH_LIMIT
  int bnp_num_threads; // VX_IPARAM_BNP_NUM_THREADS
  double bnp_sub_itrlmt; // VX_DPARAM_BNP_SUB_ITRLMT
  int bnp_find_blk; // VX_IPARAM_BNP_FIND_BLK
  int bnp_prelevel; // VX_IPARAM_BNP_PRELEVEL
  int bnp_sub_state;
  int mip_para_sub; // VX_IPARAM_MIP_PARA_SUB
  int mip_para_itr_mode; // VX_IPARAM_MIP_PARA_ITR_MODE
  double mip_para_rnd_itrlmt; // VX_DPARAM_MIP_PARA_RND_ITRLMT
  double mip_para_init_node; // VX_DPARAM_MIP_PARA_INIT_NODE
  int mip_para_fp; // VX_IPARAM_MIP_PARA_FP
  int mip_para_fp_mode; // VX_IPARAM_MIP_PARA_FP_MODE
  int mip_perspective_reform; // VX_IPARAM_MIP_PERSPECTIVE_REFORM
  int mip_xsolver; // VX_IPARAM_MIP_XSOLVER
  int mip_bnb_try_bnp; // VX_IPARAM_MIP_BNB_TRY_BNP
  double work_weight_factor;
  double iter_cap_ratio;
  int find_symmetry_level; // VX_IPARAM_FIND_SYMMETRY_LEVEL
  int find_symmetry_print_level; // VX_IPARAM_FIND_SYMMETRY_PRINT_LEVEL
  int mip_symmetry_mode; // VX_IPARAM_MIP_SYMMETRY_MODE
  int mip_symmetry_nonz; // VX_IPARAM_MIP_SYMMETRY_NONZ
  int mip_fixinit_itrlim; // VX_IPARAM_MIP_FIXINIT_ITRLIM
  int mip_kbest_use_gop; // VX_IPARAM_MIP_KBEST_USE_GOP
  int mip_alldiff_method; // VX_IPARAM_MIP_ALLDIFF_METHOD
  int root_flag;
  int mip_sollim; // VX_IPARAM_MIP_SOLLIM
};

// Allocates the block with its starting values into *slot: 0 or 2001.
int VXinitBandBPam(bnb_pam_t **slot);
// Copies src into *dst, allocating *dst when it is NULL: 0, 2010 or 2001.
int VXcopyBandBPam(const bnb_pam_t *src, bnb_pam_t **dst);
// Frees the block and sets *slot to NULL.
void VXfreeBandBPam(bnb_pam_t **slot);
