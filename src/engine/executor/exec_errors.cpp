// The executors' error record and pending errors.
#include "engine/executor/exec_errors.h"

#include <cmath>
#include <cstring>

#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

namespace {

constexpr int32_t kRecord = 6;  // elements of one pending error in each block

bool blank(const char *text) {
  for (int32_t i = 0; i < TKA_TEXT800; ++i)
    if (text[i] != ' ' && text[i] != '\0') return false;
  return true;
}

// The state's texts keep a terminator after their 800 characters.
void to_state(char *state_text, const char *text) {
  std::memcpy(state_text, text, TKA_TEXT800);
  state_text[TKA_TEXT800] = '\0';
}

void from_state(char *text, const char *state_text) {
  size_t n = strnlen(state_text, TKA_TEXT800);
  std::memcpy(text, state_text, n);
  std::memset(text + n, ' ', TKA_TEXT800 - n);
}

// Room for one more record: the blocks hold 24 (n + 1) elements once
// 6 n + 22 reaches their capacity.
template <class Grow>
bool make_room(int32_t npenderrs, int32_t *mxpenderrs, Grow grow) {
  if (kRecord * npenderrs + 22 < *mxpenderrs) return true;
  int32_t want = 24 * (npenderrs + 1);
  if (!grow(kInt, want) || !grow(kDouble, want)) return false;
  *mxpenderrs = want;
  return true;
}

}  // namespace

void clearerr_(tka_err *e) {
  std::memset(e->ierr, 0, sizeof e->ierr);
  for (double &d : e->derr) d = 0.0;
  std::memset(e->kerrtxt, ' ', TKA_TEXT800);
  std::memset(e->kfnerr, ' ', TKA_TEXT800);
}

void lerrtoeerr_(int32_t *h, tka_type *l, tka_err *e) {
  for (int i = 0; i < 4; ++i) e->ierr[i] = l->ierr[i + 1];
  for (int i = 0; i < 5; ++i) e->derr[i] = l->derr[i + 1];
  from_state(e->kerrtxt, l->kerrtxt);
  from_state(e->kfnerr, l->kfnerr);
}

void eerrtolerr_(int32_t *h, tka_type *l, tka_err *e) {
  for (int i = 0; i < 4; ++i) l->ierr[i + 1] = e->ierr[i];
  for (int i = 0; i < 5; ++i) l->derr[i + 1] = e->derr[i];
  to_state(l->kerrtxt, e->kerrtxt);
  to_state(l->kfnerr, e->kfnerr);
}

void eerrtolerrconditional_(int32_t *h, tka_type *l, tka_err *e) {
  for (int i = 0; i < 4; ++i)
    if (e->ierr[i] != 0) l->ierr[i + 1] = e->ierr[i];
  for (int i = 0; i < 5; ++i)
    if (e->derr[i] != 0.0) l->derr[i + 1] = e->derr[i];
  if (!blank(e->kerrtxt)) to_state(l->kerrtxt, e->kerrtxt);
  if (!blank(e->kfnerr)) to_state(l->kfnerr, e->kfnerr);
}

int32_t recordpenderr2_(int32_t *h, tka_type *l, int32_t *nerrcode, int32_t *ihpenderrs, int32_t *ihpenderrsd,
                        int32_t *npenderrs, int32_t *mxpenderrs, int32_t *nstackpenderr, int32_t *nsp,
                        int32_t *nfixed) {
  bool room = make_room(*npenderrs, mxpenderrs, [&](int32_t type, int32_t n) {
    return resize(h, l, type, type == kInt ? ihpenderrs : ihpenderrsd, n) == 0;
  });
  if (!room) return 0;
  ++*npenderrs;
  nstackpenderr[*nsp - 1] = *npenderrs;
  int32_t b = kRecord * (*npenderrs - 1);
  const int32_t ints[kRecord] = {*nerrcode, l->ierr[1], l->ierr[2], l->ierr[3], l->ierr[4], l->nlastmark};
  const double dbls[kRecord] = {l->derr[1], l->derr[2], l->derr[3], l->derr[4], l->derr[5], double(*nfixed)};
  for (int32_t k = 0; k < kRecord; ++k) {
    iput(h, l, *ihpenderrs, b + k + 1, ints[k]);
    dput(h, l, *ihpenderrsd, b + k + 1, dbls[k]);
  }
  return 1;
}

void unpackpenderr_(int32_t *h, tka_type *l, int32_t *nerrcode, int32_t *ihpenderrs, int32_t *ihpenderrsd,
                    int32_t *nstackpenderr, int32_t *nsp, int32_t *nfixed) {
  int32_t b = kRecord * (nstackpenderr[*nsp - 1] - 1);
  *nerrcode = iget(h, l, *ihpenderrs, b + 1);
  for (int i = 1; i <= 4; ++i) l->ierr[i] = iget(h, l, *ihpenderrs, b + 1 + i);
  l->nlastmark = iget(h, l, *ihpenderrs, b + 6);
  for (int i = 1; i <= 5; ++i) l->derr[i] = dget(h, l, *ihpenderrsd, b + i);
  *nfixed = int32_t(std::trunc(dget(h, l, *ihpenderrsd, b + 6)));
}

int32_t recordpenderr3_(int32_t *h, tka_type *l, tka_err *e, int32_t *nlastmark, int32_t *nerrcode,
                        int64_t *ihpenderrs, int64_t *ihpenderrsd, int32_t *npenderrs, int32_t *mxpenderrs,
                        int32_t *nstackpenderr, int32_t *nsp, int32_t *nfixed) {
  bool room = make_room(*npenderrs, mxpenderrs, [&](int32_t type, int32_t n) {
    int32_t t = type, size = n, err = 0;
    setblkcm_(&t, &size, type == kInt ? ihpenderrs : ihpenderrsd, &err);
    return err == 0 && size >= n;
  });
  if (!room) return 0;
  ++*npenderrs;
  nstackpenderr[*nsp - 1] = *npenderrs;
  int32_t b = kRecord * (*npenderrs - 1);
  int32_t ints[kRecord] = {*nerrcode, e->ierr[0], e->ierr[1], e->ierr[2], e->ierr[3], *nlastmark};
  double dbls[kRecord] = {e->derr[0], e->derr[1], e->derr[2], e->derr[3], e->derr[4], double(*nfixed)};
  for (int32_t k = 0; k < kRecord; ++k) {
    int32_t i = b + k + 1;
    _IPUTCM(ihpenderrs, &i, &ints[k]);
    _DPUTCM(ihpenderrsd, &i, &dbls[k]);
  }
  return 1;
}

void unpackpenderr3_(int32_t *h, tka_type *l, tka_err *e, int32_t *nlastmark, int32_t *nerrcode,
                     int64_t *ihpenderrs, int64_t *ihpenderrsd, int32_t *nstackpenderr, int32_t *nsp,
                     int32_t *nfixed) {
  int32_t b = kRecord * (nstackpenderr[*nsp - 1] - 1);
  int32_t i = b + 1;
  _IGETCM(ihpenderrs, &i, nerrcode);
  for (int k = 0; k < 4; ++k) {
    i = b + 2 + k;
    _IGETCM(ihpenderrs, &i, &e->ierr[k]);
  }
  i = b + 6;
  _IGETCM(ihpenderrs, &i, nlastmark);
  for (int k = 0; k < 5; ++k) {
    i = b + 1 + k;
    _DGETCM(ihpenderrsd, &i, &e->derr[k]);
  }
  double f = 0;
  i = b + 6;
  _DGETCM(ihpenderrsd, &i, &f);
  *nfixed = int32_t(std::trunc(f));
}
