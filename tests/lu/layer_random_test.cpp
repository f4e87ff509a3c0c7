// The LU layer on a larger random sparse problem: a run of basis changes
// from the slack basis with refactorizations in between, every solve
// checked by its residual, and the three engines compared on the result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "layer_fixture.h"
#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "varno.h"

namespace {

const int kM = 60;
const int kN = 150;

struct RandomWork {
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  glp_t glp;
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;
  std::vector<spx_col_t> cols;
  std::vector<int> rbas;
  layer_test::WorkVectors wv;

  explicit RandomWork(int core) {
    int err = 0;
    env = VXcreateEnv(&err);
    model = env ? VXcreateModel(env, &err) : nullptr;
    std::memset(&glp, 0, sizeof(glp));
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> row(0, kM - 1), len(2, 5);
    std::uniform_real_distribution<double> v(-1.0, 1.0);
    ind.resize(kN + kM);
    val.resize(kN + kM);
    cols.resize(kN + kM);
    int nonz = 0;
    for (int j = 0; j < kN + kM; j++) {
      if (j < kN) {
        const int l = len(rng);
        for (int t = 0; t < l; t++) {
          const int i = row(rng);
          bool dup = false;
          for (int r : ind[j]) dup = dup || r == i;
          if (dup) continue;
          ind[j].push_back(i);
          val[j].push_back(v(rng) + (t == 0 ? 2.0 : 0.0));
        }
      } else {
        ind[j].push_back(j - kN);
        val[j].push_back(1.0);
      }
      cols[j].len = (int)ind[j].size();
      cols[j].ind = ind[j].data();
      cols[j].val = val[j].data();
      nonz += cols[j].len;
    }
    rbas.resize(kM);
    for (int i = 0; i < kM; i++) rbas[i] = kN + i;
    layer_test::bind_record(glp, kM, kN, cols.data(), rbas.data(), nonz, model, core, wv);
  }
  ~RandomWork() {
    VXI_lu_delete(&glp);
    if (model) VXdeleteModel(&model);
    if (env) VXdeleteEnv(&env);
  }
};

struct Vec {
  std::vector<int> ind = std::vector<int>(kM + 1, 0);
  std::vector<double> val = std::vector<double>(kM + 1, 0.0);
  spvec_t v{};
  Vec() {
    v.ind = ind.data();
    v.val = val.data();
  }
  std::vector<double> dense() const {
    std::vector<double> d(kM, 0.0);
    if (v.count < 0)
      for (int i = 0; i < kM; i++) d[i] = val[i];
    else
      for (int k = 0; k < v.count; k++) d[ind[k]] += val[k];
    return d;
  }
};

// Largest residual of B x = b and of B' y = c for one right-hand side.
double residuals(RandomWork &w, const std::vector<double> &rhs, std::vector<double> *xy) {
  Vec in, out;
  std::memcpy(in.val.data(), rhs.data(), sizeof(double) * kM);
  in.v.count = -1;
  EXPECT_EQ(VXI_lu_ftran(&w.glp, &in.v, &out.v, 0), 0);
  const std::vector<double> x = out.dense();
  std::vector<double> r = rhs;
  for (int k = 0; k < kM; k++) {
    const spx_col_t &c = w.cols[w.rbas[k]];
    for (int t = 0; t < c.len; t++) r[c.ind[t]] -= c.val[t] * x[k];
  }
  double worst = 0.0;
  for (double e : r) worst = std::max(worst, std::fabs(e));
  Vec in2, out2;
  std::memcpy(in2.val.data(), rhs.data(), sizeof(double) * kM);
  in2.v.count = -1;
  EXPECT_EQ(VXI_lu_btran(&w.glp, &in2.v, &out2.v), 0);
  const std::vector<double> y = out2.dense();
  for (int k = 0; k < kM; k++) {
    const spx_col_t &c = w.cols[w.rbas[k]];
    double s = 0.0;
    for (int t = 0; t < c.len; t++) s += c.val[t] * y[c.ind[t]];
    worst = std::max(worst, std::fabs(s - rhs[k]));
  }
  if (xy) {
    xy->insert(xy->end(), x.begin(), x.end());
    xy->insert(xy->end(), y.begin(), y.end());
  }
  return worst;
}

// Runs the same pivot sequence on one engine; returns final solutions.
std::vector<double> run(int core, std::vector<int> *final_basis) {
  RandomWork w(core);
  EXPECT_EQ(VXI_lu_create(&w.glp), 0);
  EXPECT_EQ(VXI_lu_fact(&w.glp), 0);
  std::mt19937 rng(777);
  std::uniform_real_distribution<double> v(-1.0, 1.0);
  std::vector<char> inbasis(kN + kM, 0);
  for (int k = 0; k < kM; k++) inbasis[w.rbas[k]] = 1;
  int changes = 0;
  for (int q = 0; q < kN && changes < 90; q++) {
    if (inbasis[q]) continue;
    Vec in, out;
    in.v.count = w.cols[q].len;
    for (int t = 0; t < w.cols[q].len; t++) {
      in.ind[t] = w.cols[q].ind[t];
      in.val[t] = w.cols[q].val[t];
    }
    EXPECT_EQ(VXI_lu_ftran(&w.glp, &in.v, &out.v, 1), 0);
    const std::vector<double> alpha = out.dense();
    int p = 0;
    for (int i = 1; i < kM; i++)
      if (std::fabs(alpha[i]) > std::fabs(alpha[p])) p = i;
    if (std::fabs(alpha[p]) < 1e-3) continue;
    spvec_t &pc = w.glp.wvec[GLP_WVEC_PIVCOL];
    int cnt = 0;
    for (int i = 0; i < kM; i++) {
      pc.val[i] = i == p ? 0.0 : alpha[i];
      cnt += (i != p && alpha[i] != 0.0);
    }
    pc.count = -1;
    w.glp.pivi = p;
    w.glp.pivot = alpha[p];
    w.glp.pivcol_cnt = cnt + 1;
    const int st = VXI_lu_update(&w.glp);
    inbasis[w.rbas[p]] = 0;
    w.rbas[p] = q;
    inbasis[q] = 1;
    changes++;
    if (st != 0 || changes % 30 == 0) {
      EXPECT_TRUE(st == 0 || st == CLU_OUT_OF_SPACE) << "core " << core << " status " << st;
      EXPECT_EQ(VXI_lu_fact(&w.glp), 0) << "core " << core;
    }
    if (changes % 10 == 0) {
      std::vector<double> rhs(kM);
      for (double &e : rhs) e = v(rng);
      EXPECT_LT(residuals(w, rhs, nullptr), 1e-9) << "core " << core << " after " << changes;
    }
  }
  EXPECT_GE(changes, 50);
  std::vector<double> rhs(kM);
  for (int i = 0; i < kM; i++) rhs[i] = 1.0 + i % 7;
  std::vector<double> xy;
  EXPECT_LT(residuals(w, rhs, &xy), 1e-9);
  *final_basis = w.rbas;
  return xy;
}

TEST(LuLayerRandom, SequenceOfBasisChangesOnEveryEngine) {
  std::vector<int> b3, b4, b7;
  const auto r3 = run(3, &b3);
  const auto r4 = run(4, &b4);
  const auto r7 = run(7, &b7);
  // Same pivot choices, same bases, same answers.
  ASSERT_EQ(b3, b4);
  ASSERT_EQ(b3, b7);
  ASSERT_EQ(r3.size(), r4.size());
  ASSERT_EQ(r3.size(), r7.size());
  for (size_t k = 0; k < r3.size(); k++) {
    EXPECT_NEAR(r3[k], r4[k], 1e-8 * (1.0 + std::fabs(r3[k])));
    EXPECT_NEAR(r3[k], r7[k], 1e-8 * (1.0 + std::fabs(r3[k])));
  }
}

}  // namespace
