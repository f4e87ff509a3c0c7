// A compiled model in the engine heap for the data-source tests: primitive
// sets A (A1..A3), B (B1..B4) and C (no members yet), the derived sets AB
// over (A, B), ABC over (A, B, C) and the dense CB over (C, B), attributes
// CAP and COST of A, FLOW of AB, SIZE of C and W of CB, a scalar Z
// (variable 1) and 40 variables.  A's values are the variables 2..7 (CAP,
// COST interleaved), AB's from 10.
#pragma once

#include <string>
#include <vector>

#include "../symtab/engine_heap_fixture.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"

class DataModel : public EngineHeap {
 protected:
  static constexpr int32_t A = 1, B = 2, AB = 3, C = 4, ABC = 5, CB = 6;
  static constexpr int32_t CAP = 1, COST = 2, FLOW = 3, SIZE = 4, W = 5, Z = 1, NVARS = 40;

  void SetUp() override {
    EngineHeap::SetUp();
    using namespace tka_tab;
    int32_t e = 0;
    grwset_(h, l, &e);
    ASSERT_EQ(e, 0);
    for (const char *s : {"A", "B", "AB", "C", "ABC", "CB"})
      add_name(&l->ksname, &l->nsets, &l->mxsets, s, &l->ihshset, &l->mxhshset);
    ASSERT_EQ(resize(h, l, kInt, &l->ndxstb, 8), 0);
    int32_t stb[] = {A, B, A, B, C, C, B};
    for (int j = 1; j <= 7; ++j) iput(h, l, l->ndxstb, j, stb[j - 1]);
    int32_t lx[] = {1, 1, 1, 3, 3, 6, 8};
    for (int s = 1; s <= 7; ++s) iput(h, l, l->lxstub, s, lx[s - 1]);
    iput(h, l, l->itsdns, CB, 1);
    for (const char *m : {"A1", "A2", "A3", "B1", "B2", "B3", "B4"})
      add_name(&l->kpname, &l->npelm, &l->mxpelm, m, &l->ihshprim, &l->mxhshprim);
    iput(h, l, l->inxntr, A, 1);
    iput(h, l, l->inxntr, B, 4);
    iput(h, l, l->ihsmnmems, A, 3);
    iput(h, l, l->ihsmnmems, B, 4);
    iput(h, l, l->ihalloc, A, 1);
    iput(h, l, l->ihalloc, B, 1);
    for (const char *a : {"CAP", "COST", "FLOW", "SIZE", "W"})
      add_name(&l->kaname, &l->nattrs, &l->mxattr, a, &l->ihshattr, &l->mxhshattr);
    ASSERT_EQ(resize(h, l, kInt, &l->idownr, 6), 0);
    int32_t own[] = {A, A, AB, C, CB};
    for (int a = 1; a <= 5; ++a) iput(h, l, l->idownr, a, own[a - 1]);
    int32_t la[] = {1, 3, 3, 4, 5, 5, 6};
    for (int s = 1; s <= 7; ++s) iput(h, l, l->lastub, s, la[s - 1]);
    iput(h, l, l->inantr, A, 2);
    iput(h, l, l->inantr, AB, 10);
    add_name(&l->kvname, &l->nsclr, &l->mxsclr, "Z", &l->ihshsclr, &l->mxhshsclr);
    l->nstages = 0;  // size the stage blocks too
    int32_t nv = NVARS;
    setvarblocks_(h, l, &nv, &e);
    ASSERT_EQ(e, 0);
    for (int v = 1; v <= NVARS; ++v) {
      iput(h, l, l->nvtype, v, gniudtyp);
      iput(h, l, l->nvspstageorrv, v, -7);
      iput(h, l, l->nvrv2livedist, v, -7);
      dput(h, l, l->x, v, -1.0);
    }
    l->mxvar = NVARS;
    l->nsclr = 1;
    l->nstages = -1;
  }

  void add_name(int32_t *names, int32_t *count, int32_t *cap, const std::string &n, int32_t *hash,
                int32_t *hsize) {
    int32_t len = int32_t(n.size()), e = 0;
    add_name_hash_(h, l, names, count, cap, n.c_str(), &len, hash, hsize, &e);
    ASSERT_EQ(e, 0);
  }

  // A heap block of 64-character names.
  int32_t names_block(const std::vector<std::string> &names) {
    using namespace tka_tab;
    int32_t hd = 0;
    EXPECT_EQ(resize(h, l, kChar, &hd, int32_t(names.size() > 0 ? names.size() : 1) * gnncpvar), 0);
    for (size_t i = 0; i < names.size(); ++i) {
      int32_t idx = int32_t(i) + 1, len = int32_t(names[i].size());
      putnam_(l, cblk(h, l, hd), &idx, names[i].c_str(), &len);
    }
    return hd;
  }
  std::string name_at(int32_t hd, int32_t i) {
    char buf[gnncpvar + 1];
    int32_t w = gnncpvar, len = 0;
    getnam2_(tka_tab::cblk(h, l, hd), &i, &w, buf, &len);
    return std::string(buf, size_t(len));
  }
  // An integer heap block holding the values.
  int32_t int_block(const std::vector<int32_t> &v) {
    int32_t hd = 0;
    EXPECT_EQ(tka_tab::resize(h, l, tka_tab::kInt, &hd, int32_t(v.size()) + 1), 0);
    for (size_t i = 0; i < v.size(); ++i) tka_tab::iput(h, l, hd, int32_t(i) + 1, v[i]);
    return hd;
  }
  double xv(int32_t v) { return tka_tab::dget(h, l, l->x, v); }
  int32_t type(int32_t v) { return tka_tab::iget(h, l, l->nvtype, v); }
  int32_t members(int32_t s) { return tka_tab::iget(h, l, l->ihsmnmems, s); }
  std::string primname(int32_t i) { return name_at(l->kpname, i); }
};
