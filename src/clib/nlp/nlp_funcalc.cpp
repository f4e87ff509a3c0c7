// Built-in evaluators selected by the value -1 of the evaluator setters: the
// instruction-list function and gradient evaluators (the interpreter over
// the model's rows; row -1 is the objective). The user function library's
// relay is in clib/common/myuser_dyn.cpp.
#include "clib/nlp/nlp_funcalc.h"

#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/interp/execute.h"
#include "varno.h"

namespace {

int row_guard(const VXmodel *model, int row) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const instruction_list_t *il = model->ilist;
  if (il == nullptr || !model->ilist_loaded) return VXERR_INSTRUCT_NOT_LOADED;
  const row_list_t *l = row < 0 ? &il->obj_list : &il->con_list;
  if (row < -1 || (row < 0 ? 0 : row) >= l->nrows || l->code == nullptr)
    return VXERR_INDEX_OUT_OF_RANGE;
  return 0;
}

}  // namespace

int VXFuncalcNLPCode(VXmodel *model, void *user_data, int row, double *x, int jchanged,
                     double xold, double *value, void *reserved) {
  (void)user_data, (void)jchanged, (void)xold, (void)reserved;
  if (value != nullptr) *value = 0.0;
  int rc = row_guard(model, row);
  if (rc) return rc;
  model->ilist->n_fun_calls++;
  return VXexecuteInstruct(model, VXI_EXEC_VALUE, row < 0 ? 0 : 1, row < 0 ? 0 : row, 0, 0, 0, x,
                           nullptr, nullptr, value, nullptr, nullptr);
}

int VXGradcalcNLPCode(VXmodel *model, void *user_data, int row, double *x, double *lower,
                      double *upper, int newpoint, int count, int *vars, double *partials) {
  (void)user_data, (void)lower, (void)upper, (void)newpoint;
  int rc = row_guard(model, row);
  if (rc) return rc;
  if (count > 0 && (vars == nullptr || partials == nullptr)) return VXERR_ILLEGAL_NULL_POINTER;
  model->ilist->n_grad_calls++;
  thread_local std::vector<double> g;
  g.assign(model->ilist->vars.n > 0 ? model->ilist->vars.n : 1, 0.0);
  double value = 0.0;
  rc = VXexecuteInstruct(model, VXI_EXEC_REVGRAD, row < 0 ? 0 : 1, row < 0 ? 0 : row, 0, 0, 0, x,
                         nullptr, nullptr, &value, g.data(), nullptr);
  for (int k = 0; k < count; ++k)
    partials[k] = vars[k] >= 0 && vars[k] < (int)g.size() ? g[vars[k]] : 0.0;
  return rc;
}
