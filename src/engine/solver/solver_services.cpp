// Services of the solve driver used by the runtime helpers.
#include "engine/solver/solver_services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/runtime/blowfish.h"

int32_t stdformatdble_(tka_type *l, double *value, char *text, int32_t *len, logical32 *shift) {
  (void)shift;
  double v = std::fabs(*value) <= l->dpcutoff ? 0.0 : *value;
  char buf[64];
  int32_t digits = std::clamp(l->ipprecis, 1, 17);
  int32_t n = std::snprintf(buf, sizeof buf, "%.*G", digits, v);
  int32_t w = std::max(*len, 0);
  std::memset(text, ' ', size_t(w));
  n = std::min(n, w);
  std::memcpy(text + (w - n), buf, size_t(n));
  return 0;
}

int _BFENCHEX(const char *clear, char *cipher, const char *key, int32_t *clearLen, int32_t *cipherLen,
              int32_t *keyLen) {
  return MemUnlockHandleZ(clear, cipher, key, *clearLen, cipherLen, *keyLen, CFB);
}

int _BFDECHEX(const char *cipher, char *clear, char *key, int32_t *cipherLen, int32_t *clearLen,
              int32_t *keyLen) {
  return MemLockHandleZ(cipher, clear, key, *cipherLen, clearLen, keyLen, CFB);
}
