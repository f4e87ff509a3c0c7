// Diagnostic comparison of two models: the linear data, then the simplex
// work records when both have one. The first difference is logged and the
// comparison stops there.
#include <cstdio>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "varno.h"

namespace {

int col_len(const VXmodel *md, int j) {
  return md->a_len != nullptr ? md->a_len[j] : md->a_beg[j + 1] - md->a_beg[j];
}

// 1 when a difference was found (and reported).
int compare_models(pVXmodel a, pVXmodel b, int lvl) {
  if (a->n_cons != b->n_cons) {
    VXlogmod(a, lvl, "\nError: Number of constraints do not match\n");
    return 1;
  }
  if (a->n_vars != b->n_vars) {
    std::printf("Error: Number of variables do not match\n");
    return 1;
  }
  for (int j = 0; j < a->n_vars; j++) {
    const int la = col_len(a, j), lb = col_len(b, j);
    if (la != lb) {
      VXlogmod(a, lvl, "\nError: Number of nonzeros in column %d do not match\n", j);
      return 1;
    }
    for (int k = 0; k < la; k++) {
      if (a->a_row[a->a_beg[j] + k] != b->a_row[b->a_beg[j] + k]) {
        VXlogmod(a, lvl, "\nError: Row indices in column %d do not match\n", j);
        return 1;
      }
      if (a->a_coef[a->a_beg[j] + k] != b->a_coef[b->a_beg[j] + k]) {
        VXlogmod(a, lvl, "\nError: Coefficients in column %d do not match\n", j);
        return 1;
      }
    }
  }
  for (int i = 0; i < a->n_cons; i++) {
    if (a->rhs[i] != b->rhs[i]) {
      VXlogmod(a, lvl, "\nError: RHS coefficients do not match for constraint %d\n", i);
      return 1;
    }
    if (a->con_type[i] != b->con_type[i]) {
      VXlogmod(a, lvl, "\nError: Constaint types do not match for constraint %d\n", i);
      return 1;
    }
  }
  for (int j = 0; j < a->n_vars; j++) {
    if (a->obj_coef[j] != b->obj_coef[j]) {
      VXlogmod(a, lvl, "\nError: Objective coefficients differ for column %d\n", j);
      return 1;
    }
    if (a->lower[j] != b->lower[j]) {
      VXlogmod(a, lvl, "\nError: Lower bounds differ for column %d\n", j);
      return 1;
    }
    if (a->upper[j] != b->upper[j]) {
      VXlogmod(a, lvl, "\nError: Upper bounds differ for column %d\n", j);
      return 1;
    }
  }
  return 0;
}

void compare_work(pVXmodel ma, const glp_t *a, const glp_t *b, int lvl) {
  if (a->m != b->m) {
    VXlogmod(ma, lvl, "\nGError: Number of constraints do not match\n");
    return;
  }
  if (a->n != b->n) {
    std::printf("GError: Number of variables do not match\n");
    return;
  }
  if (a->col != nullptr && b->col != nullptr) {
    for (int k = 0; k < a->m + a->n; k++) {
      const spx_col_t &ca = a->col[k], &cb = b->col[k];
      if (ca.len != cb.len) {
        VXlogmod(ma, lvl, "\nGError: Number of nonzeros in column %d do not match\n", k);
        return;
      }
      for (int e = 0; e < ca.len; e++) {
        if (ca.ind[e] != cb.ind[e]) {
          VXlogmod(ma, lvl, "\nGError: Row indices in column %d do not match\n", k);
          return;
        }
        if (ca.val[e] != cb.val[e]) {
          VXlogmod(ma, lvl, "\nGError: Coefficients in column %d do not match\n", k);
          return;
        }
      }
    }
  }
  if (a->rhs != nullptr && b->rhs != nullptr)
    for (int i = 0; i < a->m; i++)
      if (a->rhs[i] != b->rhs[i]) {
        VXlogmod(ma, lvl, "\nGError: RHS coefficients do not match for constraint %d\n", i);
        return;
      }
  for (int j = 0; j < a->n; j++) {
    if (a->objcoef != nullptr && b->objcoef != nullptr && a->objcoef[j] != b->objcoef[j]) {
      VXlogmod(ma, lvl, "\nGError: Objective coefficients differ for column %d\n", j);
      return;
    }
    if (a->clb != nullptr && b->clb != nullptr && a->clb[j] != b->clb[j]) {
      VXlogmod(ma, lvl, "\nGError: Lower bounds differ for column %d\n", j);
      return;
    }
    if (a->cub != nullptr && b->cub != nullptr && a->cub[j] != b->cub[j]) {
      VXlogmod(ma, lvl, "\nGError: Upper bounds differ for column %d\n", j);
      return;
    }
  }
}

}  // namespace

VX_API int VXcompareModels(pVXmodel model1, pVXmodel model2) {
  // Models without linear data have nothing to compare.
  if (model1 == nullptr || model2 == nullptr || model1->status == VXI_MODEL_UNLOADED ||
      model2->status == VXI_MODEL_UNLOADED)
    return 0;
  int lvl = 0;
  VXgetModelIntParameter(model1, VX_IPARAM_LP_PRINTLEVEL, &lvl);
  if (compare_models(model1, model2, lvl) != 0) return 0;
  if (model1->glp != nullptr && model2->glp != nullptr)
    compare_work(model1, model1->glp, model2->glp, lvl);
  return 0;
}
