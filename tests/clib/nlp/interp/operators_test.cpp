// Arithmetic, comparison, logical, remainder and conditional operators of the
// interpreter: values at the tolerance edges, reverse partials, and the
// linear forms of form-building mode.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/lrw_builder.h"
#include "clib/nlp/interp/execute.h"
#include "varno.h"

namespace {

class OpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(VXloadLPInstRowWise(model, 1, 1, 3, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    il = model->ilist;
  }
  void TearDown() override {
    il->con_list.code = nullptr;
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  // Pushes number v (stored in the number table).
  std::vector<int> num(double v) {
    const int k = il->numbers.count;
    EXPECT_EQ(VXaddLRWNumbers(model, 1, &v, nullptr), 0);
    return {EP_PUSH_NUM, k};
  }
  int run(const std::vector<int> &code, int mode, const double *x, double *v,
          double *g = nullptr) {
    keep = code;
    il->con_list.code = keep.data();
    return VXexecuteInstruct(model, mode, 1, -1, 0, 0, (int)keep.size(), x, nullptr, nullptr, v, g,
                             nullptr);
  }
  static std::vector<int> cat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (auto &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  instruction_list_t *il = nullptr;
  std::vector<int> keep;
};

TEST_F(OpTest, ValuesAtToleranceEdges) {
  struct Case {
    double a, b;
    int op;
    double value;
    int rc;
  };
  const Case cases[] = {
      {1, 0, EP_DIVIDE, 1e10, 0},
      {1, -1e-12, EP_DIVIDE, -1e10, 0},
      {1, -0.0, EP_DIVIDE, 1e10, 0},
      {1, 1 + 4e-15, EP_EQUAL, 1, 0},
      {1, 1 + 6e-15, EP_EQUAL, 0, 0},
      {1 + 1e-14, 1, EP_EQUAL, 1, 0},
      {1, 1 + 1e-15, EP_NOT_EQUAL, 0, 0},
      {1, 1 + 1e-13, EP_NOT_EQUAL, 1, 0},
      {1 + 1e-15, 1, EP_LTOREQ, 1, 0},
      {1, 1 + 1e-15, EP_LTHAN, 0, 0},
      {1, 1 + 1e-13, EP_LTHAN, 1, 0},
      {1 + 1e-15, 1, EP_GTHAN, 0, 0},
      {1, 1 + 1e-15, EP_GTOREQ, 1, 0},
      {1, -1, EP_AND, 0, 0},  // only positive values are true
      {0.5, 2, EP_AND, 1, 0},
      {-1, 0, EP_OR, 0, 0},
      {-1, 3, EP_OR, 1, 0},
      {7, 3, EP_MOD, 1 + 1e-10, 0},
      {-7, 3, EP_MOD, 2 - 1e-10, 0},
      {7, 0, EP_MOD, 1e30, 11},
      {7.5, -2, EP_MOD, -0.5 + 1e-10, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.op);
    SCOPED_TRACE(c.a);
    double v = -5;
    EXPECT_EQ(run(cat({num(c.a), num(c.b), {c.op}}), VXI_EXEC_VALUE, nullptr, &v), c.rc);
    EXPECT_NEAR(v, c.value, 1e-12 * std::fabs(c.value));
  }
  double v = 0;
  const double nan = std::nan("");
  EXPECT_EQ(run(cat({num(nan), {EP_NOT}}), VXI_EXEC_VALUE, nullptr, &v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(run(cat({num(-2.5), {EP_ABS}}), VXI_EXEC_VALUE, nullptr, &v), 0);
  EXPECT_EQ(v, 2.5);
  // IF takes T unless the condition is exactly 0; a NaN condition is true.
  EXPECT_EQ(run(cat({num(0), num(4), num(5), {EP_IF}}), VXI_EXEC_VALUE, nullptr, &v), 0);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(run(cat({num(nan), num(4), num(5), {EP_IF}}), VXI_EXEC_VALUE, nullptr, &v), 0);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(run(cat({num(4), num(5), {EP_IF}}), VXI_EXEC_VALUE, nullptr, &v), 2067);
  EXPECT_EQ(run({EP_MOD}, VXI_EXEC_VALUE, nullptr, &v), 2067);
  EXPECT_EQ(run({EP_ABS}, VXI_EXEC_VALUE, nullptr, &v), 2067);
}

TEST_F(OpTest, ReversePartials) {
  const std::vector<int> x0 = {EP_PUSH_VAR, 0}, x1 = {EP_PUSH_VAR, 1}, x2 = {EP_PUSH_VAR, 2};
  struct Case {
    std::vector<int> code;
    double g[3];
  };
  const double x[] = {-1.5, 2, 0.5};
  const Case cases[] = {
      {cat({x0, {EP_ABS}}), {-1, 0, 0}},
      {cat({x0, x1, {EP_DIVIDE}}), {0.5, 1.5 / 4, 0}},
      {cat({x1, x0, {EP_MOD}}), {1, 1, 0}},  // 2 mod -1.5: q = -1.33.., partial by b = 1
      {cat({x1, x0, {EP_AND}}), {2, -1.5, 0}},
      {cat({x1, x2, {EP_OR}}), {0, 1, 1}},
  };
  for (const Case &c : cases) {
    double v = 0, g[3] = {9, 9, 9};
    ASSERT_EQ(run(c.code, VXI_EXEC_REVGRAD, x, &v, g), 0);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(g[j], c.g[j], 1e-12) << j;
  }
  // IF(x2, x0, x1): N = 0.5 weighs both branches; the condition's partial is
  // the bump at |N - 0.5| + 0.05 times T - E.
  double v = 0, g[3];
  ASSERT_EQ(run(cat({x2, x0, x1, {EP_IF}}), VXI_EXEC_REVGRAD, x, &v, g), 0);
  EXPECT_EQ(v, -1.5);
  EXPECT_DOUBLE_EQ(g[0], 0.5);
  EXPECT_DOUBLE_EQ(g[1], 0.5);
  const double w = 0.05;
  EXPECT_NEAR(g[2], w / 0.0025 * std::exp(-w * w / 0.005) * (-1.5 - 2), 1e-12);
  // Comparisons: smooth bump partials of opposite signs.
  ASSERT_EQ(run(cat({x0, x1, {EP_LTHAN}}), VXI_EXEC_REVGRAD, x, &v, g), 0);
  const double h = 3.5 + 0.05, b = h / 0.0025 * std::exp(-h * h / 0.005);
  EXPECT_DOUBLE_EQ(g[0], -b);
  EXPECT_DOUBLE_EQ(g[1], b);
  EXPECT_EQ(v, 1);
}

// Terms of a linear form as (var, coef, mark), by falling variable.
struct Term {
  int var;
  double coef;
  int mark;
};
std::vector<Term> terms(instruction_list_t *il) {
  std::vector<Term> out;
  for (int t = il->lf_stack.data[0]; t >= 0; t = il->lf_next.data[t])
    out.push_back({il->lf_var.data[t], il->lf_coef.data[t], il->lf_mark.data[t]});
  FreeLF(il, il->lf_stack.data[0]);
  FreeQFstk(il, 0);
  return out;
}

TEST_F(OpTest, FormBuilding) {
  const std::vector<int> x0 = {EP_PUSH_VAR, 0}, x1 = {EP_PUSH_VAR, 1};
  double c = 0;
  // 2 x0 + 3 x1 - 4.
  ASSERT_EQ(run(cat({num(2), x0, {EP_MULTIPLY}, num(3), x1, {EP_MULTIPLY}, {EP_PLUS}, num(4),
                     {EP_MINUS}}),
                VXI_EXEC_LINFORM, nullptr, &c),
            0);
  EXPECT_EQ(c, -4);
  auto t = terms(il);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].var, 1);
  EXPECT_EQ(t[0].coef, 3);
  EXPECT_EQ(t[1].coef, 2);
  EXPECT_EQ(t[1].mark, 0);

  // x0 / 0 and -x0 / 0 and x0 / -0.
  struct Div {
    std::vector<int> code;
    double coef;
  };
  const Div divs[] = {{cat({x0, num(0), {EP_DIVIDE}}), 1e30},
                      {cat({x0, {EP_NEGATE}, num(0), {EP_DIVIDE}}), -1e30},
                      {cat({x0, num(-0.0), {EP_DIVIDE}}), 1e30},
                      {cat({x0, num(4), {EP_DIVIDE}}), 0.25}};
  for (const Div &d : divs) {
    ASSERT_EQ(run(d.code, VXI_EXEC_LINFORM, nullptr, &c), 0);
    t = terms(il);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].coef, d.coef);
    EXPECT_EQ(c, 0);
  }

  // IF(0, x0, 5) is the constant 5; IF(1, x0, 5) is x0; IF(x0, 1, 2) nonlinear.
  ASSERT_EQ(run(cat({num(0), x0, num(5), {EP_IF}}), VXI_EXEC_LINFORM, nullptr, &c), 0);
  EXPECT_EQ(c, 5);
  EXPECT_TRUE(terms(il).empty());
  ASSERT_EQ(run(cat({num(1), x0, num(5), {EP_IF}}), VXI_EXEC_LINFORM, nullptr, &c), 0);
  t = terms(il);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].mark, 0);
  ASSERT_EQ(run(cat({x0, num(1), x1, {EP_IF}}), VXI_EXEC_LINFORM, nullptr, &c), 0);
  t = terms(il);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].mark, 1);
  EXPECT_EQ(t[1].mark, 1);
  // ABS and MOD of variables are nonlinear; of constants folded.
  ASSERT_EQ(run(cat({x1, {EP_ABS}, x0, {EP_PLUS}}), VXI_EXEC_LINFORM, nullptr, &c), 0);
  t = terms(il);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].mark, 1);
  EXPECT_EQ(t[1].mark, 0);
  ASSERT_EQ(run(cat({x0, num(3), {EP_MOD}}), VXI_EXEC_LINFORM, nullptr, &c), 0);
  t = terms(il);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].mark, 1);
  ASSERT_EQ(run(cat({num(-3), {EP_ABS}, x0, {EP_PLUS}}), VXI_EXEC_LINFORM, nullptr, &c), 0);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(terms(il).size(), 1u);
}

}  // namespace
