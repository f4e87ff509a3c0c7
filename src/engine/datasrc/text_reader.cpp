// Text data reader: the items of a record layout from a text file or the
// line input into the read buffers.  The current line lives in the
// engine's input line (inline_, llgth); locur is the last character
// consumed.  Files stay open in the open-file table between reads.
#include "engine/datasrc/text_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/datasrc/read_load.h"
#include "engine/executor/name_text.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

constexpr int32_t kPiece = 800;  // bytes of one line read, terminator included

char up(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool is_sep(char c) { return c == '\n' || c == '\t' || c == ' ' || c == ',' || c == '\r'; }
char at(tka_type *l, int32_t p) { return l->inline_[p - 1]; }

// Position of the next non-blank character after p, or 0 at the line end.
int32_t next_nonblank(tka_type *l, int32_t p) {
  for (++p; p <= l->llgth; ++p)
    if (at(l, p) != ' ') return p;
  return 0;
}

// Whether the marker begins at position p (blanks between its characters
// ignored); end = its last character.
bool marker_at(tka_type *l, int32_t p, const char *mark, int32_t *end) {
  if (mark[0] == '\0' || p < 1 || p > l->llgth || at(l, p) == ' ') return false;
  int32_t q = p - 1;
  for (const char *m = mark; *m != '\0'; ++m) {
    q = next_nonblank(l, q);
    if (q == 0 || up(at(l, q)) != *m) return false;
  }
  *end = q;
  return true;
}

// Grows a buffer to hold n entries: to max(2n, 64) when full.
bool room_for(int32_t *h, tka_type *l, int32_t type, int32_t *handle, int32_t *cap, int32_t n) {
  if (n <= *cap) return true;
  int32_t want = n > gnmaxint / 2 ? n : std::max(2 * n, 64);
  int32_t units = type == kName8 ? want * l->n8pvar : want;
  if (type == kName8 && want > gnmaxint / std::max(l->n8pvar, 1)) return false;
  if (resize(h, l, type, handle, units) != 0) return false;
  *cap = want;
  return true;
}

// Reads one piece of the file into the line; false at the end of the file.
// A piece that stops inside an item gives that item back to the stream, so
// that only separators end items.  complete: the piece ended its line.
enum class Piece { kLine, kEnd, kError };
Piece read_piece(tka_type *l, int64_t *fp, bool *complete) {
  char buf[kPiece + 1];
  int32_t n = kPiece;
  for (;;) {
    if (_FGETS(buf, &n, fp) == nullptr) {
      FILE *f = reinterpret_cast<FILE *>(*fp);
      return std::ferror(f) ? Piece::kError : Piece::kEnd;
    }
    if (buf[0] != '\0') break;
  }
  int32_t len = int32_t(std::strlen(buf));
  *complete = len > 0 && buf[len - 1] == '\n';
  if (*complete) {
    --len;
  } else if (len == kPiece - 1) {
    FILE *f = reinterpret_cast<FILE *>(*fp);
    int c = std::fgetc(f);
    if (c == EOF) {
      *complete = true;
    } else {
      std::ungetc(c, f);
      int32_t q = len;
      while (q > 0 && !is_sep(buf[q - 1])) --q;
      if (q > 0 && q < len && !is_sep(char(c)) &&
          std::fseek(f, -long(len - q), SEEK_CUR) == 0)
        len = q;
    }
  } else {
    *complete = true;  // last line without a line feed
  }
  std::memcpy(l->inline_, buf, size_t(len));
  l->inline_[len] = '\0';
  l->llgth = len;
  l->locur = 0;
  return Piece::kLine;
}

}  // namespace

logical32 iswhitespace_(const char *kch) { return is_sep(*kch) ? TKA_TRUE : TKA_FALSE; }

void cleaneorstr_(char *keorstring) {
  char *out = keorstring;
  for (const char *p = keorstring; *p != '\0'; ++p)
    if (*p != ' ') *out++ = up(*p);
  *out = '\0';
}

void stripcommentsandtabs_(tka_type *l, int32_t *inacom) {
  for (int32_t p = 0; p < l->llgth; ++p) {
    char &c = l->inline_[p];
    if (*inacom == 0) {
      if (c == l->koment) {
        c = ' ';
        *inacom = 1;
      }
    } else {
      if (c == ';') *inacom = 0;
      c = ' ';
    }
    if (c == gctab) c = ' ';
  }
}

logical32 iseor_(tka_type *l, const char *keor) {
  if (keor[0] == '\0') return TKA_FALSE;
  int32_t start = l->locur - 1, end = 0;
  int32_t p = next_nonblank(l, start);
  bool any = false;
  while (p > 0 && marker_at(l, p, keor, &end)) {
    any = true;
    l->locur = end;
    int32_t q = next_nonblank(l, end);
    if (q == 0) break;
    if (is_sep(at(l, q))) {
      l->locur = q;
      q = next_nonblank(l, q);
    }
    p = q;
  }
  if (!any) l->locur = start + 1;
  return any ? TKA_TRUE : TKA_FALSE;
}

void gettextliteral_(tka_type *l, char *klit, int32_t *nlen, const char *keorstring) {
  *nlen = 0;
  klit[0] = '\0';
  const int32_t save = l->locur, maxlen = l->mxline - 1;
  int32_t p = next_nonblank(l, l->locur), end = 0;
  if (p == 0 || marker_at(l, p, keorstring, &end)) {
    l->locur = save;
    return;
  }
  char c = at(l, p);
  int32_t first = p, last = 0;
  if (c == '\'' || c == '"') {
    first = p + 1;
    int32_t q = first;
    while (q <= l->llgth && at(l, q) != c) ++q;
    if (q > l->llgth) {
      l->locur = l->llgth;  // an unclosed quote takes the rest of the line
      return;
    }
    last = q - 1;
    l->locur = q;
  } else {
    int32_t q = p + 1;  // the first character belongs to the literal, even a separator
    while (q <= l->llgth && !is_sep(at(l, q)) && !(q > p && marker_at(l, q, keorstring, &end))) ++q;
    last = q - 1;
    l->locur = last;
  }
  int32_t n = std::min(last - first + 1, maxlen);
  if (n > 0) std::memcpy(klit, l->inline_ + first - 1, size_t(n));
  *nlen = std::max(n, 0);
  klit[*nlen] = '\0';
}

void getextd3_(int32_t *h, tka_type *l, int32_t *inscode, const char *kfname, int32_t *nlhskwnt,
               int32_t *needed, int32_t *nhndx, int32_t *nhtyp, int32_t *nendofrec,
               const char *keorstring, int32_t *mxrecstoread, int32_t *nhvals, int32_t *nhnames,
               int32_t *nmvals, int32_t *nmnames, int32_t *nskips, int32_t *nerr) {
  (void)nhndx;
  *nerr = 0;
  *nmvals = *nmnames = *nskips = 0;
  const int32_t save_mpsnam = l->mpsnam;
  l->mpsnam = 1;
  int32_t capv = 0, capn = 0, lines = 0, slot = 0, inacom = 0;
  const bool console = *inscode == TKA_OP_INPUT;
  const bool partial = !console && *nendofrec == 2;
  const int32_t nf = std::max(*nlhskwnt, 1);
  l->locur = l->llgth = 1;
  char mark[TKA_TEXT800];
  mark[0] = '\0';
  std::string name(kfname, strnlen(kfname, TKA_TEXT800));

  auto finish = [&]() {
    int32_t keep = *nmvals;
    if (*nhvals > 0 && resize(h, l, kDouble, nhvals, keep) != 0 && *nerr == 0) *nerr = 6;
    keep = *nmnames * l->n8pvar;
    if (*nhnames > 0 && resize(h, l, kName8, nhnames, keep) != 0 && *nerr == 0) *nerr = 6;
    l->mpsnam = save_mpsnam;
  };

  if (!console) {
    slot = isfileopen_(l, name.c_str());
    if (slot == 0) {
      if (!_FEXISTS(name.c_str())) {
        *nerr = 1;
        return finish();
      }
      int64_t fp = fort_fopen_(name.c_str(), "rt", int32_t(name.size()), 2);
      if (fp == 0) {
        *nerr = 1;
        return finish();
      }
      if (addfiletolist_(l, name.c_str(), &fp) != 0) {
        _FCLOSE(&fp);
        *nerr = 6;
        return finish();
      }
      slot = isfileopen_(l, name.c_str());
      l->ntextfilestate[slot] = 0;
    } else if (partial && l->natfilehands[slot] > 0) {
      int32_t n = std::min(l->natfileeor[slot], int32_t(TKA_LINEBUF));
      std::memcpy(l->inline_, cblk(h, l, l->natfilehands[slot]), size_t(n));
      rlsblk_(l, &l->natfilehands[slot]);
      l->llgth = n;
      l->locur = l->natfilepos[slot];
    } else {
      rlsblk_(l, &l->natfilehands[slot]);
      l->natfileeor[slot] = l->natfilepos[slot] = 0;
    }
    l->nlasttextfile = slot;
    if (*nendofrec == 2) {
      size_t n = strnlen(keorstring, TKA_TEXT800 - 1);
      std::memcpy(mark, keorstring, n);
      mark[n] = '\0';
      cleaneorstr_(mark);
    }
  }

  // Items read so far and whether they make whole records.
  auto count = [&]() { return *nmvals + *nmnames; };
  auto whole = [&]() { return (count() + *nskips) % nf == 0; };

  enum { kMore, kStop, kFail } state = kMore;
  char lit[TKA_LINEBUF + 1];
  while (state == kMore) {
    // A new line when the current one is used up.
    if (l->locur >= l->llgth) {
      if (console) {
        std::string prompt = name;
        if (prompt.size() % 2 != 0) prompt += ' ';
        logical32 dialog = l->ldialg;
        l->ldialg = TKA_TRUE;
        l->llgth = 0;  // a fresh line, never the rest of the command line
        getrsp_(l, prompt.c_str(), int32_t(prompt.size() / 2));
        l->ldialg = dialog;
        if (l->llgth <= 0 || l->locur > l->llgth) {
          state = kStop;
          break;
        }
        l->locur = 0;
        inacom = 0;
        stripcommentsandtabs_(l, &inacom);
      } else {
        if (*nendofrec > 0 && *mxrecstoread > 0 && lines >= *mxrecstoread) {
          state = kStop;
          break;
        }
        bool complete = true;
        Piece r = read_piece(l, &l->natfilefp[slot], &complete);
        if (r == Piece::kError) {
          *nerr = 2;
          return finish();
        }
        if (r == Piece::kEnd) {
          l->ntextfilestate[slot] = 0;
          removefilefromlist_(l, &slot);
          l->nlasttextfile = 0;
          slot = 0;
          l->llgth = 0;
          l->locur = 0;
          state = kStop;
          break;
        }
        if (complete) ++lines;
        stripcommentsandtabs_(l, &l->ntextfilestate[slot]);
      }
      continue;
    }
    // The next item.
    int32_t p = next_nonblank(l, l->locur);
    if (p == 0) {
      l->locur = l->llgth;
      continue;
    }
    l->locur = p;
    if (partial && tka_true(iseor_(l, mark))) {
      state = kStop;
      break;
    }
    l->locur = p - 1;
    int32_t field = (count() + *nskips) % nf + 1;
    int32_t type = iget(h, l, *nhtyp, field);
    if (type == ntopt) {
      int32_t q = p;
      double sign = 1;
      if (at(l, q) == '+' || at(l, q) == '-') {
        sign = at(l, q) == '-' ? -1 : 1;
        q = next_nonblank(l, q);
      }
      int32_t cursor = q > 0 ? q - 1 : l->llgth, fail = 1;
      double v = 0;
      if (q > 0 && ((at(l, q) >= '0' && at(l, q) <= '9') || at(l, q) == '.'))
        txt2nm_(l, l->inline_, &cursor, &l->llgth, &fail, &v);
      if (fail != 0 || !(std::fabs(v) <= l->fpmax)) {
        *nerr = 3;
        return finish();
      }
      if (!room_for(h, l, kDouble, nhvals, &capv, *nmvals + 1)) {
        *nerr = 6;
        return finish();
      }
      dput(h, l, *nhvals, ++*nmvals, sign * v);
      l->locur = cursor;
    } else {
      int32_t len = 0;
      gettextliteral_(l, lit, &len, partial ? mark : "");
      if (type == ntsetp || type == ntsetd) {
        logical32 under = TKA_FALSE, ok = TKA_TRUE;
        if (len > 0) fixaname_(lit, &len, &under, &ok);
        if (len <= 0) {
          *nerr = 3;
          return finish();
        }
        if (!room_for(h, l, kName8, nhnames, &capn, *nmnames + 1)) {
          *nerr = 6;
          return finish();
        }
        int32_t idx = ++*nmnames;
        putnam_(l, cblk(h, l, *nhnames), &idx, lit, &len);
      } else {
        ++*nskips;
      }
    }
    // After the item: step over one separator.
    int32_t q = next_nonblank(l, l->locur);
    if (q == 0) {
      l->locur = console ? l->llgth + 1 : l->llgth;
    } else if (is_sep(at(l, q))) {
      l->locur = q;
    }
    const int32_t n = count();
    if (n > *needed) {
      l->ierr[1] = *needed;
      *nerr = 5;
      return finish();
    }
    if (n == *needed && whole()) {
      if (!console && *nendofrec == 0 && next_nonblank(l, l->locur) > 0) {
        l->ierr[1] = *needed;
        *nerr = 5;
        return finish();
      }
      state = kStop;
    }
  }
  const int32_t n = count();
  if (console && l->llgth > 0 && next_nonblank(l, l->locur) > 0) {
    *nerr = 3;
    return finish();
  }
  bool ok = *needed == gnmaxint ? whole() : n == *needed;
  if (!ok) {
    l->ierr[2] = n;
    l->ierr[3] = *needed;
    *nerr = 4;
    return finish();
  }
  if (partial && l->nlasttextfile > 0 && slot > 0) {
    int32_t k = slot, len = l->llgth;
    l->natfileeor[k] = len;
    l->natfilepos[k] = l->locur;
    if (len > 0) {
      if (resize(h, l, kChar, &l->natfilehands[k], len) != 0) {
        rlsblk_(l, &l->natfilehands[k]);
        *nerr = 6;
        return finish();
      }
      std::memcpy(cblk(h, l, l->natfilehands[k]), l->inline_, size_t(len));
    }
  }
  finish();
}
