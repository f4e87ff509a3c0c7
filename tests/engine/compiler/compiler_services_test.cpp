// Compiler code and reference helpers: token look-ahead, integer constants,
// packed texts, row-name index sets, submodel set references and the
// output-operation stream.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../symtab/engine_heap_fixture.h"
#include "engine/compiler/compiler_services.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

class CompilerServices : public EngineHeap {
 protected:
  std::vector<int32_t> block(int32_t handle, int32_t from, int32_t to) {
    std::vector<int32_t> v;
    for (int32_t k = from; k <= to; ++k) v.push_back(iget(h, l, handle, k));
    return v;
  }
  void fill(int32_t *handle, const std::vector<int32_t> &v) {
    ASSERT_EQ(resize(h, l, kInt, handle, int32_t(v.size())), 0);
    for (size_t k = 0; k < v.size(); ++k) iput(h, l, *handle, int32_t(k) + 1, v[k]);
  }
  void buffer(const std::string &text) {
    std::memcpy(l->kbuf, text.data(), text.size());
    l->ndbuf = int32_t(text.size());
  }
  // The texts of the file-name part, each ended by a NUL, in a character block.
  int32_t texts(const std::vector<std::string> &parts) {
    std::string all;
    for (const auto &p : parts) all += p + std::string(1, '\0');
    int32_t hd = 0;
    EXPECT_EQ(resize(h, l, kChar, &hd, int32_t(all.size()) + 1), 0);
    std::memcpy(cblk(h, l, hd), all.data(), all.size());
    return hd;
  }
};

TEST_F(CompilerServices, TextLiteralsPackFourCharactersToAWord) {
  int32_t n = 0;
  loadstringonilist_(h, l, "", &n);
  EXPECT_EQ(l->numins, 1);
  EXPECT_EQ(iget(h, l, l->ixinst, 1), 0);
  n = 5;
  loadstringonilist_(h, l, "ABCDE", &n);
  ASSERT_EQ(l->numins, 4);
  EXPECT_EQ(iget(h, l, l->ixinst, 2), 5);
  EXPECT_EQ(iget(h, l, l->ixinst, 3), 'A' | 'B' << 8 | 'C' << 16 | 'D' << 24);
  EXPECT_EQ(iget(h, l, l->ixinst, 4) & 0xFF, 'E');
  int32_t words[3] = {'x', 0x1200 | 'y', -256 | 'z'};
  char out[3];
  n = 3;
  cunpack_(&n, words, out);
  EXPECT_EQ(std::string(out, 3), "xyz");
}

TEST_F(CompilerServices, DoubleToInt) {
  struct Case {
    double v;
    bool ok;
    int32_t i;
  } cases[] = {{7.000000001, true, 7}, {-3.5, false, -3}, {2147483641.0, false, 99}, {-2147483640.0, true, -2147483640},
               {0.0, true, 0},         {1e300, false, 99}};
  for (const auto &c : cases) {
    double v = c.v;
    int32_t i = 99;
    EXPECT_EQ(tka_true(doubletoint_(&v, &i)), c.ok) << c.v;
    EXPECT_EQ(i, c.i) << c.v;
  }
}

TEST_F(CompilerServices, FindTokenLooksAheadWithoutMoving) {
  buffer("x  @ for( i ! a comment ; @SUM(");
  int32_t at = 1, tfor = 38, tsum = 39;
  EXPECT_TRUE(tka_true(findtoken_(l, &tfor, &at)));
  EXPECT_EQ(at, 1);
  EXPECT_FALSE(tka_true(findtoken_(l, &tsum, &at)));
  at = 9;  // after "@ for(" comes "i"
  EXPECT_FALSE(tka_true(findtoken_(l, &tsum, &at)));
  at = 11;  // after "i": the comment is passed over
  EXPECT_TRUE(tka_true(findtoken_(l, &tsum, &at)));
  buffer("ENDX");
  at = 0;
  int32_t tend = 20;
  EXPECT_TRUE(tka_true(findtoken_(l, &tend, &at))) << "the next character is not examined";
}

TEST_F(CompilerServices, RowDimensionsAndIndexSets) {
  // Sets 1 S, 2 P, 3 Q primitive; 4 D over P and Q; 5 E over S alone.
  l->nsets = 5;
  fill(&l->lxstub, {1, 1, 1, 1, 3, 4});
  fill(&l->ndxstb, {2, 3, 1});
  std::vector<int32_t> sets = {1, 0, 4};
  int32_t n = 3, dims = -1, e = -1;
  getrowdim_(h, l, &n, sets.data(), &dims, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(dims, 3);
  EXPECT_EQ(block(l->nhrnamex, 1, l->nmrnamex), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_GE(l->mxrnamex, 128);
  sets = {5};
  n = 1;
  getrowdim_(h, l, &n, sets.data(), &dims, &e);
  EXPECT_EQ(dims, 1) << "one parent counts one position";
  EXPECT_EQ(block(l->nhrnamex, 1, l->nmrnamex), (std::vector<int32_t>{1, 2, 3, 1}));
}

TEST_F(CompilerServices, SubmodelSetReferences) {
  l->nsets = 3;
  int32_t outside = 0, e = 0, s2 = 2;
  recordsubmsetref_(h, l, &outside, &s2, &e);
  recordsubmsetref_(h, l, &outside, &s2, &e);
  EXPECT_EQ(e, 0);
  int32_t list = iget(h, l, l->ihhsubmsetrefs, 1);
  EXPECT_EQ(block(list, 1, 3), (std::vector<int32_t>{0, 1, 0}));
  // Sets declared since: the model's own list grows with them.
  l->nsets = 5;
  int32_t s5 = 5;
  recordsubmsetref_(h, l, &outside, &s5, &e);
  list = iget(h, l, l->ihhsubmsetrefs, 1);
  EXPECT_EQ(iget(h, l, l->ihsubmsetrefsmx, 1), 5);
  EXPECT_EQ(block(list, 1, 5), (std::vector<int32_t>{0, 1, 0, 0, 1}));
  // The first submodel (counted already while it compiles) gets a list of
  // its own, never grown.
  l->nsubmods = 1;
  int32_t inside = 1, s1 = 1;
  recordsubmsetref_(h, l, &inside, &s1, &e);
  EXPECT_EQ(e, 0);
  int32_t sub = iget(h, l, l->ihhsubmsetrefs, 2);
  ASSERT_GT(sub, 0);
  EXPECT_EQ(block(sub, 1, 5), (std::vector<int32_t>{1, 0, 0, 0, 0}));
  l->nsets = 6;
  int32_t s6 = 6;
  recordsubmsetref_(h, l, &inside, &s6, &e);
  EXPECT_EQ(iget(h, l, l->ihsubmsetrefsmx, 2), 5);
}

TEST_F(CompilerServices, OutputOperationsAndTheirFileNames) {
  int32_t op = 0;
  fill(&op, {143, 7, 9});
  int32_t n = 3, e = -1;
  addoutoptostream_(h, l, &op, &n, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(l->numoutops, 1);
  // The file-name part joins the operation's entry.
  --l->numoutops;
  int32_t none = texts({}), zero = 0;
  addtfilenametostream_(h, l, &none, &zero, &e);
  EXPECT_EQ(e, 0);
  ASSERT_EQ(l->numoutops, 1);
  EXPECT_EQ(iget(h, l, l->nhpoutops, 1), 5);
  EXPECT_EQ(block(l->nhoutcells, 1, 5), (std::vector<int32_t>{143, 7, 9, 0, 87}));

  int32_t named = texts({"a"}), one = 1;
  addtfilenametostream_(h, l, &named, &one, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(block(l->nhoutcells, 6, l->nmoutcells), (std::vector<int32_t>{97, 0, 87}));
  int32_t moded = texts({"b", "a"}), two = 2;
  addtfilenametostream_(h, l, &moded, &two, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(block(l->nhoutcells, 9, l->nmoutcells), (std::vector<int32_t>{98, 0, 97, 0}));
  EXPECT_EQ(l->numoutops, 3);
  EXPECT_EQ(iget(h, l, l->nhpoutops, 3), l->nmoutcells);

  int32_t bad = texts({"f", "wb"}), three = 3;
  addtfilenametostream_(h, l, &bad, &two, &e);
  EXPECT_EQ(e, 2) << "an access mode is one character";
  addtfilenametostream_(h, l, &bad, &three, &e);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(l->numoutops, 3);

  // Many operations: the entry list and the cells grow as needed.
  for (int k = 0; k < 100; ++k) addoutoptostream_(h, l, &op, &n, &e);
  EXPECT_EQ(l->numoutops, 103);
  EXPECT_EQ(iget(h, l, l->nhpoutops, 103), l->nmoutcells);
  EXPECT_EQ(iget(h, l, l->nhoutcells, l->nmoutcells), 9);
}

}  // namespace
