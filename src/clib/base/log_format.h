// Trace writers of the solver library beside the model and environment log
// functions: the model log with the worker's thread tag, and the tracing
// writers into a caller's buffer, standard output and open files. A level
// or flag of 0 prints nothing; each returns the length of the message.
#pragma once

#include <cstddef>
#include <cstdio>

#include "varno/base.h"

// Model log, the line tagged "%cThread%02d: " with the worker's number.
int VXlogmodtid(pVXmodel model, int level, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// "Thread%02d:%s" into buf of size bytes (always terminated, cut to fit).
int VXdsprintf(char *buf, size_t size, int flag, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
// Standard output; flag bit 4 waits for a key after " <Enter>".
int VXdprintf(int flag, const char *format, ...) __attribute__((format(printf, 2, 3)));
// "\nThread%02d:%s" to an open file, flushed.
int VXdfprintf(FILE *file, int flag, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// One time-stamped line "VXdebug|..." to an open file, flushed.
int VXprintlog(FILE *file, int flag, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// Stand-in for a missing MOSEK entry point: does nothing, returns 0.
int MSK_vararg(...);
