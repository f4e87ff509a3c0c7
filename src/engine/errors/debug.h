// The DEBUG command and the @DEBUG statement: the model is generated
// afresh, solved when its status is not yet known to be infeasible or
// unbounded, and the solver library's irreducible infeasible (IIS) or
// unbounded (IUS) set is printed in the model's own names.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// latdebug true for @DEBUG, which generates and solves the submodels
// ixsubmods(1..nsubmods) (the whole model when nsubmods is 0); every
// failure is reported through the error catalogue.  MREGEN, LNRISE,
// SUBOUT, TERSEO, DBGLVL and lpersistsolverlog are left as found.
void dodebug_(int32_t *h, tka_type *l, logical32 *latdebug, int32_t *nsubmods, int32_t *ixsubmods);

// The part of DEBUG that follows a successful generation: status and quiet
// solve, the search and the report, the release of its work blocks and the
// removal of the progress callback (DBGLVL and the solver log are the
// caller's).  Needs the generated model loaded in lapimod.
void tka_debug_generated(int32_t *h, tka_type *l, logical32 *latdebug);

// A set found by the search: its kind, the search's code (0, or 2016,
// 2017, 2023 when it stopped early), the solver model's dimensions, the
// counts, and heap blocks of 0-based solver row and column indices, the
// bound type per column (-1 the lower bound, else the upper) and the
// column bounds (read by the report).
struct tka_debug_set {
  bool iis = true;
  int32_t code = 0;
  int32_t nvars = 0, ncons = 0;
  int32_t niisrows = 0, nsufrows = 0, niiscols = 0, nsufcols = 0;
  int32_t rows = 0, cols = 0, bounds = 0, lower = 0, upper = 0;
};
// Prints the report of a found set on the output unit (headings, rows,
// bounds or variables), with error 233 for a search stopped early and 263
// when nothing was found and the host asked for no interrupt.
void tka_debug_report(int32_t *h, tka_type *l, logical32 *latdebug, tka_debug_set *set);
// Releases the heap blocks of a set.
void tka_debug_release(tka_type *l, tka_debug_set *set);
