// Text output of @TEXT: named objects go to the table writer, the write
// list is written as one text, split only after line feeds or, for text
// without line feeds, in pieces the line writer takes whole.
#include "engine/datasrc/text_output.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/datasrc/exec_support.h"
#include "engine/datasrc/pointer_io.h"
#include "engine/reports/export_table.h"
#include "engine/solver/solver_services.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

constexpr int32_t kLenField = 32;

// Writes characters from..to of the text through the line writer without a
// line feed, in pieces of at most mxline - 2 that do not end in a blank
// (the line writer drops trailing blanks).
void write_piece(tka_type *l, int64_t *unit, const char *text, int32_t n) {
  const int32_t most = l->mxline - 2;
  const int32_t save = l->iplinlen;
  l->iplinlen = l->mxline;
  std::vector<char> buf(size_t(most) + 1);
  for (int32_t p = 0; p < n;) {
    int32_t len = std::min(most, n - p);
    while (len > 1 && p + len < n && text[p + len - 1] == ' ') --len;
    std::memcpy(buf.data(), text + p, size_t(len));
    buf[size_t(len)] = '\0';
    lprintlf_(l, unit, buf.data(), len, 0);
    p += len;
  }
  l->iplinlen = save;
}

}  // namespace

int32_t nfirstchar_(const char *text, int32_t *n) {
  for (int32_t p = 1; p <= *n; ++p)
    if (text[p - 1] != ' ') return p;
  return *n + 1;
}

void textwritewithilist_(int32_t *h, tka_type *l, const char *kfile, const char *kaccess,
                         int32_t *nerr) {
  *nerr = 0;
  std::string name(kfile, strnlen(kfile, TKA_TEXT800));
  int64_t unit = l->lout;
  if (!name.empty()) {
    unit = _FOPEN(name.c_str(), kaccess[0] == 'A' || kaccess[0] == 'a' ? "at" : "wt");
    if (unit == 0) {
      tka_set_text800(l->kfnerr, name.c_str(), -1);
      *nerr = 1;
      return;
    }
  }
  int32_t buf = 0, cap = 0, ntext = 0;
  auto grow = [&](int32_t need) {
    if (need <= cap) return true;
    int32_t want = std::max(2 * need, 256);
    if (resize(h, l, kChar, &buf, want) != 0) return false;
    cap = want;
    return true;
  };
  // Writes what the buffer holds; keeps an unfinished last line unless last.
  auto flush = [&](bool last) {
    int32_t start = 1;
    while (start <= ntext) {
      int32_t end = std::min(start + l->mxline - 1, ntext);
      int32_t br = findnextbreak_(h, l, &buf, &start, &end);
      if (br <= end) {
        write_piece(l, &unit, cblk(h, l, buf) + start - 1, br - start + 1);
        start = br + 1;
      } else if (last) {
        write_piece(l, &unit, cblk(h, l, buf) + start - 1, ntext - start + 1);
        start = ntext + 1;
      } else {
        break;
      }
    }
    int32_t rest = ntext - start + 1;
    if (rest > 0 && start > 1) std::memmove(cblk(h, l, buf), cblk(h, l, buf) + start - 1, size_t(rest));
    ntext = std::max(rest, 0);
  };
  for (int32_t i = 1; i <= l->ntowrite && *nerr == 0; ++i) {
    int32_t type = iget(h, l, l->ihtowritetyp, i);
    int64_t off = 0;
    _I8GET(tka_block(h, l, l->ihtowriteoff), &i, &off);
    if (type == 1) {
      std::string t;
      for (int64_t p = off; p >= 1 && p <= capacity(l, kChar, l->ihstrwrite); ++p) {
        char c = cblk(h, l, l->ihstrwrite)[p - 1];
        if (c == '\0') break;
        t += c;
      }
      if (!grow(ntext + int32_t(t.size()) + 1)) {
        *nerr = 3;
        break;
      }
      std::memcpy(cblk(h, l, buf) + ntext, t.data(), t.size());
      ntext += int32_t(t.size());
    } else {
      char field[kLenField + 1];
      int32_t w = kLenField;
      logical32 shift = TKA_FALSE;
      double v = dget(h, l, l->ihdblwrite, int32_t(off));
      stdformatdble_(l, &v, field, &w, &shift);
      int32_t first = nfirstchar_(field, &w), len = kLenField - first + 1;
      if (!grow(ntext + len + 1)) {
        *nerr = 3;
        break;
      }
      std::memcpy(cblk(h, l, buf) + ntext, field + first - 1, size_t(len));
      ntext += len;
    }
    bool last = i == l->ntowrite;
    if (ntext > 1024 || last) flush(last);
  }
  rlsblk_(l, &buf);
  if (unit != l->lout) _FCLOSE(&unit);
}

void textwrite_(int32_t *h, tka_type *l, const int32_t *nobjlhs, const int32_t *nobjrhs,
                int32_t *nlhs, int32_t *nrhs, int32_t *istack, int32_t *nerr) {
  *nerr = 0;
  char fname[TKA_LINEBUF + 1] = "", access[TKA_LINEBUF + 1] = "";
  int32_t len = 0, one = 1;
  if (*nlhs > 0 && nobjlhs[0] > 0) {
    int32_t hd = nobjlhs[0];
    strfrmhp_(h, l, &hd, &one, fname, &len);
  }
  char mode[2] = "W";
  if (*nlhs == 2 && nobjlhs[1] > 0) {
    int32_t hd = nobjlhs[1], alen = 0;
    strfrmhp_(h, l, &hd, &one, access, &alen);
    if (alen == 1 && (access[0] == 'A' || access[0] == 'a')) mode[0] = 'A';
  }
  if (*nrhs <= 0) {
    textwritewithilist_(h, l, fname, mode, nerr);
    return;
  }
  int32_t names = 0, ends = 0, types = 0, used = 0, room = 0, numobj = *nrhs;
  auto done = [&](int32_t code) {
    for (int32_t *b : {&names, &ends, &types}) rlsblk_(l, b);
    *nerr = code;
  };
  if (resize(h, l, kInt, &ends, *nrhs + 1) != 0 || resize(h, l, kInt, &types, *nrhs + 1) != 0)
    return done(3);
  for (int32_t i = 1; i <= *nrhs; ++i) {
    int32_t obj = nobjrhs[2 * (i - 1)], nt = nobjrhs[2 * (i - 1) + 1];
    iput(h, l, types, i, nt);
    if (obj <= 0) {
      if (resize(h, l, kChar, &names, 1) != 0) return done(3);
      room = 1;
      used = 0;
      numobj = obj;
      continue;
    }
    char text[TKA_LINEBUF + 1];
    int32_t n = 0;
    if (nt == gnnotytext) {
      strfrmhp_(h, l, &obj, &one, text, &n);
    } else {
      n = object_name(h, l, obj, nt, text);
    }
    if (used + n + 1 >= room) {
      room = std::max(2 * (used + n + 1), 128);
      if (resize(h, l, kChar, &names, room) != 0) return done(3);
    }
    std::memcpy(cblk(h, l, names) + used, text, size_t(n));
    used += n + 1;
    cblk(h, l, names)[used - 1] = '\0';
    iput(h, l, ends, i, used);
  }
  if (used + 1 > room && resize(h, l, kChar, &names, used + 1) != 0) return done(3);
  cblk(h, l, names)[used] = '\0';
  if (resize(h, l, kChar, &names, used + 1) != 0) return done(3);
  char sep[2] = {l->ipsepchr > 0 && l->ipsepchr <= 3 ? char(gnsepar[l->ipsepchr]) : '\0', '\0'};
  int32_t header = -1, nhd = 0, nlines = 0, hdl = 0;
  logical32 off = TKA_FALSE;
  int32_t e = 0;
  exportf4_(h, l, fname, &numobj, &names, &ends, &types, mode, &header, "", &off, &hdl, &nhd,
            &nlines, &off, istack, sep, &e);
  done(e);
}
