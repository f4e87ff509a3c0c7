// Read-only queries over the set tables: primitive test, dimensions,
// parents, domain checks of member tuples and member lookup by name.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// True when the set has no primitive indices of its own (equal lxstub entries).
logical32 isprim_(int32_t *h, tka_type *l, int32_t *nset);
// Primitive indices of a member, at least 1.
int32_t getsetdimension_(int32_t *h, tka_type *l, int32_t *nset);
// Values that primitive index `index` of the set runs over; -1 for an
// invalid set or index.
int32_t getdimensionlength_(int32_t *h, tka_type *l, int32_t *iset, int32_t *index);
// True when isetp is a declared parent of iset; ipos its 1-based position, else 0.
logical32 isparentofset_(int32_t *h, tka_type *l, int32_t *iset, int32_t *isetp, int32_t *ipos);
// True when members have two primitive indices and the second runs over 2 members.
logical32 setisnx2_(int32_t *h, tka_type *l, int32_t *iset);
// True when some parent of the set is sparse.
logical32 prntsparse_(int32_t *h, tka_type *l, int32_t *iset);
// True when 1 <= nsetmem <= the set's member count.
logical32 validprim2_(int32_t *h, tka_type *l, int32_t *iset, int32_t *nsetmem);
// True when the tuple lies in the product of the set's parents (the set's
// own condition is not consulted).
logical32 validmember2_(int32_t *h, tka_type *l, int32_t *set, const int32_t *tuple);
// Member index (ndex, 0 when absent) of the 64-character name kname in
// primitive set nsetx, or in the first primitive set holding it when
// nsetx < 1 (nsetx then names that set).
void psendx_(int32_t *h, tka_type *l, const char *kname, int32_t *nsetx, int32_t *ndex);

// The parents of set s: from the parent lists when the set has them, else
// the primitive sets of its indices (a set declared over primitive sets).
int32_t tka_set_parents(int32_t *h, tka_type *l, int32_t s, int32_t *parents, int32_t cap);
