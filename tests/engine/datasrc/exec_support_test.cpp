// Executor services: variable bounds, stage counts, distribution functions
// against known values, seeded uniforms, and the name and text helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "data_model_fixture.h"
#include "engine/datasrc/exec_support.h"
#include "engine/symtab/set_hash.h"
#include "varno.h"

namespace {

using namespace tka_tab;

class ExecSupport : public DataModel {
 protected:
  double lo(int32_t v) { return dget(h, l, l->gslb, v); }
  double up(int32_t v) { return dget(h, l, l->gsub, v); }
  void defaults(int32_t v) {
    dput(h, l, l->gslb, v, 0.0);
    dput(h, l, l->gsub, v, l->fpmax);
  }
  int32_t bound(int32_t v, double a, double b) {
    int32_t e = -1;
    bounds_(h, l, &v, &a, &b, &e);
    return e;
  }
};

TEST_F(ExecSupport, BoundsTightenReplaceDefaultsAndRecogniseFree) {
  const double big = l->fpmax;
  struct Step {
    double a, b;
    int32_t code;
    double lo, up;
  };
  struct Case {
    const char *what;
    std::vector<Step> steps;
  } cases[] = {
      {"default replaced", {{-5, 5, 0, -5, 5}}},
      {"free", {{0, -big, 0, 0, -big}}},
      {"free after (-5, 5) keeps them", {{-5, 5, 0, -5, 5}, {0, -big, 0, -5, 5}}},
      {"intersection", {{1, 10, 0, 1, 10}, {5, 20, 0, 5, 10}}},
      {"empty intersection", {{1, 10, 0, 1, 10}, {20, 30, 2, 1, 10}}},
      {"beyond fpmax", {{0, 2e307, 1, 0, big}}},
      {"fpmax itself accepted", {{-big, big, 0, 0, -big}}},
  };
  for (const Case &c : cases) {
    int32_t v = 9;
    defaults(v);
    iput(h, l, l->nvtype, v, gniudtyp);
    dput(h, l, l->x, v, 100);
    for (const Step &s : c.steps) {
      EXPECT_EQ(bound(v, s.a, s.b), s.code) << c.what;
      EXPECT_EQ(lo(v), s.lo) << c.what;
      EXPECT_EQ(up(v), s.up) << c.what;
    }
  }
  int32_t v = 9;
  defaults(v);
  iput(h, l, l->nvtype, v, gniudtyp);
  dput(h, l, l->x, v, 100);
  ASSERT_EQ(bound(-v, -5, 5), 0) << "the sign of the index carries no meaning";
  EXPECT_EQ(xv(v), 5) << "value clamped";
  defaults(v);
  ASSERT_EQ(bound(v, 0, -big), 0);
  EXPECT_EQ(type(v), gnifrtyp);
  defaults(v);
  iput(h, l, l->nvtype, v, gnipmtyp);
  dput(h, l, l->x, v, 100);
  ASSERT_EQ(bound(v, 0, -big), 0);
  EXPECT_EQ(type(v), gnipmtyp) << "data variables keep their type";
  EXPECT_EQ(xv(v), 100) << "and their value";
}

TEST_F(ExecSupport, StageCountGrowsOnceAndPreparesTables) {
  int32_t n = 3, e = -1;
  int32_t rows = 5;
  setrowmemblocks_(h, l, &rows, &e);
  ASSERT_EQ(e, 0);
  l->mxcon = 5;
  setthestage_(h, l, &n, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(l->nstages, 3);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(iget(h, l, l->ihspsampsize, k), -1);
  for (int v = 1; v <= NVARS; ++v) EXPECT_EQ(iget(h, l, l->nvspstageorrv, v), gnmaxint);
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(iget(h, l, l->ihrowstages, r), gnmaxint);
  iput(h, l, l->ihspsampsize, 2, 50);
  iput(h, l, l->nvspstageorrv, 3, 1);
  n = 2;
  setthestage_(h, l, &n, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(l->nstages, 3) << "a lower count changes nothing";
  n = 5;
  setthestage_(h, l, &n, &e);
  EXPECT_EQ(l->nstages, 5);
  EXPECT_EQ(iget(h, l, l->ihspsampsize, 2), 50) << "sizes set before stay";
  EXPECT_EQ(iget(h, l, l->ihspsampsize, 6), -1);
  EXPECT_EQ(iget(h, l, l->nvspstageorrv, 3), 1) << "tables prepared only once";
  n = -1;
  setthestage_(h, l, &n, &e);
  EXPECT_EQ(e, 2);
  rlsblk_(l, &l->ihspsampsize);
}

class WithSolverEnv : public ExecSupport {
 protected:
  void SetUp() override {
    ExecSupport::SetUp();
    int err = 0;
    l->lapienv = reinterpret_cast<int64_t>(VXcreateEnv(&err));
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    pVXenv env = reinterpret_cast<pVXenv>(l->lapienv);
    VXdeleteEnv(&env);
  }
};

TEST_F(WithSolverEnv, DistributionFunctionsOfTheNormal) {
  double p[3] = {0.0, 1.0, 0.0}, x = 0.0;
  int32_t dist = VX_DIST_TYPE_NORMAL, fn = VX_PDF, e = -1;
  EXPECT_NEAR(evaldist_(l, &dist, p, &fn, &x, &e), 1.0 / std::sqrt(2 * M_PI), 1e-12);
  EXPECT_EQ(e, 0);
  fn = VX_CDF;
  x = 1.959963984540054;
  EXPECT_NEAR(evaldist_(l, &dist, p, &fn, &x, &e), 0.975, 1e-9);
  fn = VX_CDFINV;
  x = 0.975;
  EXPECT_NEAR(evaldist_(l, &dist, p, &fn, &x, &e), 1.959963984540054, 1e-7);
  p[1] = -1;  // a negative standard deviation
  x = 0;
  EXPECT_EQ(evaldist_(l, &dist, p, &fn, &x, &e), 0.0);
  EXPECT_EQ(e, 2);
  dist = 123456;  // the library creates the sampler and refuses its use
  EXPECT_EQ(evaldist_(l, &dist, p, &fn, &x, &e), 0.0);
  EXPECT_NE(e, 0);
  int64_t env = l->lapienv;
  l->lapienv = 0;
  dist = VX_DIST_TYPE_NORMAL;
  p[1] = 1;
  EXPECT_EQ(evaldist_(l, &dist, p, &fn, &x, &e), 0.0);
  EXPECT_EQ(e, 1) << "no sampler without an environment";
  double u = -1;
  int32_t seed = 5;
  randlf_(h, l, &seed, &u);
  EXPECT_EQ(u, 0.0) << "no generator without an environment";
  l->lapienv = env;
}

TEST_F(WithSolverEnv, SeededUniformsRepeat) {
  int32_t seed = 1234;
  double a = -1, b = -1, c = -1;
  randlf_(h, l, &seed, &a);
  randlf_(h, l, &seed, &b);
  seed = 99;
  randlf_(h, l, &seed, &c);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_GE(a, 0.0);
  EXPECT_LT(a, 1.0);
}

TEST_F(ExecSupport, OwnSeedToUniformMap) {
  // Reference values worked by hand: g = 2^30 for 0.5, then two Schrage steps.
  auto expect = [](double xi) {
    int64_t m = 2147483647, g = int64_t(2147483648.0 * std::fmod(std::fabs(xi), 1.0));
    if (g < 1 || g > 2147483646) g = 1;
    int64_t h = (21309 * g) % m, k = (34865 * h) % m;
    return double(k) / 2147483648.0;
  };
  for (double xi : {0.5, 0.123456, -0.25, 0.0, 1.0, 7.75}) {
    double x = xi, out = -1;
    randlf_old_(&x, &out);
    EXPECT_EQ(out, expect(xi)) << xi;
    EXPECT_EQ(x, std::fmod(std::fabs(xi), 1.0)) << xi;
  }
}

TEST_F(ExecSupport, NameAndTextHelpers) {
  char names[2 * 64];
  std::memset(names, ' ', sizeof names);
  std::memcpy(names, "A B", 3);
  char out[65];
  int32_t i = 1, n = -1;
  getnam_(names, &i, out, &n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::string(out, 64), "A B" + std::string(61, ' '));
  i = 2;
  getnam_(names, &i, out, &n);
  EXPECT_EQ(n, 0);

  int32_t blk = 0, used = 0, cap = 0, len = 10, e = -1;
  storelt_(h, l, &blk, &used, &cap, "0123456789", &len, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(cap, 256);
  EXPECT_EQ(used, 11);
  EXPECT_EQ(cblk(h, l, blk)[10], '\0');
  len = -1;
  storelt_(h, l, &blk, &used, &cap, "x", &len, &e);
  EXPECT_EQ(e, 1);

  std::string long_text(1000, 'q');
  int32_t t = 0, tu = 0, tc = 0, tl = 1000;
  storelt_(h, l, &t, &tu, &tc, long_text.c_str(), &tl, &e);
  ASSERT_EQ(e, 0);
  char buf[TKA_LINEBUF + 1];
  int32_t one = 1, got = -1;
  strfrmhp_(h, l, &t, &one, buf, &got);
  EXPECT_EQ(got, 799);
  EXPECT_EQ(buf[799], '\0');
  int32_t second = 12;
  strfrmhp_(h, l, &blk, &second, buf, &got);
  EXPECT_EQ(got, 0) << "beyond the texts";
  rlsblk_(l, &t);
  rlsblk_(l, &blk);

  struct {
    const char *s;
    int32_t n;
    bool none;
  } words[] = {{"none", 4, true}, {"None", 4, true}, {"NONE", 4, true}, {"NONE ", 5, false}, {"NONO", 4, false}};
  for (auto &w : words) EXPECT_EQ(tka_true(isnone_(w.s, &w.n)), w.none) << w.s;
  double v = 1.5;
  EXPECT_FALSE(tka_true(isnan_(&v)));
}

TEST_F(ExecSupport, CheckSetFlagsCorruptTuples) {
  int32_t t[2] = {1, 2}, e = -1, ab = AB;
  set_hash_add_member_(h, l, &ab, t, &e);
  ASSERT_EQ(e, 0);
  checkset_(h, l, &ab);
  EXPECT_EQ(l->nrunabort, 0);
  iblk(h, l, iget(h, l, l->ihsmlist, AB))[1] = 0;
  checkset_(h, l, &ab);
  EXPECT_NE(l->nrunabort, 0);
  l->nrunabort = 0;
}

}  // namespace
