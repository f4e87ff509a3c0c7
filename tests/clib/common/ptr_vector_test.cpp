// Pointer vector: growth, deletion with moves, shrinking and bad indices.
#include "clib/common/ptr_vector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<void *, int>> moves;
int record_move(void *item, int new_index) {
  moves.emplace_back(item, new_index);
  return 0;
}

void *item(long i) { return reinterpret_cast<void *>(i + 1); }

}  // namespace

TEST(PtrVector, GrowsByDoublingAndKeepsOrder) {
  ptr_vector_t v{};
  ASSERT_EQ(vector_init(&v, nullptr), 0);
  EXPECT_EQ(v.capacity, 4);
  EXPECT_EQ(vector_len(&v), 0);
  std::vector<int> seen_capacity;
  for (long i = 0; i < 1000; i++) {
    ASSERT_EQ(vector_add(&v, item(i)), 0);
    if (seen_capacity.empty() || seen_capacity.back() != v.capacity) seen_capacity.push_back(v.capacity);
  }
  EXPECT_EQ(seen_capacity, (std::vector<int>{4, 8, 16, 32, 64, 128, 256, 512, 1024}));
  EXPECT_EQ(vector_len(&v), 1000);
  for (long i = 0; i < 1000; i++) ASSERT_EQ(vector_get(&v, static_cast<int>(i)), item(i));
  vector_clear(&v);
}

TEST(PtrVector, OutOfRangeIndicesAreIgnored) {
  ptr_vector_t v{};
  ASSERT_EQ(vector_init(&v, nullptr), 0);
  vector_add(&v, item(0));
  vector_add(&v, item(1));
  for (int bad : {-1, 2, 100}) {
    EXPECT_EQ(vector_get(&v, bad), nullptr);
    vector_set(&v, bad, item(9));
    vector_delete(&v, bad);
  }
  EXPECT_EQ(vector_len(&v), 2);
  vector_set(&v, 1, item(7));
  EXPECT_EQ(vector_get(&v, 0), item(0));
  EXPECT_EQ(vector_get(&v, 1), item(7));
  EXPECT_EQ(vector_get(nullptr, 0), nullptr);
  EXPECT_EQ(vector_len(nullptr), 0);
  vector_clear(&v);
}

TEST(PtrVector, DeleteMovesFollowingItemsAndReportsThem) {
  ptr_vector_t v{};
  ASSERT_EQ(vector_init(&v, record_move), 0);
  for (long i = 0; i < 3; i++) vector_add(&v, item(i));
  moves.clear();
  vector_delete(&v, 0);
  EXPECT_EQ(moves, (std::vector<std::pair<void *, int>>{{item(1), 0}, {item(2), 1}}));
  EXPECT_EQ(vector_len(&v), 2);
  EXPECT_EQ(vector_get(&v, 0), item(1));
  EXPECT_EQ(vector_get(&v, 1), item(2));
  EXPECT_EQ(v.items[2], nullptr);
  moves.clear();
  vector_delete(&v, 1);  // the last item: nothing moves
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(vector_len(&v), 1);
  vector_clear(&v);
}

TEST(PtrVector, ShrinksWhenAQuarterIsInUse) {
  ptr_vector_t v{};
  ASSERT_EQ(vector_init(&v, nullptr), 0);
  for (long i = 0; i < 9; i++) vector_add(&v, item(i));
  ASSERT_EQ(v.capacity, 16);
  for (int k = 0; k < 4; k++) vector_delete(&v, 0);  // 5 items left, 16 slots
  EXPECT_EQ(v.capacity, 16);
  vector_delete(&v, 0);  // 4 = 16/4
  EXPECT_EQ(v.capacity, 8);
  EXPECT_EQ(vector_len(&v), 4);
  for (int i = 0; i < 4; i++) EXPECT_EQ(vector_get(&v, i), item(i + 5));
  // Deleting down to nothing never shrinks below use.
  while (vector_len(&v) > 0) vector_delete(&v, vector_len(&v) - 1);
  EXPECT_GE(v.capacity, 1);
  vector_clear(&v);
}

TEST(PtrVector, ClearedVectorCanGrowAgainAndFreeResetsTheHandle) {
  auto *v = static_cast<ptr_vector_t *>(std::calloc(1, sizeof(ptr_vector_t)));
  ASSERT_EQ(vector_init(v, record_move), 0);
  vector_add(v, item(0));
  vector_clear(v);
  EXPECT_EQ(v->items, nullptr);
  EXPECT_EQ(v->capacity, 0);
  EXPECT_EQ(v->count, 0);
  EXPECT_EQ(v->on_move, record_move);
  for (long i = 0; i < 6; i++) ASSERT_EQ(vector_add(v, item(i)), 0);
  EXPECT_EQ(vector_get(v, 5), item(5));
  vector_free(&v);
  EXPECT_EQ(v, nullptr);
  vector_free(&v);  // nothing happens
}
