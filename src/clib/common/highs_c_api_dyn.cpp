// HiGHS binding: loader with its version check and banner, entry points
// resolved by name on first use, the per-model task record with its HiGHS
// instance, unloading and the default file names.
#include "clib/common/highs_c_api_dyn.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/sol_records.h"
#include "clib/base/timer.h"
#include "clib/base/xsolver_lib.h"
#include "clib/common/xdll_conn.h"

namespace {

constexpr double kInf = 1e30;
constexpr int kExpectedVersion = 1100;
const char *const kFnNames[] = {
#define VXI_HIGHS_NAME(name) #name,
    VXI_HIGHS_FUNCTIONS(VXI_HIGHS_NAME)
#undef VXI_HIGHS_NAME
};

#define PRINT_DEBUG(tag, ...) vxi_dl_trace("DEBUG_VARNO_DYNLOADER", tag, __VA_ARGS__)

int default_failure_callback(const char *symbol) { return vxi_dl_report_missing(symbol); }

// Entry point of a slot, looked up on first use; NULL (reported on
// standard error) while the library lacks it. An empty slot is looked up
// again on every call.
void *highs_sym(conn_highs_t *c, highs_fn_t id) {
  if (c == nullptr) return nullptr;
  if (c->fn[id] != nullptr) return c->fn[id];
  void *f = c->lib != nullptr ? dlsym(c->lib, kFnNames[id]) : nullptr;
  if (f == nullptr) {
    default_failure_callback(kFnNames[id]);
    return nullptr;
  }
  c->fn[id] = f;
  PRINT_DEBUG("lzy_highs_load_symbol_or_err", "successfully imported the symbol %s.", kFnNames[id]);
  return f;
}

// Entry-point stubs: each resolves its function and calls it, or returns
// the function's failure value (-1 for statuses and counts, NULL for
// pointers, nothing for functions without result).
template <typename Fn, typename R, typename... A>
R stub(conn_highs_t *c, highs_fn_t id, R fail, A... args) {
  auto f = reinterpret_cast<Fn>(highs_sym(c, id));
  return f != nullptr ? f(args...) : fail;
}

void *Highs_createRelay(conn_highs_t *c) {
  return stub<Highs_create_t, void *>(c, HFN_Highs_create, nullptr);
}
void Highs_destroyRelay(conn_highs_t *c, void *h) {
  if (auto f = reinterpret_cast<Highs_destroy_t>(highs_sym(c, HFN_Highs_destroy))) f(h);
}
HighsInt Highs_setCallbackRelay(conn_highs_t *c, void *h, HighsCCallbackType cb, void *data) {
  return stub<Highs_setCallback_t, HighsInt>(c, HFN_Highs_setCallback, -1, h, cb, data);
}
HighsInt Highs_startCallbackRelay(conn_highs_t *c, void *h, HighsInt type) {
  return stub<Highs_startCallback_t, HighsInt>(c, HFN_Highs_startCallback, -1, h, type);
}
HighsInt Highs_setBoolOptionValueRelay(conn_highs_t *c, void *h, const char *o, HighsInt v) {
  return stub<Highs_setBoolOptionValue_t, HighsInt>(c, HFN_Highs_setBoolOptionValue, -1, h, o, v);
}
HighsInt Highs_setIntOptionValueRelay(conn_highs_t *c, void *h, const char *o, HighsInt v) {
  return stub<Highs_setIntOptionValue_t, HighsInt>(c, HFN_Highs_setIntOptionValue, -1, h, o, v);
}
HighsInt Highs_setDoubleOptionValueRelay(conn_highs_t *c, void *h, const char *o, double v) {
  return stub<Highs_setDoubleOptionValue_t, HighsInt>(c, HFN_Highs_setDoubleOptionValue, -1, h,
                                                      o, v);
}
HighsInt Highs_setStringOptionValueRelay(conn_highs_t *c, void *h, const char *o, const char *v) {
  return stub<Highs_setStringOptionValue_t, HighsInt>(c, HFN_Highs_setStringOptionValue, -1, h,
                                                      o, v);
}
HighsInt Highs_versionMajorRelay(conn_highs_t *c) {
  return stub<Highs_versionMajor_t, HighsInt>(c, HFN_Highs_versionMajor, -1);
}
HighsInt Highs_versionMinorRelay(conn_highs_t *c) {
  return stub<Highs_versionMinor_t, HighsInt>(c, HFN_Highs_versionMinor, -1);
}
HighsInt Highs_versionPatchRelay(conn_highs_t *c) {
  return stub<Highs_versionPatch_t, HighsInt>(c, HFN_Highs_versionPatch, -1);
}
const char *Highs_githashRelay(conn_highs_t *c) {
  return stub<Highs_githash_t, const char *>(c, HFN_Highs_githash, nullptr);
}
const char *Highs_compilationDateRelay(conn_highs_t *c) {
  return stub<Highs_compilationDate_t, const char *>(c, HFN_Highs_compilationDate, nullptr);
}

bool status_ok(HighsInt s) { return static_cast<unsigned>(s) <= 1; }

int env_loglev(VXenv *env) {
  int level = 0;
  VXI_getenv_base_printlevel(env, &level);
  return level > 0 ? 1 : 0;
}

// HiGHS's callback. Progress reporting and user interrupts reach the
// library through it; until those are relayed it leaves every request of
// HiGHS unanswered, so HiGHS runs on.
void relayHighsCCallback(int, const char *, const void *, void *, void *) {}

void registry_key(void *highs, char *key, int size) { vxz_map_ptr2str(highs, key, size); }

void release_task(highs_task_t *t) {
  if (t->highs != nullptr) {
    char key[64];
    registry_key(t->highs, key, sizeof key);
    if (t->conn->registry != nullptr) vxz_map_set_x(t->conn->registry, key, nullptr);
    Highs_destroyRelay(t->conn, t->highs);
    t->highs = nullptr;
  }
  std::free(t->work);
  std::free(t->val);
  std::free(t->iwork);
  std::free(t->start_index);
  std::free(t);
}

void VXdeleteEnvRelayFunc(void **) {}

int VXsetEnvExitFuncRelayFunc(pVXenv, void *connection, VX_EXIT_FUNCTION func, void *data) {
  auto *c = static_cast<conn_highs_t *>(connection);
  if (c != nullptr) {
    c->exit_fn = func;
    c->exit_data = data;
  }
  return 0;
}

void *VXcreateModelRelayFunc(pVXmodel model, void *connection, int *error) {
  int dummy = 0;
  int &err = error != nullptr ? *error : dummy;
  err = 0;
  if (model == nullptr || connection == nullptr) {
    err = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  auto *c = static_cast<conn_highs_t *>(connection);
  auto *t = static_cast<highs_task_t *>(std::calloc(1, sizeof(highs_task_t)));
  if (t == nullptr) {
    err = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  t->conn = c;
  t->model = model;
  t->vendor = model->env != nullptr && model->env->relay != nullptr ? model->env->relay->vendor : 14;
  t->stop_reason = 0;
  t->basis_unusable = 1;
  t->prog[1].header_period = -1;
  t->prog[1].line_count = -1;
  int sense = 1;
  const bool sense_ok = VXgetModelIntParameter(model, VX_IPARAM_OBJSENSE, &sense) == 0;
  t->prog[1].best_bound = -sense * kInf;
  t->prog[1].cur_obj = sense * kInf;
  if (sense_ok)
    t->cutoff = t->objbound_default = sense * kInf;
  else
    err = VXERR_INTERNAL_ERROR;

  auto fail = [&](int code) -> void * {
    release_task(t);
    err = code;
    return nullptr;
  };
  t->highs = Highs_createRelay(c);
  if (t->highs == nullptr) return fail(VXERR_XSOLVER_FUNC_NOT_INSTALLED);
  char key[64], value[64];
  registry_key(t->highs, key, sizeof key);
  vxz_map_ptr2str(t, value, sizeof value);
  if (c->registry == nullptr || vxz_map_set_x(c->registry, key, value) != 0)
    return fail(VXERR_XSOLVER_FUNC_NOT_INSTALLED);
  if (!status_ok(Highs_setCallbackRelay(c, t->highs, relayHighsCCallback, t)))
    return fail(VXERR_XSOLVER_FUNC_NOT_INSTALLED);
  // The start of the last callback type and the options every task starts
  // with must succeed: a library lacking one of them cannot serve.
  bool ok = true;
  for (HighsInt type = kHighsCallbackLogging; type <= kHighsCallbackMipInterrupt; type++) {
    const HighsInt s = Highs_startCallbackRelay(c, t->highs, type);
    if (type == kHighsCallbackMipInterrupt) ok = ok && s == kHighsStatusOk;
  }
  if (t->vendor == 16)
    ok = ok && Highs_setStringOptionValueRelay(c, t->highs, "parallel", "off") == kHighsStatusOk;
  ok = ok && Highs_setDoubleOptionValueRelay(c, t->highs, "infinite_bound", kInf) == kHighsStatusOk;
  ok = ok && Highs_setIntOptionValueRelay(c, t->highs, "log_dev_level", 1) == kHighsStatusOk;
  ok = ok && Highs_setBoolOptionValueRelay(c, t->highs, "output_flag", 1) == kHighsStatusOk;
  ok = ok && Highs_setBoolOptionValueRelay(c, t->highs, "log_to_console", 1) == kHighsStatusOk;
  if (!ok) return fail(VXERR_XSOLVER_FUNC_NOT_INSTALLED);

  t->major = Highs_versionMajorRelay(c);
  t->minor = Highs_versionMinorRelay(c);
  t->patch = Highs_versionPatchRelay(c);
  if (const char *h = Highs_githashRelay(c)) std::snprintf(t->githash, sizeof t->githash, "%s", h);
  if (const char *d = Highs_compilationDateRelay(c)) std::snprintf(t->date, sizeof t->date, "%s", d);
  if (t->major == -1) {
    VXlogmod(model, 1, "\nError: incompatible Highs library, expecting %d..", kExpectedVersion);
    return fail(VXERR_XSOLVER_FUNC_NOT_INSTALLED);
  }
  int lp_print = 0;
  VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &lp_print);
  VXlogmod(model, lp_print > 2 ? 1 : 0, "\nCreated a new HIGHS task, library version %d.%d.%d\n",
           t->major, t->minor, t->patch);
  if (err != 0) return fail(err);
  return t;
}

int VXdeleteModelRelayFunc(void **task) {
  if (task == nullptr) return 0;
  if (*task != nullptr) release_task(static_cast<highs_task_t *>(*task));
  *task = nullptr;
  return 0;
}

#define HIGHS_CALL(name, fail, ...) \
  stub<name##_t, HighsInt>(t->conn, HFN_##name, fail, __VA_ARGS__)

// Row bounds of a type letter and right-hand side.
void row_bounds(char type, double rhs, double *lo, double *up) {
  switch (type) {
    case 'E': *lo = rhs, *up = rhs; break;
    case 'G': *lo = rhs, *up = kInf; break;
    case 'L': *lo = -kInf, *up = rhs; break;
    default: *lo = -kInf, *up = kInf; break;
  }
}

double clamp_lower(double v) { return v <= -kInf ? -kInf : v; }
double clamp_upper(double v) { return v >= kInf ? kInf : v; }

int integrality_of(char type) { return type == 'C' ? 0 : type == 'S' ? 2 : 1; }

highs_task_t *task_of(void *task) {
  auto *t = static_cast<highs_task_t *>(task);
  return t != nullptr && t->highs != nullptr ? t : nullptr;
}

int to_rc(HighsInt status) { return status_ok(status) ? 0 : VXERR_INTERNAL_ERROR; }

template <typename T>
bool alloc_zeroed(T **array, int *cap, int count) {
  std::free(*array);
  *array = static_cast<T *>(std::calloc(static_cast<std::size_t>(count) + 1, sizeof(T)));
  *cap = *array != nullptr ? count : 0;
  return *array != nullptr;
}

template <typename T>
bool ensure(T **array, int *cap, int count) {
  if (*cap >= count) return true;
  auto *grown = static_cast<T *>(std::realloc(*array, sizeof(T) * (count + 1)));
  if (grown == nullptr) return false;
  *array = grown;
  *cap = count;
  return true;
}

// The one quadratic block of the objective as HiGHS's triangular Hessian:
// per column the entries of rows at or below it.
int pass_quadratic_model(highs_task_t *t, pVXmodel model, int m, int n, int sense, double c0,
                         const double *c, const int *beg, const int *ind, const double *val,
                         const int *integrality, const double *rlo, const double *rup) {
  const int q = model->qc_row_beg[0], cnt = model->qc_row_nnz[0];
  int *start = static_cast<int *>(std::calloc(n + 1, sizeof(int)));
  int *fill = static_cast<int *>(std::calloc(n + 1, sizeof(int)));
  int *qi = static_cast<int *>(std::malloc(sizeof(int) * (cnt + 1)));
  double *qv = static_cast<double *>(std::malloc(sizeof(double) * (cnt + 1)));
  int rc = 0;
  if (start == nullptr || fill == nullptr || qi == nullptr || qv == nullptr) {
    rc = VXERR_OUT_OF_MEMORY;
  } else {
    for (int e = q; e < q + cnt; e++) {
      const int a = std::min(model->qc_col1[e], model->qc_col2[e]);
      start[a + 1]++;
    }
    for (int j = 0; j < n; j++) start[j + 1] += start[j];
    std::memcpy(fill, start, sizeof(int) * (n + 1));
    for (int e = q; e < q + cnt; e++) {
      const int a = std::min(model->qc_col1[e], model->qc_col2[e]);
      qi[fill[a]] = std::max(model->qc_col1[e], model->qc_col2[e]);
      qv[fill[a]++] = model->qc_coef[e];
    }
    const double *lo = t->work, *up = t->work + n;
    rc = to_rc(HIGHS_CALL(Highs_passModel, -1, t->highs, n, m, beg[n], cnt, 1, 1, sense, c0, c,
                          lo, up, rlo, rup, beg, ind, val, start, qi, qv, integrality));
  }
  std::free(start);
  std::free(fill);
  std::free(qi);
  std::free(qv);
  return rc;
}

// Loads the model into the instance. Row types come with the call; column
// types are the model's. A matrix with column lengths is packed gap-free
// on every path.
int VXloadLPDataRelayFunc(pVXmodel model, void *task, int m, int n, int sense, double c0,
                          const double *c, const double *b, const char *types, int nnz,
                          const int *beg, const int *len, const double *val, const int *ind,
                          const double *l, const double *u) {
  auto *t = static_cast<highs_task_t *>(task);
  if (model == nullptr || t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  t->basis_unusable = 1;
  t->cutoff_status = 0;
  const int wide = n + std::max(n, 2 * m);
  double *rows =
      static_cast<double *>(std::calloc(2 * static_cast<std::size_t>(m) + 1, sizeof(double)));
  if (!alloc_zeroed(&t->iwork, &t->iwork_cap, wide) ||
      !alloc_zeroed(&t->work, &t->work_cap, wide) ||
      !alloc_zeroed(&t->start_index, &t->start_index_cap, n + nnz + 1) ||
      !alloc_zeroed(&t->val, &t->val_cap, nnz) || rows == nullptr) {
    std::free(rows);
    return VXERR_OUT_OF_MEMORY;
  }
  const char *col_types = model->var_type;
  int continuous = 0;
  for (int j = 0; j < n; j++) {
    const bool cont = col_types == nullptr || col_types[j] == 'C';
    continuous += cont;
    t->iwork[j] = cont ? 0 : integrality_of(col_types[j]);
    t->work[j] = clamp_lower(l[j]);
    t->work[n + j] = clamp_upper(u[j]);
  }
  double *rlo = rows, *rup = rows + m;
  for (int i = 0; i < m; i++) row_bounds(types != nullptr ? types[i] : 'N', b[i], &rlo[i], &rup[i]);
  int as_lp = 0;
  VXgetModelIntParameter(model, VX_IPARAM_NLP_SOLVE_AS_LP, &as_lp);
  t->solve_as_lp = as_lp;

  const int *starts = beg, *index = ind;
  const double *values = val;
  int total = n > 0 && beg != nullptr ? beg[n] : 0;
  if (len != nullptr && beg != nullptr) {
    int *ps = t->start_index, *pi = t->start_index + n + 1;
    total = 0;
    for (int j = 0; j < n; j++) {
      ps[j] = total;
      const int end = std::min(beg[j] + len[j], beg[j + 1]);
      for (int k = beg[j]; k < end; k++, total++) {
        pi[total] = ind[k];
        t->val[total] = val[k];
      }
    }
    ps[n] = total;
    starts = ps, index = pi, values = t->val;
  }
  const double *lo = t->work, *up = t->work + n;
  int rc = 0;
  if (model->n_qc_nnz > 0) {
    // Only a quadratic objective is passed: quadratic rows are refused.
    if (model->n_qc_rows != 1 || model->qc_row_idx[0] != -1)
      rc = VXERR_NOT_SUPPORTED;
    else
      rc = pass_quadratic_model(t, model, m, n, sense, c0, c, starts, index, values, t->iwork,
                                rlo, rup);
  } else if (continuous == n || as_lp != 0 || t->vendor == 16) {
    rc = to_rc(HIGHS_CALL(Highs_passLp, -1, t->highs, n, m, total, 1, sense, c0, c, lo, up, rlo,
                          rup, starts, index, values));
  } else {
    rc = to_rc(HIGHS_CALL(Highs_passMip, -1, t->highs, n, m, total, 1, sense, c0, c, lo, up,
                          rlo, rup, starts, index, values, t->iwork));
  }
  std::free(rows);
  if (rc != 0) return rc;
  double bound = kInf;
  if (!status_ok(HIGHS_CALL(Highs_getDoubleOptionValue, -1, t->highs, "objective_bound", &bound)))
    return VXERR_INTERNAL_ERROR;
  t->objbound_default = std::min(bound, kInf);
  return 0;
}

// Both bounds of the listed columns: the new ones and the other side as
// the model holds it.
int change_bounds(pVXmodel model, void *task, int count, const int *idx, const double *vals,
                  bool lower) {
  highs_task_t *t = task_of(task);
  if (t == nullptr || model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (count <= 0) return 0;
  if (!ensure(&t->work, &t->work_cap, count)) return VXERR_OUT_OF_MEMORY;
  const double *other = lower ? model->upper : model->lower;
  for (int k = 0; k < count; k++) t->work[k] = other[idx[k]];
  return to_rc(HIGHS_CALL(Highs_changeColsBoundsBySet, -1, t->highs, count, idx,
                          lower ? vals : t->work, lower ? t->work : vals));
}

int VXmodifyLowerBoundsRelayFunc(pVXmodel model, void *task, int n, const int *idx,
                                 const double *val) {
  return change_bounds(model, task, n, idx, val, true);
}
int VXmodifyUpperBoundsRelayFunc(pVXmodel model, void *task, int n, const int *idx,
                                 const double *val) {
  return change_bounds(model, task, n, idx, val, false);
}

// Row bounds of the listed rows from a type and a right-hand side each,
// in chunks through the work arrays, or one by one when they are small.
int change_rows(pVXmodel model, highs_task_t *t, int k, const int *rows, const char *types,
                const double *rhs) {
  const int m = model->n_cons;
  const int chunk = std::min(k, m);
  if (chunk <= 0 || t->iwork_cap < chunk || t->work_cap < 2 * chunk) {
    for (int r = 0; r < k; r++) {
      double lo, up;
      row_bounds(types[r], rhs[r], &lo, &up);
      if (!status_ok(HIGHS_CALL(Highs_changeRowBounds, -1, t->highs, rows[r], lo, up)))
        return VXERR_INTERNAL_ERROR;
    }
    return 0;
  }
  for (int first = 0; first < k; first += chunk) {
    const int size = std::min(chunk, k - first);
    for (int r = 0; r < size; r++)
      row_bounds(types[first + r], rhs[first + r], &t->work[r], &t->work[chunk + r]);
    if (!status_ok(HIGHS_CALL(Highs_changeRowsBoundsBySet, -1, t->highs, size, rows + first,
                              t->work, t->work + chunk)))
      return VXERR_INTERNAL_ERROR;
  }
  return 0;
}

// The rows' type letters or right-hand sides as the model holds them.
template <typename T>
T *gather(const T *from, int k, const int *rows) {
  T *out = static_cast<T *>(std::malloc(sizeof(T) * (k + 1)));
  if (out != nullptr)
    for (int r = 0; r < k; r++) out[r] = from[rows[r]];
  return out;
}

int VXmodifyRHSRelayFunc(pVXmodel model, void *task, int k, const int *rows, const double *rhs) {
  highs_task_t *t = task_of(task);
  if (t == nullptr || model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (k <= 0) return 0;
  char *types = gather(model->con_type, k, rows);
  if (types == nullptr) return VXERR_OUT_OF_MEMORY;
  const int rc = change_rows(model, t, k, rows, types, rhs);
  std::free(types);
  return rc;
}

int VXmodifyConstraintTypeRelayFunc(pVXmodel model, void *task, int k, const int *rows,
                                    const char *types) {
  highs_task_t *t = task_of(task);
  if (t == nullptr || model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (k <= 0) return 0;
  double *rhs = gather(model->rhs, k, rows);
  if (rhs == nullptr) return VXERR_OUT_OF_MEMORY;
  const int rc = change_rows(model, t, k, rows, types, rhs);
  std::free(rhs);
  return rc;
}

int change_coefficients(void *task, int col, int count, const int *rows, const double *vals) {
  highs_task_t *t = task_of(task);
  if (t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  t->basis_unusable = 1;
  for (int k = 0; k < count; k++)
    if (!status_ok(HIGHS_CALL(Highs_changeCoeff, -1, t->highs, rows[k], col,
                              vals != nullptr ? vals[k] : 0.0)))
      return VXERR_INTERNAL_ERROR;
  return 0;
}

int VXmodifyAjRelayFunc(pVXmodel, void *task, int col, int count, const int *rows,
                        const double *vals) {
  return change_coefficients(task, col, count, rows, vals);
}
int VXdeleteAjRelayFunc(pVXmodel, void *task, int col, int count, const int *rows) {
  return change_coefficients(task, col, count, rows, nullptr);
}

int VXmodifyObjectiveRelayFunc(pVXmodel, void *task, int count, const int *idx,
                               const double *costs) {
  highs_task_t *t = task_of(task);
  if (t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return to_rc(HIGHS_CALL(Highs_changeColsCostBySet, -1, t->highs, count, idx, costs));
}

int VXmodifyObjConstantRelayFunc(pVXmodel, void *task, double c0) {
  highs_task_t *t = task_of(task);
  if (t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return to_rc(HIGHS_CALL(Highs_changeObjectiveOffset, -1, t->highs, c0));
}

int VXaddConstraintsRelayFunc(pVXmodel, void *task, int k, const char *types, char **,
                              const int *starts, const double *vals, const int *cols,
                              const double *rhs) {
  highs_task_t *t = task_of(task);
  if (t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!ensure(&t->work, &t->work_cap, 2 * k)) return VXERR_OUT_OF_MEMORY;
  for (int r = 0; r < k; r++) row_bounds(types[r], rhs[r], &t->work[r], &t->work[k + r]);
  const HighsInt s = HIGHS_CALL(Highs_addRows, -1, t->highs, k, t->work, t->work + k,
                                starts[k] - starts[0], starts, cols, vals);
  t->stop_reason = s;
  return to_rc(s);
}

int VXaddVariablesRelayFunc(pVXmodel, void *task, int k, const char *types, char **,
                            const int *starts, const int *, const double *vals, const int *rows,
                            const double *costs, const double *l, const double *u) {
  highs_task_t *t = task_of(task);
  if (t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!ensure(&t->work, &t->work_cap, 2 * k)) return VXERR_OUT_OF_MEMORY;
  for (int j = 0; j < k; j++) {
    t->work[j] = clamp_lower(l[j]);
    t->work[k + j] = clamp_upper(u[j]);
  }
  const HighsInt s = HIGHS_CALL(Highs_addCols, -1, t->highs, k, costs, t->work, t->work + k,
                                starts[k] - starts[0], starts, rows, vals);
  t->stop_reason = s;
  if (types != nullptr) {
    const HighsInt first =
        stub<Highs_getNumCols_t, HighsInt>(t->conn, HFN_Highs_getNumCols, -1, t->highs) - k;
    for (int j = 0; j < k; j++) {
      const int code = types[j] == 'S' ? 2 : (types[j] == 'B' || types[j] == 'I') ? 1 : 0;
      HIGHS_CALL(Highs_changeColIntegrality, -1, t->highs, first + j, code);
    }
  }
  return to_rc(s);
}

int VXdeleteConstraintsRelayFunc(pVXmodel, void *task, int count, const int *idx) {
  highs_task_t *t = task_of(task);
  if (t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  t->stop_reason = HIGHS_CALL(Highs_deleteRowsBySet, -1, t->highs, count, idx);
  return to_rc(t->stop_reason);
}

int VXdeleteVariablesRelayFunc(pVXmodel, void *task, int count, const int *idx) {
  highs_task_t *t = task_of(task);
  if (t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  t->stop_reason = HIGHS_CALL(Highs_deleteColsBySet, -1, t->highs, count, idx);
  return to_rc(t->stop_reason);
}

int VXloadVarTypeRelayFunc(pVXmodel model, void *task, const char *types) {
  auto *t = static_cast<highs_task_t *>(task);
  if (model == nullptr || t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int n = 0;
  if (const int rc = VXgetInfo(model, VX_IINFO_NUM_VARS, &n)) return rc;
  if (n <= 0) return 0;
  if (!ensure(&t->iwork, &t->iwork_cap, n)) return VXERR_OUT_OF_MEMORY;
  for (int j = 0; j < n; j++) t->iwork[j] = types == nullptr ? 0 : integrality_of(types[j]);
  return to_rc(HIGHS_CALL(Highs_changeColsIntegralityByRange, -1, t->highs, 0, n - 1, t->iwork));
}

double limit_or_max(double v) { return v < 0 ? 2147483647.0 : v; }
HighsInt int_limit_or_max(int v) { return v < 0 ? 2147483647 : v; }

HighsInt set_int(highs_task_t *t, const char *option, HighsInt v) {
  return HIGHS_CALL(Highs_setIntOptionValue, -1, t->highs, option, v);
}
HighsInt set_double(highs_task_t *t, const char *option, double v) {
  return HIGHS_CALL(Highs_setDoubleOptionValue, -1, t->highs, option, v);
}

// Library integer parameters as HiGHS options; identifiers without a HiGHS
// counterpart change nothing.
int VXsetModelIntParameterRelayFunc(pVXmodel model, void *task, int id, int value) {
  highs_task_t *t = task_of(task);
  if (t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  HighsInt s = kHighsStatusOk;
  switch (id) {
    case VX_IPARAM_OBJSENSE:
      s = HIGHS_CALL(Highs_changeObjectiveSense, -1, t->highs, value);
      break;
    case VX_IPARAM_ALLOW_CNTRLBREAK:
      HIGHS_CALL(Highs_setBoolOptionValue, -1, t->highs, "allow_user_break", value != 0);
      s = HIGHS_CALL(Highs_setBoolOptionValue, -1, t->highs, "check_ctrl_c", value != 0);
      break;
    case VX_IPARAM_NUM_THREADS: {
      if (t->vendor == 16) return VXERR_NOT_SUPPORTED;
      int mode = 0;
      if (const int rc = VXgetModelIntParameter(model, VX_IPARAM_MULTITHREAD_MODE, &mode)) return rc;
      HighsInt threads = 0;
      if (HIGHS_CALL(Highs_getIntOptionValue, -1, t->highs, "threads", &threads) != 0 ||
          threads != value)
        if (auto f = reinterpret_cast<Highs_resetGlobalScheduler_t>(
                highs_sym(t->conn, HFN_Highs_resetGlobalScheduler)))
          f(1);
      s = set_int(t, "threads", value);
      if (value > 0) s = HIGHS_CALL(Highs_setStringOptionValue, -1, t->highs, "parallel", "on");
      break;
    }
    case VX_IPARAM_SOLVER_USECUTOFFVAL:
      if (value == 0)
        s = set_double(t, "objective_bound", t->objbound_default);
      else if (std::fabs(t->cutoff) < kInf)
        s = set_double(t, "objective_bound", t->cutoff);
      break;
    case VX_DPARAM_SOLVER_TIMLMT:
    case VX_DPARAM_MIP_TIMLIM:
      s = set_double(t, "time_limit", limit_or_max(value));
      break;
    case 2037:
      s = set_int(t, "mip_max_nodes", int_limit_or_max(value));
      break;
    case VX_IPARAM_LP_SCALE:
      s = set_int(t, "simplex_scale_strategy", value < 0 ? 1 : value == 1 ? 2 : value);
      break;
    case VX_IPARAM_LP_ITRLMT:
    case VX_DPARAM_LP_ITRLMT:
    case VX_DPARAM_MIP_ITRLIM:
      s = set_int(t, "simplex_iteration_limit", int_limit_or_max(value));
      break;
    case VX_IPARAM_SPLEX_PPRICING:
      s = set_int(t, "simplex_primal_edge_weight_strategy", value);
      break;
    case VX_IPARAM_SPLEX_REFACFRQ:
      s = set_int(t, "simplex_update_limit", value);
      break;
    case VX_IPARAM_SPLEX_DPRICING:
      s = set_int(t, "simplex_dual_edge_weight_strategy", value);
      break;
    case VX_IPARAM_LP_PRELEVEL:
    case VX_IPARAM_MIP_PRELEVEL:
      s = HIGHS_CALL(Highs_setStringOptionValue, -1, t->highs, "presolve", value != 0 ? "on" : "off");
      break;
    default:
      break;
  }
  return to_rc(s);
}

// Library double parameters as HiGHS options.
int VXsetModelDouParameterRelayFunc(pVXmodel, void *task, int id, double value) {
  highs_task_t *t = task_of(task);
  if (t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  HighsInt s = kHighsStatusOk;
  switch (id) {
    case VX_DPARAM_SOLVER_CUTOFFVAL:
    case VX_DPARAM_MIP_CUTOFFOBJ: {
      const double v = std::clamp(value, -kInf, kInf);
      s = set_double(t, "objective_bound", v);
      if (s == kHighsStatusOk) t->cutoff = v;
      break;
    }
    case VX_DPARAM_SOLVER_FEASTOL:
      set_double(t, "primal_feasibility_tolerance", value);
      s = set_double(t, "mip_feasibility_tolerance", value);
      break;
    case VX_DPARAM_SOLVER_OPTTOL: s = set_double(t, "dual_feasibility_tolerance", value); break;
    case VX_DPARAM_SOLVER_TIMLMT:
    case VX_DPARAM_MIP_TIMLIM: s = set_double(t, "time_limit", limit_or_max(value)); break;
    case VX_DPARAM_IPM_TOL_INFEAS: s = set_double(t, "ipm_optimality_tolerance", value); break;
    case VX_DPARAM_LP_ITRLMT:
    case VX_DPARAM_MIP_ITRLIM:
      s = set_int(t, "simplex_iteration_limit",
                  value < 0 ? 2147483647 : static_cast<HighsInt>(value));
      break;
    case VX_DPARAM_LP_AIJ_ZEROTOL: s = set_double(t, "small_matrix_value", value); break;
    case VX_DPARAM_MIP_INTTOL:
    case VX_DPARAM_MIP_RELINTTOL: s = set_double(t, "mip_feasibility_tolerance", value); break;
    case VX_DPARAM_MIP_RELOPTTOL: s = set_double(t, "mip_rel_gap", value); break;
    case VX_DPARAM_MIP_ABSOPTTOL: s = set_double(t, "mip_abs_gap", value); break;
    case VX_DPARAM_MIP_OBJ_THRESHOLD: s = set_double(t, "objective_target", value); break;
    default: break;
  }
  return to_rc(s);
}

// Basis statuses of HiGHS.
constexpr HighsInt kLower = 0, kBasic = 1, kUpper = 2, kZero = 3, kNonbasic = 4;

int VXgetInfoRelayFunc(pVXmodel model, void *task, int item, void *out);

HighsInt highs_count(highs_task_t *t, highs_fn_t id) {
  return stub<Highs_getNumRows_t, HighsInt>(t->conn, id, -1, t->highs);
}

// HiGHS information by name; a read that is not status 0 fails.
bool info_int(highs_task_t *t, const char *name, HighsInt *v) {
  return HIGHS_CALL(Highs_getIntInfoValue, -1, t->highs, name, v) == kHighsStatusOk;
}
double info_double(highs_task_t *t, const char *name, double fail = 0.0) {
  double v = fail;
  if (HIGHS_CALL(Highs_getDoubleInfoValue, -1, t->highs, name, &v) != kHighsStatusOk) return fail;
  return v;
}
double objective_value(highs_task_t *t) {
  return stub<Highs_getObjectiveValue_t, double>(t->conn, HFN_Highs_getObjectiveValue, kInf,
                                                 t->highs);
}

int iteration_sum(highs_task_t *t, const char *first, const char *second, int fallback) {
  HighsInt a = 0, b = 0;
  if (!info_int(t, first, &a)) a = 0;
  if (!info_int(t, second, &b)) return a + fallback;
  return a + b;
}
int barrier_iterations(highs_task_t *t) {
  return iteration_sum(t, "ipm_iteration_count", "qp_iteration_count", 0);
}
int simplex_iterations(highs_task_t *t) {
  return iteration_sum(t, "simplex_iteration_count", "crossover_iteration_count", t->prog[0].iter);
}

int continuous_count(highs_task_t *t, pVXmodel model) {
  if (t->solve_as_lp != 0) return highs_count(t, HFN_Highs_getNumCols);
  // The library model's own count, read from its column types (its
  // information query answers through this relay while a solve runs).
  if (model->var_type == nullptr) return model->n_vars;
  int c = 0;
  for (int j = 0; j < model->n_vars; j++) c += model->var_type[j] == 'C';
  return c;
}

// HiGHS model status as the library's model status.
int model_status(highs_task_t *t, pVXmodel model) {
  const HighsInt s = HIGHS_CALL(Highs_getModelStatus, -1, t->highs);
  const bool finite = std::fabs(info_double(t, "objective_function_value", kInf)) < kInf;
  switch (s) {
    case 4:
      VXlogmod(model, 1, "\nHighs solve error, status: %d (%d), cutoff (%e), obj:%g ", 4, 11,
               t->cutoff, kInf);
      return VX_STATUS_NUMERICAL_ERROR;
    case 6: return VX_STATUS_UNLOADED;
    case 7: {
      int q = 0;
      VXgetInfo(model, VX_IINFO_NUM_QC_NONZ, &q);
      return continuous_count(t, model) >= highs_count(t, HFN_Highs_getNumCols) && q <= 0
                 ? VX_STATUS_BASIC_OPTIMAL
                 : VX_STATUS_OPTIMAL;
    }
    case 8: return VX_STATUS_INFEASIBLE;
    case 9: return VX_STATUS_INFORUNB;
    case 10: return VX_STATUS_UNBOUNDED;
    case 11: return VX_STATUS_CUTOFF;
    case 17: {
      double tol = 0;
      VXgetModelDouParameter(model, VX_DPARAM_SOLVER_FEASTOL, &tol);
      return finite && info_double(t, "max_primal_infeasibility", kInf) < tol ? VX_STATUS_FEASIBLE
                                                                             : VX_STATUS_UNKNOWN;
    }
    default: return finite ? VX_STATUS_FEASIBLE : VX_STATUS_UNKNOWN;
  }
}

int solution_status(highs_task_t *t, const char *name) {
  HighsInt v = 0;
  if (!info_int(t, name, &v)) return VX_STATUS_UNKNOWN;
  return v == 1 ? VX_STATUS_INFEASIBLE : v == 2 ? VX_STATUS_FEASIBLE : VX_STATUS_UNKNOWN;
}

// Single information items read from HiGHS.
int VXgetInfoRelayFunc(pVXmodel model, void *task, int item, void *out) {
  highs_task_t *t = task_of(task);
  if (t == nullptr || out == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  auto *i = static_cast<int *>(out);
  auto *d = static_cast<double *>(out);
  switch (item) {
    case VX_IINFO_NUM_CONS: *i = highs_count(t, HFN_Highs_getNumRows); break;
    case VX_IINFO_NUM_VARS: *i = highs_count(t, HFN_Highs_getNumCols); break;
    case VX_IINFO_NUM_CONT: *i = continuous_count(t, model); break;
    case VX_DINFO_POBJ:
    case VX_DINFO_DOBJ:
    case VX_DINFO_MIP_OBJ: *d = objective_value(t); break;
    case VX_DINFO_PINFEAS:
    case VX_DINFO_MIP_PFEAS: *d = info_double(t, "max_primal_infeasibility"); break;
    case VX_DINFO_DINFEAS: *d = info_double(t, "max_dual_infeasibility"); break;
    case VX_IINFO_MODEL_STATUS:
    case VX_IINFO_MIP_STATUS: *i = model_status(t, model); break;
    case VX_IINFO_PRIMAL_STATUS: *i = solution_status(t, "primal_solution_status"); break;
    case VX_IINFO_DUAL_STATUS: *i = solution_status(t, "dual_solution_status"); break;
    case VX_IINFO_BAR_ITER: *i = barrier_iterations(t); break;
    case VX_DINFO_BAR_ITER: *d = barrier_iterations(t); break;
    case VX_IINFO_SIM_ITER:
    case VX_IINFO_MIP_SIM_ITER: *i = simplex_iterations(t); break;
    case VX_DINFO_SIM_ITER:
    case VX_DINFO_MIP_SIM_ITER: *d = simplex_iterations(t); break;
    case VX_DINFO_MIP_BESTBOUND: *d = info_double(t, "mip_dual_bound"); break;
    case VX_IINFO_MIP_BAR_ITER:
    case VX_IINFO_MIP_NUM_TOTAL_CUTS: *i = 0; break;
    case VX_IINFO_MIP_BRANCHCOUNT: {
      int64_t nodes = 0;
      HIGHS_CALL(Highs_getInt64InfoValue, -1, t->highs, "mip_node_count", &nodes);
      *i = static_cast<int>(static_cast<uint32_t>(nodes));
      break;
    }
    case VX_IINFO_MIP_ACTIVENODES: *i = 1; break;
    case VX_DINFO_MIP_TOT_TIME: *d = -999.0; break;
    case VX_DINFO_MIP_INTPFEAS: *d = info_double(t, "max_integrality_violation"); break;
    case VX_DINFO_MIP_BAR_ITER: *d = 0.0; break;
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
  return 0;
}

// Gives HiGHS a starting basis in the library's coding.
int VXloadBasisRelayFunc(pVXmodel model, void *task, const int *cstat, const int *rstat) {
  highs_task_t *t = task_of(task);
  if (t == nullptr || model == nullptr || cstat == nullptr || rstat == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  const int m = model->n_cons, n = model->n_vars;
  if (t->iwork_cap < m + n && !alloc_zeroed(&t->iwork, &t->iwork_cap, n + std::max(n, 2 * m)))
    return VXERR_OUT_OF_MEMORY;
  t->stop_reason = 0;
  t->cutoff_status = 0;
  t->basis_unusable = 1;
  HighsInt *rows = t->iwork, *cols = t->iwork + m;
  for (int j = 0; j < n; j++) {
    const int s = cstat[j];
    cols[j] = s >= 0 ? kBasic : s == -2 ? kUpper : s == -3 ? kZero : s == -4 ? kNonbasic : kLower;
  }
  for (int i = 0; i < m; i++) {
    const int s = rstat[i];
    const char type = model->con_type[i];
    rows[i] = s >= 0              ? kBasic
              : s == -3 || type == 'N' ? kZero
              : s == -4           ? kNonbasic
              : type == 'L'       ? kUpper
                                  : kLower;
  }
  return to_rc(HIGHS_CALL(Highs_setBasis, -1, t->highs, cols, rows));
}

// Sparse basis solves: the input scattered into a dense right-hand side,
// HiGHS's non-zeros handed back as they come.
int sparse_solve(pVXmodel model, void *task, bool transpose, int in_count, const int *in_ind,
                 const double *in_val, int *out_count, int *out_ind, double *out_val) {
  highs_task_t *t = task_of(task);
  if (t == nullptr || model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (t->basis_unusable) return VXERR_BASIS_INVALID;
  if (in_count == 0) {
    if (out_count != nullptr) *out_count = 0;
    return 0;
  }
  const int m = model->n_cons;
  if (t->work_cap < m) return VXERR_INTERNAL_ERROR;
  std::fill(t->work, t->work + m, 0.0);
  for (int k = 0; k < in_count; k++) t->work[in_ind[k]] = in_val[k];
  const HighsInt s = transpose ? HIGHS_CALL(Highs_getBasisTransposeSolve, -1, t->highs, t->work,
                                            out_val, out_count, out_ind)
                               : HIGHS_CALL(Highs_getBasisSolve, -1, t->highs, t->work, out_val,
                                            out_count, out_ind);
  return to_rc(s);
}

// Dense basis solves: HiGHS's non-zeros spread over a zeroed result.
int dense_solve(pVXmodel model, void *task, bool transpose, double *in, double *out) {
  highs_task_t *t = task_of(task);
  if (t == nullptr || model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (t->basis_unusable) return VXERR_BASIS_INVALID;
  const int m = model->n_cons;
  if (t->work_cap < m || t->iwork_cap < m) return VXERR_INTERNAL_ERROR;
  HighsInt nnz = 0;
  const HighsInt s = transpose ? HIGHS_CALL(Highs_getBasisTransposeSolve, -1, t->highs, in,
                                            t->work, &nnz, t->iwork)
                               : HIGHS_CALL(Highs_getBasisSolve, -1, t->highs, in, t->work,
                                            &nnz, t->iwork);
  if (!status_ok(s)) return VXERR_INTERNAL_ERROR;
  std::fill(out, out + m, 0.0);
  for (int k = 0; k < nnz; k++) out[t->iwork[k]] = t->work[k];
  return 0;
}

int VXdoBTRANRelayFunc(pVXmodel model, void *task, int n, const int *ind, const double *val,
                       int *out_n, int *out_ind, double *out_val) {
  return sparse_solve(model, task, true, n, ind, val, out_n, out_ind, out_val);
}
int VXdoFTRANRelayFunc(pVXmodel model, void *task, int n, const int *ind, const double *val,
                       int *out_n, int *out_ind, double *out_val) {
  return sparse_solve(model, task, false, n, ind, val, out_n, out_ind, out_val);
}
int VXdoDenseBTRANRelayFunc(pVXmodel model, void *task, double *in, double *out) {
  return dense_solve(model, task, true, in, out);
}
int VXdoDenseFTRANRelayFunc(pVXmodel model, void *task, double *in, double *out) {
  return dense_solve(model, task, false, in, out);
}

// Statuses, vectors and basis of a solved continuous task; the statuses
// alone for an integer task, whose solution the MIP solve publishes.
int VXgetSolution2RelayFunc(pVXmodel model, void *task, int, int *model_st, int *primal_st,
                            int *dual_st, int *basis_st, int *cstat, int *rstat, double *x,
                            double *slacks, double *y, double *dj, double *pobj, double *dobj,
                            double *pinf, double *dinf) {
  highs_task_t *t = task_of(task);
  if (t == nullptr || model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int m = model->n_cons, n = model->n_vars;
  if (highs_count(t, HFN_Highs_getNumRow) != m || highs_count(t, HFN_Highs_getNumCol) != n)
    return VXERR_INTERNAL_ERROR;
  const int wide = n + std::max(n, 2 * m);
  if ((t->iwork_cap < m && !alloc_zeroed(&t->iwork, &t->iwork_cap, wide)) ||
      (t->work_cap < m && !alloc_zeroed(&t->work, &t->work_cap, wide)))
    return VXERR_OUT_OF_MEMORY;
  const bool integer = continuous_count(t, model) < n && t->solve_as_lp == 0 && t->vendor != 16;
  int q = 0;
  VXgetInfo(model, VX_IINFO_NUM_QC_NONZ, &q);

  int p = VX_STATUS_UNKNOWN;
  if (const int rc = VXgetInfoRelayFunc(model, task, VX_IINFO_PRIMAL_STATUS, &p)) return rc;
  const HighsInt hs = HIGHS_CALL(Highs_getModelStatus, -1, t->highs);
  if (hs == 4)
    VXlogmod(model, 1, "\nHighs solve error, status: %d (%d), cutoff (%e), obj:%g ", 4, 11,
             t->cutoff, kInf);
  if (hs == 7)
    p = continuous_count(t, model) >= highs_count(t, HFN_Highs_getNumCols) && q <= 0
            ? VX_STATUS_BASIC_OPTIMAL
            : VX_STATUS_OPTIMAL;
  if (p != 1 && p != 2 && p != 3 && p != 5) return VXERR_INTERNAL_ERROR;

  int st[4];
  auto publish = [&]() {
    if (model_st) *model_st = st[0];
    if (primal_st) *primal_st = st[1];
    if (dual_st) *dual_st = st[2];
    if (basis_st) *basis_st = st[3];
    return 0;
  };
  constexpr int kNone = VX_STATUS_UNLOADED;
  if (integer) {
    st[0] = st[1] = t->cutoff_status ? VX_STATUS_CUTOFF : p;
    if (!t->cutoff_status && p == 5) st[1] = kNone;
    st[2] = st[3] = kNone;
    return publish();
  }
  if (!status_ok(HIGHS_CALL(Highs_getSolution, -1, t->highs, x, dj, slacks, y)))
    return VXERR_INTERNAL_ERROR;
  bool with_basis = false;
  if (q <= 0) {
    if (t->iwork_cap < m + n && !alloc_zeroed(&t->iwork, &t->iwork_cap, wide))
      return VXERR_OUT_OF_MEMORY;
    HighsInt *cols = t->iwork, *rows = t->iwork + n;
    if (status_ok(HIGHS_CALL(Highs_getBasis, -1, t->highs, cols, rows))) {
      with_basis = true;
      for (int j = 0; j < n; j++)
        cols[j] = cols[j] == kBasic ? 0 : cols[j] == kUpper ? -2 : cols[j] == kZero ? -3
                  : cols[j] == kNonbasic ? -4 : -1;
      for (int i = 0; i < m; i++) {
        const bool l_row = model->con_type[i] == 'L';
        rows[i] = rows[i] == kBasic ? 0 : rows[i] == kZero ? -3 : rows[i] == kNonbasic ? -4
                  : l_row ? -2 : -1;
      }
    }
  }
  double unused = 0;
  const int items[4] = {VX_DINFO_POBJ, VX_DINFO_DOBJ, VX_DINFO_PINFEAS, VX_DINFO_DINFEAS};
  double *outs[4] = {pobj, dobj, pinf, dinf};
  for (int k = 0; k < 4; k++)
    if (const int rc = VXgetInfoRelayFunc(model, task, items[k], outs[k] ? outs[k] : &unused))
      return rc;
  if (with_basis) {
    st[0] = st[1] = st[2] = p;
    st[3] = p == 2 ? 2 : 12;
    if (p == 5) st[2] = 12;
    if (t->cutoff_status) st[0] = st[1] = st[2] = VX_STATUS_CUTOFF;
    const HighsInt *cols = t->iwork, *rows = t->iwork + n;
    int k = 0;
    for (int j = 0; j < n; j++) cstat[j] = cols[j] == 0 ? k++ : cols[j];
    for (int i = 0; i < m; i++) rstat[i] = rows[i] == 0 ? k++ : rows[i];
    // A basis of m basic entries read back from HiGHS serves the basis
    // solves again.
    if (k != m)
      st[3] = kNone;
    else
      t->basis_unusable = 0;
  } else {
    st[0] = st[1] = t->cutoff_status ? VX_STATUS_CUTOFF : p;
    if (!t->cutoff_status && p == 5) st[1] = kNone;
    st[2] = st[3] = kNone;
  }
  return publish();
}

bool unsupported_model(pVXmodel model) {
  return model->n_qc_nnz > 0 || model->n_cones > 0 || model->nPOSD > 0 ||
         model->n_nlp_vars > 0 || model->n_nlp_cons > 0;
}

// Solve result of HiGHS's model status after a run.
int run_result(highs_task_t *t, HighsInt highs_status, HighsInt run_status, bool lp) {
  switch (highs_status) {
    case 14: return VXERR_ITER_LIMIT;
    case 13: return VXERR_TIME_LIMIT;
    case 17: return t->stop_reason == 13 ? VXERR_TIME_LIMIT : VXERR_USER_INTERRUPT;
    case 11:
      if (lp) return 0;
      [[fallthrough]];
    default: return run_status != 0 ? VXERR_INTERNAL_ERROR : 0;
  }
}

// HiGHS's presolve setting in the model log.
void log_presolve(highs_task_t *t, pVXmodel model, int level) {
  char value[512] = "";
  HIGHS_CALL(Highs_getStringOptionValue, -1, t->highs, "presolve", value);
  const bool known = std::strcmp(value, "off") == 0 || std::strcmp(value, "on") == 0;
  VXlogmod(model, level, "\nHighs presolve level: %s", known ? value : "choose");
}

// Solves the instance as an LP with the method's HiGHS solver.
int VXoptimizeRelayFunc(pVXmodel model, void *task, int method, int *status) {
  highs_task_t *t = task_of(task);
  if (t == nullptr || model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (unsupported_model(model)) return VXERR_MODEL_NOT_SUPPORTED_XSOLVER;
  t->cutoff_status = 0;
  int code;
  const char *solver;
  switch (method) {
    case VX_METHOD_PSIMPLEX: code = 4, solver = "simplex"; break;
    case VX_METHOD_DSIMPLEX: code = 1, solver = "simplex"; break;
    case VX_METHOD_BARRIER: code = -1, solver = "ipm"; break;
    case 14: code = -2, solver = "pdlp"; break;
    default: return VXERR_ERROR_IN_INPUT;
  }
  t->method = code;
  if (model->sol == nullptr)
    if (const int rc = VXallocateSolution(model)) return rc;
  sol_t *sol = model->sol;
  sol->t_start = lt_get_cputime();
  const double base_sim = sol->sim_iter, base_bar = sol->bar_iter;
  if (!status_ok(HIGHS_CALL(Highs_setStringOptionValue, -1, t->highs, "solver", solver)) ||
      (code > 0 && !status_ok(set_int(t, "simplex_strategy", code))))
    return VXERR_INTERNAL_ERROR;
  const int n = model->n_vars;
  int cont = 0;
  VXgetInfoRelayFunc(model, task, VX_IINFO_NUM_CONT, &cont);
  const bool already_lp = cont < n && (t->solve_as_lp != 0 || t->vendor == 16);
  if (!already_lp && n > 0) {
    if (!ensure(&t->iwork, &t->iwork_cap, n)) return VXERR_OUT_OF_MEMORY;
    std::fill(t->iwork, t->iwork + n, 0);
    if (!status_ok(HIGHS_CALL(Highs_changeColsIntegralityByRange, -1, t->highs, 0, n - 1, t->iwork)))
      return VXERR_INTERNAL_ERROR;
  }
  for (HighsInt type = kHighsCallbackLogging; type <= kHighsCallbackMipInterrupt; type++)
    Highs_startCallbackRelay(t->conn, t->highs, type);
  log_presolve(t, model, 1);

  const HighsInt run = HIGHS_CALL(Highs_run, -1, t->highs);
  int st = VX_STATUS_UNKNOWN;
  if (const int rc = VXgetInfoRelayFunc(model, task, VX_IINFO_MODEL_STATUS, &st)) return rc;
  const HighsInt highs_status = HIGHS_CALL(Highs_getModelStatus, -1, t->highs);
  const int result = run_result(t, highs_status, run, true);
  if (highs_status == 17) st = VX_STATUS_UNKNOWN;

  sol->pobj = info_double(t, "objective_function_value");
  double pinf = 0;
  const HighsInt pinf_status =
      HIGHS_CALL(Highs_getDoubleInfoValue, -1, t->highs, "max_primal_infeasibility", &pinf);
  sol->pinfeas = pinf_status == kHighsStatusOk ? pinf : 0.0;
  model->last_error = result;
  if (status != nullptr) *status = st;
  if (st == VX_STATUS_CUTOFF) t->cutoff_status = 1;
  // The dispatcher adds this solve's counts through items 11226 and 11227.
  sol->sim_iter = base_sim;
  sol->bar_iter = base_bar;
  t->stop_reason = st == VX_STATUS_CUTOFF ? 0 : pinf_status;
  t->basis_unusable = 1;
  return result;
}

// Opens the first candidate that loads; 2080 when none does.
int open_library(conn_highs_t *c, const char *const *candidates, int count, int *opened) {
  PRINT_DEBUG("lzy_highs_load_library", "Looking for a suitable library.");
  for (int k = 0; k < count; k++) {
    if (candidates[k] == nullptr || candidates[k][0] == '\0') continue;
    PRINT_DEBUG("lzy_highs_load_library", "Trying to load %s...", candidates[k]);
    c->lib = dlopen(candidates[k], RTLD_NOW | RTLD_LOCAL);
    if (c->lib != nullptr) {
      PRINT_DEBUG("lzy_highs_load_library", "Success!");
      *opened = k;
      return 0;
    }
  }
  PRINT_DEBUG("lzy_highs_load_library",
              "Library lookup failed! Check the manual to customize the lookup.");
  return VXERR_XSOLVER_LOAD;
}

// Version check and banner; 2083 when the library does not answer as HiGHS.
int check_version(VXenv *env, conn_highs_t *c) {
  const int major = Highs_versionMajorRelay(c);
  if (major == -1) {
    VXlogenv(env, 1, "\nError: incompatible Highs library, expecting %d..", kExpectedVersion);
    return VXERR_XSOLVER_FUNC_NOT_INSTALLED;
  }
  const int minor = Highs_versionMinorRelay(c);
  const int patch = Highs_versionPatchRelay(c);
  char hash[33], date[17], version[64];
  const char *h = Highs_githashRelay(c);
  if (h != nullptr)
    std::snprintf(hash, sizeof hash, "%s", h);
  else
    std::snprintf(hash, sizeof hash, "GITHASH: %s", "unknown");
  const char *d = Highs_compilationDateRelay(c);
  std::snprintf(date, sizeof date, "%s", d != nullptr ? d : "unknown");
  std::snprintf(version, sizeof version, "%d.%d.%d", major, minor, patch);
  std::snprintf(c->banner, sizeof c->banner, "%s %s (%s-%s)", "_HiGHS-varno", version, hash, date);
  return 0;
}

}  // namespace

const char *vxi_highs_default_name(char platform) {
  switch (platform) {
    case 'B': case 'K': case 'W': return "libvarnohighs.dll";
    case 'D': case 'G': case 'L': return "libvarnohighs.so";
    case 'H': case 'J': return "libvarnohighs.dylib";
    default: return "";
  }
}

void VXgetHighsDefaultDllName(char *buffer) {
  if (buffer == nullptr) return;
  char code[8] = "";
  GetProdArch(code);
  std::strcpy(buffer, vxi_highs_default_name(code[0]));
}

const char *VXgetHighsDllName(VXenv *env) {
  return env != nullptr && env->conn_highs != nullptr ? env->conn_highs->path : nullptr;
}

int VXunloadHIGHS(VXenv *env) {
  if (env == nullptr || env->conn_highs == nullptr) return 0;
  conn_highs_t *c = env->conn_highs;
  // The registry's values are address texts owned by the map; the tasks
  // belong to their models.
  vxz_map_free(&c->registry);
  for (void *&f : c->fn) f = nullptr;
  if (c->lib != nullptr) dlclose(c->lib);
  std::free(c);
  env->conn_highs = nullptr;
  return 0;
}

int VXloadLibraryHIGHS(VXenv *env, int type) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const char *configured =
      env->common_pam != nullptr ? env->common_pam->libname[VX_LIBSLOT_HIGHS] : "";
  const char *candidates[5] = {configured, std::getenv("XSOLVER_HIGHS"), "libvarnohighs.dll",
                               "libvarnohighs.so", "libvarnohighs.dylib"};
  int opened = -1;
  int rc = 0;
  conn_highs_t *c = env->conn_highs;
  if (c == nullptr) {
    c = static_cast<conn_highs_t *>(std::calloc(1, sizeof(conn_highs_t)));
    if (c == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      env->conn_highs = c;
      rc = open_library(c, candidates, 5, &opened);
      if (rc == 0) c->env = env;
    }
  } else if (c->lib == nullptr) {
    rc = VXERR_XSOLVER_LOAD;
  }
  if (rc == 0) rc = check_version(env, c);
  if (rc == 0) {
    if (opened >= 0) std::snprintf(c->path, sizeof c->path, "%s", candidates[opened]);
    if (c->registry == nullptr) c->registry = vxz_map_new(static_cast<unsigned long>(-1));
    if (c->registry == nullptr) rc = VXERR_XSOLVER_ENV_NOT_CREATED;
  }
  if (rc == 0) {
    VXlogenv(env, env_loglev(env), "\nLoaded %s", c->banner);
    rc = VXinstalExternalSolver(
        env, type, c, VXdeleteEnvRelayFunc, VXcreateModelRelayFunc, VXdeleteModelRelayFunc,
        VXloadLPDataRelayFunc, VXmodifyLowerBoundsRelayFunc, VXmodifyUpperBoundsRelayFunc,
        VXmodifyRHSRelayFunc, VXmodifyAjRelayFunc, VXdeleteAjRelayFunc, VXmodifyObjectiveRelayFunc,
        VXmodifyObjConstantRelayFunc, VXmodifyConstraintTypeRelayFunc, VXaddConstraintsRelayFunc,
        VXaddVariablesRelayFunc, VXdeleteConstraintsRelayFunc, VXdeleteVariablesRelayFunc,
        VXloadBasisRelayFunc,
        VXsetModelIntParameterRelayFunc, VXsetModelDouParameterRelayFunc, VXoptimizeRelayFunc,
        VXgetInfoRelayFunc, VXgetSolution2RelayFunc, VXdoBTRANRelayFunc, VXdoDenseBTRANRelayFunc,
        VXdoFTRANRelayFunc, VXdoDenseFTRANRelayFunc, nullptr, nullptr, VXsetEnvExitFuncRelayFunc, nullptr, nullptr, nullptr,
        type == 16 ? nullptr : VXloadVarTypeRelayFunc);
    if (rc == 0) return 0;
  }
  // A table of this connection goes first, with the tasks it made, while
  // the connection they use still exists.
  if (env->relay != nullptr && c != nullptr && env->relay->connection == c)
    VXdeleteExternalSolver(env);
  VXunloadHIGHS(env);
  VXlogenv(env, 1, "\nWarning: Solver library %s failed to load or does not exist (error:%d).",
           configured != nullptr ? configured : "", rc);
  return rc;
}
