// The engine's wrappers of solver-library functions (_FVX...): each calls
// the exported VX function of libvarno64 with its arguments dereferenced.
#include <cstring>

#include "engine/tka_routines.h"
#include "engine/solver/varno_calls.h"
#include "engine/tka_state.h"
#include "varno.h"

void _FVXGETVERSIONINFO(char *version, char *build) {
  version[0] = '\0';
  build[0] = '\0';
  VXgetVersionInfo(version, build);
}

void _FVXDELETEMODEL(int64_t *model) {
  if (*model == 0) return;
  pVXmodel m = reinterpret_cast<pVXmodel>(*model);
  VXdeleteModel(&m);
  *model = 0;
}

int _FVXGETERRORMESSAGE(int64_t *env, int32_t *code, char *text) {
  if (*env == 0) return 1;
  return VXgetErrorMessage(reinterpret_cast<pVXenv>(*env), *code, text);
}

void _FVXDATESETBASEDATE(int32_t *year, int32_t *month, int32_t *day) {
  VXdateSetBaseDate(*year, *month, *day);
}

int _FVXDATEDIFFSECS(int32_t *y1, int32_t *mo1, int32_t *d1, int32_t *h1, int32_t *mi1, double *s1,
                     int32_t *y2, int32_t *mo2, int32_t *d2, int32_t *h2, int32_t *mi2, double *s2,
                     double *diff) {
  return VXdateDiffSecs(*y1, *mo1, *d1, *h1, *mi1, *s1, *y2, *mo2, *d2, *h2, *mi2, *s2, diff);
}

int _FVXDATEYMDHMS(double *secs, int32_t *y, int32_t *mo, int32_t *d, int32_t *h, int32_t *mi,
                   double *s, int32_t *y2, int32_t *mo2, int32_t *d2, int32_t *h2, int32_t *mi2,
                   double *s2, int32_t *wd2) {
  return VXdateYmdhms(*secs, *y, *mo, *d, *h, *mi, *s, y2, mo2, d2, h2, mi2, s2, wd2);
}

void _FVXDATETODAY(int32_t *y, int32_t *mo, int32_t *d, int32_t *h, int32_t *mi, double *s,
                   int32_t *wd) {
  VXdateToday(y, mo, d, h, mi, s, wd);
}

int _FVXDATEISLEAPYEAR(int32_t *year) { return VXdateIsLeapYear(*year); }

namespace {
inline pVXmodel model_of(const int64_t *m) { return reinterpret_cast<pVXmodel>(*m); }
inline pVXenv env_of(const int64_t *e) { return reinterpret_cast<pVXenv>(*e); }
}  // namespace

int _FVXGETDIMENSIONS(int64_t *pModel, int32_t *pnVars, int32_t *pnCons, int32_t *pnAnnz,
                      int32_t *pnQCnnz, int32_t *pnConennz, int32_t *pnNLConstNonz,
                      int32_t *pnNLObjNonz, int32_t *pnVarnamelen, int32_t *pnConNameLen,
                      int32_t *pnConeNameLen) {
  return VXgetDimensions(model_of(pModel), pnVars, pnCons, nullptr, pnAnnz, pnQCnnz, pnConennz,
                         pnNLConstNonz, pnNLObjNonz, pnVarnamelen, pnConNameLen, pnConeNameLen);
}

int _FVXSETCALLBACK(int64_t *ppModel, int64_t *ppTeskCallback, int64_t *ppData) {
  VX_CALLBACK fn = reinterpret_cast<VX_CALLBACK>(*ppTeskCallback);
  return VXsetCallback(model_of(ppModel), fn, reinterpret_cast<void *>(*ppData));
}

int _FVXWRITEMODELPARAMETER(int64_t *ppModel, const char *pcFile) {
  return VXwriteModelParameter(model_of(ppModel), pcFile);
}

int _FVXGETINFOI(int64_t *ppModel, int32_t *pnQuery, int32_t *pnValue) {
  return VXgetInfo(model_of(ppModel), *pnQuery, pnValue);
}

int _FVXGETINFOD(int64_t *ppModel, int32_t *pnQuery, double *pdValue) {
  return VXgetInfo(model_of(ppModel), *pnQuery, pdValue);
}

int _FVXOPTIMIZE(int64_t *pModel, int32_t *pnSolverMethod, int32_t *pnStatus) {
  return VXoptimize(model_of(pModel), *pnSolverMethod, pnStatus);
}

int _FVXSETENVINTPARAMETER(int64_t *ppEnv, int32_t *pnParamIndex, int32_t *pnParamValue) {
  return VXsetEnvIntParameter(env_of(ppEnv), *pnParamIndex, *pnParamValue);
}

int _FVXSETMODELINTPARAMETER(int64_t *ppModel, int32_t *pnParamIndex, int32_t *pnParamValue) {
  return VXsetModelIntParameter(model_of(ppModel), *pnParamIndex, *pnParamValue);
}

int _FVXSETMODELDOUPARAMETER(int64_t *ppModel, int32_t *pnParamIndex, double *pdParamValue) {
  return VXsetModelDouParameter(model_of(ppModel), *pnParamIndex, *pdParamValue);
}

int _FVXSETMODELSTOCINTPARAMETER(int64_t *ppModel, int32_t *pnParamIndex, int32_t *pnParamValue) {
  return VXsetModelStocIntParameter(model_of(ppModel), *pnParamIndex, *pnParamValue);
}

int _FVXSETMODELSTOCDOUPARAMETER(int64_t *ppModel, int32_t *pnParamIndex, double *pdParamValue) {
  return VXsetModelStocDouParameter(model_of(ppModel), *pnParamIndex, *pdParamValue);
}

int _FVXGETLPBOUNDS(int64_t *ppModel, double *pdL, double *pdU) {
  return VXgetLPData(model_of(ppModel), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, pdL, pdU);
}

namespace {
// The finders of irreducible infeasible and unbounded sets are not exported
// by the solver library yet: they answer "not supported".
int find_iis(pVXmodel model, int level) {
  (void)model;
  (void)level;
  return VXERR_NOT_SUPPORTED;
}
int find_ius(pVXmodel model, int level) {
  (void)model;
  (void)level;
  return VXERR_NOT_SUPPORTED;
}
bool stopped_early(int code) {
  return code == VXERR_ITER_LIMIT || code == VXERR_TIME_LIMIT || code == VXERR_USER_INTERRUPT;
}
}  // namespace

int _FVXFINDIIS(int64_t *pModel, int32_t *pnSufRows, int32_t *pnIISRows, int32_t *paiCons,
                int32_t *pnSufCols, int32_t *pnIISCols, int32_t *paiCols, int32_t *paiBnds,
                int32_t *pnLevel) {
  int code = find_iis(model_of(pModel), *pnLevel);
  if (code > 0 && !stopped_early(code)) return code;
  // A set found before a limit stopped the search is still returned.
  int got = VXgetIIS(model_of(pModel), pnSufRows, pnIISRows, paiCons, pnSufCols, pnIISCols,
                     paiCols, paiBnds);
  return got != 0 ? got : code;
}

int _FVXFINDIUS(int64_t *pModel, int32_t *pnSufCols, int32_t *pnIISCols, int32_t *paiCols,
                int32_t *pnLevel) {
  int code = find_ius(model_of(pModel), *pnLevel);
  if (code != 0) return code;
  return VXgetIUS(model_of(pModel), pnSufCols, pnIISCols, paiCols);
}

int _FVXGETCONSTRAINTPROPERTY(int64_t *pModel, int32_t *pnRow, int32_t *pnType) {
  return VXgetConstraintProperty(model_of(pModel), *pnRow, pnType);
}

// Random-number generators and samplers of the solver library.  Handles
// travel as 64-bit integers; a zero handle is refused.
int _FVXCREATERG(int64_t *env, int32_t *kind, int64_t *rg) {
  *rg = 0;
  if (*env == 0) return 1;
  *rg = reinterpret_cast<int64_t>(VXcreateRG(reinterpret_cast<pVXenv>(*env), *kind));
  return *rg == 0 ? 1 : 0;
}

void _FVXSETRGSEED(int64_t *rg, int32_t *seed) {
  if (*rg != 0) VXsetRGSeed(reinterpret_cast<pVXrandGen>(*rg), *seed);
}

double _FVXGETDOUBLERV(int64_t *rg) {
  return *rg == 0 ? 0.0 : VXgetDoubleRV(reinterpret_cast<pVXrandGen>(*rg));
}

void _FVXDISPOSERG(int64_t *rg) {
  if (*rg == 0) return;
  pVXrandGen g = reinterpret_cast<pVXrandGen>(*rg);
  VXdisposeRG(&g);
  *rg = 0;
}

int _FVXSAMPCREATE(int64_t *env, int32_t *type, int64_t *samp) {
  *samp = 0;
  if (*env == 0) return 1;
  int err = 0;
  *samp = reinterpret_cast<int64_t>(VXsampCreate(reinterpret_cast<pVXenv>(*env), *type, &err));
  return err != 0 ? err : (*samp == 0 ? 1 : 0);
}

int _FVXSAMPSETDISTRPARAM(int64_t *samp, int32_t *i, double *value) {
  return *samp == 0 ? 1 : VXsampSetDistrParam(reinterpret_cast<pVXsampler>(*samp), *i, *value);
}

int _FVXSAMPEVALDISTR(int64_t *samp, int32_t *kind, double *x, double *result) {
  return *samp == 0 ? 1 : VXsampEvalDistr(reinterpret_cast<pVXsampler>(*samp), *kind, *x, result);
}

int _FVXSAMPEVALDISTRLI(int64_t *samp, int32_t *kind, double *x, double *result) {
  return *samp == 0 ? 1 : VXsampEvalDistrLI(reinterpret_cast<pVXsampler>(*samp), *kind, *x, result);
}

int _FVXSAMPDELETE(int64_t *samp) {
  if (*samp == 0) return 0;
  pVXsampler s = reinterpret_cast<pVXsampler>(*samp);
  int rc = VXsampDelete(&s);
  *samp = 0;
  return rc;
}

// ---- environment, parameters and models ----

int64_t _FVXCREATEENVPRODCODE(int32_t *pnErr, const char *pcCode, float *pfVersion) {
  int err = 0;
  pVXenv env = VXcreateEnvProdCode(&err, pcCode, pfVersion);
  *pnErr = err;
  return reinterpret_cast<int64_t>(env);
}

int64_t _FVXCREATEENV(int32_t *pnErr) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  *pnErr = err;
  return reinterpret_cast<int64_t>(env);
}

int _FVXDELETEENV(int64_t *pnEnv) {
  pVXenv env = env_of(pnEnv);
  int rc = VXdeleteEnv(&env);
  *pnEnv = reinterpret_cast<int64_t>(env);
  return rc;
}

int _FVXSETXSOLVERLIBRARY(int64_t *ppEnv, int32_t *pnXSolverID, const char *pcSSolverFile) {
  return VXsetXSolverLibrary(env_of(ppEnv), *pnXSolverID, pcSSolverFile);
}

int _FVXSETENVDOUPARAMETER(int64_t *ppEnv, int32_t *pnParamIndex, double *pdParamValue) {
  return VXsetEnvDouParameter(env_of(ppEnv), *pnParamIndex, *pdParamValue);
}

int _FVXGETMODELINTPARAMETER(int64_t *ppModel, int32_t *pnParamIndex, int32_t *pnParamValue) {
  return VXgetModelIntParameter(model_of(ppModel), *pnParamIndex, pnParamValue);
}

int _FVXREADMODELPARAMETER(int64_t *pModel, const char *pcFile) {
  return VXreadModelParameter(model_of(pModel), pcFile);
}

int _FVXGETROWINDEXNUMERICERROR(int64_t *ppModel, int32_t *pnRowX) {
  return VXgetErrorRowIndex(model_of(ppModel), pnRowX);
}

int64_t _FVXCREATEMODEL(int64_t *pnEnv, int32_t *pnErr) {
  int err = 0;
  pVXmodel m = VXcreateModel(env_of(pnEnv), &err);
  *pnErr = err;
  return reinterpret_cast<int64_t>(m);
}

int64_t _FVXCOPYMODEL(int64_t *pModelOld, int32_t *pnErr) {
  int err = 0;
  pVXmodel m = VXcopyModel(model_of(pModelOld), &err);
  *pnErr = err;
  return reinterpret_cast<int64_t>(m);
}

// The stochastic solver is not exported by the library yet.
int64_t _FVXGETDETEQMODELPTR(int64_t *ppModel, int32_t *pnType, int32_t *pnErr) {
  *pnErr = VXERR_NOT_SUPPORTED;
  return 0;
}
