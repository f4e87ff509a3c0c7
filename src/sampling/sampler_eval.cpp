// Evaluation of a sampler's distribution (density, distribution function,
// inverse, density derivative) through the distribution catalogue, at
// integer points or interpolated between them, the sampler's discrete
// probability table, and variates of a generator's attached sampler.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sampling/distrib/distrib.h"
#include "sampling/distrib/distrib_util.h"
#include "sampling/rng.h"
#include "sampling/sampler.h"
#include "varno/errors.h"

using vxdist::to_int;

namespace {

// Parameters that evaluation needs set, by type (<= 0: nothing to check);
// the stable Paretian law takes any count but reads its first one.
int params_needed(int type) {
  return type == VX_DIST_TYPE_STABLE_PARETIAN ? 1 : VXI_lawParamCount(type);
}

// Runs an integer-valued inverse and writes its outcome as a double.
template <typename F>
int as_double(F law, double *r) {
  int q = 0;
  int code = law(&q);
  if (code == 0 || code == VXERR_DIST_TRUNCATED) *r = q;
  return code;
}

// Continuous laws: same routine in both entries.
int eval_continuous(int type, int kind, double x, const double *p, double *r) {
  switch (type) {
#define VX_LAW2(code, Name, DERIV)                                          \
  case code:                                                                \
    if (kind == VX_PDF) return VXcalcPdf##Name(x, p[0], p[1], r);           \
    if (kind == VX_CDF) return VXcalcCdf##Name(x, p[0], p[1], r);           \
    if (kind == VX_CDFINV) return VXcalcCdfInverse##Name(x, p[0], p[1], r); \
    DERIV;                                                                  \
    return VXERR_NOT_SUPPORTED;
    VX_LAW2(801, Beta, (void)0)
    VX_LAW2(802, Cauchy,
            if (kind == VX_PDFDIFF) return VXcalcFirstPdfDerivativeCauchy(x, p[0], p[1], r))
    VX_LAW2(805, FDist, (void)0)
    VX_LAW2(806, Gamma, (void)0)
    VX_LAW2(807, Gumbel,
            if (kind == VX_PDFDIFF) return VXcalcFirstPdfDerivativeGumbel(x, p[0], p[1], r))
    VX_LAW2(808, Laplace,
            if (kind == VX_PDFDIFF) return VXcalcFirstPdfDerivativeLaplace(x, p[0], p[1], r))
    VX_LAW2(809, LogNormal,
            if (kind == VX_PDFDIFF) return VXcalcFirstPdfDerivativeLogNormal(x, p[0], p[1], r))
    VX_LAW2(810, Logistic,
            if (kind == VX_PDFDIFF) return VXcalcFirstPdfDerivativeLogistic(x, p[0], p[1], r))
    VX_LAW2(811, Normal, (void)0)
    VX_LAW2(812, Pareto, (void)0)
    VX_LAW2(816, Uniform, (void)0)
    VX_LAW2(817, Weibull,
            if (kind == VX_PDFDIFF) return VXcalcFirstPdfDerivativeWeibull(x, p[0], p[1], r))
#undef VX_LAW2
#define VX_LAW1(code, Name)                                           \
  case code:                                                          \
    if (kind == VX_PDF) return VXcalcPdf##Name(x, p[0], r);           \
    if (kind == VX_CDF) return VXcalcCdf##Name(x, p[0], r);           \
    if (kind == VX_CDFINV) return VXcalcCdfInverse##Name(x, p[0], r); \
    return VXERR_NOT_SUPPORTED;
    VX_LAW1(803, ChiSquare)
    VX_LAW1(804, Exponential)
    VX_LAW1(814, StudentsT)
    VX_LAW1(820, StableParetian)
#undef VX_LAW1
    case 815:
      if (kind == VX_PDF) return VXcalcPdfTriangular(x, p[0], p[1], p[2], r);
      if (kind == VX_CDF) return VXcalcCdfTriangular(x, p[0], p[1], p[2], r);
      if (kind == VX_CDFINV) return VXcalcCdfInverseTriangular(x, p[0], p[1], p[2], r);
      if (kind == VX_PDFDIFF) return VXcalcFirstPdfDerivativeTriangular(x, p[0], p[1], p[2], r);
      return VXERR_NOT_SUPPORTED;
    default: return VXERR_NOT_SUPPORTED;
  }
}

// Discrete laws at integer points (integer parameters truncated).
int eval_discrete(int type, int kind, double x, const double *p, double *r) {
  const int k = to_int(x);
  switch (type) {
    case 701:
      if (kind == VX_PDF) return VXcalcPdfBinomial(k, to_int(p[0]), p[1], r);
      if (kind == VX_CDF) return VXcalcCdfBinomial(k, to_int(p[0]), p[1], r);
      if (kind == VX_CDFINV)
        return as_double([&](int *q) { return VXcalcCdfInverseBinomial(x, to_int(p[0]), p[1], q); },
                         r);
      break;
    case 704:
      if (kind == VX_PDF) return VXcalcPdfNegativeBinomial(k, p[0], p[1], r);
      if (kind == VX_CDF) return VXcalcCdfNegativeBinomial(k, p[0], p[1], r);
      if (kind == VX_CDFINV)
        return as_double([&](int *q) { return VXcalcCdfInverseNegativeBinomial(x, p[0], p[1], q); },
                         r);
      break;
    case 705:
      if (kind == VX_PDF) return VXcalcPdfGeometric(k, p[0], r);
      if (kind == VX_CDF) return VXcalcCdfGeometric(k, p[0], r);
      if (kind == VX_CDFINV)
        return as_double([&](int *q) { return VXcalcCdfInverseGeometric(x, p[0], q); }, r);
      break;
    case 706:
      if (kind == VX_PDF) return VXcalcPdfPoisson(k, p[0], r);
      if (kind == VX_CDF) return VXcalcCdfPoisson(k, p[0], r);
      if (kind == VX_CDFINV)
        return as_double([&](int *q) { return VXcalcCdfInversePoisson(x, p[0], q); }, r);
      break;
    case 707:
      if (kind == VX_PDF) return VXcalcPdfLogarithmic(k, p[0], r);
      if (kind == VX_CDF) return VXcalcCdfLogarithmic(k, p[0], r);
      if (kind == VX_CDFINV)
        return as_double([&](int *q) { return VXcalcCdfInverseLogarithmic(x, p[0], q); }, r);
      break;
    case 708:
      if (kind == VX_PDF)
        return VXcalcPdfHyperGeometric(k, to_int(p[0]), to_int(p[1]), to_int(p[2]), r);
      if (kind == VX_CDF)
        return VXcalcCdfHyperGeometric(k, to_int(p[0]), to_int(p[1]), to_int(p[2]), r);
      if (kind == VX_CDFINV)
        return as_double(
            [&](int *q) {
              return VXcalcCdfInverseHyperGeometric(x, to_int(p[0]), to_int(p[1]), to_int(p[2]), q);
            },
            r);
      break;
    case 819:
      if (kind == VX_PDF) return VXcalcPdfBetaBinomial(k, to_int(p[0]), p[1], p[2], r);
      if (kind == VX_CDF) return VXcalcCdfBetaBinomial(k, to_int(p[0]), p[1], p[2], r);
      if (kind == VX_CDFINV)
        return as_double(
            [&](int *q) { return VXcalcCdfInverseBetaBinomial(x, to_int(p[0]), p[1], p[2], q); },
            r);
      break;
    default: return eval_continuous(type, kind, x, p, r);
  }
  return VXERR_NOT_SUPPORTED;
}

// Discrete laws interpolated between integers.
int eval_discrete_li(int type, int kind, double x, const double *p, double *r) {
  switch (type) {
    case 701:
      if (kind == VX_PDF) return VXcalcPdfBinomialLI(x, p[0], p[1], r);
      if (kind == VX_CDF) return VXcalcCdfBinomialLI(x, p[0], p[1], r);
      if (kind == VX_CDFINV) return VXcalcCdfInverseBinomialLI(x, p[0], p[1], r);
      break;
    case 704:
      if (kind == VX_PDF) return VXcalcPdfNegativeBinomialLI(x, p[0], p[1], r);
      if (kind == VX_CDF) return VXcalcCdfNegativeBinomialLI(x, p[0], p[1], r);
      return eval_discrete(type, kind, x, p, r);
    case 705:
      if (kind == VX_PDF) return VXcalcPdfGeometricLI(x, p[0], r);
      if (kind == VX_CDF) return VXcalcCdfGeometricLI(x, p[0], r);
      return eval_discrete(type, kind, x, p, r);
    case 706:
      if (kind == VX_PDF) return VXcalcPdfPoissonLI(x, p[0], r);
      if (kind == VX_CDF) return VXcalcCdfPoissonLI(x, p[0], r);
      return eval_discrete(type, kind, x, p, r);
    case 707:
      if (kind == VX_PDF) return VXcalcPdfLogarithmicLI(x, p[0], r);
      if (kind == VX_CDF) return VXcalcCdfLogarithmicLI(x, p[0], r);
      return eval_discrete(type, kind, x, p, r);
    case 708:
      if (kind == VX_PDF) return VXcalcPdfHyperGeometricLI(x, p[0], p[1], p[2], r);
      if (kind == VX_CDF) return VXcalcCdfHyperGeometricLI(x, p[0], p[1], p[2], r);
      if (kind == VX_CDFINV) return VXcalcCdfInverseHyperGeometricLI(x, p[0], p[1], p[2], r);
      break;
    case 819:
      if (kind == VX_PDF) return VXcalcPdfBetaBinomialLI(x, p[0], p[1], p[2], r);
      if (kind == VX_CDF) return VXcalcCdfBetaBinomialLI(x, p[0], p[1], p[2], r);
      if (kind == VX_CDFINV) return VXcalcCdfInverseBetaBinomialLI(x, p[0], p[1], p[2], r);
      break;
    case 813:  // evaluated here only: the density, and the distribution
               // function for both kinds 2 and 3 as the law's table gives it
      if (kind == VX_PDF) return VXcalcPdfStableParetian(x, p[0], r);
      if (kind == VX_CDF || kind == VX_CDFINV) return VXcalcCdfStableParetian(x, p[0], r);
      break;
    default: return eval_continuous(type, kind, x, p, r);
  }
  return VXERR_NOT_SUPPORTED;
}

int evaluate(sampler_t *samp, int kind, double x, double *result, bool li) {
  if (samp == nullptr || result == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *result = 0.0;
  const int type = samp->type;
  if (type < 701 || type > 820 || type == 709 || type == 710 || type == 711 ||
      (type >= 713 && type <= 800)) {
    *result = x;
    return VXERR_NOT_SUPPORTED;
  }
  if (type == VX_DIST_TYPE_USER) {
    if (samp->user_fn == nullptr) return VXERR_USER_FUNCTION_NOT_FOUND;
    if (samp->nargs > 0) return VXERR_SAMP_INVALID_CALL;
    double arg = x;
    return samp->user_fn(samp, kind, &arg, 1, result, samp->user_data);
  }
  if (type == VX_DIST_TYPE_DISCRETE || type == VX_DIST_TYPE_DISCRETE_BLOCK) {
    // A table law reads its loaded cumulative table; without one (or
    // before its probabilities were loaded) there is nothing to read.
    if (samp->cdf_table == nullptr || !samp->cdf_filled) return VXERR_STOC_PDF_TABLE_NOT_LOADED;
    if (kind == VX_PDF) return VXI_calcDiscretePdf(to_int(x), samp->cdf_table, result);
    if (kind == VX_CDF) return VXI_calcDiscreteCdf(to_int(x), samp->cdf_table, result);
    if (kind == VX_CDFINV)
      return as_double([&](int *q) { return VXI_calcDiscreteCdfInverse(x, samp->cdf_table, q); },
                       result);
    return VXERR_NOT_SUPPORTED;
  }
  if (type == VX_DIST_TYPE_WILCOXON) return VXERR_NOT_SUPPORTED;
  if (!li && type == VX_DIST_TYPE_STABLE_PARETIAN) return VXERR_NOT_SUPPORTED;
  int need = params_needed(type);
  if (need > 0 && !vxi_is_pdfparams_set(samp->params, need)) return VXERR_DIST_PARAM_NOT_SET;
  return li ? eval_discrete_li(type, kind, x, samp->params, result)
            : eval_discrete(type, kind, x, samp->params, result);
}

}  // namespace

int vxi_is_pdfparams_set(const double *params, int n) {
  for (int i = 0; i < n; i++)
    if (params[i] == 1e30) return 0;
  return 1;
}

int VXsampEvalDistr(pVXsampler samp, int kind, double x, double *result) {
  return evaluate(samp, kind, x, result, false);
}

int VXsampEvalDistrLI(pVXsampler samp, int kind, double x, double *result) {
  return evaluate(samp, kind, x, result, true);
}

int VXgetDistrRV(pVXrandGen rg, double *x) {
  if (rg == nullptr || x == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (rg->sampler == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  double u = rg->draw_fn(rg);
  return VXsampEvalDistr(rg->sampler, VX_CDFINV, u, x);
}

namespace {

// Grows (or allocates) an array of doubles; the old array stays on failure.
bool grow(double **arr, int n) {
  void *p = std::realloc(*arr, sizeof(double) * (size_t)n);
  if (p == nullptr) return false;
  *arr = static_cast<double *>(p);
  return true;
}

bool table_type(int type) { return type >= 701 && type <= 708; }

}  // namespace

int VXsampLoadDiscretePdfTable(pVXsampler samp, int n, const double *probs, const double *values) {
  if (samp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0) n = samp->pdf_table_size;
  if (!table_type(samp->type)) return VXERR_BAD_DISTRIBUTION_TYPE;
  if (n <= 0 || n > 0x7fffffff - 5) return VXERR_ERROR_IN_INPUT;
  if (!grow(&samp->pdf_probs, n)) return VXERR_OUT_OF_MEMORY;
  if (values != nullptr && !grow(&samp->pdf_values, n)) return VXERR_OUT_OF_MEMORY;
  if (!grow(&samp->cdf_table, n + 5)) return VXERR_OUT_OF_MEMORY;
  if (values == nullptr) {  // outcome values of an earlier table no longer apply
    std::free(samp->pdf_values);
    samp->pdf_values = nullptr;
  }
  samp->pdf_count = n;
  samp->cdf_table_len = n + 5;
  double *t = samp->cdf_table;
  t[0] = samp->type;
  t[1] = n + 5;
  t[2] = 0;
  t[3] = n - 1;
  t[4] = 5;
  samp->cdf_filled = 0;
  if (probs == nullptr) return 0;
  std::memcpy(samp->pdf_probs, probs, sizeof(double) * (size_t)n);
  if (values != nullptr) std::memcpy(samp->pdf_values, values, sizeof(double) * (size_t)n);
  samp->values_sorted = 0;
  double sum = 0.0;
  for (int k = 0; k < n; k++) {
    sum += probs[k];
    t[5 + k] = sum;
  }
  samp->cdf_filled = 1;
  if (std::fabs(sum - 1.0) > 0.001) return VXERR_STOC_INVALID_CDF;
  return 0;
}

int VXsampGetDiscretePdfTable(pVXsampler samp, int *n, double *probs, double *values) {
  if (samp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!table_type(samp->type)) return VXERR_BAD_DISTRIBUTION_TYPE;
  if (n) *n = samp->pdf_count;
  if (values != nullptr) {
    if (samp->pdf_values == nullptr) return VXERR_INFO_NOT_AVAILABLE;
    std::memcpy(values, samp->pdf_values, sizeof(double) * (size_t)samp->pdf_count);
  }
  if (probs != nullptr) {
    if (samp->pdf_probs == nullptr) return VXERR_INFO_NOT_AVAILABLE;
    std::memcpy(probs, samp->pdf_probs, sizeof(double) * (size_t)samp->pdf_count);
  }
  return 0;
}
