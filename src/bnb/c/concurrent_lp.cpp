// Concurrent LP optimization: serial form with one solver on the model.
#include "bnb/c/concurrent_lp.h"

#include "varno.h"

int VXI_optimizeGenericCC(pVXmodel model, int nMethod, int *pnStatus) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  // The single solve runs with one thread so that the optimize entry does
  // not hand the model back here.
  int threads = 1, ipm_threads = 1;
  int rc = VXgetModelIntParameter(model, VX_IPARAM_NUM_THREADS, &threads);
  if (rc == 0) rc = VXgetModelIntParameter(model, VX_IPARAM_IPM_NUM_THREADS, &ipm_threads);
  if (rc != 0) return rc;
  VXsetModelIntParameter(model, VX_IPARAM_NUM_THREADS, 1);
  VXsetModelIntParameter(model, VX_IPARAM_IPM_NUM_THREADS, 1);
  rc = VXoptimize(model, nMethod, pnStatus);
  VXsetModelIntParameter(model, VX_IPARAM_NUM_THREADS, threads);
  VXsetModelIntParameter(model, VX_IPARAM_IPM_NUM_THREADS, ipm_threads);
  return rc;
}
