// Node key: how far, in integer units, the node's integer box lies from the
// incumbent, clipped to the search's column bounds.
#include "bnb/c/tighten/node_key.h"

#include <algorithm>

#include "bnb/c/context/bnb_context.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"

// Truncation toward zero, held to the 32-bit range.
static long long trunc32(double v) {
  if (v >= 2147483647.0) return 2147483647LL;
  return (long long)v;
}

static int node_key(bnb_context_t *ctx, int part) {
  const ipdata_t &ip = ctx->ipdata;
  if (ctx->search_status != 3 || ip.nint <= 0 || !ctx->lp_model) return 0;
  const mipsol_t *ms = ctx->lp_model->mipsol;
  if (!ms || !ms->x || !ctx->cur_lb || !ctx->cur_ub) return 0;
  const double *x = ms->x, tol = ctx->int_tol;
  long long key = 0;
  for (int k = 0; k < ip.nint; k++) {
    int j = ip.intlist[k];
    if (part >= 0 && (!ctx->indep_col_part || ctx->indep_col_part[j] != part + 1)) continue;
    double L = ip.int_lb[k], U = ip.int_ub[k];
    double lo = std::max(x[j], ctx->cur_lb[j]), hi = std::min(x[j], ctx->cur_ub[j]);
    if (L - tol > lo)
      key += trunc32(L - lo + tol);
    else if (hi > U + tol)
      key += trunc32(hi - U + tol);
  }
  return key > 2147483647LL ? 2147483647 : (int)key;
}

int bnb_cal_LB_val(bnb_context_t *ctx, const bnb_node_t *, int) { return node_key(ctx, -1); }

int bnb_cal_LB_val_indep(bnb_context_t *ctx, const bnb_node_t *, int) {
  return node_key(ctx, ctx->indep_current);
}
