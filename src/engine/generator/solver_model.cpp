// The engine's solver-library model: replacing it by a new, empty model
// with the engine's log callback, and loading the generated names into it.
#include "engine/generator/solver_model.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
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

void loadnames_(int32_t *h, tka_type *l, int32_t *nset, int32_t *nerr) {
  *nerr = 0;
  // With RCMPSN 1 the solver library keeps its own generated names.
  if (*nset == 1) return;
  std::vector<std::string> rows, cols;
  try {
    for (int32_t pos = l->nfix + 1; pos <= l->numcon; ++pos) {
      int32_t r = tka_tab::iget(h, l, l->nrord, pos);
      if (r == l->nobj) continue;
      std::string name(800, ' ');
      int32_t len = 800;
      rdx2nh_(h, l, &r, name.data(), &len);
      rows.push_back(name.substr(0, size_t(std::clamp(len, 0, 800))));
    }
    for (int32_t j = 0; j < l->n; ++j) {
      int32_t v = j < l->nxplct ? tka_tab::iget(h, l, l->nvord, l->nfix + j + 1)
                                : l->nvar + j + 1 - l->nxplct;
      std::string name(800, ' ');
      int32_t len = 800;
      vdx2nh_(h, l, &v, name.data(), &len);
      cols.push_back(name.substr(0, size_t(std::clamp(len, 0, 800))));
    }
  } catch (...) {
    *nerr = 1;
    return;
  }
  std::vector<char *> rp, cp;
  for (auto &s : rows) rp.push_back(s.data());
  for (auto &s : cols) cp.push_back(s.data());
  int rc = _FVXLOADNAMEDATA(&l->lapimod, rp.empty() ? nullptr : rp.data(),
                            cp.empty() ? nullptr : cp.data());
  if (rc != 0) {
    l->ierr[1] = rc;
    *nerr = 2;
  }
}
