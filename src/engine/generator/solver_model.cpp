// The engine's solver-library model: replacing it by a new, empty model
// with the engine's log callback.
#include "engine/generator/solver_model.h"

#include <cstring>
#include <string>

#include "engine/tka_routines.h"
#include "varno.h"

namespace {
// Library log lines go to the engine's output unit.
void engine_log(pVXmodel, char *line, void *user) {
  tka_type *l = static_cast<tka_type *>(user);
  if (l == nullptr || line == nullptr) return;
  std::string s(line);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  tka_puts(l, &l->lout, s.c_str());
}
}  // namespace

int32_t createmodel_(tka_type *l) {
  if (l->lapimod != 0) {
    pVXmodel old = reinterpret_cast<pVXmodel>(l->lapimod);
    int rc = VXdeleteModel(&old);
    if (rc != 0) {
      l->ierr[1] = rc;
      return 3;
    }
    l->lapimod = 0;
  }
  int err = 0;
  if (l->lapienv == 0) {
    // The environment is made with the first model that needs it.
    pVXenv env = VXcreateEnv(&err);
    if (env == nullptr || err != 0) return 1;
    l->lapienv = reinterpret_cast<int64_t>(env);
  }
  pVXmodel m = VXcreateModel(reinterpret_cast<pVXenv>(l->lapienv), &err);
  if (m == nullptr || err != 0) return 1;
  l->lapimod = reinterpret_cast<int64_t>(m);
  int rc = VXsetModelLogfunc(m, engine_log, l);
  if (rc != 0) {
    l->ierr[1] = rc;
    tka_set_text800(l->kfnerr, "VXsetModelLogfunc", -1);
    return 2;
  }
  return 0;
}
