// Lanczos eigenvalues of quadratic matrices and of the basis over ARPACK's
// dsaupd/dseupd in reverse communication; neither matrix is formed. ARPACK
// keeps a run's state in process-wide storage, so one run at a time holds
// a process-wide lock.
#include "qcheck/qc_eigs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/stats.h"
#include "clib/simplex/glp.h"
#include "qcheck/qc_shift.h"
#include "varno.h"

extern "C" {
void dsaupd_(int *ido, const char *bmat, const int *n, const char *which, const int *nev,
             const double *tol, double *resid, const int *ncv, double *v, const int *ldv,
             int *iparam, int *ipntr, double *workd, double *workl, const int *lworkl, int *info,
             size_t bmat_len, size_t which_len);
void dseupd_(const int *rvec, const char *howmny, int *select, double *d, double *z,
             const int *ldz, const double *sigma, const char *bmat, const int *n,
             const char *which, const int *nev, const double *tol, double *resid, const int *ncv,
             double *v, const int *ldv, int *iparam, int *ipntr, double *workd, double *workl,
             const int *lworkl, int *ierr, size_t howmny_len, size_t bmat_len, size_t which_len);
}

namespace {

std::mutex arpack_lock;
const int kMaxNcv = 25;

// Result of one Lanczos run.
struct LanczosRun {
  int rc = 0;    // library code of a failure before the final info
  int info = 0;  // driver's final info
};

// Sizes of 59.103 step 4: 0 or 2024.
int settle_sizes(int n, int *nev, int *ncv) {
  if (*nev <= 0) {
    *nev = 4;
    if (*ncv <= 0) *ncv = std::min(20, n);
  } else {
    if (*ncv <= 0) *ncv = std::min(std::max(5 * *nev, 20), n);
    if (*nev > 10) return VXERR_PARAMETER_OUT_OF_RANGE;
  }
  if (!(*nev < *ncv && *ncv <= kMaxNcv)) return VXERR_PARAMETER_OUT_OF_RANGE;
  return 0;
}

template <class Op>
LanczosRun lanczos(int n, const char *which, int nev, int ncv, double tol, int maxit,
                   double *eigenvalues, double *eigenvectors, Op op) {
  LanczosRun run;
  const size_t nn = (size_t)(n > 0 ? n : 0);
  std::vector<double> resid, v, workd, workl, d(50, 0.0);
  std::vector<int> select(kMaxNcv, 0);
  try {
    resid.assign(nn > 0 ? nn : 1, 0.0);
    v.assign(nn > 0 ? 25 * nn : 1, 0.0);
    workd.assign(nn > 0 ? 3 * nn : 3, 0.0);
    workl.assign((size_t)ncv * (ncv + 8), 0.0);
  } catch (...) {
    run.rc = VXERR_OUT_OF_MEMORY;
    return run;
  }
  const int lworkl = ncv * (ncv + 8);
  if (tol <= 0.0) tol = 2.220446049250313e-16;
  if (maxit <= 0) maxit = 300;
  int iparam[11] = {0}, ipntr[11] = {0};
  iparam[0] = 1;
  iparam[2] = maxit;
  iparam[6] = 1;
  int ido = 0, info = 0;
  const int ldv = n > 0 ? n : 1;
  char wh[3] = {which[0], which[0] ? which[1] : '\0', '\0'};
  std::lock_guard<std::mutex> guard(arpack_lock);
  for (;;) {
    dsaupd_(&ido, "I", &n, wh, &nev, &tol, resid.data(), &ncv, v.data(), &ldv, iparam, ipntr,
            workd.data(), workl.data(), &lworkl, &info, 1, 2);
    if (ido != -1 && ido != 1) break;
    op(workd.data() + ipntr[0] - 1, workd.data() + ipntr[1] - 1);
  }
  if (info < 0) {
    run.rc = VXERR_INTERNAL_ERROR;
    return run;
  }
  const int rvec = 1;
  const double sigma = 0.0;
  int ierr = 0;
  dseupd_(&rvec, "A", select.data(), d.data(), v.data(), &ldv, &sigma, "I", &n, wh, &nev, &tol,
          resid.data(), &ncv, v.data(), &ldv, iparam, ipntr, workd.data(), workl.data(), &lworkl,
          &ierr, 1, 1, 2);
  if (ierr != 0) {
    run.rc = VXERR_INTERNAL_ERROR;
    return run;
  }
  const int nconv = std::min(iparam[4], nev);
  for (int j = 0; j < nconv; j++) {
    eigenvalues[j] = d[j];
    if (eigenvectors) std::memcpy(eigenvectors + (size_t)j * nn, v.data() + (size_t)j * nn,
                                  sizeof(double) * nn);
  }
  run.info = info;
  return run;
}

int recover_singular(VXmodel *model, int row, int nev, int n, double *eigenvalues,
                     double *eigenvectors, int level) {
  double dmax = 0.001;
  VXgetEnvDouParameter(model->env, VX_DPARAM_SAMP_CDSMAX, &dmax);
  double delta = 3.14159265358979e-7;
  while (dmax > delta) {
    VXlogmod(model, level, "\nTrying to recover from singularity (deps:%g), ", delta);
    int type = 0;
    if (VXresetQCShift(model, row) != 0 || VXaddQCShift(model, row, delta) != 0 ||
        VXcheckQterms(model, 1, &row, &type) != 0)
      return VXERR_ITER_LIMIT;
    if (type == 2 || type == 4) {
      VXresetQCShift(model, row);
      eigenvalues[0] = -delta;
      for (int j = 1; j < nev; j++) eigenvalues[j] = 0.0;
      if (eigenvectors)
        std::memset(eigenvectors, 0, sizeof(double) * (size_t)n * (size_t)nev);
      VXlogmod(model, level, "ok. ");
      return 0;
    }
    VXlogmod(model, level, "(type: %d). ", type);
    delta *= 2.0;
  }
  return VXERR_ITER_LIMIT;
}

}  // namespace

int cla_CalcQx(int nterms, const double *values, const int *first, const int *second, int n,
               const double *x, double *y, int *) {
  for (int i = 0; i < n; i++) y[i] = 0.0;
  for (int t = 0; t < nterms; t++) {
    const int i = first[t], j = second[t];
    const double q = values[t];
    if (i != j) y[j] += q * x[i];
    y[i] += q * x[j];
  }
  return 0;
}

int cla_CalcxQx(int nterms, const double *values, const int *first, const int *second, int,
                const double *x, double *result, int *, int offset) {
  double s = 0.0;
  for (int t = 0; t < nterms; t++) {
    const int i = first[t], j = second[t];
    const double q = values[t] * x[offset + i] * x[offset + j];
    s += i != j ? 2.0 * q : q;
  }
  *result = s;
  return 0;
}

int vxi_calc_Qx(VXmodel *model, int pos, const double *x, double *y) {
  if (model->n_qc_nnz == 0) return VXERR_QCDATA_NOT_LOADED;
  if (pos < 0 || pos >= model->n_qc_rows) return VXERR_INDEX_OUT_OF_RANGE;
  const int beg = model->qc_row_beg[pos];
  return cla_CalcQx(model->qc_row_nnz[pos], model->qc_coef + beg, model->qc_col1 + beg,
                    model->qc_col2 + beg, model->n_vars, x, y, nullptr);
}

int vxi_calc_Bx(const glp_t *glp, const double *x, double *y) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  for (int i = 0; i < glp->m; i++) y[i] = 0.0;
  for (int k = 0; k < glp->m; k++) {
    const spx_col_t &c = glp->col[glp->rbas[k]];
    for (int p = 0; p < c.len; p++) y[c.ind[p]] += c.val[p] * x[k];
  }
  return 0;
}

const char *vxi_qtype(int code) {
  switch (code) {
    case 2: return "positive definite";
    case 3: return "negative definite";
    case 4: return "positive semidefinite";
    case 5: return "negative semidefinite";
    default: return "indefinite";
  }
}

const char *vxi_eigs_msg(int code) {
  switch (code) {
    case 0: return "Normal exit.";
    case 1:
      return "Maximum number of iterations taken.\nAll possible eigenvalues of OP has been found. "
             "IPARAM(5)\nreturns the number of wanted converged Ritz values.\n";
    case 2:
      return "No longer an informational error. Deprecated starting\nwith release 2 of ARPACK.";
    case 3:
      return "No shifts could be applied during a cycle of the\nImplicitly restarted Arnoldi "
             "iteration. One possibility\nis to increase the size of NCV relative to NEV.\nSee "
             "remark 4 below.";
    case -1: return "N must be positive.";
    case -2: return "NEV must be positive.";
    case -3: return "NCV must be greater than NEV and less than or equal to N.";
    case -4:
      return "The maximum number of Arnoldi update iterations allowedmust be greater than zero.";
    case -5: return "WHICH must be one of 'LM', 'SM', 'LA', 'SA' or 'BE'.";
    case -6: return "BMAT must be one of 'I' or 'G'.";
    case -7: return "Length of private work array WORKL is not sufficient.";
    case -8:
      return "Error return from trid. eigenvalue calculation;Informatinal error from LAPACK "
             "routine dsteqr.";
    case -9: return "Starting vector is zero.";
    case -10: return "IPARAM(7) must be 1,2,3,4,5.";
    case -11: return "IPARAM(7) = 1 and BMAT = 'G' are incompatable.";
    case -12: return "IPARAM(1) must be equal to 0 or 1.";
    case -13: return "NEV and WHICH = 'BE' are incompatable.";
    case -9999:
      return "Could not build an Arnoldi factorization.\nIPARAM(5) returns the size of the "
             "current Arnoldi\nfactorization. The user is advised to check that\nenough "
             "workspace and array storage has been allocated.";
    default: return "Unknown ARPACK error";
  }
}

int VXgetQCEigs(pVXmodel model, int row, const char *which, double *eigenvalues,
                double *eigenvectors, int nev, int ncv, double tolerance, int iteration_limit) {
  if (model == nullptr || eigenvalues == nullptr || which == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (model->n_qc_nnz == 0) return VXERR_QCDATA_NOT_LOADED;
  int level = 0;
  VXI_get_base_printlevel(model, &level);
  int pos = 0;
  int rc = vxi_qc_lookup(model, row, &pos);
  const int n = model->n_vars;
  if (!rc) rc = settle_sizes(n, &nev, &ncv);
  if (!rc) {
    LanczosRun run = lanczos(n, which, nev, ncv, tolerance, iteration_limit, eigenvalues,
                             eigenvectors, [model, pos](const double *x, double *y) {
                               vxi_calc_Qx(model, pos, x, y);
                             });
    rc = run.rc;
    if (!rc && run.info == 1)
      rc = recover_singular(model, row, nev, n, eigenvalues, eigenvectors, level);
    else if (!rc && run.info == 3)
      rc = VXERR_INTERNAL_ERROR;
  }
  if (level > 1) std::fflush(stdout);
  return rc;
}

int VXgetBasisEigs(pVXmodel model, const char *which, double *eigenvalues, double *eigenvectors,
                   int nev, int ncv, double tolerance, int iteration_limit) {
  if (model == nullptr || eigenvalues == nullptr || which == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  int level = 0;
  VXI_get_base_printlevel(model, &level);
  const glp_t *glp = model->glp;
  int rc = glp == nullptr ? VXERR_INFO_NOT_AVAILABLE : 0;
  const int n = glp ? glp->m : 0;
  if (!rc) rc = settle_sizes(n, &nev, &ncv);
  if (!rc) {
    LanczosRun run = lanczos(n, which, nev, ncv, tolerance, iteration_limit, eigenvalues,
                             eigenvectors,
                             [glp](const double *x, double *y) { vxi_calc_Bx(glp, x, y); });
    rc = run.rc;
    if (!rc && run.info == 1) rc = VXERR_ITER_LIMIT;
    else if (!rc && run.info == 3) rc = VXERR_INTERNAL_ERROR;
  }
  if (level > 1) std::fflush(stdout);
  return rc;
}
