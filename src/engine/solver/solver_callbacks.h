// The callbacks the engine registers on its solver-library models: progress
// of the main solve and of generation, plain stop requests, and the
// iteration log line.  User data is always the engine state record.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

struct VXmodel;

int teskcallbackgen_(struct VXmodel *model, int location, void *l);
// Stop request only: the engine's interrupt state.
int teskcallbacksimple_(struct VXmodel *model, int location, void *l);
// Stop request of the concurrent race only.
int teskcallbacksimple2_(struct VXmodel *model, int location, void *l);
// Stop request from the host's interrupt flag.
int teskcallbackinterrupt_(struct VXmodel *model, int location, void *l);
// Writes one iteration log line at most every 10 seconds (or when forced).
void trace_line_(tka_type *l, logical32 *lforce);
// Thread number of the caller within a parallel region (0 outside one).
int32_t callbackthreadnum_();
