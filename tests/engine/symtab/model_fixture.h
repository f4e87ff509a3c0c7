// A small compiled model in the engine heap: primitive sets A (A1..A3) and
// B (B1..B4), the derived set AB over (A, B), attributes CAP of A and FLOW
// of AB, and a scalar variable Z.
#pragma once

#include <string>

#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"
#include "engine_heap_fixture.h"

class SmallModel : public EngineHeap {
 protected:
  void SetUp() override {
    EngineHeap::SetUp();
    int32_t e = 0;
    grwset_(h, l, &e);
    ASSERT_EQ(e, 0);
    for (const char *s : {"A", "B", "AB"}) add_name(&l->ksname, &l->nsets, &l->mxsets, s, &l->ihshset, &l->mxhshset);
    ASSERT_EQ(l->nsets, 3);
    // Stubs: A and B primitive, AB over positions (A, B).
    using namespace tka_tab;
    ASSERT_EQ(resize(h, l, kInt, &l->ndxstb, 8), 0);
    iput(h, l, l->ndxstb, 1, 1);
    iput(h, l, l->ndxstb, 2, 2);
    int32_t lx[] = {1, 1, 1, 3};
    for (int s = 1; s <= 4; ++s) iput(h, l, l->lxstub, s, lx[s - 1]);
    for (const char *m : {"A1", "A2", "A3", "B1", "B2", "B3", "B4"})
      add_name(&l->kpname, &l->npelm, &l->mxpelm, m, &l->ihshprim, &l->mxhshprim);
    iput(h, l, l->inxntr, 1, 1);
    iput(h, l, l->inxntr, 2, 4);
    iput(h, l, l->ihsmnmems, 1, 3);
    iput(h, l, l->ihsmnmems, 2, 4);
    // A and B count as allocated: adding members to AB does not allocate
    // them again (the tests that need attribute slots place them).
    iput(h, l, l->ihalloc, 1, 1);
    iput(h, l, l->ihalloc, 2, 1);
    // Attributes: CAP of A (1), FLOW of AB (2).
    for (const char *a : {"CAP", "FLOW"}) add_name(&l->kaname, &l->nattrs, &l->mxattr, a, &l->ihshattr, &l->mxhshattr);
    ASSERT_EQ(resize(h, l, kInt, &l->idownr, 4), 0);
    iput(h, l, l->idownr, 1, 1);
    iput(h, l, l->idownr, 2, 3);
    int32_t la[] = {1, 2, 2, 3};
    for (int s = 1; s <= 4; ++s) iput(h, l, l->lastub, s, la[s - 1]);
    add_name(&l->kvname, &l->nsclr, &l->mxsclr, "Z", &l->ihshsclr, &l->mxhshsclr);
  }

  void add_name(int32_t *names, int32_t *count, int32_t *cap, const std::string &n, int32_t *hash,
                int32_t *hsize) {
    int32_t len = int32_t(n.size()), e = 0;
    add_name_hash_(h, l, names, count, cap, n.c_str(), &len, hash, hsize, &e);
    ASSERT_EQ(e, 0);
  }
};
