// External copy of the solver library (an older release, interface
// versions 9 to 14) as outside solver: the process-wide binding, one
// external environment per installing environment, and relays that call
// the external library's own functions of the same names.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/relay.h"
#include "clib/base/xsolver_lib.h"
#include "clib/common/xdll_conn.h"
#include "clib/common/xsolver_conn.h"

namespace {

// External functions this binding calls, in entry-slot order.
#define VXI_XVARNO_FUNCTIONS(X)                                                                 \
  X(VXcreateEnv) X(VXdeleteEnv) X(VXgetVersionInfo) X(VXsetEnvLogfunc) X(VXcreateModel)         \
  X(VXdeleteModel) X(VXsetModelLogfunc) X(VXsetCallback) X(VXloadLPData) X(VXmodifyLowerBounds) \
  X(VXmodifyUpperBounds) X(VXmodifyRHS) X(VXmodifyAj) X(VXdeleteAj) X(VXmodifyObjective)        \
  X(VXmodifyObjConstant) X(VXmodifyConstraintType) X(VXaddConstraints) X(VXaddVariables)        \
  X(VXdeleteConstraints) X(VXdeleteVariables) X(VXloadBasis) X(VXsetModelIntParameter)          \
  X(VXsetModelDouParameter) X(VXoptimize) X(VXgetInfo) X(VXdoBTRAN) X(VXdoFTRAN)                \
  X(VXsetEnvExitFunc) X(VXsolveMIP) X(VXloadVarType) X(VXloadMIPVarStartPoint)                  \
  X(VXgetSolutionInfo) X(VXgetBasis) X(VXgetSolution) X(VXgetSolution2)

enum xv_fn_t {
#define VXI_XV_ENUM(name) XVFN_##name,
  VXI_XVARNO_FUNCTIONS(VXI_XV_ENUM)
#undef VXI_XV_ENUM
      XVFN_COUNT
};

const char *const kXvNames[] = {
#define VXI_XV_NAME(name) #name,
    VXI_XVARNO_FUNCTIONS(VXI_XV_NAME)
#undef VXI_XV_NAME
};

// The process-wide record.
struct xvarno_t {
  void *lib;
  char version[255];
  void *entries[XVFN_COUNT];
  int solution2_missing;  // the one-call solution getter was looked for in vain
};

xvarno_t *g_xvarno = nullptr;
std::mutex g_xvarno_lock;

constexpr int kMissing = VXERR_NOT_SUPPORTED;

#define PRINT_DEBUG(tag, ...) vxi_dl_trace("VARNO_DYN_LOADER_DEBUG", tag, __VA_ARGS__)

// Failures of this binding's lookups are silent.
int default_failure_callback(const char *) { return 1; }

int lzy_varno_load_symbol_or_err(const char *symbol, void **slot) {
  void *p = g_xvarno != nullptr && g_xvarno->lib != nullptr ? dlsym(g_xvarno->lib, symbol) : nullptr;
  if (p == nullptr) return default_failure_callback(symbol);
  *slot = p;
  PRINT_DEBUG("lzy_varno_load_symbol_or_err", "successfully imported the symbol %s.", symbol);
  return 0;
}

template <typename Fn>
Fn xv(xv_fn_t id) {
  if (g_xvarno == nullptr) return nullptr;
  void **slot = &g_xvarno->entries[id];
  if (*slot == nullptr && lzy_varno_load_symbol_or_err(kXvNames[id], slot) != 0) return nullptr;
  return reinterpret_cast<Fn>(*slot);
}

// Members filling relay slots: the library model is dropped and the outside
// model goes first.
#define VXI_XV_SLOT(name, params, xparams, args)                   \
  int name##Relay params {                                         \
    auto fn_ = xv<int(*) xparams>(XVFN_##name);                    \
    return fn_ != nullptr ? fn_ args : kMissing;                   \
  }

using xm = void *;  // an outside model or environment

VXI_XV_SLOT(VXdeleteModel, (void **task), (void **), (task))
VXI_XV_SLOT(VXloadLPData,
            (pVXmodel, void *t, int nc, int nv, int sense, double c0, const double *c,
             const double *b, const char *ty, int nnz, const int *beg, const int *len,
             const double *val, const int *ind, const double *l, const double *u),
            (xm, int, int, int, double, const double *, const double *, const char *, int,
             const int *, const int *, const double *, const int *, const double *,
             const double *),
            (t, nc, nv, sense, c0, c, b, ty, nnz, beg, len, val, ind, l, u))
VXI_XV_SLOT(VXmodifyLowerBounds, (pVXmodel, void *t, int n, const int *i, const double *v),
            (xm, int, const int *, const double *), (t, n, i, v))
VXI_XV_SLOT(VXmodifyUpperBounds, (pVXmodel, void *t, int n, const int *i, const double *v),
            (xm, int, const int *, const double *), (t, n, i, v))
VXI_XV_SLOT(VXmodifyRHS, (pVXmodel, void *t, int n, const int *i, const double *v),
            (xm, int, const int *, const double *), (t, n, i, v))
VXI_XV_SLOT(VXmodifyAj, (pVXmodel, void *t, int j, int n, const int *i, const double *v),
            (xm, int, int, const int *, const double *), (t, j, n, i, v))
VXI_XV_SLOT(VXdeleteAj, (pVXmodel, void *t, int j, int n, const int *i),
            (xm, int, int, const int *), (t, j, n, i))
VXI_XV_SLOT(VXmodifyObjective, (pVXmodel, void *t, int n, const int *i, const double *v),
            (xm, int, const int *, const double *), (t, n, i, v))
VXI_XV_SLOT(VXmodifyObjConstant, (pVXmodel, void *t, double v), (xm, double), (t, v))
VXI_XV_SLOT(VXmodifyConstraintType, (pVXmodel, void *t, int n, const int *i, const char *v),
            (xm, int, const int *, const char *), (t, n, i, v))
VXI_XV_SLOT(VXaddConstraints,
            (pVXmodel, void *t, int n, const char *ty, char **nm, const int *beg,
             const double *a, const int *cols, const double *b),
            (xm, int, const char *, char **, const int *, const double *, const int *,
             const double *),
            (t, n, ty, nm, beg, a, cols, b))
VXI_XV_SLOT(VXaddVariables,
            (pVXmodel, void *t, int n, const char *ty, char **nm, const int *beg,
             const int *len, const double *a, const int *rows, const double *c,
             const double *l, const double *u),
            (xm, int, const char *, char **, const int *, const int *, const double *,
             const int *, const double *, const double *, const double *),
            (t, n, ty, nm, beg, len, a, rows, c, l, u))
VXI_XV_SLOT(VXdeleteConstraints, (pVXmodel, void *t, int n, const int *i),
            (xm, int, const int *), (t, n, i))
VXI_XV_SLOT(VXdeleteVariables, (pVXmodel, void *t, int n, const int *i), (xm, int, const int *),
            (t, n, i))
VXI_XV_SLOT(VXloadBasis, (pVXmodel, void *t, const int *cs, const int *rs),
            (xm, const int *, const int *), (t, cs, rs))
VXI_XV_SLOT(VXsetModelIntParameter, (pVXmodel, void *t, int id, int v), (xm, int, int),
            (t, id, v))
VXI_XV_SLOT(VXsetModelDouParameter, (pVXmodel, void *t, int id, double v), (xm, int, double),
            (t, id, v))
VXI_XV_SLOT(VXoptimize, (pVXmodel, void *t, int method, int *st), (xm, int, int *),
            (t, method, st))
VXI_XV_SLOT(VXgetInfo, (pVXmodel, void *t, int item, void *out), (xm, int, void *),
            (t, item, out))
VXI_XV_SLOT(VXdoBTRAN,
            (pVXmodel, void *t, int nin, const int *ii, const double *iv, int *nout, int *oi,
             double *ov),
            (xm, int, const int *, const double *, int *, int *, double *),
            (t, nin, ii, iv, nout, oi, ov))
VXI_XV_SLOT(VXdoFTRAN,
            (pVXmodel, void *t, int nin, const int *ii, const double *iv, int *nout, int *oi,
             double *ov),
            (xm, int, const int *, const double *, int *, int *, double *),
            (t, nin, ii, iv, nout, oi, ov))
VXI_XV_SLOT(VXsetEnvExitFunc, (pVXenv, void *c, VX_EXIT_FUNCTION cb, void *u),
            (xm, VX_EXIT_FUNCTION, void *), (c, cb, u))
VXI_XV_SLOT(VXsolveMIP, (pVXmodel, void *t, int *st), (xm, int *), (t, st))
VXI_XV_SLOT(VXloadVarType, (pVXmodel, void *t, const char *ty), (xm, const char *), (t, ty))
VXI_XV_SLOT(VXloadMIPVarStartPoint, (pVXmodel, void *t, double *x), (xm, double *), (t, x))
#undef VXI_XV_SLOT

int VXsetProbAllocSizesRelay(pVXmodel, void *, ...) { return 0; }
int VXaddEmptySpacesAcolumnsRelay(pVXmodel, void *, ...) { return 0; }

void VXdeleteEnvRelay(void **connection) {
  if (auto f = xv<int (*)(void **)>(XVFN_VXdeleteEnv)) f(connection);
  if (connection != nullptr) *connection = nullptr;
}

// Callbacks handed to the external library.
void relayVrnLogCallback(void *, char *text, void *model) {
  auto *m = static_cast<pVXmodel>(model);
  if (m != nullptr && m->logfunc != nullptr) m->logfunc(m, text, m->logfunc_data);
}

void relayVrnLogCallback_env(void *, char *text, void *env) {
  auto *e = static_cast<pVXenv>(env);
  if (e != nullptr && e->log_func != nullptr) e->log_func(e, text, e->log_data);
}

int relayVrnStdCallback(void *, int location, void *model) {
  auto *m = static_cast<pVXmodel>(model);
  return m != nullptr && m->cb_progress != nullptr
             ? m->cb_progress(m, location, m->cb_progress_data)
             : 0;
}

void *VXcreateModelRelay(pVXmodel model, void *connection, int *error) {
  auto f = xv<void *(*)(void *, int *)>(XVFN_VXcreateModel);
  if (f == nullptr) {
    if (error != nullptr) *error = kMissing;
    return nullptr;
  }
  void *task = f(connection, error);
  if (task != nullptr) {
    using log_t = void (*)(void *, char *, void *);
    using cb_t = int (*)(void *, int, void *);
    if (auto g = xv<int (*)(void *, log_t, void *)>(XVFN_VXsetModelLogfunc))
      g(task, relayVrnLogCallback, model);
    if (auto g = xv<int (*)(void *, cb_t, void *)>(XVFN_VXsetCallback))
      g(task, relayVrnStdCallback, model);
  }
  return task;
}

int VXgetSolution2Relay(pVXmodel, void *task, int which, int *ms, int *ps, int *ds, int *bs,
                        int *cs, int *rs, double *x, double *slk, double *y, double *dj,
                        double *po, double *dob, double *pi, double *di) {
  using sol2_t = int (*)(void *, int, int *, int *, int *, int *, int *, int *, double *,
                         double *, double *, double *, double *, double *, double *, double *);
  sol2_t f = nullptr;
  if (!g_xvarno->solution2_missing) {
    f = xv<sol2_t>(XVFN_VXgetSolution2);
    if (f == nullptr) g_xvarno->solution2_missing = 1;
  }
  if (f != nullptr) return f(task, which, ms, ps, ds, bs, cs, rs, x, slk, y, dj, po, dob, pi, di);
  // Assembled from the single getters.
  auto info = xv<int (*)(void *, int *, int *, int *, int *, int *, int *, int *, int *, double *,
                         double *, double *, double *)>(XVFN_VXgetSolutionInfo);
  auto item = xv<int (*)(void *, int, void *)>(XVFN_VXgetInfo);
  auto basis = xv<int (*)(void *, int *, int *)>(XVFN_VXgetBasis);
  auto sol = xv<int (*)(void *, int, double *)>(XVFN_VXgetSolution);
  if (info == nullptr || item == nullptr || basis == nullptr || sol == nullptr) return kMissing;
  int rc = info(task, nullptr, nullptr, nullptr, nullptr, nullptr, ps, ds, bs, po, dob, pi, di);
  if (rc == 0) rc = item(task, VX_IINFO_MODEL_STATUS, ms);
  if (rc == 0) rc = basis(task, cs, rs);
  const int base = which == -1 ? 15 : 11;
  double *arrays[4] = {x, y, slk, dj};
  for (int k = 0; k < 4 && rc == 0; k++)
    if (arrays[k] != nullptr) rc = sol(task, base + k, arrays[k]);
  return rc;
}

void unload_locked() {
  if (g_xvarno == nullptr) return;
  for (void *&e : g_xvarno->entries) e = nullptr;
  if (g_xvarno->lib != nullptr && dlclose(g_xvarno->lib) == 0) g_xvarno->lib = nullptr;
  std::free(g_xvarno);
  g_xvarno = nullptr;
}

}  // namespace

void VXgetXVarnoDefaultDllName(char *buffer, int major, int minor) {
  char code = 0;
  if (buffer == nullptr || GetProdArch(&code) != 0) return;
  switch (code) {
    case 'B': case 'C': case 'K':
      std::snprintf(buffer, 256, "varno%s%d_%d.dll", "64_", major, minor);
      break;
    case 'W': std::snprintf(buffer, 256, "varno%s%d_%d.dll", "", major, minor); break;
    case 'D': case 'E': case 'I': case 'M': case 'O':
      std::snprintf(buffer, 256, "libvarno%s.so.%d.%d", "64", major, minor);
      break;
    case 'L': case 'P': case 'S':
      std::snprintf(buffer, 256, "libvarno%s.so.%d.%d", "", major, minor);
      break;
    case 'J': case 'Q': std::snprintf(buffer, 256, "libvarno%s.%d.%d.dylib", "64", major, minor); break;
    case 'F': case 'R': std::snprintf(buffer, 256, "libvarno%s.%d.%d.dylib", "", major, minor); break;
    default: break;
  }
}

int VXloadLibraryVarnoAPI(VXenv *env, int version) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const char *from_env = std::getenv("XSOLVER_XVARNO");
  const char *name = env->common_pam != nullptr ? env->common_pam->libname[VX_LIBSLOT_XVARNO] : "";
  int rc = 0;
  std::unique_lock<std::mutex> lock(g_xvarno_lock);
  if (version >= 16) {
    VXlogenv(env, 1, "\nWarning: external VARNO library should be older than current version (%d)",
             16);
    rc = VXERR_XSOLVER_INVALID_VERSION;
  } else {
    VXlogenv(env, 1, "\nLoading external VARNO library %s", name);
    if (version < 9 || version > 14) rc = VXERR_XSOLVER_NOT_SUPPORTED;
  }
  if (rc == 0 && g_xvarno != nullptr && g_xvarno->lib == nullptr) rc = VXERR_XSOLVER_LOAD;
  if (rc == 0 && g_xvarno == nullptr) {
    g_xvarno = static_cast<xvarno_t *>(std::calloc(1, sizeof(xvarno_t)));
    if (g_xvarno == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      PRINT_DEBUG("lzy_varno_load_library", "Looking for a compatible library.");
      const char *candidates[3] = {"/usr/lib/libvarno.so", name, from_env};
      for (const char *c : candidates) {
        if (c == nullptr || c[0] == '\0') continue;
        PRINT_DEBUG("lzy_varno_load_library", "Trying to load %s ...", c);
        g_xvarno->lib = dlopen(c, RTLD_NOW | RTLD_LOCAL);
        if (g_xvarno->lib != nullptr) break;
      }
      if (g_xvarno->lib == nullptr) {
        PRINT_DEBUG("lzy_varno_load_library", "Library lookup failed! Check the external dll's name.");
        rc = VXERR_XSOLVER_LOAD;
      } else {
        PRINT_DEBUG("lzy_varno_load_library", "Success! Handle:%p", g_xvarno->lib);
      }
    }
  }
  void *xenv = nullptr;
  if (rc == 0) {
    char ver[256] = "-", build[256] = "-";
    if (auto f = xv<void (*)(char *, char *)>(XVFN_VXgetVersionInfo)) f(ver, build);
    std::snprintf(g_xvarno->version, sizeof g_xvarno->version, "%s %s", "VARNO API", ver);
    // Every installing environment gets an external environment of its own.
    int err = 0;
    auto create = xv<void *(*)(int *)>(XVFN_VXcreateEnv);
    xenv = create != nullptr ? create(&err) : nullptr;
    if (xenv == nullptr) {
      rc = err != 0 ? err : kMissing;
    } else {
      VXlogenv(env, 1, "\n%s is loaded", g_xvarno->version);
    }
  }
  if (rc == 0) {
    rc = VXinstalExternalSolver(
        env, 99, xenv, VXdeleteEnvRelay, VXcreateModelRelay, VXdeleteModelRelay, VXloadLPDataRelay,
        VXmodifyLowerBoundsRelay, VXmodifyUpperBoundsRelay, VXmodifyRHSRelay, VXmodifyAjRelay,
        VXdeleteAjRelay, VXmodifyObjectiveRelay, VXmodifyObjConstantRelay,
        VXmodifyConstraintTypeRelay, VXaddConstraintsRelay, VXaddVariablesRelay,
        VXdeleteConstraintsRelay, VXdeleteVariablesRelay, VXloadBasisRelay,
        VXsetModelIntParameterRelay, VXsetModelDouParameterRelay, VXoptimizeRelay, VXgetInfoRelay,
        VXgetSolution2Relay, VXdoBTRANRelay, nullptr, VXdoFTRANRelay, nullptr,
        VXsetProbAllocSizesRelay, VXaddEmptySpacesAcolumnsRelay, VXsetEnvExitFuncRelay, nullptr,
        nullptr, VXsolveMIPRelay, VXloadVarTypeRelay);
    if (rc != 0) {
      VXdeleteEnvRelay(&xenv);
    } else {
      env->relay->load_mip_start = reinterpret_cast<VX_RELAY_GENERIC>(VXloadMIPVarStartPointRelay);
      using log_t = void (*)(void *, char *, void *);
      if (auto f = xv<int (*)(void *, log_t, void *)>(XVFN_VXsetEnvLogfunc))
        f(xenv, relayVrnLogCallback_env, env);
      env->conn_xvarno = g_xvarno;
      return 0;
    }
  }
  // Another environment may still relay through the open file: it is
  // closed only when no environment uses it (at process exit otherwise).
  if (g_xvarno != nullptr && g_xvarno->lib == nullptr) unload_locked();
  lock.unlock();
  VXlogenv(env, 1, "\nWarning: Solver library %s failed to load or does not exist (error:%d).",
           name, rc);
  return rc;
}

int VXunloadLibraryVarnoAPI(VXenv *env, int) {
  std::lock_guard<std::mutex> lock(g_xvarno_lock);
  // An environment only lets go; its external environment went with its
  // relay table. Process exit closes the file.
  if (env != nullptr) {
    env->conn_xvarno = nullptr;
    return 0;
  }
  unload_locked();
  return 0;
}
