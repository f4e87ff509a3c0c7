// Tight-row marking from down-lock counts, costs and row classes.
#include "bnb/c/lpdata/tight_rows.h"

#include <cmath>

#include "bnb/c/lpdata/colcla.h"
#include "bnb/c/lpdata/colview.h"
#include "bnb/c/lpdata/rowclass.h"

namespace {

struct tr_ctx_t {
  lpdata_t *lp;
  const int *col_count;
  const double *cost;
  const int *down_locks;
  double tol2;
  int len(int c) const {
    return col_count != nullptr ? col_count[c] : lpd_column(lp, c).len;
  }
  double cprime(int c) const { return cost[c] * lp->obj_sign; }
};

bool skipped_row(const lpdata_t *lp, int r) { return (lp->row_flags[r] & LPD_ROW_NOUPD) != 0; }

// Set rows: +1 per column only this row keeps from its favoured direction.
bool set_row_tight(const tr_ctx_t &x, int i, int s, double b) {
  const lmat_t *A = x.lp->arow;
  int sum = 0;
  for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
    const int c = lpd_decode(A->subs[p]);
    const double a = A->vals[p];
    const int L = x.down_locks[c];
    if (a == 0 || L == -1) continue;
    if (L == -2) return false;
    const double cp = x.cprime(c);
    if (L == 0 && cp < -x.tol2) return false;
    const int n = x.len(c);
    if (L == n && cp > x.tol2) return false;
    const double sa = s * a;
    if (sa > 0) {
      const int u = n - L;
      if (u > 1) return false;
      if (u == 1 || (x.col_count != nullptr && x.col_count[c] == 1)) {
        if (cp > x.tol2) return false;
        sum++;
      } else {
        sum--;
      }
    } else if (sa < 0) {
      if (L > 1) return false;
      if (L == 1) {
        if (cp < -x.tol2) return false;
        sum++;
      } else {
        sum--;
      }
    }
  }
  return sum >= s * b;
}

// Mixed rows of binaries with one private continuous column v.
bool private_cont_tight(const tr_ctx_t &x, const int *int_index, const double *lb,
                        const double *ub, int i, int s, double b) {
  const lpdata_t *lp = x.lp;
  const lmat_t *A = lp->arow;
  int v = -1, vpos = -1;
  for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
    const int c = lpd_decode(A->subs[p]);
    if (A->vals[p] == 0 || (x.col_count != nullptr && x.col_count[c] < 0)) continue;
    const bool bin = int_index[c] >= 0 && lb[c] == 0.0 && ub[c] == 1.0;
    if (bin) continue;
    if (v >= 0 || lpd_column(lp, c).len != 1 || int_index[c] >= 0) return false;
    v = c, vpos = p;
  }
  if (v < 0) return false;
  double r = b;
  int k = 0;
  const int stored = A->adjlist[i + 1] - A->adjlist[i];
  for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
    if (p == vpos) continue;
    const int c = lpd_decode(A->subs[p]);
    const double a = A->vals[p];
    const int L = x.down_locks[c];
    if (a == 0 || L == -1) continue;
    if (L == -2) return false;
    if (int_index[c] >= 0) k++;
    const double cp = x.cprime(c);
    const int n = x.len(c);
    if (L == 0 && cp < -x.tol2) return false;
    if (L == n && cp > x.tol2) return false;
    const double sa = s * a;
    if (sa > 0) {
      r -= a * lb[c];
      const int u = n - L;
      if (cp > x.tol2 || u > 1) return false;
      if (u < 1 && !(x.col_count != nullptr && x.col_count[c] == 1)) return false;
    } else if (sa < 0) {
      if (L != 1 || cp < -x.tol2) return false;
      r -= a * ub[c];
    }
  }
  if (k > 0) {
    const double ab = std::fabs(b);
    if (k != stored - 1 || !(lp->row_flags[i] & 0x01) ||
        !(std::fabs(std::trunc(ab + 0.5) - ab) < x.tol2))
      return false;
  }
  const double av = A->vals[vpos], cv = x.cprime(v);
  return (s * av > 0 && cv < x.tol2 && ub[v] >= r / av) ||
         (s * av < 0 && cv > -x.tol2 && r / av >= lb[v]);
}

}  // namespace

int lpdata_rowcla_eq(lpdata_t *lp, const unsigned char *row_class,
                     const std::uint16_t *col_class, int nint, double tol2,
                     const int *int_index, const int *int_list, int *ntight,
                     const int *col_count, const double *cost, const double *lb,
                     const double *ub, const double *rhs, int *down_locks) {
  *ntight = 0;
  const int n = lp->ncols;
  for (int c = 0; c < n; c++) {
    down_locks[c] = 0;
    if (lb[c] == ub[c] || (col_count != nullptr && col_count[c] < 1)) {
      down_locks[c] = -1;
      continue;
    }
    const int cc = col_class[c];
    if (cc == COLCLA_NONLINEAR || cc == COLCLA_EQONLY || cc == COLCLA_EQMIXED ||
        cc == COLCLA_GUBCROSS) {
      down_locks[c] = -2;
      continue;
    }
    if (cc == COLCLA_UPLOCKED) continue;
    const lpd_colview_t col = lpd_column(lp, c);
    if (cc == COLCLA_DOWNLOCKED) {
      down_locks[c] = col_count != nullptr && col_count[c] != 0 ? col_count[c] : col.len;
      continue;
    }
    int L = 0;
    for (int p = 0; p < col.len; p++) {
      const int r = col.row[p];
      const double a = col.val[p];
      if (r < 0 || a == 0 || skipped_row(lp, r)) continue;
      const int rt = lp->row_sense_code[r];
      if (rt == LPD_SENSE_FREE) continue;
      if (rt == LPD_SENSE_EQ || (lp->row_flags[r] & LPD_ROW_NL)) {
        L = -2;
        break;
      }
      if (a * rt < 0) L++;
    }
    down_locks[c] = L;
  }
  const tr_ctx_t x{lp, col_count, cost, down_locks, tol2};
  for (int i = 0; i < lp->nrows; i++) {
    lp->row_flags[i] &= ~ROWF_TIGHT;
    const int rt = lp->row_sense_code[i];
    const int cl = row_class[i];
    if (rt == LPD_SENSE_EQ || rt == LPD_SENSE_FREE || cl == ROWCLA_EMPTY || cl == ROWCLA_NLP)
      continue;
    const int s = rt == LPD_SENSE_GE ? -1 : 1;
    bool tight = false;
    if (cl == 1 || cl == 3 || cl == 4 || cl == 15 || cl == 22)
      tight = set_row_tight(x, i, s, rhs[i]);
    else if (cl == ROWCLA_MIXED || cl == ROWCLA_INTCONTS)
      tight = private_cont_tight(x, int_index, lb, ub, i, s, rhs[i]);
    if (tight) {
      lp->row_flags[i] |= ROWF_TIGHT;
      (*ntight)++;
    }
  }
  for (int q = 0; q < nint; q++) {
    const int c = int_list[q];
    if (col_count != nullptr && col_count[c] < 2) continue;
    const int cc = col_class[c];
    if (cc == COLCLA_NONLINEAR || cc == COLCLA_UPLOCKED || cc == COLCLA_DOWNLOCKED ||
        cc == COLCLA_EQONLY)
      continue;
    const lpd_colview_t col = lpd_column(lp, c);
    int nd = 0, nu = 0, rd = -1, ru = -1;
    bool eq = false;
    for (int p = 0; p < col.len && !eq; p++) {
      const int r = col.row[p];
      const double a = col.val[p];
      if (r < 0 || a == 0 || skipped_row(lp, r)) continue;
      const int rt = lp->row_sense_code[r];
      if (rt == LPD_SENSE_EQ) eq = true;
      else if (a * rt < 0) nd++, rd = r;
      else nu++, ru = r;
    }
    if (eq) continue;
    const double cp = cost[c] * lp->obj_sign;
    int row = -1;
    if (nd == 1 && (row_class[rd] == ROWCLA_GUB || row_class[rd] == ROWCLA_GUB_REV) && cp > tol2)
      row = rd;
    else if (nu == 1 && (row_class[ru] == ROWCLA_GUB || row_class[ru] == ROWCLA_GUB_REV) &&
             cp < -tol2)
      row = ru;
    if (row >= 0 && !(lp->row_flags[row] & ROWF_TIGHT)) {
      lp->row_flags[row] |= ROWF_TIGHT;
      (*ntight)++;
    }
  }
  return 0;
}
