// Sampler record: creation in an environment's sampler list, deletion,
// parameters, the user distribution and its argument samplers, the
// generator link, loading and reading points, and the self-test entry.
#include "sampling/sampler.h"

#include <cstdlib>
#include <cstring>

#include "bnb/c/gcode.h"
#include "clib/base/env.h"
#include "sampling/rng.h"
#include "varno/errors.h"

pVXsampler VXsampCreate(pVXenv env, int type, int *err) {
  sampler_t *s = static_cast<sampler_t *>(std::calloc(1, sizeof(sampler_t)));
  if (s == nullptr) {
    if (err) *err = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  s->type = type;
  for (double &p : s->params) p = 1e30;
  s->max_params = 5;
  s->stat_mean = s->stat_std = s->stat_skewness = s->stat_kurtosis = s->stat_median = 1e30;
  s->scale = s->ci_scale = 1.0;
  s->dist_median = 1e30;
  s->pdf_table_size = 5000;
  s->env = env;
  if (env != nullptr && vxi_env_add_sampler(env, s) != 0) {
    std::free(s);
    if (err) *err = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  if (err) *err = 0;
  return s;
}

int VXsampDelete(pVXsampler *slot) {
  if (slot == nullptr || *slot == nullptr) return 0;
  sampler_t *s = *slot;
  if (s->env != nullptr && vxi_env_remove_sampler(s->env, s) != 0) return VXERR_INTERNAL_ERROR;
  // A sampler attached to a generator leaves it without one, so that a later
  // VXdisposeRG does not free it a second time.
  if (s->owner_rg != nullptr && s->owner_rg->sampler == s) s->owner_rg->sampler = nullptr;
  std::free(s->args);
  std::free(s->points);
  std::free(s->ci_points);
  std::free(s->cdf_table);
  std::free(s->pdf_probs);
  std::free(s->pdf_values);
  std::free(s);
  *slot = nullptr;
  return 0;
}

int VXsampDoTest(const char *name, int argc, char **argv) {
  if (name == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (std::strcmp(name, "bin2gray") == 0) {
    // The test needs its largest index: a shorter command line (or none) is
    // refused here rather than ending the host's process.
    if (argc < 4 || argv == nullptr) return VXERR_ERROR_IN_INPUT;
    return vxi_gcode_test(argc - 2, argv + 2);
  }
  return 0;
}

int VXsampSetDistrParam(pVXsampler samp, int i, double value) {
  if (samp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (i < 0 || i >= samp->max_params) return VXERR_INDEX_OUT_OF_RANGE;
  samp->params[i] = value;
  if (samp->nparams < i + 1) samp->nparams = i + 1;
  return 0;
}

int VXsampGetDistrParam(pVXsampler samp, int i, double *value) {
  if (samp == nullptr || value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (i < 0 || i >= samp->max_params) return VXERR_INDEX_OUT_OF_RANGE;
  *value = samp->params[i];
  return 0;
}

int VXsampSetUserDistr(pVXsampler samp, VX_SAMP_USER_FUNC fn, void *user_data) {
  if (samp == nullptr || fn == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  samp->user_fn = fn;
  samp->user_data = user_data;
  return 0;
}

int VXsampEvalUserDistr(pVXsampler samp, int kind, double *args, int nargs, double *result) {
  if (samp == nullptr || result == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *result = 0.0;
  if (samp->user_fn == nullptr) return VXERR_USER_FUNCTION_NOT_FOUND;
  return samp->user_fn(samp, kind, args, nargs, result, samp->user_data);
}

namespace {

// True when target is samp itself or is reached through samp's arguments.
bool reaches(const sampler_t *samp, const sampler_t *target, int depth) {
  if (samp == target) return true;
  if (depth > 10000) return true;  // treat an absurd depth as a cycle
  for (int i = 0; i < samp->nargs; i++)
    if (reaches(samp->args[i], target, depth + 1)) return true;
  return false;
}

}  // namespace

int VXsampAddUserFuncArg(pVXsampler samp, pVXsampler arg) {
  if (samp == nullptr || arg == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (samp->nargs >= samp->args_cap) {
    int cap = samp->args_cap + 10;
    if (samp->nargs > samp->args_cap + 9) cap = samp->nargs;
    void *grown = std::realloc(samp->args, sizeof(sampler_t *) * (size_t)cap);
    if (grown == nullptr) return VXERR_OUT_OF_MEMORY;
    samp->args = static_cast<sampler_t **>(grown);
    samp->args_cap = cap;
  }
  for (int i = 0; i < samp->nargs; i++)
    if (samp->args[i] == arg) return VXERR_SAMP_ALREADY_SOURCE;
  // A sampler that is its own argument, directly or through others, would
  // make generation recurse without end.
  if (reaches(arg, samp, 0)) return VXERR_ERROR_IN_INPUT;
  samp->args[samp->nargs++] = arg;
  return 0;
}

int VXsampSetRG(pVXsampler samp, pVXrandGen rg) {
  if (samp == nullptr || rg == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  samp->rg = rg;
  return 0;
}

int VXsampLoadPoints(pVXsampler samp, int n, const double *x) {
  if (samp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if ((samp->flags & SAMP_KEEP_POINTS) && n == samp->npoints && samp->points != nullptr)
    return 0;
  // Refuse before anything changes, so that npoints never counts points
  // that were not written.
  if (samp->nargs > 0) return VXERR_NOT_SUPPORTED;
  if (n > 0 && x == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n > 0) {
    void *grown = std::realloc(samp->points, sizeof(double) * (size_t)n);
    if (grown == nullptr) return VXERR_OUT_OF_MEMORY;
    samp->points = static_cast<double *>(grown);
  }
  samp->npoints = n > 0 ? n : 0;
  samp->method = -1;
  samp->flags = 0;
  if (n > 0) std::memcpy(samp->points, x, sizeof(double) * (size_t)n);
  return 0;
}

namespace {

int get_points(const double *arr, int count, int *n, double *dst) {
  if (arr == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (n) *n = count;
  if (dst && count > 0) std::memcpy(dst, arr, sizeof(double) * (size_t)count);
  return 0;
}

int get_ptr(double *arr, int count, int *n, double **ptr) {
  if (ptr != nullptr) {
    if (arr == nullptr) return VXERR_INFO_NOT_AVAILABLE;
    *ptr = arr;
  }
  if (n) *n = count;
  return 0;
}

}  // namespace

int VXsampGetPoints(pVXsampler samp, int *n, double *dst) {
  if (samp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return get_points(samp->points, samp->npoints, n, dst);
}

int VXsampGetCIPoints(pVXsampler samp, int *n, double *dst) {
  if (samp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return get_points(samp->ci_points, samp->npoints, n, dst);
}

int VXI_sampGetPointsPtr(sampler_t *samp, int *n, double **ptr) {
  if (samp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return get_ptr(samp->points, samp->npoints, n, ptr);
}

int VXI_sampGetCIPointsPtr(sampler_t *samp, int *n, double **ptr) {
  if (samp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return get_ptr(samp->ci_points, samp->npoints, n, ptr);
}

int VXsampGetPointsPtr(pVXsampler samp, int *n, double **ptr) {
  return VXI_sampGetPointsPtr(samp, n, ptr);
}

int VXsampGetCIPointsPtr(pVXsampler samp, int *n, double **ptr) {
  return VXI_sampGetCIPointsPtr(samp, n, ptr);
}
