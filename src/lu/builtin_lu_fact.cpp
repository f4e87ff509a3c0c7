// Built-in LU engine: right-looking sparse elimination inside the element
// storage (singletons first, then a Markowitz search with threshold classes
// of stability), its driver and the transposed copies of L and U.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "lu/builtin_lu.h"

namespace {

inline bool col_live(const clu_elem_t *e) { return e->row >= 0 && e->col >= 0; }

void bucket_insert(clu_bnode_t **head, clu_bnode_t *b, int k) {
  b->prev = nullptr;
  b->next = head[k];
  if (head[k]) head[k]->prev = b;
  head[k] = b;
  b->bucket = k;
}

void bucket_remove(clu_bnode_t **head, clu_bnode_t *b) {
  if (b->bucket < 0) return;
  if (b->prev)
    b->prev->next = b->next;
  else
    head[b->bucket] = b->next;
  if (b->next) b->next->prev = b->prev;
  b->prev = b->next = nullptr;
  b->bucket = -1;
}

void *carve(clu_block_t *blk, int64_t bytes) {
  char *p = static_cast<char *>(blk->base) + blk->used;
  blk->used += (bytes + 15) & ~(int64_t)15;
  return p;
}

// State of one elimination.
struct Elim {
  int m;
  double droptol;
  int R;
  double level_ratio[10];
  clu_arena_t *arena;
  int u_low;    // next free slot of the U region
  int u_limit;  // end of the U region
  int *row_count, *col_count;
  double *col_max;
  clu_bnode_t **row_bucket, **col_bucket;
  clu_bnode_t *row_bnode, *col_bnode;
  clu_node_t **row_head, **col_head;
  clu_elem_t **scatter;
  clu_elem_t **cand, **cand_sorted;
  clu_node_t *row_free = nullptr, *col_free = nullptr;
  clu_list_t *urow, *lcol;
  int ncand = 0, cand_next = 0, failed = 0;
  bool fresh = false;
  int64_t best = 0;

  bool passes(double cmax, double a) const { return cmax < level_ratio[R - 1] * std::fabs(a); }
  int klass(double cmax, double a) const {
    for (int k = 0; k < R; k++)
      if (cmax < level_ratio[k] * std::fabs(a)) return k;
    return R - 1;
  }

  void recompute_max(int j) {
    double mx = 0.0;
    for (clu_node_t *n = col_head[j]; n; n = n->next)
      if (col_live(n->elem) && std::fabs(n->elem->val) > mx) mx = std::fabs(n->elem->val);
    col_max[j] = mx;
  }

  // Takes a row node and a column node for a new element (i, j, v).
  int new_elem(int i, int j, double v) {
    if (!row_free || !col_free) {
      if (alloc_elm(&row_free, &col_free, m, arena)) return 4;
    }
    clu_node_t *rn = row_free, *cn = col_free;
    row_free = rn->next;
    col_free = cn->next;
    clu_elem_t *e = cn->elem;
    e->row = i;
    e->col = j;
    e->val = v;
    rn->elem = e;
    rn->next = row_head[i];
    row_head[i] = rn;
    cn->next = col_head[j];
    col_head[j] = cn;
    return 0;
  }

  // Returns the nodes of an eliminated row to the free list (the elements
  // are not read: some may already be reused).
  void empty_row(int r) {
    clu_node_t *n = row_head[r];
    while (n) {
      clu_node_t *nx = n->next;
      n->next = row_free;
      row_free = n;
      n = nx;
    }
    row_head[r] = nullptr;
  }

  // Returns the nodes of an eliminated column; an element still referenced
  // by a row list is left alone (never expected).
  void empty_col(int c) {
    clu_node_t *n = col_head[c];
    while (n) {
      clu_node_t *nx = n->next;
      if (n->elem->row < 0) {
        n->next = col_free;
        col_free = n;
      }
      n = nx;
    }
    col_head[c] = nullptr;
  }

  int take_u(int r, int len) {
    if ((int64_t)u_low + len > u_limit) return 4;
    urow[r].len = 0;
    urow[r].ind = arena->ind + u_low;
    urow[r].val = arena->val + u_low;
    u_low += len;
    return 0;
  }

  int take_l(int r, int len) {
    if ((int64_t)arena->high - len < arena->low) return 4;
    arena->high -= len;
    lcol[r].len = 0;
    lcol[r].ind = arena->ind + arena->high;
    lcol[r].val = arena->val + arena->high;
    return 0;
  }

  // Appends a column's or row's choice to the candidate list.
  int add_cand(clu_elem_t *e, int64_t cost, bool row_pass) {
    if (cost < best) {
      ncand = 0;
      if (failed < 10) best = cost;
    } else if (ncand >= m) {
      ncand = 0;  // a tie on a full list starts it again
    }
    if (ncand >= m) {
      if (row_pass) std::printf("\n serious fault in the factor ncand=%u m=%u", (unsigned)ncand, (unsigned)m);
      return 1;
    }
    cand[ncand++] = e;
    return 0;
  }

  int search();
  int pick(clu_elem_t **out);
  int pivot(int t, clu_elem_t *pe, int *perm_row, int *perm_col);
  int col_singleton(int k, int *i_out);
  int row_singleton(int i, int *k_out);
};

int Elim::search() {
  best = (int64_t)m * m;
  ncand = 0;
  cand_next = 0;
  for (int c = 1; c < m; c++) {
    for (clu_bnode_t *b = col_bucket[c]; b; b = b->next) {
      const int k = b->index;
      rem_empi(&col_head[k], &col_free);
      if (col_max[k] == 0.0) recompute_max(k);
      clu_elem_t *ch = nullptr;
      int64_t chc = 0;
      double chr = 0.0;
      for (clu_node_t *n = col_head[k]; n; n = n->next) {
        clu_elem_t *e = n->elem;
        if (!col_live(e)) continue;
        const int64_t cost = (int64_t)row_count[e->row] * c;
        if (cost > best || !passes(col_max[k], e->val)) continue;
        const double ratio = std::fabs(e->val) / col_max[k];
        if (!ch || cost < chc || (cost == chc && ratio > chr)) {
          ch = e;
          chc = cost;
          chr = ratio;
        }
      }
      if (ch && add_cand(ch, chc, false)) return 1;
    }
    if (best <= (int64_t)c * c) break;
    for (clu_bnode_t *b = row_bucket[c]; b; b = b->next) {
      const int i = b->index;
      rem_empj(&row_head[i], &row_free);
      clu_elem_t *ch = nullptr;
      int64_t chc = 0;
      double chr = 0.0;
      for (clu_node_t *n = row_head[i]; n; n = n->next) {
        clu_elem_t *e = n->elem;
        if (e->col < 0) continue;
        const int j = e->col;
        if (col_count[j] >= c) continue;
        if (col_max[j] == 0.0) recompute_max(j);
        const int64_t cost = (int64_t)col_count[j] * c;
        if (cost > best || col_max[j] == 0.0 || !passes(col_max[j], e->val)) continue;
        const double ratio = std::fabs(e->val) / col_max[j];
        if (!ch || cost < chc || (cost == chc && ratio > chr)) {
          ch = e;
          chc = cost;
          chr = ratio;
        }
      }
      if (ch && add_cand(ch, chc, true)) return 1;
    }
    if ((int64_t)(c + 1) * (c + 1) > best) break;
  }
  // Order the candidates by stability class (stable counting sort).
  int cnt[11] = {0};
  for (int q = 0; q < ncand; q++) {
    const clu_elem_t *e = cand[q];
    cnt[klass(col_max[e->col], e->val) + 1]++;
  }
  for (int k = 0; k < R; k++) cnt[k + 1] += cnt[k];
  for (int q = 0; q < ncand; q++) {
    clu_elem_t *e = cand[q];
    cand_sorted[cnt[klass(col_max[e->col], e->val)]++] = e;
  }
  cand_next = 0;
  fresh = true;
  return 0;
}

// Takes the next valid candidate: 0 with *out set, 1 singular, 2 when a
// new search is due. A list left over from earlier steps that is used up
// just asks for a new search; only a fresh list that yields nothing counts
// as failed, and a fresh search that found nothing at all means the
// remaining matrix is singular.
int Elim::pick(clu_elem_t **out) {
  auto valid = [&](const clu_elem_t *e, bool use_cost) {
    if (e->row < 0 || e->col < 0) return false;
    const int rc = row_count[e->row], cc = col_count[e->col];
    if (rc < 0 || cc < 0) return false;
    if (use_cost && (int64_t)rc * cc > best) return false;
    if (!(col_max[e->col] > droptol)) return false;
    return passes(col_max[e->col], e->val);
  };
  const bool was_fresh = fresh;
  fresh = false;
  for (int q = cand_next; q < ncand; q++)
    if (valid(cand_sorted[q], true)) {
      cand_next = q + 1;
      *out = cand_sorted[q];
      return 0;
    }
  if (!was_fresh) return 2;
  if (best == (int64_t)m * m && ncand == 0) return 1;
  for (int q = 0; q < ncand; q++)
    if (valid(cand_sorted[q], false)) {
      cand_next = q + 1;
      *out = cand_sorted[q];
      return 0;
    }
  if (failed >= 10) return 1;
  failed++;
  return 2;
}

int Elim::col_singleton(int k, int *i_out) {
  rem_empi(&col_head[k], &col_free);
  clu_elem_t *se = nullptr;
  for (clu_node_t *n = col_head[k]; n; n = n->next)
    if (col_live(n->elem)) {
      se = n->elem;
      break;
    }
  if (!se) return 1;
  const int i = se->row;
  const double v = se->val;
  if (v == 0.0) return 1;  // a zero pivot would make U singular
  bucket_remove(col_bucket, &col_bnode[k]);
  bucket_remove(row_bucket, &row_bnode[i]);
  if (take_l(i, 1)) return 4;
  lcol[i].ind[0] = i;
  lcol[i].val[0] = 1.0;
  lcol[i].len = 1;
  if (take_u(i, row_count[i] + 1)) return 4;
  clu_list_t &u = urow[i];
  u.ind[0] = k;
  u.val[0] = v;
  u.len = 1;
  se->row = -1;
  se->col = -1;
  for (clu_node_t *n = row_head[i]; n; n = n->next) {
    clu_elem_t *e = n->elem;
    if (e->col < 0 || e == se) continue;
    const int c = e->col;
    if (u.len >= row_count[i] + 1) return 1;  // counts out of step: refuse
    u.ind[u.len] = c;
    u.val[u.len] = e->val;
    u.len++;
    e->row = -1;
    if (col_max[c] != 0.0 && col_max[c] <= std::fabs(e->val) + droptol) col_max[c] = 0.0;
    bucket_remove(col_bucket, &col_bnode[c]);
    if (--col_count[c] < 0) return 1;
    bucket_insert(col_bucket, &col_bnode[c], col_count[c]);
  }
  *i_out = i;
  return 0;
}

int Elim::row_singleton(int i, int *k_out) {
  rem_empj(&row_head[i], &row_free);
  clu_elem_t *se = nullptr;
  for (clu_node_t *n = row_head[i]; n; n = n->next)
    if (n->elem->col >= 0) {
      se = n->elem;
      break;
    }
  if (!se) return 1;
  const int k = se->col;
  const double v = se->val;
  if (v == 0.0) return 1;
  bucket_remove(col_bucket, &col_bnode[k]);
  bucket_remove(row_bucket, &row_bnode[i]);
  if (take_u(i, 1)) return 4;
  urow[i].ind[0] = k;
  urow[i].val[0] = v;
  urow[i].len = 1;
  if (take_l(i, col_count[k] + 1)) return 4;
  clu_list_t &l = lcol[i];
  l.ind[0] = i;
  l.val[0] = 1.0;
  l.len = 1;
  se->row = -1;
  se->col = -1;
  for (clu_node_t *n = col_head[k]; n; n = n->next) {
    clu_elem_t *e = n->elem;
    if (!col_live(e) || e == se) continue;
    const int r = e->row;
    if (l.len >= col_count[k] + 1) return 1;
    l.ind[l.len] = r;
    l.val[l.len] = e->val / v;
    l.len++;
    e->col = -1;
    bucket_remove(row_bucket, &row_bnode[r]);
    if (--row_count[r] < 0) return 1;
    rem_empj(&row_head[r], &row_free);
    bucket_insert(row_bucket, &row_bnode[r], row_count[r]);
  }
  *k_out = k;
  return 0;
}

int Elim::pivot(int t, clu_elem_t *pe, int *perm_row, int *perm_col) {
  const int r = pe->row, c = pe->col;
  const double p = pe->val;
  perm_row[t] = r;
  perm_col[t] = c;
  bucket_remove(row_bucket, &row_bnode[r]);
  bucket_remove(col_bucket, &col_bnode[c]);
  const int ulen = row_count[r] + 1, llen = col_count[c] + 1;
  pe->row = -1;
  pe->col = -1;
  clu_list_t &u = urow[r];
  clu_list_t &l = lcol[r];
  auto build_u = [&]() -> int {
    if (take_u(r, ulen)) return 4;
    u.ind[0] = c;
    u.val[0] = p;
    u.len = 1;
    for (clu_node_t *n = row_head[r]; n; n = n->next) {
      clu_elem_t *e = n->elem;
      if (e->col < 0 || e->row != r) continue;
      if (u.len >= ulen) return 1;
      const int j = e->col;
      u.ind[u.len] = j;
      u.val[u.len] = e->val;
      u.len++;
      e->row = -1;
      bucket_remove(col_bucket, &col_bnode[j]);
      col_count[j]--;
    }
    return 0;
  };
  auto build_l = [&](bool pull_rows) -> int {
    if (take_l(r, llen)) return 4;
    l.ind[0] = r;
    l.val[0] = 1.0;
    l.len = 1;
    for (clu_node_t *n = col_head[c]; n; n = n->next) {
      clu_elem_t *e = n->elem;
      if (!col_live(e)) continue;
      if (l.len >= llen) return 1;
      const int i = e->row;
      l.ind[l.len] = i;
      l.val[l.len] = e->val / p;
      l.len++;
      e->col = -1;
      row_count[i]--;
      if (pull_rows) bucket_remove(row_bucket, &row_bnode[i]);
    }
    return 0;
  };
  // Applies a_ij -= v to an existing element, or creates the fill -v.
  auto apply = [&](clu_elem_t *e, int i, int j, double v) -> int {
    if (e) {
      e->val -= v;
      if (std::fabs(e->val) < droptol) {
        e->col = -1;
        row_count[i]--;
        col_count[j]--;
      }
      return 0;
    }
    if (std::fabs(v) < droptol) return 0;
    if (new_elem(i, j, -v)) return 4;
    row_count[i]++;
    col_count[j]++;
    return 0;
  };
  int rc;
  if (col_count[c] < row_count[r]) {
    // Short column: U row first, then L column, then row by row.
    if ((rc = build_u())) return rc;
    if ((rc = build_l(false))) return rc;
    for (int q = 1; q < l.len; q++) {
      const int i = l.ind[q];
      const double li = l.val[q];
      bucket_remove(row_bucket, &row_bnode[i]);
      for (clu_node_t *n = row_head[i]; n; n = n->next)
        if (n->elem->col >= 0) scatter[n->elem->col] = n->elem;
      rc = 0;
      for (int s = 1; s < u.len && !rc; s++) {
        const int j = u.ind[s];
        clu_elem_t *e = scatter[j];
        scatter[j] = nullptr;  // cancelled entries leave no trace behind
        rc = apply(e, i, j, u.val[s] * li);
      }
      for (clu_node_t *n = row_head[i]; n; n = n->next)
        if (n->elem->col >= 0) scatter[n->elem->col] = nullptr;
      if (rc) return rc;
      // Entries cancelled above have col -1 now and leave with the rest.
      rem_empj(&row_head[i], &row_free);
      if (row_count[i] < 0) return 1;
      bucket_insert(row_bucket, &row_bnode[i], row_count[i]);
    }
    for (int s = 1; s < u.len; s++) {
      const int j = u.ind[s];
      col_max[j] = 0.0;
      if (col_count[j] < 0) return 1;
      bucket_insert(col_bucket, &col_bnode[j], col_count[j]);
    }
  } else {
    // Row not longer: L column first, then U row, then column by column.
    if ((rc = build_l(true))) return rc;
    if ((rc = build_u())) return rc;
    for (int s = 1; s < u.len; s++) {
      const int j = u.ind[s];
      const double uj = u.val[s];
      for (clu_node_t *n = col_head[j]; n; n = n->next)
        if (col_live(n->elem)) scatter[n->elem->row] = n->elem;
      for (int q = 1; q < l.len; q++) {
        const int i = l.ind[q];
        clu_elem_t *e = scatter[i];
        if (e) scatter[i] = nullptr;
        if ((rc = apply(e, i, j, l.val[q] * uj))) {
          for (clu_node_t *n = col_head[j]; n; n = n->next)
            if (n->elem->row >= 0) scatter[n->elem->row] = nullptr;
          return rc;
        }
      }
      for (clu_node_t *n = col_head[j]; n; n = n->next)
        if (n->elem->row >= 0) scatter[n->elem->row] = nullptr;
      rem_empi(&col_head[j], &col_free);
      recompute_max(j);
      if (col_count[j] < 0) return 1;
      bucket_insert(col_bucket, &col_bnode[j], col_count[j]);
    }
    for (int q = 1; q < l.len; q++) {
      const int i = l.ind[q];
      rem_empj(&row_head[i], &row_free);
      if (row_count[i] < 0) return 1;
      bucket_insert(row_bucket, &row_bnode[i], row_count[i]);
    }
  }
  row_count[r] = -1;
  col_count[c] = -1;
  empty_row(r);
  empty_col(c);
  return 0;
}

}  // namespace

void rem_empi(clu_node_t **list, clu_node_t **free_list) {
  clu_node_t **pp = list;
  while (*pp) {
    clu_node_t *n = *pp;
    if (n->elem->row < 0) {
      *pp = n->next;
      n->next = *free_list;
      *free_list = n;
    } else {
      pp = &n->next;
    }
  }
}

void rem_empj(clu_node_t **list, clu_node_t **free_list) {
  clu_node_t **pp = list;
  while (*pp) {
    clu_node_t *n = *pp;
    if (n->elem->col < 0) {
      // No row list holds the element any more: its column node may go.
      n->elem->row = -1;
      *pp = n->next;
      n->next = *free_list;
      *free_list = n;
    } else {
      pp = &n->next;
    }
  }
}

int alloc_elm(clu_node_t **row_free, clu_node_t **col_free, int b, clu_arena_t *arena) {
  if (b <= 0) return 0;
  const int64_t room = (int64_t)arena->high - arena->low - (arena->low % 2);
  if (4 * (int64_t)b >= room) return 1;
  const int s = arena->low + (arena->low % 2);
  arena->low = s + 4 * b;
  clu_node_t *rn = reinterpret_cast<clu_node_t *>(arena->ind + s);
  clu_elem_t *el = reinterpret_cast<clu_elem_t *>(arena->val + s);
  clu_node_t *cn = reinterpret_cast<clu_node_t *>(arena->val + s + 2 * (int64_t)b);
  for (int q = 0; q < b; q++) {
    rn[q].next = q + 1 < b ? &rn[q + 1] : *row_free;
    rn[q].elem = nullptr;
    el[q].row = -1;
    el[q].col = -1;
    el[q].val = 0.0;
    cn[q].next = q + 1 < b ? &cn[q + 1] : *col_free;
    cn[q].elem = &el[q];
  }
  *row_free = rn;
  *col_free = cn;
  return 0;
}

int lufac(int m, int n, spx_col_t *cols, const int *header, clu_list_t *urow, clu_list_t *lcol,
          double droptol, int *perm_row, int *perm_col, clu_arena_t *arena, clu_block_t *work_blk,
          int ratrange) {
  (void)n;
  if (m <= 0) return 0;
  Elim E;
  E.m = m;
  E.droptol = droptol;
  E.R = ratrange < 1 ? 1 : (ratrange > 10 ? 10 : ratrange);
  for (int k = 0; k < 10; k++) E.level_ratio[k] = (double)(2 << k);
  E.arena = arena;
  E.urow = urow;
  E.lcol = lcol;

  int64_t nnz = 0;
  for (int k = 0; k < m; k++) {
    if (header[k] < 0) return 1;
    const spx_col_t &col = cols[header[k]];
    if (col.len <= 0) return 1;  // an empty basic column
    if (col.len > m) return 1;
    nnz += col.len;
  }
  const double f = clu_fill_estimate((double)nnz / m, m);
  double ul = std::floor(2.0 * m * f);
  if (ul < arena->cap / 5) ul = arena->cap / 5;
  if (ul > (double)arena->high) return 4;
  E.u_limit = (int)ul;
  E.u_low = 0;
  arena->low = E.u_limit;

  const int64_t M = m;
  work_blk->used = 0;
  E.row_count = static_cast<int *>(carve(work_blk, 4 * M));
  E.col_count = static_cast<int *>(carve(work_blk, 4 * M));
  E.col_max = static_cast<double *>(carve(work_blk, 8 * M));
  E.row_bucket = static_cast<clu_bnode_t **>(carve(work_blk, 8 * M));
  E.col_bucket = static_cast<clu_bnode_t **>(carve(work_blk, 8 * M));
  E.row_bnode = static_cast<clu_bnode_t *>(carve(work_blk, (int64_t)sizeof(clu_bnode_t) * M));
  E.col_bnode = static_cast<clu_bnode_t *>(carve(work_blk, (int64_t)sizeof(clu_bnode_t) * M));
  E.row_head = static_cast<clu_node_t **>(carve(work_blk, 8 * M));
  E.col_head = static_cast<clu_node_t **>(carve(work_blk, 8 * M));
  E.scatter = static_cast<clu_elem_t **>(carve(work_blk, 8 * M));
  E.cand = static_cast<clu_elem_t **>(carve(work_blk, 8 * M));
  E.cand_sorted = static_cast<clu_elem_t **>(carve(work_blk, 8 * M));
  if (work_blk->used > work_blk->size) return 2;  // cannot happen: sized at creation
  for (int i = 0; i < m; i++) {
    E.row_count[i] = -1;
    E.col_max[i] = 0.0;
    E.row_bucket[i] = E.col_bucket[i] = nullptr;
    E.row_head[i] = E.col_head[i] = nullptr;
    E.scatter[i] = nullptr;
    E.row_bnode[i] = {nullptr, nullptr, i, -1};
    E.col_bnode[i] = {nullptr, nullptr, i, -1};
    urow[i].len = lcol[i].len = 0;
  }
  if (nnz + m > INT_MAX / 4) return 4;
  if (alloc_elm(&E.row_free, &E.col_free, (int)(nnz + m), arena)) return 4;

  // Load the basic columns.
  for (int k = 0; k < m; k++) {
    const spx_col_t &col = cols[header[k]];
    E.col_count[k] = col.len - 1;
    for (int q = 0; q < col.len; q++) {
      const int i = col.ind[q];
      if (i < 0 || i >= m || E.scatter[i]) {
        // A row index out of range or twice in one column.
        for (int z = 0; z < q; z++)
          if (col.ind[z] >= 0 && col.ind[z] < m) E.scatter[col.ind[z]] = nullptr;
        return 1;
      }
      const double v = col.val[q];
      E.row_count[i]++;
      if (E.new_elem(i, k, v)) return 4;
      E.scatter[i] = E.col_head[k]->elem;
      if (std::fabs(v) > E.col_max[k]) E.col_max[k] = std::fabs(v);
    }
    for (int q = 0; q < col.len; q++) E.scatter[col.ind[q]] = nullptr;
  }
  for (int i = 0; i < m; i++) {
    if (E.row_count[i] < 0) return 1;
  }
  for (int i = 0; i < m; i++) bucket_insert(E.row_bucket, &E.row_bnode[i], E.row_count[i]);
  for (int k = 0; k < m; k++) bucket_insert(E.col_bucket, &E.col_bnode[k], E.col_count[k]);

  bool need_search = true;
  for (int t = 0; t < m; t++) {
    int rc;
    if (E.col_bucket[0]) {
      const int k = E.col_bucket[0]->index;
      int i = -1;
      if ((rc = E.col_singleton(k, &i))) return rc;
      perm_row[t] = i;
      perm_col[t] = k;
      E.row_count[i] = E.col_count[k] = -1;
      E.empty_row(i);
      E.empty_col(k);
      continue;
    }
    if (E.row_bucket[0]) {
      const int i = E.row_bucket[0]->index;
      int k = -1;
      if ((rc = E.row_singleton(i, &k))) return rc;
      perm_row[t] = i;
      perm_col[t] = k;
      E.row_count[i] = E.col_count[k] = -1;
      E.empty_row(i);
      E.empty_col(k);
      continue;
    }
    clu_elem_t *pe = nullptr;
    for (;;) {
      if (need_search) {
        if (E.search()) return 1;
        need_search = false;
      }
      rc = E.pick(&pe);
      if (rc == 0) break;
      if (rc == 1) return 1;
      need_search = true;
    }
    if ((rc = E.pivot(t, pe, perm_row, perm_col))) return rc;
  }
  arena->low = E.u_low;
  return 0;
}

int lutpos(int k, int n, const clu_list_t *lists, clu_list_t *copy, clu_arena_t *arena) {
  for (int t = 0; t < n; t++) copy[t].len = 0;
  int64_t T = 0;
  for (int s = 0; s < k; s++)
    for (int e = 0; e < lists[s].len; e++) {
      const int t = lists[s].ind[e];
      if (t < 0 || t >= n) continue;
      copy[t].len++;
      T++;
    }
  if (T > (int64_t)arena->high - arena->low) {
    if (clu_arena_resize(arena, 2 * T + 45 * (int64_t)n)) return 2;
    return 4;
  }
  for (int t = 0; t < n; t++) {
    copy[t].ind = arena->ind + arena->low;
    copy[t].val = arena->val + arena->low;
    arena->low += copy[t].len;
    copy[t].len = 0;
  }
  for (int s = 0; s < k; s++)
    if (lists[s].len > 0) {
      const int t = lists[s].ind[0];
      if (t < 0 || t >= n) continue;
      copy[t].ind[copy[t].len] = s;
      copy[t].val[copy[t].len] = lists[s].val[0];
      copy[t].len++;
    }
  for (int s = 0; s < k; s++)
    for (int e = 1; e < lists[s].len; e++) {
      const int t = lists[s].ind[e];
      if (t < 0 || t >= n) continue;
      copy[t].ind[copy[t].len] = s;
      copy[t].val[copy[t].len] = lists[s].val[e];
      copy[t].len++;
    }
  return 0;
}

namespace {

int tpos_impl(clu_t *clu) {
  const int m = clu->m;
  int rc = lutpos(m, m, clu->urow, clu->ucol, clu->arena);
  if (rc == 0) rc = lutpos(m, m, clu->lcol, clu->lrow, clu->arena);
  if (rc) {
    // The storage was replaced (or lost): the factor is gone.
    clu_clear_etas(clu);
    clu->lu_stat = rc == CLU_OUT_OF_MEMORY ? CLU_OUT_OF_MEMORY : CLU_OUT_OF_SPACE;
    return rc;
  }
  int64_t un = 0, ln = 0;
  for (int i = 0; i < m; i++) {
    un += clu->urow[i].len;
    ln += clu->lcol[i].len;
  }
  clu->num_unonz = (int)un;
  clu->num_lnonz = (int)ln;
  if (m > 0) {
    const double r = (double)ln / m;
    const double sr = std::floor(5.0 * r * r);
    clu->sparse_ratio = sr < m ? (int)sr : m;
  } else {
    clu->sparse_ratio = 0;
  }
  if (clu->neta > 0) {
    const int v = (int)std::floor(0.5 * clu->num_pnonz / clu->neta);
    clu->npcand = v > 10 ? v : 10;
  } else {
    clu->npcand = 10;
  }
  clu_clear_etas(clu);
  return 0;
}

}  // namespace

int clu_tpos(clu_t *clu) {
  if (!clu || !clu->arena || !clu->urow || !clu->arena->ind) return CLU_OUT_OF_MEMORY;
  // The factor lists are only sound while the factor is valid.
  if (clu->lu_stat != CLU_OK) return CLU_OUT_OF_SPACE;
  return tpos_impl(clu);
}

int clu_fact(clu_t *clu, spx_col_t *cols, const int *header) {
  if (!clu || !clu->arena || !clu->work_blk || !clu->arena->ind) {
    if (clu) clu->lu_stat = CLU_OUT_OF_MEMORY;
    return CLU_OUT_OF_MEMORY;
  }
  if (clu->m > 0 && (!cols || !header)) {
    clu->lu_stat = CLU_OUT_OF_SPACE;
    return CLU_SINGULAR;
  }
  int64_t pn = 0;
  for (int t = 0; t < clu->neta && t < clu->eta_built; t++) pn += clu->eta[t].len;
  clu->num_pnonz = clu->neta > 0 ? (int)(pn > INT_MAX ? INT_MAX : pn) : 0;
  clu_arena_t *a = clu->arena;
  // The eta file is discarded from here on, whatever the outcome.
  const int neta_keep = clu->neta;
  clu->eta_built = 0;
  for (int round = 0;; round++) {
    a->low = 0;
    a->high = a->cap - 1;
    clu->work_blk->used = 0;
    int rc = lufac(clu->m, clu->n, cols, header, clu->urow, clu->lcol, clu->droptol, clu->perm_row,
                   clu->perm_col, a, clu->work_blk, clu->ratrange);
    clu->nlufac++;
    if (rc == CLU_OUT_OF_SPACE) {
      if (round > 60 || clu_arena_resize(a, 2 * (int64_t)a->cap) != 0) {
        clu_clear_etas(clu);
        clu->lu_stat = CLU_OUT_OF_MEMORY;
        return CLU_OUT_OF_MEMORY;
      }
      continue;
    }
    if (rc == CLU_OUT_OF_MEMORY) {
      clu_clear_etas(clu);
      clu->lu_stat = CLU_OUT_OF_MEMORY;
      return CLU_OUT_OF_MEMORY;
    }
    if (rc != 0) {
      clu_clear_etas(clu);
      clu->lu_stat = CLU_OUT_OF_SPACE;
      return CLU_SINGULAR;
    }
    clu->neta = neta_keep;  // npcand reads the discarded eta file's size
    rc = tpos_impl(clu);
    if (rc == CLU_OUT_OF_SPACE && round <= 60) continue;
    if (rc != 0) {
      clu_clear_etas(clu);
      clu->lu_stat = CLU_OUT_OF_MEMORY;
      return CLU_OUT_OF_MEMORY;
    }
    break;
  }
  clu->nfact_a++;
  clu->nfact_b++;
  clu->lu_stat = CLU_OK;
  return CLU_OK;
}
