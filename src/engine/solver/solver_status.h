// The solver status block (nstatus/dstatus of tka_type) and the mapping of
// the solver library's status of the last solve to the engine's status.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Engine status for a library status: 2 and 7 are optimal, 13 and 14 unknown,
// 12 of a continuous nonlinear local or multistart solve locally infeasible,
// optimal without an objective row feasible.
int32_t mapmodelstatus_(const tka_type *l, int32_t status);
// Best bound of the last solve (minus fpmax when the route has none).
void getobjbound_(tka_type *l, double *dbound);
// Forwards the status block to the host's progress hook.
void nwatsup_(tka_type *l, logical32 *lforce);
// True when the last solve's status is feasible, optimal, local optimal,
// unbounded or cutoff.
logical32 modelisfeasible_(tka_type *l);
