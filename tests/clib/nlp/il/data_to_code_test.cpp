// Linear and quadratic data rewritten as instruction code.
#include <gtest/gtest.h>

#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/data_to_code.h"
#include "clib/nlp/il/instruction_list.h"
#include "varno.h"

namespace {

class Data2InstTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  std::vector<int> row_code(int list, int r) {
    const row_list_t *l = list == 0 ? &model->ilist->obj_list : &model->ilist->con_list;
    return std::vector<int>(l->code + l->start[r], l->code + l->end[r]);
  }
  double num(int i) { return model->ilist->numbers.values[i]; }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST_F(Data2InstTest, LinearRowsAndQuadraticObjective) {
  // min -x0 + 2 x0^2 (Q diagonal 4)  s.t.  2 x0 - x1 <= 5,  -x1 >= 0
  const double c[] = {-1, 0}, b[] = {5, 0}, lo[] = {0, -10}, up[] = {10, 10};
  const int beg[] = {0, 1, 3}, row[] = {0, 0, 1};
  const double val[] = {2, -1, -1};
  ASSERT_EQ(VXloadLPData(model, 2, 2, 1, 0, c, b, "LG", 3, beg, nullptr, val, row, lo, up), 0);
  const int qr[] = {-1}, q1[] = {0}, q2[] = {0};
  const double qv[] = {4};
  ASSERT_EQ(VXloadQCData(model, 1, qr, q1, q2, qv), 0);
  ASSERT_EQ(VXloadData2Inst(model), 0);
  EXPECT_EQ(model->ilist_loaded, 1);
  std::vector<int> obj = row_code(0, 0);
  ASSERT_EQ(obj.size(), 12u);
  EXPECT_EQ(std::vector<int>(obj.begin(), obj.begin() + 3), (std::vector<int>{EP_PUSH_VAR, 0, EP_NEGATE}));
  EXPECT_EQ(obj[3], EP_PUSH_VAR);
  EXPECT_EQ(obj[7], EP_MULTIPLY);
  EXPECT_EQ(obj[8], EP_PUSH_NUM);
  EXPECT_EQ(num(obj[9]), 2.0);  // q / 2 on the diagonal
  EXPECT_EQ(obj[10], EP_MULTIPLY);
  EXPECT_EQ(obj[11], EP_PLUS);
  EXPECT_EQ(model->ilist->obj_list.type[0], 'L');
  std::vector<int> r0 = row_code(1, 0);
  ASSERT_EQ(r0.size(), 11u);
  EXPECT_EQ(r0[0], EP_PUSH_VAR);
  EXPECT_EQ(r0[2], EP_PUSH_NUM);
  EXPECT_EQ(num(r0[3]), 2.0);
  EXPECT_EQ((std::vector<int>(r0.begin() + 4, r0.end())),
            (std::vector<int>{EP_MULTIPLY, EP_PUSH_VAR, 1, EP_MINUS, EP_PUSH_NUM, r0[9], EP_MINUS}));
  EXPECT_EQ(num(r0[9]), 5.0);
  EXPECT_EQ(model->ilist->con_list.type[0], 'L');
  EXPECT_EQ(row_code(1, 1), (std::vector<int>{EP_PUSH_VAR, 1, EP_NEGATE}));
  EXPECT_EQ(model->ilist->con_list.type[1], 'G');
  EXPECT_EQ(model->ilist->nl_var_mark.data[0], 1);
}

TEST_F(Data2InstTest, EmptyObjectiveAndConstants) {
  const double c[] = {0}, b[] = {0}, lo[] = {0}, up[] = {1};
  const int beg[] = {0, 0}, row[] = {0};
  const double val[] = {0};
  ASSERT_EQ(VXloadLPData(model, 1, 1, -1, 0, c, b, "E", 0, beg, nullptr, val, row, lo, up), 0);
  ASSERT_EQ(VXloadData2Inst(model), 0);
  EXPECT_EQ(row_code(0, 0), (std::vector<int>{EP_PUSH_NUM, -8}));
  EXPECT_EQ(model->ilist->obj_list.type[0], 'G');
  EXPECT_EQ(row_code(1, 0), (std::vector<int>{EP_PUSH_NUM, -8}));
  EXPECT_EQ(VXloadData2Inst(nullptr), 2010);
}

}  // namespace

namespace {

TEST_F(Data2InstTest, QuadraticConeBecomesARow) {
  // min x0 s.t. x1 + x2 >= 1, and x0 >= ||(x1, x2)|| as a cone.
  const double c[] = {1, 0, 0}, b[] = {1}, lo[] = {0, -5, -5}, up[] = {10, 5, 5};
  const int beg[] = {0, 0, 1, 2}, row[] = {0, 0};
  const double val[] = {1, 1};
  ASSERT_EQ(VXloadLPData(model, 1, 3, 1, 0, c, b, "G", 2, beg, nullptr, val, row, lo, up), 0);
  const int cbeg[] = {0, 3}, cvars[] = {0, 1, 2};
  ASSERT_EQ(VXloadConeData(model, 1, "Q", nullptr, cbeg, cvars), 0);
  ASSERT_EQ(VXloadData2Inst(model), 0);
  EXPECT_EQ(model->n_cones, 0);
  EXPECT_EQ(model->n_cons, 2);
  EXPECT_EQ(row_code(1, 1), (std::vector<int>{EP_PUSH_VAR, 0, EP_SQR, EP_NEGATE, EP_PUSH_VAR, 1,
                                              EP_SQR, EP_PLUS, EP_PUSH_VAR, 2, EP_SQR, EP_PLUS}));
  EXPECT_EQ(model->ilist->con_list.type[1], 'L');
  int nqc = 0;
  ASSERT_EQ(VXgetInfo(model, VX_IINFO_NUM_QC_NONZ, &nqc), 0);
  EXPECT_EQ(nqc, 3);
  ASSERT_EQ(model->ilist->prop_rows.count, 1);
  EXPECT_EQ(model->ilist->prop_rows.rows[0], 1);
  EXPECT_EQ(model->ilist->prop_rows.list_n[0], 3);
}

// Exponential cone rows: variables x1, x2 whose bounds differ by less than
// the tolerance become the number midway; x1 as the number 1 drops the
// quotient and the product.
TEST(ExpConeCode, NearlyFixedVariablesBecomeNumbers) {
  const int v[] = {0, 1, 2};
  constexpr int V = EP_PUSH_VAR, N = EP_PUSH_NUM;
  struct Case {
    const char *what;
    double lo1, up1, lo2, up2;
    std::vector<int> code;
    std::vector<double> nums;
  };
  const Case cases[] = {
      {"no variable fixed", 0, 5, -1, 1,
       {V, 0, EP_NEGATE, V, 2, V, 1, EP_DIVIDE, EP_EXP, V, 1, EP_MULTIPLY, EP_PLUS}, {}},
      {"x1 within the tolerance of 1", 1 - 1e-12, 1 + 1e-12, -1, 1,
       {V, 0, EP_NEGATE, V, 2, EP_EXP, EP_PLUS}, {}},
      {"x1 fixed at 2, x2 fixed at 3", 2, 2, 3, 3,
       {V, 0, EP_NEGATE, N, 0, N, 1, EP_DIVIDE, EP_EXP, N, 2, EP_MULTIPLY, EP_PLUS}, {3, 2, 2}},
      {"x1 and x2 differ by the tolerance: still variables", 1, 1.25, 0, 0.25,
       {V, 0, EP_NEGATE, V, 2, V, 1, EP_DIVIDE, EP_EXP, V, 1, EP_MULTIPLY, EP_PLUS}, {}},
      {"x2 fixed at 0", 0, 5, 0, 0,
       {V, 0, EP_NEGATE, N, -8, V, 1, EP_DIVIDE, EP_EXP, V, 1, EP_MULTIPLY, EP_PLUS}, {}},
  };
  for (const Case &c : cases) {
    const double lo[] = {0, c.lo1, c.lo2}, up[] = {10, c.up1, c.up2};
    std::vector<int> code;
    std::vector<double> nums;
    vxi_exp_cone_code(v, lo, up, 0.25, code, nums);
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(nums, c.nums) << c.what;
  }
}

}  // namespace
