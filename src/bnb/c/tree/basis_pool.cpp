// Basis pool: bit and list record forms, slot recycling and compaction.
#include "bnb/c/tree/basis_pool.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bnb/c/bnb_alloc.h"
#include "clib/base/model.h"

static constexpr int kMaxInt = 2147483647;

int node_create_BasicPool(bnb_basis_pool_t *pool, int slots, int n, int h, int reserve) {
  std::memset(pool, 0, sizeof(*pool));
  long long R = (long long)h + reserve;
  if (R > kMaxInt) R = kMaxInt;
  long long P = ((long long)n / 4 + R / 8 + 3) / 4;
  long long L = (long long)h + 2 + ((long long)n - h) / 100;
  if ((long long)n + 2 < std::min(L, P)) {
    pool->list_mode = 2;
    L = (long long)n + 2;
  }
  pool->row_capacity = (int32_t)R;
  if (P < L) {
    pool->bit_form = 1;
    long long bytes = ((long long)n + 3) / 4 + (R + 7) / 8 + 1;
    if (bytes > kMaxInt) return 2001;
    pool->bit_slot_bytes = (int32_t)bytes;
    if (slots <= 0) return 0;
    pool->bits = static_cast<uint8_t *>(bnb_calloc((size_t)slots, (size_t)bytes));
    pool->bit_free = static_cast<int32_t *>(bnb_calloc((size_t)slots, sizeof(int32_t)));
    pool->bit_rows = static_cast<int32_t *>(bnb_calloc((size_t)slots, sizeof(int32_t)));
    if (!pool->bits || !pool->bit_free || !pool->bit_rows) {
      node_destroy_BasicPool(pool);
      return 2001;
    }
    pool->bit_slots = slots;
    return 0;
  }
  if (slots <= 0) return 0;
  long long cap = (long long)slots * (P > 0 ? P : 1);
  if (cap >= kMaxInt) cap = kMaxInt - 1;
  pool->store = static_cast<int32_t *>(bnb_calloc((size_t)cap + 1, sizeof(int32_t)));
  pool->slot_table = static_cast<int32_t *>(bnb_calloc(2 * (size_t)slots, sizeof(int32_t)));
  pool->list_free = static_cast<int32_t *>(bnb_calloc(2 * (size_t)slots, sizeof(int32_t)));
  pool->use_counts = static_cast<uint8_t *>(bnb_calloc((size_t)slots, 1));
  if (!pool->store || !pool->slot_table || !pool->list_free || !pool->use_counts) {
    node_destroy_BasicPool(pool);
    return 2001;
  }
  pool->list_slots = slots;
  pool->store_capacity = (int32_t)cap;
  return 0;
}

void node_destroy_BasicPool(bnb_basis_pool_t *pool) {
  std::free(pool->bits);
  std::free(pool->bit_free);
  std::free(pool->bit_rows);
  std::free(pool->store);
  std::free(pool->slot_table);
  std::free(pool->list_free);
  std::free(pool->use_counts);
  pool->bits = nullptr;
  pool->bit_free = pool->bit_rows = pool->store = pool->slot_table = pool->list_free = nullptr;
  pool->use_counts = nullptr;
  pool->bit_slots = pool->list_slots = 0;
  pool->bit_used = pool->list_used = pool->bit_free_count = pool->list_free_count = 0;
  pool->store_capacity = pool->store_used = pool->free_ints = 0;
}

template <class T>
static bool grow_array(T *&a, size_t count) {
  T *p = static_cast<T *>(bnb_realloc(a, count * sizeof(T)));
  if (!p) return false;
  a = p;
  return true;
}

static int bit_get_free(bnb_basis_pool_t *pool, int growth) {
  if (pool->bit_free_count > 0) return pool->bit_free[--pool->bit_free_count];
  if (pool->bit_used < pool->bit_slots) return pool->bit_used++;
  if (growth == 0) return -1;
  long long add = growth == 1 ? pool->bit_slots : growth;
  if (add < 1) add = 1;
  long long ns = pool->bit_slots + add;
  if (ns > kMaxInt) return -1;
  // Grow all three arrays before publishing the new slot count.
  uint8_t *bits = static_cast<uint8_t *>(
      bnb_realloc(pool->bits, (size_t)ns * (size_t)pool->bit_slot_bytes));
  if (!bits) return -1;
  pool->bits = bits;
  if (!grow_array(pool->bit_free, (size_t)ns) || !grow_array(pool->bit_rows, (size_t)ns))
    return -1;
  pool->bit_slots = (int32_t)ns;
  return pool->bit_used++;
}

// Gives up the storage of every free slot and moves the records in use down
// to lie one after another from offset 0.
static void list_compact(bnb_basis_pool_t *pool) {
  std::vector<char> is_free(pool->list_slots, 0);
  for (int e = 0; e < pool->list_free_count; e++) {
    int v = pool->list_free[e];
    int s = v >= 0 ? v : ~v;
    is_free[s] = 1;
    pool->slot_table[2 * s + 1] = 0;
    pool->list_free[e] = ~s;
  }
  std::vector<int> used;
  for (int s = 0; s < pool->list_used; s++)
    if (!is_free[s]) used.push_back(s);
  std::sort(used.begin(), used.end(),
            [&](int a, int b) { return pool->slot_table[2 * a] < pool->slot_table[2 * b]; });
  int at = 0;
  for (int s : used) {
    int off = pool->slot_table[2 * s], len = pool->slot_table[2 * s + 1];
    if (off != at) std::memmove(pool->store + at, pool->store + off, (size_t)len * sizeof(int32_t));
    pool->slot_table[2 * s] = at;
    at += len;
  }
  pool->store_used = at;
  pool->free_ints = 0;
}

static int list_get_free(bnb_basis_pool_t *pool, int k, int growth) {
  // Best fit among freed slots that kept their storage.
  int best = -1;
  for (int e = 0; e < pool->list_free_count; e++) {
    int v = pool->list_free[e];
    if (v < 0) continue;
    int len = pool->slot_table[2 * v + 1];
    if (len >= k && (best < 0 || len < pool->slot_table[2 * pool->list_free[best] + 1])) best = e;
  }
  if (best >= 0) {
    int s = pool->list_free[best];
    pool->list_free[best] = pool->list_free[--pool->list_free_count];
    pool->free_ints -= k;
    return s;
  }
  auto bare_entry = [&]() {
    for (int e = 0; e < pool->list_free_count; e++)
      if (pool->list_free[e] < 0) return e;
    return -1;
  };
  if ((long long)pool->store_used + k > pool->store_capacity ||
      (pool->list_used >= pool->list_slots && bare_entry() < 0)) {
    if (pool->list_free_count >= 11 || pool->free_ints > 1000) list_compact(pool);
  }
  for (;;) {
    if ((long long)pool->store_used + k <= pool->store_capacity) {
      int e = bare_entry(), s;
      if (e >= 0) {
        s = ~pool->list_free[e];
        pool->list_free[e] = pool->list_free[--pool->list_free_count];
      } else {
        if (pool->list_used >= pool->list_slots) {
          long long ns = 2LL * (pool->list_slots > 0 ? pool->list_slots : 1);
          if (ns > kMaxInt / 2) return -1;
          if (!grow_array(pool->slot_table, 2 * (size_t)ns) ||
              !grow_array(pool->list_free, 2 * (size_t)ns) ||
              !grow_array(pool->use_counts, (size_t)ns))
            return -1;
          pool->list_slots = (int32_t)ns;
        }
        s = pool->list_used++;
      }
      pool->slot_table[2 * s] = pool->store_used;
      pool->slot_table[2 * s + 1] = k;
      pool->use_counts[s] = 0;
      pool->store_used += k;
      return s;
    }
    if (growth == 0) return -1;
    long long nc = 2LL * (pool->store_capacity > 0 ? pool->store_capacity : 1);
    while (nc < (long long)pool->store_used + k) nc *= 2;
    if (nc >= kMaxInt) return -1;
    if (!grow_array(pool->store, (size_t)nc + 1)) return -1;
    pool->store_capacity = (int32_t)nc;
  }
}

int node_get_free_basic(bnb_basis_pool_t *pool, int ints, int growth) {
  return pool->bit_form ? bit_get_free(pool, growth) : list_get_free(pool, ints, growth);
}

void node_make_basic_free(bnb_basis_pool_t *pool, int slot) {
  if (slot < 0) return;
  if (pool->bit_form) {
    pool->bit_free[pool->bit_free_count++] = slot;
  } else {
    pool->list_free[pool->list_free_count++] = slot;
    pool->free_ints += pool->slot_table[2 * slot + 1];
  }
}

static inline uint8_t *bit_record(bnb_basis_pool_t *pool, int slot) {
  return pool->bits + (size_t)slot * (size_t)pool->bit_slot_bytes;
}

static inline bool at_default(int status, int mode) { return status == (mode == 0 ? -2 : -1); }

int node_basic_record_length(const bnb_basis_pool_t *pool, const int *cstat, const int *rstat,
                             int rows, int n, int mode) {
  long long len = 2;
  if (pool->list_mode == 2) {
    for (int j = 0; j < n; j++) len += cstat[j] < 0;
    for (int i = 0; i < rows; i++) len += rstat[i] < 0;
  } else {
    len += rows;
    for (int j = 0; j < n; j++) len += cstat[j] < 0 && !at_default(cstat[j], mode);
  }
  return len > kMaxInt ? kMaxInt : (int)len;
}

static int bit_pack(bnb_basis_pool_t *pool, int slot, const int *cstat, const int *rstat,
                    int rows, int n) {
  uint8_t *rec = bit_record(pool, slot);
  std::memset(rec, 0, (size_t)pool->bit_slot_bytes);
  pool->bit_rows[slot] = rows;
  long long basic = 0;
  for (int k = 0; k < n; k++) {
    int s = cstat[k], code = s >= 0 ? 1 : s == -1 ? 0 : s == -2 ? 2 : 3;
    basic += code == 1;
    rec[1 + k / 4] |= (uint8_t)(code << (2 * (k % 4)));
  }
  uint8_t *rb = rec + 1 + (n + 3) / 4;
  int R = pool->row_capacity;
  for (int i = 0; i < R; i++)
    if (i >= rows || rstat[i] >= 0) {
      rb[i / 8] |= (uint8_t)(1u << (i % 8));
      basic++;
    }
  return basic != R;
}

// The list-form consistency failures: the notice is printed and the basis
// refused with 2015 (internal error) instead of ending the process.
static int short_slot_fault(int length, int cap) {
  std::printf("\n fatal fault in basic pack2 nnz=%u num_ints=%u ", (unsigned)cap, (unsigned)length);
  return 2015;
}
static int entries_fault(long long entries, int length) {
  std::printf("\n fatal fault 2 in basic pack2 nnz=%u!=num_ints-2=%u", (unsigned)entries,
              (unsigned)(length - 2));
  return 2015;
}

static int list_pack(bnb_basis_pool_t *pool, int slot, const int *cstat, const int *rstat,
                     int rows, int n, int length, int mode) {
  if (slot < 0 || slot >= pool->list_used) return short_slot_fault(length, 0);
  int off = pool->slot_table[2 * slot], cap = pool->slot_table[2 * slot + 1];
  if (length < 2 || cap < length)
    return short_slot_fault(length, cap);
  int needed = node_basic_record_length(pool, cstat, rstat, rows, n, mode);
  if (needed != length) return entries_fault(needed - 2, length);
  int32_t *rec = pool->store + off;
  int m2 = pool->list_mode == 2;
  rec[0] = (!m2 && mode == 1) ? -length : length;
  rec[1] = rows;
  int32_t *e = rec + 2;
  if (m2) {
    for (int j = 0; j < n; j++) {
      int s = cstat[j];
      if (s == -1) *e++ = j;
      else if (s == -2) *e++ = ~(n + j);
      else if (s < 0) *e++ = ~j;
    }
    for (int i = 0; i < rows; i++)
      if (rstat[i] < 0) *e++ = n + i;
  } else {
    // Basic entries by their position in the basis; every position once.
    for (int p = 0; p < rows; p++) e[p] = -1;
    auto place = [&](int p, int v) {
      if (p >= rows || e[p] != -1) return false;
      e[p] = v;
      return true;
    };
    for (int j = 0; j < n; j++)
      if (cstat[j] >= 0 && !place(cstat[j], j)) return entries_fault(-1, length);
    for (int i = 0; i < rows; i++)
      if (rstat[i] >= 0 && !place(rstat[i], n + i))
        return entries_fault(-1, length);
    for (int p = 0; p < rows; p++)
      if (e[p] == -1) return entries_fault(-1, length);
    e += rows;
    for (int j = 0; j < n; j++) {
      int s = cstat[j];
      if (s < 0 && !at_default(s, mode)) *e++ = (s == -1 || s == -2) ? j : ~j;
    }
  }
  pool->use_counts[slot] = 0;
  return 0;
}

int node_pack_basic(bnb_basis_pool_t *pool, int slot, const int *cstat, const int *rstat,
                    int rows, int n, int length, int mode) {
  if (pool->bit_form) {
    if (slot < 0 || slot >= pool->bit_slots) return 2015;
    return bit_pack(pool, slot, cstat, rstat, rows, n);
  }
  return list_pack(pool, slot, cstat, rstat, rows, n, length, mode);
}

// Status of a column stored as "other nonbasic": free when both of its
// bounds are infinite in the model, else superbasic; free without a model.
static int other_status(const VXmodel *model, int j) {
  if (!model || !model->lower || !model->upper) return -3;
  return (model->lower[j] <= -1e30 && model->upper[j] >= 1e30) ? -3 : -4;
}

int node_unpack_basic(bnb_basis_pool_t *pool, int slot, int *cstat, int *rstat, int rows, int n,
                      int *packed_rows, const VXmodel *model) {
  if (pool->bit_form) {
    const uint8_t *rec = bit_record(pool, slot);
    int basic = 0;
    for (int k = 0; k < n; k++) {
      int code = (rec[1 + k / 4] >> (2 * (k % 4))) & 3;
      cstat[k] = code == 1 ? 0 : code == 2 ? -2 : code == 0 ? -1 : other_status(model, k);
      basic += code == 1;
    }
    const uint8_t *rb = rec + 1 + (n + 3) / 4;
    for (int i = 0; i < rows; i++) {
      bool b = i < pool->row_capacity && ((rb[i / 8] >> (i % 8)) & 1);
      rstat[i] = b ? 0 : -1;
      basic += b;
    }
    if (packed_rows) *packed_rows = pool->bit_rows[slot];
    if (basic < rows) std::printf("\n fault in unpack1 ib=%u n_cons=%u\n", (unsigned)basic, (unsigned)rows);
    return basic == rows;
  }
  const int32_t *rec = pool->store + pool->slot_table[2 * slot];
  int length = rec[0] < 0 ? -rec[0] : rec[0], h = rec[1];
  if (packed_rows) *packed_rows = h;
  const int32_t *e = rec + 2, *end = rec + length;
  for (int i = h; i < rows; i++) rstat[i] = 0;
  int hr = h < rows ? h : rows;
  if (pool->list_mode == 2) {
    for (int j = 0; j < n; j++) cstat[j] = 0;
    for (int i = 0; i < hr; i++) rstat[i] = 0;
    for (; e < end; e++) {
      int v = *e;
      if (v >= n) {
        if (v - n < rows) rstat[v - n] = -1;
      } else if (v >= 0) {
        cstat[v] = -1;
      } else if (~v < n) {
        cstat[~v] = -3;
      } else {
        cstat[~v - n] = -2;
      }
    }
    return 1;
  }
  int mode = rec[0] < 0 ? 1 : 0;
  for (int j = 0; j < n; j++) cstat[j] = mode == 0 ? -2 : -1;
  for (int i = 0; i < hr; i++) rstat[i] = -1;
  for (int p = 0; p < h && e < end; p++, e++) {
    int v = *e;
    if (v >= n) {
      if (v - n < rows) rstat[v - n] = p;
    } else if (v >= 0) {
      cstat[v] = p;
    }
  }
  for (; e < end; e++) {
    int v = *e;
    if (v >= 0)
      cstat[v] = mode == 0 ? -1 : -2;
    else
      cstat[~v] = other_status(model, ~v);
  }
  return 1;
}

void node_inc_usebasic(bnb_basis_pool_t *pool, int slot) {
  if (slot < 0) return;
  if (pool->bit_form)
    bit_record(pool, slot)[0]++;
  else
    pool->use_counts[slot]++;
}

void node_dec_usebasic(bnb_basis_pool_t *pool, int slot) {
  if (slot < 0) return;
  if (pool->bit_form)
    bit_record(pool, slot)[0]--;
  else
    pool->use_counts[slot]--;
}

int node_usebasic(const bnb_basis_pool_t *pool, int slot) {
  if (slot < 0) return -1;
  if (pool->bit_form) return pool->bits[(size_t)slot * (size_t)pool->bit_slot_bytes];
  return pool->use_counts[slot];
}
