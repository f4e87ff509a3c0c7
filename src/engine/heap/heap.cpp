// The engine heap: one array of 32-bit words holding every dynamic table of
// the engine as typed blocks addressed by handles.  Handle 1 (size 0 at
// position 1) and handle 2 (size 0 at position mxmem + 1) bound the used
// list; blocks are rounded to 8 bytes, placed first fit, grown in place or
// moved, and slid down by compaction.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/runtime/model_tables.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
// One re-entrant lock serialises every heap operation, since solver-library
// threads may call back into the engine.
std::recursive_mutex &heap_lock() {
  static std::recursive_mutex m;
  return m;
}

// Rounds an element count of a type to whole 8-byte units.
int64_t round_elements(int32_t itype, int64_t n) {
  int64_t bytes = gnconv[itype];
  int64_t k = 8 / bytes;
  return ((n - 1) / k + 1) * k;
}

int64_t words_of(int32_t itype, int64_t n) { return n * gnconv[itype] / 4; }

bool valid_type(int32_t itype) { return itype >= 1 && itype <= 8; }

// An inconsistency of the block table ends the run with an engine error.
void heap_fault(tka_type *l, const char *where) {
  tka_set_text800(l->kfnerr, where, -1);
  tka_error(l, 9);
  l->nrunabort = 1;
}

void link_between(tka_type *l, int32_t hd, int32_t a, int32_t b) {
  l->nxthnd[hd] = b;
  l->npvhnd[hd] = a;
  l->nxthnd[a] = hd;
  l->npvhnd[b] = hd;
}

void unlink_used(tka_type *l, int32_t hd) {
  int32_t a = l->npvhnd[hd], b = l->nxthnd[hd];
  if (a > 0)
    l->nxthnd[a] = b;
  else
    l->ifrstu = b;
  if (b > 0) l->npvhnd[b] = a;
}
}  // namespace

void getblk_(int32_t *itype, int32_t *size, int32_t *h, tka_type *l, int32_t *handle, int32_t *nerr) {
  std::lock_guard<std::recursive_mutex> lock(heap_lock());
  if (!valid_type(*itype) || l->mfree * 4 < 8) {
    *nerr = 2;
    *handle = 0;
    *size = 0;
    return;
  }
  if (l->ifrstf <= 0) {
    *nerr = 3;
    *handle = 0;
    *size = 0;
    return;
  }
  int32_t hd = l->ifrstf;
  l->ifrstf = l->nxthnd[hd];
  l->nhfree--;
  l->mnhfre = std::min(l->mnhfre, l->nhfree);
  if (l->ifrstf > 0) l->npvhnd[l->ifrstf] = 0;
  int32_t code = 0;
  int64_t n = round_elements(*itype, *size);
  int64_t need = words_of(*itype, n);
  for (int tries = 0;; ++tries) {
    if (tries > 2) {
      // The block table no longer describes the heap: give the handle back.
      l->nxthnd[hd] = l->ifrstf;
      if (l->ifrstf > 0) l->npvhnd[l->ifrstf] = hd;
      l->ifrstf = hd;
      l->nhfree++;
      heap_fault(l, "GETBLK");
      *nerr = 2;
      *handle = 0;
      *size = 0;
      return;
    }
    if (tries == 2) l->iscmpc = 0;
    if (need <= l->mfree) {
      int32_t a = 1;
      bool placed = false;
      while (a != 2) {
        int32_t b = l->nxthnd[a];
        int64_t end_a = l->p[a] + l->memsiz[a] - 1;
        if (l->p[b] - end_a - 1 >= need) {
          l->p[hd] = end_a + 1;
          l->memsiz[hd] = need;
          l->mfree -= need;
          link_between(l, hd, a, b);
          placed = true;
          break;
        }
        a = b;
      }
      if (placed) break;
    }
    cmpact_(h, l);
    if (l->mfree < need) {
      n = (l->mfree * 4 / 8) * 8 / gnconv[*itype];
      need = words_of(*itype, n);
      code = 1;
    }
  }
  l->mnfree = std::min(l->mnfree, l->mfree);
  stsmem_(&l->mfree, &l->mxmem);
  *handle = hd;
  *size = int32_t(n);
  *nerr = code;
}

void setblk_(int32_t *itype, int32_t *size, int32_t *h, tka_type *l, int32_t *handle, int32_t *nerr) {
  std::lock_guard<std::recursive_mutex> lock(heap_lock());
  *nerr = 0;
  if (*size <= 0) {
    rlsblk_(l, handle);
    return;
  }
  if (!valid_type(*itype)) {
    *nerr = 2;
    return;
  }
  if (*handle <= 0) {
    int32_t req = *size;
    getblk_(itype, size, h, l, handle, nerr);
    if (*nerr == 2 || *nerr == 3) *size = req;
    return;
  }
  int32_t hd = *handle;
  if (hd > l->mxhand || l->p[hd] == 0) {
    heap_fault(l, "SETBLK");
    *nerr = 2;
    return;
  }
  int64_t n = round_elements(*itype, *size);
  int64_t need = words_of(*itype, n);
  int64_t old = l->memsiz[hd];
  int64_t delta = need - old;
  int32_t code = 0;
  if (delta < 0) {
    l->memsiz[hd] = need;
    l->mfree -= delta;
    if (l->nxthnd[hd] != 2) l->iscmpc = 0;
  } else if (delta > 0) {
    int32_t nx = l->nxthnd[hd];
    if (l->p[nx] - l->p[hd] >= need) {
      l->memsiz[hd] = need;
      l->mfree -= delta;
    } else {
      int32_t b = 2, a = l->npvhnd[2];
      bool found = false;
      while (a != 0) {
        if (l->p[b] - l->p[a] - l->memsiz[a] > need) {
          found = true;
          break;
        }
        b = a;
        a = l->npvhnd[a];
      }
      if (found) {
        int64_t target = l->p[a] + l->memsiz[a];
        movblk_(h, l, &target, &l->p[hd], &old, itype);
        l->nblmov++;
        l->nbymov += old;
        if (l->npvhnd[hd] != a) {
          unlink_used(l, hd);
          link_between(l, hd, a, b);
        }
        l->p[hd] = target;
        l->memsiz[hd] = need;
        l->mfree -= delta;
        l->iscmpc = 0;
      } else {
        cmpact_(h, l);
        if (l->mfree <= 0) {
          *nerr = 2;
          return;
        }
        if (l->mfree < delta) {
          need = old + l->mfree;
          delta = l->mfree;
          n = need * 4 / gnconv[*itype];
          code = 1;
        }
        if (l->npvhnd[2] != hd) {
          int32_t first_h = l->nxthnd[hd], last_h = l->npvhnd[2];
          int64_t first = l->p[first_h];
          int64_t last = l->p[last_h] + l->memsiz[last_h] - 1;
          int64_t count = last - first + 1;
          int64_t tlast = last + delta;
          movbdn_(h, &tlast, &last, &count);
          l->nbymov += count;
          for (int32_t c = first_h; c != 2; c = l->nxthnd[c]) {
            l->p[c] += delta;
            l->nblmov++;
          }
        }
        l->memsiz[hd] = need;
        l->mfree -= delta;
      }
    }
  }
  l->mnfree = std::min(l->mnfree, l->mfree);
  stsmem_(&l->mfree, &l->mxmem);
  *size = int32_t(std::min<int64_t>(n, INT32_MAX));
  *nerr = code;
}

void rlsblk_(tka_type *l, int32_t *handle) {
  if (*handle <= 0) return;
  int32_t hd = *handle;
  if (hd > l->mxhand || l->p[hd] == 0) {
    heap_fault(l, "RLSBLK");
    *handle = 0;
    return;
  }
  std::lock_guard<std::recursive_mutex> lock(heap_lock());
  int32_t b = l->nxthnd[hd];
  if (!(l->iscmpc == 1 && b == 2)) l->iscmpc = 0;
  l->mfree += l->memsiz[hd];
  unlink_used(l, hd);
  l->p[hd] = 0;
  l->memsiz[hd] = 0;
  l->nxthnd[hd] = l->ifrstf;
  if (l->ifrstf > 0) l->npvhnd[l->ifrstf] = hd;
  l->npvhnd[hd] = 0;
  l->ifrstf = hd;
  *handle = 0;
  l->nhfree++;
  stsmem_(&l->mfree, &l->mxmem);
}

void cmpact_(int32_t *h, tka_type *l) {
  if (l->iscmpc > 0) return;
  std::lock_guard<std::recursive_mutex> lock(heap_lock());
  l->nmcmpc++;
  int64_t e = 0;
  int32_t two = 2;
  for (int32_t c = l->ifrstu; c != 2 && c != 0; c = l->nxthnd[c]) {
    if (l->p[c] != e + 1) {
      int64_t target = e + 1;
      movblk_(h, l, &target, &l->p[c], &l->memsiz[c], &two);
      l->p[c] = target;
      l->nbymov += l->memsiz[c];
      l->nblmov++;
    }
    e += l->memsiz[c];
  }
  l->iscmpc = 1;
}

void movblk_(int32_t *h, tka_type *l, int64_t *target, int64_t *source, int64_t *count, int32_t *itype) {
  (void)l;
  (void)itype;
  int64_t t = *target - 1, s = *source - 1;
  for (int64_t i = 0; i < *count; ++i) h[t + i] = h[s + i];
}

void movbdn_(int32_t *h, int64_t *target_last, int64_t *source_last, int64_t *count) {
  int64_t t = *target_last - 1, s = *source_last - 1;
  for (int64_t i = 0; i < *count; ++i) h[t - i] = h[s - i];
}

void cloneb_(int32_t *h, tka_type *l, int32_t *hold, int32_t *hnew, int32_t *nerr) {
  std::lock_guard<std::recursive_mutex> lock(heap_lock());
  *nerr = 0;
  if (*hold == 0) return;
  int32_t two = 2;
  int32_t words = int32_t(l->memsiz[*hold]);
  int32_t code = 0;
  setblk_(&two, &words, h, l, hnew, &code);
  if (code > 0) {
    rlsblk_(l, hnew);
    *nerr = 1;
    return;
  }
  std::memmove(h + (l->p[*hnew] - 1), h + (l->p[*hold] - 1), size_t(l->memsiz[*hold]) * 4);
}

logical32 compb_(int32_t *h, tka_type *l, int32_t *h1, int32_t *h2) {
  std::lock_guard<std::recursive_mutex> lock(heap_lock());
  if (*h1 == 0 || *h2 == 0 || l->memsiz[*h1] != l->memsiz[*h2]) return TKA_FALSE;
  const int32_t *a = h + (l->p[*h1] - 1), *b = h + (l->p[*h2] - 1);
  for (int64_t i = 0; i < l->memsiz[*h1]; ++i)
    if (a[i] != b[i]) return TKA_FALSE;
  return TKA_TRUE;
}

void intmem_(int32_t *h, tka_type *l) {
  std::lock_guard<std::recursive_mutex> lock(heap_lock());
  // The sorted-member blocks live only in the heap in use (CLRMEM); a fresh
  // array laid out for a new run holds none of the handles still recorded.
  if (l->nheapaddr != 0 && l->nheapaddr == reinterpret_cast<int64_t>(h)) freesort_(h, l);
  l->nsets = 0;
  l->mxmem = (l->mxmem * 4 / 8) * 8 / 4;
  l->mnfree = l->mxmem;
  l->mnhfre = l->mxhand - 2;
  l->nmcmpc = 0;
  l->nbymov = 0;
  l->nblmov = 0;
  l->p[1] = 1;
  l->memsiz[1] = 0;
  l->p[2] = l->mxmem + 1;
  l->memsiz[2] = 0;
  l->ifrstu = 1;
  l->nxthnd[1] = 2;
  l->npvhnd[1] = 0;
  l->npvhnd[2] = 1;
  l->nxthnd[2] = 0;
  l->ifrstf = 3;
  for (int32_t k = 3; k <= l->mxhand; ++k) {
    l->p[k] = 0;
    l->memsiz[k] = 0;
    l->nxthnd[k] = k + 1;
    l->npvhnd[k] = k - 1;
  }
  l->nxthnd[l->mxhand] = 0;
  l->npvhnd[3] = 0;
  l->nhfree = l->mxhand - 2;
  l->iscmpc = 1;
  l->mfree = l->mxmem;
  // Every table handle, count and capacity of the state record is gone.
  l->ntxtln = 0;
  l->modptr = l->ixilnp = l->ixmodl = l->maxmod = l->mxtxln = 0;
  l->ihtitle = l->ititlelen = 0;
  l->ihcmpmod = l->nlencmpmod = l->ihgenmod = l->nlengenmod = l->ihoptmod = l->nlenoptmod = 0;
  char *first = reinterpret_cast<char *>(&l->tbl_first_);
  char *last = reinterpret_cast<char *>(&l->tbl_last_) + sizeof l->tbl_last_;
  std::memset(first, 0, size_t(last - first));
  tka_tables_reset(l);
  for (int32_t s = 1; s <= TKA_MXATFILE; ++s) l->natfilehands[s] = 0;
}

void mem_(tka_type *l) {
  char line[80];
  int64_t *u = &l->lout;
  blankl_(l, u, 1);
  std::snprintf(line, sizeof line, "  Total generator memory      %16lld", (long long)(l->mxmem * 4));
  tka_puts(l, u, line);
  std::snprintf(line, sizeof line, "  Peak generator memory usage %16lld",
                (long long)((l->mxmem - l->mnfree) * 4));
  tka_puts(l, u, line);
  std::snprintf(line, sizeof line, "  Current generator memory usage%14lld",
                (long long)((l->mxmem - l->mfree) * 4));
  tka_puts(l, u, line);
  blankl_(l, u, 1);
  std::snprintf(line, sizeof line, "  Total handles       %24d", l->mxhand);
  tka_puts(l, u, line);
  std::snprintf(line, sizeof line, "  Peak handle usage   %24d", l->mxhand - l->mnhfre);
  tka_puts(l, u, line);
  std::snprintf(line, sizeof line, "  Current handle usage%24d", l->mxhand - l->nhfree);
  tka_puts(l, u, line);
  blankl_(l, u, 1);
  std::snprintf(line, sizeof line, "  Total bytes moved   %24lld", (long long)(l->nbymov * 4));
  tka_puts(l, u, line);
  std::snprintf(line, sizeof line, "  Total blocks moved  %24d", l->nblmov);
  tka_puts(l, u, line);
  std::snprintf(line, sizeof line, "  Total heap compacts %24d", l->nmcmpc);
  tka_puts(l, u, line);
  blankl_(l, u, 1);
  double ratio = 0.0;
  if (l->mfree >= 1) {
    int32_t last = l->npvhnd[2];
    ratio = 1.0 - double(l->mxmem - l->p[last] - l->memsiz[last]) / double(l->mfree);
  }
  std::snprintf(line, sizeof line, "  Fragmentation ratio           %14.3f", ratio);
  tka_puts(l, u, line);
  blankl_(l, u, 1);
}

void dumpmem_(tka_type *l) {
  char line[80];
  for (int32_t c = l->ifrstu; c != 0; c = l->nxthnd[c]) {
    std::snprintf(line, sizeof line, " BLOCK: %12d SIZE: %12lld", c, (long long)l->memsiz[c]);
    tka_puts(l, &l->lout, line);
    if (c == 2) break;
  }
  printb_();
}

void ALLOCHEAP(int64_t maxbytes, int64_t *size, void **address) {
  const int64_t mn = 64000;
  *size = 0;
  *address = nullptr;
  void *t = std::malloc(size_t(mn));
  if (t == nullptr) return;
  std::free(t);
  t = maxbytes > 0 ? std::malloc(size_t(maxbytes)) : nullptr;
  if (t != nullptr) {
    *size = maxbytes;
    *address = t;
    return;
  }
  int64_t low = mn, high = maxbytes, last = -1;
  while (high - low > 10000) {
    int64_t mid = high / 2 + low / 2;
    last = mid;
    void *q = std::malloc(size_t(mid));
    if (q != nullptr) {
      std::free(q);
      low = mid;
    } else {
      high = mid;
    }
  }
  int64_t want = (last >= 0 ? last : low) - 512000;
  if (want < mn) return;
  want = want / 8 * 8;
  t = std::malloc(size_t(want));
  if (t == nullptr) return;
  *size = want;
  *address = t;
}

void RELEASEHEAP(void *address) { std::free(address); }
