// Decomposed LP: a model whose rows and columns fall into independent
// blocks is solved block by block (serially or on OpenMP threads), the
// block solutions are scattered back, and the whole LP is re-optimized
// from the consolidated basis.
#include "clib/base/decomposed_lp.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "clib/base/block_find.h"
#include "clib/base/log_format.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"

namespace {

const double kInf = 1e30;

int col_len(const VXmodel *md, int j) {
  return md->a_len != nullptr ? md->a_len[j] : md->a_beg[j + 1] - md->a_beg[j];
}

int get_int(pVXmodel md, int id, int dflt) {
  int v = dflt;
  return VXgetModelIntParameter(md, id, &v) == 0 ? v : dflt;
}

}  // namespace

// One block: its rows and columns in the model and, after the solve, its
// solution (valid when ok is set).
struct block_entry_t {
  std::vector<int> rows, cols;
  std::vector<double> x, dj, y, slacks;
  std::vector<int> cstat, rstat;
  int primal_status = VX_STATUS_UNKNOWN, dual_status = VX_STATUS_UNKNOWN;
  int basic_status = VX_STATUS_UNKNOWN;
  double sim = 0, bar = 0, nlp = 0, seconds = 0;
  bool ok = false;
};

int vxi_block_solve(pVXmodel model, block_entry_t *entries, int k, int B, int printLevel,
                    int nMethod) {
  (void)B;
  block_entry_t &e = entries[k];
  int rc = 0;
  pVXmodel block = VXcreateModel(model->env, &rc);
  if (block == nullptr) return rc != 0 ? rc : VXERR_OUT_OF_MEMORY;
  try {
    block->cb_progress = model->cb_progress;
    block->cb_progress_data = model->cb_progress_data;
    block->cb_mip = model->cb_mip;
    block->cb_mip_data = model->cb_mip_data;
    block->logfunc = model->logfunc;
    block->logfunc_data = model->logfunc_data;
    block->log_relay = model->log_relay;
    block->objprintmul = model->objprintmul;
    const int nb = static_cast<int>(e.cols.size()), mb = static_cast<int>(e.rows.size());
    std::vector<int> local(model->n_cons, -1), beg(nb + 1, 0), ind;
    std::vector<double> val, c(nb), l(nb), u(nb), b(mb);
    std::vector<char> types(mb + 1, 0);
    for (int r = 0; r < mb; r++) {
      local[e.rows[r]] = r;
      b[r] = model->rhs[e.rows[r]];
      types[r] = model->con_type[e.rows[r]];
    }
    for (int t = 0; t < nb; t++) {
      const int j = e.cols[t];
      beg[t] = static_cast<int>(ind.size());
      for (int a = model->a_beg[j]; a < model->a_beg[j] + col_len(model, j); a++) {
        const int r = local[model->a_row[a]];
        if (r < 0 || model->a_coef[a] == 0.0) continue;
        ind.push_back(r);
        val.push_back(model->a_coef[a]);
      }
      c[t] = model->obj_coef[j];
      l[t] = model->lower[j];
      u[t] = model->upper[j];
    }
    beg[nb] = static_cast<int>(ind.size());
    rc = VXcopyAllPam(model, block);
    if (rc == 0)
      rc = VXloadLPData(block, mb, nb, model->obj_sense, 0.0, c.data(), b.data(), types.data(),
                        beg[nb], beg.data(), nullptr, val.data(), ind.data(), l.data(),
                        u.data());
    if (rc == 0) {
      VXsetModelIntParameter(block, VX_IPARAM_LP_PRINTLEVEL, printLevel);
      VXsetModelIntParameter(block, VX_IPARAM_MIP_PRINTLEVEL, printLevel);
      VXsetModelIntParameter(block, VX_IPARAM_NLP_PRINTLEVEL, printLevel);
      VXsetModelIntParameter(block, VX_IPARAM_NUM_THREADS, 1);
      VXsetModelIntParameter(block, VX_IPARAM_DECOMPOSITION_TYPE, 1);
      if (printLevel > 0 && model->logfunc != nullptr)
        VXlogmod(block, printLevel, "\n\nSolving subproblem %d\n", k);
      int st = 0;
      const double t0 = omp_get_wtime();
      rc = VXoptimize(block, nMethod, &st);
      e.seconds = omp_get_wtime() - t0;
      const sol_t *s = block->sol;
      if (s != nullptr && rc != VXERR_OUT_OF_MEMORY && rc != VXERR_INTERNAL_ERROR) {
        e.primal_status = s->primal_status;
        e.dual_status = s->dual_status;
        e.basic_status = s->basic_status;
        e.sim = s->sim_iter, e.bar = s->bar_iter, e.nlp = s->nlp_iter;
        const int ps = s->primal_status;
        if (ps == 1 || ps == 2 || ps == 5 || ps == 8) {
          e.x.assign(s->x, s->x + nb);
          e.dj.assign(s->dj, s->dj + nb);
          e.cstat.assign(s->cstatus, s->cstatus + nb);
          e.y.assign(s->y, s->y + mb);
          e.slacks.assign(s->slacks, s->slacks + mb);
          e.rstat.assign(s->rstatus, s->rstatus + mb);
          e.ok = true;
        } else {
          VXlogmod(model, printLevel,
                   "\nWARNING: failed to find a solution to subproblem #%d, status: %d", k, ps);
        }
      }
    }
  } catch (const std::bad_alloc &) {
    rc = VXERR_OUT_OF_MEMORY;
  }
  VXdeleteModel(&block);
  return rc;
}

int solve_lp_decompose(pVXmodel model, int nMethod) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int L = std::max(get_int(model, VX_IPARAM_NLP_PRINTLEVEL, 0),
                         get_int(model, VX_IPARAM_LP_PRINTLEVEL, 0));
  if (model->status == VXI_MODEL_UNLOADED) return VXERR_INFO_NOT_AVAILABLE;
  if (model->n_qc_nnz > 0 || model->cone_nnz > 0) {
    VXlogmod(model, L,
             "\nWARNING: total decomposition is not supported for conic or quadratic models\n");
    return 0;
  }
  if (model->nlp_nonz > 0 || model->nlp_nobj > 0) return 0;  // LP only in this build
  const int n = model->n_vars, m = model->n_cons;
  int rc = VXfindBlockStructure(model, 0, 2);
  if (rc != 0) return rc;
  int B = 0, type = 0;
  try {
    std::vector<int> rblock(m > 0 ? m : 1), cblock(n > 0 ? n : 1);
    rc = VXgetBlockStructure(model, &B, rblock.data(), cblock.data(), &type);
    if (rc != 0) return rc;
    if (B < 2) {
      VXlogmod(model, L, "\nWARNING: model is not totally decomposable");
      VXlogmod(model, L, "\nWARNING: reverting back to the original model...\n");
      return 0;
    }
    VXlogmod(model, L, "\nLP has been decomposed into %d independent blocks..\n", B - 1);
    std::vector<block_entry_t> entries(B);
    for (int j = 0; j < n; j++) entries[cblock[j]].cols.push_back(j);
    for (int i = 0; i < m; i++) entries[rblock[i]].rows.push_back(i);
    const int T = std::max(1, get_int(model, VX_IPARAM_NUM_THREADS, 1));
    std::vector<double> workload(T + 1, 0.0);
    if (T < 2) {
      for (int k = 1; k < B && rc == 0; k++)
        rc = vxi_block_solve(model, entries.data(), k, B, L, nMethod);
    } else {
      // Largest blocks first, contiguous chunks per thread.
      std::vector<int> order;
      for (int k = 1; k < B; k++) order.push_back(k);
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        auto size = [&](int k) {
          return std::floor(std::sqrt(double(entries[k].rows.size()) * entries[k].cols.size())) + 1;
        };
        return size(a) > size(b);
      });
      const int nblk = B - 1;
      int shared_error = 0;
#pragma omp parallel num_threads(T)
      {
        const int t = omp_get_thread_num(), nt = omp_get_num_threads();
        const int base = nblk / nt, extra = nblk % nt;
        const int first = t * base + std::min(t, extra);
        const int count = base + (t < extra ? 1 : 0);
        for (int q = first; q < first + count; q++) {
          int err;
#pragma omp atomic read
          err = shared_error;
          if (err != 0) break;
          const int k = order[q];
          const int r = vxi_block_solve(model, entries.data(), k, B, 0, nMethod);
          const block_entry_t &e = entries[k];
          VXlogmodtid(model, L, "\nCompleted solving block %d, status:%d, iter:%g, error:%d", k,
                      e.primal_status, e.sim + e.bar + e.nlp, r);
          workload[t] += e.seconds;
          if (r != 0) {
#pragma omp critical
            if (shared_error == 0) shared_error = r;
          }
        }
      }
      rc = shared_error;
    }
    if (rc != 0) return rc;
    // Consolidate the block solutions into the model's record.
    VXlogmod(model, L, "\nConsolidating the solution to the original LP model..\n");
    if (model->sol == nullptr && (rc = VXallocateSolution(model)) != 0) return rc;
    sol_t *s = model->sol;
    double sim = 0, bar = 0, nlp = 0;
    std::vector<int> cst(n, VX_BASTYPE_ATLO), rst(m, 0);
    for (int k = 1; k < B; k++) {
      const block_entry_t &e = entries[k];
      sim += e.sim, bar += e.bar, nlp += e.nlp;
      if (!e.ok) continue;
      for (size_t t = 0; t < e.cols.size(); t++) {
        const int j = e.cols[t];
        s->x[j] = e.x[t];
        s->dj[j] = e.dj[t];
        cst[j] = e.cstat[t];
      }
      for (size_t t = 0; t < e.rows.size(); t++) {
        const int i = e.rows[t];
        s->y[i] = e.y[t];
        s->slacks[i] = e.slacks[t];
        rst[i] = e.rstat[t];
      }
    }
    for (int j : entries[0].cols) {
      s->dj[j] = model->obj_coef[j];
      const double l = model->lower[j], u = model->upper[j];
      cst[j] = l > -kInf ? VX_BASTYPE_ATLO : u < kInf ? VX_BASTYPE_ATUP : VX_BASTYPE_FNUL;
      s->x[j] = l > -kInf ? l : u < kInf ? u : 0.0;
    }
    for (int i : entries[0].rows) {
      s->slacks[i] = 0.0;
      s->y[i] = 0.0;
      rst[i] = 0;
    }
    // Basic variables get consecutive positions in the consolidated basis.
    int pos = 0;
    for (int j = 0; j < n; j++)
      if (cst[j] >= 0) cst[j] = pos++;
    for (int i = 0; i < m; i++)
      if (rst[i] >= 0) rst[i] = pos++;
    VXlogmod(model, L, "\nReoptimizing the original LP with consolidated basis.");
    const int saved_type = get_int(model, VX_IPARAM_DECOMPOSITION_TYPE, 2);
    const int saved_threads = get_int(model, VX_IPARAM_NUM_THREADS, 1);
    VXsetModelIntParameter(model, VX_IPARAM_DECOMPOSITION_TYPE, 1);
    VXsetModelIntParameter(model, VX_IPARAM_NUM_THREADS, 1);
    if (VXloadBasis(model, cst.data(), rst.data()) != 0)
      VXlogmod(model, L, "\nWARNING: consolidated basis not accepted, solving cold.");
    int status = 0;
    rc = VXoptimize(model, 0, &status);
    VXsetModelIntParameter(model, VX_IPARAM_DECOMPOSITION_TYPE, saved_type);
    VXsetModelIntParameter(model, VX_IPARAM_NUM_THREADS, saved_threads);
    if (model->sol != nullptr) {
      model->sol->sim_iter += sim;
      model->sol->bar_iter += bar;
      model->sol->nlp_iter += nlp;
    }
    if (L > 0 && model->logfunc != nullptr && T > 1) {
      double total = 0;
      for (int t = 0; t < T; t++) total += workload[t];
      VXlogmod(model, L, "\n%s workload: %.2f secs\n  ", "\nThread", total);
      for (int d = 0; d < 10; d++) VXlogmod(model, L, "  %d ", d);
      VXlogmod(model, L, "\n");
      VXlogmod(model, L, "%d:|", 0);
      for (int t = 0; t < T; t++) {
        VXlogmod(model, L, "%.0f%%|", total > 0 ? 100.0 * workload[t] / total : 0.0);
        if ((t + 1) % 10 == 0 && t + 1 < T) VXlogmod(model, L, "\n%d:|", ((t + 1) / 10) % 10);
      }
    }
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  return rc;
}

int vxi_solvelp_decomp(pVXmodel model, int nMethod, int *solved) {
  if (solved != nullptr) *solved = 0;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int type = 0;
  if (VXgetModelIntParameter(model, VX_IPARAM_DECOMPOSITION_TYPE, &type) != 0 || type != 2)
    return 0;
  const pVXmodel owner = model->parent;
  if (owner == nullptr) {
    if (get_int(model, VX_IPARAM_LP_PRELEVEL, 0) & 4096) return 0;
  } else if ((get_int(owner, VX_IPARAM_LP_PRELEVEL, 0) & 4096) == 0) {
    return 0;
  }
  const int rc = solve_lp_decompose(model, nMethod);
  if (rc != 0) return rc;
  const int ps = model->sol != nullptr ? model->sol->primal_status : VX_STATUS_UNKNOWN;
  if (solved != nullptr && ps != 12 && ps != 13 && ps != 14) *solved = 1;
  return 0;
}
