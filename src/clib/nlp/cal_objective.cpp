// Objective value of a model at a point.
#include "clib/nlp/cal_objective.h"

#include "clib/base/model.h"
#include "varno/errors.h"

double VXcalObjective(VXmodel *model, const double *x, int *err) {
  if (model == nullptr || x == nullptr) {
    if (err) *err = VXERR_ILLEGAL_NULL_POINTER;
    return 0.0;
  }
  double v = model->obj_const;
  if (model->obj_coef != nullptr)
    for (int j = 0; j < model->n_vars; j++) v += model->obj_coef[j] * x[j];
  if (err) *err = 0;
  return v;
}
