// Row slacks and objective values over linear and quadratic data.
#include "clib/nlp/slacks.h"

#include <vector>

#include "clib/base/model.h"
#include "varno/advanced.h"
#include "varno/errors.h"
#include "varno/model.h"

double vxi_qc_row_value(const VXmodel *m, int row, const double *x) {
  if (m->qc_row_nnz == nullptr || m->n_qc_rows <= 0) return 0.0;
  for (int b = 0; b < m->n_qc_rows; b++) {
    if (m->qc_row_idx[b] != row) continue;
    double v = 0.0;
    const int beg = m->qc_row_beg[b], end = beg + m->qc_row_nnz[b];
    for (int k = beg; k < end; k++) {
      const int i = m->qc_col1[k], j = m->qc_col2[k];
      const double q = m->qc_coef[k];
      // Off-diagonal pairs are stored once and act on both variables.
      v += i == j ? 0.5 * q * x[i] * x[i] : q * x[i] * x[j];
    }
    return v;
  }
  return 0.0;
}

int VXcalSlacks(VXmodel *m, const double *x, double *slacks, int *nerr, int,
                int linear_only) {
  if (m == nullptr || x == nullptr || slacks == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int nr = m->n_cons, nc = m->n_vars;
  std::vector<double> act(static_cast<size_t>(nr > 0 ? nr : 1), 0.0);
  for (int j = 0; j < nc; j++) {
    const int len = m->a_len != nullptr ? m->a_len[j] : m->a_beg[j + 1] - m->a_beg[j];
    for (int k = m->a_beg[j]; k < m->a_beg[j] + len; k++) act[m->a_row[k]] += m->a_coef[k] * x[j];
  }
  if (m->qc_row_nnz != nullptr)
    for (int b = 0; b < m->n_qc_rows; b++) {
      const int r = m->qc_row_idx[b];
      if (r >= 0 && r < nr) act[r] += vxi_qc_row_value(m, r, x);
    }
  for (int i = 0; i < nr; i++) slacks[i] = m->rhs[i] - act[i];
  if (nerr != nullptr) *nerr = 0;
  if (m->cb_fde == nullptr || linear_only || nr <= 0) return 0;
  // Rows with nonlinear terms: the combined evaluator's value replaces the
  // linear and quadratic activity; failed rows are counted.
  auto fde = reinterpret_cast<VX_FDECALC>(m->cb_fde);
  int newpoint = 1;
  for (int i = 0; i < nr; i++) {
    int nnz = 0;
    if (VXgetNLPConstraintDatai(m, i, &nnz, nullptr, nullptr) != 0 || nnz <= 0) continue;
    int e = 0;
    double v = 0.0;
    fde(m, m->cb_fde_data, 0, i, 1, const_cast<double *>(x), newpoint, nullptr, 0, &v, nullptr,
        &e);
    newpoint = 0;
    if (e > 0 && nerr != nullptr) ++*nerr;
    slacks[i] = m->rhs[i] - v;
  }
  return 0;
}

VX_API int VXcalcObjFunc(VXmodel *m, const double *x, double *value) {
  if (value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *value = 0.0;
  if (m == nullptr || x == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int n_nl = 0;
  if (m->cb_fde != nullptr && VXgetNLPObjectiveData(m, &n_nl, nullptr, nullptr) == 0 && n_nl > 0) {
    // A nonlinear objective: the combined evaluator's value covers the
    // linear and quadratic parts too. A failed evaluation is reported.
    auto fde = reinterpret_cast<VX_FDECALC>(m->cb_fde);
    int nerr = 0;
    double v = 0.0;
    fde(m, m->cb_fde_data, 1, 0, 1, const_cast<double *>(x), 1, nullptr, 0, &v, nullptr, &nerr);
    *value = m->obj_const + v;
    return nerr > 0 ? VXERR_NUMERIC_INSTABILITY : 0;
  }
  double v = m->obj_const;
  if (m->obj_coef != nullptr)
    for (int j = 0; j < m->n_vars; j++) v += m->obj_coef[j] * x[j];
  v += vxi_qc_row_value(m, -1, x);
  *value = v;
  return 0;
}

double do_slack_feas2(VXmodel *m, const double *slacks, int *count) {
  double worst = 0.0;
  int k = 0;
  if (m != nullptr && slacks != nullptr)
    for (int i = 0; i < m->n_cons; i++) {
      const double s = slacks[i];
      double v = 0.0;
      switch (m->con_type[i]) {
        case 'E': v = s < 0 ? -s : s; break;
        case 'L': v = s < 0 ? -s : 0.0; break;
        case 'G': v = s > 0 ? s : 0.0; break;
        default: break;
      }
      if (v > 0) {
        k++;
        if (v > worst) worst = v;
      }
    }
  if (count != nullptr) *count = k;
  return worst;
}

namespace {

// Calls the registered gradient evaluator for row (-1 the objective) with
// its own user data, after the index checks shared by both entry points.
int call_gradcalc(VXmodel *m, int row, const double *x, int count, const int *vars,
                  double *partials) {
  if (x == nullptr || vars == nullptr || partials == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->cb_gradcalc == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  for (int k = 0; k < count; ++k)
    if (vars[k] < 0 || vars[k] >= m->n_vars) return VXERR_COL_INDEX_OUT_OF_RANGE;
  auto f = reinterpret_cast<VX_GRADCALC>(m->cb_gradcalc);
  return f(m, m->cb_gradcalc_data, row, const_cast<double *>(x), m->lower, m->upper, 1, count,
           const_cast<int *>(vars), partials);
}

}  // namespace

VX_API int VXcalcConFunc(VXmodel *m, int row, const double *x, double *value) {
  if (value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *value = 0.0;
  if (m == nullptr || x == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (row >= m->n_cons) return VXERR_ROW_INDEX_OUT_OF_RANGE;
  if (row < 0) {
    int nerr = 0;
    return VXcalSlacks(m, x, value, &nerr, 0, 0);
  }
  if (m->cb_funcalc == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  auto f = reinterpret_cast<VX_FUNCALC>(m->cb_funcalc);
  double v = 0.0;
  const int rc = f(m, m->cb_funcalc_data, row, const_cast<double *>(x), -1, 0.0, &v, nullptr);
  if (rc == 0) *value = v;
  return rc;
}

VX_API int VXcalcObjGrad(VXmodel *m, const double *x, int count, const int *vars,
                         double *partials) {
  if (count < 1) return VXERR_ROW_INDEX_OUT_OF_RANGE;
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return call_gradcalc(m, -1, x, count, vars, partials);
}

VX_API int VXcalcConGrad(VXmodel *m, int row, const double *x, int count, const int *vars,
                         double *partials) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (count < 1 || row < 0 || row >= m->n_cons) return VXERR_ROW_INDEX_OUT_OF_RANGE;
  return call_gradcalc(m, row, x, count, vars, partials);
}
