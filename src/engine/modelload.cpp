// Replacing the stored model text by a text buffer (unless they are equal)
// and opening the auto-run command file AUTOTK.DAT at the start of a run.
#include <cstring>

#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

void nchold_(int32_t *h, tka_type *l, int32_t *ihtext, int32_t *ihstarts, int32_t *nlines,
             int32_t *line, int32_t *pos, char *ch) {
  const int32_t *starts = tka_block(h, l, *ihstarts);  // starts[k - 1] is entry k
  const char *text = reinterpret_cast<const char *>(tka_block(h, l, *ihtext));
  int32_t total = starts[*nlines] - 1;
  if (*pos < total) {
    int32_t line_last = starts[*line] - 1;
    if (*pos < line_last) {
      ++*pos;
      *ch = text[*pos - 1];
    } else {
      ++*line;
      *ch = '\r';
    }
    return;
  }
  *ch = '\0';
}

void nchnew_(const char *text, int32_t *length, int32_t *pos, char *ch) {
  for (;;) {
    ++*pos;
    if (*pos > *length) {
      *ch = '\0';
      return;
    }
    if (text[*pos - 1] != '\n') {
      *ch = text[*pos - 1];
      return;
    }
  }
}

void mcomp_(int32_t *h, tka_type *l, const char *text, int32_t *length, int32_t *ihtext,
            int32_t *ihstarts, int32_t *nlines, logical32 *same) {
  *same = TKA_FALSE;
  int32_t line = 1, pold = 0, pnew = 0;
  bool allowance = true;
  char a, b;
  nchold_(h, l, ihtext, ihstarts, nlines, &line, &pold, &a);
  nchnew_(text, length, &pnew, &b);
  for (;;) {
    while (a == '\0' || b == '\0') {
      if (a == '\0' && b == '\0') {
        *same = TKA_TRUE;
        return;
      }
      if (!allowance) return;
      allowance = false;
      if (a == '\r') nchold_(h, l, ihtext, ihstarts, nlines, &line, &pold, &a);
      if (b == '\r') nchnew_(text, length, &pnew, &b);
    }
    if (a != b) return;
    nchold_(h, l, ihtext, ihstarts, nlines, &line, &pold, &a);
    nchnew_(text, length, &pnew, &b);
  }
}

void loadmodel_(int32_t *h, tka_type *l, const char *text, int32_t *length) {
  int32_t one = 1, two = 2, err = 0, zero_code = 0;
  if (l->ntxtln > 0) {
    logical32 same = TKA_FALSE;
    mcomp_(h, l, text, length, &l->ixmodl, &l->ixilnp, &l->ntxtln, &same);
    if (tka_true(same)) return;
  }
  l->ntxtln = 0;
  l->maxmod = *length;
  l->mxtxln = 32;
  int32_t size = l->maxmod;
  setblk_(&one, &size, h, l, &l->ixmodl, &err);
  if (err != 0) {
    errmsh_(h, l, &zero_code);
    return;
  }
  size = l->mxtxln;
  setblk_(&two, &size, h, l, &l->ixilnp, &err);
  if (err != 0) {
    errmsh_(h, l, &zero_code);
    return;
  }
  if (*length <= 0) {
    tka_block(h, l, l->ixilnp)[0] = 1;
    return;
  }
  tka_block(h, l, l->ixilnp)[0] = 1;
  int32_t pos = 1, i = 0;
  for (;;) {
    if (l->mxtxln - l->ntxtln < 3) {
      int32_t old = l->mxtxln;
      idoub_(&l->mxtxln);
      size = l->mxtxln;
      setblk_(&two, &size, h, l, &l->ixilnp, &err);
      if (err != 0) {
        l->mxtxln = old;
        errmsh_(h, l, &zero_code);
        return;
      }
    }
    char *store = reinterpret_cast<char *>(tka_block(h, l, l->ixmodl));
    while (i < *length && text[i] != '\0' && text[i] != '\r') {
      store[pos - 1] = text[i] == '\t' ? ' ' : text[i];
      ++pos;
      ++i;
    }
    l->ntxtln++;
    tka_block(h, l, l->ixilnp)[l->ntxtln] = pos;
    if (i < *length && text[i] == '\r') {
      while (i < *length && text[i] == '\r') ++i;
      if (i < *length && text[i] == '\n') ++i;
      continue;
    }
    break;
  }
  size = l->ntxtln + 2;
  setblk_(&two, &size, h, l, &l->ixilnp, &err);
  l->mxtxln = l->ntxtln + 2;
  l->maxmod = tka_block(h, l, l->ixilnp)[l->ntxtln];
  size = l->maxmod;
  setblk_(&one, &size, h, l, &l->ixmodl, &err);
}

void autolg_(tka_type *l) {
  int64_t fp = fort_fopen_("AUTOTK.DAT", gcreadtext, 10, 2);
  if (fp == 0) return;
  l->nmtake = 1;
  l->itunit[1] = fp;
  l->linput = fp;
  l->llgth = 0;
  tka_set_text800(l->ktakename[1], "AUTOTK.DAT", -1);
}
