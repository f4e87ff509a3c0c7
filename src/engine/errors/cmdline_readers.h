// Readers of the argument text after the current word of the command line
// `inline`: a name with parenthesised subscripts, a name without blanks and
// a quoted string.  Each starts behind the blank that ends the current word
// (nxblnk_), stores at most `maxstr` characters from kstr(1) on and
// returns the count stored in lenstr.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// A name: blanks inside parentheses dropped, a run of blanks outside them
// kept as one blank, reading stopped by the comment character.
void getcvn2_(tka_type *l, char *kstr, int32_t *lenstr, int32_t *maxstr);
// The rest of the line with every blank removed, up to the comment character.
void getcvn_(tka_type *l, char *kstr, int32_t *lenstr, int32_t *maxstr);
// A string between apostrophes or double quotes that opens right after the
// blank; on success locur is left on the closing quote.  The characters
// come as typed (the upper-case line keeps their positions).  Without a
// complete string: lenstr 0 and the cursor as it was.
void getcst_(tka_type *l, char *kstr, int32_t *lenstr, int32_t *maxstr);
