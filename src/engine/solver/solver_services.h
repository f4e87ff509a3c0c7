// Services of the solve driver used by the runtime helpers.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Releases the engine's copy of the generated matrix.
void freematrix_(tka_type *l);
// Writes the value with PRECIS significant digits right-aligned into the
// len characters of text (values within the zero cut-off as 0); returns 0.
int32_t stdformatdble_(tka_type *l, double *value, char *text, int32_t *len, logical32 *shift);

// Hidden-model cipher wrappers (CFB): see runtime/blowfish.h for results.
int _BFENCHEX(const char *clear, char *cipher, const char *key, int32_t *clearLen, int32_t *cipherLen,
              int32_t *keyLen);
int _BFDECHEX(const char *cipher, char *clear, char *key, int32_t *cipherLen, int32_t *clearLen,
              int32_t *keyLen);
