// Run limits, start points, branching priorities and the row block
// structure of the engine's solver-library model.  Scratch blocks are taken
// from the engine heap and released before each routine returns.
#include "engine/solver/solve_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/solver/solver_env.h"
#include "engine/solver/varno_calls.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"
#include "varno.h"

using tka_tab::kDouble;
using tka_tab::kInt;

namespace {
void name_routine(tka_type *l, const char *name) {
  std::memset(l->kfnerr, ' ', TKA_TEXT800);
  std::memcpy(l->kfnerr, name, std::strlen(name));
  l->kfnerr[TKA_TEXT800] = '\0';
}

void api_error(int32_t *h, tka_type *l, const char *routine, int32_t code) {
  l->ierr[1] = code;
  name_routine(l, routine);
  int32_t ic = 191;
  errmsh_(h, l, &ic);
}

// Heap scratch blocks released on every path.
struct Scratch {
  int32_t *h;
  tka_type *l;
  std::vector<int32_t> handles;
  int32_t take(int32_t type, int32_t n) {
    int32_t handle = 0;
    if (tka_tab::resize(h, l, type, &handle, std::max(n, 1)) != 0) {
      if (handle != 0) rlsblk_(l, &handle);
      return 0;
    }
    handles.push_back(handle);
    return handle;
  }
  ~Scratch() {
    for (int32_t &hd : handles) rlsblk_(l, &hd);
  }
};

// Engine variable of solver column j (1-based), 0 beyond the passed ones.
int32_t engine_var(int32_t *h, tka_type *l, int32_t j) {
  return j <= l->nxplct ? tka_tab::iget(h, l, l->nvord, l->nfix + j) : 0;
}

void trace_point(int32_t *h, tka_type *l, int32_t var, double value) {
  char name[TKA_TEXT800 + 1];
  int32_t len = std::min(l->iplinlen, int32_t(TKA_TEXT800));
  if (var > 0)
    vdx2nh_(h, l, &var, name, &len);
  else
    len = 0;
  std::string line = " PASSING POINT: " + std::string(name, size_t(std::max(len, 0))) + "   " +
                     tka_fmt_free(value);
  tka_puts(l, &l->lout, line.c_str());
}

// The full start vector of passpointtoapi_: current values, `rest` beyond
// the passed columns, 0 for a dummy row's column.
bool full_point(int32_t *h, tka_type *l, Scratch &s, int32_t *values) {
  *values = s.take(kDouble, l->n);
  if (*values == 0) return false;
  int32_t ncol = l->n - l->ndummyrow;
  for (int32_t j = 1; j <= ncol; ++j) {
    int32_t var = engine_var(h, l, j);
    double v = var > 0 ? tka_tab::dget(h, l, l->x, var) : l->dpstartp;
    tka_tab::dput(h, l, *values, j, v);
    if (l->lgtrac > 0) trace_point(h, l, var, v);
  }
  if (l->ndummyrow > 0) tka_tab::dput(h, l, *values, l->n, 0.0);
  return true;
}
}  // namespace

void passrunlimitstoapi_(tka_type *l, logical32 *ldebug) {
  int32_t *h = reinterpret_cast<int32_t *>(l->nheapaddr);
  const bool debug = tka_true(*ldebug);
  const int32_t lim = l->ipitrlim == 0 ? -1 : l->ipitrlim;
  const int32_t lim2 = lim == -1 ? gnmaxint : lim;
  int32_t t = -1;
  if (l->iptimlim > 0)
    t = std::max(int32_t(l->iptimlim - int64_t(std::trunc(clockgetruntime_(l)))), 1);
  logical32 failed = TKA_FALSE;
  name_routine(l, "VXsetParameter");
  auto check = [&](int32_t rc) { paramerror_(h, l, &rc, &failed); };
  auto model_int = [&](int32_t id, int32_t v) {
    check(_FVXSETMODELINTPARAMETER(&l->lapimod, &id, &v));
  };
  auto model_dou = [&](int32_t id, double v) {
    check(_FVXSETMODELDOUPARAMETER(&l->lapimod, &id, &v));
  };
  auto both_int = [&](int32_t id, int32_t v) {
    check(_FVXSETENVINTPARAMETER(&l->lapienv, &id, &v));
    model_int(id, v);
  };
  auto stoc_int = [&](int32_t id, int32_t v) {
    check(_FVXSETMODELSTOCINTPARAMETER(&l->lapimod, &id, &v));
  };
  auto stoc_dou = [&](int32_t id, double v) {
    check(_FVXSETMODELSTOCDOUPARAMETER(&l->lapimod, &id, &v));
  };
  model_int(VX_IPARAM_LP_ITRLMT, debug ? -1 : lim);
  model_dou(VX_DPARAM_MIP_ITRLIM, debug ? -1 : lim);
  model_int(VX_IPARAM_IPM_MAX_ITERATIONS, lim2);
  model_int(VX_IPARAM_NLP_ITRLMT, debug ? -1 : lim);
  stoc_int(VX_IPARAM_STOC_ITER_LIM, debug ? -1 : lim);
  if (debug) model_dou(VX_DPARAM_IIS_ITER_LIMIT, lim);
  both_int(VX_IPARAM_MIP_TIMLIM, debug ? -1 : t);
  both_int(VX_IPARAM_SOLVER_TIMLMT, debug ? -1 : t);
  both_int(VX_IPARAM_GOP_TIMLIM, debug ? -1 : t);
  if (debug) stoc_dou(VX_DPARAM_STOC_TIME_LIM, -1);
  both_int(VX_IPARAM_IIS_TIME_LIMIT, t);
  if (!debug) stoc_dou(VX_DPARAM_STOC_TIME_LIM, t);
}

int32_t startpointmode_(const tka_type *l) {
  int32_t mode = l->ipipstrt;
  if (mode == 9) mode = l->nint == 0 ? 7 : 8;
  if (mode <= 0 || mode > 8) return 0;
  if (l->nnl <= 0 && l->nint <= 0) return 0;
  return mode;
}

void ypasspointtoapi_(int32_t *h, tka_type *l, int32_t *nerr) {
  *nerr = 0;
  const int32_t mode = startpointmode_(l);
  if (mode == 0) return;
  Scratch s{h, l, {}};
  int32_t values = s.take(kDouble, l->n), index = s.take(kInt, l->n);
  if (values == 0 || index == 0) {
    *nerr = 1;
    return;
  }
  const bool integers_only = mode == 5 || mode == 6 || mode == 8;
  const bool truncate = mode == 4 || mode == 6 || mode == 8;
  int32_t count = 0;
  auto append = [&](double v, int32_t col) {
    ++count;
    tka_tab::dput(h, l, values, count, truncate ? std::trunc(v) : v);
    tka_tab::iput(h, l, index, count, col);
  };
  const int32_t ncol = l->n - l->ndummyrow;
  for (int32_t j = 1; j <= ncol; ++j) {
    int32_t var = engine_var(h, l, j);
    // Columns without an engine variable are not integer columns.
    if (integers_only && (var == 0 || tka_tab::iget(h, l, l->isinte, var) != 1)) continue;
    double v = var > 0 ? tka_tab::dget(h, l, l->x, var) : 0.0;
    append(v, j - 1);
    if (l->lgtrac > 0) trace_point(h, l, var, v);
  }
  if (l->ndummyrow > 0 && mode <= 4) append(0.0, l->n - 1);
  double *pv = tka_tab::dblk(h, l, values);
  int32_t *pi = tka_tab::iblk(h, l, index);
  int32_t rc = 0;
  const char *routine = "";
  switch (mode) {
    case 1:
      routine = "VXloadVarStartPoint";
      rc = _FVXLOADVARSTARTPOINT(&l->lapimod, pv);
      break;
    case 2:
      routine = "VXloadMIPVarStartPoint";
      rc = _FVXLOADMIPVARSTARTPOINT(&l->lapimod, pv);
      break;
    case 3:
    case 5:
      routine = "VXloadVarStartPointPartial";
      rc = _FVXLOADVARSTARTPOINTPARTIAL(&l->lapimod, &count, pi, pv);
      break;
    case 4:
    case 6: {
      routine = "VXloadMIPVarStartPointPartial";
      std::vector<int32_t> iv(size_t(std::max(count, 1)));
      for (int32_t k = 0; k < count; ++k)
        iv[size_t(k)] = int32_t(std::clamp(pv[k], -double(gnmaxint), double(gnmaxint)));
      rc = _FVXLOADMIPVARSTARTPOINTPARTIAL(&l->lapimod, &count, pi, iv.data());
      break;
    }
    default:
      routine = "VXloadPrimalStartPoint";
      rc = _FVXLOADPRIMALSTARTPOINT(&l->lapimod, &count, pi, pv);
      break;
  }
  if (rc != 0) api_error(h, l, routine, rc);
}

void passpointtoapi_(int32_t *h, tka_type *l, int32_t *nerr) {
  *nerr = 0;
  if (l->nnl <= 0 && l->nint <= 0) return;
  Scratch s{h, l, {}};
  int32_t values = 0;
  if (!full_point(h, l, s, &values)) {
    *nerr = 1;
    return;
  }
  _FVXLOADVARSTARTPOINT(&l->lapimod, tka_tab::dblk(h, l, values));
}

void xpasspointtoapi_(int32_t *h, tka_type *l, int32_t *nerr) {
  if (l->nint <= 0) return passpointtoapi_(h, l, nerr);
  *nerr = 0;
  Scratch s{h, l, {}};
  int32_t values = s.take(kInt, l->n), index = s.take(kInt, l->n);
  if (values == 0 || index == 0) {
    *nerr = 1;
    return;
  }
  int32_t count = 0;
  for (int32_t j = 1; j <= l->nxplct; ++j) {
    int32_t var = engine_var(h, l, j);
    if (var == 0 || tka_tab::iget(h, l, l->isinte, var) != 1) continue;
    double v = tka_tab::dget(h, l, l->x, var);
    v = std::trunc(std::clamp(v, -double(gnmaxint), double(gnmaxint)));
    ++count;
    tka_tab::iput(h, l, values, count, int32_t(v));
    tka_tab::iput(h, l, index, count, j - 1);
    if (l->lgtrac > 0) trace_point(h, l, var, v);
  }
  int32_t id = 63, flag = 63;
  _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &flag);
  _FVXLOADMIPVARSTARTPOINTPARTIAL(&l->lapimod, &count, tka_tab::iblk(h, l, index),
                                  tka_tab::iblk(h, l, values));
  _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &flag);
}

void passprioritiestoapi_(int32_t *h, tka_type *l, int32_t *nerr) {
  *nerr = 0;
  if (l->nprior <= 0) return;
  int32_t nvars = 0, ncons = 0, rc = 0;
  rc = _FVXGETDIMENSIONS(&l->lapimod, &nvars, &ncons, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr);
  if (rc != 0) {
    l->ierr[1] = rc;
    name_routine(l, "VXgetDimensions");
    *nerr = 2;
    return;
  }
  Scratch s{h, l, {}};
  int32_t prio = s.take(kInt, nvars);
  if (prio == 0) {
    *nerr = 1;
    return;
  }
  std::memset(tka_tab::iblk(h, l, prio), 0, sizeof(int32_t) * size_t(std::max(nvars, 1)));
  for (int32_t i = 1; i <= l->nprior; ++i) {
    int32_t var = tka_tab::iget(h, l, l->nhpriorvdx, i);
    int32_t value = tka_tab::iget(h, l, l->nhpriorval, i);
    int32_t p = var > 0 ? tka_tab::iget(h, l, l->nvdnvr, var) : 0;
    int32_t col = p - l->nfix;
    if (p > l->nfix && p <= l->nfix + l->nxplct && col <= nvars)
      tka_tab::iput(h, l, prio, col, value);
  }
  rc = _FVXLOADVARPRIORITIES(&l->lapimod, tka_tab::iblk(h, l, prio));
  if (rc != 0) {
    l->ierr[1] = rc;
    name_routine(l, "VXloadVarPriorities");
    *nerr = 2;
  }
}

void passblockstructuretoapi_(int32_t *h, tka_type *l, int32_t *nerr) {
  *nerr = 0;
  int32_t nvars = 0, ncons = 0;
  int32_t rc = _FVXGETDIMENSIONS(&l->lapimod, &nvars, &ncons, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr);
  if (rc != 0) {
    l->ierr[1] = rc;
    name_routine(l, "VXgetDimensions");
    *nerr = 2;
    return;
  }
  Scratch s{h, l, {}};
  int32_t rows = s.take(kInt, ncons + 1);
  if (rows == 0) {
    *nerr = 1;
    return;
  }
  std::memset(tka_tab::iblk(h, l, rows), 0, sizeof(int32_t) * size_t(ncons + 1));
  int32_t row = -1;
  l->nblocks = 0;
  if (l->nblkrow > 0) {
    for (int32_t pos = l->nfix + 1; pos <= l->numcon; ++pos) {
      int32_t erow = tka_tab::iget(h, l, l->nrord, pos);
      if (erow == l->nobj) continue;
      ++row;
      int32_t block = tka_tab::iget(h, l, l->ihblkrow, erow);
      if (row <= ncons) tka_tab::iput(h, l, rows, row + 1, block);
      l->nblocks = std::max(l->nblocks, block);
      if (l->lgtrac > 1) {
        char name[TKA_TEXT800 + 1];
        int32_t len = std::min(l->iplinlen, int32_t(TKA_TEXT800));
        rdx2nh_(h, l, &erow, name, &len);
        std::string line = " ASSIGN ROW: " + std::string(name, size_t(std::max(len, 0))) +
                           " TO BLOCK: " + std::to_string(block) +
                           " API ROW INDEX: " + std::to_string(row);
        tka_puts(l, &l->lout, line.c_str());
      }
    }
  }
  l->nblocks += 1;
  int32_t cols = s.take(kInt, nvars);
  if (cols == 0) {
    *nerr = 1;
    return;
  }
  std::memset(tka_tab::iblk(h, l, cols), 0, sizeof(int32_t) * size_t(std::max(nvars, 1)));
  int32_t type = VX_LINK_BLOCKS_FREE;
  rc = _FVXLOADBLOCKSTRUCTURE(&l->lapimod, &l->nblocks, tka_tab::iblk(h, l, rows),
                              tka_tab::iblk(h, l, cols), &type);
  if (rc != 0) {
    l->ierr[1] = rc;
    name_routine(l, "VXloadBlockStructure");
    *nerr = 2;
  }
}
