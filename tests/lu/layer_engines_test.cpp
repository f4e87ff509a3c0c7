// The LU layer over engines 3 (built-in), 4 (sparse Markowitz) and 7
// (BASICLU adapter) on a hand-built simplex work record: factorization,
// forward and backward solves (dense and packed), updates, rank and
// singular columns, and the same answers from every engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "layer_fixture.h"
#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "lu/basiclu_adapter.h"
#include "varno.h"

namespace {

const int kM = 4;
// Structural columns: 0-3 a nonsingular block, 4 and 5 entering columns,
// 6 empty, 7 a copy of column 0. Variables 8..11 are the slacks.
const int kN = 8;
const double kA[kN][kM] = {
    {2, 1, 0, 0},   {0, 3, 1, 0},  {1, 0, 4, 1},  {0, 0, 1, -2},
    {1, -1, 2, 0.5}, {0, -2, 0, 1}, {0, 0, 0, 0},  {2, 1, 0, 0}};

struct Work {
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  glp_t glp;
  std::vector<spx_col_t> cols;
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;
  std::vector<int> rbas;
  layer_test::WorkVectors wv;

  explicit Work(int core) {
    int err = 0;
    env = VXcreateEnv(&err);
    model = env ? VXcreateModel(env, &err) : nullptr;
    std::memset(&glp, 0, sizeof(glp));
    ind.resize(kN + kM);
    val.resize(kN + kM);
    cols.resize(kN + kM);
    int nonz = 0;
    for (int j = 0; j < kN + kM; j++) {
      for (int i = 0; i < kM; i++) {
        const double v = j < kN ? kA[j][i] : (i == j - kN ? 1.0 : 0.0);
        if (v != 0.0) {
          ind[j].push_back(i);
          val[j].push_back(v);
        }
      }
      cols[j].len = (int)ind[j].size();
      cols[j].ind = ind[j].empty() ? nullptr : ind[j].data();
      cols[j].val = val[j].empty() ? nullptr : val[j].data();
      nonz += cols[j].len;
    }
    rbas = {0, 1, 2, 3};
    layer_test::bind_record(glp, kM, kN, cols.data(), rbas.data(), nonz, model, core, wv);
  }
  ~Work() {
    VXI_lu_delete(&glp);
    if (model) VXdeleteModel(&model);
    if (env) VXdeleteEnv(&env);
  }

  // Dense basis matrix B(i, k) = column rbas[k] at row i.
  double B(int i, int k) const { return j_val(rbas[k], i); }
  double j_val(int j, int i) const {
    for (size_t t = 0; t < ind[j].size(); t++)
      if (ind[j][t] == i) return val[j][t];
    return 0.0;
  }
};

// Dense solution of M x = b by Gaussian elimination with partial pivoting.
std::vector<double> dense_solve(std::vector<std::vector<double>> M, std::vector<double> b) {
  const int n = (int)b.size();
  for (int k = 0; k < n; k++) {
    int p = k;
    for (int i = k + 1; i < n; i++)
      if (std::fabs(M[i][k]) > std::fabs(M[p][k])) p = i;
    std::swap(M[k], M[p]);
    std::swap(b[k], b[p]);
    for (int i = k + 1; i < n; i++) {
      const double l = M[i][k] / M[k][k];
      for (int j = k; j < n; j++) M[i][j] -= l * M[k][j];
      b[i] -= l * b[k];
    }
  }
  std::vector<double> x(n);
  for (int k = n - 1; k >= 0; k--) {
    double s = b[k];
    for (int j = k + 1; j < n; j++) s -= M[k][j] * x[j];
    x[k] = s / M[k][k];
  }
  return x;
}

std::vector<double> to_dense(const spvec_t &v) {
  std::vector<double> d(kM, 0.0);
  if (v.count < 0)
    for (int i = 0; i < kM; i++) d[i] = v.val[i];
  else
    for (int k = 0; k < v.count; k++) d[v.ind[k]] += v.val[k];
  return d;
}

// Reference solutions with the current basis header.
std::vector<double> ref_ftran(const Work &w, const std::vector<double> &b) {
  std::vector<std::vector<double>> M(kM, std::vector<double>(kM));
  for (int i = 0; i < kM; i++)
    for (int k = 0; k < kM; k++) M[i][k] = w.B(i, k);
  return dense_solve(M, b);
}

std::vector<double> ref_btran(const Work &w, const std::vector<double> &c) {
  std::vector<std::vector<double>> M(kM, std::vector<double>(kM));
  for (int i = 0; i < kM; i++)
    for (int k = 0; k < kM; k++) M[k][i] = w.B(i, k);
  return dense_solve(M, c);
}

struct Vec {
  std::vector<int> ind = std::vector<int>(kM + 1, 0);
  std::vector<double> val = std::vector<double>(kM + 1, 0.0);
  spvec_t v{};
  Vec() {
    v.ind = ind.data();
    v.val = val.data();
  }
  void dense(const std::vector<double> &d) {
    for (int i = 0; i < kM; i++) val[i] = d[i];
    v.count = -1;
  }
  void packed(const std::vector<double> &d) {
    v.count = 0;
    for (int i = 0; i < kM; i++)
      if (d[i] != 0.0) {
        ind[v.count] = i;
        val[v.count] = d[i];
        v.count++;
      }
  }
};

void expect_near(const std::vector<double> &a, const std::vector<double> &b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); i++) EXPECT_NEAR(a[i], b[i], 1e-10) << "entry " << i;
}

// Forward and backward solves of a few right-hand sides, dense and packed,
// checked against dense reference solutions; returns the solutions.
std::vector<std::vector<double>> check_solves(Work &w) {
  const std::vector<std::vector<double>> rhs = {
      {1, 0, 0, 0}, {0, 0, 2.5, 0}, {1, -2, 3, 0.5}, {0, 1, 0, -1}};
  std::vector<std::vector<double>> got;
  for (const auto &b : rhs) {
    for (int packed = 0; packed < 2; packed++) {
      Vec in, out;
      packed ? in.packed(b) : in.dense(b);
      EXPECT_EQ(VXI_lu_ftran(&w.glp, &in.v, &out.v, 0), 0);
      const auto x = to_dense(out.v);
      expect_near(x, ref_ftran(w, b));
      got.push_back(x);
      Vec in2, out2;
      packed ? in2.packed(b) : in2.dense(b);
      EXPECT_EQ(VXI_lu_btran(&w.glp, &in2.v, &out2.v), 0);
      const auto y = to_dense(out2.v);
      expect_near(y, ref_btran(w, b));
      got.push_back(y);
    }
  }
  return got;
}

// Replaces basis position p by column q through the LU layer; returns the
// update status. alpha is the entering column after the forward solve.
int do_update(Work &w, int q, int p, std::vector<double> *alpha_out = nullptr) {
  std::vector<double> aq(kM, 0.0);
  for (int i = 0; i < kM; i++) aq[i] = w.j_val(q, i);
  Vec in, out;
  in.packed(aq);
  EXPECT_EQ(VXI_lu_ftran(&w.glp, &in.v, &out.v, 1), 0);
  std::vector<double> alpha = to_dense(out.v);
  if (alpha_out) *alpha_out = alpha;
  spvec_t &pc = w.glp.wvec[GLP_WVEC_PIVCOL];
  int cnt = 0;
  for (int i = 0; i < kM; i++) {
    pc.val[i] = i == p ? 0.0 : alpha[i];
    if (i != p && alpha[i] != 0.0) cnt++;
  }
  pc.count = -1;
  w.glp.pivi = p;
  w.glp.pivot = alpha[p];
  w.glp.rdc_pos = 0;
  w.glp.pivcol_cnt = cnt + 1;
  const int st = VXI_lu_update(&w.glp);
  if (st == 0) w.rbas[p] = q;
  return st;
}

class LuLayer : public ::testing::TestWithParam<int> {};

TEST_P(LuLayer, FactorizesAndSolves) {
  Work w(GetParam());
  ASSERT_NE(w.model, nullptr);
  ASSERT_EQ(VXI_lu_create(&w.glp), 0);
  ASSERT_EQ(VXI_lu_fact(&w.glp), 0);
  EXPECT_EQ(VXI_lu_stat(&w.glp), 0);
  EXPECT_EQ(VXI_lu_get_rank(&w.glp), kM);
  int cnt = -7;
  EXPECT_EQ(VXI_lu_sing_num(&w.glp, &cnt), 0);
  EXPECT_EQ(cnt, 0);
  check_solves(w);
}

TEST_P(LuLayer, UpdatesKeepSolvesExact) {
  Work w(GetParam());
  ASSERT_EQ(VXI_lu_create(&w.glp), 0);
  ASSERT_EQ(VXI_lu_fact(&w.glp), 0);
  ASSERT_EQ(do_update(w, 4, 1), 0);
  EXPECT_EQ(VXI_lu_eta_size(&w.glp), 1);
  check_solves(w);
  // A second change whose pivot is negative.
  std::vector<double> alpha;
  {
    std::vector<double> aq(kM);
    for (int i = 0; i < kM; i++) aq[i] = w.j_val(5, i);
    alpha = ref_ftran(w, aq);
  }
  int p = -1;
  for (int i = 0; i < kM; i++)
    if (alpha[i] < -0.1 && (p < 0 || alpha[i] < alpha[p])) p = i;
  ASSERT_GE(p, 0);
  ASSERT_EQ(do_update(w, 5, p), 0);
  EXPECT_EQ(VXI_lu_eta_size(&w.glp), 2);
  check_solves(w);
  // A negative pivot is no reason to refactorize.
  EXPECT_NE(VXI_lu_get_wfact(&w.glp), WFACT_NUMERR);
  // Refactorizing the changed basis empties the update file.
  ASSERT_EQ(VXI_lu_fact(&w.glp), 0);
  EXPECT_EQ(VXI_lu_eta_size(&w.glp), 0);
  check_solves(w);
}

// Listed solves: a right-hand side with its nonzero list (one entry goes
// to the engine packed, more go dense on this small basis, none listed
// means dense) gives the reference solution in place, and the returned list
// names exactly the nonzeros of the result.
TEST_P(LuLayer, ListedSolvesMatchTheReferenceAndListTheResult) {
  Work w(GetParam());
  ASSERT_EQ(VXI_lu_create(&w.glp), 0);
  ASSERT_EQ(VXI_lu_fact(&w.glp), 0);
  ASSERT_EQ(do_update(w, 4, 1), 0);
  const std::vector<std::vector<double>> rhs = {
      {0, 0, 2.5, 0}, {1, 0, 0, 0}, {1, -2, 3, 0.5}, {0, 1, 0, -1}};
  for (int kind : {0, 1, 2}) {
    for (const auto &b : rhs) {
      for (int listed = 0; listed < 2; listed++) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind << " listed " << listed);
        std::vector<double> v = b;
        std::vector<int> ind(kM, -1);
        int nnz = -1;
        if (listed) {
          nnz = 0;
          for (int i = 0; i < kM; i++)
            if (b[i] != 0.0) ind[nnz++] = i;
        }
        ASSERT_EQ(VXI_lu_sparse_solve(&w.glp, v.data(), ind.data(), &nnz, kind), 0);
        expect_near(v, kind == 2 ? ref_btran(w, b) : ref_ftran(w, b));
        if (nnz >= 0) {
          std::vector<int> seen(kM, 0);
          for (int k = 0; k < nnz; k++) seen[ind[k]]++;
          for (int i = 0; i < kM; i++) {
            EXPECT_LE(seen[i], 1) << "position " << i;
            if (!seen[i]) EXPECT_EQ(v[i], 0.0) << "position " << i;
          }
        }
        if (kind == 1) {
          int cnt = 0;
          for (double x : v) cnt += x != 0.0;
          EXPECT_GE(w.glp.pivcol_cnt, cnt);
        }
      }
    }
  }
}

// Singular bases: a repeated column and an empty column.
TEST_P(LuLayer, ReportsSingularColumns) {
  for (int bad : {7, 6}) {
    Work w(GetParam());
    ASSERT_EQ(VXI_lu_create(&w.glp), 0);
    w.rbas[1] = bad;
    EXPECT_EQ(VXI_lu_fact(&w.glp), CLU_SINGULAR) << "column " << bad;
    int cnt = -7;
    EXPECT_EQ(VXI_lu_sing_num(&w.glp, &cnt), 0);
    if (GetParam() == 3) {
      // The built-in engine names no singular columns.
      EXPECT_EQ(cnt, 0);
      EXPECT_EQ(VXI_lu_get_rank(&w.glp), kM);
      continue;
    }
    EXPECT_EQ(VXI_lu_get_rank(&w.glp), kM - 1);
    ASSERT_EQ(cnt, 1);
    int pos = -1, row = -1;
    EXPECT_EQ(VXI_lu_sing_idx(&w.glp, &pos, &row, 0), 0);
    if (bad == 6)
      EXPECT_EQ(pos, 1);
    else
      EXPECT_TRUE(pos == 0 || pos == 1) << pos;
    ASSERT_GE(row, 0);
    ASSERT_LT(row, kM);
    // Replacing the dependent column by the slack of the named row recovers.
    w.rbas[pos] = kN + row;
    EXPECT_EQ(VXI_lu_fact(&w.glp), 0);
    check_solves(w);
  }
}

TEST_P(LuLayer, FailedSolveIsReportedAndAsksForRefactorization) {
  Work w(GetParam());
  ASSERT_EQ(VXI_lu_create(&w.glp), 0);
  w.glp.wfact = WFACT_NO;
  Vec in, out;
  in.dense({1, 2, 3, 4});
  EXPECT_NE(VXI_lu_ftran(&w.glp, &in.v, &out.v, 0), 0);
  EXPECT_EQ(w.glp.wfact, WFACT_NUMERR);
  w.glp.wfact = WFACT_NO;
  in.dense({1, 2, 3, 4});
  EXPECT_NE(VXI_lu_btran(&w.glp, &in.v, &out.v), 0);
  EXPECT_EQ(w.glp.wfact, WFACT_NUMERR);
  // The in-place solves, dense and listed, leave the caller's vector as it
  // was.
  const std::vector<double> b = {1, 0, 3, 0};
  for (int kind : {0, 1, 2}) {
    for (int listed = 0; listed < 2; listed++) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << " listed " << listed);
      w.glp.wfact = WFACT_NO;
      std::vector<double> v = b;
      std::vector<int> ind = {0, 2, -1, -1};
      int nnz = listed ? 2 : -1;
      EXPECT_NE(VXI_lu_sparse_solve(&w.glp, v.data(), ind.data(), &nnz, kind), 0);
      EXPECT_EQ(w.glp.wfact, WFACT_NUMERR);
      EXPECT_EQ(v, b);
      EXPECT_EQ(nnz, listed ? 2 : -1);
      v = b;
      w.glp.wfact = WFACT_NO;
      EXPECT_NE(VXI_lu_dense_solve(&w.glp, v.data(), kind), 0);
      EXPECT_EQ(w.glp.wfact, WFACT_NUMERR);
      EXPECT_EQ(v, b);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LuLayer, ::testing::Values(3, 4, 7));

TEST(LuLayerCommon, AllEnginesGiveTheSameAnswers) {
  std::vector<std::vector<std::vector<double>>> results;
  for (int core : {3, 4, 7}) {
    Work w(core);
    ASSERT_EQ(VXI_lu_create(&w.glp), 0);
    ASSERT_EQ(VXI_lu_fact(&w.glp), 0);
    ASSERT_EQ(do_update(w, 4, 2), 0);
    results.push_back(check_solves(w));
  }
  for (size_t e = 1; e < results.size(); e++) {
    ASSERT_EQ(results[e].size(), results[0].size());
    for (size_t k = 0; k < results[0].size(); k++) expect_near(results[e][k], results[0][k]);
  }
}

TEST(LuLayerCommon, CoresWithoutEngineAreRefused) {
  for (int core : {5, 6, 8, 0, -1}) {
    Work w(core);
    EXPECT_EQ(VXI_lu_create(&w.glp), 2029) << core;
    EXPECT_EQ(w.glp.clu, nullptr);
    EXPECT_EQ(w.glp.slu, nullptr);
    EXPECT_EQ(w.glp.xhlu, nullptr);
    EXPECT_EQ(VXI_lu_stat(&w.glp), CLU_NO_FACTOR);
  }
  Work w(7);
  w.glp.model = nullptr;
  EXPECT_EQ(VXI_lu_create(&w.glp), 2010);
}

TEST(LuLayerCommon, SparseAndDenseForwardPaths) {
  for (int core : {4, 7}) {
    Work w(core);
    ASSERT_EQ(VXI_lu_create(&w.glp), 0);
    ASSERT_EQ(VXI_lu_fact(&w.glp), 0);
    const std::vector<double> b = {0, 0, 1, 0};
    Vec in, out;
    in.packed(b);
    w.glp.avg_ftran_nz = 0.0;  // results sparse so far: sparse path
    ASSERT_EQ(VXI_lu_ftran(&w.glp, &in.v, &out.v, 0), 0);
    EXPECT_GE(out.v.count, 0) << core;
    EXPECT_EQ(out.v.sparse_results, 1u);
    expect_near(to_dense(out.v), ref_ftran(w, b));
    if (core == 4) {
      Vec in2, out2;
      in2.packed(b);
      w.glp.avg_ftran_nz = 1e9;  // dense results so far: dense-work path
      ASSERT_EQ(VXI_lu_ftran(&w.glp, &in2.v, &out2.v, 0), 0);
      EXPECT_EQ(out2.v.count, -1);
      EXPECT_EQ(out2.v.dense_results, 1u);
      expect_near(to_dense(out2.v), ref_ftran(w, b));
    }
  }
}

// The adapter keeps the update limit it is given and asks for a
// refactorization (status 4) once it is reached.
TEST(LuLayerAdapter, UpdateLimitIsEnforced) {
  Work w(7);
  ASSERT_EQ(VXI_lu_create(&w.glp), 0);
  ASSERT_EQ(VXI_lu_set_ipar(&w.glp, 1001, 1), 0);
  int lim = 0;
  EXPECT_EQ(VXI_lu_get_ipar(&w.glp, 1001, &lim), 0);
  EXPECT_EQ(lim, 1);
  ASSERT_EQ(VXI_lu_fact(&w.glp), 0);
  EXPECT_EQ(VXI_lu_get_wfact(&w.glp), WFACT_NO);
  ASSERT_EQ(do_update(w, 4, 1), 0);
  EXPECT_EQ(VXI_lu_get_wfact(&w.glp), WFACT_REFACT);
  EXPECT_EQ(do_update(w, 5, 0), CLU_OUT_OF_SPACE);
}

TEST(LuLayerAdapter, StatusMapping) {
  EXPECT_EQ(xhlu_map_lu_stat(BASICLU_OK), 0);
  EXPECT_EQ(xhlu_map_lu_stat(BASICLU_SINGULAR), 1);
  EXPECT_EQ(xhlu_map_lu_stat(BASICLU_UPDATE_LIMIT), 4);
  EXPECT_EQ(xhlu_map_lu_stat(BASICLU_SINGULAR_UPDATE), 1);
  EXPECT_EQ(xhlu_map_lu_stat(BASICLU_NO_MEMORY), 2);
  EXPECT_EQ(xhlu_map_lu_stat(BASICLU_BAD_OBJECT), 5);
  EXPECT_EQ(xhlu_map_lu_stat(-42), 3);
}

TEST(LuLayerCommon, InformationDefaults) {
  Work w(3);
  ASSERT_EQ(VXI_lu_create(&w.glp), 0);
  int out = -5;
  EXPECT_EQ(VXI_lu_get_iinfo(&w.glp, 21504, &out), 2009);
  EXPECT_EQ(out, -5);
  ASSERT_EQ(VXI_lu_fact(&w.glp), 0);
  EXPECT_EQ(VXI_lu_get_iinfo(&w.glp, 21502, &out), 0);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(VXI_lu_get_condest(&w.glp, 3), 1.0);
  EXPECT_EQ(VXI_lu_set_dpar(&w.glp, 1103, 0.5), 0);
  EXPECT_EQ(w.glp.mkweps, 0.5);
  EXPECT_EQ(VXI_lu_num_profiled(&w.glp), 19);
  EXPECT_EQ(VXI_lu_profiles(&w.glp), nullptr);
  EXPECT_EQ(VXI_lu_redim(&w.glp, 3), 2029);
  Work w7(7);
  ASSERT_EQ(VXI_lu_create(&w7.glp), 0);
  EXPECT_EQ(VXI_lu_redim(&w7.glp, 3), 3);
  EXPECT_EQ(VXI_lu_set_vinfo(&w7.glp, 3202, &w7.glp.wvec[0]), 3);
}

TEST(LuLayerCommon, Sparsify) {
  struct Case {
    std::vector<double> v;
    int count;  // -1: left dense
  };
  const double e = 2.220446049250313e-16;
  const std::vector<Case> cases = {
      {{0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, 1},
      {{0, 1, 3, 0, 0, 0, 0, 0, 0, 0}, -1},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {{e, 0, 0, 0, 0, 0, 0, 0, 0, -7}, 1},
  };
  for (const Case &c : cases) {
    std::vector<double> val = c.v;
    std::vector<int> ind(10, -1);
    spvec_t v{};
    v.count = -1;
    v.val = val.data();
    v.ind = ind.data();
    EXPECT_EQ(VXI_lu_sparsify(10, &v, 0.2), 0);
    EXPECT_EQ(v.count, c.count);
    if (c.count == 1) {
      const int i = ind[0];
      EXPECT_EQ(val[0], c.v[i]);
    }
  }
}

}  // namespace
