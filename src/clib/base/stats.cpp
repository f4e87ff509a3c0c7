// Print-level helpers and model statistics: counts by kind, magnitude
// ranges with the bad-scale verdict, and the summary lines of the model log.
#include "clib/base/stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "clib/base/getters.h"
#include "clib/base/load_data.h"
#include "clib/base/model_params.h"
#include "clib/simplex/coef_stats.h"
#include "clib/simplex/number_format.h"
#include "varno.h"

namespace {

double tic() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Lines go to the model log only when a log function is set.
bool can_log(const VXmodel *m) { return m->logfunc != nullptr; }

// Orders idx[0..n) by non-decreasing value (counting sort, stable).
void rank_by_value(int n, const int *value, int range, int *order) {
  std::vector<int> count(static_cast<size_t>(range) + 1, 0);
  for (int i = 0; i < n; i++) count[std::clamp(value[i], 0, range - 1) + 1]++;
  for (int v = 0; v < range; v++) count[v + 1] += count[v];
  for (int i = 0; i < n; i++) order[count[std::clamp(value[i], 0, range - 1)]++] = i;
}

int common_preamble(pVXmodel m, int *level) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->stats == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  *level = 0;
  VXI_get_base_printlevel(m, level);
  return 0;
}

}  // namespace

void vxi_stats_free(model_stats_t **stats) {
  if (stats == nullptr || *stats == nullptr) return;
  std::free((*stats)->row_order);
  std::free((*stats)->col_order);
  std::free(*stats);
  *stats = nullptr;
}

int VXI_sav_printlevel(pVXmodel m, int level) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  for (int k = 0; k < 9; k++) m->saved_print_levels[k] = vxi_get_print_level(m, k);
  if (level == INT32_MIN) return 0;
  for (int k = 0; k < 9; k++) vxi_set_print_level(m, k, level);
  return 0;
}

int VXI_restore_printlevel(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  for (int k = 0; k < 9; k++) vxi_set_print_level(m, k, m->saved_print_levels[k]);
  return 0;
}

int VXI_max_printlevel(pVXmodel m) {
  if (m == nullptr) return 0;
  for (int k = 0; k < 9; k++)
    if (k != 7 && vxi_get_print_level(m, k) > 0) return 1;
  return 0;
}

int VXI_get_base_printlevel(pVXmodel m, int *level) {
  if (m == nullptr || level == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *level = std::max(*level, vxi_get_print_level(m, 0));
  if (!vxi_is_submodel(m)) {
    *level = std::max(*level, vxi_get_print_level(m, 1));
    *level = std::max(*level, vxi_get_print_level(m, 4));
  }
  if (m->parent != nullptr && *level <= 5 && vxi_get_print_level(m, 5) < 2) *level = 0;
  return 0;
}

int VXI_LoadBaseStats(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model_stats_t *st = m->stats;
  if (st == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  double t0 = tic();
  int prtfg = vxi_model_int_param(m, VX_IPARAM_LP_PRTFG, 0);
  st->n_lb = st->n_ub = st->n_bx = st->n_fx = st->n_fr = st->n_sb = 0;
  st->n_le = st->n_eq = st->n_ne = st->n_ge = 0;
  st->max_row_nnz = st->max_col_nnz = 0;
  st->geo_row_nnz = st->geo_col_nnz = 0.0;
  st->n_col1 = st->n_col2 = st->n_row1 = st->n_row2eq = 0;
  const int n = m->n_vars, mc = m->n_cons;
  if ((m->con_type == nullptr && mc > 0) || (m->a_len == nullptr && n > 0))
    return VXERR_ILLEGAL_NULL_POINTER;
  long need = static_cast<long>(n) + mc;
  int *pos = static_cast<int *>(std::realloc(m->acolpos, sizeof(int) * (need > 0 ? need : 1)));
  if (pos == nullptr) {
    std::free(m->acolpos);
    m->acolpos = nullptr;
    m->acolpos_rows = nullptr;
    return VXERR_OUT_OF_MEMORY;
  }
  m->acolpos = pos;
  m->acolpos_nvars = n;
  m->acolpos_ncons = mc;
  std::fill(pos, pos + need, 0);
  m->acolpos_rows = pos + n;
  int *rowcnt = m->acolpos_rows;
  double lsum = 0.0;
  for (int j = 0; j < n; j++) {
    double l = m->lower[j], u = m->upper[j];
    if (l == u) st->n_fx++;
    else if (u < 1e30 && l > -1e30) st->n_bx++;
    else if (u < 1e30) st->n_ub++;
    else if (l > -1e30) st->n_lb++;
    else st->n_fr++;
    bool is_free = l <= -1e30 && u >= 1e30;
    int len = m->a_len[j];
    for (int k = m->a_beg[j]; k < m->a_beg[j] + len; k++) rowcnt[m->a_row[k]]++;
    bool linear = m->nlp_len == nullptr || m->nlp_len[j] < 1;
    bool cost = std::fabs(m->obj_coef[j]) >= 2.220446049250313e-16;
    if (linear) {
      if (len < 2) {
        if (is_free && cost) st->n_sb++;
        if (len == 1 && cost) st->n_col1++;
      } else if (len == 2 && is_free) {
        st->n_col2++;
      }
    }
    st->max_col_nnz = std::max(st->max_col_nnz, len);
    if (len > 0) lsum += std::log(static_cast<double>(len));
  }
  st->geo_col_nnz = n > 0 ? std::exp(lsum / n) : 0.0;
  lsum = 0.0;
  for (int i = 0; i < mc; i++) {
    int c = rowcnt[i];
    switch (m->con_type[i]) {
      case 'E': st->n_eq++; break;
      case 'L': st->n_le++; break;
      case 'G': st->n_ge++; break;
      case 'N': st->n_ne++; break;
      default: return VXERR_BAD_CONSTRAINT_TYPE;
    }
    if (c == 1) st->n_row1++;
    if (c == 2 && m->con_type[i] == 'E') st->n_row2eq++;
    st->max_row_nnz = std::max(st->max_row_nnz, c);
    if (c > 0) lsum += std::log(static_cast<double>(c));
  }
  st->geo_row_nnz = mc > 0 ? std::exp(lsum / mc) : 0.0;
  st->n_nonz = m->nonz;

  int level = 0;
  VXI_get_base_printlevel(m, &level);
  if (level > 0) {
    if (m->ip_adjvars > 0) {
      VXlogmod(m, 1, "\n");
      VXlogmod(m, 1, "\nIntermediate stats i-list parser:");
      VXlogmod(m, 1, "\nzq.adjvars           :%8d (%d)", m->ip_adjvars, n);
      VXlogmod(m, 1, "\nzq.celcons           :%8d (%d)", m->ip_celcons, mc);
      VXlogmod(m, 1, "\nzq.intervars         :%8d", m->ip_intervars);
      VXlogmod(m, 1, "\nzq.intercons         :%8d", m->ip_intercons);
    }
    if (m->lnz_cons_added > 0 || m->lnz_vars_added != 0) {
      VXlogmod(m, 1, "\nlnz.vars_added       :%8d", m->lnz_vars_added);
      VXlogmod(m, 1, "\nlnz.cons_added       :%8d", m->lnz_cons_added);
      VXlogmod(m, 1, "\nlnz.ints_added       :%8d", m->lnz_ints_added);
    }
  }
  // Ranges over the entries in use of every column.
  coemax1(n, mc, m->a_beg, m->a_len, m->a_coef, m->obj_coef, &st->a_max, &st->a_min, &st->c_max,
          &st->c_min);
  coemaxv(n, mc, m->rhs, m->lower, m->upper, &st->b_max, 1e30, &st->b_min, &st->l_max,
          &st->l_min, &st->u_max, &st->u_min);
  st->pre_a_max = st->a_max, st->pre_a_min = st->a_min;
  st->pre_b_max = st->b_max, st->pre_b_min = st->b_min;
  st->pre_c_max = st->c_max, st->pre_c_min = st->c_min;
  st->pre_u_max = st->u_max, st->pre_u_min = st->u_min;
  st->pre_l_max = st->l_max, st->pre_l_min = st->l_min;
  int mask = 0;
  if (st->a_max / st->a_min > 999999999.9999999) mask += 1;
  if (st->c_max / st->c_min > 1e12) mask += 16;
  if (st->b_max / st->b_min > 1e12) mask += 2;
  if (st->l_max / st->l_min > 1e12) mask += 4;
  if (st->u_max / st->u_min > 1e12) mask += 8;
  st->badscale_pre = st->badscale_mask = mask;
  VXI_DisplayBaseSize(m, level > 0);

  double ttot = 0, trow = 0, tcol = 0;
  bool ordered = false;
  if (!vxi_is_submodel(m) && (vxi_model_int_param(m, VX_IPARAM_LP_XMODE, 0) & 8) != 0) {
    if (VXI_LoadNnzData(m, &ttot, &trow, &tcol) == 0) {
      ordered = true;
      if (prtfg != 0) {
        VXlogmod(m, prtfg, "\n\nDensest 5 rows and cols");
        double nz = m->nonz > 0 ? m->nonz : 1;
        for (int i = 1; i <= 5 && i <= mc && i <= n; i++) {
          int r = st->row_order[mc - i], k = st->col_order[n - i];
          VXlogmod(m, prtfg, "\nrow[%06d]:%d (%4.1f%%),    col[%06d]:%d (%4.1f%%)", r, rowcnt[r],
                   (rowcnt[r] + 0.5) / nz * 100, k, m->a_len[k], (m->a_len[k] + 0.5) / nz * 100);
        }
        VXlogmod(m, prtfg, "\n");
      }
    }
  }
  double t1 = tic();
  if (!vxi_is_submodel(m) && prtfg != 0) {
    VXlogmod(m, prtfg, "\n");
    VXlogmod(m, prtfg, "densest row:%6d nzs (%.2f%%)\n", st->max_row_nnz,
             n > 0 ? 100.0 * st->max_row_nnz / n : 0.0);
    VXlogmod(m, prtfg, "densest col:%6d nzs (%.2f%%)\n", st->max_col_nnz,
             mc > 0 ? 100.0 * st->max_col_nnz / mc : 0.0);
    VXlogmod(m, prtfg, "cols with 1nz:%6d, 2nzs:%6d\n", st->n_col1, st->n_col2);
    VXlogmod(m, prtfg, "rows with 1nz:%6d, 2nzs:%6d\n", st->n_row1, st->n_row2eq);
    double dt = t1 - t0;
    if (dt > 0.1) {
      double pr = ordered ? 100 * trow / dt : 0, pc = ordered ? 100 * tcol / dt : 0;
      VXlogmod(m, prtfg, "\nLoaded base stats in %.2f secs (%.2f%%+%.2f%%=%.2f%%)", dt, pr, pc,
               pr + pc);
    }
  }
  VXI_DisplayDataRange(m, level > 0);
  return 0;
}

int VXI_DisplayBaseSize(pVXmodel m, int flag) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (flag == 0 || !can_log(m) || m->stats == nullptr) return 0;
  const model_stats_t *st = m->stats;
  int extra = st->complete == 0 ? m->n_art : 0;
  int nz = st->n_nonz + extra;
  // An empty model has no density: report 0 rather than dividing by zero.
  double cells = static_cast<double>(m->n_vars) * m->n_cons;
  double density = cells > 0 ? 100.0 * nz / cells : 0.0;
  VXlogmod(m, 1, "\n");
  VXlogmod(m, 1, "\nNumber of constraints:%8d    le:%8d, ge:%8d, eq:%8d, rn:%8d (ne:%d)", m->n_cons,
           st->n_le, st->n_ge, st->n_eq, st->n_rn, st->n_ne);
  VXlogmod(m, 1, "\nNumber of variables  :%8d    lb:%8d, ub:%8d, fr:%8d, bx:%8d (fx:%d)", m->n_vars,
           st->n_lb + extra, st->n_ub, st->n_fr, st->n_bx, st->n_fx);
  VXlogmod(m, 1, "\nNumber of nonzeroes  :%8d    density:%8.2g(%%)     , sb:%8d, dir:%s\n", nz,
           density, st->n_sb, m->obj_sense == 1 ? "min" : "max");
  return 0;
}

int VXI_DisplayDataRange(pVXmodel m, int flag) {
  if (m == nullptr || flag == 0 || !can_log(m) || m->stats == nullptr) return 0;
  const model_stats_t *st = m->stats;
  VXlogmod(m, 1, "\nAbs. Ranges     : %12s  %12s  %12s", "Min.", "Max.", "Condition.");
  struct range_line {
    const char *fmt;
    double mn, mx, tol;
  } lines[5] = {{"\nMatrix Coef. (A): %s  %s  %s %s", st->a_min, st->a_max, 1e-9},
                {"\nObj. Vector  (c): %s  %s  %s %s", st->c_min, st->c_max, 1e-12},
                {"\nRHS Vector   (b): %s  %s  %s %s", st->b_min, st->b_max, 1e-12},
                {"\nLower Bounds (l): %s  %s  %s %s", st->l_min, st->l_max, 1e-12},
                {"\nUpper Bounds (u): %s  %s  %s %s", st->u_min, st->u_max, 1e-12}};
  for (const auto &ln : lines) {
    double cond = ln.mn > 0 ? ln.mx / ln.mn : 0.0;
    VXlogmod(m, 1, ln.fmt, VXS_FormatDou(m, 0, 12, 5, ln.mn), VXS_FormatDou(m, 1, 12, 5, ln.mx),
             VXS_FormatDou(m, 2, 12, 5, cond), VXS_BadScaleMessage(m, 3, cond, ln.tol));
  }
  VXlogmod(m, 1, "\nBadScale Pre-Measure: %d", st->badscale_pre);
  VXlogmod(m, 1, "\n");
  return 0;
}

int VXI_LoadNnzData(pVXmodel m, double *total, double *rows, double *cols) {
  if (m == nullptr || total == nullptr || rows == nullptr || cols == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  model_stats_t *st = m->stats;
  if (st == nullptr || m->acolpos_rows == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  const int n = m->n_vars, mc = m->n_cons;
  if (st->row_order == nullptr || st->col_order == nullptr || st->order_ncons != mc ||
      st->order_nvars != n) {
    std::free(st->row_order);
    std::free(st->col_order);
    st->row_order = static_cast<int *>(std::calloc(2L * mc + 1, sizeof(int)));
    st->col_order = static_cast<int *>(std::calloc(2L * n + 1, sizeof(int)));
    if (st->row_order == nullptr || st->col_order == nullptr) {
      std::free(st->row_order);
      std::free(st->col_order);
      st->row_order = st->col_order = nullptr;
      return VXERR_OUT_OF_MEMORY;
    }
    st->row_order_aux = st->row_order + mc;
    st->col_order_aux = st->col_order + n;
    st->order_ncons = mc;
    st->order_nvars = n;
  }
  double t0 = tic();
  rank_by_value(mc, m->acolpos_rows, st->max_row_nnz + 1, st->row_order);
  *rows = tic() - t0;
  rank_by_value(n, m->a_len, st->max_col_nnz + 1, st->col_order);
  *total = tic() - t0;
  *cols = *total - *rows;
  return 0;
}

int VXI_GetRankData(pVXmodel m, const int *row_vals, const int *col_vals, double *total,
                    double *rows, double *cols, int top, int *top_rows, int *top_cols,
                    const char *context, int verbose) {
  if (m == nullptr || total == nullptr || rows == nullptr || cols == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  const int n = m->n_vars, mc = m->n_cons;
  std::vector<int> ro(static_cast<size_t>(mc) + 1), co(static_cast<size_t>(n) + 1);
  int rmax = 0, cmax = 0;
  for (int i = 0; i < mc; i++) rmax = std::max(rmax, row_vals[i]);
  for (int j = 0; j < n; j++) cmax = std::max(cmax, col_vals[j]);
  double t0 = tic();
  rank_by_value(mc, row_vals, rmax + 1, ro.data());
  *rows = tic() - t0;
  rank_by_value(n, col_vals, cmax + 1, co.data());
  *total = tic() - t0;
  *cols = *total - *rows;
  if (verbose) VXlogmod(m, 1, "\n\nTop %d rows and cols, context:%s", top, context ? context : "N/A");
  for (int i = 1; i <= top; i++) {
    int r = i <= mc ? ro[mc - i] : -1, c = i <= n ? co[n - i] : -1;
    if (top_rows) top_rows[i - 1] = r;
    if (top_cols) top_cols[i - 1] = c;
    if (verbose)
      VXlogmod(m, 1, "\n%s_row[%06d]:%d,    %s_col[%06d]:%d", context ? context : "N/A", r,
               r >= 0 ? row_vals[r] : 0, context ? context : "N/A", c, c >= 0 ? col_vals[c] : 0);
  }
  return 0;
}

int VXI_LoadIntStats(pVXmodel m) {
  int level = 0, rc = common_preamble(m, &level);
  if (rc != 0) return rc;
  if (m->status == VXI_MODEL_UNLOADED) return 0;
  model_stats_t *st = m->stats;
  if ((rc = VXgetVarTypeCountByCons(m, &st->n_cont_cons, &st->n_bin_cons, &st->n_int_cons)) != 0)
    return rc;
  if ((rc = VXgetVarTypeCount(m, &st->n_cont, &st->n_bin, &st->n_int)) != 0) return rc;
  if (level > 0 && can_log(m) && st->n_bin + st->n_int > 0) {
    VXlogmod(m, 1, "\nBinary variables     :%8d (in %d constraints)", st->n_bin, st->n_bin_cons);
    VXlogmod(m, 1, "\nInteger variables    :%8d (in %d constraints)\n", st->n_int, st->n_int_cons);
  }
  return 0;
}

int VXI_LoadSETStats(pVXmodel m) {
  int level = 0, rc = common_preamble(m, &level);
  if (rc != 0) return rc;
  if (m->status == VXI_MODEL_UNLOADED) return 0;
  model_stats_t *st = m->stats;
  st->n_sets = m->n_sets;
  st->n_sos1_vars = st->n_sos2_vars = st->n_sos3_vars = st->n_card_vars = 0;
  for (int k = 0; k < m->n_sets; k++) {
    int c = m->set_beg[k + 1] - m->set_beg[k];
    switch (m->set_type[k]) {
      case 1: st->n_sos1_vars += c; break;
      case 2: st->n_sos2_vars += c; break;
      case 3: st->n_sos3_vars += c; break;
      case 4: st->n_card_vars += c; break;
      default: break;
    }
  }
  if (level > 0 && can_log(m)) {
    if (st->n_sos1_vars || st->n_sos2_vars || st->n_sos3_vars)
      VXlogmod(m, 1, "\nSOS variables        : type-1:%d, type-2:%d, type-3:%d", st->n_sos1_vars,
               st->n_sos2_vars, st->n_sos3_vars);
    if (st->n_card_vars > 0) VXlogmod(m, 1, "\nCardinality variables: %8d\n", st->n_card_vars);
  }
  return 0;
}

int VXI_LoadSEMIStats(pVXmodel m) {
  int level = 0, rc = common_preamble(m, &level);
  if (rc != 0) return rc;
  if (m->status == VXI_MODEL_UNLOADED) return 0;
  m->stats->n_sc_vars = m->n_sc;
  if (level > 0 && can_log(m) && m->n_sc > 0)
    VXlogmod(m, 1, "\nSemicont variables   :%8d\n", m->n_sc);
  return 0;
}

int VXI_LoadQCPStats(pVXmodel m) {
  int level = 0, rc = common_preamble(m, &level);
  if (rc != 0) return rc;
  if (m->status == VXI_MODEL_UNLOADED) return 0;
  model_stats_t *st = m->stats;
  st->n_qc_vars = m->n_qc_vars;
  st->n_qc_cons = 0;
  for (int s = 0; s < m->n_qc_rows; s++)
    if (m->qc_row_idx[s] >= 0) st->n_qc_cons++;
  st->n_qc_nonz = m->n_qc_nnz;
  st->n_cone_nonz = m->cone_nnz;
  if (level > 0 && can_log(m) && (st->n_qc_nonz || st->n_cone_nonz)) {
    VXlogmod(m, 1, "\nQuadratic variables  :%8d\nQuadratic constraints:%8d", st->n_qc_vars,
             st->n_qc_cons);
    VXlogmod(m, 1, "\nQuadratic nonzeroes  :%8d\nConic nonzeroes      :%8d\n", st->n_qc_nonz,
             st->n_cone_nonz);
  }
  return 0;
}

int VXI_LoadNLPStats(pVXmodel m) {
  int level = 0, rc = common_preamble(m, &level);
  if (rc != 0) return rc;
  if (m->status == VXI_MODEL_UNLOADED) return 0;
  model_stats_t *st = m->stats;
  st->n_nlp_cons = m->n_nlp_cons;
  st->n_nlp_vars = m->n_nlp_vars;
  st->n_nlp_nonz = m->nlp_nonz;
  st->n_nlpobj_nonz = m->nlp_nobj;
  st->n_nlp_ops = m->ilist_n_codes;
  if (level > 0 && can_log(m)) {
    if (st->n_nlp_vars != 0) {
      VXlogmod(m, 1, "\nNonlinear variables  :%8d\nNonlinear constraints:%8d", st->n_nlp_vars,
               st->n_nlp_cons);
      VXlogmod(m, 1, "\nNonlinear nonzeroes  :%8d+%d", st->n_nlp_nonz, st->n_nlpobj_nonz);
      VXlogmod(m, 1, "\nNonlinear operators  :%8d", st->n_nlp_ops);
    }
    VXlogmod(m, 1, "\n");
  }
  return 0;
}

int VXI_LoadPOSDStats(pVXmodel m) {
  int level = 0, rc = common_preamble(m, &level);
  if (rc != 0) return rc;
  if (m->status == VXI_MODEL_UNLOADED) return 0;
  m->stats->n_posd = m->nPOSD;
  if (level > 0 && can_log(m) && m->nPOSD != 0)
    VXlogmod(m, 1, "\nPOSD variables  :%8d", m->nPOSD);
  return 0;
}

int VXI_LoadALLDIFFStats(pVXmodel m) {
  int level = 0, rc = common_preamble(m, &level);
  if (rc != 0) return rc;
  if (m->status == VXI_MODEL_UNLOADED) return 0;
  m->stats->n_alldiff = m->n_alldiff;
  if (level > 0 && can_log(m) && m->n_alldiff != 0)
    VXlogmod(m, 1, "\nALLIDFF constraints  :%8d", m->n_alldiff);
  return 0;
}

int VXI_LoadStocStats(pVXmodel m) {
  return m == nullptr || m->stats == nullptr ? VXERR_INFO_NOT_AVAILABLE : 0;
}

int VXI_LoadTimeStats(pVXmodel m) {
  return m == nullptr || m->stats == nullptr ? VXERR_INFO_NOT_AVAILABLE : 0;
}

int VXI_LoadAllStats(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int (*steps[])(pVXmodel) = {VXI_LoadBaseStats, VXI_LoadIntStats, VXI_LoadSETStats,
                              VXI_LoadSEMIStats, VXI_LoadQCPStats, VXI_LoadNLPStats,
                              VXI_LoadStocStats, VXI_LoadTimeStats};
  int first = 0;
  for (auto step : steps) {
    int rc = step(m);
    if (rc != 0 && first == 0) first = rc;
  }
  if (m->stats != nullptr && !vxi_is_submodel(m)) m->stats->complete = 1;
  return first;
}

int compare_by_index(const void *a, const void *b) {
  auto x = reinterpret_cast<std::intptr_t>(a), y = reinterpret_cast<std::intptr_t>(b);
  return (x > y) - (x < y);
}
