// Set-member hash of the derived sets.
#include "engine/symtab/set_hash.h"

#include <algorithm>
#include <cstring>

#include "engine/compiler/compiler_services.h"
#include "engine/executor/exec_services.h"
#include "engine/modeltext/tuple_compare.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

int32_t tuple_slot(const int32_t *tuple, int32_t dim, int32_t hsize) {
  int32_t n = dim, size = hsize, slot = 0;
  _HASH_FUNK_FI8(tuple, &n, &size, &slot);
  return slot;
}

int32_t next_prime(int32_t n) {
  int32_t p = 0;
  fprime_(&n, &p);
  return p;
}

// Clears a hash block; the table is cleared in one pass (no heap call in
// between, so the address is stable).
void clear_block(int32_t *h, tka_type *l, int32_t handle, int32_t n) {
  int32_t *tab = iblk(h, l, handle);
  std::fill(tab, tab + n, 0);
}

bool per_set_arrays_ready(tka_type *l, int32_t set) {
  return set >= 1 && set <= l->nsets && l->ihsmlist > 0 && l->ihsmnmems > 0 && l->ihsmlistmx > 0 &&
         l->ihsmhash > 0 && l->ihsmhashmx > 0 && l->ihsmaddedvarx > 0 && l->ihsmaddedvarxmx > 0;
}

// Re-enters members 1..n of the set into its (cleared) hash block.
void rehash_members(int32_t *h, tka_type *l, int32_t set, int32_t dim) {
  int32_t n = iget(h, l, l->ihsmnmems, set);
  int32_t hh = iget(h, l, l->ihsmhash, set), hsize = iget(h, l, l->ihsmhashmx, set);
  int32_t lh = iget(h, l, l->ihsmlist, set);
  clear_block(h, l, hh, hsize);
  int32_t *tab = iblk(h, l, hh);
  const int32_t *list = iblk(h, l, lh);
  for (int32_t k = 1; k <= n; ++k) {
    int32_t s = tuple_slot(list + int64_t(k - 1) * dim, dim, hsize);
    while (tab[s - 1] != 0) s = s == hsize ? 1 : s + 1;
    tab[s - 1] = k;
  }
}

}  // namespace

int32_t getsetdim_(int32_t *h, tka_type *l, int32_t *set) {
  int32_t d = iget(h, l, l->lxstub, *set + 1) - iget(h, l, l->lxstub, *set);
  return std::max(d, 1);
}

void set_hash_init_(int32_t *h, tka_type *l, int32_t *set, int32_t *nerr) {
  *nerr = 0;
  int32_t s = *set;
  if (!per_set_arrays_ready(l, s)) {
    *nerr = 1;
    return;
  }
  for (int32_t *col : {&l->ihsmlist, &l->ihsmaddedvarx, &l->ihsmhash}) {
    int32_t hd = iget(h, l, *col, s);
    rlsblk_(l, &hd);
    iput(h, l, *col, s, 0);
  }
  for (int32_t col : {l->ihsmlistmx, l->ihsmhashmx, l->ihsmaddedvarxmx, l->ihsmnmems}) iput(h, l, col, s, 0);
  int32_t dim = getsetdim_(h, l, set);
  int32_t cap = next_prime(100), hsize = next_prime(4 * cap);
  int32_t hd = 0;
  if (resize(h, l, kInt, &hd, dim * cap) != 0) {
    *nerr = 1;
    return;
  }
  iput(h, l, l->ihsmlist, s, hd);
  iput(h, l, l->ihsmlistmx, s, cap);
  hd = 0;
  if (resize(h, l, kInt, &hd, cap) != 0) {
    *nerr = 1;
    return;
  }
  iput(h, l, l->ihsmaddedvarx, s, hd);
  iput(h, l, l->ihsmaddedvarxmx, s, cap);
  hd = 0;
  if (resize(h, l, kInt, &hd, hsize) != 0) {
    *nerr = 1;
    return;
  }
  iput(h, l, l->ihsmhash, s, hd);
  iput(h, l, l->ihsmhashmx, s, hsize);
  clear_block(h, l, hd, hsize);
}

logical32 set_hash_lookup_member_(int32_t *h, tka_type *l, int32_t *set, const int32_t *tuple,
                                  int32_t *index) {
  *index = -1;
  int32_t s = *set;
  if (s < 1 || s > l->nsets || l->ihsmhash <= 0) return TKA_FALSE;
  int32_t n = iget(h, l, l->ihsmnmems, s), hsize = iget(h, l, l->ihsmhashmx, s);
  int32_t hh = iget(h, l, l->ihsmhash, s);
  if ((n <= 0 && hsize <= 0) || hh <= 0 || hsize <= 0) return TKA_FALSE;
  ++l->nlookups;
  int32_t dim = getsetdim_(h, l, set);
  const int32_t *tab = iblk(h, l, hh);
  int32_t lh = iget(h, l, l->ihsmlist, s);
  const int32_t *list = lh > 0 ? iblk(h, l, lh) : nullptr;
  int32_t slot = tuple_slot(tuple, dim, hsize);
  for (int32_t probe = 0; probe < hsize; ++probe) {
    int32_t e = tab[slot - 1];
    if (e == 0) {
      *index = slot;
      return TKA_FALSE;
    }
    int32_t one = 1, start = (e - 1) * dim + 1, res = 1;
    if (list != nullptr) cmptup_(list, &start, tuple, &one, &dim, &res);
    if (res == 0) {
      *index = e;
      return TKA_TRUE;
    }
    ++l->ncollisions;
    slot = slot == hsize ? 1 : slot + 1;
  }
  *index = -1;
  return TKA_FALSE;
}

void set_hash_add_member_(int32_t *h, tka_type *l, int32_t *set, const int32_t *tuple, int32_t *nerr) {
  *nerr = 0;
  int32_t s = *set;
  if (!per_set_arrays_ready(l, s)) {
    *nerr = 1;
    return;
  }
  if (tka_true(isprim_(h, l, set))) {
    *nerr = 5;
    return;
  }
  int32_t e = 0;
  defprnt_(h, l, set, &e);
  if (e > 0) {
    *nerr = 3;
    return;
  }
  if (!tka_true(validmember2_(h, l, set, tuple))) {
    *nerr = 4;
    return;
  }
  int32_t dim = getsetdim_(h, l, set);
  if (iget(h, l, l->ihsmlistmx, s) <= 0) {
    set_hash_init_(h, l, set, &e);
    if (e != 0) {
      *nerr = 1;
      return;
    }
  }
  int32_t n = iget(h, l, l->ihsmnmems, s), cap = iget(h, l, l->ihsmlistmx, s);
  if (n >= cap / 2) {
    ++l->nrehashes;
    int32_t newcap = next_prime(std::max(2 * cap, 100));
    int32_t hsize = next_prime(4 * newcap);
    int32_t lh = iget(h, l, l->ihsmlist, s);
    if (resize(h, l, kInt, &lh, newcap * dim) != 0) {
      *nerr = 1;
      return;
    }
    iput(h, l, l->ihsmlist, s, lh);
    iput(h, l, l->ihsmlistmx, s, newcap);
    int32_t hh = iget(h, l, l->ihsmhash, s);
    if (resize(h, l, kInt, &hh, hsize) != 0) {
      iput(h, l, l->ihsmhash, s, hh);
      *nerr = 1;
      return;
    }
    iput(h, l, l->ihsmhash, s, hh);
    iput(h, l, l->ihsmhashmx, s, hsize);
    rehash_members(h, l, s, dim);
  }
  int32_t slot = 0;
  if (tka_true(set_hash_lookup_member_(h, l, set, tuple, &slot))) {
    err315setup_(h, l, set, &slot);
    *nerr = 2;
    return;
  }
  if (slot <= 0) {
    *nerr = 1;
    return;
  }
  n = iget(h, l, l->ihsmnmems, s) + 1;
  iput(h, l, l->ihsmnmems, s, n);
  iblk(h, l, iget(h, l, l->ihsmhash, s))[slot - 1] = n;
  int32_t *list = iblk(h, l, iget(h, l, l->ihsmlist, s));
  std::memcpy(list + int64_t(n - 1) * dim, tuple, sizeof(int32_t) * size_t(dim));
}

void derived_set_add_member_(int32_t *h, tka_type *l, int32_t *set, const int32_t *tuple,
                             int32_t *nerr) {
  *nerr = 0;
  int32_t s = *set;
  if (!per_set_arrays_ready(l, s)) {
    *nerr = 1;
    return;
  }
  if (tka_true(isprim_(h, l, set))) {
    *nerr = 5;
    return;
  }
  int32_t dim = getsetdim_(h, l, set);
  int32_t n = iget(h, l, l->ihsmnmems, s), cap = iget(h, l, l->ihsmlistmx, s);
  if (n >= cap) {
    int32_t newcap = std::max(2 * cap, 100);
    int32_t lh = iget(h, l, l->ihsmlist, s);
    if (resize(h, l, kInt, &lh, newcap * dim) != 0) {
      iput(h, l, l->ihsmlist, s, lh);
      *nerr = 1;
      return;
    }
    iput(h, l, l->ihsmlist, s, lh);
    iput(h, l, l->ihsmlistmx, s, newcap);
  }
  ++n;
  iput(h, l, l->ihsmnmems, s, n);
  int32_t *list = iblk(h, l, iget(h, l, l->ihsmlist, s));
  std::memcpy(list + int64_t(n - 1) * dim, tuple, sizeof(int32_t) * size_t(dim));
}

void set_hash_free_(int32_t *h, tka_type *l) {
  if (l->ihsmlist > 0) {
    for (int32_t s = 1; s <= l->nsets; ++s) {
      for (int32_t col : {l->ihsmlist, l->ihsmhash}) {
        if (col <= 0) continue;
        int32_t hd = iget(h, l, col, s);
        rlsblk_(l, &hd);
        iput(h, l, col, s, 0);
      }
    }
  }
  if (l->ihsmaddedvarx > 0) {
    for (int32_t s = 1; s <= l->nsets; ++s) {
      int32_t hd = iget(h, l, l->ihsmaddedvarx, s);
      rlsblk_(l, &hd);
      iput(h, l, l->ihsmaddedvarx, s, 0);
    }
  }
  for (int32_t *col : {&l->ihsmlist, &l->ihsmnmems, &l->ihsmlistmx, &l->ihsmhash, &l->ihsmhashmx,
                       &l->ihsmnumadded, &l->ihsmaddedvarx, &l->ihsmaddedvarxmx})
    rlsblk_(l, col);
}

void err315setup_(int32_t *h, tka_type *l, int32_t *set, int32_t *member) {
  std::memset(l->kerrtxt, ' ', TKA_TEXT800);
  l->kerrtxt[TKA_TEXT800] = '\0';
  int32_t len = TKA_TEXT800, e = 0;
  printsetmember_(h, l, set, member, l->kerrtxt, &len, &e);
  if (e != 0) len = 0;
  l->ierr[1] = len;
  l->ierr[3] = len;
  l->ierr[2] = *set;
}
