// Splitting an integral node on the integer column with the largest
// pseudo-cost score.
#include "bnb/c/branch/no_frac_branch.h"

#include <algorithm>

#include "bnb/c/branch/obj_bound.h"
#include "bnb/c/context/bnb_context.h"

int node_no_frac_split_value(int lo, int hi) {
  if (hi > 1000000) {
    if (lo < -999999) return 0;
    if (lo < 0) return (int)std::min((long long)lo + ((long long)hi - lo) / 2, (long long)hi - 1);
    return (int)std::min((long long)lo + 1, (long long)hi - 1);
  }
  if (lo < -999999) return hi <= 0 ? hi - 1 : 0;
  return (int)std::min((long long)lo + ((long long)hi - lo) / 2, (long long)hi - 1);
}

int node_branchandSpawnChildren_no_fracs(int node, bnb_context_t *ctx) {
  ipdata_t &ip = ctx->ipdata;
  bool split = ctx->indep_count > 0;
  int part = split ? std::max(ctx->indep_current, 0) : -1;
  int best = -1;
  double best_score = 0;
  for (int i = 0; i < ip.nint; i++) {
    if (ip.int_lb[i] == ip.int_ub[i]) continue;
    int j = ip.intlist[i];
    if (split && (!ctx->indep_col_part || ctx->indep_col_part[j] != part + 1)) continue;
    double up = ip.pcost_up ? ip.pcost_up[i] : 0, down = ip.pcost_down ? ip.pcost_down[i] : 0;
    double score = std::min(up, down);
    if (best < 0 || score > best_score) {
      best = i;
      best_score = score;
    }
  }
  if (best < 0) return 0;
  int i = best, j = ip.intlist[i], lo = ip.int_lb[i], hi = ip.int_ub[i];
  int v = node_no_frac_split_value(lo, hi);

  bnb_node_pool_t *pool = &ctx->node_pool;
  int c1, c2;
  if (node_get_freeNode(pool, &c1)) return 2001;
  if (node_get_freeNode(pool, &c2)) {
    node_free_Node(pool, &pool->nodes[c1]);
    return 2001;
  }
  bnb_node_t *N = &pool->nodes[node];
  N->state |= NODE_FIXING;
  int d = N->depth;
  bnb_node_t *up = &pool->nodes[c1], *down = &pool->nodes[c2];
  node_initialize(up, N, d + 1, pool);
  node_initialize(down, N, d + 1, pool);
  ctx->active_nodes += 2;
  N->child0 = c1;
  N->child1 = c2;
  N->state |= NODE_CHILD0 | NODE_CHILD1;
  if (!ctx->no_basis_pool) {
    node_inc_usebasic(&ctx->basis_pool, up->basis_slot);
    node_inc_usebasic(&ctx->basis_pool, down->basis_slot);
  }
  int16_t nfrac = (int16_t)std::min(ip.nint, 32767);
  for (bnb_node_t *c : {up, down}) {
    c->nfrac = nfrac;
    c->frac = 0.5f;
    c->marks |= 2;
    c->mod_index = j;
  }
  up->kind = MOD_LOWER;
  up->mod_old.i = lo;
  up->mod_new.i = v + 1;
  up->estimate = 0.5f * (ip.pcost_up ? ip.pcost_up[i] : 0.0f);
  down->kind = MOD_UPPER;
  down->mod_old.i = hi;
  down->mod_new.i = v;
  down->estimate = 0.5f * (ip.pcost_down ? ip.pcost_down[i] : 0.0f);
  if (ip.int_status) ip.int_status[i] |= 0x10;

  double s = ctx->lpdata.obj_sense < 0 ? -1.0 : 1.0;
  double T = ctx->dive_threshold;
  if (ctx->use_cutoff_obj && s * ctx->cutoff_obj_param > T) T = s * ctx->cutoff_obj_param;
  double B = bnb_cal_non_tree_objbound(ctx, part);
  bnb_heap_t *heap = split ? &ctx->indep_heaps[part] : &ctx->node_heap;
  // The priority list holds four entries; children that do not fit go to
  // the heap so that none is lost.
  bool to_heap = (B + N->bound > T && T > ctx->global_bound && ctx->search_status != 3) ||
                 ctx->local_count + 2 > 4;
  for (int c : {c1, c2}) {
    if (to_heap) {
      if (heap_insert(heap, &pool->nodes[c], pool)) return 2001;
    } else {
      pool->nodes[c].state |= NODE_ACTIVE;
      ctx->local_nodes[ctx->local_count++] = c;
    }
  }
  int root = split ? (ctx->indep_root ? ctx->indep_root[part] : -1) : ctx->root_node;
  if (node != root) N->basis_slot = -1;
  return 0;
}
