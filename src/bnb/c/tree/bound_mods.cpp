// Integer and continuous bound modifications of nodes.
#include "bnb/c/tree/bound_mods.h"

#include <algorithm>
#include <cmath>

#include "bnb/c/context/bnb_context.h"
#include "bnb/c/lpdata/rowbounds.h"
#include "clib/base/model.h"
#include "varno.h"

namespace {

constexpr int kIntInf = 2147483647;
constexpr int kIntMinusInf = -2147483647 - 1;

inline int int_index(const bnb_context_t *ctx, int j) {
  const ipdata_t &ip = ctx->ipdata;
  if (!ip.colmap || j < 0 || j >= ctx->lpdata.ncols) return -1;
  int g = ip.colmap[j];
  if (g < 0 || (ip.int_status && (ip.int_status[g] & 0x20))) return -1;
  return g;
}
inline bool is_fixed(const ipdata_t &ip, int g) { return ip.int_lb[g] == ip.int_ub[g]; }
inline int clip_int(double v) {
  double t = std::trunc(v);
  return t >= kIntInf ? kIntInf : t <= kIntMinusInf ? kIntMinusInf : (int)t;
}

void list_add(int *list, int *count, char *mark, int g, int j) {
  if (mark[g]) return;
  mark[g] = 1;
  list[(*count)++] = j;
}
void list_drop(int *list, int *count, char *mark, int g, int j) {
  if (!mark[g]) return;
  mark[g] = 0;
  for (int k = 0; k < *count; k++)
    if (list[k] == j) {
      list[k] = list[--*count];
      return;
    }
}

// Hands an integer upper (up) or lower bound of column j to the model, now
// or at the next flush.
int send_int_bound(bnb_context_t *ctx, int g, int j, int value, bool up, bool deferred) {
  int *list = up ? ctx->pend_up_list : ctx->pend_lo_list;
  int *count = up ? &ctx->pend_up_count : &ctx->pend_lo_count;
  char *mark = up ? ctx->pend_up_mark : ctx->pend_lo_mark;
  if (deferred && list && mark) {
    list_add(list, count, mark, g, j);
    return 0;
  }
  if (list && mark) list_drop(list, count, mark, g, j);
  double v = up ? (value == kIntInf ? 1e30 : value) : (value == kIntMinusInf ? -1e30 : value);
  int rc = up ? bnb_VXmodifyUpperBounds(ctx, 1, &j, &v) : bnb_VXmodifyLowerBounds(ctx, 1, &j, &v);
  return rc ? 2015 : 0;
}

}  // namespace

int bnb_VXmodifyLowerBounds(bnb_context_t *ctx, int count, const int *cols, const double *vals) {
  return VXmodifyLowerBounds(ctx->lp_model, count, cols, vals);
}
int bnb_VXmodifyUpperBounds(bnb_context_t *ctx, int count, const int *cols, const double *vals) {
  return VXmodifyUpperBounds(ctx->lp_model, count, cols, vals);
}

int upperbound_apply(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh,
                     int *infeasible) {
  ipdata_t &ip = ctx->ipdata;
  int j = mod->mod_index, nw = mod->mod_new.i, old = mod->mod_old.i;
  *infeasible = 0;
  int g = int_index(ctx, j);
  if (g < 0) {
    if (nw < ctx->cur_lb[j] - 0.1) {
      *infeasible = 1;
    } else if (refresh && ctx->cur_ub[j] <= 2147483647.0) {
      int c = clip_int(ctx->cur_ub[j]);
      mod->mod_old.i = std::min(old, c);
      mod->mod_new.i = std::min(nw, c);
    }
    return 0;
  }
  if (nw < ip.int_lb[g]) *infeasible = 1;
  if (is_fixed(ip, g)) ctx->fixed_int_count--;
  if (ctx->cur_ub[j] < 2147483645.0) {
    int c = clip_int(ctx->cur_ub[j]);
    nw = std::min(nw, c);
    old = std::min(old, c);
  }
  if (refresh) {
    mod->mod_old.i = std::min(old, ip.int_ub[g]);
    nw = mod->mod_new.i = std::min(nw, ip.int_ub[g]);
  }
  lpdata_update_row_ubound(&ctx->lpdata, j, ip.int_ub[g], nw);
  ip.int_ub[g] = nw;
  if (is_fixed(ip, g)) ctx->fixed_int_count++;
  return send_int_bound(ctx, g, j, nw, true, deferred);
}

int lowerbound_apply(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh,
                     int *infeasible) {
  ipdata_t &ip = ctx->ipdata;
  int j = mod->mod_index, nw = mod->mod_new.i, old = mod->mod_old.i;
  *infeasible = 0;
  int g = int_index(ctx, j);
  if (g < 0) {
    if (nw > ctx->cur_ub[j] + 0.1) {
      *infeasible = 1;
    } else if (refresh && ctx->cur_lb[j] >= -2147483648.0) {
      int c = clip_int(ctx->cur_lb[j]);
      mod->mod_old.i = std::max(old, c);
      mod->mod_new.i = std::max(nw, c);
    }
    return 0;
  }
  if (ip.int_ub[g] < nw) *infeasible = 1;
  if (is_fixed(ip, g)) ctx->fixed_int_count--;
  if (ctx->cur_lb[j] > -2147483646.0) {
    int c = clip_int(ctx->cur_lb[j]);
    nw = mod->mod_new.i = std::max(nw, c);
    old = mod->mod_old.i = std::max(old, c);
  }
  if (refresh) {
    mod->mod_old.i = std::max(old, ip.int_lb[g]);
    nw = mod->mod_new.i = std::max(nw, ip.int_lb[g]);
  }
  lpdata_update_row_lbound(&ctx->lpdata, j, ip.int_lb[g], nw);
  ip.int_lb[g] = nw;
  if (is_fixed(ip, g)) ctx->fixed_int_count++;
  return send_int_bound(ctx, g, j, nw, false, deferred);
}

int upperbound_undo(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh) {
  ipdata_t &ip = ctx->ipdata;
  int j = mod->mod_index, g = int_index(ctx, j);
  if (g < 0) return 0;
  int nw = mod->mod_new.i, old = mod->mod_old.i;
  if (is_fixed(ip, g)) ctx->fixed_int_count--;
  if (ctx->cur_ub[j] < 2147483645.0) {
    int c = clip_int(ctx->cur_ub[j]);
    nw = std::min(nw, c);
    old = std::min(old, c);
  }
  if (refresh) mod->mod_new.i = std::min(nw, ip.int_ub[g]);
  lpdata_update_row_ubound(&ctx->lpdata, j, ip.int_ub[g], old);
  ip.int_ub[g] = old;
  if (is_fixed(ip, g)) ctx->fixed_int_count++;
  return send_int_bound(ctx, g, j, old, true, deferred);
}

int lowerbound_undo(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh) {
  ipdata_t &ip = ctx->ipdata;
  if (mod->mod_index < 0) {
    // A complemented index undoes straight to lower bound 0.
    int j = ~mod->mod_index, g = ip.colmap ? ip.colmap[j] : -1;
    if (g < 0) return 0;
    lpdata_update_row_lbound(&ctx->lpdata, j, 1, 0);
    ip.int_lb[g] = 0;
    return send_int_bound(ctx, g, j, 0, false, false);
  }
  int j = mod->mod_index, g = int_index(ctx, j);
  if (g < 0) return 0;
  int nw = mod->mod_new.i, old = mod->mod_old.i;
  if (is_fixed(ip, g)) ctx->fixed_int_count--;
  if (ctx->cur_lb[j] > -2147483646.0) {
    int c = clip_int(ctx->cur_lb[j]);
    nw = std::max(nw, c);
    old = std::max(old, c);
  }
  if (refresh) mod->mod_new.i = std::max(nw, ip.int_lb[g]);
  lpdata_update_row_lbound(&ctx->lpdata, j, ip.int_lb[g], old);
  ip.int_lb[g] = old;
  if (is_fixed(ip, g)) ctx->fixed_int_count++;
  return send_int_bound(ctx, g, j, old, false, deferred);
}

static int cont_bound(bnb_node_t *mod, bnb_context_t *ctx, float value, bool up) {
  int j = mod->mod_index;
  double v = up ? std::min((double)value, ctx->cur_ub[j]) : std::max((double)value, ctx->cur_lb[j]);
  double *rec = up ? ctx->cont_ub_rec : ctx->cont_lb_rec;
  if (rec) rec[j] = v;
  int rc = up ? bnb_VXmodifyUpperBounds(ctx, 1, &j, &v) : bnb_VXmodifyLowerBounds(ctx, 1, &j, &v);
  return rc ? 2015 : 0;
}
int upperbound_cont_apply(bnb_node_t *mod, bnb_context_t *ctx) {
  return cont_bound(mod, ctx, mod->mod_new.f, true);
}
int lowerbound_cont_apply(bnb_node_t *mod, bnb_context_t *ctx) {
  return cont_bound(mod, ctx, mod->mod_new.f, false);
}
int upperbound_cont_undo(bnb_node_t *mod, bnb_context_t *ctx) {
  return cont_bound(mod, ctx, mod->mod_old.f, true);
}
int lowerbound_cont_undo(bnb_node_t *mod, bnb_context_t *ctx) {
  return cont_bound(mod, ctx, mod->mod_old.f, false);
}

int bnb_update_bounds_stack(bnb_context_t *ctx, double *work) {
  const ipdata_t &ip = ctx->ipdata;
  const VXmodel *model = ctx->lp_model;
  for (int up = 0; up < 2; up++) {
    int *list = up ? ctx->pend_up_list : ctx->pend_lo_list;
    int *count = up ? &ctx->pend_up_count : &ctx->pend_lo_count;
    char *mark = up ? ctx->pend_up_mark : ctx->pend_lo_mark;
    if (!list || !mark) continue;
    int batch = 0;
    for (int k = 0; k < *count; k++) {
      int j = list[k], g = ip.colmap[j];
      if (g < 0 || !mark[g]) continue;
      mark[g] = 0;
      double v;
      if (up) {
        double ib = ip.int_ub[g] >= 2147483645 ? 1e30 : ip.int_ub[g];
        v = std::min(ctx->cur_ub[j], ib);
        if (v == model->upper[j]) continue;
      } else {
        double ib = ip.int_lb[g] < -2147483645 ? -1e30 : ip.int_lb[g];
        v = std::max(ctx->cur_lb[j], ib);
        if (v == model->lower[j]) continue;
      }
      list[batch] = j;
      work[batch++] = v;
    }
    *count = 0;
    if (batch > 0) {
      int rc = up ? bnb_VXmodifyUpperBounds(ctx, batch, list, work)
                  : bnb_VXmodifyLowerBounds(ctx, batch, list, work);
      if (rc) return 2015;
    }
  }
  return 0;
}
