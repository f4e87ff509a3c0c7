// Services of the solve driver that the command loop and the script-run
// driver call.  The solve driver itself is not part of this build yet:
// these do the least their callers need, with the final signatures.
#include <cstring>
#include <initializer_list>

#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

size_t sizeoftkatype_() { return sizeof(tka_type); }

void resetsolverstatus_(tka_type *l) {
  for (int k : {1, 2, 3, 4, 6, 11, 13, 14, 15, 16}) l->nstatus[k] = 0;
  l->nstatus[5] = -1;
  l->nstatus[12] = -1;
  for (int k : {1, 2, 3, 4, 6}) l->dstatus[k] = -l->fpmax;
  l->dstatus[5] = 0;
  l->dobjval = l->dinfeas = l->dbestbound = -l->fpmax;
}

void blankl_(tka_type *l, int64_t *lunit, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    std::memset(l->lptext, ' ', TKA_LPTEXT);
    l->lptext[TKA_LPTEXT] = '\0';
    lprint_(l, lunit, l->lptext, TKA_LPTEXT);
  }
}

void duincm_(tka_type *l, logical32 flag) { l->ldoncm = flag; }

void closesolverlog_(tka_type *l) {
  if (tka_true(l->lsolverlog) && !tka_true(l->lpersistsolverlog)) {
    if (l->ifpsolverlog != 0) _FCLOSE(&l->ifpsolverlog);
    l->ifpsolverlog = 0;
    l->lsolverlog = TKA_FALSE;
  }
}

void savesolverparfile_(tka_type *l, const char *name) {
  if (name[0] == '\0') {
    l->lsolverpar = TKA_FALSE;
    l->kfsolverpar[0] = '\0';
    return;
  }
  int64_t fp = _FOPEN(name, gcreadtext);
  if (fp == 0) return;
  _FCLOSE(&fp);
  std::strncpy(l->kfsolverpar, name, TKA_TEXT800);
  l->kfsolverpar[TKA_TEXT800] = '\0';
  l->lsolverpar = TKA_TRUE;
}

logical32 solver_(int32_t *h, tka_type *l, int32_t igog2, int32_t isceneornblocks,
                  const char *kfilesmps) {
  // Compiling, generating and solving come with the solve driver; until
  // then a request without a model reports that, and others do nothing.
  (void)igog2;
  (void)isceneornblocks;
  (void)kfilesmps;
  if (l->ntxtln < 1) {
    int32_t code = 5;
    errmsh_(h, l, &code);
  }
  return TKA_FALSE;
}

void resultsummary_(int32_t *h, tka_type *l) {
  (void)h;
  (void)l;
}

void setapicom_(int32_t *h, tka_type *l) {
  (void)h;
  l->llgth = 0;
}

void dosolverpar_(int32_t *h, tka_type *l) {
  (void)h;
  l->llgth = 0;
}

int32_t strlen0_(const char *text, int32_t len) {
  int32_t n = 0;
  while (n < len && text[n] != '\0') ++n;
  return n;
}

void tka_release_rlink(tka_type *l) { l->nprteskaobj = 0; }
