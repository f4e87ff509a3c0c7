// Pseudo-cost updates and node estimates.
#include "bnb/c/branch/pseudocost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bnb/c/context/bnb_context.h"
#include "clib/base/model.h"

namespace {

inline double sense(const bnb_context_t *ctx) { return ctx->lpdata.obj_sense < 0 ? -1.0 : 1.0; }

// Reference objective (cutoff) and the cap of learnt values.
bool reference(const bnb_context_t *ctx, double *R, double *C) {
  bool has = true;
  if (ctx->search_status == 3)
    *R = ctx->cutoff_obj;
  else if (ctx->use_cutoff_obj)
    *R = sense(ctx) * ctx->cutoff_obj_param;
  else
    has = false;
  *C = has ? std::min(1000 * std::fabs(ctx->global_bound - *R), 1e20) : 1e20;
  return has;
}

inline double single(double v) {
  float f = (float)v;
  return f < -1e-8f ? 0.0 : (double)f;
}

void push_history(float *hist, int i, double v) {
  if (!hist) return;
  if (hist[2 * i + 1] >= 0) hist[2 * i] = hist[2 * i + 1];
  hist[2 * i + 1] = (float)v;
}

}  // namespace

void node_update_pseudocosts(int node, bnb_context_t *ctx, int mode) {
  bnb_node_pool_t *pool = &ctx->node_pool;
  const bnb_node_t *N = &pool->nodes[node];
  if ((N->kind != MOD_LOWER && N->kind != MOD_UPPER) || N->parent < 0) return;
  ipdata_t &ip = ctx->ipdata;
  int j = N->mod_index < 0 ? ~N->mod_index : N->mod_index;
  int i = ip.colmap ? ip.colmap[j] : -1;
  if (i < 0 || !ip.pcost_up || !ip.pcost_down || !ip.int_status) return;
  const bnb_node_t *P = &pool->nodes[N->parent];
  double R = 0, C;
  bool has_ref = reference(ctx, &R, &C);
  double delta = N->bound - P->bound, dist = std::max((double)N->frac, 1e-5), V;
  if (has_ref) {
    double Pg = std::fabs(P->bound - R), scale = std::fabs(R) + 1;
    if (Pg > 0.01 * scale)
      V = delta * C / (Pg * dist);
    else if (Pg < 1e-6 * scale)
      V = 10 * delta / dist;
    else
      V = delta / dist;
  } else {
    V = delta / dist;
  }
  V = single(V);
  bool up = N->kind == MOD_LOWER;
  int bit = up ? 1 : 2;
  float &Q = up ? ip.pcost_up[i] : ip.pcost_down[i];
  double e = ctx->bnb_dbl_param_half;
  bool known = ip.int_status[i] & bit;
  if (!known && mode >= 0) {
    ip.int_status[i] |= bit;
    Q = (float)std::min(V, C);
  } else if (!known) {
    if (!has_ref) return;
    double cap = N->depth <= 10 ? 2 * C : C;
    ip.int_status[i] |= bit;
    Q = (float)std::min(V, cap);
  } else if (mode >= 0) {
    Q = (float)std::min((1 - e) * Q + e * V, C);
  } else {
    V = 0;
    double M = has_ref ? std::fabs(ctx->global_bound - R) : std::fabs(N->bound) * 0.1 + 1;
    double F = (long long)ip.int_ub[i] - ip.int_lb[i] <= 20 ? 2 : 1;
    Q = (float)std::min((1 - e) * (Q + M) * F, C);
  }
  push_history(up ? ip.pcost_up_hist : ip.pcost_down_hist, i, V);
}

void node_update_pseudocosts2(bnb_context_t *ctx, int i, int, int side, int, double parent_obj,
                              double trial_obj, double distance, double weight) {
  ipdata_t &ip = ctx->ipdata;
  if (i < 0 || !ip.pcost_up || !ip.pcost_down || !ip.int_status) return;
  double R, C;
  reference(ctx, &R, &C);
  double V = single(std::fabs(trial_obj - parent_obj) / std::max(distance, 1e-5));
  bool up = side == 0;
  int bit = up ? 1 : 2;
  double w = weight;
  if (!(ip.int_status[i] & bit)) {
    ip.int_status[i] |= bit;
    w = 1;
  }
  if (V / (std::fabs(parent_obj) + 1) < 1e-9) w = std::max(w, 0.999);
  float &Q = up ? ip.pcost_up[i] : ip.pcost_down[i];
  Q = (float)std::min((1 - w) * Q + w * V, C);
  push_history(up ? ip.pcost_up_hist : ip.pcost_down_hist, i, V);
  int *cnt = up ? ip.pcost_up_cnt : ip.pcost_down_cnt;
  if (cnt) cnt[i]++;
}

void node_calculate_psoudo_estimates(bnb_context_t *ctx, int count, const int *cols,
                                     const double *x) {
  ipdata_t &ip = ctx->ipdata;
  if (!ip.pest_up || !ip.pest_down) return;
  for (int i = 0; i < ip.nint; i++) {
    if (ip.int_status) ip.int_status[i] &= ~0x300;
    ip.pest_up[i] = ip.pest_down[i] = 0;
  }
  if (ctx->mip_class != 10 && ctx->mip_class != 11) return;
  ctx->estimates_computed = 1;
  const VXmodel *model = ctx->lp_model;
  if (!model || !model->obj_coef || !ctx->col_marks) return;
  const double s = sense(ctx);
  const int n = ctx->lpdata.ncols;
  for (int p = 0; p < count; p++) {
    int j = cols[p], i = ip.colmap[j];
    double g = s * model->obj_coef[j];
    ctx->col_marks[j] = 1;
    ip.pest_up[i] = (float)((1 - x[j]) * g);
    ip.pest_down[i] = (float)(-x[j] * g);
    if (ip.int_status) ip.int_status[i] |= 0x300;
  }
  // Continuous columns tied to a candidate by a variable-bound relation.
  // Returns -1 when the link names an integer column whose bound is met.
  auto link = [&](int v, int j, double g) {
    if (v == 0) return 0;
    int k = std::abs(v) - 1;
    bool compl_link = k >= n;
    int c = compl_link ? k - n : k;
    if (c < 0 || c >= n) return 0;
    int q = ip.colmap[c];
    if (q < 0) return 0;  // a continuous column is passed over
    if (compl_link ? ip.int_lb[q] == 1 : ip.int_ub[q] == 0) return -1;
    if (!ctx->col_marks[c]) return 0;
    double u = ctx->cur_ub ? ctx->cur_ub[j] : model->upper[j];
    ip.pest_up[q] += (float)(std::min(g, 0.0) * (u - x[j]));
    ip.pest_down[q] -= (float)(x[j] * g);
    return 1;
  };
  if (ctx->vub_link) {
    for (int j = 0; j < n; j++) {
      if (ctx->col_marks[j]) continue;
      double g = s * model->obj_coef[j];
      if (std::fabs(g) <= ctx->zero_tol || ctx->vub_link[j] == 0) continue;
      int r = link(ctx->vub_link[j], j, g);
      if (ctx->mip_class == 10 && ctx->vub_link2 && r != -1) link(ctx->vub_link2[j], j, g);
    }
  }
  for (int p = 0; p < count; p++) ctx->col_marks[cols[p]] = 0;
}
