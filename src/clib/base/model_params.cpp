// Parameter side of a model for the model store: the model's copies of the
// environment's blocks, the parameter reads of the loaders and statistics,
// and the working-copy marks.
#include "clib/base/model_params.h"

#include "clib/base/iis_pam.h"
#include "clib/base/param_registry.h"
#include "clib/nlp/gop_pam.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

int vxi_model_pam_create(pVXmodel model) { return VXI_createModelParams(model); }

void vxi_model_pam_free(pVXmodel model) { VXI_freeModelParams(model); }

int vxi_in_bnb_solve(const VXmodel *model) {
  return model->splex_pam != nullptr && model->splex_pam->cuts_in_solution != 0;
}

int vxi_is_submodel(const VXmodel *model) {
  if (model->submodel_flag != 0) return 1;
  const splex_pam_t *s = model->splex_pam;
  if (s != nullptr && (s->cuts_in_solution || s->bnp_mark || s->work_mark || s->dual_mark ||
                       s->multistart_mark || s->stoch_mark || s->ga_mark || s->prealg_mark))
    return 1;
  if (model->gop_pam != nullptr && model->gop_pam->gop_working_mark) return 1;
  if (model->iis_pam != nullptr && model->iis_pam->iis_mark) return 1;
  return 0;
}

static const int kPrintLevels[9] = {
    VX_IPARAM_LP_PRINTLEVEL,    VX_IPARAM_MIP_PRINTLEVEL,          VX_IPARAM_GOP_PRINTLEVEL,
    VX_IPARAM_STOC_PRINT_LEVEL, VX_IPARAM_NLP_PRINTLEVEL,          VX_IPARAM_MIP_PREPRINTLEVEL,
    VX_IPARAM_MIP_PREHEU_PRINT_LEVEL, VX_IPARAM_IIS_PRINT_LEVEL, VX_IPARAM_BNP_PRINT_LEVEL};

int vxi_get_print_level(const VXmodel *model, int which) {
  if (which < 0 || which > 8) return 0;
  return vxi_model_int_param(model, kPrintLevels[which], 0);
}

void vxi_set_print_level(VXmodel *model, int which, int level) {
  if (which < 0 || which > 8) return;
  vxi_model_set_int_param(model, kPrintLevels[which], level);
}

int vxi_model_int_param(const VXmodel *model, int id, int dflt) {
  if (model == nullptr || model->cleared) return dflt;
  int value = dflt;
  if (VXgetModelIntParameter(const_cast<pVXmodel>(model), id, &value) != 0) return dflt;
  return value;
}

void vxi_model_set_int_param(VXmodel *model, int id, int value) {
  if (model == nullptr || model->cleared) return;
  VXsetModelIntParameter(model, id, value);
}
