// Solver-library indices mapped to the engine's rows and variables.
#include <gtest/gtest.h>

#include "../symtab/engine_heap_fixture.h"
#include "engine/executor/index_maps.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

class IndexMaps : public EngineHeap {
 protected:
  void order(int32_t *handle, int32_t n, int32_t base) {
    ASSERT_EQ(resize(h, l, kInt, handle, n), 0);
    for (int32_t k = 1; k <= n; ++k) iput(h, l, *handle, k, base + k);
  }
};

TEST_F(IndexMaps, RowsSkipFixedRowsAndTheObjective) {
  int32_t i = 0;
  EXPECT_EQ(apirndx2tkandx_(h, l, &i), -1) << "no model generated yet";
  EXPECT_EQ(apivndx2tkandx_(h, l, &i), -1);
  order(&l->nrord, 10, 100);  // entry k holds 100 + k
  order(&l->nvord, 10, 200);
  struct Case {
    int32_t nfix, nobj, ndummy, i, row, var;
  } cases[] = {{3, 1, 0, 0, 105, 204}, {3, 0, 0, 0, 104, 204}, {0, 1, 1, 2, 103, 203}, {0, 0, 0, 9, 110, 210},
               {0, 0, 0, 10, -1, -1}};
  for (const Case &c : cases) {
    l->nfix = c.nfix;
    l->nobj = c.nobj;
    l->ndummyrow = c.ndummy;
    i = c.i;
    EXPECT_EQ(apirndx2tkandx_(h, l, &i), c.row) << c.nfix << " fixed, objective " << c.nobj << ", row " << c.i;
    EXPECT_EQ(apivndx2tkandx_(h, l, &i), c.var) << c.nfix << " fixed, variable " << c.i;
  }
}

TEST_F(IndexMaps, LinearityTestWithoutAModelFails) {
  l->lapimod = 0;
  l->ierr[1] = 0;
  int32_t nerr = -1;
  EXPECT_FALSE(tka_true(isitlinear_(l, &nerr)));
  EXPECT_EQ(nerr, 1);
  EXPECT_NE(l->ierr[1], 0) << "the library's code is kept";
}

}  // namespace
