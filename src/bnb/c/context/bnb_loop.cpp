// Node loop set-up and context release.
#include "bnb/c/context/bnb_loop.h"

#include <algorithm>
#include <cstdlib>

#include "bnb/c/context/bnb_context.h"
#include "bnb/c/context/global_bound.h"
#include "bnb/c/cutpool.h"
#include "bnb/c/tree/node_compare.h"
#include "bnb/c/tighten/node_key.h"

static int make_root(bnb_context_t *ctx, int *root) {
  bnb_node_pool_t *pool = &ctx->node_pool;
  if (node_get_freeNode(pool, root)) return 2001;
  bnb_node_t *r = &pool->nodes[*root];
  node_initialize(r, nullptr, 0, pool);
  r->bound = -1e30;
  r->kind = MOD_NONE;
  return 0;
}

int bnb_init_loop(bnb_context_t *ctx, int update_bound) {
  const int n = ctx->lpdata.ncols, m = ctx->lpdata.nrows;
  int size = ctx->node_pool_size > 0 ? ctx->node_pool_size : 32000;
  if (node_create_NodePool(&ctx->node_pool, size, ctx->print_level, ctx->branch_dir,
                           ctx->ipdata.nbin, ctx->lp_model))
    return 2001;
  bnb_node_pool_t *pool = &ctx->node_pool;
  pool->binary_count = ctx->ipdata.nbin;
  pool->col_class = ctx->lpdata.col_class;
  pool->col_int_map = ctx->ipdata.colmap;
  int rc = 0;
  if (update_bound) {
    double s = ctx->lpdata.obj_sense < 0 ? -1.0 : 1.0;
    rc = bnb_update_global_bound(ctx, ctx->sol.x, 0, 1, 0, 3, ctx->sol.obj * s, -1);
  }
  pool->ctx = ctx;
  pool->global_bound = ctx->global_bound;
  if (!ctx->is_nonlinear) {
    long long nn = n, mm = m;
    long long slots = std::max(100LL, (25 * (nn + mm) + 5LL * ctx->nnz_rowwise) / ((mm / 8 + nn / 4 + 4) / 4));
    int c = 0;
    if (ctx->lp_model) VXgetCutsInfo(ctx->lp_model, &c, nullptr);
    long long rows = mm + c, cap = std::max({400LL, (long long)c, (mm + c) / 1000});
    long long k = ctx->ns_cut_count;
    if (k > 1000)
      cap += k > 9999 ? 1000 : std::min(k / 10, 1000LL);
    else
      cap = std::max(cap, c + k / 10);
    long long rcap = (ctx->max_cuts > 100 * cap && cap <= 99999) ? 100 * cap : cap;
    slots = std::min(slots, 2147483647LL);
    if (node_create_BasicPool(&ctx->basis_pool, (int)slots, n, (int)std::min(rows, 2147483647LL),
                              (int)std::min(rcap, 2147483647LL)))
      return 2001;
    if (ctx->basis_pool.bit_form) ctx->max_lp_rows = (int)std::min(rows + rcap, 2147483647LL);
  } else {
    ctx->no_basis_pool = 1;
  }
  bnb_node_compare_t cmp = node_compare_for_rule(ctx->node_sel_rule);
  if (ctx->indep_count == 0) {
    int root;
    if (make_root(ctx, &root)) return 2001;
    ctx->root_node = root;
    pool->nodes[root].state |= NODE_ACTIVE;
    if (heap_initialize(&ctx->node_heap, cmp, bnb_cal_LB_val, ctx->local_branch_num)) return 2001;
    ctx->node_compare = cmp;
    ctx->local_nodes[0] = root;
    ctx->local_count = 1;
    ctx->local_count2 = 0;
    ctx->active_nodes = 1;
  } else {
    if (!ctx->indep_heaps) {
      ctx->indep_heaps = static_cast<bnb_heap_t *>(std::calloc((size_t)ctx->indep_count, sizeof(bnb_heap_t)));
      if (!ctx->indep_heaps) return 2001;
    }
    if (!ctx->indep_root) {
      ctx->indep_root = static_cast<int *>(std::calloc((size_t)ctx->indep_count, sizeof(int)));
      if (!ctx->indep_root) return 2001;
    }
    for (int k = 0; k < ctx->indep_count; k++) {
      int root;
      if (make_root(ctx, &root)) return 2001;
      ctx->indep_root[k] = root;
      if (heap_initialize(&ctx->indep_heaps[k], cmp, bnb_cal_LB_val_indep, ctx->local_branch_num))
        return 2001;
      if (k == 0) {
        pool->nodes[root].state |= NODE_ACTIVE;
      } else if (heap_insert(&ctx->indep_heaps[k], &pool->nodes[root], pool)) {
        return 2001;
      }
    }
    ctx->node_compare = cmp;
    ctx->local_count = 1;
    ctx->local_count2 = 0;
    ctx->active_nodes = ctx->indep_count;
    if (ctx->indep_bound) pool->global_bound = ctx->indep_bound[0];
    ctx->local_nodes[0] = ctx->indep_root[0];
  }
  ctx->cur_node = ctx->prev_node = -1;
  if (ctx->lp_model) VXresetSlackCounter(ctx->lp_model);
  ctx->branch_count_at_start = ctx->branch_count;
  return rc;
}

void bnb_unload(bnb_context_t *ctx) {
  if (ctx->indep_heaps)
    for (int k = 0; k < ctx->indep_count; k++) heap_unload(&ctx->indep_heaps[k]);
  heap_unload(&ctx->node_heap);
  std::free(ctx->indep_heaps);
  ctx->indep_heaps = nullptr;
  std::free(ctx->indep_root);
  ctx->indep_root = nullptr;
  node_destroy_NodePool(&ctx->node_pool);
  node_destroy_BasicPool(&ctx->basis_pool);
  std::free(ctx->iwork);
  ctx->iwork = nullptr;
  ctx->iwork_len = 0;
  std::free(ctx->dwork);
  ctx->dwork = nullptr;
  std::free(ctx->loop_dwork);
  ctx->loop_dwork = nullptr;
  std::free(ctx->int_work);
  ctx->int_work = nullptr;
  std::free(ctx->x_work);
  ctx->x_work = nullptr;
  ctx->dwork_len = 0;
  ctx->nint_work = 0;
  if (ctx->data_owned) {
    // Only a loaded context owns its LP data, integer data and bounds block.
    ipdata_delete(&ctx->ipdata);
    lpdata_delete(&ctx->lpdata);
    std::free(ctx->cur_lb);
    ctx->cur_lb = ctx->cur_ub = ctx->row_rhs = nullptr;
    ctx->load_done = ctx->data_owned = 0;
  }
}
