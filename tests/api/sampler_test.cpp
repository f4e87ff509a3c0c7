// Samplers through the public header: the record and its parameters,
// generation with the variance-control methods, evaluation and discrete
// tables, statistics, correlation matrices and correlation induction, and
// the weighted histogram.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "varno.h"

namespace {

class SamplerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = -1;
    env = VXcreateEnv(&err);
    ASSERT_NE(env, nullptr);
    rg = VXcreateRG(env, VX_RANDGEN_FREE);
    ASSERT_NE(rg, nullptr);
    VXsetRGSeed(rg, 1031);
  }
  void TearDown() override {
    VXdisposeRG(&rg);
    VXdeleteEnv(&env);
  }
  pVXsampler make(int type, std::vector<double> params) {
    int err = -1;
    pVXsampler s = VXsampCreate(env, type, &err);
    EXPECT_EQ(err, 0);
    for (size_t i = 0; i < params.size(); i++) VXsampSetDistrParam(s, (int)i, params[i]);
    VXsampSetRG(s, rg);
    return s;
  }
  std::vector<double> points(pVXsampler s, bool induced = false) {
    int n = 0;
    (induced ? VXsampGetCIPoints : VXsampGetPoints)(s, &n, nullptr);
    std::vector<double> v((size_t)n);
    (induced ? VXsampGetCIPoints : VXsampGetPoints)(s, &n, v.data());
    return v;
  }
  pVXenv env = nullptr;
  pVXrandGen rg = nullptr;
};

TEST_F(SamplerTest, RecordParametersAndDeletion) {
  int err = -1;
  pVXsampler s = VXsampCreate(env, VX_DIST_TYPE_NORMAL, &err);
  double v = 0;
  int n = -1;
  EXPECT_EQ(VXsampGetDistrParam(s, 2, &v), 0);
  EXPECT_EQ(v, 1e30);
  EXPECT_EQ(VXsampGetInfo(s, VX_IINFO_DIST_NARG, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(VXsampGetPoints(s, &n, nullptr), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXsampSetDistrParam(s, 4, 1.0), 0);
  VXsampGetInfo(s, VX_IINFO_DIST_NARG, &n);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(VXsampSetDistrParam(s, 5, 1.0), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXsampSetDistrParam(s, -1, 1.0), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXsampSetDistrParam(nullptr, 0, 1.0), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsampDelete(&s), 0);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(VXsampDelete(&s), 0);
  // Samplers left in the environment go with it (checked under the
  // sanitizers: nothing leaks).
  for (int i = 0; i < 3; i++) VXsampCreate(env, VX_DIST_TYPE_UNIFORM, &err);
  // A generator's own sampler may outlive the environment's deletion of it.
  pVXrandGen own = VXcreateRG(env, VX_RANDGEN_FREE);
  ASSERT_EQ(VXsetDistrRG(own, VX_DIST_TYPE_UNIFORM), 0);
  EXPECT_EQ(VXsetDistrParamRG(own, 0, 2.0), 0);
  EXPECT_EQ(VXsetDistrParamRG(own, 1, 3.0), 0);
  VXsetRGSeed(own, 7);
  double x = 0;
  EXPECT_EQ(VXgetDistrRV(own, &x), 0);
  EXPECT_GE(x, 2.0);
  EXPECT_LT(x, 3.0);
  EXPECT_EQ(VXgetDistrRV(nullptr, &x), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetDistrRV(rg, &x), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXdeleteEnv(&env), 0);
  VXdisposeRG(&own);
  VXdisposeRG(&rg);
}

TEST_F(SamplerTest, GenerationNeedsASeededGenerator) {
  int err;
  pVXsampler s = VXsampCreate(env, VX_DIST_TYPE_UNIFORM, &err);
  VXsampSetDistrParam(s, 0, 0.0);
  VXsampSetDistrParam(s, 1, 1.0);
  EXPECT_EQ(VXsampGenerate(s, VX_MONTECARLO, 10), VXERR_RG_NOT_SET);
  pVXrandGen fresh = VXcreateRG(env, VX_RANDGEN_FREE);
  VXsampSetRG(s, fresh);
  EXPECT_EQ(VXsampGenerate(s, VX_MONTECARLO, 10), VXERR_RG_SEED_NOT_SET);
  VXdisposeRG(&fresh);
}

TEST_F(SamplerTest, VarianceControlMethods) {
  pVXsampler u = make(VX_DIST_TYPE_UNIFORM, {0.0, 1.0});
  ASSERT_EQ(VXsampGenerate(u, VX_LATINSQUARE, 4), 0);
  std::vector<double> p = points(u);
  std::vector<int> quarter(4, 0);
  for (double x : p) quarter[(size_t)std::min(3, (int)(x * 4.0))]++;
  for (int q : quarter) EXPECT_EQ(q, 1);
  ASSERT_EQ(VXsampGenerate(u, VX_ANTITHETIC, 5), 0);
  p = points(u);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_DOUBLE_EQ(p[0] + p[1], 1.0);
  EXPECT_DOUBLE_EQ(p[2] + p[3], 1.0);
  int method = -7;
  VXsampGetInfo(u, VX_IINFO_SAMP_VARCONTROL_METHOD, &method);
  EXPECT_EQ(method, VX_ANTITHETIC);
  ASSERT_EQ(VXsampGenerate(u, VX_LATINSQUARE + VX_ANTITHETIC, 8), 0);
  p = points(u);
  std::vector<int> eighth(8, 0);
  for (double x : p) eighth[(size_t)std::min(7, (int)(x * 8.0))]++;
  for (int q : eighth) EXPECT_EQ(q, 1);
  // Equal seeds give equal samples.
  pVXsampler a = make(VX_DIST_TYPE_NORMAL, {1.0, 2.0});
  VXsetRGSeed(rg, 99);
  ASSERT_EQ(VXsampGenerate(a, VX_LATINSQUARE, 50), 0);
  std::vector<double> first = points(a);
  VXsetRGSeed(rg, 99);
  ASSERT_EQ(VXsampGenerate(a, VX_LATINSQUARE, 50), 0);
  EXPECT_EQ(points(a), first);
}

TEST_F(SamplerTest, FailedGenerationKeepsOnlyWrittenPoints) {
  pVXsampler s = make(VX_DIST_TYPE_NORMAL, {0.0, 1.0});
  ASSERT_EQ(VXsampGenerate(s, VX_MONTECARLO, 10), 0);
  VXsampSetDistrParam(s, 1, -1.0);  // an invalid standard deviation
  EXPECT_EQ(VXsampGenerate(s, VX_MONTECARLO, 10), VXERR_DIST_INVALID_SD);
  int n = -1;
  VXsampGetInfo(s, VX_IINFO_SAMP_SIZE, &n);
  EXPECT_EQ(n, 0);
  // Loading into a sampler with argument samplers is refused before
  // anything changes.
  pVXsampler user = make(VX_DIST_TYPE_USER, {});
  pVXsampler arg = make(VX_DIST_TYPE_UNIFORM, {0.0, 1.0});
  ASSERT_EQ(VXsampAddUserFuncArg(user, arg), 0);
  EXPECT_EQ(VXsampAddUserFuncArg(user, arg), VXERR_SAMP_ALREADY_SOURCE);
  const double x[3] = {1, 2, 3};
  EXPECT_EQ(VXsampLoadPoints(user, 3, x), VXERR_NOT_SUPPORTED);
  VXsampGetInfo(user, VX_IINFO_SAMP_SIZE, &n);
  EXPECT_EQ(n, 0);
  // A sampler may not become its own argument, directly or through others.
  EXPECT_EQ(VXsampAddUserFuncArg(arg, user), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXsampAddUserFuncArg(user, user), VXERR_ERROR_IN_INPUT);
  char prog[] = "vx", test[] = "bin2gray", three[] = "3";
  char *argv3[] = {prog, test, three};
  EXPECT_EQ(VXsampDoTest("bin2gray", 2, argv3), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXsampDoTest("bin2gray", 3, argv3), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXsampDoTest("testgen", 0, nullptr), 0);
  EXPECT_EQ(VXsampDoTest(nullptr, 0, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

int sum_of_args(pVXsampler, int kind, double *args, int nargs, double *result, void *calls) {
  ++*static_cast<int *>(calls);
  if (kind != 0) return VXERR_NOT_SUPPORTED;
  *result = 0.0;
  for (int i = 0; i < nargs; i++) *result += args[i];
  return 0;
}

TEST_F(SamplerTest, UserDistributionCombinesItsArguments) {
  pVXsampler user = make(VX_DIST_TYPE_USER, {});
  pVXsampler a = make(VX_DIST_TYPE_UNIFORM, {0.0, 1.0});
  pVXsampler b = make(VX_DIST_TYPE_UNIFORM, {10.0, 11.0});
  // Without arguments the user type is generated by method, through its
  // function, which is not set yet.
  EXPECT_EQ(VXsampGenerate(user, VX_MONTECARLO, 5), VXERR_USER_FUNCTION_NOT_FOUND);
  VXsampAddUserFuncArg(user, a);
  VXsampAddUserFuncArg(user, b);
  EXPECT_EQ(VXsampGenerate(user, VX_MONTECARLO, 6), VXERR_SAMP_USERFUNC_NOT_SET);
  int calls = 0;
  ASSERT_EQ(VXsampSetUserDistr(user, sum_of_args, &calls), 0);
  ASSERT_EQ(VXsampGenerate(user, VX_MONTECARLO, 6), 0);
  EXPECT_EQ(calls, 6);
  std::vector<double> pa = points(a), pb = points(b), pu = points(user);
  for (int l = 0; l < 6; l++) EXPECT_EQ(pu[(size_t)l], pa[(size_t)l] + pb[(size_t)l]);
  double r = -1;
  EXPECT_EQ(VXsampEvalDistr(user, VX_PDF, 0.5, &r), VXERR_SAMP_INVALID_CALL);
}

TEST_F(SamplerTest, EvaluationAndDiscreteTables) {
  pVXsampler n = make(VX_DIST_TYPE_NORMAL, {0.0});
  double r = -1;
  EXPECT_EQ(VXsampEvalDistr(n, VX_CDF, 0.0, &r), VXERR_DIST_PARAM_NOT_SET);
  VXsampSetDistrParam(n, 1, 1.0);
  EXPECT_EQ(VXsampEvalDistr(n, VX_CDF, 0.0, &r), 0);
  EXPECT_NEAR(r, 0.5, 1e-15);
  EXPECT_EQ(VXsampEvalDistr(n, VX_PDFDIFF, 0.0, &r), VXERR_NOT_SUPPORTED);
  pVXsampler odd = make(900, {});
  EXPECT_EQ(VXsampEvalDistr(odd, VX_PDF, 3.5, &r), VXERR_NOT_SUPPORTED);
  EXPECT_EQ(r, 3.5);
  pVXsampler wil = make(VX_DIST_TYPE_WILCOXON, {});
  EXPECT_EQ(VXsampEvalDistr(wil, VX_PDF, 3.5, &r), VXERR_NOT_SUPPORTED);
  EXPECT_EQ(r, 0.0);
  pVXsampler bin = make(VX_DIST_TYPE_BINOMIAL, {10.0, 0.3});
  double p2, p3, li;
  VXsampEvalDistr(bin, VX_PDF, 2.7, &r);
  VXsampEvalDistr(bin, VX_PDF, 2.0, &p2);
  VXsampEvalDistr(bin, VX_PDF, 3.0, &p3);
  EXPECT_EQ(r, p2);
  VXsampEvalDistrLI(bin, VX_PDF, 2.7, &li);
  EXPECT_NEAR(li, 0.3 * p2 + 0.7 * p3, 1e-15);
  pVXsampler d = make(VX_DIST_TYPE_DISCRETE, {});
  // Before a table is loaded there is nothing to read.
  EXPECT_EQ(VXsampEvalDistr(d, VX_CDFINV, 0.5, &r), VXERR_STOC_PDF_TABLE_NOT_LOADED);
  EXPECT_EQ(VXsampLoadDiscretePdfTable(d, 0, nullptr, nullptr), 0);  // sized only
  EXPECT_EQ(VXsampEvalDistr(d, VX_CDFINV, 0.5, &r), VXERR_STOC_PDF_TABLE_NOT_LOADED);
  int cnt = 0;
  VXsampGetDiscretePdfTable(d, &cnt, nullptr, nullptr);
  EXPECT_EQ(cnt, 5000);
  const double probs[3] = {0.2, 0.3, 0.5}, vals[3] = {10, 20, 30};
  ASSERT_EQ(VXsampLoadDiscretePdfTable(d, 3, probs, vals), 0);
  struct {
    double u, want;
  } inv[] = {{0.45, 1}, {0.0, 0}, {1.0, 2}, {0.2, 0}};
  for (auto c : inv) {
    EXPECT_EQ(VXsampEvalDistr(d, VX_CDFINV, c.u, &r), 0);
    EXPECT_EQ(r, c.want) << c.u;
  }
  const double half[2] = {0.2, 0.3};
  EXPECT_EQ(VXsampLoadDiscretePdfTable(d, 2, half, nullptr), VXERR_STOC_INVALID_CDF);
  EXPECT_EQ(VXsampEvalDistr(d, VX_CDF, 1.0, &r), 0);  // still loaded
  EXPECT_NEAR(r, 0.5, 1e-15);
  double got[2];
  EXPECT_EQ(VXsampGetDiscretePdfTable(d, &cnt, nullptr, got), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXsampLoadDiscretePdfTable(n, 3, probs, vals), VXERR_BAD_DISTRIBUTION_TYPE);
}

TEST_F(SamplerTest, SampleStatistics) {
  pVXsampler s = make(VX_DIST_TYPE_NORMAL, {0.0, 1.0});
  const double x[4] = {1, 2, 3, 4};
  ASSERT_EQ(VXsampLoadPoints(s, 4, x), 0);
  double v = 0;
  VXsampGetInfo(s, VX_DINFO_SAMP_MEAN, &v);
  EXPECT_EQ(v, 2.5);
  VXsampGetInfo(s, VX_DINFO_SAMP_STD, &v);
  EXPECT_NEAR(v, 1.2909944487358056, 1e-15);
  VXsampGetInfo(s, VX_DINFO_SAMP_KURTOSIS, &v);
  EXPECT_NEAR(v, -2.0775, 1e-14);
  VXsampGetInfo(s, VX_DINFO_SAMP_SKEWNESS, &v);
  EXPECT_NEAR(v, 0.0, 1e-15);
  VXsampGetInfo(s, VX_DINFO_SAMP_MEDIAN, &v);
  EXPECT_EQ(v, 2.5);
  const double y[8] = {2, 4, 4, 4, 5, 5, 7, 9};
  ASSERT_EQ(VXsampLoadPoints(s, 8, y), 0);  // new points: every statistic again
  VXsampGetInfo(s, VX_DINFO_SAMP_STD, &v);
  EXPECT_NEAR(v, 2.138089935299395, 1e-15);
  VXsampGetInfo(s, VX_DINFO_SAMP_SKEWNESS, &v);
  EXPECT_NEAR(v, 0.5371324568903997, 1e-15);
  VXsampGetInfo(s, VX_DINFO_SAMP_MEDIAN, &v);
  EXPECT_EQ(v, 4.5);
  VXsampGetInfo(s, VX_DINFO_DIST_MEDIAN, &v);
  EXPECT_NEAR(v, 0.0, 1e-15);
  EXPECT_EQ(VXsampGetInfo(s, 13252, &v), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXsampGetInfo(nullptr, VX_DINFO_SAMP_MEAN, &v), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(SamplerTest, CorrelationMatrices) {
  pVXsampler a = make(VX_DIST_TYPE_NORMAL, {0, 1}), b = make(VX_DIST_TYPE_NORMAL, {0, 1});
  pVXsampler c = make(VX_DIST_TYPE_NORMAL, {0, 1});
  // Kendall with ties: (1, 1), (1, 2), (2, 3) give tau = 2/sqrt(6).
  const double xa[3] = {1, 1, 2}, xb[3] = {1, 2, 3}, xc[3] = {5, 5, 5};
  VXsampLoadPoints(a, 3, xa);
  VXsampLoadPoints(b, 3, xb);
  VXsampLoadPoints(c, 3, xc);
  pVXsampler set[3] = {a, b, c};
  int nnz = 0, r1[6], r2[6];
  double co[6];
  ASSERT_EQ(VXsampGetCorrelationMatrix(set, 2, 0, VX_CORR_KENDALL, &nnz, r1, r2, co), 0);
  ASSERT_EQ(nnz, 3);
  EXPECT_EQ(r1[1], 1);
  EXPECT_EQ(r2[1], 0);
  EXPECT_NEAR(co[1], 2.0 / std::sqrt(6.0), 1e-15);
  // A constant column has no off-diagonal entries for any kind.
  for (int type : {VX_CORR_PEARSON, VX_CORR_KENDALL, VX_CORR_SPEARMAN}) {
    ASSERT_EQ(VXsampGetCorrelationMatrix(set, 3, 0, type, &nnz, r1, r2, co), 0);
    int with_c = 0;
    for (int k = 0; k < nnz; k++)
      if ((r1[k] == 2 || r2[k] == 2) && r1[k] != r2[k]) with_c++;
    EXPECT_EQ(with_c, 0) << type;
  }
  ASSERT_EQ(VXsampGetCorrelationMatrix(set, 1, 0, VX_CORR_PEARSON, &nnz, r1, r2, co), 0);
  EXPECT_EQ(nnz, 1);
  EXPECT_EQ(co[0], 1.0);
  EXPECT_EQ(VXsampGetCorrelationMatrix(set, 2, 0, VX_CORR_TARGET, &nnz, r1, r2, co),
            VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXsampGetCorrelationMatrix(set, 2, 2, VX_CORR_PEARSON, &nnz, r1, r2, co),
            VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXsampGetCorrelationMatrix(set, 2, 1, VX_CORR_PEARSON, &nnz, r1, r2, co),
            VXERR_STOC_CORRELATION_NOT_INDUCED);
  const double four[4] = {1, 2, 3, 4};
  VXsampLoadPoints(c, 4, four);
  EXPECT_EQ(VXsampGetCorrelationMatrix(set, 3, 0, VX_CORR_PEARSON, &nnz, r1, r2, co),
            VXERR_STOC_INVALID_SAMPLE_SIZE);
  pVXsampler none = make(VX_DIST_TYPE_NORMAL, {0, 1});
  pVXsampler two[2] = {a, none};
  EXPECT_EQ(VXsampGetCorrelationMatrix(two, 2, 0, VX_CORR_PEARSON, &nnz, r1, r2, co),
            VXERR_STOC_SAMPLE_NOT_GENERATED);
  double d1, d2, d3;
  EXPECT_EQ(VXsampGetCorrDiff(nullptr, set, 2, VX_DINFO_SAMP_CORRDIFF_ST, &d1, &d2, &d3),
            VXERR_ILLEGAL_NULL_POINTER);
  int err = 0;
  pVXmodel model = VXcreateModel(env, &err);
  EXPECT_EQ(VXsampGetCorrDiff(model, set, 2, VX_DINFO_SAMP_CORRDIFF_ST, &d1, &d2, &d3),
            VXERR_INFO_NOT_AVAILABLE);  // no stochastic data, so no target
  VXdeleteModel(&model);
}

std::vector<double> sorted(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v;
}

double pearson(const std::vector<double> &x, const std::vector<double> &y) {
  double mx = 0, my = 0;
  for (size_t i = 0; i < x.size(); i++) mx += x[i], my += y[i];
  mx /= x.size();
  my /= y.size();
  double sxy = 0, sxx = 0, syy = 0;
  for (size_t i = 0; i < x.size(); i++) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  return sxy / std::sqrt(sxx * syy);
}

TEST_F(SamplerTest, PearsonCorrelationInduction) {
  pVXsampler a = make(VX_DIST_TYPE_NORMAL, {0, 1}), b = make(VX_DIST_TYPE_NORMAL, {5, 2});
  ASSERT_EQ(VXsampGenerate(a, VX_LATINSQUARE, 1000), 0);
  ASSERT_EQ(VXsampGenerate(b, VX_LATINSQUARE, 1000), 0);
  pVXsampler set[2] = {a, b};
  const int c1[3] = {0, 1, 0}, c2[3] = {0, 1, 1};
  const double co[3] = {1.0, 1.0, 0.8};
  ASSERT_EQ(VXsampInduceCorrelation(set, 2, VX_CORR_PEARSON, 3, c1, c2, co), 0);
  std::vector<double> ia = points(a, true), ib = points(b, true);
  EXPECT_NEAR(pearson(ia, ib), 0.8, 0.05);
  EXPECT_EQ(sorted(ia), sorted(points(a)));  // a permutation of the sample
  EXPECT_EQ(sorted(ib), sorted(points(b)));
  int nnz;
  int r1[3], r2[3];
  double m[3];
  ASSERT_EQ(VXsampGetCorrelationMatrix(set, 2, 1, VX_CORR_PEARSON, &nnz, r1, r2, m), 0);
  EXPECT_NEAR(m[1], 0.8, 0.05);
  // Sparse storage gives the same kind of result.
  VXsetEnvIntParameter(env, VX_IPARAM_SAMP_NCM_DSTORAGE, 0);
  ASSERT_EQ(VXsampInduceCorrelation(set, 2, VX_CORR_PEARSON, 3, c1, c2, co), 0);
  EXPECT_NEAR(pearson(points(a, true), points(b, true)), 0.8, 0.05);
  // One sampler against (0, 0, 1): the induced points are the points.
  pVXsampler one[1] = {a};
  ASSERT_EQ(VXsampInduceCorrelation(one, 1, VX_CORR_PEARSON, 1, c1, c2, co), 0);
  EXPECT_EQ(points(a, true), points(a));
}

TEST_F(SamplerTest, RankCorrelationInductionAndRepairs) {
  pVXsampler a = make(VX_DIST_TYPE_EXPONENTIAL, {2.0}), b = make(VX_DIST_TYPE_UNIFORM, {0, 1});
  pVXsampler c = make(VX_DIST_TYPE_NORMAL, {0, 1});
  ASSERT_EQ(VXsampGenerate(a, VX_MONTECARLO, 400), 0);
  ASSERT_EQ(VXsampGenerate(b, VX_MONTECARLO, 400), 0);
  ASSERT_EQ(VXsampGenerate(c, VX_MONTECARLO, 400), 0);
  const std::vector<double> pa = points(a), pb = points(b);
  pVXsampler set[3] = {a, b, c};
  const int c1[3] = {1, 0, 1}, c2[3] = {0, 0, 1};
  const double tau[3] = {0.5, 1.0, 1.0};
  ASSERT_EQ(VXsampInduceCorrelation(set, 2, VX_CORR_KENDALL, 3, c1, c2, tau), 0);
  EXPECT_EQ(points(a), pa);  // the generated points are given back exactly
  EXPECT_EQ(points(b), pb);
  // A failure after the normal scores (no coefficients) leaves them as well.
  EXPECT_EQ(VXsampInduceCorrelation(set, 2, VX_CORR_SPEARMAN, 0, c1, c2, tau),
            VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(points(a), pa);
  EXPECT_EQ(points(b), pb);
  int nnz, r1[3], r2[3];
  double m[3];
  ASSERT_EQ(VXsampGetCorrelationMatrix(set, 2, 1, VX_CORR_KENDALL, &nnz, r1, r2, m), 0);
  EXPECT_NEAR(m[1], 0.5, 0.08);
  // An indefinite target: repaired by the default alternating projections,
  // refused without a repair method.
  const int t1[3] = {1, 2, 2}, t2[3] = {0, 0, 1};
  const double bad[3] = {0.9, 0.9, -0.9};
  ASSERT_EQ(VXsampInduceCorrelation(set, 3, VX_CORR_PEARSON, 3, t1, t2, bad), 0);
  VXsetEnvIntParameter(env, VX_IPARAM_SAMP_NCM_METHOD, 0);
  EXPECT_EQ(VXsampInduceCorrelation(set, 3, VX_CORR_PEARSON, 3, t1, t2, bad), VXERR_NOT_CONVEX);
  EXPECT_EQ(VXsampInduceCorrelation(set, 2, 3, 3, c1, c2, tau), VXERR_DIST_BAD_CORRELATION_TYPE);
  EXPECT_EQ(VXsampInduceCorrelation(set, 0, VX_CORR_PEARSON, 2, c1, c2, tau), VXERR_ERROR_IN_INPUT);
  const int out1[1] = {5}, out2[1] = {0};
  EXPECT_EQ(VXsampInduceCorrelation(set, 2, VX_CORR_PEARSON, 1, out1, out2, tau),
            VXERR_INDEX_OUT_OF_RANGE);
  pVXsampler small = make(VX_DIST_TYPE_NORMAL, {0, 1}), small2 = make(VX_DIST_TYPE_NORMAL, {0, 1});
  VXsampGenerate(small, VX_MONTECARLO, 1);
  VXsampGenerate(small2, VX_MONTECARLO, 1);
  pVXsampler pair[2] = {small, small2};
  EXPECT_EQ(VXsampInduceCorrelation(pair, 2, VX_CORR_PEARSON, 2, c1, c2, tau),
            VXERR_STOC_SAMPLE_SIZE_TOO_SMALL);
}

TEST_F(SamplerTest, DiscreteSamplerInducedPointsArePositions) {
  pVXsampler d = make(VX_DIST_TYPE_DISCRETE, {}), n = make(VX_DIST_TYPE_NORMAL, {0, 1});
  const double probs[3] = {0.2, 0.3, 0.5}, vals[3] = {-1, 0, 7};
  ASSERT_EQ(VXsampLoadDiscretePdfTable(d, 3, probs, vals), 0);
  ASSERT_EQ(VXsampGenerate(d, VX_MONTECARLO, 200), 0);
  ASSERT_EQ(VXsampGenerate(n, VX_MONTECARLO, 200), 0);
  pVXsampler set[2] = {d, n};
  const int c1[3] = {1, 0, 1}, c2[3] = {0, 0, 1};
  const double rho[3] = {0.6, 1.0, 1.0};
  for (int type : {VX_CORR_PEARSON, VX_CORR_SPEARMAN}) {
    ASSERT_EQ(VXsampInduceCorrelation(set, 2, type, 3, c1, c2, rho), 0) << type;
    EXPECT_EQ(sorted(points(d, true)), sorted(points(d))) << type;
  }
}

TEST_F(SamplerTest, WeightedHistogram) {
  const double vals[3] = {3, 1, 2}, w[3] = {1, 1, 2};
  int nb = 3, counts[3];
  double probs[3], lo[3], hi[3], le[3], re[3];
  ASSERT_EQ(VXgetHistogram(nullptr, 3, vals, w, 1, 3, &nb, counts, probs, lo, hi, le, re), 0);
  EXPECT_EQ(probs[0], 0.25);
  EXPECT_EQ(probs[1], 0.5);
  EXPECT_EQ(probs[2], 0.25);
  // Probabilities without weights and without a counts array.
  ASSERT_EQ(VXgetHistogram(nullptr, 3, vals, nullptr, 1, 3, &nb, nullptr, probs, nullptr, nullptr,
                           nullptr, nullptr),
            0);
  for (double p : probs) EXPECT_NEAR(p, 1.0 / 3.0, 1e-15);
  // The two-call use: the first call only settles the bin count.
  std::vector<double> many;
  for (int k = 0; k < 100; k++) many.push_back(1 + k % 5);
  int settle = 0;
  ASSERT_EQ(VXgetHistogram(nullptr, 100, many.data(), nullptr, -1, -1, &settle, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(settle, 5);
  std::vector<int> c5((size_t)settle);
  ASSERT_EQ(VXgetHistogram(nullptr, 100, many.data(), nullptr, -1, -1, &settle, c5.data(), nullptr,
                           nullptr, nullptr, nullptr, nullptr),
            0);
  for (int c : c5) EXPECT_EQ(c, 20);
  // A constant sample of large values still has a range.
  std::vector<double> big(10, 123456.789);
  int one = 0;
  ASSERT_EQ(VXgetHistogram(nullptr, 10, big.data(), nullptr, -1, -1, &one, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(one, 1);
  const double neg[2] = {1, -1};
  EXPECT_EQ(VXgetHistogram(nullptr, 3, vals, neg, 1, 3, &nb, counts, probs, lo, hi, le, re),
            VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXgetHistogram(nullptr, 3, vals, nullptr, 0, 2, &nb, counts, probs, lo, hi, le, re),
            VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXgetHistogram(nullptr, 3, vals, nullptr, 4, 0, &nb, counts, probs, lo, hi, le, re),
            VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXgetHistogram(nullptr, 0, vals, nullptr, 0, 0, &nb, counts, probs, lo, hi, le, re),
            VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXgetHistogram(nullptr, 3, nullptr, nullptr, 0, 0, &nb, counts, probs, lo, hi, le, re),
            VXERR_ILLEGAL_NULL_POINTER);
}

}  // namespace
