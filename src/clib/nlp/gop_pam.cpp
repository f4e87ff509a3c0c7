// Global optimizer parameter block: creation with the defaults, copy, free.
#include "clib/nlp/gop_pam.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int kOutOfMemory = 2001;
constexpr int kNullPointer = 2010;
}  // namespace

int VXinitGOPPam(GOPPam **slot) {
  *slot = nullptr;
  GOPPam *p = static_cast<GOPPam *>(std::calloc(1, sizeof(GOPPam)));
  if (p == nullptr) return kOutOfMemory;
  p->gop_relopttol = 1e-5;
  p->gop_absopttol = 1e-6;
  p->spare_tol = 1e-5;
  p->gop_flttol = 1e-10;
  p->sol_list_tol = 0.05;
  p->gop_boxtol = 1e-6;
  p->gop_widtol = 1e-4;
  p->gop_deltatol = 1e-7;
  p->box_repeat_ratio = 0.6;
  p->prop_width_ratio = 0.9999;
  p->gop_bndlim = 1e10;
  p->gop_obj_threshold = -1e30;
  p->gop_bndlim_mode = 2;
  p->obj_upper_limit = 1e30;
  p->obj_lower_limit = -1e30;
  p->gop_printlevel = 1;
  p->opt_model_mode = 1;
  p->gop_optchkmd = 2;
  p->gop_branchmd = 5;
  p->gop_prelevel = 1022;
  p->gop_corelevel = 30;
  p->gop_postlevel = 14;
  p->gop_bbsrchmd = 1;
  p->gop_decompptmd = 1;
  p->gop_algreformmd = 18;
  p->local_opt_method = 4;
  p->gop_subout_mode = 1;
  p->gop_use_nlpsolve = 1;
  p->gop_lsolbranlim = -1;
  p->gop_quad_method = -1;
  p->gop_multilinear = 1;
  p->gop_lim_mode = 1;
  p->gop_linearz = -1;
  p->gop_conic_reform = 1;
  p->gop_timlim = -1.0;
  p->pseudo_timlim = -1.0;
  p->spare_limit = -1.0;
  p->gop_branch_limit = -1.0;
  p->gop_itrlim = -1.0;
  p->gop_itrlim_sim = -1.0;
  p->gop_itrlim_ipm = -1.0;
  p->gop_itrlim_nlp = -1.0;
  p->gop_sollim = -1;
  p->gop_num_threads = 1;
  *slot = p;
  return 0;
}

int VXcopyGOPPam(const GOPPam *src, GOPPam **dst) {
  if (src == nullptr || dst == nullptr) return kNullPointer;
  if (*dst == nullptr) {
    *dst = static_cast<GOPPam *>(std::malloc(sizeof(GOPPam)));
    if (*dst == nullptr) return kOutOfMemory;
  }
  if (*dst != src) std::memcpy(*dst, src, sizeof(GOPPam));
  return 0;
}

void VXfreeGOPPam(GOPPam **slot) {
  if (slot == nullptr) return;
  std::free(*slot);
  *slot = nullptr;
}
