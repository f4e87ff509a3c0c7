// Sparse LU engine: factorization, exported factors, dense and sparse solves,
// singular bases, memory growth and the refusal of bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "lu/basiclu.h"
#include "lu/lu_internal.h"
#include "lu_test_util.h"

using lutest::Csc;
using lutest::Lu;

namespace {

// Multiplies the exported factors and compares with B permuted.
void expect_factors_reproduce(Lu& lu, const Csc& b, double tol) {
  const lu_int m = b.m;
  const lu_int lnz = lu.islot(BASICLU_LNZ), unz = lu.islot(BASICLU_UNZ);
  std::vector<lu_int> rowperm(m), colperm(m), Lp(m + 1), Li(lnz + m), Up(m + 1), Ui(unz + m);
  std::vector<double> Lx(lnz + m), Ux(unz + m);
  ASSERT_EQ(basiclu_obj_get_factors(&lu.obj, rowperm.data(), colperm.data(), Lp.data(), Li.data(),
                                    Lx.data(), Up.data(), Ui.data(), Ux.data()),
            BASICLU_OK);
  std::vector<double> L(m * m, 0.0), U(m * m, 0.0), B(m * m, 0.0);
  for (lu_int k = 0; k < m; k++) {
    EXPECT_EQ(Li[Lp[k]], k);  // unit diagonal first
    EXPECT_EQ(Lx[Lp[k]], 1.0);
    for (lu_int p = Lp[k]; p < Lp[k + 1]; p++) {
      EXPECT_GE(Li[p], k);
      L[Li[p] * m + k] = Lx[p];
    }
    EXPECT_EQ(Ui[Up[k + 1] - 1], k);  // pivot last
    for (lu_int p = Up[k]; p < Up[k + 1]; p++) {
      EXPECT_LE(Ui[p], k);
      U[Ui[p] * m + k] = Ux[p];
    }
  }
  for (lu_int j = 0; j < m; j++)
    for (lu_int p = b.begin[j]; p < b.end[j]; p++) B[b.index[p] * m + j] = b.value[p];
  for (lu_int i = 0; i < m; i++)
    for (lu_int k = 0; k < m; k++) {
      double s = 0.0;
      for (lu_int t = 0; t < m; t++) s += L[i * m + t] * U[t * m + k];
      EXPECT_NEAR(s, B[rowperm[i] * m + colperm[k]], tol) << "entry " << i << "," << k;
    }
}

TEST(BasicluFactorize, HandCaseHasKnownFactors) {
  // Tridiagonal 3x3: no singletons, a full bump.
  Csc b = Csc::from_dense(3, {4, 1, 0,  //
                              2, 5, 1,  //
                              0, 3, 6});
  Lu lu(3);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  EXPECT_EQ(lu.islot(BASICLU_RANK), 3);
  expect_factors_reproduce(lu, b, 1e-14);
  // The factored matrix has the determinant of B up to sign.
  double det = 1.0;
  for (lu_int j = 0; j < 3; j++) det *= lu.obj.xstore[512 + 2 * 3 + j];
  EXPECT_NEAR(std::fabs(det), 4 * (30 - 3) - 1 * (12 - 0), 1e-12);
}

TEST(BasicluFactorize, PermutationMatrixIsAllSingletons) {
  const lu_int m = 6;
  std::vector<std::vector<std::pair<lu_int, double>>> cols(m);
  lu_int perm[m] = {3, 0, 5, 1, 4, 2};
  for (lu_int j = 0; j < m; j++) cols[j].push_back({perm[j], j % 2 ? -2.0 : 3.0});
  Csc b = Csc::from_columns(m, cols);
  Lu lu(m);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  EXPECT_EQ(lu.islot(BASICLU_RANK), m);
  EXPECT_EQ(lu.islot(BASICLU_BUMP_SIZE), 0);
  EXPECT_EQ(lu.islot(BASICLU_LNZ), 0);
  EXPECT_EQ(lu.islot(BASICLU_UNZ), 0);
  EXPECT_DOUBLE_EQ(lu.slot(BASICLU_CONDEST_L), 1.0);
  EXPECT_DOUBLE_EQ(lu.slot(BASICLU_CONDEST_U), 1.5);  // largest pivot / smallest
  EXPECT_EQ(lu.slot(BASICLU_MIN_ABS_PIVOT), 2.0);
  EXPECT_EQ(lu.slot(BASICLU_MAX_ABS_PIVOT), 3.0);
}

TEST(BasicluFactorize, TriangularMatrixBySingletonOrder) {
  // Lower triangular: column singletons first put everything into U rows of
  // length zero; row singletons first put the multipliers into L.
  Csc b = Csc::from_dense(4, {2, 0, 0, 0,  //
                              1, 3, 0, 0,  //
                              4, 0, 5, 0,  //
                              0, 6, 1, 7});
  for (double order : {1.0, -1.0}) {
    Lu lu(4);
    lu.slot(BASICLU_SINGLETON_ORDER) = order;
    ASSERT_EQ(lu.factorize(b), BASICLU_OK);
    EXPECT_EQ(lu.islot(BASICLU_BUMP_SIZE), 0);
    if (order < 0) {
      EXPECT_EQ(lu.islot(BASICLU_LNZ), 4);
      EXPECT_EQ(lu.islot(BASICLU_UNZ), 0);
    }
    expect_factors_reproduce(lu, b, 1e-14);
  }
}

struct RandomCase {
  lu_int m;
  int per_col;
  bool dominant;
  unsigned seed;
};

class BasicluRandom : public ::testing::TestWithParam<RandomCase> {};

TEST_P(BasicluRandom, DenseAndSparseSolvesHaveSmallResiduals) {
  const RandomCase c = GetParam();
  Csc b = lutest::random_matrix(c.m, c.per_col, c.seed, c.dominant);
  Lu lu(c.m);
  ASSERT_EQ(lu.init_status, BASICLU_OK);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  EXPECT_EQ(lu.islot(BASICLU_RANK), c.m);
  EXPECT_LT(lu.slot(BASICLU_RESIDUAL), 1e-12);
  if (c.m <= 60) expect_factors_reproduce(lu, b, 1e-10);

  std::mt19937 rng(c.seed + 7);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  // Dense right-hand side, then a sparse one with a few entries.
  std::vector<double> dense(c.m), sparse(c.m, 0.0);
  for (auto& v : dense) v = val(rng);
  for (int k = 0; k < 3; k++) sparse[rng() % c.m] = val(rng);
  for (const auto* rhs : {&dense, &sparse}) {
    for (char trans : {'N', 'T'}) {
      lu_int status;
      std::vector<double> x = lu.solve(*rhs, trans, &status);
      ASSERT_EQ(status, BASICLU_OK);
      EXPECT_LT(lutest::rel_residual(b, x, *rhs, trans == 'T'), 1e-9) << trans;
      bool pattern_ok;
      std::vector<double> xs = lu.solve_sparse(*rhs, trans, &status, &pattern_ok);
      ASSERT_EQ(status, BASICLU_OK);
      EXPECT_TRUE(pattern_ok);
      EXPECT_LT(lutest::rel_residual(b, xs, *rhs, trans == 'T'), 1e-9) << trans;
    }
  }
  // The scratch vector is returned to zero by every solve.
  for (lu_int i = 0; i < c.m; i++) ASSERT_EQ(lu.obj.xstore[512 + i], 0.0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BasicluRandom,
                         ::testing::Values(RandomCase{5, 2, true, 1}, RandomCase{40, 3, true, 2},
                                           RandomCase{40, 6, false, 3},
                                           RandomCase{300, 4, true, 4},
                                           RandomCase{300, 3, false, 5},
                                           RandomCase{2000, 5, true, 6},
                                           RandomCase{2000, 2, false, 7},
                                           RandomCase{150, 70, true, 8}));

TEST(BasicluSolve, SparseDensityChoiceGivesSameSolution) {
  Csc b = lutest::random_matrix(200, 4, 11);
  std::vector<double> rhs(200, 0.0);
  rhs[3] = 1.0;
  rhs[150] = -2.0;
  std::vector<double> first;
  for (double density : {0.0, 1.0, 0.05}) {
    Lu lu(200);
    lu.slot(BASICLU_SPARSE_DENSITY) = density;
    ASSERT_EQ(lu.factorize(b), BASICLU_OK);
    for (char trans : {'N', 'T'}) {
      lu_int status;
      bool ok;
      std::vector<double> x = lu.solve_sparse(rhs, trans, &status, &ok);
      ASSERT_EQ(status, BASICLU_OK);
      EXPECT_TRUE(ok);
      std::vector<double> xd = lu.solve(rhs, trans);
      for (lu_int i = 0; i < 200; i++) EXPECT_NEAR(x[i], xd[i], 1e-12);
    }
  }
}

TEST(BasicluSolve, EmptyAndDuplicatedRightHandSides) {
  Csc b = lutest::random_matrix(30, 3, 12);
  Lu lu(30);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  lu_int idx[2] = {4, 4};
  double val[2] = {7.0, 2.0};
  ASSERT_EQ(basiclu_obj_solve_sparse(&lu.obj, 0, idx, val, 'N'), BASICLU_OK);
  EXPECT_EQ(lu.obj.result_nz, 0);
  // The later value of a repeated index replaces the earlier one.
  ASSERT_EQ(basiclu_obj_solve_sparse(&lu.obj, 2, idx, val, 'N'), BASICLU_OK);
  std::vector<double> rhs(30, 0.0);
  rhs[4] = 2.0;
  std::vector<double> x(lu.obj.result_value, lu.obj.result_value + 30);
  EXPECT_LT(lutest::rel_residual(b, x, rhs, false), 1e-12);
}

TEST(BasicluSingular, EmptyColumnIsReplacedByUnitColumn) {
  Csc b = Csc::from_dense(3, {1, 0, 2,  //
                              3, 0, 1,  //
                              0, 0, 4});
  Lu lu(3);
  ASSERT_EQ(lu.factorize(b), BASICLU_SINGULAR);
  EXPECT_EQ(lu.islot(BASICLU_RANK), 2);
  std::vector<lu_int> rowperm(3), colperm(3);
  ASSERT_EQ(basiclu_obj_get_factors(&lu.obj, rowperm.data(), colperm.data(), nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr),
            BASICLU_OK);
  EXPECT_EQ(colperm[2], 1);  // the dependent column is reported last
  EXPECT_EQ(lu.obj.xstore[512 + 2 * 3 + 1], 1.0);
}

TEST(BasicluSingular, DependentColumnsAreReportedWithTheRank) {
  // Column 4 = column 0 + column 2, column 5 = 2 * column 1: rank 4.
  const lu_int m = 6;
  Csc base = lutest::random_matrix(m, 2, 21);
  auto cols = base.columns();
  cols[4].clear();
  cols[5].clear();
  std::vector<double> c4(m, 0.0), c5(m, 0.0);
  for (auto& e : cols[0]) c4[e.first] += e.second;
  for (auto& e : cols[2]) c4[e.first] += e.second;
  for (auto& e : cols[1]) c5[e.first] += 2 * e.second;
  for (lu_int i = 0; i < m; i++) {
    if (c4[i] != 0.0) cols[4].push_back({i, c4[i]});
    if (c5[i] != 0.0) cols[5].push_back({i, c5[i]});
  }
  Csc b = Csc::from_columns(m, cols);
  Lu lu(m);
  lu.slot(BASICLU_ABS_PIVOT_TOLERANCE) = 1e-11;
  ASSERT_EQ(lu.factorize(b), BASICLU_SINGULAR);
  const lu_int rank = lu.islot(BASICLU_RANK);
  EXPECT_EQ(rank, 4);
  std::vector<lu_int> rowperm(m), colperm(m);
  ASSERT_EQ(basiclu_obj_get_factors(&lu.obj, rowperm.data(), colperm.data(), nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr),
            BASICLU_OK);
  // The replaced columns: one of {0, 2, 4} and one of {1, 5}.
  int in_a = 0, in_b = 0;
  for (lu_int k = rank; k < m; k++) {
    lu_int j = colperm[k];
    in_a += (j == 0 || j == 2 || j == 4);
    in_b += (j == 1 || j == 5);
  }
  EXPECT_EQ(in_a, 1);
  EXPECT_EQ(in_b, 1);
  // The factorization is one of B with those columns replaced by unit columns
  // of the rows left without pivot.
  auto fixed = b.columns();
  for (lu_int k = rank; k < m; k++) fixed[colperm[k]] = {{rowperm[k], 1.0}};
  Csc bh = Csc::from_columns(m, fixed);
  std::vector<double> rhs(m, 1.0);
  std::vector<double> x = lu.solve(rhs, 'N');
  EXPECT_LT(lutest::rel_residual(bh, x, rhs, false), 1e-9);
}

TEST(BasicluMemory, GrowthGivesSameFactorsAsAmpleMemory) {
  Csc b = lutest::random_matrix(400, 5, 31, false);
  Lu small(400);
  ASSERT_EQ(small.factorize(b), BASICLU_OK);
  EXPECT_GT(small.slot(BASICLU_LMEM), 400);

  // Raw stores with ample arrays from the start.
  const lu_int m = 400;
  std::vector<lu_int> istore(basiclu_istore_size(m) + 64);
  std::vector<double> xstore(basiclu_xstore_size(m) + 64);
  ASSERT_EQ(basiclu_initialize(m, istore.data(), xstore.data()), BASICLU_OK);
  const lu_int cap = 200000;
  std::vector<lu_int> Li(cap), Ui(cap), Wi(cap);
  std::vector<double> Lx(cap), Ux(cap), Wx(cap);
  xstore[BASICLU_LMEM] = xstore[BASICLU_UMEM] = xstore[BASICLU_WMEM] = cap;
  ASSERT_EQ(basiclu_factorize(istore.data(), xstore.data(), Li.data(), Lx.data(), Ui.data(),
                              Ux.data(), Wi.data(), Wx.data(), b.begin.data(), b.end.data(),
                              b.index.data(), b.value.data(), 0),
            BASICLU_OK);
  EXPECT_EQ(xstore[BASICLU_LNZ], small.slot(BASICLU_LNZ));
  EXPECT_EQ(xstore[BASICLU_UNZ], small.slot(BASICLU_UNZ));
  std::vector<double> rhs(m, 1.0), x1(m), x2(m);
  ASSERT_EQ(basiclu_solve_dense(istore.data(), xstore.data(), Li.data(), Lx.data(), Ui.data(),
                                Ux.data(), Wi.data(), Wx.data(), rhs.data(), x1.data(), 'N'),
            BASICLU_OK);
  x2 = small.solve(rhs, 'N');
  for (lu_int i = 0; i < m; i++) EXPECT_EQ(x1[i], x2[i]);
}

TEST(BasicluMemory, RawStoresReportTheShortfallAndResume) {
  Csc b = lutest::random_matrix(50, 4, 41);
  const lu_int m = 50;
  std::vector<lu_int> istore(basiclu_istore_size(m));
  std::vector<double> xstore(basiclu_xstore_size(m));
  ASSERT_EQ(basiclu_initialize(m, istore.data(), xstore.data()), BASICLU_OK);
  std::vector<lu_int> Li(1), Ui(1), Wi(1);
  std::vector<double> Lx(1), Ux(1), Wx(1);
  lu_int status = basiclu_factorize(istore.data(), xstore.data(), Li.data(), Lx.data(), Ui.data(),
                                    Ux.data(), Wi.data(), Wx.data(), b.begin.data(), b.end.data(),
                                    b.index.data(), b.value.data(), 0);
  ASSERT_EQ(status, BASICLU_NEED_MEMORY);
  EXPECT_EQ(xstore[BASICLU_LMEM_NEEDED], (double)b.index.size());
  int rounds = 0;
  while (status == BASICLU_NEED_MEMORY && rounds++ < 1000) {
    for (auto [need, cap, ix, vx] :
         {std::tuple{BASICLU_LMEM_NEEDED, BASICLU_LMEM, &Li, &Lx},
          std::tuple{BASICLU_UMEM_NEEDED, BASICLU_UMEM, &Ui, &Ux},
          std::tuple{BASICLU_WMEM_NEEDED, BASICLU_WMEM, &Wi, &Wx}}) {
      lu_int req = (lu_int)xstore[need];
      if (req <= 0) continue;
      lu_int n = (lu_int)xstore[cap] + req;
      ix->resize(n);
      vx->resize(n);
      xstore[cap] = n;
    }
    status = basiclu_factorize(istore.data(), xstore.data(), Li.data(), Lx.data(), Ui.data(),
                               Ux.data(), Wi.data(), Wx.data(), b.begin.data(), b.end.data(),
                               b.index.data(), b.value.data(), 1);
  }
  ASSERT_EQ(status, BASICLU_OK);
  // A request is visible only in the call that made it.
  EXPECT_EQ(xstore[BASICLU_LMEM_NEEDED], 0.0);
  std::vector<double> rhs(m, 1.0), x(m);
  ASSERT_EQ(basiclu_solve_dense(istore.data(), xstore.data(), Li.data(), Lx.data(), Ui.data(),
                                Ux.data(), Wi.data(), Wx.data(), rhs.data(), x.data(), 'T'),
            BASICLU_OK);
  EXPECT_LT(lutest::rel_residual(b, x, rhs, true), 1e-12);
}

TEST(BasicluMemory, GrowthBeyondAddressableSizeIsOutOfMemory) {
  Csc b = lutest::random_matrix(100, 5, 51);
  Lu lu(100);
  lu.obj.growth_factor = 1e12;
  EXPECT_EQ(lu.factorize(b), BASICLU_NO_MEMORY);
  // The object stays usable with its old capacities.
  lu.obj.growth_factor = 1.5;
  EXPECT_EQ(lu.factorize(b), BASICLU_OK);
}

TEST(BasicluArguments, BadMatricesAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<lu_int> begin, end, index;
    std::vector<double> value;
  } cases[] = {
      {"nan", {0, 1}, {1, 2}, {0, 1}, {nan, 1.0}},
      {"inf", {0, 1}, {1, 2}, {0, 1}, {1.0, -inf}},
      {"row index m", {0, 1}, {1, 2}, {0, 2}, {1.0, 1.0}},
      {"negative row", {0, 1}, {1, 2}, {-1, 1}, {1.0, 1.0}},
      {"duplicate", {0, 2}, {2, 3}, {0, 0, 1}, {1.0, 2.0, 1.0}},
      {"end before begin", {1, 1}, {0, 2}, {0, 1}, {1.0, 1.0}},
  };
  for (auto& c : cases) {
    Lu lu(2);
    EXPECT_EQ(basiclu_obj_factorize(&lu.obj, c.begin.data(), c.end.data(), c.index.data(),
                                    c.value.data()),
              BASICLU_BAD_ARGUMENT)
        << c.what;
    // No factorization exists afterwards.
    std::vector<double> rhs{1.0, 1.0};
    lu_int status;
    lu.solve(rhs, 'N', &status);
    EXPECT_EQ(status, BASICLU_BAD_CALL) << c.what;
  }
}

TEST(BasicluArguments, MissingAndInvalidArguments) {
  Csc b = lutest::random_matrix(10, 2, 61);
  Lu lu(10);
  std::vector<double> rhs(10, 1.0), x(10);
  EXPECT_EQ(basiclu_obj_solve_dense(&lu.obj, rhs.data(), x.data(), 'N'), BASICLU_BAD_CALL);
  EXPECT_EQ(basiclu_obj_factorize(&lu.obj, nullptr, b.end.data(), b.index.data(), b.value.data()),
            BASICLU_NULL_ARGUMENT);
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  EXPECT_EQ(basiclu_obj_solve_dense(&lu.obj, nullptr, x.data(), 'N'), BASICLU_NULL_ARGUMENT);
  rhs[3] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(basiclu_obj_solve_dense(&lu.obj, rhs.data(), x.data(), 'N'), BASICLU_BAD_ARGUMENT);
  lu_int idx[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  double val[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(basiclu_obj_solve_sparse(&lu.obj, 11, idx, val, 'N'), BASICLU_BAD_ARGUMENT);
  EXPECT_EQ(basiclu_obj_solve_sparse(&lu.obj, -1, idx, val, 'N'), BASICLU_BAD_ARGUMENT);
  lu_int bad = 10;
  EXPECT_EQ(basiclu_obj_solve_sparse(&lu.obj, 1, &bad, val, 'T'), BASICLU_BAD_ARGUMENT);
  val[0] = std::numeric_limits<double>::infinity();
  EXPECT_EQ(basiclu_obj_solve_sparse(&lu.obj, 1, idx, val, 'N'), BASICLU_BAD_ARGUMENT);
  EXPECT_EQ(lu.slot(BASICLU_STATUS), BASICLU_BAD_ARGUMENT);
}

TEST(BasicluArguments, ZeroSizeAndMissingObjects) {
  basiclu_object obj;
  EXPECT_EQ(basiclu_obj_initialize(nullptr, 3), BASICLU_NULL_ARGUMENT);
  EXPECT_EQ(basiclu_obj_initialize(&obj, -1), BASICLU_BAD_ARGUMENT);
  ASSERT_EQ(basiclu_obj_initialize(&obj, 0), BASICLU_OK);
  lu_int z = 0;
  double v = 0;
  EXPECT_EQ(basiclu_obj_factorize(&obj, &z, &z, &z, &v), BASICLU_BAD_OBJECT);
  EXPECT_EQ(basiclu_obj_solve_dense(&obj, &v, &v, 'N'), BASICLU_BAD_OBJECT);
  EXPECT_EQ(basiclu_obj_update(&obj, 1.0), BASICLU_BAD_OBJECT);
  EXPECT_EQ(basiclu_obj_get_dim(&obj), 0);
  basiclu_obj_free(&obj);
  EXPECT_EQ(obj.result_nz, -1);
  EXPECT_EQ(basiclu_obj_factorize(nullptr, &z, &z, &z, &v), BASICLU_BAD_OBJECT);

  std::vector<lu_int> istore(64);
  std::vector<double> xstore(600);
  EXPECT_EQ(basiclu_initialize(0, istore.data(), xstore.data()), BASICLU_BAD_ARGUMENT);
  EXPECT_EQ(basiclu_initialize(1, nullptr, xstore.data()), BASICLU_NULL_ARGUMENT);
}

TEST(BasicluArguments, BadStoreLeavesStoresUntouched) {
  const lu_int m = 3;
  std::vector<lu_int> istore(basiclu_istore_size(m));
  std::vector<double> xstore(basiclu_xstore_size(m));
  ASSERT_EQ(basiclu_initialize(m, istore.data(), xstore.data()), BASICLU_OK);
  xstore[0] = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> before = xstore;
  lu_int z[4] = {0, 0, 0, 0};
  double v[4] = {0, 0, 0, 0};
  EXPECT_EQ(basiclu_factorize(istore.data(), xstore.data(), z, v, z, v, z, v, z, z, z, v, 0),
            BASICLU_BAD_STORE);
  EXPECT_EQ(std::memcmp(before.data(), xstore.data(), sizeof(double) * before.size()), 0);
}

TEST(BasicluArguments, InitialStateOfTheStores) {
  std::vector<lu_int> istore(basiclu_istore_size(1));
  std::vector<double> xstore(basiclu_xstore_size(1));
  ASSERT_EQ(basiclu_initialize(1, istore.data(), xstore.data()), BASICLU_OK);
  EXPECT_EQ(xstore[BASICLU_DIM], 1.0);
  EXPECT_EQ(xstore[BASICLU_NUPDATE], -1.0);
  EXPECT_EQ(xstore[BASICLU_WORK_RATIO], 0.0);
  for (int k : {257, 258, 259, 260}) EXPECT_EQ(xstore[k], -1.0);
  EXPECT_EQ(xstore[262], 1.0);
  EXPECT_EQ(xstore[263], 1.0);
  EXPECT_EQ(xstore[268], 1.0);
  EXPECT_STREQ(basiclu_get_version_string(), "2.2.4");
  EXPECT_STREQ(basiclu_get_githash(), "30f2c71");
}

TEST(BasicluArguments, StoreSlotsAcrossCalls) {
  Csc b = lutest::random_matrix(40, 3, 91);
  Lu lu(40);
  lu.slot(BASICLU_REL_PIVOT_TOLERANCE) = 5.0;  // acts as 1
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  EXPECT_EQ(lu.slot(BASICLU_REL_PIVOT_TOLERANCE), 5.0);
  // A marker near the integer limit is reset (and the marks cleared) on load.
  lu.slot(BASICLU_MARKER_VALUE) = 2147483644.0;
  std::vector<double> rhs(40, 0.0);
  rhs[7] = 1.0;
  lu_int status;
  bool ok;
  std::vector<double> x = lu.solve_sparse(rhs, 'N', &status, &ok);
  ASSERT_EQ(status, BASICLU_OK);
  EXPECT_TRUE(ok);
  EXPECT_LT(lu.slot(BASICLU_MARKER_VALUE), 10.0);
  EXPECT_LT(lutest::rel_residual(b, x, rhs, false), 1e-12);
}

TEST(BasicluMemory, GrowthFactorBelowOneGrowsByTheRequest) {
  Csc b = lutest::random_matrix(60, 4, 95);
  Lu lu(60);
  lu.obj.growth_factor = 0.5;
  ASSERT_EQ(lu.factorize(b), BASICLU_OK);
  // Growth by exactly the request: the last request of L is that of building
  // the factors, 2 (Lnz + m) entries, which the capacity then equals.
  EXPECT_EQ(lu.slot(BASICLU_LMEM), 2.0 * (lu.slot(BASICLU_LNZ) + 60));
  Lu big(60);
  big.obj.growth_factor = 3.0;
  ASSERT_EQ(big.factorize(b), BASICLU_OK);
  EXPECT_GT(big.slot(BASICLU_LMEM), lu.slot(BASICLU_LMEM));
}

// A drop tolerance at or above the absolute pivot tolerance could leave the
// elimination with listed columns that have no acceptable pivot; it is refused.
TEST(BasicluArguments, DropToleranceNotBelowPivotToleranceIsRefused) {
  Csc b = lutest::random_matrix(30, 4, 71);
  for (double drop : {1e-14, 1e-10}) {
    Lu lu(30);
    lu.slot(BASICLU_DROP_TOLERANCE) = drop;
    EXPECT_EQ(lu.factorize(b), BASICLU_BAD_ARGUMENT) << drop;
  }
  struct {
    int slot;
    double value;
  } bad[] = {{BASICLU_ABS_PIVOT_TOLERANCE, std::numeric_limits<double>::quiet_NaN()},
             {BASICLU_DROP_TOLERANCE, std::numeric_limits<double>::infinity()},
             {BASICLU_REL_PIVOT_TOLERANCE, -0.5},
             {BASICLU_LINE_PAD, -3},
             {BASICLU_LINE_STRETCH, std::numeric_limits<double>::quiet_NaN()}};
  for (auto& c : bad) {
    Lu lu(30);
    lu.slot(c.slot) = c.value;
    EXPECT_EQ(lu.factorize(b), BASICLU_BAD_ARGUMENT) << c.slot;
  }
  // Just below the pivot tolerance is fine, and so is a zero pivot tolerance.
  Lu ok(30);
  ok.slot(BASICLU_DROP_TOLERANCE) = 0.5e-14;
  EXPECT_EQ(ok.factorize(b), BASICLU_OK);
  Lu zero(30);
  zero.slot(BASICLU_ABS_PIVOT_TOLERANCE) = 0.0;
  zero.slot(BASICLU_REL_PIVOT_TOLERANCE) = 0.0;
  EXPECT_EQ(zero.factorize(b), BASICLU_OK);
  std::vector<double> rhs(30, 1.0);
  EXPECT_LT(lutest::rel_residual(b, zero.solve(rhs, 'N'), rhs, false), 1e-9);
}

TEST(BasicluInternal, BrokenInvariantIsAStatusNotAnAbort) {
  // A bump needs W memory; stop there, plant an inconsistent pending pivot and
  // resume: the step's invariant check fails and the call returns an error.
  auto cols = lutest::random_matrix(20, 4, 81, false).columns();
  cols[0] = {{0, 1.0}};  // a column singleton, so the singleton phase pivots
  Csc b = Csc::from_columns(20, cols);
  const lu_int m = 20;
  std::vector<lu_int> istore(basiclu_istore_size(m));
  std::vector<double> xstore(basiclu_xstore_size(m));
  ASSERT_EQ(basiclu_initialize(m, istore.data(), xstore.data()), BASICLU_OK);
  const lu_int cap = 100000;
  std::vector<lu_int> Li(cap), Ui(cap), Wi(cap);
  std::vector<double> Lx(cap), Ux(cap), Wx(cap);
  xstore[BASICLU_LMEM] = xstore[BASICLU_UMEM] = cap;
  xstore[BASICLU_WMEM] = (double)b.index.size();
  auto factorize = [&](lu_int resume) {
    return basiclu_factorize(istore.data(), xstore.data(), Li.data(), Lx.data(), Ui.data(),
                             Ux.data(), Wi.data(), Wx.data(), b.begin.data(), b.end.data(),
                             b.index.data(), b.value.data(), resume);
  };
  ASSERT_EQ(factorize(0), BASICLU_NEED_MEMORY);
  ASSERT_EQ(xstore[BASICLU_STAGE], 2.0);
  xstore[BASICLU_WMEM] = cap;
  // A pivot row outside the bump.
  const lu_int rank = (lu_int)xstore[BASICLU_RANK];
  ASSERT_GT(rank, 0);
  lu_int* pinv = istore.data() + 16 * m + 13;
  lu_int pivoted_row = -1;
  for (lu_int i = 0; i < m; i++)
    if (pinv[i] >= 0) pivoted_row = i;
  ASSERT_GE(pivoted_row, 0);
  xstore[BASICLU_PIVOT_ROW] = pivoted_row;
  xstore[BASICLU_PIVOT_COL] = 0;
  EXPECT_EQ(factorize(1), BASICLU_BAD_CALL);
  EXPECT_EQ(xstore[BASICLU_NUPDATE], -1.0);
  // A fresh factorization works again.
  EXPECT_EQ(factorize(0), BASICLU_OK);
  // Resuming a finished factorization is not a valid call.
  EXPECT_EQ(factorize(1), BASICLU_BAD_CALL);
}

}  // namespace
