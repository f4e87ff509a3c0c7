// Character readers over model text with embedded line marks (NUL, the
// line number in four bytes least significant first, NUL), comment
// skipping ("!" to ";") and quote tracking, and the refill of the
// compiler's text buffer kbuf.  Positions are 1-based; kptr is the
// position of the last character read and is advanced by the reader.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Next non-blank character outside comments; a blank at the end of the text.
void getkx2_(tka_type *l, char *kom, const char *ktext, int32_t *kptr, int32_t *klen, int32_t *ikount,
             char *khr);
// Next character of a heap text (character block), blanks skipped unless
// nretb is set; comments are not recognised inside quotes or in classic syntax.
void getkx3_(int32_t *h, tka_type *l, char *kom, char *kquote, int32_t *ktext, int32_t *kptr,
             int32_t *klen, int32_t *nretb, char *khr);
// getkx3_ over a text given by its address.
void getkx3_text_(tka_type *l, char *kom, char *kquote, const char *text, int32_t *kptr, int32_t *klen,
                  int32_t *nretb, char *khr);
// Next character unchanged; NUL at the end and after a line mark.
void getkx4_(tka_type *l, const char *ktext, int32_t *kptr, int32_t *klen, int32_t *ikount, char *khr);
// Next character outside comments, blanks included; true when the text ended.
logical32 getkx5_(tka_type *l, char *kom, const char *ktext, int32_t *kptr, int32_t *klen,
                  int32_t *ikount, int32_t *inacom, char *khr);
// Leaves kptr on the next blank outside comments; nerr 1 when the text ended first.
void getkxb_(int32_t *h, tka_type *l, char *kom, const char *ktext, int32_t *kptr, int32_t *klen,
             int32_t *ikount, int32_t *nerr);
// Refills kbuf from the model text (through getkf2_).
void filbuf_(int32_t *h, tka_type *l, const char *kmod, int32_t *modpt, int32_t *modlen, int32_t *nerr);
void i2put_(int32_t *intin, char *khout);
void i2xtr_(const char *khin, int32_t *intout);
