// The compiled instruction list: postfix code of 32-bit words in the heap
// block ixinst (opcode, then inline operand words), the expression pointer
// tables, the opcode layout families and mnemonics, and a walker.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

constexpr int32_t TKA_OPMIN = -67, TKA_OPMAX = 338;
constexpr int32_t gnkodlinemark = -16;
constexpr int32_t gnkodrpnoop = -15;

// Layout family of an opcode: what words follow it.
enum tka_op_layout : int32_t {
  TKA_OPL_INVALID = -1,
  TKA_OPL_PLAIN = 0,      // none
  TKA_OPL_INT,            // one integer (also set, row, attribute and object numbers)
  TKA_OPL_SET_OR_NONE,    // one set number, 0 when none
  TKA_OPL_NUMBER,         // a double in two words
  TKA_OPL_TEXT,           // a text constant
  TKA_OPL_PUSHS,          // attribute ordinal k, set s
  TKA_OPL_SUBMODELS,      // count n, then n submodel numbers
  TKA_OPL_SORTKEYS,       // count n, then n pairs
  TKA_OPL_DATASOURCE,     // direction, left, right; output: right pairs (line marks not counted)
  TKA_OPL_ITERATESET      // set number, then two text constants
};

tka_op_layout tka_opcode_layout(int32_t code);
// The 12-character mnemonic of a code ("?" for invalid codes and values
// outside -67..338), without trailing blanks.
const char *tka_opcode_text(int32_t code);

// Makes room for `words` more words in ixinst (the block grows to the
// larger of twice its size and 1,000, or of twice the need); nerr the heap code.
void tka_ilist_reserve(int32_t *h, tka_type *l, int32_t words, int32_t *nerr);
void tka_ilist_append(int32_t *h, tka_type *l, int32_t word, int32_t *nerr);
// Opcode 1 and the double's 8 bytes in two words.
void tka_ilist_append_number(int32_t *h, tka_type *l, double value, int32_t *nerr);
// Count word, then ceil(n/4) words of 4 characters each.
void tka_ilist_append_text(int32_t *h, tka_type *l, const char *text, int32_t n, int32_t *nerr);
// Closes one expression that began at `start`: ixnptr(numexp) = start,
// ixnptr(numexp + 1) = numins + 1, ihnokinpar(numexp) = the parallel flag.
void tka_ilist_close_expression(int32_t *h, tka_type *l, int32_t start, int32_t parallel,
                                int32_t *nerr);
// First and one-past-last word of expression i (absolute values of ixnptr).
void tka_ilist_expression_range(int32_t *h, tka_type *l, int32_t i, int32_t *first, int32_t *end);

// Reads a text constant at position pos of a word array (1-based): its
// characters into text (capacity cap) and length; returns the position
// after it.
int32_t tka_ilist_read_text(const int32_t *words, int32_t pos, char *text, int32_t cap, int32_t *len);
// Position of the instruction after the one at pos (1-based), or -1 when
// the opcode cannot be walked or its operands run past `end`.
int32_t tka_ilist_next(const int32_t *words, int32_t pos, int32_t end);
