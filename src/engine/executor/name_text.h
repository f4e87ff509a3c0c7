// Legal names of the modelling language and texts held in character
// blocks of the engine heap (ended by gcnull).
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Makes kname(1..ilen) a legal name in place (leading blanks removed, at
// most 64 characters, upper case, other characters as "_", and with lunder
// an "_" before a leading digit); lok true when nothing had to change.
void fixaname_(char *kname, int32_t *ilen, logical32 *lunder, logical32 *lok);
// Applies fixaname_ to each of the nnames 64-character names of character
// block ihnames; npatched: names changed; lblank: some name is all blank.
void fixanametable_(int32_t *h, tka_type *l, int32_t *ihnames, int32_t *nnames, logical32 *lunder,
                    logical32 *lblank, int32_t *npatched);
// a..z upper-cased, every other character unchanged.
char upper_(char *kch);
// Characters before the terminator of the text in character block nhandle.
int32_t heapstringlength_(int32_t *h, tka_type *l, int32_t *nhandle);
// Compares two heap texts without regard to case; "*" matches the rest and
// "%" one character: 0 when they match, else -1 or 1.
int32_t hstrcmpw_(int32_t *h, tka_type *l, int32_t *ihs1, int32_t *ihs2);
// Grows block ihb1 to nbytes1 + nbytes2 characters and copies the first
// nbytes2 characters of ihb2 behind position nbytes1 (nbytes1 becomes the
// sum); false, with nothing changed, when the block cannot grow.
logical32 appendblocks_(int32_t *h, tka_type *l, int32_t *ihb1, int32_t *nbytes1, int32_t *ihb2,
                        int32_t *nbytes2);
// Appends the name of attribute iatr to klegend after position nlegend when
// it fits in mxline (nlegend + length + 1 <= mxline).
void appendattrname_(int32_t *h, tka_type *l, int32_t *iatr, char *klegend, int32_t *mxline,
                     int32_t *nlegend);
// Writes nnames NUL-ended texts stored one after another in block ih, one a line.
void dumpnames_(int32_t *h, tka_type *l, int32_t *ih, int32_t *nnames);
