// Engine line input and output: the line writer with error capture, the
// error-code block, status lines, the line reader over the host script and
// the TAKE stack, the file-name reader of TAKE and DIVERT, and the log file.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
FILE *unit_stream(int64_t unit) {
  return unit == 0 ? stdout : reinterpret_cast<FILE *>(unit);
}

// True when the upper-cased line starts with a command whose operands are
// secret (a model password or a database password).
bool secret_command_line(const char *upper, int32_t len) {
  int32_t b = 0;
  while (b < len && upper[b] == ' ') ++b;
  int32_t e = b;
  while (e < len && upper[e] != ' ') ++e;
  if (e == b) return false;
  bool exact = false;
  int32_t k = tka_match_word(upper + b, e - b, &exact);
  return k == TKA_CMD_HIDE || k == TKA_CMD_DBPWD || k == TKA_CMD_DBUID;
}
}  // namespace

int lprintlf_(tka_type *l, int64_t *pfile, char *text, int32_t textlen, int32_t newline) {
  int32_t linlen = l->iplinlen > 0 ? l->iplinlen : 85;
  int32_t limit = std::min(linlen, textlen);
  int32_t nul = -1;
  for (int32_t i = 0; i < limit; ++i)
    if (text[i] == '\0') {
      nul = i;
      break;
    }
  int32_t w;
  if (nul >= 0) {
    w = nul;  // visible part ends at an end mark placed earlier
  } else {
    int32_t n = limit;
    while (n > 0 && text[n - 1] == ' ') --n;
    if (n < 1) n = 1;
    w = std::min(n, linlen - 1);
    if (w > textlen) w = textlen;
    if (w < textlen) text[w] = '\0';
  }
  if (l->nrecord > 0) {
    int32_t room = l->nrecordmax - l->nrecordlen - 3;
    int32_t take = std::max(0, std::min(w, room));
    std::memcpy(l->krecord + l->nrecordlen, text, size_t(take));
    l->nrecordlen += take;
    if (newline && l->nrecordlen + 2 <= l->nrecordmax - 1) {
      l->krecord[l->nrecordlen++] = '\r';
      l->krecord[l->nrecordlen++] = '\n';
    }
  }
  FILE *f = unit_stream(*pfile);
  size_t wrote = std::fwrite(text, 1, size_t(w), f);
  int rc = wrote == size_t(w) ? 0 : -1;
  if (newline && std::fputc('\n', f) == EOF) rc = -1;
  if (f != stdout) std::fflush(f);
  return rc;
}

int lprint_(tka_type *l, int64_t *pfile, char *text, int32_t len) {
  return lprintlf_(l, pfile, text, len, 1);
}

void tka_puts(tka_type *l, int64_t *pfile, const char *text) {
  size_t n = std::strlen(text);
  std::vector<char> buf(n + 2, '\0');
  std::memcpy(buf.data(), text, n);
  if (n == 0) buf[0] = ' ';
  lprint_(l, pfile, buf.data(), int32_t(n == 0 ? 1 : n));
}

void ptekod_(tka_type *l, int64_t *pfile, int32_t *code) {
  char line[40];
  blankl_(l, pfile, 1);
  if (*code > 99999 || *code < -9999)
    std::snprintf(line, sizeof line, " [Error Code:*****]");
  else
    std::snprintf(line, sizeof line, " [Error Code:%5d]", *code);
  tka_puts(l, pfile, line);
  blankl_(l, pfile, 1);
}

void dmpstr_(tka_type *l, const char *text, int32_t *start, int32_t *len, int32_t *ierr) {
  blankl_(l, &l->lterm, 1);
  int32_t n = std::min(*len, l->iplinlen);
  std::string s = " ";
  if (n > 0) s.append(text + (*start - 1), size_t(n));
  tka_puts(l, &l->lterm, s.c_str());
  blankl_(l, &l->lterm, 1);
  *ierr = 0;
}

void lsbpost_(tka_type *l, const char *text) {
  if (l->ipterseo > 1 && l->machine != gnmachwin32 && l->machine != gnmachwin64) return;
  size_t n = 0;
  while (n < size_t(TKA_MXLINE) && text[n] != '\0') ++n;
  if (n == size_t(TKA_MXLINE)) n = size_t(l->mxline - 1);
  std::string s = " " + std::string(text, n);
  tka_puts(l, &l->lout, s.c_str());
  if (l->lterm != l->lout) tka_puts(l, &l->lterm, s.c_str());
}

void setpane0lock2_(tka_type *l, const char *text) {
  std::string s = " ";
  s += text;
  lsbpost_(l, s.c_str());
}

void setpane0unlock_() {}

void record_(tka_type *l, int32_t irecord) {
  if (irecord == 0) {
    int32_t n = std::min(l->nrecordlen, l->nrecordmax - 1);
    l->krecord[n] = '\0';
    sigerror_(&l->ndlldataaddr, &l->lasterror, l->krecord);
  }
  l->nrecordlen = 0;
  l->nrecord = irecord;
}

namespace {
// Reads one raw line into `line`; false when no line comes (script
// exhausted, or the last TAKE file ended).
bool read_raw_line(tka_type *l, std::string &line) {
  for (;;) {
    if (l->linput == l->instd) {
      char buf[TKA_LPTEXT + 1];
      int32_t len = TKA_LPTEXT;
      getcallinput_(&l->ndlldataaddr, buf, &len);
      if (len <= 0) {
        l->lscriptend = TKA_TRUE;
        return false;
      }
      line.assign(buf, size_t(len));
      return true;
    }
    char buf[TKA_LPTEXT + 2];
    int32_t cap = 802;
    int64_t fp = l->linput;
    if (_FGETS(buf, &cap, &fp) != nullptr) {
      line.assign(buf);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (int32_t(line.size()) > l->mxline) line.resize(size_t(l->mxline));
      return true;
    }
    bool failed = !_FEOF(&fp);
    if (failed) {
      // A read failure ends the run with an engine error instead of
      // stopping the host's process.
      tka_set_text800(l->kfnerr, l->ktakename[l->nmtake], -1);
      tka_error(l, 49);
      l->nrunabort = 1;
    }
    _FCLOSE(&fp);
    l->itunit[l->nmtake] = 0;
    l->nmtake--;
    if (l->nmtake > 0 && !failed) {
      l->linput = l->itunit[l->nmtake];
      continue;
    }
    if (failed) closetakefiles_(l);
    l->linput = l->instd;
    l->llgth = 0;
    l->locur = 0;
    return false;
  }
}
}  // namespace

void gettxt_(tka_type *l, const char *kprmpt, int32_t nk, char *ktext, int32_t kdim, int32_t *kptr,
             int32_t *klen, int32_t kupsft) {
  // Step 1: move over the current word and skip blanks.
  if (*kptr <= *klen && *klen > 0) {
    int32_t p = std::max(*kptr, 1);
    while (p <= *klen && ktext[p - 1] != ' ') ++p;
    while (p <= *klen && ktext[p - 1] == ' ') ++p;
    if (p <= *klen && !(ktext[p - 1] == '!' && kupsft == 1)) {
      *kptr = p;
      return;
    }
  }
  for (;;) {
    if (l->nrunabort) {
      *klen = 0;
      *kptr = 0;
      return;
    }
    // Step 2: read a new line.
    if (nk > 1) {
      for (int32_t i = 0; i < nk; ++i) _PUTP(kprmpt + 2 * i);
      _PUTSNOCR("\r\n");
    }
    bool from_script = l->linput == l->instd;
    std::string line;
    if (!read_raw_line(l, line)) {
      *klen = 0;
      *kptr = 0;
      return;
    }
    // Step 3: copy, tabs to blanks.
    int32_t cap = std::min<int32_t>(kdim, TKA_LINEBUF);
    int32_t n = std::min<int32_t>(int32_t(line.size()), cap);
    std::memset(ktext, ' ', size_t(kdim));
    std::memset(l->inlinl, ' ', TKA_LINEBUF);
    for (int32_t i = 0; i < n; ++i) {
      char c = line[size_t(i)] == '\t' ? ' ' : line[size_t(i)];
      ktext[i] = c;
      l->inlinl[i] = c;
    }
    int32_t len = n;
    while (len > 0 && ktext[len - 1] == ' ') --len;
    *klen = len;
    if (len == 0) {
      *kptr = 0;
      return;
    }
    // Step 4: overlength line.
    if (len >= l->mxline - 1) {
      tka_set_text800(l->kerrtxt, ktext, 40);
      tka_error(l, 3);
      len = l->mxline - 1;
      for (int32_t i = len; i < n; ++i) ktext[i] = l->inlinl[i] = ' ';
      while (len > 0 && ktext[len - 1] == ' ') --len;
      *klen = len;
    }
    (void)from_script;
    // Step 5: echo, never the value of a secret line.
    if (l->ifbat > 0 || l->ipechoin > 0) {
      std::string upper(ktext, size_t(len));
      for (char &c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
      std::string echo;
      bool prompt_first = false;
      if (nk == 1) {
        int32_t q = 1;
        while (q < len && ktext[q] == ' ') ++q;
        prompt_first = !(q < len && ktext[q] == kprmpt[0]);
      }
      if (tka_true(l->lnoecho)) {
        echo = prompt_first ? std::string(kprmpt, 2) + "********" : "********";
      } else if (secret_command_line(upper.c_str(), len)) {
        int32_t b = 0;
        while (b < len && ktext[b] == ' ') ++b;
        int32_t e = b;
        while (e < len && ktext[e] != ' ') ++e;
        echo.assign(ktext, size_t(e));
        if (e < len) echo += " ********";
        if (prompt_first) echo = std::string(kprmpt, 2) + echo;
      } else if (prompt_first) {
        echo = std::string(kprmpt, 2) + std::string(ktext, size_t(std::min(len, 198)));
      } else {
        echo.assign(ktext, size_t(len));
      }
      tka_puts(l, &l->lterm, echo.c_str());
    }
    // Step 6: upper case.
    if (kupsft > 0) {
      for (int32_t i = 0; i < len; ++i)
        ktext[i] = char(std::toupper(static_cast<unsigned char>(ktext[i])));
    }
    // Step 7: skip leading blanks; a comment line is read over.
    int32_t p = 1;
    while (p <= len && ktext[p - 1] == ' ') ++p;
    if (p <= len && !(ktext[p - 1] == '!' && kupsft == 1)) {
      *kptr = p;
      return;
    }
  }
}

void lunget2_(tka_type *l, int64_t *pfile, int32_t mode) {
  *pfile = 0;
  getrsp_(l, "File name?", 5);
  if (l->llgth < 1 || l->locur > l->llgth) {
    l->llgth = 0;
    return;
  }
  int32_t b = l->locur, e = l->llgth;
  std::string typed(l->inlinl + (b - 1), size_t(e - b + 1));
  std::string upper(l->inline_ + (b - 1), size_t(e - b + 1));
  const char *fmode = mode == 1 ? gcreadtext : gcwritetext;
  int64_t fp = _FOPEN(typed.c_str(), fmode);
  if (fp == 0 && upper != typed) fp = _FOPEN(upper.c_str(), fmode);
  if (fp == 0) {
    tka_set_text800(l->kfnerr, typed.c_str(), int32_t(typed.size()));
    tka_error(l, 7);
  } else if (mode == 1 && l->nmtake < TKA_MXTAKE) {
    tka_set_text800(l->ktakename[l->nmtake + 1], typed.c_str(), int32_t(typed.size()));
  }
  *pfile = fp;
  l->llgth = 0;
}

logical32 paws_(tka_type *l, const char *text, int32_t len) {
  int32_t n = (len + 1) / 2 * 2;
  std::string prompt(text, size_t(len));
  prompt.resize(size_t(n), ' ');
  l->llgth = 0;
  getrsp_(l, prompt.c_str(), n / 2);
  return TKA_FALSE;
}

logical32 markasvarnomodel_(tka_type *l) {
  blankl_(l, &l->lterm, 1);
  tka_puts(l, &l->lterm, " The model appears to be using VARNO syntax.");
  tka_puts(l, &l->lterm, " Do you wish to process it using the VARNO compiler?");
  l->llgth = 0;
  getrsp_(l, "  ", 1);
  blankl_(l, &l->lterm, 1);
  if (l->llgth < 1 || l->locur < 1 || l->locur > l->llgth) return TKA_FALSE;
  return l->inline_[l->locur - 1] == 'Y' ? TKA_TRUE : TKA_FALSE;
}

void dvrtout_(tka_type *l, const char *pcFile, int32_t *nerr) {
  if (l->lout == l->lterm && l->lout != 0) {
    *nerr = 1;
    return;
  }
  char name[513];
  size_t n = 0;
  while (n < 512 && pcFile[n] != '\0') {
    name[n] = pcFile[n];
    ++n;
  }
  name[n] = '\0';
  int64_t fp = _FOPEN(name, gcwritetext);
  if (fp == 0) {
    *nerr = 1;
    return;
  }
  l->lout = l->lterm = fp;
  *nerr = 0;
}

void rvrtout_(tka_type *l) {
  // Closes the log file (the terminal unit) and sends output back to
  // standard output; a divert file in force is left to its own stack.
  if (l->lterm != 0) {
    int64_t old = l->lterm;
    _FCLOSE(&l->lterm);
    l->lterm = 0;
    if (l->lout == old) l->lout = 0;
    for (int32_t k = 1; k <= l->nmdive; ++k)
      if (l->idunit[k] == old) l->idunit[k] = 0;
  }
}
