// Model-level evaluation through the registered evaluators: argument checks
// in their order, the evaluators' own user data, row activities and slacks.
#include <gtest/gtest.h>

#include <vector>

#include "clib/base/model.h"
#include "varno.h"
#include "varno/advanced.h"
#include "varno/instruct.h"

namespace {

// min x0 + 2 x1 s.t. x0 + x1 <= 4 (row 0), x0 - x1 >= -1 (row 1).
class EvalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
    const double c[] = {1, 2}, b[] = {4, -1}, a[] = {1, 1, 1, -1}, l[] = {0, 0}, u[] = {10, 10};
    const int beg[] = {0, 2, 4}, rows[] = {0, 1, 0, 1};
    ASSERT_EQ(VXloadLPData(model, 2, 2, 1, 0.0, c, b, "LG", 4, beg, nullptr, a, rows, l, u), 0);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

// The evaluators read their data: a scale that a NULL pointer would crash on.
struct Data {
  double scale;
  int calls;
};

int funcalc(pVXmodel, void *ud, int row, double *x, int, double, double *value, void *) {
  Data *d = static_cast<Data *>(ud);
  d->calls++;
  *value = d->scale * (row == 0 ? x[0] + x[1] : x[0] - x[1]);
  return 0;
}

int gradcalc(pVXmodel, void *ud, int row, double *, double *lo, double *up, int, int count,
             int *vars, double *partials) {
  Data *d = static_cast<Data *>(ud);
  d->calls++;
  EXPECT_EQ(lo[1], 0.0);
  EXPECT_EQ(up[1], 10.0);
  for (int k = 0; k < count; ++k)
    partials[k] = d->scale * (row < 0 ? (vars[k] == 0 ? 1 : 2) : (vars[k] == 0 ? 1 : row ? -1 : 1));
  return 0;
}

TEST_F(EvalTest, RowValuesAndSlacks) {
  const double x[] = {3, 5};
  double v = 7, s[2];
  EXPECT_EQ(VXcalcConFunc(model, 0, x, &v), 2009);  // no function evaluator
  EXPECT_EQ(v, 0.0);
  Data d{2.0, 0};
  ASSERT_EQ(VXsetFuncalc(model, funcalc, &d), 0);
  ASSERT_EQ(VXcalcConFunc(model, 1, x, &v), 0);
  EXPECT_EQ(v, 2.0 * (3 - 5));  // the activity, not the slack
  EXPECT_EQ(d.calls, 1);
  ASSERT_EQ(VXcalcConFunc(model, -1, x, s), 0);
  EXPECT_EQ(s[0], 4 - 8);
  EXPECT_EQ(s[1], -1 - (-2));
  EXPECT_EQ(VXcalcConFunc(model, 2, x, &v), 2052);
  EXPECT_EQ(VXcalcConFunc(model, 0, nullptr, &v), 2010);
  EXPECT_EQ(VXcalcConFunc(model, 0, x, nullptr), 2010);
  double obj = 0;
  ASSERT_EQ(VXcalcObjFunc(model, x, &obj), 0);
  EXPECT_EQ(obj, 13);
}

TEST_F(EvalTest, GradientsCheckInOrder) {
  const double x[] = {3, 5};
  const int vars[] = {1, 0}, bad[] = {0, 2};
  double g[2] = {9, 9};
  EXPECT_EQ(VXcalcObjGrad(model, x, 2, vars, g), 2009);  // no gradient evaluator
  Data d{0.5, 0};
  ASSERT_EQ(VXsetGradcalc(model, gradcalc, &d, 0, nullptr), 0);
  struct Case {
    int row, count;
    const double *x;
    const int *vars;
    int rc;
  };
  const Case cases[] = {
      {-1, 0, x, vars, 2052},      {-1, 2, x, bad, 2049}, {-1, 2, nullptr, vars, 2010},
      {-1, 0, nullptr, vars, 2052},  // the count goes first
      {0, 2, x, bad, 2049},        {2, 2, x, vars, 2052}, {-1, 2, x, vars, 2052},  // row -1: con
      {1, 0, x, vars, 2052},       {1, 1, x, nullptr, 2010},
  };
  for (const Case &c : cases) {
    const int rc = c.row < 0 && &c - cases < 4 ? VXcalcObjGrad(model, c.x, c.count, c.vars, g)
                                                : VXcalcConGrad(model, c.row, c.x, c.count, c.vars, g);
    EXPECT_EQ(rc, c.rc) << (&c - cases);
  }
  EXPECT_EQ(d.calls, 0);
  ASSERT_EQ(VXcalcObjGrad(model, x, 2, vars, g), 0);
  EXPECT_EQ(g[0], 1.0);  // d/dx1 = 2, scaled by the user data
  EXPECT_EQ(g[1], 0.5);
  ASSERT_EQ(VXcalcConGrad(model, 1, x, 2, vars, g), 0);
  EXPECT_EQ(g[0], -0.5);
  EXPECT_EQ(g[1], 0.5);
  EXPECT_EQ(d.calls, 2);
}

// min x0 x1 + 3 s.t. x0 + 2 x1 - 4 <= 0 as instruction code, at (3, 5).
TEST(InstructionModelEval, ObjectiveRowAndGradient) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXmodel m = VXcreateModel(env, &err);
  ASSERT_NE(m, nullptr);
  int code[] = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PUSH_NUM, 0, EP_PLUS,
                EP_PUSH_VAR, 0, EP_PUSH_NUM, 1, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PLUS,
                EP_PUSH_NUM, 2, EP_MINUS};
  int sense[] = {1}, objbeg[] = {0}, objlen[] = {8}, conbeg[] = {8}, conlen[] = {11};
  double nums[] = {3, 2, 4}, x0[] = {1, 1}, lb[] = {0, 0}, ub[] = {10, 10};
  char ctype[] = "L", vtype[] = "CC";
  ASSERT_EQ(VXloadInstruct(m, 1, 1, 2, 3, sense, ctype, vtype, code, 19, nullptr, nums, x0, objbeg,
                           objlen, conbeg, conlen, lb, ub),
            0);
  const double x[] = {3, 5};
  double obj = 0, act = 0, slack = 0, g[2] = {0, 0};
  ASSERT_EQ(VXcalcObjFunc(m, x, &obj), 0);
  EXPECT_DOUBLE_EQ(obj, 18);
  ASSERT_EQ(VXcalcConFunc(m, 0, x, &act), 0);
  EXPECT_DOUBLE_EQ(act, 9);
  ASSERT_EQ(VXcalcConFunc(m, -1, x, &slack), 0);
  EXPECT_DOUBLE_EQ(slack, -9);
  const int vars[] = {0, 1};
  ASSERT_EQ(VXcalcObjGrad(m, x, 2, vars, g), 0);
  EXPECT_DOUBLE_EQ(g[0], 5);
  EXPECT_DOUBLE_EQ(g[1], 3);
  const int out[] = {2};
  EXPECT_EQ(VXcalcObjGrad(m, x, 1, out, g), 2049);
  EXPECT_EQ(VXcalcObjGrad(m, x, 0, vars, g), 2052);
  VXdeleteModel(&m);

  // A nonlinear row: x0 * x1 - 4 <= 0 takes its slack from the evaluator.
  m = VXcreateModel(env, &err);
  int code2[] = {EP_PUSH_VAR, 0, EP_PUSH_NUM, 0, EP_PLUS, EP_PUSH_VAR, 0, EP_PUSH_VAR, 1,
                 EP_MULTIPLY, EP_PUSH_NUM, 2, EP_MINUS};
  int conbeg2[] = {5}, conlen2[] = {8}, objlen2[] = {5};
  ASSERT_EQ(VXloadInstruct(m, 1, 1, 2, 3, sense, ctype, vtype, code2, 13, nullptr, nums, x0,
                           objbeg, objlen2, conbeg2, conlen2, lb, ub),
            0);
  ASSERT_EQ(VXcalcConFunc(m, -1, x, &slack), 0);
  EXPECT_DOUBLE_EQ(slack, -11);
  VXdeleteModel(&m);
  VXdeleteEnv(&env);
}

}  // namespace
