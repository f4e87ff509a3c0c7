// Implied best bounds by repeated bound tightening on working copies of the
// branch-and-bound records, and groups of duplicate columns.
#include <algorithm>
#include <cstring>
#include <vector>

#include "bnb/bnb_pam.h"
#include "bnb/c/ipdata.h"
#include "bnb/c/lmat/same_struc.h"
#include "bnb/c/lpdata/lpdata.h"
#include "bnb/c/lpdata/rowbounds.h"
#include "bnb/c/lpdata/tighten.h"
#include "clib/base/load_data.h"
#include "clib/base/model.h"
#include "varno.h"

namespace {

constexpr int kMaxRounds = 11;

struct records_t {
  lpdata_t lp;
  ipdata_t ip;
  records_t() {
    std::memset(&lp, 0, sizeof(lp));
    std::memset(&ip, 0, sizeof(ip));
  }
  ~records_t() {
    ipdata_delete(&ip);
    lpdata_delete(&lp);
  }
};

}  // namespace

int VXgetBestBounds(pVXmodel model, double *padL, double *padU) {
  if (padL == nullptr && padU == nullptr) return 0;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const bnb_pam_t *bp = model->bnb_pam;
  const double zero_tol = bp != nullptr ? bp->zero_tol : 1e-10;
  const double bnb_zero_tol = bp != nullptr ? bp->bnb_zero_tol : 1e-7;
  const double inttol = bp != nullptr ? bp->mip_inttol : 1e-6;
  records_t r;
  int rc = lpdata_allocate(model, 1, 1, &r.lp, 0, 0, zero_tol, 0, 0, 0);
  if (rc != 0) return rc;
  rc = ipdata_allocate(model, &r.lp, 0, 0, 0, &r.ip, zero_tol, inttol, 0, nullptr);
  if (rc != 0) return rc;
  const int n = r.lp.ncols, m = r.lp.nrows;
  std::vector<double> work;
  try {
    work.assign(2 * static_cast<size_t>(n) + m + 1, 0.0);
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  if (padL != nullptr) std::copy(r.lp.lb_copy, r.lp.lb_copy + n, padL);
  if (padU != nullptr) std::copy(r.lp.ub_copy, r.lp.ub_copy + n, padU);
  const int nint = r.ip.nint;
  const int *int_index = nint > 0 ? r.ip.colmap : nullptr;
  if (lpdata_setup_rowbounds(&r.lp, model, work.data(), 0, int_index, r.ip.int_lb,
                             r.ip.int_ub) == 0 &&
      bp != nullptr && bp->mip_printlevel > 2)
    VXlogmod(model, 3, "\nWarning: setup row bounds failed.");
  // Working bounds: upper bounds first, then lower bounds.
  double *ub = work.data(), *lb = work.data() + n;
  std::copy(r.lp.ub_copy, r.lp.ub_copy + n, ub);
  std::copy(r.lp.lb_copy, r.lp.lb_copy + n, lb);
  const double *rhs = r.lp.rhs_copy;
  for (int round = 0; round < kMaxRounds; round++) {
    int nchanged = 0;
    for (int pass = 0; pass < kMaxRounds; pass++)
      if (lpdata_lp_tighing(&r.lp, lb, ub, rhs, 0, int_index, -1e30, 1e30, zero_tol,
                            bnb_zero_tol, r.ip.int_lb, r.ip.int_ub, 0, 0, nullptr, nullptr, 0,
                            &nchanged) != 1)
        break;
    if (nint == 0) break;
    int nfixed = 0;
    if (lpdata_ip_tighing(&r.lp, nullptr, 0, nint, 0, r.ip.intlist, inttol, -1e30, 1e30,
                          r.ip.colmap, r.ip.int_lb, r.ip.int_ub, rhs, lb, ub, nullptr, nullptr,
                          nullptr, &nfixed, 1, 0) <= 0)
      break;
  }
  if (padU != nullptr) std::copy(ub, ub + n, padU);
  if (padL != nullptr) std::copy(lb, lb + n, padL);
  return 0;
}

int VXgetDuplicateColumns(pVXmodel model, int nCheckVals, int *pnSets, int *paiSetsBeg,
                          int *paiSetCols) {
  if (model == nullptr || pnSets == nullptr || paiSetsBeg == nullptr || paiSetCols == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  *pnSets = 0;
  if (model->status != VXI_MODEL_LOADED) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = 0;
  if (!model->cols_sorted && (rc = VXtransposeA(model)) != 0) return rc;
  if (!model->rowwise_valid && (rc = VXsetupRowLPData(model)) != 0) return rc;
  const int n = model->n_vars, m = model->n_cons;
  std::vector<int> work;
  try {
    work.assign(6 * static_cast<size_t>(n) + 2 * static_cast<size_t>(m) + 1, 0);
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  int *link = work.data() + 2 * static_cast<size_t>(m) + 5 * static_cast<size_t>(n);
  if (lmat_same_col_struc_prob(model, m, work.data(), link, nullptr, nCheckVals != 0, 1e-10) <= 0)
    return 0;
  int sets = 0, written = 0;
  for (int j = 0; j < n; j++) {
    if (link[j] >= 0 || link[j] == ~j || model->a_len[j] == 0) continue;
    if (sets == 0) paiSetsBeg[0] = 0;
    paiSetCols[written++] = j;
    for (int k = ~link[j];; k = link[k] - 1) {
      paiSetCols[written++] = k;
      if (link[k] == 0) break;
    }
    paiSetsBeg[++sets] = written;
  }
  *pnSets = sets;
  return 0;
}
