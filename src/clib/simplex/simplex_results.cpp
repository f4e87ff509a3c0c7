// Results read out of a simplex work record.
#include "clib/simplex/simplex_results.h"

#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/pass_services.h"

namespace {

bool finished(const glp_t *glp) {
  return glp != nullptr &&
         (glp->xstat == XSTAT_OPT || glp->xstat == XSTAT_INF || glp->xstat == XSTAT_UNB);
}

double oscal_of(const glp_t *glp) { return glp->oscal > 0 ? glp->oscal : 1.0; }

}  // namespace

int getObjective(glp_t *glp, double *obj) {
  if (glp == nullptr || obj == nullptr) return 1;
  switch (glp->xstat) {
    case XSTAT_OPT: *obj = glp->tobj; return 0;
    case XSTAT_INF: *obj = glp->objinf; return 0;
    case XSTAT_UNB: *obj = -1e30; return 0;
    default: return 1;
  }
}

int getSolution(glp_t *glp, double *x) {
  if (!finished(glp) || x == nullptr) return 1;
  compsol(glp, glp->rhs1, glp->xval);
  for (int j = 0; j < glp->n; j++) x[j] = glp->xval[j];
  return 0;
}

int getSlack(glp_t *glp, double *s) {
  if (!finished(glp) || s == nullptr) return 1;
  compsol(glp, glp->rhs1, glp->xval);
  for (int i = 0; i < glp->m; i++) s[i] = glp->xval[glp->n + i];
  return 0;
}

int getDual(glp_t *glp, double *y) {
  if (!finished(glp) || y == nullptr) return 1;
  const double os = oscal_of(glp);
  for (int i = 0; i < glp->m; i++) {
    double v = glp->rdc[glp->n + i];
    if (glp->rscal != nullptr) v *= glp->rscal[i];
    y[i] = v / os;
  }
  return 0;
}

int getReducedCost(glp_t *glp, double *d) {
  if (!finished(glp) || d == nullptr) return 1;
  const double os = oscal_of(glp);
  for (int j = 0; j < glp->n; j++) {
    const spx_col_t &c = glp->col[j];
    double v = glp->objv[j];
    for (int k = 0; k < c.len; k++) v -= glp->rdc[glp->n + c.ind[k]] * c.val[k];
    v /= glp->cscal != nullptr ? os * glp->cscal[j] : os;
    d[j] = glp->flipmark[j] ? -v : v;
  }
  return 0;
}

int getNumberIteration(glp_t *glp, double *iter) {
  if (glp == nullptr || iter == nullptr) return 1;
  *iter = glp->iter;
  return 0;
}

int getBasis(glp_t *glp, int *basis) {
  if (!finished(glp) || basis == nullptr) return 1;
  for (int j = 0; j < glp->n + glp->m; j++) {
    int s = glp->cbas[j];
    if (j < glp->n && glp->flipmark[j] && (s == -1 || s == -2)) s = s == -1 ? -2 : -1;
    basis[j] = s;
  }
  return 0;
}

int computeFtran(glp_t *glp, spvec_t *in, spvec_t *out) {
  if (glp == nullptr || glp->xstat < XSTAT_OPT || glp->xstat > XSTAT_UNB) return 1;
  return VXI_lu_ftran(glp, in, out, 0);
}

int computeBtran(glp_t *glp, spvec_t *in, spvec_t *out) {
  if (glp == nullptr || glp->xstat < XSTAT_OPT || glp->xstat > XSTAT_UNB) return 1;
  return VXI_lu_btran(glp, in, out);
}
