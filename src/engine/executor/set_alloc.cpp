// Set allocation.  A derived set without explicit members gets every
// combination of its parents' members (the last parent varying fastest),
// filtered by its membership condition; it stays dense (a plain member list)
// while every parent is dense and every candidate is admitted, else it keeps
// its member hash.  Each attribute element of the set then gets a variable
// slot at the top of the variable table.
#include "engine/executor/set_alloc.h"

#include <algorithm>
#include <array>

#include "engine/executor/set_queries.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

namespace {

constexpr int32_t kStack = 256;  // sets pending in one call

void report(int32_t *h, tka_type *l, int32_t code) { errmsh_(h, l, &code); }

void out_of_memory(int32_t *h, tka_type *l, int32_t s) {
  report(h, l, 0);
  l->ierr[2] = s;
  report(h, l, 177);
}

void condition_error(int32_t *h, tka_type *l, int32_t s, int32_t first_code) {
  if (first_code >= 0) report(h, l, first_code);
  l->ierr[2] = s;
  report(h, l, 43);
}

void release_member_block(int32_t *h, tka_type *l, int32_t s, int32_t tka_type::*handle,
                          int32_t tka_type::*size) {
  int32_t hd = iget(h, l, l->*handle, s);
  rlsblk_(l, &hd);
  iput(h, l, l->*handle, s, 0);
  iput(h, l, l->*size, s, 0);
}

// Generates the members of derived set s; false after a reported failure.
bool generate(int32_t *h, tka_type *l, int32_t s, int32_t *nent) {
  std::array<int32_t, TKA_MAXSETDIM> parents{}, counts{}, pos{};
  int32_t np = tka_set_parents(h, l, s, parents.data(), TKA_MAXSETDIM);
  bool dense = true, empty = np == 0;
  for (int32_t k = 0; k < np; ++k) {
    if (iget(h, l, l->itsdns, parents[k]) >= 0) dense = false;
    counts[k] = iget(h, l, l->ihsmnmems, parents[k]);
    if (counts[k] <= 0) empty = true;
    pos[k] = 1;
  }
  iput(h, l, l->itsdns, s, dense ? -1 : 0);
  *nent = 0;
  if (empty) return true;
  bool hascond = iget(h, l, l->ihsetcndnptr, s + 1) > iget(h, l, l->ihsetcndnptr, s);
  if (hascond) {
    // Membership conditions are computed by the numeric evaluator, which
    // this build does not hold yet: refuse the set rather than admit every
    // candidate.
    condition_error(h, l, s, -1);
    return false;
  }
  int32_t dim = iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s);
  std::array<int32_t, TKA_MAXSETDIM> tuple{}, part{};
  for (;;) {
    int32_t at = 0;
    for (int32_t k = 0; k < np; ++k) {
      int32_t p = parents[k];
      if (tka_true(isprim_(h, l, &p))) {
        if (at < TKA_MAXSETDIM) tuple[at] = pos[k];
        ++at;
        continue;
      }
      int32_t nd = 0;
      getderivedsetelement_(h, l, &p, &pos[k], &nd, part.data());
      for (int32_t j = 0; j < nd; ++j, ++at)
        if (at < TKA_MAXSETDIM) tuple[at] = part[j];
    }
    if (at != dim) {
      condition_error(h, l, s, -1);  // the set's index count disagrees with its parents
      return false;
    }
    int32_t e = 0;
    if (dense)
      derived_set_add_member_(h, l, &s, tuple.data(), &e);
    else
      set_hash_add_member_(h, l, &s, tuple.data(), &e);
    if (e != 0) {
      out_of_memory(h, l, s);
      return false;
    }
    ++*nent;
    int32_t k = np - 1;
    while (k >= 0 && pos[k] >= counts[k]) pos[k--] = 1;
    if (k < 0) break;
    ++pos[k];
  }
  if (iget(h, l, l->itsdns, s) < 0) {
    // A dense set keeps exactly its member list.
    iput(h, l, l->ihsmlistmx, s, *nent);
    int32_t lh = iget(h, l, l->ihsmlist, s);
    if (*nent > 0 && resize(h, l, kInt, &lh, *nent * std::max(dim, 1)) == 0) iput(h, l, l->ihsmlist, s, lh);
    release_member_block(h, l, s, &tka_type::ihsmhash, &tka_type::ihsmhashmx);
    release_member_block(h, l, s, &tka_type::ihsmaddedvarx, &tka_type::ihsmaddedvarxmx);
  }
  return true;
}

// Allocates one set whose parents are allocated; false after a reported failure.
bool allocate_one(int32_t *h, tka_type *l, int32_t s) {
  if (iget(h, l, l->ihalloc, s) >= 1) return true;
  int32_t nent = iget(h, l, l->ihsmnmems, s);
  if (nent < 1) {
    windoz_();
    if (tka_true(isprim_(h, l, &s))) {
      iput(h, l, l->ihalloc, s, 1);
      return true;
    }
    if (!generate(h, l, s, &nent)) return false;
    iput(h, l, l->ihsmnmems, s, nent);
    iput(h, l, l->inxntr, s, 0);
  }
  if (iget(h, l, l->inantr, s) < 1) {
    int64_t nats = iget(h, l, l->lastub, s + 1) - iget(h, l, l->lastub, s);
    int64_t numnew = nats * nent;
    int64_t need = int64_t(l->nsclr) + l->nvcvar + numnew;
    if (need >= gnmaxint) {
      out_of_memory(h, l, s);
      return false;
    }
    if (need >= l->mxvar) {
      iput(h, l, l->inantr, s, 0);
      int64_t growth = std::max<int64_t>({256, 2 * int64_t(l->mxvar), 2 * (need - l->mxvar)});
      int32_t g = int32_t(std::min<int64_t>(growth, gnmaxint - int64_t(l->mxvar))), e = 0;
      grwvr3_(h, l, &g, &e);
      if (e != 0 || need >= l->mxvar) {
        out_of_memory(h, l, s);
        return false;
      }
    }
    l->nvcvar += int32_t(numnew);
    l->nvar = l->nvcvar + l->nsclr;
    iput(h, l, l->inantr, s, l->mxvar - l->nvcvar + 1);
  }
  iput(h, l, l->ihalloc, s, 1);
  return true;
}

}  // namespace

void allocset_(int32_t *h, tka_type *l, int32_t *isetd, int32_t *nerr) {
  *nerr = 0;
  if (*isetd < 1 || *isetd > l->nsets) {
    *nerr = 1;
    return;
  }
  if (iget(h, l, l->ihalloc, *isetd) >= 1) return;
  std::array<int32_t, kStack> stack{};
  int32_t top = 0;
  stack[top++] = *isetd;
  while (top > 0) {
    int32_t s = stack[top - 1];
    std::array<int32_t, TKA_MAXSETDIM> parents{};
    int32_t np = tka_set_parents(h, l, s, parents.data(), TKA_MAXSETDIM);
    bool pushed = false;
    for (int32_t k = 0; k < np; ++k) {
      int32_t p = parents[k];
      if (p < 1 || p > l->nsets) {
        condition_error(h, l, s, -1);
        *nerr = 1;
        return;
      }
      if (iget(h, l, l->ihalloc, p) >= 1) continue;
      if (top >= kStack) {
        // Also what a set that depends on itself runs into.
        condition_error(h, l, s, 85);
        *nerr = 1;
        return;
      }
      stack[top++] = p;
      pushed = true;
    }
    if (pushed) continue;
    --top;
    if (!allocate_one(h, l, s)) {
      *nerr = 1;
      return;
    }
  }
}

void defprnt_(int32_t *h, tka_type *l, int32_t *iset, int32_t *nerr) {
  *nerr = 0;
  std::array<int32_t, TKA_MAXSETDIM> parents{};
  int32_t np = tka_set_parents(h, l, *iset, parents.data(), TKA_MAXSETDIM);
  for (int32_t k = 0; k < np; ++k) {
    int32_t p = parents[k], e = 0;
    if (p >= 1 && p <= l->nsets) allocset_(h, l, &p, &e);
    if (p < 1 || p > l->nsets || e != 0) {
      *nerr = 1;
      l->ierr[2] = p;
      return;
    }
  }
}
