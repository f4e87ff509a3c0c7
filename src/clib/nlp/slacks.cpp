// Row slacks and objective values over linear and quadratic data.
#include "clib/nlp/slacks.h"

#include <vector>

#include "clib/base/model.h"
#include "varno/errors.h"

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

int VXcalSlacks(VXmodel *m, const double *x, double *slacks, int *nerr, int, int) {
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
  (void)nerr;
  return 0;
}

int VXcalcObjFunc(VXmodel *m, const double *x, double *value) {
  if (m == nullptr || x == nullptr || value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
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
