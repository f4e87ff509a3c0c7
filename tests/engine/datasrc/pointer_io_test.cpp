// @POINTER in calc sections: reads by one pointer for all objects or one per
// object, the whole-number tolerances, writes of values and of set members,
// and the refusals with their codes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data_model_fixture.h"
#include "engine/datasrc/load_store.h"
#include "engine/datasrc/pointer_io.h"
#include "teska.h"

namespace {

using namespace tka_tab;

constexpr int32_t ATTR = gnstacktypeattrref, VAR = gnstacktypevarx, NUM = gnstacktypenumeric;

class PointerIO : public DataModel {
 protected:
  pVXenvTESKA env = nullptr;
  void SetUp() override {
    DataModel::SetUp();
    env = VXcreateEnvTka();
    ASSERT_NE(env, nullptr);
    l->ndlldataaddr = reinterpret_cast<int64_t>(env);
  }
  void TearDown() override { VXdeleteEnvTka(env); }
  void add(void *p) {
    int n = 0;
    ASSERT_EQ(VXsetPointerTka(env, static_cast<double *>(p), &n), 0);
  }
  int32_t read(std::vector<int32_t> obj, std::vector<int32_t> type, std::vector<double> ptrs,
               std::vector<int32_t> ptypes = {}) {
    int32_t n = int32_t(obj.size()), r = int32_t(ptrs.size()), e = -1;
    if (ptypes.empty()) ptypes.assign(ptrs.size(), NUM);
    std::vector<double> stack(obj.size(), 0.0);
    stack.insert(stack.end(), ptrs.begin(), ptrs.end());
    type.insert(type.end(), ptypes.begin(), ptypes.end());
    int64_t used = used_words();
    pointerread_(h, l, stack.data(), obj.data(), type.data(), &n, &r, &e);
    EXPECT_EQ(used_words(), used) << "work blocks released";
    return e;
  }
  int32_t write(std::vector<double> ptrs, std::vector<int32_t> pairs) {
    int32_t n = int32_t(ptrs.size()), r = int32_t(pairs.size() / 2), e = -1, stack = 0;
    int64_t used = used_words();
    pointerwrite_(h, l, ptrs.data(), pairs.data(), &n, &r, &stack, &e);
    EXPECT_EQ(used_words(), used) << "work blocks released";
    return e;
  }
  double attr(int32_t a, int32_t m) { return xv(attr_var_index(h, l, a, m)); }
};

TEST_F(PointerIO, OnePointerForTwoAttributesReadsRowByRow) {
  double host[] = {1, 10, 2, 20, 3, 30};
  add(host);
  ASSERT_EQ(read({CAP, COST}, {ATTR, ATTR}, {1}), 0);
  for (int m = 1; m <= 3; ++m) {
    EXPECT_EQ(attr(CAP, m), m);
    EXPECT_EQ(attr(COST, m), 10 * m);
    EXPECT_EQ(type(attr_var_index(h, l, CAP, m)), gnipmtyp);
  }
}

TEST_F(PointerIO, OnePointerPerObject) {
  double z = 5, cap[] = {7, 8, 9};
  add(&z);
  add(cap);
  ASSERT_EQ(read({Z, CAP}, {VAR, ATTR}, {1, 2}), 0);
  EXPECT_EQ(xv(Z), 5);
  EXPECT_EQ(attr(CAP, 3), 9);
}

TEST_F(PointerIO, WholeNumberTolerances) {
  double a[] = {1, 2, 3, 4, 5, 6};
  add(a);
  add(a);
  EXPECT_EQ(read({CAP, COST}, {ATTR, ATTR}, {2.00000005}), 0) << "within FLFTOL 1e-7";
  EXPECT_EQ(read({CAP}, {ATTR}, {2.00000005}), 4) << "beyond 1e-8";
  EXPECT_EQ(l->ierr[1], 2);
  EXPECT_EQ(read({CAP, COST}, {ATTR, ATTR}, {2.5}), 4);
}

TEST_F(PointerIO, ReadRefusals) {
  double a[] = {1, 2, 3, 4, 5, 6};
  add(a);
  struct Case {
    const char *what;
    std::vector<int32_t> obj, type;
    std::vector<double> ptrs;
    std::vector<int32_t> ptypes;
    int32_t code;
  } cases[] = {
      {"pointer count neither 1 nor the objects", {Z, CAP, COST}, {VAR, ATTR, ATTR}, {1, 1}, {}, 1},
      {"no object", {}, {}, {1}, {}, 1},
      {"a set on the left", {A}, {gnstacktypesetref}, {1}, {}, 1},
      {"pointer 0", {CAP}, {ATTR}, {0}, {}, 1},
      {"negative pointer", {CAP}, {ATTR}, {-2}, {}, 1},
      {"pointer beyond the registered ones", {CAP}, {ATTR}, {2}, {}, 1},
      {"pointer operand not numeric", {CAP}, {ATTR}, {1}, {gnstacktypestring}, 1},
      {"objects of two sets", {CAP, SIZE}, {ATTR, ATTR}, {1}, {}, 3},
      {"scalar and attribute on one pointer", {Z, CAP}, {VAR, ATTR}, {1}, {}, 3},
  };
  for (const Case &c : cases) EXPECT_EQ(read(c.obj, c.type, c.ptrs, c.ptypes), c.code) << c.what;
}

TEST_F(PointerIO, NoAreaRegisteredLoadsZeros) {
  ASSERT_EQ(read({CAP, COST}, {ATTR, ATTR}, {1}), 0);
  EXPECT_EQ(attr(COST, 2), 0.0);
  ASSERT_EQ(read({Z}, {VAR}, {1}), 0);
  EXPECT_EQ(xv(Z), 0.0);
}

TEST_F(PointerIO, WriteSetMembersAsLines) {
  char area[16];
  std::memset(area, '#', sizeof area);
  add(area);
  ASSERT_EQ(write({1}, {A, gnnotystnm}), 0);
  EXPECT_EQ(std::string(area, 10), std::string("A1\nA2\nA3\n\0", 10));
  EXPECT_EQ(area[10], '#') << "nothing beyond the text and its NUL";
}

TEST_F(PointerIO, WriteValuesByOneOrSeveralPointers) {
  for (int m = 1; m <= 3; ++m) {
    dput(h, l, l->x, attr_var_index(h, l, CAP, m), m);
    dput(h, l, l->x, attr_var_index(h, l, COST, m), 10 * m);
  }
  double rows[6] = {}, c1[3] = {}, c2[3] = {};
  add(rows);
  add(c1);
  add(c2);
  ASSERT_EQ(write({1}, {CAP, gnnotyprat, COST, gnnotyprat}), 0);
  EXPECT_EQ(std::vector<double>(rows, rows + 6), (std::vector<double>{1, 10, 2, 20, 3, 30}));
  ASSERT_EQ(write({2, 3}, {CAP, gnnotyprat, COST, gnnotyprat}), 0);
  EXPECT_EQ(std::vector<double>(c1, c1 + 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(std::vector<double>(c2, c2 + 3), (std::vector<double>{10, 20, 30}));
}

TEST_F(PointerIO, WriteRefusals) {
  double a[6] = {};
  add(a);
  struct Case {
    const char *what;
    std::vector<double> ptrs;
    std::vector<int32_t> pairs;
    int32_t code, ierr1;
  } cases[] = {
      {"set with an attribute", {1}, {A, gnnotystnm, CAP, gnnotyprat}, 1, -1},
      {"attribute then a text", {1}, {CAP, gnnotyprat, 5, gnnotytext}, 2, -1},
      {"pointer 0", {0}, {CAP, gnnotyprat}, 4, 0},
      {"pointer 0 for a set", {0}, {A, gnnotystnm}, 4, 0},
      {"one per object beyond the registered", {1, 7}, {CAP, gnnotyprat, COST, gnnotyprat}, 4, 7},
      {"pointer count neither 1 nor the objects", {1, 1}, {CAP, gnnotyprat, COST, gnnotyprat, Z, 0}, 1, -1},
      {"objects of varying length", {1}, {CAP, gnnotyprat, Z, gnnotyprsc}, 8, -1},
  };
  for (const Case &c : cases) {
    l->ierr[1] = -1;
    EXPECT_EQ(write(c.ptrs, c.pairs), c.code) << c.what;
    EXPECT_EQ(l->ierr[1], c.ierr1) << c.what;
  }
}

}  // namespace
