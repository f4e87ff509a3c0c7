// The procedural executor: runs a stretch of compiled model code, in CALC
// mode for calculation sections and procedures, in symbolic mode for the
// structural analysis.
#pragma once

#include <cstdint>

#include "engine/executor/exec_errors.h"
#include "engine/tka_state.h"

// Runs code positions istrt..iend of the block ixinst held in iheap (the
// engine heap).  nerr 0 on success, else a positive executor code with the
// details in e; ihrwptr..ihccpsrx are row tables the caller frees.
void xecutes_p_(int32_t *h, tka_type *l, int32_t *iheap, int32_t *istrt, int32_t *iend, logical32 *lcalcmode,
                logical32 *notdfg, int32_t *numdef, int64_t *ncwork, int64_t *ncwrk2, int32_t *iobj,
                logical32 *warns, int32_t *ipass, double *dstack1, int32_t *irname, int64_t *ihrwptr,
                int64_t *ihrnmpt, int64_t *ihrtype, int64_t *ihframe, int64_t *ihfrmpt, int64_t *ihncptrs,
                int64_t *ihnclist, int64_t *ihblkrow, int64_t *ihstgrow, int64_t *ihccpsrx, int32_t *nlastmark,
                tka_err *e, int32_t *nerr);
// Adds ninc to the variable number of every variable-reference cell 1..nsp
// above the scalar variables: vector variables move when a set allocation
// adds variables.  Nothing happens when ninc or nsp is 0.
void updatevarindexstack_(tka_type *l, int32_t *nstackndex, const int32_t *nstacktype, int32_t nsp, int32_t ninc);
