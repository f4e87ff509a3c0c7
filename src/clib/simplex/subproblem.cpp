// Subproblem work records of column sifting, copied from the parent record.
#include "clib/simplex/subproblem.h"

#include <cstring>
#include <new>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/bounds_shift.h"
#include "clib/simplex/dynobj.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/lp_export.h"
#include "clib/simplex/lpini.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/scaling.h"
#include "clib/simplex/splex_pam.h"
#include "sampling/rng.h"
#include "varno/errors.h"

namespace {

glp_t *fail(glp_t *glp, int code, int *err) {
  *err = code;
  freeglp(glp);
  return nullptr;
}

}  // namespace

glp_t *vxi_spx_glpsub(glp_t *parent, int nrows, const int *rowsubset, int ncols,
                      const int *collist, int pass, int scal, int *err) {
  int dummy = 0;
  if (err == nullptr) err = &dummy;
  *err = 0;
  if (parent == nullptr || parent->model == nullptr) {
    *err = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  VXmodel *model = parent->model;
  const int pn = parent->n, pm = parent->m, pnt = pn + pm;
  if (nrows < 0 || nrows > pm || ncols < 0 || (ncols > 0 && collist == nullptr)) {
    *err = VXERR_INTERNAL_ERROR;
    return nullptr;
  }
  for (int k = 0; k < ncols; k++)
    if (collist[k] < 0 || collist[k] >= pnt) {
      *err = VXERR_INTERNAL_ERROR;
      return nullptr;
    }
  // Subproblem row of each parent row (-1: left out); temporary marks.
  std::vector<int> rowmap;
  int m = 0;
  try {
    rowmap.assign(pm, -1);
  } catch (const std::bad_alloc &) {
    *err = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  for (int i = 0; i < nrows; i++)
    if (rowsubset == nullptr || rowsubset[i] != 0) rowmap[i] = m++;

  vxi_count_glp_event(model, VXI_COUNTER_LPINI);
  glp_t *glp = vxi_glp_calloc();
  if (glp == nullptr) {
    *err = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  long long nonz = m;
  for (int k = 0; k < ncols; k++) {
    const spx_col_t &pc = parent->col[collist[k]];
    for (int t = 0; t < pc.len; t++)
      if (rowmap[pc.ind[t]] >= 0) nonz++;
  }
  if (nonz > 2147483647LL) return fail(glp, VXERR_OUT_OF_MEMORY, err);
  if (model->splex_pam == nullptr) return fail(glp, VXERR_INTERNAL_ERROR, err);
  int rc = vxi_spx_copy_params(glp, model);
  if (rc != 0) return fail(glp, rc, err);
  // No objective row, dynamic objective or integer marks in a subproblem:
  // its columns are a plain copy of the parent's.
  glp->alloc_objrow = glp->enable_objrow = 0;
  glp->i_LP_XMODE &= ~(GLP_LPX_ALLOC_OBJROW | GLP_LPX_ENABLE_OBJROW);
  glp->dynobjmode = 0;
  glp->mark_ints = 0;
  glp->m = m;
  glp->n = ncols;
  glp->nonz = static_cast<int>(nonz);
  glp->objsense = parent->objsense;
  if (glp->maxmerge < 1) glp->maxmerge = (glp->refacfrq < 200 ? glp->refacfrq : 200) * m;
  rc = VXI_spx_malloc(glp);
  if (rc != 0) return fail(glp, rc, err);
  if (glp->n != ncols) return fail(glp, VXERR_INTERNAL_ERROR, err);

  int *istore = glp->col[0].ind;
  double *vstore = glp->col[0].val;
  int pos = 0;
  for (int k = 0; k < ncols; k++) {
    const int p = collist[k];
    const spx_col_t &pc = parent->col[p];
    spx_col_t *c = &glp->col[k];
    int want = 0;
    for (int t = 0; t < pc.len; t++)
      if (rowmap[pc.ind[t]] >= 0) want++;
    c->ind = istore + pos;
    c->val = vstore + pos;
    int got = 0;
    for (int t = 0; t < pc.len; t++) {
      const int r = rowmap[pc.ind[t]];
      if (r < 0) continue;
      c->ind[got] = r;
      c->val[got] = pc.val[t];
      got++;
    }
    if (got != want) return fail(glp, VXERR_INTERNAL_ERROR, err);
    c->len = got;
    pos += got;
    glp->cbeg[k] = pos - got;
    if (got == 0) glp->colflags[k] |= 2;
    glp->colflags[k] |= parent->colflags[p] & 8;
    glp->clb[k] = parent->clb[p];
    glp->cub[k] = parent->cub[p];
    glp->objv[k] = parent->objv[p];
    glp->shift[k] = 0;
    glp->shiftmask[k] = 0;
  }
  glp->cbeg[ncols] = pos;
  glp->objconst = glp->objconst0 = parent->objconst;
  glp->avgoc = parent->avgoc;
  // Logical columns of the kept rows, as the parent's.
  for (int i = 0; i < pm; i++) {
    const int r = rowmap[i];
    if (r < 0) continue;
    const int v = ncols + r, pv = pn + i;
    const spx_col_t &pc = parent->col[pv];
    spx_col_t *c = &glp->col[v];
    c->ind = istore + pos;
    c->val = vstore + pos;
    c->len = 1;
    c->ind[0] = r;
    c->val[0] = pc.len > 0 ? pc.val[0] : 1.0;
    pos += 1;
    glp->clb[v] = parent->clb[pv];
    glp->cub[v] = parent->cub[pv];
    glp->objv[v] = parent->objv[pv];
    glp->colflags[v] |= parent->colflags[pv] & 8;
    glp->shift[v] = glp->shiftmask[v] = 0;
    glp->rhs[r] = parent->rhs[i];
    glp->rhsf[r] = 'N';
    glp->rtype[r] = parent->rtype != nullptr ? parent->rtype[i] : 'E';
  }
  glp->rtype[m] = '\0';
  glp->nflip = 0;
  glp->state |= GLP_ORIGOBJ_INSTALLED | GLP_ORIGOBJ_BACKEDUP;
  if (glp->objv_bak != nullptr) vxi_backup_objv(glp, glp->objv_bak);
  if (glp->dump_glp) fwrite_glp(glp, "built3", pass, 1);
  vxi_chuz_scal(glp);
  if (scal == 0) glp->nScale = 0;
  if ((rc = VXI_spx_mscale(glp)) != 0) return fail(glp, rc, err);
  vxi_backup_bnds(glp);
  if ((rc = VXI_lu_create(glp)) != 0) return fail(glp, rc, err);
  glp->rg = VXcreateRG(model->env, -1);
  if (glp->rg == nullptr) return fail(glp, VXERR_OUT_OF_MEMORY, err);
  vxi_set_rg_seed(glp->rg, 10007);
  return glp;
}

