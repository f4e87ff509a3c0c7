// Random-number generators: specified sequences for specified seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sampling/rng.h"
#include "varno.h"

namespace {

class RngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnvProdCodeMask(&err, 0x80000);
    ASSERT_NE(env_, nullptr);
  }
  void TearDown() override {
    for (auto &g : gens_) VXdisposeRG(&g);
    VXdeleteEnv(&env_);
  }
  rand_gen_t *Make(int kind, int seed) {
    rand_gen_t *g = VXcreateRG(env_, kind);
    EXPECT_NE(g, nullptr);
    if (g != nullptr) {
      gens_.push_back(g);
      VXsetRGSeed(g, seed);
    }
    return g;
  }
  std::vector<double> Draw(rand_gen_t *g, int count) {
    std::vector<double> v;
    for (int i = 0; i < count; i++) v.push_back(VXgetDoubleRV(g));
    return v;
  }
  pVXenv env_ = nullptr;
  std::vector<rand_gen_t *> gens_;
};

TEST_F(RngTest, MersenneTwisterMatchesReferenceSequence) {
  // Reference MT19937 genrand_int32 outputs for the seed 5489.
  const uint32_t ref[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u,
                          4161255391u, 3922919429u, 949333985u};
  rand_gen_t *seeded = Make(VX_RANDGEN_MERSENNE, 5489);
  rand_gen_t *unseeded = VXcreateRG(env_, VX_RANDGEN_FREE);
  ASSERT_NE(unseeded, nullptr);
  gens_.push_back(unseeded);
  EXPECT_EQ(unseeded->kind, 6);
  for (uint32_t r : ref) {
    double want = r / 4294967296.0;
    EXPECT_EQ(VXgetDoubleRV(seeded), want);
    EXPECT_EQ(VXgetDoubleRV(unseeded), want);
  }
}

TEST_F(RngTest, LehmerGeneratorFollowsItsMultiplier) {
  const int64_t m = 2147483647;
  rand_gen_t *g = Make(VX_RANDGEN_VARNO2, 12345);
  int64_t x = 12345;
  for (int i = 0; i < 20; i++) {
    x = static_cast<int64_t>((static_cast<__int128>(x) * 742938285) % m);
    EXPECT_EQ(VXgetDoubleRV(g), static_cast<double>(x) * 4.656612875e-10) << i;
  }
  rand_gen_t *neg = Make(VX_RANDGEN_VARNO2, -5);
  EXPECT_EQ(neg->lcg_state, 2147483644);
}

TEST_F(RngTest, CombinedRecursiveGeneratorFollowsRecurrences) {
  // Seed 12345 gives component one (404520960, 1, 2) and component two
  // (1, 0, 1), oldest first; then the recurrences of the combined generator.
  rand_gen_t *g = Make(VX_RANDGEN_VARNO1, 12345);
  const int64_t m1 = 4294967087LL, m2 = 4294944443LL;
  int64_t a[3] = {404520960, 1, 2}, b[3] = {1, 0, 1};
  for (int i = 0; i < 30; i++) {
    int64_t p1 = static_cast<int64_t>(((static_cast<__int128>(1403580) * a[1] -
                                        static_cast<__int128>(810728) * a[0]) % m1 + m1) % m1);
    int64_t p2 = static_cast<int64_t>(((static_cast<__int128>(527612) * b[2] -
                                        static_cast<__int128>(1370589) * b[0]) % m2 + m2) % m2);
    a[0] = a[1], a[1] = a[2], a[2] = p1;
    b[0] = b[1], b[1] = b[2], b[2] = p2;
    double d = static_cast<double>(p1 - p2);
    double want = d <= 0 ? (d + m1) / static_cast<double>(m1) : d / static_cast<double>(m1);
    EXPECT_DOUBLE_EQ(VXgetDoubleRV(g), want) << i;
  }
}

TEST_F(RngTest, SeedSymmetriesOfShuffledAndSubtractiveGenerators) {
  // The kind's own seeding takes 0 as 1 (VXsetRGSeed would take the time).
  rand_gen_t *zero = Make(VX_RANDGEN_LIN1, 5);
  zero->seed_fn(zero, 0);
  EXPECT_EQ(Draw(zero, 50), Draw(Make(VX_RANDGEN_LIN1, 1), 50));
  EXPECT_EQ(Draw(Make(VX_RANDGEN_LIN1, -77), 50), Draw(Make(VX_RANDGEN_LIN1, 77), 50));
  EXPECT_EQ(Draw(Make(VX_RANDGEN_MULT1, -991), 80), Draw(Make(VX_RANDGEN_MULT1, 991), 80));
  EXPECT_NE(Draw(Make(VX_RANDGEN_MULT1, 3), 5), Draw(Make(VX_RANDGEN_MULT1, 4), 5));
  for (double v : Draw(Make(VX_RANDGEN_LIN1, 9), 1000)) {
    EXPECT_GT(v, 0.0);
    EXPECT_LE(v, 0.99999988);
  }
  for (double v : Draw(Make(VX_RANDGEN_MULT1, 9), 1000)) {
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
}

TEST_F(RngTest, ShuffledGeneratorMatchesRan2FirstValue) {
  // First draw of ran2 for seed 1, by hand from its two Schrage steps.
  rand_gen_t *g = Make(VX_RANDGEN_LIN1, 1);
  int64_t idum = 1, idum2 = 1, iv[32];
  for (int j = 39; j >= 0; j--) {
    idum = (40014 * idum) % 2147483563;
    if (j < 32) iv[j] = idum;
  }
  int64_t iy = iv[0];
  idum = (40014 * idum) % 2147483563;
  idum2 = (40692 * idum2) % 2147483399;
  int j = static_cast<int>(iy / 67108862);
  iy = iv[j] - idum2;
  if (iy < 1) iy += 2147483562;
  EXPECT_DOUBLE_EQ(VXgetDoubleRV(g), std::min(0.99999988, iy * 4.656613057391769e-10));
}

TEST_F(RngTest, LaggedGeneratorReturnsItsTableBeforeTheFirstRefresh) {
  rand_gen_t *g = Make(VX_RANDGEN_MULT2, 4711);
  double table[55];
  std::copy(g->lfs_u, g->lfs_u + 55, table);
  for (int k = 1; k <= 54; k++) EXPECT_EQ(VXgetDoubleRV(g), table[k]) << k;
  double next = VXgetDoubleRV(g);  // 55th draw refreshes the table
  EXPECT_EQ(next, g->lfs_u[1]);
  EXPECT_NE(next, table[1]);
}

TEST_F(RngTest, IntegerDrawsAndPermutations) {
  rand_gen_t *a = Make(VX_RANDGEN_MERSENNE, 42);
  rand_gen_t *b = Make(VX_RANDGEN_MERSENNE, 42);
  EXPECT_EQ(VXgetInt32RV(a, 5, 5), 5);
  EXPECT_EQ(VXgetInt32RV(a, 7, 3), 7);
  EXPECT_EQ(VXgetDoubleRV(a), VXgetDoubleRV(b));  // no draw was consumed
  for (int i = 0; i < 2000; i++) {
    int v = VXgetInt32RV(a, -3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LE(v, 4);
  }
  int p1[1] = {0};
  double before = VXgetDoubleRV(b);
  (void)before;
  rand_gen_t *c = Make(VX_RANDGEN_MERSENNE, 9), *d = Make(VX_RANDGEN_MERSENNE, 9);
  vx_randperm(c, 1, p1);
  EXPECT_EQ(p1[0], 1);
  EXPECT_EQ(VXgetDoubleRV(c), VXgetDoubleRV(d));  // n = 1 draws nothing
  int p2[2];
  vx_randperm(c, 2, p2);
  VXgetDoubleRV(d);
  EXPECT_EQ(VXgetDoubleRV(c), VXgetDoubleRV(d));  // n = 2 draws once
  std::vector<int> p(50), q(50);
  vx_randperm(c, 50, p.data());
  vx_randIndexOrder(c, 50, q.data());
  std::sort(p.begin(), p.end());
  std::sort(q.begin(), q.end());
  for (int i = 0; i < 50; i++) {
    EXPECT_EQ(p[i], i + 1);
    EXPECT_EQ(q[i], i);
  }
}

TEST_F(RngTest, TimeSeedIsRememberedAndReproducible) {
  rand_gen_t *a = Make(VX_RANDGEN_LIN1, 0);
  // Seed 0 through VXsetRGSeed is replaced by the calendar time.
  EXPECT_GT(VXgetInitSeed(a), 0);
  rand_gen_t *b = Make(VX_RANDGEN_LIN1, VXgetInitSeed(a));
  EXPECT_EQ(Draw(a, 20), Draw(b, 20));
  rand_gen_t *c = Make(VX_RANDGEN_MERSENNE, 10007);
  EXPECT_EQ(VXgetInitSeed(c), 10007);
}

TEST_F(RngTest, MultithreadedTwisterIsIndependentOfThreadCount) {
  std::vector<std::vector<double>> runs;
  for (int threads : {2, 8}) {
    ASSERT_EQ(VXsetEnvIntParameter(env_, VX_IPARAM_SAMP_NUM_THREADS, threads), 0);
    rand_gen_t *g = VXcreateRGMT(env_, VX_RANDGEN_MERSENNE);
    ASSERT_NE(g, nullptr);
    gens_.push_back(g);
    int nt = 0;
    VXgetRGNumThreads(g, &nt);
    EXPECT_EQ(nt, threads);
    int size = 0;
    ASSERT_NE(VXgetRGBufferPtr(g, &size), nullptr);
    EXPECT_EQ(size, 65536);
    VXsetRGSeed(g, 5489);
    runs.push_back(Draw(g, 70000));  // crosses one refill
  }
  EXPECT_EQ(runs[0], runs[1]);
  // Stream 0 is the reference twister of the seed; stream 1 of seed + 1.
  EXPECT_EQ(runs[0][0], 3499211612u / 4294967296.0);
  rand_gen_t *ref = Make(VX_RANDGEN_MERSENNE, 5490);
  EXPECT_EQ(runs[0][16], VXgetDoubleRV(ref));
  // Reseeding in the middle of a buffer returns the buffered values first.
  rand_gen_t *h = VXcreateRGMT(env_, VX_RANDGEN_MERSENNE);
  ASSERT_NE(h, nullptr);
  gens_.push_back(h);
  VXsetRGSeed(h, 5489);
  Draw(h, 10);
  VXsetRGSeed(h, 99);
  EXPECT_EQ(VXgetDoubleRV(h), runs[1][10]);
  EXPECT_EQ(VXfillRGBuffer(h), 0);
  EXPECT_EQ(VXfillRGBuffer(nullptr), 2010);
  ASSERT_EQ(VXsetEnvIntParameter(env_, VX_IPARAM_SAMP_NUM_THREADS, 2), 0);
  EXPECT_EQ(VXcreateRGMT(env_, VX_RANDGEN_LIN1), nullptr);  // one stream only
}

TEST_F(RngTest, CreationFailures) {
  EXPECT_EQ(VXcreateRG(nullptr, 6), nullptr);
  EXPECT_EQ(VXcreateRG(env_, 7), nullptr);
  EXPECT_EQ(VXcreateRG(env_, -2), nullptr);
  rand_gen_t *none = nullptr;
  VXdisposeRG(&none);
  VXdisposeRG(nullptr);
  int n = 0;
  EXPECT_EQ(VXgetRGNumThreads(nullptr, &n), 2010);
  rand_gen_t *g = Make(0, 3);
  EXPECT_EQ(VXgetRGNumThreads(g, &n), 0);
  EXPECT_EQ(n, 1);
  for (int i = 0; i < 100; i++) {
    double v = VXgetDoubleRV(g);
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 1.0);
  }
}

}  // namespace
