// Wrappers of the solver-library functions that solve a model, read its
// solution back and register or answer callbacks (_FVX...).  Solvers the
// library does not export yet answer VXERR_NOT_SUPPORTED without calling
// anything, so the engine reports the routine by name and goes on.
#include <cstdio>

#include "engine/solver/varno_calls.h"
#include "varno.h"

namespace {
inline pVXmodel model_of(const int64_t *m) { return reinterpret_cast<pVXmodel>(*m); }
inline pVXenv env_of(const int64_t *e) { return reinterpret_cast<pVXenv>(*e); }
template <class F>
F fn_of(const int64_t *cell) {
  return reinterpret_cast<F>(*cell);
}
inline void *data_of(const int64_t *cell) { return reinterpret_cast<void *>(*cell); }
}  // namespace

// ---- solving ----

int _FVXOPTIMIZEQP(int64_t *, int32_t *) { return VXERR_NOT_SUPPORTED; }
int _FVXSOLVEMIP(int64_t *, int32_t *) { return VXERR_NOT_SUPPORTED; }
int _FVXSOLVEMIPBNP(int64_t *, int32_t *, const char *) { return VXERR_NOT_SUPPORTED; }
int _FVXSOLVEGOP(int64_t *, int32_t *) { return VXERR_NOT_SUPPORTED; }
int _FVXSOLVESP(int64_t *, int32_t *) { return VXERR_NOT_SUPPORTED; }
int _FVXGETNEXTBESTMIPSOL(int64_t *, int32_t *) { return VXERR_NOT_SUPPORTED; }

int _FVXGETNEXTBESTSOL(int64_t *ppModel, int32_t *pnModStatus) {
  return VXgetNextBestSol(model_of(ppModel), pnModStatus);
}

// ---- solution read-back ----

int _FVXGETSOLUTIONSTATUS(int64_t *pModel, int32_t *pnStatus) {
  return VXgetSolutionStatus(model_of(pModel), pnStatus);
}

int _FVXGETMIPSOLUTIONSTATUS(int64_t *pModel, int32_t *pnStatus) {
  return VXgetMIPSolutionStatus(model_of(pModel), pnStatus);
}

int _FVXGETOBJECTIVE(int64_t *pModel, double *pdObjVal) {
  return VXgetObjective(model_of(pModel), pdObjVal);
}

int _FVXGETPRIMALSOLUTION(int64_t *pModel, double *pdPrimals) {
  return VXgetPrimalSolution(model_of(pModel), pdPrimals);
}

int _FVXGETREDUCEDCOSTS(int64_t *pModel, double *pdDuals) {
  return VXgetReducedCosts(model_of(pModel), pdDuals);
}

int _FVXGETSLACKS(int64_t *pModel, double *pdSlacks) {
  return VXgetSlacks(model_of(pModel), pdSlacks);
}

int _FVXGETDUALSOLUTION(int64_t *pModel, double *pdDuals) {
  return VXgetDualSolution(model_of(pModel), pdDuals);
}

int _FVXGETMIPSOLUTION(int64_t *pModel, double *pdObjVal, double *pdPrimals) {
  return VXgetMIPSolution(model_of(pModel), pdObjVal, pdPrimals);
}

int _FVXGETMIPSLACKS(int64_t *, double *) { return VXERR_NOT_SUPPORTED; }

int _FVXGETMIPDUALS(int64_t *pModel, double *pdDuals) {
  return VXgetMIPDualSolution(model_of(pModel), pdDuals);
}

int _FVXGETMIPREDUCEDCOSTS(int64_t *pModel, double *pdRedCosts) {
  return VXgetMIPReducedCosts(model_of(pModel), pdRedCosts);
}

int _FVXGETOBJECTIVERANGES(int64_t *pModel, double *padDec, double *padInc) {
  return VXgetObjectiveRanges(model_of(pModel), padDec, padInc);
}

int _FVXGETCONSTRAINTRANGES(int64_t *pModel, double *padDec, double *padInc) {
  return VXgetConstraintRanges(model_of(pModel), padDec, padInc);
}

int _FVXCOMPUTEFUNCTION(int32_t *pnInst, double *pdInput, double *pdOutput) {
  return VXcomputeFunction(*pnInst, pdInput, pdOutput);
}

// ---- callbacks and progress queries ----

int _FVXSETMIPCALLBACK(int64_t *ppModel, int64_t *ppTeskCallback, int64_t *ppData) {
  return VXsetMIPCallback(model_of(ppModel), fn_of<VX_MIP_CALLBACK>(ppTeskCallback),
                          data_of(ppData));
}

int _FVXSETGOPCALLBACK(int64_t *ppModel, int64_t *ppTeskCallback, int64_t *ppData) {
  return VXsetGOPCallback(model_of(ppModel), fn_of<VX_GOP_CALLBACK>(ppTeskCallback),
                          data_of(ppData));
}

int _FVXSETMODELLOGFUNC(int64_t *ppModel, int64_t *ppTeskCallback, int64_t *ppData) {
  return VXsetModelLogfunc(model_of(ppModel), fn_of<VX_LOG_FUNCTION>(ppTeskCallback),
                           data_of(ppData));
}

int _FVXSETENVLOGFUNC(int64_t *ppEnv, int64_t *ppTeskCallback, int64_t *ppData) {
  return VXsetEnvLogfunc(env_of(ppEnv), fn_of<VX_ENVLOG_FUNCTION>(ppTeskCallback),
                         data_of(ppData));
}

int _FVXGETCALLBACKINFOI(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                         int32_t *pnResult) {
  return VXgetCallbackInfo(model_of(ppModel), *pnLocation, *pnQuery, pnResult);
}

int _FVXGETCALLBACKINFOD(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                         double *pdResult) {
  return VXgetCallbackInfo(model_of(ppModel), *pnLocation, *pnQuery, pdResult);
}

int _FVXGETPROGRESSINFOSAFEI(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                             int32_t *pnResult) {
  return VXgetProgressInfoSafe(model_of(ppModel), *pnLocation, *pnQuery, pnResult);
}

int _FVXGETPROGRESSINFOSAFED(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                             double *pdResult) {
  return VXgetProgressInfoSafe(model_of(ppModel), *pnLocation, *pnQuery, pdResult);
}

int _FVXGETMIPCALLBACKINFOI(int64_t *ppModel, int32_t *pnQuery, int32_t *pnResult) {
  return VXgetMIPCallbackInfo(model_of(ppModel), *pnQuery, pnResult);
}

int _FVXGETMIPCALLBACKINFOD(int64_t *ppModel, int32_t *pnQuery, double *pdResult) {
  return VXgetMIPCallbackInfo(model_of(ppModel), *pnQuery, pdResult);
}

int _FVXGETQUICKBACKINFOI(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                          int32_t *pnResult) {
  return VXgetQuickbackInfo(model_of(ppModel), *pnLocation, *pnQuery, pnResult);
}

int _FVXGETQUICKBACKINFOD(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                          double *pdResult) {
  return VXgetQuickbackInfo(model_of(ppModel), *pnLocation, *pnQuery, pdResult);
}

int _FVXWRITETOSOLVERLOG(int64_t *fp, const char *pcText) {
  if (*fp == 0) return 0;
  return std::fputs(pcText, reinterpret_cast<std::FILE *>(*fp));
}

// ---- not exported by the library yet ----

int _FVXGETSTOCIINFO(int64_t *, int32_t *, int32_t *, int32_t *) { return VXERR_NOT_SUPPORTED; }
int _FVXGETSTOCDINFO(int64_t *, int32_t *, int32_t *, double *) { return VXERR_NOT_SUPPORTED; }
int _FVXFINDLTF(int64_t *, int32_t *, int32_t *, int32_t *, int32_t *) {
  return VXERR_NOT_SUPPORTED;
}
int _FVXDISPLAYBLOCKSTRUCTUREGP(int64_t *, int32_t *, int32_t *, int32_t *, int32_t *, int32_t *) {
  return VXERR_NOT_SUPPORTED;
}
