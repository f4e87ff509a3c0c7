// Rules shared by the in-place modifications of a loaded model: the common
// tail that settles the integer solution and cached copies, the marking of
// stale solution records and statistics, the release of derived data, and
// the work block kept between additions (modify_common.cpp,
// modify_release.cpp).
#pragma once

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/relay.h"

// Common tail: flags bit 1 deletes the integer solution record, bit 2 sets
// its status to 12; both skipped on a branch-and-bound working model. The
// cached binary-expansion copy is deleted and the statistics record marked
// stale (unless a working-copy mark is set). Always 0.
int VXIapplyPostModifyCommonTasks(pVXmodel model, int flags);

// Releases of derived data (no-ops for data that does not exist yet).
void VXfreePresolvMemory(pVXmodel model);
void VXfreeRowMemory(pVXmodel model);
void VXfreeNLPSolverMemory(pVXmodel model);
// Packs the quadratic blocks: empty blocks dropped, terms packed in order.
void compressQC(pVXmodel model);

// Working-copy marks of the model's parameter blocks.
int vxi_cuts_in_solution(const VXmodel *model);
int vxi_work_mark(const VXmodel *model);
int vxi_iis_mark(const VXmodel *model);
int vxi_gop_mark(const VXmodel *model);
// 1 when any working-copy mark (simplex block marks and slots, global and
// IIS marks, instruction-code mark) is set.
int vxi_any_work_mark(const VXmodel *model);

// Clears the statistics record's current mark unless a working-copy mark is set.
void vxi_stats_stale(VXmodel *model);
// Marks the continuous solution stale: model status 14, basis status 14
// unless 13, solution status sol_status unless 13, method 0.
void vxi_sol_stale(VXmodel *model, int sol_status);
// Deletes the block-structure record unless the model is a working copy
// (cuts_in_solution or work_mark), and the IIS and IUS records unless
// iis_mark is set as well.
void vxi_drop_struct_records(VXmodel *model);
// Releases the presolved model and postsolve stack when either exists.
void vxi_free_presolve_if(VXmodel *model);
// Drops the outside copy together with the solver work data (rebuilt by
// the next solve), for changes that have no relay operation. Returns 0.
int vxi_relay_change(VXmodel *model);

// The installed relay table when the model has an outside task, else NULL.
xsolver_relay_t *vxi_task_relay(const VXmodel *model);

// Hands a change to the model's outside task: with the table's operation
// filled it is called as (model, task, args...) and its result returned;
// with the operation empty the task is deleted through the table (the next
// solve rebuilds it from the model) and 0 is returned. Without an outside
// task nothing happens and the result is 0.
template <typename Op, typename... Args>
int vxi_relay_forward(VXmodel *model, Op xsolver_relay_t::*op, Args... args) {
  if (model->xsolver_task == nullptr) return 0;
  xsolver_relay_t *r = vxi_task_relay(model);
  if (r != nullptr && r->*op != nullptr) return (r->*op)(model, model->xsolver_task, args...);
  vxi_relay_drop_task(model);
  return 0;
}

// Releases the solver work data but leaves an outside task attached: the
// outside copy has already taken the change.
void vxi_free_solver_keep_task(VXmodel *model);

// Work block of 3 x n ints shared by row addition and set changes: per
// column counts, member marks, touched list. All zero between calls.
int vxi_work_ready(VXmodel *model);
void vxi_work_free(VXmodel *model);

// Internal modifications.
// Priorities of listed variables; every index checked before any change.
int VXmodifyPriorities(pVXmodel model, int n, const int *idx, const int *prio);
// One coefficient through VXmodifyAj.
int VXmodifyAij(pVXmodel model, int iRow, int iVar, double dValue);

// Removes the cones (sets) whose entry in mark is nonzero; mark holds one
// int per cone (set). Cannot fail: the caller allocates the marks.
void vxi_delete_cones_marked(VXmodel *model, const int *mark);
void vxi_delete_sets_marked(VXmodel *model, const int *mark);

// Big-M linearization of the indicator constraints before a MIP solve, and
// its undoing after it; both return 0 when already in the requested state.
int VXIapplyIndic(pVXmodel model);
int VXIundoApplyIndic(pVXmodel model);
