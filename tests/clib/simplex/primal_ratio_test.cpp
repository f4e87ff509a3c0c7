// Leaving-row choice of the primal ratio tests on small hand-made columns.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "clib/simplex/glp.h"
#include "clib/simplex/primal_ratio.h"

namespace {

const double kInf = 1e30;

// Basis position i holds variable i; x, bounds, letters and the column are
// given per position.
struct Col {
  std::vector<double> x, l, u, alpha;
  std::vector<char> f;
  std::vector<int> rbas, ind, iwork;
  std::vector<double> dwork;
  spvec_t v{};
  pratio_ctx_t c;

  void add(double xi, double li, double ui, char fi, double ai) {
    x.push_back(xi), l.push_back(li), u.push_back(ui), f.push_back(fi), alpha.push_back(ai);
  }
  // which 1 or 2; sparse stores only the nonzero entries.
  int run(int which, double tol = 1e-9, double reps2 = 1e-7, double *step = nullptr,
          bool sparse = false) {
    const int m = static_cast<int>(x.size());
    rbas.resize(m);
    for (int i = 0; i < m; i++) rbas[i] = i;
    iwork.assign(m + 1, 0);
    dwork.assign(m + 1, 0.0);
    std::vector<double> sval;
    ind.clear();
    if (sparse) {
      for (int i = 0; i < m; i++)
        if (alpha[i] != 0.0) ind.push_back(i), sval.push_back(alpha[i]);
      v.count = static_cast<int>(ind.size());
      v.ind = ind.data();
      v.val = sval.data();
    } else {
      v.count = -1;
      v.val = alpha.data();
    }
    c.rbas = rbas.data();
    c.clb = l.data();
    c.cub = u.data();
    double s = 0.0;
    int r = which == 1 ? ratio1(&c, m, &v, x.data(), f.data(), reps2, tol, kInf, iwork.data(),
                                dwork.data(), &s)
                       : ratio2(&c, m, &v, x.data(), f.data(), reps2, tol, kInf, iwork.data(),
                                dwork.data(), &s);
    if (step) *step = s;
    for (int i = 0; i < m; i++) {
      EXPECT_EQ(iwork[i], 0) << "slot " << i;
      EXPECT_EQ(dwork[i], 0.0) << "slot " << i;
    }
    return r;
  }
};

TEST(PrimalRatio, NothingBlocks) {
  for (int which : {1, 2}) {
    Col e;
    double s = 0.0;
    e.v.count = 0;
    e.c.rbas = nullptr;
    EXPECT_EQ(ratio1(&e.c, 0, &e.v, nullptr, nullptr, 1e-7, 1e-9, kInf, nullptr, nullptr, &s), -2);
    EXPECT_EQ(s, kInf);
    Col t;  // every entry within the tolerance
    t.add(1.0, 0.0, 5.0, 'N', 1e-10);
    t.add(1.0, 0.0, 5.0, 'N', -1e-10);
    EXPECT_EQ(t.run(which, 1e-9, 1e-7, &s), -2);
    EXPECT_EQ(s, kInf);
  }
}

TEST(PrimalRatio, LargestPivotAmongTies) {
  for (int which : {1, 2}) {
    for (bool sparse : {false, true}) {
      Col t;
      t.add(2.0, 0.0, kInf, 'N', 1.0);   // ratio 2
      t.add(0.0, -1.0, 0.0, 'U', 0.0);   // empty entry
      t.add(4.0, 0.0, kInf, 'N', 2.0);   // ratio 2, larger pivot
      t.add(4.0, 0.0, kInf, 'N', 2.0);   // same pivot, stored later
      double s = 0.0;
      const int r = t.run(which, 1e-9, 1e-7, &s, sparse);
      EXPECT_EQ(r, sparse ? 1 : 2);  // entry number in the column
      EXPECT_DOUBLE_EQ(s, 2.0);
      EXPECT_EQ(t.c.nrat, 3);
    }
  }
}

TEST(PrimalRatio, CollectedRowAboveFinalBoundIsNotChosen) {
  Col t;
  t.add(10.0, 0.0, kInf, 'N', 100.0);  // ratio 0.1, collected while T is infinite
  t.add(1.0, 0.0, kInf, 'N', 1e-3);    // would not be reached (ratio 1000)
  t.add(0.05, 0.0, kInf, 'N', 1.0);    // ratio 0.05 lowers T below 0.1
  double s = 0.0;
  EXPECT_EQ(t.run(2, 1e-9, 1e-7, &s), 2);
  EXPECT_DOUBLE_EQ(s, 0.05);
  EXPECT_EQ(t.c.nrat, 1);
}

// Which letters block in which direction.
TEST(PrimalRatio, BlockingRules) {
  struct Case {
    int which;
    char f;
    double x, l, u, a;
    bool blocks;
    double step;
  };
  const Case cases[] = {
      {1, 'A', 6.0, 0.0, 5.0, 1.0, true, 1.0},     // above: blocks coming down to u
      {1, 'A', 6.0, 0.0, 5.0, -1.0, false, 0.0},
      {1, 'B', -1.0, 0.0, 5.0, -1.0, true, 1.0},   // below: blocks coming up to l
      {1, 'B', -1.0, 0.0, 5.0, 1.0, false, 0.0},
      {1, 'L', 0.0, 0.0, kInf, -1.0, false, 0.0},  // no upper bound
      {1, 'N', 1.0, 0.0, kInf, -1.0, false, 0.0},
      {1, 'N', 1.0, 0.0, 3.0, -1.0, true, 2.0},
      {1, 'N', 1.0, 0.0, 3.0, 0.5, true, 2.0},
      {1, 'X', 2.0, 2.0, 2.0, -1.0, true, 0.0},
      {1, 'F', 1.0, -kInf, kInf, -1.0, false, 0.0},
      {1, 'F', 1.0, -kInf, kInf, 1.0, false, 0.0},
      {1, 'F', 1.0, -kInf, 3.0, -1.0, true, 2.0},  // finite upper bound still blocks
      {2, 'F', 1.0, -kInf, 3.0, 1.0, false, 0.0},
      {2, 'F', 1.0, -kInf, 3.0, -1.0, true, 2.0},
      {2, 'N', 1.0, 0.0, kInf, -1.0, false, 0.0},
      {2, 'N', 1.0, 0.5, kInf, 1.0, true, 0.5},
      {2, 'B', -1.0, 0.0, 5.0, 1.0, true, -1.0},   // reads bounds only
  };
  for (const Case &k : cases) {
    Col t;
    t.add(k.x, k.l, k.u, k.f, k.a);
    double s = 0.0;
    const int r = t.run(k.which, 1e-9, 1e-7, &s);
    SCOPED_TRACE(testing::Message() << "ratio" << k.which << " " << k.f << " a=" << k.a);
    if (k.blocks) {
      EXPECT_EQ(r, 0);
      EXPECT_DOUBLE_EQ(s, k.step);
    } else {
      EXPECT_EQ(r, -2);
      EXPECT_EQ(s, kInf);
    }
  }
}

struct Draws {
  std::vector<int> seq;
  size_t n = 0;
  static int draw(void *st, int hi) {
    Draws *d = static_cast<Draws *>(st);
    int v = d->seq[d->n % d->seq.size()];
    d->n++;
    return v <= hi ? v : hi;
  }
};

TEST(PrimalRatio, RandomisedChoice) {
  // Slot 0 lies above the final bound, slot 1 is eligible with a small pivot.
  Col t;
  t.add(10.0, 0.0, kInf, 'N', 100.0);  // ratio 0.1
  t.add(0.05, 0.0, kInf, 'N', 1.0);    // ratio 0.05
  Draws d;
  d.seq = {0, 1};
  t.c.randomize = 1;
  t.c.draw = &Draws::draw;
  t.c.draw_state = &d;
  double s = 0.0;
  EXPECT_EQ(t.run(1, 1e-9, 1e-7, &s), 1);
  EXPECT_EQ(d.n, 2u);
  EXPECT_EQ(t.c.nrat, 0);  // a random choice counts nothing
  // Every draw rejected: after 2c draws the deterministic rule decides.
  Draws never;
  never.seq = {0};
  t.c.draw_state = &never;
  EXPECT_EQ(t.run(2, 1e-9, 1e-7, &s), 1);
  EXPECT_EQ(never.n, 4u);
  EXPECT_EQ(t.c.nrat, 1);
  EXPECT_DOUBLE_EQ(s, 0.05);
}

TEST(PrimalRatio, SmallestIndexRule) {
  // Rows 0 and 2 tie on ratio; row 2 has the larger pivot, but row 0 raised
  // the running maximum first and keeps the choice by its smaller index.
  Col t;
  t.add(2.0, 0.0, kInf, 'N', 2.0);  // ratio 1, pivot 2, variable 0
  t.add(3.0, 0.0, kInf, 'N', 1.0);  // ratio 3, beyond the bound
  t.add(4.0, 0.0, kInf, 'N', 4.0);  // ratio 1, pivot 4, variable 2
  t.c.min_index = 1;
  double s = 0.0;
  EXPECT_EQ(t.run(2, 1e-9, 1e-7, &s), 0);  // smallest index among those raising the maximum
  EXPECT_DOUBLE_EQ(s, 1.0);
  EXPECT_EQ(t.c.nrat, 2);
  // Without candidates passing the bound the rule reports none.
  int iw[1] = {0}, ix = 0, vmin = INT_MAX;
  double dw[1] = {5.0}, step = 0.0, best = 0.0, val[1] = {1.0};
  int rb[1] = {0};
  spvec_t v{};
  v.count = -1;
  v.val = val;
  pratio_ctx_t c;
  c.rbas = rb;
  EXPECT_EQ(vxi_get_pmrat_ixmin(&c, 1, -2, &step, &best, &v, 1.0, iw, dw, &ix, &vmin), INT_MAX);
  EXPECT_EQ(dw[0], 0.0);
}

}  // namespace
