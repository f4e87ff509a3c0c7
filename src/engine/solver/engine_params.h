// Translation of the engine's SET parameters into solver-library parameters
// before every solve, as one ordered list of settings.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/tka_state.h"

// One step of the translation: a parameter setting on the environment, the
// model or both, or one of the steps that set several parameters at once.
struct engine_param_setting {
  enum Kind : int8_t {
    kBoth,        // environment, then model
    kModel,       // model only
    kEnv,         // environment only
    kStoc,        // stochastic parameter of the model
    kRunLimits,   // the iteration and time limits (their own batch)
    kXSolver,     // load an outside solver library: id = library type
    kPrintLevel,  // the solver log's print levels
  };
  Kind kind;
  int32_t id;
  bool real;
  int32_t ival;
  double dval;
  const char *file;  // kXSolver: library file (blank-padded or terminated)
};

// The settings passparamstoapi_ makes, in order, for the current state.
std::vector<engine_param_setting> engineparamsettings_(tka_type *l);
// Single mappings of the table, for the reports and the tests.
int32_t mipprelevel_(int32_t prblvl);
int32_t cutlevelmask_(const tka_type *l);
int32_t localsearches_(const tka_type *l);
