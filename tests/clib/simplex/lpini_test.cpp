// Building, scaling and releasing the simplex work record.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clib/base/param_blocks.h"
#include "clib/base/profiler.h"
#include "clib/simplex/basis_update.h"
#include "clib/simplex/scaling.h"
#include "clib/simplex/splex_pam.h"
#include "spx_fixture.h"

namespace {

// 3 rows (L, G, E) and 4 columns; column 1 has a stored zero, column 2 is
// empty, column 3 has only an upper bound and is mirrored.
class LpiniTest : public SpxFixture {
 protected:
  void LoadSmall(int sense) {
    Load(3, 4, sense, {1, -2, 0, 3}, {4, 1, 2}, "LGE", {0, 2, 4, 4, 6},
         {1, 2, 0, 3, 1, -1}, {0, 1, 0, 2, 1, 2}, {0, 0, 0, -1e30}, {10, 1e30, 5, 5});
  }
};

TEST_F(LpiniTest, CopiesColumnsBoundsAndLogicals) {
  LoadSmall(1);
  int err = -1;
  glp_t *g = Build(&err);
  ASSERT_NE(g, nullptr) << err;
  EXPECT_EQ(err, 0);  // left as it was
  EXPECT_EQ(g->m, 3);
  EXPECT_EQ(g->n, 4);
  g->nScale = 0;
  // Column 1: the stored zero is dropped.
  EXPECT_EQ(g->col[1].len, 1);
  EXPECT_EQ(g->col[1].ind[0], 2);
  // Column 2: empty.
  EXPECT_EQ(g->col[2].len, 0);
  EXPECT_TRUE(g->colflags[2] & 2);
  // Column 3: mirrored to [-5, inf] with negated entries and cost.
  ASSERT_EQ(g->nflip, 1);
  EXPECT_EQ(g->fliplist[0], 3);
  EXPECT_EQ(g->flipmark[3], 1);
  EXPECT_DOUBLE_EQ(g->clb[3] * (g->cscal ? g->cscal[3] : 1), -5);
  EXPECT_GE(g->cub[3], 1e30);
  EXPECT_LT(g->objv[3], 0);
  // Logicals: row 0 'L' [0, inf] +1, row 1 'G' coefficient -1, row 2 'E' [0,0].
  EXPECT_DOUBLE_EQ(g->col[4].val[0], 1.0);
  EXPECT_DOUBLE_EQ(g->col[5].val[0], -1.0);
  EXPECT_DOUBLE_EQ(g->clb[6], 0.0);
  EXPECT_DOUBLE_EQ(g->cub[6], 0.0);
  EXPECT_GE(g->cub[4], 1e30);
  EXPECT_STREQ(g->rtype, "LGE");
  EXPECT_TRUE(g->state & GLP_ORIGOBJ_INSTALLED);
  EXPECT_NE(g->rg, nullptr);
  EXPECT_EQ(g->xstat, XSTAT_CONT);
  EXPECT_EQ(g->wfact, WFACT_INIT);
  EXPECT_EQ(g->nobasis, 1);
  EXPECT_EQ(g->npinf, -1);
}

TEST_F(LpiniTest, MaximizationIsStoredAsMinimization) {
  model_->splex_pam->scale = 0;
  LoadSmall(-1);
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  EXPECT_DOUBLE_EQ(g->objv[0], -1.0);
  EXPECT_DOUBLE_EQ(g->objv[1], 2.0);
  EXPECT_DOUBLE_EQ(g->objv[3], 3.0);  // negated twice: maximization, then mirroring
}

TEST_F(LpiniTest, FreeRowMarksItsLogicalFree) {
  model_->splex_pam->scale = 0;
  Load(2, 1, 1, {1}, {0, 3}, "NL", {0, 2}, {1, 1}, {0, 1}, {-1e30}, {1e30});
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  EXPECT_LE(g->clb[1], -1e30);
  EXPECT_GE(g->cub[1], 1e30);
  EXPECT_TRUE(g->colflags[1] & 8);
  EXPECT_TRUE(g->colflags[0] & 8);  // structural free column
}

TEST_F(LpiniTest, MaxMergeDefaultsFromFrequencyAndRows) {
  model_->splex_pam->maxmerge = 0;
  model_->splex_pam->refacfrq = 500;
  std::vector<int> beg(2, 0);
  std::vector<double> b(40, 1.0);
  beg[1] = 0;
  Load(40, 1, 1, {1}, b, std::string(40, 'L'), beg, {}, {}, {0}, {1});
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->maxmerge, 8000);
}

TEST_F(LpiniTest, EnabledObjectiveRowAddsRowAndVariable) {
  model_->splex_pam->xmode |= GLP_LPX_ENABLE_OBJROW;
  model_->splex_pam->scale = 0;
  LoadSmall(1);
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->m, 4);
  EXPECT_EQ(g->n, 5);
  for (int j = 0; j < 4; j++) EXPECT_EQ(g->objv[j], 0.0) << j;
  EXPECT_EQ(g->objv[4], 1.0);
  EXPECT_TRUE(g->state & GLP_HAS_OBJROW);
  // Column 0 carries its cost as the last entry, in the objective row.
  EXPECT_EQ(g->col[0].ind[g->col[0].len - 1], 3);
  EXPECT_DOUBLE_EQ(g->col[0].val[g->col[0].len - 1], 1.0);
  EXPECT_EQ(g->col[4].len, 1);
  EXPECT_DOUBLE_EQ(g->col[4].val[0], -1.0);
}

TEST_F(LpiniTest, AllocatedButDisabledObjectiveRowIsRemovedAgain) {
  model_->splex_pam->xmode |= GLP_LPX_ALLOC_OBJROW;
  model_->splex_pam->scale = 0;
  LoadSmall(1);
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->m, 3);
  EXPECT_EQ(g->n, 5);
  EXPECT_FALSE(g->state & GLP_HAS_OBJROW);
  EXPECT_EQ(g->col[0].len, 2);  // only its matrix entries remain counted
  EXPECT_EQ(g->col[1].len, 1);
}

TEST_F(LpiniTest, MirroredRowModeNegatesGreaterRows) {
  model_->splex_pam->oprfree |= GLP_LPZ_FLIP_GE_ROWS;
  model_->splex_pam->scale = 0;
  LoadSmall(1);
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  // Row 1 is 'G': its entries and right-hand side are negated, its logical
  // keeps +1.
  EXPECT_DOUBLE_EQ(g->col[0].val[1], -2.0);
  EXPECT_DOUBLE_EQ(g->rhs[1], -1.0);
  EXPECT_DOUBLE_EQ(g->col[5].val[0], 1.0);
  EXPECT_FALSE(g->state & GLP_ORIGOBJ_INSTALLED);
}

void collect_log(pVXmodel, char *line, void *data) {
  static_cast<std::string *>(data)->append(line);
}

TEST_F(LpiniTest, ScalingStatisticsGoToTheModelLog) {
  std::string log;
  ASSERT_EQ(VXsetModelLogfunc(model_, collect_log, &log), 0);
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_LP_PRINTLEVEL, 6), 0);
  model_->splex_pam->scale = 1;
  LoadSmall(1);
  ASSERT_NE(Build(), nullptr);
  EXPECT_NE(log.find("\nScaling LP data (c,A,b,l,u)..."), std::string::npos);
  EXPECT_NE(log.find("\nAbs. Ranges (Sc):"), std::string::npos);
  EXPECT_NE(log.find("\nMatrix Coef. (A):"), std::string::npos);
  EXPECT_NE(log.find("\nUpper Bounds (u):"), std::string::npos);
  // Without a log level nothing is written by the scaler.
  log.clear();
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_LP_PRINTLEVEL, 0), 0);
  ASSERT_NE(Build(), nullptr);
  EXPECT_EQ(log.find("Scaling"), std::string::npos);
}

TEST_F(LpiniTest, RejectsBadInput) {
  int err = 0;
  EXPECT_EQ(lpini(nullptr, 1, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, &err),
            nullptr);
  EXPECT_EQ(err, 2010);
  double c[1] = {1}, l[1] = {0}, u[1] = {1}, b[1] = {1}, a[1] = {1};
  int beg[2] = {0, 1}, len[1] = {-1}, row[1] = {0};
  err = 0;
  EXPECT_EQ(lpini(model_, 1, 1, 1, c, beg, 0, len, row, a, b, l, u, "L", &err), nullptr);
  EXPECT_EQ(err, 2015);
  int len2[1] = {1}, badrow[1] = {7};
  err = 0;
  EXPECT_EQ(lpini(model_, 1, 1, 1, c, beg, 0, len2, badrow, a, b, l, u, "L", &err), nullptr);
  EXPECT_EQ(err, 2015);
  err = 0;
  EXPECT_EQ(lpini(model_, 1, 1, 1, c, beg, 0, len2, row, a, b, l, u, "X", &err), nullptr);
  EXPECT_EQ(err, 2015);
}

TEST_F(LpiniTest, ReleasesNothingAndPartialRecords) {
  freeglp(nullptr);
  glp_t *g = vxi_glp_calloc();
  ASSERT_NE(g, nullptr);
  g->m = 2;
  g->n = 3;
  g->nonz = 5;
  g->objv = static_cast<double *>(std::malloc(5 * sizeof(double)));
  freeglp(g);  // only what exists is released
}

// Builds and releases of work records are counted in the model's profiler
// counters, and only while profiler bit 0x800 is on.
TEST_F(LpiniTest, BuildsAndReleasesAreCounted) {
  LoadSmall(1);
  ASSERT_EQ(VXIprofNew(model_), 0);
  ASSERT_NE(model_->prof_counters, nullptr);
  const int builds = model_->prof_counters[VXI_COUNTER_LPINI].count;
  const int frees = model_->prof_counters[VXI_COUNTER_FREEGLP].count;
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_PROFILER_LEVEL, 0x400), 0);
  ASSERT_NE(Build(), nullptr);
  freeglp(glp_);
  glp_ = nullptr;
  EXPECT_EQ(model_->prof_counters[VXI_COUNTER_LPINI].count, builds);
  EXPECT_EQ(model_->prof_counters[VXI_COUNTER_FREEGLP].count, frees);
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_PROFILER_LEVEL, 0x800), 0);
  ASSERT_NE(Build(), nullptr);
  ASSERT_NE(Build(), nullptr);  // releases the first record
  freeglp(glp_);
  glp_ = nullptr;
  EXPECT_EQ(model_->prof_counters[VXI_COUNTER_LPINI].count, builds + 2);
  EXPECT_EQ(model_->prof_counters[VXI_COUNTER_FREEGLP].count, frees + 2);
  // A release without a model or without counters counts nothing.
  glp_t *g = vxi_glp_calloc();
  ASSERT_NE(g, nullptr);
  freeglp(g);
  EXPECT_EQ(model_->prof_counters[VXI_COUNTER_FREEGLP].count, frees + 2);
}

// Releasing the saved copies keeps a record that still solves from its
// basis; a restore without a saved basis is refused instead of crashing.
TEST_F(LpiniTest, ReleasingSavedCopiesKeepsTheRecord) {
  freeold(nullptr);
  LoadSmall(1);
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  const int nt = g->n + g->m;
  double *copies[] = {g->dnorm0 = static_cast<double *>(std::calloc(g->m, sizeof(double))),
                      g->cycc0 = static_cast<double *>(std::calloc(nt, sizeof(double)))};
  for (double *c : copies) ASSERT_NE(c, nullptr);
  g->bestbas.cbas = static_cast<int *>(std::calloc(nt, sizeof(int)));
  g->bestbas.len = nt;
  g->has_bestbas = 1;
  freeold(g);
  EXPECT_EQ(g->dnorm0, nullptr);
  EXPECT_EQ(g->cycc0, nullptr);
  EXPECT_EQ(g->bestbas.cbas, nullptr);
  EXPECT_EQ(g->has_bestbas, 0);
  EXPECT_EQ(vxi_restore_bestbas(g), 3);
  EXPECT_NE(g->cbas, nullptr);
  EXPECT_NE(g->objv, nullptr);
  freeold(g);  // twice is harmless
}

bool is_power_of_two(double x) {
  int e;
  double f = std::frexp(x, &e);
  return f == 0.5;
}

// Scaling modes over a test model: entries of the record equal the model's
// entries times the row and column factors; the hybrid scaler gives powers
// of two and leaves column (or row) magnitudes in [1, 2].
struct ScaleCase {
  const char *file;
  int mode;
  bool geo;
};

class ScalingTest : public SpxFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalingTest, ScaledMatrixMatchesModelTimesFactors) {
  const ScaleCase &sc = GetParam();
  ASSERT_TRUE(ReadMps(sc.file));
  model_->splex_pam->scale = sc.mode;
  if (sc.geo) model_->splex_pam->xmode |= GLP_LPX_USE_GEOSCAL;
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  const VXmodel *m = model_;
  const int n = m->n_vars;
  EXPECT_EQ(g->n, n);
  bool scaled = sc.mode != 0;
  EXPECT_EQ((g->state & GLP_IS_SCALED) != 0, scaled);
  double maxerr = 0;
  for (int j = 0; j < n; j++) {
    double cs = scaled ? g->cscal[j] : 1.0;
    double sign = g->flipmark[j] ? -1.0 : 1.0;
    int k = 0;
    int len = m->a_len ? m->a_len[j] : m->a_beg[j + 1] - m->a_beg[j];
    for (int q = m->a_beg[j]; q < m->a_beg[j] + len; q++) {
      if (m->a_coef[q] == 0.0) continue;
      int i = m->a_row[q];
      double rs = scaled ? g->rscal[i] : 1.0;
      ASSERT_LT(k, g->col[j].len);
      EXPECT_EQ(g->col[j].ind[k], i);
      double want = sign * m->a_coef[q] * rs * cs;
      maxerr = std::fmax(maxerr, std::fabs(g->col[j].val[k] - want) / (1 + std::fabs(want)));
      k++;
    }
    EXPECT_EQ(k, g->col[j].len);
    // Costs carry the column scale and the objective scale.
    double c = m->obj_coef[j] * (m->obj_sense == -1 ? -1 : 1) * sign * cs * g->oscal;
    EXPECT_NEAR(g->objv[j], c, 1e-9 * (1 + std::fabs(c)));
  }
  EXPECT_LT(maxerr, 1e-12);
  if (!scaled) return;
  EXPECT_GE(g->rsmean, 0);
  if (!sc.geo) {
    for (int i = 0; i < g->m; i++) EXPECT_TRUE(is_power_of_two(g->rscal[i])) << i;
    for (int j = 0; j < n; j++) EXPECT_TRUE(is_power_of_two(g->cscal[j])) << j;
    if (sc.mode == 2)
      for (int j = 0; j < n; j++) EXPECT_EQ(g->cscal[j], 1.0);
    if (sc.mode == 3)
      for (int i = 0; i < g->m; i++) EXPECT_EQ(g->rscal[i], 1.0);
    if (sc.mode == 1 || sc.mode == 3) {
      for (int j = 0; j < n; j++) {
        double mx = 0;
        for (int k = 0; k < g->col[j].len; k++) mx = std::fmax(mx, std::fabs(g->col[j].val[k]));
        if (g->col[j].len > 0) {
          EXPECT_GE(mx, 1.0) << j;
          EXPECT_LE(mx, 2.0) << j;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ScalingTest,
                         ::testing::Values(ScaleCase{"afiro.mps", 0, false},
                                           ScaleCase{"afiro.mps", 1, false},
                                           ScaleCase{"afiro.mps", 2, false},
                                           ScaleCase{"afiro.mps", 3, false},
                                           ScaleCase{"afiro.mps", 1, true},
                                           ScaleCase{"adlittle.mps", 1, false},
                                           ScaleCase{"israel.mps", 1, false},
                                           ScaleCase{"israel.mps", 1, true},
                                           ScaleCase{"e226.mps", 2, false},
                                           ScaleCase{"e226.mps", -1, false}));

TEST(ScalingFactors, BalanceAndEquilibrationRounding) {
  struct {
    double in, bal;
  } bal[] = {{20, 0.25}, {16, 0.5}, {4, 1}, {0.2, 4}, {0, 1}, {1, 1}};
  for (auto &c : bal) EXPECT_EQ(vxi_scal_balance_factor(c.in), c.bal) << c.in;
  struct {
    double in, eq;
  } eq[] = {{3, 0.5}, {0.3, 4}, {2, 1}, {0, 1}, {1000, 1.0 / 512}};
  for (auto &c : eq) EXPECT_EQ(vxi_scal_equil_factor(c.in), c.eq) << c.in;
}

TEST_F(LpiniTest, ObjectiveScaleChoices) {
  // Single-row models whose costs fix the objective factor of the scaler.
  struct {
    std::vector<double> c;
    double oscal;
  } cases[] = {{{3, 3}, 0.5}, {{0.3, 0.3}, 4}, {{1000, 1}, 1.0 / 512}, {{1e4, 1}, 1}};
  for (auto &cs : cases) {
    TearDown();
    SetUp();
    model_->splex_pam->scale = 2;  // rows only: columns keep their costs
    Load(1, 2, 1, cs.c, {1}, "L", {0, 1, 2}, {1, 1}, {0, 0}, {0, 0}, {1, 1});
    glp_t *g = Build();
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->oscal, cs.oscal) << cs.c[0];
  }
}

TEST_F(LpiniTest, ScaleObjOffKeepsObjectiveScale) {
  model_->splex_pam->oprfree &= ~GLP_LPZ_SCALE_OBJ;
  model_->splex_pam->scale = 1;
  Load(1, 2, 1, {300, 300}, {1}, "L", {0, 1, 2}, {1, 1}, {0, 0}, {0, 0}, {1, 1});
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->oscal, 1.0);
}

TEST_F(LpiniTest, WideCostRangeRescalesByGeometricMean) {
  // One cost of 1e-5 and nine of 1e8: the scaler asks for the rescaling and
  // the driver raises oscal until 1e-5 * oscal >= 1e-6.
  std::vector<double> c(10, 1e8);
  c[0] = 1e-5;
  std::vector<int> beg(11);
  std::vector<double> a(10, 1.0), l(10, 0), u(10, 1);
  std::vector<int> rows(10, 0);
  for (int j = 0; j <= 10; j++) beg[j] = j;
  model_->splex_pam->scale = 2;
  Load(1, 10, 1, c, {1}, "L", beg, a, rows, l, u);
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  EXPECT_NEAR(g->oscal, 0.2, 0.05);
  EXPECT_GE(1e-5 * g->oscal, 1e-6 * (1 - 1e-12));
  EXPECT_NEAR(g->sminoc, 1e-5 * g->oscal, 1e-15);
}

TEST(CurtisReid, AllOnesNeedNoIteration) {
  int colbeg[3] = {0, 2, 4}, rowind[4] = {0, 1, 0, 1};
  double val[4] = {1, 1, 1, 1}, rs[2], cs[2];
  int rowbeg[3] = {0, 2, 4}, colind[4] = {0, 1, 0, 1};
  EXPECT_EQ(cr_scaler(colbeg, rowind, val, rowbeg, colind, nullptr, 2, 2, rs, cs), 0);
  for (double f : rs) EXPECT_EQ(f, 1.0);
  for (double f : cs) EXPECT_EQ(f, 1.0);
}

TEST(CurtisReid, RankOnePatternScalesToOnes) {
  // |a_ij| = u_i v_j, every entry present.
  const int m = 3, n = 4;
  double u[m] = {1e3, 2, 1e-2}, v[n] = {5, 1e-4, 30, 1};
  std::vector<int> colbeg(n + 1), rowind, rowbeg(m + 1), colind;
  std::vector<double> val;
  for (int j = 0; j < n; j++) {
    colbeg[j] = static_cast<int>(val.size());
    for (int i = 0; i < m; i++) {
      rowind.push_back(i);
      val.push_back((i + j) % 2 ? -u[i] * v[j] : u[i] * v[j]);
    }
  }
  colbeg[n] = static_cast<int>(val.size());
  for (int i = 0; i <= m; i++) rowbeg[i] = i * n;
  for (int i = 0; i < m; i++)
    for (int j = 0; j < n; j++) colind.push_back(j);
  double rs[m], cs[n];
  cr_scaler(colbeg.data(), rowind.data(), val.data(), rowbeg.data(), colind.data(), nullptr, m, n,
            rs, cs);
  for (int j = 0; j < n; j++)
    for (int k = colbeg[j]; k < colbeg[j + 1]; k++)
      EXPECT_NEAR(std::fabs(val[k]) * rs[rowind[k]] * cs[j], 1.0, 1e-3);
  std::vector<double> zero_r(m, 0.0), zero_c(n, 0.0);
  EXPECT_DOUBLE_EQ(cr_scaler_m2(colbeg.data(), rowind.data(), val.data(), nullptr, n,
                                zero_r.data(), zero_c.data()),
                   cr_scaler_factor(colbeg.data(), nullptr, val.data(), nullptr, n));
}

}  // namespace
