// Continuous presolve entry points. No reduction is implemented yet: the
// presolve hands back an unreduced copy of the model, and the postsolve of
// an unreduced child copies its solution record onto the model.
#include "pnplib/c/gen_pre.h"

#include <cstring>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "pnplib/c/poststack.h"
#include "varno.h"

void deallocate_poststack(poststack_t *stack) {
  if (stack == nullptr) return;
  stack->length = 0;
  stack->n_extra = 0;
}

int gen_pre(VXmodel *model, VXmodel **child, poststack_t *stack, int level, int fill,
            int printlevel, double timlmt, int *status, int restart, int opt1, int opt2,
            int option, int opt3) {
  if (status != nullptr) *status = 0;
  if (model == nullptr || child == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *child = nullptr;
  if (stack != nullptr) {
    stack->level = level;
    stack->valid = 1;
    stack->dual_kept = 1;
    stack->n_vars = model->n_vars;
  }
  int rc = 0;
  *child = VXcopyModel(model, &rc);
  return rc;
}

int genpre_postsolv_prob(VXmodel *child, VXmodel *model, poststack_t *stack, int result) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (child == nullptr || child->sol == nullptr) return result;
  // Nothing was reduced: the child's solution is the model's.
  if (child->n_vars != model->n_vars || child->n_cons != model->n_cons) return VXERR_INTERNAL_ERROR;
  if (model->sol == nullptr) {
    const int rc = VXallocateSolution(model);
    if (rc != 0) return rc;
  }
  sol_t *d = model->sol;
  const sol_t *s = child->sol;
  const int n = model->n_vars, m = model->n_cons;
  d->pobj = s->pobj, d->dobj = s->dobj, d->pinfeas = s->pinfeas, d->dinfeas = s->dinfeas;
  d->model_status = s->model_status, d->primal_status = s->primal_status;
  d->dual_status = s->dual_status, d->basic_status = s->basic_status;
  d->sim_iter = s->sim_iter, d->bar_iter = s->bar_iter, d->nlp_iter = s->nlp_iter;
  d->method = s->method;
  if (n > 0 && s->x != nullptr) {
    std::memcpy(d->x, s->x, sizeof(double) * n);
    std::memcpy(d->dj, s->dj, sizeof(double) * n);
    std::memcpy(d->cstatus, s->cstatus, sizeof(int) * n);
  }
  if (m > 0 && s->slacks != nullptr) {
    std::memcpy(d->slacks, s->slacks, sizeof(double) * m);
    std::memcpy(d->y, s->y, sizeof(double) * m);
    std::memcpy(d->rstatus, s->rstatus, sizeof(int) * m);
  }
  return result;
}

int genpre_use_pre_stack_red_x(poststack_t *stack, double *out, const double *x,
                               const double *activity, int *iwork, int iwork_len,
                               double *dwork, int *count) {
  if (stack == nullptr || out == nullptr || x == nullptr) return 0;
  // An unreduced stack maps every variable onto itself.
  if (count != nullptr) *count = 0;
  if (stack->length != 0) return 0;
  for (int j = 0; j < stack->n_vars; j++) out[j] = x[j];
  return 1;
}

int mip_pre(VXmodel *model, VXmodel **child, poststack_t *stack, int level, int fill,
            int preprint, double timlmt, double cutoff, int *status, int cutoff_switch, int z1,
            void *cgraph_slot, int one, int printlevel, double start, int z2) {
  if (status != nullptr) *status = 0;
  if (child != nullptr) *child = nullptr;
  return VXERR_NOT_SUPPORTED;
}
