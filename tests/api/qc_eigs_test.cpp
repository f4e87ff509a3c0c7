// Lanczos eigenvalues of quadratic rows and of the basis through the public
// interface: default sizes, size errors, exact spectra and the singular-
// matrix recovery.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "varno.h"

namespace {

struct Term {
  int c1, c2;
  double v;
};

struct Model {
  pVXenv env = nullptr;
  pVXmodel m = nullptr;
  explicit Model(int n) {
    int err = 0;
    env = VXcreateEnv(&err);
    m = VXcreateModel(env, &err);
    std::vector<double> c(n, 1.0), lo(n, 0.0), up(n, 1.0), a(n, 1.0);
    std::vector<int> beg(n + 1), len(n, 1), idx(n, 0);
    for (int j = 0; j <= n; j++) beg[j] = j;
    const double b[1] = {1e6};
    EXPECT_EQ(VXloadLPData(m, 1, n, 1, 0.0, c.data(), b, "L", n, beg.data(), len.data(), a.data(),
                           idx.data(), lo.data(), up.data()),
              0);
  }
  ~Model() {
    VXdeleteModel(&m);
    VXdeleteEnv(&env);
  }
  void load(int row, const std::vector<Term> &terms) {
    std::vector<int> r, c1, c2;
    std::vector<double> v;
    for (const Term &t : terms) {
      r.push_back(row);
      c1.push_back(t.c1);
      c2.push_back(t.c2);
      v.push_back(t.v);
    }
    ASSERT_EQ(VXloadQCData(m, (int)r.size(), r.data(), c1.data(), c2.data(), v.data()), 0);
  }
};

std::vector<Term> diag_1_to(int n) {
  std::vector<Term> t;
  for (int i = 0; i < n; i++) t.push_back({i, i, i + 1.0});
  return t;
}

TEST(QCEigs, ExtremeEigenvaluesOfADiagonalMatrix) {
  Model M(30);
  M.load(-1, diag_1_to(30));
  struct Case {
    const char *which;
    double value;
  } cases[] = {{"SA", 1.0}, {"LA", 30.0}, {"LM", 30.0}};
  for (const Case &c : cases) {
    double ev[1] = {0};
    std::vector<double> vec(30, 0.0);
    ASSERT_EQ(VXgetQCEigs(M.m, -1, c.which, ev, vec.data(), 1, 0, 0.0, 0), 0) << c.which;
    EXPECT_NEAR(ev[0], c.value, 1e-8) << c.which;
    // The eigenvector is the unit vector of that diagonal entry.
    const int at = (int)c.value - 1;
    EXPECT_NEAR(std::fabs(vec[at]), 1.0, 1e-8) << c.which;
  }
  // Default sizes: four values, ascending.
  double ev[4] = {0, 0, 0, 0};
  ASSERT_EQ(VXgetQCEigs(M.m, -1, "LA", ev, nullptr, 0, 0, 1e-12, 0), 0);
  EXPECT_NEAR(ev[0], 27.0, 1e-8);
  EXPECT_NEAR(ev[3], 30.0, 1e-8);
}

TEST(QCEigs, SizeAndDataErrors) {
  Model M(3);
  double ev[12];
  EXPECT_EQ(VXgetQCEigs(M.m, -1, "LA", ev, nullptr, 1, 0, 0, 0), VXERR_QCDATA_NOT_LOADED);
  EXPECT_EQ(VXgetQCEigs(M.m, 7, "LA", ev, nullptr, 1, 0, 0, 0), VXERR_QCDATA_NOT_LOADED);
  M.load(-1, diag_1_to(3));
  EXPECT_EQ(VXgetQCEigs(nullptr, -1, "LA", ev, nullptr, 1, 0, 0, 0), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetQCEigs(M.m, -1, nullptr, ev, nullptr, 1, 0, 0, 0), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetQCEigs(M.m, -1, "LA", nullptr, nullptr, 1, 0, 0, 0), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetQCEigs(M.m, 0, "LA", ev, nullptr, 1, 0, 0, 0), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetQCEigs(M.m, -1, "LA", ev, nullptr, 11, 0, 0, 0), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXgetQCEigs(M.m, -1, "LA", ev, nullptr, 5, 5, 0, 0), VXERR_PARAMETER_OUT_OF_RANGE);
  // n = 3, nev 3: ncv becomes 3, not above nev.
  EXPECT_EQ(VXgetQCEigs(M.m, -1, "LA", ev, nullptr, 3, 0, 0, 0), VXERR_PARAMETER_OUT_OF_RANGE);
  // nev 0 at n = 3: ncv 3 > 4 fails; an explicit ncv above n is the solver's refusal.
  EXPECT_EQ(VXgetQCEigs(M.m, -1, "LA", ev, nullptr, 1, 5, 0, 0), VXERR_INTERNAL_ERROR);
  // nev 2 at n = 3: ncv 3, and the run succeeds.
  ASSERT_EQ(VXgetQCEigs(M.m, -1, "LA", ev, nullptr, 2, 0, 0, 0), 0);
  EXPECT_NEAR(ev[1], 3.0, 1e-10);
}

TEST(QCEigs, SingularRecoveryAfterTheIterationLimit) {
  // A 30 x 30 tridiagonal definite matrix: one iteration does not converge.
  std::vector<Term> t;
  for (int i = 0; i < 30; i++) {
    t.push_back({i, i, 2.0 + 0.01 * i});
    if (i + 1 < 30) t.push_back({i, i + 1, -1.0});
  }
  for (double dmax : {3.14159265358979e-7, 0.01}) {
    Model M(30);
    M.load(-1, t);
    ASSERT_EQ(VXsetEnvDouParameter(M.env, VX_DPARAM_SAMP_CDSMAX, dmax), 0);
    double ev[2] = {7, 7};
    std::vector<double> vec(60, 5.0);
    int rc = VXgetQCEigs(M.m, -1, "SM", ev, vec.data(), 2, 0, 1e-15, 1);
    if (dmax < 1e-6) {
      EXPECT_EQ(rc, VXERR_ITER_LIMIT);
    } else {
      // Q + 3.14e-7 I is definite: the first trial succeeds.
      ASSERT_EQ(rc, 0);
      EXPECT_EQ(ev[0], -3.14159265358979e-7);
      EXPECT_EQ(ev[1], 0.0);
      for (double v : vec) EXPECT_EQ(v, 0.0);
      double s = -1;
      ASSERT_EQ(VXgetQCShift(M.m, -1, &s), 0);
      EXPECT_EQ(s, 0.0);
    }
  }
}

TEST(QCEigs, BasisWithoutSimplexRecord) {
  Model M(3);
  double ev[2];
  EXPECT_EQ(VXgetBasisEigs(M.m, "LM", ev, nullptr, 1, 0, 0, 0), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetBasisEigs(nullptr, "LM", ev, nullptr, 1, 0, 0, 0), VXERR_ILLEGAL_NULL_POINTER);
}

TEST(QCEigs, TwoThreadsGiveTheSerialResults) {
  auto run = [](double *out) {
    Model M(30);
    M.load(-1, diag_1_to(30));
    VXgetQCEigs(M.m, -1, "SA", out, nullptr, 2, 0, 0.0, 0);
  };
  double serial[2], a[2], b[2];
  run(serial);
  std::thread t1(run, a), t2(run, b);
  t1.join();
  t2.join();
  for (int k = 0; k < 2; k++) {
    EXPECT_NEAR(a[k], serial[k], 1e-10);
    EXPECT_NEAR(b[k], serial[k], 1e-10);
  }
  EXPECT_NEAR(serial[0], 1.0, 1e-8);
  EXPECT_NEAR(serial[1], 2.0, 1e-8);
}

}  // namespace
