// OSI wrapper binding: loader and process-wide record, the relays that
// forward to the wrapper's "...OsiRelay" functions, the hand-written LP,
// MIP, type and solution relays, and the wrapper's progress and log
// callbacks.
#include "clib/common/varnoosi_dyn.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/relay.h"
#include "clib/base/sol_records.h"
#include "clib/common/xdll_conn.h"
#include "clib/simplex/checkpoint.h"

namespace {

// Wrapper functions this binding calls, in entry-table order.
#define VXI_OSI_FUNCTIONS(X)                                                                     \
  X(VXdeleteEnv) X(VXcreateModel) X(VXdeleteModel) X(VXloadLPData) X(VXmodifyLowerBounds)       \
  X(VXmodifyUpperBounds) X(VXmodifyRHS) X(VXmodifyAj) X(VXdeleteAj) X(VXmodifyObjective)         \
  X(VXmodifyObjConstant) X(VXmodifyConstraintType) X(VXaddConstraints) X(VXaddVariables)         \
  X(VXdeleteConstraints) X(VXdeleteVariables) X(VXloadBasis) X(VXsetModelIntParameter)           \
  X(VXsetModelDouParameter) X(VXoptimize) X(VXgetInfo) X(VXgetSolution2) X(VXdoBTRAN)            \
  X(VXdoFTRAN) X(VXsetEnvExitFunc) X(VXsolveMIP) X(VXloadVarType) X(VXloadMIPVarStartPoint)      \
  X(VXgetVersionInfo) X(VXsetEnvLogfunc) X(VXsetModelLogfunc) X(VXsetCallback)                   \
  X(VXgetSolutionInfo) X(VXgetBasis) X(VXgetSolution)

enum osi_fn_t {
#define VXI_OSI_ENUM(name) OSIFN_##name,
  VXI_OSI_FUNCTIONS(VXI_OSI_ENUM)
#undef VXI_OSI_ENUM
      OSIFN_COUNT
};

const char *const kOsiNames[] = {
#define VXI_OSI_NAME(name) #name "OsiRelay",
    VXI_OSI_FUNCTIONS(VXI_OSI_NAME)
#undef VXI_OSI_NAME
};

// The process-wide record; it is the connection of every OSI relay table.
struct osi_record_t {
  void *reserved0;
  VXenv *env;  // the environment that loaded the wrapper
  void *reserved1[3];
  void *lib;
  char *name;   // copy of the OSI solver-library name (255 bytes)
  int subtype;  // solver the wrapper drives
  int type;     // type of the first load
  void **entries;
};
static_assert(sizeof(osi_record_t) == 72, "the wrapper reads the record by offsets");

osi_record_t *g_osi = nullptr;
int g_osi_users = 0;  // environments whose relay table refers to the record
std::mutex g_osi_lock;

constexpr int kMissing = VXERR_NOT_SUPPORTED;

#define PRINT_DEBUG(tag, ...) vxi_dl_trace("DEBUG_VARNO_DYNLOADER", tag, __VA_ARGS__)

// Failures of this binding's lookups are silent.
int default_failure_callback(const char *) { return 1; }

int load_symbol_or_err(const char *symbol, void **slot) {
  void *p = g_osi != nullptr && g_osi->lib != nullptr ? dlsym(g_osi->lib, symbol) : nullptr;
  if (p == nullptr) return default_failure_callback(symbol);
  *slot = p;
  PRINT_DEBUG("load_symbol_or_err", "successfully imported the symbol %s.", symbol);
  return 0;
}

template <typename Fn>
Fn osi(osi_fn_t id) {
  if (g_osi == nullptr || g_osi->entries == nullptr) return nullptr;
  void **slot = &g_osi->entries[id];
  if (*slot == nullptr && load_symbol_or_err(kOsiNames[id], slot) != 0) return nullptr;
  return reinterpret_cast<Fn>(*slot);
}

// Forwarding members: the wrapper's function of the same operation, or
// 2029 when the wrapper lacks it.
#define VXI_OSI_FORWARD(name, params, args)                        \
  int name##Relay params {                                         \
    auto fn_ = osi<int(*) params>(OSIFN_##name);                   \
    return fn_ != nullptr ? fn_ args : kMissing;                   \
  }

void VXdeleteEnvRelay(void **connection) {
  if (auto f = osi<void (*)(void **)>(OSIFN_VXdeleteEnv)) f(connection);
}
VXI_OSI_FORWARD(VXdeleteModel, (void **task), (task))
VXI_OSI_FORWARD(VXloadLPData,
                (pVXmodel m, void *t, int nc, int nv, int sense, double c0, const double *c,
                 const double *b, const char *ty, int nnz, const int *beg, const int *len,
                 const double *val, const int *ind, const double *l, const double *u),
                (m, t, nc, nv, sense, c0, c, b, ty, nnz, beg, len, val, ind, l, u))
VXI_OSI_FORWARD(VXmodifyLowerBounds, (pVXmodel m, void *t, int n, const int *i, const double *v),
                (m, t, n, i, v))
VXI_OSI_FORWARD(VXmodifyUpperBounds, (pVXmodel m, void *t, int n, const int *i, const double *v),
                (m, t, n, i, v))
VXI_OSI_FORWARD(VXmodifyRHS, (pVXmodel m, void *t, int n, const int *i, const double *v),
                (m, t, n, i, v))
VXI_OSI_FORWARD(VXmodifyAj, (pVXmodel m, void *t, int j, int n, const int *i, const double *v),
                (m, t, j, n, i, v))
VXI_OSI_FORWARD(VXdeleteAj, (pVXmodel m, void *t, int j, int n, const int *i), (m, t, j, n, i))
VXI_OSI_FORWARD(VXmodifyObjective, (pVXmodel m, void *t, int n, const int *i, const double *v),
                (m, t, n, i, v))
VXI_OSI_FORWARD(VXmodifyObjConstant, (pVXmodel m, void *t, double v), (m, t, v))
VXI_OSI_FORWARD(VXmodifyConstraintType, (pVXmodel m, void *t, int n, const int *i, const char *v),
                (m, t, n, i, v))
VXI_OSI_FORWARD(VXaddConstraints,
                (pVXmodel m, void *t, int n, const char *ty, char **nm, const int *beg,
                 const double *a, const int *cols, const double *b),
                (m, t, n, ty, nm, beg, a, cols, b))
VXI_OSI_FORWARD(VXaddVariables,
                (pVXmodel m, void *t, int n, const char *ty, char **nm, const int *beg,
                 const int *len, const double *a, const int *rows, const double *c,
                 const double *l, const double *u),
                (m, t, n, ty, nm, beg, len, a, rows, c, l, u))
VXI_OSI_FORWARD(VXdeleteConstraints, (pVXmodel m, void *t, int n, const int *i), (m, t, n, i))
VXI_OSI_FORWARD(VXdeleteVariables, (pVXmodel m, void *t, int n, const int *i), (m, t, n, i))
VXI_OSI_FORWARD(VXloadBasis, (pVXmodel m, void *t, const int *cs, const int *rs), (m, t, cs, rs))
VXI_OSI_FORWARD(VXsetModelIntParameter, (pVXmodel m, void *t, int id, int v), (m, t, id, v))
VXI_OSI_FORWARD(VXsetModelDouParameter, (pVXmodel m, void *t, int id, double v), (m, t, id, v))
VXI_OSI_FORWARD(VXgetInfo, (pVXmodel m, void *t, int item, void *out), (m, t, item, out))
VXI_OSI_FORWARD(VXdoBTRAN,
                (pVXmodel m, void *t, int nin, const int *ii, const double *iv, int *nout,
                 int *oi, double *ov),
                (m, t, nin, ii, iv, nout, oi, ov))
VXI_OSI_FORWARD(VXdoFTRAN,
                (pVXmodel m, void *t, int nin, const int *ii, const double *iv, int *nout,
                 int *oi, double *ov),
                (m, t, nin, ii, iv, nout, oi, ov))
VXI_OSI_FORWARD(VXsetEnvExitFunc, (pVXenv e, void *c, VX_EXIT_FUNCTION cb, void *u), (e, c, cb, u))
VXI_OSI_FORWARD(VXloadMIPVarStartPoint, (pVXmodel m, void *t, double *x), (m, t, x))
VXI_OSI_FORWARD(VXsetEnvLogfunc, (pVXenv e, void *c, VX_ENVLOG_FUNCTION cb, void *u), (e, c, cb, u))
VXI_OSI_FORWARD(VXsetModelLogfunc, (pVXmodel m, void *t, VX_LOG_FUNCTION cb, void *u),
                (m, t, cb, u))
VXI_OSI_FORWARD(VXsetCallback, (pVXmodel m, void *t, VX_CALLBACK cb, void *u), (m, t, cb, u))
VXI_OSI_FORWARD(VXgetSolutionInfo,
                (pVXmodel m, void *t, int *meth, int *el, int *spx, int *bar, int *nlp, int *ps,
                 int *ds, int *bs, double *po, double *dob, double *pi, double *di),
                (m, t, meth, el, spx, bar, nlp, ps, ds, bs, po, dob, pi, di))
VXI_OSI_FORWARD(VXgetBasis, (pVXmodel m, void *t, int *cs, int *rs), (m, t, cs, rs))
VXI_OSI_FORWARD(VXgetSolution, (pVXmodel m, void *t, int which, double *v), (m, t, which, v))
VXI_OSI_FORWARD(VXgetVersionInfo, (char *version, char *build), (version, build))
#undef VXI_OSI_FORWARD

// Generic slots the library only stores.
int VXsetProbAllocSizesRelay(pVXmodel, void *, ...) { return 0; }
int VXaddEmptySpacesAcolumnsRelay(pVXmodel, void *, ...) { return 0; }

template <typename T>
T &field(void *task, int offset) {
  return *reinterpret_cast<T *>(static_cast<char *>(task) + offset);
}

int model_ipar(pVXmodel m, int id) {
  int v = 0;
  return VXgetModelIntParameter(m, id, &v) == 0 ? v : 0;
}

bool shows_table(pVXmodel m) {
  return m->logfunc != nullptr && model_ipar(m, VX_IPARAM_XSOLVER_LOG_LEVEL) == 0;
}

void store_mip_block(pVXmodel model, void *task) {
  const vxi_progress_t &b = field<vxi_progress_t>(task, VXI_OSI_TASK_MIPBLOCK);
  int status = b.status, lp = b.lp_count, br = b.branch_count, act = b.active_count;
  double obj = b.cur_obj, bound = b.best_bound, it = b.iter_d;
  VXloadMIPSolutionInfo(model, nullptr, &status, &obj, &bound, &it, nullptr, nullptr, &lp, &br,
                        &act, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr);
}

int relayOsiStdCallback(pVXmodel model, int location, void *task) {
  if (model == nullptr || task == nullptr) return 0;
  const bool mip = field<int>(task, VXI_OSI_TASK_NUMINT) != 0;
  int rc = 0;
  if (mip) {
    if (model->mipsol == nullptr) rc = VXmipallocateSolution(model);
    if (rc == 0) store_mip_block(model, task);
  } else {
    if (model->sol == nullptr) {
      rc = VXallocateSolution(model);
      if (rc == 0) model->sol->t_start = lt_get_cputime();
    }
    if (rc == 0) {
      const vxi_progress_t &b = field<vxi_progress_t>(task, VXI_OSI_TASK_LPBLOCK);
      int it = b.iter, st = b.status;
      double obj = b.cur_obj, inf = b.sub_pinf, inf2 = b.sub_pinf;
      VXloadSolutionInfo(model, nullptr, nullptr, &it, nullptr, nullptr, &st, nullptr, nullptr,
                         &obj, nullptr, &inf, &inf2);
    }
  }
  if (rc != 0) return 0;
  const int solver = field<int>(task, VXI_OSI_TASK_SOLVER);
  const bool known = solver == 5 || solver == 6 || solver == 8 || solver == 12 || solver == 13 ||
                     solver == 19;
  if (shows_table(model) && (known || field<int>(task, VXI_OSI_TASK_NONCONT) == 0))
    relay_print_banner_as_varno(
        model, &field<vxi_progress_t>(task, mip ? VXI_OSI_TASK_MIPBLOCK : VXI_OSI_TASK_LPBLOCK),
        nullptr, solver);
  if (model->sol != nullptr) {
    const int t = timelapsed(model, model->sol->t_start, location, 0, -1.0);
    if (t != 0) return t;
  }
  return model->cb_progress != nullptr ? model->cb_progress(model, location, model->cb_progress_data)
                                       : 0;
}

void relayOsiLogCallback(pVXmodel model, char *text, void *) {
  if (model == nullptr || model->logfunc == nullptr || text == nullptr) return;
  if (model_ipar(model, VX_IPARAM_XSOLVER_LOG_LEVEL) != 7) return;
  const char *p = text;
  while (*p == ' ' || *p == '\t') p++;
  if (*p != '\n') {
    char nl[] = "\n";
    model->logfunc(model, nl, model->logfunc_data);
  }
  model->logfunc(model, text, model->logfunc_data);
}

void relayOsiLogCallback_env(pVXenv env, char *text, void *) {
  if (env != nullptr && env->log_func != nullptr) env->log_func(env, text, env->log_data);
}

void *VXcreateModelRelay(pVXmodel model, void *connection, int *error) {
  auto f = osi<void *(*)(pVXmodel, void *, int *)>(OSIFN_VXcreateModel);
  if (f == nullptr) {
    if (error != nullptr) *error = kMissing;
    return nullptr;
  }
  void *task = f(model, connection, error);
  if (task != nullptr) {
    VXsetModelLogfuncRelay(model, task, relayOsiLogCallback, task);
    VXsetCallbackRelay(model, task, relayOsiStdCallback, task);
    field<int>(task, VXI_OSI_TASK_XLOG) = model_ipar(model, VX_IPARAM_XSOLVER_LOG_LEVEL);
  }
  return task;
}

int VXloadVarTypeRelay(pVXmodel model, void *task, const char *types) {
  auto f = osi<int (*)(pVXmodel, void *, const char *)>(OSIFN_VXloadVarType);
  if (f == nullptr) return kMissing;
  int &noncont = field<int>(task, VXI_OSI_TASK_NONCONT);
  noncont = 0;
  if (types != nullptr)
    for (int j = 0; j < model->n_vars; j++)
      if (types[j] != 'C') noncont++;
  return f(model, task, types);
}

void final_line(pVXmodel model, void *task, int block) {
  const int solver = field<int>(task, VXI_OSI_TASK_SOLVER);
  char tag[8];
  std::snprintf(tag, sizeof tag, "X%dF", solver);
  relay_print_banner_as_varno(model, &field<vxi_progress_t>(task, block), tag, solver);
}

int VXoptimizeRelay(pVXmodel model, void *task, int method, int *status) {
  auto f = osi<int (*)(pVXmodel, void *, int, int *)>(OSIFN_VXoptimize);
  if (f == nullptr) return kMissing;
  const int rc0 = model->sol != nullptr ? VXreallocateSolution(model) : VXallocateSolution(model);
  if (rc0 != 0) return rc0;
  model->sol->t_start = lt_get_cputime();
  const int rc = f(model, task, method, status);
  VXgetQuickbackAllInfo(model, VXI_LOC_OUTSIDE_LOOP,
                        &field<vxi_progress_t>(task, VXI_OSI_TASK_LPBLOCK));
  const int solver = field<int>(task, VXI_OSI_TASK_SOLVER);
  if (shows_table(model) &&
      (solver == 5 || solver == 8 || solver == 19 || field<int>(task, VXI_OSI_TASK_NONCONT) == 0))
    final_line(model, task, VXI_OSI_TASK_LPBLOCK);
  return rc;
}

int VXsolveMIPRelay(pVXmodel model, void *task, int *status) {
  auto f = osi<int (*)(pVXmodel, void *, int *)>(OSIFN_VXsolveMIP);
  if (f == nullptr) return kMissing;
  const int rc0 =
      model->mipsol != nullptr ? VXmipreallocateSolution(model) : VXmipallocateSolution(model);
  if (rc0 != 0) return rc0;
  const int rc = f(model, task, status);
  mipsol_t *ms = model->mipsol;
  const int ncont = field<int>(task, VXI_OSI_TASK_NUMCONT), nint = field<int>(task, VXI_OSI_TASK_NUMINT);
  const double *inc = field<double *>(task, VXI_OSI_TASK_INCUMBENT);
  if (status != nullptr && (*status == VX_STATUS_OPTIMAL || *status == VX_STATUS_FEASIBLE) &&
      ncont + nint == model->n_vars && inc != nullptr && ms != nullptr && ms->x != nullptr)
    std::memcpy(ms->x, inc, sizeof(double) * model->n_vars);
  store_mip_block(model, task);
  VXgetQuickbackAllInfo(model, VXI_LOC_OUTSIDE_LOOP,
                        &field<vxi_progress_t>(task, VXI_OSI_TASK_MIPBLOCK));
  if (shows_table(model)) final_line(model, task, VXI_OSI_TASK_MIPBLOCK);
  return rc;
}

int VXgetSolution2Relay(pVXmodel model, void *task, int which, int *ms, int *ps, int *ds,
                        int *bs, int *cs, int *rs, double *x, double *slk, double *y, double *dj,
                        double *po, double *dob, double *pi, double *di) {
  using sol2_t = int (*)(pVXmodel, void *, int, int *, int *, int *, int *, int *, int *,
                         double *, double *, double *, double *, double *, double *, double *,
                         double *);
  auto f = osi<sol2_t>(OSIFN_VXgetSolution2);
  if (f == nullptr) {
    // Assembled from the single getters.
    int rc = VXgetSolutionInfoRelay(model, task, nullptr, nullptr, nullptr, nullptr, nullptr, ps,
                                    ds, bs, po, dob, pi, di);
    if (rc == 0) rc = VXgetInfoRelay(model, task, VX_IINFO_MODEL_STATUS, ms);
    if (rc == 0) rc = VXgetBasisRelay(model, task, cs, rs);
    const int base = which == -1 ? 15 : 11;
    double *arrays[4] = {x, y, slk, dj};
    for (int k = 0; k < 4 && rc == 0; k++)
      if (arrays[k] != nullptr) rc = VXgetSolutionRelay(model, task, base + k, arrays[k]);
    return rc;
  }
  const int rc = f(model, task, which, ms, ps, ds, bs, cs, rs, x, slk, y, dj, po, dob, pi, di);
  int nv = 0, nc = 0, ncont = 0;
  VXgetInfoRelay(model, task, VX_IINFO_NUM_VARS, &nv);
  VXgetInfoRelay(model, task, VX_IINFO_NUM_CONS, &nc);
  VXgetInfoRelay(model, task, VX_IINFO_NUM_CONT, &ncont);
  if (ncont != nv) {
    if (bs != nullptr) *bs = VX_STATUS_UNLOADED;
    return rc;
  }
  if (cs == nullptr || rs == nullptr || bs == nullptr) return rc;
  // Basic entries get their positions in the basis, columns first.
  int basics = 0;
  for (int k = 0; k < nv + nc; k++) {
    int &s = k < nv ? cs[k] : rs[k - nv];
    if (s >= 0) {
      s = basics++;
    } else if (s < -4) {
      if (ms != nullptr && (*ms == 1 || *ms == 2 || *ms == 5)) return rc;
      *bs = VX_STATUS_UNKNOWN;
    }
  }
  if (basics != nc) *bs = VX_STATUS_UNLOADED;
  return rc;
}

int find_ci(const char *name, const char *part) {
  if (name == nullptr) return 0;
  const size_t n = std::strlen(part);
  for (const char *p = name; *p; p++)
    if (strncasecmp(p, part, n) == 0) return 1;
  return 0;
}

}  // namespace

int vxi_osi_subtype(int type, const char *name) {
  if (type != 7) return type;
  if (find_ci(name, "cplex")) return 6;
  if (find_ci(name, "clp")) return 8;
  if (find_ci(name, "cbc")) return 12;
  if (find_ci(name, "xprs")) return 13;
  return 0;
}

int VXloadLibraryOSI(VXenv *env, int type) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const char *name = env->common_pam != nullptr ? env->common_pam->libname[VX_LIBSLOT_OSI] : "";
  const char *override_name = std::getenv("LIBVARNOOSI_LIBRARY");
  const int subtype = vxi_osi_subtype(type, name);
  int rc = 0;
  std::unique_lock<std::mutex> lock(g_osi_lock);
  if (subtype == 0) {
    rc = VXERR_NOT_SUPPORTED;
  } else if (g_osi == nullptr) {
    auto *rec = static_cast<osi_record_t *>(std::calloc(1, sizeof(osi_record_t)));
    if (rec == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      PRINT_DEBUG("lzy_varnoosi_load_library", "Looking for a compatible library.");
      const char *candidates[4] = {"libvarnoosi.dll", "libvarnoosi.so", "libvarnoosi.dylib",
                                   override_name};
      for (const char *c : candidates) {
        if (c == nullptr || c[0] == '\0') continue;
        PRINT_DEBUG("lzy_varnoosi_load_library", "Trying to load %s ...", c);
        rec->lib = dlopen(c, RTLD_NOW | RTLD_LOCAL);
        if (rec->lib != nullptr) break;
      }
      if (rec->lib == nullptr) {
        PRINT_DEBUG("lzy_varnoosi_load_library",
                    "Library lookup failed! Check the external dll's name.");
        rc = VXERR_XSOLVER_LOAD;
      } else {
        PRINT_DEBUG("lzy_varnoosi_load_library", "Success! Handle:%p", rec->lib);
        rec->entries = static_cast<void **>(std::calloc(OSIFN_COUNT, sizeof(void *)));
        rec->name = static_cast<char *>(std::calloc(255, 1));
        if (rec->entries == nullptr || rec->name == nullptr) rc = VXERR_OUT_OF_MEMORY;
      }
      if (rc == 0) {
        rec->subtype = subtype;
        rec->type = type;
        rec->env = env;
        std::snprintf(rec->name, 255, "%s", name);
        g_osi = rec;
      } else {
        if (rec->lib != nullptr) dlclose(rec->lib);
        std::free(rec->entries);
        std::free(rec->name);
        std::free(rec);
      }
    }
  }
  if (rc == 0) {
    char version[256] = "?", build[256] = "";
    VXgetVersionInfoRelay(version, build);
    int level = 0;
    VXI_getenv_base_printlevel(env, &level);
    if (level > 0) VXlogenv(env, 1, "\nLoaded 'varnoosi' version %s", version);
    const bool lp_only = subtype == 8;
    rc = VXinstalExternalSolver(
        env, type, g_osi, VXdeleteEnvRelay, VXcreateModelRelay, VXdeleteModelRelay,
        VXloadLPDataRelay, VXmodifyLowerBoundsRelay, VXmodifyUpperBoundsRelay, VXmodifyRHSRelay,
        VXmodifyAjRelay, VXdeleteAjRelay, VXmodifyObjectiveRelay, VXmodifyObjConstantRelay,
        VXmodifyConstraintTypeRelay, VXaddConstraintsRelay, VXaddVariablesRelay,
        VXdeleteConstraintsRelay, VXdeleteVariablesRelay, VXloadBasisRelay,
        VXsetModelIntParameterRelay, VXsetModelDouParameterRelay, VXoptimizeRelay, VXgetInfoRelay,
        VXgetSolution2Relay, VXdoBTRANRelay, nullptr, VXdoFTRANRelay, nullptr,
        VXsetProbAllocSizesRelay, VXaddEmptySpacesAcolumnsRelay, VXsetEnvExitFuncRelay, nullptr,
        nullptr, lp_only ? nullptr : VXsolveMIPRelay, lp_only ? nullptr : VXloadVarTypeRelay);
    if (rc == 0) {
      env->relay->load_mip_start = reinterpret_cast<VX_RELAY_GENERIC>(VXloadMIPVarStartPointRelay);
      VXsetEnvLogfuncRelay(env, g_osi, relayOsiLogCallback_env, env);
      if (env->conn_osi == nullptr) {
        env->conn_osi = g_osi;
        g_osi_users++;
      }
      return 0;
    }
  }
  lock.unlock();
  VXlogenv(env, 1, "\nWarning: Solver library %s failed to load or does not exist (error:%d).",
           name, rc);
  return rc;
}

int VXunloadLibraryOSI(VXenv *env) {
  std::lock_guard<std::mutex> lock(g_osi_lock);
  if (env != nullptr && env->conn_osi != nullptr) {
    env->conn_osi = nullptr;
    g_osi_users--;
  }
  // The wrapper stays open while another environment's table refers to it.
  if (g_osi == nullptr || g_osi_users > 0) return 0;
  osi_record_t *rec = g_osi;
  for (int k = 0; k < OSIFN_COUNT && rec->entries != nullptr; k++) rec->entries[k] = nullptr;
  if (rec->lib != nullptr && dlclose(rec->lib) == 0) rec->lib = nullptr;
  std::free(rec->entries);
  std::free(rec->name);
  std::free(rec);
  g_osi = nullptr;
  g_osi_users = 0;
  return 0;
}
