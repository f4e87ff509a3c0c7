// Optimality check of a basic optimal LP solution against the model data:
// primal and dual errors, the objective gap and complementary slackness,
// reported only through the log.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "clib/base/alloc.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/base/verify.h"

int VXverifyOptimality(pVXmodel model) {
  if (model == nullptr || model->sol == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const sol_t *s = model->sol;
  int lvl = 0;
  VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &lvl);
  const int ps = s->primal_status;
  if (ps != VX_STATUS_OPTIMAL && ps != VX_STATUS_BASIC_OPTIMAL && ps != VX_STATUS_FEASIBLE) {
    VXlogmod(model, lvl, "\nsolution status=%d\n", ps);
    return VXERR_INFO_NOT_AVAILABLE;
  }
  if (s->model_status != VX_STATUS_BASIC_OPTIMAL) return VXERR_INFO_NOT_AVAILABLE;
  if (s->n_cols_cap < model->n_vars || s->n_rows_cap < model->n_cons)
    return VXERR_INFO_NOT_AVAILABLE;  // the record predates a change of the model
  const int n = model->n_vars, m = model->n_cons;
  const double inf = model->env != nullptr ? model->env->infinity : 1e30;
  // Sign tests of duals and reduced costs refer to the minimization form.
  const double sense = model->obj_sense == -1 ? -1.0 : 1.0;
  double *act = nullptr;
  int rc = DoubleMalloc(&act, std::max(n, m), "clib/base/verify.c", __LINE__);
  if (rc != 0) return rc;
  auto len = [&](int j) {
    return model->a_len != nullptr ? model->a_len[j] : model->a_beg[j + 1] - model->a_beg[j];
  };
  for (int i = 0; i < m; i++) act[i] = 0.0;
  double perr = 0.0, derr = 0.0;
  for (int j = 0; j < n; j++)
    for (int e = model->a_beg[j]; e < model->a_beg[j] + len(j); e++)
      act[model->a_row[e]] += model->a_coef[e] * s->x[j];
  for (int j = 0; j < n; j++) {
    const double x = s->x[j], l = model->lower[j], u = model->upper[j];
    if (x < l)
      perr += (l - x) * (l - x);
    else if (x > u)
      perr += (u - x) * (u - x);
  }
  for (int i = 0; i < m; i++) {
    const char t = model->con_type[i];
    // The simplex installs a 'G' row's slack as activity minus right-hand
    // side (nonnegative when satisfied); the test below reads rhs - activity.
    const double si = t == 'G' ? -s->slacks[i] : s->slacks[i];
    if (t != 'E') {
      if ((t == 'L' && si < 0) || (t == 'G' && si > 0)) perr += si * si;
      act[i] += si;
    }
    const double r = model->rhs[i] - act[i];
    if (std::fabs(r) > 1e-12) perr += r * r;
  }
  double pobj = 0.0, dobj = 0.0;
  for (int j = 0; j < n; j++) {
    double aty = 0.0;
    for (int e = model->a_beg[j]; e < model->a_beg[j] + len(j); e++)
      aty += model->a_coef[e] * s->y[model->a_row[e]];
    const double r = model->obj_coef[j] - (aty + s->dj[j]);
    derr += r * r;
    pobj += model->obj_coef[j] * s->x[j];
    const double l = model->lower[j], u = model->upper[j], d = s->dj[j];
    if (l != 0.0 && l > -inf && sense * d > 0) dobj += l * d;
    if (u != 0.0 && u < inf && sense * d < 0) dobj += u * d;
  }
  for (int i = 0; i < m; i++) {
    const char t = model->con_type[i];
    const double y = s->y[i];
    if ((t == 'L' && sense * y > 0) || (t == 'G' && sense * y < 0)) derr += y * y;
    dobj += model->rhs[i] * y;
  }
  const double opterr = std::fabs(pobj - dobj) / (std::max(std::fabs(pobj), std::fabs(dobj)) + 1);
  if (std::sqrt(perr) > 1e-8 || std::sqrt(derr) > 1e-8 || opterr > 1e-8) {
    VXlogmod(model, lvl, "\nPerror=%e  Derror=%e  OPTerror=%e\n", std::sqrt(perr),
             std::sqrt(derr), opterr);
    VXlogmod(model, lvl, "\nWARNING: Dobj=%e  Pobj=%e\n", dobj, pobj);
  }
  double pc = 0.0, dc = 0.0;
  for (int j = 0; j < n; j++) {
    const double x = s->x[j];
    if (std::fabs(x - model->lower[j]) > 1e-13 && std::fabs(x - model->upper[j]) > 1e-13) {
      const double prod = std::fabs(x) * std::fabs(s->dj[j]);
      if (prod > 1e-14) pc += prod;
    }
  }
  for (int i = 0; i < m; i++) dc += std::fabs(s->y[i]) * std::fabs(s->slacks[i]);
  if (dc > 1e-8 || pc > 1e-8) VXlogmod(model, lvl, "\nDC=%e  PC=%e\n", dc, pc);
  std::free(act);
  return 0;
}
