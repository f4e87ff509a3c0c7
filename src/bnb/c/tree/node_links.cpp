// Tree links of node records.
#include "bnb/c/tree/node_links.h"

#include <algorithm>
#include <cstdio>

#include "bnb/c/context/bnb_context.h"
#include "bnb/c/tree/heap.h"
#include "bnb/c/tree/node_lp.h"

static inline int index_of(const bnb_node_pool_t *pool, const bnb_node_t *n) {
  return (int)(n - pool->nodes);
}

int node_make_contra_node(int b, bnb_context_t *ctx, int *out, int depth) {
  bnb_node_pool_t *pool = &ctx->node_pool;
  int k;
  if (node_get_freeNode(pool, &k)) return 2001;
  bnb_node_t *src = &pool->nodes[b], *n = &pool->nodes[k];
  node_initialize(n, nullptr, depth, pool);
  n->state |= NODE_FIXING;
  n->frac = 0.5f;
  int j = src->mod_index;
  int ik = ctx->ipdata.colmap ? ctx->ipdata.colmap[j] : -1;
  n->mod_index = j;
  if (src->kind == MOD_UPPER) {
    n->kind = MOD_LOWER;
    n->mod_new.i = src->mod_new.i + 1;
    n->mod_old.i = ik >= 0 ? ctx->ipdata.int_lb[ik] : 0;
  } else {
    n->kind = MOD_UPPER;
    n->mod_new.i = src->mod_new.i - 1;
    n->mod_old.i = ik >= 0 ? ctx->ipdata.int_ub[ik] : 0;
  }
  *out = k;
  return 0;
}

int node_insert_parent(bnb_node_t *p, bnb_node_t *o, bnb_context_t *ctx, int merge) {
  bnb_node_pool_t *pool = &ctx->node_pool;
  int P = p->parent, pi = index_of(pool, p), oi = index_of(pool, o);
  o->parent = P;
  p->parent = oi;
  if (merge > 0 && o->mod_index == p->mod_index && o->kind == p->kind &&
      (o->kind == MOD_UPPER || o->kind == MOD_LOWER)) {
    int old, nw;
    if (o->kind == MOD_UPPER) {
      old = std::max(o->mod_old.i, p->mod_old.i);
      nw = std::min(o->mod_new.i, p->mod_new.i);
    } else {
      old = std::min(o->mod_old.i, p->mod_old.i);
      nw = std::max(o->mod_new.i, p->mod_new.i);
    }
    o->mod_old.i = old;
    o->mod_new.i = p->mod_new.i = p->mod_old.i = nw;
  }
  if (P >= 0) {
    bnb_node_t *pp = &pool->nodes[P];
    if ((pp->state & NODE_CHILD0) && pp->child0 == pi)
      pp->child0 = oi;
    else if ((pp->state & NODE_CHILD1) && pp->child1 == pi)
      pp->child1 = oi;
  }
  o->state |= NODE_CHILD0;
  o->child0 = pi;
  o->bound = p->bound;
  return P;
}

// Children of p as a list: first, then second.
static int children_of(const bnb_node_t *p, int *c) {
  int k = 0;
  if (p->state & NODE_CHILD0) c[k++] = p->child0;
  if (p->state & NODE_CHILD1) c[k++] = p->child1;
  return k;
}

int node_delete_from_tree(bnb_node_t *p, bnb_context_t *ctx) {
  bnb_node_pool_t *pool = &ctx->node_pool;
  if (p->parent < 0) return 0;
  bnb_node_t *P = &pool->nodes[p->parent];
  int pi = index_of(pool, p), c[2], nc = children_of(p, c);
  bool second = (P->state & NODE_CHILD1) && P->child1 == pi;
  if (!second && !((P->state & NODE_CHILD0) && P->child0 == pi)) return 0;
  if (nc == 2) {
    // Both children of p need both of P's links.
    if (second ? (P->state & NODE_CHILD0) : (P->state & NODE_CHILD1)) return 0;
    P->child0 = p->child0;
    P->child1 = p->child1;
    P->state |= NODE_CHILD0 | NODE_CHILD1;
  } else if (second) {
    if (nc == 1)
      P->child1 = c[0];
    else {
      P->child1 = -1;
      P->state &= (uint8_t)~NODE_CHILD1;
    }
  } else {
    if (nc == 1)
      P->child0 = c[0];
    else {
      P->child0 = -1;
      P->state &= (uint8_t)~NODE_CHILD0;
    }
  }
  for (int k = 0; k < nc; k++) pool->nodes[c[k]].parent = index_of(pool, P);
  p->parent = -1;
  p->child0 = p->child1 = -1;
  p->state &= (uint8_t)~(NODE_CHILD0 | NODE_CHILD1);
  return 1;
}

void node_switch_children(bnb_node_t *s, bnb_node_t *t, bnb_context_t *ctx) {
  bnb_node_pool_t *pool = &ctx->node_pool;
  int ti = index_of(pool, t);
  t->child0 = s->child0;
  t->child1 = s->child1;
  const uint8_t bits[2] = {NODE_CHILD0, NODE_CHILD1};
  int32_t *slinks[2] = {&s->child0, &s->child1};
  for (int k = 0; k < 2; k++) {
    if (s->state & bits[k]) {
      pool->nodes[*slinks[k]].parent = ti;
      t->state |= bits[k];
      s->state &= (uint8_t)~bits[k];
      *slinks[k] = -1;
    } else {
      t->state &= (uint8_t)~bits[k];
    }
  }
}

void node_transfer_bin_node(bnb_node_t *s, bnb_node_t *t, bnb_context_t *ctx) {
  if (s->binfix_head < 0) return;
  bnb_binfix_t *bins = ctx->node_pool.bins;
  if (t->binfix_head < 0) {
    t->binfix_head = s->binfix_head;
  } else {
    int b = t->binfix_head;
    while (bins[b].next >= 0) b = bins[b].next;
    bins[b].next = s->binfix_head;
  }
  s->binfix_head = -1;
}

int node_removeChild(bnb_node_t *parent, const bnb_node_t *child, bnb_node_pool_t *pool) {
  if (!parent) return 0;
  int c = index_of(pool, child);
  if ((parent->state & NODE_CHILD0) && parent->child0 == c) {
    parent->state &= (uint8_t)~NODE_CHILD0;
    parent->child0 = -1;
  } else if ((parent->state & NODE_CHILD1) && parent->child1 == c) {
    parent->state &= (uint8_t)~NODE_CHILD1;
    parent->child1 = -1;
  } else {
    // An inconsistent tree: reported to the caller, the search ends with it.
    std::printf("\nFatal error: node %d is not a child of node %d\n", c, index_of(pool, parent));
    return 2015;
  }
  return 0;
}

int insert_node(int b, bnb_context_t *ctx, int *q, int step, int keep) {
  bnb_node_pool_t *pool = &ctx->node_pool;
  bnb_node_t *P = &pool->nodes[b], *C = &pool->nodes[*q];
  bool same_bound = P->mod_index == C->mod_index && P->kind == C->kind &&
                    (P->kind == MOD_UPPER || P->kind == MOD_LOWER);
  if (same_bound) {
    P->mod_new = C->mod_new;
    int g = ctx->ipdata.colmap ? ctx->ipdata.colmap[P->mod_index] : -1;
    bnb_modword_t saved = P->mod_old;
    if (g >= 0) P->mod_old.i = P->kind == MOD_UPPER ? ctx->ipdata.int_ub[g] : ctx->ipdata.int_lb[g];
    apply_modification(P, ctx, 1, 0, 0);
    P->mod_old = saved;
    node_free_Node(pool, C);
    *q = b;
    return 0;
  }
  C->parent = b;
  C->basis_slot = P->basis_slot;
  C->estimate = P->estimate;
  C->bound = P->bound;
  C->nfrac = P->nfrac;
  C->depth = P->depth + step;
  C->lp_class = P->lp_class;
  if (!keep) C->marks &= ~2u;
  P->state |= NODE_CHILD0;
  P->child0 = *q;
  P->basis_slot = -1;
  ctx->cur_node = *q;
  ctx->prev_node = b;
  apply_modification(C, ctx, 1, 0, 1);
  return 0;
}

void bnb_free_basic(bnb_context_t *ctx, int slot) {
  if (slot < 0 || ctx->no_basis_pool) return;
  if (node_usebasic(&ctx->basis_pool, slot) <= 0) node_make_basic_free(&ctx->basis_pool, slot);
}

static bool drop_from_list(int *list, int *count, int k) {
  for (int e = 0; e < *count; e++)
    if (list[e] == k) {
      list[e] = list[--*count];
      return true;
    }
  return false;
}

void node_remove(bnb_node_t *node, bnb_context_t *ctx) {
  bnb_node_pool_t *pool = &ctx->node_pool;
  int i = index_of(pool, node);
  bool open = false;
  if (node->state & NODE_QUEUED) {
    ctx->active_nodes--;
    bnb_heap_t *heap = ctx->indep_count > 0 && ctx->indep_heaps
                           ? &ctx->indep_heaps[std::max(ctx->indep_current, 0)]
                           : &ctx->node_heap;
    heap_find_and_remove(heap, node, pool);
    open = true;
  } else if (node->state & NODE_ACTIVE) {
    if (!drop_from_list(ctx->local_nodes, &ctx->local_count, i))
      drop_from_list(ctx->local_nodes2, &ctx->local_count2, i);
    ctx->active_nodes--;
    open = true;
  }
  if (open && node->basis_slot != -1 && !ctx->no_basis_pool) {
    node_dec_usebasic(&ctx->basis_pool, node->basis_slot);
    bnb_free_basic(ctx, node->basis_slot);
  }
  if (i == ctx->cur_node) {
    undo_modification(node, ctx, 1, 1, 1);
    ctx->basis_state = 3;
    ctx->cur_node = node->parent;
  }
  node_free_Node(pool, node);
}
