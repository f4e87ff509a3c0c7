// Barrier and conic solve through a MOSEK task, against the MOSEK
// stand-in: statuses and basis of linear programs, interior solutions,
// quadratic models, the convexity-check exit and the task export.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/mosek/mosek_conn.h"
#include "clib/simplex/splex_pam.h"

namespace {

struct Standin {
  void *lib = dlopen(MSK_STANDIN_LIB, RTLD_NOW | RTLD_LOCAL);
  template <typename F>
  F fn(const char *name) {
    return reinterpret_cast<F>(dlsym(lib, name));
  }
  std::string log() { return fn<const char *(*)()>("standin_msk_log")(); }
  void respond(const char *f, int r) { fn<void (*)(const char *, int)>("standin_msk_respond")(f, r); }
  void solution(int solsta, const int *skc, const int *skx, const double *xx) {
    fn<void (*)(int, int, int, int, int, const int *, const int *, const double *,
                const double *, const double *, const double *, const double *, const int *,
                double, double)>("standin_msk_solution")(1, 1, solsta, 2, 2, skc, skx, nullptr,
                                                           xx, nullptr, nullptr, nullptr,
                                                           nullptr, 3, 3);
  }
  ~Standin() {
    if (lib) dlclose(lib);
  }
};

bool has(const std::string &log, const std::string &s) { return log.find(s) != std::string::npos; }

class MosekOptimize : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(si_.lib, nullptr);
    si_.fn<void (*)()>("standin_msk_reset")();
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(VXsetXSolverLibrary(env_, 1, MSK_STANDIN_LIB), 0);
    md_ = VXcreateModel(env_, &err);
    // min x0 + 2 x1 s.t. x0 + x1 >= 1, x0 - x1 <= 3, x >= 0.
    const double c[] = {1, 2}, b[] = {1, 3}, a[] = {1, 1, 1, -1}, l[] = {0, 0},
                 u[] = {1e30, 1e30};
    const int beg[] = {0, 2, 4}, len[] = {2, 2}, row[] = {0, 1, 0, 1};
    ASSERT_EQ(VXloadLPData(md_, 2, 2, 1, 0, c, b, "GL", 4, beg, len, a, row, l, u), 0);
    si_.fn<void (*)()>("standin_msk_clear_log")();
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  void optimal() { si_.solution(1, skc_, skx_, xx_); }
  // x0 = 1 basic, x1 at its lower bound; row 0 at its bound, row 1 basic.
  const int skc_[2] = {3, 1}, skx_[2] = {1, 3};
  const double xx_[2] = {1, 0};
  Standin si_;
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(MosekOptimize, LinearProgramGetsStatusesAndALoadedBasis) {
  optimal();
  ASSERT_EQ(MOSEKoptimize(md_, 0, 0), 0) << si_.log();
  sol_t *s = md_->sol;
  EXPECT_EQ(s->model_status, 2);
  EXPECT_EQ(s->basic_status, 2);
  EXPECT_EQ(s->ipm_status, 1);
  EXPECT_EQ(s->primal_status, 2);
  EXPECT_DOUBLE_EQ(s->x[0], 1);
  EXPECT_DOUBLE_EQ(s->sim_iter, 9);  // long items 4 and 5
  int cst[2], rst[2];
  ASSERT_EQ(VXgetBasis(md_, cst, rst), 0);
  EXPECT_GE(cst[0], 0);
  EXPECT_EQ(cst[1], VX_BASTYPE_ATLO);
  EXPECT_EQ(rst[0], VX_BASTYPE_ATLO);
  EXPECT_GE(rst[1], 0);
  const std::string log = si_.log();
  EXPECT_TRUE(has(log, "MSK_IPAR_INTPNT_BASIS 1")) << log;
  EXPECT_TRUE(has(log, "MSK_IPAR_OPTIMIZER 2")) << log;
  EXPECT_TRUE(has(log, "MSK_deletetask")) << log;
  EXPECT_EQ(md_->msk_task, nullptr);
  EXPECT_EQ(md_->msk_state, 0);
}

TEST_F(MosekOptimize, InteriorSolutionKeepsNoBasis) {
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_IPMSOL, 1), 0);
  optimal();
  ASSERT_EQ(MOSEKoptimize(md_, 0, 0), 0);
  EXPECT_EQ(md_->sol->model_status, 1);
  EXPECT_EQ(md_->sol->basic_status, 13);
  EXPECT_EQ(md_->sol->ipm_status, 13);
  EXPECT_TRUE(has(si_.log(), "MSK_IPAR_INTPNT_BASIS 0")) << si_.log();
}

TEST_F(MosekOptimize, QuadraticObjectiveIsPassedAndSolvedAsInterior) {
  const int qrow[] = {-1}, q1[] = {0}, q2[] = {0};
  const double qv[] = {2};
  ASSERT_EQ(VXloadQCData(md_, 1, qrow, q1, q2, qv), 0);
  optimal();
  ASSERT_EQ(MOSEKoptimize(md_, 0, 0), 0);
  EXPECT_EQ(md_->sol->model_status, 1);
  EXPECT_EQ(md_->sol->basic_status, 13);
  EXPECT_EQ(md_->sol->ipm_status, 13);
  EXPECT_TRUE(has(si_.log(), "MSK_putmaxnumqnz 1\nMSK_putqobj 1 0 0 2")) << si_.log();
}

TEST_F(MosekOptimize, NegativeConvexityCheckSolvesNothing) {
  md_->splex_pam->ipmchkconvex = -1;
  ASSERT_EQ(MOSEKoptimize(md_, 0, 0), 0);
  const std::string log = si_.log();
  EXPECT_TRUE(has(log, "MSK_maketask 2 2 env")) << log;
  EXPECT_FALSE(has(log, "MSK_optimize")) << log;
  EXPECT_TRUE(has(log, "MSK_deletetask")) << log;
}

TEST_F(MosekOptimize, ExportWritesTheTaskAndItsOpfCopy) {
  md_->task_file = strdup("out.task");
  optimal();
  ASSERT_EQ(MOSEKoptimize(md_, 0, 0), 0);
  EXPECT_TRUE(has(si_.log(), "MSK_writedata out.task\nMSK_writedata out.opf\n")) << si_.log();
}

TEST_F(MosekOptimize, ResponsesStopOrContinue) {
  // A stall still reads the solution and reports 2019 unless the status
  // clears it; an optimal status clears it.
  si_.respond("MSK_optimize", 100006);
  optimal();
  EXPECT_EQ(MOSEKoptimize(md_, 0, 0), 0);
  EXPECT_EQ(md_->sol->model_status, 2);
  si_.respond("MSK_optimize", 100006);
  si_.solution(2, skc_, skx_, xx_);
  md_->last_error = 0;
  EXPECT_EQ(MOSEKoptimize(md_, 0, 0), 2019);
  EXPECT_EQ(md_->sol->primal_status, 5);
  // Iteration limit: ends with its code and reads no solution.
  si_.respond("MSK_optimize", 100000);
  md_->last_error = 0;
  EXPECT_EQ(MOSEKoptimize(md_, 0, 0), 2016);
  // A failure the map does not list is still a failure.
  si_.respond("MSK_optimize", 1200);
  EXPECT_EQ(MOSEKoptimize(md_, 0, 0), VXERR_INTERNAL_ERROR);
}

// Callback information at the barrier locations: from the live task while
// a solve runs, from the solution record once the results are stored.
TEST_F(MosekOptimize, CallbackInformationAtBarrierLocations) {
  optimal();
  ASSERT_EQ(MOSEKoptimize(md_, 0, 0), 0);
  md_->sol->bar_iter = 4;
  md_->sol->pobj = 7.5;
  md_->msk_state = 2;
  double d = 0;
  int it = 0;
  EXPECT_EQ(VXgetCallbackInfo(md_, VXLOC_BARRIER, VX_DINFO_POBJ, &d), 0);
  EXPECT_DOUBLE_EQ(d, 7.5);
  EXPECT_EQ(VXgetCallbackInfo(md_, VXLOC_BARRIER, VX_IINFO_BAR_ITER, &it), 0);
  EXPECT_EQ(it, 4);

  // A live task: the stand-in answers 5 for "MSK_IINF_INTPNT_ITER".
  static int token;
  md_->msk_task = &token;
  md_->msk_state = 1;
  EXPECT_EQ(VXgetCallbackInfo(md_, VXLOC_BARRIER, VX_IINFO_BAR_ITER, &it), 0);
  EXPECT_EQ(it, 5 + 4);
  EXPECT_EQ(VXgetCallbackInfo(md_, VXLOC_BARRIER_SIMPLEX, VX_IINFO_BAR_ITER, &it), 0);
  EXPECT_EQ(it, 5);
  EXPECT_EQ(VXgetCallbackInfo(md_, VXLOC_BARRIER_SIMPLEX, VX_IINFO_SIM_ITER, &it), 0);
  EXPECT_EQ(it, 5);
  md_->msk_task = nullptr;
  md_->msk_state = 0;
}

// A 2x2 semidefinite block over x0 (0,0), x1 (1,0) and x2 (1,1): costs and
// coefficients move into the block's matrices (halved off the diagonal),
// finite bounds become rows, and the values come back from the block.
TEST_F(MosekOptimize, SemidefiniteBlockIsPassedAsAMatrixVariable) {
  int err = 0;
  pVXmodel md = VXcreateModel(env_, &err);
  const double c[] = {1, 2, 3}, b[] = {1}, a[] = {1, 1, 1}, l[] = {0, -1e30, -1e30},
               u[] = {1e30, 1e30, 5};
  const int beg[] = {0, 1, 2, 3}, len[] = {1, 1, 1}, row[] = {0, 0, 0};
  ASSERT_EQ(VXloadLPData(md, 1, 3, 1, 0, c, b, "E", 3, beg, len, a, row, l, u), 0);
  const int dim[] = {2}, pbeg[] = {0, 3}, prow[] = {0, 1, 1}, pcol[] = {0, 0, 1}, pvar[] = {0, 1, 2};
  ASSERT_EQ(VXloadPOSDData(md, 1, dim, pbeg, prow, pcol, pvar), 0);
  si_.fn<void (*)()>("standin_msk_clear_log")();
  si_.fn<void (*)(int, int, int, int, int, const int *, const int *, const double *,
                  const double *, const double *, const double *, const double *, const int *,
                  double, double)>("standin_msk_solution")(1, 1, 1, 3, 3, nullptr, nullptr,
                                                             nullptr, nullptr, nullptr, nullptr,
                                                             nullptr, nullptr, 0, 0);
  EXPECT_EQ(MOSEKoptimize(md, 0, 0), 0);
  const std::string log = si_.log();
  EXPECT_TRUE(has(log, "MSK_inputdata 3 3 cfix=0 bkc=2[1,1]0[0,1e+30]1[-1e+30,5] "
                       "bkx=0:0-0 3:0-0 1:0-0 "))
      << log;
  EXPECT_TRUE(has(log, "MSK_appendbarvars 1 dim0=2\n"
                       "MSK_appendsparsesymmat 2 3 (0,0,1) (1,0,1) (1,1,3)\n"
                       "MSK_putbarcj 0 1 0 1\n"
                       "MSK_appendsparsesymmat 2 3 (0,0,1) (1,0,0.5) (1,1,1)\n"
                       "MSK_putbaraij 0 0 1 1\n"
                       "MSK_appendsparsesymmat 2 1 (0,0,1)\n"
                       "MSK_putbaraij 1 0 1 1\n"
                       "MSK_appendsparsesymmat 2 1 (1,1,1)\n"
                       "MSK_putbaraij 2 0 1 1\n"))
      << log;
  EXPECT_TRUE(has(log, "MSK_IPAR_OPTIMIZER 0")) << log;  // the conic optimizer
  EXPECT_DOUBLE_EQ(md->sol->x[0], 10);
  EXPECT_DOUBLE_EQ(md->sol->x[1], 20);
  EXPECT_DOUBLE_EQ(md->sol->x[2], 30);
  EXPECT_EQ(md->sol->model_status, 1);
  EXPECT_EQ(md->sol->basic_status, 13);
  VXdeleteModel(&md);
}

TEST_F(MosekOptimize, ConesArePassedInsteadOfQuadraticTerms) {
  const int qrow[] = {-1}, q1[] = {0}, q2[] = {0};
  const double qv[] = {2};
  ASSERT_EQ(VXloadQCData(md_, 1, qrow, q1, q2, qv), 0);
  const int cbeg[] = {0, 2}, cvars[] = {1, 0};
  ASSERT_EQ(VXloadConeData(md_, 1, "Q", nullptr, cbeg, cvars), 0);
  optimal();
  ASSERT_EQ(MOSEKoptimize(md_, 0, 0), 0);
  const std::string log = si_.log();
  EXPECT_TRUE(has(log, "MSK_putmaxnumcone 1\nMSK_appendcone 0 0 2 first=1\n")) << log;
  EXPECT_FALSE(has(log, "MSK_putqobj")) << log;
  EXPECT_EQ(md_->sol->model_status, 1);
}

}  // namespace
