// Engine state for the engine fuzz targets: a fresh state record over a heap
// of the given size, and the fuzz input installed as model text (lines split
// at line feeds, NUL read as a blank).  Include references are switched off:
// a fuzzed name could be any file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/runtime/model_tables.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

// A quiet engine state whose heap lives in words; free it with std::free.
inline tka_type *fuzz_engine_open(std::vector<int32_t> &words) {
  tka_type *l = static_cast<tka_type *>(std::calloc(1, sizeof(tka_type)));
  init_(l);
  l->ipterseo = 3;
  l->lgtrac = 0;
  l->mxmem = int64_t(words.size()) - 2;
  intmem_(words.data(), l);
  tka_tables_reset(l);
  l->nheapaddr = reinterpret_cast<int64_t>(words.data());
  return l;
}

// Installs the n characters at in as the model text and opens the file
// table; returns the text length, or -1 when the heap has no room.
inline int32_t fuzz_engine_load_text(int32_t *h, tka_type *l, const char *in, size_t n) {
  using namespace tka_tab;
  std::string text;
  std::vector<int32_t> starts{1};
  for (size_t k = 0; k < n; ++k) {
    if (in[k] == '\n')
      starts.push_back(int32_t(text.size()) + 1);
    else
      text.push_back(in[k] == '\0' ? ' ' : in[k]);
  }
  starts.push_back(int32_t(text.size()) + 1);
  if (resize(h, l, kChar, &l->ixmodl, int32_t(text.size()) + 1) != 0 ||
      resize(h, l, kInt, &l->ixilnp, int32_t(starts.size())) != 0)
    return -1;
  std::memcpy(cblk(h, l, l->ixmodl), text.data(), text.size());
  for (size_t k = 0; k < starts.size(); ++k) iput(h, l, l->ixilnp, int32_t(k) + 1, starts[k]);
  l->ntxtln = int32_t(starts.size()) - 1;
  l->mxline = 1;
  for (size_t k = 1; k < starts.size(); ++k) l->mxline = std::max(l->mxline, starts[k] - starts[k - 1]);
  initfi_(l);
  l->natfilesok = -1;
  return int32_t(text.size());
}
