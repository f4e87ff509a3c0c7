// Derivative stacks, tape and backward pass, Hessian vector space, stored
// quadratic Hessian vectors, row variable lists and linear nonzero lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/derivatives.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/lrw_builder.h"
#include "varno.h"

namespace {

class DevTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  // A row-wise-loaded record with n variables (stacks allocated).
  instruction_list_t *record(int n, int ncon = 1) {
    EXPECT_EQ(VXloadLPInstRowWise(model, ncon, 1, n, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    return model->ilist;
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST(DerivativeStacks, GrowOneBeforeFull) {
  dbl_stack_t d{};
  ASSERT_EQ(vxi_dvec_reserve(&d, 64), 0);
  ASSERT_EQ(add_dou_stack(&d, 62, 1.5), 0);
  EXPECT_EQ(d.capacity, 64);
  ASSERT_EQ(add_dou_stack(&d, 63, 2.5), 0);
  EXPECT_EQ(d.capacity, 128);
  EXPECT_EQ(d.data[62], 1.5);
  EXPECT_EQ(d.data[63], 2.5);
  int_stack_t s{};
  ASSERT_EQ(vxi_ivec_reserve(&s, 64), 0);
  ASSERT_EQ(add_int_stack(&s, 63, 7), 0);
  EXPECT_EQ(s.capacity, 128);
  vxi_dvec_free(&d);
  vxi_ivec_free(&s);
}

TEST_F(DevTest, TapeOfAProductAndTheBackwardPass) {
  instruction_list_t *il = record(3);
  int top = -1;
  // Slots 0 and 1 hold variables 1 and 2 at values 3 and 5.
  il->qf_stack.data[0] = 1;
  il->qf_stack.data[1] = 2;
  EXPECT_EQ(load_bkdev_stack_m2(model, 3, 0, &top, 1, 1), 2015);
  EXPECT_EQ(top, -1);
  ASSERT_EQ(load_bkdev_stack_m2(model, 2, 0, &top, 5, 3), 0);
  ASSERT_EQ(top, 2);
  EXPECT_EQ(il->dev_stack.data[0], 5);
  EXPECT_EQ(il->lf_stack.data[0], 1);
  EXPECT_EQ(il->dev_stack.data[1], 3);
  EXPECT_EQ(il->lf_stack.data[1], 2);
  EXPECT_EQ(il->lf_stack.data[2], 2);
  EXPECT_EQ(il->qf_stack.data[0], -1);
  double g[3] = {9, 9, 9};
  ASSERT_EQ(calc_bkward_dev(model, top, g), 0);
  EXPECT_EQ(g[0], 0);
  EXPECT_EQ(g[1], 5);
  EXPECT_EQ(g[2], 3);
  // (x1 * x2) + 2 * x0 with a constant operand: slot 0 the product, slot 1
  // holds x0 times the constant 2 (record with a constant operand).
  // The pass used the tag stack as its work stack: restore the slot tags.
  il->qf_stack.data[0] = -1;
  il->qf_stack.data[1] = 0;
  il->qf_stack.data[2] = -2;
  ASSERT_EQ(load_bkdev_stack_m2(model, 2, 1, &top, 2, 0), 0);  // x0 * 2 at x0 = 0
  ASSERT_EQ(load_bkdev_stack_m2(model, 2, 0, &top, 1, 1), 0);  // sum
  ASSERT_EQ(calc_bkward_dev(model, top, g), 0);
  EXPECT_EQ(g[0], 2);
  EXPECT_EQ(g[1], 5);
  EXPECT_EQ(g[2], 3);
  // An empty tape.
  ASSERT_EQ(calc_bkward_dev(model, -1, g), 0);
  EXPECT_EQ(g[1], 0);
}

TEST_F(DevTest, OverflowingAdjointReportsButAccumulates) {
  instruction_list_t *il = record(2);
  int top = -1;
  il->qf_stack.data[0] = 0;
  il->qf_stack.data[1] = 1;
  ASSERT_EQ(load_bkdev_stack_m2(model, 2, 0, &top, 4, std::numeric_limits<double>::infinity()), 0);
  double g[2];
  EXPECT_EQ(calc_bkward_dev(model, top, g), 11);
  EXPECT_EQ(g[0], 4);
  EXPECT_TRUE(std::isinf(g[1]));
}

TEST(HesvecSpace, MinimumWidthAndWidening) {
  hesvec_space_t S{};
  dbl_stack_t R{};
  ASSERT_EQ(setjust_hesvec_space(&S, &R, 2, 3), 0);
  EXPECT_EQ(S.nslots, 2);
  EXPECT_EQ(S.width, 10);
  EXPECT_GE(R.capacity, 10);
  S.vec[1][9] = 4.5;
  ASSERT_EQ(setjust_hesvec_space(&S, &R, 4, 20), 0);
  EXPECT_EQ(S.width, 20);
  EXPECT_EQ(S.nslots, 4);
  EXPECT_EQ(S.vec[1][9], 4.5);
  ASSERT_NE(S.vec[3], nullptr);
  for (int i = 0; i < S.nslots; ++i) std::free(S.vec[i]);
  std::free(S.vec);
  std::free(R.data);
  EXPECT_EQ(vxi_hesvec_width(3, 0), 2);
  EXPECT_EQ(vxi_hesvec_width(3, 1), 5);
  EXPECT_EQ(vxi_hesvec_width(3, 2), 11);
  EXPECT_EQ(vxi_hesvec_width(3, 3), 21);
}

// Puts one constraint row of code into the record (class 1, quadratic check
// off) and returns the record.
instruction_list_t *with_row(pVXmodel model, std::vector<int> &code) {
  instruction_list_t *il = model->ilist;
  il->con_list.code = code.data();
  il->con_list.nrows = 1;
  il->con_list.start[0] = 0;
  il->con_list.end[0] = il->con_list.len[0] = (int)code.size();
  il->con_list.nl_class[0] = 1;
  return il;
}

TEST_F(DevTest, StoredQuadraticHessianVector) {
  record(2);
  // x0 * x1 + 3 x1^2
  std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PUSH_NUM, 0,
                           EP_PUSH_VAR, 1, EP_SQR, EP_MULTIPLY, EP_PLUS};
  const double three = 3;
  ASSERT_EQ(VXaddLRWNumbers(model, 1, &three, nullptr), 0);
  instruction_list_t *il = with_row(model, code);
  int count = 0;
  // Row -1: the variables of a code range, positions rising with the index.
  ASSERT_EQ(setup_row_nlvar_vec(model, -1, 1, 0, (int)code.size(), il->vars.start, &il->var_pos,
                                &il->row_vars, &count),
            0);
  ASSERT_EQ(count, 2);
  il->row_vars.count = count;
  EXPECT_EQ(il->row_vars.data[0], 0);
  EXPECT_EQ(il->row_vars.data[1], 1);
  EXPECT_EQ(il->var_pos.data[1], 1);
  ASSERT_EQ(setjust_hesvec_space(&il->hes_space, &il->hes_result, 10, vxi_hesvec_width(2, 2)), 0);
  int flag = -1;
  ASSERT_EQ(setup_row_qp2hesvec(model, 0, 1, 1, &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(il->con_list.nl_class[0], 2);
  const double *h = il->row_hes_store.vec[1];
  ASSERT_NE(h, nullptr);
  // Layout: kind, value, d0, d1, h00, h10, h11.
  EXPECT_EQ(h[2], 0);
  EXPECT_EQ(h[3], 0);
  EXPECT_EQ(h[4], 0);
  EXPECT_EQ(h[5], 1);
  EXPECT_EQ(h[6], 6);
  EXPECT_EQ(il->hes_space.vec[0][6], 6);
  EXPECT_EQ(il->hes_space.vec[0][9], 0);
  // A second call reuses the stored vector.
  h = nullptr;
  ASSERT_EQ(setup_row_qp2hesvec(model, 0, 1, 0, &flag), 0);
  EXPECT_EQ(flag, 1);
  il->con_list.code = nullptr;
}

TEST_F(DevTest, NonQuadraticRowBecomesClass3) {
  record(2);
  std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_DIVIDE};
  instruction_list_t *il = with_row(model, code);
  int flag = -1;
  ASSERT_EQ(setup_row_qp2hesvec(model, 0, 1, 0, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(il->con_list.nl_class[0], 3);
  flag = -1;
  ASSERT_EQ(setup_row_qp2hesvec(model, 0, 1, 0, &flag), 0);
  EXPECT_EQ(flag, 0);
  il->con_list.code = nullptr;
}

TEST_F(DevTest, ObjectiveVariablesWithoutConstraintRows) {
  instruction_list_t *il = record(3);
  il->con_list.nrows = 0;
  il->obj_list.nrows = 1;
  // Generated structure: the objective's nonlinear variables 0 and 2.
  il->n_obj_nl = 2;
  il->n_con_nl = 0;
  il->n_con_ent = 0;
  int cs[] = {0, 1, 1, 2};
  int mk[] = {1, 1};
  std::free(il->obj_colstart.data);
  std::free(il->obj_ent_mark.data);
  il->obj_colstart = {4, 4, static_cast<int *>(std::malloc(sizeof cs))};
  il->obj_ent_mark = {2, 2, static_cast<int *>(std::malloc(sizeof mk))};
  std::memcpy(il->obj_colstart.data, cs, sizeof cs);
  std::memcpy(il->obj_ent_mark.data, mk, sizeof mk);
  ASSERT_EQ(SetupNLPInfo(model), 0);
  int count = 0;
  ASSERT_EQ(setup_row_nlvar_vec(model, 0, 0, 0, 0, nullptr, &il->var_pos, &il->row_vars, &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(il->row_vars.data[1], 2);
  EXPECT_EQ(il->var_pos.data[2], 1);
  EXPECT_EQ(il->var_pos.data[1], -1);
  EXPECT_EQ(setup_row_nlvar_vec(model, 0, 1, 0, 0, nullptr, &il->var_pos, &il->row_vars, &count),
            2015);
  EXPECT_EQ(setup_row_nlvar_vec(model, -2, 0, 0, 0, nullptr, &il->var_pos, &il->row_vars, &count),
            2015);
}

TEST_F(DevTest, LinearNonzeroListsAndGradientTransfer) {
  // min 2 x0 + 0 x1 + NaN x2 s.t. r0: x0 + 3 x2, r1: 4 x1 (loaded LP).
  const double c[] = {2, 0, 1}, b[] = {1, 1}, lo[] = {0, 0, 0}, up[] = {1, 1, 1};
  const int beg[] = {0, 1, 2, 3}, row[] = {0, 1, 0};
  const double val[] = {1, 4, 3};
  ASSERT_EQ(VXloadLPData(model, 2, 3, 1, 0, c, b, "LL", 3, beg, nullptr, val, row, lo, up), 0);
  model->obj_coef[2] = std::nan("");  // the store refuses NaN on load
  ASSERT_EQ(VXallocateInstruction(model), 0);
  instruction_list_t *il = model->ilist;
  il->vars.n = 3;
  il->n_con_nl = 1;
  ASSERT_EQ(SetupLNNZInfo(model), 0);
  // Objective list from the highest column: x2 (NaN) then x0; x1 not linked.
  std::vector<int> obj;
  for (int l = il->lnnz_head.data[0]; l > 0; l = il->lnnz_link.data[l - 1]) obj.push_back(l - 1);
  EXPECT_EQ(obj, (std::vector<int>{2, 0}));
  std::vector<int> r0;
  for (int l = il->lnnz_head.data[1]; l > 0; l = il->lnnz_link.data[3 + l - 1])
    r0.push_back(il->lnnz_col.data[3 + l - 1]);
  EXPECT_EQ(r0, (std::vector<int>{2, 0}));
  // Gradient of row 0 after an order-1 evaluation over variable 1.
  ASSERT_EQ(vxi_ivec_reserve(&il->row_vars, 3), 0);
  ASSERT_EQ(vxi_dvec_reserve(&il->hes_result, 10), 0);
  il->row_vars.count = 1;
  il->row_vars.data[0] = 1;
  il->hes_result.data[2] = 7;
  double g[3] = {0, 0, 0};
  ASSERT_EQ(load_rowhes2fundev_dev(model, 1, 0, g), 0);
  EXPECT_EQ(g[0], 1);
  EXPECT_EQ(g[1], 7);
  EXPECT_EQ(g[2], 3);
  // A nonzero filed under the wrong row is an internal error.
  model->a_row[2] = 1;
  EXPECT_EQ(load_rowhes2fundev_dev(model, 1, 0, nullptr), 2015);
  model->a_row[2] = 0;
}

}  // namespace
