// The engine heap: rounding, first fit, growth, moves, compaction, handle
// exhaustion, clone and compare, the reset, and the run's heap sizing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/tka_routines.h"
#include "engine/tka_state.h"

namespace {

struct StateDeleter {
  void operator()(tka_type *l) const { std::free(l); }
};

class Heap : public ::testing::Test {
 protected:
  std::unique_ptr<tka_type, StateDeleter> state;
  std::vector<int32_t> words;
  tka_type *l = nullptr;
  int32_t *h = nullptr;

  void make(int64_t nwords) {
    state.reset(static_cast<tka_type *>(std::calloc(1, sizeof(tka_type))));
    l = state.get();
    init_(l);
    l->ipterseo = 3;  // heap faults report silently here
    words.assign(size_t(nwords) + 2, 0);
    h = words.data();
    l->mxmem = nwords;
    intmem_(h, l);
    l->nheapaddr = reinterpret_cast<int64_t>(h);
  }
  void SetUp() override { make(1000); }

  int32_t alloc(int32_t type, int32_t n, int32_t *err = nullptr) {
    int32_t handle = 0, e = 0;
    setblk_(&type, &n, h, l, &handle, &e);
    if (err != nullptr) *err = e;
    return handle;
  }
  int32_t resize(int32_t type, int32_t handle, int32_t n) {
    int32_t e = 0;
    setblk_(&type, &n, h, l, &handle, &e);
    return e;
  }
  int32_t *block(int32_t handle) { return tka_block(h, l, handle); }
  int64_t used_words() const {
    int64_t s = 0;
    for (int32_t c = l->ifrstu; c != 0; c = l->nxthnd[c]) s += l->memsiz[c];
    return s;
  }
};

TEST_F(Heap, RequestsRoundToWholeEightByteUnits) {
  struct Case {
    int32_t type, want, got;
    int64_t words;
  } cases[] = {{2, 1, 2, 2}, {1, 1, 8, 2}, {3, 1, 4, 2}, {6, 1, 1, 2}, {7, 1, 1, 2}, {8, 1, 1, 2}, {2, 3, 4, 4}};
  for (const auto &c : cases) {
    int32_t type = c.type, n = c.want, handle = 0, e = -1;
    setblk_(&type, &n, h, l, &handle, &e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(n, c.got) << "type " << c.type;
    EXPECT_EQ(l->memsiz[handle], c.words) << "type " << c.type;
    EXPECT_EQ(l->p[handle] % 2, 1) << "blocks start on 8-byte boundaries";
  }
  EXPECT_EQ(l->mfree, l->mxmem - used_words());
}

TEST_F(Heap, SizeZeroReleasesAndHandleZeroIsLeftAlone) {
  int32_t type = 2, n = 0, handle = 0, e = -1;
  setblk_(&type, &n, h, l, &handle, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(l->nhfree, l->mxhand - 2);
  handle = alloc(2, 10);
  n = 0;
  setblk_(&type, &n, h, l, &handle, &e);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(l->mfree, l->mxmem);
}

TEST_F(Heap, ShrinkAndReleaseKeepCompactOnlyForTheLastBlock) {
  int32_t a = alloc(2, 10), b = alloc(2, 10);
  EXPECT_EQ(resize(2, b, 4), 0);
  EXPECT_EQ(l->iscmpc, 1);
  EXPECT_EQ(resize(2, b, 4), 0);  // same rounded size: nothing changes
  EXPECT_EQ(l->nblmov, 0);
  rlsblk_(l, &b);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(l->iscmpc, 1);
  EXPECT_EQ(resize(2, a, 2), 0);  // a is now last
  EXPECT_EQ(l->iscmpc, 1);
  int32_t c = alloc(2, 10);
  EXPECT_EQ(resize(2, a, 1), 0);  // a is no longer last... same rounded size
  rlsblk_(l, &a);
  EXPECT_EQ(l->iscmpc, 0);
  int32_t zero = 0;
  rlsblk_(l, &zero);
  EXPECT_EQ(zero, 0);
  EXPECT_GT(c, 0);
  EXPECT_EQ(l->mfree, l->mxmem - used_words());
}

TEST_F(Heap, GrowingAmongScatteredFreeWordsCompactsAndKeepsContents) {
  make(64);
  std::vector<int32_t> hs;
  for (int k = 0; k < 6; ++k) {
    int32_t hd = alloc(2, 10);
    ASSERT_GT(hd, 0);
    for (int i = 0; i < 10; ++i) block(hd)[i] = 100 * k + i;
    hs.push_back(hd);
  }
  // Free every other block: 30 words free in three gaps of 10, 4 at the top.
  rlsblk_(l, &hs[1]);
  rlsblk_(l, &hs[3]);
  EXPECT_EQ(l->iscmpc, 0);
  int32_t before_compacts = l->nmcmpc;
  // Growing the first block by 20 words fits no gap: compaction and shift.
  ASSERT_EQ(resize(2, hs[0], 30), 0);
  EXPECT_EQ(l->nmcmpc, before_compacts + 1);
  EXPECT_EQ(l->iscmpc, 1);
  for (int k : {0, 2, 4, 5})
    for (int i = 0; i < 10; ++i) EXPECT_EQ(block(hs[size_t(k)])[i], 100 * k + i) << k << "," << i;
  EXPECT_EQ(l->mfree, l->mxmem - used_words());
  // The handles keep ascending positions.
  int64_t last = 0;
  for (int32_t c = l->ifrstu; c != 2; c = l->nxthnd[c]) {
    EXPECT_GE(l->p[c], last);
    last = l->p[c] + l->memsiz[c];
  }
}

TEST_F(Heap, RequestLargerThanAllFreeGivesEverythingWithCodeOne) {
  make(100);
  int32_t a = alloc(2, 20), b = alloc(2, 20);
  rlsblk_(l, &a);
  int32_t e = -1;
  int32_t type = 2, n = 1000, handle = 0;
  setblk_(&type, &n, h, l, &handle, &e);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(n, 80);  // all 80 free words, compacted first
  EXPECT_EQ(l->mfree, 0);
  EXPECT_GT(b, 0);
  // Nothing left: the next request fails with code 2.
  int32_t c = alloc(2, 1, &e);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(c, 0);
}

TEST_F(Heap, ExactGapIsTakenByFirstFitButNotByTheResizeSearch) {
  make(60);
  int32_t a = alloc(2, 10), b = alloc(2, 10), c = alloc(2, 6), d = alloc(2, 34);
  ASSERT_EQ(l->mfree, 0);
  for (int i = 0; i < 34; ++i) block(d)[i] = 7 * i;
  rlsblk_(l, &b);  // a gap of exactly 10 words at position 11
  // First fit takes an exact gap.
  int32_t e = alloc(2, 10);
  EXPECT_EQ(l->p[e], 11);
  rlsblk_(l, &e);
  // Growing c to 10 words needs a gap longer than 10: it compacts instead.
  EXPECT_EQ(resize(2, c, 10), 0);
  EXPECT_EQ(l->nmcmpc, 1);
  EXPECT_EQ(l->p[a], 1);
  EXPECT_EQ(l->p[c], 11);
  EXPECT_EQ(l->p[d], 21);
  EXPECT_EQ(l->mfree, 6);
  for (int i = 0; i < 34; ++i) EXPECT_EQ(block(d)[i], 7 * i);
}

TEST_F(Heap, HandlesRunOutAtNinetyNineThousandNineHundredNinetyEight) {
  make(2 * 100000 + 16);
  int32_t e = 0;
  for (int k = 0; k < 99998; ++k) {
    ASSERT_GT(alloc(2, 1, &e), 0) << k;
  }
  EXPECT_EQ(alloc(2, 1, &e), 0);
  EXPECT_EQ(e, 3);
  EXPECT_EQ(l->nhfree, 0);
}

TEST_F(Heap, CloneAndCompare) {
  int32_t a = alloc(2, 5);
  for (int i = 0; i < 6; ++i) block(a)[i] = i + 1;
  int32_t b = 0, e = -1, zero = 0;
  cloneb_(h, l, &zero, &b, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(b, 0);
  cloneb_(h, l, &a, &b, &e);
  EXPECT_EQ(e, 0);
  ASSERT_GT(b, 0);
  EXPECT_TRUE(tka_true(compb_(h, l, &a, &b)));
  block(b)[5] = 99;  // a word added by the rounding counts too
  EXPECT_FALSE(tka_true(compb_(h, l, &a, &b)));
  EXPECT_FALSE(tka_true(compb_(h, l, &a, &zero)));
}

TEST_F(Heap, ResetClearsTablesAndStatistics) {
  l->ixmodl = alloc(1, 100);
  l->ntxtln = 3;
  l->ixinst = alloc(2, 10);
  intmem_(h, l);
  EXPECT_EQ(l->ixmodl, 0);
  EXPECT_EQ(l->ixinst, 0);
  EXPECT_EQ(l->ntxtln, 0);
  EXPECT_EQ(l->mfree, l->mxmem);
  EXPECT_EQ(l->nhfree, 99998);
  EXPECT_EQ(l->mxhand - l->nhfree, 2);
  EXPECT_EQ(l->iscmpc, 1);
}

TEST_F(Heap, ReleasingAHandleWithoutABlockEndsTheRunInsteadOfTheProcess) {
  int32_t bogus = 500;
  rlsblk_(l, &bogus);
  EXPECT_EQ(bogus, 0);
  EXPECT_EQ(l->nrunabort, 1);
  l->nrunabort = 0;
  int32_t type = 2, n = 4, handle = 600, e = 0;
  setblk_(&type, &n, h, l, &handle, &e);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(l->nrunabort, 1);
}

TEST(HeapAccess, TypedElementsAndProcessMemoryBlocks) {
  alignas(8) int32_t words[8] = {0};
  int32_t i = 2;
  double d = 2.5, dr = 0;
  _DPUT(words, &i, &d);
  _DGET(words, &i, &dr);
  EXPECT_EQ(dr, 2.5);
  char c8[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, out[8];
  i = 2;
  _C8PUT(words, &i, c8);
  _C8GET(words, &i, out);
  EXPECT_EQ(std::string(out, 8), "ABCDEFGH");
  EXPECT_EQ(reinterpret_cast<char *>(words)[8], 'A');  // bytes 9 to 16

  int32_t type = 2, size = 1, err = -1;
  int64_t hnd = 0;
  setblkcm_(&type, &size, &hnd, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(size, 32);
  for (int32_t k = 1; k <= 32; ++k) _IPUTCM(&hnd, &k, &k);
  size = 100;
  setblkcm_(&type, &size, &hnd, &err);
  EXPECT_EQ(size, 128);
  int32_t k = 32, v = 0;
  _IGETCM(&hnd, &k, &v);
  EXPECT_EQ(v, 32);
  rlsblkcm_(&hnd);
  EXPECT_EQ(hnd, 0);
  rlsblkcm_(&hnd);
  size = 0;
  setblkcm_(&type, &size, &hnd, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(size, 0);
  rlsblkcm_(&hnd);
}

TEST(HeapAccess, CapacityGrowth) {
  int32_t c = 1073741820;
  idoub_(&c);
  EXPECT_EQ(c, 2147483640);
  c = 1073741821;
  idoub_(&c);
  EXPECT_EQ(c, 2147483640);
  c = 10;
  idoub_(&c);
  EXPECT_EQ(c, 20);
  int32_t need = 10;
  c = 100;
  EXPECT_TRUE(tka_true(ldoub_(&c, &need)));
  EXPECT_EQ(c, 220);
  c = 2000000000;
  need = 1;
  EXPECT_TRUE(tka_true(ldoub_(&c, &need)));
  EXPECT_EQ(c, 2134217727);
}

int64_t g_limit = 0;
bool limited(int64_t w) { return w <= g_limit; }

TEST(HeapSizing, FullRequestSearchAndRefusal) {
  g_limit = 1LL << 40;
  EXPECT_EQ(tka_heap_words(262144, limited), 262144);  // MXMEMB 1: exact, no cut
  g_limit = 100000;
  int64_t got = tka_heap_words(262144 * 32LL, limited);
  EXPECT_LE(got, 90000);
  EXPECT_GE(got, int64_t(0.9 * 90000) / 8 * 8);
  EXPECT_EQ(got % 8, 0);
  g_limit = 63999;
  EXPECT_EQ(tka_heap_words(262144, limited), 0);  // not even the minimum
  // A request beyond 32 bits is computed and searched, not wrapped.
  g_limit = 1 << 20;
  got = tka_heap_words(262144LL * 2147483647LL, limited);
  EXPECT_GT(got, 900000);
  EXPECT_LE(got, (1 << 20));
}

}  // namespace
