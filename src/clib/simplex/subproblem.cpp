// Subproblem work records over a column subset of the parent's model.
#include "clib/simplex/subproblem.h"

#include <new>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/lpini.h"
#include "clib/simplex/splex_pam.h"
#include "varno/errors.h"

namespace {

glp_t *build(glp_t *parent, int ncols, const int *collist, bool art, double artcost, int scal,
             int *err) {
  int dummy = 0;
  if (err == nullptr) err = &dummy;
  *err = 0;
  if (parent == nullptr || parent->model == nullptr || (ncols > 0 && collist == nullptr)) {
    *err = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  VXmodel *model = parent->model;
  splex_pam_t *p = model->splex_pam;
  if (p == nullptr) {
    *err = VXERR_INTERNAL_ERROR;
    return nullptr;
  }
  const int m = model->n_cons, n = model->n_vars;
  const int nart = art ? 2 * m : 0;
  const int ns = ncols + nart;
  try {
    std::vector<double> c(ns), l(ns), u(ns), val;
    std::vector<int> beg(ns + 1), len(ns), row;
    for (int k = 0; k < ncols; k++) {
      const int j = collist[k];
      if (j < 0 || j >= n) {
        *err = VXERR_INDEX_OUT_OF_RANGE;
        return nullptr;
      }
      c[k] = model->obj_coef[j];
      l[k] = model->lower[j];
      u[k] = model->upper[j];
      beg[k] = static_cast<int>(row.size());
      for (int t = model->a_beg[j]; t < model->a_beg[j] + model->a_len[j]; t++) {
        row.push_back(model->a_row[t]);
        val.push_back(model->a_coef[t]);
      }
      len[k] = static_cast<int>(row.size()) - beg[k];
    }
    const int sense = model->obj_sense == -1 ? -1 : 1;
    for (int a = 0; a < nart; a++) {
      const int k = ncols + a;
      c[k] = sense * artcost;  // a penalty in the model's sense
      l[k] = 0.0;
      u[k] = 1e30;
      beg[k] = static_cast<int>(row.size());
      row.push_back(a / 2);
      val.push_back(a % 2 == 0 ? 1.0 : -1.0);
      len[k] = 1;
    }
    beg[ns] = static_cast<int>(row.size());
    std::vector<char> rtype(model->con_type, model->con_type + m);
    const int xmode = p->xmode, dynobj = p->dynobjmode, scale = p->scale;
    p->xmode &= ~(GLP_LPX_ALLOC_OBJROW | GLP_LPX_ENABLE_OBJROW);
    p->dynobjmode = 0;
    if (scal == 0) p->scale = 0;
    glp_t *sub = lpini(model, sense, m, ns, c.data(), beg.data(), model->obj_const, len.data(),
                       row.empty() ? nullptr : row.data(), val.empty() ? nullptr : val.data(),
                       model->rhs, l.data(), u.data(), rtype.data(), err);
    p->xmode = xmode;
    p->dynobjmode = dynobj;
    p->scale = scale;
    if (sub == nullptr) {
      if (*err == 0) *err = VXERR_OUT_OF_MEMORY;
      return nullptr;
    }
    if (sub->m != m || sub->n != ns) {
      freeglp(sub);
      *err = VXERR_INTERNAL_ERROR;
      return nullptr;
    }
    sub->nobasis = 1;
    return sub;
  } catch (const std::bad_alloc &) {
    *err = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
}

}  // namespace

glp_t *vxi_spx_glpsub(glp_t *parent, int nrows, const int *rowsubset, int ncols,
                      const int *collist, int pass, int scal, int *err) {
  (void)pass;
  if (parent != nullptr && (nrows != parent->m || rowsubset != nullptr)) {
    // Only the all-rows form is served.
    if (err != nullptr) *err = VXERR_NOT_SUPPORTED;
    return nullptr;
  }
  return build(parent, ncols, collist, false, 0.0, scal, err);
}

glp_t *vxi_spx_glpsub_art(glp_t *parent, int ncols, const int *collist, double artcost,
                          int scal, int *err) {
  return build(parent, ncols, collist, true, artcost, scal, err);
}
