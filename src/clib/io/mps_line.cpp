// Line input and text helpers of the MPS reader.
#include "clib/io/mps_line.h"

#include "clib/common/vxs_stream.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

int mps_linebuf_init(mps_linebuf_t *lb, mps_read_fn read, void *ctx, int gzip) {
  std::memset(lb, 0, sizeof(*lb));
  lb->buffer = static_cast<char *>(std::malloc(MPS_BLOCK_SIZE + 2));
  if (!lb->buffer) return 2001;
  lb->buffer[0] = '\0';
  lb->read = read;
  lb->ctx = ctx;
  lb->gzip = gzip;
  return 0;
}

void mps_linebuf_free(mps_linebuf_t *lb) {
  std::free(lb->buffer);
  lb->buffer = nullptr;
  lb->cursor = nullptr;
}

// Finds the next complete line from next_offset on, refilling the block when
// needed. Returns the line end or NULL when the input is exhausted. Unlike a
// repositioning reader, a partial line at the end of a block is moved to the
// front of the buffer and the block is filled up behind it, which works the
// same for plain and compressed sources.
static char *next_line_end(mps_linebuf_t *lb) {
  for (;;) {
    char *from = lb->buffer + lb->next_offset;
    long rest = lb->count - lb->next_offset;
    if (rest > 0) {
      char *nl = static_cast<char *>(std::memchr(from, '\n', rest));
      if (nl) return nl;
    }
    if (lb->at_eof) {
      if (rest <= 0) return nullptr;
      // An unterminated last line is still delivered.
      lb->buffer[lb->count] = '\n';
      lb->buffer[lb->count + 1] = '\0';
      lb->count += 1;
      return lb->buffer + lb->count - 1;
    }
    if (rest >= MPS_BLOCK_SIZE) return nullptr;  // a line longer than a block
    if (rest > 0 && lb->next_offset > 0) std::memmove(lb->buffer, from, rest);
    if (rest < 0) rest = 0;
    lb->count = rest;
    lb->next_offset = 0;
    lb->line_offset = 0;
    long got = lb->read ? lb->read(lb->ctx, lb->buffer + rest, MPS_BLOCK_SIZE - rest) : 0;
    if (got <= 0) {
      lb->at_eof = 1;
    } else {
      lb->count += got;
    }
    lb->buffer[lb->count] = '\0';
  }
}

int VXI_GetLineSrc(mps_linebuf_t *lb, mps_line_t *line) {
  for (;;) {
    char *end = next_line_end(lb);
    lb->cursor = end;
    if (!end) return 0;
    lb->line_offset = lb->next_offset;
    lb->next_offset = (end - lb->buffer) + 1;
    char *start = lb->buffer + lb->line_offset;
    int64_t len = end - start;
    line->start = start;
    line->length = len;
    if (len > 0 && start[len - 1] == '\r') start[len - 1] = ' ';
    size_t copy = len < MPS_LINE_TEXT - 1 ? (size_t)len : MPS_LINE_TEXT - 1;
    std::memcpy(line->text, start, copy);
    line->text[copy] = '\0';
    lb->line_number += 1;
    const char *p = line->text;
    while (*p && std::isspace((unsigned char)*p)) ++p;
    if (*p == '\0' && len < MPS_LINE_TEXT) continue;  // blank line
    if (line->text[0] == '*') continue;                // comment line
    if (*p == '\0') {
      // Only blanks in the first 255 bytes: look at the rest of the line.
      bool blank = true;
      for (int64_t i = copy; i < len; ++i)
        if (!std::isspace((unsigned char)start[i])) { blank = false; break; }
      if (blank) continue;
    }
    return 0;
  }
}

static long file_read(void *ctx, char *buf, long size) {
  return (long)std::fread(buf, 1, (size_t)size, static_cast<FILE *>(ctx));
}

int VXI_GetLine(FILE *file, mps_linebuf_t *lb, mps_line_t *line) {
  lb->read = file_read;
  lb->ctx = file;
  return VXI_GetLineSrc(lb, line);
}

long mps_stream_read(void *ctx, char *buf, long size) {
  auto *src = static_cast<mps_stream_src_t *>(ctx);
  long total = 0;
  while (total < size) {
    int chunk = size - total > (1L << 30) ? (1 << 30) : (int)(size - total);
    int got = vxs_fread(src->env, src->s, buf + total, chunk);
    if (got <= 0) break;
    total += got;
  }
  return total;
}

int VXI_GetLineGz(pVXenv env, vxs_stream_t *stream, mps_linebuf_t *lb, mps_line_t *line) {
  // The source record must outlive the call only while a refill runs.
  mps_stream_src_t src{env, stream};
  lb->read = mps_stream_read;
  lb->ctx = &src;
  lb->gzip = 1;
  int rc = VXI_GetLineSrc(lb, line);
  lb->ctx = nullptr;
  lb->read = nullptr;
  return rc;
}

int VXI_GetFormattedTokens(mps_line_t *line) {
  char *t = line->text;
  size_t len = std::strlen(t);
  if (len <= 78) {
    std::memset(t + len, ' ', 79 - len);
    t[79] = '\0';
  }
  for (auto &s : line->slot) s = nullptr;
  line->count = 0;
  if (!std::isspace((unsigned char)t[0])) {
    t[22] = '\0';
    line->slot[0] = t;
    line->count = 1;
    bool any = false;
    for (int i = 14; i < 22; ++i)
      if (t[i] != ' ' && t[i] != '\0') any = true;
    if (any) {
      line->slot[2] = t + 14;
      line->count = 2;
    }
    return 0;
  }
  static const int first[6] = {1, 4, 14, 24, 39, 49};
  static const int stop[6] = {3, 12, 22, 36, 47, 61};
  // Terminators go in after the blank test of every field, so test first.
  bool present[6];
  for (int f = 0; f < 6; ++f) {
    present[f] = false;
    for (int i = first[f]; i < stop[f]; ++i)
      if (t[i] != ' ' && t[i] != '\0') present[f] = true;
  }
  t[3] = t[12] = t[22] = t[36] = t[47] = t[61] = t[79] = '\0';
  for (int f = 0; f < 6; ++f) {
    if (present[f]) {
      line->slot[f] = t + first[f];
      line->count++;
    }
  }
  return 0;
}

int VXI_IsNumber(const char *text) {
  if (!text) return 0;
  while (*text == ' ') ++text;
  for (; *text; ++text) {
    char c = *text;
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'd' ||
        c == 'D' || c == 'e' || c == 'E')
      continue;
    return 2003;
  }
  return 0;
}

int VXstrcmp(const char *a, const char *b) {
  if (!a || !b) return -1;
  return std::strcmp(a, b);
}

int VXstrncmp(const char *a, const char *b, size_t n) {
  if (!a || !b) return -1;
  return std::strncmp(a, b, n);
}

char *VXI_strtrim(char *text) {
  if (!text) return text;
  size_t n = std::strlen(text);
  while (n > 0 && std::isspace((unsigned char)text[n - 1])) text[--n] = '\0';
  size_t lead = 0;
  while (text[lead] && std::isspace((unsigned char)text[lead])) ++lead;
  if (lead) std::memmove(text, text + lead, n - lead + 1);
  return text;
}

char *VXI_strrep(char *s1, const char *s2, const char *s3) {
  if (!s1 || !s2 || !s3) return nullptr;
  size_t l1 = std::strlen(s1), l2 = std::strlen(s2), l3 = std::strlen(s3);
  if (l1 == 0 || l2 == 0) return s1;
  size_t count = 0;
  for (const char *p = std::strstr(s1, s2); p; p = std::strstr(p + l2, s2)) ++count;
  if (count == 0) return s1;
  // Length of the result, with an overflow guard on the growth.
  size_t base = l1 - count * l2;
  if (l3 > 0 && count > (SIZE_MAX - base - 1) / l3) return nullptr;
  size_t newlen = base + count * l3;
  char *out = static_cast<char *>(std::malloc(newlen + 1));
  if (!out) return nullptr;
  char *dst = out;
  const char *src = s1;
  for (const char *p = std::strstr(src, s2); p; p = std::strstr(src, s2)) {
    std::memcpy(dst, src, p - src);
    dst += p - src;
    std::memcpy(dst, s3, l3);
    dst += l3;
    src = p + l2;
  }
  std::strcpy(dst, src);
  return out;
}

int VXI_IsFileExist(const char *path) {
  struct stat st;
  if (!path) return 0;
  return stat(path, &st) == 0 ? 1 : 0;
}

void vxi_strcpy_newext(char *dst, const char *path, const char *ext) {
  if (!dst || !path || !ext) return;
  if (dst != path) std::strcpy(dst, path);
  char *dot = std::strrchr(dst, '.');
  bool ext_has_dot = std::strrchr(ext, '.') != nullptr;
  if (dot) {
    if (ext_has_dot)
      std::strcpy(dot, ext);
    else
      std::strcpy(dot + 1, ext);
  } else {
    if (!ext_has_dot) std::strcat(dst, ".");
    std::strcat(dst, ext);
  }
}
