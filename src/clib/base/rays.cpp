// Extreme rays: from the final basis, the first nonbasic variable whose
// reduced cost still improves the objective is moved, and the basic
// variables follow through one basis solve. Row parts are changes of the
// row slacks (right-hand side minus activity).
#include <cmath>
#include <new>
#include <vector>

#include "clib/base/basis_ops.h"
#include "clib/base/model.h"
#include "clib/base/rays.h"
#include "clib/base/sol_records.h"

namespace {

int col_len(const VXmodel *md, int j) {
  return md->a_len != nullptr ? md->a_len[j] : md->a_beg[j + 1] - md->a_beg[j];
}

// Feasible direction of a nonbasic slack at its bound 0: up for 'L' rows,
// down for 'G' rows; 0 for rows whose slack cannot move.
int slack_dir(char t) { return t == 'L' ? 1 : t == 'G' ? -1 : 0; }

}  // namespace

// The ray search on the model's basis; fills the given parts and the
// entering variable. 0, 2015 when no variable qualifies, or an error code.
int VXI_FindRay(pVXmodel model, int sense, double opttol, int *enter, double *rayCols,
                double *rayRows) {
  const sol_t *s = model->sol;
  const int n = model->n_vars, m = model->n_cons;
  std::vector<int> cst(n), rst(m);
  int rc = VXgetBasis(model, n > 0 ? cst.data() : nullptr, m > 0 ? rst.data() : nullptr);
  if (rc != 0) return rc;
  int jin = -1, dir = 0;
  for (int j = 0; j < n && jin < 0; j++) {
    const double d = s->dj[j] * sense;  // reduced cost of the minimization form
    if (d < -opttol && cst[j] == VX_BASTYPE_ATLO) jin = j, dir = 1;
    else if (d > opttol && cst[j] == VX_BASTYPE_ATUP) jin = j, dir = -1;
    else if (std::fabs(d) > opttol && cst[j] == VX_BASTYPE_FNUL) jin = j, dir = d < 0 ? 1 : -1;
  }
  int iin = -1;
  if (jin < 0) {
    for (int i = 0; i < m && iin < 0; i++) {
      const int sd = slack_dir(model->con_type[i]);
      // The slack's reduced cost is -y_i; moving it by sd changes the
      // objective by -y_i * sd.
      if (sd != 0 && rst[i] < 0 && sense * s->y[i] * sd > opttol) iin = i, dir = sd;
    }
  }
  if (jin < 0 && iin < 0) return VXERR_INTERNAL_ERROR;
  vxi_bfactor_t f;
  rc = vxi_bfactor_build(model, &f);
  if (rc != 0) return rc;
  std::vector<double> col(m, 0.0), alpha(m, 0.0);
  if (jin >= 0) {
    for (int e = model->a_beg[jin]; e < model->a_beg[jin] + col_len(model, jin); e++)
      col[model->a_row[e]] += model->a_coef[e];
  } else {
    col[iin] = 1.0;
  }
  rc = vxi_bfactor_ftran(&f, col.data(), alpha.data());
  if (rc != 0) return rc;
  for (int p = 0; p < m; p++) {
    const int k = f.head[p];
    const double v = alpha[p] == 0.0 ? 0.0 : -dir * alpha[p];
    if (k < n) {
      if (rayCols != nullptr) rayCols[k] = v;
    } else if (rayRows != nullptr) {
      rayRows[k - n] = v;
    }
  }
  if (jin >= 0) {
    if (rayCols != nullptr) rayCols[jin] = dir;
    if (enter != nullptr) *enter = jin;
  } else {
    if (rayRows != nullptr) rayRows[iin] = dir;
    if (enter != nullptr) *enter = -(iin + 1);
  }
  return 0;
}

VX_API int VXgetExtremeRay(pVXmodel model, int *pnEnteringVar, double *padRayCols,
                           double *padRayRows) {
  if (model == nullptr || (pnEnteringVar == nullptr && padRayCols == nullptr &&
                           padRayRows == nullptr))
    return VXERR_ILLEGAL_NULL_POINTER;
  const sol_t *s = model->sol;
  if (s == nullptr || s->model_status == VX_STATUS_INFORUNB ||
      model->status == VXI_MODEL_UNLOADED || s->basic_status == VX_STATUS_UNLOADED ||
      s->primal_status == VX_STATUS_UNLOADED || (model->n_vars > 0 && s->x == nullptr) ||
      (model->n_vars > 0 && s->cstatus == nullptr) || (model->n_cons > 0 && s->rstatus == nullptr) ||
      s->n_cols_cap < model->n_vars || s->n_rows_cap < model->n_cons)
    return VXERR_INFO_NOT_AVAILABLE;
  int n = 0, m = 0;
  int rc = VXgetInfo(model, VX_IINFO_NUM_VARS, &n);
  if (rc == 0) rc = VXgetInfo(model, VX_IINFO_NUM_CONS, &m);
  if (rc != 0) return rc;
  if (padRayCols != nullptr)
    for (int j = 0; j < n; j++) padRayCols[j] = 0.0;
  if (padRayRows != nullptr)
    for (int i = 0; i < m; i++) padRayRows[i] = 0.0;
  double opttol = 1e-7;
  rc = VXgetModelDouParameter(model, VX_DPARAM_SOLVER_OPTTOL, &opttol);
  if (rc != 0) return rc;
  int sense = 1;
  rc = VXgetModelIntParameter(model, VX_IPARAM_OBJSENSE, &sense);
  if (rc != 0) return rc;
  try {
    return VXI_FindRay(model, sense == -1 ? -1 : 1, opttol, pnEnteringVar, padRayCols,
                       padRayRows);
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
}

// Rewrites every 'G' row as an 'L' row (coefficients and right-hand side
// negated); nothing else of the model changes.
int VXI_convert2LE(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  for (int j = 0; j < model->n_vars; j++)
    for (int e = model->a_beg[j]; e < model->a_beg[j] + col_len(model, j); e++)
      if (model->con_type[model->a_row[e]] == 'G') model->a_coef[e] = -model->a_coef[e];
  for (int i = 0; i < model->n_cons; i++)
    if (model->con_type[i] == 'G') {
      model->con_type[i] = 'L';
      model->rhs[i] = -model->rhs[i];
    }
  return 0;
}
