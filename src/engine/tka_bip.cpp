// The BIP command, RANGE's checks, the model title and the copy of a text
// into a block of 32-bit integers.
#include <cstring>
#include <string>

#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

void getbip_(tka_type *l) {
  getrsp_(l, "BIP Value?", 5);
  if (l->llgth < 1 || l->locur > l->llgth) {
    tka_error(l, 61);
    l->llgth = 0;
    return;
  }
  double sgn = 0;
  getsgn_(l, &sgn);
  if (sgn == 0) sgn = 1;
  int32_t noluck = 0;
  double v = 0;
  getnum_(l, &noluck, &v);
  if (noluck == 0 || noluck == 2) {
    l->dphurdle = sgn * v;
    l->iphurdle = 1;
    tka_puts(l, &l->lterm, (" Bound on integer solution:" + tka_fmt_g(l->dphurdle, 20, 8)).c_str());
    blankl_(l, &l->lterm, 1);
    return;
  }
  if (l->llgth - l->locur + 1 == 4 && std::strncmp(l->inline_ + l->locur - 1, "NONE", 4) == 0) {
    tka_puts(l, &l->lterm, " Bound on integer solution: NONE");
    blankl_(l, &l->lterm, 1);
    l->iphurdle = 0;
    return;
  }
  tka_error(l, 61);
  l->llgth = 0;
}

void dorange_(int32_t *h, tka_type *l) {
  int32_t code = 0;
  if (l->ntxtln < 1)
    code = 5;
  else if (l->numcon <= 0 && l->nvar <= 0)
    code = 88;
  else if (l->nint > 0)
    code = 121;
  else if (l->nqcnnz > 0)
    code = 232;
  else if (l->ipdualco != 2)
    code = 122;
  if (code != 0) {
    errmsh_(h, l, &code);
    return;
  }
  logical32 isopt = TKA_FALSE;
  tstopt_(h, l, &isopt);
  if (!tka_true(isopt)) {
    code = 92;
    errmsh_(h, l, &code);
  }
  range_(h, l);
}

void savet_(int32_t *h, tka_type *l, const char *ktitle, int32_t *itlen, int32_t *nerr) {
  int32_t one = 1, size = *itlen;
  int32_t handle = l->ihtitle;
  setblk_(&one, &size, h, l, &handle, nerr);
  if (*nerr != 0) return;
  l->ihtitle = handle;
  if (*itlen > 0) std::memcpy(tka_block(h, l, l->ihtitle), ktitle, size_t(*itlen));
  l->ititlelen = *itlen;
}

void printt_(int32_t *h, tka_type *l, int64_t *lunit, int32_t *ihead) {
  if (l->ititlelen < 1 || l->ihtitle <= 0) return;
  std::string title(reinterpret_cast<const char *>(tka_block(h, l, l->ihtitle)), size_t(l->ititlelen));
  std::string line;
  if (*ihead == 1)
    line = " Model Title: " + title;
  else if (*ihead == 2)
    line = "NAME          " + title;
  else
    line = " TITLE " + title + ";";
  tka_puts(l, lunit, line.c_str());
}

void gettitle_(int32_t *h, tka_type *l, char *ktitle) {
  if (l->ititlelen < 1 || l->ihtitle <= 0) return;
  std::memcpy(ktitle, tka_block(h, l, l->ihtitle), size_t(l->ititlelen));
}

void heapstrcpy_(int32_t *h, tka_type *l, int32_t *nhfrom, int32_t *npfrom, int32_t *nhto,
                 int32_t *npto, int32_t *ntomax, int32_t *nerr) {
  int32_t two = 2;
  for (;;) {
    ++*npfrom;
    char c = reinterpret_cast<const char *>(tka_block(h, l, *nhfrom))[*npfrom - 1];
    ++*npto;
    if (*npto + 1 > *ntomax) {
      int32_t size = *ntomax + 256;
      setblk_(&two, &size, h, l, nhto, nerr);
      if (*nerr != 0) return;
      *ntomax += 256;
    }
    tka_block(h, l, *nhto)[*npto - 1] = int32_t(static_cast<unsigned char>(c));
    if (c == '\0') {
      *nerr = 0;
      return;
    }
  }
}
