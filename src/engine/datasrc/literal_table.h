// Reading and rebuilding a table of text literals (a character block of
// NUL-ended texts and a block of their end positions).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tka_state.h"

struct tka_literal {
  std::string text;  // up to its first NUL
  bool empty;        // missing, or its end at most one past the previous end
};

// Literals 1..count (count may pass ntxtlit: those are missing).
std::vector<tka_literal> read_literals(int32_t *h, tka_type *l, int32_t nhtxtptr, int32_t nhtxtlit,
                                       int32_t ntxtlit, int32_t count);
// New blocks holding the texts (each NUL-ended, one more NUL at the end when
// extra_nul); the old blocks are released.  False when the heap is short
// (the old blocks are kept).
bool write_literals(int32_t *h, tka_type *l, const std::vector<std::string> &texts,
                    int32_t *nhtxtptr, int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit,
                    int32_t *mxlitchr, bool extra_nul);
// Name of a model object by noun type (scalar, attribute, row, set).
std::string noun_name(int32_t *h, tka_type *l, int32_t object, int32_t noun);
