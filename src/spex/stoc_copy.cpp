// Parameter-block and callback copies between two models.
#include "spex/stoc_copy.h"

#include "bnb/bnb_pam.h"
#include "clib/base/callback.h"
#include "clib/base/iis_pam.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/nlp/gop_pam.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/splex_pam.h"
#include "spex/sp_pam.h"
#include "varno.h"

int XSP_memCopyPam(VXmodel *dst, VXmodel *src) {
  if (dst == nullptr || src == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (dst == src) return 0;
  int rc = 0;
  if (rc == 0 && src->splex_pam != nullptr) rc = VXcopySplexPam(src->splex_pam, &dst->splex_pam);
  if (rc == 0 && src->nlp_pam != nullptr) rc = VXcopyNLPPam(src->nlp_pam, &dst->nlp_pam);
  if (rc == 0 && src->iis_pam != nullptr) rc = VXcopyIISPam(src->iis_pam, &dst->iis_pam);
  if (rc == 0 && src->gop_pam != nullptr) rc = VXcopyGOPPam(src->gop_pam, &dst->gop_pam);
  if (rc == 0 && src->bnb_pam != nullptr) rc = VXcopyBandBPam(src->bnb_pam, &dst->bnb_pam);
  if (rc == 0 && src->solver_pam != nullptr) rc = VXcopySolverPam(src->solver_pam, &dst->solver_pam);
  if (rc == 0 && src->sp_pam != nullptr) rc = VXcopySPPam(src->sp_pam, &dst->sp_pam);
  if (rc != 0) return rc;
  // Parameters kept in the model record itself.
  dst->obj_sense = src->obj_sense;
  dst->objprintmul = src->objprintmul;
  dst->string_lenlmt = src->string_lenlmt;
  dst->use_namedata = src->use_namedata;
  dst->sol_report_style = src->sol_report_style;
  dst->instruct_loadtype = src->instruct_loadtype;
  return VXcopyAllPam(src, dst);
}

int XSP_memCopyCback(VXmodel *dst, VXmodel *src) {
  if (dst == nullptr || src == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXsetModelLogfunc(dst, src->logfunc, src->logfunc_data);
  VXsetCallback(dst, src->cb_progress, src->cb_progress_data);
  dst->cb_user_instruct = src->cb_user_instruct;
  dst->cb_user_instruct_data = src->cb_user_instruct_data;
  dst->log_relay = src->log_relay;
  return 0;
}
