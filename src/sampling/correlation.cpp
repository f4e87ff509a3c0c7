// Correlation matrices of samplers: Pearson's product-moment coefficient,
// Kendall's tau-b and Spearman's rank coefficient over the generated or the
// induced points, the sample and target matrix loaders, and the differences
// between generated, induced and target correlations.
#include "sampling/correlation.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "bnb/c/lmat.h"
#include "clib/base/model.h"
#include "sampling/rank.h"
#include "sampling/sampler.h"
#include "spex/stoc_samplers.h"
#include "varno/errors.h"
#include "varno/params.h"

namespace {

const double kEps = 2.220446049250313e-16;

// Working columns of the shared checks.
struct columns_t {
  int n = 0, dim = 0;
  double **col = nullptr;
  ~columns_t() {
    if (col != nullptr)
      for (int j = 0; j < dim; j++) std::free(col[j]);
    std::free(col);
  }
};

// Sample size checks, column allocation and copy (the shared checks).
int load_columns(sampler_t **s, int nDim, int iFlag, columns_t *c) {
  int lo = 0, hi = 0;
  for (int j = 0; j < nDim; j++) {
    int n = s[j] == nullptr ? 0 : s[j]->npoints;
    if (j == 0 || n < lo) lo = n;
    if (j == 0 || n > hi) hi = n;
  }
  if (lo == 0) return VXERR_STOC_SAMPLE_NOT_GENERATED;
  if (lo != hi) return VXERR_STOC_INVALID_SAMPLE_SIZE;
  c->n = lo;
  c->col = static_cast<double **>(std::calloc((size_t)nDim, sizeof(double *)));
  if (c->col == nullptr) return VXERR_OUT_OF_MEMORY;
  c->dim = nDim;
  for (int j = 0; j < nDim; j++) {
    if (s[j]->type == VX_DIST_TYPE_DISCRETE && s[j]->pdf_values == nullptr)
      return VXERR_STOC_PDF_TABLE_NOT_LOADED;
    c->col[j] = static_cast<double *>(std::malloc(sizeof(double) * (size_t)c->n));
    if (c->col[j] == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  return VXI_copySamplePoints2Array(s, nDim, c->n, iFlag, c->col);
}

// Mean and deviation (divisor n - 1, at most 1e-8 taken as 1).
void mean_dev(const double *x, int n, double *m, double *s) {
  double sum = 0.0;
  for (int i = 0; i < n; i++) sum += x[i];
  *m = sum / n;
  double q = 0.0;
  for (int i = 0; i < n; i++) q += (x[i] - *m) * (x[i] - *m);
  *s = std::sqrt(q / (n - 1));
}

bool held(double v) { return std::fabs(v) > kEps; }  // NaN is not held

// Writes coefficient (r, c), r > c, as the storage demands.
int put_coef(lmat_t *m, int r, int c, double v) {
  if (m->maxnnz == -1) {
    m->vals[(long long)r * m->nvec + c] = v;
    m->vals[(long long)c * m->nvec + r] = v;
    return 0;
  }
  if (!held(v)) return 0;
  return vxi_lmat_push(m, c, r, v);
}

// Opens column c: the diagonal entry (sparse) or 1.0 (dense).
int open_column(lmat_t *m, int c) {
  if (m->maxnnz == -1) {
    m->vals[(long long)c * m->nvec + c] = 1.0;
    return 0;
  }
  m->adjlist[c + 1] = m->adjlist[c];  // column c starts where c - 1 ended
  return vxi_lmat_push(m, c, c, 1.0);
}

double kendall(const double *a, const double *b, int n) {
  long long S = 0, tc = 0, tr = 0;
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++) {
      double dc = a[i] - a[j], dr = b[i] - b[j], p = dc * dr;
      if (p != 0.0) {  // NaN counts as nonzero
        S += p > 0.0 ? 1 : -1;
        tc++;
        tr++;
      } else {
        if (dc != 0.0) tc++;
        if (dr != 0.0) tr++;
      }
    }
  return (double)S / (std::sqrt((double)tc) * std::sqrt((double)tr));
}

// Spearman coefficient of a pair; *has is false when a deviation vanishes.
int spearman(const double *a, const double *b, int n, double *rho, bool *has) {
  double *ra = static_cast<double *>(std::malloc(sizeof(double) * (size_t)n));
  double *rb = static_cast<double *>(std::malloc(sizeof(double) * (size_t)n));
  int rc = (ra && rb) ? 0 : VXERR_OUT_OF_MEMORY;
  if (rc == 0) rc = XSP_getRank_DD(a, n, ra);
  if (rc == 0) rc = XSP_getRank_DD(b, n, rb);
  *has = false;
  if (rc == 0) {
    double ma, sa, mb, sb;
    mean_dev(ra, n, &ma, &sa);
    mean_dev(rb, n, &mb, &sb);
    if (sa > 1e-8 && sb > 1e-8) {
      double s = 0.0;
      for (int k = 0; k < n; k++) s += (ra[k] - ma) * (rb[k] - mb);
      *rho = s / ((n - 1) * sa * sb);
      *has = true;
    }
  }
  std::free(ra);
  std::free(rb);
  return rc == VXERR_OUT_OF_MEMORY || rc == 0 ? rc : VXERR_OUT_OF_MEMORY;
}

// Builds the coefficient matrix of the columns in corr (sparse or dense).
int fill_matrix(columns_t *c, int type, lmat_t *corr) {
  const int nDim = c->dim, n = c->n;
  if (type == 0) {  // standardize in place: one copy serves every pair
    for (int a = 0; a < nDim; a++) {
      double m, s;
      mean_dev(c->col[a], n, &m, &s);
      if (s <= 1e-8) s = 1.0;
      double f = s * std::sqrt((double)(n - 1));
      for (int k = 0; k < n; k++) c->col[a][k] = (c->col[a][k] - m) / f;
    }
  }
  if (corr->maxnnz >= 0) corr->adjlist[0] = 0;
  for (int col = 0; col < nDim; col++) {
    int rc = open_column(corr, col);
    if (rc != 0) return rc;
    for (int r = col + 1; r < nDim; r++) {
      double v = 0.0;
      if (type == 0) {
        for (int k = 0; k < n; k++) v += c->col[r][k] * c->col[col][k];
      } else if (type == 1) {
        v = kendall(c->col[col], c->col[r], n);
      } else {
        bool has = false;
        rc = spearman(c->col[col], c->col[r], n, &v, &has);
        if (rc != 0) return rc;
        if (!has) continue;
      }
      if ((rc = put_coef(corr, r, col, v)) != 0) return rc;
    }
  }
  return 0;
}

}  // namespace

int vxi_lmat_push(lmat_t *m, int vec, int sub, double val) {
  int pos = m->adjlist[vec + 1];
  if (pos >= m->maxnnz) {
    int cap = m->maxnnz > 0 ? 2 * m->maxnnz : 16;
    void *s = std::realloc(m->subs, sizeof(int) * ((size_t)cap + 1));
    if (s == nullptr) return VXERR_OUT_OF_MEMORY;
    m->subs = static_cast<int *>(s);
    void *v = std::realloc(m->vals, sizeof(double) * ((size_t)cap + 1));
    if (v == nullptr) return VXERR_OUT_OF_MEMORY;
    m->vals = static_cast<double *>(v);
    m->maxnnz = cap;
  }
  m->subs[pos] = sub;
  m->vals[pos] = val;
  m->adjlist[vec + 1] = pos + 1;
  return 0;
}

double vxi_lmat_entry(const lmat_t *m, int r, int c) {
  if (m->maxnnz == -1) return m->vals[(long long)r * m->nvec + c];
  if (m->maxnnz == -2) {
    int i = r < c ? r : c, j = r < c ? c : r;
    return m->vals[i + (long long)j * (j + 1) / 2];
  }
  int lo = r < c ? r : c, hi = r < c ? c : r;
  for (int k = m->adjlist[lo]; k < m->adjlist[lo + 1]; k++)
    if (m->subs[k] == hi) return m->vals[k];
  for (int k = m->adjlist[hi]; k < m->adjlist[hi + 1]; k++)
    if (m->subs[k] == lo) return m->vals[k];
  return 0.0;
}

int VXI_copySamplePoints2Array(sampler_t **s, int nDim, int nSample, int iFlag, double **columns) {
  for (int j = 0; j < nDim; j++) {
    const double *src = iFlag == 0 ? s[j]->points : s[j]->ci_points;
    if (src == nullptr)
      return iFlag == 0 ? VXERR_STOC_SAMPLE_NOT_GENERATED : VXERR_STOC_CORRELATION_NOT_INDUCED;
    for (int k = 0; k < nSample; k++) {
      double v = src[k];
      if (s[j]->type == VX_DIST_TYPE_DISCRETE && s[j]->pdf_values != nullptr) {
        long p = static_cast<long>(v);
        v = (p >= 0 && p < s[j]->pdf_count) ? s[j]->pdf_values[p] : 0.0;
      }
      columns[j][k] = v;
    }
  }
  return 0;
}

int VXI_calcCorrMatrixPearson(sampler_t **paSampler, int nDim, int iFlag, lmat_t *corr) {
  if (paSampler == nullptr || corr == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nDim < 1) return VXERR_STOC_INVALID_SAMPLE_SIZE;
  columns_t c;
  int rc = load_columns(paSampler, nDim, iFlag, &c);
  if (rc == 0) rc = fill_matrix(&c, 0, corr);
  return rc;
}

int VXI_loadSampleCorr2Mat(sampler_t **paSampler, int nDim, int iFlag, lmat_t **corr, int storage) {
  *corr = storage == -1 ? lmat_make(nDim, nDim, -1) : lmat_make(nDim, nDim, 2 * nDim + 100);
  if (*corr == nullptr) return VXERR_OUT_OF_MEMORY;
  return VXI_calcCorrMatrixPearson(paSampler, nDim, iFlag, *corr);
}

int VXI_loadTargetCorr2Mat(int nDim, const double *coef, const int *row, const int *col, int nnz,
                           lmat_t **corr, int storage) {
  *corr = storage == -1 ? lmat_make(nDim, nDim, -1) : lmat_make(nDim, nDim, nnz > 0 ? nnz : 0);
  if (*corr == nullptr) return VXERR_OUT_OF_MEMORY;
  lmat_t *m = *corr;
  for (int k = 0; k < nnz; k++)
    if (row[k] < 0 || row[k] >= nDim || col[k] < 0 || col[k] >= nDim)
      return VXERR_INDEX_OUT_OF_RANGE;
  if (m->maxnnz == -1) {
    for (int k = 0; k < nnz; k++) {
      m->vals[(long long)col[k] * nDim + row[k]] = coef[k];
      m->vals[(long long)row[k] * nDim + col[k]] = coef[k];
    }
    return 0;
  }
  int pos = 0, k = 0;
  for (int i = 0; i < nDim; i++) {
    m->adjlist[i] = pos;
    while (k < nnz && col[k] == i) {
      m->subs[pos] = row[k];
      m->vals[pos] = coef[k];
      pos++;
      k++;
    }
  }
  m->adjlist[nDim] = pos;
  return 0;
}

int VXsampGetCorrelationMatrix(pVXsampler *paSampler, int nDim, int iFlag, int nCorrType,
                               int *pnQCnnz, int *paiQCcols1, int *paiQCcols2, double *padQCcoef) {
  if (paSampler == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nDim < 1 || (iFlag != 0 && iFlag != 1)) return VXERR_PARAMETER_OUT_OF_RANGE;
  lmat_t *m = lmat_make(nDim, nDim, 2 * nDim + 100);
  if (m == nullptr) return VXERR_OUT_OF_MEMORY;
  int rc = 0;
  if (nCorrType < 0 || nCorrType > 2) rc = VXERR_PARAMETER_OUT_OF_RANGE;
  columns_t c;
  if (rc == 0) rc = load_columns(paSampler, nDim, iFlag, &c);
  if (rc == 0) rc = fill_matrix(&c, nCorrType, m);
  if (rc == 0) {
    int k = 0;
    for (int col = 0; col < nDim; col++)
      for (int e = m->adjlist[col]; e < m->adjlist[col + 1]; e++, k++) {
        if (paiQCcols1) paiQCcols1[k] = m->subs[e];
        if (paiQCcols2) paiQCcols2[k] = col;
        if (padQCcoef) padQCcoef[k] = m->vals[e];
      }
    if (pnQCnnz) *pnQCnnz = k;
  }
  lmat_destroy(&m);
  return rc;
}

namespace {

// The three difference measures of two symmetric matrices of order n.
void differences(const lmat_t *A, const lmat_t *B, int n, bool b_is_target, const int *c1,
                 const int *c2, const double *coef, int nnz, double *colsum, double *sqrtsum,
                 double *absmax) {
  double *T = nullptr;
  if (b_is_target) {  // the target as a full matrix, later triplets winning
    T = static_cast<double *>(std::calloc((size_t)n * (size_t)n, sizeof(double)));
    if (T != nullptr)
      for (int k = 0; k < nnz; k++)
        if (c1[k] >= 0 && c1[k] < n && c2[k] >= 0 && c2[k] < n)
          T[(long long)c1[k] * n + c2[k]] = T[(long long)c2[k] * n + c1[k]] = coef[k];
  }
  double cs = -1.0, total = 0.0, mx = -1.0;
  for (int j = 0; j < n; j++) {
    double col = 0.0;
    for (int i = 0; i < n; i++) {
      double a = i == j ? 1.0 : vxi_lmat_entry(A, i, j);
      double b = b_is_target ? (T ? T[(long long)i * n + j] : 0.0)
                             : (i == j ? 1.0 : vxi_lmat_entry(B, i, j));
      double d = std::fabs(a - b);
      col += d;
      total += d;
      if (d > mx) mx = d;
    }
    if (col > cs) cs = col;
  }
  std::free(T);
  *colsum = cs;
  *sqrtsum = std::sqrt(total);
  *absmax = mx;
}

}  // namespace

int VXsampGetCorrDiff(pVXmodel pModel, pVXsampler *paSampler, int nDim, int nDiffType,
                      double *pdColSumMax, double *pdSqrtAbsSum, double *pdAbsMax) {
  if (pModel == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  sampler_t **own = nullptr;
  int rc = 0;
  if (paSampler == nullptr) {
    int count = 0;
    rc = VXgetInfo(pModel, VX_IINFO_NUM_SPARS, &count);
    if (rc != 0) return rc;
    if (count <= 0) return VXERR_INFO_NOT_AVAILABLE;
    own = static_cast<sampler_t **>(std::calloc((size_t)count, sizeof(sampler_t *)));
    if (own == nullptr) return VXERR_OUT_OF_MEMORY;
    for (int j = 0; j < count && rc == 0; j++)
      own[j] = VXgetStocParSample(pModel, j, -99, -99, &rc);
    if (rc != 0) {
      std::free(own);
      return rc;
    }
    paSampler = own;
    nDim = count;
  }
  if (nDim < 1 || paSampler[0] == nullptr) {
    std::free(own);
    return VXERR_ERROR_IN_INPUT;
  }
  int storage = -1;
  VXgetEnvIntParameter(paSampler[0]->env, VX_IPARAM_SAMP_NCM_DSTORAGE, &storage);
  int order = 0, nnz = 0;
  const int *c1 = nullptr, *c2 = nullptr;
  const double *coef = nullptr;
  rc = vxi_stoc_target_corr(pModel, &order, &nnz, &c1, &c2, &coef);
  lmat_t *G = nullptr, *I = nullptr, *T = nullptr;
  if (rc == 0) rc = VXI_loadSampleCorr2Mat(paSampler, nDim, 0, &G, storage);
  if (rc == 0) rc = VXI_loadSampleCorr2Mat(paSampler, nDim, 1, &I, storage);
  if (rc == 0) rc = VXI_loadTargetCorr2Mat(order, coef, c1, c2, nnz, &T, storage);
  if (rc == 0) {
    const lmat_t *A = nullptr, *B = nullptr;
    bool target = true;
    if (nDiffType == VX_DINFO_SAMP_CORRDIFF_ST) {
      A = G;
    } else if (nDiffType == VX_DINFO_SAMP_CORRDIFF_CT) {
      A = I;
    } else if (nDiffType == VX_DINFO_SAMP_CORRDIFF_SC) {
      A = G;
      B = I;
      target = false;
    } else {
      rc = VXERR_ERROR_IN_INPUT;
    }
    if (rc == 0) {
      double cs, ss, am;
      differences(A, B, nDim, target, c1, c2, coef, nnz, &cs, &ss, &am);
      if (pdColSumMax) *pdColSumMax = cs;
      if (pdSqrtAbsSum) *pdSqrtAbsSum = ss;
      if (pdAbsMax) *pdAbsMax = am;
    }
  }
  lmat_destroy(&G);
  lmat_destroy(&I);
  lmat_destroy(&T);
  std::free(own);
  return rc;
}
