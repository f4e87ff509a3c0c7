// Error-message table: built-in texts, the message file and the queries.
#include "clib/base/errors.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/alloc.h"
#include "clib/base/env.h"
#include "clib/base/model.h"

namespace {

const char kSource[] = "clib/base/vxerr";
const char kUnknown[] = "Unknown error.";
constexpr int kHighestQueryCode = VXERR_LAST_ERROR - 1;  // 2750
constexpr int kInitialPool = 20000;
constexpr int kPoolStep = 10000;
// A message file larger than this is not read (the built-in texts stay).
constexpr off_t kMaxFileSize = 64L * 1024 * 1024;

struct builtin_text_t {
  int code;
  const char *text;
};

constexpr builtin_text_t kBuiltin[] = {
#define VX_ERROR_TEXT(name, text) {name, text},
#include "clib/base/errors.def"
#undef VX_ERROR_TEXT
};

constexpr bool builtin_table_is_sound() {
  int prev = -1;
  for (const auto &e : kBuiltin) {
    if (e.code <= prev || e.code >= VXERR_LAST_ERROR) return false;
    if (e.text != nullptr) {
      int n = 0;
      while (e.text[n] != '\0') n++;
      if (n > VX_MAX_ERRMSG_LENGTH - 1) return false;
    }
    prev = e.code;
  }
  return true;
}
static_assert(builtin_table_is_sound(),
              "built-in texts must be in strictly increasing code order, below "
              "VXERR_LAST_ERROR, and fit VX_MAX_ERRMSG_LENGTH");

void free_table(int *capacity, int *used, int **offsets, char **pool) {
  std::free(*offsets);
  std::free(*pool);
  *offsets = nullptr;
  *pool = nullptr;
  *capacity = 0;
  *used = 0;
}

// Copies the text at offset into message, cut to VX_MAX_ERRMSG_LENGTH bytes.
void copy_text(char *message, const char *pool, int used, int offset) {
  message[0] = '\0';
  if (pool == nullptr || offset < 0 || offset >= used) return;
  const char *text = pool + offset;
  size_t limit = static_cast<size_t>(used - offset);
  if (limit > VX_MAX_ERRMSG_LENGTH - 1) limit = VX_MAX_ERRMSG_LENGTH - 1;
  size_t n = strnlen(text, limit);
  std::memcpy(message, text, n);
  message[n] = '\0';
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Parses the code written between an entry's brace and its comma.
// Returns false when it is not a decimal number.
bool parse_code(const char *begin, const char *end, long *code) {
  while (begin < end && is_space(*begin)) begin++;
  while (end > begin && is_space(end[-1])) end--;
  if (begin == end) return false;
  bool negative = false;
  if (*begin == '-' || *begin == '+') {
    negative = *begin == '-';
    begin++;
  }
  if (begin == end) return false;
  long value = 0;
  for (const char *p = begin; p < end; p++) {
    if (*p < '0' || *p > '9') return false;
    if (value < 1000000000L) value = value * 10 + (*p - '0');  // saturates far outside the range
  }
  *code = negative ? -value : value;
  return true;
}

// Places the entries of text (NUL-ended, writable) into the table. Each entry
// is '{' code ',' '"' text '"' ... '}'. Stops at the first malformed entry.
int parse_entries(char *text, int *offsets, char **pool, int *capacity, int *used) {
  int entries = 0;
  char *p = std::strchr(text, '{');
  while (p != nullptr && entries < VX_ERRMSG_SLOTS) {
    char *comma = std::strpbrk(p + 1, ",{}\"");
    if (comma == nullptr || *comma != ',') break;
    char *open = std::strpbrk(comma + 1, "\"{}");
    if (open == nullptr || *open != '"') break;
    char *close = std::strchr(open + 1, '"');
    if (close == nullptr) break;
    char *brace = std::strpbrk(close + 1, "{}");
    if (brace == nullptr || *brace != '}') break;
    long code = -1;
    if (!parse_code(p + 1, comma, &code)) break;
    entries++;
    if (code >= 0 && code < VX_ERRMSG_SLOTS) {
      *close = '\0';
      int rc = check_buf_len(pool, offsets, capacity, open + 1, used, static_cast<int>(code));
      *close = '"';
      if (rc != 0) return rc;
    }
    p = std::strchr(brace + 1, '{');
  }
  return 0;
}

// The table a NULL-environment query uses, built and freed per call.
struct temp_table_t {
  int capacity = 0;
  int used = 0;
  int *offsets = nullptr;
  char *pool = nullptr;
  ~temp_table_t() { free_table(&capacity, &used, &offsets, &pool); }
};

// Copies a model's recorded file error: line and text of the failing line.
void copy_file_error(const VXmodel *model, int *line, char *text) {
  if (model->file_err_text == nullptr) return;
  if (line != nullptr) *line = model->file_err_line;
  if (text != nullptr) {
    size_t n = strnlen(model->file_err_text, VX_MAX_ERRMSG_LENGTH - 1);
    std::memcpy(text, model->file_err_text, n);
    text[n] = '\0';
  }
}

}  // namespace

const char *vxi_builtin_error_text(int code) {
  for (const auto &e : kBuiltin) {
    if (e.code == code) return e.text;
  }
  return nullptr;
}

int check_buf_len(char **pool, int *offsets, int *capacity, const char *text, int *used, int code) {
  size_t len = std::strlen(text);
  if (len > static_cast<size_t>(INT_MAX - kPoolStep - 2 - *used)) return VXERR_OUT_OF_MEMORY;
  int n = *used + static_cast<int>(len) + 1;
  if (n + 1 >= *capacity) {
    int rc = CharRealloc(pool, static_cast<vx_count_t>(n + kPoolStep), kSource, __LINE__);
    if (rc != 0) return rc;
    *capacity = n + kPoolStep;
  }
  offsets[code] = *used;
  std::memcpy(*pool + *used, text, len + 1);
  *used = n;
  return 0;
}

int VXloadDefaultMessages(int *capacity, int *used, int *offsets, char **pool) {
  for (const auto &e : kBuiltin) {
    if (e.text == nullptr) continue;
    int rc = check_buf_len(pool, offsets, capacity, e.text, used, e.code);
    if (rc != 0) return rc;
  }
  return 0;
}

int VXreadMessageFile(const char *path, const struct stat *status, int *offsets, char **pool,
                      int *capacity, int *used) {
  if (path == nullptr || status == nullptr) return -1;
  if (!S_ISREG(status->st_mode) || status->st_size < 0 || status->st_size > kMaxFileSize) return -1;
  size_t size = static_cast<size_t>(status->st_size);
  char *buffer = nullptr;
  int rc = CharMalloc(&buffer, static_cast<vx_count_t>(size + 1), kSource, __LINE__);
  if (rc != 0) return rc;
  FILE *f = std::fopen(path, "rb");
  if (f == nullptr) {
    std::free(buffer);
    return -1;
  }
  size_t got = size > 0 ? std::fread(buffer, 1, size, f) : 0;
  buffer[got] = '\0';
  std::fclose(f);
  rc = parse_entries(buffer, offsets, pool, capacity, used);
  std::free(buffer);
  return rc;
}

int VXsetErrorMessages(int *capacity, int *used, int **offsets, char **pool, const char *path) {
  if (capacity == nullptr || used == nullptr || offsets == nullptr || pool == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  *capacity = 0;
  *used = 0;
  *offsets = nullptr;
  *pool = nullptr;
  int rc = IntMalloc(offsets, VX_ERRMSG_SLOTS, kSource, __LINE__);
  if (rc != 0) return rc;
  for (int i = 0; i < VX_ERRMSG_SLOTS; i++) (*offsets)[i] = -1;
  rc = CharMalloc(pool, kInitialPool, kSource, __LINE__);
  if (rc != 0) {
    free_table(capacity, used, offsets, pool);
    return rc;
  }
  *capacity = kInitialPool;

  rc = VXloadDefaultMessages(capacity, used, *offsets, pool);
  struct stat status;
  if (rc == 0 && path != nullptr && stat(path, &status) == 0) {
    int file_rc = VXreadMessageFile(path, &status, *offsets, pool, capacity, used);
    if (file_rc > 0) rc = file_rc;  // -1: the file could not be opened, keep the built-in texts
  }
  if (rc != 0) {
    free_table(capacity, used, offsets, pool);
    return rc;
  }
  if (*capacity - 1 > *used) {
    if (CharRealloc(pool, static_cast<vx_count_t>(*used + 1), kSource, __LINE__) == 0) {
      *capacity = *used + 1;
    }
  }
  return 0;
}

int VXsetErrorMessages(pVXenv env, const char *path) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int capacity = 0, used = 0;
  int *offsets = nullptr;
  char *pool = nullptr;
  int rc = VXsetErrorMessages(&capacity, &used, &offsets, &pool, path);
  if (rc != 0) return rc;
  std::free(env->errmsg_offsets);
  std::free(env->errmsg_pool);
  env->errmsg_pool = pool;
  env->errmsg_offsets = offsets;
  env->errmsg_used = used;
  env->errmsg_capacity = capacity;
  return 0;
}

int VXgetErrorMessage(pVXenv env, int code, char *message) {
  if (message == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (code != 0) {
    std::memcpy(message, kUnknown, sizeof kUnknown);
    if (code < 0 || code > kHighestQueryCode) return VXERR_INVALID_ERRORCODE;
  }
  message[0] = '\0';
  if (env != nullptr) {
    if (env->errmsg_offsets != nullptr)
      copy_text(message, env->errmsg_pool, env->errmsg_used, env->errmsg_offsets[code]);
    return 0;
  }
  temp_table_t t;
  int rc = VXsetErrorMessages(&t.capacity, &t.used, &t.offsets, &t.pool, "vxerr.txt");
  if (rc != 0) return rc;
  copy_text(message, t.pool, t.used, t.offsets[code]);
  return 0;
}

int VXgetFileError(pVXmodel model, int *line, char *text) {
  if (line != nullptr) *line = 0;
  if (text != nullptr) text[0] = '\0';
  if (model != nullptr) copy_file_error(model, line, text);
  return 0;
}
