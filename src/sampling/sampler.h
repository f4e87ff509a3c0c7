// Samplers (sampler_t): one univariate distribution with its parameters, a
// borrowed random-number generator, the generated and correlation-induced
// points, cached statistics, an optional discrete table and, for a user
// distribution, a user function with its argument samplers. Every sampler
// with an environment is listed there and deleted with it. The exported
// functions are declared in varno/sampling.h.
#pragma once

#include "varno/sampling.h"

struct VXenv;
struct rand_gen_t;

// Bits of sampler_t::flags.
enum {
  SAMP_STAT_MEAN_STD = 1,
  SAMP_STAT_SKEWNESS = 2,
  SAMP_STAT_KURTOSIS = 4,
  SAMP_STAT_MEDIAN = 8,
  SAMP_KEEP_POINTS = 16,
};

struct sampler_t {
  int type;            // distribution type, stored as given
  double params[5];    // 1e30 = not set
  int nparams;         // one more than the highest index ever set
  int max_params;      // 5
  int method;          // variance control of the last generation; -1 after a load
  double *points;      // generated or loaded points
  double *ci_points;   // correlation-induced points (same count)
  int npoints;
  double stat_mean, stat_std, stat_skewness, stat_kurtosis, stat_median;
  double scale;        // largest absolute generated value, at least 1
  double ci_scale;     // the same for the induced points
  double dist_median;  // last distribution median answered
  int flags;
  int points_copied;   // set by the stochastic core when it copied points
  int pdf_table_size;  // default size of the discrete table, 5000
  int next_point;      // next point the stochastic core hands out
  rand_gen_t *rg;      // borrowed generator
  VXenv *env;
  void *user_data;
  VX_SAMP_USER_FUNC user_fn;
  sampler_t **args;    // argument samplers (array owned, elements borrowed)
  int nargs, args_cap;
  double *pdf_probs, *pdf_values;
  int pdf_count, values_sorted;
  double *cdf_table;   // header (type, length, first, last, offset) + cumulative
  int cdf_table_len;
  int cdf_filled;      // 1 once probabilities filled the cumulative part
  rand_gen_t *owner_rg;  // generator whose attached sampler this is, or NULL
};

// Internal twins of the pointer getters.
int VXI_sampGetPointsPtr(sampler_t *samp, int *n, double **ptr);
int VXI_sampGetCIPointsPtr(sampler_t *samp, int *n, double **ptr);
// 1 when the first n parameters are all set (not 1e30), else 0.
int vxi_is_pdfparams_set(const double *params, int n);
