// Services of the solve driver that the command loop and the script-run
// driver call.  The solve driver itself is not part of this build yet:
// these do the least their callers need, with the final signatures.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "engine/compiler/compile_driver.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"
#include "varno.h"

size_t sizeoftkatype_() { return sizeof(tka_type); }

void resetsolverstatus_(tka_type *l) {
  for (int k : {1, 2, 3, 4, 6, 11, 13, 14, 15, 16}) l->nstatus[k] = 0;
  l->nstatus[5] = -1;
  l->nstatus[12] = -1;
  for (int k : {1, 2, 3, 4, 6}) l->dstatus[k] = -l->fpmax;
  l->dstatus[5] = 0;
  l->dobjval = l->dinfeas = l->dbestbound = -l->fpmax;
}

void blankl_(tka_type *l, int64_t *lunit, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    std::memset(l->lptext, ' ', TKA_LPTEXT);
    l->lptext[TKA_LPTEXT] = '\0';
    lprint_(l, lunit, l->lptext, TKA_LPTEXT);
  }
}

void duincm_(tka_type *l, logical32 flag) { l->ldoncm = flag; }

void closesolverlog_(tka_type *l) {
  if (tka_true(l->lsolverlog) && !tka_true(l->lpersistsolverlog)) {
    if (l->ifpsolverlog != 0) _FCLOSE(&l->ifpsolverlog);
    l->ifpsolverlog = 0;
    l->lsolverlog = TKA_FALSE;
  }
}

void savesolverparfile_(tka_type *l, const char *name) {
  if (name[0] == '\0') {
    l->lsolverpar = TKA_FALSE;
    l->kfsolverpar[0] = '\0';
    return;
  }
  int64_t fp = _FOPEN(name, gcreadtext);
  if (fp == 0) return;
  _FCLOSE(&fp);
  std::strncpy(l->kfsolverpar, name, TKA_TEXT800);
  l->kfsolverpar[TKA_TEXT800] = '\0';
  l->lsolverpar = TKA_TRUE;
}

logical32 solver_(int32_t *h, tka_type *l, int32_t *igog2, int32_t *nsubm, int32_t *isubm,
                  int32_t *ibrowser, int32_t *isceneornblocks, const char *kfilesmps,
                  logical32 *lresetsolvetime) {
  // GO compiles and generates the model; the re-solve of mode -1 solves
  // the loaded solver model; the other modes come with the solve driver.
  (void)isceneornblocks;
  (void)kfilesmps;
  if (tka_true(*lresetsolvetime))
    clockstart_(l);
  else
    clockrestart_(l);
  if (*igog2 == -1) {
    int32_t reduce = l->ipreduce, terseo = l->ipterseo, mregen = l->ipmregen, lcores = l->iplcores;
    l->ipreduce = 0;
    l->ipterseo = 3;
    l->ipmregen = 0;
    l->iplcores = 1;
    if (l->lapimod != 0) {
      int32_t method = 0, status = 0;
      _FVXOPTIMIZE(&l->lapimod, &method, &status);
    }
    l->ipreduce = reduce;
    l->ipterseo = terseo;
    l->ipmregen = mregen;
    l->iplcores = lcores;
    return TKA_FALSE;
  }
  if (*igog2 == 0) {
    // GO: compile and generate; solving comes with the solve driver.
    initfi_(l);
    l->nsolves = 0;
    l->ninterrupt = 0;
    logical32 skipcompile = TKA_FALSE, skipgen = TKA_FALSE;
    logical32 ok = genmod_(h, l, nsubm, isubm, &skipcompile, &skipgen, ibrowser);
    int32_t zero = 0;
    shutfi_(l, &zero);
    return ok;
  }
  if (l->ntxtln < 1) {
    int32_t code = 5;
    errmsh_(h, l, &code);
  }
  return TKA_FALSE;
}

int32_t getmodelstatus_(tka_type *l, int64_t *imodel, int32_t *imodstatus) {
  int32_t item = VX_IINFO_MODEL_STATUS;
  if (l->nsolverclass == 1)
    item = VX_IINFO_GOP_STATUS;
  else if (l->nint > 0)
    item = VX_IINFO_MIP_STATUS;
  int32_t code = _FVXGETINFOI(imodel, &item, imodstatus);
  if (code != 0) *imodstatus = 12;
  return code;
}

int32_t setmodelstatus_(tka_type *l) {
  int32_t status = 0;
  if (l->m == 0 && l->n == 0) {
    status = 5;
  } else if (tka_true(l->lkbestnomorelps)) {
    status = 3;
  } else {
    // Stochastic models read their status with the stochastic solver.
    int32_t code = getmodelstatus_(l, &l->lapimod, &status);
    if (code != 0) return code;
    if (status == 12 && l->nnl > 0 && l->nint == 0 && (l->nsolverclass == 4 || l->nsolverclass == 2))
      status = 9;
    else if (status == 13 || status == 14)
      status = 12;
    else if (status == 2 || status == 7)
      status = 1;
    if (l->nobj == 0 && (status == 1 || status == 8)) status = 5;
  }
  l->nfeasg = status;
  l->nstatus[1] = status;
  return 0;
}

void updatefinalsolutionstatus_(tka_type *l) {
  if (setmodelstatus_(l) > 0) l->nfeasg = 12;
  int32_t item = VX_DINFO_POBJ;
  if (l->nsolverclass == 3 || l->nsolverclass == 7)
    item = VX_DINFO_MIP_OBJ;
  else if (l->nsolverclass == 1)
    item = VX_DINFO_GOP_OBJ;
  if (l->lapimod == 0 || _FVXGETINFOD(&l->lapimod, &item, &l->dobjval) > 0) l->dobjval = -l->fpmax;
  l->niterations = l->nstatus[4];
  l->dstatus[1] = l->dinfeas;
  l->dstatus[2] = l->dobjval;
  l->dstatus[3] = l->dbestbound;
  l->nstatus[2] = 1;
  l->nstatus[13] = 0;
  nwatsupc_(&l->ndlldataaddr, &l->nstatus[1], &l->dstatus[1]);
  l->nstatus[2] = 0;
}

void passrunlimitstoapi_(tka_type *l, logical32 *ldebug) {
  if (l->lapimod == 0) return;
  bool debug = tka_true(*ldebug);
  int32_t lim = l->ipitrlim == 0 ? -1 : l->ipitrlim;
  int32_t lim2 = lim == -1 ? gnmaxint : lim;
  int32_t t = -1;
  if (l->iptimlim > 0) t = std::max(int32_t(l->iptimlim - clockgetruntime_(l)), 1);
  auto model_int = [&](int32_t id, int32_t v) { _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &v); };
  auto model_dou = [&](int32_t id, double v) { _FVXSETMODELDOUPARAMETER(&l->lapimod, &id, &v); };
  auto both_int = [&](int32_t id, int32_t v) {
    if (l->lapienv != 0) _FVXSETENVINTPARAMETER(&l->lapienv, &id, &v);
    model_int(id, v);
  };
  auto stoc_int = [&](int32_t id, int32_t v) { _FVXSETMODELSTOCINTPARAMETER(&l->lapimod, &id, &v); };
  auto stoc_dou = [&](int32_t id, double v) { _FVXSETMODELSTOCDOUPARAMETER(&l->lapimod, &id, &v); };
  model_int(VX_IPARAM_LP_ITRLMT, debug ? -1 : lim);
  model_dou(VX_DPARAM_MIP_ITRLIM, debug ? -1 : lim);
  model_int(VX_IPARAM_IPM_MAX_ITERATIONS, lim2);
  model_int(VX_IPARAM_NLP_ITRLMT, debug ? -1 : lim);
  stoc_int(VX_IPARAM_STOC_ITER_LIM, debug ? -1 : lim);
  if (debug) model_dou(VX_DPARAM_IIS_ITER_LIMIT, lim);
  both_int(VX_IPARAM_MIP_TIMLIM, debug ? -1 : t);
  both_int(VX_IPARAM_SOLVER_TIMLMT, debug ? -1 : t);
  both_int(VX_IPARAM_GOP_TIMLIM, debug ? -1 : t);
  if (debug) stoc_dou(VX_DPARAM_STOC_TIME_LIM, -1);
  both_int(VX_IPARAM_IIS_TIME_LIMIT, t);
  if (!debug) stoc_dou(VX_DPARAM_STOC_TIME_LIM, t);
}

void passparamstoapi_(tka_type *l) {
  // Of the translation of engine parameters, the solvers of the debugging
  // solves.
  if (l->lapimod == 0) return;
  int32_t id = VX_IPARAM_IIS_TOPOPT;
  _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &l->ipdbgcld);
  id = VX_IPARAM_IIS_REOPT;
  _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &l->ipdbgwrm);
}

void passapisetparams_(int32_t *h, tka_type *l) {
  // The user's solver-library settings (APISET) are not stored yet.
  (void)h;
  (void)l;
}

void dispapiparams_(int32_t *h, tka_type *l) {
  // No settings can be stored until APISET keeps them: nothing to show.
  (void)h;
  (void)l;
}

int teskcallbacksolve_(struct VXmodel *model, int nloc, void *user) {
  (void)model;
  (void)nloc;
  tka_type *l = static_cast<tka_type *>(user);
  l->nstatus[3] = l->nsolverclass;
  l->nstatus[15] = l->nmodelclass;
  if (l->nstatus[1] < 1 || l->nstatus[1] > 14) l->nstatus[1] = 12;
  nwatsupc_(&l->ndlldataaddr, &l->nstatus[1], &l->dstatus[1]);
  int result = l->nparallelint > 0 ? -1 : -l->nstatus[6];
  if (result != 0) {
    lsbpost_(l, " Interrupting in callback ...");
    if (l->ninterrupt <= 0) l->ninterrupt = 1;
  }
  return result;
}

void resultsummary_(int32_t *h, tka_type *l) {
  (void)h;
  (void)l;
}

void setapicom_(int32_t *h, tka_type *l) {
  (void)h;
  l->llgth = 0;
}

void dosolverpar_(int32_t *h, tka_type *l) {
  (void)h;
  l->llgth = 0;
}

int32_t strlen0_(const char *text, int32_t len) {
  int32_t n = 0;
  while (n < len && text[n] != '\0') ++n;
  return n;
}

void tka_release_rlink(tka_type *l) { l->nprteskaobj = 0; }
