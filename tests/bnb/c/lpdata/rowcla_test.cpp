// Row classification: the class of each structure, its side marks and the
// infeasibility and redundancy verdicts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bnb/c/lpdata/rowcla.h"
#include "bnb/c/lpdata/rowclass.h"
#include "lpdata_fixture.h"

namespace {

struct RowCase {
  const char *name;
  std::vector<double> a;
  char sense;
  double rhs;
  std::vector<double> l, u;
  std::string types;
  int prec;
  int want;
};

struct Classified {
  int cls, infeas, ngub, maxgub;
  std::vector<int> col_mark, gub_mark;
};

Classified ClassifyAll(LpFixture &f, int prec) {
  const int n = f.lp.ncols, m = f.lp.nrows;
  Classified out{0, 0, -5, -5, std::vector<int>(n), std::vector<int>(n)};
  EXPECT_EQ(lpdata_rowcla(&f.lp, f.model, f.lp.row_class, f.lp.row_type, &out.ngub, &out.maxgub,
                          1e-6, 1e-6, prec, f.int_index.data(), f.int_lb.data(), f.int_ub.data(),
                          out.col_mark.data(), &out.infeas, f.lb.data(), f.ub.data(),
                          f.rhs.data(), nullptr, out.gub_mark.data()),
            0);
  out.cls = m > 0 ? f.lp.row_class[0] : -1;
  return out;
}

std::vector<double> Ones(int n) { return std::vector<double>(n, 1.0); }
std::vector<double> Zeros(int n) { return std::vector<double>(n, 0.0); }

TEST(RowClaTest, ClassOfEachStructure) {
  const std::vector<double> z3 = Zeros(3), o3 = Ones(3);
  std::vector<double> x25(26, 1.0);
  x25[25] = -25;
  const RowCase cases[] = {
      {"set packing", {1, 1, 1}, 'L', 1, z3, o3, "BBB", 0, 3},
      {"set covering", {1, 1, 1}, 'G', 1, z3, o3, "BBB", 0, 4},
      {"packing negated", {-1, -1, -1}, 'G', -1, z3, o3, "BBB", 0, 15},
      {"packing from >= 2", {1, 1, 1}, 'G', 2, z3, o3, "BBB", 0, 15},
      {"covering negated", {1, 1, 1}, 'L', 2, z3, o3, "BBB", 0, 22},
      {"unit knapsack", {1, 1, 1, 1}, 'L', 2, Zeros(4), Ones(4), "BBBB", 0, 1},
      {"precedence off", {1, 1, -1, -1}, 'L', 0, Zeros(4), Ones(4), "BBBB", 0, 1},
      {"precedence on", {1, 1, -1, -1}, 'L', 0, Zeros(4), Ones(4), "BBBB", 1, 14},
      {"complemented pair", {1, -1}, 'L', 0, Zeros(2), Ones(2), "BB", 0, 3},
      {"fixed into rhs", {1, 1, 5}, 'L', 6, z3, o3, "BBB", 0, 3},
      {"knapsack", {2, 3, 4}, 'L', 5, z3, o3, "BBB", 0, 2},
      {"fractional rhs", {1, 1, 1}, 'L', 0.5, z3, o3, "BBB", 0, 2},
      {"plant location", {1, 1, 1, -3}, 'L', 0, Zeros(4), Ones(4), "BBBB", 0, 6},
      {"switch SB", {1, -10}, 'L', 0, Zeros(2), {10, 1}, "CB", 0, 12},
      {"disagg exact", {1, 1, -20}, 'L', 0, z3, {10, 10, 1}, "CCB", 0, 19},
      {"disagg", {1, 1, -30}, 'L', 0, z3, {10, 10, 1}, "CCB", 0, 7},
      {"disagg weak", {1, 1, -15}, 'L', 0, z3, {10, 10, 1}, "CCB", 0, 27},
      {"equal coefs", {2, -2}, 'L', 3, Zeros(2), {5, 5}, "CC", 0, 24},
      {"continuous", {2, -3}, 'L', 3, Zeros(2), {5, 5}, "CC", 0, 16},
      {"int and cont", {2, 3}, 'L', 7, Zeros(2), {5, 5}, "IC", 0, 17},
      {"int and conts", {2, 3, 1}, 'L', 7, z3, {5, 5, 5}, "ICC", 0, 33},
      {"binaries and one integer", {1, 1, 1, -3}, 'L', 0, Zeros(4), {1, 1, 1, 5}, "BBBI", 0, 36},
      {"ginvar", {1, 1}, 'L', 7, Zeros(2), {5, 5}, "II", 0, 28},
      {"gknap", {2, 3}, 'L', 7, Zeros(2), {5, 5}, "II", 0, 25},
      {"mixed", {2, 3, 1}, 'L', 7, Zeros(3), {5, 5, 5}, "IIC", 0, 9},
      {"one binary mixed", {2, 3, 1, 1}, 'L', 7, Zeros(4), {5, 5, 5, 1}, "IICB", 0, 8},
      {"singleton", {1, 1}, 'L', 6, {0, 2}, {5, 2}, "CC", 0, 11},
      {"redundant singleton", {1, 1}, 'L', 7, {0, 2}, {5, 2}, "CC", 0, 10},
  };
  for (const RowCase &c : cases) {
    LpFixture f;
    f.Load({c.a}, std::string(1, c.sense), {c.rhs}, c.l, c.u, c.types);
    if (std::string(c.name) == "fixed into rhs") {
      f.lb[2] = f.ub[2] = 1;
      f.int_lb[2] = 1;
      f.Bounds();
    }
    const Classified r = ClassifyAll(f, c.prec);
    EXPECT_EQ(r.cls, c.want) << c.name;
    EXPECT_EQ(r.infeas, 0) << c.name;
  }
}

TEST(RowClaTest, SideMarks) {
  {
    LpFixture f;  // plant location: the facility binary gets weight 1
    f.Load({{1, 1, 1, -3}}, "L", {0}, Zeros(4), Ones(4), "BBBB");
    const Classified r = ClassifyAll(f, 0);
    EXPECT_EQ(r.col_mark[3], 1);
    EXPECT_EQ(r.ngub, 0);
  }
  {
    LpFixture f;  // 25 customers: weight 26 / 10
    std::vector<double> a(26, 1.0);
    a[25] = -25;
    f.Load({a}, "L", {0}, Zeros(26), Ones(26), std::string(26, 'B'));
    const Classified r = ClassifyAll(f, 0);
    EXPECT_EQ(r.cls, 6);
    EXPECT_EQ(r.col_mark[25], 2);
  }
  {
    LpFixture f;  // GUB members carry their row; counts and maxgub
    f.Load({{1, 1, 1, 0}, {1, 1, 1, 1}}, "LL", {1, 2}, Zeros(4), Ones(4), "BBBB");
    const Classified r = ClassifyAll(f, 0);
    EXPECT_EQ(r.gub_mark[0], 1);
    EXPECT_EQ(r.gub_mark[3], 0);
    EXPECT_EQ(r.ngub, 1);
    EXPECT_EQ(r.maxgub, 3);
    EXPECT_TRUE(f.lp.row_flags[0] & ROWF_INTCOEF);
  }
  {
    LpFixture f;  // precedence row: binaries with rt*a < 0 get mark 1
    f.Load({{1, 1, -1, -1}}, "L", {0}, Zeros(4), Ones(4), "BBBB");
    const Classified r = ClassifyAll(f, 1);
    EXPECT_EQ(r.col_mark[2], 1);
    EXPECT_EQ(r.col_mark[0], 0);
    EXPECT_EQ(r.ngub, 1);
  }
  {
    LpFixture f;  // binary-sum row with one continuous column
    f.Load({{1, 1, -1}}, "L", {0.5}, Zeros(3), {1, 1, 5}, "BBC");
    const Classified r = ClassifyAll(f, 0);
    EXPECT_EQ(r.cls, 9);
    EXPECT_EQ(f.lp.row_type[0], 1);
    ASSERT_NE(f.lp.row_aux, nullptr);
    EXPECT_EQ(f.lp.row_aux[0], 2);
    EXPECT_EQ(f.lp.row_aux_cnt, 1);
  }
  {
    LpFixture f;  // integer row: the slack becomes integer
    f.Load({{2, 3}}, "L", {7}, Zeros(2), {5, 5}, "II");
    ClassifyAll(f, 0);
    EXPECT_EQ(f.int_index[2], 0);
  }
}

TEST(RowClaTest, KnapsackProperty) {
  // Marked when the largest plus the smallest coefficient exceed the room
  // the right-hand side leaves, or one coefficient opposes a zero rhs.
  struct {
    std::vector<double> a;
    double rhs;
    bool want;
  } cases[] = {
      {{5, 4, 3}, 6, true},
      {{2, 3, 4}, 5, true},
      {{2, 3, 4}, 6, false},
      {{2, 3, -4}, 0, true},
  };
  for (const auto &c : cases) {
    LpFixture f;
    f.Load({c.a}, "L", {c.rhs}, Zeros(3), Ones(3), "BBB");
    EXPECT_EQ(ClassifyAll(f, 0).cls, 2) << c.rhs;
    EXPECT_EQ((f.lp.row_nlflags[0] & ROWNL_KNAPPROP) != 0, c.want) << c.rhs;
  }
}

TEST(RowClaTest, InfeasibleAndRedundantRows) {
  {
    LpFixture f;  // all columns fixed, equality violated by more than tol
    f.Load({{1, 0}, {1, 1}}, "LE", {5, 3}, {1, 1}, {1, 1}, "CC");
    f.lp.row_class[1] = 77;
    Classified r{0, 0, -5, -5, std::vector<int>(2), std::vector<int>(2)};
    ASSERT_EQ(lpdata_rowcla(&f.lp, f.model, f.lp.row_class, nullptr, &r.ngub, &r.maxgub, 1e-6,
                            1e-6, 0, nullptr, nullptr, nullptr, nullptr, &r.infeas, f.lb.data(),
                            f.ub.data(), f.rhs.data(), nullptr, r.gub_mark.data()),
              0);
    EXPECT_EQ(r.infeas, ~1);
    EXPECT_EQ(r.ngub, -5);  // not written
    EXPECT_EQ(f.lp.row_class[0], ROWCLA_EMPTY);
  }
  {
    LpFixture f;  // the same within tol: class 10
    f.Load({{1, 1}}, "E", {2.0000001}, {1, 1}, {1, 1}, "CC");
    EXPECT_EQ(ClassifyAll(f, 0).cls, ROWCLA_EMPTY);
  }
  {
    LpFixture f;  // maximum activity 4 within 1e-6 of the right-hand side
    f.Load({{2, 2}}, "L", {4}, Zeros(2), Ones(2), "CC");
    EXPECT_EQ(ClassifyAll(f, 0).cls, ROWCLA_EMPTY);
  }
  {
    LpFixture f;  // x + y >= 3 over [0, 1]: infeasible by the bounds
    f.Load({{1, 1}}, "G", {3}, Zeros(2), Ones(2), "CC");
    EXPECT_EQ(ClassifyAll(f, 0).infeas, ~0);
  }
  {
    LpFixture f;  // free and nonlinear rows before any scan
    f.Load({{1, 1}, {1, 2}}, "NL", {0, 9}, Zeros(2), {5, 5}, "CC");
    f.lp.row_flags[1] |= LPD_ROW_NL;
    ClassifyAll(f, 0);
    EXPECT_EQ(f.lp.row_class[0], ROWCLA_EMPTY);
    EXPECT_EQ(f.lp.row_class[1], ROWCLA_NLP);
  }
}

TEST(RowClaTest, SingleRowForms) {
  LpFixture f;
  f.Load({{1, 1, 1}, {1, 1, 1}}, "LG", {1, 5}, Zeros(3), Ones(3), "BBB");
  int infeas = 7, flags = 0;
  EXPECT_EQ(lpdata_rowcla_irow(&f.lp, 0, 0, f.int_index.data(), f.int_lb.data(),
                               f.int_ub.data(), 1e-6, 1e-6, &infeas, f.lb.data(), f.ub.data(),
                               f.rhs.data(), nullptr, &flags),
            ROWCLA_GUB);
  EXPECT_EQ(infeas, 0);
  EXPECT_EQ(flags, ROWF_INTCOEF);
  // Row 1 cannot reach 5: reported, classification goes on.
  lpdata_rowcla_irow(&f.lp, 1, 0, f.int_index.data(), f.int_lb.data(), f.int_ub.data(), 1e-6,
                     1e-6, &infeas, f.lb.data(), f.ub.data(), f.rhs.data(), nullptr, &flags);
  EXPECT_LT(infeas, 0);
  // A mask leaving no column: class 10.
  const int mask[] = {-1, -1, -1};
  EXPECT_EQ(lpdata_rowcla_irow(&f.lp, 0, 0, f.int_index.data(), f.int_lb.data(),
                               f.int_ub.data(), 1e-6, 1e-6, &infeas, f.lb.data(), f.ub.data(),
                               f.rhs.data(), mask, &flags),
            ROWCLA_EMPTY);
  infeas = 7;
  EXPECT_EQ(lpdata_rowcla_irow_no_rowbounds(&f.lp, 0, f.int_index.data(), &infeas, f.lb.data(),
                                            1e-6, 1e-6, f.ub.data(), f.rhs.data(), nullptr,
                                            &flags),
            ROWCLA_GUB);
  EXPECT_EQ(infeas, 0);
  EXPECT_EQ(lpdata_rowcla_irow_no_rowbounds(&f.lp, 1, f.int_index.data(), &infeas, f.lb.data(),
                                            1e-6, 1e-6, f.ub.data(), f.rhs.data(), nullptr,
                                            &flags),
            ROWCLA_IKNAP);
  EXPECT_EQ(infeas, 0);
}

}  // namespace
