// Sparse Markowitz LU storage: the fixed blocks of the factor record, the
// growth of the row-wise and column-wise storages, the L file and L by
// rows, and the compaction of the row and column storages.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "lu/smlu_engine.h"

namespace {

// Reallocates *p to count elements; keeps the old block on failure.
template <typename T>
bool regrow(T **p, long long count) {
  if (count < 1) count = 1;
  if (count > (long long)INT_MAX) return false;
  void *q = std::realloc(*p, sizeof(T) * (size_t)count);
  if (!q) return false;
  *p = static_cast<T *>(q);
  return true;
}

template <typename T>
T *alloc_n(long long count) {
  if (count < 1) count = 1;
  return static_cast<T *>(std::calloc((size_t)count, sizeof(T)));
}

void list_remove(slu_lnode_t *x) {
  x->prev->next = x->next;
  x->next->prev = x->prev;
}

void list_append(slu_lnode_t *head, slu_lnode_t *x) {
  x->prev = head->prev;
  x->next = head;
  head->prev->next = x;
  head->prev = x;
}

// Geometric capacity need + used * grow, or -1 when it does not fit in int.
long long grown(int need, int used, int grow) {
  const long long c = (long long)need + (long long)used * grow;
  return c > (long long)INT_MAX ? -1 : c;
}

// Storage discipline shared by rows and columns.
struct Store {
  int **idx;
  double **val;  // nullptr: indices only
  int *start, *cap, *len;
  int *cap_total, *used;
  slu_lnode_t *order, *nodes;
  int n;
  int grow;
};

void pack(Store &s) {
  int b = 0;
  for (slu_lnode_t *x = s.order->next; x != s.order; x = x->next) {
    const int i = x->idx;
    if (s.start[i] != b) {
      std::memmove(*s.idx + b, *s.idx + s.start[i], sizeof(int) * (size_t)s.len[i]);
      if (s.val) std::memmove(*s.val + b, *s.val + s.start[i], sizeof(double) * (size_t)s.len[i]);
      s.start[i] = b;
    }
    s.cap[i] = s.len[i];
    b += s.len[i];
  }
  *s.used = b;
  s.cap[s.n] = 0;
}

// Compacts, then grows the capacity to need + used * grow when below it.
bool pack_and_grow(Store &s, int need) {
  pack(s);
  const long long want = grown(need, *s.used, s.grow);
  if (want < 0) return false;
  if (*s.cap_total < want) {
    if (!regrow(s.idx, want)) return false;
    if (s.val && !regrow(s.val, want)) return false;
    *s.cap_total = (int)want;
  }
  return true;
}

bool resize_one(Store &s, int i, int need) {
  if (need <= s.cap[i]) return true;
  slu_lnode_t *x = &s.nodes[i];
  if (s.order->prev == x) {
    int extra = need - s.cap[i];
    if (*s.cap_total - *s.used < extra) {
      if (!pack_and_grow(s, need)) return false;
      extra = need - s.cap[i];
    }
    *s.used += extra;
    s.cap[i] = need;
    return true;
  }
  if (*s.cap_total - *s.used < need) {
    if (!pack_and_grow(s, need)) return false;
  }
  // Move to the end; the old slots join the reservation in front.
  if (x->prev == s.order)
    s.cap[s.n] += s.cap[i];
  else
    s.cap[x->prev->idx] += s.cap[i];
  const int from = s.start[i];
  const int to = *s.used;
  std::memcpy(*s.idx + to, *s.idx + from, sizeof(int) * (size_t)s.len[i]);
  if (s.val) std::memcpy(*s.val + to, *s.val + from, sizeof(double) * (size_t)s.len[i]);
  s.start[i] = to;
  *s.used += need;
  s.cap[i] = need;
  list_remove(x);
  list_append(s.order, x);
  return true;
}

Store rows(slu_inv_t *f) {
  return Store{&f->urow_idx, &f->urow_val, f->urow_start, f->urow_cap, f->urow_len,
               &f->urow_cap_total, &f->urow_used, &f->row_order, f->row_nodes, f->n,
               f->urow_grow};
}

Store cols(slu_inv_t *f, bool with_values) {
  return Store{&f->ucol_idx, with_values ? &f->ucol_val : nullptr, f->ucol_start, f->ucol_cap,
               f->ucol_len, &f->ucol_cap_total, &f->ucol_used, &f->col_order, f->col_nodes, f->n,
               f->ucol_grow};
}

}  // namespace

int slu_alloc_inv(slu_inv_t *f) {
  const long long n = f->n < 0 ? 0 : f->n;
  f->iwork = alloc_n<int>(17 * n + 9);
  f->dwork = alloc_n<double>(3 * n);
  f->lnodes = alloc_n<slu_lnode_t>(2 * n);
  f->cnodes = alloc_n<slu_cnode_t>(4 * (n + 1));
  f->xwork = alloc_n<int>(3 * n + 2);
  if (!f->iwork || !f->dwork || !f->lnodes || !f->cnodes || !f->xwork) {
    f->status = 2;
    return 2;
  }
  // The int block without overlaps: 4n + n + (n+1) + n + (n+1) + 6(n+1) + (n+1) + n + n.
  int *p = f->iwork;
  f->row_pos = p; p += n;
  f->piv_row = p; p += n;
  f->col_pos = p; p += n;
  f->piv_col = p; p += n;
  f->piv_row0 = p; p += n;
  f->sing_col_idx = p; p += n + 1;
  f->row_pos0 = p; p += n;
  f->sing_row_idx = p; p += n + 1;
  f->urow_start = p; p += n + 1;
  f->urow_len = p; p += n + 1;
  f->urow_cap = p; p += n + 1;
  f->ucol_start = p; p += n + 1;
  f->ucol_len = p; p += n + 1;
  f->ucol_cap = p; p += n + 1;
  f->lt_start = p; p += n + 1;
  f->col_count = p; p += n;
  f->mark_work = p; p += n;
  f->inv_diag = f->dwork;
  f->dense_work = f->dwork + n;
  f->row_max = f->dwork + 2 * n;
  f->row_nodes = f->lnodes;
  f->col_nodes = f->lnodes + n;
  f->col_cnodes = f->cnodes;
  f->col_cheads = f->cnodes + (n + 1);
  f->row_cnodes = f->cnodes + 2 * (n + 1);
  f->row_cheads = f->cnodes + 3 * (n + 1);
  f->row_eta = f->xwork;
  f->heap = f->xwork + n;
  f->cand_col = f->xwork + 2 * n + 1;
  f->l_start = alloc_n<int>((long long)f->eta_cap + 1);
  f->l_piv = alloc_n<int>(f->eta_cap);
  f->l_val = alloc_n<double>(f->l_cap);
  f->l_idx = alloc_n<int>(f->l_cap);
  f->lt_val = alloc_n<double>(f->l_cap);
  f->lt_idx = alloc_n<int>(f->l_cap);
  f->urow_val = alloc_n<double>(f->urow_cap_total);
  f->urow_idx = alloc_n<int>(f->urow_cap_total);
  f->ucol_idx = alloc_n<int>(f->ucol_cap_total);
  f->ucol_val = alloc_n<double>(f->ucol_cap_total);
  if (!f->l_start || !f->l_piv || !f->l_val || !f->l_idx || !f->lt_val || !f->lt_idx ||
      !f->urow_val || !f->urow_idx || !f->ucol_idx || !f->ucol_val) {
    f->status = 2;
    return 2;
  }
  return 0;
}

void slu_dealloc_inv(slu_inv_t *f) {
  if (!f) return;
  std::free(f->iwork);
  std::free(f->dwork);
  std::free(f->lnodes);
  std::free(f->cnodes);
  std::free(f->xwork);
  std::free(f->l_start);
  std::free(f->l_piv);
  std::free(f->l_val);
  std::free(f->l_idx);
  std::free(f->lt_val);
  std::free(f->lt_idx);
  std::free(f->urow_val);
  std::free(f->urow_idx);
  std::free(f->ucol_idx);
  std::free(f->ucol_val);
  std::free(f->head);
  std::free(f);
}

void slu_resize_lu(slu_inv_t *f, int total) {
  const long long tu = (long long)total * f->urow_grow;
  const long long tc = (long long)total * f->ucol_grow;
  const long long tl = (long long)total * f->l_grow;
  if (f->urow_cap_total < tu) {
    if (!regrow(&f->urow_val, tu) || !regrow(&f->urow_idx, tu)) {
      f->status = 2;
      return;
    }
    f->urow_cap_total = (int)tu;
  }
  if (f->ucol_cap_total < tc) {
    if (!regrow(&f->ucol_idx, tc)) {
      f->status = 2;
      return;
    }
    f->ucol_cap_total = (int)tc;
  }
  if (f->l_cap < tl) {
    const long long c = tl + (long long)(0.2 * f->l_cap);
    if (!regrow(&f->l_val, c) || !regrow(&f->l_idx, c)) {
      f->status = 2;
      return;
    }
    f->l_cap = (int)c;
  }
}

void slu_resize_ll(slu_inv_t *f, int k, int pivot, int *start) {
  if (k < 0) k = 0;
  const int s = f->l_start[f->top];
  *start = s;
  if (f->top >= f->eta_cap) {
    const long long c = (long long)f->eta_cap + 100;
    if (!regrow(&f->l_start, c + 1) || !regrow(&f->l_piv, c)) {
      f->status = 2;
      return;
    }
    f->eta_cap = (int)c;
  }
  if ((long long)f->l_cap - s < k) {
    const long long c = (long long)k + s + (long long)(0.2 * f->l_cap);
    if (!regrow(&f->l_val, c) || !regrow(&f->l_idx, c)) {
      f->status = 2;
      return;
    }
    f->l_cap = (int)c;
  }
  f->l_piv[f->top] = pivot;
  f->top += 1;
  f->l_start[f->top] = s + k;
  f->l_used = f->l_start[f->top];
}

void slu_resize_lt(slu_inv_t *f, int count) {
  if (count <= 0) return;
  if (!regrow(&f->lt_val, count) || !regrow(&f->lt_idx, count)) {
    f->status = 2;
    return;
  }
  f->lt_cap = count;
}

void slu_resize_uv(slu_inv_t *f) {
  if (!regrow(&f->ucol_val, f->ucol_cap_total)) {
    f->status = 2;
    return;
  }
  for (int j = 0; j < f->n; j++) f->ucol_len[j] = 0;
}

void slu_resize_ut(slu_inv_t *f, int i, int need) {
  Store s = rows(f);
  if (!resize_one(s, i, need)) f->status = 2;
}

void slu_resize_uu(slu_inv_t *f, int j, int need) {
  Store s = cols(f, false);
  if (!resize_one(s, j, need)) f->status = 2;
}

void slu_ft_resize_uu(slu_inv_t *f, int j, int need) {
  Store s = cols(f, true);
  if (!resize_one(s, j, need)) f->status = 2;
}

void slu_pack_ut(slu_inv_t *f) {
  Store s = rows(f);
  pack(s);
}

void slu_pack_uu(slu_inv_t *f) {
  Store s = cols(f, false);
  pack(s);
}

void slu_ft_pack_uu(slu_inv_t *f) {
  Store s = cols(f, true);
  pack(s);
}
