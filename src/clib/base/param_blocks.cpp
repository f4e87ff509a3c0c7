// Solver and common parameter blocks, the barrier defaults of the simplex
// block, and the environment's base print level.
#include "clib/base/param_blocks.h"
#include "clib/mosek/mosek_conn.h"

#include <cstdlib>
#include <cstring>

#include "bnb/bnb_pam.h"
#include "clib/base/env.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/splex_pam.h"

namespace {
constexpr int kOutOfMemory = 2001;
constexpr int kNullPointer = 2010;
}  // namespace

int VXloadSolverPam(solver_pam_t **slot) {
  *slot = nullptr;
  auto *p = static_cast<solver_pam_t *>(std::calloc(1, sizeof(solver_pam_t)));
  if (p == nullptr) return kOutOfMemory;
  p->timlmt = -1.0;
  p->tuner_print_level = 1;
  p->method = 0;
  p->dualsol = 1;
  p->xsolver_log_level = 0;
  *slot = p;
  return 0;
}

int VXinitCommonPam(common_pam_t **slot) {
  *slot = nullptr;
  auto *p = static_cast<common_pam_t *>(std::calloc(1, sizeof(common_pam_t)));
  if (p == nullptr) return kOutOfMemory;
  p->samp_ncm_method = 5;
  p->samp_ncm_dstorage = -1;
  p->samp_ncm_cutobj = -1e30;
  p->samp_cdsinc = 1e-6;
  p->samp_scale = 0;
  p->samp_ncm_iterlim = 100;
  p->samp_ncm_opttol = 1e-7;
  p->samp_cdsmax = 0.01;
  p->samp_num_threads = 0;
  p->samp_rg_buffer_size = 0;
  p->default_seed = 1031;
  *slot = p;
  return 0;
}

int VXloadIPMPam(pVXenv env, splex_pam_t *b) {
  if (b == nullptr) return 0;
  b->ipmtolinfeas = 1e-10;
  b->ipmcotolinfeas = 1e-10;
  b->ipmtolpath = 1e-8;
  b->ipmcotolpfeas = 1e-8;
  b->ipmtolpfeas = 1e-8;
  b->ipmtolrelstep = 0.9999;
  b->ipmtolpsafe = 1.0;
  b->ipmtoldfeas = 1e-8;
  b->ipmcotoldfeas = 1e-8;
  b->ipmtoldsafe = 1.0;
  b->ipmtolmured = 1e-16;
  b->ipmcotolmured = 1e-8;
  b->ipmbasreltols = 1e-12;
  b->ipmbastols = 1e-7;
  b->ipmbastolx = 1e-7;
  b->ipmbilutol = 0.01;
  b->ipmoffcol = 40;
  b->ipmmaxiter = 1000;
  b->ipmchkconvex = 1;
  // A loaded MOSEK overrides the tolerances with its own defaults.
  VXI_mosek_defpar(env, b);
  return 0;
}

int VXcopySolverPam(const solver_pam_t *src, solver_pam_t **dst) {
  if (src == nullptr || dst == nullptr) return kNullPointer;
  if (*dst == nullptr) {
    *dst = static_cast<solver_pam_t *>(std::malloc(sizeof(solver_pam_t)));
    if (*dst == nullptr) return kOutOfMemory;
  }
  if (*dst != src) std::memcpy(*dst, src, sizeof(solver_pam_t));
  return 0;
}

void VXfreeSolverPam(solver_pam_t **slot) {
  if (slot == nullptr) return;
  std::free(*slot);
  *slot = nullptr;
}

void VXfreeCommonPam(common_pam_t **slot) {
  if (slot == nullptr) return;
  std::free(*slot);
  *slot = nullptr;
}

void VXI_getenv_base_printlevel(pVXenv env, int *level) {
  if (env == nullptr || level == nullptr) return;
  if (env->splex_pam != nullptr && env->splex_pam->printlevel > *level)
    *level = env->splex_pam->printlevel;
  if (env->bnb_pam != nullptr && env->bnb_pam->mip_printlevel > *level)
    *level = env->bnb_pam->mip_printlevel;
  if (env->nlp_pam != nullptr && env->nlp_pam->nlp_printlevel > *level)
    *level = env->nlp_pam->nlp_printlevel;
}
