// Release of the AMPL NL reader's model data.
#include "clib/io/nl_reader_data.h"

#include <cstdlib>

#include "clib/base/model.h"

void VXdeleteASLData(VXmodel *model) {
  if (model == nullptr) return;
  std::free(model->asl);
  model->asl = nullptr;
}
