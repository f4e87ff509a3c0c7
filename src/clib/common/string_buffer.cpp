// Growable text buffer and key-value option lists.
#include "clib/common/string_buffer.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void lose_text(StringBuffer *sb) {
  std::free(sb->text);
  sb->text = nullptr;
  sb->capacity = 0;
  sb->length = 0;
}

// Formats into the buffer (appending when append is set): a window of 100
// characters first, doubled until the text fits.
void vformat(StringBuffer *sb, bool append, const char *format, va_list ap) {
  if (sb == nullptr || format == nullptr) return;
  int window = 100;
  for (;;) {
    if (sb->text == nullptr) return;
    const int base = append ? sb->length : 0;
    StringBuffer_makeRoom(sb, base + window + 1);
    if (sb->text == nullptr) return;
    va_list cp;
    va_copy(cp, ap);
    const int w = std::vsnprintf(sb->text + base, static_cast<size_t>(window), format, cp);
    va_end(cp);
    if (w < 0) {
      sb->text[base] = 0;
      return;
    }
    if (w < window) {
      sb->length = base + w;
      return;
    }
    window *= 2;
  }
}

}  // namespace

StringBuffer *StringBuffer_new(const char *text) {
  auto *sb = static_cast<StringBuffer *>(std::calloc(1, sizeof(StringBuffer)));
  if (sb == nullptr) return nullptr;
  const int len = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
  sb->capacity = len < 1023 ? 1024 : len + 1;
  sb->text = static_cast<char *>(std::malloc(static_cast<size_t>(sb->capacity) + 1));
  if (sb->text == nullptr) {
    std::free(sb);
    return nullptr;
  }
  if (len > 0) std::memcpy(sb->text, text, static_cast<size_t>(len));
  sb->text[len] = 0;
  sb->length = len;
  return sb;
}

void StringBuffer_delete(StringBuffer *sb) {
  if (sb == nullptr) return;
  std::free(sb->text);
  std::free(sb);
}

char *StringBuffer_deleteGet(StringBuffer *sb) {
  if (sb == nullptr) return nullptr;
  char *t = sb->text;
  std::free(sb);
  return t;
}

int StringBuffer_len(const StringBuffer *sb) { return sb != nullptr ? sb->length : 0; }

void StringBuffer_makeRoom(StringBuffer *sb, int needed) {
  if (sb == nullptr || needed < sb->capacity) return;
  long cap = 2L * sb->capacity;
  if (cap < needed) cap += needed;
  if (cap > 0x7ffffffeL) {
    lose_text(sb);
    return;
  }
  char *t = static_cast<char *>(std::realloc(sb->text, static_cast<size_t>(cap) + 1));
  if (t == nullptr) {
    lose_text(sb);
    return;
  }
  sb->text = t;
  sb->capacity = static_cast<int>(cap);
}

void StringBuffer_addN(StringBuffer *sb, const char *text, int n) {
  if (sb == nullptr || text == nullptr || n <= 0 || sb->text == nullptr) return;
  StringBuffer_makeRoom(sb, sb->length + n + 1);
  if (sb->text == nullptr) return;
  std::memcpy(sb->text + sb->length, text, static_cast<size_t>(n));
  sb->length += n;
  sb->text[sb->length] = 0;
}

void StringBuffer_addChar(StringBuffer *sb, char c) { StringBuffer_addN(sb, &c, 1); }

void StringBuffer_add(StringBuffer *sb, const char *text) {
  if (text != nullptr) StringBuffer_addN(sb, text, static_cast<int>(std::strlen(text)));
}

void StringBuffer_set(StringBuffer *sb, const char *text) {
  if (sb == nullptr || sb->text == nullptr) return;
  sb->length = 0;
  sb->text[0] = 0;
  StringBuffer_add(sb, text);
}

void StringBuffer_prepend(StringBuffer *sb, const char *text) {
  if (sb == nullptr || text == nullptr || sb->text == nullptr) return;
  const int n = static_cast<int>(std::strlen(text));
  if (n == 0) return;
  StringBuffer_makeRoom(sb, sb->length + n + 1);
  if (sb->text == nullptr) return;
  std::memmove(sb->text + n, sb->text, static_cast<size_t>(sb->length) + 1);
  std::memcpy(sb->text, text, static_cast<size_t>(n));
  sb->length += n;
}

void StringBuffer_addAll(StringBuffer *sb, int count, ...) {
  va_list ap;
  va_start(ap, count);
  for (int k = 0; k < count; k++) {
    const char *t = va_arg(ap, const char *);
    if (sb == nullptr || sb->text == nullptr) break;
    StringBuffer_add(sb, t);
  }
  va_end(ap);
}

void StringBuffer_printf(StringBuffer *sb, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  vformat(sb, false, format, ap);
  va_end(ap);
}

void StringBuffer_addPrintf(StringBuffer *sb, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  vformat(sb, true, format, ap);
  va_end(ap);
}

char *StringBuffer_getCopy(const StringBuffer *sb) {
  if (sb == nullptr || sb->text == nullptr) return nullptr;
  char *t = static_cast<char *>(std::malloc(static_cast<size_t>(sb->capacity) + 1));
  if (t != nullptr) std::memcpy(t, sb->text, static_cast<size_t>(sb->length) + 1);
  return t;
}

const char *StringBuffer_getRef(const StringBuffer *sb) { return sb != nullptr ? sb->text : nullptr; }

char *StringBuffer_getBuffer(StringBuffer *sb) {
  if (sb == nullptr) return nullptr;
  char *t = sb->text;
  sb->text = static_cast<char *>(std::malloc(1025));
  sb->length = 0;
  if (sb->text == nullptr) {
    sb->capacity = 0;
  } else {
    sb->capacity = 1024;
    sb->text[0] = 0;
  }
  return t;
}

void StringBuffer_prune(StringBuffer *sb) {
  if (sb == nullptr) return;
  sb->length = 0;
  if (sb->text != nullptr) sb->text[0] = 0;
}

const char *kvopt_find(const char *name, const kvopt_list_t *list) {
  if (name == nullptr || list == nullptr) return nullptr;
  for (const kvopt_list_t *p = list; p->name != nullptr; p++)
    if (std::strcmp(p->name, name) == 0) return p->value;
  return nullptr;
}

int kvopt_count(const kvopt_list_t *list) {
  int k = 0;
  if (list != nullptr)
    while (list[k].name != nullptr) k++;
  return k;
}
