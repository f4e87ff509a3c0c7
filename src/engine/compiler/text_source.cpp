// The compiler's character source over the model text store.  Stored lines
// carry no line ends: every change of line is delivered as a line mark (NUL,
// the line number in 4 bytes, NUL, a blank).  Comments and skipped runs
// become one blank, and an include reference "@FILE(name)" is replaced by the
// named file's text up to its next end-of-section character.
#include "engine/compiler/text_source.h"

#include <cstring>
#include <string>

#include "engine/runtime/text_readers.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

namespace {

constexpr int32_t kMaxIncludeName = 511;  // a name of 512 characters or more is refused

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Start of line k of the model text (entry ntxtln+1: text length + 1).
int32_t line_start(int32_t *h, tka_type *l, int32_t k, int32_t klen) {
  if (l->ixilnp <= 0) return k <= 1 ? 1 : klen + 1;
  return iget(h, l, l->ixilnp, k);
}

// Queues characters that the following calls deliver one by one.
void queue(tka_type *l, const char *chars, int32_t n) {
  std::memcpy(l->kline, chars, size_t(n));
  l->linem = l->linerm = n;
}

void set_kfnerr(tka_type *l, const std::string &name) {
  std::memset(l->kfnerr, ' ', TKA_TEXT800);
  size_t n = name.size() < TKA_TEXT800 ? name.size() : TKA_TEXT800;
  std::memcpy(l->kfnerr, name.data(), n);
  l->kfnerr[n] = '\0';
}

// After "@": true when "FILE(" follows (blanks skipped, any case); pos is
// left on the "(".
bool include_follows(const char *text, int32_t klen, int32_t *pos) {
  static const char word[] = "FILE(";
  int32_t p = *pos;
  for (int k = 0; k < 5; ++k) {
    do ++p;
    while (p <= klen && text[p - 1] == ' ');
    if (p > klen || upper(text[p - 1]) != word[k]) return false;
  }
  *pos = p;
  return true;
}

// Reads the file name of an include reference after its "(" at pos; pos is
// left on the closing ")".  Returns 0 or the error code 1.
int32_t read_include_name(const char *text, int32_t klen, int32_t *pos, std::string *name) {
  int32_t p = *pos;
  do ++p;
  while (p <= klen && text[p - 1] == ' ');
  if (p > klen) return 1;
  char quote = text[p - 1];
  bool quoted = quote == '\'' || quote == '"';
  if (quoted) ++p;
  int32_t start = p;
  while (p <= klen && text[p - 1] != ')' && !(quoted && text[p - 1] == quote)) ++p;
  if (p > klen) {
    *pos = p - 1;
    return 1;
  }
  name->assign(text + start - 1, size_t(p - start));
  if (quoted && text[p - 1] == quote) {
    do ++p;
    while (p <= klen && text[p - 1] == ' ');
    if (p > klen || text[p - 1] != ')') {
      *pos = p > klen ? klen : p;
      return 1;
    }
  } else if (!quoted) {
    // Blanks before the ")" are layout, not part of the name.
    while (!name->empty() && name->back() == ' ') name->pop_back();
  }
  *pos = p;
  if (name->empty() || int32_t(name->size()) > kMaxIncludeName) return 1;
  return 0;
}

// Saves the unread rest of the current record of slot s in a heap block;
// returns false when the heap refuses.
bool save_record(int32_t *h, tka_type *l, int32_t s) {
  int32_t rest = l->natfileeor[s] - l->natfilepos[s];
  if (rest < 0) rest = 0;
  rlsblk_(l, &l->natfilehands[s]);
  l->natfilehands[s] = 0;
  if (rest > 0) {
    int32_t hd = 0;
    if (resize(h, l, kChar, &hd, rest) != 0) {
      rlsblk_(l, &hd);
      return false;
    }
    std::memcpy(cblk(h, l, hd), l->katfilerec + l->natfilepos[s], size_t(rest));
    l->natfilehands[s] = hd;
  }
  l->natfileeor[s] = rest;
  l->natfilepos[s] = 0;
  return true;
}

// Makes slot s's saved record the current record again.
void restore_record(int32_t *h, tka_type *l, int32_t s) {
  int32_t n = l->natfileeor[s];
  if (n > TKA_LINEBUF) n = TKA_LINEBUF;
  if (n < 0) n = 0;
  if (n > 0 && l->natfilehands[s] > 0) std::memcpy(l->katfilerec, cblk(h, l, l->natfilehands[s]), size_t(n));
  rlsblk_(l, &l->natfilehands[s]);
  l->natfilehands[s] = 0;
  l->natfileeor[s] = n;
  l->natfilepos[s] = 0;
}

// Reads the next record of slot s: 1 read, 0 end of file (file closed and
// slot freed), -1 read failure.
int32_t next_record(tka_type *l, int32_t s) {
  int32_t cap = l->mxline + 1;
  if (cap < 2) cap = 2;
  if (cap > TKA_LINEBUF + 1) cap = TKA_LINEBUF + 1;
  for (;;) {
    int64_t fp = l->natfilefp[s];
    if (_FGETS(l->katfilerec, &cap, &fp) == nullptr) {
      if (!_FEOF(&fp)) return -1;
      removefilefromlist_(l, &s);
      return 0;
    }
    int32_t n = int32_t(strnlen(l->katfilerec, size_t(cap)));
    if (n == 0) continue;
    if (l->katfilerec[n - 1] == '\n' || l->katfilerec[n - 1] == '\r') l->katfilerec[n - 1] = ' ';
    for (int32_t k = 0; k < n; ++k)
      if (l->katfilerec[k] == '\t') l->katfilerec[k] = ' ';
    l->natfileeor[s] = n;
    l->natfilepos[s] = 0;
    return 1;
  }
}

}  // namespace

void getkf2_(int32_t *h, tka_type *l, char *kom, const char *ktext, int32_t *kptr, int32_t *klen,
             int32_t *lrm, char *khr, logical32 *done, int32_t *nerr) {
  *done = TKA_FALSE;
  *nerr = 0;
  *khr = ' ';
  bool newrec = false;
  // An allocation moves heap blocks: the model text's address is taken anew.
  const bool in_heap = l->ixmodl > 0 && ktext == cblk(h, l, l->ixmodl);
  char c = ' ';
  enum { kModel, kInclude, kFile } step = kModel;

  if (l->linerm >= 1) {
    c = l->kline[l->linem - l->linerm];
    --l->linerm;
    *lrm = l->linerm;
    *khr = c;
    if (l->linerm >= 1 || l->natfile > 0) return;
    step = kInclude;  // the character read last: it may open an include
  } else if (l->natfile > 0) {
    step = kFile;
  }
  *lrm = 0;

  for (;;) {
    if (step == kModel) {
      int32_t before = *kptr;
      int32_t stop = 1;
      for (;;) {
        getkx3_text_(l, kom, &l->kquote, ktext, kptr, klen, &stop, &c);
        if (!(l->nvarnomod == 1 && c == *kom && *kom != ' ' && l->kquote == '\0')) break;
        // A classic-syntax comment runs to the end of its line.
        int32_t k = 1;
        while (k <= l->ntxtln && line_start(h, l, k + 1, *klen) <= *kptr) ++k;
        *kptr = line_start(h, l, k + 1, *klen) - 1;
      }
      const char read = c;
      if (*kptr - before > 1 || newrec) {
        queue(l, &c, 1);
        c = ' ';
      }
      if (*kptr >= line_start(h, l, l->linenw + 1, *klen)) {
        while (l->linenw <= l->ntxtln && line_start(h, l, l->linenw + 1, *klen) <= *kptr) ++l->linenw;
        if (l->linenw > l->ntxtln || l->linenw < 1) {
          l->linem = l->linerm = 0;
          *done = TKA_TRUE;
          return;
        }
        char mark[7];
        i2put_(&l->linenw, mark);
        mark[4] = '\0';
        mark[5] = ' ';
        mark[6] = read;
        queue(l, mark, 7);
        *lrm = 7;
        *khr = '\0';
        return;
      }
      if (l->linerm >= 1) {
        *lrm = l->linerm;
        *khr = c;
        return;
      }
      step = kInclude;
    }

    if (step == kInclude) {
      int32_t pos = *kptr;
      if (!(l->natfilesok >= 0 && c == '@' && include_follows(ktext, *klen, &pos))) {
        *khr = c;
        return;
      }
      ++l->numexternal;
      std::string name;
      int32_t e = read_include_name(ktext, *klen, &pos, &name);
      *kptr = pos;
      if (e != 0) {
        set_kfnerr(l, name);
        *nerr = e;
        return;
      }
      int32_t s = isfileopen_(l, name.c_str());
      if (s == 0) {
        if (l->natfilefree == 0) {
          set_kfnerr(l, name);
          *nerr = 2;
          return;
        }
        int64_t fp = _FOPEN(name.c_str(), gcreadtext);
        if (fp == 0) {
          set_kfnerr(l, name);
          *nerr = 3;
          return;
        }
        if (addfiletolist_(l, name.c_str(), &fp) != 0) {
          _FCLOSE(&fp);
          set_kfnerr(l, name);
          *nerr = 2;
          return;
        }
        l->natfilepos[l->natfile] = 0;
      } else {
        l->natfile = s;
        restore_record(h, l, s);
      }
      l->natfileinacom = 0;
      step = kFile;
    }

    // step == kFile: the included file being read.
    int32_t s = l->natfile;
    int32_t before = l->natfilepos[s];
    int32_t ikount = -1;
    if (tka_true(getkx5_(l, kom, l->katfilerec, &l->natfilepos[s], &l->natfileeor[s], &ikount,
                         &l->natfileinacom, &c))) {
      int32_t r = next_record(l, s);
      if (r < 0) {
        *nerr = 4;
        return;
      }
      newrec = true;
      if (r == 0) {
        l->natfile = 0;
        step = kModel;
      }
      continue;
    }
    bool skipped = l->natfilepos[s] - before > 1;
    if (c == l->kfstop) {
      if (!save_record(h, l, s)) {
        *nerr = 2;
        return;
      }
      if (in_heap) ktext = cblk(h, l, l->ixmodl);
      l->natfile = 0;
      newrec = true;
      step = kModel;
      continue;
    }
    if (skipped || newrec) {
      queue(l, &c, 1);
      *lrm = 1;
      *khr = ' ';
      return;
    }
    *khr = c;
    return;
  }
}

logical32 canopenfile_(const char *kfile, int32_t *iflag) {
  int64_t fp = _FOPEN(kfile, *iflag == 1 ? gcwritetext : gcreadtext);
  if (fp == 0) return TKA_FALSE;
  _FCLOSE(&fp);
  return TKA_TRUE;
}

void appext_(char *kname, const char *kext) { std::strcat(kname, kext); }

void removeext_(char *kname) {
  char *dot = std::strrchr(kname, '.');
  if (dot != nullptr) *dot = '\0';
}
