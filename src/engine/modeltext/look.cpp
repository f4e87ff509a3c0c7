// Listing of model text lines (LOOK, SAVE, the error catalogue's marked
// line) and deletion of a range of lines (DEL).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/symtab/name_lookup.h"
#include "engine/tka_routines.h"

void prtlnm_(tka_type *l, int32_t *linen, int32_t *numlen, char *khline) {
  char field[24];
  double v = *linen;
  int32_t n = 0;
  nm2txt_(l, &v, field, &n);
  // The last numlen characters of the right-aligned 24-character field.
  const int32_t width = std::max(*numlen, 0), pad = std::max(width - 24, 0);
  std::memset(khline, ' ', size_t(pad));
  std::memcpy(khline + pad, field + 24 - (width - pad), size_t(width - pad));
  khline[width] = ']';
}

void look2_(int32_t *h, tka_type *l, int32_t ibeg, int32_t iend, int32_t nprotk,
            const char *kpswrd, logical32 lsave, logical32 ltruncate, logical32 linenos,
            int32_t nlead) {
  (void)nprotk;
  (void)kpswrd;
  if (h == nullptr || l->ixilnp <= 0 || l->ixmodl <= 0) return;
  int32_t first = std::max(ibeg, 1), last = std::min(iend, l->ntxtln);
  if (first > last) return;
  bool classic = l->nvarnomod == 1;
  if (tka_true(lsave) && !classic) {
    tka_puts(l, &l->lout, " MODEL:");
    l->lines++;
  }
  int32_t numlen = 1;
  for (int32_t v = last; v >= 10; v /= 10) ++numlen;
  for (int32_t i = first; i <= last; ++i) {
    const int32_t *starts = tka_block(h, l, l->ixilnp);
    const char *text = reinterpret_cast<const char *>(tka_block(h, l, l->ixmodl));
    std::string line;
    if (tka_true(linenos) && !classic) {
      line.assign(size_t(std::max(nlead, 0)) + size_t(numlen) + 1, ' ');
      int32_t linen = i;
      prtlnm_(l, &linen, &numlen, line.data() + std::max(nlead, 0));
    }
    int32_t p = int32_t(line.size());
    int32_t len = starts[i] - starts[i - 1];
    int32_t take = std::min(len, l->iplinlen - p);
    if (take < 0) take = 0;
    if (!tka_true(ltruncate) && p + take >= l->iplinlen) {
      l->ierr[1] = i;
      tka_error(l, 113);
      return;
    }
    line.append(text + starts[i - 1] - 1, size_t(take));
    if (line.empty()) line = " ";
    tka_puts(l, &l->lout, line.c_str());
    l->lines++;
  }
  if (tka_true(lsave) && !classic) tka_puts(l, &l->lout, " END");
}

void deline_(int32_t *h, tka_type *l, int32_t l1, int32_t l2) {
  if (l->ntxtln > 0 && l->ixilnp > 0) {
    int32_t first = std::max(l1, 1), last = std::min(l2, l->ntxtln);
    if (!(last < first || first > l->ntxtln)) {
      if (last == l->ntxtln) {
        l->ntxtln = first - 1;
      } else {
        int32_t *starts = tka_block(h, l, l->ixilnp);
        char *text = reinterpret_cast<char *>(tka_block(h, l, l->ixmodl));
        int32_t n = last - first + 1;
        int32_t from = starts[last], to = starts[first - 1], end = starts[l->ntxtln];
        std::memmove(text + to - 1, text + from - 1, size_t(end - from));
        std::vector<int32_t> old(starts, starts + l->ntxtln + 1);
        l->ntxtln -= n;
        for (int32_t i = first + 1; i <= l->ntxtln + 1; ++i)
          starts[i - 1] = starts[i - 2] + (old[size_t(i + n - 1)] - old[size_t(i + n - 2)]);
      }
    }
    int32_t one = 1, two = 2, err = 0;
    int32_t size = tka_block(h, l, l->ixilnp)[l->ntxtln];
    int32_t keep = l->maxmod;
    setblk_(&one, &size, h, l, &l->ixmodl, &err);
    l->maxmod = err == 0 ? tka_block(h, l, l->ixilnp)[l->ntxtln] : keep;
    size = l->ntxtln + 2;
    setblk_(&two, &size, h, l, &l->ixilnp, &err);
    if (err == 0) l->mxtxln = l->ntxtln + 2;
  }
  if (l->ntxtln <= 0) l->isprot = 0;
}
