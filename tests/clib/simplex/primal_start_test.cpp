// Start basis of a primal pass: a consistent given basis is announced and
// checked for its condition, an inconsistent one is purged for the identity
// basis with two warnings, an ill-conditioned one falls back to the crash;
// every pass still reaches the optimum.
#include <cmath>
#include <string>
#include <vector>

#include "clib/base/timer.h"
#include "clib/simplex/primal_simplex.h"
#include "spx_fixture.h"

namespace {

const double kInf = 1e30;

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

class PrimalStart : public SpxFixture {
 protected:
  // Runs one primal pass at print level 1 and returns its log.
  std::string Run() {
    std::vector<std::string> lines;
    EXPECT_EQ(VXsetModelLogfunc(model_, collect, &lines), 0);
    glp_->prtfg = 1;
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    EXPECT_EQ(vxi_primal_simplex(glp_, &ctl), 0);
    VXsetModelLogfunc(model_, nullptr, nullptr);
    std::string all;
    for (const std::string &l : lines) all += l;
    return all;
  }
  // Identity basis with columns at their lower bounds.
  void Identity() {
    for (int j = 0; j < glp_->n; j++) glp_->cbas[j] = -1;
    for (int i = 0; i < glp_->m; i++) {
      glp_->cbas[glp_->n + i] = i;
      glp_->rbas[i] = glp_->n + i;
    }
  }
};

const char kPurge[] = "\nWARNING: psetbas purging invalid initial basis, k2=";
const char kRevert[] = "\nWARNING: and reverting back to identity matrix";
const char kGiven[] = "\n(P) Setting specified basis (B) as initial basis (bhash=0).";
const char kCrash[] = "\nCrashing an initial primal basis..";
const char kCheck[] = "\nChecking condest of B";

TEST_F(PrimalStart, GivenBasisKinds) {
  // min -x0 - x1, x0 + 2 x1 <= 4, 3 x0 + x1 <= 6, x >= 0: optimum -2.8 at
  // (1.6, 1.2).
  struct Case {
    const char *name;
    int nobasis;
    std::vector<int> cbas;  // n + m statuses; rbas follows from them
    bool purged, given, crash;
  };
  const Case cases[] = {
      {"cold", 1, {-1, -1, 0, 1}, false, false, true},
      {"consistent", 0, {0, -1, -1, 1}, false, true, false},
      {"two in one row", 0, {0, 0, -1, 1}, true, false, false},
      {"too few basic", 0, {-1, -1, -1, 1}, true, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The record refers to its model: free it first.
    freeglp(glp_);
    glp_ = nullptr;
    VXdeleteModel(&model_);
    int err = 0;
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr);
    Load(2, 2, 1, {-1, -1}, {4, 6}, "LL", {0, 2, 4}, {1, 3, 2, 1}, {0, 1, 0, 1}, {0, 0},
         {kInf, kInf});
    ASSERT_NE(Build(), nullptr);
    Identity();
    for (int j = 0; j < 4; j++) glp_->cbas[j] = c.cbas[j];
    for (int j = 0; j < 4; j++)
      if (c.cbas[j] >= 0) glp_->rbas[c.cbas[j]] = j;
    glp_->nobasis = c.nobasis;
    const std::string log = Run();
    EXPECT_EQ(glp_->xstat, XSTAT_OPT);
    EXPECT_NEAR(glp_->objval, -2.8, 1e-9);
    EXPECT_EQ(log.find(kPurge) != std::string::npos, c.purged) << log;
    EXPECT_EQ(log.find(kRevert) != std::string::npos, c.purged) << log;
    EXPECT_EQ(log.find(kGiven) != std::string::npos, c.given) << log;
    EXPECT_EQ(log.find(kCrash) != std::string::npos, c.crash) << log;
    if (c.given || c.crash) EXPECT_NE(log.find(kCheck), std::string::npos) << log;
  }
}

TEST_F(PrimalStart, IllConditionedGivenBasisFallsBackToCrash) {
  // Two parallel columns basic: without basis recovery the condition check
  // rejects the given basis and the crash builds the start instead.
  Load(2, 2, 1, {-1, -1}, {2, 2}, "LL", {0, 2, 4}, {1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0},
       {kInf, kInf});
  ASSERT_NE(Build(), nullptr);
  Identity();
  glp_->cbas[0] = 0;
  glp_->cbas[1] = 1;
  glp_->cbas[2] = glp_->cbas[3] = -1;
  glp_->rbas[0] = 0;
  glp_->rbas[1] = 1;
  glp_->nobasis = 0;
  glp_->basrecov = 2;
  const std::string log = Run();
  EXPECT_NE(log.find(kGiven), std::string::npos) << log;
  EXPECT_NE(log.find("falling back to identity matrix (I)"), std::string::npos) << log;
  EXPECT_NE(log.find(kCrash), std::string::npos) << log;
  EXPECT_EQ(glp_->xstat, XSTAT_OPT);
  EXPECT_NEAR(glp_->objval, -2.0, 1e-6);
}

}  // namespace
