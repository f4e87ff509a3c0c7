// Classification of quadratic terms of the objective and of constraints
// through the public interface.
#include <gtest/gtest.h>

#include <vector>

#include "varno.h"

namespace {

struct Term {
  int col1, col2;
  double coef;
};

class CheckQterms : public ::testing::Test {
 protected:
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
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
  // Three variables, two constraints.
  void load_lp() {
    const double c[3] = {1, 1, 1}, b[2] = {10, 10}, a[6] = {1, 1, 1, 1, 1, 1};
    const double lo[3] = {0, 0, 0}, up[3] = {5, 5, 5};
    const int beg[4] = {0, 2, 4, 6}, len[3] = {2, 2, 2}, idx[6] = {0, 1, 0, 1, 0, 1};
    ASSERT_EQ(VXloadLPData(model, 2, 3, 1, 0.0, c, b, "LL", 6, beg, len, a, idx, lo, up), 0);
  }
  // The same terms in the objective and constraint 1; constraint 0 has none.
  void load_terms(const std::vector<Term> &terms) {
    std::vector<int> rows, c1, c2;
    std::vector<double> v;
    for (int r : {-1, 1})
      for (const Term &t : terms) {
        rows.push_back(r);
        c1.push_back(t.col1);
        c2.push_back(t.col2);
        v.push_back(t.coef);
      }
    ASSERT_EQ(VXloadQCData(model, (int)rows.size(), rows.data(), c1.data(), c2.data(), v.data()), 0);
  }
};

TEST_F(CheckQterms, TypesOfTheEdgeCases) {
  struct Case {
    const char *name;
    std::vector<Term> terms;
    int type;
  } cases[] = {
      {"2x1^2 + 3x2^2", {{0, 0, 2}, {1, 1, 3}}, 2},
      {"-2x1^2 - 3x2^2", {{0, 0, -2}, {1, 1, -3}}, 3},
      {"x1 x2 alone", {{0, 1, 1}}, 1},
      {"x1^2 + x1 x2", {{0, 0, 1}, {0, 1, 1}}, 1},
      {"x2^2 + x1 x2", {{1, 1, 1}, {0, 1, 1}}, 1},
      {"mixed diagonal signs", {{0, 0, 1}, {1, 1, -1}, {0, 1, 0.5}}, 1},
      {"2x1^2 + 2x1x2 + 2x2^2", {{0, 0, 2}, {0, 1, 1}, {1, 1, 2}}, 2},
      {"(x1 + x2)^2", {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}}, 4},
      {"-(x1 + x2)^2", {{0, 0, -1}, {0, 1, -1}, {1, 1, -1}}, 5},
      {"x1^2 + 4x1x2 + x2^2", {{0, 0, 1}, {0, 1, 2}, {1, 1, 1}}, 1},
      {"-(x1^2 + 4x1x2 + x2^2)", {{0, 0, -1}, {0, 1, -2}, {1, 1, -1}}, 1},
      // Terms given with the larger index first, variables 0 and 2.
      {"x3^2 + x1x3 + x1^2 (reversed)", {{2, 2, 1}, {2, 0, 0.5}, {0, 0, 1}}, 2},
      {"rank two of three", {{0, 0, 1}, {1, 1, 1}, {2, 2, 2}, {0, 2, 1}, {1, 2, 1}}, 4},
  };
  for (const Case &c : cases) {
    TearDown();  // a fresh model per case
    SetUp();
    load_lp();
    load_terms(c.terms);
    int rows[3] = {-1, 0, 1}, types[3] = {-7, -7, -7};
    ASSERT_EQ(VXcheckQterms(model, 3, rows, types), 0) << c.name;
    EXPECT_EQ(types[0], c.type) << c.name;
    EXPECT_EQ(types[1], 0) << c.name;
    EXPECT_EQ(types[2], c.type) << c.name;
  }
}

TEST_F(CheckQterms, IndexErrorsWriteNothing) {
  load_lp();
  load_terms({{0, 0, 1}});
  for (int bad : {2, -2}) {
    int rows[3] = {-1, bad, 0}, types[3] = {-7, -7, -7};
    EXPECT_EQ(VXcheckQterms(model, 3, rows, types), VXERR_INDEX_OUT_OF_RANGE) << bad;
    for (int t : types) EXPECT_EQ(t, -7);
  }
  int rows[1] = {-1}, types[1] = {-7};
  EXPECT_EQ(VXcheckQterms(model, 0, rows, types), 0);
  EXPECT_EQ(types[0], -7);
}

TEST_F(CheckQterms, NoQuadraticDataGivesZeroForEveryRow) {
  load_lp();
  int rows[3] = {-1, 0, 1}, types[3] = {-7, -7, -7};
  ASSERT_EQ(VXcheckQterms(model, 3, rows, types), 0);
  for (int t : types) EXPECT_EQ(t, 0);
}

TEST_F(CheckQterms, ModelErrors) {
  int rows[1] = {-1}, types[1] = {-7};
  EXPECT_EQ(VXcheckQterms(nullptr, 1, rows, types), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXcheckQterms(model, 1, rows, types), VXERR_MODEL_NOT_LOADED);
  EXPECT_EQ(types[0], -7);
  EXPECT_EQ(VXgetQtermLt(nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetQtermLt(model), VXERR_MODEL_NOT_LOADED);
  load_lp();
  EXPECT_EQ(VXgetQtermLt(model), 0);
}

}  // namespace
