// Nearest correlation matrix repairs and the factor-or-repair step of the
// correlation induction.
#include "sampling/ncm.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bnb/c/lmat.h"
#include "clib/base/model.h"
#include "clib/hipo/sparse_containers.h"
#include "clib/nlp/load_instruct.h"
#include "qcheck/checkq.h"
#include "sampling/correlation.h"
#include "sampling/dense/decomposition.h"
#include "sampling/sort.h"
#include "varno/errors.h"
#include "varno/instruct.h"
#include "varno/params.h"

namespace {

int factor_matrix(lmat_t *m, SparseFactor *f, int *status) {
  if (m->maxnnz < 0) return cla_FactorizeCholesky(m, f, status);
  return setup_factor_Q(nullptr, f, m, m->nvec, status);
}

inline bool accepted(int status) { return status == 2 || status == 4; }

inline int packed(int r, int c) { return r * (r + 1) / 2 + c; }  // r >= c

}  // namespace

int VXI_solve_ncm_altp(VXenv *env, SparseFactor *factor, lmat_t *m, lmat_t **result) {
  if (result) *result = nullptr;
  double delta = 0.0, eps = 0.0;
  int K = 0;
  int rc = VXgetEnvDouParameter(env, VX_DPARAM_SAMP_CDSINC, &delta);
  if (rc == 0) rc = VXgetEnvDouParameter(env, VX_DPARAM_SAMP_NCM_OPTTOL, &eps);
  if (rc == 0) rc = VXgetEnvIntParameter(env, VX_IPARAM_SAMP_NCM_ITERLIM, &K);
  if (rc != 0) return rc;
  const int n = m->nvec;
  lmat_t *Y = lmat_make(n, n, -1), *R = lmat_make(n, n, -1), *dS = lmat_make(n, n, -1);
  lmat_t *V = lmat_make(n, n, -1);
  double *w = static_cast<double *>(std::calloc((size_t)(n > 0 ? n : 1), sizeof(double)));
  if (!Y || !R || !dS || !V || !w) {
    rc = VXERR_OUT_OF_MEMORY;
  } else {
    const size_t nn = (size_t)n * n;
    for (int i = 0; i < n; i++)
      for (int j = 0; j < n; j++) Y->vals[(size_t)i * n + j] = vxi_lmat_entry(m, i, j);
    for (int k = 1; K >= 1 && rc == 0; k++) {
      for (size_t e = 0; e < nn; e++) R->vals[e] = Y->vals[e] - dS->vals[e];
      int info = 0;
      rc = cla_EigenVD(n, 'U', R->vals, w, V->vals, &info, 0.0);
      if (rc != 0 || info != 0) {
        if (rc == 0) rc = VXERR_NUMERIC_INSTABILITY;
        break;
      }
      for (int j = 0; j < n; j++) {
        double s = w[j] >= 0.0 ? std::sqrt(w[j]) : 0.0;
        for (int i = 0; i < n; i++) V->vals[(size_t)j * n + i] *= s;
      }
      rc = cla_LMatrixTimesLMatrix(V, "N", V, "T", Y);
      if (rc != 0) break;
      for (size_t e = 0; e < nn; e++) dS->vals[e] = Y->vals[e] - R->vals[e];
      for (int i = 0; i < n; i++) Y->vals[(size_t)i * n + i] = 1.0 + delta;
      rc = cla_EigenVD(n, 'U', Y->vals, w, V->vals, &info, 0.0);
      if (rc != 0 || info != 0) {
        if (rc == 0) rc = VXERR_NUMERIC_INSTABILITY;
        break;
      }
      double lambda = n > 0 ? w[0] : 0.0;
      if (lambda >= 0.0 || -lambda < eps) break;
      if (k + 1 > K) break;
    }
    if (rc == 0) {
      for (int i = 0; i < n; i++) Y->vals[(size_t)i * n + i] += delta;
      int status = 1;
      rc = cla_FactorizeCholesky(Y, factor, &status);
      if (rc == 0 && !accepted(status)) rc = VXERR_NOT_CONVEX;
    }
  }
  lmat_destroy(&R);
  lmat_destroy(&dS);
  lmat_destroy(&V);
  std::free(w);
  if (result != nullptr && Y != nullptr)
    *result = Y;
  else
    lmat_destroy(&Y);
  return rc;
}

void vxi_ncm_lsq_code(int n, ncm_lsq_code_t *out) {
  const int N = n * (n + 1) / 2;
  std::vector<int> &c = out->code;
  c.clear();
  out->obj_start = 0;
  c.push_back(EP_PUSH_NUM);
  c.push_back(N);
  for (int col = 0; col < n; col++)
    for (int r = col; r < n; r++) {
      int p = packed(r, col);
      c.insert(c.end(),
               {EP_PUSH_NUM, p, EP_PUSH_VAR, p, EP_MINUS, EP_PUSH_NUM, N + 2, EP_POWER, EP_PLUS});
    }
  out->obj_len = (int)c.size();
  out->row_start.clear();
  out->row_len.clear();
  for (int col = 0; col < n; col++)
    for (int r = col; r < n; r++) {
      int start = (int)c.size();
      c.push_back(EP_PUSH_VAR);
      c.push_back(packed(r, col));
      for (int l = 0; l <= col; l++)
        c.insert(c.end(), {EP_PUSH_VAR, N + packed(col, l), EP_PUSH_VAR, N + packed(r, l),
                           EP_MULTIPLY, EP_MINUS});
      out->row_start.push_back(start);
      out->row_len.push_back((int)c.size() - start);
    }
}

int VXI_solve_mininorm_psd(VXenv *env, SparseFactor *factor, lmat_t *m, lmat_t **result) {
  if (result) *result = nullptr;
  int rc = 0;
  VXmodel *model = VXcreateModel(env, &rc);
  if (model == nullptr) return rc != 0 ? rc : VXERR_OUT_OF_MEMORY;
  double delta = 0.0;
  VXgetEnvDouParameter(env, VX_DPARAM_SAMP_CDSINC, &delta);
  const int n = m->nvec, N = n * (n + 1) / 2;
  if (m->maxnnz >= 0)
    for (int c = 0; c < n; c++)
      if (m->adjlist[c + 1] == m->adjlist[c]) rc = VXERR_COL_NONZCOUNT;
  lmat_t *X = nullptr;
  if (rc == 0) {
    ncm_lsq_code_t code;
    std::vector<char> con_type((size_t)N, 'E'), var_type((size_t)2 * N, 'C');
    std::vector<double> lower((size_t)2 * N, -1e30), upper((size_t)2 * N, 1e30);
    std::vector<double> numbers((size_t)N + 3), start((size_t)2 * N);
    for (int r = 0; r < n; r++)
      for (int c = 0; c <= r; c++) {
        int p = packed(r, c);
        numbers[p] = vxi_lmat_entry(m, r, c);
        start[p] = start[N + p] = numbers[p];
        if (r == c) lower[p] = upper[p] = 1.0;
      }
    numbers[N] = 0.0;
    numbers[N + 1] = 1.0;
    numbers[N + 2] = 2.0;
    vxi_ncm_lsq_code(n, &code);
    int sense = 1;
    VXsetModelIntParameter(model, VX_IPARAM_NLP_LINEARZ, 0);
    rc = VXloadInstruct(model, N, 1, 2 * N, N + 3, &sense, con_type.data(), var_type.data(),
                        code.code.data(), (int)code.code.size(), nullptr, numbers.data(),
                        start.data(), &code.obj_start, &code.obj_len, code.row_start.data(),
                        code.row_len.data(), lower.data(), upper.data());
    int status = 0;
    if (rc == 0) {
      VXsetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, 2);
      rc = VXoptimize(model, VX_METHOD_FREE, &status);
    }
    if (rc == 0 && status != 1 && status != 2 && status != 5 && status != 8)
      rc = VXERR_NUMERIC_INSTABILITY;
    std::vector<double> x((size_t)2 * N);
    if (rc == 0) rc = VXgetPrimalSolution(model, x.data());
    if (rc == 0) {
      X = m->maxnnz >= 0 ? lmat_make(n, n, N) : lmat_make(n, n, -1);
      if (X == nullptr) rc = VXERR_OUT_OF_MEMORY;
    }
    if (rc == 0) {
      for (int c = 0; c < n && rc == 0; c++) {
        if (X->maxnnz >= 0) X->adjlist[c + 1] = X->adjlist[c];
        for (int r = c; r < n && rc == 0; r++) {
          double v = x[(size_t)packed(r, c)] + (r == c ? delta : 0.0);
          if (X->maxnnz >= 0)
            rc = vxi_lmat_push(X, c, r, v);
          else
            X->vals[(size_t)r * n + c] = X->vals[(size_t)c * n + r] = v;
        }
      }
      int fstatus = 1;
      if (rc == 0) rc = factor_matrix(X, factor, &fstatus);
      if (rc == 0 && !accepted(fstatus)) rc = VXERR_NOT_CONVEX;
    }
  }
  VXdeleteModel(&model);
  if (rc == 0 && result != nullptr)
    *result = X;
  else
    lmat_destroy(&X);
  return rc;
}

int vxi_factor_or_repair(VXenv *env, int method, SparseFactor *factor, lmat_t *m,
                         lmat_t **repaired) {
  if (repaired) *repaired = nullptr;
  int status = 1;
  int rc = factor_matrix(m, factor, &status);
  if (rc != 0 || accepted(status)) return rc;
  rc = VXERR_NOT_CONVEX;
  lmat_t *out = nullptr;
  if (method & 4) rc = VXI_solve_ncm_altp(env, factor, m, repaired ? &out : nullptr);
  if ((!(method & 4) || rc == VXERR_NOT_CONVEX) && (method & 16)) {
    lmat_t *next = nullptr;
    rc = VXI_solve_mininorm_psd(env, factor, m, repaired ? &next : nullptr);
    if (next != nullptr) {
      lmat_destroy(&out);
      out = next;
    }
  }
  if (repaired)
    *repaired = out;
  else
    lmat_destroy(&out);
  return rc;
}

lmat_t *VXI_GetNearestPSD(VXmodel *pModel, int iRow, int *pnErr) {
  int rc = 0;
  lmat_t *result = nullptr, *M = nullptr;
  SparseFactor *f = nullptr;
  std::vector<int> rows, cols;
  std::vector<double> coef;
  if (pModel == nullptr) {
    rc = VXERR_ILLEGAL_NULL_POINTER;
  } else {
    int pl = 0;
    VXgetModelIntParameter(pModel, VX_IPARAM_LP_PRINTLEVEL, &pl);
    if (pl > 1) VXlogmod(pModel, 1, "\nComputing nearest PSD for resident Q matrix");
    if (pModel->n_qc_nnz == 0)
      rc = VXERR_QCDATA_NOT_LOADED;
    else if (pModel->qc_row == nullptr)
      rc = VXERR_INTERNAL_ERROR;
    else if (pModel->n_qc_nnz < 0)
      rc = VXERR_NO_QCDATA_IN_ROW;
  }
  if (rc == 0) {
    for (int k = 0; k < pModel->n_qc_nnz; k++)
      if (pModel->qc_row[k] == iRow) {
        int a = pModel->qc_col1[k], b = pModel->qc_col2[k];
        rows.push_back(a > b ? a : b);
        cols.push_back(a > b ? b : a);
        coef.push_back(pModel->qc_coef[k]);
      }
    if (rows.empty()) rc = VXERR_NO_QCDATA_IN_ROW;
  }
  if (rc == 0) {
    XSP_qsort_DII(coef.data(), cols.data(), rows.data(), 0, (int)rows.size() - 1);
    int storage = -1, method = 5;
    VXgetEnvIntParameter(pModel->env, VX_IPARAM_SAMP_NCM_DSTORAGE, &storage);
    VXgetEnvIntParameter(pModel->env, VX_IPARAM_SAMP_NCM_METHOD, &method);
    rc = VXI_loadTargetCorr2Mat(pModel->n_vars, coef.data(), rows.data(), cols.data(),
                                (int)rows.size(), &M, storage);
    if (rc == 0) {
      f = static_cast<SparseFactor *>(std::calloc(1, sizeof(SparseFactor)));
      if (f == nullptr)
        rc = VXERR_OUT_OF_MEMORY;
      else
        SparseFactor_Initialize(f);
    }
    if (rc == 0) rc = vxi_factor_or_repair(pModel->env, method, f, M, &result);
  }
  SparseFactor_Free(&f);
  lmat_destroy(&M);
  if (pnErr) *pnErr = rc;
  return result;
}
