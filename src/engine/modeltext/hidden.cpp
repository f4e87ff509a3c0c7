// Hidden model text: SAVE of a hidden model writes the text enciphered
// under its password as lines of hexadecimal digits after a marker line;
// the MODEL reader hands such lines back here to be opened.  Clear text and
// passwords held in working buffers are wiped before the buffers go back.
#include <algorithm>
#include <initializer_list>
#include <cstring>
#include <string>

#include "engine/modeltext/hidden_form.h"
#include "engine/solver/solver_services.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
constexpr int32_t kChar = 1, kInt = 2;
constexpr int32_t kMaxPassword = 56;
constexpr int32_t kDigitsPerLine = 80;
constexpr int32_t kMinHiddenText = 64;

void wipe(void *p, size_t n) {
  volatile unsigned char *v = static_cast<volatile unsigned char *>(p);
  while (n-- > 0) *v++ = 0;
}

// A character work block, from the engine heap or from C memory when the
// state asks for it.  Heap blocks move when the heap compacts, so the
// address is looked up on every use.
class Work {
 public:
  Work(int32_t *h, tka_type *l) : h_(h), l_(l), c_memory_(tka_true(l->lusecmem)) {}
  ~Work() { release(); }
  Work(const Work &) = delete;
  Work &operator=(const Work &) = delete;

  bool take(int32_t n) {
    int32_t type = kChar, size = std::max(n, 1), err = 0;
    if (c_memory_)
      setblkcm_(&type, &size, &cm_, &err);
    else
      setblk_(&type, &size, h_, l_, &heap_, &err);
    if (err != 0 || size < std::max(n, 1)) {
      release();
      return false;
    }
    size_ = size;
    return true;
  }
  char *data() {
    if (c_memory_) return reinterpret_cast<char *>(cm_);
    return reinterpret_cast<char *>(tka_block(h_, l_, heap_));
  }
  void release() {
    if (size_ > 0) wipe(data(), size_t(size_));
    size_ = 0;
    if (c_memory_)
      rlsblkcm_(&cm_);
    else if (heap_ != 0)
      rlsblk_(l_, &heap_);
  }

 private:
  int32_t *h_;
  tka_type *l_;
  bool c_memory_;
  int64_t cm_ = 0;
  int32_t heap_ = 0;
  int32_t size_ = 0;
};

int32_t *line_starts(int32_t *h, tka_type *l) { return tka_block(h, l, l->ixilnp); }
char *text_block(int32_t *h, tka_type *l) { return reinterpret_cast<char *>(tka_block(h, l, l->ixmodl)); }

// Length of the text held in the store (characters, no line ends).
int32_t text_length(int32_t *h, tka_type *l) {
  if (l->ntxtln <= 0 || l->ixilnp <= 0) return 0;
  return line_starts(h, l)[l->ntxtln] - 1;
}

// Cuts the line-start block to ntxtln + 2 entries and the text block to the
// text; false when the heap refuses.
bool fit_store(int32_t *h, tka_type *l) {
  int32_t type = kInt, size = l->ntxtln + 2, err = 0;
  setblk_(&type, &size, h, l, &l->ixilnp, &err);
  if (err != 0) return false;
  l->mxtxln = l->ntxtln + 2;
  if (l->ntxtln == 0) line_starts(h, l)[0] = 1;
  l->maxmod = line_starts(h, l)[l->ntxtln];
  type = kChar;
  size = l->maxmod;
  setblk_(&type, &size, h, l, &l->ixmodl, &err);
  return err == 0;
}
}  // namespace

void blwfshsave_(int32_t *h, tka_type *l, const char *pw, int32_t pwlen, int32_t *nerr) {
  *nerr = 0;
  const int32_t m = text_length(h, l);
  if (m < kMinHiddenText) {
    *nerr = 2;
    return;
  }
  // A model read in the older form knows its password only as the
  // blank-padded characters collected from its lines.
  if (pw != nullptr && pwlen < 1) {
    pwlen = kMaxPassword;
    while (pwlen > 0 && pw[pwlen - 1] == ' ') --pwlen;
  }
  if (pw == nullptr || pwlen < 1 || pwlen > kMaxPassword) {
    *nerr = 1;
    return;
  }
  const int64_t clear_len64 = int64_t(m) + l->ntxtln;
  const int64_t hex_cap64 = 2 * clear_len64 + 256;
  if (hex_cap64 >= gnmaxint) {
    *nerr = 1;
    return;
  }
  Work clear(h, l), hex(h, l);
  if (!clear.take(int32_t(clear_len64) + 1) || !hex.take(int32_t(hex_cap64))) {
    *nerr = 1;
    return;
  }
  {
    char *out = clear.data();
    const int32_t *starts = line_starts(h, l);
    const char *text = text_block(h, l);
    int32_t k = 0;
    for (int32_t i = 1; i <= l->ntxtln; ++i) {
      int32_t b = starts[i - 1], e = starts[i];
      std::memcpy(out + k, text + b - 1, size_t(e - b));
      k += e - b;
      out[k++] = '\r';
    }
  }
  char key[kMaxPassword];
  std::memcpy(key, pw, size_t(pwlen));
  int32_t clear_len = int32_t(clear_len64), hex_len = int32_t(hex_cap64), key_len = pwlen;
  int rc = _BFENCHEX(clear.data(), hex.data(), key, &clear_len, &hex_len, &key_len);
  wipe(key, sizeof key);
  clear.release();
  if (rc != 0) {
    *nerr = 1;
    return;
  }
  // Digit lines are written whole whatever the output width.
  const int32_t saved_width = l->iplinlen;
  l->iplinlen = std::max(l->iplinlen, kDigitsPerLine + 2);
  tka_puts(l, &l->lout, " HMODEL2:");
  char line[kDigitsPerLine + 2];
  for (int32_t at = 0; at < hex_len; at += kDigitsPerLine) {
    int32_t n = std::min(kDigitsPerLine, hex_len - at);
    line[0] = ' ';
    std::memcpy(line + 1, hex.data() + at, size_t(n));
    line[n + 1] = '\0';
    tka_puts(l, &l->lout, line);
  }
  tka_puts(l, &l->lout, " END");
  l->iplinlen = saved_width;
}

void blwfshdecrypt_(int32_t *h, tka_type *l, int32_t *icryptlbeg, char *kpassw, int32_t *nlenpw,
                    int32_t *nerr) {
  *nerr = 0;
  const int32_t m = text_length(h, l);
  if (m < 1 || *icryptlbeg < 1 || *icryptlbeg > l->ntxtln) return;
  const int32_t from = line_starts(h, l)[*icryptlbeg - 1];
  // Both blocks are C memory: the text loader below resizes heap blocks,
  // which may move anything kept in the heap.
  int64_t digits_h = 0, clear_h = 0, whole_h = 0;
  int32_t digits_cap = m - from + 2, clear_cap = m / 2 + 1, err = 0, type = kChar;
  auto release_all = [&]() {
    for (int64_t *hd : {&digits_h, &clear_h, &whole_h}) rlsblkcm_(hd);
  };
  auto finish = [&](int32_t code) {
    release_all();
    *nerr = fit_store(h, l) ? code : 1;
  };
  int32_t size = digits_cap;
  setblkcm_(&type, &size, &digits_h, &err);
  if (err == 0) {
    size = clear_cap;
    setblkcm_(&type, &size, &clear_h, &err);
  }
  if (err != 0) {
    l->ntxtln = *icryptlbeg - 1;
    return finish(1);
  }
  char *digits = reinterpret_cast<char *>(digits_h);
  int32_t ndigits = 0;
  {
    const char *text = text_block(h, l);
    for (int32_t p = from; p <= m; ++p) {
      char c = text[p - 1];
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) digits[ndigits++] = c;
    }
  }
  l->ntxtln = *icryptlbeg - 1;
  const int32_t kept = text_length(h, l);
  char key[kMaxPassword];
  int32_t clear_len = clear_cap, key_len = 0;
  int rc = ndigits > 0 ? _BFDECHEX(digits, reinterpret_cast<char *>(clear_h), key, &ndigits, &clear_len,
                                   &key_len)
                       : 3;
  if (rc == 2) rc = 3;  // the digits claim more text than they can carry
  if (rc != 0 || key_len < 1 || key_len > kMaxPassword) {
    wipe(key, sizeof key);
    return finish(rc == 1 ? 1 : 3);
  }
  std::memcpy(kpassw, key, size_t(key_len));
  std::memset(kpassw + key_len, ' ', size_t(kMaxPassword - key_len));
  *nlenpw = key_len;
  wipe(key, sizeof key);
  // The lines in front of the hidden text, each ended by a carriage return,
  // then the clear text.
  const int64_t whole_len64 = int64_t(kept) + l->ntxtln + clear_len;
  if (whole_len64 + 1 >= gnmaxint / 2) return finish(1);
  size = int32_t(whole_len64) + 1;
  setblkcm_(&type, &size, &whole_h, &err);
  if (err != 0) return finish(1);
  char *whole = reinterpret_cast<char *>(whole_h);
  int32_t k = 0;
  {
    const int32_t *starts = line_starts(h, l);
    const char *text = text_block(h, l);
    for (int32_t i = 1; i <= l->ntxtln; ++i) {
      int32_t b = starts[i - 1], e = starts[i];
      std::memcpy(whole + k, text + b - 1, size_t(e - b));
      k += e - b;
      whole[k++] = '\r';
    }
  }
  std::memcpy(whole + k, reinterpret_cast<char *>(clear_h), size_t(clear_len));
  k += clear_len;
  // A text that ends with a line end holds no further (empty) line.
  if (k > 0 && whole[k - 1] == '\r') --k;
  whole[k] = '\0';
  std::memset(reinterpret_cast<char *>(clear_h), 0, size_t(clear_cap));
  int32_t length = k;
  // Loading compares with the store first: start from an empty store so
  // the text is always installed.
  l->ntxtln = 0;
  loadmodel_(h, l, whole, &length);
  std::memset(whole, 0, size_t(k) + 1);
  finish(0);
}

void ldkryp_(char *lptext, int32_t *lentxt, char *kprev, char *kpw, int32_t *nlines) {
  using namespace tka_hidden;
  const int32_t L = *lentxt;
  *kpw = ' ';
  if (L < 2) {
    *lentxt = -1;
    return;
  }
  auto code = [&](int32_t pos) { return int32_t(static_cast<unsigned char>(lptext[pos - 1])); };
  auto wrap = [](int32_t v) { return ((v % kOldFormRange) + kOldFormRange) % kOldFormRange; };
  const int32_t running = static_cast<unsigned char>(*kprev);
  const int32_t cycle = (((*nlines - 1) % kOldFormCycle) + kOldFormCycle) % kOldFormCycle;
  const float share = float(cycle) / float(kOldFormCycle) * float(L - 2);
  const int32_t p = std::clamp(1 + int32_t(share), 1, L - 1);
  const int32_t password = kOldFormBase + wrap(code(p) - running - kOldFormBase);
  const int32_t displaced = code(p);
  lptext[p - 1] = lptext[L - 2];
  int32_t sum = running;
  for (int32_t i = 1; i <= L - 2; ++i) {
    const int32_t enciphered = code(i);
    lptext[i - 1] = char(kOldFormBase + wrap(enciphered - kOldFormBase - sum - password));
    sum = (sum + enciphered) % 256;
  }
  *kprev = char((sum + displaced) % 256);
  *kpw = char(password);
  lptext[L - 2] = ' ';
  lptext[L - 1] = ' ';
  *lentxt = L - 2;
}
