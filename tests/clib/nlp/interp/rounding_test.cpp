// Second group of elementary functions and the rounding operators: values at
// the edge points, undefined results, reverse partials against central
// differences, and the linear scalings of form-building mode.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/lrw_builder.h"
#include "clib/nlp/interp/execute.h"
#include "varno.h"

namespace {

class RoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(VXloadLPInstRowWise(model, 1, 1, 2, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    il = model->ilist;
  }
  void TearDown() override {
    il->con_list.code = nullptr;
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  int run(const std::vector<int> &code, int mode, const double *x, double *v,
          double *g = nullptr) {
    keep = code;
    il->con_list.code = keep.data();
    return VXexecuteInstruct(model, mode, 1, -1, 0, 0, (int)keep.size(), x, nullptr, nullptr, v, g,
                             nullptr);
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  instruction_list_t *il = nullptr;
  std::vector<int> keep;
};

const std::vector<int> kX0 = {EP_PUSH_VAR, 0}, kX1 = {EP_PUSH_VAR, 1};

TEST_F(RoundTest, Values) {
  struct Case {
    int op;
    double a, b;  // b unused by one-operand functions
    double value;
    int rc;
  };
  const Case cases[] = {
      {EP_FLOOR, -2.5, 0, -2, 0},
      {EP_FLOOR, 2.9999999999999996, 0, 3, 0},
      {EP_INT, -2.5, 0, -3, 0},
      {EP_INT, -3, 0, -4, 0},
      {EP_SIGN, -0.1, 0, -1, 0},
      {EP_SIGN, 0, 0, 0, 0},
      {EP_ROUND, 1234.5678, 2, 1234.57, 0},
      {EP_ROUNDDOWN, 1234.5678, 2, 1234.56, 0},
      {EP_TRUNC, -1234.5678, 2, -1234.56, 0},
      {EP_ROUNDUP, 1234.5612, 2, 1234.57, 0},
      {EP_LOGB, 8, 2, 3, 0},
      {EP_LOGB, 8, 1, 1e30, 11},
      {EP_LOGB, -8, 2, 1e30, 11},
      {EP_WRAP, 13, 12, 1, 0},
      {EP_WRAP, 12, 12, 12, 0},
      {EP_ATAN2, 1, 0, 0, 0},
      {EP_ATAN2, 0, 1, M_PI / 2, 0},
      {EP_ATAN2, 0, 0, 1e30, 11},
      {EP_LOGIT, 0.5, 0, 0, 0},
      {EP_LOGIT, 1.5, 0, 1.5, 11},  // keeps the operand, flags it
      {EP_LGM, 5, 0, std::log(24.0), 0},
      {EP_LGM, 0, 0, 1e30, 11},
      {EP_RADIANS, 180, 0, M_PI, 0},
      {EP_DEGREES, M_PI, 0, 180, 0},
      {EP_POWER, -8, 1.0 / 3, 1e30, 11},  // fractional power of a negative base
      {EP_POWER, 2, 0.5, std::sqrt(2.0), 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.op);
    SCOPED_TRACE(c.a);
    const bool binary = c.op == EP_ROUND || c.op == EP_ROUNDDOWN || c.op == EP_TRUNC ||
                        c.op == EP_ROUNDUP || c.op == EP_LOGB || c.op == EP_WRAP ||
                        c.op == EP_ATAN2 || c.op == EP_POWER;
    std::vector<int> code = kX0;
    if (binary) code.insert(code.end(), kX1.begin(), kX1.end());
    code.push_back(c.op);
    const double x[] = {c.a, c.b};
    double v = 0;
    EXPECT_EQ(run(code, VXI_EXEC_VALUE, x, &v), c.rc);
    EXPECT_NEAR(v, c.value, 1e-10 * std::fabs(c.value));  // log-gamma series
    double g[2];
    EXPECT_EQ(run(code, VXI_EXEC_REVGRAD, x, &v, g), c.rc);
    EXPECT_NEAR(v, c.value, 1e-10 * std::fabs(c.value));  // log-gamma series
  }
}

TEST_F(RoundTest, SmoothPartialsMatchDifferences) {
  struct Case {
    int op;
    double a, b;
  };
  const Case cases[] = {{EP_LOGB, 3, 2.5},   {EP_ATAN2, 0.3, -0.7}, {EP_POWER, 1.7, 2.3},
                        {EP_POWER, 0.4, -1.5}, {EP_LOGIT, 0.3, 0},  {EP_LGM, 2.5, 0},
                        {EP_RADIANS, 30, 0}, {EP_DEGREES, 0.5, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.op);
    const bool binary = c.op == EP_LOGB || c.op == EP_ATAN2 || c.op == EP_POWER;
    // f(x0[, x1]) * x1 exercises the partials through a product.
    std::vector<int> code = kX0;
    if (binary) code.insert(code.end(), kX1.begin(), kX1.end());
    code.push_back(c.op);
    code.insert(code.end(), {EP_PUSH_VAR, 1, EP_MULTIPLY});
    const double x[] = {c.a, binary ? c.b : 1.3};
    double v = 0, g[2];
    ASSERT_EQ(run(code, VXI_EXEC_REVGRAD, x, &v, g), 0);
    for (int j = 0; j < 2; ++j) {
      const double h = 1e-6 * std::fmax(1.0, std::fabs(x[j]));
      double xp[] = {x[0], x[1]}, xm[] = {x[0], x[1]}, fp, fm;
      xp[j] += h;
      xm[j] -= h;
      ASSERT_EQ(run(code, VXI_EXEC_VALUE, xp, &fp), 0);
      ASSERT_EQ(run(code, VXI_EXEC_VALUE, xm, &fm), 0);
      // The log-gamma routine is a series accurate to about 1e-9.
      EXPECT_NEAR(g[j], (fp - fm) / (2 * h), 1e-5 * (1 + std::fabs(g[j]))) << j;
    }
  }
  // The rounding partial by the digit count is (X - r) ln 10.
  double v, g[2];
  const double x[] = {1234.5678, 2};
  std::vector<int> code = kX0;
  code.insert(code.end(), {EP_PUSH_VAR, 1, EP_ROUND});
  ASSERT_EQ(run(code, VXI_EXEC_REVGRAD, x, &v, g), 0);
  EXPECT_DOUBLE_EQ(g[0], 1.0);
  EXPECT_NEAR(g[1], (1234.5678 - 1234.57) * 2.302585092994046, 1e-12);
}

TEST_F(RoundTest, FormBuilding) {
  double c = 0;
  // RADIANS(2 x0) stays linear: coefficient 2 / 57.29...
  std::vector<int> code = {EP_PUSH_NUM, -6, EP_PUSH_NUM, -6, EP_PLUS};
  code.insert(code.end(), {EP_PUSH_VAR, 0, EP_MULTIPLY, EP_RADIANS});
  ASSERT_EQ(run(code, VXI_EXEC_LINFORM, nullptr, &c), 0);
  int t = il->lf_stack.data[0];
  ASSERT_GE(t, 0);
  EXPECT_DOUBLE_EQ(il->lf_coef.data[t], 2 / 57.29577951308232);
  EXPECT_EQ(il->lf_mark.data[t], 0);
  FreeLF(il, t);
  // FLOOR(x0) + ROUND(x1, 1): both nonlinear.
  code = {EP_PUSH_VAR, 0, EP_FLOOR, EP_PUSH_VAR, 1, EP_PUSH_NUM, -6, EP_ROUND, EP_PLUS};
  ASSERT_EQ(run(code, VXI_EXEC_LINFORM, nullptr, &c), 0);
  int n = 0;
  for (t = il->lf_stack.data[0]; t >= 0; t = il->lf_next.data[t], ++n)
    EXPECT_EQ(il->lf_mark.data[t], 1);
  EXPECT_EQ(n, 2);
  FreeLF(il, il->lf_stack.data[0]);
  // A constant log to base 1 is undefined: the row fails.
  code = {EP_PUSH_NUM, -6, EP_PUSH_NUM, -6, EP_LOGB, EP_PUSH_VAR, 0, EP_PLUS};
  EXPECT_EQ(run(code, VXI_EXEC_LINFORM, nullptr, &c), 11);
  code = {EP_PUSH_VAR, 0, EP_ROUND};
  EXPECT_EQ(run(code, VXI_EXEC_VALUE, nullptr, &c), 2067);
}

}  // namespace
