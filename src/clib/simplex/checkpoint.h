// The solver checkpoint polled by every long-running routine: time limit on
// the wall clock, the progress callback at most once per callback interval
// of processor time, the insertion callbacks during a MIP solve, and the
// interrupt flag.
#pragma once

#include "clib/base/timer.h"

struct VXmodel;

// Location code of the optimize entry and of the checkpoints outside a
// solver loop (the progress call is skipped there during a MIP solve).
#define VXI_LOC_OUTSIDE_LOOP 11

// Solution-insertion callback: writes a candidate point (n values) and
// returns non-zero when it offers one; bound = sense x incumbent objective.
typedef int (*vxi_ins_sol_cb_t)(VXmodel *model, void *user_data, double *x, double bound);
// Objective-insertion callback: writes an objective value and a second
// value and returns non-zero when it offers them.
typedef int (*vxi_ins_obj_cb_t)(VXmodel *model, void *user_data, double *obj, double *aux);

// 0 go on; 1 time limit reached; negative: stop requested (the progress
// callback's -|result|, or -1 for the interrupt flag). A negative time
// limit (or NaN) means no limit.
int timelapsed(VXmodel *model, lt_time_t start, int location, int force, double tlim);
// Older form: progress callback only, no second function, no insertion.
int timelapsed0(VXmodel *model, lt_time_t start, int location, int force, double tlim);

// Per-model state of the checkpoint. The MIP solve entries set the
// MIP-in-progress mark; the model's deletion releases the state.
void vxi_set_mip_in_progress(VXmodel *model, int on);
int vxi_mip_in_progress(const VXmodel *model);
// Releases the checkpoint state of a model (candidate buffer included).
void vxi_checkpoint_release(VXmodel *model);
// Processor time of the model's last progress call.
lt_time_t vxi_last_callback_time(const VXmodel *model);
