// Reader of text data files and of the line input: items of a record
// layout into the read buffers, with files kept open between reads and
// three modes (to the end, a number of lines, up to an end-of-record mark).
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Operation code that selects the line input instead of a file.
constexpr int32_t TKA_OP_INPUT = 335;

// Reads items into nhvals/nhnames: 0; 1 no such file; 2 read error;
// 3 invalid item or text left on the input line; 4 item count does not fit
// (ierr(2) read, ierr(3) needed); 5 more items than needed (ierr(1));
// 6 no memory or the open-file table is full.
void getextd3_(int32_t *h, tka_type *l, int32_t *inscode, const char *kfname, int32_t *nlhskwnt,
               int32_t *needed, int32_t *nhndx, int32_t *nhtyp, int32_t *nendofrec,
               const char *keorstring, int32_t *mxrecstoread, int32_t *nhvals, int32_t *nhnames,
               int32_t *nmvals, int32_t *nmnames, int32_t *nskips, int32_t *nerr);
// One literal at the cursor into klit (NUL-terminated); nlen 0 for none.
void gettextliteral_(tka_type *l, char *klit, int32_t *nlen, const char *keorstring);
// Whether end-of-record markers stand at the cursor; consumes them.
logical32 iseor_(tka_type *l, const char *keor);
// Line feed, tab, blank, comma and carriage return.
logical32 iswhitespace_(const char *kch);
// Drops blanks and upper-cases letters of a NUL-terminated marker text.
void cleaneorstr_(char *keorstring);
// Blanks comments ("!" to ";", carried over lines in inacom) and tabs.
void stripcommentsandtabs_(tka_type *l, int32_t *inacom);
