// Nonlinear solver entry points not built yet: each answers 2029.
#include "clib/nlp/nlp_solvers.h"

#include "varno/errors.h"

int conopt_slp2con3(VXmodel *, int, void *, int *a, int *b, int *c) {
  if (a != nullptr) *a = 0;
  if (b != nullptr) *b = 0;
  if (c != nullptr) *c = 0;
  return VXERR_NOT_SUPPORTED;
}

int conopt_mswopt(VXmodel *) { return VXERR_NOT_SUPPORTED; }
int VXoptimizeSLP(VXmodel *, void *) { return VXERR_NOT_SUPPORTED; }
int VXsolveLSQ(VXmodel *, void *) { return VXERR_NOT_SUPPORTED; }

int vxi_ipopt_solve(VXmodel *, int *status, void *) {
  if (status != nullptr) *status = 12;
  return VXERR_NOT_SUPPORTED;
}

int vxi_nlopt_solve(VXmodel *, int *status, void *, int) {
  if (status != nullptr) *status = 12;
  return VXERR_NOT_SUPPORTED;
}

int VXoptimizeQP(VXmodel *, void *) { return VXERR_NOT_SUPPORTED; }

int VXmodelAggregationFull(VXmodel **copy, VXmodel *, int *status) {
  if (copy != nullptr) *copy = nullptr;
  if (status != nullptr) *status = 13;
  return VXERR_NOT_SUPPORTED;
}

int VXmodelAggregationGrey(VXmodel **copy, VXmodel *, int *status) {
  if (copy != nullptr) *copy = nullptr;
  if (status != nullptr) *status = 13;
  return VXERR_NOT_SUPPORTED;
}

int VXrestoreSolution(VXmodel *, VXmodel *) { return VXERR_NOT_SUPPORTED; }

