// Basis pool: choice of form, the record layouts, round trips in every form,
// slot reuse and compaction, and the refused inconsistent list records.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/tree/basis_pool.h"

namespace {

struct BasisPool {
  bnb_basis_pool_t pool;
  BasisPool(int slots, int n, int h, int t) {
    EXPECT_EQ(node_create_BasicPool(&pool, slots, n, h, t), 0);
  }
  ~BasisPool() { node_destroy_BasicPool(&pool); }
  // Stores a basis, returning its slot.
  int Store(const std::vector<int> &c, const std::vector<int> &r, int mode = 0) {
    int n = (int)c.size(), rows = (int)r.size();
    int len = node_basic_record_length(&pool, c.data(), r.data(), rows, n, mode);
    int slot = node_get_free_basic(&pool, len, 1);
    EXPECT_GE(slot, 0);
    EXPECT_EQ(node_pack_basic(&pool, slot, c.data(), r.data(), rows, n, len, mode), 0);
    return slot;
  }
};

TEST(BasisPoolTest, FormChoice) {
  const struct {
    int n, h, t, bit_form, list_mode;
  } rows[] = {{1000, 1000, 0, 1, 0}, {10, 1000, 0, 0, 2}, {100000, 10, 0, 0, 0}};
  for (const auto &r : rows) {
    BasisPool p(4, r.n, r.h, r.t);
    EXPECT_EQ(p.pool.bit_form, r.bit_form) << r.n << " " << r.h;
    EXPECT_EQ(p.pool.list_mode, r.list_mode) << r.n << " " << r.h;
  }
}

TEST(BasisPoolTest, BitRecordLayout) {
  BasisPool p(2, 5, 3, 0);
  ASSERT_EQ(p.pool.bit_form, 1);
  EXPECT_EQ(p.pool.bit_slot_bytes, 2 + 1 + 1);
  std::vector<int> c{0, -1, -2, -3, 7}, r{-1, -1, 1};
  int slot = node_get_free_basic(&p.pool, 0, 0);
  EXPECT_EQ(node_pack_basic(&p.pool, slot, c.data(), r.data(), 3, 5, 0, 0), 0);  // 3 basic
  const uint8_t *rec = p.pool.bits + slot * p.pool.bit_slot_bytes;
  EXPECT_EQ(rec[1], 1 | 0 << 2 | 2 << 4 | 3 << 6);
  EXPECT_EQ(rec[2] & 3, 1);
  EXPECT_EQ(rec[3], 0b100);
  r[2] = -1;
  EXPECT_EQ(node_pack_basic(&p.pool, slot, c.data(), r.data(), 3, 5, 0, 0), 1);  // 2 basic
}

// A basis packed with 3 rows and unpacked with 5: the new rows are basic.
TEST(BasisPoolTest, NewRowsUnpackBasic) {
  const struct {
    int n, h, t;
  } forms[] = {{4, 3, 2}, {100000, 3, 2}, {2, 1000, 0}};
  for (const auto &f : forms) {
    BasisPool p(2, f.n, f.h, f.t);
    std::vector<int> c(f.n, -1), r(3, -1);
    c[0] = 0, c[1] = 1, r[2] = 2;
    if (f.n > 1000) c[5] = -2;  // list mode 0 with a listed column
    int slot = p.Store(c, r);
    std::vector<int> c2(f.n), r2(5, 9);
    int packed = -1;
    EXPECT_EQ(node_unpack_basic(&p.pool, slot, c2.data(), r2.data(), 5, f.n, &packed, nullptr), 1);
    EXPECT_EQ(packed, 3);
    EXPECT_EQ(r2[3], 0);
    EXPECT_EQ(r2[4], 0);
    EXPECT_EQ(r2[0], -1);
    EXPECT_GE(r2[2], 0);
  }
}

TEST(BasisPoolTest, DefaultBoundColumnsAreNotStored) {
  BasisPool p(2, 100000, 2, 0);
  ASSERT_EQ(p.pool.bit_form, 0);
  std::vector<int> c(100000, -2), r{1, -1};
  c[7] = 0, c[8] = -1, c[9] = -3;
  int len = node_basic_record_length(&p.pool, c.data(), r.data(), 2, 100000, 0);
  EXPECT_EQ(len, 2 + 2 + 2);  // two basic entries, column 8 and column 9
  int slot = p.Store(c, r);
  std::vector<int> c2(100000), r2(2);
  ASSERT_EQ(node_unpack_basic(&p.pool, slot, c2.data(), r2.data(), 2, 100000, nullptr, nullptr), 1);
  EXPECT_EQ(c2[0], -2);
  EXPECT_EQ(c2, c);
  EXPECT_EQ(r2, r);
}

// Random bases survive a pack and unpack unchanged in every form (basic
// positions are kept by the basic-list forms, reported as 0 by the others).
TEST(BasisPoolTest, RandomRoundTrips) {
  const struct {
    int n, h, mode;
  } forms[] = {{40, 30, 0}, {3000, 20, 0}, {3000, 20, 1}, {5, 400, 0}};
  for (const auto &f : forms) {
    BasisPool p(3, f.n, f.h, 0);
    bool keeps_positions = !p.pool.bit_form && p.pool.list_mode != 2;
    for (unsigned seed = 1; seed <= 25; seed++) {
      std::mt19937 rng(seed);
      std::vector<int> vars(f.n + f.h);
      std::iota(vars.begin(), vars.end(), 0);
      std::shuffle(vars.begin(), vars.end(), rng);
      std::vector<int> c(f.n), r(f.h, -1);
      for (int j = 0; j < f.n; j++) c[j] = -1 - (int)(rng() % 3);
      for (int p0 = 0; p0 < f.h; p0++) {
        int v = vars[p0];
        (v < f.n ? c[v] : r[v - f.n]) = p0;
      }
      int slot = p.Store(c, r, f.mode);
      std::vector<int> c2(f.n), r2(f.h);
      ASSERT_EQ(node_unpack_basic(&p.pool, slot, c2.data(), r2.data(), f.h, f.n, nullptr, nullptr),
                1);
      for (int j = 0; j < f.n; j++)
        ASSERT_EQ(c2[j], keeps_positions || c[j] < 0 ? c[j] : 0) << f.n << " seed " << seed;
      for (int i = 0; i < f.h; i++)
        ASSERT_EQ(r2[i], keeps_positions || r[i] < 0 ? r[i] : 0) << f.n << " seed " << seed;
      node_make_basic_free(&p.pool, slot);
    }
  }
}

TEST(BasisPoolTest, OtherNonbasicReadsTheModelBounds) {
  // Covered without a model: code 3 is free.
  BasisPool p(1, 4, 2, 0);
  ASSERT_EQ(p.pool.bit_form, 1);
  std::vector<int> c{-4, 0, 1, -1}, r{-1, -1};
  int slot = p.Store(c, r);
  std::vector<int> c2(4), r2(2);
  EXPECT_EQ(node_unpack_basic(&p.pool, slot, c2.data(), r2.data(), 2, 4, nullptr, nullptr), 1);
  EXPECT_EQ(c2[0], -3);
}

TEST(BasisPoolTest, FreedListSlotIsReusedByBestFit) {
  BasisPool p(4, 100000, 10, 0);
  ASSERT_EQ(p.pool.bit_form, 0);
  int a = node_get_free_basic(&p.pool, 40, 1);
  int b = node_get_free_basic(&p.pool, 60, 1);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  node_make_basic_free(&p.pool, b);
  node_make_basic_free(&p.pool, a);
  EXPECT_EQ(p.pool.free_ints, 100);
  EXPECT_EQ(node_get_free_basic(&p.pool, 30, 1), a);  // 40 fits better than 60
  EXPECT_EQ(node_get_free_basic(&p.pool, 50, 1), b);
  int c = node_get_free_basic(&p.pool, 50, 1);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
}

TEST(BasisPoolTest, CompactionKeepsRecordsInUse) {
  BasisPool p(4, 100000, 2, 0);
  std::vector<int> c(100000, -2), r{1, -1};
  c[3] = 0;
  c[4] = -1;
  std::vector<int> free_slots;
  for (int k = 0; k < 12; k++) free_slots.push_back(node_get_free_basic(&p.pool, 50, 1));
  int keep = p.Store(c, r);
  for (int s : free_slots) node_make_basic_free(&p.pool, s);
  // No best fit for this size, the tail is full: the free storage goes.
  int cap = p.pool.store_capacity;
  int big = node_get_free_basic(&p.pool, cap - 5 - p.pool.store_used + 50, 0);
  EXPECT_GE(big, 0);
  EXPECT_EQ(p.pool.free_ints, 0);
  EXPECT_EQ(p.pool.slot_table[2 * keep], 0);
  std::vector<int> c2(100000), r2(2);
  ASSERT_EQ(node_unpack_basic(&p.pool, keep, c2.data(), r2.data(), 2, 100000, nullptr, nullptr), 1);
  EXPECT_EQ(c2, c);
  EXPECT_EQ(r2, r);
}

TEST(BasisPoolTest, UseCounts) {
  for (int n : {5, 100000}) {
    BasisPool p(2, n, 3, 0);
    EXPECT_EQ(node_usebasic(&p.pool, -1), -1);
    node_inc_usebasic(&p.pool, -1);
    std::vector<int> c(n, -2), r{0, 1, 2};
    int len = node_basic_record_length(&p.pool, c.data(), r.data(), 3, n, 0);
    int s = node_get_free_basic(&p.pool, len, 1);
    ASSERT_EQ(node_pack_basic(&p.pool, s, c.data(), r.data(), 3, n, len, 0), 0);
    EXPECT_EQ(node_usebasic(&p.pool, s), 0);
    node_inc_usebasic(&p.pool, s);
    node_inc_usebasic(&p.pool, s);
    node_dec_usebasic(&p.pool, s);
    EXPECT_EQ(node_usebasic(&p.pool, s), 1);
  }
}

// An inconsistent list record is refused with 2015; the process goes on.
TEST(BasisPoolTest, InconsistentListRecordReturnsInternalError) {
  BasisPool p(2, 100000, 2, 0);
  std::vector<int> c(100000, -2), r{1, -1};
  c[3] = 0;
  int len = node_basic_record_length(&p.pool, c.data(), r.data(), 2, 100000, 0);
  int slot = node_get_free_basic(&p.pool, len - 1, 1);
  EXPECT_EQ(node_pack_basic(&p.pool, slot, c.data(), r.data(), 2, 100000, len, 0), 2015);
  int slot2 = node_get_free_basic(&p.pool, len + 1, 1);
  EXPECT_EQ(node_pack_basic(&p.pool, slot2, c.data(), r.data(), 2, 100000, len + 1, 0), 2015);
  r[1] = 1;  // two entries at position 1, none at 0
  EXPECT_EQ(node_pack_basic(&p.pool, slot2, c.data(), r.data(), 2, 100000, len, 0), 2015);
}

TEST(BasisPoolTest, AllocationFailures) {
  bnb_basis_pool_t q;
  for (long k = 1; k <= 4; k++) {
    vxi_bnb_fail_alloc_after(k);
    EXPECT_EQ(node_create_BasicPool(&q, 8, 100000, 10, 0), 2001) << k;
    vxi_bnb_fail_alloc_after(0);
    EXPECT_EQ(q.store, nullptr);
    EXPECT_EQ(q.slot_table, nullptr);
    EXPECT_EQ(q.use_counts, nullptr);
  }
  vxi_bnb_fail_alloc_after(2);
  EXPECT_EQ(node_create_BasicPool(&q, 8, 40, 30, 0), 2001);
  vxi_bnb_fail_alloc_after(0);
  EXPECT_EQ(q.bits, nullptr);

  BasisPool bit(1, 40, 30, 0);
  EXPECT_EQ(node_get_free_basic(&bit.pool, 0, 0), 0);
  EXPECT_EQ(node_get_free_basic(&bit.pool, 0, 0), -1);  // growth forbidden
  vxi_bnb_fail_alloc_after(1);
  EXPECT_EQ(node_get_free_basic(&bit.pool, 0, 1), -1);
  vxi_bnb_fail_alloc_after(0);
  EXPECT_EQ(bit.pool.bit_slots, 1);
  EXPECT_EQ(node_get_free_basic(&bit.pool, 0, 1), 1);
  EXPECT_EQ(bit.pool.bit_slots, 2);

  BasisPool list(1, 100000, 10, 0);
  int cap = list.pool.store_capacity;
  vxi_bnb_fail_alloc_after(1);
  EXPECT_EQ(node_get_free_basic(&list.pool, cap + 1, 1), -1);
  vxi_bnb_fail_alloc_after(0);
  EXPECT_EQ(list.pool.store_capacity, cap);
  EXPECT_GE(node_get_free_basic(&list.pool, cap + 1, 1), 0);
}

}  // namespace
