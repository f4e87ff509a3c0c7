// Sparse Markowitz LU refactorization: the driver that repeats the
// elimination with a stricter relative threshold while the condition
// estimate is poor, one elimination pass (singleton columns, singleton
// rows, then Markowitz pivots with a relative threshold on the row
// maximum), the row elimination, the pivot search and the heaps.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lu/smlu_engine.h"

namespace {

// ---------------------------------------------------------------- lists

void cl_remove(slu_cnode_t *x) {
  if (!x->next) return;
  x->prev->next = x->next;
  x->next->prev = x->prev;
  x->next = x->prev = nullptr;
}

void cl_front(slu_cnode_t *head, slu_cnode_t *x) {
  cl_remove(x);
  x->next = head->next;
  x->prev = head;
  head->next->prev = x;
  head->next = x;
}

void cl_before(slu_cnode_t *at, slu_cnode_t *x) {
  cl_remove(x);
  x->next = at;
  x->prev = at->prev;
  at->prev->next = x;
  at->prev = x;
}

bool cl_empty(const slu_cnode_t *head) { return head->next == head; }

void cl_clear(slu_cnode_t *head) {
  slu_cnode_t *x = head->next;
  while (x && x != head) {
    slu_cnode_t *nx = x->next;
    x->next = x->prev = nullptr;
    x = nx;
  }
  head->next = head->prev = head;
}

void ll_reset(slu_lnode_t *head, slu_lnode_t *nodes, int n) {
  head->next = head->prev = head;
  for (int i = 0; i < n; i++) {
    slu_lnode_t *x = &nodes[i];
    x->idx = i;
    x->prev = head->prev;
    x->next = head;
    head->prev->next = x;
    head->prev = x;
  }
}

void trace(slu_t *slu, const char *fmt, ...) {
  if (!slu->logback || slu->print_level <= 0) return;
  char buf[2048];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof(buf), fmt, ap);
  va_end(ap);
  slu->logback(slu, buf, slu->log_user);
}

struct Prof {
  slu_inv_t *f;
  int k;
  Prof(slu_inv_t *f_, int k_) : f(f_), k(k_) {
    if (f->profile > 0) slu_tic(f->owner, k);
  }
  ~Prof() {
    if (f->profile > 0) slu_toc(f->owner, k);
  }
};

inline void record_pivot(slu_inv_t *f, int k, int r, int c, double v) {
  f->piv_row[k] = r;
  f->piv_col[k] = c;
  f->row_pos[r] = k;
  f->col_pos[c] = k;
  const double d = 1.0 / v;
  f->inv_diag[r] = d;
  const double a = std::fabs(d);
  if (a > f->umax) f->umax = a;
  if (a > f->dmax) f->dmax = a;
  if (a < f->dmin) f->dmin = a;
}

// Slot of column c in row i, searching from its last entry backwards, or -1.
inline int find_in_row(const slu_inv_t *f, int i, int c, int len) {
  const int s = f->urow_start[i];
  for (int p = s + len - 1; p >= s; p--)
    if (f->urow_idx[p] == c) return p;
  return -1;
}

// Slot of row i in the active part of column j, searching backwards, or -1.
inline int find_active(const slu_inv_t *f, int j, int i) {
  const int s = f->ucol_start[j];
  const int lo = s + f->ucol_len[j] - f->col_count[j];
  for (int p = s + f->ucol_len[j] - 1; p >= lo && p >= s; p--)
    if (f->ucol_idx[p] == i) return p;
  return -1;
}

// Swaps row i into the first active slot of column j and shrinks the
// active part; false when i is not active in j.
inline bool deactivate(slu_inv_t *f, int j, int i) {
  const int p = find_active(f, j, i);
  if (p < 0) return false;
  const int first = f->ucol_start[j] + f->ucol_len[j] - f->col_count[j];
  f->ucol_idx[p] = f->ucol_idx[first];
  f->ucol_idx[first] = i;
  f->col_count[j] -= 1;
  return true;
}

// Removes the entry at slot p of row i (len already lowered by the caller
// to the new length): the former last entry moves into it.
inline void row_take(slu_inv_t *f, int i, int p) {
  const int last = f->urow_start[i] + f->urow_len[i];
  f->urow_idx[p] = f->urow_idx[last];
  f->urow_val[p] = f->urow_val[last];
}

double row_maximum(slu_inv_t *f, int i) {
  double m = 0.0;
  const int s = f->urow_start[i];
  for (int p = s; p < s + f->urow_len[i]; p++) {
    const double a = std::fabs(f->urow_val[p]);
    if (a > m) m = a;
  }
  f->row_max[i] = m;
  return m;
}

// Closes the eta opened last at the slot after its last stored entry.
inline void close_eta(slu_inv_t *f, int end) {
  f->l_start[f->top] = end;
  f->l_used = end;
}

// Count-list helpers of the Markowitz phase.
inline void row_to_list(slu_inv_t *f, int i) {
  int k = f->urow_len[i];
  if (k > f->n) k = f->n;
  cl_front(&f->row_cheads[k], &f->row_cnodes[i]);
}
inline void col_to_list(slu_inv_t *f, int j) {
  int k = f->col_count[j];
  if (k < 0) k = 0;
  if (k > f->n) k = f->n;
  cl_front(&f->col_cheads[k], &f->col_cnodes[j]);
}

// One Markowitz pivot on row r at offset p of its entries.
void markowitz_pivot(slu_inv_t *f, int r, int p) {
  Prof prof(f, 13);
  if (p < 0 || p >= f->urow_len[r]) {
    f->status = 3;
    return;
  }
  f->urow_len[r] -= 1;
  const int ps = f->urow_start[r] + p;
  const int c = f->urow_idx[ps];
  const double v = f->urow_val[ps];
  if (f->col_pos[c] != -5) {
    f->status = 3;
    return;
  }
  cl_remove(&f->col_cnodes[c]);
  row_take(f, r, ps);
  record_pivot(f, f->rank, r, c, v);
  f->rank += 1;
  const int m = f->col_count[c];
  int lpos = -1, lend = -1;
  if (m >= 2) {
    slu_resize_ll(f, m - 1, r, &lpos);
    if (f->status == 2) return;
    lend = lpos + m - 1;
  }
  // Scatter the pivot row and take it out of the active parts.
  {
    const int s = f->urow_start[r];
    for (int q = s; q < s + f->urow_len[r]; q++) {
      const int j = f->urow_idx[q];
      f->mark_work[j] = 1;
      f->dense_work[j] = f->urow_val[q];
      cl_remove(&f->col_cnodes[j]);
      if (!deactivate(f, j, r)) {
        f->status = 3;
        return;
      }
    }
  }
  // Eliminate the other active rows of column c.
  bool seen_r = false;
  int q = f->ucol_len[c] - f->col_count[c];
  while (q < f->ucol_len[c]) {
    const int i = f->ucol_idx[f->ucol_start[c] + q];
    q++;
    if (i == r) {
      seen_r = true;
      continue;
    }
    if (lpos < 0 || lpos >= lend) {
      f->status = 3;
      return;
    }
    lpos = slu_update_row(f, i, lpos, r, c, v);
    if (f->status == 2 || f->status == 3) return;
  }
  if (!seen_r) {
    f->status = 3;
    return;
  }
  if (m >= 2) close_eta(f, lpos);
  f->ucol_len[c] -= f->col_count[c];
  f->col_count[c] = 0;
  const int s = f->urow_start[r];
  for (int t = s; t < s + f->urow_len[r]; t++) {
    const int j = f->urow_idx[t];
    f->dense_work[j] = 0.0;
    f->mark_work[j] = 0;
    col_to_list(f, j);
  }
}

// Singleton rows of the Markowitz phase (row count list 1).
void markowitz_singleton_rows(slu_inv_t *f) {
  Prof prof(f, 11);
  slu_cnode_t *head = &f->row_cheads[1];
  slu_cnode_t *x = head->prev;
  while (x != head) {
    const int r = x->idx;
    if (f->row_pos[r] != -5 || f->urow_len[r] != 1) {
      x = x->prev;
      continue;
    }
    const int s = f->urow_start[r];
    const int c = f->urow_idx[s];
    const double v = f->urow_val[s];
    if (f->col_pos[c] != -5) {
      f->status = 1;
      x = x->prev;
      continue;
    }
    record_pivot(f, f->rank, r, c, v);
    f->rank += 1;
    f->urow_len[r] = 0;
    cl_remove(&f->col_cnodes[c]);
    const int m = f->col_count[c];
    int lpos = -1;
    if (m >= 2) {
      slu_resize_ll(f, m - 1, r, &lpos);
      if (f->status == 2) return;
    }
    const int lend = lpos + m - 1;
    const int cs = f->ucol_start[c];
    const int first = f->ucol_len[c] - m;
    f->ucol_len[c] -= m;
    bool seen_r = false;
    for (int q = first; q < first + m; q++) {
      const int i = f->ucol_idx[cs + q];
      if (i == r) {
        seen_r = true;
        continue;
      }
      f->urow_len[i] -= 1;
      const int p = find_in_row(f, i, c, f->urow_len[i] + 1);
      if (p < 0 || lpos < 0 || lpos >= lend) {
        f->status = 1;
        f->urow_len[i] += 1;
        continue;
      }
      f->l_idx[lpos] = i;
      f->l_val[lpos] = f->urow_val[p] / v;
      lpos++;
      row_take(f, i, p);
      row_to_list(f, i);
      f->row_max[i] = -1.0;
    }
    if (m >= 2) close_eta(f, lpos);
    f->col_count[c] = 0;
    if (!seen_r) f->status = 1;
    x = x->prev;
  }
  cl_clear(head);
}

// Singleton columns of the Markowitz phase (column count list 1).
void markowitz_singleton_cols(slu_inv_t *f) {
  Prof prof(f, 12);
  slu_cnode_t *head = &f->col_cheads[1];
  slu_cnode_t *x = head->prev;
  while (x != head) {
    const int c = x->idx;
    if (f->col_pos[c] != -5 || f->col_count[c] != 1) {
      x = x->prev;
      continue;
    }
    f->ucol_len[c] -= 1;
    f->col_count[c] = 0;
    const int r = f->ucol_idx[f->ucol_start[c] + f->ucol_len[c]];
    if (f->row_pos[r] != -5) {
      f->status = 1;
      x = x->prev;
      continue;
    }
    cl_remove(&f->row_cnodes[r]);
    const int len0 = f->urow_len[r];
    const int s = f->urow_start[r];
    int pc = -1;
    for (int q = s + len0 - 1; q >= s; q--) {
      const int k = f->urow_idx[q];
      if (k == c) {
        pc = q;
        continue;
      }
      if (!deactivate(f, k, r)) {
        f->status = 1;
        continue;
      }
      col_to_list(f, k);
    }
    if (pc < 0) {
      f->status = 1;
      x = x->prev;
      continue;
    }
    f->urow_len[r] = len0 - 1;
    record_pivot(f, f->rank, r, c, f->urow_val[pc]);
    f->rank += 1;
    row_take(f, r, pc);
    x = x->prev;
  }
  cl_clear(head);
}

}  // namespace

// ---------------------------------------------------------------- thresholds

double slu_step4(double x) {
  if (x < 0.1) return 10.0 * x;
  if (x < 0.9) return (x + 1.0) / 2.0;
  if (x < 0.999) return 0.99999;
  return x;
}

double slu_ladder(double x) {
  if (x < 0.01) return 0.01;
  if (x < 0.1) return 0.1;
  if (x < 0.25) return 0.25;
  if (x < 0.35) return 0.35;
  if (x < 0.5) return 0.5;
  if (x < 0.7) return 0.7;
  return 0.85;
}

// ---------------------------------------------------------------- row elimination

int slu_update_row(slu_inv_t *f, int i, int lpos, int r, int c, double v) {
  Prof prof(f, 14);
  // The pivot column entry leaves the row and gives the multiplier.
  f->urow_len[i] -= 1;
  const int pc = find_in_row(f, i, c, f->urow_len[i] + 1);
  if (pc < 0) {
    f->urow_len[i] += 1;
    f->status = 3;
    return lpos + 1;
  }
  const double l = f->urow_val[pc] / v;
  f->l_idx[lpos] = i;
  f->l_val[lpos] = l;
  row_take(f, i, pc);
  int o = f->urow_len[r];
  // Entries shared with the pivot row.
  {
    const int s = f->urow_start[i];
    for (int q = s + f->urow_len[i] - 1; q >= s; q--) {
      const int j = f->urow_idx[q];
      if (f->mark_work[j] != 1) continue;
      f->mark_work[j] = 0;
      o -= 1;
      const double a = f->urow_val[q] - f->dense_work[j] * l;
      if (std::fabs(a) <= f->eps_nonz) {
        f->urow_len[i] -= 1;
        row_take(f, i, q);
        const int p = find_active(f, j, i);
        if (p < 0) {
          f->status = 3;
          return lpos + 1;
        }
        f->col_count[j] -= 1;
        f->ucol_len[j] -= 1;
        f->ucol_idx[p] = f->ucol_idx[f->ucol_start[j] + f->ucol_len[j]];
      } else {
        f->urow_val[q] = a;
      }
    }
  }
  if (o < 0) o = 0;
  if (f->urow_cap[i] < f->urow_len[i] + o) {
    slu_resize_ut(f, i, f->urow_len[i] + o);
    if (f->status == 2) return lpos + 1;
  }
  // Fill-in from the pivot row.
  {
    const int rs = f->urow_start[r];
    const int rl = f->urow_len[r];
    for (int q = 0; q < rl; q++) {
      const int j = f->urow_idx[f->urow_start[r] + q];
      (void)rs;
      if (f->mark_work[j] == 1) {
        const double fv = -f->urow_val[f->urow_start[r] + q] * l;
        if (std::fabs(fv) > f->eps_nonz) {
          const int at = f->urow_start[i] + f->urow_len[i];
          f->urow_idx[at] = j;
          f->urow_val[at] = fv;
          f->urow_len[i] += 1;
          if (f->ucol_len[j] >= f->ucol_cap[j]) {
            slu_resize_uu(f, j, f->ucol_len[j] + 1);
            if (f->status == 2) return lpos + 1;
          }
          f->ucol_idx[f->ucol_start[j] + f->ucol_len[j]] = i;
          f->ucol_len[j] += 1;
          f->col_count[j] += 1;
        }
      } else {
        f->mark_work[j] = 1;
      }
    }
  }
  row_to_list(f, i);
  f->row_max[i] = -1.0;
  return lpos + 1;
}

// ---------------------------------------------------------------- pivot search

void slu_pickz_pivotsbyrows(slu_inv_t *f, int k, int *row, int *col, int *cnt, int *slot) {
  slu_cnode_t *head = &f->row_cheads[k];
  if (cl_empty(head)) return;
  const int r = head->next->idx;
  if (f->row_pos[r] != -5) return;
  double rmax = f->row_max[r];
  if (rmax < 0.0) rmax = row_maximum(f, r);
  const double piv = f->eps_piv < 1.0 ? f->eps_piv : 1.0;
  const double thr = piv * rmax;
  int best = 2147483647;
  const int s = f->urow_start[r];
  for (int q = s + f->urow_len[r] - 1; q >= s; q--) {
    const int j = f->urow_idx[q];
    if (std::fabs(f->urow_val[q]) >= thr && f->col_pos[j] == -5 && f->col_count[j] < best) {
      best = f->col_count[j];
      *row = r;
      *col = j;
      *cnt = best;
      *slot = q;
      if (best <= k) break;
    }
  }
}

namespace {
void pivots_by_cols(slu_inv_t *f, int k, int *row, int *col, int *cnt, int *slot, bool strict);
void pick_pivots(slu_inv_t *f, bool strict);
}  // namespace

void slu_pickz_pivotsbycols(slu_inv_t *f, int k, int *row, int *col, int *cnt, int *slot) {
  pivots_by_cols(f, k, row, col, cnt, slot, false);
}

void slu_pickz_pivots(slu_inv_t *f) { pick_pivots(f, false); }
void slu_picky_pivots(slu_inv_t *f) { pick_pivots(f, false); }
void slu_pickx_pivots(slu_inv_t *f) { pick_pivots(f, true); }

namespace {

// Column proposal; strict: the entry must exceed the threshold.
void pivots_by_cols(slu_inv_t *f, int k, int *row, int *col, int *cnt, int *slot, bool strict) {
  slu_cnode_t *head = &f->col_cheads[k];
  if (cl_empty(head)) return;
  const int c = head->next->idx;
  if (f->col_pos[c] != -5) return;
  const double piv = f->eps_piv < 1.0 ? f->eps_piv : 1.0;
  int best = 2147483647;
  const int cs = f->ucol_start[c];
  const int lo = cs + f->ucol_len[c] - f->col_count[c];
  for (int q = cs + f->ucol_len[c] - 1; q >= lo; q--) {
    const int i = f->ucol_idx[q];
    if (f->urow_len[i] >= best || f->row_pos[i] != -5) continue;
    const int p = find_in_row(f, i, c, f->urow_len[i]);
    if (p < 0) continue;
    double rmax = f->row_max[i];
    if (!(rmax > 0.0)) rmax = row_maximum(f, i);
    const double a = std::fabs(f->urow_val[p]);
    if (strict ? a > piv * rmax : a >= piv * rmax) {
      best = f->urow_len[i];
      *row = i;
      *col = c;
      *cnt = best;
      *slot = p;
      if (best <= k + 1) break;
    }
  }
}

void pick_pivots(slu_inv_t *f, bool strict) {
  Prof prof(f, 10);
  int ncand = f->n - f->rank - 1;
  if (f->num_candits < ncand) ncand = f->num_candits;
  if (ncand < 1) ncand = 1;
  int found = 0;
  int k = 2;
  f->ncand_col = 0;
  while (k <= f->n - f->rank) {
    int row = -1, col = -1, cnt = -1, slot = -1;
    slu_pickz_pivotsbyrows(f, k, &row, &col, &cnt, &slot);
    if (slot < 0) pivots_by_cols(f, k, &row, &col, &cnt, &slot, strict);
    if (slot < 0) {
      k += 1;
      continue;
    }
    cl_remove(&f->col_cnodes[col]);
    if (f->ncand_col <= f->n) f->cand_col[f->ncand_col++] = col;
    slu_cnode_t *node = &f->row_cnodes[row];
    node->pos = slot - f->urow_start[row];
    node->cost = (cnt - 1) * (k - 1);
    slu_cnode_t *at = f->cand.next;
    while (at != &f->cand && at != node && at->cost < node->cost) at = at->next;
    if (at != node && at->prev != node) cl_before(at, node);
    found += 1;
    if (found >= ncand) break;
  }
}

}  // namespace

// ---------------------------------------------------------------- one pass

int slu_refactor(slu_inv_t *f) {
  slu_t *slu = f->owner;
  const int n = f->n;
  f->profile = slu ? slu->profile : 0;
  int total = 0;
  {
    Prof prof(f, 4);
    // 1. Start.
    f->dmax = 0.0;
    f->dmin = 1e30;
    f->rank = 0;
    f->status = 0;
    f->sing_cols = f->sing_rows = f->kern_sing_cols = f->kern_sing_rows = 0;
    f->l_start[0] = 0;
    f->l_used = 0;
    f->mark = f->top = 0;
    for (int i = 0; i < n; i++) {
      f->piv_row[i] = f->piv_col[i] = f->row_pos[i] = f->col_pos[i] = -5;
      f->urow_len[i] = f->urow_cap[i] = 0;
      f->ucol_len[i] = f->ucol_cap[i] = 0;
      f->col_count[i] = 0;
      f->mark_work[i] = 0;
      f->dense_work[i] = 0.0;
    }
    f->urow_cap[n] = f->urow_len[n] = 0;
    f->ucol_cap[n] = f->ucol_len[n] = f->ucol_start[n] = 0;
    f->urow_start[0] = 0;
    f->umax = 0.0;
    // 2. Count the row lengths.
    {
      Prof p2(f, 15);
      long long tot = 0;
      for (int j = 0; j < n; j++) {
        int *ind = nullptr;
        double *val = nullptr;
        const int m = f->datacol(f->user, f->head[j], &ind, &val);
        if (m <= 0) {
          f->status = 1;
          continue;
        }
        int kept = 0;
        for (int t = 0; t < m; t++) {
          const int r = ind[t];
          if (r < 0 || r >= n) {
            f->status = 3;
            return 3;
          }
          if (std::fabs(val[t]) > f->eps_nonz) kept++;
        }
        if (kept >= 2) {
          for (int t = 0; t < m; t++)
            if (std::fabs(val[t]) > f->eps_nonz) f->urow_cap[ind[t]] += 1;
          tot += kept;
        }
      }
      if (tot > 2147483647LL / 8) {
        f->status = 2;
        return 2;
      }
      total = (int)tot;
    }
    // 3. Size the storages.
    {
      Prof p3(f, 17);
      slu_resize_lu(f, total);
      if (f->status == 2) return 2;
    }
    // 4. Row starts and physical-order lists.
    {
      Prof p4(f, 18);
      int s = 0;
      for (int i = 0; i < n; i++) {
        f->urow_start[i] = s;
        s += f->urow_cap[i];
      }
      f->urow_start[n] = s;
      f->urow_used = total;
      ll_reset(&f->row_order, f->row_nodes, n);
      ll_reset(&f->col_order, f->col_nodes, n);
      f->row_order.idx = f->col_order.idx = n;
      f->rank = 0;
      f->amax = 0.0;
    }
    // 5. Load rows and column patterns; singleton columns pivot at once.
    {
      Prof p5(f, 16);
      int used = 0;
      for (int j = 0; j < n; j++) {
        int *ind = nullptr;
        double *val = nullptr;
        const int m = f->datacol(f->user, f->head[j], &ind, &val);
        f->ucol_start[j] = used;
        int kept = 0;
        int lr = -1;
        double lv = 0.0;
        for (int t = 0; t < m; t++) {
          if (ind[t] < 0 || ind[t] >= n) {
            f->status = 3;
            return 3;
          }
          const double a = std::fabs(val[t]);
          if (a > f->amax) f->amax = a;
          if (a > f->eps_nonz) {
            kept++;
            lr = ind[t];
            lv = val[t];
          }
        }
        if (kept >= 2) {
          if (used + kept > f->ucol_cap_total) {
            f->status = 3;  // the callback changed its answer
            return 3;
          }
          for (int t = 0; t < m; t++) {
            if (!(std::fabs(val[t]) > f->eps_nonz)) continue;
            const int r = ind[t];
            // A row listed twice in one column (its last entry is already
            // this column) or a callback that changed its answer.
            if (f->urow_len[r] >= f->urow_cap[r] ||
                (f->urow_len[r] > 0 && f->urow_idx[f->urow_start[r] + f->urow_len[r] - 1] == j)) {
              f->status = 3;
              return 3;
            }
            const int at = f->urow_start[r] + f->urow_len[r];
            f->urow_idx[at] = j;
            f->urow_val[at] = val[t];
            f->urow_len[r] += 1;
            f->ucol_idx[used++] = r;
          }
          f->ucol_cap[j] = f->ucol_len[j] = f->col_count[j] = kept;
        } else if (kept == 1) {
          f->ucol_cap[j] = f->ucol_len[j] = 0;
          if (f->row_pos[lr] == -5) {
            record_pivot(f, f->rank, lr, j, lv);
            f->mark_work[f->rank] = j;
            f->rank += 1;
          } else {
            f->status = 1;
            f->col_pos[j] = -2;
          }
        } else {
          f->status = 1;
          f->col_pos[j] = -3;
        }
      }
      f->ucol_used = used;
    }
  }
  // 6. Singleton columns.
  {
    Prof prof(f, 5);
    f->last_colsingleton = -1;
    for (int s = 0; s < f->rank; s++) {
      const int r = f->piv_row[s];
      if (f->urow_len[r] > 0) f->last_colsingleton = s;
      const int rs = f->urow_start[r];
      for (int q = rs; q < rs + f->urow_len[r]; q++) {
        const int c = f->urow_idx[q];
        if (f->col_pos[c] >= 0 || f->ucol_len[c] <= 0 || !deactivate(f, c, r)) {
          f->status = 1;
          if (f->col_pos[c] < 0) f->col_pos[c] = -3;
          continue;
        }
        if (f->col_count[c] == 1) {
          f->ucol_len[c] -= 1;
          f->col_count[c] = 0;
          const int r2 = f->ucol_idx[f->ucol_start[c] + f->ucol_len[c]];
          if (f->row_pos[r2] == -5) {
            f->urow_len[r2] -= 1;
            const int p = find_in_row(f, r2, c, f->urow_len[r2] + 1);
            if (p < 0) {
              f->urow_len[r2] += 1;
              f->status = 1;
              f->row_pos[r2] = -3;
            } else {
              record_pivot(f, f->rank, r2, c, f->urow_val[p]);
              f->mark_work[f->rank] = c;
              f->rank += 1;
              row_take(f, r2, p);
            }
          } else {
            f->status = 1;
            f->col_pos[c] = -2;
          }
        } else if (f->col_count[c] == 0) {
          f->status = 1;
          f->col_pos[c] = -3;
        }
      }
    }
  }
  // 7. Singleton rows.
  {
    Prof prof(f, 6);
    const int p0 = f->rank;
    int end = f->rank;
    for (int i = 0; i < n; i++)
      if (f->row_pos[i] == -5 && f->urow_len[i] == 1) f->mark_work[end++] = i;
    int s = p0;
    while (s < end) {
      const int r = f->mark_work[s];
      const int rs = f->urow_start[r];
      if (f->row_pos[r] != -5 || f->urow_len[r] != 1 || f->col_pos[f->urow_idx[rs]] != -5) {
        if (f->row_pos[r] == -5 && f->urow_len[r] == 1) f->urow_len[r] = 0;
        end -= 1;
        f->mark_work[s] = f->mark_work[end];
        continue;
      }
      const int c = f->urow_idx[rs];
      const double v = f->urow_val[rs];
      f->urow_len[r] = 0;
      record_pivot(f, s, r, c, v);
      const int m = f->col_count[c];
      int lpos = 0;
      slu_resize_ll(f, m - 1 > 0 ? m - 1 : 0, r, &lpos);
      if (f->status == 2) return 2;
      const int lend = lpos + (m - 1 > 0 ? m - 1 : 0);
      const int cs = f->ucol_start[c];
      const int first = f->ucol_len[c] - m;
      f->ucol_len[c] -= m;
      for (int q = first; q < first + m; q++) {
        const int i = f->ucol_idx[cs + q];
        if (i == r) continue;
        f->urow_len[i] -= 1;
        const int p = find_in_row(f, i, c, f->urow_len[i] + 1);
        if (p < 0 || lpos >= lend) {
          f->urow_len[i] += 1;
          f->status = 1;
          f->row_pos[i] = -3;
          continue;
        }
        f->l_idx[lpos] = i;
        f->l_val[lpos] = f->urow_val[p] / v;
        lpos++;
        row_take(f, i, p);
        if (f->urow_len[i] == 1 && end < n) f->mark_work[end++] = i;
        if (f->urow_len[i] == 0) {
          f->status = 1;
          f->row_pos[i] = -4;
        }
      }
      close_eta(f, lpos);
      f->col_count[c] = 0;
      s++;
    }
    f->rank = end;
    f->last_rowsingleton = f->rank - 1;
  }
  // 8. Markowitz phase.
  if (f->rank < n) {
    Prof prof(f, 7);
    for (int k = 0; k <= n; k++) {
      cl_clear(&f->row_cheads[k]);
      cl_clear(&f->col_cheads[k]);
      f->row_cheads[k].idx = f->col_cheads[k].idx = -1;
    }
    for (int p = 0; p < n; p++) {
      f->row_cnodes[p].idx = p;
      f->col_cnodes[p].idx = p;
      f->row_cnodes[p].next = f->row_cnodes[p].prev = nullptr;
      f->col_cnodes[p].next = f->col_cnodes[p].prev = nullptr;
    }
    for (int p = 0; p < n; p++) {
      if (f->row_pos[p] < 0) {
        if (f->row_pos[p] != -5 || f->urow_len[p] < 2) {
          f->status = 1;
          f->kern_sing_rows += 1;
          f->row_pos[p] = -4;
          cl_front(&f->row_cheads[0], &f->row_cnodes[p]);
        } else {
          row_to_list(f, p);
        }
        f->row_max[p] = -1.0;
      }
      if (f->col_pos[p] < 0) {
        if (f->col_pos[p] != -5 || f->col_count[p] < 2) {
          f->status = 1;
          f->kern_sing_cols += 1;
          f->col_pos[p] = -4;
          cl_front(&f->col_cheads[0], &f->col_cnodes[p]);
        } else {
          col_to_list(f, p);
        }
        f->mark_work[p] = 0;
      }
    }
    f->cand.idx = f->cand.pos = f->cand.cost = -1;
    f->cand.next = f->cand.prev = &f->cand;
    while (f->rank < n - 1) {
      if (!cl_empty(&f->row_cheads[1])) {
        markowitz_singleton_rows(f);
        if (f->status == 2) return 2;
      } else if (!cl_empty(&f->col_cheads[1])) {
        markowitz_singleton_cols(f);
      } else {
        cl_clear(&f->cand);
        slu_pickz_pivots(f);
        if (cl_empty(&f->cand)) {
          f->status = 1;
          break;
        }
        while (!cl_empty(&f->cand)) {
          slu_cnode_t *x = f->cand.next;
          cl_remove(x);
          markowitz_pivot(f, x->idx, x->pos);
          if (f->status == 2 || f->status == 3) return f->status;
        }
        // Columns of candidates dropped from the batch go back to their lists.
        for (int t = 0; t < f->ncand_col; t++) {
          const int j = f->cand_col[t];
          if (f->col_pos[j] == -5 && !f->col_cnodes[j].next) col_to_list(f, j);
        }
        f->ncand_col = 0;
      }
    }
    if (!cl_empty(&f->row_cheads[0]) || !cl_empty(&f->col_cheads[0])) f->status = 1;
    if (f->rank < n) {
      if (f->rank == n - 1 && !cl_empty(&f->row_cheads[1]) && !cl_empty(&f->col_cheads[1])) {
        const int i = f->row_cheads[1].next->idx;
        const int j = f->col_cheads[1].next->idx;
        const int s = f->urow_start[i];
        if (f->row_pos[i] == -5 && f->col_pos[j] == -5 && f->urow_len[i] == 1 &&
            f->urow_idx[s] == j) {
          f->urow_len[i] = 0;
          f->ucol_len[j] -= 1;
          f->col_count[j] = 0;
          record_pivot(f, f->rank, i, j, f->urow_val[s]);
          f->rank += 1;
        } else {
          f->status = 1;
        }
      } else {
        f->status = 1;
      }
    }
  }
  // Rows and columns left without a pivot.
  if (f->rank < n || f->status == 1) {
    f->sing_rows = f->sing_cols = 0;
    for (int p = 0; p < n; p++) {
      if (f->row_pos[p] < 0) f->sing_row_idx[f->sing_rows++] = p;
      if (f->col_pos[p] < 0) f->sing_col_idx[f->sing_cols++] = p;
    }
    if (f->sing_rows == 0 && f->sing_cols == 0) {
      f->status = 0;
    } else {
      f->status = 1;
      return 1;
    }
  }
  if (f->status != 0) return f->status;
  // 9. L by rows.
  {
    Prof prof(f, 8);
    f->mark = f->top;
    const int tot = f->l_start[f->top];
    slu_resize_lt(f, tot);
    if (f->status == 2) return 2;
    std::memcpy(f->piv_row0, f->piv_row, sizeof(int) * (size_t)n);
    std::memcpy(f->row_pos0, f->row_pos, sizeof(int) * (size_t)n);
    for (int i = 0; i <= n; i++) f->lt_start[i] = 0;
    for (int t = 0; t < tot; t++) f->lt_start[f->l_idx[t] + 1] += 1;
    for (int i = 0; i < n; i++) f->lt_start[i + 1] += f->lt_start[i];
    if (f->lt_start[0] != 0 || f->lt_start[n] != tot) {
      f->status = 3;
      return 3;
    }
    for (int i = 0; i < n; i++) f->mark_work[i] = f->lt_start[i];
    for (int e = 0; e < f->mark; e++)
      for (int t = f->l_start[e]; t < f->l_start[e + 1]; t++) {
        const int i = f->l_idx[t];
        const int at = f->mark_work[i]++;
        f->lt_idx[at] = f->l_piv[e];
        f->lt_val[at] = f->l_val[t];
      }
    for (int i = 0; i < n; i++) {
      f->mark_work[i] = 0;
      f->row_eta[i] = -1;
    }
    for (int e = 0; e < f->mark; e++) f->row_eta[f->l_piv[e]] = e;
    f->lnnz = tot;
  }
  // 10. U by columns.
  {
    Prof prof(f, 9);
    slu_resize_uv(f);
    if (f->status == 2) return 2;
    f->umax = 0.0;
    long long un = n;
    for (int i = n - 1; i >= 0; i--) {
      const int s = f->urow_start[i];
      un += f->urow_len[i];
      for (int q = s; q < s + f->urow_len[i]; q++) {
        const int c = f->urow_idx[q];
        const double v = f->urow_val[q];
        if (f->ucol_len[c] >= f->ucol_cap[c]) {
          f->status = 3;
          return 3;
        }
        const int at = f->ucol_start[c] + f->ucol_len[c];
        f->ucol_idx[at] = i;
        f->ucol_val[at] = v;
        f->ucol_len[c] += 1;
        const double a = std::fabs(v);
        if (a > f->umax) f->umax = a;
      }
    }
    f->unnz = (int)un;
  }
  return f->status;
}

// ---------------------------------------------------------------- driver

int slu_do_factor(slu_t *slu, int *head) {
  if (!slu) return 5;
  if (!slu->datacol || (slu->n > 0 && !head)) return 3;
  if (!slu->fac) {
    slu_inv_t *f = static_cast<slu_inv_t *>(std::calloc(1, sizeof(slu_inv_t)));
    if (!f) return 2;
    f->owner = slu;
    f->n = slu->n;
    f->user = slu->user;
    f->datacol = slu->datacol;
    f->status = 5;
    f->umax = f->amax = 1.0;
    f->dmax = 0.0;
    f->dmin = 1e30;
    f->urow_grow = 5;
    f->ucol_grow = 5;
    f->l_grow = 1;
    f->ucol_cap_total = f->urow_cap_total = f->l_cap = 500;
    f->eta_cap = slu->n + (slu->max_updates > 0 ? slu->max_updates : 0);
    f->head = static_cast<int *>(std::calloc((size_t)(slu->n > 0 ? slu->n : 1), sizeof(int)));
    if (!f->head || slu_alloc_inv(f) != 0) {
      slu_dealloc_inv(f);
      return 2;
    }
    f->row_order.idx = f->col_order.idx = f->n;
    slu->fac = f;
  } else if (slu->n < 1) {
    slu->fac->status = 5;
    return 5;
  }
  slu_inv_t *fac = slu->fac;
  fac->n = slu->n;
  if (slu->n > 0) std::memcpy(fac->head, head, sizeof(int) * (size_t)slu->n);
  fac->eps_nonz = slu->eps_nonz;
  fac->eps_diag = slu->eps_diag;
  fac->eps_piv = slu->eps_pivrel;
  fac->eps_pivabs = slu->eps_pivabs;
  fac->spvtol_update = slu->spvtol_update;
  fac->spvtol_ftran = slu->spvtol_ftran;
  fac->spvtol_btran = slu->spvtol_btran;
  fac->num_candits = slu->num_candits;
  fac->print_level = slu->print_level;
  fac->mem_exp = slu->mem_exp;
  fac->update_type = slu->update_type;
  slu->min_rcond = slu->ini_rcond;
  const double rcond_prev = slu_get_rcond(slu);
  fac->mark = fac->top = 0;
  double u = slu->eps_pivcur;
  trace(slu, "\nLI: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e", slu->iter,
        slu->min_rcond, rcond_prev, slu->eps_pivcur, slu->eps_pivrel);
  if ((slu->mode & 4) && rcond_prev > 2.0 * slu->min_rcond) {
    double w = slu_step4(slu->eps_pivrel);
    while (u > w) {
      const double w2 = slu_step4(w);
      if (w2 == w) break;
      w = w2;
    }
    slu->eps_pivcur = w;
    slu->min_rcond = 2.0 * slu->ini_rcond;
    u = w;
  }
  trace(slu,
        "\nL0: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e, tot:%d, ok:%d, "
        "stab:%d",
        slu->iter, slu->min_rcond, rcond_prev, slu->eps_pivcur, slu->eps_pivrel, slu->n_tot,
        slu->n_ok, slu->n_stable);
  slu->n_loop = 0;
  double rcond = 0.0;
  for (;;) {
    fac->eps_piv = u;
    fac->status = 0;
    slu_refactor(fac);
    rcond = slu_get_rcond(slu);
    const double c1 = slu_get_condest1(slu);
    const double c4 = fac->status == 0 ? slu_get_condest4(slu) : 0.0;
    slu->n_tot++;
    slu->n_loop++;
    if (fac->status == 2) return 2;
    if (fac->status == 0) slu->n_ok++;
    trace(slu,
          "\nL%d: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e, umax:%e, "
          "rank:%d, stat:%d, cond{4,1}=%g,%e",
          slu->n_loop, slu->iter, slu->min_rcond, rcond, slu->eps_pivcur, slu->eps_pivrel,
          fac->umax, fac->rank, fac->status, c4, c1);
    if (fac->kern_sing_rows + fac->kern_sing_cols > 0 || fac->sing_rows + fac->sing_cols > 0)
      break;
    if (rcond >= slu->min_rcond) {
      slu->n_stable++;
      trace(slu,
            "\nL%d: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e, umax:%e, "
            "stat:%d (OK)",
            slu->n_loop, slu->iter, slu->min_rcond, rcond, slu->eps_pivcur, slu->eps_pivrel,
            fac->umax, fac->status);
      break;
    }
    const double R = slu->eps_pivcur;
    u = (slu->mode & 4) ? slu_step4(R) : slu_ladder(R);
    slu->eps_pivcur = u;
    if (u == R) break;
    slu->eps_pivrel = u;
    if ((slu->mode & 4) && slu->min_rcond > slu->ini_rcond) slu->min_rcond *= 0.5;
    trace(slu,
          "\nL%d: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e, umax:%e, "
          "stat:%d (LOOP)",
          slu->n_loop, slu->iter, slu->min_rcond, rcond, u, u, fac->umax, fac->status);
    if (slu->min_rcond < 1e-8) {
      trace(slu, " WARNING: min_rcond too small");
      slu->min_rcond = 1e-8;
    }
  }
  trace(slu,
        "\nL%d: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e, umax:%e, "
        "stat:%d (END)",
        slu->n_loop, slu->iter, slu->min_rcond, rcond, slu->eps_pivcur, slu->eps_pivrel,
        fac->umax, fac->status);
  if (slu->print_level == 1415) slu_disp_params(slu);
  if (fac->status == 0) slu->num_updates = 0;
  return fac->status;
}

// ---------------------------------------------------------------- heaps

void slu_push_maxh(int *heap, int *count, int v) {
  int i = (*count)++;
  while (i > 0) {
    const int p = (i - 1) / 2;
    if (heap[p] >= v) break;
    heap[i] = heap[p];
    i = p;
  }
  heap[i] = v;
}

int slu_pop_maxh(int *heap, int *count) {
  const int top = heap[0];
  const int n = --(*count);
  if (n <= 0) return top;
  const int v = heap[n];
  int i = 0;
  for (;;) {
    const int l = 2 * i + 1, r = l + 1;
    if (l >= n) break;
    int c = l;
    if (r < n && heap[r] >= heap[l]) c = r;
    if (v >= heap[c]) break;
    heap[i] = heap[c];
    i = c;
  }
  heap[i] = v;
  return top;
}

void slu_push_minh(int *heap, int *count, int v) {
  int i = (*count)++;
  while (i > 0) {
    const int p = (i - 1) / 2;
    if (heap[p] <= v) break;
    heap[i] = heap[p];
    i = p;
  }
  heap[i] = v;
}

int slu_pop_minh(int *heap, int *count) {
  const int top = heap[0];
  const int n = --(*count);
  if (n <= 0) return top;
  const int v = heap[n];
  int i = 0;
  for (;;) {
    const int l = 2 * i + 1, r = l + 1;
    if (l >= n) break;
    int c = l;
    if (r < n && heap[r] <= heap[l]) c = r;
    if (v <= heap[c]) break;
    heap[i] = heap[c];
    i = c;
  }
  heap[i] = v;
  return top;
}
