// Database connection, duplicate-name check and table transposition.
// The database password (DBPWD) is a secret: it is only handed to the
// back end, never echoed, logged or written, and wiped when forgotten.
#include "engine/runtime/dbs.h"

#include <cstring>

#include "engine/symtab/name_hash.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

// Database back end of this platform (does nothing: no database object).
void odbcinit_();
void odbcend_();

namespace {

void wipe(void *p, size_t n) {
  volatile unsigned char *v = static_cast<volatile unsigned char *>(p);
  while (n-- > 0) *v++ = 0;
}

template <typename T>
void transpose_block(int32_t *h, tka_type *l, int32_t type, int32_t *mhand, int32_t nr, int32_t nc,
                     int32_t *nerr) {
  if (nr < 2 || nc < 2) return;
  if (int64_t(nr) * nc > INT32_MAX) {
    *nerr = 1;
    return;
  }
  int32_t fresh = 0;
  if (resize(h, l, type, &fresh, nr * nc) != 0) {
    rlsblk_(l, &fresh);
    *nerr = 1;
    return;
  }
  const T *src = reinterpret_cast<const T *>(tka_block(h, l, *mhand));
  T *dst = reinterpret_cast<T *>(tka_block(h, l, fresh));
  for (int32_t i = 1; i <= nr; ++i)
    for (int32_t j = 1; j <= nc; ++j) dst[(j - 1) * nr + (i - 1)] = src[(i - 1) * nc + (j - 1)];
  rlsblk_(l, mhand);
  *mhand = fresh;
  *nerr = 0;
}

}  // namespace

void itcomp_(int32_t *h, tka_type *l, const char *kline, int32_t *ilen, int32_t *iequal) {
  *iequal = 0;
  if (l->idbslen <= 0 || l->ihdbs <= 0 || l->idbslen != *ilen) return;
  if (std::memcmp(cblk(h, l, l->ihdbs), kline, size_t(*ilen)) == 0) *iequal = 1;
}

void exitdbs_(tka_type *l) {
  if (l->idbptr != 0) odbcend_();
  l->idbptr = 0;
  l->idbslen = 0;
}

void initdbs_(int32_t *h, tka_type *l, const char *knline, int32_t *ilen, int32_t *nerr) {
  if (l->idbslen > 0) {
    int32_t same = 0;
    itcomp_(h, l, knline, ilen, &same);
    if (same == 1) {
      *nerr = 0;
      return;
    }
    exitdbs_(l);
  }
  odbcinit_();
  if (l->idbptr == 0) {
    tka_set_text800(l->kerrtxt, "Could not initialize database object.", -1);
    *nerr = 1;
    return;
  }
  // A back end would connect here with knline, kuid and kpwd; none exists
  // on this platform, so the object above is never made.
  tka_set_text800(l->kerrtxt, "", 0);
  if (resize(h, l, kChar, &l->ihdbs, *ilen) != 0) {
    *nerr = 1;
    return;
  }
  std::memcpy(cblk(h, l, l->ihdbs), knline, size_t(*ilen));
  l->idbslen = *ilen;
  *nerr = 0;
}

void chkdup_(int32_t *h, tka_type *l) {
  l->ierr[1] = l->ierr[2] = l->ierr[3] = 0;
  if (l->kpname <= 0) return;
  int32_t found = 0;
  char name[gnncpvar + 1];
  for (int32_t i = 1; i <= l->npelm && found < 3; ++i) {
    int32_t width = gnncpvar, len = 0;
    getnam2_(cblk(h, l, l->kpname), &i, &width, name, &len);
    name[gnncpvar] = '\0';
    int32_t kind = 0, ndex = 0;
    fndnmm_(h, l, name, &kind, &ndex);
    if (kind != TKA_NK_NONE) l->ierr[++found] = i;
  }
  if (found > 0) {
    int32_t code = 146;
    errmsh_(h, l, &code);
  }
}

void transpose_(int32_t *h, tka_type *l, int32_t *mhand, int32_t *nr, int32_t *nc, int32_t *nerr) {
  transpose_block<double>(h, l, kDouble, mhand, *nr, *nc, nerr);
}

void transposep_(int32_t *h, tka_type *l, int32_t *mhand, int32_t *nr, int32_t *nc, int32_t *nerr) {
  transpose_block<int64_t>(h, l, kInt64, mhand, *nr, *nc, nerr);
}

void transposei_(int32_t *h, tka_type *l, int32_t *mhand, int32_t *nr, int32_t *nc, int32_t *nerr) {
  transpose_block<int32_t>(h, l, kInt, mhand, *nr, *nc, nerr);
}

void tka_forget_db_login(tka_type *l) {
  wipe(l->kpwd, sizeof l->kpwd);
  wipe(l->kuid, sizeof l->kuid);
  l->nkpwd = 0;
  l->nkuid = 0;
}
