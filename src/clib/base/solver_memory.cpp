// Release of a model's solver work data.
#include "clib/base/model.h"
#include "clib/simplex/glp_storage.h"
#include "varno.h"

// Drops the simplex work record; the next solve starts from the basis kept
// in the solution record.
void VXfreeSolverMemory(pVXmodel model) {
  if (model == nullptr) return;
  if (model->glp != nullptr) {
    freeglp(model->glp);
    model->glp = nullptr;
  }
}
