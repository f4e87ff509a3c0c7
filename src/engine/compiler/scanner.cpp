// The model-text scanner over the compiler's text buffer.
#include "engine/compiler/scanner.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/runtime/scanners.h"
#include "engine/runtime/text_readers.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {

// The token table, laid out at compile time from the token list.
constexpr const char *kTokenTexts[gnnsym + 1] = {
    "",
#define TKA_TOKEN(no, text) text,
#include "engine/compiler/tokens.def"
#undef TKA_TOKEN
};

constexpr int32_t text_length(const char *s) {
  int32_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

constexpr int32_t kTokenChars = [] {
  int32_t n = 0;
  for (int32_t k = 1; k <= gnnsym; ++k) n += text_length(kTokenTexts[k]);
  return n;
}();
static_assert(kTokenChars == 2894, "the token table holds 2,894 characters");

struct TokenTable {
  char ksym[kTokenChars + 1] = {};
  int32_t nsympt[gnnsym + 2] = {};
};

constexpr TokenTable make_tokens() {
  TokenTable t;
  int32_t at = 1;
  for (int32_t k = 1; k <= gnnsym; ++k) {
    t.nsympt[k] = at;
    for (const char *c = kTokenTexts[k]; *c != '\0'; ++c) t.ksym[at++ - 1] = *c;
  }
  t.nsympt[gnnsym + 1] = at;
  return t;
}

constexpr TokenTable kTokens = make_tokens();

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
bool name_char(char c) {
  c = upper(c);
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void trace(tka_type *l, const std::string &s) { tka_puts(l, &l->lout, s.c_str()); }

// The model text's current address: an included file's record may have been
// saved in a heap block since the caller took it.
const char *model_text(int32_t *h, tka_type *l, const char *kmod, bool in_heap) {
  return in_heap ? reinterpret_cast<const char *>(tka_block(h, l, l->ixmodl)) : kmod;
}

bool needs_refill(tka_type *l, const int32_t *modptr, const int32_t *modlen) {
  return l->ndbuf - l->nbfptr <= l->mxline + 9 && (*modptr < *modlen || l->natfile != 0);
}

// The character at buffer position p (1-based), blank past the fill.
char at(tka_type *l, int32_t p) { return p >= 1 && p <= l->ndbuf ? l->kbuf[p - 1] : ' '; }

// A literal token: its blanks demand a blank in the input, its other
// characters match the next non-blank input characters in upper case.
bool match_literal(tka_type *l, const char *text, int32_t len, int32_t *ikount) {
  char none = ' ';
  for (int32_t k = 0; k < len; ++k) {
    if (text[k] == ' ') {
      char next = at(l, l->nbfptr + 1);
      if (next != ' ' && next != '\0') return false;
      continue;
    }
    char c = ' ';
    getkx2_(l, &none, l->kbuf, &l->nbfptr, &l->ndbuf, ikount, &c);
    c = upper(c);
    if (l->lgtrac > 3) trace(l, std::string(" COMPARE: ") + c + ":" + text[k]);
    if (c != text[k]) return false;
  }
  return true;
}

// A quoted text (both classes) or a bare one (class 3): stays on one line.
bool match_text(tka_type *l, bool quoted_only, char *ktline, int32_t *itlen, int32_t *ikount) {
  char none = ' ', c = ' ';
  getkx2_(l, &none, l->kbuf, &l->nbfptr, &l->ndbuf, ikount, &c);
  if (c == ' ') return false;
  int32_t first = l->nbfptr, p = first;
  bool quoted = c == '\'' || c == '"';
  if (quoted) {
    ++first;
    do ++p;
    while (p <= l->ndbuf && l->kbuf[p - 1] != c && l->kbuf[p - 1] != '\0');
    if (p > l->ndbuf || l->kbuf[p - 1] != c) return false;
  } else {
    if (quoted_only) return false;
    for (; p <= l->ndbuf; ++p) {
      char d = l->kbuf[p - 1];
      if (d == '\0') return false;  // a line mark: the text would span lines
      if (d == ')' || d == ';' || d == ',') break;
    }
    if (p > l->ndbuf) return false;
  }
  int32_t n = p - first;
  if (n >= l->mxline || n > TKA_TEXT800) return false;
  std::memset(ktline, ' ', TKA_TEXT800);
  std::memcpy(ktline, l->kbuf + first - 1, size_t(n));
  *itlen = n;
  l->nbfptr = quoted ? p : p - 1;  // a bare text's terminator is the next symbol
  return true;
}

}  // namespace

const char *const gcksym = kTokens.ksym;
const int32_t *const gnnsympt = kTokens.nsympt;

void getsym_(int32_t *h, tka_type *l, const char *kmod, int32_t *modptr, int32_t *modlen, const char *ksym,
             const int32_t *nsympt, const int32_t *nsintx, int32_t *lensin, int32_t *ndxkod, int32_t *ival,
             double *val, char *kname, int32_t *nbytes, char *ktline, int32_t *itlen, int32_t *ikount,
             int32_t *ismend, int32_t *nbferr, logical32 *lnonumeric, int32_t *nerr) {
  *nerr = 0;
  *ndxkod = 0;
  const bool in_heap = l->ixmodl > 0 && kmod == reinterpret_cast<const char *>(tka_block(h, l, l->ixmodl));
  if (l->lgtrac > 3) trace(l, " ENTER GETSYM, MODPTR =" + std::to_string(*modptr));
  if (l->lgtrac > 5) {
    for (int32_t i = 1; i <= *lensin; ++i) {
      int32_t k = nsintx[i - 1];
      trace(l, " KSYM: " + std::string(ksym + nsympt[k] - 1, size_t(nsympt[k + 1] - nsympt[k])));
    }
    std::string list = " NSINTX:";
    for (int32_t i = 1; i <= *lensin && i <= 10; ++i) list += " " + std::to_string(nsintx[i - 1]);
    trace(l, list);
  }

  // Find the start of the symbol, refilling the buffer as it runs low.
  int32_t start = l->nbfptr, savedmod = *modptr;
  char none = ' ', c = ' ';
  for (int32_t idle = 0;;) {
    if (needs_refill(l, modptr, modlen)) {
      filbuf_(h, l, model_text(h, l, kmod, in_heap), modptr, modlen, nerr);
      if (*nerr > 0) return;
    }
    getkx2_(l, &none, l->kbuf, &l->nbfptr, &l->ndbuf, ikount, &c);
    *nbferr = l->nbfptr;
    start = l->nbfptr - 1;
    savedmod = *modptr;
    if (c != ' ') break;
    if (*modptr > *modlen || idle > 2) {
      *ndxkod = -1;
      break;
    }
    int32_t before = *modptr, natfile = l->natfile;
    filbuf_(h, l, model_text(h, l, kmod, in_heap), modptr, modlen, nerr);
    if (*nerr > 0) return;
    // A refill that moves nothing cannot bring a symbol.
    idle = (*modptr == before && l->natfile == natfile && l->ndbuf <= 6) ? idle + 1 : 0;
  }

  if (*ndxkod == 0) {
    for (int32_t i = 1; i <= *lensin; ++i) {
      int32_t k = nsintx[i - 1];
      const char *text = ksym + nsympt[k] - 1;
      int32_t len = nsympt[k + 1] - nsympt[k];
      l->nbfptr = start;
      bool ok = false;
      if (len == 2 && text[0] == '!' && text[1] >= '1' && text[1] <= '5') {
        switch (text[1]) {
          case '1': {
            if (tka_true(*lnonumeric)) break;
            int32_t noexp = l->nvarnomod == 1 ? 1 : 0, npack = 0, noluck = 1;
            txt2np_(l, l->kbuf, nullptr, &l->nbfptr, &l->ndbuf, &noexp, &noluck, &npack, val);
            if (noluck == 2) ++l->noverflows;
            ok = noluck == 0 || noluck == 2;
            if (l->lgtrac > 3) {
              char buf[64];
              std::snprintf(buf, sizeof buf, " %d %.15g", noluck, *val);
              trace(l, std::string(" BACK FROM TXT2NM - NOLUCK, VAL:") + buf);
            }
            break;
          }
          case '2': {
            char first = upper(at(l, start + 1));
            if (!((first >= 'A' && first <= 'Z') || first == '_' || (l->mpsnam == 1 && first >= '0' && first <= '9')))
              break;
            enkody_(h, l, l->kbuf, &l->nbfptr, &l->ndbuf, ikount, kname, nbytes);
            // A name runs to its last name character: one longer than a name
            // slot is refused rather than read as two names.
            ok = *nbytes >= 1 && !(*nbytes >= gnncpvar && name_char(at(l, l->nbfptr + 1)));
            if (l->lgtrac > 3)
              trace(l, " BACK FROM ENKODE - NBYTES, KNAME: " + std::to_string(*nbytes) + " " +
                           std::string(kname, 8));
            break;
          }
          case '3':
          case '4':
            ok = match_text(l, text[1] == '4', ktline, itlen, ikount);
            break;
          case '5': {
            int32_t noluck = 1;
            txt2int_(l, l->kbuf, &l->nbfptr, &l->ndbuf, &noluck, ival);
            ok = noluck == 0;
            if (l->lgtrac > 3)
              trace(l, " BACK FROM TXT2INT - NOLUCK, IVAL: " + std::to_string(noluck) + " " +
                           std::to_string(*ival));
            break;
          }
        }
      } else {
        ok = match_literal(l, text, len, ikount);
      }
      if (!ok) continue;
      if (k == *ismend) {
        char next = at(l, l->nbfptr + 1);
        if (next != ' ' && next != '\0') continue;  // only the start of a longer word
      }
      *ndxkod = i;
      if (l->lgtrac > 3)
        trace(l, " EXIT GETSYM, SUCCESS: NDXKOD, MODPTR = " + std::to_string(i) + " " + std::to_string(*modptr));
      return;
    }
  }

  if (l->lgtrac > 3) trace(l, " EXIT GETSYM, NO VALID SYM");
  *modptr = savedmod;
  l->nbfptr = start;
}

void getblank_(int32_t *h, tka_type *l, const char *kmod, int32_t *modptr, int32_t *modlen, int32_t *ikount,
               int32_t *nerr) {
  *nerr = 0;
  if (needs_refill(l, modptr, modlen)) {
    filbuf_(h, l, kmod, modptr, modlen, nerr);
    if (*nerr > 0) return;
  }
  int32_t saved = l->nbfptr;
  char none = ' ';
  getkxb_(h, l, &none, l->kbuf, &l->nbfptr, &l->ndbuf, ikount, nerr);
  if (*nerr != 0) {
    *nerr = 1;
    l->nbfptr = saved;
  }
}

void getmst_(int32_t *h, tka_type *l, int32_t *ixmodl, int32_t *modptr, int32_t *modlen, char *ktext,
             int32_t *itlen) {
  static const char ksym[] = "!3";
  static const int32_t nsympt[3] = {0, 1, 3};
  const int32_t nsintx[1] = {1};
  int32_t lensin = 1, ndxkod = 0, ival = 0, nbytes = 0, ikount = 0, ismend = -1, nbferr = 0, nerr = 0;
  double val = 0;
  char kname[gnncpvar];
  char ktline[TKA_TEXT800];
  logical32 lnonumeric = TKA_FALSE;
  *itlen = 0;
  getsym_(h, l, reinterpret_cast<const char *>(tka_block(h, l, *ixmodl)), modptr, modlen, ksym, nsympt, nsintx,
          &lensin, &ndxkod, &ival, &val, kname, &nbytes, ktline, itlen, &ikount, &ismend, &nbferr, &lnonumeric,
          &nerr);
  if (nerr != 0 || ndxkod != 1) {
    *itlen = 0;
    return;
  }
  std::memcpy(ktext, ktline, size_t(*itlen));
}
