// The text-object stack: up to 2048 growable texts in C memory on which
// algebraic text is built piece by piece (operands pushed, operators joining
// and wrapping them).  Result codes: 0 done, 1 memory refused, 2 stack full.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

constexpr int32_t TKA_MXTEXTOBJ = 2048;

// A stack as its owners hold it; slots are used from 1.
struct tka_text_stack {
  int64_t nobjhand[TKA_MXTEXTOBJ + 1] = {};
  int32_t nobjlen[TKA_MXTEXTOBJ + 1] = {};
  int32_t nobjs = 0;
};

// Pushes a copy of the text as the new top object.
void pushstring_(tka_type *l, const char *ktoken, int32_t *nlen, int64_t *ntokenhand,
                 int32_t *ntokenlen, int32_t *ntokes, int32_t *nerr);
// Appends the text to object ntarget; a ")" on a top object that is exactly
// "(" and one more character drops that object instead.
void appendstringtoobj_(tka_type *l, int32_t *ntarget, const char *kstr, int32_t *nlen,
                        int64_t *nobjhand, int32_t *nobjlen, int32_t *nobjs, int32_t *nerr);
// Puts the text in front of object ntarget.
void prependstringtoobj_(tka_type *l, int32_t *ntarget, const char *kstr, int32_t *nlen,
                         int64_t *nobjhand, int32_t *nobjlen, int32_t *nobjs, int32_t *nerr);
// Encloses object number *nobjs (the count given, not changed) as " (...)".
void wraptopwithparens_(tka_type *l, int64_t *nobjhand, int32_t *nobjlen, int32_t *nobjs,
                        int32_t *nerr);
// Joins the two top objects; a lower object " 0 +" or " 1 *" is dropped.
void appendtoptwoobjs_(tka_type *l, int32_t *nobjs, int64_t *nobjhand, int32_t *nobjlen,
                       int32_t *nerr);
// Prints the stack on the output unit.
void showstack_(tka_type *l, int64_t *nobjhand, int32_t *nobjlen, int32_t *nobjs);

// Releases every object still on the stack and empties it.
void tka_text_stack_clear(int64_t *nobjhand, int32_t *nobjs);
