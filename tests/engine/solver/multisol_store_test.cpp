// The multiple-solution store and the parameter snapshot of a GO.
#include <gtest/gtest.h>

#include <vector>

#include "../symtab/engine_heap_fixture.h"
#include "engine/solver/multisol_store.h"
#include "engine/symtab/table_access.h"

namespace {

using namespace tka_tab;

class MultisolStore : public EngineHeap {
 protected:
  void current(double base) {
    l->nvar = 2;
    l->numcon = 2;  // three rows with the objective
    ASSERT_EQ(resize(h, l, kDouble, &l->x, 2), 0);
    ASSERT_EQ(resize(h, l, kDouble, &l->rdcost, 2), 0);
    ASSERT_EQ(resize(h, l, kDouble, &l->fx, 3), 0);
    ASSERT_EQ(resize(h, l, kDouble, &l->dprice, 3), 0);
    for (int32_t i = 1; i <= 2; ++i) {
      dput(h, l, l->x, i, base + i);
      dput(h, l, l->rdcost, i, -base - i);
    }
    for (int32_t i = 1; i <= 3; ++i) {
      dput(h, l, l->fx, i, 10 * base + i);
      dput(h, l, l->dprice, i, 100 * base + i);
    }
    l->nfeasg = int32_t(base);
    l->dobjval = base * 7;
    l->dbestbound = base * 8;
    l->dinfeas = base / 10;
    l->nstatus[4] = int32_t(base) * 11;
    l->nstatus[5] = int32_t(base) * 13;
    l->ipdualco = int32_t(base) % 3;
  }
};

TEST_F(MultisolStore, SaveThreeAndRestoreTheFirst) {
  for (int32_t k = 1; k <= 3; ++k) {
    current(k);
    l->nmultisol = k;
    int32_t nerr = -1;
    savemultisol_(h, l, &nerr);
    ASSERT_EQ(nerr, 0);
  }
  int32_t nsol = 1, nerr = -1;
  restoremultisol_(h, l, &nsol, &nerr);
  ASSERT_EQ(nerr, 0);
  EXPECT_EQ(dget(h, l, l->x, 1), 2.0);
  EXPECT_EQ(dget(h, l, l->x, 2), 3.0);
  EXPECT_EQ(dget(h, l, l->rdcost, 2), -3.0);
  EXPECT_EQ(dget(h, l, l->fx, 3), 13.0);
  EXPECT_EQ(dget(h, l, l->dprice, 1), 101.0);
  EXPECT_EQ(l->nfeasg, 1);
  EXPECT_EQ(l->dobjval, 7.0);
  EXPECT_EQ(l->dstatus[2], 7.0);
  EXPECT_EQ(l->dbestbound, 8.0);
  EXPECT_EQ(l->niterations, 11);
  EXPECT_EQ(l->nstatus[4], 11);
  EXPECT_EQ(l->nstatus[5], 13);
  EXPECT_EQ(l->ipdualco, 1);
  EXPECT_EQ(l->nmultisol, 3);
  nsol = 3;
  restoremultisol_(h, l, &nsol, &nerr);
  EXPECT_EQ(dget(h, l, l->x, 1), 4.0);
  EXPECT_EQ(dget(h, l, l->dprice, 3), 303.0);
}

TEST_F(MultisolStore, OutOfRangeChangesNothing) {
  current(1);
  l->nmultisol = 1;
  int32_t nerr = 0;
  savemultisol_(h, l, &nerr);
  current(5);
  for (int32_t nsol : {0, 2, -1}) {
    restoremultisol_(h, l, &nsol, &nerr);
    EXPECT_EQ(nerr, 2) << nsol;
    EXPECT_EQ(dget(h, l, l->x, 1), 6.0);
  }
}

TEST_F(MultisolStore, ParameterSnapshot) {
  int32_t ih1 = 0, ih2 = 0;
  const int32_t terse = l->ipterseo;
  const double cutoff = l->dpcutoff;
  saveparams_(h, l, &ih1, &ih2);
  ASSERT_GT(ih1, 0);
  ASSERT_GT(ih2, 0);
  l->ipterseo = terse + 1;
  l->dpcutoff = cutoff * 10;
  restparams_(h, l, &ih1, &ih2);
  EXPECT_EQ(l->ipterseo, terse);
  EXPECT_EQ(l->dpcutoff, cutoff);
  EXPECT_EQ(ih1, 0);
  EXPECT_EQ(ih2, 0);
  // A model in the library's classic row syntax keeps its changes.
  saveparams_(h, l, &ih1, &ih2);
  l->ipterseo = terse + 1;
  l->nvarnomod = 1;
  restparams_(h, l, &ih1, &ih2);
  EXPECT_EQ(l->ipterseo, terse + 1);
  EXPECT_EQ(ih1, 0);
}

}  // namespace
