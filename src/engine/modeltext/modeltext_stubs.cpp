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

void displaygeneratedrow_(int32_t *h, tka_type *l, int32_t *irow, int32_t *nerr) {
  // The display of generated rows comes with the generated model; rows
  // outside 1..m print nothing.
  (void)h;
  (void)l;
  (void)irow;
  *nerr = 0;
}
