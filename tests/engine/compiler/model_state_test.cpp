// Model state queries: an empty model, STATS before a generation, default
// bounds, and size counts without a solver-library model.
#include <gtest/gtest.h>

#include "../symtab/engine_heap_fixture.h"
#include "engine/compiler/model_state.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/table_access.h"

namespace {

using namespace tka_tab;

class ModelState : public EngineHeap {};

TEST_F(ModelState, EmptyModelText) {
  logical32 report = TKA_TRUE, quiet = TKA_FALSE;
  EXPECT_TRUE(tka_true(modelisempty_(h, l, &quiet)));
  EXPECT_NE(l->nlasterrcode, 5);
  EXPECT_TRUE(tka_true(modelisempty_(h, l, &report)));
  EXPECT_EQ(l->nlasterrcode, 5);
  // Two blank lines still count as a loaded model.
  ASSERT_EQ(resize(h, l, kInt, &l->ixilnp, 3), 0);
  iput(h, l, l->ixilnp, 1, 1);
  iput(h, l, l->ixilnp, 2, 1);
  iput(h, l, l->ixilnp, 3, 1);
  l->ntxtln = 2;
  l->nlasterrcode = 0;
  EXPECT_FALSE(tka_true(modelisempty_(h, l, &report)));
  EXPECT_EQ(l->nlasterrcode, 0);
}

TEST_F(ModelState, StatsBeforeGenerationAndSizesWithoutAModel) {
  dostats_(h, l);
  EXPECT_EQ(l->nlasterrcode, 104);
  int32_t c[8];
  for (int32_t &v : c) v = 7;
  getmodsize_(h, l, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
  for (int32_t v : c) EXPECT_EQ(v, 0);
}

TEST_F(ModelState, DefaultBoundsFollowNonneg) {
  int32_t growth = 256, e = 0;
  grwvr3_(h, l, &growth, &e);
  ASSERT_EQ(e, 0);
  int32_t v = 5;
  l->ipnonneg = 1;
  setdefbounds_(h, l, &v);
  EXPECT_EQ(dget(h, l, l->gslb, v), 0.0);
  EXPECT_EQ(dget(h, l, l->gsub, v), 1e307);
  l->ipnonneg = 0;
  setdefbounds_(h, l, &v);
  EXPECT_EQ(dget(h, l, l->gslb, v), 0.0);
  EXPECT_EQ(dget(h, l, l->gsub, v), -1e307) << "the free-variable marker";
}

}  // namespace
