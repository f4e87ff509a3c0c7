// Set streaming, row-name lookup and pointer output: a set's members as
// one text with an end mark after each name, the generated rows of a row
// name with their values and ranges, and the values of a named object sent
// to a host pointer or written into a block at stepped positions.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Index positions of a set (at least 1); 0 for no such set.
int32_t stubs_(int32_t *h, tka_type *l, int32_t *iset);
// nerr 0 done, 1 no memory, 2 no such set; ilen counts the closing NUL.
void streamset_(int32_t *h, tka_type *l, int32_t *isetx, const char *iendmark, int32_t *nhsetnames,
                int32_t *ilen, int32_t *nerr);
// nerr 0 done, 1 no such row name, 2 no memory, 3 more than 32 index
// positions, 4 done but a matching row was substituted out.
void getrownameinfo_(int32_t *h, tka_type *l, int32_t *irowname, int32_t *ihndxset, int32_t *ihprim,
                     int32_t *ihdual, int32_t *ihrngu, int32_t *ihrngd, int32_t *nmatches, int32_t *mxmatch,
                     int32_t *nerr);
// Sends the values of the named object (32 characters) to host pointer npndx.
void ptrput_(int32_t *h, tka_type *l, int32_t *npndx, const char *katnam, int32_t *iotype, int32_t *nerr);
// Writes the values at istart, istart + ibump, ... of double block nhxvals.
void ptrput2_(int32_t *h, tka_type *l, int32_t *nhxvals, int32_t *mxvals, const char *katnam, int32_t *iotype,
              int32_t *istart, int32_t *ibump, int32_t *ilast, int32_t *nerr);
