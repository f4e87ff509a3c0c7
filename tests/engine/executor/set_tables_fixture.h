// Set tables built from a short description: primitive sets with member
// names, derived sets over parents, attribute counts and conditions.
#pragma once

#include <string>
#include <vector>

#include "../symtab/engine_heap_fixture.h"
#include "engine/executor/exec_services.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/name_lookup.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

class SetTables : public EngineHeap {
 protected:
  struct Set {
    std::string name;
    std::vector<std::string> members;  // primitive sets
    std::vector<int32_t> parents;      // derived sets
    int32_t attrs = 0;
    bool condition = false;
  };

  // Declares the sets 1..n in order (parents before their children).
  void declare(const std::vector<Set> &sets) {
    using namespace tka_tab;
    int32_t e = 0;
    while (l->mxsets < int32_t(sets.size()) + 1) {
      grwset_(h, l, &e);
      ASSERT_EQ(e, 0);
    }
    std::vector<int32_t> stb, pstb;
    int32_t lx = 1, la = 1, cond = 1, pp = 1;
    std::vector<std::vector<int32_t>> prims(sets.size() + 1);
    for (size_t k = 0; k < sets.size(); ++k) {
      const Set &s = sets[k];
      int32_t id = int32_t(k) + 1;
      add_name(&l->ksname, &l->nsets, &l->mxsets, s.name, &l->ihshset, &l->mxhshset);
      for (int32_t col : {l->ihalloc, l->inantr, l->ihsmlist, l->ihsmhash, l->ihsmhashmx, l->ihsmlistmx,
                          l->ihsmnumadded, l->ihsmaddedvarx, l->ihsmaddedvarxmx, l->itsdns, l->ihsmnmems,
                          l->inxntr})
        iput(h, l, col, id, 0);
      iput(h, l, l->lxstub, id, lx);
      iput(h, l, l->lastub, id, la);
      iput(h, l, l->ihpststb, id, pp);
      iput(h, l, l->ihsetcndnptr, id, cond);
      la += s.attrs;
      if (s.condition) cond += 3;
      for (int32_t p : s.parents) {
        pstb.push_back(p);
        ++pp;
        if (prims[size_t(p)].empty())
          prims[size_t(id)].push_back(p);
        else
          prims[size_t(id)].insert(prims[size_t(id)].end(), prims[size_t(p)].begin(), prims[size_t(p)].end());
      }
      for (int32_t q : prims[size_t(id)]) stb.push_back(q);
      lx += int32_t(prims[size_t(id)].size());
      if (s.parents.empty()) {
        iput(h, l, l->inxntr, id, l->npelm + 1);
        for (const auto &m : s.members) add_name(&l->kpname, &l->npelm, &l->mxpelm, m, &l->ihshprim, &l->mxhshprim);
        iput(h, l, l->ihsmnmems, id, int32_t(s.members.size()));
        iput(h, l, l->itsdns, id, -1);
      }
    }
    int32_t id = int32_t(sets.size()) + 1;
    iput(h, l, l->lxstub, id, lx);
    iput(h, l, l->lastub, id, la);
    iput(h, l, l->ihpststb, id, pp);
    iput(h, l, l->ihsetcndnptr, id, cond);
    fill(&l->ndxstb, stb);
    fill(&l->ihststb, pstb);
  }

  void fill(int32_t *handle, const std::vector<int32_t> &v) {
    using namespace tka_tab;
    ASSERT_EQ(resize(h, l, kInt, handle, std::max<int32_t>(int32_t(v.size()), 1)), 0);
    for (size_t k = 0; k < v.size(); ++k) iput(h, l, *handle, int32_t(k) + 1, v[k]);
  }

  void add_name(int32_t *names, int32_t *count, int32_t *cap, const std::string &n, int32_t *hash,
                int32_t *hsize) {
    int32_t len = int32_t(n.size()), e = 0;
    add_name_hash_(h, l, names, count, cap, n.c_str(), &len, hash, hsize, &e);
    ASSERT_EQ(e, 0);
  }

  int32_t get(int32_t col, int32_t s) { return tka_tab::iget(h, l, col, s); }

  // The primitive indices of every member of set s, in member order.
  std::vector<std::vector<int32_t>> members(int32_t s) {
    std::vector<std::vector<int32_t>> out;
    for (int32_t m = 1; m <= get(l->ihsmnmems, s); ++m) {
      int32_t nd = 0, ords[48];
      getderivedsetelement_(h, l, &s, &m, &nd, ords);
      out.emplace_back(ords, ords + nd);
    }
    return out;
  }

  static std::string padded(const std::string &n) { return n + std::string(64 - n.size(), ' '); }
};
