// One-operand elementary functions of the interpreter: values and domain
// substitutes at the edge points, reverse gradients against central
// differences, and folding versus marking in form-building mode.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/lrw_builder.h"
#include "clib/nlp/interp/execute.h"
#include "varno.h"

namespace {

class ElemTest : public ::testing::Test {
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
  // Evaluates code at x in the given mode; gradient into g when asked.
  int run(std::vector<int> &code, int mode, const double *x, double *v, double *g = nullptr) {
    il->con_list.code = code.data();
    return VXexecuteInstruct(model, mode, 1, -1, 0, 0, (int)code.size(), x, nullptr, nullptr, v, g,
                             nullptr);
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  instruction_list_t *il = nullptr;
};

constexpr double kPi = 3.141592653589793;

TEST_F(ElemTest, ValuesAndDomainSubstitutes) {
  struct Case {
    int op;
    double x, value, slope;  // slope: reverse partial by x0
    int rc;
  };
  const Case cases[] = {
      {EP_SQRT, 4, 2, 0.25, 0},
      {EP_SQRT, -4, 1e30, 1e30, 11},
      {EP_SQRT, 0, 0, 1e15, 0},
      {EP_LOG, 100, 2, 1 / (100 * 2.302585092994046), 0},
      {EP_LOG, 0, -1e30, 1e15, 0},  // no bad value at exactly 0
      {EP_LN, -1, 1e30, 1e30, 11},
      {EP_LN, 0, -1e30, 1e15, 0},
      {EP_ASIN, 1, kPi / 2, 1e30, 0},
      {EP_ASIN, 1.0000001, 1e30, 1e30, 11},
      {EP_ACOS, -1, kPi, -1e30, 0},
      {EP_ACOS, 2, 1e30, -1e30, 11},
      {EP_EXP, 710, DBL_MAX, DBL_MAX, 11},
      {EP_EXP, 0, 1, 1, 0},
      {EP_ACOSH, 0.5, 1e30, 1e30, 11},
      {EP_ACOSH, 1, 0, 1e30, 0},
      {EP_ATANH, 1.5, 1e30, 1e30, 11},
      {EP_LNX, 0, 0, 1e15, 0},
      {EP_LOGX, -1, 1e30, 1e30, 11},
      {EP_LNX, std::exp(1.0), std::exp(1.0), 2, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.op);
    SCOPED_TRACE(c.x);
    std::vector<int> code = {EP_PUSH_VAR, 0, c.op};
    const double x[] = {c.x, 0};
    double v = 0, g[2] = {9, 9};
    EXPECT_EQ(run(code, VXI_EXEC_VALUE, x, &v), c.rc);
    EXPECT_DOUBLE_EQ(v, c.value);
    v = 0;
    EXPECT_EQ(run(code, VXI_EXEC_REVGRAD, x, &v, g), c.rc);
    EXPECT_DOUBLE_EQ(v, c.value);
    EXPECT_DOUBLE_EQ(g[0], c.slope);
    EXPECT_EQ(g[1], 0.0);
  }
}

// Every smooth function inside its domain, composed with the other variable:
// f(x0) * x1 + f(x0 * x1); the reverse gradient agrees with central
// differences.
TEST_F(ElemTest, ReverseGradientsMatchDifferences) {
  struct Case {
    int op;
    double x0;
  };
  const Case cases[] = {
      {EP_SQRT, 0.7}, {EP_LOG, 0.7}, {EP_LN, 0.7},    {EP_SIN, 0.7},   {EP_COS, 0.7},
      {EP_TAN, 0.7},  {EP_ATAN, 0.7}, {EP_ASIN, 0.7}, {EP_ACOS, 0.7},  {EP_EXP, 0.7},
      {EP_SINH, 0.7}, {EP_COSH, 0.7}, {EP_TANH, 0.7}, {EP_ASINH, 0.7}, {EP_ACOSH, 1.7},
      {EP_ATANH, 0.7}, {EP_LOGX, 0.7}, {EP_LNX, 0.7}, {EP_ERF, 0.7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.op);
    // Keep x0 * x1 inside the domain: x1 close to 1.
    std::vector<int> code = {EP_PUSH_VAR, 0, c.op, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PUSH_VAR, 0,
                             EP_PUSH_VAR, 1, EP_MULTIPLY, c.op, EP_PLUS};
    const double x[] = {c.x0, 1.05};
    double v = 0, g[2] = {0, 0};
    ASSERT_EQ(run(code, VXI_EXEC_REVGRAD, x, &v, g), 0);
    for (int j = 0; j < 2; ++j) {
      const double h = 1e-6;
      double xp[] = {x[0], x[1]}, xm[] = {x[0], x[1]}, fp = 0, fm = 0;
      xp[j] += h;
      xm[j] -= h;
      ASSERT_EQ(run(code, VXI_EXEC_VALUE, xp, &fp), 0);
      ASSERT_EQ(run(code, VXI_EXEC_VALUE, xm, &fm), 0);
      EXPECT_NEAR(g[j], (fp - fm) / (2 * h), 1e-6 * (1 + std::fabs(g[j])));
    }
  }
}

TEST_F(ElemTest, FormModeFoldsConstantsAndMarksVariables) {
  const double nums[] = {0.5, 710};
  ASSERT_EQ(VXaddLRWNumbers(model, 2, nums, nullptr), 0);
  // sin(0.5) + x1: folded constant, x1 linear.
  std::vector<int> code = {EP_PUSH_NUM, 0, EP_SIN, EP_PUSH_VAR, 1, EP_PLUS};
  double c = 0;
  ASSERT_EQ(run(code, VXI_EXEC_LINFORM, nullptr, &c), 0);
  EXPECT_DOUBLE_EQ(c, std::sin(0.5));
  int t = il->lf_stack.data[0];
  ASSERT_GE(t, 0);
  EXPECT_EQ(il->lf_var.data[t], 1);
  EXPECT_EQ(il->lf_mark.data[t], 0);
  EXPECT_DOUBLE_EQ(il->lf_coef.data[t], 1.0);
  EXPECT_LT(il->lf_next.data[t], 0);
  FreeLF(il, t);

  // 2 * exp(x0) + x1: x0 marked nonlinear, the function's constant part 0.
  code = {EP_PUSH_NUM, -6, EP_PUSH_NUM, -6, EP_PLUS, EP_PUSH_VAR, 0, EP_EXP, EP_MULTIPLY,
          EP_PUSH_VAR, 1, EP_PLUS};
  ASSERT_EQ(run(code, VXI_EXEC_LINFORM, nullptr, &c), 0);
  EXPECT_EQ(c, 0.0);
  t = il->lf_stack.data[0];
  ASSERT_GE(t, 0);
  EXPECT_EQ(il->lf_var.data[t], 1);
  EXPECT_EQ(il->lf_mark.data[t], 0);
  const int u = il->lf_next.data[t];
  ASSERT_GE(u, 0);
  EXPECT_EQ(il->lf_var.data[u], 0);
  EXPECT_EQ(il->lf_mark.data[u], 1);
  FreeLF(il, t);

  // A constant outside a domain is a numerical error of the row.
  code = {EP_PUSH_NUM, 1, EP_EXP, EP_PUSH_VAR, 0, EP_PLUS};
  EXPECT_EQ(run(code, VXI_EXEC_LINFORM, nullptr, &c), 11);
  code = {EP_PUSH_NUM, -7, EP_LN, EP_PUSH_VAR, 0, EP_PLUS};
  EXPECT_EQ(run(code, VXI_EXEC_LINFORM, nullptr, &c), 11);
  // Too few operands.
  code = {EP_EXP};
  EXPECT_EQ(run(code, VXI_EXEC_VALUE, nullptr, &c), 2067);
}

}  // namespace
