// The executors' error record and the pending errors that ride with values:
// an error met while computing one operand is stored in a per-run table and
// the stack cell carries its number until the value is needed.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Details of an executor error; the code itself travels in the caller's nerr.
struct tka_err {
  int32_t ierr[4];
  double derr[5];
  char kerrtxt[TKA_TEXT800];  // blank-padded
  char kfnerr[TKA_TEXT800];   // blank-padded
};

// Zeros the numbers and blanks both texts.
void clearerr_(tka_err *e);
// Copies the engine state's error members into e.
void lerrtoeerr_(int32_t *h, tka_type *l, tka_err *e);
// Copies e into the engine state's error members.
void eerrtolerr_(int32_t *h, tka_type *l, tka_err *e);
// Copies into the engine state only what e holds: non-zero numbers and
// texts that are not all blank.
void eerrtolerrconditional_(int32_t *h, tka_type *l, tka_err *e);

// Numeric evaluator (engine heap blocks): records the current error of the
// engine state as pending error of cell nsp; 1 recorded, 0 a block failed
// to grow (the records so far stay intact).
int32_t recordpenderr2_(int32_t *h, tka_type *l, int32_t *nerrcode, int32_t *ihpenderrs, int32_t *ihpenderrsd,
                        int32_t *npenderrs, int32_t *mxpenderrs, int32_t *nstackpenderr, int32_t *nsp,
                        int32_t *nfixed);
// Restores the pending error carried by cell nsp into nerrcode, the engine
// state (ierr, derr, nlastmark) and nfixed.
void unpackpenderr_(int32_t *h, tka_type *l, int32_t *nerrcode, int32_t *ihpenderrs, int32_t *ihpenderrsd,
                    int32_t *nstackpenderr, int32_t *nsp, int32_t *nfixed);
// Procedural executor (C-memory blocks): as recordpenderr2_ with the details
// from e and nlastmark.
int32_t recordpenderr3_(int32_t *h, tka_type *l, tka_err *e, int32_t *nlastmark, int32_t *nerrcode,
                        int64_t *ihpenderrs, int64_t *ihpenderrsd, int32_t *npenderrs, int32_t *mxpenderrs,
                        int32_t *nstackpenderr, int32_t *nsp, int32_t *nfixed);
// As unpackpenderr_, restoring into e and nlastmark.
void unpackpenderr3_(int32_t *h, tka_type *l, tka_err *e, int32_t *nlastmark, int32_t *nerrcode,
                     int64_t *ihpenderrs, int64_t *ihpenderrsd, int32_t *nstackpenderr, int32_t *nsp,
                     int32_t *nfixed);
