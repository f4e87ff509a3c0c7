// NLP parameter block: creation with the defaults, copy, free.
#include "clib/nlp/nlp_pam.h"

int vxi_msw_get_default_prepmode(void) { return 273; }

#include <cstdlib>
#include <cstring>

namespace {
constexpr int kOutOfMemory = 2001;
constexpr int kNullPointer = 2010;
}  // namespace

int VXloadNLPPam(void *, nlp_pam_t **slot) {
  *slot = nullptr;
  nlp_pam_t *p = static_cast<nlp_pam_t *>(std::calloc(1, sizeof(nlp_pam_t)));
  if (p == nullptr) return kOutOfMemory;
  p->nlp_itrlmt = 2147483647;
  p->errlim_factor = 5;
  p->reserved_1 = 2;
  p->nlp_solver = 7;
  p->nlp_printlevel = 1;
  p->reserved_4 = 1e11;
  p->crash_penalty = 256.0;
  p->nlp_inf = 1e30;
  p->nlp_pstep_finitediff = 5e-7;
  p->zero_tol = 1e-10;
  p->reserved_5 = 2;
  p->max_retry = 6.0;
  p->nlp_iters_per_logline = 50;
  p->option_counter = 27;
  p->option_count = 27;
  p->nlp_feastol = 1e-6;
  p->nlp_redgtol = 1e-7;
  p->rtobjr = 1e-8;
  p->nlp_stall_itrlmt = 100;
  p->nlp_use_slp = 1;
  p->nlp_xsmode = 197152;
  p->rtbndt = 1e-7;
  p->nlp_ipm2grg = 1;
  p->nlp_use_sdp = 1;
  p->nlp_autoderiv = 2;
  p->nlp_quadchk = 1;
  p->nlp_conic_reform = 1;
  p->nlp_qp_reform_level = 31;
  p->nlp_startpoint = 1;
  p->nlp_maxlocalsearch = 5;
  p->nlp_conopt_ver = 3;
  p->nlp_maxsup = -1;
  p->nlp_msw_norm = 2;
  p->nlp_msw_maxpop = -1;
  p->nlp_msw_popsize = -1;
  p->nlp_msw_maxnoimp = -1;
  p->nlp_msw_filtmode = -1;
  p->nlp_msw_poxdist_thres = 0.01;
  p->nlp_msw_eucdist_thres = 0.001;
  p->nlp_msw_xnulrad_factor = 0.5;
  p->nlp_msw_xkktrad_factor = 0.85;
  p->nlp_maxlocalsearch_tree = 1;
  p->nlp_msw_num_threads = 1;
  p->nlp_msw_rg_seed = 1019;
  p->nlp_msw_prepmode = vxi_msw_get_default_prepmode();
  p->nlp_msw_rmapmode = -1;
  p->nlp_msw_overlap_ratio = 0.1;
  p->nlp_cutoffobj = -1e30;
  p->nlp_nlopt_algo = 25;
  p->nlp_enlambda = 10.0;
  *slot = p;
  return 0;
}

int VXcopyNLPPam(const nlp_pam_t *src, nlp_pam_t **dst) {
  if (src == nullptr || dst == nullptr) return kNullPointer;
  if (*dst == nullptr) {
    *dst = static_cast<nlp_pam_t *>(std::malloc(sizeof(nlp_pam_t)));
    if (*dst == nullptr) return kOutOfMemory;
  }
  if (*dst != src) std::memcpy(*dst, src, sizeof(nlp_pam_t));
  return 0;
}

void VXfreeNLPPam(nlp_pam_t **slot) {
  if (slot == nullptr) return;
  std::free(*slot);
  *slot = nullptr;
}
