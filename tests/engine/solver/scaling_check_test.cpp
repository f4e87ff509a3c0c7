// Coefficient range of a generated matrix and the poor-scaling warning.
#include <gtest/gtest.h>

#include <vector>

#include "../errors/errors_fixture.h"
#include "engine/solver/scaling_check.h"
#include "engine/symtab/table_access.h"

namespace {

using namespace tka_tab;

class ScalingCheck : public PrintingHeap {
 protected:
  // Objective row 1 and rows 2, 3; columns 1 and 2 (engine variables 2, 1).
  std::vector<double> a, b;
  std::vector<int32_t> isrow, jcolfr;
  void SetUp() override {
    PrintingHeap::SetUp();
    l->ipterseo = 3;  // the warning is seen through the last error code
    l->m = 3;
    l->n = 2;
    l->numcon = 3;
    l->nfix = 0;
    l->nxplct = 2;
    l->nrandoms = 0;
    l->nvar = 2;
    l->nobj = 1;
    int32_t type = kInt, size = 3;
    int32_t e = 0;
    setblk_(&type, &size, h, l, &l->nrord, &e);
    size = 2;
    setblk_(&type, &size, h, l, &l->nvord, &e);
    for (int32_t r = 1; r <= 3; ++r) iput(h, l, l->nrord, r, r);
    iput(h, l, l->nvord, 1, 2);
    iput(h, l, l->nvord, 2, 1);
    a = {3, 1e-7, 5, 1e6, 1.0};
    isrow = {1, 2, 1, 2, -3};  // the last entry is nonlinear
    jcolfr = {1, 3, 6};
    b = {0, 14, 0};
  }
  struct Range {
    double largest, smallest;
    int32_t lrow, lvar, srow, svar;
  };
  Range check(bool print) {
    Range r{};
    logical32 p = print ? TKA_TRUE : TKA_FALSE;
    l->nlasterrcode = 0;
    checkscale_(h, l, a.data(), jcolfr.data(), isrow.data(), b.data(), &p, &r.largest, &r.lrow,
                &r.lvar, &r.smallest, &r.srow, &r.svar);
    return r;
  }
};

TEST_F(ScalingCheck, RangeAndPositions) {
  l->dpscalew = 1e12;
  Range r = check(false);
  EXPECT_EQ(r.largest, 1e6);
  EXPECT_EQ(r.lrow, 2);
  EXPECT_EQ(r.lvar, 1);  // column 2 is engine variable 1
  EXPECT_EQ(r.smallest, 1e-7);
  EXPECT_EQ(r.srow, 2);
  EXPECT_EQ(r.svar, 2);
  EXPECT_EQ(l->nlasterrcode, 0);  // no printing asked
}

TEST_F(ScalingCheck, Warning) {
  struct Case {
    double scalew;
    std::vector<double> coefs;
    bool warn;
  } cases[] = {
      {1e12, {3, 1e-7, 5, 1e6, 1}, true},   // ratio 1e13
      {0, {3, 1e-7, 5, 1e6, 1}, false},     // SCALEW 0: never
      {1e14, {3, 1e-7, 5, 1e6, 1}, false},
      {1e12, {2e12, 2e12, 2e12, 2e12, 1}, true},  // one large magnitude alone
  };
  for (const auto &c : cases) {
    l->dpscalew = c.scalew;
    a = c.coefs;
    b = {0, c.coefs[0] > 1e11 ? 2e12 : 14.0, 0};
    check(true);
    EXPECT_EQ(l->nlasterrcode == 205, c.warn) << c.scalew << " " << c.coefs[1];
  }
}

TEST_F(ScalingCheck, RightHandSidesCountWithVariableZero) {
  b = {0, 1e9, 0};
  Range r = check(false);
  EXPECT_EQ(r.largest, 1e9);
  EXPECT_EQ(r.lrow, 2);
  EXPECT_EQ(r.lvar, 0);
}

TEST_F(ScalingCheck, NothingFoundAndEmptyModel) {
  a = {0, 0, 0, 0, 0};
  b = {0, 0, 0};
  Range r = check(false);
  EXPECT_EQ(r.lrow, -1);
  EXPECT_EQ(r.svar, -1);
  EXPECT_EQ(r.largest, 0.0);
  EXPECT_EQ(r.smallest, l->fpmax);
  l->m = 0;
  Range untouched{7, 7, 7, 7, 7, 7};
  logical32 p = TKA_FALSE;
  checkscale_(h, l, a.data(), jcolfr.data(), isrow.data(), b.data(), &p, &untouched.largest,
              &untouched.lrow, &untouched.lvar, &untouched.smallest, &untouched.srow,
              &untouched.svar);
  EXPECT_EQ(untouched.lrow, 7);
  EXPECT_EQ(untouched.largest, 7.0);
}

}  // namespace

namespace {
TEST_F(ScalingCheck, WarningText) {
  l->ipterseo = 0;
  l->dpscalew = 1e12;
  (void)printed();
  check(true);
  auto lines = printed();
  auto has = [&](const std::string &t) {
    for (const auto &s : lines)
      if (s.find(t) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("[Error Code:  205]"));
  EXPECT_TRUE(has("The model is poorly scaled and may yield erratic results. The"));
  EXPECT_TRUE(has("Largest coef: "));
  EXPECT_TRUE(has("Smallest coef: "));
  EXPECT_TRUE(has("In row: "));
}
}  // namespace
