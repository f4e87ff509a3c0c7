// Release of the structured side data of a model.
#include "clib/nlp/cut_structures.h"

#include <cstdlib>

#include "clib/base/model.h"

static void free_slot(void **slot) {
  std::free(*slot);
  *slot = nullptr;
}

void VXdeleteBLTData(VXmodel *model) {
  if (model != nullptr) free_slot(&model->blt);
}

void VXdeleteTLTData(VXmodel *model) {
  if (model != nullptr) free_slot(&model->tlt);
}

void VXdeletePerspectiveCutsData(VXmodel *model) {
  if (model != nullptr) free_slot(&model->persp_cuts);
}

void VXdeleteConvexConeCutsData(VXmodel *model) {
  if (model != nullptr) free_slot(&model->ccone_cuts);
}
