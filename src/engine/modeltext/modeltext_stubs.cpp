// Services of the model text subsystem not built yet: hidden-model writing
// and the model-file import commands, with their final signatures.
#include "engine/tka_routines.h"

void blwfshsave_(int32_t *h, tka_type *l, const char *pw, int32_t pwlen, int32_t *nerr) {
  // Enciphered saving comes with the hidden-model cipher; a model too short
  // for it is refused as it will be then.
  (void)pw;
  (void)pwlen;
  int32_t len = (l->ixilnp > 0 && l->ntxtln > 0) ? tka_block(h, l, l->ixilnp)[l->ntxtln] - 1 : 0;
  *nerr = len < 64 ? 2 : 1;
}

void dormpfile_(int32_t *h, tka_type *l, int32_t ftype, int32_t formatted) {
  (void)h;
  (void)ftype;
  (void)formatted;
  l->llgth = 0;
}

void freelibrary_() {}
