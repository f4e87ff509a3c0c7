// The model text store and its reader: MODEL, EXT, MIN/MAX and the
// one-line classic statements read model lines up to the END terminator
// into the text block, with a table of line starts beside it.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/modeltext/hidden_form.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
constexpr int32_t kOne = 1, kTwo = 2;

struct Store {
  int32_t *h;
  tka_type *l;
  int32_t next = 1;  // position at which the next character is stored

  int32_t *starts() { return tka_block(h, l, l->ixilnp); }  // starts()[k - 1] is entry k
  char *text() { return reinterpret_cast<char *>(tka_block(h, l, l->ixmodl)); }

  void error(int32_t code) { errmsh_(h, l, &code); }

  // Room for three more line starts.
  bool room_for_starts() {
    if (l->mxtxln - l->ntxtln >= 3) return true;
    int32_t old = l->mxtxln;
    idoub_(&l->mxtxln);
    int32_t size = l->mxtxln, err = 0;
    setblk_(const_cast<int32_t *>(&kTwo), &size, h, l, &l->ixilnp, &err);
    if (err != 0) {
      l->mxtxln = old;
      error(0);
      return false;
    }
    return true;
  }

  // Room for a whole input line before reading it.
  bool room_for_line() {
    while (l->mxline >= l->maxmod - next) {
      int32_t want = l->maxmod;
      idoub_(&want);
      want = std::max(want, 2 * l->mxline);
      int32_t size = want, err = 0;
      setblk_(const_cast<int32_t *>(&kOne), &size, h, l, &l->ixmodl, &err);
      if (err == 2 || err == 3 || (err == 1 && size <= l->maxmod)) {
        error(0);
        return false;
      }
      l->maxmod = size;
    }
    return true;
  }

  // Adds a line of k characters; false when the reader must stop.
  bool add_line(const char *chars, int32_t k) {
    if (l->ntxtln >= gnmaxint - 1) {
      error(1);
      return false;
    }
    if (int64_t(next) + k >= gnmaxint / 2) {
      error(2);
      return false;
    }
    int32_t newnext = next + k;
    if (l->maxmod <= newnext) {
      int32_t want = newnext;
      idoub_(&want);
      int32_t size = want, err = 0;
      setblk_(const_cast<int32_t *>(&kOne), &size, h, l, &l->ixmodl, &err);
      if (err == 2 || err == 3 || size <= newnext) {
        error(0);
        return false;
      }
      l->maxmod = size;
    }
    l->ntxtln++;
    std::memcpy(text() + next - 1, chars, size_t(k));
    next = newnext;
    starts()[l->ntxtln] = next;
    return true;
  }

  void finish() {
    int32_t size = l->ntxtln + 2, err = 0;
    setblk_(const_cast<int32_t *>(&kTwo), &size, h, l, &l->ixilnp, &err);
    if (err != 0) {
      error(0);
      return;
    }
    l->mxtxln = l->ntxtln + 2;
    l->maxmod = starts()[l->ntxtln];
    size = l->maxmod;
    setblk_(const_cast<int32_t *>(&kOne), &size, h, l, &l->ixmodl, &err);
  }
};

// The terminator: E, N and D as the next three non-blank characters (any
// case, blanks between them allowed) and nothing after them.
bool is_terminator(const char *line, int32_t len, char typed[3]) {
  const char want[3] = {'E', 'N', 'D'};
  int32_t p = 0;
  for (int i = 0; i < 3; ++i) {
    while (p < len && line[p] == ' ') ++p;
    if (p >= len) return false;
    char c = line[p];
    if (std::toupper(static_cast<unsigned char>(c)) != want[i]) return false;
    typed[i] = c;
    ++p;
  }
  while (p < len && line[p] == ' ') ++p;
  return p >= len;
}
void wipe(void *p, size_t n) {
  volatile unsigned char *v = static_cast<volatile unsigned char *>(p);
  while (n-- > 0) *v++ = 0;
}

// Replaces the hidden lines from first_new on by their clear text and takes
// over (no password known yet) or checks (HEXT) the password stored with
// them.  False when the text could not be opened: the hidden lines are gone
// and the caller leaves the hidden mark as it was.
bool open_hidden(Store &st, int32_t first_new, int32_t maxpw, char *kpassw, int32_t *nlenpw) {
  tka_type *l = st.l;
  constexpr int32_t kWidth = 56;
  char pw[kWidth];
  int32_t pwlen = 0, err = 0;
  blwfshdecrypt_(st.h, l, &first_new, pw, &pwlen, &err);
  if (err != 0) {
    wipe(pw, sizeof pw);
    st.error(err == 1 ? 175 : 137);
    return false;
  }
  int32_t width = std::clamp(maxpw, 0, kWidth);
  if (*nlenpw < 1) {
    std::memcpy(kpassw, pw, size_t(width));
    *nlenpw = std::min(pwlen, width);
  } else if (pwlen != *nlenpw || std::memcmp(pw, kpassw, size_t(pwlen)) != 0) {
    // The text has been combined already; the model stays hidden.
    wipe(pw, sizeof pw);
    st.error(101);
    l->isprot = 2;
    return false;
  }
  wipe(pw, sizeof pw);
  return true;
}
}  // namespace

void getmod_(int32_t *h, tka_type *l, int32_t *ixtend, int32_t *isprot, int32_t *maxpw,
             int32_t *varnomod, logical32 *l1line, char *kpassw, int32_t *nlenpw) {
  Store st{h, l};
  // 1. Plain and hidden text are never mixed.
  if (*ixtend >= 1) {
    if ((*isprot == 0 && l->isprot > 0) || (*isprot > 0 && l->isprot == 0 && l->ntxtln > 0) ||
        *isprot == 1) {
      st.error(61);
      return;
    }
  } else {
    l->isprot = 0;
    *nlenpw = 0;
  }
  if (l->ntxtln == 0) {
    l->isprot = 0;
    *nlenpw = 0;
  }
  setvarnomod_(l, *varnomod);
  // 4. Start.
  int32_t first_new = 1;
  if (*ixtend == 1 && l->ntxtln > 0 && l->ixilnp > 0) {
    st.next = st.starts()[l->ntxtln];
    first_new = l->ntxtln + 1;
  } else {
    rlscompandgen_(h, l);
    l->ntxtln = 0;
    l->maxmod = 512;
    l->mxtxln = 32;
    int32_t size = l->maxmod, err = 0;
    setblk_(const_cast<int32_t *>(&kOne), &size, h, l, &l->ixmodl, &err);
    if (err != 0) {
      st.error(0);
      return;
    }
    l->maxmod = size;
    size = l->mxtxln;
    setblk_(const_cast<int32_t *>(&kTwo), &size, h, l, &l->ixilnp, &err);
    if (err != 0) {
      st.error(0);
      return;
    }
    st.starts()[0] = 1;
    st.next = 1;
  }
  bool ok = true;
  bool ended_without_terminator = false;
  // 5. The command line as a line.
  if ((l->locur <= l->llgth && *ixtend != 1) || tka_true(*l1line)) {
    ok = st.room_for_starts() && st.room_for_line() && st.add_line(l->inlinl, l->llgth);
    if (!ok) return;
  }
  // The older hidden form: lines deciphered one by one, the password
  // collected from them.
  const bool old_form = *isprot == 1;
  bool not_hidden_form = false;
  int32_t old_lines = 0;
  char running = '\0';
  if (old_form) std::memset(kpassw, ' ', size_t(std::clamp(*maxpw, 0, 56)));
  if (!tka_true(*l1line)) {
    // 6-8. Reading loop.
    for (;;) {
      if (!st.room_for_line() || !st.room_for_starts()) return;
      int32_t pos = 0, len = 0;
      l->lscriptend = TKA_FALSE;
      gettxt_(l, l->kwery, 1, l->inline_, TKA_LINEBUF, &pos, &len, 0);
      if (l->nrunabort || (len == 0 && tka_true(l->lscriptend))) {
        ended_without_terminator = true;
        break;
      }
      const char *line = l->inline_;
      char typed[3];
      if (len > 0 && is_terminator(line, len, typed)) {
        if (l->nvarnomod == 1 && *ixtend != 1) {
          if (!st.add_line(typed, 3)) return;
        }
        break;
      }
      if (old_form) {
        // One enciphered line per model line; empty lines carry nothing.
        int32_t n = len;
        while (n > 0 && line[n - 1] == ' ') --n;
        if (n == 0) continue;
        if (n < 2) {
          not_hidden_form = true;
          continue;
        }
        char pwch = ' ';
        ++old_lines;
        ldkryp_(l->inline_, &n, &running, &pwch, &old_lines);
        if (old_lines >= 2) kpassw[(old_lines - 2) % std::max(*maxpw, 1)] = pwch;
        if (n >= 1 && !st.add_line(l->inline_, n)) return;
        continue;
      }
      // Line-number prefix "  12]" of a listed model.
      int32_t p = 0;
      while (p < len && (line[p] == ' ' || (line[p] >= '0' && line[p] <= '9'))) ++p;
      int32_t from = 0;
      if (p < len && line[p] == ']') {
        from = p + 1;
        int32_t q = from;
        while (q < len && line[q] == ' ') ++q;
        if (q >= len) from = len;
      }
      if (!st.add_line(line + from, len - from)) return;
    }
  }
  // 9. Finish.
  st.finish();
  bool opened = true;
  if (old_form && not_hidden_form) {
    // A line too short to carry its carriers: the text is dropped.
    st.error(137);
    l->ntxtln = first_new - 1;
    st.finish();
    opened = false;
  } else if (old_form) {
    // Its password is the eight characters collected while reading.
    if (*maxpw > 8) std::memset(kpassw + 8, ' ', size_t(std::min(*maxpw, 56) - 8));
  } else if (*isprot == 2 && first_new <= l->ntxtln) {
    opened = open_hidden(st, first_new, *maxpw, kpassw, nlenpw);
  }
  if (opened) l->isprot = *isprot > 0 ? 2 : 0;
  if (l->ntxtln == 0) l->isprot = 0;
  if (ended_without_terminator) {
    // The input ended inside the model text: the lines read so far stay and
    // the run ends with the missing-END code.
    l->nrunresult = 1002;
    tka_puts(l, &l->lterm, " The input ended before the END of the model text.");
  }
}
