// Sample generation by the inverse transform: uniforms from the sampler's
// generator, shaped by plain Monte Carlo, Latin-hypercube sampling,
// antithetic pairs or both, pass through the inverse distribution function.
// A user distribution combines the points of its argument samplers.
#include <cmath>
#include <cstdlib>

#include "sampling/rng.h"
#include "sampling/sampler.h"
#include "varno/errors.h"

namespace {

// Inverse transform of v into point i, with the running scale.
int put_point(sampler_t *s, int i, double v) {
  int rc = VXsampEvalDistr(s, VX_CDFINV, v, &s->points[i]);
  if (rc != 0) return rc;
  double x = s->points[i], a;
  if (s->type == VX_DIST_TYPE_DISCRETE) {
    if (s->pdf_values == nullptr) return 0;
    long k = static_cast<long>(x);
    if (k < 0 || k >= s->pdf_count) return 0;
    a = std::fabs(s->pdf_values[k]);
  } else {
    a = std::fabs(x);
  }
  if (a > s->scale) s->scale = a;
  return 0;
}

// Generates by method; *written receives the number of points written.
int by_method(sampler_t *s, int method, int n, int *written) {
  rand_gen_t *rg = s->rg;
  *written = 0;
  if (n <= 0) return 0;
  int rc = 0;
  if (method == VX_MONTECARLO) {
    for (int i = 0; i < n && rc == 0; i++) {
      rc = put_point(s, i, VXgetDoubleRV(rg));
      if (rc == 0) *written = i + 1;
    }
    return rc;
  }
  if (method == VX_ANTITHETIC) {
    for (int i = 0; i < n && rc == 0; i += 2) {
      double u = VXgetDoubleRV(rg);
      rc = put_point(s, i, u);
      if (rc == 0) *written = i + 1;
      if (rc == 0 && i + 1 < n) {
        rc = put_point(s, i + 1, 1.0 - u);
        if (rc == 0) *written = i + 2;
      }
    }
    return rc;
  }
  int *perm = static_cast<int *>(std::malloc(sizeof(int) * (size_t)n));
  if (perm == nullptr) return VXERR_OUT_OF_MEMORY;
  vx_randperm(rg, n, perm);
  const double dn = n;
  if (method == VX_LATINSQUARE + VX_ANTITHETIC) {
    for (int i = 0; i < n && rc == 0; i += 2) {
      double u = VXgetDoubleRV(rg);
      rc = put_point(s, i, (perm[i] - 1 + u) / dn);
      if (rc == 0) *written = i + 1;
      if (rc == 0 && i + 1 < n) {
        rc = put_point(s, i + 1, (perm[i + 1] - 1 + (1.0 - u)) / dn);
        if (rc == 0) *written = i + 2;
      }
    }
  } else {
    for (int i = 0; i < n && rc == 0; i++) {
      double u = VXgetDoubleRV(rg);
      rc = put_point(s, i, (u + perm[i] - 1) / dn);
      if (rc == 0) *written = i + 1;
    }
  }
  std::free(perm);
  return rc;
}

int by_user(sampler_t *s, int method, int n, int *written) {
  *written = 0;
  if (s->user_fn == nullptr) return VXERR_SAMP_USERFUNC_NOT_SET;
  if (s->nargs < 1) return VXERR_INTERNAL_ERROR;
  for (int a = 0; a < s->nargs; a++) {
    VXsampSetRG(s->args[a], s->rg);
    int rc = VXsampGenerate(s->args[a], method, n);
    if (rc != 0) return rc;
  }
  double *vec = static_cast<double *>(std::malloc(sizeof(double) * (size_t)s->nargs));
  if (vec == nullptr) return VXERR_OUT_OF_MEMORY;
  int rc = 0;
  for (int l = 0; l < n && rc == 0; l++) {
    for (int a = 0; a < s->nargs; a++) vec[a] = s->args[a]->points[l];
    rc = s->user_fn(s, 0, vec, s->nargs, &s->points[l], s->user_data);
    if (rc == 0) *written = l + 1;
  }
  std::free(vec);
  return rc;
}

}  // namespace

int VXsampGenerate(pVXsampler samp, int method, int n) {
  if (samp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (samp->rg == nullptr) return VXERR_RG_NOT_SET;
  if ((samp->flags & SAMP_KEEP_POINTS) && samp->npoints == n && samp->points != nullptr) return 0;
  if (VXgetInitSeed(samp->rg) <= 0) return VXERR_RG_SEED_NOT_SET;
  if (n > 0) {
    void *grown = std::realloc(samp->points, sizeof(double) * (size_t)n);
    if (grown == nullptr) return VXERR_OUT_OF_MEMORY;
    samp->points = static_cast<double *>(grown);
  }
  samp->npoints = n > 0 ? n : 0;
  samp->method = method;
  samp->flags = 0;
  int written = 0;
  int rc =
      samp->nargs > 0 ? by_user(samp, method, n, &written) : by_method(samp, method, n, &written);
  // After a failure only the points written so far are kept.
  if (rc != 0) samp->npoints = written;
  return rc;
}
