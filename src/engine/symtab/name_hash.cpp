// Name hash tables of the compiled model (sets, attributes, primitive set
// members, row names, scalar names, submodels, procedures and others).
#include "engine/symtab/name_hash.h"

#include <algorithm>
#include <cstring>

#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

// Hash of the first len characters of a name (up to an embedded NUL, as
// the name hash stops there).
int32_t name_slot(const char *name, int32_t len, int32_t hsize) {
  char key[gnncpvar + 1];
  int32_t n = std::clamp(len, 0, gnncpvar);
  std::memcpy(key, name, size_t(n));
  key[n] = '\0';
  int32_t slot = 0, size = hsize;
  _HASH_FUNK_FC8(key, &size, &slot);
  return slot;
}

bool same_name(const char *stored, const char *name, int32_t len) {
  return trimmed_length(stored, gnncpvar) == len && std::memcmp(stored, name, size_t(len)) == 0;
}

// A broken table invariant ends the run (never the process).
void stop_run(tka_type *l, const char *text) {
  tka_puts(l, &l->lout, text);
  l->nrunabort = 1;
}

void add_common(int32_t *h, tka_type *l, int32_t *names, int32_t *count, int32_t *cap,
                const char *name, int32_t *len, int32_t *hash, int32_t *hsize, int32_t *dup,
                int32_t *nerr) {
  *nerr = 0;
  if (dup != nullptr) *dup = 0;
  int32_t n = std::clamp(*len, 0, gnncpvar);
  if (*count >= *cap) {
    int32_t newcap = std::max(2 * *cap, 64);
    if (resize(h, l, kName8, names, newcap * l->n8pvar) != 0) {
      *nerr = 1;
      return;
    }
    *cap = newcap;
  }
  if (2 * *count + 1 >= *hsize) {
    int32_t zero = 0, e = 0;
    grow_hash_table_(h, l, hash, hsize, &zero, names, count, &e);
    if (e != 0) {
      *nerr = 1;
      return;
    }
  }
  ++*count;
  int32_t width = gnncpvar;
  putnm2_(cblk(h, l, *names), count, name, &n, &width);
  const char *area = cblk(h, l, *names);
  int32_t *tab = iblk(h, l, *hash);
  int32_t s = name_slot(name, n, *hsize);
  for (int32_t probe = 0; probe < *hsize; ++probe) {
    int32_t e = tab[s - 1];
    if (e == 0) {
      tab[s - 1] = *count;
      return;
    }
    if (dup != nullptr && same_name(area + int64_t(e - 1) * gnncpvar, name, n)) *dup = e;
    s = s == *hsize ? 1 : s + 1;
  }
  --*count;
  *nerr = 1;
  stop_run(l, "TABLE FULL");
}

void find_common(int32_t *h, tka_type *l, int32_t *names, const char *name, int32_t len,
                 int32_t hash, int32_t hsize, int32_t first, int32_t last, int32_t *index) {
  *index = 0;
  if (hash <= 0 || hsize <= 0 || *names <= 0) return;
  int32_t n = std::clamp(len, 0, gnncpvar);
  const char *area = cblk(h, l, *names);
  const int32_t *tab = iblk(h, l, hash);
  int32_t s = name_slot(name, n, hsize);
  for (int32_t probe = 0; probe < hsize; ++probe) {
    int32_t e = tab[s - 1];
    if (e == 0) {
      *index = -s;
      return;
    }
    if (e >= first && e <= last && same_name(area + int64_t(e - 1) * gnncpvar, name, n)) {
      *index = e;
      return;
    }
    s = s == hsize ? 1 : s + 1;
  }
}

}  // namespace

void add_name_hash_(int32_t *h, tka_type *l, int32_t *names, int32_t *count, int32_t *cap,
                    const char *name, int32_t *len, int32_t *hash, int32_t *hsize, int32_t *nerr) {
  add_common(h, l, names, count, cap, name, len, hash, hsize, nullptr, nerr);
}

void add_name_hashd_(int32_t *h, tka_type *l, int32_t *names, int32_t *count, int32_t *cap,
                     const char *name, int32_t *len, int32_t *hash, int32_t *hsize, int32_t *dup,
                     int32_t *nerr) {
  add_common(h, l, names, count, cap, name, len, hash, hsize, dup, nerr);
}

void find_name_hash_(int32_t *h, tka_type *l, int32_t *names, const char *name, int32_t *len,
                     int32_t *hash, int32_t *hsize, int32_t *index) {
  find_common(h, l, names, name, *len, *hash, *hsize, 1, INT32_MAX, index);
}

void find_name_rng_hash_(int32_t *h, tka_type *l, int32_t *names, const char *name, int32_t *len,
                         int32_t *hash, int32_t *hsize, int32_t *first, int32_t *last,
                         int32_t *index) {
  find_common(h, l, names, name, *len, *hash, *hsize, *first, *last, index);
}

void grow_hash_table_(int32_t *h, tka_type *l, int32_t *hash, int32_t *hsize, int32_t *desired,
                      int32_t *names, int32_t *count, int32_t *nerr) {
  *nerr = 0;
  int32_t want = *desired > *hsize ? *desired : std::max(2 * *hsize, 64);
  int32_t size = 0;
  fprime_(&want, &size);
  rlsblk_(l, hash);
  *hsize = 0;
  if (resize(h, l, kInt, hash, size) != 0) {
    rlsblk_(l, hash);
    *hash = 0;
    *hsize = 0;
    *nerr = 1;
    return;
  }
  *hsize = size;
  int32_t *tab = iblk(h, l, *hash);
  std::fill(tab, tab + size, 0);
  if (*count <= 0) return;
  const char *area = cblk(h, l, *names);
  for (int32_t i = 1; i <= *count; ++i) {
    const char *stored = area + int64_t(i - 1) * gnncpvar;
    int32_t s = name_slot(stored, trimmed_length(stored, gnncpvar), size);
    int32_t probe = 0;
    while (probe < size && tab[s - 1] != 0) {
      s = s == size ? 1 : s + 1;
      ++probe;
    }
    if (probe == size) {
      *nerr = 1;
      stop_run(l, "HERROR");
      return;
    }
    tab[s - 1] = i;
  }
}

void getnam2_(const char *area, int32_t *index, int32_t *width, char *name, int32_t *len) {
  const char *slot = area + int64_t(*index - 1) * *width;
  std::memcpy(name, slot, size_t(*width));
  *len = trimmed_length(slot, *width);
}

void putnm2_(char *area, int32_t *index, const char *name, int32_t *len, int32_t *width) {
  char *slot = area + int64_t(*index - 1) * *width;
  int32_t n = std::clamp(*len, 0, *width);
  std::memcpy(slot, name, size_t(n));
  std::memset(slot + n, ' ', size_t(*width - n));
}

void putnam_(tka_type *l, char *area, int32_t *index, const char *name, int32_t *len) {
  (void)l;
  int32_t width = gnncpvar;
  putnm2_(area, index, name, len, &width);
}
