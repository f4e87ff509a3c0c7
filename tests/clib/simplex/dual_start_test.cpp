// Start basis of the dual simplex: the crash brings column singletons into
// equality rows and free singletons into their rows (so that these models
// need no iteration at all), a given basis is announced, an inconsistent one
// is replaced by the slack basis with a warning, the pre-perturbation follows
// the umode bit and is traced at the detailed level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/simplex_solve.h"
#include "varno.h"

namespace {

const double kInf = 1e30;

void collect(pVXmodel, char *line, void *data) { *static_cast<std::string *>(data) += line; }

class DualStart : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnvProdCodeMask(&err, 0x80000);
    ASSERT_NE(env_, nullptr);
    md_ = VXcreateModel(env_, &err);
    ASSERT_NE(md_, nullptr);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  // Solves with the dual simplex and the trace at level prtfg.
  void solve(int prtfg, double expect_obj) {
    ASSERT_EQ(VXsetModelLogfunc(md_, collect, &log_), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_PRTFG, prtfg), 0);
    int st = -1;
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
    ASSERT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
    double obj = 0;
    ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &obj), 0);
    EXPECT_NEAR(obj, expect_obj, 1e-9);
  }
  int iterations() {
    int it = -1;
    EXPECT_EQ(VXgetInfo(md_, VX_IINFO_SIM_ITER, &it), 0);
    return it;
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  std::string log_;
};

TEST_F(DualStart, CrashPutsTheCheapSingletonIntoTheEqualityRow) {
  // min x0 + 2 x1  s.t.  x0 + x1 = 4,  x >= 0: x0 enters the row (its
  // multiplier keeps x1 dual feasible), which is optimal at once.
  double c[2] = {1, 2}, b[1] = {4}, a[2] = {1, 1};
  int beg[3] = {0, 1, 2}, row[2] = {0, 0};
  double l[2] = {0, 0}, u[2] = {kInf, kInf};
  ASSERT_EQ(VXloadLPData(md_, 1, 2, VX_MIN, 0.0, c, b, "E", 2, beg, nullptr, a, row, l, u), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_SCALE, 0), 0);
  solve(1, 4.0);
  EXPECT_EQ(iterations(), 0);
  EXPECT_NE(log_.find("\nCrashing an initial dual basis.."), std::string::npos) << log_;
  double x[2];
  ASSERT_EQ(VXgetPrimalSolution(md_, x), 0);
  EXPECT_NEAR(x[0], 4.0, 1e-12);
  EXPECT_NEAR(x[1], 0.0, 1e-12);
}

TEST_F(DualStart, CrashPivotsInFreeSingletons) {
  // min x0  s.t.  x0 + y >= 2,  x0 <= 5,  x0 >= 0, y free (only in row 0).
  double c[2] = {1, 0}, b[2] = {2, 5}, a[3] = {1, 1, 1};
  int beg[3] = {0, 2, 3}, row[3] = {0, 1, 0};
  double l[2] = {0, -kInf}, u[2] = {kInf, kInf};
  ASSERT_EQ(VXloadLPData(md_, 2, 2, VX_MIN, 0.0, c, b, "GL", 3, beg, nullptr, a, row, l, u), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_SCALE, 0), 0);
  solve(1, 0.0);
  EXPECT_EQ(iterations(), 0);
  EXPECT_NE(log_.find("\nPivoting in 1 superbasic columns."), std::string::npos) << log_;
  int cb[2] = {-9, -9}, rb[2] = {-9, -9};
  ASSERT_EQ(VXgetBasis(md_, cb, rb), 0);
  EXPECT_GE(cb[1], 0) << "the free singleton is basic";
}

TEST_F(DualStart, GivenBasisIsAnnouncedAndAnInconsistentOneReplaced) {
  std::string path = std::string(VARNO_TEST_DATA) + "/lp/afiro.mps";
  ASSERT_EQ(VXreadMPSFile(md_, path.c_str(), VX_MPS_FREE), 0);
  solve(0, -464.753142857142);
  EXPECT_EQ(log_.find("dual basis"), std::string::npos) << "no trace at level 0";
  glp_t *glp = md_->glp;
  ASSERT_NE(glp, nullptr);
  glp->prtfg = 1;
  log_.clear();
  ASSERT_EQ(VXsplexReoptimize(md_, VX_METHOD_DSIMPLEX), 0);
  EXPECT_NE(log_.find("\n(D) Setting specified basis (B) as initial basis (bhash=0)."),
            std::string::npos)
      << log_;
  // Make one basic variable nonbasic: the header no longer has m basics.
  int j = 0;
  while (glp->cbas[j] < 0) j++;
  glp->cbas[j] = -1;
  log_.clear();
  ASSERT_EQ(VXsplexReoptimize(md_, VX_METHOD_DSIMPLEX), 0);
  const std::string warn = "\nWARNING: dsetbas purging invalid initial basis, k2=" +
                           std::to_string(glp->m - 1) + ", m=" + std::to_string(glp->m) +
                           ", #calls=-1";
  EXPECT_NE(log_.find(warn), std::string::npos) << log_;
  EXPECT_NE(log_.find("\nWARNING: and reverting back to identity matrix"), std::string::npos);
  double obj = 0;
  ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &obj), 0);
  EXPECT_NEAR(obj, -464.753142857142, 1e-6);
}

TEST_F(DualStart, PrePerturbationFollowsTheUmodeBit) {
  // Dual feasible from the slack basis: min x0 + x1 s.t. x0 + x1 >= 2,
  // x0 + 2 x1 >= 3, x >= 0 (optimum 2 at (1, 1)).
  double c[2] = {1, 1}, b[2] = {2, 3}, a[4] = {1, 1, 1, 2};
  int beg[3] = {0, 2, 4}, row[4] = {0, 1, 0, 1};
  double l[2] = {0, 0}, u[2] = {kInf, kInf};
  ASSERT_EQ(VXloadLPData(md_, 2, 2, VX_MIN, 0.0, c, b, "GG", 4, beg, nullptr, a, row, l, u), 0);
  solve(1, 2.0);
  EXPECT_EQ(log_.find("\nDual pre-perturbation..."), std::string::npos) << "level 1: no trace";
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
  log_.clear();
  solve(2, 2.0);
  EXPECT_NE(log_.find("\nDual pre-perturbation..."), std::string::npos) << log_;
  // Without the pre-perturbation bit of the umode the costs stay as they are.
  int umode = 0;
  ASSERT_EQ(VXgetModelIntParameter(md_, VX_IPARAM_LP_UMODE, &umode), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_UMODE, umode & ~0x8), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
  log_.clear();
  solve(2, 2.0);
  EXPECT_EQ(log_.find("\nDual pre-perturbation..."), std::string::npos) << log_;
  // The objective pre-perturbation variant reaches the same optimum.
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_UMODE, umode | 0x100), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
  log_.clear();
  solve(2, 2.0);
  EXPECT_NE(log_.find("\nDual pre-perturbation..."), std::string::npos) << log_;
}

TEST_F(DualStart, PassIsFramedByItsEntryAndVerdictLines) {
  std::string path = std::string(VARNO_TEST_DATA) + "/lp/afiro.mps";
  ASSERT_EQ(VXreadMPSFile(md_, path.c_str(), VX_MPS_FREE), 0);
  // Level 3 makes the entry line reproducible.
  solve(3, -464.753142857142);
  const std::string entry = "\nEntering dual simplex.  (LP=0, m=27, n=32, nonz=";
  const size_t at = log_.find(entry);
  ASSERT_NE(at, std::string::npos) << log_;
  EXPECT_NE(log_.find("time:-99, tlim:-99, ilim:", at), std::string::npos) << log_;
  const size_t verdict = log_.find(":XSTAT_OPT (cur:1), lustat=");
  ASSERT_NE(verdict, std::string::npos) << log_;
  EXPECT_GT(verdict, at);
  EXPECT_NE(log_.find("file=dsimplex(", verdict), std::string::npos);
  EXPECT_NE(log_.find("(PF)(DF)", verdict), std::string::npos);
  // A warm re-solve re-enters.
  log_.clear();
  ASSERT_EQ(VXsplexReoptimize(md_, VX_METHOD_DSIMPLEX), 0);
  EXPECT_NE(log_.find("\nReentering dual simplex.  (LP="), std::string::npos) << log_;
}

}  // namespace
