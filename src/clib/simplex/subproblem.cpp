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

// Builds the subproblem over the model rows with rowmap[i] >= 0 (numbered
// by it; all rows when rowmap is null).
glp_t *build(glp_t *parent, int ncols, const int *collist, bool art, double artcost, int scal,
             const std::vector<int> *rowmap, int *err) {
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
  const int n = model->n_vars;
  // Kept model rows in their order.
  std::vector<int> keep;
  try {
    for (int i = 0; i < model->n_cons; i++)
      if (rowmap == nullptr || (*rowmap)[i] >= 0) keep.push_back(i);
  } catch (const std::bad_alloc &) {
    *err = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  const int m = static_cast<int>(keep.size());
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
        const int i = rowmap == nullptr ? model->a_row[t] : (*rowmap)[model->a_row[t]];
        if (i < 0) continue;
        row.push_back(i);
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
    std::vector<char> rtype(m);
    std::vector<double> rhs(m);
    for (int r = 0; r < m; r++) {
      rtype[r] = model->con_type[keep[r]];
      rhs[r] = model->rhs[keep[r]];
    }
    const int xmode = p->xmode, dynobj = p->dynobjmode, scale = p->scale;
    p->xmode &= ~(GLP_LPX_ALLOC_OBJROW | GLP_LPX_ENABLE_OBJROW);
    p->dynobjmode = 0;
    if (scal == 0) p->scale = 0;
    glp_t *sub = lpini(model, sense, m, ns, c.data(), beg.data(), model->obj_const, len.data(),
                       row.empty() ? nullptr : row.data(), val.empty() ? nullptr : val.data(),
                       m > 0 ? rhs.data() : nullptr, l.data(), u.data(), rtype.data(), err);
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
  if (parent == nullptr || (nrows == parent->m && rowsubset == nullptr))
    return build(parent, ncols, collist, false, 0.0, scal, nullptr, err);
  // Rows 0..nrows-1 of the model, or the marked ones among them, numbered
  // in order.
  if (parent->model == nullptr || nrows < 0 || nrows > parent->model->n_cons) {
    if (err != nullptr) *err = VXERR_INDEX_OUT_OF_RANGE;
    return nullptr;
  }
  try {
    std::vector<int> rowmap(parent->model->n_cons, -1);
    int r = 0;
    for (int i = 0; i < nrows; i++)
      if (rowsubset == nullptr || rowsubset[i] != 0) rowmap[i] = r++;
    return build(parent, ncols, collist, false, 0.0, scal, &rowmap, err);
  } catch (const std::bad_alloc &) {
    if (err != nullptr) *err = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
}

glp_t *vxi_spx_glpsub_art(glp_t *parent, int ncols, const int *collist, double artcost,
                          int scal, int *err) {
  return build(parent, ncols, collist, true, artcost, scal, nullptr, err);
}
