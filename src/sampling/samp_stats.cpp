// Sample statistics (mean, deviation, skewness, kurtosis, median), the
// sampler information query with its statistics cache, and debug dumps.
#include "sampling/samp_stats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bnb/c/lmat.h"
#include "sampling/sampler.h"
#include "sampling/sort.h"
#include "varno/errors.h"

double vxi_avr8(int n, const double *x) {
  double s = 0.0;
  for (int i = 0; i < n; i++) s += x[i];
  return s / n;
}

double vxi_std8(int n, const double *x) {
  if (n < 2) return 0.0;
  double m = vxi_avr8(n, x), s = 0.0;
  for (int i = 0; i < n; i++) s += (x[i] - m) * (x[i] - m);
  return std::sqrt(s / (n - 1));
}

double vxi_skewness(int n, const double *x, double mean, double s) {
  double sum = 0.0;
  for (int i = 0; i < n; i++) {
    double d = x[i] - mean;
    sum += d * d * d;
  }
  return sum / (n * s * s * s);
}

double vxi_kurtosis(int n, const double *x, double mean, double s) {
  double sum = 0.0;
  for (int i = 0; i < n; i++) sum += std::pow(x[i] - mean, 4);
  return sum / (n * s * s * s * s) - 3.0;
}

double vxi_median(int n, const double *x, int sort) {
  if (n < 1) return 1e30;
  double *c = static_cast<double *>(std::malloc(sizeof(double) * (size_t)n));
  if (c == nullptr) return 1e30;
  std::memcpy(c, x, sizeof(double) * (size_t)n);
  if (sort != 0) std::qsort(c, (size_t)n, sizeof(double), VXI_CompareDoubles);
  double m = n % 2 == 1 ? c[n / 2] : 0.5 * (c[n / 2 - 1] + c[n / 2]);
  std::free(c);
  return m;
}

namespace {

void mean_std(sampler_t *s) {
  if (s->flags & SAMP_STAT_MEAN_STD) return;
  int n = s->npoints;
  if (n == 1) {
    s->stat_mean = s->points[0];
    s->stat_std = 0.0;
  } else {
    s->stat_mean = vxi_avr8(n, s->points);
    double sum = 0.0;
    for (int i = 0; i < n; i++)
      sum += (s->points[i] - s->stat_mean) * (s->points[i] - s->stat_mean);
    s->stat_std = std::sqrt(sum / (n - 1));
  }
  s->flags |= SAMP_STAT_MEAN_STD;
}

}  // namespace

int VXsampGetInfo(pVXsampler s, int query, void *result) {
  if (s == nullptr || result == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int *ir = static_cast<int *>(result);
  double *dr = static_cast<double *>(result);
  switch (query) {
    case VX_IINFO_DIST_TYPE: *ir = s->type; return 0;
    case VX_IINFO_SAMP_SIZE: *ir = s->npoints; return 0;
    case VX_IINFO_DIST_NARG: *ir = s->nparams; return 0;
    case VX_IINFO_SAMP_VARCONTROL_METHOD: *ir = s->method; return 0;
    case VX_DINFO_SAMP_MEAN:
    case VX_DINFO_SAMP_STD:
    case VX_DINFO_SAMP_SKEWNESS:
    case VX_DINFO_SAMP_KURTOSIS:
    case VX_DINFO_SAMP_MEDIAN:
      if (s->npoints <= 0 || s->points == nullptr) return VXERR_INFO_NOT_AVAILABLE;
      break;
    case VX_DINFO_DIST_MEDIAN: {
      if (s->type == VX_DIST_TYPE_DISCRETE) {
        if (s->pdf_values == nullptr || s->pdf_count < 1) return VXERR_INFO_NOT_AVAILABLE;
        s->dist_median = vxi_median(s->pdf_count, s->pdf_values, s->values_sorted ? 0 : 1);
        *dr = s->dist_median;
        return 0;
      }
      if (s->type == VX_DIST_TYPE_DISCRETE_BLOCK) return VXERR_INFO_NOT_AVAILABLE;
      int rc = VXsampEvalDistr(s, VX_CDFINV, 0.5, &s->dist_median);
      *dr = s->dist_median;
      return rc;
    }
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
  const int n = s->npoints;
  switch (query) {
    case VX_DINFO_SAMP_MEAN:
      mean_std(s);
      *dr = s->stat_mean;
      break;
    case VX_DINFO_SAMP_STD:
      mean_std(s);
      *dr = s->stat_std;
      break;
    case VX_DINFO_SAMP_SKEWNESS:
      if (!(s->flags & SAMP_STAT_SKEWNESS)) {
        mean_std(s);
        s->stat_skewness = vxi_skewness(n, s->points, s->stat_mean, s->stat_std);
        s->flags |= SAMP_STAT_SKEWNESS;
      }
      *dr = s->stat_skewness;
      break;
    case VX_DINFO_SAMP_KURTOSIS:
      if (!(s->flags & SAMP_STAT_KURTOSIS)) {
        mean_std(s);
        s->stat_kurtosis = vxi_kurtosis(n, s->points, s->stat_mean, s->stat_std);
        s->flags |= SAMP_STAT_KURTOSIS;
      }
      *dr = s->stat_kurtosis;
      break;
    default:  // sample median
      if (!(s->flags & SAMP_STAT_MEDIAN)) {
        s->stat_median = vxi_median(n, s->points, 1);
        s->flags |= SAMP_STAT_MEDIAN;
      }
      *dr = s->stat_median;
      break;
  }
  return 0;
}

int lmat_dump_data(const lmat_t *m, const char *title) {
  std::printf("%s (nvec=%d, maxnvec=%d, maxnnz=%d)\n", title ? title : "", m->nvec, m->maxnvec,
              m->maxnnz);
  for (int i = 0; i < m->nvec; i++) {
    std::printf("\n");
    if (m->maxnnz <= 0) {
      for (int j = i; j < m->nvec; j++)
        std::printf("L[%d][%d] = %15.6f\n", i, j, m->vals[(long long)i * m->nvec + j]);
    } else {
      for (int k = m->adjlist[i]; k < m->adjlist[i + 1]; k++)
        std::printf("L[%d][%d] = %15.6f\n", m->subs[k], i, m->vals[k]);
    }
  }
  return std::fflush(stdout);
}

void VXI_dump_data(double **columns, int ncols, int nrows, const char *title) {
  if (title) std::printf("%s\n", title);
  std::printf("data[]:\n");
  for (int i = 0; i < nrows; i++) {
    for (int j = 0; j < ncols; j++) std::printf("%15.6f ", columns[j][i]);
    std::printf("\n");
  }
  std::printf("\n");
  std::fflush(stdout);
}

void VXI_dump_samp(sampler_t **samplers, int nsamp, const char *title) {
  if (title) std::printf("%s\n", title);
  int rows =
      (samplers != nullptr && nsamp > 0 && samplers[0] != nullptr) ? samplers[0]->npoints : 0;
  for (int pass = 0; pass < 2; pass++) {
    std::printf(pass == 0 ? "x[]:\n" : "xc[]:\n");
    for (int i = 0; i < rows; i++) {
      for (int j = 0; j < nsamp; j++) {
        sampler_t *s = samplers[j];
        const double *arr = pass == 0 ? s->points : s->ci_points;
        if (arr == nullptr || i >= s->npoints) continue;
        double v = arr[i];
        if (s->type == VX_DIST_TYPE_DISCRETE && s->pdf_values != nullptr) {
          long k = static_cast<long>(v);
          if (k >= 0 && k < s->pdf_count) v = s->pdf_values[k];
        }
        std::printf("%15.6f ", v);
      }
      const sampler_t *last = samplers[nsamp - 1];
      if (nsamp > 1 && (pass == 0 ? last->points : last->ci_points) != nullptr) std::printf("\n");
    }
  }
  std::printf("\n");
  std::fflush(stdout);
}
