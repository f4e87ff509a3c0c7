// Growth and release of the model's variable, row and set tables, the merge
// of dynamic set members, and compiler initialisation.
#include <gtest/gtest.h>

#include "engine/runtime/cinit.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/set_hash.h"
#include "model_fixture.h"

namespace {

using namespace tka_tab;

class ModelTables : public SmallModel {
 protected:
  double xv(int32_t v) { return dget(h, l, l->x, v); }
  void setx(int32_t v, double d) { dput(h, l, l->x, v, d); }
};

TEST_F(ModelTables, VariableGrowthHasAMinimumAndDefaults) {
  int32_t g = 10, e = -1;
  grwvr3_(h, l, &g, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(l->mxvar, 256);
  EXPECT_EQ(iget(h, l, l->nail, 1), gnmaxint);
  EXPECT_EQ(xv(256), l->dpstartp);
  EXPECT_EQ(dget(h, l, l->gsub, 7), l->fpmax);
  g = 1000;
  grwvr3_(h, l, &g, &e);
  EXPECT_EQ(l->mxvar, 1256);
}

TEST_F(ModelTables, GrowthMovesTheAttributeRegionAndItsReferences) {
  int32_t g = 256, e = 0;
  grwvr3_(h, l, &g, &e);
  // 5 scalars at the bottom, 20 attribute variables at the top (set AB).
  l->nsclr = 5;
  l->nvcvar = 20;
  iput(h, l, l->inantr, 3, 256 - 20 + 1);
  for (int32_t v = 237; v <= 256; ++v) setx(v, v * 10.0);
  setx(3, -3.0);
  ASSERT_EQ(resize(h, l, kInt, &l->ihdata, 3), 0);
  l->nrtdat = 3;
  iput(h, l, l->ihdata, 1, 2);
  iput(h, l, l->ihdata, 2, 240);
  iput(h, l, l->ihdata, 3, 256);
  int32_t holes = scratch(5000);
  rlsblk_(l, &holes);
  g = 300;
  grwvr3_(h, l, &g, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(l->mxvar, 556);
  EXPECT_EQ(iget(h, l, l->inantr, 3), 537);
  for (int32_t v = 537; v <= 556; ++v) EXPECT_EQ(xv(v), (v - 300) * 10.0) << v;
  EXPECT_EQ(xv(237), l->dpstartp) << "vacated entries get defaults";
  EXPECT_EQ(xv(3), -3.0);
  EXPECT_EQ(iget(h, l, l->ihdata, 1), 2);
  EXPECT_EQ(iget(h, l, l->ihdata, 2), 540);
  EXPECT_EQ(iget(h, l, l->ihdata, 3), 556);
}

TEST_F(ModelTables, DynamicMembersAreMergedContiguously) {
  int32_t g = 256, e = 0;
  grwvr3_(h, l, &g, &e);
  // Set A (3 members, 1 attribute CAP) at 254..256; one member added at run
  // time whose variable was placed at 100.
  l->nvcvar = 4;
  iput(h, l, l->inantr, 1, 254);
  for (int32_t v = 254; v <= 256; ++v) setx(v, v);
  setx(100, 99.5);
  iput(h, l, l->ihsmnmems, 1, 4);
  iput(h, l, l->ihsmnumadded, 1, 1);
  int32_t blk = 0;
  ASSERT_EQ(resize(h, l, kInt, &blk, 4), 0);
  iput(h, l, blk, 1, 100);
  iput(h, l, l->ihsmaddedvarx, 1, blk);
  l->ndynamsetmem = 1;
  g = 10;
  grwvr3_(h, l, &g, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(l->mxvar, 266) << "no minimum of 256 when merging";
  EXPECT_EQ(l->ndynamsetmem, 0);
  int32_t base = iget(h, l, l->inantr, 1);
  EXPECT_EQ(base, 263);
  EXPECT_EQ(xv(263), 254);
  EXPECT_EQ(xv(265), 256);
  EXPECT_EQ(xv(266), 99.5) << "the added member follows the static ones";
  EXPECT_EQ(iget(h, l, l->ihsmnumadded, 1), 0);
  EXPECT_EQ(iget(h, l, l->ihsmaddedvarx, 1), 0);
}

TEST_F(ModelTables, GrowthAcrossHeapCompactionKeepsEveryColumn) {
  make(120000);
  int32_t e = 0;
  grwset_(h, l, &e);
  ASSERT_EQ(e, 0);
  std::vector<int32_t> holes;
  int32_t rows = 0;
  for (int round = 1; round <= 12; ++round) {
    holes.push_back(scratch(700));
    int32_t g = 256;
    grwvr3_(h, l, &g, &e);
    ASSERT_EQ(e, 0) << round;
    for (int32_t v = l->mxvar - 255; v <= l->mxvar; ++v) dput(h, l, l->x, v, v * 2.0);
    rows += 100;
    grwrow_(h, l, &rows, &e);
    ASSERT_EQ(e, 0) << round;
    for (int32_t r = 1; r <= l->mxcon; ++r) dput(h, l, l->fx, r, r + 0.25);
    grwset_(h, l, &e);
    ASSERT_EQ(e, 0) << round;
    iput(h, l, l->lastub, l->mxsets, round);
    if (round % 3 == 0)
      for (int32_t &hd : holes) rlsblk_(l, &hd);
  }
  EXPECT_GT(l->nmcmpc + l->nblmov, 0) << "the heap was expected to move blocks";
  for (int32_t v = 1; v <= l->mxvar; ++v) ASSERT_EQ(dget(h, l, l->x, v), v * 2.0) << v;
  for (int32_t r = 1; r <= l->mxcon; ++r) ASSERT_EQ(dget(h, l, l->fx, r), r + 0.25) << r;
  for (int round = 1; round <= 12; ++round) EXPECT_EQ(iget(h, l, l->lastub, 32 * (round + 1)), round);
}

TEST_F(ModelTables, FailedGrowthKeepsTheTable) {
  int32_t g = 256, e = 0;
  grwvr3_(h, l, &g, &e);
  ASSERT_EQ(e, 0);
  dput(h, l, l->x, 10, 42.0);
  g = 100000;
  grwvr3_(h, l, &g, &e);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(l->mxvar, 256);
  EXPECT_EQ(dget(h, l, l->x, 10), 42.0);
}

TEST_F(ModelTables, RowAndSetGrowthAndRelease) {
  int32_t n = 100, e = -1;
  grwrow_(h, l, &n, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(l->mxcon, 256);
  EXPECT_EQ(dget(h, l, l->fx, 256), 0.0);
  EXPECT_EQ(dget(h, l, l->dprice, 1), 0.0);
  EXPECT_GE(capacity(l, kInt, l->ifrmpt), 257);
  int32_t zero = 0;
  setrowmemblocks_(h, l, &zero, &e);
  EXPECT_GT(l->ifrmpt, 0) << "ifrmpt keeps one entry";
  EXPECT_EQ(l->fx, 0);
  int32_t before = l->mxsets;
  grwset_(h, l, &e);
  EXPECT_EQ(l->mxsets, before + 32);
  int32_t g = 10;
  grwvr3_(h, l, &g, &e);
  setvarblocks_(h, l, &zero, &e);
  EXPECT_EQ(l->x, 0);
  EXPECT_EQ(l->nail, 0);
  EXPECT_EQ(l->gsub, 0);
}

TEST_F(ModelTables, ReleaseOfTheCompiledModelLeavesAFreshInstructionBlock) {
  int32_t g = 10, e = 0;
  grwvr3_(h, l, &g, &e);
  int32_t AB = 3, t[2] = {1, 1};
  set_hash_add_member_(h, l, &AB, t, &e);
  ASSERT_EQ(e, 0);
  rlscompiledmodel_(h, l);
  EXPECT_EQ(l->nsets, 0);
  EXPECT_EQ(l->ksname, 0);
  EXPECT_EQ(l->kpname, 0);
  EXPECT_EQ(l->x, 0);
  EXPECT_EQ(l->numins, 0);
  EXPECT_EQ(l->maxins, 1000);
  EXPECT_GE(capacity(l, kInt, l->ixinst), 1000);
  EXPECT_LE(used_words(), 1000 / 1 + 16) << "only the instruction block is left";
}

TEST_F(ModelTables, CompilerInitialisationIsIdempotent) {
  int32_t e = -1;
  l->nscenarios = 5;
  cinit_(h, l, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(l->nsets, 0);
  EXPECT_EQ(l->nscenarios, -2147483640);
  EXPECT_EQ(l->dobjval, -l->fpmax);
  EXPECT_EQ(l->nfeasg, 12);
  EXPECT_EQ(l->nstages, -1);
  EXPECT_EQ(iget(h, l, l->lxstub, 1), 1);
  int32_t sets = l->mxsets;
  int64_t used = used_words();
  cinit_(h, l, &e);
  EXPECT_EQ(l->mxsets, sets);
  EXPECT_EQ(used_words(), used);
}

TEST_F(ModelTables, SortedMemberBlocksAreReleasedOnlyForPositiveEntries) {
  int32_t blk = scratch(10);
  iput(h, l, l->itsdns, 1, blk);
  iput(h, l, l->itsdns, 2, -1);
  freesortblocks_(h, l);
  EXPECT_EQ(iget(h, l, l->itsdns, 1), 0);
  EXPECT_EQ(iget(h, l, l->itsdns, 2), -1);
  EXPECT_EQ(l->p[blk], 0);
}

}  // namespace
