// @POINTER input: pointer indices from literals, set members from host
// text, values from host arrays, and every refusal with its code.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "data_model_fixture.h"
#include "engine/datasrc/host_pointer.h"
#include "teska.h"

namespace {

using namespace tka_tab;

class HostPointer : public DataModel {
 protected:
  pVXenvTESKA env = nullptr;
  int32_t lit = 0, ptr = 0, ntxt = 0;
  std::deque<std::string> texts;  // host text areas stay in place for the test

  void SetUp() override {
    DataModel::SetUp();
    env = VXcreateEnvTka();
    ASSERT_NE(env, nullptr);
    l->ndlldataaddr = reinterpret_cast<int64_t>(env);
  }
  void TearDown() override {
    rlsblk_(l, &lit);
    rlsblk_(l, &ptr);
    VXdeleteEnvTka(env);
  }
  void add_pointer(void *p) {
    int n = 0;
    ASSERT_EQ(VXsetPointerTka(env, static_cast<double *>(p), &n), 0);
  }
  void add_text(const std::string &t) {
    texts.push_back(t);
    add_pointer(texts.back().data());
  }
  // The text-literal table of a statement.
  void literals(const std::vector<std::string> &v) {
    rlsblk_(l, &lit);
    rlsblk_(l, &ptr);
    std::string all;
    std::vector<int32_t> ends;
    for (const std::string &s : v) {
      all += s;
      all += '\0';
      ends.push_back(int32_t(all.size()));
    }
    ASSERT_EQ(resize(h, l, kChar, &lit, int32_t(all.size()) + 1), 0);
    std::memcpy(cblk(h, l, lit), all.data(), all.size());
    ptr = int_block(ends);
    ntxt = int32_t(v.size());
  }
  int32_t read_set(int32_t set, int32_t nlhs, int32_t *names, int32_t *n) {
    int32_t lhs = int_block(std::vector<int32_t>(size_t(nlhs > 0 ? nlhs : 1), set)), e = -1;
    getpntrset_(h, l, &nlhs, &ptr, &lit, &ntxt, &lhs, names, n, &e);
    rlsblk_(l, &lhs);
    return e;
  }
  int32_t read_vals(const std::vector<int32_t> &obj, const std::vector<int32_t> &noun, int32_t *m,
                    int32_t *n) {
    int32_t hx = int_block(obj), hs = int_block(noun), nl = int32_t(obj.size()), e = -1;
    getpntrd_(h, l, &nl, &ptr, &lit, &ntxt, &hx, &hs, m, n, &e);
    rlsblk_(l, &hx);
    rlsblk_(l, &hs);
    return e;
  }
};

TEST_F(HostPointer, LiteralIndices) {
  struct Case {
    const char *text;
    bool ok;
    int32_t index;
  } cases[] = {{"2", true, 2},        {"2.0", true, 2},     {" 7 ", true, 7},
               {"2.00000005", false, 0}, {"2.000000005", true, 2}, {"2.5", false, 0},
               {"-1", false, 0},      {"", false, 0},       {"abc", false, 0},
               {"3000000000", false, 0}};
  for (const Case &c : cases) {
    literals({"1", c.text});
    int32_t idx = -5;
    EXPECT_EQ(literal_index(h, l, ptr, lit, 2, &idx), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(idx, c.index) << c.text;
  }
}

TEST_F(HostPointer, SetMembersFromHostText) {
  add_text("x");
  add_text("A\r\nb\r\n\r\nC");
  literals({"2"});
  int32_t names = 0, n = -1;
  ASSERT_EQ(read_set(C, 1, &names, &n), 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(name_at(names, 1), "A");
  EXPECT_EQ(name_at(names, 2), "b");
  EXPECT_EQ(name_at(names, 3), "C");
  rlsblk_(l, &names);
}

TEST_F(HostPointer, BlanksRemovedAndLongNamesCut) {
  add_text("NEW YORK\n" + std::string(70, 'Q') + "\n");
  literals({"1"});
  int32_t names = 0, n = -1;
  ASSERT_EQ(read_set(C, 1, &names, &n), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(name_at(names, 1), "NEWYORK");
  EXPECT_EQ(name_at(names, 2), std::string(64, 'Q'));
  rlsblk_(l, &names);
}

TEST_F(HostPointer, ManyNamesTakeASecondCall) {
  std::string t;
  for (int i = 1; i <= 250; ++i) t += "N" + std::to_string(i) + "\n";
  add_text(t);
  // The hook itself: room for 100 stores 100 and reports 250.
  std::vector<char> buf(100 * 64);
  int32_t idx = 1, room = 100, width = 64, stored = 0, avail = 0;
  ASSERT_EQ(getptrnames_(&l->ndlldataaddr, &idx, &room, &width, buf.data(), &stored, &avail), 0);
  EXPECT_EQ(stored, 100);
  EXPECT_EQ(avail, 250);
  literals({"1"});
  int32_t names = 0, n = -1;
  ASSERT_EQ(read_set(C, 1, &names, &n), 0);
  ASSERT_EQ(n, 250);
  EXPECT_EQ(name_at(names, 250), "N250");
  EXPECT_EQ(name_at(names, 101), "N101");
  rlsblk_(l, &names);
}

TEST_F(HostPointer, DerivedSetTakesComponentsMemberByMember) {
  add_text("A1\nB2\nA3\nB4\n");
  literals({"1"});
  int32_t names = 0, n = -1;
  ASSERT_EQ(read_set(AB, 2, &names, &n), 0);
  EXPECT_EQ(n, 4);
  rlsblk_(l, &names);
}

TEST_F(HostPointer, NoPointerRegisteredGivesAnEmptyList) {
  literals({"1"});
  int32_t names = 0, n = -1;
  ASSERT_EQ(read_set(C, 1, &names, &n), 0);
  EXPECT_EQ(n, 0);
  rlsblk_(l, &names);
}

TEST_F(HostPointer, SetRefusals) {
  struct Case {
    const char *what;
    std::vector<std::string> lits;
    int32_t set, nlhs, code;
  } cases[] = {
      {"two literals", {"1", "1"}, C, 1, 1},
      {"no literal", {}, C, 1, 1},
      {"set 0", {"1"}, 0, 1, 1},
      {"set beyond the count", {"1"}, 6, 1, 1},
      {"left side shorter than the dimension", {"1"}, AB, 1, 1},
      {"index 0", {"0"}, C, 1, 1},
      {"negative index", {"-1"}, C, 1, 1},
      {"index beyond the registered count", {"3"}, C, 1, 1},
      {"fractional index", {"2.5"}, C, 1, 1},
      {"allocated set", {"1"}, A, 1, 3},
      {"five names for a pair set", {"2"}, AB, 2, 4},
  };
  add_text("X\n");
  add_text("A1\nB1\nA2\nB2\nA3\n");
  for (const Case &c : cases) {
    literals(c.lits);
    int32_t names = 0, n = -1;
    int64_t used = used_words();
    EXPECT_EQ(read_set(c.set, c.nlhs, &names, &n), c.code) << c.what;
    rlsblk_(l, &names);
    EXPECT_EQ(used_words(), used) << c.what;
  }
}

TEST_F(HostPointer, OnePointerPerObject) {
  double z = 42, cap[] = {1, 2, 3};
  add_pointer(&z);
  add_pointer(cap);
  literals({"1", "2"});
  int32_t m = 0, n = -1;
  ASSERT_EQ(read_vals({Z, CAP}, {gnnotyprsc, gnnotyprat}, &m, &n), 0);
  ASSERT_EQ(n, 4);
  double want[] = {42, 1, 2, 3};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(dget(h, l, m, i), want[i - 1]);
  rlsblk_(l, &m);
}

TEST_F(HostPointer, OnePointerForAllAttributesOfASet) {
  double host[] = {1, 2, 3, 4, 5, 6};
  add_pointer(host);
  literals({"1"});
  int32_t m = 0, n = -1;
  int64_t used = used_words();
  ASSERT_EQ(read_vals({CAP, COST}, {gnnotyprat, gnnotyprat}, &m, &n), 0);
  ASSERT_EQ(n, 6);
  double want[] = {1, 3, 5, 2, 4, 6};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(dget(h, l, m, i), want[i - 1]);
  rlsblk_(l, &m);
  EXPECT_EQ(used_words(), used) << "the work block is released";
}

TEST_F(HostPointer, NaNAndInfinityPassUnchanged) {
  double host[] = {NAN, INFINITY, -1e30};
  add_pointer(host);
  literals({"1"});
  int32_t m = 0, n = -1;
  ASSERT_EQ(read_vals({CAP}, {gnnotyprat}, &m, &n), 0);
  EXPECT_TRUE(std::isnan(dget(h, l, m, 1)));
  EXPECT_EQ(dget(h, l, m, 2), INFINITY);
  EXPECT_EQ(dget(h, l, m, 3), -1e30);
  rlsblk_(l, &m);
}

TEST_F(HostPointer, NoPointerRegisteredGivesZeroValues) {
  literals({"1"});
  int32_t m = 0, n = -1;
  ASSERT_EQ(resize(h, l, kDouble, &m, 3), 0);
  for (int i = 1; i <= 3; ++i) dput(h, l, m, i, 99);
  ASSERT_EQ(read_vals({CAP}, {gnnotyprat}, &m, &n), 0);
  EXPECT_EQ(n, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(dget(h, l, m, i), 0.0);
  literals({"1"});
  ASSERT_EQ(read_vals({CAP, COST}, {gnnotyprat, gnnotyprat}, &m, &n), 0);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(dget(h, l, m, i), 0.0);
  rlsblk_(l, &m);
}

TEST_F(HostPointer, ValueRefusals) {
  double host[] = {1, 2, 3, 4, 5, 6};
  add_pointer(host);
  add_pointer(host);
  struct Case {
    const char *what;
    std::vector<std::string> lits;
    std::vector<int32_t> obj, noun;
    int32_t code;
  } cases[] = {
      {"no literal", {}, {CAP}, {gnnotyprat}, 1},
      {"no object", {"1"}, {}, {}, 1},
      {"literal count neither 1 nor the objects", {"1", "1"}, {Z, CAP, COST}, {0, 4, 4}, 1},
      {"dual attribute", {"1"}, {CAP}, {gnnotyduat}, 1},
      {"set on the left", {"1"}, {A}, {gnnotystnm}, 1},
      {"index 0", {"0"}, {CAP}, {gnnotyprat}, 1},
      {"index beyond the registered count", {"3"}, {CAP}, {gnnotyprat}, 1},
      {"second pointer bad", {"1", "9"}, {Z, CAP}, {0, 4}, 1},
      {"one pointer, scalar and attribute", {"1"}, {Z, CAP}, {0, 4}, 3},
      {"one pointer, attributes of two sets", {"1"}, {CAP, FLOW}, {4, 4}, 3},
  };
  for (const Case &c : cases) {
    literals(c.lits);
    int32_t m = 0, n = -1;
    int64_t used = used_words();
    EXPECT_EQ(read_vals(c.obj, c.noun, &m, &n), c.code) << c.what;
    EXPECT_EQ(n, 0) << c.what;
    rlsblk_(l, &m);
    EXPECT_EQ(used_words(), used) << c.what;
  }
}

}  // namespace
