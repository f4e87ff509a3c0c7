// Member lists of primitive sets: patterns, default members, packing, the
// duplicate-member check and printable member names.
#include <gtest/gtest.h>

#include <cstring>

#include "../executor/set_tables_fixture.h"
#include "engine/compiler/set_members.h"
#include "engine/tka_tables.h"

namespace {

using namespace tka_tab;

class SetMembers : public SetTables {
 protected:
  std::vector<std::string> names(int32_t s) {
    std::vector<std::string> out;
    for (int32_t k = 0; k < get(l->ihsmnmems, s); ++k) {
      const char *n = cblk(h, l, l->kpname) + int64_t(get(l->inxntr, s) + k - 1) * 64;
      out.emplace_back(n, size_t(trimmed_length(n, 64)));
    }
    return out;
  }
  int32_t iterate(int32_t s, const std::string &first, const std::string &last, int32_t added = 0,
                  std::string *tail = nullptr) {
    char knm2[800];
    std::memset(knm2, ' ', sizeof knm2);
    std::memcpy(knm2, last.data(), last.size());
    int32_t n1 = int32_t(first.size()), n2 = int32_t(last.size()), e = -1;
    iterateset_(h, l, &s, &added, first.data(), &n1, knm2, &n2, &e);
    if (tail != nullptr && e == 0) *tail = std::string(knm2, strnlen(knm2, sizeof knm2));
    return e;
  }
};

TEST_F(SetMembers, PatternsExpandToTheirMembers) {
  struct Case {
    std::string first, last;
    int32_t nerr;
    std::vector<std::string> want;
  } cases[] = {
      {"A1", "A10", 0, {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10"}},
      {"A3", "A1", 0, {"A3", "A2", "A1"}},
      {"T01", "T03", 0, {"T01", "T02", "T03"}},
      {"1", "5", 0, {"1", "2", "3", "4", "5"}},
      {"2", "5", 1, {}},
      {"01", "05", 1, {}},
      {"FRI", "MON", 0, {"FRI", "SAT", "SUN", "MON"}},
      {"NOV", "FEB", 0, {"NOV", "DEC", "JAN", "FEB"}},
      {"fri", "mon", 0, {"FRI", "SAT", "SUN", "MON"}},
      {"A", "A", 0, {"A"}},
      {"X", "Y1", 1, {}},
  };
  std::vector<Set> sets;
  for (size_t k = 0; k < std::size(cases); ++k) sets.push_back({"S" + std::to_string(k + 1), {}});
  declare(sets);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case &c = cases[k];
    int32_t s = int32_t(k) + 1;
    std::string tail;
    EXPECT_EQ(iterate(s, c.first, c.last, 0, &tail), c.nerr) << c.first << ".." << c.last;
    if (c.nerr != 0) continue;
    EXPECT_EQ(names(s), c.want) << c.first << ".." << c.last;
    EXPECT_EQ(get(l->itsdns, s), -2);
    EXPECT_EQ(tail, c.want.back()) << "the last name, then a NUL";
  }
}

TEST_F(SetMembers, FirstNameAlreadyInTheTable) {
  declare({{"S", {"A1"}}});
  int32_t npelm = l->npelm;
  ASSERT_EQ(iterate(1, "A1", "A4", 1), 0);
  EXPECT_EQ(l->npelm, npelm + 3);
  EXPECT_EQ(get(l->inxntr, 1), npelm);
  EXPECT_EQ(names(1), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
}

TEST_F(SetMembers, LastNameGivenByAKnownScalar) {
  declare({{"S1", {}}, {"S2", {}}, {"S3", {}}});
  int32_t len = 1, e = 0;
  add_name_hash_(h, l, &l->kvname, &l->nsclr, &l->mxsclr, "N", &len, &l->ihshsclr, &l->mxhshsclr, &e);
  int32_t growth = 256;
  grwvr3_(h, l, &growth, &e);
  ASSERT_EQ(e, 0);
  iput(h, l, l->nvtype, 1, gnipmtyp);
  dput(h, l, l->x, 1, 3.0);
  EXPECT_EQ(iterate(1, "1", "N"), 0);
  EXPECT_EQ(names(1), (std::vector<std::string>{"1", "2", "3"}));
  dput(h, l, l->x, 1, -3.0);
  EXPECT_EQ(iterate(2, "1", "N"), 0);
  EXPECT_EQ(names(2), (std::vector<std::string>{"1", "2", "3"}));
  dput(h, l, l->x, 1, 2.5);
  EXPECT_EQ(iterate(3, "1", "N"), 1);
}

TEST_F(SetMembers, DefaultMembersAndPacking) {
  declare({{"E", {}}, {"D", {}}});
  int32_t e = -1, zero = 0, three = 3, s1 = 1, s2 = 2;
  gendefprimset_(h, l, &s1, &zero, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(get(l->ihsmnmems, 1), 0);
  EXPECT_EQ(get(l->ihalloc, 1), 1);
  gendefprimset_(h, l, &s2, &three, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(names(2), (std::vector<std::string>{"1", "2", "3"}));

  int32_t list = 0;
  ASSERT_EQ(resize(h, l, kChar, &list, 3 * 64), 0);
  std::string slots = padded("FIRST") + padded("") + padded("THIRD");
  std::memcpy(cblk(h, l, list), slots.data(), slots.size());
  int32_t n = 3;
  packsetmembers_(h, l, &list, &n, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(std::string(cblk(h, l, list), 128), padded("FIRST") + padded("THIRD"));
  EXPECT_GE(capacity(l, kChar, list), 3 * 64);
}

TEST_F(SetMembers, DuplicateMembersAreReported) {
  declare({{"GOOD", {"X", "Y"}}, {"S", {"A", "B", "A"}}});
  logical32 prim = TKA_TRUE;
  EXPECT_TRUE(tka_true(duplicatesetmembersfound_(h, l, &prim)));
  EXPECT_EQ(l->nlasterrcode, 315);
  EXPECT_EQ(l->ierr[2], 2);
  EXPECT_EQ(l->ierr[1], 1);
  EXPECT_EQ(l->kerrtxt[0], 'A');
  // A generated set is not looked at.
  iput(h, l, l->itsdns, 2, -2);
  l->nlasterrcode = 0;
  EXPECT_FALSE(tka_true(duplicatesetmembersfound_(h, l, &prim)));
  EXPECT_EQ(l->nlasterrcode, 0);
}

TEST_F(SetMembers, PrintableMembers) {
  declare({{"A", {"A1", "A2", "A3"}}, {"B", {"B1", "B2", "B3", "B4"}}, {"AB", {}, {1, 2}}, {"SUB", {}, {1}}});
  int32_t e = 0;
  for (int32_t s : {3, 4}) {
    allocset_(h, l, &s, &e);
    ASSERT_EQ(e, 0);
  }
  auto print = [&](int32_t s, int32_t m, int32_t cap) {
    char text[100];
    int32_t n = cap, err = -1;
    printsetmember_(h, l, &s, &m, text, &n, &err);
    EXPECT_EQ(err, 0);
    return std::string(text, size_t(n));
  };
  EXPECT_EQ(print(3, 7, 100), "(A2,B3)");
  EXPECT_EQ(print(3, 7, 4), "(A2,");
  EXPECT_EQ(print(4, 3, 100), "A3");
  EXPECT_EQ(print(1, 2, 100), "A2");
  int32_t bad = 9, m = 1, n = 10;
  char text[10];
  printsetmember_(h, l, &bad, &m, text, &n, &e);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(n, 0);
}

}  // namespace
