// Hessian entries of operators against finite differences: every operator
// of the one- and two-operand tables, over operands that share a position
// and have private ones, up to third derivatives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/derivatives.h"
#include "clib/nlp/il/hessian_ops.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/opcodes.h"
#include "clib/nlp/interp/execute.h"
#include "varno.h"

namespace {

constexpr int kN = 3;  // tracked positions

class HesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    ASSERT_EQ(VXallocateInstruction(model), 0);
    il = model->ilist;
    il->vars.n = kN;
    ASSERT_EQ(vxi_ivec_reserve(&il->row_vars, kN), 0);
    il->row_vars.count = kN;
    ASSERT_EQ(vxi_ivec_reserve(&il->lf_stack, 64), 0);
    ASSERT_EQ(InitLF(il, 64), 0);
    ASSERT_EQ(setjust_hesvec_space(&il->hes_space, &il->hes_result, 10, vxi_hesvec_width(kN, 3)), 0);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  void push_var(int slot, int p, double v) {
    default_hes_stk(model, slot);
    double *q = il->hes_space.vec[slot];
    q[0] = p + 2;
    q[1] = v;
    q[2 + p] = 1.0;
    int t = il->lf_free;
    il->lf_free = il->lf_next.data[t];
    il->lf_var.data[t] = p;
    il->lf_next.data[t] = -1;
    il->lf_stack.data[slot] = t;
  }
  void push_const(int slot, double v) {
    default_hes_stk(model, slot);
    il->hes_space.vec[slot][0] = 0.0;
    il->hes_space.vec[slot][1] = v;
    il->lf_stack.data[slot] = -1;
  }
  void release(int slot) {
    FreeLF(il, il->lf_stack.data[slot]);
    il->lf_stack.data[slot] = -1;
  }
  // slot <- x0 * x1 + x0 (positions 0, 1); slot + 1 is used as work.
  void build_f(int slot, const double *x) {
    push_var(slot, 0, x[0]);
    push_var(slot + 1, 1, x[1]);
    ASSERT_EQ(calc_hes_2arg(model, slot, slot + 1, EP_MULTIPLY, 3), 0);
    push_var(slot + 1, 0, x[0]);
    ASSERT_EQ(calc_hes_2arg(model, slot, slot + 1, EP_PLUS, 3), 0);
  }
  // slot <- x1 * x2 + 0.5 x2 + 1 (positions 1, 2).
  void build_g(int slot, const double *x) {
    push_var(slot, 1, x[1]);
    push_var(slot + 1, 2, x[2]);
    ASSERT_EQ(calc_hes_2arg(model, slot, slot + 1, EP_MULTIPLY, 3), 0);
    push_var(slot + 1, 2, x[2]);
    ASSERT_EQ(calc_hes_voc(model, slot + 1, EP_MULTIPLY, 3, 0.5), 0);
    il->hes_space.vec[slot + 1][1] = 0.5 * x[2];  // the value is the caller's
    ASSERT_EQ(calc_hes_2arg(model, slot, slot + 1, EP_PLUS, 3), 0);
    push_const(slot + 1, 1.0);
    ASSERT_EQ(calc_hes_2arg(model, slot, slot + 1, EP_PLUS, 3), 0);
  }
  // Vector of slot 0 after build at x.
  std::vector<double> eval(const std::function<int(const double *)> &build, const double *x,
                           int *rc = nullptr) {
    int r = build(x);
    if (rc != nullptr) *rc = r;
    std::vector<double> q(il->hes_space.vec[0], il->hes_space.vec[0] + vxi_hesvec_width(kN, 3));
    release(0);
    release(1);
    release(2);
    return q;
  }
  static int i2(int i, int j) { return 2 + kN + i * (i + 1) / 2 + j; }
  static int i3(int i, int j, int k) {
    return 2 + kN + kN * (kN + 1) / 2 + i * (i + 1) * (i + 2) / 6 + j * (j + 1) / 2 + k;
  }
  // Checks the first, second and third derivatives by central differences
  // of the next lower order.
  void check(const std::function<int(const double *)> &build, std::vector<double> x, int order,
             const char *what, bool step_value = false) {
    const std::vector<double> q = eval(build, x.data());
    const double h = 1e-5;
    for (int a = 0; a < kN; ++a) {
      std::vector<double> xp = x, xm = x;
      xp[a] += h;
      xm[a] -= h;
      const std::vector<double> qp = eval(build, xp.data()), qm = eval(build, xm.data());
      auto near = [&](double got, double want, const char *o) {
        EXPECT_NEAR(got, want, 1e-5 * std::fmax(1.0, std::fabs(want))) << what << " " << o << " a=" << a;
      };
      // A comparison's value is a step; its derivatives are those of the
      // smooth surrogate, checked from the second order on.
      if (!step_value) near(q[2 + a], (qp[1] - qm[1]) / (2 * h), "d1");
      for (int b = 0; b <= a && order >= 2; ++b)
        near(q[i2(a, b)], (qp[2 + b] - qm[2 + b]) / (2 * h), "d2");
      for (int b = 0; b <= a && order >= 3; ++b)
        for (int c = 0; c <= b; ++c) near(q[i3(a, b, c)], (qp[i2(b, c)] - qm[i2(b, c)]) / (2 * h), "d3");
    }
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  instruction_list_t *il = nullptr;
};

TEST_F(HesTest, EntryReaderAndDefaults) {
  default_hes_stk(model, 3);
  EXPECT_EQ(il->hes_space.vec[3][0], 1.0);
  EXPECT_EQ(il->hes_space.vec[3][5], 0.0);
  push_var(3, 1, 4.0);
  double v = -1;
  ASSERT_EQ(get_hes_value(model, 3, 1, -1, -1, &v), 0);
  EXPECT_EQ(v, 1.0);
  ASSERT_EQ(get_hes_value(model, 3, 0, -1, -1, &v), 0);
  EXPECT_EQ(v, 0.0);
  ASSERT_EQ(get_hes_value(model, 3, 1, 1, -1, &v), 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(get_hes_value(model, 3, kN, -1, -1, &v), 2015);
  EXPECT_EQ(get_hes_value(model, 3, 0, -1, -1, nullptr), 0);
  push_const(4, 2.0);
  ASSERT_EQ(get_hes_value(model, 4, 2, 1, 0, &v), 0);
  EXPECT_EQ(v, 0.0);
  release(3);
}

TEST_F(HesTest, ProductOfTwoVariables) {
  push_var(0, 1, 3.0);
  push_var(1, 0, 5.0);
  ASSERT_EQ(calc_hes_2arg(model, 0, 1, EP_MULTIPLY, 2), 0);
  const double *q = il->hes_space.vec[0];
  EXPECT_EQ(q[1], 15);
  EXPECT_EQ(q[i2(1, 0)], 1);
  EXPECT_EQ(q[i2(0, 0)], 0);
  EXPECT_EQ(q[i2(1, 1)], 0);
  EXPECT_EQ(q[2 + 1], 5);
  EXPECT_EQ(q[2 + 0], 3);
  std::vector<int> list;
  for (int t = il->lf_stack.data[0]; t >= 0; t = il->lf_next.data[t]) list.push_back(il->lf_var.data[t]);
  EXPECT_EQ(list, (std::vector<int>{1, 0}));
  EXPECT_EQ(il->lf_stack.data[1], -1);
  release(0);
}

TEST_F(HesTest, OneOperandTable) {
  struct Case {
    int op;
    double x0, x1;
    int order;
  };
  const Case cases[] = {
      {EP_ABS, 0.3, 0.5, 3},   {EP_SQRT, 0.3, 0.5, 3},    {EP_LOG, 0.3, 0.5, 3},
      {EP_LN, 0.3, 0.5, 3},    {EP_SIN, 0.3, 0.5, 3},     {EP_COS, 0.3, 0.5, 3},
      {EP_TAN, 0.3, 0.5, 3},   {EP_ATAN, 0.3, 0.5, 3},    {EP_ASIN, 0.3, 0.5, 3},
      {EP_ACOS, 0.3, 0.5, 3},  {EP_EXP, 0.3, 0.5, 3},     {EP_SQR, 0.3, 0.5, 3},
      {EP_SINH, 0.3, 0.5, 3},  {EP_COSH, 0.3, 0.5, 3},    {EP_TANH, 0.3, 0.5, 3},
      {EP_ASINH, 0.3, 0.5, 3}, {EP_ACOSH, 1.2, 0.5, 3},   {EP_ATANH, 0.3, 0.5, 3},
      {EP_LOGX, 0.3, 0.5, 3},  {EP_LNX, 0.3, 0.5, 3},     {EP_ERF, 0.3, 0.5, 2},
      {EP_LOGIT, 0.3, 0.5, 2}, {EP_EXPMODIV, 0.3, 0.5, 2},
  };
  for (const Case &c : cases) {
    auto build = [&](const double *x) {
      build_f(0, x);
      return calc_hes_1arg(model, 0, c.op, c.order);
    };
    check(build, {c.x0, c.x1, 0.7}, c.order, code2str(c.op));
  }
  // Third derivatives of the three functions without them are refused and
  // leave the value.
  for (int op : {EP_ERF, EP_LOGIT, EP_EXPMODIV}) {
    const double x[] = {0.3, 0.5, 0.7};
    build_f(0, x);
    const double before = il->hes_space.vec[0][1];
    EXPECT_EQ(calc_hes_1arg(model, 0, op, 3), 2067);
    EXPECT_EQ(il->hes_space.vec[0][1], before);
    release(0);
  }
  const double x[] = {0.3, 0.5, 0.7};
  build_f(0, x);
  EXPECT_EQ(calc_hes_1arg(model, 0, EP_PLUS, 2), 2067);
  release(0);
}

TEST_F(HesTest, TwoOperandTable) {
  const int ops[] = {EP_PLUS,   EP_MINUS, EP_MULTIPLY, EP_DIVIDE, EP_POWER, EP_ATAN2,
                     EP_LOGB,   EP_EQUAL, EP_NOT_EQUAL, EP_LTOREQ, EP_GTOREQ, EP_LTHAN,
                     EP_GTHAN};
  for (int op : ops) {
    const bool step = op >= EP_EQUAL && op <= EP_GTHAN;
    // Both variable, sharing position 1, each with a private position.
    auto both = [&](const double *x) {
      build_f(0, x);
      build_g(2, x);
      return calc_hes_2arg(model, 0, 2, op, 3);
    };
    check(both, {0.3, 0.5, 0.7}, 3, code2str(op), step);
    // Constant second operand.
    auto voc = [&](const double *x) {
      build_f(0, x);
      push_const(2, 1.7);
      return calc_hes_2arg(model, 0, 2, op, 3);
    };
    check(voc, {0.3, 0.5, 0.7}, 3, code2str(op), step);
    // Constant first operand.
    auto cov = [&](const double *x) {
      push_const(0, 1.7);
      build_g(2, x);
      return calc_hes_2arg(model, 0, 2, op, 3);
    };
    check(cov, {0.3, 0.5, 0.7}, 3, code2str(op), step);
  }
}

TEST_F(HesTest, PowerSpecialCases) {
  // Negative base, integral exponent, both variable: L = 0.
  push_var(0, 0, -1.5);
  push_var(1, 1, 3.0);
  ASSERT_EQ(calc_hes_2arg(model, 0, 1, EP_POWER, 2), 0);
  const double *q = il->hes_space.vec[0];
  EXPECT_NEAR(q[1], -3.375, 1e-12);
  EXPECT_EQ(q[2 + 1], 0.0);
  EXPECT_NEAR(q[i2(1, 0)], std::pow(-1.5, 2.0), 1e-12);
  release(0);
  // Constant base 0: every derivative zero.
  push_const(0, 0.0);
  push_var(1, 1, 2.0);
  ASSERT_EQ(calc_hes_2arg(model, 0, 1, EP_POWER, 3), 0);
  for (int k = 2; k < vxi_hesvec_width(kN, 3); ++k) EXPECT_EQ(il->hes_space.vec[0][k], 0.0) << k;
  release(0);
  // Two constants: the value, kind 1, no list.
  push_const(0, 2.0);
  push_const(1, 3.0);
  ASSERT_EQ(calc_hes_2arg(model, 0, 1, EP_POWER, 3), 0);
  EXPECT_EQ(il->hes_space.vec[0][1], 8.0);
  EXPECT_EQ(il->hes_space.vec[0][0], 1.0);
  EXPECT_EQ(il->lf_stack.data[0], -1);
  // A comparison near its switch: the surrogate bump's slope.
  push_var(0, 0, 1.02);
  push_const(1, 1.0);
  ASSERT_EQ(calc_hes_2arg(model, 0, 1, EP_EQUAL, 1), 0);
  EXPECT_NEAR(il->hes_space.vec[0][2], -(0.02 / 0.0025) * std::exp(-0.0004 / 0.005), 1e-12);
  EXPECT_EQ(il->hes_space.vec[0][1], 0.0);
  release(0);
  // EXPMODIV near 0.
  push_var(0, 0, 1e-17);
  ASSERT_EQ(calc_hes_1arg(model, 0, EP_EXPMODIV, 2), 0);
  EXPECT_EQ(il->hes_space.vec[0][1], 1.0);
  EXPECT_EQ(il->hes_space.vec[0][2], 0.5);
  EXPECT_NEAR(il->hes_space.vec[0][i2(0, 0)], 1.0 / 3, 1e-15);
  release(0);
}

}  // namespace
