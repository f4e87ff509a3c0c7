// CLP binding: loader, function map and unloading; the relay model kept in
// step with a library model; parameter, optimize, information and solution
// relays; CLP's event and log callbacks.
#include "clib/common/clp_c_dyn.h"

#include <dlfcn.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/sol_records.h"
#include "clib/common/xdll_conn.h"
#include "clib/simplex/checkpoint.h"

namespace {

constexpr double kBig = DBL_MAX;
constexpr double kInf = 1e30;
constexpr int kVendorClp = 8;
const char *const kFnNames[] = {
#define VXI_CLP_NAME(name) #name,
    VXI_CLP_FUNCTIONS(VXI_CLP_NAME)
#undef VXI_CLP_NAME
};

// The process-wide map from CLP model handles to relay models. CLP's
// callbacks reach the relay through it from every environment's solve
// thread, so every access holds the lock.
vxz_map_t *g_ClpModel2Task = nullptr;
std::mutex g_clp_map_lock;

#define PRINT_DEBUG(tag, ...) vxi_dl_trace("DEBUG_VARNO_DYNLOADER", tag, __VA_ARGS__)

// Failures of this binding's lookups are reported.
int default_failure_callback(const char *symbol) { return vxi_dl_report_missing(symbol); }

// Entry point of the connection's function map, resolved on first use.
void *clp_sym(conn_clp_t *c, clp_fn_t id) {
  if (c == nullptr) return nullptr;
  if (c->fn[id] == nullptr && lzy_clp_c_load_symbol_or_err(c->lib, kFnNames[id], &c->fn[id]) != 0)
    return nullptr;
  return c->fn[id];
}

template <typename Fn>
Fn fn(conn_clp_t *c, clp_fn_t id) {
  return reinterpret_cast<Fn>(clp_sym(c, id));
}

// Function types of CLP's C interface (model handles are opaque).
using clp_cb_t = void (*)(void *, int, int, const double *, int, const int *, int, char **);
using clp_log_cb_t = void (*)(void *, const char *);
using f_text = const char *(*)();
using f_new = void *(*)();
using f_void = void (*)(void *);
using f_int = int (*)(void *);
using f_dbl = double (*)(void *);
using f_vec = const double *(*)(void *);
using f_set_d = void (*)(void *, double);
using f_set_i = void (*)(void *, int);
using f_set_ptr = void (*)(void *, void *);
using f_arr = void (*)(void *, const double *);
using f_items = void (*)(void *, int, const int *);
using f_status_set = void (*)(void *, int, int);
using f_status_get = int (*)(void *, int);

void map_put(void *clp, void *relay) {
  char key[64];
  vxz_map_ptr2str(clp, key, sizeof key);
  std::lock_guard<std::mutex> lock(g_clp_map_lock);
  if (g_ClpModel2Task != nullptr) vxz_map_set(g_ClpModel2Task, key, relay);
}

void *map_get(void *clp) {
  char key[64];
  vxz_map_ptr2str(clp, key, sizeof key);
  std::lock_guard<std::mutex> lock(g_clp_map_lock);
  return g_ClpModel2Task != nullptr ? vxz_map_get(g_ClpModel2Task, key) : nullptr;
}

int env_loglev(VXenv *env) {
  int level = 0;
  VXI_getenv_base_printlevel(env, &level);
  return level > 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Relay model

struct clp_task_t {
  conn_clp_t *conn;
  double *work;
  int work_cap;
  double *coef;
  int coef_cap;
  int *status;
  int status_cap;
  int *index;
  int index_cap;
  clp_cb_t cb_relay;
  VX_CALLBACK cb;
  void *cb_data;
  clp_log_cb_t log_relay;
  VX_LOG_FUNCTION logf;
  void *log_data;
  VXmodel *model;
  void *clp;
  void *solve;
  int cutoff_reached;
  double cutoff;
  int vendor;
  int method;
  double no_cutoff;
  vxi_progress_t prog[2];
  int solve_as_lp;
  bool log_hook;      // CLP's log lines reach relayClpLogback
  bool basis_loaded;  // a basis was loaded since the last solve
};

int model_ipar(VXmodel *m, int id, int dflt = 0) {
  int v = dflt;
  return VXgetModelIntParameter(m, id, &v) == 0 ? v : dflt;
}

double model_dpar(VXmodel *m, int id, double dflt = 0.0) {
  double v = dflt;
  return VXgetModelDouParameter(m, id, &v) == 0 ? v : dflt;
}

double to_clp_bound(double v) {
  if (v <= -kInf) return -kBig;
  if (v >= kInf) return kBig;
  return v;
}

void row_bounds(char type, double rhs, double *lo, double *up) {
  switch (type) {
    case 'E': *lo = rhs, *up = rhs; break;
    case 'G': *lo = rhs, *up = kBig; break;
    case 'L': *lo = -kBig, *up = rhs; break;
    default: *lo = -kBig, *up = kBig; break;
  }
}

int to_clp_status(int s) {
  if (s >= 0) return 1;
  switch (s) {
    case -1: return 3;
    case -2: return 2;
    case -3: return 0;
    case -4: return 4;
    default: return 1;
  }
}

bool grow_work(clp_task_t *t, int need) {
  if (t->work_cap >= need) return true;
  auto *w = static_cast<double *>(std::realloc(t->work, sizeof(double) * (need + 1)));
  if (w == nullptr) return false;
  t->work = w;
  t->work_cap = need;
  return true;
}

bool grow_status(clp_task_t *t, int need) {
  if (t->status_cap >= need) return true;
  auto *w = static_cast<int *>(std::realloc(t->status, sizeof(int) * (need + 1)));
  if (w == nullptr) return false;
  t->status = w;
  t->status_cap = need;
  return true;
}

void free_buffers(clp_task_t *t) {
  std::free(t->work);
  std::free(t->coef);
  std::free(t->status);
  std::free(t->index);
  t->work = t->coef = nullptr;
  t->status = t->index = nullptr;
  t->work_cap = t->coef_cap = t->status_cap = t->index_cap = 0;
}

void release_task(clp_task_t *t) {
  if (t->clp != nullptr) {
    char key[64];
    vxz_map_ptr2str(t->clp, key, sizeof key);
    {
      std::lock_guard<std::mutex> lock(g_clp_map_lock);
      if (g_ClpModel2Task != nullptr) vxz_map_set(g_ClpModel2Task, key, nullptr);
    }
    if (auto f = fn<f_void>(t->conn, CLPFN_Clp_deleteModel)) f(t->clp);
    t->clp = nullptr;
  }
  if (t->solve != nullptr) {
    if (auto f = fn<f_void>(t->conn, CLPFN_ClpSolve_delete)) f(t->solve);
    t->solve = nullptr;
  }
  free_buffers(t);
  std::free(t);
}

void relayClpCallback(void *clp, int msgno, int, const double *dvec, int, const int *ivec, int,
                      char **);
void relayClpLogback(void *clp, const char *line);
int VXgetInfoRelayFunc(pVXmodel model, void *relay, int item, void *out);

void *VXcreateModelRelayFunc(pVXmodel model, void *connection, int *code) {
  if (code == nullptr) return nullptr;
  *code = 0;
  if (model == nullptr || connection == nullptr) {
    *code = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  auto *conn = static_cast<conn_clp_t *>(connection);
  auto *t = static_cast<clp_task_t *>(std::calloc(1, sizeof(clp_task_t)));
  if (t == nullptr) {
    *code = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  t->conn = conn;
  t->model = model;
  t->vendor = model->env != nullptr && model->env->relay != nullptr ? model->env->relay->vendor
                                                                   : kVendorClp;
  t->prog[1].header_period = -1;
  int sense = 1;
  if (VXgetModelIntParameter(model, VX_IPARAM_OBJSENSE, &sense) != 0) {
    release_task(t);
    *code = VXERR_INTERNAL_ERROR;
    return nullptr;
  }
  t->cutoff = t->no_cutoff = sense * kBig;
  if (conn->map == nullptr) {
    release_task(t);
    *code = VXERR_INTERNAL_ERROR;
    return nullptr;
  }
  auto new_model = fn<f_new>(conn, CLPFN_Clp_newModel);
  t->clp = new_model != nullptr ? new_model() : nullptr;
  if (t->clp == nullptr) {
    release_task(t);
    *code = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  map_put(t->clp, t);
  auto new_solve = fn<f_new>(conn, CLPFN_ClpSolve_new);
  t->solve = new_solve != nullptr ? new_solve() : nullptr;
  if (t->solve == nullptr) {
    release_task(t);
    *code = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  if (auto f = fn<void (*)(void *, clp_cb_t)>(conn, CLPFN_Clp_registerCallBack))
    f(t->clp, relayClpCallback);
  auto log_back = fn<void (*)(void *, clp_log_cb_t)>(conn, CLPFN_Clp_registerLogBack);
  if (log_back != nullptr) log_back(t->clp, relayClpLogback);
  if (auto f = fn<f_set_ptr>(conn, CLPFN_Clp_setUserPointer)) f(t->clp, t);
  // Without a log hook CLP prints its lines straight to standard output; it
  // then stays silent unless a progress callback needs its events (CLP
  // reports events only at log level 1 or more).
  t->log_hook = log_back != nullptr;
  if (auto f = fn<f_set_i>(conn, CLPFN_Clp_setLogLevel)) f(t->clp, t->log_hook ? 1 : 0);
  return t;
}

int VXdeleteModelRelayFunc(void **relay) {
  if (relay == nullptr) return 0;
  if (*relay != nullptr) release_task(static_cast<clp_task_t *>(*relay));
  *relay = nullptr;
  return 0;
}

// Quadratic objective of the model in CLP's column form (one triangle):
// 0 loaded or none; 2029 more than one block; 2001 memory.
int load_quadratic(clp_task_t *t, pVXmodel model, int n) {
  if (model->n_qc_nnz <= 0 || model->n_qc_rows <= 0) return 0;
  if (model->n_qc_rows > 1) return VXERR_NOT_SUPPORTED;
  if (model->qc_row_idx[0] != -1) {
    VXlogmod(model, 1, "\nWarning inconsistent QCP structure");
    return 0;
  }
  const int beg = model->qc_row_beg[0], cnt = model->qc_row_nnz[0];
  int *start = static_cast<int *>(std::calloc(n + 1, sizeof(int)));
  int *idx = static_cast<int *>(std::malloc(sizeof(int) * (cnt + 1)));
  double *val = static_cast<double *>(std::malloc(sizeof(double) * (cnt + 1)));
  int rc = 0;
  if (start == nullptr || idx == nullptr || val == nullptr) {
    rc = VXERR_OUT_OF_MEMORY;
  } else {
    for (int e = beg; e < beg + cnt; e++) {
      const int a = model->qc_col1[e] < model->qc_col2[e] ? model->qc_col1[e] : model->qc_col2[e];
      start[a + 1]++;
    }
    for (int j = 0; j < n; j++) start[j + 1] += start[j];
    int *fill = static_cast<int *>(std::malloc(sizeof(int) * (n + 1)));
    if (fill == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      std::memcpy(fill, start, sizeof(int) * (n + 1));
      for (int e = beg; e < beg + cnt; e++) {
        const int c1 = model->qc_col1[e], c2 = model->qc_col2[e];
        const int a = c1 < c2 ? c1 : c2, b = c1 < c2 ? c2 : c1;
        idx[fill[a]] = b;
        val[fill[a]++] = model->qc_coef[e];
      }
      std::free(fill);
      if (auto f = fn<void (*)(void *, int, const int *, const int *, const double *)>(
              t->conn, CLPFN_Clp_loadQuadraticObjective))
        f(t->clp, n, start, idx, val);
    }
  }
  std::free(start);
  std::free(idx);
  std::free(val);
  return rc;
}

int VXloadLPDataRelayFunc(pVXmodel model, void *relay, int m, int n, int sense, double c0,
                          const double *c, const double *b, const char *types, int nnz,
                          const int *beg, const int *len, const double *val, const int *ind,
                          const double *l, const double *u) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (model == nullptr || t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  free_buffers(t);
  t->cutoff_reached = 0;
  t->basis_loaded = false;
  const int cap = n + (n > 2 * m ? n : 2 * m);
  if (!grow_work(t, cap) || !grow_status(t, cap)) return VXERR_OUT_OF_MEMORY;
  t->coef = static_cast<double *>(std::malloc(sizeof(double) * (nnz + 1)));
  t->index = static_cast<int *>(std::malloc(sizeof(int) * (n + nnz + 2)));
  double *rows = static_cast<double *>(std::malloc(sizeof(double) * (2 * m + 1)));
  if (t->coef == nullptr || t->index == nullptr || rows == nullptr) {
    std::free(rows);
    return VXERR_OUT_OF_MEMORY;
  }
  t->coef_cap = nnz;
  t->index_cap = n + nnz + 1;
  for (int j = 0; j < n; j++) {
    t->work[j] = to_clp_bound(l[j]);
    t->work[n + j] = to_clp_bound(u[j]);
  }
  for (int i = 0; i < m; i++) row_bounds(types[i], b[i], &rows[i], &rows[m + i]);
  t->solve_as_lp = model_ipar(model, VX_IPARAM_NLP_SOLVE_AS_LP);
  // CLP reads each column from its start to the next one's, so a column
  // whose length leaves room before the next start is compacted first.
  const int *starts = beg, *rowidx = ind;
  const double *coefs = val;
  bool gaps = false;
  if (len != nullptr)
    for (int j = 0; j + 1 < n && !gaps; j++) gaps = beg[j] + len[j] < beg[j + 1];
  if (len != nullptr && n > 0 && !gaps) gaps = beg[n] != beg[n - 1] + len[n - 1];
  if (gaps) {
    int *cs = t->index, *ri = t->index + n + 1, k = 0;
    for (int j = 0; j < n; j++) {
      cs[j] = k;
      int end = beg[j] + len[j];
      if (j + 1 < n && end > beg[j + 1]) end = beg[j + 1];
      for (int e = beg[j]; e < end && k < nnz; e++) {
        ri[k] = ind[e];
        t->coef[k++] = val[e];
      }
    }
    cs[n] = k;
    starts = cs, rowidx = ri, coefs = t->coef;
  }
  static const int kNoEntry = 0;
  if (n == 0) starts = &kNoEntry;
  if (auto f = fn<void (*)(void *, int, int, const int *, const int *, const double *,
                           const double *, const double *, const double *, const double *,
                           const double *)>(t->conn, CLPFN_Clp_loadProblem))
    f(t->clp, n, m, starts, rowidx, coefs, t->work, t->work + n, c, rows, rows + m);
  std::free(rows);
  if (auto f = fn<f_set_d>(t->conn, CLPFN_Clp_setOptimizationDirection))
    f(t->clp, static_cast<double>(sense));
  // CLP subtracts its offset from the objective; the library adds its
  // constant.
  if (auto f = fn<f_set_d>(t->conn, CLPFN_Clp_setObjectiveOffset)) f(t->clp, -c0);
  auto ncols = fn<f_int>(t->conn, CLPFN_Clp_numberColumns);
  if (ncols != nullptr && ncols(t->clp) == 0) return VXERR_INTERNAL_ERROR;
  return load_quadratic(t, model, n);
}

bool has_clp(const clp_task_t *t) { return t != nullptr && t->clp != nullptr; }

int change_bounds(pVXmodel model, void *relay, const double *src, clp_fn_t which) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (model == nullptr || !has_clp(t)) return VXERR_ILLEGAL_NULL_POINTER;
  const int n = model->n_vars;
  if (!grow_work(t, n)) return VXERR_OUT_OF_MEMORY;
  for (int j = 0; j < n; j++) t->work[j] = which == CLPFN_Clp_chgObjCoefficients ? src[j]
                                                                                 : to_clp_bound(src[j]);
  auto f = fn<f_arr>(t->conn, which);
  if (f == nullptr) return VXERR_INTERNAL_ERROR;
  f(t->clp, t->work);
  return 0;
}

int VXmodifyLowerBoundsRelayFunc(pVXmodel model, void *relay, int, const int *, const double *) {
  return model == nullptr ? VXERR_ILLEGAL_NULL_POINTER
                          : change_bounds(model, relay, model->lower, CLPFN_Clp_chgColumnLower);
}

int VXmodifyUpperBoundsRelayFunc(pVXmodel model, void *relay, int, const int *, const double *) {
  return model == nullptr ? VXERR_ILLEGAL_NULL_POINTER
                          : change_bounds(model, relay, model->upper, CLPFN_Clp_chgColumnUpper);
}

int VXmodifyObjectiveRelayFunc(pVXmodel model, void *relay, int, const int *, const double *) {
  return model == nullptr ? VXERR_ILLEGAL_NULL_POINTER
                          : change_bounds(model, relay, model->obj_coef,
                                          CLPFN_Clp_chgObjCoefficients);
}

// Row bounds of the listed rows from a type and a right-hand side each.
int change_rows(pVXmodel model, clp_task_t *t, int count, const int *rows, const char *types,
                const double *rhs) {
  if (!has_clp(t)) return VXERR_ILLEGAL_NULL_POINTER;
  if (count <= 0) return 0;
  const int m = model->n_cons;
  if (!grow_work(t, 2 * m)) return VXERR_OUT_OF_MEMORY;
  auto glo = fn<f_vec>(t->conn, CLPFN_Clp_getRowLower);
  auto gup = fn<f_vec>(t->conn, CLPFN_Clp_getRowUpper);
  const double *lo = glo != nullptr ? glo(t->clp) : nullptr;
  const double *up = gup != nullptr ? gup(t->clp) : nullptr;
  if (lo != nullptr) std::memcpy(t->work, lo, sizeof(double) * m);
  if (up != nullptr) std::memcpy(t->work + m, up, sizeof(double) * m);
  for (int k = 0; k < count; k++) {
    const int i = rows[k];
    if (i < 0 || i >= m) continue;
    row_bounds(types != nullptr ? types[k] : model->con_type[i],
               rhs != nullptr ? rhs[k] : model->rhs[i], &t->work[i], &t->work[m + i]);
  }
  if (auto f = fn<f_arr>(t->conn, CLPFN_Clp_chgRowLower)) f(t->clp, t->work);
  if (auto f = fn<f_arr>(t->conn, CLPFN_Clp_chgRowUpper)) f(t->clp, t->work + m);
  return 0;
}

int VXmodifyRHSRelayFunc(pVXmodel model, void *relay, int count, const int *rows,
                         const double *rhs) {
  return change_rows(model, static_cast<clp_task_t *>(relay), count, rows, nullptr, rhs);
}

int VXmodifyConstraintTypeRelayFunc(pVXmodel model, void *relay, int count, const int *rows,
                                    const char *types) {
  return change_rows(model, static_cast<clp_task_t *>(relay), count, rows, types, nullptr);
}

using f_modcoef = void (*)(void *, int, int, double, bool);

int VXmodifyAjRelayFunc(pVXmodel model, void *relay, int col, int count, const int *rows,
                        const double *vals) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (model == nullptr || t == nullptr || rows == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (count <= 0) return 0;
  if (!has_clp(t)) return VXERR_ILLEGAL_NULL_POINTER;
  if (auto f = fn<f_modcoef>(t->conn, CLPFN_Clp_modifyCoefficient))
    for (int k = 0; k < count; k++) f(t->clp, rows[k], col, vals[k], true);
  return 0;
}

int VXdeleteAjRelayFunc(pVXmodel model, void *relay, int col, int count, const int *rows) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (model == nullptr || t == nullptr || rows == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (count <= 0) return 0;
  if (!has_clp(t)) return VXERR_ILLEGAL_NULL_POINTER;
  if (auto f = fn<f_modcoef>(t->conn, CLPFN_Clp_modifyCoefficient))
    for (int k = 0; k < count; k++) f(t->clp, rows[k], col, 0.0, false);
  return 0;
}

int VXmodifyObjConstantRelayFunc(pVXmodel model, void *relay, double value) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (model == nullptr || t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (auto f = fn<f_set_d>(t->conn, CLPFN_Clp_setObjectiveOffset)) f(t->clp, -value);
  return 0;
}

int VXaddConstraintsRelayFunc(pVXmodel model, void *relay, int count, const char *types, char **,
                              const int *beg, const double *coef, const int *cols,
                              const double *rhs) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (model == nullptr || !has_clp(t)) return VXERR_ILLEGAL_NULL_POINTER;
  if (count <= 0) return 0;
  if (!grow_work(t, 2 * count)) return VXERR_OUT_OF_MEMORY;
  for (int k = 0; k < count; k++) row_bounds(types[k], rhs[k], &t->work[k], &t->work[count + k]);
  if (auto f = fn<void (*)(void *, int, const double *, const double *, const int *, const int *,
                           const double *)>(t->conn, CLPFN_Clp_addRows))
    f(t->clp, count, t->work, t->work + count, beg, cols, coef);
  return 0;
}

int VXaddVariablesRelayFunc(pVXmodel model, void *relay, int count, const char *, char **,
                            const int *beg, const int *, const double *coef, const int *rows,
                            const double *c, const double *l, const double *u) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (model == nullptr || !has_clp(t)) return VXERR_ILLEGAL_NULL_POINTER;
  if (count <= 0) return 0;
  if (!grow_work(t, 2 * count)) return VXERR_OUT_OF_MEMORY;
  for (int k = 0; k < count; k++) {
    t->work[k] = to_clp_bound(l != nullptr ? l[k] : 0.0);
    t->work[count + k] = to_clp_bound(u != nullptr ? u[k] : kInf);
  }
  if (auto f = fn<void (*)(void *, int, const double *, const double *, const double *,
                           const int *, const int *, const double *)>(t->conn,
                                                                       CLPFN_Clp_addColumns))
    f(t->clp, count, t->work, t->work + count, c, beg, rows, coef);
  return 0;
}

int delete_items(pVXmodel model, void *relay, int count, const int *idx, clp_fn_t which) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (model == nullptr || !has_clp(t)) return VXERR_ILLEGAL_NULL_POINTER;
  if (auto f = fn<f_items>(t->conn, which)) f(t->clp, count, idx);
  return 0;
}

int VXdeleteConstraintsRelayFunc(pVXmodel model, void *relay, int count, const int *idx) {
  return delete_items(model, relay, count, idx, CLPFN_Clp_deleteRows);
}

int VXdeleteVariablesRelayFunc(pVXmodel model, void *relay, int count, const int *idx) {
  return delete_items(model, relay, count, idx, CLPFN_Clp_deleteColumns);
}

int VXloadBasisRelayFunc(pVXmodel model, void *relay, const int *cstat, const int *rstat) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (model == nullptr || t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (t->clp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (auto f = fn<f_status_set>(t->conn, CLPFN_Clp_setColumnStatus))
    if (cstat != nullptr)
      for (int j = 0; j < model->n_vars; j++) f(t->clp, j, to_clp_status(cstat[j]));
  if (auto f = fn<f_status_set>(t->conn, CLPFN_Clp_setRowStatus))
    if (rstat != nullptr)
      for (int i = 0; i < model->n_cons; i++) f(t->clp, i, to_clp_status(rstat[i]));
  t->basis_loaded = cstat != nullptr && rstat != nullptr;
  return 0;
}

// ---------------------------------------------------------------------------
// Parameters, optimize, information items and solution

// The set-up pushes the MIP time limits after the LP one; they concern
// CLP only for a model with discrete columns, else they would replace the
// LP limit.
bool has_discrete(const clp_task_t *t) {
  const VXmodel *m = t->model;
  if (m == nullptr || m->var_type == nullptr) return false;
  for (int j = 0; j < m->n_vars; j++)
    if (m->var_type[j] == 'I' || m->var_type[j] == 'B') return true;
  return false;
}

void set_seconds(clp_task_t *t, double v) {
  if (auto f = fn<f_set_d>(t->conn, CLPFN_Clp_setMaximumSeconds))
    f(t->clp, v < 0 ? 2147483647.0 : v);
}

void set_iterations(clp_task_t *t, double v) {
  if (auto f = fn<f_set_i>(t->conn, CLPFN_Clp_setMaximumIterations))
    f(t->clp, v < 0 ? 2147483647 : static_cast<int>(v));
}

int VXsetModelIntParameterRelayFunc(pVXmodel, void *relay, int id, int value) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (!has_clp(t)) return VXERR_ILLEGAL_NULL_POINTER;
  switch (id) {
    case VX_IPARAM_OBJSENSE:
      if (auto f = fn<f_set_d>(t->conn, CLPFN_Clp_setObjSense)) f(t->clp, value);
      break;
    case 1252:  // solver time limit as an integer
      set_seconds(t, value);
      break;
    case VX_IPARAM_MIP_TIMLIM:
      if (has_discrete(t)) set_seconds(t, value);
      break;
    case VX_IPARAM_SOLVER_USECUTOFFVAL:
      if (auto f = fn<f_set_d>(t->conn, CLPFN_Clp_setDualObjectiveLimit)) {
        if (value == 0)
          f(t->clp, t->no_cutoff);
        else if (std::fabs(t->cutoff) < kBig)
          f(t->clp, t->cutoff);
      }
      break;
    case VX_IPARAM_LP_SCALE:
      if (auto f = fn<f_set_i>(t->conn, CLPFN_Clp_scaling)) f(t->clp, value < 0 ? 3 : value);
      break;
    case VX_IPARAM_LP_ITRLMT: set_iterations(t, value); break;
    case VX_IPARAM_LP_PRELEVEL:
    case VX_IPARAM_MIP_PRELEVEL:
      if (auto f = fn<void (*)(void *, int, int)>(t->conn, CLPFN_ClpSolve_setPresolveType))
        if (t->solve != nullptr) f(t->solve, value != 0 ? 0 : 1, 0);
      break;
    default: break;
  }
  return 0;
}

int VXsetModelDouParameterRelayFunc(pVXmodel, void *relay, int id, double value) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (!has_clp(t)) return VXERR_ILLEGAL_NULL_POINTER;
  switch (id) {
    case VX_DPARAM_SOLVER_CUTOFFVAL:
    case VX_DPARAM_MIP_CUTOFFOBJ:
      if (value >= kInf) value = kBig;
      if (value <= -kInf) value = -kBig;
      if (auto f = fn<f_set_d>(t->conn, CLPFN_Clp_setDualObjectiveLimit)) f(t->clp, value);
      t->cutoff = value;
      break;
    case VX_DPARAM_SOLVER_FEASTOL:
      if (auto f = fn<f_set_d>(t->conn, CLPFN_Clp_setPrimalTolerance)) f(t->clp, value);
      break;
    case VX_DPARAM_SOLVER_OPTTOL:
      if (auto f = fn<f_set_d>(t->conn, CLPFN_Clp_setDualTolerance)) f(t->clp, value);
      break;
    case VX_DPARAM_MIP_TIMLIM:
      if (!has_discrete(t)) break;
      [[fallthrough]];
    case VX_DPARAM_SOLVER_TIMLMT: set_seconds(t, value < 0 ? value : std::trunc(value)); break;
    case VX_DPARAM_LP_ITRLMT:
    case VX_DPARAM_MIP_ITRLIM: set_iterations(t, value); break;
    case VX_DPARAM_LP_AIJ_ZEROTOL:
      if (auto f = fn<f_set_d>(t->conn, CLPFN_Clp_setSmallElementValue)) f(t->clp, value);
      break;
    default: break;
  }
  return 0;
}

// Integer getter standing for 2029 when CLP lacks it; a double getter for
// 1e30.
int get_i(clp_task_t *t, clp_fn_t id, int *out) {
  auto f = fn<f_int>(t->conn, id);
  if (f == nullptr) return VXERR_NOT_SUPPORTED;
  *out = f(t->clp);
  return 0;
}

double get_d(clp_task_t *t, clp_fn_t id) {
  auto f = fn<f_dbl>(t->conn, id);
  return f != nullptr ? f(t->clp) : kInf;
}

// A predicate of the optimize ladder; a missing one counts as true.
bool pred(clp_task_t *t, clp_fn_t id) {
  auto f = fn<f_int>(t->conn, id);
  return f == nullptr || f(t->clp) != 0;
}

// Progress records of one optimize call.
void init_progress(pVXmodel model, clp_task_t *t) {
  for (vxi_progress_t &p : t->prog) {
    std::memset(&p, 0, sizeof p);
    p.lp_print = model_ipar(model, VX_IPARAM_LP_PRINTLEVEL);
    p.mip_print = model_ipar(model, VX_IPARAM_MIP_PRINTLEVEL);
    p.print_interval = model_dpar(model, VX_DPARAM_CALLBACKFREQ, 1.0);
    p.header_period = 20;
    p.line_count = -1;
  }
}

int VXoptimizeRelayFunc(pVXmodel model, void *relay, int method, int *status) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (model == nullptr || t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  t->method = method;
  init_progress(model, t);
  int rc = 0, st = VX_STATUS_UNKNOWN;
  if (t->clp != nullptr) {
    int solve_rc = 0;
    clp_fn_t routine = CLPFN_Clp_initialSolve;
    if (method == VX_METHOD_PSIMPLEX) routine = CLPFN_Clp_initialPrimalSolve;
    if (method == VX_METHOD_DSIMPLEX) routine = CLPFN_Clp_initialDualSolve;
    if (method == VX_METHOD_BARRIER)
      routine = model_ipar(model, VX_IPARAM_SOLVER_IPMSOL) != 0 ? CLPFN_Clp_initialBarrierNoCrossSolve
                                                                : CLPFN_Clp_initialBarrierSolve;
    // The initial solves presolve the model and so drop a loaded basis: a
    // simplex run right after a basis load starts from that basis instead.
    using f_simplex = int (*)(void *, int);
    f_simplex warm = nullptr;
    if (t->basis_loaded && method != VX_METHOD_BARRIER)
      warm = fn<f_simplex>(t->conn, method == VX_METHOD_PSIMPLEX ? CLPFN_Clp_primal : CLPFN_Clp_dual);
    t->basis_loaded = false;
    if (warm != nullptr)
      solve_rc = warm(t->clp, 0);
    else
      get_i(t, routine, &solve_rc);
    int npinf = 0, ndinf = 0;
    get_i(t, CLPFN_Clp_numberPrimalInfeasibilities, &npinf);
    get_i(t, CLPFN_Clp_numberDualInfeasibilities, &ndinf);
    const int count_status = npinf == 0 && ndinf == 0 ? VX_STATUS_BASIC_OPTIMAL
                             : npinf > 0              ? VX_STATUS_UNKNOWN
                                                      : VX_STATUS_INFEASIBLE;
    int secondary = 0;
    get_i(t, CLPFN_Clp_secondaryStatus, &secondary);
    if (pred(t, CLPFN_Clp_isAbandoned)) {
      rc = VXERR_NUMERIC_INSTABILITY, st = count_status;
    } else if (secondary == 1 && pred(t, CLPFN_Clp_isDualObjectiveLimitReached)) {
      // CLP marks a stop at the dual objective limit as primal infeasible
      // with secondary status 1; it is a cutoff, not an infeasible model.
      rc = VXERR_USER_INTERRUPT, st = VX_STATUS_CUTOFF;
    } else if (pred(t, CLPFN_Clp_isProvenOptimal)) {
      st = VX_STATUS_BASIC_OPTIMAL;
    } else if (pred(t, CLPFN_Clp_isProvenPrimalInfeasible)) {
      st = VX_STATUS_INFEASIBLE;
    } else if (pred(t, CLPFN_Clp_isProvenDualInfeasible)) {
      st = VX_STATUS_UNBOUNDED;
    } else if (pred(t, CLPFN_Clp_isPrimalObjectiveLimitReached)) {
      rc = VXERR_USER_INTERRUPT, st = count_status;
    } else if (pred(t, CLPFN_Clp_isDualObjectiveLimitReached)) {
      rc = VXERR_USER_INTERRUPT, st = VX_STATUS_CUTOFF;
    } else if (pred(t, CLPFN_Clp_isIterationLimitReached)) {
      rc = VXERR_ITER_LIMIT, st = count_status;
    } else {
      st = count_status;
    }
  }
  if (status != nullptr) *status = st;
  VXgetQuickbackAllInfo(model, VXI_LOC_OUTSIDE_LOOP, &t->prog[1]);
  if (model->logfunc != nullptr && model_ipar(model, VX_IPARAM_XSOLVER_LOG_LEVEL) == 0) {
    char tag[9];
    std::snprintf(tag, sizeof tag, "X%dF", t->vendor);
    relay_print_banner_as_varno(model, &t->prog[1], tag, t->vendor);
  }
  if (model->sol != nullptr && t->clp != nullptr) {
    model->sol->pobj = get_d(t, CLPFN_Clp_getObjValue);
    model->sol->pinfeas = get_d(t, CLPFN_Clp_sumPrimalInfeasibilities);
    model->sol->sim_iter = model->sol->bar_iter = 0;
  }
  model->last_error = rc;
  if (st == VX_STATUS_CUTOFF) t->cutoff_reached = 1;
  return rc;
}

// Status of the CLP model by its problem and secondary status; the result
// code goes to *rc.
int status_map(pVXmodel model, clp_task_t *t, int s, int sec, int *rc) {
  const double obj = get_d(t, CLPFN_Clp_getObjValue);
  int st;
  *rc = 0;
  switch (s) {
    case 0: st = VX_STATUS_BASIC_OPTIMAL; break;
    case 1: st = VX_STATUS_INFEASIBLE; break;
    case 2: st = VX_STATUS_UNBOUNDED; break;
    case 3: {
      const double pinf = get_d(t, CLPFN_Clp_sumPrimalInfeasibilities);
      st = std::fabs(obj) < kBig && pinf < model_dpar(model, VX_DPARAM_SOLVER_FEASTOL, 1e-7)
               ? VX_STATUS_FEASIBLE
               : VX_STATUS_UNKNOWN;
      *rc = VXERR_USER_INTERRUPT;
      break;
    }
    case 4:
      VXlogmod(model, 1, "\nClp solve error, status: %d (%d), cutoff (%e), obj:%g ", 4,
               VX_STATUS_NUMERICAL_ERROR, t->cutoff, kBig);
      st = VX_STATUS_NUMERICAL_ERROR;
      *rc = VXERR_NUMERIC_INSTABILITY;
      break;
    case -1:
      if (sec == 1) {
        st = VX_STATUS_CUTOFF;
        *rc = VXERR_USER_INTERRUPT;
      } else {
        st = sec >= 2 && sec <= 4 ? VX_STATUS_BASIC_OPTIMAL : VX_STATUS_UNKNOWN;
      }
      return st;
    default:
      st = std::fabs(obj) < kBig ? VX_STATUS_FEASIBLE : VX_STATUS_UNKNOWN;
      *rc = std::isfinite(obj) ? VXERR_USER_INTERRUPT : VXERR_INTERNAL_ERROR;
      break;
  }
  if (sec == 1) st = VX_STATUS_CUTOFF;
  return st;
}

int VXgetInfoRelayFunc(pVXmodel model, void *relay, int item, void *out) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (!has_clp(t) || out == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  auto *d = static_cast<double *>(out);
  auto *i = static_cast<int *>(out);
  switch (item) {
    case VX_IINFO_NUM_CONS: return get_i(t, CLPFN_Clp_numberRows, i);
    case VX_IINFO_NUM_VARS:
    case VX_IINFO_NUM_CONT: return get_i(t, CLPFN_Clp_numberColumns, i);
    case VX_DINFO_POBJ:
    case VX_DINFO_DOBJ: *d = get_d(t, CLPFN_Clp_getObjValue); return 0;
    case VX_DINFO_PINFEAS: *d = get_d(t, CLPFN_Clp_sumPrimalInfeasibilities); return 0;
    case VX_DINFO_DINFEAS: *d = get_d(t, CLPFN_Clp_sumDualInfeasibilities); return 0;
    case VX_IINFO_MODEL_STATUS:
    case VX_IINFO_PRIMAL_STATUS:
    case VX_IINFO_DUAL_STATUS: {
      int s = 0, sec = 0, rc = get_i(t, CLPFN_Clp_status, &s);
      if (rc == 0) rc = get_i(t, CLPFN_Clp_secondaryStatus, &sec);
      if (rc != 0) return rc;
      *i = status_map(model, t, s, sec, &rc);
      return rc;
    }
    case VX_IINFO_BAR_ITER: return 0;
    case VX_IINFO_SIM_ITER: return get_i(t, CLPFN_Clp_numberIterations, i);
    case 11226: *d = 0.0; return 0;
    case 11227: {
      int it = 0;
      *d = 0.0;
      const int rc = get_i(t, CLPFN_Clp_numberIterations, &it);
      if (rc == 0) *d = it;
      return rc;
    }
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}

int from_clp_status(int s, int keep) {
  switch (s) {
    case 0: return -3;
    case 1: return 0;
    case 2: return -2;
    case 3: return -1;
    case 4:
    case 5: return -4;
    default: return keep;
  }
}

int VXgetSolution2RelayFunc(pVXmodel model, void *relay, int, int *mstat, int *pstat, int *dstat,
                            int *bstat, int *cbas, int *rbas, double *x, double *slacks,
                            double *y, double *dj, double *pobj, double *dobj, double *pinf,
                            double *dinf) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (!has_clp(t) || model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int m = model->n_cons, n = model->n_vars;
  int rows = -1, cols = -1;
  get_i(t, CLPFN_Clp_getNumRows, &rows);
  get_i(t, CLPFN_Clp_getNumCols, &cols);
  if (rows != m || cols != n) return VXERR_INTERNAL_ERROR;
  const int need = n + m;
  if ((t->work_cap < need || t->status_cap < need) &&
      !(grow_work(t, n + (n > 2 * m ? n : 2 * m)) && grow_status(t, n + (n > 2 * m ? n : 2 * m))))
    return VXERR_OUT_OF_MEMORY;
  int qcnz = 0;
  VXgetInfo(model, VX_IINFO_NUM_QC_NONZ, &qcnz);
  const bool with_basis = qcnz < 1;
  int s = 0, sec = 0;
  if (get_i(t, CLPFN_Clp_status, &s) != 0 || get_i(t, CLPFN_Clp_secondaryStatus, &sec) != 0)
    return VXERR_NOT_SUPPORTED;
  const double obj = get_d(t, CLPFN_Clp_getObjValue);
  if (s == 3) return VXERR_USER_INTERRUPT;
  if (s == 4) {
    VXlogmod(model, 1, "\nClp solve error, status: %d (%d), cutoff (%e), obj:%g ", 4,
             VX_STATUS_NUMERICAL_ERROR, t->cutoff, kBig);
    return VXERR_NUMERIC_INSTABILITY;
  }
  if (s == -1 && sec == 1) return VXERR_USER_INTERRUPT;
  if (s < -1 || s > 4) return std::isfinite(obj) ? VXERR_USER_INTERRUPT : VXERR_INTERNAL_ERROR;
  int p;
  if ((s == 0 && sec != 1) || (s == -1 && sec >= 2 && sec <= 4)) {
    p = VX_STATUS_BASIC_OPTIMAL;
  } else {
    const int rc = VXgetInfoRelayFunc(model, t, VX_IINFO_PRIMAL_STATUS, &p);
    if (rc != 0) return rc;
  }
  auto colsol = fn<f_vec>(t->conn, CLPFN_Clp_getColSolution);
  auto rowprice = fn<f_vec>(t->conn, CLPFN_Clp_getRowPrice);
  auto redcost = fn<f_vec>(t->conn, CLPFN_Clp_getReducedCost);
  auto rowact = fn<f_vec>(t->conn, CLPFN_Clp_getRowActivity);
  const double *vx = colsol ? colsol(t->clp) : nullptr;
  const double *vy = rowprice ? rowprice(t->clp) : nullptr;
  const double *vdj = redcost ? redcost(t->clp) : nullptr;
  const double *vact = rowact ? rowact(t->clp) : nullptr;
  if ((n > 0 && (vx == nullptr || vdj == nullptr)) || (m > 0 && (vy == nullptr || vact == nullptr)))
    return VXERR_INFO_NOT_AVAILABLE;
  if (x != nullptr) std::memcpy(x, vx, sizeof(double) * n);
  if (dj != nullptr) std::memcpy(dj, vdj, sizeof(double) * n);
  if (y != nullptr) std::memcpy(y, vy, sizeof(double) * m);
  if (slacks != nullptr)
    for (int i = 0; i < m; i++) slacks[i] = model->con_type[i] == 'N' ? 0.0 : model->rhs[i] - vact[i];
  if (with_basis) {
    auto gc = fn<f_status_get>(t->conn, CLPFN_Clp_getColumnStatus);
    auto gr = fn<f_status_get>(t->conn, CLPFN_Clp_getRowStatus);
    for (int j = 0; j < n; j++) t->status[j] = gc ? from_clp_status(gc(t->clp, j), -99) : -99;
    for (int i = 0; i < m; i++) t->status[n + i] = gr ? from_clp_status(gr(t->clp, i), -99) : -99;
  }
  if (pobj != nullptr) *pobj = obj;
  if (dobj != nullptr) *dobj = obj;
  double pi = 0, di = 0;
  int rc = VXgetInfoRelayFunc(model, t, VX_DINFO_PINFEAS, &pi);
  if (rc == 0) rc = VXgetInfoRelayFunc(model, t, VX_DINFO_DINFEAS, &di);
  if (rc != 0) return rc;
  if (pinf != nullptr) *pinf = pi;
  if (dinf != nullptr) *dinf = di;
  if (p < 1 || p > 14 || p == 9 || p == 12 || p == 13) return VXERR_INTERNAL_ERROR;
  // Model, dual and basis statuses by the primal status; the basis test is
  // strict for optimal and feasible answers.
  struct row_t {
    int m, d, strict, basis, a, b;
  };
  auto by_p = [](int p) -> row_t {
    switch (p) {
      case 1: return {1, 1, 1, 12, 1, 1};
      case 2: return {2, 2, 1, 2, 2, 2};
      case 3: return {3, 3, 0, 12, 3, 3};
      case 4: return {4, 3, 0, 12, 4, 4};
      case 5: return {5, 12, 1, 12, 5, 13};
      case 6: return {6, 6, 0, 12, 6, 6};
      case 7: return {7, 12, 0, 12, 7, 7};
      case 8: return {8, 12, 0, 12, 8, 8};
      case 10: return {10, 10, 0, 12, 10, 10};
      case 11: return {11, 14, 0, 12, 11, 11};
      default: return {14, 14, 0, 12, 14, 14};
    }
  };
  row_t r = by_p(p);
  if (t->cutoff_reached) r.m = r.d = r.a = r.b = 10, r.strict = 0;
  int ms, ps, ds, bs;
  if (with_basis) {
    ms = ps = r.m, ds = r.d, bs = r.basis;
    int basics = 0;
    for (int k = 0; k < n + m; k++) {
      const int code = t->status[k];
      int *dst = k < n ? (cbas ? &cbas[k] : nullptr) : (rbas ? &rbas[k - n] : nullptr);
      if (code >= 0) {
        if (dst) *dst = basics;
        basics++;
      } else if (code >= -4) {
        if (dst) *dst = code;
      } else if (r.strict) {
        return VXERR_INTERNAL_ERROR;
      } else {
        bs = 12;
      }
    }
    if (basics != m) bs = VX_STATUS_UNLOADED;
  } else {
    ms = r.a, ps = r.b, ds = VX_STATUS_UNLOADED, bs = VX_STATUS_UNLOADED;
  }
  if (mstat) *mstat = ms;
  if (pstat) *pstat = ps;
  if (dstat) *dstat = ds;
  if (bstat) *bstat = bs;
  return 0;
}

// ---------------------------------------------------------------------------
// Callbacks

int VXsetCallbackRelayFunc(pVXmodel model, void *relay, VX_CALLBACK cb, void *data) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  t->cb = cb;
  t->cb_data = data;
  if (t->model == nullptr) t->model = model;
  if (t->cb_relay == nullptr) t->cb_relay = relayClpCallback;
  if (!t->log_hook && t->clp != nullptr)
    if (auto f = fn<f_set_i>(t->conn, CLPFN_Clp_setLogLevel)) f(t->clp, cb != nullptr ? 1 : 0);
  return 0;
}

int VXsetLOGfuncRelayFunc(pVXmodel model, void *relay, VX_LOG_FUNCTION f, void *data) {
  auto *t = static_cast<clp_task_t *>(relay);
  if (t == nullptr) return 0;
  t->logf = f;
  t->log_data = data;
  if (t->model == nullptr) t->model = model;
  if (t->log_relay == nullptr) t->log_relay = relayClpLogback;
  return 0;
}

void relayClpCallback(void *clp, int msgno, int, const double *dvec, int, const int *ivec, int,
                      char **) {
  auto *t = static_cast<clp_task_t *>(map_get(clp));
  if (t == nullptr || t->model == nullptr) return;
  VXmodel *model = t->model;
  const int xlog = model_ipar(model, VX_IPARAM_XSOLVER_LOG_LEVEL);
  const int warn = xlog == t->vendor ? 0 : model_ipar(model, VX_IPARAM_LP_PRINTLEVEL);
  auto user = fn<void *(*)(void *)>(t->conn, CLPFN_Clp_getUserPointer);
  if (user != nullptr && user(clp) == t && (msgno == 6 || msgno == 0)) {
    int iter = 0, ps = VX_STATUS_UNKNOWN, ds = VX_STATUS_UNKNOWN;
    double obj = 0, spinf = 0, sdinf = 0;
    if (msgno == 6 && dvec != nullptr && ivec != nullptr) {
      iter = ivec[0];
      obj = dvec[0], spinf = dvec[1], sdinf = dvec[2];
      ps = ivec[1] == 0 ? VX_STATUS_FEASIBLE : VX_STATUS_UNKNOWN;
      ds = ivec[2] == 0 ? VX_STATUS_FEASIBLE : VX_STATUS_UNKNOWN;
    } else if (msgno == 0) {
      obj = dvec != nullptr ? dvec[0] : get_d(t, CLPFN_Clp_getObjValue);
      spinf = get_d(t, CLPFN_Clp_sumPrimalInfeasibilities);
      sdinf = get_d(t, CLPFN_Clp_sumDualInfeasibilities);
      VXgetInfoRelayFunc(model, t, VX_IINFO_PRIMAL_STATUS, &ps);
      VXgetInfoRelayFunc(model, t, VX_IINFO_DUAL_STATUS, &ds);
      get_i(t, CLPFN_Clp_numberIterations, &iter);
    }
    double o2 = obj;
    const int rc = VXloadSolutionInfo(model, nullptr, nullptr, &iter, nullptr, nullptr, &ps, &ds,
                                      nullptr, &obj, &o2, &spinf, &sdinf);
    if (rc != 0) VXlogmod(model, warn, "\nWarning: VXloadSolutionInfo returned %d in relayClpCallback", rc);
  }
  if (model->logfunc != nullptr && xlog != t->vendor)
    relay_print_banner_as_varno(model, &t->prog[1], nullptr, t->vendor);
  sol_t *s = model->sol;
  const auto stop = [&] {
    if (auto f = fn<f_set_i>(t->conn, CLPFN_Clp_setProblemStatus)) f(clp, 3);
  };
  if (t->cb != nullptr && t->cb(model, t->method, t->cb_data) != 0) stop();
  if (s != nullptr && s->t_start.sec > 0 && timelapsed(model, s->t_start, t->method, 0, -1.0) != 0)
    stop();
}

void relayClpLogback(void *clp, const char *line) {
  auto *t = static_cast<clp_task_t *>(map_get(clp));
  if (t == nullptr || t->log_relay == nullptr || t->logf == nullptr || t->model == nullptr ||
      line == nullptr)
    return;
  if (model_ipar(t->model, VX_IPARAM_XSOLVER_LOG_LEVEL) != t->vendor) return;
  // CLP's line, whole, after the newline that opens every log line here.
  char buf[1024];
  std::snprintf(buf, sizeof buf, "\n%s", line);
  t->logf(t->model, buf, t->log_data);
}

void VXdeleteEnvRelayFunc(void **) {}

}  // namespace

int lzy_clp_c_load_symbol_or_err(void *lib, const char *name, void **slot) {
  void *p = lib != nullptr ? dlsym(lib, name) : nullptr;
  if (p == nullptr) return default_failure_callback(name);
  *slot = p;
  PRINT_DEBUG("lzy_clp_c_load_symbol_or_err", "successfully imported the symbol %s.", name);
  return 0;
}

void VXgetClpDefaultDllName(char *buffer, int version) {
  int code = 0;
  if (buffer == nullptr || VXgetInfo(nullptr, VX_IINFO_ARCH_ID, &code) != 0) return;
  char suffix[17] = "";
  if (version >= 0) std::snprintf(suffix, sizeof suffix, "%d", version);
  const char c = static_cast<char>(code);
  if (c == 'B' || c == 'C' || c == 'K' || c == 'W')
    std::snprintf(buffer, 255, "libvarnoosi%s%s.dll", "", suffix);
  else if (c == 'F' || c == 'H' || c == 'J' || c == 'Q' || c == 'R')
    std::snprintf(buffer, 255, "libvarnoosi%s.dylib", "");
  else if (c == 'N' || c == 'T' || c == 'U' || c == 'V')
    return;
  else if (c >= 'D' && c <= 'S')
    std::snprintf(buffer, 255, "libvarnoosi%s.so", "");
}

const char *VXgetClpDllName(VXenv *env) {
  return env != nullptr && env->conn_clp != nullptr ? env->conn_clp->path : nullptr;
}

int VXunloadCLP(VXenv *env) {
  if (env == nullptr || env->conn_clp == nullptr) return 0;
  conn_clp_t *c = env->conn_clp;
  vxz_map_free(&c->map);
  for (void *&f : c->fn) f = nullptr;
  if (c->lib != nullptr) dlclose(c->lib);
  std::free(c);
  env->conn_clp = nullptr;
  return 0;
}

int vxi_free_clp_env() {
  std::lock_guard<std::mutex> lock(g_clp_map_lock);
  if (g_ClpModel2Task == nullptr) return 0;
  vxz_map_free(&g_ClpModel2Task);
  return 1;
}

int VXloadLibraryCLP(VXenv *env, int vendor) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const char *configured = env->common_pam != nullptr ? env->common_pam->libname[VX_LIBSLOT_CLP] : "";
  const int lev = env_loglev(env);
  int rc = 0;
  const bool reused = env->conn_clp != nullptr;
  int opened = -1;
  const char *candidates[5] = {configured, std::getenv("XSOLVER_CLP"), "libvarnoosi.dll",
                               "libvarnoosi.so", "libvarnoosi.dylib"};
  conn_clp_t *c = env->conn_clp;
  if (reused) {
    if (c->lib == nullptr) rc = VXERR_XSOLVER_LOAD;
  } else {
    c = static_cast<conn_clp_t *>(std::calloc(1, sizeof(conn_clp_t)));
    if (c == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      env->conn_clp = c;
      PRINT_DEBUG("lzy_clp_c_load_library", "Looking for a suitable library.");
      for (int k = 0; k < 5 && c->lib == nullptr; k++) {
        if (candidates[k] == nullptr || candidates[k][0] == '\0') continue;
        PRINT_DEBUG("lzy_clp_c_load_library", "Trying to load %s...", candidates[k]);
        c->lib = dlopen(candidates[k], RTLD_NOW | RTLD_LOCAL);
        if (c->lib != nullptr) {
          opened = k;
          PRINT_DEBUG("lzy_clp_c_load_library", "Success!");
        }
      }
      if (c->lib == nullptr) {
        PRINT_DEBUG("lzy_clp_c_load_library",
                    "Library lookup failed! Check the manual to customize the lookup.");
        rc = VXERR_XSOLVER_LOAD;
      } else {
        c->env = env;
      }
    }
  }
  char osi_version[256] = "", osi_build[256] = "";
  if (rc == 0) {
    if (auto f = fn<f_text>(c, CLPFN_Clp_Version)) {
      const char *v = f();
      if (v != nullptr) {
        std::snprintf(c->version, sizeof c->version, "%s", v);
        if (!reused && opened >= 0) std::snprintf(c->path, sizeof c->path, "%s", candidates[opened]);
      }
    } else {
      VXlogenv(env, lev, "\nWarning: cannot access solver library's '%s' version", configured);
    }
    if (auto f = fn<int (*)(char *, char *)>(c, CLPFN_VXgetVersionInfoOsiRelay))
      f(osi_version, osi_build);
    if (c->map == nullptr) c->map = vxz_map_new(static_cast<unsigned long>(-1));
    {
      std::lock_guard<std::mutex> lock(g_clp_map_lock);
      if (g_ClpModel2Task == nullptr) g_ClpModel2Task = vxz_map_new(static_cast<unsigned long>(-1));
    }
    if (c->map == nullptr) rc = VXERR_XSOLVER_ENV_NOT_CREATED;
  }
  if (rc == 0) {
    if (reused)
      VXlogenv(env, lev, "\nCoin/CLP %s, 'varnoosi' version %s is already loaded...", c->version,
               osi_version);
    else
      VXlogenv(env, lev, "\nLoaded Coin/CLP %s, 'varnoosi' version %s", c->version, osi_version);
    rc = VXinstalExternalSolver(
        env, vendor, c, VXdeleteEnvRelayFunc, VXcreateModelRelayFunc, VXdeleteModelRelayFunc,
        VXloadLPDataRelayFunc, VXmodifyLowerBoundsRelayFunc, VXmodifyUpperBoundsRelayFunc,
        VXmodifyRHSRelayFunc, VXmodifyAjRelayFunc, VXdeleteAjRelayFunc, VXmodifyObjectiveRelayFunc,
        VXmodifyObjConstantRelayFunc, VXmodifyConstraintTypeRelayFunc, VXaddConstraintsRelayFunc,
        VXaddVariablesRelayFunc, VXdeleteConstraintsRelayFunc, VXdeleteVariablesRelayFunc,
        VXloadBasisRelayFunc, VXsetModelIntParameterRelayFunc, VXsetModelDouParameterRelayFunc,
        VXoptimizeRelayFunc, VXgetInfoRelayFunc, VXgetSolution2RelayFunc, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, VXsetCallbackRelayFunc,
        VXsetLOGfuncRelayFunc, nullptr, nullptr);
    if (rc == 0) return 0;
  }
  VXunloadCLP(env);
  VXlogenv(env, 1, "\nWarning: Solver library %s failed to load or does not exist (error:%d).",
           configured, rc);
  return rc;
}
