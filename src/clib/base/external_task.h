// Outside-task route of the optimize dispatcher: building a model's task
// in the installed outside solver, solving it and reading the solution
// back; the barrier entry and the conic and convexity entries above it.
#pragma once

#include "varno.h"

// Record given by the callers of a task set-up and solve: the caller number
// shown in the set-up message and the stop indicator written by the
// progress function (0; 1 after the time limit; -1 after a stop request).
struct vxi_task_call_t {
  int caller;
  int stop;
};

// Creates the model's outside task and loads its data, parameters, variable
// types, callbacks and log function; an existing task is kept. 0 or the
// failing relay's code.
int setup_external_task(pVXmodel model, vxi_task_call_t *caller);
// Pushes the model's solver parameters to its task; returns the number of
// settings that failed (informational only).
int setup_external_params(pVXmodel model, int nDiscrete);
// Solves the model through the outside solver named by
// VX_IPARAM_SPLEX_USE_EXTERNAL with method nMethod and reads the solution
// into the model's solution record. 2084 when no matching relay table is
// installed (after trying to load the default library once).
int optimizeExternalTask(pVXmodel model, int nMethod);
// Outside solver of a model's MIP solves: VX_IPARAM_MIP_XSOLVER when set,
// else VX_IPARAM_SPLEX_USE_EXTERNAL; 0 when that solver has no MIP solver.
int vxi_mip_vendor(pVXmodel model);
// The relayed MIP step: sets up the outside model (caller 1), runs its
// solveMIP and stores the MIP items in the model's MIP solution record.
// 2083 when the outside solver has no MIP solver; else solveMIP's result.
int vxi_relay_solve_mip(pVXmodel model);
// Log function given to a task of the MOSEK binding.
void MSK_ExternalSolver_log(pVXmodel model, const char *text);
// Progress function given to a task of the MOSEK binding; returns the
// checkpoint's value and records a stop in the caller record.
int MSK_ExternalSolvercbfunc(pVXmodel model, int location, vxi_task_call_t *caller);

// Barrier solve: the outside task for outside solvers 2, 8, 9 and 16, else
// the MOSEK binding.
int BarrierOptimizer(pVXmodel model, int printLevel, int preLevel);
// 1 when a barrier result may be polished by the NLP solver.
int is_convex_cone_model(pVXmodel model);
