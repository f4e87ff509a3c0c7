// Primal pricing over plain arrays: devex candidate lists and weights,
// partial repricing and partial scans.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "clib/simplex/glp.h"
#include "clib/simplex/primal_pricing.h"
#include "varno/errors.h"

namespace {

// A small problem: columns (slacks included), statuses, bounds, duals and
// costs. With empty columns the reduced cost of j is its cost.
struct Prob {
  int n = 0, m = 0, nt = 0;
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;
  std::vector<spx_col_t> col;
  std::vector<int> cbas, rbas, flags;
  std::vector<double> lb, ub, d, y, cost;
  int nreject = 0;
  double tol = 1e-7;
  int phase1 = 0;
  int eta = 0;

  Prob(int n_, int m_) : n(n_), m(m_), nt(n_ + m_) {
    ind.assign(nt, {});
    val.assign(nt, {});
    col.assign(nt, spx_col_t{});
    cbas.assign(nt, -1);
    rbas.assign(m, -1);
    flags.assign(nt, 0);
    lb.assign(nt, 0.0);
    ub.assign(nt, 1e30);
    d.assign(nt, 0.0);
    y.assign(std::max(m, 1), 0.0);
    cost.assign(nt, 0.0);
    // Slack basis.
    for (int i = 0; i < m; i++) {
      cbas[n + i] = i;
      rbas[i] = n + i;
      add(n + i, i, 1.0);
    }
  }
  void add(int j, int i, double a) {
    ind[j].push_back(i);
    val[j].push_back(a);
  }
  primal_price_data_t pd() {
    for (int j = 0; j < nt; j++) {
      col[j].len = static_cast<int>(ind[j].size());
      col[j].ind = ind[j].data();
      col[j].ind2 = nullptr;
      col[j].val = val[j].data();
    }
    primal_price_data_t p;
    p.cbas = cbas.data();
    p.rbas = rbas.data();
    p.lb = lb.data();
    p.ub = ub.data();
    p.d = d.data();
    p.y = y.data();
    p.cost = cost.data();
    p.col = col.data();
    p.colflags = flags.data();
    p.nreject = &nreject;
    p.tol = tol;
    p.phase1 = phase1;
    p.eta = eta;
    return p;
  }
  double rc(int j) const {
    double s = cost[j];
    for (size_t k = 0; k < ind[j].size(); k++) s -= y[ind[j][k]] * val[j][k];
    return s;
  }
};

bool attractive(const Prob &p, int j, double d) {
  const int s = p.cbas[j];
  if (p.flags[j] & (PPRICE_REJECTED | PPRICE_EXCLUDED)) return false;
  if (p.lb[j] == p.ub[j]) return false;
  if (s == -1) return d < -p.tol;
  if (s == -2) return d > p.tol;
  if (s == -3) return std::fabs(d) > p.tol;
  return false;
}

// Variables held in the method-3 bucket lists, with the bucket of each
// (-1 none, -2 listed twice).
std::vector<int> list_membership(const primal_pricing_t &ws) {
  std::vector<int> where(ws.nt, -1);
  for (int b = 0; b <= 100; b++) {
    int steps = 0;
    for (int j = ws.bkhead[b]; j >= 0 && steps <= ws.nt; j = ws.candlist[j], steps++)
      where[j] = where[j] == -1 ? b : -2;
  }
  return where;
}

class PricingTest : public ::testing::Test {
 protected:
  primal_pricing_t ws;
};

// ---------------------------------------------------------------- devex --

TEST_F(PricingTest, DevexWeighsWhereDantzigTakesTheLargestReducedCost) {
  Prob p(3, 1);
  p.cost = {-1.0, -3.0, 0.5, 0.0};  // empty structural columns: d = cost
  ASSERT_EQ(vxi_pprice_init(&ws, 3, 1, 2, 2, 0, 1e-7), 0);
  auto pd = p.pd();
  pdrdc(&ws, &pd);
  vxi_pprice_reset(&ws, &pd, 1);
  ws.pnorm[1] = 100.0;  // 9/100 < 1/1
  int why = -1;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), 0);
  EXPECT_EQ(why, PPRICE_FOUND);

  // The same reduced costs under partial pricing (Dantzig over the scan).
  primal_pricing_t part;
  ASSERT_EQ(vxi_pprice_init(&part, 3, 1, 0, 2, 1, 1e-7), 0);
  part.npcand = 100;
  vxi_pprice_reset(&part, &pd, 0);
  EXPECT_EQ(vxi_pprice_choose(&part, &pd, 0, &why), 1);
}

TEST_F(PricingTest, DevexFreeCandidateTakesTheTopBucketAndEqualThresholdIsNotListed) {
  Prob p(4, 1);
  ASSERT_EQ(vxi_pprice_init(&ws, 4, 1, 2, 2, 0, 1e-7), 0);
  // L = 2^-23 for ceps 1e-7; T[1] = L, T[2] = 2L.
  EXPECT_DOUBLE_EQ(ws.candthr[1], std::ldexp(1.0, -23));
  EXPECT_DOUBLE_EQ(ws.candthr[2], std::ldexp(1.0, -22));
  EXPECT_TRUE(std::isinf(ws.candthr[59]));
  p.cbas[2] = -3;
  p.lb[2] = -1e30;
  p.cost = {-5.0, -0.5, 1e-3, 0.0, 0.0};
  auto pd = p.pd();
  pdrdc(&ws, &pd);
  vxi_pprice_reset(&ws, &pd, 1);
  pdscanfull(&ws, &pd);
  EXPECT_EQ(ws.candtop, 58);
  EXPECT_EQ(ws.ndinf, 3);
  // The free candidate restarted the list in the top bucket, above the
  // bounded score of 25.
  ASSERT_EQ(ws.ncand, 1);
  EXPECT_EQ(ws.candj, 2);
  // Choice between a bounded and a free candidate of one list: a free |d|
  // of 1e-3 against a score of 25 wins only in phase 1 (1e-3 < 0.01 * 25,
  // but 1e-3 > sqrt(1e-7)).
  ws.candlist[0] = 0;
  ws.candlist[1] = 2;
  ws.ncand = 2;
  pdscancandy(&ws, &pd);
  EXPECT_EQ(ws.candj, 0);
  p.phase1 = 1;
  pd = p.pd();
  pdscancandy(&ws, &pd);
  EXPECT_EQ(ws.candj, 2);

  // A score exactly on a threshold is not above it.
  Prob q(2, 1);
  q.cost = {-std::ldexp(1.0, -10), -std::ldexp(1.0, -10), 0.0};
  primal_pricing_t w2;
  ASSERT_EQ(vxi_pprice_init(&w2, 2, 1, 2, 2, 0, 1e-7), 0);
  auto pq = q.pd();
  pq.tol = 1e-9;
  pdrdc(&w2, &pq);
  vxi_pprice_reset(&w2, &pq, 1);
  w2.pnorm[1] = 2.0;
  pdscanfull(&w2, &pq);
  // Scores 2^-20 = T[4] and 2^-21 = T[3]: the first opens bucket 3, the
  // second equals T[3] and is left out.
  EXPECT_EQ(w2.candtop, 3);
  ASSERT_EQ(w2.ncand, 1);
  EXPECT_EQ(w2.candlist[0], 0);
}

// Two rows, two structurals; slacks 2 and 3 basic. Column 0 = (2, 1),
// column 1 = (4, 3).
struct TwoByTwo : Prob {
  TwoByTwo() : Prob(2, 2) {
    add(0, 0, 2.0);
    add(0, 1, 1.0);
    add(1, 0, 4.0);
    add(1, 1, 3.0);
  }
  // Pivot of column 0 into row 0 (slack 2 leaves to its lower bound).
  primal_pivot_t pivot(const std::vector<double> &colv, const std::vector<int> &rowi,
                       const std::vector<double> &rowv, double dq) {
    cbas[0] = 0;
    rbas[0] = 0;
    cbas[2] = -1;
    primal_pivot_t pv;
    pv.r = 0;
    pv.q = 0;
    pv.p = 2;
    pv.alpha_rq = 2.0;
    pv.dq = dq;
    pv.col_count = -1;
    pv.col_val = colv.data();
    pv.row_count = static_cast<int>(rowi.size());
    pv.row_ind = rowi.data();
    pv.row_val = rowv.data();
    return pv;
  }
};

TEST_F(PricingTest, WeightRulesAfterAPivot) {
  const std::vector<double> colv = {2.0, 1.0};
  // Row 0 of B^-1 A with B = I: (2, 4, 1, 0); q and p entries are ignored.
  const std::vector<int> rowi = {0, 1, 2};
  const std::vector<double> rowv = {2.0, 4.0, 1.0};
  struct Case {
    int pprice;
    double w1, wp, wq;
  };
  // gamma = 1 (the leaving slack and the other basic slack are outside the
  // framework), g = gamma / 4.
  const Case cases[] = {
      {2, 5.0, 1.25, 1.0},   // max(1, 16 g + 1), max(0, g + 1), 1
      {3, 1.0, 0.25, 3.0},   // max(2, 17) + 16 - 32 = 1, gamma/4, len + 1
      {-1, 5.0, 1.25, 1.0},  // automatic pricing uses rule 2
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pprice);
    TwoByTwo p;
    primal_pricing_t w;
    ASSERT_EQ(vxi_pprice_init(&w, 2, 2, 2, c.pprice, 0, 1e-7), 0);
    auto pd = p.pd();
    vxi_pprice_reset(&w, &pd, 1);
    if (c.pprice == 3) {
      EXPECT_EQ(w.pnorm[1], 2.0);  // column length
      w.pnorm[1] = 2.0;
    }
    const primal_pivot_t pv = p.pivot(colv, rowi, rowv, -1.0);
    pd = p.pd();
    ASSERT_EQ(vxi_pprice_update(&w, &pd, &pv), 0);
    EXPECT_DOUBLE_EQ(w.pnorm[1], c.w1);
    EXPECT_DOUBLE_EQ(w.pnorm[2], c.wp);
    EXPECT_DOUBLE_EQ(w.pnorm[0], c.wq);
    EXPECT_DOUBLE_EQ(w.pnorm[3], 0.0);  // other basic weights untouched
  }

  // Framework members in the column raise gamma: slack 3 in the framework.
  TwoByTwo p;
  primal_pricing_t w;
  ASSERT_EQ(vxi_pprice_init(&w, 2, 2, 2, 2, 0, 1e-7), 0);
  auto pd = p.pd();
  vxi_pprice_reset(&w, &pd, 1);
  w.pnorm[3] = 1.0;
  w.pnorm[2] = 7.0;  // the leaving one is a member too and keeps a larger weight
  const primal_pivot_t pv = p.pivot(colv, rowi, rowv, -1.0);
  pd = p.pd();
  ASSERT_EQ(vxi_pprice_update(&w, &pd, &pv), 0);
  // gamma = 1 + 4 + 1 = 6, g = 1.5.
  EXPECT_DOUBLE_EQ(w.pnorm[1], 16.0 * 1.5 + 1.0);
  EXPECT_DOUBLE_EQ(w.pnorm[2], 7.0);
}

TEST_F(PricingTest, Rule1UsesTauAndOverwritesTheLeavingWeight) {
  TwoByTwo p;
  primal_pricing_t w;
  ASSERT_EQ(vxi_pprice_init(&w, 2, 2, 2, 1, 0, 1e-7), 0);
  auto pd = p.pd();
  vxi_pprice_reset(&w, &pd, 1);
  const std::vector<double> colv = {2.0, 1.0};
  const std::vector<int> rowi = {1};
  const std::vector<double> rowv = {4.0};
  const std::vector<double> tau = {2.0, 1.0};  // B = I: tau = alpha_q
  primal_pivot_t pv = p.pivot(colv, rowi, rowv, -1.0);
  pv.tau = tau.data();
  pd = p.pd();
  w.pnorm[2] = 5.0;
  ASSERT_EQ(vxi_pprice_update(&w, &pd, &pv), 0);
  // gamma = 1 + 4 = 5 (the leaving slack is a member), g = 5/4;
  // s_1 = 4*2 + 3*1 = 11, r_1 = 2: max(1 + 16 g - 44, 16 g + 1) = 21.
  EXPECT_DOUBLE_EQ(w.pnorm[2], 1.25);
  EXPECT_DOUBLE_EQ(w.pnorm[1], 21.0);
  EXPECT_DOUBLE_EQ(w.pnorm[0], 1.0);
}

TEST_F(PricingTest, UpdatedReducedCostsFeedTheListAndExhaustionRescans) {
  TwoByTwo p;
  p.cost = {-2.0, -1.0, 0.0, 0.0};
  ASSERT_EQ(vxi_pprice_init(&ws, 2, 2, 2, 2, 0, 1e-7), 0);
  auto pd = p.pd();
  pdrdc(&ws, &pd);
  vxi_pprice_reset(&ws, &pd, 1);
  int why = -1;
  ASSERT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), 0);
  EXPECT_EQ(ws.nfullprice, 1);
  // Column 0 enters row 0: theta = -2/2 = -1, d1 = -1 - (-1)(4) = 3,
  // d(slack 2) = 1: nothing attractive is left.
  const std::vector<double> colv = {2.0, 1.0};
  const std::vector<int> rowi = {1};
  const std::vector<double> rowv = {4.0};
  const primal_pivot_t pv = p.pivot(colv, rowi, rowv, -2.0);
  pd = p.pd();
  ASSERT_EQ(vxi_pprice_update(&ws, &pd, &pv), 0);
  EXPECT_EQ(ws.dualmode, 2);
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), -1);
  EXPECT_EQ(why, PPRICE_NONE);
  EXPECT_DOUBLE_EQ(p.d[1], 3.0);
  EXPECT_DOUBLE_EQ(p.d[2], 1.0);
  EXPECT_DOUBLE_EQ(p.d[0], 0.0);
  EXPECT_EQ(ws.nfullprice, 2);  // the empty merge fell back to a full scan
}

TEST_F(PricingTest, ReferenceFrameworkRestartsAfterTooMuchUpdateWork) {
  // n = 3, m = 1: more than 40 m + 10 n = 70 units of update work restart
  // the weights.
  Prob p(3, 1);
  p.cost = {-1.0, -1.0, -1.0, 0.0};
  ASSERT_EQ(vxi_pprice_init(&ws, 3, 1, 2, 2, 0, 1e-7), 0);
  auto pd = p.pd();
  pdrdc(&ws, &pd);
  vxi_pprice_reset(&ws, &pd, 1);
  int why = -1;
  ASSERT_GE(vxi_pprice_choose(&ws, &pd, 0, &why), 0);
  const int resets = ws.nnormreset;
  // Column 0 enters (pivot 1), slack 3 leaves; row entries 10 on 1 and 2.
  const std::vector<double> colv = {1.0};
  const std::vector<int> rowi = {1, 2};
  const std::vector<double> rowv = {10.0, 10.0};
  p.cbas[0] = 0;
  p.rbas[0] = 0;
  p.cbas[3] = -1;
  primal_pivot_t pv;
  pv.r = 0;
  pv.q = 0;
  pv.p = 3;
  pv.alpha_rq = 1.0;
  pv.dq = -1e-3;
  pv.col_val = colv.data();
  pv.row_count = 2;
  pv.row_ind = rowi.data();
  pv.row_val = rowv.data();
  pd = p.pd();
  ASSERT_EQ(vxi_pprice_update(&ws, &pd, &pv), 0);
  EXPECT_DOUBLE_EQ(ws.pnorm[1], 101.0);
  vxi_pprice_choose(&ws, &pd, 0, &why);
  EXPECT_EQ(ws.nrdcupd, 43);  // 40 + three changed reduced costs
  EXPECT_EQ(ws.nnormreset, resets);
  EXPECT_DOUBLE_EQ(ws.pnorm[1], 101.0);
  // Slack 3 comes back in, column 0 leaves.
  p.cbas[3] = 0;
  p.rbas[0] = 3;
  p.cbas[0] = -1;
  pv.q = 3;
  pv.p = 0;
  pd = p.pd();
  ASSERT_EQ(vxi_pprice_update(&ws, &pd, &pv), 0);
  EXPECT_GT(ws.pnorm[1], 101.0);
  vxi_pprice_choose(&ws, &pd, 0, &why);
  EXPECT_EQ(ws.nnormreset, resets + 1);
  EXPECT_EQ(ws.nrdcupd, 0);
  for (int j = 0; j < 3; j++) EXPECT_DOUBLE_EQ(ws.pnorm[j], 1.0) << j;
  EXPECT_DOUBLE_EQ(ws.pnorm[3], 0.0);  // basic: outside the new framework
}

TEST_F(PricingTest, RecomputedReducedCostsStillRestartTheFramework) {
  // Same pivots as above, the caller recomputing d itself each time.
  Prob p(3, 1);
  p.cost = {-1.0, -1.0, -1.0, 0.0};
  ASSERT_EQ(vxi_pprice_init(&ws, 3, 1, 2, 2, 0, 1e-7), 0);
  auto pd = p.pd();
  pdrdc(&ws, &pd);
  vxi_pprice_reset(&ws, &pd, 1);
  const int resets = ws.nnormreset;
  const std::vector<double> colv = {1.0};
  const std::vector<int> rowi = {1, 2};
  const std::vector<double> rowv = {10.0, 10.0};
  primal_pivot_t pv;
  pv.r = 0;
  pv.alpha_rq = 1.0;
  pv.col_val = colv.data();
  pv.row_count = 2;
  pv.row_ind = rowi.data();
  pv.row_val = rowv.data();
  pv.update_d = 0;
  int why = -1;
  for (int k = 0; k < 2; k++) {
    const int q = k == 0 ? 0 : 3, out = k == 0 ? 3 : 0;
    p.cbas[q] = 0;
    p.rbas[0] = q;
    p.cbas[out] = -1;
    pv.q = q;
    pv.p = out;
    pd = p.pd();
    ASSERT_EQ(vxi_pprice_update(&ws, &pd, &pv), 0);
    pdrdc(&ws, &pd);
    vxi_pprice_reset(&ws, &pd, 0);
    vxi_pprice_choose(&ws, &pd, 0, &why);
  }
  EXPECT_EQ(ws.nnormreset, resets + 1);
  EXPECT_DOUBLE_EQ(ws.pnorm[1], 1.0);
}

TEST_F(PricingTest, DevexListRefillsFromAFullScanWhenItsCandidatesFade) {
  Prob p(3, 1);
  p.cost = {-10.0, -0.01, -1.0, 0.0};
  ASSERT_EQ(vxi_pprice_init(&ws, 3, 1, 2, 2, 0, 1e-7), 0);
  auto pd = p.pd();
  pdrdc(&ws, &pd);
  vxi_pprice_reset(&ws, &pd, 1);
  int why = -1;
  ASSERT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), 0);
  ASSERT_EQ(ws.ncand, 1);  // only the top bucket is listed
  EXPECT_EQ(ws.nfullprice, 1);
  // Column 2 enters, slack 3 leaves; theta = -1 makes d0 = -10 + 10.5.
  const std::vector<double> colv = {1.0};
  const std::vector<int> rowi = {0};
  const std::vector<double> rowv = {10.5};
  p.cbas[2] = 0;
  p.rbas[0] = 2;
  p.cbas[3] = -1;
  primal_pivot_t pv;
  pv.r = 0;
  pv.q = 2;
  pv.p = 3;
  pv.alpha_rq = 1.0;
  pv.dq = -1.0;
  pv.col_val = colv.data();
  pv.row_count = 1;
  pv.row_ind = rowi.data();
  pv.row_val = rowv.data();
  pd = p.pd();
  ASSERT_EQ(vxi_pprice_update(&ws, &pd, &pv), 0);
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), 1);
  EXPECT_EQ(why, PPRICE_FOUND);
  EXPECT_EQ(ws.nfullprice, 2);
  EXPECT_DOUBLE_EQ(p.d[0], 0.5);
  EXPECT_DOUBLE_EQ(p.d[3], 1.0);
  EXPECT_DOUBLE_EQ(p.d[2], 0.0);
  // A rejected choice is skipped by the next call of the same iteration.
  p.cbas[1] -= 5;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 1, &why), -1);
  EXPECT_EQ(why, PPRICE_NONE);
}

TEST_F(PricingTest, TwoPendingChangesAreBothAppliedAndPricedInFull) {
  Prob p(3, 1);
  p.cost = {-1.0, -2.0, -3.0, 0.0};
  ASSERT_EQ(vxi_pprice_init(&ws, 3, 1, 2, 2, 0, 1e-7), 0);
  auto pd = p.pd();
  pdrdc(&ws, &pd);
  vxi_pprice_reset(&ws, &pd, 1);
  const std::vector<double> colv = {1.0};
  const std::vector<int> rowi = {0, 1};
  const std::vector<double> rowv = {1.0, 1.0};
  p.cbas[2] = 0;
  p.rbas[0] = 2;
  p.cbas[3] = -1;
  primal_pivot_t pv;
  pv.r = 0;
  pv.q = 2;
  pv.p = 3;
  pv.alpha_rq = 1.0;
  pv.dq = -3.0;
  pv.col_val = colv.data();
  pv.row_count = 2;
  pv.row_ind = rowi.data();
  pv.row_val = rowv.data();
  pd = p.pd();
  ASSERT_EQ(vxi_pprice_update(&ws, &pd, &pv), 0);  // d = (2, 1, 0, 3)
  p.cbas[3] = 0;
  p.rbas[0] = 3;
  p.cbas[2] = -1;
  pv.q = 3;
  pv.p = 2;
  pv.dq = 3.0;
  const std::vector<double> rowv2 = {1.0, 1.0};
  pv.row_val = rowv2.data();
  pd = p.pd();
  ASSERT_EQ(vxi_pprice_update(&ws, &pd, &pv), 0);  // d = (-1, -2, -3, 0)
  const int full = ws.nfullprice;
  int why = -1;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), 2);
  EXPECT_EQ(ws.nfullprice, full + 1);
  EXPECT_DOUBLE_EQ(p.d[0], -1.0);
  EXPECT_DOUBLE_EQ(p.d[1], -2.0);
  EXPECT_DOUBLE_EQ(p.d[2], -3.0);
  EXPECT_DOUBLE_EQ(p.d[3], 0.0);
}

// ------------------------------------------------------ partial pricing --

// n structurals with empty columns (d = cost) and one basic slack.
struct Flat : Prob {
  explicit Flat(int n) : Prob(n, 1) {}
};

TEST_F(PricingTest, ScanStopsAfterTheMinimumLengthAndCompactsItsCandidates) {
  {
    Flat p(11);  // nt = 12
    for (int j : {2, 5, 9}) p.cost[j] = -1.0;
    ASSERT_EQ(vxi_pprice_init(&ws, 11, 1, 0, 2, 1, 1e-7), 0);
    ws.npcand = 8;
    auto pd = p.pd();
    int why = -1;
    EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), 2);
    EXPECT_EQ(ws.ppstart, 7);
    EXPECT_EQ(ws.candlist[7], 2);
    EXPECT_EQ(ws.candlist[8], 5);
    EXPECT_EQ(ws.candlist[9], 9);
    for (int k = 0; k < 12; k++) EXPECT_GE(ws.candlist[k], 0) << "mark left at " << k;
  }
  {
    Flat p(13);  // nt = 14
    p.cost[3] = -1.0;
    primal_pricing_t w;
    ASSERT_EQ(vxi_pprice_init(&w, 13, 1, 0, 2, 1, 1e-7), 0);
    w.npcand = 10;
    auto pd = p.pd();
    int why = -1;
    EXPECT_EQ(vxi_pprice_choose(&w, &pd, 0, &why), 3);
    // Visited up to position 11, the one candidate moved there.
    EXPECT_EQ(w.ppstart, 11);
    EXPECT_EQ(w.candlist[11], 3);
  }
}

TEST_F(PricingTest, ScanCountsOnlyCandidatesThatKeptHalfTheirAttractiveness) {
  Flat p(2);
  p.cost = {-1.5, -2.5, 0.0};
  ASSERT_EQ(vxi_pprice_init(&ws, 2, 1, 0, 2, 1, 1e-7), 0);
  ws.npcand = 100;
  p.d = {-4.0, -4.0, 0.0};
  auto pd = p.pd();
  pgetpj1(&ws, &pd);
  EXPECT_EQ(ws.pivj, 1);
  EXPECT_DOUBLE_EQ(p.d[0], -1.5);  // refreshed though not counted
  EXPECT_DOUBLE_EQ(p.d[1], -2.5);
  EXPECT_EQ(ws.ppstart, 3);  // ran to the end
}

TEST_F(PricingTest, ScanFallsBackToAFullScanAndGoesRoundAgainAfterRejections) {
  Flat p(9);  // nt = 10
  p.cost[0] = -3.0;
  p.cost[4] = -2.0;
  p.cost[6] = -1.0;
  ASSERT_EQ(vxi_pprice_init(&ws, 9, 1, 0, 2, 1, 1e-7), 0);
  ws.npcand = 100;
  ws.ppstart = 8;  // nothing attractive behind the start
  auto pd = p.pd();
  int why = -1;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), 0);
  EXPECT_EQ(ws.scannedfull, 1);
  EXPECT_EQ(ws.ndinf, 3);
  // The caller rejects its choices one by one in the same iteration; every
  // remaining candidate is still offered, then nothing is left.
  p.cbas[0] -= 5;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 1, &why), 4);
  EXPECT_EQ(ws.ppstart, 10);  // that scan ran to the end of the list
  p.cbas[4] -= 5;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 1, &why), 6);
  p.cbas[6] -= 5;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 1, &why), -1);
  EXPECT_EQ(why, PPRICE_NONE);
}

TEST_F(PricingTest, ListPositionsWithoutAVariableAreSkipped) {
  Flat p(13);  // nt = 14
  p.cost[5] = -1.0;
  p.cost[8] = -2.0;
  p.flags[3] = PPRICE_REJECTED;
  p.flags[7] = PPRICE_EXCLUDED;
  p.nreject = 1;
  ASSERT_EQ(vxi_pprice_init(&ws, 13, 1, 0, 2, 2, 1e-7), 0);
  ws.npcand = 0;
  auto pd = p.pd();
  ppscanfull(&ws, &pd);
  int holes = 0;
  for (int k = 0; k < 14; k++) holes += ws.candlist[k] == PPRICE_EMPTY;
  EXPECT_EQ(holes, 2);
  EXPECT_EQ(ws.pivj, 8);
  EXPECT_EQ(ws.ppend, 4);  // two candidates and two holes in the window
  // The window scan walks over the holes (it would read far outside the
  // arrays if it took them for variables).
  p.cbas[8] -= 5;
  int why = -1;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 1, &why), 5);
  p.cbas[5] -= 5;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 1, &why), -1);
  EXPECT_EQ(why, PPRICE_NONE);
  p.cbas[5] += 5;
  p.cbas[8] += 5;
  // Method 1 over the same list, from its start.
  ws.ppartial = 1;
  ws.ppstart = 0;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), 8);
  // A partial repricing sorts the holes to the back and keeps them.
  ppscanfull(&ws, &pd);
  ws.ppstart = 2;
  ws.ppround = 1;
  EXPECT_EQ(pprdc2(&ws, &pd), 2);
  EXPECT_EQ(ws.ppround, 2);
  holes = 0;
  for (int k = 0; k < 14; k++) holes += ws.candlist[k] == PPRICE_EMPTY;
  EXPECT_EQ(holes, 2);
  EXPECT_EQ(ws.candlist[13], PPRICE_EMPTY);
  EXPECT_EQ(p.flags[3], PPRICE_REJECTED);  // the partial mode leaves marks alone
  // A full repricing lists every variable again and clears rejections.
  EXPECT_EQ(pprdc1(&ws, &pd), 2);
  std::vector<int> seen(14, 0);
  for (int k = 0; k < 14; k++) {
    ASSERT_GE(ws.candlist[k], 0);
    seen[ws.candlist[k]]++;
  }
  for (int j = 0; j < 14; j++) EXPECT_EQ(seen[j], 1);
  EXPECT_EQ(p.flags[3], 0);
  EXPECT_EQ(p.flags[7], PPRICE_EXCLUDED);
  EXPECT_EQ(p.nreject, 0);
}

TEST_F(PricingTest, RepricingBucketsAndOrder) {
  Flat p(5);  // slack 5 basic
  p.tol = 1e-7;
  p.cost = {-std::ldexp(1.0, 25), 0.0, 1e-7, 1.0, 1.0, 0.0};
  p.cbas[2] = -3;
  p.lb[2] = -1e30;
  p.cbas[3] = -2;
  p.ub[3] = 1.0;
  ASSERT_EQ(vxi_pprice_init(&ws, 5, 1, 0, 2, 1, 1e-7), 0);
  auto pd = p.pd();
  EXPECT_EQ(pprdc1(&ws, &pd), 2);
  const int want[] = {100, 50, 99, 76, 24, 0};
  for (int j = 0; j < 6; j++) EXPECT_EQ(ws.newcand[j], want[j]) << j;
  const int order[] = {0, 2, 3, 1, 4, 5};
  for (int k = 0; k < 6; k++) EXPECT_EQ(ws.candlist[k], order[k]) << k;
  EXPECT_DOUBLE_EQ(p.d[3], 1.0);  // d keeps its sign at the upper bound

  // Scale B and the bucket lists: basic variables in none, every nonbasic
  // in exactly one.
  EXPECT_EQ(pprdc3(&ws, &pd), 2);
  const auto where = list_membership(ws);
  for (int j = 0; j < 5; j++) EXPECT_GE(where[j], 1) << j;
  EXPECT_EQ(where[5], -1);
  EXPECT_EQ(where[0], 91);  // 2^25: binary exponent 26, 65 + 26
  EXPECT_EQ(where[2], 99);  // free, |d| below 3.051758e-6
  EXPECT_EQ(where[3], 66);  // at upper with d = 1: exponent 1
  EXPECT_EQ(where[4], 34);  // at lower with d = 1: not attractive
}

TEST_F(PricingTest, WidenedRepricingLimit) {
  Prob p(9000, 1000);
  p.cost[17] = -1.0;
  ASSERT_EQ(vxi_pprice_init(&ws, 9000, 1000, 0, 2, 2, 1e-7), 0);
  auto pd = p.pd();
  struct Case {
    int ppstart, ppround, want_round;
  };
  const Case cases[] = {{400, 1, 2}, {400, 3, 1}, {0, 5, 1}};
  for (const Case &c : cases) {
    ws.ppstart = c.ppstart;
    ws.ppround = c.ppround;
    pprdc2(&ws, &pd);
    EXPECT_EQ(ws.ppround, c.want_round) << c.ppstart << " " << c.ppround;
  }
  // Without attractive variables the window end stays.
  p.cost[17] = 0.0;
  ws.ppend = 1234;
  ws.ppstart = 0;
  EXPECT_EQ(pprdc2(&ws, &pd), 0);
  EXPECT_EQ(ws.ppend, 1234);
}

TEST_F(PricingTest, BucketWalkRunsDryAndAsksForARepricing) {
  Flat p(6);
  p.cost = {-1.0, -1e3, 0.5, -1e-2, 0.0, 0.0, 0.0};
  ASSERT_EQ(vxi_pprice_init(&ws, 6, 1, 0, 2, 3, 1e-7), 0);
  ws.npcand = 0;
  auto pd = p.pd();
  int why = -1;
  // No lists yet.
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), -1);
  EXPECT_EQ(why, PPRICE_RESCAN);
  EXPECT_EQ(vxi_pprice_reset(&ws, &pd, 0), 3);
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 1, &why), 1);  // top bucket first
  std::vector<int> taken = {1};
  for (int round = 0; round < 10; round++) {
    p.cbas[taken.back()] -= 5;
    int q = vxi_pprice_choose(&ws, &pd, 1, &why);
    if (q < 0 && why == PPRICE_RESCAN) {
      vxi_pprice_reset(&ws, &pd, 0);
      q = vxi_pprice_choose(&ws, &pd, 1, &why);
      EXPECT_NE(why, PPRICE_RESCAN);
    }
    if (q < 0) break;
    taken.push_back(q);
  }
  EXPECT_EQ(why, PPRICE_NONE);
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[1] + taken[2], 3);  // 0 and 3 in some order
}

TEST_F(PricingTest, BucketWalkPromotesLowerBucketsAndReinsertsItsFirstBucket) {
  // Scale-B buckets: d = -1 -> 66, -0.25 -> 64, 0 -> 50, +1 -> 34, +4 -> 32.
  struct Case {
    int npcand, eta;
    int want[6];  // final bucket per variable (-1: in no list)
  };
  const Case cases[] = {
      // Stops at variable 1 in bucket 66; promotion (npcand 1 always
      // promotes); 1 goes back two below its bucket, the choice 0 leaves.
      {1, 0, {-1, 64, 65, 35, 33, 51}},
      // Stops at 2, the head of bucket 64, which is re-inserted too.
      {2, 0, {-1, 64, 62, 34, 32, 50}},
      {2, 1, {-1, 64, 62, 35, 33, 51}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.npcand << " " << c.eta);
    Flat p(6);
    p.cost = {-1.0, -1.0, -0.25, 1.0, 4.0, 0.0, 0.0};
    primal_pricing_t w;
    ASSERT_EQ(vxi_pprice_init(&w, 6, 1, 0, 2, 3, 1e-7), 0);
    w.npcand = c.npcand;
    p.eta = c.eta;
    auto pd = p.pd();
    vxi_pprice_reset(&w, &pd, 0);
    const auto before = list_membership(w);
    EXPECT_EQ(before[0], 66);
    EXPECT_EQ(before[2], 64);
    int why = -1;
    EXPECT_EQ(vxi_pprice_choose(&w, &pd, 0, &why), 0);
    const auto after = list_membership(w);
    for (int j = 0; j < 6; j++) EXPECT_EQ(after[j], c.want[j]) << j;
    EXPECT_EQ(after[6], -1);
  }
}

TEST_F(PricingTest, FirstAttractiveByIndex) {
  Flat p(4);
  p.cost = {0.5, 0.0, -2.0, -9.0, 0.0};
  p.d = {7.0, 7.0, 7.0, 7.0, 0.0};
  ASSERT_EQ(vxi_pprice_init(&ws, 4, 1, 0, 2, -1, 1e-7), 0);
  auto pd = p.pd();
  int why = -1;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), 2);
  EXPECT_DOUBLE_EQ(p.d[2], -2.0);  // the caller reads the choice's value
  p.cost[2] = p.cost[3] = 1.0;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), -1);
  EXPECT_EQ(why, PPRICE_NONE);
  EXPECT_EQ(ws.ndinf, 0);
  EXPECT_EQ(ws.scannedfull, 1);
}

TEST_F(PricingTest, BadArguments) {
  EXPECT_EQ(vxi_pprice_init(nullptr, 1, 1, 2, 2, 0, 1e-7), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(vxi_pprice_init(&ws, -1, 1, 2, 2, 0, 1e-7), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(vxi_pprice_init(&ws, 0, 0, 2, 2, 0, 1e-7), VXERR_INTERNAL_ERROR);
  int why = -1;
  EXPECT_EQ(vxi_pprice_choose(&ws, nullptr, 0, &why), -1);
  EXPECT_EQ(why, PPRICE_ERROR);
  ASSERT_EQ(vxi_pprice_init(&ws, 2, 2, 0, 2, 7, 1e-7), 0);
  EXPECT_EQ(ws.ppartial, 2);  // unknown methods price by method 2
  TwoByTwo p;
  auto pd = p.pd();
  pd.y = nullptr;
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), -1);
  EXPECT_EQ(why, PPRICE_ERROR);
  pd = p.pd();
  primal_pivot_t pv;
  pv.r = 5;
  pv.q = 0;
  pv.p = 2;
  pv.alpha_rq = 1.0;
  EXPECT_EQ(vxi_pprice_update(&ws, &pd, &pv), VXERR_INTERNAL_ERROR);
  pv.r = 0;
  pv.alpha_rq = 0.0;
  EXPECT_EQ(vxi_pprice_update(&ws, &pd, &pv), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(vxi_pprice_update(&ws, &pd, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  vxi_pprice_free(&ws);
  EXPECT_EQ(vxi_pprice_choose(&ws, &pd, 0, &why), -1);
  EXPECT_EQ(why, PPRICE_ERROR);
}

// Random problems, every pricing mode: each choice is attractive, and when
// the entry reports that nothing is attractive no priceable variable has a
// reduced cost beyond the tolerance.
TEST_F(PricingTest, NothingAttractiveMeansNoDualInfeasibilityLeft) {
  std::mt19937 rng(12345);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  const int modes[][2] = {{2, 0}, {0, 1}, {0, 2}, {0, 3}, {0, -1}};
  for (const auto &mode : modes) {
    for (int trial = 0; trial < 150; trial++) {
      SCOPED_TRACE(testing::Message() << "stpedg " << mode[0] << " ppartial " << mode[1]
                                      << " trial " << trial);
      const int n = pick(1, 40), m = pick(1, 12);
      Prob p(n, m);
      for (int j = 0; j < n; j++)
        for (int i = 0; i < m; i++)
          if (uni(0, 1) < 0.3) p.add(j, i, uni(-3, 3));
      // Random basis positions (the record is not factorized here).
      std::vector<int> perm(p.nt);
      for (int j = 0; j < p.nt; j++) perm[j] = j;
      std::shuffle(perm.begin(), perm.end(), rng);
      for (int j = 0; j < p.nt; j++) {
        const int r = pick(0, 9);
        p.cbas[j] = r < 4 ? -1 : r < 7 ? -2 : r < 9 ? -3 : -4;
        p.lb[j] = 0.0;
        p.ub[j] = 1.0;
        if (pick(0, 15) == 0) p.ub[j] = 0.0;  // fixed, never priced
        if (p.cbas[j] == -3) p.lb[j] = -1e30, p.ub[j] = 1e30;
        const int f = pick(0, 19);
        p.flags[j] = f == 0 ? PPRICE_REJECTED : f == 1 ? PPRICE_EXCLUDED : 0;
      }
      for (int i = 0; i < m; i++) {
        p.cbas[perm[i]] = i;
        p.rbas[i] = perm[i];
      }
      p.tol = pick(0, 1) ? 1e-7 : 1e-2;
      primal_pricing_t w;
      ASSERT_EQ(vxi_pprice_init(&w, n, m, mode[0], 2, mode[1], 1e-7), 0);
      w.npcand = pick(0, 6);
      bool first = true;
      for (int round = 0; round < 4; round++) {
        // New duals and costs each round (a new iteration); the structures
        // are rebuilt only now and then.
        for (int i = 0; i < m; i++) p.y[i] = pick(0, 3) == 0 ? 0.0 : uni(-2, 2);
        for (int j = 0; j < p.nt; j++) p.cost[j] = pick(0, 2) == 0 ? 0.0 : uni(-1, 1);
        auto pd = p.pd();
        if (mode[0] == 2) {
          pdrdc(&w, &pd);
          vxi_pprice_reset(&w, &pd, first ? 1 : 0);
        } else if (first || pick(0, 2) == 0) {
          vxi_pprice_reset(&w, &pd, 0);
        }
        first = false;
        const std::vector<int> saved = p.cbas;
        int retry = 0, why = -1, rescans = 0;
        for (int step = 0; step < 3 * p.nt + 5; step++) {
          const int q = vxi_pprice_choose(&w, &pd, retry, &why);
          retry = 1;
          if (mode[1] == 3) {
            const auto where = list_membership(w);
            for (int j = 0; j < p.nt; j++) ASSERT_NE(where[j], -2) << "listed twice: " << j;
          }
          if (q >= 0) {
            ASSERT_LT(q, p.nt);
            EXPECT_TRUE(attractive(p, q, p.rc(q))) << "q=" << q;
            EXPECT_NEAR(p.d[q], p.rc(q), 1e-12);
            p.cbas[q] -= 5;  // rejected for the rest of this iteration
            rescans = 0;
            continue;
          }
          if (why == PPRICE_RESCAN) {
            ASSERT_EQ(rescans, 0) << "a rescan right after a reset";
            rescans++;
            vxi_pprice_reset(&w, &pd, 0);
            continue;
          }
          ASSERT_EQ(why, PPRICE_NONE);
          break;
        }
        ASSERT_EQ(why, PPRICE_NONE);
        for (int j = 0; j < p.nt; j++)
          EXPECT_FALSE(attractive(p, j, p.rc(j))) << "j=" << j << " d=" << p.rc(j);
        p.cbas = saved;
      }
    }
  }
}

// A small dense primal simplex (phase 2 from a feasible slack basis) that
// prices with the module in every mode: each mode must end on the same
// optimum, with the optimality conditions met, and in devex mode the
// reduced costs the module updates after each pivot must match fresh ones.
struct DenseSimplex {
  Prob &p;
  int m, nt;
  std::vector<double> Binv, x;
  explicit DenseSimplex(Prob &pr) : p(pr), m(pr.m), nt(pr.nt), Binv(pr.m * pr.m), x(pr.nt, 0.0) {}

  double a(int i, int j) const {
    for (size_t k = 0; k < p.ind[j].size(); k++)
      if (p.ind[j][k] == i) return p.val[j][k];
    return 0.0;
  }
  // Gauss-Jordan inverse of the basis matrix.
  bool invert() {
    std::vector<double> M(m * 2 * m, 0.0);
    for (int i = 0; i < m; i++) {
      for (int k = 0; k < m; k++) M[i * 2 * m + k] = a(i, p.rbas[k]);
      M[i * 2 * m + m + i] = 1.0;
    }
    for (int c = 0; c < m; c++) {
      int piv = c;
      for (int i = c + 1; i < m; i++)
        if (std::fabs(M[i * 2 * m + c]) > std::fabs(M[piv * 2 * m + c])) piv = i;
      if (std::fabs(M[piv * 2 * m + c]) < 1e-12) return false;
      for (int k = 0; k < 2 * m; k++) std::swap(M[c * 2 * m + k], M[piv * 2 * m + k]);
      const double dv = M[c * 2 * m + c];
      for (int k = 0; k < 2 * m; k++) M[c * 2 * m + k] /= dv;
      for (int i = 0; i < m; i++) {
        if (i == c) continue;
        const double f = M[i * 2 * m + c];
        if (f != 0.0)
          for (int k = 0; k < 2 * m; k++) M[i * 2 * m + k] -= f * M[c * 2 * m + k];
      }
    }
    for (int i = 0; i < m; i++)
      for (int k = 0; k < m; k++) Binv[i * m + k] = M[i * 2 * m + m + k];
    return true;
  }
  void duals() {
    for (int k = 0; k < m; k++) {
      double s = 0.0;
      for (int i = 0; i < m; i++) s += p.cost[p.rbas[i]] * Binv[i * m + k];
      p.y[k] = s;
    }
  }
  double nbval(int j) const {
    const int s = p.cbas[j];
    return s == -2 ? p.ub[j] : s == -3 ? 0.0 : p.lb[j];
  }
  void basic_values(const std::vector<double> &b) {
    std::vector<double> r = b;
    for (int j = 0; j < nt; j++)
      if (p.cbas[j] < 0)
        for (size_t k = 0; k < p.ind[j].size(); k++) r[p.ind[j][k]] -= p.val[j][k] * nbval(j);
    for (int j = 0; j < nt; j++)
      if (p.cbas[j] < 0) x[j] = nbval(j);
    for (int i = 0; i < m; i++) {
      double s = 0.0;
      for (int k = 0; k < m; k++) s += Binv[i * m + k] * r[k];
      x[p.rbas[i]] = s;
    }
  }
  double objective() const {
    double s = 0.0;
    for (int j = 0; j < nt; j++) s += p.cost[j] * x[j];
    return s;
  }

  // Returns 0 optimal, 1 unbounded, 2 iteration limit or failure.
  int solve(primal_pricing_t &w, const std::vector<double> &b, bool indexed_row, double *obj,
            int *iters) {
    if (!invert()) return 2;
    basic_values(b);
    std::vector<double> col(m), row(nt), rho(m);
    std::vector<int> rowlist;
    int since = 0;
    for (int it = 0; it < 2000; it++) {
      duals();
      auto pd = p.pd();
      if (since == 0) {
        if (w.stpedg == 2) pdrdc(&w, &pd);
        vxi_pprice_reset(&w, &pd, 0);
      }
      int why = -1;
      int q = vxi_pprice_choose(&w, &pd, 0, &why);
      if (q < 0 && why == PPRICE_RESCAN) {
        vxi_pprice_reset(&w, &pd, 0);
        q = vxi_pprice_choose(&w, &pd, 1, &why);
      }
      if (w.stpedg == 2) {
        for (int j = 0; j < nt; j++) {
          if (p.cbas[j] < 0) {
            EXPECT_NEAR(p.d[j], p.rc(j), 1e-8) << "updated d of " << j;
          }
        }
      }
      if (q < 0) {
        EXPECT_EQ(why, PPRICE_NONE);
        if (since > 0) {  // confirm on a fresh inverse
          since = 0;
          if (!invert()) return 2;
          basic_values(b);
          continue;
        }
        *obj = objective();
        *iters = it;
        return 0;
      }
      const double dq = p.d[q];
      const int dir = (p.cbas[q] == -1 || (p.cbas[q] == -3 && dq < 0)) ? 1 : -1;
      for (int i = 0; i < m; i++) {
        double s = 0.0;
        for (size_t k = 0; k < p.ind[q].size(); k++) s += Binv[i * m + p.ind[q][k]] * p.val[q][k];
        col[i] = s;
      }
      // Textbook ratio test; the entering variable may reach its other bound.
      double tmax = p.ub[q] < 1e30 && p.lb[q] > -1e30 ? p.ub[q] - p.lb[q] : 1e300;
      int r = -1;
      for (int i = 0; i < m; i++) {
        const double g = dir * col[i];
        if (std::fabs(g) < 1e-9) continue;
        const int v = p.rbas[i];
        double t;
        if (g > 0)
          t = p.lb[v] > -1e30 ? (x[v] - p.lb[v]) / g : 1e300;
        else
          t = p.ub[v] < 1e30 ? (p.ub[v] - x[v]) / -g : 1e300;
        t = std::max(t, 0.0);
        if (t < tmax - 1e-12 || (r >= 0 && t <= tmax + 1e-12 && std::fabs(g) > std::fabs(dir * col[r]))) {
          tmax = t;
          r = i;
        }
      }
      if (tmax >= 1e299) return 1;
      for (int i = 0; i < m; i++) x[p.rbas[i]] -= tmax * dir * col[i];
      x[q] += tmax * dir;
      if (r < 0) {  // bound swing
        p.cbas[q] = p.cbas[q] == -1 ? -2 : -1;
        continue;
      }
      for (int k = 0; k < m; k++) rho[k] = Binv[r * m + k];
      for (int j = 0; j < nt; j++) {
        double s = 0.0;
        for (size_t k = 0; k < p.ind[j].size(); k++) s += rho[p.ind[j][k]] * p.val[j][k];
        row[j] = s;
      }
      const int pv_ = p.rbas[r];
      const bool to_lower = dir * col[r] > 0;
      p.cbas[pv_] = to_lower ? -1 : -2;
      if (p.lb[pv_] <= -1e30 && p.ub[pv_] >= 1e30) p.cbas[pv_] = -3;
      x[pv_] = to_lower ? p.lb[pv_] : p.ub[pv_];
      p.cbas[q] = r;
      p.rbas[r] = q;
      primal_pivot_t piv;
      piv.r = r;
      piv.q = q;
      piv.p = pv_;
      piv.alpha_rq = col[r];
      piv.dq = dq;
      if (indexed_row) {
        // The touched nonbasic variables listed over the dense row.
        rowlist.clear();
        for (int j = 0; j < nt; j++)
          if (row[j] != 0.0 && p.cbas[j] < 0 && j != pv_) rowlist.push_back(j);
        piv.row_count = static_cast<int>(rowlist.size());
        piv.row_ind = rowlist.data();
        piv.row_indexed = 1;
      } else {
        piv.row_count = -1;
      }
      piv.row_val = row.data();
      piv.col_count = -1;
      piv.col_val = col.data();
      pd = p.pd();
      EXPECT_EQ(vxi_pprice_update(&w, &pd, &piv), 0);
      // Product-form update of the inverse.
      const double arq = col[r];
      for (int k = 0; k < m; k++) Binv[r * m + k] /= arq;
      for (int i = 0; i < m; i++) {
        if (i == r || col[i] == 0.0) continue;
        for (int k = 0; k < m; k++) Binv[i * m + k] -= col[i] * Binv[r * m + k];
      }
      if (++since >= 15) since = 0;
      if (since == 0) {
        if (!invert()) return 2;
        basic_values(b);
      }
    }
    return 2;
  }
};

TEST_F(PricingTest, EveryModeDrivesASimplexToTheSameOptimum) {
  std::mt19937 rng(777);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  const int modes[][3] = {{2, 2, 0}, {2, 1, 0}, {2, 3, 0}, {0, 2, 1},
                          {0, 2, 2}, {0, 2, 3}, {0, 2, -1}};
  int solved = 0;
  for (int trial = 0; trial < 60; trial++) {
    SCOPED_TRACE(trial);
    const int n = pick(2, 14), m = pick(2, 7);
    Prob base(n, m);
    for (int j = 0; j < n; j++) {
      for (int i = 0; i < m; i++)
        if (uni(0, 1) < 0.6) base.add(j, i, uni(-2, 3));
      base.cost[j] = uni(-2, 1);
      base.ub[j] = pick(0, 3) == 0 ? 1e30 : uni(0.5, 4);
      if (pick(0, 7) == 0) {
        base.cbas[j] = -3;  // free, starting at zero
        base.lb[j] = -1e30;
        base.ub[j] = 1e30;
      }
    }
    std::vector<double> b(m);
    for (int i = 0; i < m; i++) b[i] = uni(1, 5);
    for (int i = 0; i < m; i++) base.lb[n + i] = 0.0;  // slacks >= 0, free above
    double ref = 0.0;
    bool have_ref = false, unbounded = false;
    for (const auto &mode : modes) {
      SCOPED_TRACE(testing::Message() << "mode " << mode[0] << " " << mode[1] << " " << mode[2]);
      Prob p = base;
      primal_pricing_t w;
      ASSERT_EQ(vxi_pprice_init(&w, n, m, mode[0], mode[1], mode[2], 1e-9), 0);
      p.tol = 1e-9;
      w.npcand = 2;
      DenseSimplex ds(p);
      double obj = 0.0;
      int iters = 0;
      const int rc = ds.solve(w, b, trial % 2 == 1, &obj, &iters);
      if (rc == 1) {
        unbounded = true;
        continue;
      }
      ASSERT_EQ(rc, 0);
      // Optimality: primal feasible, no attractive reduced cost.
      for (int j = 0; j < p.nt; j++) {
        EXPECT_GE(ds.x[j], p.lb[j] - 1e-7) << j;
        EXPECT_LE(ds.x[j], p.ub[j] + 1e-7) << j;
        if (p.cbas[j] < 0) {
          EXPECT_FALSE(attractive(p, j, p.rc(j))) << j;
        }
      }
      if (!have_ref) {
        ref = obj;
        have_ref = true;
      } else {
        EXPECT_NEAR(obj, ref, 1e-6 * (1.0 + std::fabs(ref)));
      }
    }
    if (have_ref && !unbounded) solved++;
  }
  EXPECT_GT(solved, 30);
}

}  // namespace
