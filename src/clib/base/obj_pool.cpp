// Objective pool: further ranked objectives of a model kept in its LP or
// MIP solution pool, their parameters and names, and the pool callbacks
// through which the simplex records optimal vertices per objective level.
#include "clib/base/obj_pool.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bnb/c/cutpool.h"
#include "clib/base/kkt_pool.h"
#include "clib/base/stats.h"
#include "bnb/c/ipdata.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/int_marks.h"
#include "clib/simplex/recompute.h"
#include "varno.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;

kkt_pool_t *pool_of(VXmodel *m) { return m->sol_pool != nullptr ? m->sol_pool : m->mipsol_pool; }

// Geometric mean of the coefficient magnitudes above the machine epsilon.
double geo_scale(const double *c, int n) {
  double s = 0.0;
  int k = 0;
  for (int j = 0; j < n; j++)
    if (std::fabs(c[j]) > kEps) {
      s += std::log(std::fabs(c[j]));
      k++;
    }
  return k > 0 ? std::exp(s / k) : 1.0;
}

// Entry iObj of the model's objective pool (2010, 2009, 2087, 2012 on the
// way there).
int entry_of(VXmodel *m, int iObj, objpool_entry_t **out) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  kkt_pool_t *p = pool_of(m);
  if (p == nullptr || p->objpool == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  objpool_t *op = p->objpool;
  if (op->count == 0) return VXERR_SOLPOOL_EMPTY;
  if (iObj < 0 || iObj >= op->count) return VXERR_INDEX_OUT_OF_RANGE;
  *out = &op->entries[iObj];
  return 0;
}

// Relative tolerance rule: -1 takes VX_DPARAM_MIP_RELOPTTOL, a magnitude
// below the epsilon becomes the epsilon, else 0 < t < 1 is required.
int rel_tolerance(VXmodel *m, double v, double *t) {
  if (std::fabs(1.0 + v) < kEps) {
    double r = kEps;
    const int rc = VXgetModelDouParameter(m, VX_DPARAM_MIP_RELOPTTOL, &r);
    *t = rc == 0 ? r : kEps;
    if (std::fabs(*t) < kEps) *t = kEps;
    return rc;
  }
  if (std::fabs(v) < kEps) {
    *t = kEps;
    return 0;
  }
  if (!(v > 0 && v < 1)) return VXERR_PARAMETER_OUT_OF_RANGE;
  *t = v;
  return 0;
}

int grow_entries(objpool_t *op) {
  if (op->count < op->capacity) return 0;
  const int cap = op->capacity + 10;
  void *p = std::realloc(op->entries, sizeof(objpool_entry_t) * cap);
  if (p == nullptr) return VXERR_OUT_OF_MEMORY;
  op->entries = static_cast<objpool_entry_t *>(p);
  std::memset(op->entries + op->capacity, 0, sizeof(objpool_entry_t) * (cap - op->capacity));
  op->capacity = cap;
  return 0;
}

int fill_entry(VXmodel *m, objpool_t *op, const double *c, int sense, int rank, double t) {
  int rc = grow_entries(op);
  if (rc != 0) return rc;
  objpool_entry_t &e = op->entries[op->count];
  std::memset(&e, 0, sizeof(e));
  const int n = m->n_vars;
  e.sense = sense;
  e.rank = rank;
  e.coef = static_cast<double *>(std::malloc(sizeof(double) * (n > 0 ? n : 1)));
  if (e.coef == nullptr) return VXERR_OUT_OF_MEMORY;
  const double flip = sense != m->obj_sense ? -1.0 : 1.0;
  for (int j = 0; j < n; j++) e.coef[j] = flip * c[j];
  e.scale = geo_scale(c, n);
  e.reltol = t;
  op->count++;
  return 0;
}

// Creates the solution pool of the route with its objective list, cut pool
// and cut work arrays.
int create_pool(VXmodel *m, kkt_pool_t **slot, int kind, kkt_pool_cb_t cb) {
  int rc = 0;
  kkt_pool_t *p = KKT_create_pool(m, kind, &rc);
  if (p == nullptr) return rc != 0 ? rc : VXERR_OUT_OF_MEMORY;
  p->callback = cb;
  objpool_t *op = p->objpool;
  const int n = m->n_vars;
  op->cuts = cp_create();
  op->work_idx = static_cast<int *>(std::calloc(2L * (n > 0 ? n : 1), sizeof(int)));
  op->work_val = static_cast<double *>(std::calloc(2L * (n > 0 ? n : 1), sizeof(double)));
  if (op->cuts == nullptr || op->work_idx == nullptr || op->work_val == nullptr) {
    KKT_delete(p, -1);
    return VXERR_OUT_OF_MEMORY;
  }
  *slot = p;
  return 0;
}

// Installs the work record's current basic point (values of all n + m
// variables in record units in xr) into the model's solution record: values
// in model units, slacks in the record's convention and basis statuses. The
// duals stay those of the resident optimal solution, which every optimal
// vertex of the same objective shares.
void install_point(VXmodel *m, const glp_t *g, const double *xr) {
  sol_t *s = m->sol;
  const int n = m->n_vars, mr = m->n_cons;
  for (int j = 0; j < n; j++) {
    double v = xr[j];
    if (g->cscal != nullptr) v *= g->cscal[j];
    if (g->flipmark != nullptr && g->flipmark[j]) v = -v;
    s->x[j] = v;
  }
  std::vector<double> act(static_cast<size_t>(mr > 0 ? mr : 1), 0.0);
  for (int j = 0; j < n; j++) {
    const int len = m->a_len != nullptr ? m->a_len[j] : m->a_beg[j + 1] - m->a_beg[j];
    for (int k = m->a_beg[j]; k < m->a_beg[j] + len; k++) act[m->a_row[k]] += m->a_coef[k] * s->x[j];
  }
  for (int i = 0; i < mr; i++)
    s->slacks[i] = m->con_type[i] == 'G' ? act[i] - m->rhs[i] : m->rhs[i] - act[i];
  for (int j = 0; j < n; j++) {
    int st = g->cbas[j];
    if (st == -1 || st == -2) {
      if (g->flipmark != nullptr && g->flipmark[j]) st = st == -1 ? -2 : -1;
    } else if (st == -4) {
      st = VX_BASTYPE_ATLO;
    } else if (st < 0) {
      st = VX_BASTYPE_FNUL;
    }
    s->cstatus[j] = st;
  }
  for (int i = 0; i < mr; i++) s->rstatus[i] = g->cbas[n + i] >= 0 ? g->cbas[n + i] : -1;
}

}  // namespace

int vxi_add_objpool_lp(pVXmodel m, double *padC, int nSense, int nRank, double t) {
  if (m->sol_pool != nullptr) {
    if (m->sol_pool->objpool == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
    if (m->sol_pool->flags & 4) return VXERR_SOLPOOL_FULL;
  } else {
    int rc = create_pool(m, &m->sol_pool, 1, cbObjPoolLoadSol);
    if (rc != 0) return rc;
    rc = VXaddObjPool(m, m->obj_coef, m->obj_sense, 2147483647, t);
    if (rc != 0) return rc;
    m->sol_pool->objpool->entries[0].rank = -1;
  }
  return fill_entry(m, m->sol_pool->objpool, padC, nSense, nRank, t);
}

int vxi_add_objpool_milp(pVXmodel m, double *padC, int nSense, int nRank, double t) {
  double abstol = 0.0, reltol = 0.0;
  int rc = VXgetModelDouParameter(m, VX_DPARAM_MIP_ABSOPTTOL, &abstol);
  if (rc == 0) rc = VXgetModelDouParameter(m, VX_DPARAM_MIP_RELOPTTOL, &reltol);
  if (rc != 0) return rc;
  if (m->mipsol_pool != nullptr) {
    if (m->mipsol_pool->objpool == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
    if (m->mipsol_pool->flags & 4) return VXERR_SOLPOOL_FULL;
  } else {
    rc = create_pool(m, &m->mipsol_pool, 5, cbObjPoolLoadMipSol);
    if (rc != 0) return rc;
    rc = VXaddObjPool(m, m->obj_coef, m->obj_sense, 2147483647, t);
    if (rc != 0) return rc;
    objpool_entry_t &own = m->mipsol_pool->objpool->entries[0];
    own.rank = -1;
    own.abstol = abstol;
    own.reltol = reltol;
  }
  objpool_t *op = m->mipsol_pool->objpool;
  rc = fill_entry(m, op, padC, nSense, nRank, t);
  if (rc != 0) return rc;
  op->entries[op->count - 1].abstol = abstol;
  op->entries[op->count - 1].bound = -1.0;
  return 0;
}

int VXaddObjPool(pVXmodel m, double *padC, int nSense, int nRank, double dRelTol) {
  if (m == nullptr || padC == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nRank <= 0) return VXERR_PARAMETER_OUT_OF_RANGE;
  const int nints = ipdata_count_ints(m);
  if (m->nlp_nonz != 0 || m->nlp_nobj != 0 || m->n_qc_nnz > 0 || m->cone_nnz > 0 || m->nPOSD > 0)
    return VXERR_NOT_SUPPORTED;
  if (nSense != 1 && nSense != -1) return VXERR_PARAMETER_OUT_OF_RANGE;
  double t = kEps;
  if (std::fabs(1.0 + dRelTol) < kEps) {
    if (VXgetModelDouParameter(m, VX_DPARAM_MIP_RELOPTTOL, &t) != 0) t = kEps;
  } else {
    t = dRelTol;
  }
  if (std::fabs(t) < kEps)
    t = kEps;
  else if (!(t > 0 && t < 1))
    return VXERR_PARAMETER_OUT_OF_RANGE;
  const int rc = nints >= 1 ? vxi_add_objpool_milp(m, padC, nSense, nRank, t)
                            : vxi_add_objpool_lp(m, padC, nSense, nRank, t);
  if (rc != 0) return rc;
  int level = 0;
  VXI_get_base_printlevel(m, &level);
  if (level >= 3) {
    int cnt = 0;
    VXgetInfo(m, VX_IINFO_NUM_OBJ_POOL, &cnt);
    const objpool_entry_t &e = pool_of(m)->objpool->entries[cnt - 1];
    VXlogmod(m, 1, "\nAdded obj %d, rank:%d, wgt:%g, abstol:%g, reltol:%g, sense:%d", cnt - 1,
             e.rank == 2147483647 ? -1 : e.rank, e.weight, e.abstol, e.reltol, e.sense);
  }
  return 0;
}

int VXremObjPool(pVXmodel m, int iObj) {
  objpool_entry_t *e = nullptr;
  const int rc = entry_of(m, iObj, &e);
  if (rc != 0) return rc;
  objpool_t *op = pool_of(m)->objpool;
  std::free(e->coef);
  std::free(e->sols);
  std::free(e->sol_ids);
  op->count--;
  if (iObj != op->count) *e = op->entries[op->count];
  std::memset(&op->entries[op->count], 0, sizeof(objpool_entry_t));
  return 0;
}

int VXfreeObjPool(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->sol_pool != nullptr) {
    KKT_delete(m->sol_pool, -1);
    m->sol_pool = nullptr;
  } else if (m->mipsol_pool != nullptr) {
    KKT_delete(m->mipsol_pool, -1);
    m->mipsol_pool = nullptr;
  }
  return 0;
}

int VXsetObjPoolParam(pVXmodel m, int iObj, int nParam, double v) {
  objpool_entry_t *e = nullptr;
  int rc = entry_of(m, iObj, &e);
  if (rc != 0) return rc;
  switch (nParam) {
    case VX_OBJPOOL_RANK: e->rank = static_cast<int>(v); return 0;
    case VX_OBJPOOL_WEIGHT: e->weight = v; return 0;
    case VX_OBJPOOL_SENSE: {
      const int s = static_cast<int>(v);
      if (s != 1 && s != -1) return VXERR_PARAMETER_OUT_OF_RANGE;
      e->sense = s;
      return 0;
    }
    case VX_OBJPOOL_RELTOL: {
      double t = kEps;
      rc = rel_tolerance(m, v, &t);
      if (rc == VXERR_PARAMETER_OUT_OF_RANGE) return rc;
      e->reltol = t;
      if (iObj == 0) VXsetModelDouParameter(m, VX_DPARAM_MIP_RELOPTTOL, v);
      return rc;
    }
    case VX_OBJPOOL_ABSTOL:
      if (!(v >= 0)) return VXERR_PARAMETER_OUT_OF_RANGE;
      e->abstol = v;
      if (iObj == 0) VXsetModelDouParameter(m, VX_DPARAM_MIP_ABSOPTTOL, v);
      return 0;
    case VX_OBJPOOL_BOUND: e->bound = v; return 0;
    case VX_DINFO_POBJ:
    case VX_DINFO_MIP_OBJ: e->value = v; return 0;
    default: return VXERR_PARAMETER_OUT_OF_RANGE;
  }
}

int VXgetObjPoolParam(pVXmodel m, int iObj, int nParam, double *out) {
  if (m == nullptr || out == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  objpool_entry_t *e = nullptr;
  const int rc = entry_of(m, iObj, &e);
  if (rc != 0) return rc;
  switch (nParam) {
    case VX_OBJPOOL_RANK: *out = e->rank; return 0;
    case VX_OBJPOOL_WEIGHT: *out = e->weight; return 0;
    case VX_OBJPOOL_SENSE: *out = e->sense; return 0;
    case VX_OBJPOOL_RELTOL: *out = e->reltol; return 0;
    case VX_OBJPOOL_ABSTOL: *out = e->abstol; return 0;
    case VX_DINFO_POBJ:
    case VX_DINFO_MIP_OBJ: *out = e->value; return 0;
    default: return VXERR_PARAMETER_OUT_OF_RANGE;
  }
}

int VXsetObjPoolInfo(pVXmodel m, int iObj, int nParam, double v) {
  return VXsetObjPoolParam(m, iObj, nParam, v);
}

int VXgetObjPoolInfo(pVXmodel m, int iObj, int nParam, double *out) {
  return VXgetObjPoolParam(m, iObj, nParam, out);
}

int VXsetObjPoolName(pVXmodel m, int iObj, const char *szName) {
  if (m == nullptr || szName == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (std::strlen(szName) > 32) return VXERR_STRING_LENGTH_LIMIT;
  objpool_entry_t *e = nullptr;
  const int rc = entry_of(m, iObj, &e);
  if (rc != 0) return rc;
  std::memset(e->name, 0, sizeof(e->name));
  std::memcpy(e->name, szName, std::strlen(szName));
  return 0;
}

int VXgetObjPoolNumSol(pVXmodel m, int iObj, int *pnSol) {
  if (m == nullptr || pnSol == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->sol_pool == nullptr && m->mipsol_pool == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  int rc = 0;
  kkt_pool_t *pools[2] = {m->sol_pool, m->mipsol_pool};
  for (kkt_pool_t *p : pools) {
    if (p == nullptr) continue;
    if (iObj < 0) {
      *pnSol = KKT_getSize(p);
      rc = 0;
      continue;
    }
    if (p->objpool == nullptr) {
      rc = VXERR_INFO_NOT_AVAILABLE;
    } else if (p->objpool->count == 0) {
      rc = VXERR_SOLPOOL_EMPTY;
    } else if (iObj >= p->objpool->count) {
      rc = VXERR_INDEX_OUT_OF_RANGE;
    } else {
      *pnSol = p->objpool->entries[iObj].n_sols;
      rc = 0;
    }
  }
  return rc;
}

int cbObjPoolLoadMipSol(pVXmodel, int, void *, int *pnAdded) {
  if (pnAdded != nullptr) *pnAdded = 0;
  return 0;
}

int cbObjPoolLoadSol(pVXmodel m, int, void *, int *pnAdded) {
  if (pnAdded != nullptr) *pnAdded = 0;
  if (m == nullptr || m->sol_pool == nullptr || m->glp == nullptr || m->sol == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  kkt_pool_t *pool = m->sol_pool;
  objpool_t *op = pool->objpool;
  glp_t *g = m->glp;
  const int total = g->n + g->m;
  if (op->buf_cap < total + 1) {
    const int cap = total + 1;
    double *b1 = static_cast<double *>(std::realloc(op->buf_redcost, sizeof(double) * cap));
    if (b1 != nullptr) op->buf_redcost = b1;
    double *b2 = static_cast<double *>(std::realloc(op->buf_primal, sizeof(double) * cap));
    if (b2 != nullptr) op->buf_primal = b2;
    double *b3 = static_cast<double *>(std::realloc(op->buf_cost, sizeof(double) * cap));
    if (b3 != nullptr) op->buf_cost = b3;
    if (b1 == nullptr || b2 == nullptr || b3 == nullptr) return VXERR_OUT_OF_MEMORY;
    op->buf_cap = cap;
  }
  int ninf = 0;
  int rc = vxi_calc_primal(g, op->buf_primal, 0, &ninf);
  if (rc != 0) return rc;
  const int n = m->n_vars;
  const int levels = op->count == 0 ? 1 : op->n_done;
  const double before_iter = m->sol->sim_iter;
  for (int k = 0; k < levels; k++) {
    const double *c = op->count == 0 ? m->obj_coef : op->entries[k].coef;
    // Duals for this level's objective: its costs stand in for the model's
    // during the recovery and the installation.
    if (g->n != n || g->m != m->n_cons) return VXERR_INTERNAL_ERROR;
    install_point(m, g, op->buf_primal);
    double obj = k == 0 ? m->obj_const : 0.0;
    for (int j = 0; j < n; j++) obj += c[j] * m->sol->x[j];
    const int st = (pool->flags & 2) ? VX_STATUS_BASIC_OPTIMAL : VX_STATUS_FEASIBLE;
    m->sol->model_status = m->sol->primal_status = st;
    m->sol->basic_status = VX_STATUS_LOADED;
    m->sol->pobj = obj;
    int added = 0;
    rc = KKT_add_sol2pool(m, k, m->sol, op, &added, nullptr);
    if (rc != 0) return rc;
    if (added) {
      m->sol->sim_iter = before_iter + g->iter;
      if (op->count == 0)
        VXlogmod(m, 1, "\nPoolSize:%d,  Obj.Level:%d, SolId:%3d, ObjVal=%16.7f, iter=%g, nfrac=%d ",
                 pool->count, 0, pool->count - 1, obj, m->sol->sim_iter, vxi_count_frac(g));
      else
        VXlogmod(m, 1, "\ncbObjPoolLoad| Size:%d,  Obj.Level:%d, SolId:%3d, ObjVal=%16.7f, iter=%g ",
                 pool->count, k, op->entries[k].n_sols, obj, m->sol->sim_iter);
    }
    if (pnAdded != nullptr) *pnAdded = added;
  }
  return 0;
}
