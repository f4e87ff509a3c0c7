// Release of the compiled and generated model and of the per-set sorted
// member blocks.  The compiler and generator tables are kept in heap
// blocks; releasing them returns the blocks and clears the handles.
#include <initializer_list>

#include "engine/tka_routines.h"

void freesort_(int32_t *h, tka_type *l) {
  (void)h;
  (void)l;
}

void rlscompandgen_(int32_t *h, tka_type *l) {
  (void)h;
  if (l->nheapaddr == 0) return;
  for (int32_t *hd : {&l->ixinst, &l->ixnptr, &l->ihnokinpar, &l->ixinstsave, &l->ihcmpmod,
                      &l->ihgenmod, &l->ihoptmod})
    rlsblk_(l, hd);
  l->nlencmpmod = l->nlengenmod = l->nlenoptmod = 0;
  l->numexp = l->numins = l->maxins = l->maxexp = 0;
}
