// Lattice rounding of objective bounds.
#include "bnb/c/branch/obj_bound.h"

#include <algorithm>
#include <cmath>

#include "bnb/c/context/bnb_context.h"

namespace {

// Lattice step from a granularity or step g: 1000·g must be a positive
// integer; 0 when there is none.
double lattice_step(double g) {
  double L = 1000.0 * g;
  if (!(L > 0) || L >= 9.2e18 || (double)(long long)L != L) return 0;
  return L * 0.001;
}

inline double sense(const bnb_context_t *ctx) { return ctx->lpdata.obj_sense < 0 ? -1.0 : 1.0; }
inline double tau(const bnb_context_t *ctx) { return std::max(ctx->int_tol, 1e-4); }
inline double trunc_ll(double v) { return std::trunc(v); }

// Next lattice point K + k·σ at or above d's quotient q (rounded down when
// below K), with tolerance t.
double round_up(double K, double q, bool nonneg, double sigma, double t, double x) {
  double k = nonneg ? trunc_ll(q) : trunc_ll(q - t);
  if (q - t > k) k += 1;
  return std::max(K + k * sigma, x);
}

}  // namespace

double bnb_local_bound_obj(const bnb_context_t *ctx, double x) {
  if (std::fabs(x) > 1e8) return x;
  double K = ctx->lpdata.obj_const * sense(ctx), d = x - K;
  if (std::fabs(d) > 1e8) return x;
  double sigma = lattice_step(ctx->obj_granularity);
  if (ctx->obj_step > 0 && sigma > 0) {
    double g = (std::fabs(d) + 1) * 1e-6, q = (d - g) / sigma;
    return round_up(K, q, d - g >= 0, sigma, tau(ctx), x);
  }
  return x;
}

double bnb_local_bound_obj_objstep(const bnb_context_t *ctx, double x, double step) {
  if (std::fabs(x) > 1e8) return x;
  double K = ctx->lpdata.obj_const * sense(ctx), d = x - K;
  double sigma = lattice_step(step);
  if (std::fabs(d) > 1e8 || !(step > 0) || sigma <= 0) return x;
  return round_up(K, d / sigma, d >= 0, sigma, tau(ctx), x);
}

double bnb_global_bound_obj(const bnb_context_t *ctx, double x) {
  double sigma = lattice_step(ctx->obj_granularity);
  if (!(ctx->obj_step > 0) || sigma <= 0) return x;
  double K = ctx->lpdata.obj_const * sense(ctx), t = tau(ctx);
  double q = (x - K) / sigma;
  if (std::fabs(q) > 9e18) return x;
  double k = x - K >= 0 ? trunc_ll(q) : trunc_ll(q - t);
  if (k > q + t) k -= 1;
  return std::max(x, K + k * sigma);
}

double bnb_cal_non_tree_objbound(const bnb_context_t *ctx, int part) {
  if (ctx->indep_count <= 0 || !ctx->indep_bound) return 0;
  double r = (ctx->lpdata.obj_const + ctx->indep_obj_offset) * sense(ctx);
  for (int k = 0; k < ctx->indep_count; k++)
    if (k != part) r += ctx->indep_bound[k];
  return r;
}
