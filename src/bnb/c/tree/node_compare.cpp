// Node-selection comparators with their shared tie-break rules.
#include "bnb/c/tree/node_compare.h"

#include <algorithm>
#include <cmath>

#include "bnb/c/context/bnb_context.h"

namespace {

enum { kFalse = 0, kTrue = 1, kGoOn = -1 };

inline bool is_bound_kind(const bnb_node_t *n) {
  return n->kind == MOD_UPPER || n->kind == MOD_LOWER;
}

// Benign nodes come after every other node.
inline int benign_rule(const bnb_node_t *a, const bnb_node_t *b) {
  bool ba = a->state & NODE_BENIGN, bb = b->state & NODE_BENIGN;
  if (bb && !ba) return kTrue;
  if (ba && !bb) return kFalse;
  return kGoOn;
}

inline bool side_contains(const bnb_node_t *n, double x) {
  double v = n->mod_new.i;
  return n->kind == MOD_UPPER ? x <= v : x >= v;
}

// Siblings on one integer column with equal bounds, an incumbent known: the
// child whose side holds the column's LP value goes first.
int sibling_rule(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool,
                 bool active, bool need_status) {
  const bnb_context_t *ctx = pool->ctx;
  if (!active || !ctx || !is_bound_kind(a) || !is_bound_kind(b)) return kGoOn;
  int j = a->mod_index;
  if (j != b->mod_index || j < 0 || a->parent != b->parent || a->bound != b->bound) return kGoOn;
  if (!pool->col_int_map || pool->col_int_map[j] < 0) return kGoOn;
  if (need_status && ctx->search_status != 3) return kGoOn;
  if (!ctx->sol.x) return kGoOn;
  double x = ctx->sol.x[j];
  if (side_contains(b, x)) return kFalse;
  if (side_contains(a, x)) return kTrue;
  return kGoOn;
}

int hint_rule(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool) {
  const bnb_context_t *ctx = pool->ctx;
  if (!ctx || !ctx->setrow_hint || !is_bound_kind(a) || !is_bound_kind(b)) return kGoOn;
  int j = a->mod_index;
  if (j != b->mod_index || j < 0) return kGoOn;
  int h = ctx->setrow_hint[j];
  if (h == 0) return kGoOn;
  return a->kind == MOD_LOWER ? h > 0 : h < 0;
}

bool direction_rule(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool) {
  bool s = std::fabs(a->frac) > std::fabs(b->frac);
  switch (pool->branch_dir) {
    case 1:
      return a->kind == MOD_LOWER && (b->kind != MOD_LOWER || s);
    case 2:
      if (a->kind == MOD_LOWER) return false;
      return b->kind == MOD_LOWER || s;
    case 0:
    case 3:
      return s;
    default:
      return false;
  }
}

inline double rel_tol(const bnb_node_pool_t *pool) { return pool->ctx ? pool->ctx->rel_opt_tol : 1e-6; }
inline double ctx_bound(const bnb_node_pool_t *pool) {
  return pool->ctx ? pool->ctx->global_bound : pool->global_bound;
}
inline int ctx_dir(const bnb_node_pool_t *pool) {
  return pool->ctx ? pool->ctx->branch_dir : pool->branch_dir;
}
inline int ctx_rule(const bnb_node_pool_t *pool) { return pool->ctx ? pool->ctx->branch_rule : 0; }

// Best-bound sibling activation shared by the smallest-bound comparators.
inline bool smallest_active(double da, const bnb_node_pool_t *pool) {
  double gb = ctx_bound(pool), tol = rel_tol(pool);
  int dir = ctx_dir(pool);
  return dir == 3 || (dir == 0 && std::fabs(da - gb) < (std::fabs(gb) + 1) * tol);
}

// Fractionality band: a clearly smaller count of fractional columns wins.
inline int frac_band(int fa, int fb) {
  int t = std::min(fa, fb) > 24 ? 15 : 5;
  if (fb - t > fa) return kTrue;
  if (fa - t > fb) return kFalse;
  return kGoOn;
}

}  // namespace

bool node_largestBound(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool) {
  int r = benign_rule(a, b);
  if (r != kGoOn) return r;
  double da = a->bound, db = b->bound, gb = ctx_bound(pool), tol = rel_tol(pool);
  int dir = ctx_dir(pool);
  r = sibling_rule(a, b, pool, dir == 3 || (dir == 0 && std::fabs(da - gb) <= tol), true);
  if (r != kGoOn) return r;
  double c = pool->ctx ? pool->ctx->cutoff_obj : 1e30;
  if (c < 1e30) {
    double cc = c - (std::fabs(c) + 1) * std::max(std::min(1e-4, tol), 1e-6) * 50;
    if (da >= cc && db < cc) return false;
    if (da < cc && db >= cc) return true;
  }
  if (a->depth == b->depth &&
      (db < da || (da == db && std::fabs(a->frac) > std::fabs(b->frac))))
    return direction_rule(a, b, pool);
  if (std::fabs(da - db) < (std::fabs(gb) + 1) * tol) return b->depth < a->depth;
  return db < da;
}

bool node_smallestBound(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool) {
  double da = a->bound, db = b->bound;
  int r = sibling_rule(a, b, pool, smallest_active(da, pool), true);
  if (r != kGoOn) return r;
  double eps = (std::max(std::fabs(da), std::fabs(db)) + 1) * std::min(rel_tol(pool), 1e-8);
  if (std::fabs(da - db) > eps) return da < db;
  bool near = std::min(da, db) <= pool->global_bound + eps;
  int fa = a->nfrac, fb = b->nfrac, A = a->depth, B = b->depth;
  if (ctx_rule(pool) == 2 && fa != fb) return fa < fb;
  if (near) {
    if (B - A > 10) return true;
    if (A - B > 10) return false;
  } else {
    if (A - B > 10) return true;
    if (B - A > 10) return false;
  }
  r = frac_band(fa, fb);
  if (r != kGoOn) return r;
  if (A == B) {
    r = hint_rule(a, b, pool);
    if (r != kGoOn) return r;
    return direction_rule(a, b, pool);
  }
  if ((near && A < B) || (!near && A > B)) return true;
  return direction_rule(a, b, pool);
}

bool node_depthfirst_smallestBound(const bnb_node_t *a, const bnb_node_t *b,
                                   const bnb_node_pool_t *pool) {
  if (a->depth > b->depth) return true;
  if (a->depth < b->depth) return false;
  double da = a->bound, db = b->bound;
  int r = sibling_rule(a, b, pool, smallest_active(da, pool), true);
  if (r != kGoOn) return r;
  if (da != db) return da < db;
  int fa = a->nfrac, fb = b->nfrac;
  if (ctx_rule(pool) == 2 && fa != fb) return fa < fb;
  r = frac_band(fa, fb);
  if (r != kGoOn) return r;
  r = hint_rule(a, b, pool);
  if (r != kGoOn) return r;
  return direction_rule(a, b, pool);
}

bool node_smallestBound2(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool) {
  int r = benign_rule(a, b);
  if (r != kGoOn) return r;
  double da = a->bound, db = b->bound, gb = ctx_bound(pool);
  int dir = ctx_dir(pool);
  bool with_status = pool->ctx && pool->ctx->search_status == 3;
  bool active =
      dir == 3 || (dir == 0 && with_status && std::fabs(da - gb) < rel_tol(pool));
  r = sibling_rule(a, b, pool, active, false);
  if (r != kGoOn) return r;
  if (da != db) return da < db;
  if (!is_bound_kind(a) || !is_bound_kind(b)) return false;
  bool both_cols = a->mod_index >= 0 && b->mod_index >= 0;
  if (a->depth < b->depth) return both_cols;
  if (a->depth == b->depth && both_cols) {
    r = hint_rule(a, b, pool);
    if (r != kGoOn) return r;
    return direction_rule(a, b, pool);
  }
  return false;
}

bool node_bestEstimate(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool) {
  int r = benign_rule(a, b);
  if (r != kGoOn) return r;
  r = sibling_rule(a, b, pool, ctx_dir(pool) == 3, true);
  if (r != kGoOn) return r;
  double ea = a->bound + a->estimate, eb = b->bound + b->estimate;
  if (ea != eb) return ea < eb;
  if (a->depth > b->depth) return true;
  if (a->depth == b->depth && std::fabs(a->frac) > std::fabs(b->frac))
    return direction_rule(a, b, pool);
  return false;
}

bool node_worstEstimate(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool) {
  int r = benign_rule(a, b);
  if (r != kGoOn) return r;
  double ea = a->bound + a->estimate, eb = b->bound + b->estimate;
  if (ea != eb) return ea > eb;
  if (a->depth < b->depth || (a->depth == b->depth && std::fabs(a->frac) > std::fabs(b->frac)))
    return direction_rule(a, b, pool);
  return false;
}

bnb_node_compare_t node_compare_for_rule(int rule) {
  switch (rule) {
    case 1:
      return node_depthfirst_smallestBound;
    case 2:
      return node_largestBound;
    case 5:
    case 6:
      return node_bestEstimate;
    case 7:
      return node_worstEstimate;
    default:
      return node_smallestBound;
  }
}
