// Small compiler helpers: token look-ahead, integer constants, texts in the
// instruction list, row-name index sets, submodel set references and the
// output-operation stream.
#include "engine/compiler/compiler_services.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/compiler/ilist.h"
#include "engine/compiler/scanner.h"
#include "engine/runtime/text_readers.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

void cpack_(int32_t *n, const char *source, int32_t *target) {
  if (*n > 0) std::memcpy(target, source, size_t(*n));
}

void cunpack_(int32_t *n, const int32_t *source, char *target) {
  for (int32_t i = 0; i < *n; ++i) target[i] = char(source[i] & 0xFF);
}

logical32 findtoken_(tka_type *l, int32_t *itoken, int32_t *ipos) {
  int32_t pos = *ipos, ikount = 0;
  char kom = l->koment;
  for (int32_t k = gnnsympt[*itoken]; k < gnnsympt[*itoken + 1]; ++k) {
    char c = ' ', up = ' ';
    getkx2_(l, &kom, l->kbuf, &pos, &l->ndbuf, &ikount, &c);
    kshift_(&up, &c);
    if (up != gcksym[k - 1]) return TKA_FALSE;
  }
  return TKA_TRUE;
}

void getrowdim_(int32_t *h, tka_type *l, int32_t *isetsp, const int32_t *nsetsk, int32_t *idims, int32_t *nerr) {
  *idims = 0;
  for (int32_t k = 0; k < *isetsp; ++k) {
    int32_t s = nsetsk[k];
    if (s <= 0) continue;
    int32_t first = iget(h, l, l->lxstub, s), d = iget(h, l, l->lxstub, s + 1) - first;
    *idims += d >= 2 ? d : 1;
    if (l->mxrnamex < l->nmrnamex + *idims) {
      int32_t want = std::max(2 * (l->nmrnamex + *idims), 128);
      if (resize(h, l, kInt, &l->nhrnamex, want) != 0) {
        *nerr = 1;
        return;
      }
      l->mxrnamex = want;
    }
    if (d >= 1) {
      for (int32_t j = first; j < first + d; ++j) iput(h, l, l->nhrnamex, ++l->nmrnamex, iget(h, l, l->ndxstb, j));
    } else {
      iput(h, l, l->nhrnamex, ++l->nmrnamex, s);
    }
  }
  *nerr = 0;
}

void recordsubmsetref_(int32_t *h, tka_type *l, int32_t *nisasubm, int32_t *isetx, int32_t *nerr) {
  int32_t slot = *nisasubm > 0 ? l->nsubmods + 1 : 1;
  // The slot tables hold one entry per slot so far: make room for this one.
  for (int32_t *hd : {&l->ihhsubmsetrefs, &l->ihsubmsetrefsmx}) {
    int64_t have = capacity(l, kInt, *hd);
    if (have < slot) {
      if (resize(h, l, kInt, hd, slot) != 0) {
        *nerr = 1;
        return;
      }
      for (int32_t k = int32_t(have) + 1; k <= slot; ++k) iput(h, l, *hd, k, 0);
    }
  }
  int32_t list = iget(h, l, l->ihhsubmsetrefs, slot), len = iget(h, l, l->ihsubmsetrefsmx, slot);
  int32_t zero_from = 0;
  if (list <= 0)
    zero_from = 1;  // a new list
  else if (slot == 1 && len < l->nsets)
    zero_from = len + 1;  // sets declared since: only the model's own list grows
  if (zero_from > 0) {
    if (resize(h, l, kInt, &list, std::max(l->nsets, 1)) != 0) {
      *nerr = 1;
      return;
    }
    for (int32_t k = zero_from; k <= l->nsets; ++k) iput(h, l, list, k, 0);
    iput(h, l, l->ihhsubmsetrefs, slot, list);
    iput(h, l, l->ihsubmsetrefsmx, slot, l->nsets);
    len = l->nsets;
  }
  if (*isetx >= 1 && *isetx <= len) iput(h, l, list, *isetx, 1);
}

void addoutoptostream_(int32_t *h, tka_type *l, int32_t *ihoutop, int32_t *nlenoutop, int32_t *nerr) {
  *nerr = 0;
  if (l->mxoutcells < l->nmoutcells + *nlenoutop) {
    int32_t want = l->nmoutcells + *nlenoutop + 64;
    if ((*nerr = resize(h, l, kInt, &l->nhoutcells, want)) != 0) return;
    l->mxoutcells = want;
  }
  for (int32_t k = 1; k <= *nlenoutop; ++k) iput(h, l, l->nhoutcells, ++l->nmoutcells, iget(h, l, *ihoutop, k));
  ++l->numoutops;
  if (l->mxoutops < l->numoutops) {
    int32_t want = l->numoutops + 8;
    if ((*nerr = resize(h, l, kInt, &l->nhpoutops, want)) != 0) {
      --l->numoutops;
      return;
    }
    l->mxoutops = want;
  }
  iput(h, l, l->nhpoutops, l->numoutops, l->nmoutcells);
}

namespace {
// Appends one cell, growing the cell list by 256 when it is full.
bool append_cell(int32_t *h, tka_type *l, int32_t v) {
  if (l->nmoutcells + 1 > l->mxoutcells) {
    if (resize(h, l, kInt, &l->nhoutcells, l->mxoutcells + 256) != 0) return false;
    l->mxoutcells += 256;
  }
  iput(h, l, l->nhoutcells, ++l->nmoutcells, v);
  return true;
}
}  // namespace

void addtfilenametostream_(int32_t *h, tka_type *l, int32_t *nhouttl, int32_t *nouttl, int32_t *nerr) {
  if (*nouttl >= 3 || *nouttl < 0) {
    *nerr = 2;
    return;
  }
  int32_t from = 0;
  for (int32_t t = 1; t <= *nouttl; ++t) {
    int32_t before = l->nmoutcells;
    heapstrcpy_(h, l, nhouttl, &from, &l->nhoutcells, &l->nmoutcells, &l->mxoutcells, nerr);
    if (*nerr != 0) {
      *nerr = 1;
      return;
    }
    if (t == 2 && l->nmoutcells - before != 2) {
      *nerr = 2;  // the access mode is one character
      return;
    }
  }
  if ((*nouttl == 0 && !append_cell(h, l, 0)) || (*nouttl < 2 && !append_cell(h, l, 87))) {
    *nerr = 1;
    return;
  }
  ++l->numoutops;
  if (l->mxoutops < l->numoutops) {
    if (resize(h, l, kInt, &l->nhpoutops, l->mxoutops + 16) != 0) {
      --l->numoutops;
      *nerr = 1;
      return;
    }
    l->mxoutops += 16;
  }
  iput(h, l, l->nhpoutops, l->numoutops, l->nmoutcells);
  *nerr = 0;
}

void loadstringonilist_(int32_t *h, tka_type *l, const char *text, int32_t *n) {
  int32_t err = 0;
  tka_ilist_append_text(h, l, text, *n, &err);
}

logical32 doubletoint_(double *value, int32_t *out) {
  double a = std::fabs(*value);
  if (!(a <= double(gnmaxint))) return TKA_FALSE;
  *out = int32_t(std::trunc(*value));
  return std::fabs(*out - *value) > 1e-8 ? TKA_FALSE : TKA_TRUE;
}
