// Integer view of a model.
#include "bnb/c/ipdata.h"

#include "clib/base/model.h"

int ipdata_count_ints(VXmodel *model) {
  if (model == nullptr || model->status != VXI_MODEL_LOADED) return -1;
  if (model->var_type == nullptr) return 0;
  int k = 0;
  for (int j = 0; j < model->n_vars; j++)
    if (model->var_type[j] != 'C') k++;
  return k;
}
