// The pointer under a compile error: the model line that holds the
// offending position of the compiler's text buffer (lines preceded by
// 6-character marks: NUL, the line number in four bytes least significant
// first, NUL), with a caret under it; and the line number of a position.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/runtime/text_readers.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
// Position of the last byte of the line mark before `from` (scanning down
// from from - 1), 0 when there is none.  A mark's last byte is the first
// NUL met from inside a line.
int32_t mark_before(const tka_type *l, int32_t from) {
  for (int32_t j = std::min(from - 1, TKA_KBUF); j >= 1; --j)
    if (l->kbuf[j - 1] == gcnull) return j;
  return 0;
}

// Line number held in the four bytes before mark end j (j - 4 to j - 1).
int32_t mark_line(const tka_type *l, int32_t j) {
  if (j < 5) return 1;
  int32_t line = 0;
  i2xtr_(l->kbuf + (j - 5), &line);
  return line;
}
}  // namespace

int32_t nbuff2linenumber_(tka_type *l, int32_t *nbufptr) {
  int32_t j = mark_before(l, *nbufptr);
  return j == 0 ? 1 : mark_line(l, j);
}

void pt2err_(tka_type *l, int64_t *leout, int32_t *nbferr) {
  if (l->isprot > 0 || l->ncanpoint2errs == 0) return;
  int32_t pos = *nbferr;
  int32_t ndbuf = std::min(l->ndbuf, TKA_KBUF);
  if (pos <= 0 || pos > TKA_KBUF) return;
  int32_t s = 1;
  int32_t j = mark_before(l, pos);
  if (j > 0) {
    l->linerr = mark_line(l, j);
    s = j + 1;
    // The blank the character source delivers after every line mark is
    // not part of the line: the model text starts in column 10.
    if (s < pos && l->kbuf[s - 1] == ' ') ++s;
  }
  int32_t e = ndbuf;
  for (int32_t k = pos + 1; k <= ndbuf; ++k)
    if (l->kbuf[k - 1] == gcnull) {
      e = k;
      break;
    }
  // A window of at most 51 characters around the position.
  if (e - s > 50) s = std::max(s, pos - 25);
  if (e - s > 50) e = std::min(e, pos + 25);

  char line[TKA_TEXT800 + 1];
  std::snprintf(line, sizeof line, " %6d] ", l->linerr);
  int32_t n = int32_t(std::strlen(line));
  for (int32_t k = s; k <= e && n < TKA_TEXT800; ++k) {
    char c = l->kbuf[k - 1];
    line[n++] = c;
    if (c == gcnull) break;  // the next line's mark ends the text shown
  }
  line[n] = '\0';
  lprint_(l, leout, line, n);

  // The caret line, built over the start of the command-line buffer.
  int32_t col = std::max(pos - s + 10, 10);
  col = std::min(col, TKA_LINEBUF);
  std::memset(l->inline_, ' ', size_t(col - 1));
  l->inline_[col - 1] = '^';
  lprint_(l, leout, l->inline_, col);
  gotolf_(&l->linerr);
}
