// Results read out of the work record agree with what the installation put
// into the model (unscaled record, minimization).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/simplex_results.h"
#include "varno.h"

namespace {

TEST(SimplexResults, MatchTheInstalledSolution) {
  int err = 0;
  pVXenv env = VXcreateEnvProdCodeMask(&err, 0x80000);
  pVXmodel md = VXcreateModel(env, &err);
  std::string path = std::string(VARNO_TEST_DATA) + "/lp/afiro.mps";
  ASSERT_EQ(VXreadMPSFile(md, path.c_str(), VX_MPS_FREE), 0);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_SCALE, 0), 0);
  int status = -1;
  ASSERT_EQ(VXoptimize(md, VX_METHOD_DSIMPLEX, &status), 0);
  ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  glp_t *glp = md->glp;
  ASSERT_NE(glp, nullptr);
  const int n = glp->n, m = glp->m;
  std::vector<double> x(n), s(m), y(m), d(n), mx(n), my(m), md_dj(n);
  double obj = 0, iter = -1;
  ASSERT_EQ(getObjective(glp, &obj), 0);
  EXPECT_NEAR(obj, -464.75314286, 1e-6);
  ASSERT_EQ(getSolution(glp, x.data()), 0);
  ASSERT_EQ(getSlack(glp, s.data()), 0);
  ASSERT_EQ(getDual(glp, y.data()), 0);
  ASSERT_EQ(getReducedCost(glp, d.data()), 0);
  ASSERT_EQ(getNumberIteration(glp, &iter), 0);
  EXPECT_GT(iter, 0);
  ASSERT_EQ(VXgetPrimalSolution(md, mx.data()), 0);
  ASSERT_EQ(VXgetDualSolution(md, my.data()), 0);
  ASSERT_EQ(VXgetReducedCosts(md, md_dj.data()), 0);
  for (int j = 0; j < n; j++) {
    EXPECT_NEAR(x[j], mx[j], 1e-9) << j;
    EXPECT_NEAR(d[j], md_dj[j], 1e-9) << j;
  }
  for (int i = 0; i < m; i++) EXPECT_NEAR(y[i], my[i], 1e-9) << i;
  std::vector<int> basis(n + m);
  ASSERT_EQ(getBasis(glp, basis.data()), 0);
  int basic = 0;
  for (int v : basis) basic += v >= 0;
  EXPECT_EQ(basic, m);
  // A record without a verdict gives nothing.
  glp->xstat = XSTAT_CONT;
  EXPECT_EQ(getObjective(glp, &obj), 1);
  EXPECT_EQ(getSolution(glp, x.data()), 1);
  EXPECT_EQ(getDual(glp, y.data()), 1);
  EXPECT_EQ(getNumberIteration(glp, &iter), 0);
  glp->xstat = XSTAT_UNB;
  ASSERT_EQ(getObjective(glp, &obj), 0);
  EXPECT_EQ(obj, -1e30);
  VXdeleteModel(&md);
  VXdeleteEnv(&env);
}

}  // namespace
