// Loading read buffers: run-time loads over the statement's objects
// (default members, table layout, transposition of several attributes,
// refusals) and compile-time loads over a field description.
#include <gtest/gtest.h>

#include "data_model_fixture.h"
#include "engine/datasrc/load_store.h"
#include "engine/datasrc/read_load.h"

namespace {

using namespace tka_tab;

constexpr int32_t SET = gnstacktypesetref, ATTR = gnstacktypeattrref, VAR = gnstacktypevarx;

class ReadLoad : public DataModel {
 protected:
  int32_t vals = 0, names = 0;
  void TearDown() override {
    rlsblk_(l, &vals);
    rlsblk_(l, &names);
  }
  void buffers(const std::vector<double> &v, const std::vector<std::string> &n) {
    rlsblk_(l, &vals);
    rlsblk_(l, &names);
    if (!v.empty()) {
      ASSERT_EQ(resize(h, l, kDouble, &vals, int32_t(v.size())), 0);
      for (size_t i = 0; i < v.size(); ++i) dput(h, l, vals, int32_t(i) + 1, v[i]);
    }
    if (!n.empty()) names = names_block(n);
  }
  int32_t load(std::vector<int32_t> obj, std::vector<int32_t> type, int32_t nrec,
               const std::vector<double> &v, const std::vector<std::string> &n,
               bool table = false) {
    buffers(v, n);
    int32_t nl = int32_t(obj.size()), nv = int32_t(v.size()), nn = int32_t(n.size());
    int32_t pass = 3, e = -1;
    logical32 tab = table ? TKA_TRUE : TKA_FALSE;
    loaddatastmnt_(h, l, &nl, &nrec, obj.data(), type.data(), &nv, &vals, &nn, &names, &pass,
                   &tab, &e);
    return e;
  }
  double attr(int32_t a, int32_t m) { return xv(attr_var_index(h, l, a, m)); }
};

TEST_F(ReadLoad, AttributeOfAnEmptyPrimitiveSetGetsMembersOneToN) {
  ASSERT_EQ(load({SIZE}, {ATTR}, 3, {7, 8, 9}, {}), 0);
  ASSERT_EQ(members(C), 3);
  int32_t first = iget(h, l, l->inxntr, C);
  EXPECT_EQ(primname(first), "1");
  EXPECT_EQ(primname(first + 2), "3");
  for (int m = 1; m <= 3; ++m) {
    EXPECT_EQ(attr(SIZE, m), 6 + m);
    EXPECT_EQ(iget(h, l, l->nail, attr_var_index(h, l, SIZE, m)), 3) << "the pass mark";
  }
}

TEST_F(ReadLoad, TwoAttributesAreTransposedFromRecordOrder) {
  ASSERT_EQ(load({CAP, COST}, {ATTR, ATTR}, 3, {1, 10, 2, 20, 3, 30}, {}), 0);
  for (int m = 1; m <= 3; ++m) {
    EXPECT_EQ(attr(CAP, m), m);
    EXPECT_EQ(attr(COST, m), 10 * m);
  }
}

TEST_F(ReadLoad, ScalarAfterAttributesTakesTheFollowingValue) {
  ASSERT_EQ(load({CAP, Z}, {ATTR, VAR}, 3, {1, 2, 3, 9}, {}), 0);
  EXPECT_EQ(attr(CAP, 3), 3);
  EXPECT_EQ(xv(Z), 9);
  EXPECT_EQ(type(Z), gnipmtyp);
}

TEST_F(ReadLoad, SetWithAttributeInTableLayout) {
  ASSERT_EQ(load({C, W}, {SET, ATTR}, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {"r1", "r2"}, true), 0);
  ASSERT_EQ(members(C), 2);
  EXPECT_EQ(primname(iget(h, l, l->inxntr, C)), "R1");
  ASSERT_EQ(members(CB), 8);
  for (int m = 1; m <= 8; ++m) EXPECT_EQ(attr(W, m), m) << "member " << m;
}

TEST_F(ReadLoad, SetWithAttributeInRecordOrder) {
  ASSERT_EQ(load({C, SIZE}, {SET, ATTR}, 3, {5, 6, 7}, {"x", "y", "z"}), 0);
  ASSERT_EQ(members(C), 3);
  EXPECT_EQ(primname(iget(h, l, l->inxntr, C) + 1), "Y");
  EXPECT_EQ(attr(SIZE, 2), 6);
}

TEST_F(ReadLoad, Refusals) {
  struct Case {
    const char *what;
    std::vector<int32_t> obj, type;
    int32_t nrec;
    std::vector<double> v;
    std::vector<std::string> n;
    int32_t code;
  } cases[] = {
      {"scalar before an attribute", {Z, CAP}, {VAR, ATTR}, 3, {1, 2, 3, 4}, {}, 5},
      {"set after a scalar", {Z, C}, {VAR, SET}, 1, {1}, {"X"}, 5},
      {"two sets", {C, B}, {SET, SET}, 1, {}, {"X"}, 5},
      {"set already defined", {A}, {SET}, 1, {}, {"X"}, 14},
      {"odd names for a pair set", {AB}, {SET}, 1, {}, {"A1"}, 6},
      {"component not in its parent", {AB}, {SET}, 1, {}, {"A1", "B7"}, 6},
      {"duplicate member", {AB}, {SET}, 2, {}, {"A1", "B1", "A1", "B1"}, 16},
      {"attribute of a derived set over an empty parent", {W}, {ATTR}, 2, {1, 2}, {}, 8},
  };
  for (const Case &c : cases) {
    SetUp();
    EXPECT_EQ(load(c.obj, c.type, c.nrec, c.v, c.n), c.code) << c.what;
  }
}

TEST_F(ReadLoad, ValuesLoadedBeforeAFailureStay) {
  // The duplicate tuple stops the load after the first member was added.
  ASSERT_EQ(load({AB}, {SET}, 2, {}, {"A1", "B1", "A1", "B1"}), 16);
  EXPECT_EQ(members(AB), 1);
}

// Compile-time loads: field descriptions as the compiler prepares them.
class LoadEmx : public ReadLoad {
 protected:
  int32_t typ = 0, ndx = 0, lhs = 0, inc = 0;
  void TearDown() override {
    for (int32_t *b : {&typ, &ndx, &lhs, &inc}) rlsblk_(l, b);
    ReadLoad::TearDown();
  }
  int32_t run(const std::vector<int32_t> &t, const std::vector<int32_t> &x,
              const std::vector<int32_t> &lh, const std::vector<int32_t> &in, int32_t nobj,
              const std::vector<double> &v, const std::vector<std::string> &n, int32_t section) {
    for (int32_t *b : {&typ, &ndx, &lhs, &inc}) rlsblk_(l, b);
    typ = int_block(t);
    ndx = int_block(x);
    lhs = int_block(lh);
    inc = int_block(in);
    buffers(v, n);
    int32_t nf = int32_t(t.size()), e = -1;
    loademx_(h, l, &lhs, &inc, &typ, &ndx, &names, &vals, &nobj, &nf, &section, &e);
    return e;
  }
};

TEST_F(LoadEmx, PrimitiveSetWithAttributeAndSkippedField) {
  ASSERT_EQ(run({ntsetp, ntopt, ntskip}, {C, SIZE, 0}, {C, 0, 0}, {0, 0, 0}, 2, {4, 99, 5, 99},
                {"p", "q"}, 1),
            0);
  ASSERT_EQ(members(C), 2);
  EXPECT_EQ(primname(iget(h, l, l->inxntr, C)), "P");
  EXPECT_EQ(attr(SIZE, 1), 4);
  EXPECT_EQ(attr(SIZE, 2), 5);
  EXPECT_EQ(type(attr_var_index(h, l, SIZE, 2)), gnipmtyp);
}

TEST_F(LoadEmx, DerivedSetMembersByComponentNames) {
  ASSERT_EQ(run({ntsetd, ntsetd, ntopt}, {A, B, FLOW}, {AB, AB, 0}, {0, 0, 0}, 2, {1.5, 2.5},
                {"a2", "b1", "A3", "B4"}, 1),
            0);
  EXPECT_EQ(members(AB), 2);
  EXPECT_EQ(attr(FLOW, 2), 2.5);
  EXPECT_EQ(run({ntsetd, ntsetd}, {A, B}, {AB, AB}, {0, 0}, 1, {}, {"A1", "B9"}, 1), 2);
  EXPECT_EQ(std::string(l->kerrtxt, 2), "B9");
}

TEST_F(LoadEmx, InitialisationLeavesFixedVariablesAlone) {
  iput(h, l, l->nvtype, 5, gnifxtyp);
  iput(h, l, l->nvtype, 6, gnipmtyp);
  // Values for the variables 4, 5, 6 of a scalar-like field walking in steps of 1.
  ASSERT_EQ(run({ntopt}, {0}, {4}, {1}, 3, {40, 50, 60}, {}, 0), 0);
  EXPECT_EQ(xv(4), 40);
  EXPECT_EQ(xv(5), -1);
  EXPECT_EQ(xv(6), -1);
  ASSERT_EQ(run({ntopt}, {0}, {4}, {1}, 3, {7, 8, 9}, {}, -1), 0);
  EXPECT_EQ(xv(4), 40) << "a negative section consumes without storing";
}

}  // namespace
