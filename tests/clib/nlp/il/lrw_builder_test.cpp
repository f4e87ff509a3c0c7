// Row-wise LP builder: rows given as instruction code become an LP whose
// matrix, right-hand sides, objective and types are checked against the rows
// written out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/lrw_builder.h"
#include "varno.h"

namespace {

using Code = std::vector<int>;

Code V(int j) { return {EP_PUSH_VAR, j}; }
Code N(int i) { return {EP_PUSH_NUM, i}; }
Code cat(std::initializer_list<Code> parts) {
  Code out;
  for (const Code &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Code op(int o) { return {o}; }

class LrwTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    ASSERT_NE(env, nullptr);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  int open(int ncon, int nvar, const char *types = nullptr, const double *lo = nullptr,
           const double *up = nullptr) {
    return VXloadLPInstRowWise(model, ncon, 1, nvar, types, nullptr, nullptr, lo, up);
  }
  int obj(int sense, Code c) { return VXaddLRWobjective(model, sense, (int)c.size(), c.data(), nullptr); }
  int con(int type, Code c) { return VXaddLRWconstraint(model, type, (int)c.size(), c.data(), nullptr); }
  // Dense matrix of the loaded LP, row-major.
  std::vector<double> dense(int m, int n) {
    std::vector<int> beg(n + 1), row(64);
    std::vector<double> val(64);
    EXPECT_EQ(VXgetLPData(model, nullptr, nullptr, nullptr, nullptr, nullptr, beg.data(),
                          nullptr, val.data(), row.data(), nullptr, nullptr),
              0);
    std::vector<double> a(m * n, 0.0);
    for (int j = 0; j < n; ++j)
      for (int k = beg[j]; k < beg[j + 1]; ++k) a[row[k] * n + j] += val[k];
    return a;
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST_F(LrwTest, OpenRefusesBadCountsAndBounds) {
  EXPECT_EQ(VXloadLPInstRowWise(nullptr, 1, 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 2010);
  const std::tuple<int, int, int> bad[] = {{0, 1, 2}, {1, 2, 2}, {1, 0, 2}, {1, 1, 0}, {-1, 1, 2}};
  for (auto [ncon, nobj, nvar] : bad)
    EXPECT_EQ(VXloadLPInstRowWise(model, ncon, nobj, nvar, nullptr, nullptr, nullptr, nullptr, nullptr),
              2064)
        << ncon << " " << nobj << " " << nvar;
  const double lo[] = {0, 5}, up[] = {1, 1};
  EXPECT_EQ(open(1, 2, nullptr, lo, up), 2066);
  EXPECT_EQ(model->ilist, nullptr);
  EXPECT_EQ(model->lrw_loading, 0);
  // The calls that follow need an open row-wise load.
  Code c = V(0);
  EXPECT_EQ(obj(1, c), 2031);
  double one = 1;
  EXPECT_EQ(VXaddLRWNumbers(model, 1, &one, nullptr), 2031);
  EXPECT_EQ(VXbuildLRWModel(model), 2031);
  // The same model opens once the bounds agree.
  EXPECT_EQ(open(1, 2), 0);
}

TEST_F(LrwTest, BuildsTheLpOfTheRows) {
  // max x0 + 2 x1 + 3
  // c0: x0 + x0 + x1 - 5 <= 0      -> 2 x0 + x1 <= 5
  // c1: 3 * x1 - x2 >= 0           -> 3 x1 - x2 >= 0
  // c2: (x0 - 4) / 2 = 0           -> 0.5 x0 = 2
  // x3 occurs nowhere.
  ASSERT_EQ(open(3, 4), 0);
  const double nums[] = {3, 5, 4, 2};
  int pos[4];
  ASSERT_EQ(VXaddLRWNumbers(model, 4, nums, pos), 0);
  EXPECT_EQ(pos[0], 0);
  EXPECT_EQ(pos[3], 3);
  int ndx = -1;
  Code o = cat({V(0), N(3), V(1), op(EP_MULTIPLY), op(EP_PLUS), N(0), op(EP_PLUS)});
  ASSERT_EQ(VXaddLRWobjective(model, -1, (int)o.size(), o.data(), &ndx), 0);
  EXPECT_EQ(ndx, 0);
  // Constraints in a different order than their indices are used.
  ASSERT_EQ(con('L', cat({V(0), V(0), op(EP_PLUS), V(1), op(EP_PLUS), N(1), op(EP_MINUS)})), 0);
  Code c1 = cat({N(0), V(1), op(EP_MULTIPLY), V(2), op(EP_MINUS)});
  ASSERT_EQ(VXaddLRWconstraint(model, 'G', (int)c1.size(), c1.data(), &ndx), 0);
  EXPECT_EQ(ndx, 1);
  ASSERT_EQ(con('E', cat({V(0), N(2), op(EP_MINUS), N(3), op(EP_DIVIDE)})), 0);
  ASSERT_EQ(VXbuildLRWModel(model), 0);

  int sense = 0;
  double oc = 0, c[4], b[3];
  char ct[4] = {};
  ASSERT_EQ(VXgetLPData(model, &sense, &oc, c, b, ct, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr),
            0);
  EXPECT_EQ(sense, -1);
  EXPECT_DOUBLE_EQ(oc, 3.0);
  EXPECT_EQ(std::vector<double>(c, c + 4), (std::vector<double>{1, 2, 0, 0}));
  EXPECT_EQ(std::vector<double>(b, b + 3), (std::vector<double>{5, 0, 2}));
  EXPECT_EQ(std::string(ct, 3), "LGE");
  EXPECT_EQ(dense(3, 4), (std::vector<double>{2, 1, 0, 0,  //
                                              0, 3, -1, 0,  //
                                              0.5, 0, 0, 0}));
  // The instruction list stays with the model without its structure vectors.
  ASSERT_NE(model->ilist, nullptr);
  EXPECT_EQ(model->ilist->con_ent_var.data, nullptr);
  EXPECT_EQ(model->lrw_loading, 0);
  // Smallest and largest magnitude among rhs and coefficients.
  EXPECT_DOUBLE_EQ(model->inst_min_coef, 0.5);
  EXPECT_DOUBLE_EQ(model->inst_max_coef, 5.0);
  EXPECT_EQ(model->inst_max_coef_var, -1);
  // A loaded model refuses further row-wise calls.
  EXPECT_EQ(obj(1, V(0)), 2030);
}

TEST_F(LrwTest, RowErrorsAndCounts) {
  ASSERT_EQ(open(2, 2), 0);
  EXPECT_EQ(obj(0, V(0)), 2007);  // counted, no sense
  EXPECT_EQ(obj(1, V(0)), 2064);  // the one objective row is taken
  EXPECT_EQ(con('X', V(0)), 2004);
  EXPECT_EQ(con('L', V(1)), 0);
  EXPECT_EQ(con('L', V(1)), 2064);
  int w = EP_PUSH_VAR;
  EXPECT_EQ(VXaddLRWconstraint(model, 'L', 0, &w, nullptr), 2064);
  EXPECT_EQ(VXaddLRWconstraint(model, 'L', 1, nullptr, nullptr), 2010);
  // The objective has no sense: the build refuses and empties the model.
  EXPECT_EQ(VXbuildLRWModel(model), 2007);
  EXPECT_EQ(model->ilist, nullptr);
}

TEST_F(LrwTest, NonlinearRowIsReportedAndTheBuildRefused) {
  ASSERT_EQ(open(1, 2), 0);
  ASSERT_EQ(obj(1, V(0)), 0);
  EXPECT_EQ(con('L', cat({V(0), V(1), op(EP_MULTIPLY)})), 2054);
  EXPECT_EQ(VXbuildLRWModel(model), 2005);
  EXPECT_EQ(model->ilist, nullptr);
  EXPECT_EQ(model->n_vars, 0);
  // The empty model can be loaded again.
  EXPECT_EQ(open(1, 2), 0);
}

TEST_F(LrwTest, SyntaxErrorNamesTheRow) {
  ASSERT_EQ(open(2, 2), 0);
  ASSERT_EQ(obj(1, V(0)), 0);
  ASSERT_EQ(con('L', V(0)), 0);
  const Code bad[] = {{EP_PUSH_VAR, 2}, cat({V(0), V(1)}), {EP_PLUS}, {1099}, {EP_PUSH_VAR}};
  for (const Code &c : bad) {
    int rows = model->ilist->con_list.nrows;
    EXPECT_EQ(con('L', c), 2067);
    EXPECT_EQ(model->ilist->err_row, rows);
    model->ilist->con_list.nrows = rows;  // let the next case use the same row
  }
}

TEST_F(LrwTest, TypesConstantsAndEngineMarkers) {
  const char types[] = {'B', 'B', 'C'};
  const double lo[] = {0, 0, -1}, up[] = {2, 1, 1};
  ASSERT_EQ(open(1, 3, types, lo, up), 0);
  // Rows as the engine sends them open with EP_USRCOD -101; constants -6..-8.
  ASSERT_EQ(obj(1, cat({{EP_USRCOD, -101}, V(2), N(-6), op(EP_PLUS)})), 0);
  ASSERT_EQ(con('E', cat({{EP_USRCOD, -101}, V(0), V(1), N(-7), op(EP_MULTIPLY), op(EP_PLUS), {0},
                          N(-8), op(EP_PLUS), V(2), {EP_PUSH_NUM, -6}, op(EP_POWER), op(EP_PLUS)})),
            0);
  ASSERT_EQ(VXbuildLRWModel(model), 0);
  char vt[4] = {};
  ASSERT_EQ(VXgetVarType(model, vt), 0);
  EXPECT_EQ(std::string(vt, 3), "IBC");
  double oc = 0, c[3];
  ASSERT_EQ(VXgetLPData(model, nullptr, &oc, c, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  EXPECT_DOUBLE_EQ(oc, 1.0);
  EXPECT_EQ(dense(1, 3), (std::vector<double>{1, -1, 1}));
}

TEST_F(LrwTest, ImpliedIntegerOfIntegralEqualities) {
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_CONVEXRELAX, -1), 0);
  struct Case {
    double zcoef, rhs;
    char expect;
  };
  for (Case k : {Case{1, 3, 'I'}, Case{-1, 3, 'I'}, Case{2, 3, 'C'}, Case{1, 3.5, 'C'}}) {
    pVXmodel m2 = model;
    int err = 0;
    model = VXcreateModel(env, &err);
    ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_CONVEXRELAX, -1), 0);
    const char types[] = {'I', 'I', 'C'};
    ASSERT_EQ(open(1, 3, types), 0);
    const double nums[] = {k.zcoef, k.rhs};
    ASSERT_EQ(VXaddLRWNumbers(model, 2, nums, nullptr), 0);
    ASSERT_EQ(obj(1, V(0)), 0);
    // x + y - zcoef z - rhs = 0
    ASSERT_EQ(con('E', cat({V(0), V(1), op(EP_PLUS), N(0), V(2), op(EP_MULTIPLY), op(EP_MINUS),
                            N(1), op(EP_MINUS)})),
              0);
    EXPECT_EQ(model->ilist->vars.type[2], k.expect) << k.zcoef << " " << k.rhs;
    VXdeleteModel(&model);
    model = m2;
  }
}

TEST(TransM, MatchesAReferenceTransposition) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 50; ++trial) {
    const int m = 1 + rng() % 8, n = 1 + rng() % 8;
    std::vector<int> rcnt(m, 0), ccnt(n + 1, 0), var, mark;
    std::vector<double> val;
    std::multimap<std::pair<int, int>, double> ref;
    for (int r = 0; r < m; ++r) {
      if (rng() % 4 == 0) continue;  // empty rows
      for (int j = n - 1; j >= 0; --j)
        if (rng() % 2) {
          var.push_back(j);
          val.push_back(r * 100 + j);
          mark.push_back(j % 2);
          rcnt[r]++;
          ccnt[j]++;
          ref.insert({{j, r}, r * 100 + j});
        }
    }
    std::vector<int> work(n);
    if (var.empty()) continue;
    ASSERT_EQ(VXTransM(n, m, rcnt.data(), ccnt.data(), var.data(), mark.data(), val.data(),
                       work.data()),
              0);
    EXPECT_EQ(ccnt[n], (int)var.size());
    for (int j = 0; j < n; ++j)
      for (int k = ccnt[j]; k < ccnt[j + 1]; ++k) {
        EXPECT_DOUBLE_EQ(val[k], var[k] * 100 + j);
        EXPECT_EQ(mark[k], j % 2);
        EXPECT_EQ(ref.count({j, var[k]}), 1u);
        if (k > ccnt[j]) EXPECT_LT(var[k - 1], var[k]) << "rows of a column in order";
      }
    for (int j = 0; j < n; ++j) EXPECT_EQ(work[j], ccnt[j + 1] - ccnt[j]);
  }
}

}  // namespace

#include "clib/nlp/reform/model_transforms.h"

namespace {

TEST(TransMr, RegroupsByIndexAndRecomputesMarks) {
  // Three groups (rows) over indices (columns) 0..3:
  // g0: (2, 5.0) (0, 1.0)   g1: (1, 7.0 marked)   g2: (2, 3.0) (3, 4.0)
  int counts[4] = {2, 1, 2, 0};
  int idx[] = {2, 0, 1, 2, 3};
  int marks[] = {0, 0, 1, 0, 0};
  double val[] = {5, 1, 7, 3, 4};
  int starts[5];
  ASSERT_EQ(VXTransM_r(4, 3, counts, marks, starts, idx, val), 0);
  EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{0, 2, 3, 5}));
  EXPECT_EQ(std::vector<int>(starts, starts + 5), (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(std::vector<int>(idx, idx + 5), (std::vector<int>{0, 1, 0, 2, 2}));
  EXPECT_EQ(std::vector<double>(val, val + 5), (std::vector<double>{1, 0, 5, 3, 4}));
  EXPECT_EQ(std::vector<int>(marks, marks + 5), (std::vector<int>{0, 1, 0, 0, 0}));
}

TEST(CCS2CRS, ConvertsAndChecksArguments) {
  const int beg[] = {0, 2, 3}, len[] = {1, 1}, row[] = {1, 0, 1};
  const double v[] = {1, 2, 3};
  int rb[3], ci[3];
  double ov[3];
  ASSERT_EQ(VXCCS2CRS(2, 2, beg, row, v, rb, ci, ov), 0);
  EXPECT_EQ(std::vector<int>(rb, rb + 3), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(std::vector<int>(ci, ci + 3), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(std::vector<double>(ov, ov + 3), (std::vector<double>{2, 1, 3}));
  // Column lengths leave the tail of column 0 out.
  ASSERT_EQ(VXCCS2CRS_2(2, 2, beg, len, row, rb, ci), 0);
  EXPECT_EQ(std::vector<int>(rb, rb + 3), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(VXCCS2CRS(2, 2, nullptr, row, v, rb, ci, ov), 2010);
  EXPECT_EQ(VXCCS2CRS(2, 2, beg, row, nullptr, rb, ci, ov), 2010);
  const int empty[] = {0, 0, 0};
  rb[0] = rb[1] = rb[2] = 9;
  ASSERT_EQ(VXCCS2CRS(2, 2, empty, nullptr, nullptr, rb, nullptr, nullptr), 0);
  EXPECT_EQ(std::vector<int>(rb, rb + 3), (std::vector<int>{0, 0, 0}));
}

}  // namespace
