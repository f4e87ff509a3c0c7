// Instruction-list life cycle.
#include "clib/nlp/instruction_list.h"

#include <cstdlib>

#include "clib/base/model.h"

void VXdeleteInstruction(instruction_list_t **ilist) {
  if (ilist == nullptr || *ilist == nullptr) return;
  std::free(*ilist);
  *ilist = nullptr;
}

void VXdeleteJacobian(VXmodel *model) {
  // The model holds no Jacobian structure until the derivative code lands.
  (void)model;
}
