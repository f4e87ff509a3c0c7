// Big-M columns and semi-free rows.
#include "bnb/c/lpdata/bigm.h"

#include <cmath>

#include "bnb/c/ipdata.h"
#include "bnb/c/lpdata/colcla.h"
#include "bnb/c/lpdata/colview.h"
#include "bnb/c/lpdata/rowclass.h"

namespace {

bool is_bin(const ipdata_t *ip, int j) {
  const int k = j < ip->colmap_size ? ip->colmap[j] : -1;
  return k >= 0 && ip->int_lb[k] == 0 && ip->int_ub[k] == 1;
}

int find_bigm(lpdata_t *lp, const ipdata_t *ip, const double *lb, const double *ub,
              const double *rhs, int *work, double B, double C, int mark) {
  if (ip == nullptr || ip->nint == 0 || lp->col_flags == nullptr || B >= 1e30) return 0;
  const int n = lp->ncols;
  const lmat_t *A = lp->arow;
  int count = 0;
  for (int i = 0; i < lp->nrows; i++) {
    if (lp->row_flags[i] & LPD_ROW_NOUPD) continue;
    const int cl = lp->row_class[i];
    if (!(cl == 7 || cl == 8 || cl == 9 || cl == 12 || cl == 17 || cl == 19 || cl == 20 ||
          cl == 21 || cl == 27 || cl == 33))
      continue;
    const int beg = A->adjlist[i], end = A->adjlist[i + 1];
    if (beg == end) continue;
    int nc = 0;
    double q = 0;
    for (int p = beg; p < end; p++)
      if (ip->colmap[lpd_decode(A->subs[p])] < 0) nc++, q += A->vals[p] * A->vals[p];
    if (nc == 0) continue;
    const double M = std::sqrt(q) / nc;
    double L = rhs[i], N = 0;
    int ncand = 0;
    for (int p = beg; p < end; p++) {
      const int j = lpd_decode(A->subs[p]);
      const double a = A->vals[p];
      work[n + (p - beg)] = 0;
      if (!is_bin(ip, j)) {
        if (lb[j] == ub[j]) L -= a * lb[j];
        else N = std::fmax(N, std::fabs(a));
      } else if (std::fabs(a) / M >= B) {
        work[ncand++] = p;
        work[n + (p - beg)] = 1;
      } else {
        N = std::fmax(N, std::fabs(a));
      }
    }
    if (ncand == 0 || ncand == end - beg) continue;
    for (int t = 0; t < ncand; t++) {
      const int p = work[t];
      const int j = lpd_decode(A->subs[p]);
      const double a = A->vals[p];
      const double X = std::fmin(std::fabs(L), std::fabs(L - a));
      const double U = std::fmax(N, X);
      const double T = U < 100 ? B : B * U / 100;
      if (!(lp->col_flags[j] & mark) && std::fabs(a) / M >= T) {
        lp->col_flags[j] |= mark;
        count++;
      }
    }
  }
  const double *cost = lp->model != nullptr ? lp->model->obj_coef : nullptr;
  for (int k = 0; k < ip->nint && cost != nullptr; k++) {
    const int j = ip->intlist[k];
    const lpd_colview_t col = lpd_column(lp, j);
    if (col.len != 1 || (lp->col_flags[j] & mark) || ip->int_lb[k] != 0) continue;
    const double o = cost[j] * lp->obj_sign;
    if (!(std::fabs(o) > lp->zero_tol)) continue;
    const int r = col.row[0];
    if (r < 0) continue;
    const int s = lp->row_sense_code[r];
    if (lp->row_nterm[r] != 3 || (s != 1 && s != -1)) continue;
    double v = 0;
    for (int p = A->adjlist[r]; p < A->adjlist[r + 1]; p++)
      if (ip->colmap[lpd_decode(A->subs[p])] < 0) {
        v = A->vals[p];
        break;
      }
    if (v == 0) continue;
    const double aj = col.val[0];
    if (o * aj * s < 0 && o > 0 && std::fabs(aj / v) >= C) {
      lp->col_flags[j] |= mark;
      count++;
    }
  }
  return count + 1;
}

}  // namespace

int lpdata_find_bigM_vars(lpdata_t *lp, const ipdata_t *ip, const double *lb, const double *ub,
                          const double *rhs, int *work, double ratio_min,
                          double single_ratio_min) {
  return find_bigm(lp, ip, lb, ub, rhs, work, ratio_min, single_ratio_min, COLF_BIGM);
}

int lpdata_find_bigM_vars2(lpdata_t *lp, const ipdata_t *ip, const double *lb, const double *ub,
                           const double *rhs, int *work, double ratio_min,
                           double single_ratio_min) {
  return find_bigm(lp, ip, lb, ub, rhs, work, ratio_min, single_ratio_min, COLF_BIGM2);
}

int lpdata_set_semi_free_row(VXmodel *model, lpdata_t *lp, std::uint16_t *col_class,
                             const unsigned char *row_class, const int *, const int *col_count,
                             const double *lb, const double *ub, const double *cost, int *) {
  const int n = lp->ncols, m = lp->nrows;
  const lmat_t *A = lp->arow;
  if (cost == nullptr && model != nullptr) cost = model->obj_coef;
  for (int r = 0; r < m; r++) lp->row_flags[r] &= ~(ROWF_SEMIFREE | ROWF_VISITED);
  auto c34 = [&](int c) {
    return col_class[c] == COLCLA_UPLOCKED || col_class[c] == COLCLA_DOWNLOCKED;
  };
  int count = 0;
  for (int j = 0; j < n; j++) {
    if (!c34(j) || (col_count != nullptr && col_count[j] <= 0)) continue;
    const lpd_colview_t col = lpd_column(lp, j);
    for (int p = 0; p < col.len; p++) {
      const int r = col.row[p];
      const double a = col.val[p];
      if (r < 0 || a == 0) continue;
      const int s = lp->row_sense_code[r];
      if ((lp->row_flags[r] & (0x04 | 0x08 | 0x10 | ROWF_PARTNERED | ROWF_SEMIFREE)) ||
          (s != 1 && s != -1))
        continue;
      lp->row_flags[r] |= ROWF_VISITED;
      if ((col_class[j] == COLCLA_UPLOCKED && lb[j] <= -1e30) ||
          (col_class[j] == COLCLA_DOWNLOCKED && ub[j] >= 1e30)) {
        lp->row_flags[r] |= ROWF_SEMIFREE;
        count++;
        continue;
      }
      if (lp->row_flags[r] & LPD_ROW_STALE) continue;
      int k = 0;
      double S = s == -1 ? lp->slack_up[r] : lp->slack_lo[r];
      int nfin = s == -1 ? lp->slack_up_nfin[r] : lp->slack_lo_nfin[r];
      double T = 0;
      for (int q = A->adjlist[r]; q < A->adjlist[r + 1]; q++) {
        const int c = lpd_decode(A->subs[q]);
        const double ac = A->vals[q];
        if (ac == 0 || !c34(c) || (col_count != nullptr && col_count[c] < 0)) continue;
        k++;
        if (s == -1) {
          if (ac > 0 && lb[c] > -1e28) S += ac * lb[c], nfin--;
          else if (ac <= 0 && ub[c] < 1e28) S += ac * ub[c], nfin--;
          T += ac > 0 ? ac * ub[c] : ac * lb[c];
        } else {
          if (ac < 0 && lb[c] > -1e28) S += ac * lb[c], nfin--;
          else if (ac >= 0 && ub[c] < 1e28) S += ac * ub[c], nfin--;
          T += ac < 0 ? ac * ub[c] : ac * lb[c];
        }
      }
      if (lp->row_nterm[r] - 1 - k != nfin) continue;
      if (s == -1) {
        if (S <= T + 1e-10) {
          lp->row_flags[r] |= ROWF_SEMIFREE;
          count++;
        } else if (T > 1e-4 * (std::fabs(S) + 1)) {
          lp->row_flags[r] |= ROWF_NEARFREE;
          count++;
        }
      } else {
        if (T - 1e-10 <= S) {
          lp->row_flags[r] |= ROWF_SEMIFREE;
          count++;
        } else if (T < -1e-4 * (std::fabs(S) + 1)) {
          lp->row_flags[r] |= ROWF_NEARFREE;
          count++;
        }
      }
    }
  }
  if (count > 0) {
    for (int j = 0; j < n; j++) {
      const int cc = col_class[j];
      if (cc != COLCLA_BOTHLOCKED && cc != 23 && cc != 24) continue;
      if ((col_count != nullptr && col_count[j] < 0) ||
          (lp->col_flags != nullptr && (lp->col_flags[j] & LPD_COL_NL)))
        continue;
      int cn = 0, nu = 0, nd = 0, cn2 = 0, nu2 = 0, nd2 = 0;
      const lpd_colview_t col = lpd_column(lp, j);
      for (int p = 0; p < col.len; p++) {
        const int r = col.row[p];
        if (r < 0) continue;
        const int s = lp->row_sense_code[r];
        if ((row_class != nullptr && row_class[r] == ROWCLA_EMPTY) || s == LPD_SENSE_FREE ||
            (lp->row_flags[r] & ROWF_SEMIFREE))
          continue;
        const double sa = s * col.val[p];
        cn++;
        if (sa > 0) nu++;
        else if (sa < 0) nd++;
        if (lp->row_flags[r] & ROWF_NEARFREE) continue;
        cn2++;
        if (sa > 0) nu2++;
        else if (sa < 0) nd2++;
      }
      const double cs = (cost != nullptr ? cost[j] : 0.0) * lp->obj_sign;
      if (cn > 0) {
        if (cn == nu) col_class[j] = COLCLA_UPLOCKED_SF;
        else if (cn == nd) col_class[j] = COLCLA_DOWNLOCKED_SF;
        else if (cn2 == 0) col_class[j] = cs >= 0 ? COLCLA_UPLOCKED_NF : COLCLA_DOWNLOCKED_NF;
        else if (cn2 == nu2) col_class[j] = COLCLA_UPLOCKED_NF;
        else if (cn2 == nd2) col_class[j] = COLCLA_DOWNLOCKED_NF;
      } else {
        col_class[j] = cs >= 0 ? COLCLA_UPLOCKED_SF : COLCLA_DOWNLOCKED_SF;
        if (lp->col_flags != nullptr) lp->col_flags[j] |= COLF_NO_BINDING_ROW;
      }
    }
  }
  for (int r = 0; r < m; r++) lp->row_flags[r] &= ~(ROWF_VISITED | ROWF_NEARFREE);
  return count;
}
