// A state record with an engine heap of a chosen size, for unit tests of
// the tables kept in heap blocks.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/runtime/model_tables.h"
#include "engine/tka_routines.h"
#include "engine/tka_state.h"

struct StateFree {
  void operator()(tka_type *l) const { std::free(l); }
};

class EngineHeap : public ::testing::Test {
 protected:
  std::unique_ptr<tka_type, StateFree> state;
  std::vector<int32_t> words;
  tka_type *l = nullptr;
  int32_t *h = nullptr;

  void make(int64_t nwords) {
    state.reset(static_cast<tka_type *>(std::calloc(1, sizeof(tka_type))));
    l = state.get();
    init_(l);
    l->ipterseo = 3;  // error messages stay silent in unit tests
    words.assign(size_t(nwords) + 2, 0);
    h = words.data();
    l->mxmem = nwords;
    intmem_(h, l);
    tka_tables_reset(l);
    l->nheapaddr = reinterpret_cast<int64_t>(h);
  }
  void SetUp() override { make(200000); }

  int64_t used_words() const { return l->mxmem - l->mfree; }

  // A scratch block that sits in the heap between table blocks, so that
  // releasing it leaves a hole and forces moves and compaction later.
  int32_t scratch(int32_t n) {
    int32_t type = 2, size = n, handle = 0, e = 0;
    setblk_(&type, &size, h, l, &handle, &e);
    return handle;
  }
};
