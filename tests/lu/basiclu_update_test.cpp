// Sparse LU engine: column replacements with the solves for update and the
// Forrest-Tomlin update, checked by solving with the replaced basis after each.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "lu/basiclu.h"
#include "lu_test_util.h"

using lutest::Csc;
using lutest::Lu;

namespace {

using Column = std::vector<std::pair<lu_int, double>>;

Column random_column(lu_int m, int nz, std::mt19937& rng) {
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  Column c;
  std::vector<char> used(m, 0);
  for (int k = 0; k < nz; k++) {
    lu_int i = (lu_int)(rng() % m);
    if (used[i]) continue;
    used[i] = 1;
    c.push_back({i, val(rng)});
  }
  return c;
}

// Replaces basis position j by column c; returns the update status (or the
// status of the step that failed).
lu_int replace(Lu& lu, lu_int j, const Column& c, double* xtbl_out = nullptr) {
  std::vector<lu_int> idx;
  std::vector<double> val;
  for (auto& e : c) {
    idx.push_back(e.first);
    val.push_back(e.second);
  }
  idx.reserve(1);
  val.reserve(1);
  lu_int status =
      basiclu_obj_solve_for_update(&lu.obj, (lu_int)idx.size(), idx.data(), val.data(), 'N', 1);
  if (status != BASICLU_OK) return status;
  const double xtbl = lu.obj.result_value[j];
  if (xtbl_out) *xtbl_out = xtbl;
  status = basiclu_obj_solve_for_update(&lu.obj, 0, &j, nullptr, 'T', 1);
  if (status != BASICLU_OK) return status;
  return basiclu_obj_update(&lu.obj, xtbl);
}

void expect_solves(Lu& lu, const Csc& b, std::mt19937& rng, double tol) {
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  std::vector<double> dense(b.m), sparse(b.m, 0.0);
  for (auto& v : dense) v = val(rng);
  sparse[rng() % b.m] = 1.0;
  for (const auto* rhs : {&dense, &sparse})
    for (char trans : {'N', 'T'}) {
      lu_int status;
      bool ok;
      std::vector<double> xs = lu.solve_sparse(*rhs, trans, &status, &ok);
      ASSERT_EQ(status, BASICLU_OK);
      EXPECT_TRUE(ok);
      EXPECT_LT(lutest::rel_residual(b, xs, *rhs, trans == 'T'), tol) << trans;
      std::vector<double> x = lu.solve(*rhs, trans, &status);
      ASSERT_EQ(status, BASICLU_OK);
      EXPECT_LT(lutest::rel_residual(b, x, *rhs, trans == 'T'), tol) << trans;
    }
}

struct SequenceCase {
  lu_int m;
  int per_col;
  int new_nz;
  int nupdates;
  unsigned seed;
};

class BasicluUpdateSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(BasicluUpdateSequence, SolvesStayAccurateAfterEveryReplacement) {
  const SequenceCase c = GetParam();
  std::mt19937 rng(c.seed);
  Csc b = lutest::random_matrix(c.m, c.per_col, c.seed);
  auto cols = b.columns();
  Lu lu(c.m);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  int done = 0, refactor = 0, attempts = 0;
  while (done < c.nupdates && attempts++ < 4 * c.nupdates) {
    Column col = random_column(c.m, c.new_nz, rng);
    // Keep the basis well conditioned: leave a position with a clear pivot.
    std::vector<double> a(c.m, 0.0);
    for (auto& e : col) a[e.first] = e.second;
    std::vector<double> x = lu.solve(a, 'N');
    std::vector<lu_int> candidates;
    for (lu_int k = 0; k < c.m; k++)
      if (std::fabs(x[k]) >= 0.1) candidates.push_back(k);
    if (candidates.empty()) continue;
    const lu_int j = candidates[rng() % candidates.size()];
    double xtbl;
    lu_int status = replace(lu, j, col, &xtbl);
    if (status == BASICLU_UPDATE_LIMIT || lu.slot(BASICLU_WORK_RATIO) > 1.0) {
      cols[j] = col;
      b = Csc::from_columns(c.m, cols);
      ASSERT_EQ(lu.factorize(b), BASICLU_OK);
      refactor++;
      done++;
      continue;
    }
    ASSERT_EQ(status, BASICLU_OK) << "update " << done;
    EXPECT_NEAR(xtbl, x[j], 1e-9 * (1 + std::fabs(x[j])));
    EXPECT_LT(lu.slot(BASICLU_UPDATE_PIVOT_ERROR), 1e-8);
    cols[j] = col;
    b = Csc::from_columns(c.m, cols);
    expect_solves(lu, b, rng, 1e-9);
    if (HasFailure()) return;
    done++;
  }
  EXPECT_EQ(done, c.nupdates);
  EXPECT_GT(lu.slot(BASICLU_NUPDATE_ALL), 0.0);
  RecordProperty("refactorizations", refactor);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BasicluUpdateSequence,
                         ::testing::Values(SequenceCase{8, 2, 3, 60, 1},
                                           SequenceCase{50, 3, 4, 300, 2},
                                           SequenceCase{50, 1, 1, 300, 3},
                                           SequenceCase{400, 3, 5, 400, 4},
                                           SequenceCase{1500, 4, 6, 300, 5}));

// Updates on a triangular-leaning basis exercise all three ways of restoring
// triangular form: symmetric reordering, cyclic re-pairing and row etas.
TEST(BasicluUpdate, AllThreeRestorationsOccurAndStayCorrect) {
  const lu_int m = 60;
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> val(0.5, 1.0);
  std::vector<Column> cols(m);
  for (lu_int j = 0; j < m; j++) {
    cols[j].push_back({j, 2.0 + val(rng)});
    if (j + 1 < m) cols[j].push_back({j + 1, val(rng)});
  }
  Csc b = Csc::from_columns(m, cols);
  Lu lu(m);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  int ok = 0;
  for (int step = 0; step < 400 && ok < 150; step++) {
    const lu_int j = (lu_int)(rng() % m);
    Column col;
    int kind = (int)(rng() % 3);
    if (kind == 0) {
      col = cols[j];  // same pattern, new values
      for (auto& e : col) e.second *= 1.0 + 0.5 * val(rng);
    } else if (kind == 1) {
      lu_int k = (lu_int)(rng() % m);  // entries below and above the diagonal
      col = {{j, 1.0 + val(rng)}, {k, val(rng)}};
      if (k == j) col.pop_back();
    } else {
      lu_int k = (lu_int)(rng() % m);  // no entry in the diagonal row
      if (k == j) continue;
      col = {{k, 1.0 + val(rng)}};
      if (j + 1 < m && k != j + 1) col.push_back({j + 1, val(rng)});
    }
    std::vector<double> a(m, 0.0);
    for (auto& e : col) a[e.first] = e.second;
    std::vector<double> x = lu.solve(a, 'N');
    if (std::fabs(x[j]) < 0.05) continue;
    lu_int status = replace(lu, j, col);
    if (status == BASICLU_UPDATE_LIMIT) {
      cols[j] = col;
      b = Csc::from_columns(m, cols);
      ASSERT_EQ(lu.factorize(b), BASICLU_OK);
      continue;
    }
    ASSERT_EQ(status, BASICLU_OK);
    cols[j] = col;
    b = Csc::from_columns(m, cols);
    expect_solves(lu, b, rng, 1e-9);
    if (HasFailure()) return;
    ok++;
  }
  const double nupd = lu.slot(BASICLU_NUPDATE_ALL);
  const double neta = lu.slot(BASICLU_NFORREST_ALL);
  const double nperm = lu.slot(BASICLU_NPERM_ALL);
  EXPECT_GT(neta, 0.0);
  EXPECT_GT(nperm, 0.0);
  EXPECT_GT(nupd - neta - nperm, 0.0) << "no cyclic re-pairing happened";
}

TEST(BasicluUpdate, UpdateLimitAfterMRowEtas) {
  const lu_int m = 12;
  std::mt19937 rng(5);
  Csc b = lutest::random_matrix(m, 4, 5);
  auto cols = b.columns();
  Lu lu(m);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  lu_int status = BASICLU_OK;
  int steps = 0;
  while (status != BASICLU_UPDATE_LIMIT && steps++ < 2000) {
    const lu_int j = (lu_int)(rng() % m);
    Column col = random_column(m, 6, rng);
    std::vector<double> a(m, 0.0);
    for (auto& e : col) a[e.first] = e.second;
    if (std::fabs(lu.solve(a, 'N')[j]) < 0.1) continue;
    status = replace(lu, j, col);
    if (status == BASICLU_OK) cols[j] = col;
  }
  ASSERT_EQ(status, BASICLU_UPDATE_LIMIT);
  EXPECT_EQ(lu.slot(BASICLU_NFORREST), (double)m);
  // The factors still solve with the basis of the last successful update.
  b = Csc::from_columns(m, cols);
  expect_solves(lu, b, rng, 1e-9);
  // A refactorization starts over.
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  EXPECT_EQ(lu.slot(BASICLU_NFORREST), 0.0);
}

TEST(BasicluUpdate, SingularUpdateLeavesFactorizationUnchanged) {
  const lu_int m = 30;
  std::mt19937 rng(8);
  Csc b = lutest::random_matrix(m, 3, 8);
  auto cols = b.columns();
  Lu lu(m);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  // Replacing position 4 by a copy of column 9 makes the basis singular.
  EXPECT_EQ(replace(lu, 4, cols[9]), BASICLU_SINGULAR_UPDATE);
  expect_solves(lu, b, rng, 1e-9);
  // The next regular update still works.
  Column col = cols[4];
  for (auto& e : col) e.second *= 1.5;
  ASSERT_EQ(replace(lu, 4, col), BASICLU_OK);
  cols[4] = col;
  expect_solves(lu, Csc::from_columns(m, cols), rng, 1e-9);
}

TEST(BasicluUpdate, CallsOutOfOrderAndBadArguments) {
  const lu_int m = 10;
  Csc b = lutest::random_matrix(m, 2, 9);
  Lu lu(m);
  lu_int j = 2;
  double one = 1.0;
  // No factorization yet.
  EXPECT_EQ(basiclu_obj_solve_for_update(&lu.obj, 1, &j, &one, 'N', 1), BASICLU_BAD_CALL);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  // Update without both solves.
  EXPECT_EQ(basiclu_obj_update(&lu.obj, 1.0), BASICLU_BAD_CALL);
  ASSERT_EQ(basiclu_obj_solve_for_update(&lu.obj, 1, &j, &one, 'N', 0), BASICLU_OK);
  EXPECT_EQ(basiclu_obj_update(&lu.obj, 1.0), BASICLU_BAD_CALL);
  lu_int bad = m;
  EXPECT_EQ(basiclu_obj_solve_for_update(&lu.obj, 0, &bad, nullptr, 'T', 0), BASICLU_BAD_ARGUMENT);
  EXPECT_EQ(basiclu_obj_solve_for_update(&lu.obj, 1, &j, nullptr, 'N', 0), BASICLU_NULL_ARGUMENT);
  double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(basiclu_obj_solve_for_update(&lu.obj, 1, &j, &nan, 'N', 0), BASICLU_BAD_ARGUMENT);
  ASSERT_EQ(basiclu_obj_solve_for_update(&lu.obj, 0, &j, nullptr, 'T', 0), BASICLU_OK);
  EXPECT_EQ(basiclu_obj_update(&lu.obj, nan), BASICLU_BAD_ARGUMENT);
  // Exported factors exist only for a fresh factorization.
  std::vector<lu_int> perm(m);
  std::vector<double> twice(b.value.begin() + b.begin[j], b.value.begin() + b.end[j]);
  for (auto& v : twice) v *= 2.0;
  ASSERT_EQ(basiclu_obj_solve_for_update(&lu.obj, b.end[j] - b.begin[j], b.index.data() + b.begin[j],
                                         twice.data(), 'N', 0),
            BASICLU_OK);
  ASSERT_EQ(basiclu_obj_update(&lu.obj, 2.0), BASICLU_OK);
  EXPECT_LT(lu.slot(BASICLU_UPDATE_PIVOT_ERROR), 1e-12);
  EXPECT_EQ(basiclu_obj_get_factors(&lu.obj, perm.data(), nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr),
            BASICLU_BAD_CALL);
}

TEST(BasicluUpdate, TransposedSolveForUpdateGivesRowOfInverse) {
  const lu_int m = 40;
  Csc b = lutest::random_matrix(m, 3, 13);
  Lu lu(m);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  for (lu_int j : {0, 17, 39}) {
    ASSERT_EQ(basiclu_obj_solve_for_update(&lu.obj, 0, &j, nullptr, 'T', 1), BASICLU_OK);
    std::vector<double> y(lu.obj.result_value, lu.obj.result_value + m);
    std::vector<double> e(m, 0.0);
    e[j] = 1.0;
    EXPECT_LT(lutest::rel_residual(b, y, e, true), 1e-12);
  }
}

TEST(BasicluMaxvolume, ExchangesOnlyAboveTolerance) {
  // A = [I | 3I]: every slack column can be exchanged for its scaled copy.
  const lu_int m = 5, ncol = 10;
  std::vector<lu_int> start(ncol + 1), rows(ncol);
  std::vector<double> vals(ncol);
  for (lu_int j = 0; j < ncol; j++) {
    start[j] = j;
    rows[j] = j % m;
    vals[j] = j < m ? 1.0 : 3.0;
  }
  start[ncol] = ncol;
  Lu lu(m);
  std::vector<lu_int> basis{0, 1, 2, 3, 4}, in_basis{1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
  lu_int nex = -1;
  EXPECT_EQ(basiclu_obj_maxvolume(&lu.obj, ncol, start.data(), rows.data(), vals.data(),
                                  basis.data(), 0.9, in_basis.data(), &nex),
            BASICLU_BAD_ARGUMENT);
  EXPECT_EQ(nex, 0);
  EXPECT_EQ(basiclu_obj_maxvolume(&lu.obj, ncol, start.data(), rows.data(), vals.data(),
                                  basis.data(), 4.0, in_basis.data(), &nex),
            BASICLU_OK);
  EXPECT_EQ(nex, 0);
  EXPECT_EQ(basiclu_obj_maxvolume(&lu.obj, ncol, start.data(), rows.data(), vals.data(),
                                  basis.data(), 2.0, in_basis.data(), &nex),
            BASICLU_OK);
  EXPECT_EQ(nex, 5);
  for (lu_int k = 0; k < m; k++) EXPECT_EQ(basis[k], k + m);
}

TEST(BasicluObject, SingularityAccessors) {
  Lu lu(3);
  long n = -1;
  lu_int row, col;
  EXPECT_EQ(basiclu_obj_get_singularity_count(&lu.obj, &n), BASICLU_BAD_OBJECT);
  lu_int rows[2] = {2, 0}, cols[2] = {1, 2};
  basiclu_singularity s{0, 2, rows, cols};
  lu.obj.lu_ptr = &s;
  EXPECT_EQ(basiclu_obj_get_singularity_count(&lu.obj, nullptr), BASICLU_NULL_ARGUMENT);
  ASSERT_EQ(basiclu_obj_get_singularity_count(&lu.obj, &n), BASICLU_OK);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(basiclu_obj_get_singularity_at(&lu.obj, 1, &row, &col), BASICLU_OK);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(basiclu_obj_get_singularity_at(&lu.obj, 2, &row, &col), BASICLU_BAD_ARGUMENT);
  lu_int r2[2], c2[2];
  ASSERT_EQ(basiclu_obj_get_singularity_coordinates(&lu.obj, &n, r2, c2), BASICLU_OK);
  EXPECT_EQ(r2[0], 2);
  EXPECT_EQ(c2[1], 2);
  s.state = 3;
  EXPECT_EQ(basiclu_obj_get_singularity_count(&lu.obj, &n), BASICLU_BAD_CALL);
  s.state = 0;
  s.nsing = 0;
  EXPECT_EQ(basiclu_obj_get_singularity_at(&lu.obj, 0, &row, &col), BASICLU_BAD_CALL);
}

}  // namespace
