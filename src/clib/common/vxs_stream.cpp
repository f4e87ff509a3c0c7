// Buffered byte streams over stdio and zlib: see vxs_stream.h.
#include "clib/common/vxs_stream.h"

#include <zlib.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/env.h"

namespace {

thread_local char strerror_text[1024];

// strerror_r comes in two forms (XSI returns int, GNU returns char*).
[[maybe_unused]] const char *strerror_result(int rc, const char *buf) { return rc == 0 ? buf : "Unknown error"; }
[[maybe_unused]] const char *strerror_result(const char *text, const char *) { return text; }

gzFile gz(vxs_stream_t *s) { return static_cast<gzFile>(s->handle); }
FILE *file(vxs_stream_t *s) { return static_cast<FILE *>(s->handle); }

// Reports a caller error on a stream: -1, the error flag and the text.
int misuse(pVXenv env, vxs_stream_t *s, const char *text) {
  if (s != nullptr) s->flags |= VXS_IOERR;
  vxs_errmsg(env, text);
  return -1;
}

// Stores the text of the last gzip error, or the system's when zlib reports one.
void store_gz_error(pVXenv env, vxs_stream_t *s, int saved_errno) {
  int errnum = 0;
  const char *text = gzerror(gz(s), &errnum);
  if (errnum == Z_ERRNO || text == nullptr || *text == '\0')
    vxs_errmsg(env, vxs_strerror(saved_errno));
  else
    vxs_errmsg(env, text);
}

// Passes the n bytes at the start of the buffer on to the file. 0 or -1.
int pass_on(pVXenv env, vxs_stream_t *s, int n) {
  if (n <= 0 || (s->flags & VXS_NULLDEV)) return 0;
  errno = 0;
  if (s->flags & VXS_GZIP) {
    int written = gzwrite(gz(s), s->buffer, static_cast<unsigned>(n));
    if (written != n) {
      s->flags |= VXS_IOERR;
      store_gz_error(env, s, errno);
      return -1;
    }
  } else {
    size_t written = std::fwrite(s->buffer, 1, static_cast<size_t>(n), file(s));
    if (written != static_cast<size_t>(n)) {
      s->flags |= VXS_IOERR;
      vxs_errmsg(env, vxs_strerror(errno));
      return -1;
    }
  }
  return 0;
}

// Refills an input buffer: bytes now buffered, 0 at the end, -1 on an error.
int refill(pVXenv env, vxs_stream_t *s) {
  s->cursor = s->buffer;
  s->count = 0;
  if (s->flags & VXS_NULLDEV) return 0;
  errno = 0;
  if (s->flags & VXS_GZIP) {
    int got = gzread(gz(s), s->buffer, static_cast<unsigned>(s->capacity));
    if (got < 0) {
      s->flags |= VXS_IOERR;
      store_gz_error(env, s, errno);
      return -1;
    }
    s->count = got;
  } else {
    size_t got = std::fread(s->buffer, 1, static_cast<size_t>(s->capacity), file(s));
    if (std::ferror(file(s))) {
      s->flags |= VXS_IOERR;
      vxs_errmsg(env, vxs_strerror(errno));
      return -1;
    }
    s->count = static_cast<int>(got);
  }
  return s->count;
}

bool ends_with_gz(const char *path) {
  const char *dot = std::strrchr(path, '.');
  return dot != nullptr && std::strcmp(dot, ".gz") == 0;
}

}  // namespace

const char *vxs_strerror(int errnum) {
  char buf[1024];
  buf[0] = '\0';
  const char *text = strerror_result(strerror_r(errnum, buf, sizeof buf), buf);
  std::snprintf(strerror_text, sizeof strerror_text, "%s", text);
  return strerror_text;
}

void vxs_errmsg(pVXenv env, const char *text) {
  if (env == nullptr) return;
  char *dst = env->stream_error;
  size_t limit = sizeof env->stream_error - 1;
  size_t n = text == nullptr ? 0 : strnlen(text, limit);
  std::memcpy(dst, text == nullptr ? "" : text, n);
  if (n > 0 && dst[n - 1] == '\n') n--;
  dst[n] = '\0';
}

vxs_stream_t *vxs_fopen(pVXenv env, const char *path, const char *mode) {
  if (path == nullptr || mode == nullptr) {
    vxs_errmsg(env, "Error: missing file name or mode string");
    return nullptr;
  }
  int flags = 0;
  const char *gzmode = nullptr;
  if (std::strcmp(mode, "r") == 0 || std::strcmp(mode, "rb") == 0) {
    gzmode = "rb";
  } else if (std::strcmp(mode, "w") == 0 || std::strcmp(mode, "wb") == 0) {
    gzmode = "wb";
    flags |= VXS_OUTPUT;
  } else if (std::strcmp(mode, "a") == 0 || std::strcmp(mode, "ab") == 0) {
    gzmode = "ab";
    flags |= VXS_OUTPUT;
  } else {
    vxs_errmsg(env, "Error: invalid mode string\n");
    return nullptr;
  }

  void *handle = nullptr;
  if (std::strcmp(path, "/dev/null") == 0) {
    flags |= VXS_NULLDEV;
  } else if (std::strcmp(path, "/dev/stdin") == 0) {
    flags |= VXS_STDSTREAM;
    handle = stdin;
  } else if (std::strcmp(path, "/dev/stdout") == 0) {
    flags |= VXS_STDSTREAM;
    handle = stdout;
  } else if (std::strcmp(path, "/dev/stderr") == 0) {
    flags |= VXS_STDSTREAM;
    handle = stderr;
  } else {
    errno = 0;
    if (ends_with_gz(path)) {
      flags |= VXS_GZIP;
      handle = gzopen(path, gzmode);
    } else {
      handle = std::fopen(path, mode);
    }
    if (handle == nullptr) {
      vxs_errmsg(env, errno != 0 ? vxs_strerror(errno) : "Error: cannot open file");
      return nullptr;
    }
  }

  auto *s = static_cast<vxs_stream_t *>(std::calloc(1, sizeof(vxs_stream_t)));
  char *buffer = static_cast<char *>(std::calloc(VXS_BUFFER_SIZE, 1));
  if (s == nullptr || buffer == nullptr) {
    std::free(s);
    std::free(buffer);
    if (flags & VXS_GZIP)
      gzclose(static_cast<gzFile>(handle));
    else if (handle != nullptr && !(flags & VXS_STDSTREAM))
      std::fclose(static_cast<FILE *>(handle));
    vxs_errmsg(env, "Error: out of memory opening a stream");
    return nullptr;
  }
  s->buffer = buffer;
  s->capacity = VXS_BUFFER_SIZE;
  s->cursor = buffer;
  s->count = 0;
  s->flags = flags;
  s->handle = handle;
  return s;
}

int vxs_fread(pVXenv env, vxs_stream_t *s, void *data, int count) {
  if (s == nullptr || data == nullptr) return misuse(env, s, "vxs_read: NULL stream or data");
  if (s->flags & VXS_OUTPUT) return misuse(env, s, "vxs_read: attempt to read from output stream\n");
  if (count <= 0) {
    char text[64];
    std::snprintf(text, sizeof text, "vxs_read: nnn = %d; invalid parameter\n", count);
    return misuse(env, s, text);
  }
  char *out = static_cast<char *>(data);
  int delivered = 0;
  while (delivered < count) {
    if (s->count > 0) {
      int n = s->count < count - delivered ? s->count : count - delivered;
      std::memcpy(out + delivered, s->cursor, static_cast<size_t>(n));
      s->cursor += n;
      s->count -= n;
      delivered += n;
      continue;
    }
    int got = refill(env, s);
    if (got < 0) return -1;
    if (got == 0) break;
  }
  if (delivered == 0) s->flags |= VXS_EOF;
  return delivered;
}

int vxs_getc(pVXenv env, vxs_stream_t *s) {
  if (s != nullptr && (s->flags & VXS_OUTPUT))
    return misuse(env, s, "vxs_getc: attempt to read from output stream\n");
  // Fast path: a byte already buffered.
  if (s != nullptr && s->count > 0) {
    unsigned char c = static_cast<unsigned char>(*s->cursor++);
    s->count--;
    return c;
  }
  unsigned char c = 0;
  return vxs_fread(env, s, &c, 1) == 1 ? c : -1;
}

char *vxs_fgets(pVXenv env, char *line, int size, vxs_stream_t *s) {
  if (line == nullptr || size <= 0) return nullptr;
  line[0] = '\0';
  if (size == 1) return nullptr;
  int n = 0;
  while (n < size - 1) {
    int c = vxs_getc(env, s);
    if (c < 0) break;
    line[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  line[n] = '\0';
  return n > 0 ? line + n : nullptr;
}

int vxs_fwrite(pVXenv env, vxs_stream_t *s, const void *data, int count) {
  if (s == nullptr || data == nullptr) return misuse(env, s, "vxs_write: NULL stream or data");
  if (!(s->flags & VXS_OUTPUT)) return misuse(env, s, "vxs_write: attempt to write to input stream\n");
  if (count <= 0) {
    char text[64];
    std::snprintf(text, sizeof text, "vxs_write: nnn = %d; invalid parameter\n", count);
    return misuse(env, s, text);
  }
  const char *in = static_cast<const char *>(data);
  int done = 0;
  while (done < count) {
    int room = s->capacity - s->count;
    int n = room < count - done ? room : count - done;
    std::memcpy(s->cursor, in + done, static_cast<size_t>(n));
    s->cursor += n;
    s->count += n;
    done += n;
    if (s->count == s->capacity) {
      int rc = pass_on(env, s, s->count);
      s->cursor = s->buffer;
      s->count = 0;
      if (rc != 0) return -1;
    }
  }
  return count;
}

int vxs_format(pVXenv env, vxs_stream_t *s, const char *format, ...) {
  if (s == nullptr || format == nullptr) return misuse(env, s, "vxs_format: NULL stream or format");
  if (!(s->flags & VXS_OUTPUT)) return misuse(env, s, "Attempt to write to input stream\n");
  char local[4096];
  char *text = env != nullptr ? env->text_scratch : local;
  size_t room = env != nullptr ? sizeof env->text_scratch : sizeof local;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, room, format, args);
  va_end(args);
  if (n < 0) return misuse(env, s, "vxs_format: invalid format");
  if (n == 0) return 0;
  if (static_cast<size_t>(n) < room) return vxs_fwrite(env, s, text, n);
  // Longer than the scratch buffer: format it again into a buffer of its size.
  char *big = static_cast<char *>(std::malloc(static_cast<size_t>(n) + 1));
  if (big == nullptr) return misuse(env, s, "vxs_format: out of memory");
  va_start(args, format);
  std::vsnprintf(big, static_cast<size_t>(n) + 1, format, args);
  va_end(args);
  int rc = vxs_fwrite(env, s, big, n);
  std::free(big);
  return rc;
}

void vxs_rewind(vxs_stream_t *s) {
  if (s == nullptr) return;
  if ((s->flags & VXS_OUTPUT) && s->count > 0) pass_on(nullptr, s, s->count);
  s->capacity = VXS_BUFFER_SIZE;
  s->count = 0;
  s->cursor = s->buffer;
  if (s->flags & VXS_NULLDEV) return;
  if (s->flags & VXS_GZIP)
    gzrewind(gz(s));
  else
    std::rewind(file(s));
}

int vxs_feof(vxs_stream_t *s) { return s == nullptr ? 0 : (s->flags & VXS_EOF); }

int vxs_ioerr(vxs_stream_t *s) { return s == nullptr ? 0 : (s->flags & VXS_IOERR); }

int vxs_fclose(pVXenv env, vxs_stream_t *s) {
  if (s == nullptr) return -1;
  // Output that failed earlier is lost: closing does not report success.
  int result = (s->flags & VXS_OUTPUT) && (s->flags & VXS_IOERR) ? -1 : 0;
  if ((s->flags & VXS_OUTPUT) && !(s->flags & VXS_NULLDEV) && s->count > 0) {
    if (pass_on(env, s, s->count) != 0) result = -1;
  }
  if (!(s->flags & (VXS_NULLDEV | VXS_STDSTREAM))) {
    errno = 0;
    const char *close_error = nullptr;
    char text[64];
    if (s->flags & VXS_GZIP) {
      int rc = gzclose(gz(s));
      if (rc == Z_ERRNO) {
        close_error = vxs_strerror(errno);
      } else if (rc != Z_OK) {
        std::snprintf(text, sizeof text, "gzclose returned %d", rc);
        close_error = text;
      }
    } else if (std::fclose(file(s)) != 0) {
      close_error = vxs_strerror(errno);
    }
    if (close_error != nullptr) {
      if (result == 0) vxs_errmsg(env, close_error);  // keep an earlier write error's text
      result = -1;
    }
  }
  std::free(s->buffer);
  std::free(s);
  return result;
}
