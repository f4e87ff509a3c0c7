// Adding variables, constants and rows as instruction code to loaded models.
#include <gtest/gtest.h>

#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "varno.h"

namespace {

class AddTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    VXsetModelIntParameter(model, VX_IPARAM_NLP_LINEARZ, 0);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  // LP: max x0 + x1 s.t. r0: x0 + 2 x1 <= 4 (constants 7 in the table when
  // loaded as code).
  void load_lp() {
    const double c[] = {1, 1}, b[] = {4}, lo[] = {0, 0}, up[] = {10, 10};
    const int beg[] = {0, 1, 2}, row[] = {0, 0};
    const double val[] = {1, 2};
    ASSERT_EQ(VXloadLPData(model, 1, 2, -1, 0, c, b, "L", 2, beg, nullptr, val, row, lo, up), 0);
  }
  std::vector<double> dense(int m, int n) {
    std::vector<int> beg(n + 1), row(32);
    std::vector<double> val(32), a(m * n, 0.0);
    EXPECT_EQ(VXgetLPData(model, nullptr, nullptr, nullptr, nullptr, nullptr, beg.data(), nullptr,
                          val.data(), row.data(), nullptr, nullptr),
              0);
    for (int j = 0; j < n; ++j)
      for (int k = beg[j]; k < beg[j + 1]; ++k) a[row[k] * n + j] += val[k];
    return a;
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST_F(AddTest, NewVariableAndRowOnAnLp) {
  load_lp();
  // x2 in [0, 10] (start 5 by default), row: x0 - x2 = 0 ('E').
  std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 2, EP_MINUS};
  int cb = 0, cl = 5;
  char ct[] = "E", vt[] = "B";
  double lo[] = {0}, up[] = {2};
  ASSERT_EQ(VXaddInstruct(model, 1, 0, 1, 0, nullptr, ct, vt, code.data(), 5, nullptr, nullptr,
                          nullptr, nullptr, nullptr, &cb, &cl, lo, up),
            0);
  EXPECT_EQ(model->n_cons, 2);
  EXPECT_EQ(model->n_vars, 3);
  EXPECT_EQ(dense(2, 3), (std::vector<double>{1, 2, 0,  //
                                              1, 0, -1}));
  double b[2], c[3];
  char types[3];
  int sense = 0;
  ASSERT_EQ(VXgetLPData(model, &sense, nullptr, c, b, types, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr),
            0);
  EXPECT_EQ(sense, -1);
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{1, 1, 0}));
  EXPECT_EQ(b[0], 4);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(types[1], 'E');
  char vtypes[4] = {};
  ASSERT_EQ(VXgetVarType(model, vtypes), 0);
  EXPECT_EQ(vtypes[2], 'I');  // 'B' on [0, 2]
  EXPECT_EQ(model->ilist->vars.start[2], 1.0);
  EXPECT_EQ(model->status, VXI_MODEL_LOADED);
}

TEST_F(AddTest, ExpressionAddedToAnExistingRowAndObjective) {
  load_lp();
  // Row 0 gains 3 x1 (coefficient 2 + 3 = 5) using an added constant; the
  // objective gains -x0 (coefficient 0).
  std::vector<int> code = {EP_PUSH_NUM, 0, EP_PUSH_VAR, 1, EP_MULTIPLY,  // row piece
                           EP_PUSH_VAR, 0, EP_NEGATE};                    // objective piece
  int vars[] = {0}, cb = 0, cl = 5, ob = 5, ol = 3;
  double num[] = {3};
  ASSERT_EQ(VXaddInstruct(model, 1, 1, 0, 1, nullptr, nullptr, nullptr, code.data(), 8, vars, num,
                          nullptr, &ob, &ol, &cb, &cl, nullptr, nullptr),
            0);
  EXPECT_EQ(model->n_cons, 1);
  EXPECT_EQ(dense(1, 2), (std::vector<double>{1, 5}));
  double c[2];
  ASSERT_EQ(VXgetLPData(model, nullptr, nullptr, c, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[1], 1);
  // The markers are gone after packing.
  const row_list_t &cl0 = model->ilist->con_list;
  for (int p = cl0.start[0]; p < cl0.end[0]; ++p) EXPECT_NE(cl0.code[p], EP_USRCOD);
}

TEST_F(AddTest, AddedConstantsAreRebased) {
  // A nonlinear model loaded as code with 7 constants keeps its list; the
  // added EP_PUSH_NUM 1 is the second added constant, index 8.
  std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 0, EP_MULTIPLY,
                           EP_PUSH_VAR, 0, EP_PUSH_NUM, 6, EP_MINUS};
  std::vector<double> nums = {0, 0, 0, 0, 0, 0, 2};
  int sense = 1, os = 0, ol = 5, cs = 5, cl = 5;
  char ct[] = "L";
  ASSERT_EQ(VXloadNLPCode(model, 1, 1, 1, 7, &sense, ct, nullptr, code.data(), 10, nullptr,
                          nums.data(), nullptr, &os, &ol, &cs, &cl, nullptr, nullptr),
            0);
  std::vector<int> add = {EP_PUSH_VAR, 0, EP_PUSH_NUM, 1, EP_MINUS};
  double vals[] = {10, 20};
  int cb = 0, len = 5;
  char at[] = "G";
  ASSERT_EQ(VXaddInstruct(model, 1, 0, 0, 2, nullptr, at, nullptr, add.data(), 5, nullptr, vals,
                          nullptr, nullptr, nullptr, &cb, &len, nullptr, nullptr),
            0);
  const row_list_t &l = model->ilist->con_list;
  ASSERT_EQ(l.nrows, 2);
  EXPECT_EQ(l.code[l.start[1] + 3], 8);
  double b[2];
  ASSERT_EQ(VXgetLPData(model, nullptr, nullptr, nullptr, b, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 20);
}

TEST_F(AddTest, RefusalsBeforeAnyChange) {
  std::vector<int> code = {EP_PUSH_VAR, 0};
  int cb = 0, cl = 2, r5 = 1, rm2 = -2;
  char ct[] = "L";
  // No constraints yet.
  EXPECT_EQ(VXaddInstruct(model, 1, 0, 0, 0, nullptr, ct, nullptr, code.data(), 2, nullptr,
                          nullptr, nullptr, nullptr, nullptr, &cb, &cl, nullptr, nullptr),
            2031);
  EXPECT_EQ(VXaddInstruct(nullptr, 1, 0, 0, 0, nullptr, ct, nullptr, code.data(), 2, nullptr,
                          nullptr, nullptr, nullptr, nullptr, &cb, &cl, nullptr, nullptr),
            2010);
  load_lp();
  EXPECT_EQ(VXaddInstruct(model, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(model->ilist, nullptr);
  struct Case {
    const char *what;
    int ncons, nobjs, cb, cl, ninst;
    int rc;
  };
  const Case cases[] = {
      {"negative objectives", 1, -1, 0, 2, 2, 2064},
      {"length past the code", 1, 0, 0, 3, 2, 2065},
      {"negative length", 1, 0, 0, -1, 2, 2065},
      {"negative start", 1, 0, -1, 2, 2, 2065},
  };
  for (const Case &c : cases) {
    int b = c.cb, l = c.cl, ob = 0, ol = 2;
    EXPECT_EQ(VXaddInstruct(model, c.ncons, c.nobjs, 0, 0, nullptr, ct, nullptr, code.data(),
                            c.ninst, nullptr, nullptr, nullptr, &ob, &ol, &b, &l, nullptr, nullptr),
              c.rc)
        << c.what;
    EXPECT_EQ(model->status, VXI_MODEL_LOADED) << c.what;
    EXPECT_EQ(model->n_cons, 1) << c.what;
  }
  // The same row named twice.
  int twice[] = {0, 0}, b2[] = {0, 0}, l2[] = {2, 2};
  EXPECT_EQ(VXaddInstruct(model, 2, 0, 0, 0, nullptr, nullptr, nullptr, code.data(), 2, twice,
                          nullptr, nullptr, nullptr, nullptr, b2, l2, nullptr, nullptr),
            2032);
  EXPECT_EQ(model->n_cons, 1);
  // Row index equal to the row count or -2: refused, the model unloaded.
  EXPECT_EQ(VXaddInstruct(model, 1, 0, 0, 0, nullptr, ct, nullptr, code.data(), 2, &r5, nullptr,
                          nullptr, nullptr, nullptr, &cb, &cl, nullptr, nullptr),
            2012);
  EXPECT_EQ(model->status, VXI_MODEL_UNLOADED);
  EXPECT_EQ(model->ilist, nullptr);
  (void)rm2;
}

TEST_F(AddTest, BadSenseLeavesTheModelUnloaded) {
  load_lp();
  std::vector<int> code = {EP_PUSH_VAR, 0};
  int ob = 0, ol = 2, sense = 2;
  EXPECT_EQ(VXaddInstruct(model, 0, 1, 0, 0, &sense, nullptr, nullptr, code.data(), 2, nullptr,
                          nullptr, nullptr, &ob, &ol, nullptr, nullptr, nullptr, nullptr),
            2007);
  EXPECT_EQ(model->status, VXI_MODEL_UNLOADED);
  EXPECT_EQ(model->n_vars, 0);
}

TEST_F(AddTest, NegativeRowIndexBelowMinusOne) {
  load_lp();
  std::vector<int> code = {EP_PUSH_VAR, 0};
  int cb = 0, cl = 2, r = -2;
  char ct[] = "L";
  EXPECT_EQ(VXaddInstruct(model, 1, 0, 0, 0, nullptr, ct, nullptr, code.data(), 2, &r, nullptr,
                          nullptr, nullptr, nullptr, &cb, &cl, nullptr, nullptr),
            2012);
}

TEST_F(AddTest, ConeModelsAreRefused) {
  load_lp();
  model->n_cones = 1;
  std::vector<int> code = {EP_PUSH_VAR, 0};
  int cb = 0, cl = 2;
  char ct[] = "L";
  EXPECT_EQ(VXaddInstruct(model, 1, 0, 0, 0, nullptr, ct, nullptr, code.data(), 2, nullptr,
                          nullptr, nullptr, nullptr, nullptr, &cb, &cl, nullptr, nullptr),
            2029);
  model->n_cones = 0;
}

}  // namespace
