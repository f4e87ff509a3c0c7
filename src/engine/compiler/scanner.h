// The model-text scanner: hands the compilers one symbol at a time, trying
// the token numbers that the parser's state accepts in the order given, over
// the compiler's text buffer kbuf (refilled from the character source).
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// The language's token table (glbl15 / glbl16): token k is the text
// gcksym[gnnsympt[k] - 1 .. gnnsympt[k + 1] - 2] (pointers 1-based).
constexpr int32_t gnnsym = 365;
extern const char *const gcksym;
extern const int32_t *const gnnsympt;  // entries 1..gnnsym+1

// Reads the next symbol.  ndxkod: position in nsintx(1..lensin) of the token
// that matched, 0 none, -1 the text is exhausted; val a number, ival an
// integer, kname (64, blank-padded) / nbytes a name, ktline (800) / itlen a
// text; nbferr the buffer position of the symbol; nerr the filler's error.
// Without a match the buffer position and modptr are left as they were.
void getsym_(int32_t *h, tka_type *l, const char *kmod, int32_t *modptr, int32_t *modlen, const char *ksym,
             const int32_t *nsympt, const int32_t *nsintx, int32_t *lensin, int32_t *ndxkod, int32_t *ival,
             double *val, char *kname, int32_t *nbytes, char *ktline, int32_t *itlen, int32_t *ikount,
             int32_t *ismend, int32_t *nbferr, logical32 *lnonumeric, int32_t *nerr);
// Moves the buffer position to the next blank; nerr 1 when the buffer ends
// first (position unchanged), else 0 or the filler's error.
void getblank_(int32_t *h, tka_type *l, const char *kmod, int32_t *modptr, int32_t *modlen, int32_t *ikount,
               int32_t *nerr);
// Reads one text item (quoted or bare) of the model text block ixmodl;
// itlen 0 when none was read.
void getmst_(int32_t *h, tka_type *l, int32_t *ixmodl, int32_t *modptr, int32_t *modlen, char *ktext,
             int32_t *itlen);
