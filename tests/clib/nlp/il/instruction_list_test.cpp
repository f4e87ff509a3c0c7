// Instruction-list record: life cycle, growth rules, deep copy, the
// linearization statistics getter, and the linear and quadratic forms that
// row generation extracts from code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/lrw_builder.h"
#include "clib/nlp/interp/execute.h"
#include "varno.h"

namespace {

class IlTest : public ::testing::Test {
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
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST_F(IlTest, AllocateAndDelete) {
  ASSERT_EQ(VXallocateInstruction(model), 0);
  instruction_list_t *il = model->ilist;
  EXPECT_EQ(il->lf_free, -1);
  EXPECT_EQ(il->const_var, -1);
  EXPECT_EQ(il->row_key, -2);
  EXPECT_EQ(il->obj_list.gop_count1, -1);
  EXPECT_EQ(il->con_list.gop_count2, -1);
  EXPECT_EQ(il->linz_data, nullptr);
  EXPECT_EQ(VXdeleteInstruction(&model->ilist), 0);
  EXPECT_EQ(model->ilist, nullptr);
  EXPECT_EQ(VXdeleteInstruction(&model->ilist), 0);
}

TEST(StvSpace, GrowsOneEntryBeforeFull) {
  stolp_data_t s{};
  ASSERT_EQ(setjust_stv_space(&s, -1, -1), 0);
  EXPECT_EQ(s.capacity, 10);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.entries[3].key, -1);
  EXPECT_EQ(s.entries[3].cap0, 2);
  s.count = 8;
  ASSERT_EQ(setjust_stv_space(&s, 0, -1), 0);
  EXPECT_EQ(s.capacity, 10);
  s.count = 9;
  ASSERT_EQ(setjust_stv_space(&s, 0, -1), 0);
  EXPECT_EQ(s.capacity, 20);
  EXPECT_EQ(s.entries[19].second, -1);
  // Lists of an entry grow the same way; selector 2 changes nothing.
  s.entries[0].n1 = 1;
  ASSERT_EQ(setjust_stv_space(&s, 1, 0), 0);
  EXPECT_EQ(s.entries[0].cap1, 4);
  ASSERT_EQ(setjust_stv_space(&s, 2, 0), 0);
  EXPECT_EQ(s.entries[0].cap0, 2);
  EXPECT_EQ(s.entries[0].cap1, 4);
  for (int i = 0; i < s.capacity; ++i) {
    std::free(s.entries[i].list0);
    std::free(s.entries[i].list1);
  }
  std::free(s.entries);
}

TEST(Equation, CapacityAndRelease) {
  row_list_t *eq = nullptr;
  ASSERT_EQ(VXallocateEquation(&eq, 3), 0);
  EXPECT_EQ(eq->capacity, 3);
  EXPECT_EQ(eq->code_cap, 30);
  EXPECT_EQ(eq->nrows, 0);
  eq->code[29] = 7;  // the whole code array is usable
  ASSERT_EQ(VXallocateEquation(&eq, 5), 0);  // reused
  EXPECT_EQ(eq->code_cap, 50);
  EXPECT_EQ(VXdeleteEquation(&eq), 0);
  EXPECT_EQ(eq, nullptr);
  EXPECT_EQ(VXdeleteEquation(&eq), 0);
}

TEST_F(IlTest, DeepCopyOwnsItsData) {
  ASSERT_EQ(VXloadLPInstRowWise(model, 1, 1, 2, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  instruction_list_t *il = model->ilist;
  // Strings, counters and a stochastic entry in the source.
  il->strings.capacity = 2;
  il->strings.count = 2;
  il->strings.entries = static_cast<string_entry_t *>(std::calloc(2, sizeof(string_entry_t)));
  il->strings.entries[0].text = strdup("beta");
  il->strings.entries[1].text = strdup("alpha");
  il->strings.entries[1].index = 1;
  il->n_fun_calls = 5;
  il->err_row = 3;
  il->start_time = {12, 345};
  il->stoc.count = 1;
  il->numbers.values[0] = 2.5;
  il->numbers.count = 1;
  model->ilist_loaded = 1;

  instruction_list_t *copy = nullptr;
  ASSERT_EQ(VXgetInstruction(model, &copy), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->n_fun_calls, 5);
  EXPECT_EQ(copy->err_row, 3);
  EXPECT_EQ(copy->start_time.sec, 12);
  EXPECT_EQ(copy->start_time.msec, 345);
  EXPECT_EQ(copy->stoc.count, 0);
  EXPECT_EQ(copy->stoc.entries, nullptr);
  ASSERT_NE(copy->strings.entries[0].text, il->strings.entries[0].text);
  EXPECT_STREQ(copy->strings.entries[1].text, "alpha");
  EXPECT_EQ(copy->strings.entries[1].index, 1);
  copy->strings.entries[0].text[0] = 'B';
  EXPECT_STREQ(il->strings.entries[0].text, "beta");
  EXPECT_NE(copy->numbers.values, il->numbers.values);
  EXPECT_EQ(copy->numbers.values[0], 2.5);
  EXPECT_NE(copy->con_ent_var.data, il->con_ent_var.data);
  EXPECT_EQ(copy->con_ent_var.capacity, il->con_ent_var.capacity);
  EXPECT_NE(copy->vars.lower, il->vars.lower);
  EXPECT_EQ(VXdeleteInstruction(&copy), 0);

  model->ilist_loaded = 0;
  EXPECT_EQ(VXgetInstruction(model, &copy), 2033);
}

TEST_F(IlTest, LnzInfo) {
  EXPECT_EQ(VXgetLnzInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            2010);
  EXPECT_EQ(VXgetLnzInfo(model, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            2009);
  ASSERT_EQ(VXallocateInstruction(model), 0);
  model->ilist_loaded = 1;
  model->status = VXI_MODEL_LOADED;
  EXPECT_EQ(VXgetLnzInfo(model, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            2009);
  model->lnz_cons_before = 4;
  model->lnz_vars_before = 6;
  model->ilist->con_list.aux_count = 9;
  ASSERT_EQ(vxi_ivec_push(&model->ilist->lnz_conrows, 2), 0);
  EXPECT_EQ(VXgetLnzInfo(model, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            0);
  int cb = 0, vb = 0, ca = 0, no = -1, nc = -1, rows[4] = {};
  EXPECT_EQ(VXgetLnzInfo(model, &cb, &vb, nullptr, &ca, nullptr, nullptr, &no, &nc, nullptr, rows),
            0);
  EXPECT_EQ(cb, 4);
  EXPECT_EQ(vb, 6);
  EXPECT_EQ(ca, 9);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(nc, 1);
  EXPECT_EQ(rows[0], 2);
  model->status = VXI_MODEL_UNLOADED;
}

// Evaluates code as constraint row 0 of a row-wise load with quadratic
// checking on and returns the row's generated data.
struct Generated {
  int rc;
  double rhs;
  std::map<int, std::pair<double, int>> lin;  // var -> (coef, mark)
  std::map<std::pair<int, int>, double> quad;  // (col1, col2) -> coef
  int nl_class;
};

Generated generate(pVXmodel model, std::vector<int> code, int nvar, bool quad) {
  Generated g{};
  EXPECT_EQ(VXloadLPInstRowWise(model, 1, 1, nvar, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  instruction_list_t *il = model->ilist;
  il->quad_check = quad ? 1 : 0;
  il->con_list.code = code.data();
  il->con_list.nrows = 1;
  il->con_list.start[0] = 0;
  il->con_list.end[0] = (int)code.size();
  il->con_list.type[0] = 'L';
  g.rc = VXGenRow(model, 1, 0);
  il->con_list.code = nullptr;
  if (g.rc) return g;
  g.rhs = il->con_rhs.data[0];
  for (int k = 0; k < il->n_con_ent; ++k)
    g.lin[il->con_ent_var.data[k]] = {il->con_ent_coef.data[k], il->con_ent_mark.data[k]};
  for (int k = 0; k < il->n_qc; ++k) {
    EXPECT_EQ(il->qc_row.data[k], 0);
    g.quad[{il->qc_col1.data[k], il->qc_col2.data[k]}] += il->qc_coef.data[k];
  }
  g.nl_class = il->con_list.nl_class[0];
  return g;
}

TEST_F(IlTest, LinearAndQuadraticForms) {
  const int X0[] = {EP_PUSH_VAR, 0}, X1[] = {EP_PUSH_VAR, 1};
  auto cat = [](std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (auto &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  std::vector<int> x0(X0, X0 + 2), x1(X1, X1 + 2);
  std::vector<int> one = {EP_PUSH_NUM, -6}, minus1 = {EP_PUSH_NUM, -7};

  // x0 * x1 + 1: quadratic, both variables nonlinear, constant kept.
  Generated g = generate(model, cat({x0, x1, {EP_MULTIPLY}, one, {EP_PLUS}}), 2, true);
  ASSERT_EQ(g.rc, 0);
  EXPECT_DOUBLE_EQ(g.rhs, -1.0);
  EXPECT_EQ(g.lin.size(), 2u);
  EXPECT_EQ(g.lin[0].second, 1);
  EXPECT_EQ(g.lin[1].second, 1);
  EXPECT_EQ(g.lin[0].first, 0.0);
  ASSERT_EQ(g.quad.size(), 1u);
  EXPECT_DOUBLE_EQ((g.quad[{1, 0}]), 0.5);
  EXPECT_EQ(g.nl_class, 1);
  VXdeleteInstruction(&model->ilist);

  // (x0 - x1)^2 = x0^2 - 2 x0 x1 + x1^2 through EP_SQR.
  g = generate(model, cat({x0, x1, {EP_MINUS}, {EP_SQR}}), 2, true);
  ASSERT_EQ(g.rc, 0);
  EXPECT_DOUBLE_EQ((g.quad[{0, 0}]), 1.0);
  EXPECT_DOUBLE_EQ((g.quad[{1, 1}]), 1.0);
  EXPECT_DOUBLE_EQ((g.quad[{1, 0}]), -1.0);
  VXdeleteInstruction(&model->ilist);

  // Without quadratic checking a product is a general nonlinear row.
  g = generate(model, cat({x0, x1, {EP_MULTIPLY}, x0, {EP_PLUS}}), 2, false);
  ASSERT_EQ(g.rc, 0);
  EXPECT_TRUE(g.quad.empty());
  EXPECT_EQ(g.lin[0].second, 1);
  EXPECT_EQ(g.lin[1].second, 1);
  VXdeleteInstruction(&model->ilist);

  // x0 - x0 + (-1) * x1: the cancelled variable leaves no entry.
  g = generate(model, cat({x0, x0, {EP_MINUS}, minus1, x1, {EP_MULTIPLY}, {EP_PLUS}}), 2, true);
  ASSERT_EQ(g.rc, 0);
  EXPECT_EQ(g.lin.size(), 1u);
  EXPECT_DOUBLE_EQ(g.lin[1].first, -1.0);
  EXPECT_EQ(g.lin[1].second, 0);
  EXPECT_EQ(g.nl_class, 0);
  VXdeleteInstruction(&model->ilist);

  // Division by a variable, a variable comparison and an operator outside
  // the interpreter's set.
  g = generate(model, cat({one, x0, {EP_DIVIDE}}), 2, true);
  ASSERT_EQ(g.rc, 0);
  EXPECT_EQ(g.lin[0].second, 1);
  VXdeleteInstruction(&model->ilist);
  g = generate(model, cat({x0, {EP_EXP}, x1, {EP_PLUS}}), 2, true);
  ASSERT_EQ(g.rc, 0);
  EXPECT_EQ(g.lin[0].second, 1);
  EXPECT_EQ(g.lin[1].second, 0);
  EXPECT_DOUBLE_EQ(g.lin[1].first, 1.0);
  EXPECT_EQ(g.nl_class, 1);
  VXdeleteInstruction(&model->ilist);
  g = generate(model, cat({x0, {EP_PSN}}), 2, true);
  EXPECT_EQ(g.rc, 2067);
  EXPECT_EQ(model->ilist->err_row, 0);
  VXdeleteInstruction(&model->ilist);
  // Division by the constant 0 gives the coefficient 1e30.
  g = generate(model, cat({x0, {EP_PUSH_NUM, -8}, {EP_DIVIDE}}), 2, true);
  ASSERT_EQ(g.rc, 0);
  EXPECT_EQ(g.lin[0].first, 1e30);
  VXdeleteInstruction(&model->ilist);
}

TEST_F(IlTest, ValueModeFollowsOperandOrder) {
  ASSERT_EQ(VXloadLPInstRowWise(model, 1, 1, 2, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  instruction_list_t *il = model->ilist;
  const double nums[] = {2, 3};
  ASSERT_EQ(VXaddLRWNumbers(model, 2, nums, nullptr), 0);
  struct Case {
    std::vector<int> code;
    double value;
  };
  const Case cases[] = {
      {{EP_PUSH_NUM, 0, EP_PUSH_NUM, 1, EP_MINUS}, -1},
      {{EP_PUSH_NUM, 0, EP_PUSH_NUM, 1, EP_DIVIDE}, 2.0 / 3},
      {{EP_PUSH_NUM, 0, EP_PUSH_NUM, 1, EP_POWER}, 8},
      {{EP_PUSH_NUM, 0, EP_PUSH_NUM, 1, EP_LTHAN}, 1},
      {{EP_PUSH_NUM, -6, EP_PUSH_NUM, -7, EP_PLUS, 0, EP_PUSH_NUM, -3, EP_PLUS}, 1e30},
      {{EP_PUSH_VAR, 1, EP_SQR, EP_PUSH_VAR, 0, EP_MULTIPLY}, 4 * 5},
  };
  const double x[] = {5, 2};
  for (const Case &c : cases) {
    il->con_list.code = const_cast<int *>(c.code.data());
    double v = 0;
    ASSERT_EQ(VXexecuteInstruct(model, VXI_EXEC_VALUE, 1, -1, 0, 0, (int)c.code.size(), x,
                                nullptr, nullptr, &v, nullptr, nullptr),
              0);
    EXPECT_DOUBLE_EQ(v, c.value);
  }
  il->con_list.code = nullptr;
}

}  // namespace

namespace {

TEST_F(IlTest, ReverseGradientMode) {
  ASSERT_EQ(VXloadLPInstRowWise(model, 1, 1, 3, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  instruction_list_t *il = model->ilist;
  const double nums[] = {2, 3};
  ASSERT_EQ(VXaddLRWNumbers(model, 2, nums, nullptr), 0);
  struct Case {
    std::vector<int> code;
    double g0, g1, g2;
  };
  const double x[] = {2, 4, 7};
  const Case cases[] = {
      // x0 x1 + x0 / x1 - x1^2 + 3
      {{EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MULTIPLY, EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_DIVIDE,
        EP_PLUS, EP_PUSH_VAR, 1, EP_PUSH_NUM, 0, EP_POWER, EP_MINUS, EP_PUSH_NUM, 1, EP_PLUS},
       4.25, -6.125, 0},
      {{EP_PUSH_VAR, 2}, 0, 0, 1},
      {{EP_PUSH_NUM, 1}, 0, 0, 0},
      // x0^2 - x1 (through EP_SQR and EP_NEGATE), and x2 > 1 (flat)
      {{EP_PUSH_VAR, 0, EP_SQR, EP_PUSH_VAR, 1, EP_NEGATE, EP_PLUS, EP_PUSH_VAR, 2, EP_PUSH_NUM, -6,
        EP_GTHAN, EP_PLUS},
       4, -1, 0},
  };
  for (const Case &c : cases) {
    il->con_list.code = const_cast<int *>(c.code.data());
    double v = 0, g[3] = {9, 9, 9};
    ASSERT_EQ(VXexecuteInstruct(model, VXI_EXEC_REVGRAD, 1, -1, 0, 0, (int)c.code.size(), x,
                                nullptr, nullptr, &v, g, nullptr),
              0);
    EXPECT_NEAR(g[0], c.g0, 1e-14);
    EXPECT_NEAR(g[1], c.g1, 1e-14);
    EXPECT_NEAR(g[2], c.g2, 1e-14);
  }
  il->con_list.code = nullptr;
}

}  // namespace
