// The engine's one solver-library environment and small text helpers of the
// solve driver and its reports.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Replaces the solver environment (1 when a new one was made, 0 when the
// library refused; the model handle is always cleared).
int32_t createvarno_(tka_type *l);
// Copies kin (up to its NUL, at most 799 characters) into kout without
// leading and trailing blanks, upper case when lshift; NUL-terminated.
void stripblanks_(const char *kin, char *kout, logical32 *lshift);
// Length of an 800-character field without its trailing blanks.
int32_t strlen_(const char *kstr);
// Reports the first failing setting of a batch as error 191 with the routine
// named in kfnerr; lerror marks that the batch already reported one.
void paramerror_(int32_t *h, tka_type *l, int32_t *nerr, logical32 *lerror);
// Upper case of one character (a-z only).
char shiftk_(char kch);
char kshft_(char kch);
