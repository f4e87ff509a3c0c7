// Subtree removal in post-order (children before their parent, each node
// unlinked before it is removed), fathoming and ancestor bounds.
#include "bnb/c/tree/subtree.h"

#include <algorithm>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/context/bnb_context.h"
#include "bnb/c/context/global_bound.h"
#include "bnb/c/tree/node_links.h"

namespace {

inline bnb_node_t *at(bnb_context_t *ctx, int k) { return &ctx->node_pool.nodes[k]; }
inline bnb_node_t *parent_of(bnb_context_t *ctx, const bnb_node_t *n) {
  return n->parent >= 0 ? at(ctx, n->parent) : nullptr;
}
// Unlinks n from its parent and removes it.
int unlink_remove(bnb_context_t *ctx, bnb_node_t *n) {
  int rc = node_removeChild(parent_of(ctx, n), n, &ctx->node_pool);
  if (rc) return rc;
  node_remove(n, ctx);
  return 0;
}
bool is_search_root(const bnb_context_t *ctx, int k) {
  if (ctx->indep_count > 0 && ctx->indep_root) return k == ctx->indep_root[std::max(ctx->indep_current, 0)];
  return k == ctx->root_node;
}

}  // namespace

int node_remove_sub_tree(bnb_context_t *ctx, int i) {
  if (i < 0) return 0;
  bnb_node_t *n = at(ctx, i);
  int rc;
  if ((n->state & NODE_CHILD0) && (rc = node_remove_sub_tree(ctx, n->child0))) return rc;
  n = at(ctx, i);
  if ((n->state & NODE_CHILD1) && (rc = node_remove_sub_tree(ctx, n->child1))) return rc;
  return unlink_remove(ctx, at(ctx, i));
}

int node_fathom_rec(bnb_node_t *n, bnb_context_t *ctx) {
  int rc;
  if (n->state & NODE_CHILD0) {
    bnb_node_t *c = at(ctx, n->child0);
    if ((c->state & NODE_CHILD0) && (rc = node_fathom_rec(at(ctx, c->child0), ctx))) return rc;
    if ((c->state & NODE_CHILD1) && (rc = node_fathom_rec(at(ctx, c->child1), ctx))) return rc;
    if ((rc = unlink_remove(ctx, c))) return rc;
  }
  if ((n->state & NODE_CHILD1) && (rc = node_fathom_rec(at(ctx, n->child1), ctx))) return rc;
  return unlink_remove(ctx, n);
}

int node_fathom(bnb_node_t *n, bnb_context_t *ctx) {
  bnb_node_pool_t *pool = &ctx->node_pool;
  if (ctx->iwork_len < 1) {
    int *p = static_cast<int *>(bnb_realloc(ctx->iwork, 1000 * sizeof(int)));
    if (!p) return node_fathom_rec(n, ctx);  // no stack: the recursive form
    ctx->iwork = p;
    ctx->iwork_len = 1000;
  }
  int rc = node_removeChild(parent_of(ctx, n), n, pool);
  if (rc) return rc;
  int top = 0;
  ctx->iwork[top++] = (int)(n - pool->nodes);
  while (top > 0) {
    if (top >= ctx->iwork_len - 1) {
      long long grow = std::max(2000LL + 2LL * (top - ctx->iwork_len), 1000LL);
      long long len = ctx->iwork_len + grow;
      int *p = len > 2147483647LL ? nullptr
                                  : static_cast<int *>(bnb_realloc(ctx->iwork, (size_t)len * sizeof(int)));
      if (p) {
        ctx->iwork = p;
        ctx->iwork_len = (int)len;
      }
    }
    bnb_node_t *t = at(ctx, ctx->iwork[top - 1]);
    if (!(t->state & (NODE_CHILD0 | NODE_CHILD1))) {
      node_remove(t, ctx);
      top--;
      continue;
    }
    const uint8_t bits[2] = {NODE_CHILD0, NODE_CHILD1};
    for (int side = 0; side < 2; side++) {
      if (!(t->state & bits[side])) continue;
      int32_t &link = side == 0 ? t->child0 : t->child1;
      int c = link;
      if (top < ctx->iwork_len) {
        link = -1;
        t->state &= (uint8_t)~bits[side];
        ctx->iwork[top++] = c;
      } else if ((rc = node_fathom_rec(at(ctx, c), ctx))) {  // no room: at once
        return rc;
      }
    }
  }
  return 0;
}

int node_fathom_dead(bnb_node_t *n, bnb_context_t *ctx) {
  while (n) {
    int P = n->parent, rc = node_fathom(n, ctx);
    if (rc) return rc;
    if (P < 0 || is_search_root(ctx, P)) break;
    bnb_node_t *pn = at(ctx, P);
    if (pn->state & (NODE_CHILD0 | NODE_CHILD1)) break;
    n = pn;
  }
  return 0;
}

int bound_updateLocalBounds(bnb_context_t *ctx, bnb_node_t *node, int *top, double x) {
  *top = -1;
  bool split = ctx->indep_count > 0;
  int part = std::max(ctx->indep_current, 0);
  double cutoff = split && ctx->indep_cutoff ? ctx->indep_cutoff[part] : ctx->cutoff_obj;
  int A = node->parent;
  while (A >= 0) {
    bnb_node_t *a = at(ctx, A);
    double v = x;
    if (a->state & NODE_CHILD0) v = std::min(v, at(ctx, a->child0)->bound);
    if (a->state & NODE_CHILD1) v = std::min(v, at(ctx, a->child1)->bound);
    if (!(v > a->bound)) return 0;
    if (v >= (1 - ctx->rel_opt_tol) * cutoff) *top = A;
    a->bound = std::min(std::max(v, -1e30), 1e30);
    x = v;
    A = a->parent;
  }
  if (!split) {
    if (x > ctx->global_bound) {
      bnb_update_global_bound(ctx, nullptr, 0, 0, 0, 6, x, -1);
      return 1;
    }
    return 0;
  }
  if (!ctx->indep_bound || !(x > ctx->indep_bound[part])) return 0;
  double b = x;
  int st = ctx->indep_status ? ctx->indep_status[part] : 0;
  if ((st == 3 || st == 4) && ctx->indep_obj) {
    double s = ctx->lpdata.obj_sense < 0 ? -1.0 : 1.0;
    b = std::min(b, ctx->indep_obj[part] * s);
  }
  ctx->indep_bound[part] = b;
  return 1;
}

int bound_dead_updateLocalBounds(bnb_context_t *ctx, bnb_node_t *node, int *top) {
  *top = -1;
  bnb_node_t *s = node;
  int si = (int)(node - ctx->node_pool.nodes);
  while (s->parent >= 0) {
    bnb_node_t *P = at(ctx, s->parent);
    bool only = (!(P->state & NODE_CHILD0) || P->child0 == si) &&
                (!(P->state & NODE_CHILD1) || P->child1 == si);
    if (!only) break;
    si = s->parent;
    s = P;
  }
  if (s != node) *top = si;
  if (s->parent >= 0) {
    bnb_node_t *P = at(ctx, s->parent);
    int other = ((P->state & NODE_CHILD0) && P->child0 == si) ? P->child1 : P->child0;
    if (other >= 0) P->bound = at(ctx, other)->bound;
  }
  return 0;
}
