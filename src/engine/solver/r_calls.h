// Wrappers of the R link.  This platform has no R: every wrapper returns 7
// (a failed call) and the delete does nothing.
#pragma once

#include <cstdint>

int32_t _RTESKAINIT(int64_t *mod, int64_t *obj);
int32_t _RTESKAGETOBJECTDIMENSIONS(int64_t *mod, int64_t *obj, const char *name, int32_t *ndim,
                                   int32_t *dims, int32_t *nlen);
int32_t _RTESKAGETNUMERICOBJECT(int64_t *mod, int64_t *obj, const char *name, int32_t *nlen,
                                double *values);
int32_t _RTESKAGETTEXTOBJECTSIZE(int64_t *mod, int64_t *obj, const char *name, int32_t *nstrings,
                                 int32_t *nchars);
int32_t _RTESKAGETTEXTOBJECT(int64_t *mod, int64_t *obj, const char *name, int32_t *nstrings,
                             int32_t *ptrs, int32_t *nchars, char *chars);
int32_t _RTESKAPUTNUMERICOBJECT(int64_t *mod, int64_t *obj, const char *name, int32_t *ndims,
                                const int32_t *dims, int32_t *count, const double *values);
int32_t _RTESKAPUTSTRINGS(int64_t *mod, int64_t *obj, const char *name, int32_t *jcols,
                          int32_t *jrows, const char *names);
int32_t _RTESKAQUERY(int64_t *mod, int64_t *obj, const char *command);
void _RTESKADELETE(int64_t *mod, int64_t *obj);
int32_t _RTESKAGETNAREAL(int64_t *mod, int64_t *obj, double *na);
int32_t _RTESKAGETLASTERROR(int64_t *mod, int64_t *obj, int32_t *len, char *message);
