// Character readers over model text and the refill of the compiler's text
// buffer.
#include "engine/runtime/text_readers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/compiler/text_source.h"
#include "engine/tka_routines.h"

namespace {

void clamp_cursor(int32_t *kptr, int32_t klen) { *kptr = std::clamp(*kptr, 0, std::max(klen, 0)); }

// Reads the line number of a mark whose first NUL is at position p (1-based)
// of an array text; returns the position of the mark's last character.
int32_t take_mark(tka_type *l, const char *text, int32_t p, int32_t klen, bool record) {
  if (p + 4 <= klen) {
    int32_t line = 0;
    i2xtr_(text + p, &line);
    if (record) l->linerr = line;
  }
  return std::min(p + 5, klen);
}

void trace(tka_type *l, const std::string &s) { tka_puts(l, &l->lout, s.c_str()); }

}  // namespace

void i2put_(int32_t *intin, char *khout) {
  uint32_t v = uint32_t(*intin);
  for (int k = 0; k < 4; ++k) khout[k] = char((v >> (8 * k)) & 0xFF);
}

void i2xtr_(const char *khin, int32_t *intout) {
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= uint32_t(static_cast<unsigned char>(khin[k])) << (8 * k);
  *intout = int32_t(v);
}

void getkx2_(tka_type *l, char *kom, const char *ktext, int32_t *kptr, int32_t *klen, int32_t *ikount,
             char *khr) {
  (void)ikount;
  clamp_cursor(kptr, *klen);
  if (l->lgtrac > 5) {
    trace(l, " KPTR, KLEN:" + std::to_string(*kptr) + " " + std::to_string(*klen));
    trace(l, " ENTER GETKX2");
  }
  *khr = ' ';
  while (true) {
    ++*kptr;
    if (*kptr > *klen) break;
    char c = ktext[*kptr - 1];
    if (c == ' ') continue;
    if (c == *kom && *kom != ' ') {
      while (true) {
        ++*kptr;
        if (*kptr > *klen) break;
        if (ktext[*kptr - 1] == ';') break;
      }
      if (*kptr > *klen) break;
      continue;
    }
    if (c == '\0') {
      *kptr = take_mark(l, ktext, *kptr, *klen, true);
      continue;
    }
    *khr = c;
    break;
  }
  if (l->lgtrac > 5) trace(l, std::string(" EXIT GETKX2 - KHR: ") + *khr);
}

void getkx3_(int32_t *h, tka_type *l, char *kom, char *kquote, int32_t *ktext, int32_t *kptr,
             int32_t *klen, int32_t *nretb, char *khr) {
  getkx3_text_(l, kom, kquote, reinterpret_cast<const char *>(tka_block(h, l, *ktext)), kptr, klen, nretb,
               khr);
}

void getkx3_text_(tka_type *l, char *kom, char *kquote, const char *text, int32_t *kptr, int32_t *klen,
                  int32_t *nretb, char *khr) {
  clamp_cursor(kptr, *klen);
  *khr = ' ';
  while (true) {
    ++*kptr;
    if (*kptr > *klen) break;
    char c = text[*kptr - 1];
    if (c == ' ') {
      if (*nretb != 0) break;
      continue;
    }
    if (c == *kom && *kom != ' ' && l->nvarnomod != 1 && *kquote == '\0') {
      while (*kptr < *klen && text[*kptr] != ';') ++*kptr;
      if (*kptr < *klen) ++*kptr;  // the ";"
      continue;
    }
    if (*kquote != '\0') {
      if (c == *kquote) *kquote = '\0';
    } else if (c == '\'' || c == '"') {
      *kquote = c;
    }
    *khr = c;
    break;
  }
  if (l->lgtrac > 5) trace(l, std::string(" EXIT GETKX3 - KHR: ") + *khr);
}

void getkx4_(tka_type *l, const char *ktext, int32_t *kptr, int32_t *klen, int32_t *ikount, char *khr) {
  clamp_cursor(kptr, *klen);
  ++*kptr;
  if (*kptr > *klen) {
    *khr = '\0';
    return;
  }
  char c = ktext[*kptr - 1];
  if (c == '\0') {
    *kptr = take_mark(l, ktext, *kptr, *klen, *ikount >= 0);
    *khr = '\0';
    return;
  }
  *khr = c;
}

logical32 getkx5_(tka_type *l, char *kom, const char *ktext, int32_t *kptr, int32_t *klen,
                  int32_t *ikount, int32_t *inacom, char *khr) {
  clamp_cursor(kptr, *klen);
  *khr = ' ';
  while (true) {
    ++*kptr;
    if (*kptr > *klen) return TKA_TRUE;
    char c = ktext[*kptr - 1];
    if (c == '\0') {
      *kptr = take_mark(l, ktext, *kptr, *klen, *ikount >= 0);
      continue;
    }
    if (*inacom != 0) {
      if (c == ';') *inacom = 0;
      continue;
    }
    if (c == *kom && *kom != ' ') {
      *inacom = 1;
      continue;
    }
    *khr = (c == '\n' || c == '\r') ? ' ' : c;
    return TKA_FALSE;
  }
}

void getkxb_(int32_t *h, tka_type *l, char *kom, const char *ktext, int32_t *kptr, int32_t *klen,
             int32_t *ikount, int32_t *nerr) {
  (void)h;
  clamp_cursor(kptr, *klen);
  *nerr = 0;
  while (true) {
    ++*kptr;
    if (*kptr > *klen) {
      *nerr = 1;
      return;
    }
    char c = ktext[*kptr - 1];
    if (c == ' ') return;
    if (c == '\0') {
      *kptr = take_mark(l, ktext, *kptr, *klen, *ikount >= 0);
      continue;
    }
    if (c == *kom && *kom != ' ') {
      while (*kptr < *klen && ktext[*kptr] != ';') ++*kptr;
      if (*kptr >= *klen) {
        *nerr = 1;
        return;
      }
      ++*kptr;
    }
  }
}

void filbuf_(int32_t *h, tka_type *l, const char *kmod, int32_t *modpt, int32_t *modlen, int32_t *nerr) {
  *nerr = 0;
  const int32_t lenbuf = (l->lenbuf > 0 && l->lenbuf <= TKA_KBUF) ? l->lenbuf : TKA_KBUF;
  char *kbuf = l->kbuf;
  int32_t unread = std::max(l->ndbuf - l->nbfptr, 0);
  unread = std::min(unread, lenbuf - 6);
  // Unread characters move behind a fresh mark for the current line.
  std::memmove(kbuf + 6, kbuf + l->nbfptr, size_t(unread));
  kbuf[0] = '\0';
  i2put_(&l->linerr, kbuf + 1);
  kbuf[5] = '\0';
  l->ndbuf = 6 + unread;
  l->nbfptr = 0;
  char kom = '!';
  int32_t lrm = 0;
  // Reading an included file may allocate heap blocks, which moves the
  // model text block: its address is taken anew after every character.
  const bool in_heap = l->ixmodl > 0 && kmod == reinterpret_cast<const char *>(tka_block(h, l, l->ixmodl));
  while (l->ndbuf < lenbuf - 8 || (lrm >= 1 && l->ndbuf < lenbuf)) {
    char c = ' ';
    logical32 done = TKA_FALSE;
    if (in_heap) kmod = reinterpret_cast<const char *>(tka_block(h, l, l->ixmodl));
    getkf2_(h, l, &kom, kmod, modpt, modlen, &lrm, &c, &done, nerr);
    if (tka_true(done) || *nerr > 0) break;
    kbuf[l->ndbuf++] = c;
  }
  if (l->lgtrac > 5) {
    trace(l, "");
    trace(l, " LEAVING FILBUF:");
    for (int32_t p = 0; p < l->ndbuf; p += 80) {
      std::string line = "   ";
      for (int32_t k = p; k < std::min(p + 80, l->ndbuf); ++k) {
        unsigned char c = static_cast<unsigned char>(kbuf[k]);
        line += c == 0 ? 'o' : (c < 32 ? '?' : char(c));
      }
      trace(l, line);
    }
  }
}
