// The dual's progress monitor runs at every fresh factorization. With very
// frequent refactorizations it runs every few iterations; a sound pass must
// not be taken for a stalling one there (no hand-over to the primal, no
// perturbation left in the answer), and the solve ends at the reference
// optimum.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../api/solve/lp_check.h"
#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/simplex_status.h"
#include "varno.h"

namespace {

struct Case {
  const char *name;
  double objective;
};

const Case kCases[] = {{"adlittle", 225494.9632}, {"e226", -11.63892907},
                       {"etamacro", -755.7152331}, {"israel", -896644.8219},
                       {"scrs8", 904.2969538},     {"standata", 1257.6995},
                       {"standmps", 1406.0175},    {"afiro", -464.7531429}};

class DualProgress : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
  }
  // A fresh model of the case (no basis kept from an earlier solve).
  void load() {
    if (md_ != nullptr) VXdeleteModel(&md_);
    int err = 0;
    md_ = VXcreateModel(env_, &err);
    ASSERT_NE(md_, nullptr);
    std::string path = std::string(VARNO_TEST_DATA) + "/lp/" + GetParam().name + ".mps";
    ASSERT_EQ(VXreadMPSFile(md_, path.c_str(), VX_MPS_FREE), 0);
  }
  void TearDown() override {
    if (md_ != nullptr) VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_P(DualProgress, FrequentChecksStillReachTheOptimum) {
  for (int refac : {3, 10}) {
    SCOPED_TRACE(refac);
    load();
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_REFACFRQ, refac), 0);
    int status = -1;
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
    ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    double obj = 0.0;
    ASSERT_EQ(VXgetObjective(md_, &obj), 0);
    const double ref = GetParam().objective;
    EXPECT_NEAR(obj, ref, 1e-6 * (1.0 + std::fabs(ref)));
    EXPECT_EQ(lpcheck::check_optimal(md_), "");
    ASSERT_NE(md_->glp, nullptr);
    EXPECT_NE(md_->glp->xstat, XSTAT_SWITCH);
  }
}

void collect(pVXmodel, char *line, void *data) { *static_cast<std::string *>(data) += line; }

// Every refactorization the pass asks for is traced, at a positive print
// level, by one request line naming its reason.
TEST_P(DualProgress, RefactorizationRequestsAreCountedAndTraced) {
  load();
  std::string log;
  ASSERT_EQ(VXsetModelLogfunc(md_, collect, &log), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_PRTFG, 1), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_REFACFRQ, 5), 0);
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  int iters = -1;
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_SIM_ITER, &iters), 0);
  if (iters > 5) {
    // Regular refactorizations after every five updates.
    EXPECT_NE(log.find(" : new wfact(2):WFACT_REFACT (#cnt:1), fiter=5,"), std::string::npos) << log;
    EXPECT_NE(log.find("file=dsimplex("), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, DualProgress, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.name); });

}  // namespace
