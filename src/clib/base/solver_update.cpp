// In-place update of the simplex work record. The record holds the model
// in computational form: columns scaled (value = model value / cscal),
// columns with only an upper bound mirrored, rows scaled by rscal, 'G' rows
// possibly negated, costs minimized and scaled by cscal and oscal. Each
// update first maps the old model value the same way and compares it with
// the stored one; any disagreement (a transformation this code does not
// know, such as an installed auxiliary objective) makes it give up, and the
// caller releases the record as before.
#include "clib/base/solver_update.h"

#include <algorithm>
#include <cmath>

#include "clib/simplex/glp.h"
#include "clib/simplex/simplex_status.h"

namespace {

bool same(double a, double b) {
  if (a == b) return true;
  return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// The record still has the model's shape and no objective row.
bool usable(const VXmodel *model, const glp_t *g) {
  return g->m == model->n_cons && g->n == model->n_vars && (g->state & GLP_HAS_OBJROW) == 0 &&
         g->alloc_objrow == 0 && g->clb != nullptr && g->cub != nullptr && g->objv != nullptr &&
         g->rhs != nullptr && g->flipmark != nullptr;
}

double clamp(double v, double inf) { return v < -inf ? -inf : (v > inf ? inf : v); }

// Record bounds of column j for model bounds lo/up; false when the column's
// mirroring or free mark would have to change.
bool column_bounds(const glp_t *g, int j, double lo, double up, double *clb, double *cub) {
  const double inf = g->bndinf;
  lo = clamp(lo, inf);
  up = clamp(up, inf);
  const bool mirror = lo <= -inf && up < inf;
  if (mirror != (g->flipmark[j] != 0)) return false;
  const bool freecol = lo <= -inf && up >= inf;
  if (g->colflags != nullptr && !g->flip_ge_rows && freecol != ((g->colflags[j] & 8) != 0))
    return false;
  if (mirror) lo = -up, up = inf;
  const double s = g->cscal != nullptr ? g->cscal[j] : 1.0;
  if (!(s > 0)) return false;
  *clb = lo > -inf ? lo / s : lo;
  *cub = up < inf ? up / s : up;
  return true;
}

double column_cost(const VXmodel *model, const glp_t *g, int j, double c) {
  double v = model->obj_sense == -1 ? -c : c;
  if (g->flipmark[j]) v = -v;
  if (g->cscal != nullptr) v *= g->cscal[j];
  if (g->oscal > 0) v *= g->oscal;
  return v;
}

double row_rhs(const VXmodel *model, const glp_t *g, int i, double b) {
  double v = (g->flip_ge_rows && model->con_type[i] == 'G') ? -b : b;
  if (g->rscal != nullptr) v *= g->rscal[i];
  return v;
}

}  // namespace

bool vxi_glp_update_bounds(VXmodel *model, int n, const int *idx, const double *old_lower,
                           const double *old_upper) {
  glp_t *g = model->glp;
  if (g == nullptr) return true;
  if (!usable(model, g) || g->clb0 == nullptr || g->cub0 == nullptr) return false;
  // Every entry is checked before the first change.
  for (int k = 0; k < n; k++) {
    const int j = idx[k];
    double l0, u0, l1, u1;
    if (!column_bounds(g, j, old_lower[k], old_upper[k], &l0, &u0)) return false;
    if (!same(l0, g->clb[j]) || !same(u0, g->cub[j]) || !same(l0, g->clb0[j]) ||
        !same(u0, g->cub0[j]))
      return false;
    if (!column_bounds(g, j, model->lower[j], model->upper[j], &l1, &u1)) return false;
  }
  for (int k = 0; k < n; k++) {
    const int j = idx[k];
    double l1, u1;
    column_bounds(g, j, model->lower[j], model->upper[j], &l1, &u1);
    g->clb[j] = g->clb0[j] = l1;
    g->cub[j] = g->cub0[j] = u1;
  }
  return true;
}

bool vxi_glp_update_costs(VXmodel *model, int n, const int *idx, const double *old_cost) {
  glp_t *g = model->glp;
  if (g == nullptr) return true;
  if (!usable(model, g) || (g->state & GLP_ORIGOBJ_INSTALLED) == 0) return false;
  for (int k = 0; k < n; k++) {
    const int j = idx[k];
    if (!same(column_cost(model, g, j, old_cost[k]), g->objv[j])) return false;
    if (g->objv_bak != nullptr && !same(g->objv_bak[j], g->objv[j])) return false;
  }
  for (int k = 0; k < n; k++) {
    const int j = idx[k];
    g->objv[j] = column_cost(model, g, j, model->obj_coef[j]);
    if (g->objv_bak != nullptr) g->objv_bak[j] = g->objv[j];
  }
  return true;
}

bool vxi_glp_update_rhs(VXmodel *model, int n, const int *idx, const double *old_rhs) {
  glp_t *g = model->glp;
  if (g == nullptr) return true;
  if (!usable(model, g) || model->con_type == nullptr) return false;
  for (int k = 0; k < n; k++)
    if (!same(row_rhs(model, g, idx[k], old_rhs[k]), g->rhs[idx[k]])) return false;
  for (int k = 0; k < n; k++) g->rhs[idx[k]] = row_rhs(model, g, idx[k], model->rhs[idx[k]]);
  return true;
}
