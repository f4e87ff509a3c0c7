// Row properties, priorities, objective edits, reloading and the dummy
// variable helper on models loaded from instruction code.
#include <gtest/gtest.h>

#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/row_properties.h"
#include "varno.h"

namespace {

class PropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    VXsetModelIntParameter(model, VX_IPARAM_NLP_LINEARZ, 0);
    VXsetModelIntParameter(model, VX_IPARAM_NLP_QUADCHK, 0);
    // min 2 x0 + x1 * x2 + 1  s.t.  r0: x0 + x2 - 1 >= 0, r1: x1 * x1 - 4 <= 0
    code = {EP_PUSH_NUM, 0, EP_PUSH_VAR, 0, EP_MULTIPLY, EP_PUSH_VAR, 1, EP_PUSH_VAR, 2,
            EP_MULTIPLY, EP_PLUS, EP_PUSH_NUM, -6, EP_PLUS,
            EP_PUSH_VAR, 0, EP_PUSH_VAR, 2, EP_PLUS, EP_PUSH_NUM, -6, EP_MINUS,
            EP_PUSH_VAR, 1, EP_SQR, EP_PUSH_NUM, 1, EP_MINUS};
    int sense = 1, os = 0, ol = 14, cs[] = {14, 22}, cl[] = {8, 6};
    char ct[] = "GL";
    double nums[] = {2, 4}, lo[] = {0, 0, 0}, up[] = {5, 5, 5};
    ASSERT_EQ(VXloadNLPCode(model, 2, 1, 3, 2, &sense, ct, nullptr, code.data(), (int)code.size(),
                            nullptr, nums, nullptr, &os, &ol, cs, cl, lo, up),
              0);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  std::vector<double> objective(double *constant) {
    std::vector<double> c(3);
    EXPECT_EQ(VXgetLPData(model, nullptr, constant, c.data(), nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr),
              0);
    return c;
  }
  std::vector<int> code;
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST_F(PropTest, ConstraintProperties) {
  EXPECT_EQ(VXsetConstraintProperty(nullptr, 0, 1), 2010);
  EXPECT_EQ(VXsetConstraintProperty(model, 0, 7), 2024);
  EXPECT_EQ(VXsetConstraintProperty(model, 2, 1), 2012);
  EXPECT_EQ(VXsetConstraintProperty(model, -2, 1), 2012);
  instruction_list_t *il = model->ilist;
  EXPECT_EQ(il->con_list.property[0], 0);
  ASSERT_EQ(VXsetConstraintProperty(model, 1, 2), 0);
  EXPECT_EQ(il->con_list.property[1], 2);
  EXPECT_EQ(il->prop_rows.count, 0);
  // Codes 3-6 are listed with the row's variables.
  ASSERT_EQ(VXsetConstraintProperty(model, -1, 5), 0);
  EXPECT_EQ(il->obj_list.property[0], 5);
  ASSERT_EQ(il->prop_rows.count, 1);
  EXPECT_EQ(il->prop_rows.rows[0], -1);
  EXPECT_EQ(std::vector<int>(il->prop_rows.list[0], il->prop_rows.list[0] + il->prop_rows.list_n[0]),
            (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(VXsetConstraintProperty(model, 0, 4), 0);
  ASSERT_EQ(VXsetConstraintProperty(model, 0, 4), 0);
  EXPECT_EQ(il->prop_rows.count, 3);
  EXPECT_EQ(std::vector<int>(il->prop_rows.list[1], il->prop_rows.list[1] + il->prop_rows.list_n[1]),
            (std::vector<int>{0, 2}));
  // A changed code updates the listed entry.
  ASSERT_EQ(VXsetConstraintProperty(model, -1, 3), 0);
  EXPECT_EQ(il->prop_rows.count, 3);
  EXPECT_EQ(il->prop_rows.codes[0], 3);
}

TEST_F(PropTest, GopPriorities) {
  EXPECT_EQ(VXsetGOPVariablePriority(model, 3, 1), 2012);
  EXPECT_EQ(VXsetGOPVariablePriority(model, -1, 1), 2012);
  ASSERT_EQ(VXsetGOPVariablePriority(model, 0, 250), 0);
  ASSERT_EQ(VXsetGOPVariablePriority(model, 2, -101), 0);
  ASSERT_EQ(VXsetGOPVariablePriority(model, 1, 7), 0);
  EXPECT_EQ(model->ilist->vars.priority[0], 100);
  EXPECT_EQ(model->ilist->vars.priority[1], 7);
  EXPECT_EQ(model->ilist->vars.priority[2], -100);
}

TEST_F(PropTest, ZeroAndRestoreObjective) {
  double k = 0;
  const std::vector<double> before = objective(&k);
  EXPECT_EQ(before, (std::vector<double>{2, 0, 0}));
  EXPECT_EQ(k, 0);  // the constant of a nonlinear objective stays in its code
  ASSERT_EQ(VXzeroOutInstructionObjective(model, 1), 0);
  EXPECT_EQ(objective(&k), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(k, 0);
  EXPECT_EQ(model->ilist->obj_list.code[14], EP_PUSH_NUM);
  EXPECT_EQ(model->ilist->obj_list.start[0], 14);
  ASSERT_EQ(VXrestoreInstructionObjective(model), 0);
  EXPECT_EQ(objective(&k), before);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(model->ilist->obj_list.len[0], 14);
}

// The model store's nonlinear objective variables follow each objective
// edit: x1, x2 as loaded; none for the constant 0; back after the restore;
// x0 alone for the new objective x0 * x0 + x1.
TEST_F(PropTest, ObjectiveEditsHandOverTheNonlinearVariables) {
  auto nl_vars = [&] {
    return std::vector<int>(model->nlp_obj, model->nlp_obj + model->nlp_nobj);
  };
  EXPECT_EQ(nl_vars(), (std::vector<int>{1, 2}));
  ASSERT_EQ(VXzeroOutInstructionObjective(model, 1), 0);
  EXPECT_EQ(model->nlp_nobj, 0);
  ASSERT_EQ(VXrestoreInstructionObjective(model), 0);
  EXPECT_EQ(nl_vars(), (std::vector<int>{1, 2}));
  const int words[] = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 0, EP_MULTIPLY, EP_PUSH_VAR, 1, EP_PLUS};
  ASSERT_EQ(VXmodifyInstructionObjective(model, 0, 8, words), 0);
  EXPECT_EQ(nl_vars(), (std::vector<int>{0}));
  double k = 0;
  EXPECT_EQ(objective(&k), (std::vector<double>{0, 1, 0}));
}

TEST_F(PropTest, ReloadFromTheOwnList) {
  ASSERT_EQ(VXreloadModel(model), 0);
  EXPECT_EQ(model->n_vars, 3);
  EXPECT_EQ(model->n_cons, 2);
  double k = 0;
  EXPECT_EQ(objective(&k), (std::vector<double>{2, 0, 0}));
  EXPECT_EQ(k, 0);
  ASSERT_NE(model->ilist, nullptr);
  EXPECT_EQ(model->ilist->con_list.len[1], 6);
}

TEST(DummyVariable, AppendsVariableAndRow) {
  int nv = 2, nc = 1, ncode = 4, beg[3] = {0, 4, 0}, len[2] = {4, 0}, mark[2] = {9, 9};
  int code[8] = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1};
  char vt[3] = {'C', 'C', 'X'}, ct[2] = {'L', 'X'};
  double lo[3] = {0, 0, 7}, up[3] = {1, 1, 7}, x0[3] = {1, 1, 7};
  ASSERT_EQ(VXaddInstructDummyVariable(&nv, &nc, &ncode, beg, len, code, vt, ct, lo, up, x0, mark), 0);
  EXPECT_EQ(nv, 3);
  EXPECT_EQ(nc, 2);
  EXPECT_EQ(ncode, 6);
  EXPECT_EQ(code[4], EP_PUSH_VAR);
  EXPECT_EQ(code[5], 2);
  EXPECT_EQ(beg[1], 4);
  EXPECT_EQ(len[1], 2);
  EXPECT_EQ(beg[2], 6);
  EXPECT_EQ(ct[1], 'G');
  EXPECT_EQ(vt[2], 'C');
  EXPECT_EQ(lo[2], 0);
  EXPECT_EQ(up[2], 1e30);
  EXPECT_EQ(x0[2], 0);
  EXPECT_EQ(mark[1], 0);
  EXPECT_EQ(VXaddInstructDummyVariable(&nv, &nc, &ncode, beg, len, code, vt, ct, nullptr, up, x0,
                                       mark),
            2010);
}

}  // namespace

namespace {

TEST_F(PropTest, CompactSubModelOfOneRow) {
  int err = 0;
  pVXmodel sub = VXcreateModel(env, &err);
  VXsetModelIntParameter(sub, VX_IPARAM_NLP_LINEARZ, 0);
  // Keep row 1 (x1 * x1 - 4 <= 0) and variables 1 (as 0) and 0 (as 1); the
  // objective refers to x2, which the map drops (replaced by 0).
  const int cols[] = {1, 0, -1}, rows[] = {-1, 0};
  ASSERT_EQ(VXIgetCompactSubNLPmodel(model, sub, cols, rows), 0);
  EXPECT_EQ(sub->n_vars, 2);
  EXPECT_EQ(sub->n_cons, 1);
  const row_list_t &cl = sub->ilist->con_list;
  EXPECT_EQ(cl.code[cl.start[0]], EP_PUSH_VAR);
  EXPECT_EQ(cl.code[cl.start[0] + 1], 0);
  double c[2] = {9, 9};
  ASSERT_EQ(VXgetLPData(sub, nullptr, nullptr, c, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(c[1], 2);  // 2 x0 of the model is 2 x1 of the sub-model
  EXPECT_EQ(VXIgetCompactSubNLPmodel(model, nullptr, cols, rows), 2010);
  VXdeleteModel(&sub);
}

}  // namespace
