// The command loop's release hooks over the model tables: freesort_ and
// rlscompandgen_ (model reader, run tear-down) and the heap reset intmem_
// (run start, CLRMEM).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/runtime/model_tables.h"
#include "engine/tka_routines.h"
#include "model_fixture.h"

namespace {

using namespace tka_tab;

class ReleaseHooks : public SmallModel {
 protected:
  bool tables_clear() const {
    const int32_t *first = &l->tb2_first_;
    const int32_t *last = &l->tb2_last_;
    for (const int32_t *p = first; p <= last; ++p)
      if (*p != 0) return false;
    return true;
  }
  void load_text(const char *text) {
    int32_t len = int32_t(std::strlen(text));
    loadmodel_(h, l, text, &len);
  }
};

TEST_F(ReleaseHooks, FreesortReleasesEachSetsSortedMemberBlock) {
  int32_t a = scratch(12), ab = scratch(40);
  iput(h, l, l->itsdns, 1, a);
  iput(h, l, l->itsdns, 3, ab);
  iput(h, l, l->itsdns, 2, -4);  // not a block
  freesort_(h, l);
  EXPECT_EQ(iget(h, l, l->itsdns, 1), 0);
  EXPECT_EQ(iget(h, l, l->itsdns, 3), 0);
  EXPECT_EQ(iget(h, l, l->itsdns, 2), -4);
  EXPECT_EQ(l->memsiz[a], 0);
  EXPECT_EQ(l->memsiz[ab], 0);
}

TEST_F(ReleaseHooks, ReleaseOfCompiledModelKeepsTheModelText) {
  load_text("MODEL:\rSETS: A; ENDSETS\rEND");
  ASSERT_EQ(l->ntxtln, 3);
  int64_t text_words = l->memsiz[l->ixmodl] + l->memsiz[l->ixilnp];
  iput(h, l, l->itsdns, 2, scratch(30));
  int32_t g = 10, e = 0;
  grwvr3_(h, l, &g, &e);
  ASSERT_EQ(e, 0);
  rlscompandgen_(h, l);
  EXPECT_EQ(l->nsets, 0);
  EXPECT_EQ(l->nattrs, 0);
  EXPECT_EQ(l->ksname, 0);
  EXPECT_EQ(l->itsdns, 0);
  EXPECT_EQ(l->x, 0);
  EXPECT_EQ(l->mxvar, 0);
  EXPECT_EQ(l->numins, 0);
  EXPECT_EQ(l->maxins, 1000);
  EXPECT_GE(capacity(l, kInt, l->ixinst), 1000);
  // The text store is the model reader's: still there, still whole.
  EXPECT_EQ(l->ntxtln, 3);
  int32_t *starts = tka_block(h, l, l->ixilnp);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(tka_block(h, l, l->ixmodl)) + starts[1] - 1,
                        size_t(starts[2] - starts[1])),
            "SETS: A; ENDSETS");
  EXPECT_LE(used_words(), text_words + capacity(l, kInt, l->ixinst) + 16);
  // Twice in a row (a new text after a run's tear-down) is harmless.
  rlscompandgen_(h, l);
  EXPECT_EQ(l->maxins, 1000);
}

TEST_F(ReleaseHooks, ReleaseWithoutAHeapDoesNothing) {
  l->nheapaddr = 0;
  int32_t ksname = l->ksname;
  rlscompandgen_(h, l);
  EXPECT_EQ(l->ksname, ksname);
}

TEST_F(ReleaseHooks, HeapResetInPlaceReleasesSortedBlocksAndClearsEveryTable) {
  int32_t blk = scratch(16);
  iput(h, l, l->itsdns, 1, blk);
  int32_t g = 10, e = 0;
  grwvr3_(h, l, &g, &e);
  intmem_(h, l);  // CLRMEM: the heap in use
  EXPECT_TRUE(tables_clear());
  EXPECT_EQ(l->nsets, 0);
  EXPECT_EQ(l->mfree, l->mxmem);
  EXPECT_EQ(l->nhfree, l->mxhand - 2);
}

TEST_F(ReleaseHooks, HeapResetOfAFreshArrayIgnoresHandlesOfTheOldOne) {
  iput(h, l, l->itsdns, 1, scratch(16));
  // A new run lays out a new array while the state still records the
  // tables of the old one; the new array's words are never read.
  std::vector<int32_t> fresh(words.size(), 7);
  l->nheapaddr = 0;
  intmem_(fresh.data(), l);
  EXPECT_TRUE(tables_clear());
  for (size_t i = 0; i < fresh.size(); ++i) ASSERT_EQ(fresh[i], 7) << i;
  words.swap(fresh);
  h = words.data();
  l->nheapaddr = reinterpret_cast<int64_t>(h);
}

}  // namespace
