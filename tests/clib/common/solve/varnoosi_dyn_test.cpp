// The OSI wrapper routes against the test build of the wrapper (LPs through
// CLP, MIPs through CBC): CBC as type 12 and as type 7 "cbc", CLP chosen by
// name without a MIP solver, the single-getter fallback, and the
// renumbering of the wrapper's basis.
#include "clib/common/varnoosi_dyn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "clib/base/env.h"
#include "clib/base/external_task.h"
#include "clib/base/model.h"
#include "clib/base/relay.h"
#include "clib/base/sol_records.h"

namespace {

std::string data(const std::string &rel) { return std::string(VARNO_TEST_DATA) + "/" + rel; }

void envlog(pVXenv, char *line, void *user) { *static_cast<std::string *>(user) += line; }
void modlog(pVXmodel, char *line, void *user) { *static_cast<std::string *>(user) += line; }

class Osi : public ::testing::Test {
 protected:
  void open(const char *wrapper, int type, const char *name) {
    setenv("LIBVARNOOSI_LIBRARY", wrapper, 1);
    int err = 0;
    env_ = VXcreateEnv(&err);
    VXsetEnvLogfunc(env_, envlog, &log_);
    VXsetEnvIntParameter(env_, VX_IPARAM_LP_PRINTLEVEL, 1);
    rc_ = VXsetXSolverLibrary(env_, type, name);
  }
  void TearDown() override {
    VXdeleteEnv(&env_);
    unsetenv("LIBVARNOOSI_LIBRARY");
    unsetenv("VARNOOSI_TEST_BASIS");
  }
  pVXmodel read(const std::string &rel, int vendor) {
    int err = 0;
    pVXmodel md = VXcreateModel(env_, &err);
    if (VXreadMPSFile(md, data(rel).c_str(), VX_MPS_FREE) != 0 &&
        VXreadMPSFile(md, data(rel).c_str(), VX_MPS_FIXED) != 0) {
      VXdeleteModel(&md);
      return nullptr;
    }
    VXsetModelIntParameter(md, VX_IPARAM_SPLEX_USE_EXTERNAL, vendor);
    return md;
  }
  // Solves a few LPs through the route and checks them against their
  // reference optima and basis positions.
  // With `positions` the basic entries must number their basis positions
  // (the single getters leave the wrapper's own values).
  void lps_relay(int vendor, bool positions = true) {
    const struct {
      const char *file;
      double obj;
    } lps[] = {{"lp/afiro.mps", -464.75314286},
               {"lp/e226.mps", -11.638929066},
               {"lp/scrs8.mps", 904.2969538},
               {"lp/standata.mps", 1257.6995}};
    for (const auto &c : lps) {
      for (int method : {VX_METHOD_PSIMPLEX, VX_METHOD_DSIMPLEX}) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(method));
        pVXmodel md = read(c.file, vendor);
        ASSERT_NE(md, nullptr);
        int st = -1;
        ASSERT_EQ(VXoptimize(md, method, &st), 0);
        EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
        double obj = 0;
        VXgetInfo(md, VX_DINFO_POBJ, &obj);
        EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
        const sol_t *s = md->sol;
        EXPECT_EQ(s->basic_status, VX_STATUS_BASIC_OPTIMAL);
        std::vector<int> basic;
        for (int j = 0; j < md->n_vars; j++)
          if (s->cstatus[j] >= 0) basic.push_back(s->cstatus[j]);
        for (int i = 0; i < md->n_cons; i++)
          if (s->rstatus[i] >= 0) basic.push_back(s->rstatus[i]);
        ASSERT_EQ(static_cast<int>(basic.size()), md->n_cons);
        if (positions) {
          std::sort(basic.begin(), basic.end());
          for (int k = 0; k < md->n_cons; k++) ASSERT_EQ(basic[k], k);
        }
        VXdeleteModel(&md);
      }
    }
  }
  void mips_relay(int vendor) {
    const struct {
      const char *file;
      int status;
      double obj;
    } mips[] = {{"mip/flugpl.mps", 1, 1201500},      {"mip/egout.mps", 1, 568.1007},
                {"mip/lseu.mps", 1, 1120},           {"mip/p01.mps", 1, 263},
                {"mip/gt2.mps", 1, 21166},           {"mip/rgn.mps", 1, 82.19999924},
                {"mip/bell5.mps", 1, 8966406.49152}, {"mip/dcmulti.mps", 1, 188182},
                {"mip/sp150x300d.mps", 1, 69},       {"mip/small_mip.mps", 1, 3.23684210526},
                {"mip/infeasible-mip0.mps", 3, 0},   {"mip/infeasible-mip1.mps", 3, 0},
                {"mip/klein1.mps", 3, 0},            {"mip/vol1.mps", 3, 0}};
    for (const auto &c : mips) {
      SCOPED_TRACE(c.file);
      pVXmodel md = read(c.file, vendor);
      ASSERT_NE(md, nullptr);
      ASSERT_EQ(vxi_relay_solve_mip(md), 0);
      int st = -1;
      double obj = 0;
      VXgetInfo(md, VX_IINFO_MIP_STATUS, &st);
      EXPECT_EQ(st, c.status);
      if (c.status == 1) {
        VXgetInfo(md, VX_DINFO_MIP_OBJ, &obj);
        EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
        // The incumbent came back with the solve.
        ASSERT_NE(md->mipsol, nullptr);
        double value = md->obj_const;
        for (int j = 0; j < md->n_vars; j++) value += md->obj_coef[j] * md->mipsol->x[j];
        EXPECT_NEAR(value, c.obj, 1e-5 * (1 + std::fabs(c.obj)));
      }
      VXdeleteModel(&md);
    }
  }
  pVXenv env_ = nullptr;
  std::string log_;
  int rc_ = -1;
};

TEST_F(Osi, CbcRouteSolvesLpsAndMips) {
  open(VARNOOSI_LIB, 12, nullptr);
  ASSERT_EQ(rc_, 0) << log_;
  EXPECT_NE(log_.find("\nLoaded 'varnoosi' version 1.0.0-test"), std::string::npos) << log_;
  ASSERT_NE(env_->relay, nullptr);
  EXPECT_EQ(env_->relay->vendor, 12);
  EXPECT_NE(env_->relay->solve_mip, nullptr);
  EXPECT_NE(env_->relay->load_mip_start, nullptr);
  lps_relay(12);
  mips_relay(12);
}

TEST_F(Osi, WrapperLinesOrTheProgressTable) {
  open(VARNOOSI_LIB, 12, nullptr);
  ASSERT_EQ(rc_, 0);
  for (int level : {7, 0}) {
    SCOPED_TRACE(level);
    pVXmodel md = read("lp/afiro.mps", 12);
    std::string mlog;
    VXsetModelLogfunc(md, modlog, &mlog);
    VXsetModelIntParameter(md, VX_IPARAM_LP_PRINTLEVEL, 1);
    VXsetModelIntParameter(md, VX_IPARAM_XSOLVER_LOG_LEVEL, level);
    int st = -1;
    ASSERT_EQ(VXoptimize(md, VX_METHOD_DSIMPLEX, &st), 0);
    // The wrapper's line gets the newline every log line here starts with.
    EXPECT_EQ(mlog.find("\nvarnoosi: LP solved") != std::string::npos, level == 7) << mlog;
    EXPECT_EQ(mlog.find("X12F") != std::string::npos, level == 0) << mlog;
    VXdeleteModel(&md);
  }
}

TEST_F(Osi, TypeSevenNamedCbcKeepsItsVendorId) {
  open(VARNOOSI_LIB, 7, "cbc");
  ASSERT_EQ(rc_, 0) << log_;
  EXPECT_EQ(env_->relay->vendor, 7);
  lps_relay(7);
  pVXmodel md = read("mip/p01.mps", 7);
  ASSERT_EQ(vxi_relay_solve_mip(md), 0);
  double obj = 0;
  VXgetInfo(md, VX_DINFO_MIP_OBJ, &obj);
  EXPECT_NEAR(obj, 263, 1e-6);
  VXdeleteModel(&md);
}

TEST_F(Osi, TypeSevenNamedClpHasNoMipSolver) {
  open(VARNOOSI_LIB, 7, "coin-clp");
  ASSERT_EQ(rc_, 0) << log_;
  EXPECT_EQ(env_->relay->solve_mip, nullptr);
  EXPECT_EQ(env_->relay->load_vartype, nullptr);
  lps_relay(7);
  pVXmodel md = read("mip/p01.mps", 7);
  std::string mlog;
  VXsetModelLogfunc(md, modlog, &mlog);
  EXPECT_EQ(vxi_relay_solve_mip(md), VXERR_XSOLVER_FUNC_NOT_INSTALLED);
  EXPECT_NE(mlog.find("\nWarning: External solver '7' does not have a MIP solver registered w/ "
                      "'coin-clp'.\n"),
            std::string::npos)
      << mlog;
  VXdeleteModel(&md);
}

TEST_F(Osi, TypeSevenWithAnUnknownSolverIsRefused) {
  open(VARNOOSI_LIB, 7, "glpk");
  EXPECT_EQ(rc_, VXERR_NOT_SUPPORTED);
  EXPECT_NE(log_.find("\nWarning: Solver library glpk failed to load or does not exist "
                      "(error:2029)."),
            std::string::npos)
      << log_;
}

TEST_F(Osi, WithoutTheOneCallSolutionTheSingleGettersAnswer) {
  open(VARNOOSI_NOSOL2_LIB, 12, nullptr);
  ASSERT_EQ(rc_, 0) << log_;
  lps_relay(12, false);
}

TEST_F(Osi, TheWrappersBasisIsRenumbered) {
  open(VARNOOSI_LIB, 12, nullptr);
  ASSERT_EQ(rc_, 0);
  setenv("VARNOOSI_TEST_BASIS", "1", 1);
  int err = 0;
  pVXmodel md = VXcreateModel(env_, &err);
  // min x0 + x1 + x2 with three rows; the wrapper reports its own statuses.
  double c[3] = {1, 1, 1}, b[3] = {1, 1, 1}, a[3] = {1, 1, 1}, l[3] = {0, 0, 0},
         u[3] = {10, 10, 10};
  int beg[4] = {0, 1, 2, 3}, row[3] = {0, 1, 2};
  ASSERT_EQ(VXloadLPData(md, 3, 3, 1, 0, c, b, "GGG", 3, beg, nullptr, a, row, l, u), 0);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_SPLEX_USE_EXTERNAL, 12), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md, VX_METHOD_PSIMPLEX, &st), 0);
  // The binding numbers the basic entries and keeps the nonbasic codes.
  xsolver_relay_t *r = env_->relay;
  int ms = 0, ps = 0, ds = 0, bs = 0, cs[3] = {}, rs[3] = {};
  double x[3], slk[3], y[3], dj[3], po, dob, pi, di;
  ASSERT_EQ(r->get_solution(md, md->xsolver_task, 0, &ms, &ps, &ds, &bs, cs, rs, x, slk, y, dj,
                            &po, &dob, &pi, &di),
            0);
  EXPECT_EQ(std::vector<int>(cs, cs + 3), (std::vector<int>{0, -1, 1}));
  EXPECT_EQ(std::vector<int>(rs, rs + 3), (std::vector<int>{-2, 2, -1}));
  EXPECT_EQ(bs, VX_STATUS_BASIC_OPTIMAL);  // three basics for three rows
  // The solve's record: a row at its upper bound reads as at its bound.
  const sol_t *s = md->sol;
  EXPECT_EQ(std::vector<int>(s->cstatus, s->cstatus + 3), (std::vector<int>{0, -1, 1}));
  EXPECT_EQ(std::vector<int>(s->rstatus, s->rstatus + 3), (std::vector<int>{-1, 2, -1}));
  VXdeleteModel(&md);
}

}  // namespace
