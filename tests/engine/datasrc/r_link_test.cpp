// The R link over its empty wrappers, the array reordering between R's
// column-major and the engine's row-major layout, and the name characters.
#include <gtest/gtest.h>

#include "data_model_fixture.h"
#include "engine/datasrc/r_link.h"

namespace {

using namespace tka_tab;

class RLink : public DataModel {
 protected:
  int32_t text(const std::string &s) {
    int32_t hd = 0;
    EXPECT_EQ(resize(h, l, kChar, &hd, int32_t(s.size()) + 1), 0);
    std::memcpy(cblk(h, l, hd), s.c_str(), s.size() + 1);
    return hd;
  }
  std::vector<double> reorder(std::vector<int32_t> dims, std::vector<double> v, bool rows) {
    int32_t hd = int_block(dims), hv = 0, out = 0, n = int32_t(dims.size());
    EXPECT_EQ(resize(h, l, kDouble, &hv, int32_t(v.size())), 0);
    for (size_t i = 0; i < v.size(); ++i) dput(h, l, hv, int32_t(i) + 1, v[i]);
    int32_t rc = rows ? rowmajororder_(h, l, &n, &hd, &hv, &out) : colmajororder_(h, l, &n, &hd, &hv, &out);
    EXPECT_EQ(rc, 0);
    std::vector<double> r;
    for (size_t i = 0; i < v.size(); ++i) r.push_back(dget(h, l, out, int32_t(i) + 1));
    for (int32_t *b : {&hd, &hv, &out}) rlsblk_(l, b);
    return r;
  }
};

TEST_F(RLink, ColumnMajorToRowMajorAndBack) {
  using V = std::vector<double>;
  // a b c d e f of a 2 x 3 matrix in R's order.
  EXPECT_EQ(reorder({2, 3}, {1, 2, 3, 4, 5, 6}, true), (V{1, 3, 5, 2, 4, 6}));
  EXPECT_EQ(reorder({2, 3}, {1, 3, 5, 2, 4, 6}, false), (V{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(reorder({4}, {4, 3, 2, 1}, true), (V{4, 3, 2, 1})) << "a vector stays";
  V cube(24);
  for (int i = 0; i < 24; ++i) cube[size_t(i)] = i;
  V rows = reorder({2, 3, 4}, cube, true);
  // Element (i, j, k) is at 1 + i + 2 j + 6 k in R and 1 + 12 i + 4 j + k in the engine.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 4; ++k) EXPECT_EQ(rows[size_t(12 * i + 4 * j + k)], i + 2 * j + 6 * k);
  EXPECT_EQ(reorder({2, 3, 4}, rows, false), cube);
}

TEST_F(RLink, NameCharacters) {
  struct {
    char in, out;
  } cases[] = {{'a', 'A'}, {'z', 'Z'}, {'Q', 'Q'}, {'7', '7'}, {'-', '_'}, {' ', '_'}, {'_', '_'}, {'(', '_'}};
  for (auto c : cases) {
    char k = c.in;
    EXPECT_EQ(legalchar_(&k), c.out) << c.in;
    EXPECT_EQ(k, c.out) << "the argument is changed as well";
  }
  char b = 'b', dash = '-';
  EXPECT_EQ(shiftchar_(&b), 'B');
  EXPECT_EQ(shiftchar_(&dash), '-');
}

TEST_F(RLink, EmptyWrappersEndEveryTransfer) {
  EXPECT_EQ(initr_(l), 7);
  EXPECT_EQ(l->nprteskaobj, 0);
  EXPECT_EQ(l->nprteskamod, 0);
  int32_t name = text("v"), empty = text(""), one = 1, two = 2, e = -1;
  struct Case {
    const char *what;
    int32_t lhs, nl, nr;
    std::vector<int32_t> pair;
    int32_t code;
  } cases[] = {
      {"attribute", name, 1, 1, {CAP, gnnotyprat}, 5},
      {"scalar", name, 1, 1, {Z, gnnotyprsc}, 5},
      {"set", name, 1, 1, {A, gnnotystnm}, 5},
      {"two objects", name, 1, 2, {CAP, gnnotyprat, COST, gnnotyprat}, 7},
      {"a kind without a transfer", name, 1, 1, {CAP, gnnotyduat}, 7},
      {"empty name", empty, 1, 1, {CAP, gnnotyprat}, 7},
  };
  for (const Case &c : cases) {
    int32_t lhs = c.lhs, nl = c.nl, nr = c.nr;
    int64_t used = used_words();
    rwrite_(h, l, &lhs, c.pair.data(), &nl, &nr, &e);
    EXPECT_EQ(e, c.code) << c.what;
    EXPECT_EQ(used_words(), used) << c.what;
  }
  std::vector<int32_t> obj{CAP}, type{gnstacktypeattrref};
  int32_t pass = 1, len = 1;
  rread_(h, l, obj.data(), type.data(), &one, &two, &pass, "v", &len, &e);
  EXPECT_EQ(e, 5) << "a failed call";
  type[0] = gnstacktypenumeric;
  rread_(h, l, obj.data(), type.data(), &one, &two, &pass, "v", &len, &e);
  EXPECT_EQ(e, 7);
  rlsblk_(l, &name);
  rlsblk_(l, &empty);
}

}  // namespace
