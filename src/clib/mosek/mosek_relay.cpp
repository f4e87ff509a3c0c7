// MOSEK's simplex as the outside LP solver of the relay table: one MOSEK
// task per model kept equal to the model, optimize, basis, solution,
// information items, parameters and basis solves on MOSEK's factorization.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "clib/base/alloc.h"
#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/relay.h"
#include "clib/mosek/mosek_conn.h"
#include "clib/mosek/mosek_relay.h"

namespace {

constexpr double kInf = 1e30;
constexpr int kBasicSol = 1;  // MOSEK's basic solution
constexpr const char *kSrc = "clib/mosek/mosek_relay.cpp";

conn_msk_t *conn_of(const VXmodel *model) {
  return (model != nullptr && model->env != nullptr) ? model->env->conn_mosek : nullptr;
}

template <typename F, typename... A>
int call(const VXmodel *model, msk_fn_t id, A... args) {
  return msk_call<F>(conn_of(model), id, args...);
}

// The response check every relay operation runs after each checked call:
// check(r) is true when the operation ends, with its result in `result`.
struct Check {
  VXmodel *model;
  int pending = 0;
  int result = 0;
  bool operator()(int r) {
    if (r == 0 || (r > 100032 && r != 100007)) return false;
    if (r == 100007) {  // the progress callback asked MOSEK to stop
      if (model != nullptr) model->last_error = VXERR_USER_INTERRUPT;
      result = pending;
      return true;
    }
    const int code = MOSEKerrormap(r);
    if (code == VXERR_OUT_OF_MEMORY && model != nullptr) model->last_error = code;
    if (r == 100006) {
      pending = code;
      return false;
    }
    // A failure the map does not name is still a failure.
    result = code != 0 ? code : VXERR_INTERNAL_ERROR;
    return true;
  }
};

int grow_int(msk_simplex_task_t *t, int need) {
  if (t->int_cap >= need) return 0;
  std::free(t->iwork);
  t->iwork = nullptr;
  t->int_cap = 0;
  int rc = IntCalloc(&t->iwork, need + 1, kSrc, __LINE__);
  if (rc == 0) t->int_cap = need;
  return rc;
}

int grow_dbl(msk_simplex_task_t *t, int need) {
  if (t->dbl_cap >= need) return 0;
  std::free(t->dwork);
  t->dwork = nullptr;
  t->dbl_cap = 0;
  int rc = DoubleCalloc(&t->dwork, need + 1, kSrc, __LINE__);
  if (rc == 0) t->dbl_cap = need;
  return rc;
}

int var_key(double l, double u) {
  if (l <= -kInf) return u < kInf ? 1 : 3;
  if (u >= kInf) return 0;
  return l == u ? 2 : 4;
}

// Bound key and values of a row of type t with right-hand side b; false
// for an unknown type (key 0, values 0).
bool con_key(char t, double b, int *key, double *lo, double *up) {
  switch (t) {
    case 'E': *key = 2; *lo = b; *up = b; return true;
    case 'G': *key = 0; *lo = b; *up = kInf; return true;
    case 'L': *key = 1; *lo = -kInf; *up = b; return true;
    case 'N': *key = 3; *lo = -kInf; *up = kInf; return true;
    default: *key = 0; *lo = 0; *up = 0; return false;
  }
}

void *create_task(VXmodel *model, void *connection, int *error) {
  *error = 0;
  auto *t = static_cast<msk_simplex_task_t *>(std::calloc(1, sizeof(msk_simplex_task_t)));
  if (t == nullptr) {
    *error = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  t->basis_stale = 1;
  // Recorded now so that deleting the record always deletes MOSEK's task.
  t->model = model;
  auto *c = static_cast<conn_msk_t *>(connection);
  int n = 0, m = 0;
  VXgetDimensions(model, &n, &m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr);
  Check ck{model};
  if (ck(msk_call<msk::maketask_t>(c, MSKFN_maketask, c != nullptr ? c->msk_env : nullptr, m, n,
                                   &t->task))) {
    *error = ck.result;
    return t;
  }
  *error = ck.pending;
  msk_call<msk::puttaskname_t>(c, MSKFN_puttaskname, t->task, "varnoapi");
  if (*error == 0) {
    msk_call<msk::putnaintparam_t>(c, MSKFN_putnaintparam, t->task, "MSK_IPAR_SIM_HOTSTART", 2);
    msk_call<msk::putnaintparam_t>(c, MSKFN_putnaintparam, t->task,
                                   "MSK_IPAR_BASIS_SOLVE_USE_PLUS_ONE", 1);
  }
  return t;
}

int delete_task(void **slot) {
  if (slot == nullptr) return 0;
  auto *t = static_cast<msk_simplex_task_t *>(*slot);
  if (t != nullptr) {
    if (t->model != nullptr) call<msk::deletetask_t>(t->model, MSKFN_deletetask, &t->task);
    std::free(t->dwork);
    std::free(t->iwork);
    std::free(t->head);
    std::free(t);
  }
  *slot = nullptr;
  return 0;
}

void delete_env(void **connection) {
  auto *c = connection ? static_cast<conn_msk_t *>(*connection) : nullptr;
  if (c == nullptr) return;
  if (c->lib != nullptr && c->msk_env != nullptr)
    msk_call<msk::deleteenv_t>(c, MSKFN_deleteenv, &c->msk_env);
  c->msk_env = nullptr;
}

int set_exit_func(VXenv *, void *connection, VX_EXIT_FUNCTION fn, void *data) {
  auto *c = static_cast<conn_msk_t *>(connection);
  if (c == nullptr) return 0;
  c->exit_func = fn;
  c->exit_data = data;
  return MOSEKerrormap(msk_call<msk::putexitfunc_t>(c, MSKFN_putexitfunc, c->msk_env,
                                                    &MOSEK_exit_user, static_cast<void *>(c)));
}

int relay_cb(msk::task_t, void *handle, int code, const double *, const int *,
             const long long *) {
  auto *t = static_cast<msk_simplex_task_t *>(handle);
  if (t == nullptr || t->callback == nullptr) return 0;
  int loc = 0;
  switch (code) {
    case 5: case 36: case 42: case 77: case 100: loc = 1; break;
    case 20: case 57: case 102: loc = 12; break;
    default: break;
  }
  return t->callback(t->model, loc, t->cb_data);
}

int set_callback(VXmodel *model, void *task, VX_CALLBACK fn, void *data) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  t->callback = fn;
  t->cb_data = data;
  t->model = model;
  Check ck{model};
  if (ck(call<msk::putcallbackfunc_t>(model, MSKFN_putcallbackfunc, t->task, &relay_cb,
                                       static_cast<void *>(t))))
    return ck.result;
  return ck.pending;
}

// MOSEK's task stream text to the model's log function.
void relay_log(void *handle, const char *text) {
  auto *t = static_cast<msk_simplex_task_t *>(handle);
  if (t != nullptr && t->log_func != nullptr)
    t->log_func(t->model, const_cast<char *>(text), t->log_data);
}

int set_log(VXmodel *model, void *task, VX_LOG_FUNCTION fn, void *data) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  t->log_func = fn;
  t->log_data = data;
  t->model = model;
  // A NULL function unlinks both streams.
  void *handle = fn != nullptr ? static_cast<void *>(t) : nullptr;
  msk::stream_fn sfn = fn != nullptr ? &relay_log : nullptr;
  call<msk::linkfunctotaskstream_t>(model, MSKFN_linkfunctotaskstream, t->task, 1, handle, sfn);
  return call<msk::linkfunctotaskstream_t>(model, MSKFN_linkfunctotaskstream, t->task, 2, handle,
                                           sfn);
}

// ---- model data -------------------------------------------------------

int load_lp(VXmodel *model, void *task, int m, int n, int sense, double cfix, const double *c,
            const double *b, const char *types, int, const int *beg, const int *len,
            const double *val, const int *ind, const double *l, const double *u) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  if (model == nullptr || t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  std::free(t->iwork);
  std::free(t->dwork);
  t->iwork = nullptr;
  t->dwork = nullptr;
  t->int_cap = t->dbl_cap = 0;
  t->basis_stale = 1;
  t->objrange_stop = 0;
  int *ends = nullptr;
  const int dn = n + std::max(2 * m, n);
  IntCalloc(&t->iwork, m + n + 1, kSrc, __LINE__);
  IntCalloc(&ends, n + 1, kSrc, __LINE__);
  DoubleCalloc(&t->dwork, dn + 1, kSrc, __LINE__);
  if (t->iwork == nullptr || t->dwork == nullptr || ends == nullptr) {
    std::free(ends);
    std::free(t->iwork);
    std::free(t->dwork);
    t->iwork = nullptr;
    t->dwork = nullptr;
    return VXERR_OUT_OF_MEMORY;
  }
  t->int_cap = m + n;
  t->dbl_cap = dn;
  int *bkx = t->iwork, *bkc = t->iwork + n;
  double *blc = t->dwork, *buc = t->dwork + m;
  for (int j = 0; j < n; ++j) {
    ends[j] = beg[j] + len[j];
    bkx[j] = var_key(l[j], u[j]);
  }
  for (int i = 0; i < m; ++i) con_key(types[i], b[i], &bkc[i], &blc[i], &buc[i]);
  Check ck{model};
  int rc = 0;
  if (ck(call<msk::inputdata_t>(model, MSKFN_inputdata, t->task, m, n, m, n, c, cfix, beg,
                                static_cast<const int *>(ends), ind, val,
                                static_cast<const int *>(bkc), static_cast<const double *>(blc),
                                static_cast<const double *>(buc),
                                static_cast<const int *>(bkx), l, u)) ||
      ck(call<msk::putobjsense_t>(model, MSKFN_putobjsense, t->task, sense == -1 ? 1 : 0)))
    rc = ck.result;
  else
    rc = ck.pending;
  std::free(ends);
  return rc;
}

int mod_obj(VXmodel *model, void *task, int n, const int *idx, const double *val) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  Check ck{model};
  if (ck(call<msk::putclist_t>(model, MSKFN_putclist, t->task, n, idx, val))) return ck.result;
  return ck.pending;
}

int mod_objconst(VXmodel *model, void *task, double v) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  Check ck{model};
  if (ck(call<msk::putcfix_t>(model, MSKFN_putcfix, t->task, v))) return ck.result;
  return ck.pending;
}

// Right-hand sides (types == NULL: the model's types) or row types (rhs
// == NULL: the model's right-hand sides) of listed rows.
int mod_rows(VXmodel *model, msk_simplex_task_t *t, int count, const int *idx, const double *rhs,
             const char *types) {
  if (t == nullptr || t->task == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int m = model->n_cons;
  const int k = std::min(count, m);
  if (count < 1) return 0;
  Check ck{model};
  auto row = [&](int p, int *key, double *lo, double *up) {
    const int i = idx[p];
    con_key(types ? types[p] : model->con_type[i], rhs ? rhs[p] : model->rhs[i], key, lo, up);
  };
  if (t->int_cap >= k && t->dbl_cap >= 2 * k && m > 0) {
    for (int s = 0; s < count; s += m) {
      const int cnt = std::min(m, count - s);
      for (int p = 0; p < cnt; ++p) row(s + p, &t->iwork[p], &t->dwork[p], &t->dwork[k + p]);
      if (ck(call<msk::putboundlist_t>(model, MSKFN_putconboundlist, t->task, cnt, idx + s,
                                       static_cast<const int *>(t->iwork),
                                       static_cast<const double *>(t->dwork),
                                       static_cast<const double *>(t->dwork + k))))
        return ck.result;
    }
  } else {
    for (int p = 0; p < count; ++p) {
      int key = 0;
      double lo = 0, up = 0;
      row(p, &key, &lo, &up);
      if (ck(call<msk::putbound_t>(model, MSKFN_putconbound, t->task, idx[p], key, lo, up)))
        return ck.result;
    }
  }
  return ck.pending;
}

int mod_rhs(VXmodel *model, void *task, int n, const int *idx, const double *val) {
  return mod_rows(model, static_cast<msk_simplex_task_t *>(task), n, idx, val, nullptr);
}

int mod_contype(VXmodel *model, void *task, int n, const int *idx, const char *types) {
  return mod_rows(model, static_cast<msk_simplex_task_t *>(task), n, idx, nullptr, types);
}

int mod_bounds(VXmodel *model, msk_simplex_task_t *t, int count, const int *idx,
               const double *val, bool lower) {
  if (t == nullptr || t->task == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!lower) t->objrange_stop = 0;
  if (count < 1) return 0;
  const int n = model->n_vars;
  const int k = std::min(count, n);
  Check ck{model};
  if (count >= 3 && n > 0 && k <= t->int_cap && k <= t->dbl_cap) {
    for (int s = 0; s < count; s += n) {
      const int cnt = std::min(n, count - s);
      for (int p = 0; p < cnt; ++p) {
        const int j = idx[s + p];
        t->dwork[p] = lower ? model->upper[j] : model->lower[j];
        t->iwork[p] = lower ? var_key(val[s + p], t->dwork[p]) : var_key(t->dwork[p], val[s + p]);
      }
      const double *lo = lower ? val + s : t->dwork;
      const double *up = lower ? t->dwork : val + s;
      if (ck(call<msk::putboundlist_t>(model, MSKFN_putvarboundlist, t->task, cnt, idx + s,
                                       static_cast<const int *>(t->iwork), lo, up)))
        return ck.result;
    }
  } else {
    for (int p = 0; p < count; ++p) {
      const double v = val[p];
      int finite = 0;
      double pass = 0;
      if (lower) {
        finite = v > -kInf;
        pass = finite ? v : -kInf;
      } else {
        finite = v < kInf;
        pass = finite ? v : kInf;
      }
      if (ck(call<msk::chgvarbound_t>(model, MSKFN_chgvarbound, t->task, idx[p], lower ? 1 : 0,
                                      finite, pass)))
        return ck.result;
    }
  }
  return ck.pending;
}

int mod_lower(VXmodel *model, void *task, int n, const int *idx, const double *val) {
  return mod_bounds(model, static_cast<msk_simplex_task_t *>(task), n, idx, val, true);
}

int mod_upper(VXmodel *model, void *task, int n, const int *idx, const double *val) {
  return mod_bounds(model, static_cast<msk_simplex_task_t *>(task), n, idx, val, false);
}

// Coefficients of column j set to vals (NULL: removed, i.e. set to 0).
int column_coefs(VXmodel *model, msk_simplex_task_t *t, int j, int count, const int *rows,
                 const double *vals) {
  int defined = 0;
  call<msk::solutiondef_t>(model, MSKFN_solutiondef, t->task, kBasicSol, &defined);
  Check ck{model};
  if (defined) {
    const int r = call<msk::getsolution_t>(
        model, MSKFN_getsolution, t->task, kBasicSol, static_cast<int *>(nullptr),
        static_cast<int *>(nullptr), static_cast<int *>(nullptr), t->iwork,
        static_cast<int *>(nullptr), static_cast<double *>(nullptr),
        static_cast<double *>(nullptr), static_cast<double *>(nullptr),
        static_cast<double *>(nullptr), static_cast<double *>(nullptr),
        static_cast<double *>(nullptr), static_cast<double *>(nullptr),
        static_cast<double *>(nullptr));
    if (t->iwork != nullptr && j < t->int_cap && t->iwork[j] == 1) t->basis_stale = 1;
    if (ck(r)) return ck.result;
  }
  if (count < 1) return ck.pending;
  const bool list = count != 1 && t->int_cap >= count && (vals != nullptr || t->dbl_cap >= count);
  if (list) {
    std::fill(t->iwork, t->iwork + count, j);
    const double *v = vals;
    if (v == nullptr) {
      std::fill(t->dwork, t->dwork + count, 0.0);
      v = t->dwork;
    }
    if (ck(call<msk::putaijlist_t>(model, MSKFN_putaijlist, t->task, count, rows,
                                   static_cast<const int *>(t->iwork), v)))
      return ck.result;
  } else {
    for (int p = 0; p < count; ++p)
      if (ck(call<msk::putaij_t>(model, MSKFN_putaij, t->task, rows[p], j,
                                 vals ? vals[p] : 0.0)))
        return ck.result;
  }
  return ck.pending;
}

int mod_aj(VXmodel *model, void *task, int j, int n, const int *rows, const double *vals) {
  return column_coefs(model, static_cast<msk_simplex_task_t *>(task), j, n, rows, vals);
}

int del_aj(VXmodel *model, void *task, int j, int n, const int *rows) {
  return column_coefs(model, static_cast<msk_simplex_task_t *>(task), j, n, rows, nullptr);
}


// ---- optimize, basis, solution, information, parameters -------------

int optimize(VXmodel *model, void *task, int method, int *) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  t->objrange_stop = 0;
  const int code = method == 1 ? 8 : method == 2 ? 1 : method == 3 ? 2 : 3;
  Check ck{model};
  if (ck(call<msk::putnaintparam_t>(model, MSKFN_putnaintparam, t->task, "MSK_IPAR_OPTIMIZER",
                                    code)))
    return ck.result;
  const int r = call<msk::optimize_t>(model, MSKFN_optimize, t->task);
  t->basis_stale = 1;
  if (r == 100002) {
    t->objrange_stop = 1;
    t->last_optimize = 0;
    return ck.pending;
  }
  t->last_optimize = r;
  if (r == 0) return ck.pending;
  if (ck(r)) return ck.result;
  return ck.pending;
}

int load_basis(VXmodel *model, void *task, const int *cstat, const int *rstat) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  const int n = model->n_vars, m = model->n_cons;
  if (int rc = grow_int(t, n + m); rc != 0) return rc;
  t->objrange_stop = 0;
  t->last_optimize = 0;
  t->basis_stale = 1;
  int *skx = t->iwork, *skc = t->iwork + n;
  for (int j = 0; j < n; ++j) {
    int bk = 0;
    double lo = 0, up = 0;
    call<msk::getbound_t>(model, MSKFN_getvarbound, t->task, j, &bk, &lo, &up);
    const int s = cstat[j];
    skx[j] = s >= 0 ? 1 : bk == 2 ? 5 : s == VX_BASTYPE_ATUP ? 4
             : (s == VX_BASTYPE_FNUL || s == VX_BASTYPE_SBAS) ? 2 : 3;
  }
  for (int i = 0; i < m; ++i) {
    const int s = rstat[i];
    const char type = model->con_type[i];
    if (s >= 0) skc[i] = 1;
    else if (s == VX_BASTYPE_FNUL || s == VX_BASTYPE_SBAS || type == 'N') skc[i] = 2;
    else skc[i] = type == 'E' ? 5 : type == 'L' ? 4 : 3;
  }
  Check ck{model};
  const double *none = nullptr;
  if (ck(call<msk::putsolution_t>(model, MSKFN_putsolution, t->task, kBasicSol,
                                  static_cast<const int *>(skc), static_cast<const int *>(skx),
                                  static_cast<const int *>(nullptr), none, none, none, none,
                                  none, none, none, none)) ||
      ck(call<msk::putnaintparam_t>(model, MSKFN_putnaintparam, t->task,
                                    "MSK_IPAR_SIM_HOTSTART", 2)))
    return ck.result;
  return ck.pending;
}

// Larger of two MOSEK information items; the second response is checked.
bool max_inf(VXmodel *model, msk_simplex_task_t *t, Check &ck, const char *a, const char *b,
             double *out) {
  double x = 0, y = 0;
  call<msk::getnadouinf_t>(model, MSKFN_getnadouinf, t->task, a, &x);
  const int r = call<msk::getnadouinf_t>(model, MSKFN_getnadouinf, t->task, b, &y);
  *out = std::max(x, y);
  return ck(r);
}

int get_solution(VXmodel *model, void *task, int, int *mstat, int *pstat, int *dstat,
                 int *bstat, int *cstat, int *rstat, double *x, double *slack, double *y,
                 double *dj, double *pobj, double *dobj, double *pinf, double *dinf) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  const int n = model->n_vars, m = model->n_cons;
  int numcon = 0;
  call<msk::getnum_t>(model, MSKFN_getnumcon, t->task, &numcon);
  if (t->int_cap < m)
    if (int rc = grow_int(t, m + n); rc != 0) return rc;
  if (t->dbl_cap < m)
    if (int rc = grow_dbl(t, n + std::max(2 * m, n)); rc != 0) return rc;
  int defined = 0;
  call<msk::solutiondef_t>(model, MSKFN_solutiondef, t->task, kBasicSol, &defined);
  Check ck{model};
  int prosta = 0, solsta = 0;
  int *skc = t->iwork, *skx = t->iwork + m;
  double *none = nullptr;
  if (defined) {
    call<msk::getsolution_t>(model, MSKFN_getsolution, t->task, kBasicSol, &prosta, &solsta, skc,
                             skx, static_cast<int *>(nullptr), slack, x, y, none, none, t->dwork,
                             dj, none);
    if (pobj && ck(call<msk::getobj_t>(model, MSKFN_getprimalobj, t->task, kBasicSol, pobj)))
      return ck.result;
    if (dobj && ck(call<msk::getobj_t>(model, MSKFN_getdualobj, t->task, kBasicSol, dobj)))
      return ck.result;
    if (pinf && max_inf(model, t, ck, "MSK_DINF_SOL_BAS_PVIOLCON", "MSK_DINF_SOL_BAS_PVIOLVAR",
                        pinf))
      return ck.result;
    if (dinf && max_inf(model, t, ck, "MSK_DINF_SOL_BAS_DVIOLCON", "MSK_DINF_SOL_BAS_DVIOLVAR",
                        dinf))
      return ck.result;
  } else {
    int *ni = nullptr;
    if (ck(call<msk::getsolution_t>(model, MSKFN_getsolution, t->task, kBasicSol, &prosta,
                                    &solsta, ni, ni, ni, none, none, none, none, none, none,
                                    none, none)))
      return ck.result;
  }
  int ms = 12, ps = 12, ds = 12, bs = 12;
  switch (solsta) {
    case 0:
      if (prosta == 4 || prosta == 6) ms = 3;
      else if (prosta == 5) ms = 4;
      else ck.pending = 2019;
      break;
    case 1: case 4: ms = 2; ps = 2; ds = 1; bs = 2; break;
    case 2: ps = 5; ck.pending = 2019; break;
    case 3: ds = 5; ck.pending = 2019; break;
    case 5: ms = 3; ps = 3; ds = 3; break;
    case 6: ms = 4; ps = 4; ds = 3; break;
    default: return VXERR_INTERNAL_ERROR;
  }
  auto put = [&](int a, int b, int c, int d) {
    if (mstat) *mstat = a;
    if (pstat) *pstat = b;
    if (dstat) *dstat = c;
    if (bstat) *bstat = d;
  };
  if (!defined) {
    if (t->objrange_stop) put(10, 10, 13, 13);
    else put(ms, ps == 5 ? 13 : ps, 13, 13);
    return ck.pending;
  }
  if (t->objrange_stop && solsta == 3) ms = ps = ds = 10;
  for (int j = 0; j < n; ++j) dj[j] = t->dwork[j] - dj[j];
  int nbasic = 0;
  auto status_of = [&](int key, bool row, int *out) -> int {
    switch (key) {
      case 1: *out = nbasic++; return 0;
      case 2: *out = VX_BASTYPE_SBAS; return 0;
      case 3: *out = VX_BASTYPE_ATLO; return 0;
      case 4: *out = row ? VX_BASTYPE_ATLO : VX_BASTYPE_ATUP; return 0;
      case 5: *out = VX_BASTYPE_ATLO; return 0;
      default:
        if (ms == 2 || ms == 5) return VXERR_INTERNAL_ERROR;
        bs = 12;
        return 0;
    }
  };
  for (int j = 0; j < n; ++j)
    if (status_of(skx[j], false, &cstat[j]) != 0) return VXERR_INTERNAL_ERROR;
  for (int i = 0; i < m; ++i) {
    slack[i] = model->rhs[i] - slack[i];
    if (status_of(skc[i], true, &rstat[i]) != 0) return VXERR_INTERNAL_ERROR;
  }
  if (nbasic != m) {
    put(ms, ps, ds, 13);
    return ck.pending;
  }
  call<msk::putnaintparam_t>(model, MSKFN_putnaintparam, t->task, "MSK_IPAR_SIM_HOTSTART", 2);
  put(ms, ps, ds, (solsta == 1 || solsta == 4) ? 2 : 12);
  if (t->head_cap < m) {
    std::free(t->head);
    t->head = nullptr;
    t->head_cap = 0;
    if (IntCalloc(&t->head, m + 1000, kSrc, __LINE__) != 0) return VXERR_OUT_OF_MEMORY;
    t->head_cap = m + 1000;
  }
  if (call<msk::initbasissolve_t>(model, MSKFN_initbasissolve, t->task, t->head) != 0)
    return ck.pending;
  t->basis_stale = 0;
  for (int i = 0; i < m; ++i) {
    const int h = t->head[i];
    if (h < m) {
      if (h >= 0 && rstat[h] >= 0) rstat[h] = i;
    } else if (h - m < n && cstat[h - m] >= 0) {
      cstat[h - m] = i;
    }
  }
  return ck.pending;
}

int get_info(VXmodel *model, void *task, int item, void *result) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  Check ck{model};
  switch (item) {
    case VX_DINFO_POBJ:
    case VX_DINFO_DOBJ: {
      auto *out = static_cast<double *>(result);
      *out = 0;
      if (ck(call<msk::getnadouinf_t>(model, MSKFN_getnadouinf, t->task,
                                      item == VX_DINFO_POBJ ? "MSK_DINF_SOL_BAS_PRIMAL_OBJ"
                                                            : "MSK_DINF_SOL_BAS_DUAL_OBJ",
                                      out)))
        return ck.result;
      return ck.pending;
    }
    case VX_DINFO_PINFEAS:
      if (max_inf(model, t, ck, "MSK_DINF_SOL_BAS_PVIOLCON", "MSK_DINF_SOL_BAS_PVIOLVAR",
                  static_cast<double *>(result)))
        return ck.result;
      return ck.pending;
    case VX_DINFO_DINFEAS:
      if (max_inf(model, t, ck, "MSK_DINF_SOL_BAS_DVIOLCON", "MSK_DINF_SOL_BAS_DVIOLVAR",
                  static_cast<double *>(result)))
        return ck.result;
      return ck.pending;
    case VX_IINFO_SIM_ITER:
    case 11227: {
      int primal = 0, dual = 0;
      if (call<msk::getnaintinf_t>(model, MSKFN_getnaintinf, t->task, "MSK_IINF_SIM_PRIMAL_ITER",
                                   &primal) != 0)
        primal = 0;
      if (item == VX_IINFO_SIM_ITER) *static_cast<int *>(result) = primal;
      else *static_cast<double *>(result) = primal;
      if (ck(call<msk::getnaintinf_t>(model, MSKFN_getnaintinf, t->task, "MSK_IINF_SIM_DUAL_ITER",
                                      &dual)))
        return ck.result;
      if (item == VX_IINFO_SIM_ITER) *static_cast<int *>(result) = primal + dual;
      else *static_cast<double *>(result) = primal + dual;
      return ck.pending;
    }
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}

int set_ipar(VXmodel *model, void *task, int id, int value) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  if (t == nullptr) return 0;
  auto ipar = [&](const char *name, int v) {
    return call<msk::putnaintparam_t>(model, MSKFN_putnaintparam, t->task, name, v);
  };
  auto dpar = [&](const char *name, double v) {
    return call<msk::putnadouparam_t>(model, MSKFN_putnadouparam, t->task, name, v);
  };
  int r = 0;
  switch (id) {
    case VX_IPARAM_OBJSENSE:
      r = call<msk::putobjsense_t>(model, MSKFN_putobjsense, t->task, value == -1 ? 1 : 0);
      break;
    case VX_IPARAM_SOLVER_TIMLMT: r = dpar("MSK_DPAR_OPTIMIZER_MAX_TIME", value); break;
    case VX_IPARAM_SOLVER_RESTART: r = ipar("MSK_IPAR_SIM_HOTSTART", value <= 0 ? 2 : 0); break;
    case VX_IPARAM_SOLVER_USECUTOFFVAL:
      if (value != 0) return 0;
      dpar("MSK_DPAR_LOWER_OBJ_CUT", -kInf);
      r = dpar("MSK_DPAR_UPPER_OBJ_CUT", kInf);
      break;
    case VX_IPARAM_SOLVER_CONCURRENT_OPTMODE: t->concurrent_mode = value; return 0;
    case VX_IPARAM_LP_SCALE: r = ipar("MSK_IPAR_SIM_SCALING", value <= 0 ? 1 : 0); break;
    case VX_IPARAM_LP_ITRLMT:
      r = ipar("MSK_IPAR_SIM_MAX_ITERATIONS", value < 0 ? 2147483645 : value);
      break;
    case VX_IPARAM_SPLEX_PPRICING:
      r = ipar("MSK_IPAR_SIM_PRIMAL_SELECTION", 0);
      if (value == 0) r = ipar("MSK_IPAR_SIM_PRIMAL_SELECTION", 5);
      else if (value == 1) r = ipar("MSK_IPAR_SIM_PRIMAL_SELECTION", 3);
      break;
    case VX_IPARAM_PROB_TO_SOLVE:
      r = ipar("MSK_IPAR_SIM_SOLVE_FORM", (value == 1 || value == 2) ? value : 0);
      break;
    case VX_IPARAM_LP_PRINTLEVEL:
      for (const char *name : {"MSK_IPAR_LOG_INTPNT", "MSK_IPAR_LOG_BI", "MSK_IPAR_LOG_SIM"})
        ipar(name, value > 0 ? 10 : 0);
      return 0;
    case VX_IPARAM_SPLEX_DPRICING:
      r = ipar("MSK_IPAR_SIM_DUAL_SELECTION", 0);
      if (value == 0) r = ipar("MSK_IPAR_SIM_DUAL_SELECTION", 2);
      else if (value == 2) r = ipar("MSK_IPAR_SIM_DUAL_SELECTION", 4);
      break;
    case VX_IPARAM_LP_PRELEVEL:
      if (value == 0) {
        r = ipar("MSK_IPAR_PRESOLVE_USE", 0);
      } else {
        ipar("MSK_IPAR_PRESOLVE_USE", 1);
        if ((value & 16) == 0) ipar("MSK_IPAR_PRESOLVE_ELIMINATOR_MAX_NUM_TRIES", 0);
        r = ipar("MSK_IPAR_PRESOLVE_LINDEP_USE", (value & 64) ? 1 : 0);
      }
      break;
    default: return 0;
  }
  Check ck{model};
  return ck(r) ? ck.result : ck.pending;
}

int set_dpar(VXmodel *model, void *task, int id, double value) {
  auto *t = static_cast<msk_simplex_task_t *>(task);
  if (t == nullptr) return 0;
  auto dpar = [&](const char *name, double v) {
    return call<msk::putnadouparam_t>(model, MSKFN_putnadouparam, t->task, name, v);
  };
  int r = 0;
  switch (id) {
    case VX_DPARAM_SOLVER_CUTOFFVAL: {
      int sense = 1;
      if (VXgetModelIntParameter(model, VX_IPARAM_OBJSENSE, &sense) != 0) sense = 1;
      if (sense == -1) {
        dpar("MSK_DPAR_UPPER_OBJ_CUT", value);
        r = dpar("MSK_DPAR_LOWER_OBJ_CUT", -kInf);
      } else {
        dpar("MSK_DPAR_LOWER_OBJ_CUT", value);
        r = dpar("MSK_DPAR_UPPER_OBJ_CUT", kInf);
      }
      break;
    }
    case VX_DPARAM_SOLVER_FEASTOL:
      dpar("MSK_DPAR_BASIS_TOL_X", std::max(value, 1e-9));
      r = dpar("MSK_DPAR_PRESOLVE_TOL_X", std::max(value / 10, 1e-14));
      break;
    case VX_DPARAM_SOLVER_OPTTOL:
      dpar("MSK_DPAR_BASIS_TOL_S", std::max(value, 1e-9));
      r = dpar("MSK_DPAR_PRESOLVE_TOL_S", std::max(value / 10, 1e-16));
      break;
    case VX_DPARAM_SOLVER_TIMLMT: r = dpar("MSK_DPAR_OPTIMIZER_MAX_TIME", value); break;
    default: return 0;
  }
  Check ck{model};
  return ck(r) ? ck.result : ck.pending;
}

// ---- basis solves -----------------------------------------------------

// One solve on MOSEK's basis. Sparse: (in_cnt, in_idx, in_val) ->
// (*out_cnt, out_idx, out_val). Dense (in_idx NULL): dense_in -> dense_out.
int basis_solve(VXmodel *model, msk_simplex_task_t *t, bool transposed, int in_cnt,
                const int *in_idx, const double *in_val, int *out_cnt, int *out_idx,
                double *out_val, const double *dense_in, double *dense_out) {
  if (t->basis_stale) return 2044;
  const bool sparse = dense_in == nullptr;
  if (sparse && in_cnt == 0) {
    *out_cnt = 0;
    return 0;
  }
  Check ck{model};
  int numcon = 0, numvar = 0;
  msk::env_t e = nullptr;
  if (ck(call<msk::getnum_t>(model, MSKFN_getnumcon, t->task, &numcon)) ||
      ck(call<msk::getnum_t>(model, MSKFN_getnumvar, t->task, &numvar)) ||
      ck(call<msk::getenv_t>(model, MSKFN_getenv, t->task, &e)))
    return ck.result;
  if (grow_int(t, 2 * numcon) != 0 || grow_dbl(t, 2 * numcon + 1) != 0)
    return VXERR_OUT_OF_MEMORY;
  double *vec = t->dwork;
  std::fill(vec, vec + numcon, 0.0);
  int *pos = sparse ? out_idx : t->iwork;
  int cnt = 0;
  if (sparse) {
    for (int k = 0; k < in_cnt; ++k) {
      pos[k] = in_idx[k];
      if (in_idx[k] >= 0 && in_idx[k] < numcon) vec[in_idx[k]] = in_val[k];
    }
    cnt = in_cnt;
  } else {
    for (int i = 0; i < numcon; ++i)
      if (dense_in[i] != 0) {
        vec[i] = dense_in[i];
        pos[cnt++] = i;
      }
  }
  if (transposed) {
    for (int k = 0; k < cnt; ++k) {
      const int i = pos[k];
      if (i < 0 || i >= numcon || t->head == nullptr || vec[i] == 0) continue;
      const int h = t->head[i];
      if (h >= numcon) continue;
      int bk = -1;
      double lo = 0, up = 0;
      call<msk::getbound_t>(model, MSKFN_getconbound, t->task, h, &bk, &lo, &up);
      if (bk == 0) vec[i] = -vec[i];
    }
  }
  conn_msk_t *c = conn_of(model);
  int r = 0, outn = cnt;
  if (c != nullptr && c->major < 10)
    r = call<msk::solvewithbasis9_t>(model, MSKFN_solvewithbasis9, t->task, transposed ? 1 : 0,
                                     &outn, pos, vec);
  else
    r = call<msk::solvewithbasis_t>(model, MSKFN_solvewithbasis, t->task, transposed ? 1 : 0,
                                    cnt, pos, vec, &outn);
  if (ck(r)) return ck.result;
  if (sparse) {
    *out_cnt = outn;
    for (int k = 0; k < outn; ++k) out_val[k] = vec[pos[k]];
  } else {
    std::fill(dense_out, dense_out + model->n_cons, 0.0);
    for (int k = 0; k < outn; ++k)
      if (pos[k] >= 0 && pos[k] < model->n_cons) dense_out[pos[k]] = vec[pos[k]];
  }
  return ck.pending;
}

int btran(VXmodel *model, void *task, int n, const int *idx, const double *val, int *on,
          int *oidx, double *oval) {
  return basis_solve(model, static_cast<msk_simplex_task_t *>(task), true, n, idx, val, on, oidx,
                     oval, nullptr, nullptr);
}
int ftran(VXmodel *model, void *task, int n, const int *idx, const double *val, int *on,
          int *oidx, double *oval) {
  return basis_solve(model, static_cast<msk_simplex_task_t *>(task), false, n, idx, val, on,
                     oidx, oval, nullptr, nullptr);
}
int dense_btran(VXmodel *model, void *task, double *in, double *out) {
  return basis_solve(model, static_cast<msk_simplex_task_t *>(task), true, 0, nullptr, nullptr,
                     nullptr, nullptr, nullptr, in, out);
}
int dense_ftran(VXmodel *model, void *task, double *in, double *out) {
  return basis_solve(model, static_cast<msk_simplex_task_t *>(task), false, 0, nullptr, nullptr,
                     nullptr, nullptr, nullptr, in, out);
}

}  // namespace

int VXinstalMosekSimplex(VXenv *env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (env->conn_mosek == nullptr) return VXERR_XSOLVER_LIB_NOT_INSTALLED;
  return VXinstalExternalSolver(
      env, 1, env->conn_mosek, delete_env, create_task, delete_task, load_lp, mod_lower,
      mod_upper, mod_rhs, mod_aj, del_aj, mod_obj, mod_objconst, mod_contype, nullptr, nullptr,
      nullptr, nullptr, load_basis, set_ipar, set_dpar, optimize, get_info, get_solution, btran,
      dense_btran, ftran, dense_ftran, nullptr, nullptr, set_exit_func, set_callback, set_log,
      nullptr, nullptr);
}
