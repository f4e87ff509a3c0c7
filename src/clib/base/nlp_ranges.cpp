// Sensitivity ranges of quadratic, conic and nonlinear models: a temporary
// linear model around the current solution is built inside the model
// (variables become deviations from the point, active rows equalities),
// re-solved as an LP and ranged by the LP ranging; the model is restored
// afterwards whatever the outcome.
#include <cmath>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/slacks.h"
#include "varno.h"

namespace {

constexpr double kInf = 1e30;

bool nonbasic(int st) { return st <= -1 && st >= -4; }

}  // namespace

int VXgetNLPRanges(pVXmodel model, int *pnStatus, double *rhsDec, double *rhsInc,
                   double *objDec, double *objInc, double *bndDec, double *bndInc) {
  if (pnStatus != nullptr) *pnStatus = 0;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->nlp_ranging = 1;
  int lp_print = 0, nlp_print = 0;
  int rc = VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &lp_print);
  if (rc == 0) rc = VXgetModelIntParameter(model, VX_IPARAM_NLP_PRINTLEVEL, &nlp_print);
  if (rc != 0) {
    model->nlp_ranging = 0;
    return rc;
  }
  VXlogmod(model, lp_print > nlp_print ? lp_print : nlp_print,
           "Range analysis is switching to NLP/QP mode\n");
  int saved_iusol = 0;
  VXgetModelIntParameter(model, VX_IPARAM_SOLVER_IUSOL, &saved_iusol);
  sol_t *saved = model->sol;
  const auto ok_primal = [](int s) { return s == 1 || s == 5 || s == 7 || s == 8; };
  const auto ok_basic = [](int s) { return s == 1 || s == 2 || s == 14; };
  if (saved == nullptr || !ok_primal(saved->primal_status) || !ok_basic(saved->basic_status) ||
      model->status == VXI_MODEL_UNLOADED) {
    model->nlp_ranging = 0;
    return VXERR_INFO_NOT_AVAILABLE;
  }
  pVXmodel saved_child = model->prep_model;
  poststack_t *saved_stack = model->prep_stack;
  model->sol = nullptr;
  model->prep_model = nullptr;
  model->prep_stack = nullptr;
  auto put_back = [&]() {
    VXdeleteSolution(&model->sol);
    VXfreePresolvMemory(model);
    model->sol = saved;
    model->prep_model = saved_child;
    model->prep_stack = saved_stack;
    model->nlp_ranging = 0;
  };
  rc = VXallocateSolution(model);
  if (rc != 0) {
    put_back();
    return rc;
  }
  const int n = model->n_vars, m = model->n_cons;
  std::vector<double> lo, up, rhs;
  std::vector<char> types;
  std::vector<int> allc(n), allr(m);
  try {
    lo.resize(n > 0 ? n : 1), up.resize(n > 0 ? n : 1), rhs.resize(m > 0 ? m : 1);
    types.resize(m + 1);
  } catch (...) {
    put_back();
    return VXERR_OUT_OF_MEMORY;
  }
  for (int j = 0; j < n; j++) allc[j] = j;
  for (int i = 0; i < m; i++) allr[i] = i;
  if (VXgetLPData(model, nullptr, nullptr, nullptr, rhs.data(), types.data(), nullptr, nullptr,
                  nullptr, nullptr, lo.data(), up.data()) != 0) {
    put_back();
    return VXERR_INTERNAL_ERROR;
  }
  // The caller's start point is kept aside; the solution becomes the start.
  std::vector<double> old_start;
  const bool had_start = model->x_start != nullptr;
  if (had_start) old_start.assign(model->x_start, model->x_start + n);
  VXloadVarStartPoint(model, saved->x);
  double saved_feastol = 1e-7, nlp_feastol = 1e-6;
  int status = 0, nbasic = 0;
  // Columns: deviations from the point.
  for (int j = 0; j < n && rc == 0; j++) {
    const int st = saved->cstatus[j];
    const double x = saved->x[j];
    if (st >= 0) {
      nbasic++;
      if (lo[j] > -kInf) {
        const double v = -std::fabs(x - lo[j]);
        rc = VXmodifyLowerBounds(model, 1, &j, &v);
      }
      if (rc == 0 && up[j] < kInf) {
        const double v = std::fabs(up[j] - x);
        rc = VXmodifyUpperBounds(model, 1, &j, &v);
      }
    } else if (nonbasic(st)) {
      const double z = 0.0;
      rc = VXmodifyUpperBounds(model, 1, &j, &z);
      if (rc == 0) rc = VXmodifyLowerBounds(model, 1, &j, &z);
    }
  }
  // Rows: right-hand side the slack at the point, active rows equalities.
  std::vector<double> slack(m + 1, 0.0);
  int nerr = 0;
  VXcalSlacks(model, saved->x, slack.data(), &nerr, 0, 0);
  for (int i = 0; i < m && rc == 0; i++) {
    rc = VXmodifyRHS(model, 1, &i, &slack[i]);
    const int st = saved->rstatus[i];
    const char E = 'E';
    const double z = 0.0;
    if (rc != 0) break;
    if (types[i] == 'E' && std::fabs(slack[i]) > 1e-8) {
      rc = VXmodifyRHS(model, 1, &i, &z);
    } else if (types[i] != 'E' && st == VX_BASTYPE_SBAS) {
      rc = VXmodifyRHS(model, 1, &i, &z);
      if (rc == 0) rc = VXmodifyConstraintType(model, 1, &i, &E);
    } else if (types[i] != 'E' && (st == -1 || st == -2 || st == -3)) {
      rc = VXmodifyConstraintType(model, 1, &i, &E);
    } else if (st >= 0) {
      nbasic++;
    }
  }
  int lp_print2 = lp_print;
  if (rc == 0) {
    VXsetModelIntParameter(model, VX_IPARAM_NLP_SOLVE_AS_LP, 1);
    VXsetModelIntParameter(model, VX_IPARAM_SOLVER_IUSOL, 1);
    VXgetModelDouParameter(model, VX_DPARAM_SOLVER_FEASTOL, &saved_feastol);
    VXgetModelDouParameter(model, VX_DPARAM_NLP_FEASTOL, &nlp_feastol);
    VXsetModelDouParameter(model, VX_DPARAM_SOLVER_FEASTOL, 2 * nlp_feastol);
    VXsetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, 0);
    if (nbasic == m) VXloadBasis(model, saved->cstatus, saved->rstatus);
    rc = VXoptimize(model, VX_METHOD_FREE, &status);
    VXsetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, lp_print2);
    VXsetModelDouParameter(model, VX_DPARAM_SOLVER_FEASTOL, saved_feastol);
  }
  if (rc == 0) {
    int ms = 0;
    VXgetInfo(model, VX_IINFO_MODEL_STATUS, &ms);
    if (pnStatus != nullptr) *pnStatus = ms;
    if (ms == VX_STATUS_CUTOFF) {
      rc = 0;
    } else if (ms != VX_STATUS_OPTIMAL && ms != VX_STATUS_BASIC_OPTIMAL) {
      rc = VXERR_INFO_NOT_AVAILABLE;
    } else {
      if (rhsDec != nullptr && rhsInc != nullptr) rc = VXgetConstraintRanges(model, rhsDec, rhsInc);
      sol_t *s = model->sol;
      for (int j = 0; j < n; j++)
        if (s->cstatus[j] < 0)
          s->cstatus[j] = nonbasic(saved->cstatus[j]) ? saved->cstatus[j] : VX_BASTYPE_SBAS;
      for (int i = 0; i < m; i++) {
        if (s->rstatus[i] >= 0) continue;
        if (types[i] != 'E' && model->con_type[i] == 'E') model->con_type[i] = 'L';
        s->rstatus[i] = nonbasic(saved->rstatus[i]) ? saved->rstatus[i] : VX_BASTYPE_SBAS;
      }
      if (rc == 0 && objDec != nullptr && objInc != nullptr)
        rc = VXgetObjectiveRanges(model, objDec, objInc);
      if (rc == 0 && bndDec != nullptr && bndInc != nullptr)
        rc = VXgetBoundRanges(model, bndDec, bndInc);
    }
  }
  // Restore the model whatever happened.
  VXfreeSolverMemory(model);
  VXmodifyRHS(model, m, allr.data(), rhs.data());
  VXmodifyConstraintType(model, m, allr.data(), types.data());
  VXsetModelIntParameter(model, VX_IPARAM_NLP_SOLVE_AS_LP, 0);
  VXmodifyUpperBounds(model, n, allc.data(), up.data());
  VXmodifyLowerBounds(model, n, allc.data(), lo.data());
  VXsetModelIntParameter(model, VX_IPARAM_SOLVER_IUSOL, saved_iusol);
  put_back();
  VXloadVarStartPoint(model, had_start ? old_start.data() : nullptr);
  return rc;
}
