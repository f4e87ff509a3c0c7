// The engine's one solver-library environment (replaced at each model
// generation, deleted with the engine environment) and small text helpers
// shared by the solve driver and its reports.
#include "engine/solver/solver_env.h"

#include <cstring>

#include "engine/solver/varno_calls.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
// Product code and version the engine hands to the solver library.
constexpr char kProductCode[] = "TESKA";
constexpr float kProductVersion = 22.0f;
}  // namespace

int32_t createvarno_(tka_type *l) {
  l->lapimod = 0;
  if (l->lapienv != 0) _FVXDELETEENV(&l->lapienv);
  l->lapienv = 0;
  int32_t err = 0;
  float version = kProductVersion;
  l->lapienv = _FVXCREATEENVPRODCODE(&err, kProductCode, &version);
  if (err != 0 || l->lapienv == 0) {
    // A half-made environment is not kept.
    if (l->lapienv != 0) _FVXDELETEENV(&l->lapienv);
    l->lapienv = 0;
    return 0;
  }
  return 1;
}

int32_t deletevarno_(tka_type *l) {
  if (l->lapienv == 0) return 0;
  l->lapimod = 0;
  if (_FVXDELETEENV(&l->lapienv) == 0) {
    l->lapienv = 0;
    return 1;
  }
  l->lapienv = 0;
  return 0;
}

void blankl_(tka_type *l, int64_t *lunit, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    std::memset(l->lptext, ' ', TKA_LPTEXT);
    l->lptext[TKA_LPTEXT] = '\0';
    lprint_(l, lunit, l->lptext, TKA_LPTEXT);
  }
}

int32_t strlen0_(const char *text, int32_t len) {
  int32_t n = 0;
  while (n < len && text[n] != gcnull) ++n;
  return n;
}

int32_t strlen_(const char *kstr) {
  int32_t n = TKA_TEXT800;
  while (n > 0 && kstr[n - 1] == ' ') --n;
  return n;
}

char shiftk_(char kch) { return kch >= 'a' && kch <= 'z' ? char(kch - 'a' + 'A') : kch; }

char kshft_(char kch) { return shiftk_(kch); }

void stripblanks_(const char *kin, char *kout, logical32 *lshift) {
  int32_t len = strlen0_(kin, TKA_TEXT800);
  if (len >= TKA_TEXT800) len = TKA_TEXT800 - 1;
  bool upper = tka_true(*lshift);
  int32_t out = 0;
  for (int32_t i = 0; i < len; ++i) {
    char c = kin[i];
    if (out == 0 && c == ' ') continue;
    kout[out++] = upper ? shiftk_(c) : c;
  }
  while (out > 0 && kout[out - 1] == ' ') --out;
  kout[out] = gcnull;
}

void paramerror_(int32_t *h, tka_type *l, int32_t *nerr, logical32 *lerror) {
  if (*nerr <= 0 || tka_true(*lerror)) return;
  l->ierr[1] = *nerr;
  int32_t code = 191;
  errmsh_(h, l, &code);
  *lerror = TKA_TRUE;
}

void duincm_(tka_type *l, logical32 flag) {
  l->ldoncm = flag;
  setteskastabilityflag_();
}
