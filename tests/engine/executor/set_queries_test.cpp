// Set queries, member validation, member lookup by name, and the name and
// heap-text helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/executor/name_text.h"
#include "set_tables_fixture.h"

namespace {

using namespace tka_tab;

class SetQueries : public SetTables {
 protected:
  void SetUp() override {
    SetTables::SetUp();
    declare({{"A", {"X1", "X2", "X3"}},
             {"B", {"Y1", "Y2", "Y3", "Y4", "Y5"}},
             {"AB", {}, {1, 2}},
             {"ABA", {}, {1, 2, 1}},
             {"P", {"Y2", "ON", "off"}},
             {"PAIR", {"L", "R"}},
             {"AP", {}, {1, 6}},
             {"ABP", {}, {3, 6}}});
  }
  int32_t len(int32_t s, int32_t i) { return getdimensionlength_(h, l, &s, &i); }
};

TEST_F(SetQueries, DimensionsAndParents) {
  EXPECT_EQ(len(3, 1), 3);
  EXPECT_EQ(len(3, 2), 5);
  EXPECT_EQ(len(3, 0), -1);
  EXPECT_EQ(len(3, 3), -1);
  EXPECT_EQ(len(1, 1), 3);
  EXPECT_EQ(len(99, 1), -1);
  int32_t a = 1, ab = 3, aba = 4, b = 2, pos = -1;
  EXPECT_EQ(getsetdimension_(h, l, &a), 1);
  EXPECT_EQ(getsetdimension_(h, l, &aba), 3);
  EXPECT_TRUE(tka_true(isprim_(h, l, &a)));
  EXPECT_FALSE(tka_true(isprim_(h, l, &ab)));
  EXPECT_TRUE(tka_true(isparentofset_(h, l, &aba, &a, &pos)));
  EXPECT_EQ(pos, 1);
  EXPECT_TRUE(tka_true(isparentofset_(h, l, &aba, &b, &pos)));
  EXPECT_EQ(pos, 2);
  int32_t pair = 6;
  EXPECT_FALSE(tka_true(isparentofset_(h, l, &ab, &pair, &pos)));
  EXPECT_EQ(pos, 0);
  int32_t ap = 7, abp = 8;
  EXPECT_TRUE(tka_true(setisnx2_(h, l, &ap)));
  EXPECT_FALSE(tka_true(setisnx2_(h, l, &ab)));
  EXPECT_FALSE(tka_true(setisnx2_(h, l, &abp))) << "three indices";
}

TEST_F(SetQueries, MembersLieInTheProductOfTheParents) {
  int32_t a = 1, ab = 3, abp = 8, e = 0;
  int32_t ok[2] = {3, 5}, out[2] = {4, 1}, zero[2] = {1, 0};
  EXPECT_TRUE(tka_true(validmember2_(h, l, &ab, ok)));
  EXPECT_FALSE(tka_true(validmember2_(h, l, &ab, out)));
  EXPECT_FALSE(tka_true(validmember2_(h, l, &ab, zero)));
  int32_t m2 = 2, m4 = 4;
  EXPECT_TRUE(tka_true(validprim2_(h, l, &a, &m2)));
  EXPECT_FALSE(tka_true(validprim2_(h, l, &a, &m4)));
  // ABP over the sparse AB: only AB's listed members pass.
  int32_t t[2] = {2, 3};
  set_hash_add_member_(h, l, &ab, t, &e);
  ASSERT_EQ(e, 0);
  tka_tab::iput(h, l, l->itsdns, ab, 0);
  EXPECT_TRUE(tka_true(prntsparse_(h, l, &abp)));
  int32_t in[3] = {2, 3, 1}, notin[3] = {2, 4, 1}, badlast[3] = {2, 3, 3};
  EXPECT_TRUE(tka_true(validmember2_(h, l, &abp, in)));
  EXPECT_FALSE(tka_true(validmember2_(h, l, &abp, notin)));
  EXPECT_FALSE(tka_true(validmember2_(h, l, &abp, badlast)));
  int32_t ap = 7;
  EXPECT_FALSE(tka_true(prntsparse_(h, l, &ap)));
}

TEST_F(SetQueries, MemberLookupByName) {
  struct Case {
    std::string name;
    int32_t nsetx, want_set, want_index;
  } cases[] = {
      {"Y2", 0, 2, 2},  // in B and in P: the lower-numbered set
      {"Y2", 5, 5, 1},  {"ON", 0, 5, 2}, {"OFF", 0, 0, 0}, {"off", 0, 5, 3},
      {"X3", 2, 2, 0},  {"X3", 99, 99, 0},
  };
  for (const auto &c : cases) {
    std::string k = padded(c.name);
    int32_t set = c.nsetx, ndex = -1;
    psendx_(h, l, k.data(), &set, &ndex);
    EXPECT_EQ(ndex, c.want_index) << c.name << " in " << c.nsetx;
    EXPECT_EQ(set, c.want_set) << c.name << " in " << c.nsetx;
  }
}

TEST(NameText, FixANameCases) {
  struct Case {
    std::string in;
    bool under;
    std::string out;
    bool ok;
  } cases[] = {
      {"ab c", false, "AB_C", false}, {"ABC", false, "ABC", true},      {"1X", true, "_1X", false},
      {"1X", false, "1X", true},      {"  AB", false, "AB", true},      {std::string(70, 'Q'), false, std::string(64, 'Q'), false},
      {"A-B", false, "A_B", false},   {std::string(64, '9'), true, "_" + std::string(63, '9'), false},
  };
  for (const auto &c : cases) {
    std::string buf = c.in + std::string(80, ' ');
    int32_t n = int32_t(c.in.size());
    logical32 under = c.under ? TKA_TRUE : TKA_FALSE, ok = TKA_FALSE;
    fixaname_(buf.data(), &n, &under, &ok);
    EXPECT_EQ(buf.substr(0, size_t(n)), c.out) << c.in;
    EXPECT_EQ(tka_true(ok), c.ok) << c.in;
  }
}

class HeapText : public SetTables {
 protected:
  int32_t text(const std::string &s) {
    int32_t hd = 0;
    EXPECT_EQ(resize(h, l, kChar, &hd, int32_t(s.size()) + 1), 0);
    std::memcpy(cblk(h, l, hd), s.c_str(), s.size() + 1);
    return hd;
  }
  int32_t cmp(const std::string &a, const std::string &b) {
    int32_t x = text(a), y = text(b);
    return hstrcmpw_(h, l, &x, &y);
  }
};

TEST_F(HeapText, WildcardComparison) {
  EXPECT_EQ(cmp("abc", "A%C"), 0);
  EXPECT_EQ(cmp("AB*", "ABXYZ"), 0);
  EXPECT_EQ(cmp("AB", "ABC"), -1);
  EXPECT_EQ(cmp("ABD", "ABC"), 1);
  EXPECT_EQ(cmp("ABC", "abd"), -1);
  EXPECT_EQ(cmp("", ""), 0);
  int32_t t = text("HELLO");
  EXPECT_EQ(heapstringlength_(h, l, &t), 5);
  char c = 'q', d = '1';
  EXPECT_EQ(upper_(&c), 'Q');
  EXPECT_EQ(upper_(&d), '1');
}

TEST_F(HeapText, NameTablesBlocksAndLegends) {
  std::string table = padded("ok") + padded("") + padded("A B") + padded("FINE");
  int32_t hd = text(table), n = 4, patched = -1;
  logical32 under = TKA_FALSE, blank = TKA_FALSE;
  fixanametable_(h, l, &hd, &n, &under, &blank, &patched);
  EXPECT_TRUE(tka_true(blank));
  EXPECT_EQ(patched, 2);
  std::string after(cblk(h, l, hd), table.size());
  EXPECT_EQ(after, padded("OK") + padded("") + padded("A_B") + padded("FINE"));

  int32_t b1 = text("ABC"), b2 = text("DEFG"), n1 = 3, n2 = 4;
  EXPECT_TRUE(tka_true(appendblocks_(h, l, &b1, &n1, &b2, &n2)));
  EXPECT_EQ(n1, 7);
  EXPECT_EQ(std::string(cblk(h, l, b1), 7), "ABCDEFG");

  declare({{"S", {"S1"}, {}, 1}});
  add_name(&l->kaname, &l->nattrs, &l->mxattr, "CAPACITY10", &l->ihshattr, &l->mxhshattr);
  char legend[100];
  std::memset(legend, ' ', sizeof legend);
  int32_t attr = 1, mx = 80, at = 70;
  appendattrname_(h, l, &attr, legend, &mx, &at);
  EXPECT_EQ(at, 70) << "70 + 10 + 1 > 80";
  at = 69;
  appendattrname_(h, l, &attr, legend, &mx, &at);
  EXPECT_EQ(at, 79);
  EXPECT_EQ(std::string(legend + 69, 10), "CAPACITY10");
}

}  // namespace
