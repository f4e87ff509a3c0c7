// The text-object stack.  Each object is a C-memory block of characters
// without terminator; the length list says how many are text.  Every
// operation leaves the stack as it was when memory is refused.
#include "engine/modeltext/text_stack.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/tka_format.h"
#include "engine/tka_routines.h"

namespace {
int32_t kCharType = 1;

char *text_of(int64_t hand) { return reinterpret_cast<char *>(hand); }

// A fresh block for n characters; false when memory is refused.
bool fresh_block(int32_t n, int64_t *hand) {
  int32_t size = n, err = 0;
  *hand = 0;
  setblkcm_(&kCharType, &size, hand, &err);
  return err == 0;
}

bool tracing(const tka_type *l) { return l->lgtrac > 1; }

void trace_enter(tka_type *l, const char *name, const char *text, int32_t n, int64_t *hand,
                 int32_t *len, int32_t *count) {
  if (!tracing(l)) return;
  blankl_(l, &l->lout, 1);
  tka_puts(l, &l->lout, (std::string(" ENTER ") + name + ":").c_str());
  if (text != nullptr)
    tka_puts(l, &l->lout, ("    STRING:" + std::string(text, size_t(n))).c_str());
  showstack_(l, hand, len, count);
}

void trace_exit(tka_type *l, const char *name, int64_t *hand, int32_t *len, int32_t *count) {
  if (!tracing(l)) return;
  blankl_(l, &l->lout, 1);
  tka_puts(l, &l->lout, (std::string(" EXIT ") + name + ":").c_str());
  showstack_(l, hand, len, count);
}

void push(const char *ktoken, int32_t n, int64_t *hand, int32_t *len, int32_t *count,
          int32_t *nerr) {
  if (*count >= TKA_MXTEXTOBJ) {
    *nerr = 2;
    return;
  }
  int64_t blk = 0;
  if (!fresh_block(n, &blk)) {
    *nerr = 1;
    return;
  }
  if (n > 0) std::memcpy(text_of(blk), ktoken, size_t(n));
  ++*count;
  hand[*count] = blk;
  len[*count] = n;
  *nerr = 0;
}

void append(int32_t t, const char *kstr, int32_t n, int64_t *hand, int32_t *len, int32_t *count,
            int32_t *nerr) {
  if (n > 0 && kstr[0] == ')' && t == *count && len[t] == 2 && text_of(hand[t])[0] == '(') {
    rlsblkcm_(&hand[t]);
    len[t] = 0;
    --*count;
    *nerr = 0;
    return;
  }
  int32_t old = len[t], size = old + n, err = 0;
  int64_t blk = hand[t];
  setblkcm_(&kCharType, &size, &blk, &err);
  if (err != 0) {
    *nerr = 1;
    return;
  }
  hand[t] = blk;
  if (n > 0) std::memcpy(text_of(blk) + old, kstr, size_t(n));
  len[t] = old + n;
  *nerr = 0;
}

void prepend(int32_t t, const char *kstr, int32_t n, int64_t *hand, int32_t *len, int32_t *nerr) {
  int32_t old = len[t];
  int64_t blk = 0;
  if (!fresh_block(old + n, &blk)) {
    *nerr = 1;
    return;
  }
  if (n > 0) std::memcpy(text_of(blk), kstr, size_t(n));
  if (old > 0) std::memcpy(text_of(blk) + n, text_of(hand[t]), size_t(old));
  rlsblkcm_(&hand[t]);
  hand[t] = blk;
  len[t] = old + n;
  *nerr = 0;
}

void wrap(int32_t t, int64_t *hand, int32_t *len, int32_t *nerr) {
  int32_t old = len[t];
  int64_t blk = 0;
  if (!fresh_block(old + 4, &blk)) {
    *nerr = 1;
    return;
  }
  char *p = text_of(blk);
  p[0] = ' ';
  p[1] = '(';
  if (old > 0) std::memcpy(p + 2, text_of(hand[t]), size_t(old));
  p[old + 2] = ')';
  rlsblkcm_(&hand[t]);
  hand[t] = blk;
  len[t] = old + 3;
  *nerr = 0;
}

void join(int32_t *count, int64_t *hand, int32_t *len, int32_t *nerr) {
  *nerr = 0;
  int32_t top = *count, below = top - 1;
  if (top <= 1) return;
  const char *lower = text_of(hand[below]);
  if (len[below] == 4 &&
      (std::memcmp(lower, " 0 +", 4) == 0 || std::memcmp(lower, " 1 *", 4) == 0)) {
    rlsblkcm_(&hand[below]);
    hand[below] = hand[top];
    len[below] = len[top];
    hand[top] = 0;
    len[top] = 0;
    --*count;
    return;
  }
  int32_t old = len[below], size = old + len[top], err = 0;
  int64_t blk = hand[below];
  setblkcm_(&kCharType, &size, &blk, &err);
  if (err != 0) {
    *nerr = 1;
    return;
  }
  hand[below] = blk;
  if (len[top] > 0) std::memcpy(text_of(blk) + old, text_of(hand[top]), size_t(len[top]));
  len[below] = old + len[top];
  rlsblkcm_(&hand[top]);
  len[top] = 0;
  --*count;
}
}  // namespace

void pushstring_(tka_type *l, const char *ktoken, int32_t *nlen, int64_t *ntokenhand,
                 int32_t *ntokenlen, int32_t *ntokes, int32_t *nerr) {
  trace_enter(l, "PUSHSTRING", ktoken, *nlen, ntokenhand, ntokenlen, ntokes);
  push(ktoken, *nlen, ntokenhand, ntokenlen, ntokes, nerr);
  trace_exit(l, "PUSHSTRING", ntokenhand, ntokenlen, ntokes);
}

void appendstringtoobj_(tka_type *l, int32_t *ntarget, const char *kstr, int32_t *nlen,
                        int64_t *nobjhand, int32_t *nobjlen, int32_t *nobjs, int32_t *nerr) {
  trace_enter(l, "APPENDSTRINGTOOBJ", kstr, *nlen, nobjhand, nobjlen, nobjs);
  append(*ntarget, kstr, *nlen, nobjhand, nobjlen, nobjs, nerr);
  trace_exit(l, "APPENDSTRINGTOOBJ", nobjhand, nobjlen, nobjs);
}

void prependstringtoobj_(tka_type *l, int32_t *ntarget, const char *kstr, int32_t *nlen,
                         int64_t *nobjhand, int32_t *nobjlen, int32_t *nobjs, int32_t *nerr) {
  trace_enter(l, "PREPENDSTRINGTOOBJ", kstr, *nlen, nobjhand, nobjlen, nobjs);
  prepend(*ntarget, kstr, *nlen, nobjhand, nobjlen, nerr);
  trace_exit(l, "PREPENDSTRINGTOOBJ", nobjhand, nobjlen, nobjs);
}

void wraptopwithparens_(tka_type *l, int64_t *nobjhand, int32_t *nobjlen, int32_t *nobjs,
                        int32_t *nerr) {
  trace_enter(l, "WRAPTOPWITHPARENS", nullptr, 0, nobjhand, nobjlen, nobjs);
  wrap(*nobjs, nobjhand, nobjlen, nerr);
  trace_exit(l, "WRAPTOPWITHPARENS", nobjhand, nobjlen, nobjs);
}

void appendtoptwoobjs_(tka_type *l, int32_t *nobjs, int64_t *nobjhand, int32_t *nobjlen,
                       int32_t *nerr) {
  trace_enter(l, "APPENDTOPTWOOBJS", nullptr, 0, nobjhand, nobjlen, nobjs);
  join(nobjs, nobjhand, nobjlen, nerr);
  trace_exit(l, "APPENDTOPTWOOBJS", nobjhand, nobjlen, nobjs);
}

void showstack_(tka_type *l, int64_t *nobjhand, int32_t *nobjlen, int32_t *nobjs) {
  // Objects are shown through a work area of 10,000 characters; a longer
  // object shows its first 10,000.
  constexpr int32_t kWork = 10000;
  blankl_(l, &l->lout, 1);
  tka_puts(l, &l->lout, (" SHOW STACK, NOBJS= " + tka_fmt_list_int(*nobjs)).c_str());
  tka_puts(l, &l->lout, (" SHOW STACK, nobjhand(2)= " + tka_fmt_list_int(nobjhand[2])).c_str());
  for (int32_t i = *nobjs; i >= 1; --i) {
    tka_puts(l, &l->lout, ("   OBJECT #:" + tka_fmt_list_int(i)).c_str());
    int32_t n = std::min(nobjlen[i], kWork);
    std::string work = n > 0 ? std::string(text_of(nobjhand[i]), size_t(n)) : std::string();
    tka_puts(l, &l->lout, ("   OBJ TEXT:" + work).c_str());
  }
}

void tka_text_stack_clear(int64_t *nobjhand, int32_t *nobjs) {
  for (int32_t i = 1; i <= *nobjs; ++i) rlsblkcm_(&nobjhand[i]);
  *nobjs = 0;
}
