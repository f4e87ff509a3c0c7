// "djnul" polishing of an optimal basis and the zero-reduced-cost
// dictionaries and list: on LPs with alternative optima the polished answer
// keeps the objective and passes the optimality conditions; refusals leave
// the basis alone; the dictionaries split the variables as described.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../api/solve/lp_cases.h"
#include "../../api/solve/lp_check.h"
#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/simplex_solve.h"
#include "clib/simplex/zero_rc.h"
#include "varno.h"

namespace {

struct Lp {
  const char *name;
  int m, n, sense;
  std::vector<double> c, b;
  std::string rtypes;
  std::vector<int> beg, rows;
  std::vector<double> a, l, u;
  std::string vtypes;
};

// LPs with alternative optima (ties in the costs, degenerate vertices) and
// binary columns.
const Lp kCases[] = {
    // max x0 + x1, x0 + x1 <= 1.5: every split of 1.5 is optimal.
    {"tie2", 1, 2, -1, {1, 1}, {1.5}, "L", {0, 1, 2}, {0, 0}, {1, 1}, {0, 0}, {1, 1}, "BB"},
    // Odd cycle cover: optimum 1.5 at one half each, binaries fractional.
    {"triangle",
     3,
     3,
     1,
     {1, 1, 1},
     {1, 1, 1},
     "GGG",
     {0, 2, 4, 6},
     {0, 2, 0, 1, 1, 2},
     {1, 1, 1, 1, 1, 1},
     {0, 0, 0},
     {1, 1, 1},
     "BBB"},
    // Assignment-like with equal costs, a continuous column with only an
    // upper bound (mirrored) and a zero-cost column: many optima.
    {"ties",
     3,
     6,
     1,
     {2, 2, 2, 2, 1, 0},
     {1, 1, 2.5},
     "EEL",
     {0, 2, 4, 6, 8, 9, 10},
     {0, 2, 0, 2, 1, 2, 1, 2, 2, 2},
     {1, 1, 1, 1, 1, 1, 1, 1, -1, 1},
     {0, 0, 0, 0, -1e30, 0},
     {1, 1, 1, 1, 3, 4},
     "BBBBCC"},
    // Maximization with a G row and a general bound: x0 + 2 x1 + x2 >= 1,
    // x0 + x1 + x2 <= 2.5, max x0 + x1 + x2 (ties along the face).
    {"maxface",
     2,
     3,
     -1,
     {1, 1, 1},
     {1, 2.5},
     "GL",
     {0, 2, 4, 6},
     {0, 1, 0, 1, 0, 1},
     {1, 1, 2, 1, 1, 1},
     {0, 0, 0},
     {1, 1, 5},
     "BBC"},
};

void log_to(pVXmodel, char *text, void *user) { *static_cast<std::string *>(user) += text; }

class Polish : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  // Loads the LP and solves it; the work record stays resident.
  void Solve(const Lp &lp) {
    ASSERT_EQ(VXloadLPData(md_, lp.m, lp.n, lp.sense, 0.0, lp.c.data(), lp.b.data(),
                           lp.rtypes.c_str(), static_cast<int>(lp.a.size()), lp.beg.data(),
                           nullptr, lp.a.data(), lp.rows.data(), lp.l.data(), lp.u.data()),
              0);
    ASSERT_EQ(VXloadVarType(md_, lp.vtypes.c_str()), 0);
    ASSERT_EQ(VXsplexOptimize(md_, VX_METHOD_DSIMPLEX), 0);
    ASSERT_NE(md_->glp, nullptr);
    ASSERT_EQ(md_->glp->xstat, XSTAT_OPT);
    ASSERT_EQ(lpcheck::check_optimal(md_), "");
  }
  double Objective() {
    double v = 0;
    EXPECT_EQ(VXgetObjective(md_, &v), 0);
    return v;
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(Polish, KeepsObjectiveAndOptimality) {
  for (const Lp &lp : kCases) {
    SCOPED_TRACE(lp.name);
    TearDown();
    SetUp();
    Solve(lp);
    glp_t *glp = md_->glp;
    const double before = Objective();
    const int dphase = glp->dphase, stpedg = glp->stpedg;
    const double ilim = glp->ilim;
    std::string log;
    ASSERT_EQ(VXsetModelLogfunc(md_, log_to, &log), 0);
    glp->prtfg = 1;
    // Count the fractional binaries without a branch-and-bound run.
    glp->i_LP_XMODE |= GLP_LPX_SIMPLE_FRAC_CNT;
    ASSERT_EQ(vxi_polish_basis_djnul(glp, md_), 0) << log;
    EXPECT_EQ(glp->xstat, XSTAT_OPT);
    EXPECT_NEAR(Objective(), before, 1e-9 * (1 + std::fabs(before)));
    EXPECT_EQ(lpcheck::check_optimal(md_), "");
    // Settings put back (the pricing choice may be the one the re-optimization
    // of the unscaled record made), dictionaries released, mark cleared.
    EXPECT_EQ(glp->dphase, dphase);
    EXPECT_EQ(glp->stpedg, stpedg);
    EXPECT_EQ(glp->ilim, ilim);
    EXPECT_EQ(glp->djnul_tree, nullptr);
    EXPECT_EQ(glp->xbfrac_tree, nullptr);
    EXPECT_FALSE(glp->state & GLP_IN_POLISH);
    EXPECT_GT(glp->nbincol, 0);
    EXPECT_NE(log.find("Starting to polish optimal basis djnul"), std::string::npos) << log;
    EXPECT_NE(log.find("Finished polishing optimal basis"), std::string::npos) << log;
    // The odd cycle keeps its three halves: no basis with fewer exists.
    if (std::string(lp.name) == "triangle")
      EXPECT_NE(log.find("no improvements (initial: 3) after polishing (3)"), std::string::npos)
          << log;
    // A second polishing of the polished basis changes nothing either.
    ASSERT_EQ(vxi_polish_basis_djnul(glp, md_), 0) << log;
    EXPECT_NEAR(Objective(), before, 1e-9 * (1 + std::fabs(before)));
    EXPECT_EQ(lpcheck::check_optimal(md_), "");
  }
}

TEST_F(Polish, RefusalsLeaveTheBasisAlone) {
  Solve(kCases[0]);
  glp_t *glp = md_->glp;
  const int nt = glp->n + glp->m;
  const std::vector<int> basis(glp->cbas, glp->cbas + nt);
  std::string log;
  ASSERT_EQ(VXsetModelLogfunc(md_, log_to, &log), 0);

  EXPECT_EQ(vxi_polish_basis_djnul(nullptr, md_), VXERR_ILLEGAL_NULL_POINTER);
  glp->albflag = 1;
  EXPECT_EQ(vxi_polish_basis_djnul(glp, md_), VXERR_NOT_SUPPORTED);
  EXPECT_NE(log.find("not supported for models in 'albflag=1' mode"), std::string::npos);
  glp->albflag = 0;
  EXPECT_EQ(std::vector<int>(glp->cbas, glp->cbas + nt), basis);

  // Not optimal: 2009, nothing changed.
  glp->xstat = XSTAT_ITERLIM;
  EXPECT_EQ(vxi_polish_basis_djnul(glp, md_), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(std::vector<int>(glp->cbas, glp->cbas + nt), basis);
  EXPECT_FALSE(glp->state & GLP_IN_POLISH);
  glp->xstat = XSTAT_OPT;

  // Without binary columns.
  TearDown();
  SetUp();
  Lp cont = kCases[0];
  cont.vtypes = "CC";
  Solve(cont);
  glp = md_->glp;
  log.clear();
  ASSERT_EQ(VXsetModelLogfunc(md_, log_to, &log), 0);
  const std::vector<int> basis2(glp->cbas, glp->cbas + nt);
  EXPECT_EQ(vxi_polish_basis_djnul(glp, md_), VXERR_NOT_SUPPORTED);
  EXPECT_NE(log.find("not applicable for models without binary variables"), std::string::npos);
  EXPECT_EQ(std::vector<int>(glp->cbas, glp->cbas + nt), basis2);
}

TEST_F(Polish, DictionariesSplitTheVariables) {
  Solve(kCases[2]);
  glp_t *glp = md_->glp;
  EXPECT_EQ(vxi_init_xb_tree(glp), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(vxi_init_dj_tree(glp), VXERR_INTERNAL_ERROR);
  ASSERT_EQ(vxi_djdicts_create(glp), 0);
  glp->npinf = 0;
  // Binary marks come from the integer marking.
  for (int j = 0; j < 4; j++) glp->colflags[j] |= 0x20;
  ASSERT_EQ(vxi_init_xb_tree(glp), 0);
  EXPECT_EQ(glp->xbint_tree->keys.size() + glp->xbfrac_tree->keys.size(), 4u);
  for (const void *k : glp->xbfrac_tree->keys) {
    const int j = static_cast<int>(static_cast<const int *>(k) - glp->cbas);
    EXPECT_GE(glp->cbas[j], 0) << j;
  }
  ASSERT_EQ(vxi_init_dj_tree(glp), 0);
  const int nt = glp->n + glp->m;
  EXPECT_EQ(static_cast<int>(glp->djnul_tree->keys.size() + glp->djpos_tree->keys.size()), nt);
  // Keys in increasing variable order; the split follows |rdc|.
  int prev = -1;
  for (const void *k : glp->djpos_tree->keys) {
    const int j = vxi_djlist_index(glp, static_cast<const double *>(k));
    EXPECT_GT(j, prev);
    prev = j;
    EXPECT_GT(std::fabs(glp->rdc[j]), glp->ceps * (glp->oscal_ceps ? glp->oscal : 1.0));
  }
  // A second creation empties them.
  ASSERT_EQ(vxi_djdicts_create(glp), 0);
  EXPECT_TRUE(glp->djnul_tree->keys.empty());
  EXPECT_TRUE(glp->xbint_tree->keys.empty());
  vxi_djdicts_free(glp);
  EXPECT_EQ(glp->djpos_tree, nullptr);
}

TEST_F(Polish, ListDisplayOrderAndRejectionLog) {
  Solve(kCases[0]);
  glp_t *glp = md_->glp;
  std::string log;
  ASSERT_EQ(VXsetModelLogfunc(md_, log_to, &log), 0);
  ASSERT_EQ(vxi_djlist_create(glp), 0);
  glp->prtfg = 1;
  glp->colflags[1] |= 0x1;
  glp->nreject = 1;
  int count = -1;
  vxi_calc_djnul(glp, glp->cbas, glp->rdc, &count, 1e-9);
  EXPECT_EQ(glp->nreject, 0);
  EXPECT_NE(log.find("unrejected col 1, total: 0"), std::string::npos) << log;
  // max x0 + x1 with x0 + x1 <= 1.5: the nonbasic one of the two ties.
  ASSERT_EQ(count, 1);
  ASSERT_EQ(glp->djlist->nodes.size(), 1u);
  const int j = vxi_djlist_index(glp, glp->djlist->nodes.front());
  EXPECT_LT(glp->cbas[j], 0);
  log.clear();
  vxi_disp_djnul(glp);
  EXPECT_EQ(log, "\ndjlist[]={" + std::to_string(j) + "," + (j % 20 == 0 ? "\n" : "") +
                     "} //|djlist|=1\n");
  EXPECT_EQ(vxi_sort_djlist(&glp->rdc[2], &glp->rdc[0]), 2);
  EXPECT_EQ(vxi_sort_djlist(&glp->rdc[0], &glp->rdc[1]), -1);
  vxi_free_djdata(glp);
  EXPECT_EQ(glp->djlist, nullptr);
}

}  // namespace

namespace {

// The shipped optimal LPs, their first columns taken as binary: the
// polished answer keeps the reference objective and the optimality
// conditions.
class PolishShipped : public lpcases::ModelTest<lpcases::Case> {};

TEST_P(PolishShipped, KeepsTheReferenceOptimum) {
  const lpcases::Case &c = GetParam();
  ASSERT_EQ(VXreadMPSFile(md_, lpcases::data(c.file).c_str(), 0), 0);
  ASSERT_EQ(VXsplexOptimize(md_, VX_METHOD_DSIMPLEX), 0);
  glp_t *glp = md_->glp;
  ASSERT_NE(glp, nullptr);
  ASSERT_EQ(glp->xstat, XSTAT_OPT);
  const int nbin = glp->n < 5 ? glp->n : 5;
  for (int j = 0; j < nbin; j++) glp->colflags[j] |= 0x20;
  glp->nbincol = nbin;
  glp->state |= GLP_IS_INT_MARKED;
  glp->i_LP_XMODE |= GLP_LPX_SIMPLE_FRAC_CNT;
  ASSERT_EQ(vxi_polish_basis_djnul(glp, md_), 0);
  double obj = 0;
  ASSERT_EQ(VXgetObjective(md_, &obj), 0);
  EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
  EXPECT_EQ(lpcheck::check_optimal(md_), "");
}

std::vector<lpcases::Case> optimal_cases() {
  std::vector<lpcases::Case> v;
  for (const lpcases::Case &c : lpcases::kCases)
    if (c.status == VX_STATUS_BASIC_OPTIMAL) v.push_back(c);
  return v;
}

INSTANTIATE_TEST_SUITE_P(Lp, PolishShipped, ::testing::ValuesIn(optimal_cases()),
                         [](const ::testing::TestParamInfo<lpcases::Case> &info) {
                           std::string s = info.param.file;
                           s = s.substr(s.find('/') + 1);
                           return s.substr(0, s.find('.'));
                         });

}  // namespace
