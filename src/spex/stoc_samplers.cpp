// Access of the sampling code to the model's stochastic data. The
// stochastic data record carries no samplers or target correlation yet, so
// every model answers "not available" and
// nothing is printed through it.
#include "spex/stoc_samplers.h"

#include "clib/base/model.h"
#include "varno/errors.h"

sampler_t *VXgetStocParSample(VXmodel *pModel, int iStv, int iRow, int jCol, int *err) {
  (void)iStv;
  (void)iRow;
  (void)jCol;
  if (err) *err = pModel == nullptr ? VXERR_ILLEGAL_NULL_POINTER : VXERR_INFO_NOT_AVAILABLE;
  return nullptr;
}

int vxi_stoc_target_corr(VXmodel *pModel, int *order, int *nnz, const int **cols1,
                         const int **cols2, const double **coef) {
  (void)order;
  (void)nnz;
  (void)cols1;
  (void)cols2;
  (void)coef;
  if (pModel == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return VXERR_INFO_NOT_AVAILABLE;
}

bool vxi_stoc_log_ready(VXmodel *pModel) {
  (void)pModel;
  return false;
}

void vxi_stoc_log_text(VXmodel *pModel, const char *text) {
  (void)pModel;
  (void)text;
}
