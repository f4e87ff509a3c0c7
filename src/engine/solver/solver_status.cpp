// The engine's solver status block: reset before a solve, the solver
// library's status of the last solve turned into the engine's solution
// status, and the final objective, bound, infeasibility and iteration count
// recorded after a solve and forwarded to the host's progress hook.
#include "engine/solver/solver_status.h"

#include <cmath>
#include <initializer_list>

#include "engine/solver/varno_calls.h"
#include "engine/tka_routines.h"
#include "varno.h"

namespace {
// Information items of the stochastic solver (not in the public header until
// the library exports the stochastic solver).
constexpr int32_t kStocStatus = 13218;
constexpr int32_t kStocEvObj = 13201;
constexpr int32_t kStocEvpi = 13202;
constexpr int32_t kStocPinfeas = 13203;
constexpr int32_t kStocEvmu = 13287;
constexpr int32_t kStocEvws = 13288;
constexpr int32_t kStocEvavr = 13289;
constexpr int32_t kStocInfeasScenario = 13286;
constexpr int32_t kDeteqExplicit = 1;
constexpr int32_t kDeteqChance = 2;
// 1e29 as held in single precision: larger expected values are not available.
constexpr double kExpectedValueCap = 1.0000000150474662e29;

bool stochastic(const tka_type *l) { return l->nstages >= 0; }

// Reads a double item of scenario 0 of a stochastic model; minus fpmax when
// the query fails.
double stoc_double(tka_type *l, int32_t item) {
  int32_t scenario = 0;
  double v = 0.0;
  if (_FVXGETSTOCDINFO(&l->lapimod, &item, &scenario, &v) > 0) return -l->fpmax;
  return v;
}

// An expected-value statistic: not available when its query fails or its
// magnitude reaches the single-precision 1e29.
double expected_value(tka_type *l, int32_t item, bool nonnegative) {
  double v = stoc_double(l, item);
  if (v == -l->fpmax || std::fabs(v) >= kExpectedValueCap) return -l->fpmax;
  return nonnegative && v < 0.0 ? -v : v;
}
}  // namespace

void resetsolverstatus_(tka_type *l) {
  l->dbestbound = l->dinfeas = l->dobjval = -l->fpmax;
  for (int k : {1, 2, 3, 4, 6, 11, 13, 14, 15, 16}) l->nstatus[k] = 0;
  l->nstatus[5] = -1;
  l->nstatus[12] = -1;
  for (int k : {1, 2, 3, 4, 6}) l->dstatus[k] = -l->fpmax;
  l->dstatus[5] = 0.0;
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

int32_t mapmodelstatus_(const tka_type *l, int32_t status) {
  if (status == 12 && l->nnl > 0 && l->nint == 0 && (l->nsolverclass == 4 || l->nsolverclass == 2))
    status = 9;
  else if (status == 13 || status == 14)
    status = 12;
  else if (status == 2 || status == 7)
    status = 1;
  if (l->nobj == 0 && (status == 1 || status == 8)) status = 5;
  return status;
}

int32_t setmodelstatus_(tka_type *l) {
  int32_t status = 0;
  if (l->m == 0 && l->n == 0) {
    status = 5;
  } else if (tka_true(l->lkbestnomorelps)) {
    status = 3;
  } else {
    int32_t code = 0;
    if (!stochastic(l)) {
      code = getmodelstatus_(l, &l->lapimod, &status);
    } else {
      int32_t item = kStocStatus, scenario = 0;
      code = _FVXGETSTOCIINFO(&l->lapimod, &item, &scenario, &status);
      // Until the library solves stochastic models, the model it holds is
      // the deterministic core: read that one's status.
      if (code == VXERR_NOT_SUPPORTED) code = getmodelstatus_(l, &l->lapimod, &status);
      l->nsceninfeas = -1;
      if (code == 0 && (status == 4 || status == 3 || status == 9)) {
        int32_t q = kStocInfeasScenario, index = 0;
        if (_FVXGETINFOI(&l->lapimod, &q, &index) == 0) l->nsceninfeas = index < 0 ? 0 : index + 1;
      }
    }
    if (code != 0) return code;
    status = mapmodelstatus_(l, status);
  }
  l->nfeasg = status;
  l->nstatus[1] = status;
  return 0;
}

void getobjbound_(tka_type *l, double *dbound) {
  int32_t item = 0;
  if (l->nsolverclass == 1)
    item = VX_DINFO_GOP_BESTBOUND;
  else if (l->nsolverclass == 3 || l->nsolverclass == 7)
    item = VX_DINFO_MIP_BESTBOUND;
  if (item == 0 || l->lapimod == 0) {
    *dbound = -l->fpmax;
    return;
  }
  int64_t model = l->lapimod;
  if (stochastic(l)) {
    int32_t type = l->nccpset != 0 ? kDeteqChance : kDeteqExplicit, err = 0;
    model = _FVXGETDETEQMODELPTR(&l->lapimod, &type, &err);
    if (err != 0 || model == 0) {
      *dbound = -l->fpmax;
      return;
    }
  }
  if (_FVXGETINFOD(&model, &item, dbound) > 0) *dbound = -l->fpmax;
}

void nwatsup_(tka_type *l, logical32 *lforce) {
  (void)lforce;
  nwatsupc_(&l->ndlldataaddr, &l->nstatus[1], &l->dstatus[1]);
}

void updatefinalsolutionstatus_(tka_type *l) {
  if (setmodelstatus_(l) > 0) l->nfeasg = 12;
  if (!stochastic(l)) {
    int32_t item = VX_DINFO_POBJ;
    if (l->nsolverclass == 3 || l->nsolverclass == 7)
      item = VX_DINFO_MIP_OBJ;
    else if (l->nsolverclass == 1)
      item = VX_DINFO_GOP_OBJ;
    if (l->lapimod == 0 || _FVXGETINFOD(&l->lapimod, &item, &l->dobjval) > 0)
      l->dobjval = -l->fpmax;
  } else {
    l->dexvobj = stoc_double(l, kStocEvObj);
    l->dobjval = l->dexvobj;
    if (l->ipspexpv > 0) {
      l->dexvwaitandsee = expected_value(l, kStocEvws, false);
      l->dexvpi = expected_value(l, kStocEvpi, true);
      if (l->nstages == 1) {
        l->dexvmodelinguncertainty = expected_value(l, kStocEvmu, true);
        l->dexvmedianoutcome = expected_value(l, kStocEvavr, false);
      } else {
        l->dexvmodelinguncertainty = l->dexvmedianoutcome = -l->fpmax;
      }
    } else {
      l->dexvwaitandsee = l->dexvmedianoutcome = l->dexvmodelinguncertainty = -l->fpmax;
    }
  }
  getobjbound_(l, &l->dbestbound);
  if (stochastic(l)) {
    l->dinfeas = stoc_double(l, kStocPinfeas);
  } else if (l->lapimod == 0) {
    l->dinfeas = -l->fpmax;
  } else if (l->nint == 0) {
    int32_t item = VX_DINFO_PINFEAS;
    if (_FVXGETINFOD(&l->lapimod, &item, &l->dinfeas) > 0) l->dinfeas = -l->fpmax;
  } else {
    int32_t i1 = VX_DINFO_MIP_PFEAS, i2 = VX_DINFO_MIP_INTPFEAS;
    double a = 0.0, b = 0.0;
    int32_t c = _FVXGETINFOD(&l->lapimod, &i1, &a) + _FVXGETINFOD(&l->lapimod, &i2, &b);
    l->dinfeas = c > 0 ? -l->fpmax : a + b;
  }
  l->niterations = l->nstatus[4];
  l->dstatus[1] = l->dinfeas;
  l->dstatus[2] = l->dobjval;
  l->dstatus[3] = l->dbestbound;
  if ((l->nsolverclass >= 1 && l->nsolverclass <= 3) || l->nsolverclass == 7)
    l->dstatus[4] = l->dstatus[2];
  if (l->nsolverclass == 2) {
    int32_t item = VX_IINFO_MSW_BEST_RUN_IDX, best = 0;
    l->nmswbeststep = l->lapimod != 0 && _FVXGETINFOI(&l->lapimod, &item, &best) == 0 ? best + 1 : 0;
  }
  l->nstatus[2] = 1;
  l->nstatus[13] = 0;
  logical32 force = TKA_FALSE;
  nwatsup_(l, &force);
  l->nstatus[2] = 0;
}

logical32 modelisfeasible_(tka_type *l) {
  switch (l->nfeasg) {
    case 1:
    case 4:
    case 5:
    case 8:
    case 10:
      return TKA_TRUE;
    default:
      return TKA_FALSE;
  }
}
