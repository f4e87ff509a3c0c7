// Growable, always zero-terminated text (StringBuffer) and constant tables
// of option names with descriptions searched by name (kvopt_list_t).
#pragma once

struct StringBuffer {
  char *text;    // capacity + 1 bytes after any growth; NULL after a failure
  int capacity;
  int length;
};

struct kvopt_list_t {
  const char *name;   // NULL ends the list
  const char *value;
};

StringBuffer *StringBuffer_new(const char *text);
void StringBuffer_delete(StringBuffer *sb);
// Frees the buffer and returns its text, which the caller then owns.
char *StringBuffer_deleteGet(StringBuffer *sb);
int StringBuffer_len(const StringBuffer *sb);
// Grows the capacity when needed is not below it: twice the old capacity,
// plus needed when that is still too small.
void StringBuffer_makeRoom(StringBuffer *sb, int needed);
void StringBuffer_addChar(StringBuffer *sb, char c);
void StringBuffer_set(StringBuffer *sb, const char *text);
void StringBuffer_addN(StringBuffer *sb, const char *text, int n);
void StringBuffer_add(StringBuffer *sb, const char *text);
void StringBuffer_prepend(StringBuffer *sb, const char *text);
void StringBuffer_addAll(StringBuffer *sb, int count, ...);
void StringBuffer_printf(StringBuffer *sb, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
void StringBuffer_addPrintf(StringBuffer *sb, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
char *StringBuffer_getCopy(const StringBuffer *sb);
const char *StringBuffer_getRef(const StringBuffer *sb);
// Hands the text to the caller and gives the buffer a fresh empty text.
char *StringBuffer_getBuffer(StringBuffer *sb);
void StringBuffer_prune(StringBuffer *sb);

const char *kvopt_find(const char *name, const kvopt_list_t *list);
int kvopt_count(const kvopt_list_t *list);
