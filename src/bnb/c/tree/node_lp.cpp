// Modification dispatch and node LP reconstruction.
#include "bnb/c/tree/node_lp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/context/bnb_context.h"
#include "bnb/c/cutpool.h"
#include "bnb/c/tree/bound_mods.h"
#include "clib/base/model.h"
#include "varno.h"

namespace {

inline bool slack_row(const bnb_context_t *ctx, int r) {
  const lpdata_t &lp = ctx->lpdata;
  int code = lp.row_sense_code ? lp.row_sense_code[r] : 0;
  bool probed = lp.row_flags && (lp.row_flags[r] & 0x20);
  return (code == 1 || code == -1) && !probed;
}

bnb_node_t fixing_mod(int target, bool *lower) {
  bnb_node_t m;
  std::memset(&m, 0, sizeof(m));
  *lower = target >= 0;
  m.kind = *lower ? MOD_LOWER : MOD_UPPER;
  m.mod_index = *lower ? target : ~target;
  m.mod_old.i = *lower ? 0 : 1;
  m.mod_new.i = *lower ? 1 : 0;
  return m;
}

void set_row_type(bnb_context_t *ctx, int r, char type) {
  VXmodifyConstraintType(ctx->lp_model, 1, &r, &type);
}

}  // namespace

int contype_apply(bnb_node_t *mod, bnb_context_t *ctx) {
  int i = mod->mod_index, m = ctx->lpdata.nrows;
  if (i < 0) return 0;
  if (i >= m) {
    int c = i - m;
    VXsetCutsActive(ctx->lp_model, 1, &c);
    return 0;
  }
  int v = mod->mod_new.i;
  set_row_type(ctx, i, v == -2 ? 'N' : v == 1 ? 'L' : v == -1 ? 'G' : 'E');
  return 0;
}

int contype_undo(bnb_node_t *mod, bnb_context_t *ctx) {
  int i = mod->mod_index, m = ctx->lpdata.nrows;
  if (i < 0) return 0;
  if (i >= m) {
    int c = i - m;
    VXunsetCutsActive(ctx->lp_model, 1, &c);
    return 0;
  }
  const lpdata_t &lp = ctx->lpdata;
  int code = lp.row_sense_code ? lp.row_sense_code[i] : 0;
  bool probed = lp.row_flags && (lp.row_flags[i] & 0x20);
  set_row_type(ctx, i, (code == 0 || probed) ? 'E' : code < 0 ? 'G' : 'L');
  return 0;
}

static int cut_sense(bnb_node_t *mod, bnb_context_t *ctx, char type) {
  int i = mod->mod_index, m = ctx->lpdata.nrows;
  if (i < m) return 0;
  int c = i - m;
  double rhs = mod->mod_new.i;
  VXmodifyCutsRHS(ctx->lp_model, 1, &c, &rhs);
  VXmodifyCutsType(ctx->lp_model, 1, &c, &type);
  VXsetCutsActive(ctx->lp_model, 1, &c);
  return 0;
}
int contype_apply_le(bnb_node_t *mod, bnb_context_t *ctx) { return cut_sense(mod, ctx, 'L'); }
int contype_apply_ge(bnb_node_t *mod, bnb_context_t *ctx) { return cut_sense(mod, ctx, 'G'); }
int contype_apply_eq(bnb_node_t *mod, bnb_context_t *ctx) { return cut_sense(mod, ctx, 'E'); }
int contype_undo_gcons(bnb_node_t *mod, bnb_context_t *ctx) {
  int i = mod->mod_index, m = ctx->lpdata.nrows;
  if (i < m) return 0;
  int c = i - m;
  VXunsetCutsActive(ctx->lp_model, 1, &c);
  return 0;
}

static inline int sense_code(const bnb_context_t *ctx, int i) {
  return ctx->lpdata.row_sense_code ? ctx->lpdata.row_sense_code[i] : 0;
}

int rhs_apply(bnb_node_t *mod, bnb_context_t *ctx) {
  int i = mod->mod_index;
  if (i < 0 || i >= ctx->lpdata.nrows || !ctx->row_rhs) return 0;
  double r = mod->mod_new.i, e = ctx->row_rhs[i];
  int code = sense_code(ctx, i);
  if ((code < 0 && r > e) || (code > 0 && r < e)) VXmodifyRHS(ctx->lp_model, 1, &i, &r);
  return 0;
}

int rhs_undo(bnb_node_t *mod, bnb_context_t *ctx) {
  int i = mod->mod_index;
  if (i < 0 || i >= ctx->lpdata.nrows || !ctx->row_rhs) return 0;
  int code = sense_code(ctx, i);
  if (code != 1 && code != -1) return 0;
  double e = ctx->row_rhs[i];
  if (mod->heap_pos == -1) {
    double v = mod->mod_old.i;
    v = code < 0 ? std::max(v, e) : std::min(v, e);
    VXmodifyRHS(ctx->lp_model, 1, &i, &v);
  } else if (!ctx->lp_model->rhs || ctx->lp_model->rhs[i] != e) {
    VXmodifyRHS(ctx->lp_model, 1, &i, &e);
  }
  return 0;
}

// Walks the set row's columns other than the kept one: those with s·a > 0
// go to 0 (upper bound), the others to 1 (lower bound).
static int gub_walk(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh, bool undo) {
  const lpdata_t &lp = ctx->lpdata;
  int r = mod->heap_pos;
  if (!lp.arow || r < 0 || r >= lp.arow->nvec) return 0;
  int s = ((lp.row_class && lp.row_class[r] == 15) || sense_code(ctx, r) == -1) ? -1 : 1;
  for (int e = lp.arow->adjlist[r]; e < lp.arow->adjlist[r + 1]; e++) {
    int k = lp.arow->subs[e];
    if (k < 0) k = ~k;
    if (k == mod->mod_index) continue;
    double a = lp.arow->vals ? lp.arow->vals[e] : 1.0;
    bnb_node_t f;
    std::memset(&f, 0, sizeof(f));
    f.mod_index = k;
    int inf = 0;
    if (s * a > 0) {
      f.kind = MOD_UPPER;
      f.mod_old.i = 1;
      if (undo)
        upperbound_undo(&f, ctx, deferred, refresh);
      else
        upperbound_apply(&f, ctx, deferred, refresh, &inf);
    } else {
      f.kind = MOD_LOWER;
      f.mod_new.i = 1;
      if (undo)
        lowerbound_undo(&f, ctx, deferred, refresh);
      else
        lowerbound_apply(&f, ctx, deferred, refresh, &inf);
    }
  }
  return 0;
}
int gubbound_apply(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh) {
  return gub_walk(mod, ctx, deferred, refresh, false);
}
int gubbound_undo(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh) {
  return gub_walk(mod, ctx, deferred, refresh, true);
}

void bnb_setup_sc_constrains(bnb_context_t *ctx) {
  const lpdata_t &lp = ctx->lpdata;
  if (!lp.row_flags) return;
  for (int i = 0; i < lp.nrows; i++) {
    int code = sense_code(ctx, i);
    if ((lp.row_flags[i] & 0x20) && (code == 1 || code == -1)) set_row_type(ctx, i, 'E');
  }
}

int bnb_restore_sc_constrains(bnb_context_t *ctx) {
  const lpdata_t &lp = ctx->lpdata;
  if (!lp.row_flags) return 0;
  int changed = 0;
  for (int i = 0; i < lp.nrows; i++) {
    int code = sense_code(ctx, i);
    if ((lp.row_flags[i] & 0x20) && (code == 1 || code == -1)) {
      set_row_type(ctx, i, code < 0 ? 'G' : 'L');
      changed = 1;
    }
  }
  return changed;
}

int apply_bin_node_modification(int record, bnb_context_t *ctx, int deferred, int refresh,
                                int *infeasible) {
  bool lower;
  bnb_node_t m = fixing_mod(ctx->node_pool.bins[record].target, &lower);
  int j = m.mod_index, n = ctx->lpdata.ncols;
  if (j >= n) {
    int r = j - n;
    if (r < ctx->lpdata.nrows && slack_row(ctx, r)) {
      bnb_node_t row;
      std::memset(&row, 0, sizeof(row));
      row.mod_index = r;
      contype_apply(&row, ctx);
    }
    return 0;
  }
  if (ctx->cur_lb[j] == ctx->cur_ub[j]) return 0;
  int inf = 0;
  if (lower)
    lowerbound_apply(&m, ctx, deferred, refresh, &inf);
  else
    upperbound_apply(&m, ctx, deferred, refresh, &inf);
  if (infeasible) *infeasible += inf;
  return refresh && m.mod_old.i == m.mod_new.i ? 1 : 0;
}

int apply_bin_modification(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh) {
  bnb_node_pool_t *pool = &ctx->node_pool;
  int infeasible = 0, prev = -1, k = node->binfix_head;
  while (k >= 0) {
    int next = pool->bins[k].next;
    if (apply_bin_node_modification(k, ctx, deferred, refresh, &infeasible) == 1) {
      if (prev < 0)
        node->binfix_head = next;
      else
        pool->bins[prev].next = next;
      node_free_binNode(pool, k);
    } else {
      prev = k;
    }
    k = next;
  }
  return infeasible;
}

static void undo_bin_records(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh,
                             int only_j) {
  int n = ctx->lpdata.ncols;
  for (int k = node->binfix_head; k >= 0; k = ctx->node_pool.bins[k].next) {
    bool lower;
    bnb_node_t m = fixing_mod(ctx->node_pool.bins[k].target, &lower);
    int j = m.mod_index;
    if (only_j >= 0 && j != only_j) continue;
    if (j >= n) {
      int r = j - n;
      if (r < ctx->lpdata.nrows && slack_row(ctx, r)) {
        bnb_node_t row;
        std::memset(&row, 0, sizeof(row));
        row.mod_index = r;
        contype_undo(&row, ctx);
      }
    } else if (lower) {
      lowerbound_undo(&m, ctx, deferred, refresh);
    } else {
      upperbound_undo(&m, ctx, deferred, refresh);
    }
  }
}

void undo_bin_modification(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh) {
  undo_bin_records(node, ctx, deferred, refresh, -1);
}

void undo_bin_modification_j(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh,
                             int j) {
  undo_bin_records(node, ctx, deferred, refresh, j);
}

// Coefficient changes (kinds 15 and 16) carry no change here yet.
int apply_modification(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh, int chain) {
  int infeasible = chain ? apply_bin_modification(node, ctx, deferred, refresh) : 0;
  if (node->parent == -1) return infeasible;
  int inf = 0;
  switch (node->kind) {
    case MOD_UPPER:
      upperbound_apply(node, ctx, deferred, refresh, &inf);
      break;
    case MOD_LOWER:
      lowerbound_apply(node, ctx, deferred, refresh, &inf);
      break;
    case MOD_RHS:
      rhs_apply(node, ctx);
      break;
    case MOD_GUB:
      gubbound_apply(node, ctx, deferred, refresh);
      break;
    case MOD_ROW_TYPE:
      contype_apply(node, ctx);
      break;
    case MOD_CUT_LE:
      contype_apply_le(node, ctx);
      break;
    case MOD_CUT_GE:
      contype_apply_ge(node, ctx);
      break;
    case MOD_CUT_EQ:
      contype_apply_eq(node, ctx);
      break;
    case MOD_CONT_UPPER:
      upperbound_cont_apply(node, ctx);
      break;
    case MOD_CONT_LOWER:
      lowerbound_cont_apply(node, ctx);
      break;
    default:
      break;
  }
  return infeasible + inf;
}

void undo_modification(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh, int chain) {
  switch (node->kind) {
    case MOD_UPPER:
      upperbound_undo(node, ctx, deferred, refresh);
      break;
    case MOD_LOWER:
      lowerbound_undo(node, ctx, deferred, refresh);
      break;
    case MOD_RHS:
      rhs_undo(node, ctx);
      break;
    case MOD_GUB:
      gubbound_undo(node, ctx, deferred, refresh);
      break;
    case MOD_ROW_TYPE:
      contype_undo(node, ctx);
      break;
    case MOD_CUT_LE:
    case MOD_CUT_GE:
    case MOD_CUT_EQ:
      contype_undo_gcons(node, ctx);
      break;
    case MOD_CONT_UPPER:
      upperbound_cont_undo(node, ctx);
      break;
    case MOD_CONT_LOWER:
      lowerbound_cont_undo(node, ctx);
      break;
    default:
      break;
  }
  if (chain) undo_bin_modification(node, ctx, deferred, refresh);
}

void undo_modification_j(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh,
                         int chain, int j) {
  if (node->kind == MOD_UPPER && node->mod_index == j)
    upperbound_undo(node, ctx, deferred, refresh);
  else if (node->kind == MOD_LOWER && node->mod_index == j)
    lowerbound_undo(node, ctx, deferred, refresh);
  if (chain) undo_bin_modification_j(node, ctx, deferred, refresh, j);
}

static int hops_to_root(const bnb_node_pool_t *pool, int k) {
  int h = 0;
  while (k >= 0) {
    k = pool->nodes[k].parent;
    h++;
  }
  return h;
}

static bool crosses_int_bounds(const bnb_context_t *ctx, const bnb_node_t *node) {
  if (node->kind != MOD_UPPER && node->kind != MOD_LOWER) return false;
  int j = node->mod_index;
  if (j < 0 || j >= ctx->lpdata.ncols || !ctx->ipdata.colmap) return false;
  int g = ctx->ipdata.colmap[j];
  return g >= 0 && ctx->ipdata.int_ub[g] < ctx->ipdata.int_lb[g];
}

static void log_move(bnb_context_t *ctx, int cur, int prev, int out) {
  int level = 0;
  if (ctx->lp_model && VXgetModelIntParameter(ctx->lp_model, VX_IPARAM_MIP_PRINTLEVEL, &level) == 0 &&
      level > 10)
    VXlogmod(ctx->lp_model, 1, "\nApplied node specific modifications, current:%d, prev:%d, num_infeas:%d",
             cur, prev, out);
}

int node_constructLP(int prev, int cur, bnb_context_t *ctx, int *first_infeasible) {
  if (first_infeasible) *first_infeasible = -1;
  bnb_node_pool_t *pool = &ctx->node_pool;
  if (prev != -1 && prev != cur && cur != -1) {
    int hc = hops_to_root(pool, cur), hp = hops_to_root(pool, prev);
    if (hc + 1 > ctx->iwork_len) {
      long long shortfall = (long long)hc + 1 - ctx->iwork_len;
      long long len = ctx->iwork_len + std::max(2 * shortfall, 1000LL);
      int *p = len > 2147483647LL ? nullptr
                                  : static_cast<int *>(bnb_realloc(ctx->iwork, (size_t)len * sizeof(int)));
      if (!p) {
        log_move(ctx, cur, prev, first_infeasible ? -1 : -1);
        return 2001;
      }
      ctx->iwork = p;
      ctx->iwork_len = (int)len;
    }
    int *stack = ctx->iwork, top = 0, c = cur, p = prev;
    auto undo_up = [&]() {
      undo_modification(&pool->nodes[p], ctx, 1, 1, 1);
      p = pool->nodes[p].parent;
      hp--;
    };
    while (hc > hp) {
      stack[top++] = c;
      c = pool->nodes[c].parent;
      hc--;
    }
    while (hp > hc) undo_up();
    while (p != c) {
      if (c < 0 || p < 0) {
        std::printf("\n node commen Ancestor ");
        std::printf("\n node1!=node2 and both have parent=-1 i.e. root ");
        while (p >= 0) undo_up();
        break;
      }
      stack[top++] = c;
      c = pool->nodes[c].parent;
      undo_up();
    }
    for (int k = top - 1; k >= 0; k--) {
      bnb_node_t *node = &pool->nodes[stack[k]];
      int inf = apply_modification(node, ctx, 1, 1, 1);
      if (first_infeasible && *first_infeasible == -1 && (inf > 0 || crosses_int_bounds(ctx, node)))
        *first_infeasible = stack[k];
    }
  }
  if (ctx->dwork) {
    bnb_update_bounds_stack(ctx, ctx->dwork);
  } else {
    std::vector<double> work((size_t)std::max(ctx->lpdata.ncols, 1));
    bnb_update_bounds_stack(ctx, work.data());
  }
  log_move(ctx, cur, prev, first_infeasible ? *first_infeasible : -1);
  return 0;
}
