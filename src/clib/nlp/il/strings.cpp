// String table of an instruction list: strings pushed by instruction code
// evaluate to their rank among the distinct texts in byte order.
#include "clib/nlp/il/strings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "varno.h"

namespace {

bool model_loaded(const VXmodel *m) { return m->n_vars > 0 || m->n_cons > 0; }

bool has_table(const instruction_list_t *il) {
  return il != nullptr && (il->strings.entries != nullptr || il->strings.values != nullptr);
}

void empty_table(string_table_t *t, bool keep_values) {
  if (t->entries != nullptr)
    for (int i = 0; i < t->capacity; ++i) std::free(t->entries[i].text);
  std::free(t->entries);
  t->entries = nullptr;
  if (!keep_values) {
    std::free(t->values);
    std::free(t->ints);
    t->values = nullptr;
    t->ints = nullptr;
    t->count = 0;
    t->capacity = 0;
  }
}

int resize_table(string_table_t *t, int cap) {
  if (cap < 1) cap = 1;
  auto *e = static_cast<string_entry_t *>(std::realloc(t->entries, sizeof(string_entry_t) * cap));
  if (e == nullptr) return VXERR_OUT_OF_MEMORY;
  t->entries = e;
  if (cap > t->capacity)
    std::memset(e + t->capacity, 0, sizeof(string_entry_t) * (cap - std::max(t->capacity, 0)));
  auto *v = static_cast<double *>(std::realloc(t->values, sizeof(double) * cap));
  if (v == nullptr) return VXERR_OUT_OF_MEMORY;
  t->values = v;
  auto *p = static_cast<int *>(std::realloc(t->ints, sizeof(int) * cap));
  if (p == nullptr) return VXERR_OUT_OF_MEMORY;
  t->ints = p;
  t->capacity = cap;
  return 0;
}

// Copy of text into a buffer of the model's string limit; 2061 for an empty
// or too long text.
int copy_text(const VXmodel *m, const char *text, char **out) {
  const int lim = m->string_lenlmt;
  const size_t n = std::strlen(text);
  if (n == 0 || (long)n > lim) return VXERR_STRING_LENGTH_LIMIT;
  *out = static_cast<char *>(std::calloc(lim + 1, 1));
  if (*out == nullptr) return VXERR_OUT_OF_MEMORY;
  std::memcpy(*out, text, n);
  return 0;
}

int byte_compare(const string_entry_t &a, const string_entry_t &b) {
  return std::strcmp(a.text, b.text);  // strcmp compares bytes as unsigned char
}

// Sorts the entries and fills ranks and sorted places.
int build(string_table_t *t) {
  std::stable_sort(t->entries, t->entries + t->count,
                   [](const string_entry_t &a, const string_entry_t &b) { return byte_compare(a, b) < 0; });
  int r = 1;
  for (int p = 0; p < t->count; ++p) {
    if (p > 0) {
      const int c = byte_compare(t->entries[p], t->entries[p - 1]);
      if (c < 0) return VXERR_INTERNAL_ERROR;
      if (c > 0) ++r;
    }
    const int idx = t->entries[p].index;
    t->values[idx] = r;
    t->ints[idx] = p;
  }
  return 0;
}

int ensure_list(VXmodel *m) { return m->ilist == nullptr ? VXallocateInstruction(m) : 0; }

int built_guard(const VXmodel *m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->string_mode != 1) return VXERR_STRING_NOT_LOADED;
  return 0;
}

}  // namespace

int VXloadStringData(pVXmodel m, int n, char **texts) {
  if (m == nullptr || texts == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model_loaded(m)) return VXERR_MODEL_ALREADY_LOADED;
  if (m->string_mode != 0) return VXERR_STRING_ALREADY_LOADED;
  if (n < 0) return VXERR_INST_MISS_ELEMENTS;
  int rc = ensure_list(m);
  if (rc) return rc;
  string_table_t *t = &m->ilist->strings;
  empty_table(t, false);
  if (n == 0) {
    m->string_mode = 1;
    return 0;
  }
  rc = resize_table(t, n);
  if (rc) return rc;
  // The count follows the texts accepted, so that a failure leaves a table
  // whose every counted entry has its text.
  for (int i = 0; i < n; ++i) {
    if (texts[i] == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
    rc = copy_text(m, texts[i], &t->entries[i].text);
    if (rc) return rc;
    t->entries[i].index = i;
    t->count = i + 1;
  }
  rc = build(t);
  if (rc) return rc;
  m->string_mode = 1;
  return 0;
}

int VXloadString(pVXmodel m, const char *text) {
  if (m == nullptr || text == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model_loaded(m)) return VXERR_MODEL_ALREADY_LOADED;
  if (m->string_mode == 1) return VXERR_STRING_ALREADY_LOADED;
  int rc = ensure_list(m);
  if (rc) return rc;
  string_table_t *t = &m->ilist->strings;
  if (t->capacity <= 0) {
    rc = resize_table(t, 1);
    t->count = 0;
  } else if (t->count + 2 >= t->capacity) {
    rc = resize_table(t, 2 * t->capacity);
  }
  if (rc) return rc;
  char *copy = nullptr;
  rc = copy_text(m, text, &copy);
  if (rc) return rc;
  t->entries[t->count].text = copy;
  t->entries[t->count].index = t->count;
  t->count++;
  m->string_mode = -1;
  return 0;
}

int VXbuildStringData(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model_loaded(m)) return VXERR_MODEL_ALREADY_LOADED;
  if (m->string_mode == 1) return VXERR_STRING_ALREADY_LOADED;
  if (!has_table(m->ilist) || m->ilist->strings.count == 0) return 0;
  string_table_t *t = &m->ilist->strings;
  int rc = build(t);
  if (rc) return rc;
  m->string_mode = 1;
  return 0;
}

int VXgetStringValue(pVXmodel m, int index, double *value) {
  if (m == nullptr || value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->string_mode != 1 || !has_table(m->ilist)) return VXERR_STRING_NOT_LOADED;
  const string_table_t *t = &m->ilist->strings;
  if (index < 0 || index >= t->count) return VXERR_INFO_NOT_AVAILABLE;
  *value = t->values[index];
  return 0;
}

int VXdeleteStringData(pVXmodel m) {
  int rc = built_guard(m);
  if (rc) return rc;
  if (!has_table(m->ilist)) return 0;
  empty_table(&m->ilist->strings, true);
  return 0;
}

int VXdeleteString(pVXmodel m) {
  int rc = built_guard(m);
  if (rc) return rc;
  if (m->ilist != nullptr) empty_table(&m->ilist->strings, false);
  m->string_mode = 0;
  return 0;
}

int VXloadStrVal(VXmodel *m, int n, const double *values, const int *positions,
                 const string_entry_t *entries) {
  if (n <= 0) return 0;
  if (m == nullptr || values == nullptr || positions == nullptr || entries == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  int rc = ensure_list(m);
  if (rc) return rc;
  string_table_t *t = &m->ilist->strings;
  empty_table(t, false);
  rc = resize_table(t, n);
  if (rc) return rc;
  std::memcpy(t->values, values, sizeof(double) * n);
  std::memcpy(t->ints, positions, sizeof(int) * n);
  const int lim = m->string_lenlmt > 0 ? m->string_lenlmt : 0;
  for (int i = 0; i < n; ++i) {
    t->entries[i].index = entries[i].index;
    t->entries[i].text = static_cast<char *>(std::calloc(lim + 1, 1));
    if (t->entries[i].text == nullptr) return VXERR_OUT_OF_MEMORY;
    if (entries[i].text != nullptr) std::strncpy(t->entries[i].text, entries[i].text, lim);
    t->count = i + 1;
  }
  m->string_mode = 1;
  return 0;
}

int DecideStrStk(int a, int b, int op) {
  if (a == 0 && b == 0) return 0;
  if (a == 1 && b == 1 &&
      (op == EP_EQUAL || op == EP_NOT_EQUAL || op == EP_LTOREQ || op == EP_GTOREQ ||
       op == EP_LTHAN || op == EP_GTHAN))
    return 0;
  return -1;
}
