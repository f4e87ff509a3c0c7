// Services of the model text subsystem not built yet: the model-file import
// commands, with their final signatures.
#include "engine/tka_routines.h"

void dormpfile_(int32_t *h, tka_type *l, int32_t ftype, int32_t formatted) {
  (void)h;
  (void)ftype;
  (void)formatted;
  l->llgth = 0;
}

void freelibrary_() {}
