// Small routines of the dual simplex iteration.
#include "clib/simplex/dual_iter.h"

#include <cmath>

#include "clib/simplex/glp.h"

int dual_reject_row(glp_t *glp, dual_rejrows_t *rj, int i, int limit) {
  if (glp == nullptr || rj == nullptr || i < 0 || i >= glp->m) return 1;
  if (glp->rhsf != nullptr) glp->rhsf[i] = '3';
  if (static_cast<int>(rj->rows.size()) >= limit) return 1;
  rj->rows.push_back(i);
  if (rj->unrejcnt == 0) rj->unrejcnt = 5;
  return 0;
}

void vxi_unreject_allrow(glp_t *glp, dual_rejrows_t *rj) {
  if (rj == nullptr) return;
  if (glp != nullptr && glp->rhsf != nullptr)
    for (int i : rj->rows)
      if (i >= 0 && i < glp->m && glp->rhsf[i] == '3') glp->rhsf[i] = '1';
  rj->rows.clear();
  rj->unrejcnt = 0;
}

void dual_rejrows_update(glp_t *glp, dual_rejrows_t *rj) {
  if (rj != nullptr && rj->unrejcnt > 0 && --rj->unrejcnt == 0) vxi_unreject_allrow(glp, rj);
}

int dual_fixlist_remove(std::vector<int> *fixlist, int j) {
  if (fixlist == nullptr) return 0;
  for (size_t k = 0; k < fixlist->size(); k++) {
    if ((*fixlist)[k] != j) continue;
    (*fixlist)[k] = fixlist->back();
    fixlist->pop_back();
    return 1;
  }
  return 0;
}

void dual_pivrow_phase3(const int *cbas, int toupper, const double *alpha,
                        const std::vector<int> &cols, double droptol, double *alpha3) {
  for (int j : cols) {
    double a = alpha[j];
    const int s = cbas[j];
    if (std::fabs(a) <= droptol)
      a = 0.0;
    else if (s == -3)
      a = -std::fabs(a);
    else if ((toupper == 1 && (s == -1 || s == -4)) || (toupper == 0 && s == -2))
      a = -a;
    alpha3[j] = a;
  }
}

int dual_pivot_check(double pivcoe, double pivrowcoe, int updates, double pvteps, double pvtbig,
                     double cond2est, double *raise) {
  double dummy = 0.0;
  if (raise == nullptr) raise = &dummy;
  *raise = 0.0;
  const double a = std::fabs(pivcoe);
  if (!(a >= pvteps)) return updates == 0 ? DUAL_PIVOT_REJECT : DUAL_PIVOT_REFACT;
  if (std::fabs(std::fabs(pivrowcoe) - a) <= pvtbig) return DUAL_PIVOT_OK;
  if (updates == 0) {
    *raise = 0.2;
    return cond2est > 1e12 ? DUAL_PIVOT_REJECT : DUAL_PIVOT_OK;
  }
  *raise = 0.1;
  return DUAL_PIVOT_REFACT;
}

double dual_phase3_degenerate(double d3, double ceps, int forcedeg, int perturb, int *degflag,
                              double *toldeg) {
  double absorbed = 0.0;
  if (d3 <= ceps || forcedeg != 0) {
    if (degflag != nullptr) (*degflag)++;
    if (perturb != 0) {
      absorbed = d3;
      d3 = 0.0;
    }
  } else if (degflag != nullptr) {
    *degflag = 0;
  }
  if (d3 < ceps && toldeg != nullptr) *toldeg += 1;
  return absorbed;
}
