// Row checks and classes, quadratic entry order, nonlinear maps and the
// variable substitution of copied code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/model_check.h"
#include "varno.h"

namespace {

struct RowCase {
  const char *what;
  std::vector<int> code;
  int rc;
  int kind;
};

TEST(CheckNonlinearRow, KindsAndSyntax) {
  const int X = EP_PUSH_VAR, C = EP_PUSH_NUM;
  const RowCase cases[] = {
      {"x*y", {X, 0, X, 1, EP_MULTIPLY}, 0, VXI_ROW_NONLINEAR},
      {"c*x", {C, 0, X, 1, EP_MULTIPLY}, 0, VXI_ROW_LINEAR},
      {"x/c", {X, 0, C, 0, EP_DIVIDE}, 0, VXI_ROW_LINEAR},
      {"c/x", {C, 0, X, 0, EP_DIVIDE}, 0, VXI_ROW_NONLINEAR},
      {"if c x y", {C, 0, X, 0, X, 1, EP_IF}, 0, VXI_ROW_LINEAR},
      {"if x c c", {X, 0, C, 0, C, 1, EP_IF}, 0, VXI_ROW_NONLINEAR},
      {"exp c", {C, 0, EP_EXP}, 0, VXI_ROW_LINEAR},
      {"exp x", {X, 0, EP_EXP}, 0, VXI_ROW_NONLINEAR},
      {"sum 3", {X, 0, X, 1, C, 0, EP_SUM, 3}, 0, VXI_ROW_LINEAR},
      {"vmult 2 of x c", {X, 0, C, 1, EP_VMULT, 2}, 0, VXI_ROW_LINEAR},
      {"sumprod 2 2 linear", {X, 0, X, 1, C, 0, C, 1, EP_SUMPROD, 2, 2}, 0, VXI_ROW_LINEAR},
      {"sumprod 2 2 quadratic", {X, 0, C, 1, X, 1, C, 1, EP_SUMPROD, 2, 2}, 0, VXI_ROW_NONLINEAR},
      {"stochastic", {X, 0, EP_PUSH_SVAR, 0, EP_PLUS}, 0, VXI_ROW_STOCHASTIC},
      {"vpush var", {EP_VPUSH_VAR, 2, 0, 1, EP_PLUS}, 0, VXI_ROW_LINEAR},
      {"no-op words", {0, X, 0, 0, 0}, 0, VXI_ROW_LINEAR},
      {"alldiff", {EP_ALLDIFF, 1, 0, 0, 0}, 0, VXI_ROW_STRUCTURE},
      {"empty", {}, 2067, 0},
      {"two values left", {X, 0, X, 1}, 2067, 0},
      {"var = count", {X, 2}, 2067, 0},
      {"vpush var out of range", {EP_VPUSH_VAR, 1, 5}, 2067, 0},
      {"too few operands", {X, 0, EP_PLUS}, 2067, 0},
      {"1099", {X, 0, 1099}, 2067, 0},
      {"1000", {1000}, 2067, 0},
      {"negative word", {-3}, 2067, 0},
      {"operand past end", {X}, 2067, 0},
      {"vlookup m 2", {C, 0, C, 0, C, 0, EP_VLOOKUP, 1, 2}, 2067, 0},
      {"multinv even count", {C, 0, C, 0, C, 0, C, 0, C, 0, C, 0, EP_MULTINV, 6}, 2067, 0},
  };
  std::vector<int> ks;
  for (const RowCase &c : cases) {
    std::vector<int> code = c.code;
    int kind = -1;
    EXPECT_EQ(CheckNonlinearRow(code.data(), 0, (int)code.size(), 2, ks, 0, &kind), c.rc) << c.what;
    if (c.rc == 0) EXPECT_EQ(kind, c.kind) << c.what;
  }
}

TEST(CheckNonlinearRow, RelocationMarkerShiftsLaterNumbers) {
  std::vector<int> code = {EP_PUSH_NUM, 1, EP_USRCOD, 49152, EP_PUSH_NUM, 0, EP_PLUS,
                           EP_PUSH_NUM, -6, EP_PLUS};
  std::vector<int> ks;
  int kind = -1;
  ASSERT_EQ(CheckNonlinearRow(code.data(), 0, (int)code.size(), 1, ks, 10, &kind), 0);
  EXPECT_EQ(code, (std::vector<int>{EP_PUSH_NUM, 1, 0, 0, EP_PUSH_NUM, 10, EP_PLUS, EP_PUSH_NUM,
                                    -6, EP_PLUS}));
}

TEST(CheckNonlinearModel, ClassesAndErrorRow) {
  instruction_list_t il{};
  il.vars.n = 2;
  // Objective x0; constraint 0 linear with a stochastic parameter; constraint
  // 1 holds a set block.
  std::vector<int> code = {EP_PUSH_VAR, 0,                                     // obj
                           EP_PUSH_VAR, 1, EP_PUSH_SVAR, 3, EP_MULTIPLY,       // con 0
                           EP_SETS, 1, 1, 0, EP_PUSH_VAR, 0, EP_PLUS};         // con 1
  int os[] = {0}, ol[] = {2}, cs[] = {2, 7}, cl[] = {5, 7};
  int ncls[2] = {9, 9}, flags[2] = {0, 0}, ocls[1] = {9}, oflags[1] = {0};
  il.obj_list.nrows = 1;
  il.obj_list.nl_class = ocls;
  il.obj_list.flags = oflags;
  il.con_list.nrows = 2;
  il.con_list.nl_class = ncls;
  il.con_list.flags = flags;
  int cls = -1;
  ASSERT_EQ(CheckNonlinearModel(&il, code.data(), os, ol, cs, cl, 0, &cls), 0);
  EXPECT_EQ(cls, 2);
  EXPECT_EQ(ncls[0], 0);
  EXPECT_EQ(ncls[1], 0);
  EXPECT_EQ(flags[1], 2);
  EXPECT_EQ(flags[0], 0);
  // A second pass keeps the flag bit once.
  ASSERT_EQ(CheckNonlinearModel(&il, code.data(), os, ol, cs, cl, 0, &cls), 0);
  EXPECT_EQ(flags[1], 2);
  // A broken second constraint is named.
  cl[1] = 6;
  il.err_row = -2;
  EXPECT_EQ(CheckNonlinearModel(&il, code.data(), os, ol, cs, cl, 0, &cls), 2067);
  EXPECT_EQ(il.err_row, 1);
  // A broken objective is -1.
  ol[0] = 1;
  EXPECT_EQ(CheckNonlinearModel(&il, code.data(), os, ol, cs, cl, 0, &cls), 2067);
  EXPECT_EQ(il.err_row, -1);
  il.obj_list.nl_class = il.con_list.nl_class = il.obj_list.flags = il.con_list.flags = nullptr;
}

TEST(SortQc, OrdersByRowAndMergesPairs) {
  int_stack_t row{}, c1{}, c2{};
  dbl_stack_t v{};
  // (row, col1, col2, value) in mixed order, with pairs repeated swapped.
  const int rows[] = {0, -1, 0, 2, 0, -1};
  const int a[] = {2, 1, 1, 0, 2, 1};
  const int b[] = {1, 1, 2, 0, 1, 1};
  const double val[] = {1, 5, 3, 7, 10, 1};
  for (int k = 0; k < 6; ++k) {
    vxi_ivec_push(&row, rows[k]);
    vxi_ivec_push(&c1, a[k]);
    vxi_ivec_push(&c2, b[k]);
    vxi_dvec_push(&v, val[k]);
  }
  int n = 6;
  ASSERT_EQ(sort_qc_maxtrix(&n, &row, &c1, &c2, &v), 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::vector<int>(row.data, row.data + 3), (std::vector<int>{-1, 0, 2}));
  EXPECT_EQ(std::vector<int>(c1.data, c1.data + 3), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(std::vector<int>(c2.data, c2.data + 3), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(std::vector<double>(v.data, v.data + 3), (std::vector<double>{6, 14, 7}));
  // Rows beyond the first 256 buckets.
  row.data[2] = 1000;
  ASSERT_EQ(sort_qc_maxtrix(&n, &row, &c1, &c2, &v), 0);
  EXPECT_EQ(row.data[2], 1000);
  vxi_ivec_free(&row);
  vxi_ivec_free(&c1);
  vxi_ivec_free(&c2);
  vxi_dvec_free(&v);
}

TEST(GenNLMod, ColumnStartsSkipLeadingEmptyColumns) {
  instruction_list_t il{};
  il.vars.n = 4;
  // Constraint entries in column order (rows), marks; columns 2 and 3 hold
  // nonlinear occurrences (2 and 1), column 1 a linear one.
  int con_cs[] = {0, 0, 1, 4, 5};
  int con_row[] = {0, 0, 1, 2, 1};
  int con_mark[] = {0, 1, 0, 1, 1};
  int obj_cs[] = {0, 1, 1, 2, 2};
  int obj_mark[] = {1, 0};
  il.con_colstart = {5, 5, con_cs};
  il.con_ent_var = {5, 5, con_row};
  il.con_ent_mark = {5, 5, con_mark};
  il.obj_colstart = {5, 5, obj_cs};
  il.obj_ent_mark = {2, 2, obj_mark};
  il.n_con_nl = 3;
  il.n_obj_nl = 1;
  ASSERT_EQ(GenNLMod(&il), 0);
  EXPECT_EQ(std::vector<int>(il.nl_colstart.data, il.nl_colstart.data + 5),
            (std::vector<int>{-1, -1, 0, 2, 3}));
  EXPECT_EQ(std::vector<int>(il.nl_rows.data, il.nl_rows.data + 3), (std::vector<int>{0, 2, 1}));
  ASSERT_EQ(il.obj_nl_vars.count, 1);
  EXPECT_EQ(il.obj_nl_vars.data[0], 0);
  FreeNLM(&il);
}

TEST(ReplaceVariables, MapsAndDropsVariables) {
  const int code[] = {EP_PUSH_VAR, 0, 0, EP_PUSH_VAR, 1, EP_SUMPROD, 1, 2, EP_PUSH_NUM, 3,
                      EP_VPUSH_NUM, 2, 4, 5, EP_PLUS};
  const int map[] = {-1, 7};
  int_stack_t out{};
  ASSERT_EQ(replace_variables(&out, code, 0, 15, map), 0);
  EXPECT_EQ(std::vector<int>(out.data, out.data + out.count),
            (std::vector<int>{EP_PUSH_NUM, -8, EP_PUSH_VAR, 7, EP_SUMPROD, 1, 2, EP_PUSH_NUM, 3,
                              EP_VPUSH_NUM, 2, 4, 5, EP_PLUS}));
  vxi_ivec_free(&out);
}

}  // namespace
