// Simple variable selection: empty lists, maximum infeasibility with its 5%
// band, pseudo-cost scores, reference values, and the candidates moved to
// the end for want of initialised pseudo-costs.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bnb/c/branch/select_var.h"
#include "bnb/c/context/bnb_context.h"

namespace {

// Four integer columns 0..3 (list positions equal column indices).
struct Sel {
  std::unique_ptr<bnb_context_t> ctx{new bnb_context_t};
  std::vector<int> colmap{0, 1, 2, 3}, lb{0, 0, 0, 0}, ub{1, 1, 10, 10}, status{3, 3, 3, 3};
  std::vector<float> up{1, 1, 1, 1}, down{1, 1, 1, 1};
  Sel() {
    bnb_context_t &c = *ctx;
    std::memset(&c, 0, sizeof(c));
    ipdata_t &ip = c.ipdata;
    ip.nint = 4;
    ip.nbin = 2;
    ip.colmap = colmap.data();
    ip.int_lb = lb.data();
    ip.int_ub = ub.data();
    ip.int_status = status.data();
    ip.pcost_up = up.data();
    ip.pcost_down = down.data();
    c.lpdata.obj_sense = 1;
    c.pseudocost_weight_down = 1;  // larger product
    c.pseudocost_weight_up = 6.25;  // smaller product
    c.pseudocost_rule = 4;
    c.cutoff_obj = 1e30;
  }
};

TEST(SelectVarTest, EmptyListsGiveNoChoice) {
  Sel s;
  int split = 7;
  EXPECT_EQ(node_naiveSelectVar2(0, nullptr, nullptr, nullptr, s.ctx.get(), nullptr, 0, 0), -1);
  EXPECT_EQ(node_naiveSelectVar_feas(0, nullptr, nullptr, s.ctx.get()), -1);
  EXPECT_EQ(node_naiveSelectVar_qp3(0, nullptr, &split, nullptr, nullptr, s.ctx.get(), 0), -1);
  EXPECT_EQ(split, 0);
  EXPECT_EQ(node_naiveSelectVar3(0, nullptr, &split, nullptr, nullptr, s.ctx.get(), 1), -1);
}

TEST(SelectVarTest, MaximumInfeasibilityBreaksNearTiesByPseudoCost) {
  Sel s;
  s.ctx->branch_rule = 2;
  s.up[0] = s.down[0] = 0.1f;  // fraction 0.48, small products
  for (int order = 0; order < 2; order++) {
    std::vector<int> cols{0, 1};
    std::vector<double> frac{0.48, 0.49}, ip{0, 0};
    if (order) {
      std::swap(cols[0], cols[1]);
      std::swap(frac[0], frac[1]);
    }
    int p = node_naiveSelectVar2(2, cols.data(), frac.data(), ip.data(), s.ctx.get(), nullptr, 0, 0);
    ASSERT_GE(p, 0);
    EXPECT_EQ(cols[p], 1) << order;
  }
  // Outside the 5% band the more fractional column wins.
  std::vector<int> cols{0, 1};
  std::vector<double> frac{0.45, 0.2}, ip{0, 0};
  s.up[0] = s.down[0] = 0.01f;
  EXPECT_EQ(node_naiveSelectVar_feas(2, cols.data(), frac.data(), s.ctx.get()), 0);
}

TEST(SelectVarTest, PseudoCostScoreAndReferences) {
  Sel s;
  std::vector<int> cols{2, 3};
  std::vector<double> frac{0.5, 0.5}, ip{3, 4};
  s.up[3] = s.down[3] = 4;
  EXPECT_EQ(node_naiveSelectVar2(2, cols.data(), frac.data(), ip.data(), s.ctx.get(), nullptr, 0, 0), 1);
  // Reference values equal to the LP values change nothing ...
  std::vector<double> same{0, 0, 3.5, 4.5};
  EXPECT_EQ(node_naiveSelectVar2(2, cols.data(), frac.data(), ip.data(), s.ctx.get(), same.data(), 0, 0),
            1);
  // ... one far from its reference is multiplied by 30 and wins.
  std::vector<double> far{0, 0, 9.5, 4.5};
  EXPECT_EQ(node_naiveSelectVar2(2, cols.data(), frac.data(), ip.data(), s.ctx.get(), far.data(), 0, 0),
            0);
  // Equal scores: a binary column takes the place.
  std::vector<int> bcols{2, 0};
  std::vector<double> bfrac{0.5, 0.5}, bip{3, 0};
  s.up[3] = s.down[3] = 1;
  s.ub[2] = 1;
  EXPECT_EQ(node_naiveSelectVar2(2, bcols.data(), bfrac.data(), bip.data(), s.ctx.get(), nullptr, 0, 0),
            1);
}

TEST(SelectVarTest, UninitialisedCandidatesMoveToTheEnd) {
  Sel s;
  s.status = {3, 1, 3, 0};
  s.up[2] = s.down[2] = 5;
  std::vector<int> cols{1, 2, 3, 0};
  std::vector<double> frac{0.1, 0.3, 0.7, 0.4}, ip{0, 2, 5, 0};
  int split = -1;
  int p = node_naiveSelectVar3(4, cols.data(), &split, frac.data(), ip.data(), s.ctx.get(), 1);
  EXPECT_EQ(split, 2);
  ASSERT_GE(p, 0);
  EXPECT_EQ(cols[p], 2);
  EXPECT_LT(p, 2);
  // Moved entries keep their fractional and integer parts.
  for (int k = 0; k < 4; k++) {
    if (cols[k] == 1) EXPECT_EQ(frac[k], 0.1);
    if (cols[k] == 3) EXPECT_EQ(ip[k], 5);
  }
  EXPECT_TRUE((cols[2] == 1 || cols[2] == 3) && (cols[3] == 1 || cols[3] == 3));

  s.status = {0, 0, 1, 2};
  std::vector<int> none{0, 1, 2};
  std::vector<double> f2{0.5, 0.5, 0.5}, i2{0, 0, 0};
  EXPECT_EQ(node_naiveSelectVar3(3, none.data(), &split, f2.data(), i2.data(), s.ctx.get(), 1), -1);
  EXPECT_EQ(split, 3);
  s.ctx->cutoff_obj = 20;
  s.ctx->pseudocost_rule = 3;
  EXPECT_EQ(node_naiveSelectVar_qp3(3, none.data(), &split, f2.data(), i2.data(), s.ctx.get(), 5), -1);
  EXPECT_EQ(split, 3);
  s.status = {3, 3, 3, 3};
  int q = node_naiveSelectVar_qp3(3, none.data(), &split, f2.data(), i2.data(), s.ctx.get(), 5);
  ASSERT_GE(q, 0);
  EXPECT_EQ(none[q], 2);  // the largest pseudo-costs
  EXPECT_EQ(split, 0);
}

}  // namespace
