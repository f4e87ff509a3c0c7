// Release of a model's solver work data.
#include "clib/base/solver_memory.h"

#include "clib/base/model.h"
#include "clib/base/modify_common.h"
#include "clib/base/relay.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/glp_storage.h"
#include "varno.h"

namespace {

void free_simplex(VXmodel *model) {
  if (model->glp != nullptr) {
    freeglp(model->glp);
    model->glp = nullptr;
  }
}

// The MOSEK task is released through the MOSEK connection; no connection
// is made by this build, so a task pointer left behind is only dropped.
void free_mosek(VXmodel *model) { model->msk_task = nullptr; }

// An outside solver's task is deleted through the environment's relay table.
void free_outside_task(VXmodel *model) { vxi_relay_drop_task(model); }

}  // namespace

void VXfreeLPSolverMemory(pVXmodel model) {
  if (model == nullptr) return;
  free_simplex(model);
  free_outside_task(model);
  free_mosek(model);
  VXfreePresolvMemory(model);
}

// Drops what the solves built; the next solve of the model starts from the
// basis kept in the solution record.
void VXfreeSolverMemory(pVXmodel model) {
  if (model == nullptr) return;
  free_simplex(model);
  free_outside_task(model);
  VXfreeRowMemory(model);
  VXfreeNLPSolverMemory(model);
  free_mosek(model);
  VXfreePresolvMemory(model);
}

int VXfreeSolutionMemory(pVXmodel model) {
  if (model == nullptr || model->sol == nullptr) return 0;
  return VXdeleteSolution(&model->sol);
}

int VXfreeMIPSolutionMemory(pVXmodel model) {
  if (model == nullptr || model->mipsol == nullptr) return 0;
  return VXmipdeleteSolution(&model->mipsol);
}

int VXfreeGOPSolutionMemory(pVXmodel model) {
  if (model == nullptr || model->gopsol == nullptr) return 0;
  return VXgopdeleteSolution(&model->gopsol);
}
