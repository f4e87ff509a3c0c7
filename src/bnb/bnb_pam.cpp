// Branch-and-bound parameter block: creation with the starting values, copy, free.
#include "bnb/bnb_pam.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int kOutOfMemory = 2001;
constexpr int kNullPointer = 2010;
}  // namespace

int VXinitBandBPam(bnb_pam_t **slot) {
  *slot = nullptr;
  bnb_pam_t *p = static_cast<bnb_pam_t *>(std::calloc(1, sizeof(bnb_pam_t)));
  if (p == nullptr) return kOutOfMemory;
  p->mip_timlim = -1.0;
  p->mip_prelevel = 3070;
  p->mip_pre_elim_fill = 100;
  p->mip_prelevel_tree = 686;
  p->mip_general_mode = 2;
  p->mip_nodeselrule = 4;
  p->mip_inttol = 1e-06;
  p->mip_relinttol = 8e-06;
  p->mip_relopttol = 1e-06;
  p->mip_obj_threshold = -1e30;
  p->mip_peropttol = 1e-05;
  p->zero_tol = 1e-10;
  p->bnb_zero_tol = 1e-07;
  p->bnb_dbl_param_half = 0.5;
  p->mip_pseudocost_weigt = 6.25;
  p->bnb_small_tol = 1e-06;
  p->mip_redcostfix_cutoff = 0.99;
  p->mip_redcostfix_cutoff_tree = 0.9;
  p->mip_bigm_for_inttol = 1e8;
  p->mip_aopttimlim = -1.0;
  p->mip_lsoltimlim = -1.0;
  p->node_pool_size = 32000;
  p->mip_maxcutpass_top = 100;
  p->mip_maxcutpass_tree = 2;
  p->mip_makecut_inactive_count = 20;
  p->mip_addcutper = 0.75;
  p->mip_addcutper_tree = 0.75;
  p->mip_addcutobjtol = 1.5625e-05;
  p->bnb_int_param_a = 2;
  p->bnb_int_param_b = 2;
  p->mip_abscuttol = -1.0;
  p->mip_cutlevel_top = 57342;
  p->mip_cutlevel_tree = 53246;
  p->mip_cutdepth = 5;
  p->mip_cutfreq = 10;
  p->mip_bascuts_donum = 3;
  p->mip_aggcutlim_top = -1;
  p->mip_aggcutlim_tree = 3;
  p->mip_cutoffobj = 1e30;
  p->mip_strongbranchlevel = 10;
  p->mip_strongbranchdonum = 3;
  p->mip_treereorderlevel = 10;
  p->mip_treereordermode = 1;
  p->mip_heulevel = 3;
  p->mip_enum_heumode = 4;
  p->mip_branch_top_val_diff_weight = 1.0;
  p->mip_use_cuts_heu = -1;
  p->mip_fp_mode = -1;
  p->mip_fp_heu_mode = 1;
  p->mip_fp_weight = 1.0;
  p->mip_fp_timlim = 1800;
  p->mip_fp_itrlim = 500;
  p->mip_use_partialsol_level = 2;
  p->mip_maxnum_mip_sol_storage = 10;
  p->mip_polish_num_branch_next = 4000;
  p->mip_polish_max_branch_count = 2000;
  p->mip_polish_alpha_target = 0.6;
  p->mip_printlevel = 2;
  p->mip_maxnonimp_cutpass = 3;
  p->mip_cuttimlim = -1.0;
  p->mip_branch_limit = -1;
  p->mip_itrlim = -1.0;
  p->mip_itrlim_sim = -1.0;
  p->mip_itrlim_ipm = -1.0;
  p->mip_itrlim_nlp = -1.0;
  p->mip_scaling_bound = 10000;
  p->mip_keepinmem = 1;
  p->nlp_convex = 1;
  p->mip_lbigm = 100000.0;
  p->mip_delta = 1e-06;
  p->mip_switchfac_sim_ipm_iter = -1.0;
  p->mip_switchfac_sim_ipm_time = -1.0;
  p->mip_anodes_switch_df = 50000;
  p->mip_preheu_level = -1;
  p->mip_preheu_pre_level = 10;
  p->mip_preheu_tc_iterlim = 20000000;
  p->mip_preheu_dfe_vstlim = 200;
  p->mip_preheu_var_seq = -1;
  p->flag_one = 1;
  p->mip_num_threads = 1;
  p->mip_concurrent_strategy = -1;
  p->bnp_infbnd = 100000.0;
  p->bnp_level = 1;
  p->bnp_print_level = 2;
  p->bnp_col_lmt = -1.0;
  p->bnp_timlim = -1.0;
  p->bnp_itrlim_sim = -1.0;
  p->bnp_itrlim_ipm = -1.0;
  p->bnp_itrlim = -1.0;
  p->bnp_branch_limit = -1;
  p->bnp_num_threads = 1;
  p->bnp_sub_itrlmt = -1.0;
  p->bnp_find_blk = 1;
  p->bnp_sub_state = -1;
  p->mip_para_sub = 1;
  p->mip_para_itr_mode = 1;
  p->mip_para_rnd_itrlmt = 2.0;
  p->mip_para_init_node = -1.0;
  p->mip_para_fp = 1;
  p->mip_perspective_reform = 1;
  p->work_weight_factor = -1.0;
  p->iter_cap_ratio = -1.0;
  p->find_symmetry_level = -1;
  p->mip_symmetry_mode = -1;
  p->mip_symmetry_nonz = 50000;
  p->mip_fixinit_itrlim = -1;
  p->mip_alldiff_method = -1;
  p->mip_sollim = -1;
  *slot = p;
  return 0;
}

int VXcopyBandBPam(const bnb_pam_t *src, bnb_pam_t **dst) {
  if (src == nullptr || dst == nullptr) return kNullPointer;
  if (*dst == nullptr) {
    *dst = static_cast<bnb_pam_t *>(std::malloc(sizeof(bnb_pam_t)));
    if (*dst == nullptr) return kOutOfMemory;
  }
  if (*dst != src) std::memcpy(*dst, src, sizeof(bnb_pam_t));
  return 0;
}

void VXfreeBandBPam(bnb_pam_t **slot) {
  if (slot == nullptr) return;
  std::free(*slot);
  *slot = nullptr;
}
