// Loading a model from instruction code: argument checks in order, variable
// type rules, row errors, the linear/quadratic split and the nonlinear data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "varno.h"

namespace {

// min x0 * x1 + 3  s.t.  x0 + 2 x1 - 4 <= 0
struct Qp {
  std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PUSH_NUM, 0, EP_PLUS,
                           EP_PUSH_VAR, 0, EP_PUSH_NUM, 1, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PLUS,
                           EP_PUSH_NUM, 2, EP_MINUS};
  std::vector<double> nums = {3, 2, 4};
  int sense = 1;
  char ctype[2] = {'L', 0};
  std::vector<char> vtype = {'C', 'C'};
  int os = 0, ol = 8, cs = 8, cl = 11;
  std::vector<double> lo = {0, 0}, up = {10, 10};
  int ncons = 1, nobjs = 1, nvars = 2;
  int ncode() const { return (int)code.size(); }
  int load(pVXmodel m) {
    return VXloadNLPCode(m, ncons, nobjs, nvars, (int)nums.size(), &sense, ctype, vtype.data(),
                         code.data(), ncode(), nullptr, nums.data(), nullptr, &os, &ol, &cs, &cl,
                         lo.data(), up.data());
  }
};

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_LINEARZ, 0), 0);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST_F(LoadTest, ArgumentChecksInOrderLeaveTheModelLoadable) {
  Qp q;
  EXPECT_EQ(VXloadNLPCode(nullptr, 1, 1, 2, 3, &q.sense, q.ctype, nullptr, q.code.data(), 19,
                          nullptr, q.nums.data(), nullptr, &q.os, &q.ol, &q.cs, &q.cl, nullptr,
                          nullptr),
            2010);
  struct Case {
    const char *what;
    void (*edit)(Qp &);
    int rc;
  };
  const Case cases[] = {
      {"no variables", [](Qp &p) { p.nvars = 0; }, 2064},
      {"negative rows", [](Qp &p) { p.ncons = -1; }, 2064},
      {"negative objectives", [](Qp &p) { p.nobjs = -1; }, 2064},
      {"code one word short", [](Qp &p) { p.code.pop_back(); }, 2065},
      {"negative start", [](Qp &p) { p.cs = -1; }, 2065},
      {"negative length", [](Qp &p) { p.ol = -3; }, 2065},
      {"start past the code", [](Qp &p) { p.cs = 30; p.cl = 0; }, 2065},
      {"sense 0", [](Qp &p) { p.sense = 0; }, 2007},
      {"crossed bounds", [](Qp &p) { p.lo[1] = 11; }, 2066},
      {"binary above 1", [](Qp &p) { p.vtype[0] = 'B'; p.lo[0] = 2; p.up[0] = 3; }, 2047},
      {"operand past the row", [](Qp &p) { p.code[18] = EP_PUSH_NUM; }, 2067},
      {"row leaves two values", [](Qp &p) { p.code[18] = 0; }, 2067},
      {"unknown variable", [](Qp &p) { p.code[9] = 5; }, 2067},
  };
  for (const Case &c : cases) {
    Qp p;
    c.edit(p);
    EXPECT_EQ(p.load(model), c.rc) << c.what;
    EXPECT_EQ(model->ilist, nullptr) << c.what;
    EXPECT_EQ(model->n_vars, 0) << c.what;
  }
  // A NULL array where rows need one.
  Qp p;
  EXPECT_EQ(VXloadNLPCode(model, 1, 1, 2, 3, &p.sense, nullptr, nullptr, p.code.data(), 19, nullptr,
                          p.nums.data(), nullptr, &p.os, &p.ol, &p.cs, &p.cl, nullptr, nullptr),
            2010);
  EXPECT_EQ(VXloadNLPCode(model, 1, 1, 2, 3, &p.sense, p.ctype, nullptr, p.code.data(), 19, nullptr,
                          nullptr, nullptr, &p.os, &p.ol, &p.cs, &p.cl, nullptr, nullptr),
            2010);
  ASSERT_EQ(p.load(model), 0);
  EXPECT_EQ(p.load(model), 2030);
}

TEST_F(LoadTest, RowErrorIsReportedThroughTheSolution) {
  Qp p;
  p.code[9] = 7;  // variable 7 in the constraint
  EXPECT_EQ(p.load(model), 2067);
  int row = -5;
  ASSERT_EQ(VXgetErrorRowIndex(model, &row), 0);
  EXPECT_EQ(row, 0);
  Qp ok;
  EXPECT_EQ(ok.load(model), 0);
}

TEST_F(LoadTest, QuadraticSplit) {
  Qp p;
  ASSERT_EQ(p.load(model), 0);
  int sense = 0;
  double oc = 0, c[2], b[1], a[4];
  int beg[3], row[4];
  ASSERT_EQ(VXgetLPData(model, &sense, &oc, c, b, nullptr, beg, nullptr, a, row, nullptr, nullptr), 0);
  EXPECT_EQ(sense, 1);
  EXPECT_DOUBLE_EQ(oc, 3);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[1], 0);
  EXPECT_DOUBLE_EQ(b[0], 4);
  ASSERT_EQ(beg[2], 2);
  EXPECT_DOUBLE_EQ(a[0], 1);
  EXPECT_DOUBLE_EQ(a[1], 2);
  int nqc = 0;
  ASSERT_EQ(VXgetInfo(model, VX_IINFO_NUM_QC_NONZ, &nqc), 0);
  EXPECT_EQ(nqc, 1);
  EXPECT_EQ(model->status, VXI_MODEL_LOADED);
  // The nonlinear model keeps its code.
  instruction_list_t *copy = nullptr;
  ASSERT_EQ(VXgetInstruction(model, &copy), 0);
  EXPECT_EQ(copy->obj_list.code[0], EP_PUSH_VAR);
  EXPECT_EQ(copy->con_list.len[0], 11);
  VXdeleteInstruction(&copy);
}

TEST_F(LoadTest, ProductWithoutQuadraticCheckIsNonlinear) {
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_QUADCHK, 0), 0);
  Qp p;
  ASSERT_EQ(p.load(model), 0);
  int cols[3] = {-9, -9, -9}, ncols[2] = {-9, -9}, nobj = -1, obj[2] = {-1, -1};
  int rows[2] = {-1, -1};
  ASSERT_EQ(VXgetNLPData(model, cols, ncols, nullptr, rows, &nobj, obj, nullptr, nullptr), 0);
  EXPECT_EQ(nobj, 2);
  EXPECT_EQ(obj[0], 0);
  EXPECT_EQ(obj[1], 1);
  EXPECT_EQ(ncols[0], 0);
  EXPECT_EQ(ncols[1], 0);
  int linearity = -1;
  ASSERT_EQ(VXgetModelIntParameter(model, VX_IPARAM_NLP_LINEARITY, &linearity), 0);
  EXPECT_EQ(linearity, 0);
}

TEST_F(LoadTest, VariableTypes) {
  Qp p;
  p.vtype = {'B', 'S'};
  p.lo = {-5, 2};
  p.up = {3, 10};
  ASSERT_EQ(p.load(model), 0);
  double l[2], u[2];
  ASSERT_EQ(VXgetLPData(model, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, l, u),
            0);
  EXPECT_EQ(l[0], 0);
  EXPECT_EQ(u[0], 1);
  EXPECT_EQ(l[1], 0);
  EXPECT_EQ(u[1], 10);
  char t[3] = {};
  ASSERT_EQ(VXgetVarType(model, t), 0);
  EXPECT_EQ(std::string(t, 2), "BC");
  int nsc = 0, vars[2];
  double sl[2], su[2];
  ASSERT_EQ(VXgetSemiContData(model, &nsc, vars, sl, su), 0);
  ASSERT_EQ(nsc, 1);
  EXPECT_EQ(vars[0], 1);
  EXPECT_EQ(sl[0], 2);
  EXPECT_EQ(su[0], 10);
}

TEST_F(LoadTest, SemicontinuousAtZeroStaysPlain) {
  Qp p;
  p.vtype = {'C', 'S'};
  ASSERT_EQ(p.load(model), 0);
  int nsc = -1;
  int rc = VXgetSemiContData(model, &nsc, nullptr, nullptr, nullptr);
  EXPECT_TRUE(rc != 0 || nsc == 0);
}

TEST_F(LoadTest, LinearModelKeepsNoList) {
  // max 2 x0 + x1 s.t. x0 + x1 - 4 <= 0: no instruction list afterwards.
  std::vector<int> code = {EP_PUSH_NUM, 0, EP_PUSH_VAR, 0, EP_MULTIPLY, EP_PUSH_VAR, 1, EP_PLUS,
                           EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_PLUS, EP_PUSH_NUM, 1, EP_MINUS};
  double nums[] = {2, 4};
  int sense = -1, os = 0, ol = 8, cs = 8, cl = 8;
  char ct[] = "L";
  ASSERT_EQ(VXloadNLPCode(model, 1, 1, 2, 2, &sense, ct, nullptr, code.data(), 16, nullptr, nums,
                          nullptr, &os, &ol, &cs, &cl, nullptr, nullptr),
            0);
  instruction_list_t *copy = nullptr;
  EXPECT_EQ(VXgetInstruction(model, &copy), 2033);
  double c[2], b[1];
  int s = 0;
  ASSERT_EQ(VXgetLPData(model, &s, nullptr, c, b, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr),
            0);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(c[0], 2);
  EXPECT_EQ(c[1], 1);
  EXPECT_EQ(b[0], 4);
}

TEST_F(LoadTest, NoObjectiveMinimizesZero) {
  std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_PLUS};
  int cs = 0, cl = 5;
  char ct[] = "G";
  ASSERT_EQ(VXloadNLPCode(model, 1, 0, 2, 0, nullptr, ct, nullptr, code.data(), 5, nullptr,
                          nullptr, nullptr, nullptr, nullptr, &cs, &cl, nullptr, nullptr),
            0);
  int s = 0;
  double c[2] = {9, 9};
  ASSERT_EQ(VXgetLPData(model, &s, nullptr, c, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[1], 0);
}

TEST_F(LoadTest, StringsLoadedOneAtATimeAreBuilt) {
  ASSERT_EQ(VXloadString(model, "b"), 0);
  ASSERT_EQ(VXloadString(model, "a"), 0);
  // x0 - (string 0 > string 1) >= 0
  std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 0, EP_PUSH_STR, 0, EP_PUSH_STR, 1,
                           EP_GTHAN, EP_MINUS};
  int sense = 1, os = 0, ol = 2, cs = 2, cl = 8;
  char ct[] = "G";
  ASSERT_EQ(VXloadNLPCode(model, 1, 1, 1, 0, &sense, ct, nullptr, code.data(), 10, nullptr, nullptr,
                          nullptr, &os, &ol, &cs, &cl, nullptr, nullptr),
            0);
  double v = 0;
  ASSERT_EQ(VXgetStringValue(model, 1, &v), 0);
  EXPECT_EQ(v, 1);
  double b[1];
  ASSERT_EQ(VXgetLPData(model, nullptr, nullptr, nullptr, b, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(b[0], 1);
  // The code stays with the model because of its strings.
  instruction_list_t *copy = nullptr;
  ASSERT_EQ(VXgetInstruction(model, &copy), 0);
  VXdeleteInstruction(&copy);
}

}  // namespace

namespace {

TEST_F(LoadTest, NonlinearRowsAreEvaluatedFromTheList) {
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_QUADCHK, 0), 0);
  // min (x0 - 1)^2 + (x1 - 2)^2  s.t.  x0 * x1 - 1 >= 0
  std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_NUM, -6, EP_MINUS, EP_SQR,
                           EP_PUSH_VAR, 1, EP_PUSH_NUM, 0, EP_MINUS, EP_SQR, EP_PLUS,
                           EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PUSH_NUM, -6, EP_MINUS};
  double nums[] = {2};
  int sense = 1, os = 0, ol = 13, cs = 13, cl = 8;
  char ct[] = "G";
  double lo[] = {0, 0}, up[] = {10, 10};
  ASSERT_EQ(VXloadNLPCode(model, 1, 1, 2, 1, &sense, ct, nullptr, code.data(), 21, nullptr, nums,
                          nullptr, &os, &ol, &cs, &cl, lo, up),
            0);
  ASSERT_NE(model->cb_funcalc, nullptr);
  auto f = reinterpret_cast<VX_FUNCALC>(model->cb_funcalc);
  auto g = reinterpret_cast<VX_GRADCALC>(model->cb_gradcalc);
  ASSERT_NE(g, nullptr);
  double x[] = {3, 0.5}, v = 0;
  ASSERT_EQ(f(model, nullptr, -1, x, 0, 0, &v, nullptr), 0);
  EXPECT_DOUBLE_EQ(v, 4 + 2.25);
  ASSERT_EQ(f(model, nullptr, 0, x, 0, 0, &v, nullptr), 0);
  EXPECT_DOUBLE_EQ(v, 0.5);
  int vars[] = {1, 0};
  double part[2];
  ASSERT_EQ(g(model, nullptr, -1, x, nullptr, nullptr, 1, 2, vars, part), 0);
  EXPECT_DOUBLE_EQ(part[0], -3);
  EXPECT_DOUBLE_EQ(part[1], 4);
  ASSERT_EQ(g(model, nullptr, 0, x, nullptr, nullptr, 1, 2, vars, part), 0);
  EXPECT_DOUBLE_EQ(part[0], 3);
  EXPECT_DOUBLE_EQ(part[1], 0.5);
  EXPECT_EQ(f(model, nullptr, 1, x, 0, 0, &v, nullptr), 2012);
}

}  // namespace

namespace {

TEST(LoadLinearization, SmallNonlinearModelsRecordTheirStatistics) {
  for (int n : {12, 13}) {
    int err = 0;
    pVXenv env = VXcreateEnv(&err);
    pVXmodel m = VXcreateModel(env, &err);
    ASSERT_EQ(VXsetModelIntParameter(m, VX_IPARAM_NLP_LINEARZ, -1), 0);
    // min x0 * x1  s.t.  x0 + ... + x(n-1) >= 1
    std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PUSH_VAR, 0};
    for (int j = 1; j < n; ++j) code.insert(code.end(), {EP_PUSH_VAR, j, EP_PLUS});
    code.insert(code.end(), {EP_PUSH_NUM, -6, EP_MINUS});
    int sense = 1, os = 0, ol = 5, cs = 5, cl = (int)code.size() - 5;
    char ct[] = "G";
    std::vector<double> lo(n, 0.0), up(n, 1.0);
    ASSERT_EQ(VXloadNLPCode(m, 1, 1, n, 0, &sense, ct, nullptr, code.data(), (int)code.size(),
                            nullptr, nullptr, nullptr, &os, &ol, &cs, &cl, lo.data(), up.data()),
              0);
    int cb = -1, vb = -1;
    const int rc = VXgetLnzInfo(m, &cb, &vb, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr);
    if (n == 12) {
      ASSERT_EQ(rc, 0);
      EXPECT_EQ(cb, 1);
      EXPECT_EQ(vb, 12);
    } else {
      EXPECT_EQ(rc, 2009);
    }
    VXdeleteModel(&m);
    VXdeleteEnv(&env);
  }
}

}  // namespace

namespace {

// The loaded model carries a row-wise copy of its matrix whose last row holds
// the objective's entries.
TEST_F(LoadTest, RowWiseCopyEndsWithTheObjectiveRow) {
  // min 5 x2 - x0  s.t.  2 x0 + 3 x2 - 1 <= 0;  x1 - 4 x2 = 0 (type E)
  std::vector<int> code = {EP_PUSH_NUM, 0, EP_PUSH_VAR, 2, EP_MULTIPLY, EP_PUSH_VAR, 0, EP_MINUS,
                           EP_PUSH_NUM, 1, EP_PUSH_VAR, 0, EP_MULTIPLY, EP_PUSH_NUM, 2,
                           EP_PUSH_VAR, 2, EP_MULTIPLY, EP_PLUS, EP_PUSH_NUM, 3, EP_MINUS,
                           EP_PUSH_VAR, 1, EP_PUSH_NUM, 4, EP_PUSH_VAR, 2, EP_MULTIPLY, EP_MINUS};
  std::vector<double> nums = {5, 2, 3, 1, 4};
  int sense = 1, os = 0, ol = 8, cs[2] = {8, 22}, cl[2] = {14, 8};
  char ctype[3] = {'L', 'E', 0};
  ASSERT_EQ(VXloadNLPCode(model, 2, 1, 3, (int)nums.size(), &sense, ctype, nullptr, code.data(),
                          (int)code.size(), nullptr, nums.data(), nullptr, &os, &ol, cs, cl,
                          nullptr, nullptr),
            0);
  ASSERT_NE(model->r_beg, nullptr);
  EXPECT_EQ(model->rowwise_valid, 1);
  std::vector<std::vector<std::pair<int, double>>> rows(3);
  for (int i = 0; i < 3; ++i)
    for (int k = model->r_beg[i]; k < model->r_beg[i + 1]; ++k)
      rows[i].push_back({model->r_col[k], model->r_coef[k]});
  using R = std::vector<std::pair<int, double>>;
  EXPECT_EQ(rows[0], (R{{0, 2.0}, {2, 3.0}}));
  EXPECT_EQ(rows[1], (R{{1, 1.0}, {2, -4.0}}));
  EXPECT_EQ(rows[2], (R{{0, -1.0}, {2, 5.0}}));
  EXPECT_EQ(model->r_beg[0], 0);
}

}  // namespace

namespace {

// The loader lists the nonlinear operators its rows use, with use counts in
// the order first met; a model without any keeps no list.
TEST_F(LoadTest, OperatorListCountsTheNonlinearOperators) {
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_QUADCHK, 0), 0);
  // min x0 * x1 + x0 / x1  s.t.  x0 * x1 - 4 <= 0
  std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PUSH_VAR, 0,
                           EP_PUSH_VAR, 1, EP_DIVIDE, EP_PLUS,
                           EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PUSH_NUM, 0, EP_MINUS};
  std::vector<double> nums = {4};
  int sense = 1, os = 0, ol = 11, cs = 11, cl = 8;
  char ctype[2] = {'L', 0};
  std::vector<double> lo = {1, 1}, up = {10, 10};
  ASSERT_EQ(VXloadNLPCode(model, 1, 1, 2, 1, &sense, ctype, nullptr, code.data(),
                          (int)code.size(), nullptr, nums.data(), nullptr, &os, &ol, &cs, &cl,
                          lo.data(), up.data()),
            0);
  ASSERT_NE(model->nl_op_codes, nullptr);
  ASSERT_EQ(model->nl_op_n, 2);
  EXPECT_EQ(model->nl_op_codes[0], EP_MULTIPLY);
  EXPECT_EQ(model->nl_op_counts[0], 2);
  EXPECT_EQ(model->nl_op_codes[1], EP_DIVIDE);
  EXPECT_EQ(model->nl_op_counts[1], 1);
  EXPECT_EQ(model->nl_op_total, 3);
  EXPECT_EQ(model->nl_op_cap, 2);

  // A linear model: no operator list.
  int err = 0;
  pVXmodel lin = VXcreateModel(env, &err);
  ASSERT_EQ(VXsetModelIntParameter(lin, VX_IPARAM_NLP_LINEARZ, 0), 0);
  Qp q;
  ASSERT_EQ(VXsetModelIntParameter(lin, VX_IPARAM_NLP_QUADCHK, 1), 0);
  ASSERT_EQ(q.load(lin), 0);
  EXPECT_EQ(lin->nl_op_codes, nullptr);
  EXPECT_EQ(lin->nl_op_n, 0);
  VXdeleteModel(&lin);
}

}  // namespace

namespace {

// Defined variables of a model marked 'B': rows "expression - v" give v its
// kind; kinds 2 and 3 start at their expression's value.
struct DefModel {
  // min x3  s.t.  r0: 2 x0 + x1 - x2;  r1: -(x0 x1 + 1) - x4;  r2: x0 + x2 - x3
  std::vector<int> code = {EP_PUSH_VAR, 3,
                           EP_PUSH_NUM, 0, EP_PUSH_VAR, 0, EP_MULTIPLY, EP_PUSH_VAR, 1, EP_PLUS,
                           EP_PUSH_VAR, 2, EP_MINUS,
                           EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PUSH_NUM, 1, EP_PLUS,
                           EP_NEGATE, EP_PUSH_VAR, 4, EP_MINUS,
                           EP_PUSH_VAR, 0, EP_PUSH_VAR, 2, EP_PLUS, EP_PUSH_VAR, 3, EP_MINUS};
  std::vector<double> nums = {2, 1};
  int sense = 1, os = 0, ol = 2;
  int cs[3] = {2, 13, 25}, cl[3] = {11, 12, 8};
  char ctype[4] = {'E', 'E', 'E', 0};
  std::vector<double> lo = {-1e30, -1e30, 0, -1e30, 0}, up = {1e30, 1e30, 100, 1e30, 1e30};
  std::vector<double> x0 = {1, 2, 0, 0, 0};
  int load(pVXmodel m) {
    return VXloadNLPCode(m, 3, 1, 5, (int)nums.size(), &sense, ctype, nullptr, code.data(),
                         (int)code.size(), nullptr, nums.data(), x0.data(), &os, &ol, cs, cl,
                         lo.data(), up.data());
  }
};

TEST_F(LoadTest, DefinedVariablesOfAModelMarkedB) {
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_QUADCHK, 0), 0);
  VXsetModelPC(model, 'B');
  DefModel d;
  ASSERT_EQ(d.load(model), 0);
  EXPECT_EQ(model->ip_adjvars, 3);    // x0, x1 (never defined) and x3 (the objective)
  EXPECT_EQ(model->ip_celcons, 2);    // x2 (kind 2) and x4 (kind 3)
  EXPECT_EQ(model->ip_intervars, 0);
  EXPECT_EQ(model->ip_intercons, 1);
  EXPECT_DOUBLE_EQ(model->nl_col_ratio, 3.0 / 5.0);
  EXPECT_DOUBLE_EQ(model->nl_row_ratio, 2.0 / 3.0);
  ASSERT_NE(model->ilist, nullptr);
  EXPECT_DOUBLE_EQ(model->ilist->vars.start[2], 4.0);   // 2*1 + 2
  EXPECT_DOUBLE_EQ(model->ilist->vars.start[4], -3.0);  // -(1*2 + 1)
  EXPECT_DOUBLE_EQ(model->ilist->vars.start[3], 0.0);   // kind 0 keeps its start
}

TEST_F(LoadTest, DefinedVariableAnalysisRefusesOtherRows) {
  struct Case {
    const char *what;
    void (*edit)(DefModel &);
    int row;  // -2: the load succeeds
  };
  const Case cases[] = {
      {"negative lower bound of a defined variable", [](DefModel &d) { d.lo[2] = -5; }, 0},
      {"unbounded above and too short for kind 2",
       [](DefModel &d) { d.up[2] = 2e30; }, 0},
      {"row not ending in minus a variable",
       [](DefModel &d) { d.code[23] = EP_PUSH_NUM; d.code[24] = 1; }, 1},
      {"free variable: kind 1", [](DefModel &d) { d.lo[2] = -1e30; d.up[2] = 1e30; }, -2},
      {"variable fixed at 0: kind 4", [](DefModel &d) { d.up[2] = 0; }, -2},
      {"two-word row of a number that names no block",
       [](DefModel &d) { d.cl[2] = 2; d.code[25] = EP_PUSH_NUM; d.code[26] = 0; }, 2},
  };
  for (const Case &c : cases) {
    int err = 0;
    pVXmodel m = VXcreateModel(env, &err);
    ASSERT_EQ(VXsetModelIntParameter(m, VX_IPARAM_NLP_LINEARZ, 0), 0);
    ASSERT_EQ(VXsetModelIntParameter(m, VX_IPARAM_NLP_QUADCHK, 0), 0);
    VXsetModelPC(m, 'B');
    DefModel d;
    c.edit(d);
    const int rc = d.load(m);
    if (c.row == -2) {
      EXPECT_EQ(rc, 0) << c.what;
    } else {
      EXPECT_EQ(rc, 2067) << c.what;
      int row = -9;
      ASSERT_EQ(VXgetErrorRowIndex(m, &row), 0);
      EXPECT_EQ(row, c.row) << c.what;
    }
    VXdeleteModel(&m);
  }
  // Without the mark the same rows load.
  DefModel d;
  d.lo[2] = -5;
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_QUADCHK, 0), 0);
  EXPECT_EQ(d.load(model), 0);
}

}  // namespace
