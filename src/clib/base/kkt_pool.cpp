// Solution pools: creation and release, distances, adding continuous and
// integer solutions with duplicate tests and multistart hit counts,
// attribution to objective levels and loading an entry back.
#include "clib/base/kkt_pool.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bnb/c/cutpool.h"
#include "bnb/c/mipsol_copy.h"
#include "clib/base/timer.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {

template <typename T>
void release(T *&p) {
  std::free(p);
  p = nullptr;
}

template <typename T>
bool grow(T **arr, long newcap) {
  void *p = std::realloc(*arr, sizeof(T) * static_cast<size_t>(newcap > 0 ? newcap : 1));
  if (p == nullptr) return false;
  *arr = static_cast<T *>(p);
  return true;
}

void free_entry(sol_t *e) {
  if (e == nullptr) return;
  std::free(e->x);
  std::free(e->dj);
  std::free(e->y);
  std::free(e->slacks);
  std::free(e->cstatus);
  std::free(e->rstatus);
  std::free(e);
}

void free_msw(kkt_msw_t *w, int capacity) {
  if (w == nullptr) return;
  if (w->start_points != nullptr)
    for (int k = 0; k < capacity; k++) std::free(w->start_points[k]);
  std::free(w->start_points);
  std::free(w->radii);
  std::free(w->dual_max);
  std::free(w->hits);
  std::free(w);
}

double ipar_d(VXmodel *m, int id, double dflt) {
  double v = dflt;
  VXgetModelDouParameter(m, id, &v);
  return v;
}

// Copies the scalar items of a solution record into a pool entry (or back).
void copy_scalars(sol_t *dst, const sol_t *src) {
  double *x = dst->x, *dj = dst->dj, *y = dst->y, *sl = dst->slacks;
  int *cs = dst->cstatus, *rs = dst->rstatus;
  double *cc = dst->conic_col, *ix = dst->ipm_x, *iy = dst->ipm_y, *isl = dst->ipm_slacks,
         *idj = dst->ipm_dj, *rw = dst->row_work, *px = dst->posd_x, *ps = dst->posd_s,
         *ts = dst->thread_share;
  const int ncc = dst->n_cols_cap, nrc = dst->n_rows_cap, npe = dst->n_posd_entries;
  const int nr = dst->n_rows, nc = dst->n_cols;
  *dst = *src;
  dst->x = x, dst->dj = dj, dst->y = y, dst->slacks = sl, dst->cstatus = cs, dst->rstatus = rs;
  dst->conic_col = cc, dst->ipm_x = ix, dst->ipm_y = iy, dst->ipm_slacks = isl,
  dst->ipm_dj = idj, dst->row_work = rw, dst->posd_x = px, dst->posd_s = ps,
  dst->thread_share = ts;
  dst->n_cols_cap = ncc, dst->n_rows_cap = nrc, dst->n_posd_entries = npe;
  dst->n_rows = nr, dst->n_cols = nc;
}

template <typename T>
bool copy_vec(T **dst, const T *src, int n) {
  if (src == nullptr || n <= 0) return true;
  if (*dst == nullptr) {
    *dst = static_cast<T *>(std::malloc(sizeof(T) * n));
    if (*dst == nullptr) return false;
  }
  std::memcpy(*dst, src, sizeof(T) * n);
  return true;
}

}  // namespace

kkt_pool_t *KKT_create_pool(pVXmodel model, int kind, int *error) {
  if (error != nullptr) *error = 0;
  if (model == nullptr) {
    if (error != nullptr) *error = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  auto *p = static_cast<kkt_pool_t *>(std::calloc(1, sizeof(kkt_pool_t)));
  if (p == nullptr) {
    if (error != nullptr) *error = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  p->kind = kind;
  p->sense = model->obj_sense == -1 ? -1 : 1;
  p->n_cols = model->n_vars;
  p->n_rows = model->n_cons;
  bool ok = (p->stats = static_cast<sol_t *>(std::calloc(1, sizeof(sol_t)))) != nullptr;
  if (ok && kind == 6) {
    p->msw = static_cast<kkt_msw_t *>(std::calloc(1, sizeof(kkt_msw_t)));
    ok = p->msw != nullptr;
    if (ok) {
      p->msw->best_index = -1;
      p->msw->dual_max_len = model->n_cons > 1 ? model->n_cons : 1;
      p->msw->dual_max = static_cast<double *>(std::calloc(p->msw->dual_max_len, sizeof(double)));
      ok = p->msw->dual_max != nullptr;
    }
  }
  if (ok && (kind == 1 || kind == 5)) {
    p->objpool = static_cast<objpool_t *>(std::calloc(1, sizeof(objpool_t)));
    ok = p->objpool != nullptr;
  }
  if (!ok) {
    KKT_delete(p, -1);
    if (error != nullptr) *error = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  return p;
}

void KKT_delete_lp_kkt(objpool_t *op) {
  if (op == nullptr) return;
  for (int k = 0; k < op->count && op->entries != nullptr; k++) {
    objpool_entry_t &e = op->entries[k];
    std::free(e.coef);
    std::free(e.sols);
    std::free(e.sol_ids);
  }
  std::free(op->work_idx);
  std::free(op->work_val);
  std::free(op->buf_redcost);
  std::free(op->buf_primal);
  std::free(op->buf_cost);
  std::free(op->entries);
  cp_destroy(&op->cuts);
  std::free(op);
}

void KKT_delete(kkt_pool_t *p, int part) {
  if (p == nullptr) return;
  if (part == 6 || part == -1) {
    free_msw(p->msw, p->capacity);
    p->msw = nullptr;
  }
  if (part == 1 || part == 5 || part == -1) {
    KKT_delete_lp_kkt(p->objpool);
    p->objpool = nullptr;
  }
  if (part == -1 || part == -2) {
    for (int k = 0; k < p->capacity; k++) {
      if (p->entries != nullptr) {
        free_entry(p->entries[k]);
        p->entries[k] = nullptr;
      }
      if (p->mip_entries != nullptr) VXmipdeleteSolution(&p->mip_entries[k]);
    }
    p->count = 0;
    p->cursor = 0;
    // An emptied pool has no best entry: the next solution becomes it.
    if (p->msw != nullptr) {
      p->msw->best_index = -1;
      for (int k = 0; k < p->capacity && p->msw->start_points != nullptr; k++) {
        std::free(p->msw->start_points[k]);
        p->msw->start_points[k] = nullptr;
      }
    }
  }
  if (part == -1) {
    std::free(p->entries);
    std::free(p->mip_entries);
    std::free(p->stats);
    std::free(p);
  }
}

int KKT_getSize(const kkt_pool_t *p) { return p != nullptr ? p->count : 0; }

double KKT_getObjAt(const kkt_pool_t *p, int i) {
  if (p == nullptr) return 1e30;
  if (i >= 0 && i < p->count && p->entries != nullptr && p->entries[i] != nullptr)
    return p->entries[i]->pobj;
  if (i >= 0 && i < p->count && p->mip_entries != nullptr && p->mip_entries[i] != nullptr)
    return p->mip_entries[i]->mip_obj;
  return p->sense * 1e30;
}

int KKT_getCompositeIterCnt(const kkt_pool_t *p, int kind) {
  if (p == nullptr || p->stats == nullptr) return 0;
  if (kind == 6) return static_cast<int>(p->stats->bar_iter + p->stats->sim_iter + p->stats->nlp_iter);
  if (kind == 4) return static_cast<int>(p->stats->nlp_iter);
  return 0;
}

double KKT_dist(double p, const double *x, const double *y, int n) {
  if (x == nullptr && y == nullptr) return -1.0;
  if (n < 1) return 0.0;
  auto comp = [&](int k) {
    if (x != nullptr && y != nullptr) return std::fabs(x[k] - y[k]);
    return std::fabs(x != nullptr ? x[k] : y[k]);
  };
  double s = 0.0;
  if (p <= 0) {
    for (int k = 0; k < n; k++) s = std::fmax(s, comp(k));
    return s;
  }
  if (p == 1) {
    for (int k = 0; k < n; k++) s += comp(k);
    return s;
  }
  if (p == 2) {
    for (int k = 0; k < n; k++) s += comp(k) * comp(k);
    return std::sqrt(s);
  }
  for (int k = 0; k < n; k++) s += std::pow(comp(k), p);
  return std::pow(s, 1.0 / p);
}

int KKT_load_sol2kkt(pVXmodel model, sol_t *sol, kkt_pool_t *pool, int pass, int printlevel,
                     int *index, const lt_time_t *start) {
  if (index != nullptr) *index = -1;
  if (model == nullptr || pool == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (sol == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  const int ms = sol->model_status;
  if (!model->altopt_mark && ms != VX_STATUS_OPTIMAL && ms != VX_STATUS_BASIC_OPTIMAL &&
      ms != VX_STATUS_FEASIBLE && ms != VX_STATUS_LOCAL_OPTIMAL)
    return VXERR_INFO_NOT_AVAILABLE;
  const bool msw = pool->kind == 6;
  int pnorm = 0, prepmode = 0, feaschk = 0, usecutoff = 0, quiet = 0;
  double cutoff = 0.0;
  int rc = 0;
  if (msw) {
    rc = VXgetModelIntParameter(model, VX_IPARAM_NLP_MSW_NORM, &pnorm);
    if (rc == 0) rc = VXgetModelIntParameter(model, VX_IPARAM_NLP_MSW_PREPMODE, &prepmode);
    if (rc == 0) rc = VXgetModelIntParameter(model, VX_IPARAM_NLP_FEASCHK, &feaschk);
    if (rc == 0) rc = VXgetModelIntParameter(model, VX_IPARAM_NLP_USECUTOFFOBJ, &usecutoff);
    if (rc == 0) rc = VXgetModelDouParameter(model, VX_DPARAM_NLP_CUTOFFOBJ, &cutoff);
  } else {
    rc = VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &quiet);
  }
  double thres = 0.001, feastol = 1e-7, bndlim = 1e10;
  if (rc == 0) rc = VXgetModelDouParameter(model, VX_DPARAM_NLP_MSW_EUCDIST_THRES, &thres);
  if (rc == 0)
    rc = VXgetModelDouParameter(model, msw ? VX_DPARAM_NLP_FEASTOL : VX_DPARAM_SOLVER_FEASTOL,
                                &feastol);
  if (rc == 0) rc = VXgetModelDouParameter(model, VX_DPARAM_GOP_BNDLIM, &bndlim);
  if (rc != 0) return rc;
  const bool talk = quiet < printlevel;
  const int n = model->n_vars, m = model->n_cons;
  if (feaschk && sol->pinfeas > 10 * feastol) {
    if (talk)
      VXlogmod(model, 1, "\nSkipping new local solution due to infeasibility (objval=%g, pinf=%g)\n",
               sol->pobj, sol->pinfeas);
    return 0;
  }
  kkt_msw_t *w = pool->msw;
  double last_d = 0.0;
  for (int i = 0; i < pool->count; i++) {
    sol_t *e = pool->entries[i];
    const double d = KKT_dist(pnorm, sol->x, e->x, n);
    last_d = d;
    if (d > thres) continue;
    if (e->primal_status == VX_STATUS_FEASIBLE && sol->primal_status == VX_STATUS_LOCAL_OPTIMAL)
      e->primal_status = VX_STATUS_LOCAL_OPTIMAL;
    if (e->model_status == VX_STATUS_FEASIBLE && sol->model_status == VX_STATUS_LOCAL_OPTIMAL)
      e->model_status = VX_STATUS_LOCAL_OPTIMAL;
    if (msw) {
      if (w->start_points[i] != nullptr) {
        const int h = ++w->hits[i];
        const double factor = ((prepmode & 4) && h > 3) ? 1.0 + std::log(static_cast<double>(h)) / 100.0 : 1.0;
        const double d0 = KKT_dist(pnorm, sol->x, model->x_start, n);
        w->radii[i] = d0 > w->radii[i] ? d0 : factor * w->radii[i];
        if (w->radii[i] > bndlim / 100) w->radii[i] = bndlim / 100;
        if (h > w->max_hits) w->max_hits = h;
      }
      if (index == nullptr) continue;
      *index = i;
      if (talk)
        VXlogmod(model, 1, "\nRe-hit solution #%d (hits=%d, radius=%g, delta=%g, objval=%g, pinf=%g)",
                 i, w->hits[i], w->radii[i], w->radii[i] - d, sol->pobj, sol->pinfeas);
      return 0;
    }
    if (index == nullptr) continue;
    if (talk)
      VXlogmod(model, 1, "\nRe-hit solution #%d (objval=%g, pinf=%g)", i, sol->pobj, sol->pinfeas);
    if (model->altopt_mark) {
      *index = i;
      return 0;
    }
  }
  // Store as entry number count.
  if (pool->count == pool->capacity) {
    const int cap = pool->capacity + 10;
    if (!grow(&pool->entries, cap)) return VXERR_OUT_OF_MEMORY;
    for (int k = pool->capacity; k < cap; k++) pool->entries[k] = nullptr;
    if (msw) {
      if (!grow(&w->start_points, cap) || !grow(&w->radii, cap) || !grow(&w->hits, cap))
        return VXERR_OUT_OF_MEMORY;
      for (int k = pool->capacity; k < cap; k++) {
        w->start_points[k] = nullptr;
        w->radii[k] = 0.0;
        w->hits[k] = 0;
      }
    }
    pool->capacity = cap;
  }
  const int at = pool->count;
  sol_t *e = pool->entries[at];
  if (e == nullptr) {
    e = static_cast<sol_t *>(std::calloc(1, sizeof(sol_t)));
    if (e == nullptr) return VXERR_OUT_OF_MEMORY;
    pool->entries[at] = e;
  }
  copy_scalars(e, sol);
  const bool with_basis = pool->objpool != nullptr;
  if (!copy_vec(&e->x, sol->x, n) || !copy_vec(&e->dj, sol->dj, n) ||
      !copy_vec(&e->y, sol->y, m) || !copy_vec(&e->slacks, sol->slacks, m) ||
      (with_basis && (!copy_vec(&e->cstatus, sol->cstatus, n) ||
                      !copy_vec(&e->rstatus, sol->rstatus, m))))
    return VXERR_OUT_OF_MEMORY;
  e->n_cols = n, e->n_rows = m;
  if (start != nullptr) {
    lt_time_t now = lt_get_cputime();
    lt_time_t diff = lt_diff_time(&now, start);
    e->time_to_best = diff.sec;
  } else {
    e->time_to_best = 1e30;
  }
  if (!msw) {
    if (index != nullptr) *index = at;
    pool->count++;
    return 0;
  }
  // Multistart bookkeeping.
  const int sense = pool->sense;
  bool threshold = false;
  if (sense * sol->msw_pobj > sense * e->pobj) {
    sol->msw_pobj = e->pobj;
    sol->time_to_best = e->time_to_best;
    if (usecutoff && sense * e->pobj <= sense * cutoff) threshold = true;
  }
  std::free(w->start_points[at]);
  w->start_points[at] = nullptr;
  if (model->x_start != nullptr) {
    w->start_points[at] = static_cast<double *>(std::malloc(sizeof(double) * (n > 0 ? n : 1)));
    if (w->start_points[at] == nullptr) return VXERR_OUT_OF_MEMORY;
    if (n > 0) std::memcpy(w->start_points[at], model->x_start, sizeof(double) * n);
  }
  if (sol->msw_status != VX_STATUS_LOCAL_OPTIMAL) sol->msw_status = sol->primal_status;
  w->hits[at] = 1;
  w->radii[at] = model->x_start != nullptr ? KKT_dist(pnorm, sol->x, model->x_start, n)
                                           : KKT_dist(pnorm, sol->x, nullptr, n);
  if (w->best_index < 0 || w->best_index >= pool->count) {
    w->best_index = at;
  } else if (sense * pool->entries[w->best_index]->pobj > sense * e->pobj) {
    w->best_index = at;
    w->best_pass = pass - 1;
  }
  for (int i = 0; i < m && i < w->dual_max_len && sol->y != nullptr; i++)
    w->dual_max[i] = std::fmax(w->dual_max[i], std::fabs(sol->y[i]));
  if (talk)
    VXlogmod(model, 1, "\nNew solution #%d (hits=%d, radius=%g, delta=%g, objval=%g, pinf=%g) %s", at,
             w->hits[at], w->radii[at], w->radii[at] - last_d, e->pobj, e->pinfeas,
             threshold ? "obj threshold reached!" : "");
  sol->msw_nsol = pool->count + 1;
  if (index != nullptr) *index = at;
  pool->count++;
  return threshold ? VXERR_USER_INTERRUPT : 0;
}

int KKT_load_mipsol2kkt(pVXmodel model, mipsol_t *sol, kkt_pool_t *pool, int printlevel,
                        int *index) {
  if (index != nullptr) *index = -1;
  if (model == nullptr || pool == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (sol == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  const int st = sol->MIPstatus;
  if (!model->altopt_mark && st != VX_STATUS_OPTIMAL && st != VX_STATUS_BASIC_OPTIMAL &&
      st != VX_STATUS_FEASIBLE && st != VX_STATUS_LOCAL_OPTIMAL)
    return VXERR_INFO_NOT_AVAILABLE;
  const double feastol = ipar_d(model, VX_DPARAM_SOLVER_FEASTOL, 1e-7);
  const double thres = ipar_d(model, VX_DPARAM_MIP_ABSCUTTOL, -1.0);
  const int n = model->n_vars, m = model->n_cons;
  // The integer record carries no infeasibility measure of its own: its
  // solutions come from the integer search, which keeps only feasible ones.
  (void)feastol;
  for (int i = 0; i < pool->count; i++) {
    mipsol_t *e = pool->mip_entries[i];
    if (KKT_dist(0, sol->x, e->x, n) <= thres) {
      if (e->MIPstatus == VX_STATUS_FEASIBLE && st == VX_STATUS_LOCAL_OPTIMAL)
        e->MIPstatus = VX_STATUS_LOCAL_OPTIMAL;
      if (index != nullptr) *index = i;
      return 0;
    }
  }
  if (pool->count == pool->capacity) {
    const int cap = pool->capacity + 10;
    if (!grow(&pool->mip_entries, cap)) return VXERR_OUT_OF_MEMORY;
    for (int k = pool->capacity; k < cap; k++) pool->mip_entries[k] = nullptr;
    pool->capacity = cap;
  }
  const int at = pool->count;
  mipsol_t *e = static_cast<mipsol_t *>(std::calloc(1, sizeof(mipsol_t)));
  if (e == nullptr) return VXERR_OUT_OF_MEMORY;
  const int rc = bnb_util_copy_mipsol(sol, e, n, m, 1);
  if (rc != 0) {
    std::free(e);
    return rc;
  }
  pool->mip_entries[at] = e;
  if (index != nullptr) *index = at;
  pool->count++;
  return 0;
}

namespace {

// Records pool position pos under objective level k; *added 1 when new.
int attribute(objpool_t *op, int level, int pos, void *entry, int *added) {
  objpool_entry_t &e = op->entries[level];
  for (int t = 0; t < e.n_sols; t++)
    if (e.sol_ids[t] == pos) return 0;
  if (e.n_sols == e.sols_cap) {
    const int cap = e.sols_cap + 10;
    if (!grow(&e.sols, cap) || !grow(&e.sol_ids, cap)) return VXERR_OUT_OF_MEMORY;
    for (int t = e.sols_cap; t < cap; t++) e.sols[t] = nullptr, e.sol_ids[t] = -1;
    e.sols_cap = cap;
  }
  e.sols[e.n_sols] = entry;
  e.sol_ids[e.n_sols] = pos;
  e.n_sols++;
  if (added != nullptr) *added = 1;
  return 0;
}

}  // namespace

int KKT_add_sol2pool(pVXmodel model, int level, sol_t *sol, objpool_t *op, int *added,
                     const lt_time_t *start) {
  if (added != nullptr) *added = 0;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  kkt_pool_t *pool = model->sol_pool;
  if (pool == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int before = pool->count;
  int lp_print = 0;
  VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &lp_print);
  int pos = -1;
  int rc = KKT_load_sol2kkt(model, sol, pool, 0, lp_print, &pos, start);
  if (rc != 0) return rc;
  if (op != nullptr && op->count > 0 && pos >= 0) {
    if (level < 0 || level >= op->count) return VXERR_INDEX_OUT_OF_RANGE;
    return attribute(op, level, pos, pool->entries[pos], added);
  }
  if (added != nullptr && pool->count > before) *added = 1;
  return 0;
}

int KKT_add_mipsol2pool(pVXmodel model, int level, mipsol_t *sol, objpool_t *op, int *added) {
  if (added != nullptr) *added = 0;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  kkt_pool_t *pool = model->mipsol_pool;
  if (pool == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int before = pool->count;
  int mip_print = 0;
  VXgetModelIntParameter(model, VX_IPARAM_MIP_PRINTLEVEL, &mip_print);
  int pos = -1;
  int rc = KKT_load_mipsol2kkt(model, sol, pool, mip_print, &pos);
  if (rc != 0) return rc;
  if (op != nullptr && op->count > 0 && pos >= 0) {
    if (level < 0 || level >= op->count) return VXERR_INDEX_OUT_OF_RANGE;
    return attribute(op, level, pos, pool->mip_entries[pos], added);
  }
  if (pool->count > before) {
    if (added != nullptr) *added = -1;
    VXlogmod(model, 1, "\nWarning: unexpected state saving solution for obj #%d, hit_idx:%d",
             level, pos);
  }
  return 0;
}

int KKT_load_kkt2sol(pVXmodel model, kkt_pool_t *pool, int index) {
  if (model == nullptr || pool == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (index < 0 || index >= pool->count) return VXERR_INDEX_OUT_OF_RANGE;
  if (pool->entries == nullptr || pool->entries[index] == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  sol_t *s = model->sol;
  if (s == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  const sol_t *e = pool->entries[index];
  copy_scalars(s, e);
  s->msw_pobj = e->pobj;
  if (pool->msw != nullptr) s->msw_pass = pool->msw->best_pass;
  const int n = model->n_vars < e->n_cols ? model->n_vars : e->n_cols;
  const int m = model->n_cons < e->n_rows ? model->n_cons : e->n_rows;
  if (e->x != nullptr && s->x != nullptr) std::memcpy(s->x, e->x, sizeof(double) * n);
  if (e->dj != nullptr && s->dj != nullptr) std::memcpy(s->dj, e->dj, sizeof(double) * n);
  if (e->y != nullptr && s->y != nullptr) std::memcpy(s->y, e->y, sizeof(double) * m);
  if (e->slacks != nullptr && s->slacks != nullptr) std::memcpy(s->slacks, e->slacks, sizeof(double) * m);
  if (model->sol_pool != nullptr) {
    if (e->cstatus != nullptr && s->cstatus != nullptr) std::memcpy(s->cstatus, e->cstatus, sizeof(int) * n);
    if (e->rstatus != nullptr && s->rstatus != nullptr) std::memcpy(s->rstatus, e->rstatus, sizeof(int) * m);
  }
  return 0;
}

int KKT_load_kkt2mipsol(pVXmodel model, kkt_pool_t *pool, int index) {
  if (model == nullptr || pool == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (index < 0 || index >= pool->count) return VXERR_INDEX_OUT_OF_RANGE;
  if (pool->mip_entries == nullptr || pool->mip_entries[index] == nullptr)
    return VXERR_INFO_NOT_AVAILABLE;
  if (model->mipsol == nullptr) {
    const int rc = VXmipallocateSolution(model);
    if (rc != 0) return rc;
  }
  return bnb_util_copy_mipsol(pool->mip_entries[index], model->mipsol, model->n_vars,
                              model->n_cons, 0);
}
