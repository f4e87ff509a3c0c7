// The last step of every read: the values and member names a reader put in
// the read buffers, in record order, become set members and the values of
// attributes and scalars.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Field types of a record layout.
constexpr int32_t ntskip = 0, ntopt = 3, ntsetp = 4, ntsetd = 5;

// Run-time loader over the statement's objects (executor stack types):
// 0; 1 internal step failed; 4 unexpected set-loader result; 5 invalid mix
// on the left; 6, 14, 15, 16 set-loader results 4, 2, 3, 6; 7 allocating a
// set failed (ierr(2) = the set); 8 the owner set of an attribute is empty.
void loaddatastmnt_(int32_t *h, tka_type *l, int32_t *nlhskwnt, int32_t *nrecords,
                    const int32_t *nobjndx, const int32_t *nobjtype, int32_t *nmvals,
                    int32_t *nhvals, int32_t *nmnames, int32_t *nhnames, int32_t *ipass,
                    logical32 *ldfinput, int32_t *nerr);
// Compile-time loader over a field description: 0; 1 heap or parents;
// 2 unknown derived-set component (kerrtxt) or invalid tuple; 3, 4 the
// member-hash results 3 and 2.
void loademx_(int32_t *h, tka_type *l, int32_t *nhlhs, int32_t *nhinc, int32_t *nhtyp,
              int32_t *nhndx, int32_t *nhnames, int32_t *nhvals, int32_t *nobjects,
              int32_t *nlhskwnt, int32_t *isection, int32_t *nerr);
