// The optimize call by model class and the checks around a solve: model
// class from the library's model type, K-best continuation, FORCEB values.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Optimizes model *npmod by the route of its class; status into *nstatus.
int32_t flsoptimize2_(int32_t *h, tka_type *l, int64_t *npmod, int32_t *nsolver, int32_t *nstatus);
// Model class from the library's model type (quadratic models only).
int32_t checkforsocpandqpandnlp_(tka_type *l);
// True when every variable of the library model is binary or integer.
logical32 ispure_(tka_type *l, int32_t *nerr);
// True when a further K-best or alternate solution may be asked for.
logical32 kbestsolok_(tka_type *l);
// FORCEB check of the variables that are neither fixed nor passed.
logical32 checkvarvalues_(int32_t *h, tka_type *l);
// Stored multiple solutions: values of one scalar variable, objectives.
logical32 getmultimiptradeoffs_(int32_t *h, tka_type *l, const char *ktname, double *dvals);
void getmultimipobjvals_(int32_t *h, tka_type *l, double *dvals);
