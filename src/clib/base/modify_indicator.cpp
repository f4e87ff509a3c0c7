// Indicator constraints rewritten into ordinary rows with big-M
// coefficients on their variables, and the rows restored afterwards.
// An equality row is split: it becomes a '<=' row and a '>=' copy of it is
// appended.
#include <vector>

#include "clib/base/model_params.h"
#include "clib/base/modify_common.h"
#include "varno.h"

namespace {

int log_level(VXmodel *m) {
  return vxi_model_int_param(m, VX_IPARAM_MIP_PRINTLEVEL, 0) > 8 ? 1 : 0;
}

}  // namespace

int VXIapplyIndic(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->ind_applied) return 0;
  double M = 0.0;
  int rc = VXgetModelDouParameter(m, VX_DPARAM_MIP_LBIGM, &M);
  if (rc != 0) return rc;
  int nle = 0, neq = 0, nge = 0;
  if (m->n_ind > 0) {
    const int m0 = m->n_cons;
    int bad = 0, split = 0;
    long entries = 0;
    for (int k = 0; k < m->n_ind; k++) {
      int z = m->ind_vars[k], r = m->ind_rows[k];
      // Rows or variables deleted since the indicators were loaded.
      if (r < 0 || r >= m->n_cons || z < 0 || z >= m->n_vars) return VXERR_ERROR_IN_INPUT;
      char t = m->var_type != nullptr ? m->var_type[z] : 'C';
      if (t == 'C' || m->lower[z] != 0.0 || m->upper[z] != 1.0) bad++;
      if (m->con_type[r] == 'E') {
        int cnt = 0;
        if ((rc = VXgetLPConstraintDatai(m, r, nullptr, nullptr, &cnt, nullptr, nullptr)) != 0)
          return rc;
        split++;
        entries += cnt;
      }
    }
    if (bad > 0) return VXERR_ERROR_IN_INPUT;
    m->ind_nsplit = 0;
    if (split > 0) {
      std::vector<char> types(static_cast<size_t>(split), 'G');
      std::vector<double> rhs, vals(static_cast<size_t>(entries) + 1);
      std::vector<int> starts{0}, cols(static_cast<size_t>(entries) + 1);
      for (int k = 0; k < m->n_ind; k++) {
        int r = m->ind_rows[k];
        if (m->con_type[r] != 'E') continue;
        int cnt = 0, at = starts.back();
        if ((rc = VXgetLPConstraintDatai(m, r, nullptr, nullptr, &cnt, cols.data() + at,
                                         vals.data() + at)) != 0)
          return rc;
        starts.push_back(at + cnt);
        rhs.push_back(m->rhs[r]);
      }
      if ((rc = VXaddConstraints(m, split, types.data(), nullptr, starts.data(), vals.data(),
                                 cols.data(), rhs.data())) != 0)
        return rc;
      m->ind_nsplit = split;
      m->ind_split_beg = m0;
    }
    int e = 0;
    for (int k = 0; k < m->n_ind; k++) {
      int r = m->ind_rows[k], z = m->ind_vars[k];
      bool at_one = m->ind_vals[k] != 0;
      char t = m->con_type[r];
      m->ind_types[k] = t;
      m->ind_rhs[k] = m->rhs[r];
      if (t == 'E') {
        double c = at_one ? M : -M;
        int rows[] = {r, m0 + e};
        double coef[] = {c, -c};
        m->con_type[r] = 'L';
        if ((rc = VXmodifyAj(m, z, 2, rows, coef)) != 0) return rc;
        if (at_one) {
          m->rhs[r] += M;
          m->rhs[m0 + e] -= M;
        }
        e++;
        neq++;
      } else {
        double c = (t == 'G') == at_one ? -M : M;
        int rows[] = {r};
        if ((rc = VXmodifyAj(m, z, 1, rows, &c)) != 0) return rc;
        if (at_one) m->rhs[r] += t == 'G' ? -M : M;
        if (t == 'G') nge++;
        else nle++;
      }
    }
  }
  m->ind_applied = 1;
  VXlogmod(m, log_level(m), "\nIndicator rows linearized:%d (nle:%d, neq=%d, nge:%d).",
           m->n_ind > 0 ? m->n_ind : 0, nle, neq, nge);
  return 0;
}

int VXIundoApplyIndic(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!m->ind_applied) return 0;
  int rc;
  if (m->ind_nsplit != 0) {
    std::vector<int> rows(static_cast<size_t>(m->ind_nsplit));
    for (int e = 0; e < m->ind_nsplit; e++) rows[e] = m->ind_split_beg + e;
    if ((rc = VXdeleteConstraints(m, m->ind_nsplit, rows.data())) != 0) return rc;
  }
  for (int k = 0; k < m->n_ind; k++) {
    int r = m->ind_rows[k];
    if (r < 0 || r >= m->n_cons || m->ind_vars[k] < 0 || m->ind_vars[k] >= m->n_vars) continue;
    m->con_type[r] = m->ind_types[k];
    m->rhs[r] = m->ind_rhs[k];
    double zero = 0.0;
    if ((rc = VXmodifyAj(m, m->ind_vars[k], 1, &r, &zero)) != 0) return rc;
  }
  m->ind_applied = 0;
  VXlogmod(m, log_level(m), "\nDeleted indicator linearization.");
  return 0;
}
