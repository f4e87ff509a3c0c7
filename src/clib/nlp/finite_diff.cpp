// Finite-difference partial derivatives through the function evaluator.
#include "clib/nlp/finite_diff.h"

#include <cmath>

#include "clib/base/model.h"
#include "varno.h"

void compute_partials_finite_diff(VXmodel *model, int newpoint, int base, double *x,
                                  const double *lower, const double *upper, double *partial,
                                  int count, const int *vars, int rowp1, int *nerr) {
  (void)newpoint;
  if (model == nullptr || x == nullptr || partial == nullptr || vars == nullptr) return;
  auto f = reinterpret_cast<VX_FUNCALC>(model->cb_funcalc);
  if (f == nullptr) return;
  const int row = rowp1 - 1;
  double f0 = 0.0;
  if (f(model, model->cb_funcalc_data, row, x, -1, 0.0, &f0, nullptr) != 0) {
    if (nerr != nullptr) (*nerr)++;
    return;
  }
  for (int k = 0; k < count; k++) {
    const int j = vars[k] - base;
    if (j < 0 || j >= model->n_vars) continue;
    const double xj = x[j];
    double h = 1e-7 * (1.0 + std::fabs(xj));
    // Step backwards when a forward step would leave the box.
    if (upper != nullptr && xj + h > upper[j] && lower != nullptr && xj - h >= lower[j]) h = -h;
    x[j] = xj + h;
    double f1 = 0.0;
    const int rc = f(model, model->cb_funcalc_data, row, x, j, xj, &f1, nullptr);
    x[j] = xj;
    if (rc != 0) {
      if (nerr != nullptr) (*nerr)++;
      continue;
    }
    partial[j] = (f1 - f0) / h;
  }
}
