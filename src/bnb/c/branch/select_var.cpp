// Simple variable selection rules.
#include "bnb/c/branch/select_var.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bnb/c/context/bnb_context.h"
#include "clib/base/model.h"

namespace {

struct Products {
  double up_dist, down_dist, pu, pd, lo, hi, e;
  int i;
};

inline double sense(const bnb_context_t *ctx) { return ctx->lpdata.obj_sense < 0 ? -1.0 : 1.0; }
inline double w_large(const bnb_context_t *ctx) { return ctx->pseudocost_weight_down; }
inline double w_small(const bnb_context_t *ctx) { return ctx->pseudocost_weight_up; }
inline double w_max(const bnb_context_t *ctx) { return std::max(w_large(ctx), w_small(ctx)); }

inline int col_flags(const bnb_context_t *ctx, int j) {
  return ctx->lpdata.col_flags ? ctx->lpdata.col_flags[j] : 0;
}
inline bool class_3_or_4(const bnb_context_t *ctx, int j) {
  if (!ctx->lpdata.col_class) return false;
  int c = ctx->lpdata.col_class[j];
  return c == 3 || c == 4;
}
inline long long int_range(const bnb_context_t *ctx, int i) {
  return (long long)ctx->ipdata.int_ub[i] - ctx->ipdata.int_lb[i];
}
inline int status(const bnb_context_t *ctx, int i) {
  return ctx->ipdata.int_status ? ctx->ipdata.int_status[i] : 0;
}

// Rounding distances and pseudo-cost products of a candidate; mixed with
// the node estimates when `mix` and the estimates exist.
Products products(const bnb_context_t *ctx, int j, double f, bool mix) {
  const ipdata_t &ip = ctx->ipdata;
  Products p;
  p.i = ip.colmap[j];
  double a = std::fabs(f);
  p.e = std::min(a, 1 - a);
  if (f > 0) {
    p.down_dist = a;
    p.up_dist = 1 - a;
  } else {
    p.down_dist = 1 - a;
    p.up_dist = a;
  }
  if (col_flags(ctx, j) & 0x800) {
    p.down_dist += 0.5;
    p.up_dist += 0.5;
  }
  p.pd = p.down_dist * (ip.pcost_down ? ip.pcost_down[p.i] : 0);
  p.pu = p.up_dist * (ip.pcost_up ? ip.pcost_up[p.i] : 0);
  if (mix && ctx->estimates_computed && ip.pest_up && ip.pest_down) {
    int st = status(ctx, p.i);
    double eu = std::max((double)ip.pest_up[p.i], 0.0), ed = std::max((double)ip.pest_down[p.i], 0.0);
    p.pu = (st & 1) ? (p.pu + eu) * 0.5 : eu;
    p.pd = (st & 2) ? (p.pd + ed) * 0.5 : ed;
  }
  p.lo = std::min(p.pd, p.pu);
  p.hi = std::max(p.pd, p.pu);
  return p;
}

double root_term(const bnb_context_t *ctx, int j, double f, double t) {
  if (!ctx->root_x) return 0;
  double r = ctx->root_x[j], ri = std::trunc(r), rf = r - ri;
  return (std::fabs(f - rf) + std::fabs(ri - t)) * ctx->branch_top_val_diff_weight /
         (0.5 * std::fabs(t + ri) + 1);
}

int col_length(const bnb_context_t *ctx, int j) {
  const lmat_t *A = ctx->lpdata.acol;
  if (A && A->adjlist && j < A->nvec) return A->adjlist[j + 1] - A->adjlist[j];
  return 0;
}

inline bool both_products_large(const Products &p) {
  double c = (p.pu + p.pd) * 0.5;
  return p.pu > 0.2 * c && p.pd > 0.2 * c;
}

// Moves candidate p to the last unexamined place of the lists.
void move_to_end(int p, int last, int *cols, double *frac, double *intpart) {
  std::swap(cols[p], cols[last]);
  std::swap(frac[p], frac[last]);
  std::swap(intpart[p], intpart[last]);
}

}  // namespace

int node_naiveSelectVar_feas(int count, const int *cols, const double *frac,
                             const bnb_context_t *ctx) {
  if (count < 1) return -1;
  int lead = -1;
  double e_lead = 0, b_lead = 0;
  for (int p = 0; p < count; p++) {
    Products q = products(ctx, cols[p], frac[p], false);
    double B = q.lo;
    if (class_3_or_4(ctx, cols[p])) B *= 0.9995;
    if (lead < 0 || q.e > 1.05 * e_lead || (1.05 * q.e > e_lead && B > b_lead)) {
      lead = p;
      e_lead = q.e;
      b_lead = B;
    }
  }
  return lead;
}

int node_naiveSelectVar2(int count, const int *cols, const double *frac, const double *intpart,
                         const bnb_context_t *ctx, const double *ref, double z, int depth) {
  if (count < 1) return -1;
  const double s = sense(ctx), G = ctx->cutoff_obj, gb = ctx->global_bound;
  double h = 1e30, R = 1;
  if (G < 1e30) {
    h = ctx->obj_step + std::fabs(s * z - G);
    R = h / (std::fabs(G) + 1);
  }
  if (ctx->branch_rule == 2) return node_naiveSelectVar_feas(count, cols, frac, ctx);
  const double WL = w_large(ctx), WS = w_small(ctx), Wmax = w_max(ctx);
  const int rule = ctx->pseudocost_rule;
  int pb = -1, lead = -1;
  double hi_b = 0, lo_b = 0, hi_l = 0, lo_l = 0, S_l = 0;
  for (int p = 0; p < count; p++) {
    int j = cols[p];
    double f = frac[p], t = intpart[p];
    Products q = products(ctx, j, f, true);
    long long D = int_range(ctx, q.i);
    double lb = ctx->ipdata.int_lb[q.i], ub = ctx->ipdata.int_ub[q.i];
    if (D > 1 && std::min(ub - t, t - lb) >= (double)(D / 2)) D /= 2;
    if (D < 1) D = 1;
    double B = ref ? std::fabs(t + f - ref[j]) : 0;
    if (pb < 0 || (q.hi >= h && (hi_b < h || q.lo > lo_b)) ||
        (q.hi < h && (q.hi >= 1.01 * hi_b || (q.hi >= 0.99 * hi_b && q.lo > lo_b)))) {
      pb = p;
      hi_b = q.hi;
      lo_b = q.lo;
    }
    double S = WL * q.hi + WS * q.lo;
    if (rule == 1 || rule == 2) {
      S += q.e * Wmax / (100 * std::sqrt((double)D));
    } else {
      S += 0.48 * Wmax * q.e / std::sqrt((double)D);
      double P = (std::fabs(gb) + 1) * 1e-5;
      if (q.lo > P) S *= 1.0005;
      if (rule == 0 || rule == 3) {
        if (R > 1e-5 && h < 1e30 && q.hi > 0.1 * h) {
          double Q = std::min(q.hi, h), g = std::max(Q - q.lo, 0.0);
          S += Q * g * 0.75 * WS / h - g * WL;
        }
        if (R > 1e-4 && std::fabs(s * z - gb) < P && depth < 11) {
          double Q = std::min(q.lo, h);
          S += Q * Q * 0.1 * WS / h;
        }
      }
      if (both_products_large(q)) S += (q.pu + q.pd) * 0.5 * WS;
      if (class_3_or_4(ctx, j)) S *= 0.9995;
      if (q.e > 5e-6 * std::fabs(t + 1)) S *= 50;
    }
    S += root_term(ctx, j, f, t);
    if (ref) {
      if (B > 0.5) S *= 30;
      else if (B > 0.25) S *= 8;
      else if (B > 0.1) S *= 6;
      else if (B > 0.01) S *= 4;
      else if (B > 0.001) S *= 2;
      else if (B > 1e-4) S *= 1.5;
    }
    int L = col_length(ctx, j);
    if (L > 5) S *= std::pow((double)(L - 5), 0.25);
    if (lead < 0 || S > S_l) {
      lead = p;
      S_l = S;
      hi_l = q.hi;
      lo_l = q.lo;
    } else if (S == S_l && q.i < ctx->ipdata.nbin) {
      lead = p;
      hi_l = q.hi;
      lo_l = q.lo;
    }
  }
  if (R > 1e-4 && hi_l < hi_b && 0.01 * h < std::fabs(z) && h < hi_b) {
    if (lo_l < 2 * lo_b) return pb;
    if (h > 100 * lo_l) return pb;
  }
  return lead;
}

int node_naiveSelectVar_qp3(int count, int *cols, int *split, double *frac, double *intpart,
                            const bnb_context_t *ctx, double z) {
  const double s = sense(ctx), G = ctx->cutoff_obj;
  if (G >= 1e30) return node_naiveSelectVar3(count, cols, split, frac, intpart, ctx, 1);
  double g = std::max(std::fabs(z - s * G), 1e-4);
  int rule = ctx->pseudocost_rule;
  if (rule != 0 && rule != 3) return node_naiveSelectVar3(count, cols, split, frac, intpart, ctx, g);
  *split = 0;
  const double WL = w_large(ctx), WS = w_small(ctx), Wmax = w_max(ctx);
  int lead = -1;
  double C_l = 0;
  for (int p = 0; p < count - *split;) {
    int j = cols[p];
    Products q = products(ctx, j, frac[p], true);
    if ((status(ctx, q.i) & 3) != 3) {
      move_to_end(p, count - *split - 1, cols, frac, intpart);
      ++*split;
      continue;
    }
    double t = intpart[p], md = std::min(q.up_dist, q.down_dist);
    double C = 0.48 * Wmax * md + WS * q.lo + WL * q.hi + WL * q.hi * q.hi * 0.75 / g;
    if (int_range(ctx, q.i) > 20) C *= 0.99;
    if (both_products_large(q) && Wmax > 0) C += (q.pu + q.pd) * 0.5 * 18.75 / Wmax;
    if (q.hi >= g) C += q.hi * Wmax;
    if (q.lo >= g) C += q.lo * Wmax;
    if (q.e > 5e-6 * std::fabs(t + 1)) C *= 18.75;
    if (class_3_or_4(ctx, j)) C *= 1.0005;
    C += root_term(ctx, j, frac[p], t);
    if (lead < 0 || C > C_l) {
      lead = p;
      C_l = C;
    }
    p++;
  }
  return lead;
}

int node_naiveSelectVar3(int count, int *cols, int *split, double *frac, double *intpart,
                         const bnb_context_t *ctx, double x) {
  *split = 0;
  const double s = sense(ctx), G = ctx->cutoff_obj;
  const double WL = w_large(ctx), WS = w_small(ctx), Wmax = w_max(ctx);
  const int rule = ctx->pseudocost_rule;
  const double *cost = ctx->lp_model ? ctx->lp_model->obj_coef : nullptr;
  int lead = -1;
  for (int pass = 0; pass < 2; pass++) {
    double theta = pass == 0 ? 5e-6 : 5e-4, M = 1, min_hi = 1e300, c_l = 0;
    int scored = 0;
    lead = -1;
    for (int p = 0; p < count - *split;) {
      int j = cols[p];
      Products q = products(ctx, j, frac[p], true);
      if ((status(ctx, q.i) & 3) != 3) {
        move_to_end(p, count - *split - 1, cols, frac, intpart);
        ++*split;
        continue;
      }
      scored++;
      double t = intpart[p], md = std::min(q.up_dist, q.down_dist);
      min_hi = std::min(min_hi, q.hi);
      double A = s * (cost ? cost[j] : 0);
      double O = A < 0 ? -0.5 * A * q.up_dist : 0.5 * A * q.down_dist;
      if (col_flags(ctx, j) & 0x10) {
        O += 10 * q.lo;
        M = 10;
      }
      double c;
      if (rule == 1 || rule == 2) {
        c = Wmax * 0.0048 * md + (WS * q.lo + WL * q.hi) / x;
      } else {
        c = 0.48 * Wmax * md + (WS * q.lo + WL * q.hi + 0.1 * Wmax * O) / x;
        if ((rule == 0 || rule == 3) && G < 1e30) c += 0.36 * Wmax * (q.hi / x) * (q.hi / x);
        if (int_range(ctx, q.i) > 20) c *= 0.99;
        if (q.lo > x && x != 1) c += 2 * WL * q.hi / x;
        if (both_products_large(q) && Wmax > 0) c += (q.pu + q.pd) * 0.5 * 18.75 / (x * Wmax);
        if (q.e > theta * std::fabs(t + 1)) c *= pass == 0 ? 1.1 : Wmax;
        if (class_3_or_4(ctx, j)) c *= 0.9995;
      }
      c += root_term(ctx, j, frac[p], t);
      c *= M;
      if (lead < 0 || c > c_l) {
        lead = p;
        c_l = c;
      }
      p++;
    }
    if (!(pass == 0 && min_hi < 1e-6 && scored >= 1 && count - *split >= 2)) break;
  }
  return lead;
}
