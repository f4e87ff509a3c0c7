// The solver log (console or file) that receives the solver library's
// progress lines, and the solver parameter file written before each solve.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Opens the console log (name CON) or a file log; 0 success, 1 the file
// cannot be opened or the name is empty (kfnerr = the name), 2 the library
// refused the log callbacks (error 191 data set).
int32_t opensolverlog_(tka_type *l, const char *klogfile, logical32 *lappend,
                       logical32 *lpersist);
// Installs the log callback on the model and environment when a log is
// open, removes it otherwise; 1 on a library failure.
int32_t solverlogcallb_(tka_type *l);
// The log function registered with the solver library (user data: l).
void teskcallbacksolverlog_(struct VXmodel *nmod, char *ntext, void *l);
// Same for the environment's log.
void teskcallbacksolverlogenv_(struct VXenv *nenv, char *ntext, void *l);
// Print levels of the current solver-library model: SOLVLG on the parameter
// of the solve route when a log is open, 0 otherwise.
void setsolverlogprintlevel_(tka_type *l);
// Copies a terminated library text into an 800-character blank-padded field.
void convertapistring_(const char *ktextapi, char *ktextlng);
// Command form of opening a persistent log (name from the command line).
void dosolverlog_(int32_t *h, tka_type *l, logical32 *lappend);
// Empties the file of an open log.
void erasesolverlog_(tka_type *l);
// Copies len characters from the address ntext into ktext.
void ptr_to_string_(int64_t *ntext, int32_t *len, char *ktext);
