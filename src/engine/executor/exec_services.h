// Services of the compiled-code executors that the tables and runtime
// helpers use: set queries, set allocation and the quasi-random seed.
#pragma once

#include <cstdint>

#include "engine/executor/set_alloc.h"
#include "engine/executor/set_queries.h"
#include "engine/tka_state.h"

// The seed of the quasi-random generator from a model value.
int32_t seedqrand_(double *seed);
