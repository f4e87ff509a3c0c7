// Model record life cycle (minimal form; the model store completes it).
#include "clib/base/model.h"

#include <cstdlib>

pVXmodel VXcreateModel(pVXenv env, int *error) {
  if (env == nullptr) {
    if (error) *error = 2010;
    return nullptr;
  }
  auto *m = static_cast<VXmodel *>(std::calloc(1, sizeof(VXmodel)));
  if (m == nullptr) {
    if (error) *error = 2001;
    return nullptr;
  }
  m->env = env;
  m->status = 13;
  m->obj_sense = 1;
  if (error) *error = 0;
  return m;
}

int VXdeleteModel(pVXmodel *model) {
  if (model == nullptr || *model == nullptr) return 2010;
  std::free(*model);
  *model = nullptr;
  return 0;
}
