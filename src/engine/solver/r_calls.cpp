// R link wrappers: inactive on this platform (see the header).
#include "engine/solver/r_calls.h"

namespace {
constexpr int32_t kNoR = 7;
}

int32_t _RTESKAINIT(int64_t *mod, int64_t *obj) {
  (void)mod, (void)obj;
  return kNoR;
}
int32_t _RTESKAGETOBJECTDIMENSIONS(int64_t *mod, int64_t *obj, const char *name, int32_t *ndim,
                                   int32_t *dims, int32_t *nlen) {
  (void)mod, (void)obj, (void)name, (void)ndim, (void)dims, (void)nlen;
  return kNoR;
}
int32_t _RTESKAGETNUMERICOBJECT(int64_t *mod, int64_t *obj, const char *name, int32_t *nlen,
                                double *values) {
  (void)mod, (void)obj, (void)name, (void)nlen, (void)values;
  return kNoR;
}
int32_t _RTESKAGETTEXTOBJECTSIZE(int64_t *mod, int64_t *obj, const char *name, int32_t *nstrings,
                                 int32_t *nchars) {
  (void)mod, (void)obj, (void)name, (void)nstrings, (void)nchars;
  return kNoR;
}
int32_t _RTESKAGETTEXTOBJECT(int64_t *mod, int64_t *obj, const char *name, int32_t *nstrings,
                             int32_t *ptrs, int32_t *nchars, char *chars) {
  (void)mod, (void)obj, (void)name, (void)nstrings, (void)ptrs, (void)nchars, (void)chars;
  return kNoR;
}
int32_t _RTESKAPUTNUMERICOBJECT(int64_t *mod, int64_t *obj, const char *name, int32_t *ndims,
                                const int32_t *dims, int32_t *count, const double *values) {
  (void)mod, (void)obj, (void)name, (void)ndims, (void)dims, (void)count, (void)values;
  return kNoR;
}
int32_t _RTESKAPUTSTRINGS(int64_t *mod, int64_t *obj, const char *name, int32_t *jcols,
                          int32_t *jrows, const char *names) {
  (void)mod, (void)obj, (void)name, (void)jcols, (void)jrows, (void)names;
  return kNoR;
}
int32_t _RTESKAQUERY(int64_t *mod, int64_t *obj, const char *command) {
  (void)mod, (void)obj, (void)command;
  return kNoR;
}
void _RTESKADELETE(int64_t *mod, int64_t *obj) { (void)mod, (void)obj; }
int32_t _RTESKAGETNAREAL(int64_t *mod, int64_t *obj, double *na) {
  (void)mod, (void)obj, (void)na;
  return kNoR;
}
int32_t _RTESKAGETLASTERROR(int64_t *mod, int64_t *obj, int32_t *len, char *message) {
  (void)mod, (void)obj, (void)len, (void)message;
  return kNoR;
}
