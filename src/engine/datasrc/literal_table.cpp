// Text literal tables: reading the literals and writing a rebuilt table.
#include "engine/datasrc/literal_table.h"

#include <algorithm>
#include <cstring>

#include "engine/datasrc/pointer_io.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

std::vector<tka_literal> read_literals(int32_t *h, tka_type *l, int32_t nhtxtptr, int32_t nhtxtlit,
                                       int32_t ntxtlit, int32_t count) {
  std::vector<tka_literal> out;
  const int64_t cap = capacity(l, kChar, nhtxtlit);
  int32_t prev = 0;
  for (int32_t k = 1; k <= count; ++k) {
    tka_literal lit{"", true};
    int32_t end = k <= ntxtlit ? iget(h, l, nhtxtptr, k) : 0;
    if (end > prev + 1) {
      lit.empty = false;
      const char *t = cblk(h, l, nhtxtlit);
      for (int64_t p = prev; p < std::min<int64_t>(end - 1, cap) && t[p] != '\0'; ++p) lit.text += t[p];
    }
    if (k <= ntxtlit && end > 0) prev = end;
    out.push_back(std::move(lit));
  }
  return out;
}

bool write_literals(int32_t *h, tka_type *l, const std::vector<std::string> &texts,
                    int32_t *nhtxtptr, int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit,
                    int32_t *mxlitchr, bool extra_nul) {
  int64_t chars = extra_nul ? 1 : 0;
  for (const std::string &t : texts) chars += int64_t(t.size()) + 1;
  int32_t n = int32_t(texts.size()), ptr = 0, lit = 0;
  int32_t room = std::max(n, 1), room_chars = int32_t(std::max<int64_t>(chars, 1));
  if (chars > gnmaxint || resize(h, l, kInt, &ptr, room) != 0 ||
      resize(h, l, kChar, &lit, room_chars) != 0) {
    rlsblk_(l, &ptr);
    rlsblk_(l, &lit);
    return false;
  }
  int32_t pos = 0;
  char *c = cblk(h, l, lit);
  for (int32_t k = 1; k <= n; ++k) {
    const std::string &t = texts[size_t(k - 1)];
    std::memcpy(c + pos, t.data(), t.size());
    pos += int32_t(t.size()) + 1;
    c[pos - 1] = '\0';
    iput(h, l, ptr, k, pos);
  }
  if (extra_nul) c[pos] = '\0';
  rlsblk_(l, nhtxtptr);
  rlsblk_(l, nhtxtlit);
  *nhtxtptr = ptr;
  *nhtxtlit = lit;
  *ntxtlit = n;
  *mxtxtlit = room;
  *mxlitchr = room_chars;
  return true;
}

std::string noun_name(int32_t *h, tka_type *l, int32_t object, int32_t noun) {
  char name[gnncpvar + 1];
  int32_t len = object_name(h, l, object, noun, name);
  return std::string(name, size_t(std::max(len, 0)));
}
