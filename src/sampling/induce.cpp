// Correlation induction (Iman and Conover): every sampler's induced points
// become the permutation of its generated points whose rank order follows
// scores transformed by the Cholesky factors of the sample's and the
// target's correlation matrices. Kendall and Spearman targets are converted
// to Pearson coefficients of normal scores.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bnb/c/lmat.h"
#include "clib/hipo/cholsolv.h"
#include "clib/hipo/sparse_containers.h"
#include "sampling/correlation.h"
#include "sampling/dense/decomposition.h"
#include "sampling/ncm.h"
#include "sampling/rank.h"
#include "sampling/sampler.h"
#include "sampling/sort.h"
#include "varno/errors.h"
#include "varno/params.h"

int VXI_samp_fsolve(SparseFactor *f, const double *in, double *out) {
  if (f->nnz < 0) return cla_FactorFSolve(f, 'U', 'T', out, in);
  return SparseFactor_FSolve3(f, out, in);
}

int VXI_samp_fmultv(SparseFactor *f, const double *in, double *out) {
  if (f->nnz < 0) return cla_FactorTimesVector(f, 'U', 'T', in, out);
  return SparseFactor_TimesDensearray2(f, in, out);
}

namespace {

// Work data of one induction, freed on every path.
struct induce_work_t {
  lmat_t *S = nullptr, *T = nullptr;
  SparseFactor fS{}, fT{};
  induce_work_t() {
    SparseFactor_Initialize(&fS);
    SparseFactor_Initialize(&fT);
  }
  ~induce_work_t() {
    lmat_destroy(&S);
    lmat_destroy(&T);
    SparseFactor_Delete(&fS);
    SparseFactor_Delete(&fT);
  }
};

double point_value(const sampler_t *s, double v) {
  if (s->type == VX_DIST_TYPE_DISCRETE && s->pdf_values != nullptr) {
    long p = static_cast<long>(v);
    return (p >= 0 && p < s->pdf_count) ? s->pdf_values[p] : 0.0;
  }
  return v;
}

// Puts sampler j's induced points in the rank order of the scores they hold.
int reorder(sampler_t *s, int n) {
  std::vector<int> rank((size_t)n), pos((size_t)n + 1);
  std::vector<double> sorted((size_t)n);
  int rc = XSP_getRank_DI(s->ci_points, n, nullptr, rank.data());
  if (rc != 0) return rc;
  bool table = s->type == VX_DIST_TYPE_DISCRETE && s->pdf_values != nullptr;
  for (int k = 0; k < n; k++) {
    sorted[(size_t)k] = point_value(s, s->points[k]);
    pos[(size_t)k] = static_cast<int>(s->points[k]);
  }
  if (table)
    XSP_qsort_ID(pos.data(), sorted.data(), 0, n - 1);
  else
    std::qsort(sorted.data(), (size_t)n, sizeof(double), VXI_CompareDoubles);
  for (int k = 0; k < n; k++)
    s->ci_points[k] = table ? pos[(size_t)rank[(size_t)k]] : sorted[(size_t)rank[(size_t)k]];
  return 0;
}

}  // namespace

int VXI_sampInducelCorrPearson(sampler_t **paSampler, int nDim, int nQCnnz, const int *paiQCcols1,
                               const int *paiQCcols2, const double *padQCcoef) {
  if (paSampler == nullptr || paiQCcols1 == nullptr || paiQCcols2 == nullptr ||
      padQCcoef == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (nDim <= 0) return VXERR_ERROR_IN_INPUT;
  for (int j = 0; j < nDim; j++)
    if (paSampler[j] == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXenv *env = paSampler[0]->env;
  int method = 5, storage = -1, scale = 0;
  double shift = 1e-6;
  VXgetEnvIntParameter(env, VX_IPARAM_SAMP_NCM_METHOD, &method);
  VXgetEnvIntParameter(env, VX_IPARAM_SAMP_NCM_DSTORAGE, &storage);
  VXgetEnvDouParameter(env, VX_DPARAM_SAMP_CDSINC, &shift);
  VXgetEnvIntParameter(env, VX_IPARAM_SAMP_SCALE, &scale);
  int lo = paSampler[0]->npoints, hi = lo;
  for (int j = 1; j < nDim; j++) {
    int n = paSampler[j]->npoints;
    if (n < lo) lo = n;
    if (n > hi) hi = n;
  }
  if (lo == 0) return VXERR_STOC_SAMPLE_NOT_GENERATED;
  if (lo != hi) return VXERR_ERROR_IN_INPUT;
  const int n = lo;
  if (n < nDim) return VXERR_STOC_SAMPLE_SIZE_TOO_SMALL;
  for (int j = 0; j < nDim; j++) {
    if (paSampler[j]->points == nullptr) return VXERR_STOC_SAMPLE_NOT_GENERATED;
    void *grown = std::realloc(paSampler[j]->ci_points, sizeof(double) * (size_t)n);
    if (grown == nullptr) return VXERR_OUT_OF_MEMORY;
    paSampler[j]->ci_points = static_cast<double *>(grown);
  }
  const int nnz = nQCnnz > 0 ? nQCnnz : 0;
  std::vector<int> row((size_t)nnz), col((size_t)nnz);
  std::vector<double> coef((size_t)nnz);
  for (int k = 0; k < nnz; k++) {
    int a = paiQCcols1[k], b = paiQCcols2[k];
    if (a < 0 || a >= nDim || b < 0 || b >= nDim) return VXERR_INDEX_OUT_OF_RANGE;
    row[(size_t)k] = a > b ? a : b;
    col[(size_t)k] = a > b ? b : a;
    coef[(size_t)k] = padQCcoef[k] + (a == b ? shift : 0.0);
  }
  if (nnz > 1) XSP_qsort_DII(coef.data(), col.data(), row.data(), 0, nnz - 1);
  induce_work_t w;
  int rc = VXI_loadSampleCorr2Mat(paSampler, nDim, 0, &w.S, storage);
  if (rc == 0)
    rc = VXI_loadTargetCorr2Mat(nDim, coef.data(), row.data(), col.data(), nnz, &w.T, storage);
  if (rc == 0) rc = vxi_factor_or_repair(env, method, &w.fS, w.S, nullptr);
  if (rc == 0) rc = vxi_factor_or_repair(env, method, &w.fT, w.T, nullptr);
  if (rc != 0) return rc;
  // Scores enter standardized (mean 0, deviation 1 per sampler): the factor
  // of the sample's correlation matrix whitens standardized columns only, so
  // raw values of different location or scale would mix in the wrong
  // proportions and miss the target.
  std::vector<double> mean((size_t)nDim, 0.0), dev((size_t)nDim, 1.0);
  for (int j = 0; j < nDim; j++) {
    const sampler_t *s = paSampler[j];
    double m = 0.0, q = 0.0;
    for (int i = 0; i < n; i++) m += point_value(s, s->points[i]);
    m /= n;
    for (int i = 0; i < n; i++) {
      double d = point_value(s, s->points[i]) - m;
      q += d * d;
    }
    double sd = n > 1 ? std::sqrt(q / (n - 1)) : 0.0;
    mean[(size_t)j] = m;
    dev[(size_t)j] = sd > 1e-8 ? sd : 1.0;
  }
  std::vector<double> x((size_t)nDim), v((size_t)nDim), y((size_t)nDim);
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < nDim; j++) {
      const sampler_t *s = paSampler[j];
      x[(size_t)j] = (point_value(s, s->points[i]) - mean[(size_t)j]) / dev[(size_t)j];
      if (scale == 1) x[(size_t)j] /= 1.0 + s->scale;
    }
    rc = VXI_samp_fsolve(&w.fS, x.data(), v.data());
    if (rc == 0) rc = VXI_samp_fmultv(&w.fT, v.data(), y.data());
    if (rc != 0) return rc;
    for (int j = 0; j < nDim; j++) {
      sampler_t *s = paSampler[j];
      double val = y[(size_t)j];
      if (scale == 1) val *= 1.0 + s->scale;
      s->ci_points[i] = val;
      if (std::fabs(val) > s->ci_scale) s->ci_scale = std::fabs(val);
    }
  }
  for (int j = 0; j < nDim && rc == 0; j++) rc = reorder(paSampler[j], n);
  return rc;
}

int VXsampInduceCorrelation(pVXsampler *paSampler, int nDim, int nCorrType, int nQCnnz,
                            const int *paiQCcols1, const int *paiQCcols2, const double *padQCcoef) {
  if (paSampler == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nCorrType == VX_CORR_PEARSON)
    return VXI_sampInducelCorrPearson(paSampler, nDim, nQCnnz, paiQCcols1, paiQCcols2, padQCcoef);
  if (nCorrType != VX_CORR_KENDALL && nCorrType != VX_CORR_SPEARMAN)
    return VXERR_DIST_BAD_CORRELATION_TYPE;
  if (nDim <= 0) return VXERR_ERROR_IN_INPUT;
  for (int j = 0; j < nDim; j++)
    if (paSampler[j] == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = 0;
  sampler_t *normal = VXsampCreate(paSampler[0]->env, VX_DIST_TYPE_NORMAL, &rc);
  if (normal == nullptr) return rc != 0 ? rc : VXERR_OUT_OF_MEMORY;
  VXsampSetDistrParam(normal, 0, 0.0);
  VXsampSetDistrParam(normal, 1, 1.0);
  // The normal scores go to copies that stand in for the generated points
  // during the call; the caller's points are put back on every path.
  std::vector<double *> saved((size_t)nDim, nullptr);
  std::vector<std::vector<double>> scores((size_t)nDim);
  for (int j = 0; j < nDim && rc == 0; j++) {
    sampler_t *s = paSampler[j];
    double *pts = nullptr;
    int n = 0;
    rc = VXI_sampGetPointsPtr(s, &n, &pts);
    if (rc != 0) break;
    scores[(size_t)j].resize((size_t)n);
    for (int k = 0; k < n && rc == 0; k++) {
      double F = 0.0, z = 0.0;
      rc = VXsampEvalDistr(s, VX_CDF, pts[k], &F);
      if (rc == 0) {
        int zc = VXsampEvalDistr(normal, VX_CDFINV, F < 1.0 ? F : 1.0, &z);
        if (zc != 0 && zc != VXERR_DIST_TRUNCATED) rc = zc;
      }
      scores[(size_t)j][(size_t)k] = z;
    }
  }
  std::vector<double> conv((size_t)(nQCnnz > 0 ? nQCnnz : 0));
  for (int k = 0; k < nQCnnz && rc == 0; k++)
    conv[(size_t)k] = nCorrType == VX_CORR_KENDALL
                          ? std::sin(1.5707963267948966 * padQCcoef[k])
                          : 2.0 * std::sin(0.5235987755982988 * padQCcoef[k]);
  if (rc == 0) {
    // Scores are plain values: a table sampler counts as a continuous one
    // meanwhile, so that nothing reads a score as a table position.
    std::vector<int> types((size_t)nDim);
    for (int j = 0; j < nDim; j++) {
      saved[(size_t)j] = paSampler[j]->points;
      paSampler[j]->points = scores[(size_t)j].data();
      types[(size_t)j] = paSampler[j]->type;
      if (types[(size_t)j] == VX_DIST_TYPE_DISCRETE) paSampler[j]->type = VX_DIST_TYPE_NORMAL;
    }
    rc = VXI_sampInducelCorrPearson(paSampler, nDim, nQCnnz, paiQCcols1, paiQCcols2,
                                    nQCnnz > 0 ? conv.data() : nullptr);
    for (int j = 0; j < nDim; j++) {
      paSampler[j]->points = saved[(size_t)j];
      paSampler[j]->type = types[(size_t)j];
    }
  }
  // Back to the samplers' own laws. The induced scores are the samplers'
  // normal scores in a new order, so each is mapped back to the point whose
  // score it is; only a score found nowhere (which the reordering does not
  // produce) goes through F^-1(Phi(z)). Mapping by value rather than
  // through the two distribution functions keeps the induced points an
  // exact permutation of the points, for table laws too.
  for (int j = 0; j < nDim && rc == 0; j++) {
    sampler_t *s = paSampler[j];
    const int n = s->npoints;
    std::vector<int> order((size_t)n);
    for (int k = 0; k < n; k++) order[(size_t)k] = k;
    const std::vector<double> &z = scores[(size_t)j];
    auto before = [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); };
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return before(z[(size_t)a], z[(size_t)b]); });
    for (int k = 0; k < n && rc == 0; k++) {
      double v = s->ci_points[k];
      auto it = std::lower_bound(order.begin(), order.end(), v,
                                 [&](int a, double val) { return before(z[(size_t)a], val); });
      if (it != order.end() && z[(size_t)*it] == v) {
        s->ci_points[k] = s->points[*it];
        continue;
      }
      double u = 0.0, x = 0.0;
      rc = VXsampEvalDistr(normal, VX_CDF, v, &u);
      if (rc == 0) rc = VXsampEvalDistr(s, VX_CDFINV, u, &x);
      if (rc == VXERR_DIST_TRUNCATED) rc = 0;
      if (rc == 0) s->ci_points[k] = x;
    }
  }
  VXsampDelete(&normal);
  return rc;
}
