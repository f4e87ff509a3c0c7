// Objective-pool sequence of the LP route: after the model's own objective
// is optimal, the further objectives of its objective pool are optimized in
// ascending rank, each earlier one kept within its tolerances by a bound
// row, and every level's solutions are recorded in the solution pool.
#include "clib/base/obj_sequence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bnb/c/cutpool.h"
#include "clib/base/kkt_pool.h"
#include "clib/base/optimize.h"
#include "clib/base/sol_records.h"
#include "clib/base/solve_summary.h"
#include "clib/simplex/checkpoint.h"
#include "varno.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;

int fn_compare_objrank(const objpool_entry_t &a, const objpool_entry_t &b) {
  return a.rank < b.rank ? -1 : (a.rank > b.rank ? 1 : 0);
}

double solve_iterations(const sol_t *s) { return s->bar_iter + s->sim_iter + s->nlp_iter; }

}  // namespace

int vxi_objpool_sequence(pVXmodel model, lt_time_t start) {
  kkt_pool_t *pool = model->sol_pool;
  if (pool == nullptr || pool->objpool == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  objpool_t *op = pool->objpool;
  if (op->count == 0) return VXERR_SOLPOOL_EMPTY;
  sol_t *s = model->sol;
  if (s == nullptr || s->primal_status != VX_STATUS_BASIC_OPTIMAL) return VXERR_INFO_NOT_AVAILABLE;
  int printlevel = 0;
  double timlmt = -1.0, itrlmt = -1.0;
  VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &printlevel);
  VXgetModelDouParameter(model, VX_DPARAM_SOLVER_TIMLMT, &timlmt);
  VXgetModelDouParameter(model, VX_DPARAM_LP_ITRLMT, &itrlmt);
  double iters = solve_iterations(s);
  if (itrlmt >= 0 && iters >= itrlmt) return VXERR_ITER_LIMIT;
  cutpool_t *saved_pool = model->cutpool;
  const int saved_in_use = model->cuts_in_use, saved_inserted = model->cuts_inserted;
  const int n = model->n_vars;
  std::vector<double> orig_c(model->obj_coef, model->obj_coef + n);
  std::vector<int> all(n);
  for (int j = 0; j < n; j++) all[j] = j;
  const double saved_const = model->obj_const;
  bool const_zeroed = false;

  int rc = KKT_add_sol2pool(model, 0, s, op, nullptr, &start);
  VXsetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, std::max(0, printlevel - 2));
  if (rc == 0) {
    // Ranks ascending; the model's own objective (rank -1) stays first.
    std::stable_sort(op->entries, op->entries + op->count,
                     [](const objpool_entry_t &a, const objpool_entry_t &b) {
                       return fn_compare_objrank(a, b) < 0;
                     });
    op->entries[0].value = s->pobj;
    if (std::fabs(saved_const) >= kEps) {
      model->obj_const = 0.0;
      const_zeroed = true;
    }
    // Bound rows of an earlier sequence are dropped: this one builds its own.
    cp_destroy(&op->cuts);
    op->cuts = cp_create();
    if (op->cuts == nullptr) rc = VXERR_OUT_OF_MEMORY;
  }
  if (rc == 0) {
    model->cutpool = op->cuts;
    model->cuts_in_use = 0;
    model->cuts_inserted = 1;
    VXlogmod(model, 1, "\nOptimizing other objective functions (remaining '%d')", op->count - 1);
  }
  for (int k = 0; rc == 0 && k < op->count - 1; k++) {
    // Bound row on objective k: the model's sense decides its direction.
    const objpool_entry_t &e = op->entries[k];
    double W = e.value;
    if (k == 0) W -= saved_const;
    const double S = std::max(1.0, e.scale);
    const double Z = std::max(0.0, (std::fabs(W) + 1e-7) * e.reltol);
    const double allow = e.abstol > 1e-30 ? std::min(std::max(e.abstol, kEps), Z) : Z;
    const bool maximize = model->obj_sense == -1;
    const double bound = (maximize ? W - allow : W + allow) / S;
    std::vector<int> idx;
    std::vector<double> val;
    for (int j = 0; j < n; j++)
      if (std::fabs(e.coef[j]) > kEps) {
        idx.push_back(j);
        val.push_back(e.coef[j] / S);
      }
    rc = cp_insert_one_cut_cutpool2(model, op->cuts, static_cast<int>(idx.size()), idx.data(),
                                    val.data(), 0, bound, kEps, maximize ? -1 : 1);
    if (rc != 0) break;
    const objpool_entry_t &next = op->entries[k + 1];
    rc = VXmodifyObjective(model, n, all.data(), next.coef);
    if (rc != 0) break;
    op->cur_level = k + 1;
    op->n_done = k + 2;
    const int t = timelapsed(model, start, 27, 1, timlmt);
    if (t > 0) {
      rc = VXERR_TIME_LIMIT;
      break;
    }
    if (t < 0) {
      rc = VXERR_USER_INTERRUPT;
      break;
    }
    rc = VXuseCuts(model);
    if (rc != 0) break;
    VXsetModelIntParameter(model, VX_IPARAM_USE_NAMEDATA, 0);
    VXlogmod(model, 1, "\n");
    VXlogmod(model, 1, "\nOptimizing w.r.t obj #%d (rank:%d, reltol:%g, abstol:%g, wgt:%g, sense:%d)",
             k + 1, next.rank, next.reltol, next.abstol, next.weight, next.sense);
    if (timlmt >= 0) {
      lt_time_t now = lt_get_cputime();
      lt_time_t d = lt_diff_time(&now, &start);
      const double elapsed = d.sec + d.msec / 1000.0;
      const double left = timlmt - elapsed;
      if (left < 0) {
        rc = VXERR_TIME_LIMIT;
        break;
      }
      VXsetModelDouParameter(model, VX_DPARAM_SOLVER_TIMLMT, left);
      VXlogmod(model, 1, " elapsed:%.2f, left:%.2f", elapsed, left);
    }
    if (itrlmt >= 0) {
      if (itrlmt - iters <= 0) {
        rc = VXERR_ITER_LIMIT;
        break;
      }
      VXlogmod(model, 1, " iters:%g, left:%g", iters, itrlmt - iters);
    }
    const int solve_rc = ydo_the_lp_opt(model, VX_METHOD_PSIMPLEX);
    s = model->sol;
    if (s == nullptr) {
      rc = solve_rc != 0 ? solve_rc : VXERR_INTERNAL_ERROR;
      break;
    }
    if (s->primal_status != VX_STATUS_OPTIMAL && s->primal_status != VX_STATUS_BASIC_OPTIMAL) {
      VXlogmod(model, 1, "\nWarning: optimality has been lost (status: %d)", s->primal_status);
      VXlogmod(model, 1, "\nWarning: stopping optimization beyond obj #%d", k);
      rc = solve_rc;
      break;
    }
    op->entries[k + 1].value = s->pobj;
    rc = KKT_add_sol2pool(model, k + 1, s, op, nullptr, &start);
    const int ur = VXunuseCuts(model);
    if (rc == 0) rc = ur;
    if (rc == 0) rc = solve_rc;
    iters += solve_iterations(s);
  }
  if (printlevel >= 0 && rc == 0) {
    VXlogmod(model, 1, "\n");
    for (int k = 0; k < op->count; k++) {
      const objpool_entry_t &e = op->entries[k];
      if (e.n_sols == 0) {
        VXlogmod(model, 1, "\nObjRank:%2d  #Solutions:%2d, Objval:%16s, Status:%s", e.rank,
                 e.n_sols, "N/A", "N/A");
      } else {
        const sol_t *f = static_cast<const sol_t *>(e.sols[0]);
        VXlogmod(model, 1, "\nObjRank:%2d  #Solutions:%2d, Objval:%16.7f, Status:%d", e.rank,
                 e.n_sols, f->pobj, f->primal_status);
      }
    }
  }
  VXunuseCuts(model);
  VXsetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, printlevel);
  VXsetModelDouParameter(model, VX_DPARAM_SOLVER_TIMLMT, timlmt);
  if (const_zeroed) model->obj_const = saved_const;
  const int orc = VXmodifyObjective(model, n, all.data(), orig_c.data());
  if (rc == 0) rc = orc;
  if (op->count > 0 && op->entries[0].n_sols > 0) {
    const sol_t *f = static_cast<const sol_t *>(op->entries[0].sols[0]);
    if (f->primal_status == VX_STATUS_BASIC_OPTIMAL)
      KKT_load_kkt2sol(model, pool, op->entries[0].sol_ids[0]);
  }
  op->cur_level = 0;
  model->cutpool = saved_pool;
  model->cuts_in_use = saved_in_use;
  model->cuts_inserted = saved_inserted;
  return rc;
}
