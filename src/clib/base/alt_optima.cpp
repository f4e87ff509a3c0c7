// Alternative optimal solutions of an LP: the basic search enumerates the
// optimal vertices adjacent through nonbasic variables of zero reduced cost
// (the pool mode of the LP route) and hands them out one per call; the
// edge search pins the objective with a cut and moves to new optimal
// vertices by minimizing an auxiliary objective built from the solutions
// found so far.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <set>
#include <vector>

#include "bnb/c/cutpool.h"
#include "clib/base/basis_ops.h"
#include "clib/base/kkt_pool.h"
#include "clib/base/obj_pool.h"
#include "clib/base/optimize.h"
#include "clib/base/sol_records.h"
#include "clib/base/store_helpers.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {

constexpr double kInf = 1e30;
constexpr double kEps = 2.220446049250313e-16;
constexpr int kPoolMode = 0x8000000;

int ipar(VXmodel *m, int id, int dflt) {
  int v = dflt;
  VXgetModelIntParameter(m, id, &v);
  return v;
}

double cpu_seconds(lt_time_t since) {
  lt_time_t now = lt_get_cputime();
  lt_time_t d = lt_diff_time(&now, &since);
  return d.sec + d.msec / 1000.0;
}

// Start of both searches: 1 to go on (the alternative-optimum mark set),
// 0 to stop with *rc.
bool common_start(VXmodel *m, int *pnStatus, int *rc) {
  int ps = 0;
  if (VXgetInfo(m, VX_IINFO_PRIMAL_STATUS, &ps) != 0) {
    if (pnStatus != nullptr) *pnStatus = VX_STATUS_UNKNOWN;
    *rc = VXERR_INFO_NOT_AVAILABLE;
    return false;
  }
  if (ps == VX_STATUS_UNKNOWN || ps == VX_STATUS_LOADED) {
    if (pnStatus != nullptr) *pnStatus = ps;
    *rc = VXERR_INFO_NOT_AVAILABLE;
    return false;
  }
  if (ps != VX_STATUS_OPTIMAL && ps != VX_STATUS_BASIC_OPTIMAL) {
    if (pnStatus != nullptr) *pnStatus = ps;
    *rc = 0;
    return false;
  }
  m->altopt_mark = 1;
  return true;
}

// Bounds of variable k in the caller's view: columns, then the slacks
// s = b - Ax of the rows.
void var_bounds(const VXmodel *m, int k, double *lo, double *up) {
  const int n = m->n_vars;
  if (k < n) {
    *lo = m->lower[k];
    *up = m->upper[k];
    return;
  }
  switch (m->con_type[k - n]) {
    case 'L': *lo = 0.0, *up = kInf; break;
    case 'G': *lo = -kInf, *up = 0.0; break;
    case 'E': *lo = 0.0, *up = 0.0; break;
    default: *lo = -kInf, *up = kInf; break;
  }
}

double nonbasic_value(const VXmodel *m, int k, int status) {
  double lo, up;
  var_bounds(m, k, &lo, &up);
  if (status == VX_BASTYPE_ATUP && up < kInf) return up;
  if (lo > -kInf) return lo;
  if (up < kInf) return up;
  return 0.0;
}

// Walks the optimal face from the model's current basic optimal solution:
// every basis reached by pivoting in a nonbasic variable of zero reduced
// cost is optimal too, and each vertex is offered to the solution pool.
// Stops at the pool limit, after min(limit, m, 2^d) repeated vertices in a
// row or after 10 m bases. Returns 0 or an error of the pool.
int walk_optimal_face(VXmodel *md, int limit) {
  sol_t *s = md->sol;
  const int n = md->n_vars, m = md->n_cons, nt = n + m;
  if (s == nullptr || m == 0) return 0;
  const double opttol = md->splex_pam != nullptr ? md->splex_pam->opttol : 1e-7;
  const double feastol = md->splex_pam != nullptr ? md->splex_pam->feastol : 1e-7;
  const int sense = md->obj_sense == -1 ? -1 : 1;
  // Save the resident statuses and values; the walk writes candidate bases
  // into the record to factorize them.
  std::vector<int> cs0(s->cstatus, s->cstatus + n), rs0(s->rstatus, s->rstatus + m);
  std::vector<double> x0(s->x, s->x + n), sl0(s->slacks, s->slacks + m);
  const int ms0 = s->model_status, ps0 = s->primal_status, bs0 = s->basic_status;
  const double pobj0 = s->pobj;
  std::vector<int> start(nt);
  for (int j = 0; j < n; j++) start[j] = cs0[j];
  for (int i = 0; i < m; i++) start[n + i] = rs0[i];
  auto key_of = [&](const std::vector<int> &st) {
    std::vector<int> k(st);
    for (int &v : k)
      if (v >= 0) v = 0;
    return k;
  };
  std::set<std::vector<int>> seen;
  std::deque<std::vector<int>> queue;
  seen.insert(key_of(start));
  queue.push_back(start);
  int repeats = 0, calls = 0, rc = 0;
  int dfree = 0;
  std::vector<double> rhs(m), xb(m), y(m), alpha(m), cb(m), col(m);
  std::vector<double> xall(nt);
  while (!queue.empty() && rc == 0) {
    std::vector<int> st = queue.front();
    queue.pop_front();
    for (int j = 0; j < n; j++) s->cstatus[j] = st[j];
    for (int i = 0; i < m; i++) s->rstatus[i] = st[n + i];
    vxi_bfactor_t f;
    if (vxi_bfactor_build(md, &f) != 0) continue;
    // Basic values from the nonbasic ones.
    for (int i = 0; i < m; i++) rhs[i] = md->rhs[i];
    for (int k = 0; k < nt; k++) {
      if (st[k] >= 0) continue;
      const double v = nonbasic_value(md, k, st[k]);
      xall[k] = v;
      if (v == 0.0) continue;
      if (k < n) {
        const int len = md->a_len != nullptr ? md->a_len[k] : md->a_beg[k + 1] - md->a_beg[k];
        for (int e = md->a_beg[k]; e < md->a_beg[k] + len; e++) rhs[md->a_row[e]] -= md->a_coef[e] * v;
      } else {
        rhs[k - n] -= v;
      }
    }
    if (vxi_bfactor_ftran(&f, rhs.data(), xb.data()) != 0) continue;
    bool feasible = true;
    for (int p = 0; p < m; p++) {
      const int k = f.head[p];
      xall[k] = xb[p];
      double lo, up;
      var_bounds(md, k, &lo, &up);
      if (xb[p] < lo - 10 * feastol || xb[p] > up + 10 * feastol) feasible = false;
    }
    if (!feasible) continue;
    // Offer the vertex: values, slacks in the record's convention, statuses.
    sol_t v = *s;
    std::vector<double> vx(xall.begin(), xall.begin() + n), vsl(m);
    for (int i = 0; i < m; i++) vsl[i] = md->con_type[i] == 'G' ? -xall[n + i] : xall[n + i];
    std::vector<int> vcs(n), vrs(m);
    for (int j = 0; j < n; j++) vcs[j] = st[j];
    for (int i = 0; i < m; i++) vrs[i] = st[n + i];
    for (int p = 0; p < m; p++) {
      const int k = f.head[p];
      if (k < n)
        vcs[k] = p;
      else
        vrs[k - n] = p;
    }
    v.x = vx.data(), v.slacks = vsl.data(), v.cstatus = vcs.data(), v.rstatus = vrs.data();
    double obj = md->obj_const;
    for (int j = 0; j < n; j++) obj += md->obj_coef[j] * vx[j];
    v.pobj = obj;
    v.model_status = v.primal_status = VX_STATUS_BASIC_OPTIMAL;
    v.basic_status = VX_STATUS_BASIC_OPTIMAL;
    const int before = md->sol_pool->count;
    rc = KKT_add_sol2pool(md, 0, &v, md->sol_pool->objpool, nullptr, nullptr);
    if (rc != 0) break;
    // The start is the resident vertex, held already: no repeat.
    if (calls > 0) repeats = md->sol_pool->count > before ? 0 : repeats + 1;
    if (md->sol_pool->count >= limit) break;
    if (++calls >= 10 * m + 10) break;
    // Reduced costs in the minimization sense: y = B^-T c_B, d = c - a'y.
    for (int p = 0; p < m; p++) {
      const int k = f.head[p];
      cb[p] = k < n ? sense * md->obj_coef[k] : 0.0;
    }
    if (vxi_bfactor_btran(&f, cb.data(), y.data()) != 0) continue;
    int d = 0;
    for (int k = 0; k < nt; k++) {
      if (st[k] >= 0) continue;
      double lo, up;
      var_bounds(md, k, &lo, &up);
      if (lo == up) continue;
      double dk;
      if (k < n) {
        dk = sense * md->obj_coef[k];
        const int len = md->a_len != nullptr ? md->a_len[k] : md->a_beg[k + 1] - md->a_beg[k];
        if (len == 0) continue;
        for (int e = md->a_beg[k]; e < md->a_beg[k] + len; e++) dk -= md->a_coef[e] * y[md->a_row[e]];
      } else {
        dk = -y[k - n];
      }
      if (std::fabs(dk) > opttol) continue;
      d++;
      // Entering column alpha = B^-1 a_k.
      std::fill(col.begin(), col.end(), 0.0);
      if (k < n) {
        const int len = md->a_len != nullptr ? md->a_len[k] : md->a_beg[k + 1] - md->a_beg[k];
        for (int e = md->a_beg[k]; e < md->a_beg[k] + len; e++) col[md->a_row[e]] += md->a_coef[e];
      } else {
        col[k - n] = 1.0;
      }
      if (vxi_bfactor_ftran(&f, col.data(), alpha.data()) != 0) continue;
      const double xk = xall[k];
      const int dirs[2] = {+1, -1};
      for (int dir : dirs) {
        if (dir > 0 && xk >= up) continue;
        if (dir < 0 && xk <= lo) continue;
        // x_B(t) = x_B - t dir alpha; largest t keeping every bound.
        double tmax = dir > 0 ? up - xk : xk - lo;
        int leave = -1, leave_status = 0;
        double best_piv = 0.0;
        for (int p = 0; p < m; p++) {
          const double a = dir * alpha[p];
          if (std::fabs(a) < 1e-9) continue;
          double blo, bup;
          var_bounds(md, f.head[p], &blo, &bup);
          double t;
          int stl;
          if (a > 0) {
            if (blo <= -kInf) continue;
            t = (xb[p] - blo) / a;
            stl = VX_BASTYPE_ATLO;
          } else {
            if (bup >= kInf) continue;
            t = (xb[p] - bup) / a;
            stl = VX_BASTYPE_ATUP;
          }
          if (t < 0) t = 0;
          if (t < tmax - 1e-12 || (t <= tmax + 1e-12 && std::fabs(a) > best_piv && leave >= 0)) {
            tmax = t;
            leave = p;
            leave_status = stl;
            best_piv = std::fabs(a);
          }
        }
        if (tmax >= kInf) continue;  // an unbounded edge of the face
        std::vector<int> nb(st);
        if (leave < 0) {
          nb[k] = dir > 0 ? VX_BASTYPE_ATUP : VX_BASTYPE_ATLO;  // bound swap
        } else {
          const int out = f.head[leave];
          for (int p = 0; p < m; p++) nb[f.head[p]] = p;
          nb[out] = leave_status;
          nb[k] = leave;
        }
        if (seen.insert(key_of(nb)).second) queue.push_back(nb);
      }
    }
    dfree = std::max(dfree, d);
    const int L = std::min({limit, m, 1 << std::min(dfree, 30)});
    if (L > 0 && repeats >= L) break;
  }
  std::copy(cs0.begin(), cs0.end(), s->cstatus);
  std::copy(rs0.begin(), rs0.end(), s->rstatus);
  std::copy(x0.begin(), x0.end(), s->x);
  std::copy(sl0.begin(), sl0.end(), s->slacks);
  s->model_status = ms0, s->primal_status = ps0, s->basic_status = bs0, s->pobj = pobj0;
  return rc;
}

// Solves through the LP route with the pool mode of the simplex on.
int pool_mode_solve(VXmodel *m) {
  splex_pam_t *p = m->splex_pam;
  sol_t *s = m->sol;
  const double bar0 = s->bar_iter, sim0 = s->sim_iter;
  p->spxflags |= kPoolMode;
  const int rc = ydo_the_lp_opt(m, VX_METHOD_PSIMPLEX);
  p->spxflags &= ~kPoolMode;
  (void)bar0, (void)sim0;
  return rc;
}

}  // namespace

int VXIgetNextBasicSol(pVXmodel m, int *pnStatus) {
  const lt_time_t t0 = lt_get_cputime();
  const int s_print = ipar(m, VX_IPARAM_LP_PRINTLEVEL, 0);
  const int s_mode = ipar(m, VX_IPARAM_SOLVER_MODE, 1);
  const int s_ext = ipar(m, VX_IPARAM_SPLEX_USE_EXTERNAL, 0);
  const int s_iusol = ipar(m, VX_IPARAM_SOLVER_IUSOL, 0);
  int s_scale = -99;
  VXsetModelIntParameter(m, VX_IPARAM_SPLEX_USE_EXTERNAL, 0);
  VXsetModelIntParameter(m, VX_IPARAM_SOLVER_IUSOL, 0);
  int rc = 0;
  auto finish = [&](int code) {
    VXsetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, s_print);
    VXsetModelIntParameter(m, VX_IPARAM_SOLVER_MODE, s_mode);
    if (s_scale != -99) VXsetModelIntParameter(m, VX_IPARAM_LP_SCALE, s_scale);
    VXsetModelIntParameter(m, VX_IPARAM_SPLEX_USE_EXTERNAL, s_ext);
    VXsetModelIntParameter(m, VX_IPARAM_SOLVER_IUSOL, s_iusol);
    m->altopt_mark = 0;
    return code;
  };
  if (!common_start(m, pnStatus, &rc)) return finish(rc);
  if (m->sol_pool == nullptr) {
    m->sol_pool = KKT_create_pool(m, 1, &rc);
    if (m->sol_pool == nullptr) return finish(rc != 0 ? rc : VXERR_OUT_OF_MEMORY);
    m->sol_pool->callback = cbObjPoolLoadSol;
  }
  kkt_pool_t *pool = m->sol_pool;
  const int size = pool->count;
  if (size == 0) {
    rc = KKT_add_sol2pool(m, 0, m->sol, pool->objpool, nullptr, &m->sol->t_start);
    if (rc != 0) return finish(rc);
    VXlogmod(m, s_print, "\nAdded resident optimal solution to the solution pool.");
    VXlogmod(m, s_print, "\nSearching for alternative optimal solutions...");
  }
  if (pool->cursor + 1 < size) {
    pool->cursor++;
    return finish(VXloadSolutionAt(m, 0, pool->cursor));
  }
  pool->cursor = 0;
  VXlogmod(m, s_print, "\nSolution pool marker has been reset...");
  const int limit = ipar(m, VX_IPARAM_SOLPOOL_LIM, 20);
  if (size > 0) return finish(size == limit ? VXERR_SOLPOOL_FULL : VXERR_INFO_NOT_AVAILABLE);
  // First call: enumerate the optimal vertices.
  VXsetModelIntParameter(m, VX_IPARAM_USE_NAMEDATA, 0);
  VXsetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, std::max(0, s_print - 2));
  s_scale = ipar(m, VX_IPARAM_LP_SCALE, 0);
  VXsetModelIntParameter(m, VX_IPARAM_LP_SCALE, 0);
  pool_mode_solve(m);
  if (m->sol != nullptr && m->sol->primal_status == VX_STATUS_BASIC_OPTIMAL)
    rc = walk_optimal_face(m, limit);
  if (rc != 0) return finish(rc);
  const double secs = cpu_seconds(t0);
  if (pool->count < 2) {
    VXlogmod(m, s_print, "\nNo alternative optimal solutions were found (%.2f secs).", secs);
    return finish(VXERR_INFO_NOT_AVAILABLE);
  }
  VXlogmod(m, s_print, "\n%d alternative optimal solution(s) were found (%.2f secs).",
           pool->count - 1, secs);
  pool->cursor = 1;
  rc = VXloadSolutionAt(m, 0, 1);
  if (rc == 0 && pnStatus != nullptr && m->sol->primal_status != VX_STATUS_BASIC_OPTIMAL)
    *pnStatus = m->sol->primal_status;
  return finish(rc);
}

int VXIgetNextEdgeSol(pVXmodel m, int *pnStatus) {
  cutpool_t *s_cuts = m->cutpool;
  const int s_in_use = m->cuts_in_use, s_inserted = m->cuts_inserted;
  const int s_print = ipar(m, VX_IPARAM_LP_PRINTLEVEL, 0);
  const double s_const = m->obj_const;
  const int n = m->n_vars;
  bool replaced = false;
  std::vector<double> buf;
  auto finish = [&](int code) {
    VXunuseCuts(m);
    VXsetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, s_print);
    m->obj_const = s_const;
    m->altopt_mark = 0;
    if (replaced) {
      std::vector<int> all(n);
      for (int j = 0; j < n; j++) all[j] = j;
      VXmodifyObjective(m, n, all.data(), buf.data());
    }
    m->cutpool = s_cuts;
    m->cuts_in_use = s_in_use;
    m->cuts_inserted = s_inserted;
    return code;
  };
  if (m->sol_pool != nullptr && m->sol_pool->objpool != nullptr &&
      m->sol_pool->objpool->count > 1 && !m->sol_pool->objpool->edge_made)
    return VXERR_NOT_SUPPORTED;
  try {
    buf.assign(static_cast<size_t>(n > 0 ? n : 1), 0.0);
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  int rc = 0;
  if (!common_start(m, pnStatus, &rc)) return finish(rc);
  const int limit = ipar(m, VX_IPARAM_SOLPOOL_LIM, 20);
  if (m->sol_pool == nullptr) {
    std::copy(m->sol->x, m->sol->x + n, buf.begin());
    rc = VXaddObjPool(m, buf.data(), 1, 1, -1.0);
    if (rc != 0) return finish(rc);
    objpool_t *op = m->sol_pool->objpool;
    op->edge_made = 1;
    int k = 0;
    VXgetObjPoolNumSol(m, 0, &k);
    if (k == 0) {
      rc = KKT_add_sol2pool(m, 0, m->sol, op, nullptr, &m->sol->t_start);
      if (rc != 0) return finish(rc);
    } else if (m->sol_pool->cursor + 1 < k) {
      m->sol_pool->cursor++;
      return finish(VXloadSolutionAt(m, 0, m->sol_pool->cursor));
    }
    // Pin the objective at its optimal value with a cut on c'x.
    m->sol_pool->flags |= 1 | 2 | 4;
    const double z = m->sol->pobj;
    VXsetObjPoolParam(m, 0, VX_DINFO_POBJ, z);
    const objpool_entry_t &e0 = op->entries[0];
    const double U = std::max(1.0, e0.scale);
    const double zc = z - s_const;
    const double allow = std::max(1e-6, e0.reltol * std::fabs(zc));
    const bool maximize = m->obj_sense == -1;
    std::vector<int> idx;
    std::vector<double> val;
    for (int j = 0; j < n; j++)
      if (std::fabs(e0.coef[j]) > kEps) {
        idx.push_back(j);
        val.push_back(e0.coef[j] / U);
      }
    rc = cp_insert_one_cut_cutpool2(m, m->cutpool, static_cast<int>(idx.size()), idx.data(),
                                    val.data(), 0, (maximize ? zc - allow : zc + allow) / U, kEps,
                                    maximize ? -1 : 1);
    if (rc != 0) return finish(rc);
  }
  kkt_pool_t *pool = m->sol_pool;
  objpool_t *op = pool->objpool;
  m->obj_const = 0.0;
  int k = 0;
  VXgetObjPoolNumSol(m, 0, &k);
  if (pool->cursor + 1 < k) {
    pool->cursor++;
    return finish(VXloadSolutionAt(m, 0, pool->cursor));
  }
  if (k == limit) return finish(VXERR_SOLPOOL_FULL);
  // Auxiliary objective: the sum of the solutions found, normalized.
  std::copy(m->obj_coef, m->obj_coef + n, buf.begin());
  std::vector<double> a(static_cast<size_t>(n > 0 ? n : 1), 0.0);
  const objpool_entry_t &e0 = op->entries[0];
  for (int t = 0; t < e0.n_sols; t++) {
    const sol_t *e = static_cast<const sol_t *>(e0.sols[t]);
    for (int j = 0; j < n; j++) a[j] += e->x[j];
  }
  double total = 0.0;
  for (int j = 0; j < n; j++) total += std::fabs(a[j]);
  if (total > 0)
    for (int j = 0; j < n; j++) a[j] /= total;
  // Stored in the model's sense, so that the solve minimizes a'x.
  const double flip = m->obj_sense == -1 ? -1.0 : 1.0;
  for (int j = 0; j < n; j++) op->entries[1].coef[j] = flip * a[j];
  std::vector<int> all(n);
  for (int j = 0; j < n; j++) all[j] = j;
  rc = VXmodifyObjective(m, n, all.data(), op->entries[1].coef);
  replaced = true;
  if (rc != 0) return finish(rc);
  op->walk_mark = 1;
  rc = VXuseCuts(m);
  if (rc != 0) return finish(rc);
  VXsetModelIntParameter(m, VX_IPARAM_USE_NAMEDATA, 0);
  VXsetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, std::max(0, s_print - 2));
  rc = ydo_the_lp_opt(m, VX_METHOD_PSIMPLEX);
  if (rc != 0 && !(rc == VXERR_SOLPOOL_FULL && k > pool->cursor + 1)) return finish(rc);
  if (rc != 0) m->last_error = 0;
  rc = 0;
  sol_t *s = m->sol;
  if (s != nullptr && s->primal_status == VX_STATUS_BASIC_OPTIMAL) {
    // The vertex reached is optimal for the model's own objective.
    double obj = s_const;
    for (int j = 0; j < n; j++) obj += buf[j] * s->x[j];
    s->pobj = obj;
    rc = KKT_add_sol2pool(m, 0, s, op, nullptr, &s->t_start);
    if (rc != 0) return finish(rc);
  }
  VXgetObjPoolNumSol(m, 0, &k);
  if (pool->cursor + 1 < k) {
    pool->cursor++;
    rc = VXloadSolutionAt(m, 0, pool->cursor);
    if (rc == 0 && pnStatus != nullptr && m->sol->primal_status != VX_STATUS_BASIC_OPTIMAL)
      *pnStatus = m->sol->primal_status;
    return finish(rc);
  }
  return finish(VXERR_INFO_NOT_AVAILABLE);
}

int VXgetNextBestSol(pVXmodel m, int *pnStatus) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->cleared || m->splex_pam == nullptr) return VXERR_MODEL_NOT_LOADED;
  const int mode = ipar(m, VX_IPARAM_SOLVER_MODE, 1);
  return (mode & 2) ? VXIgetNextEdgeSol(m, pnStatus) : VXIgetNextBasicSol(m, pnStatus);
}
