// Column classification: lock counts per column, partner rows, switch
// pairs through SB rows, the class-12 pass, the row pass and the GUB pass.
#include "bnb/c/lpdata/colcla.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "bnb/c/lpdata/colview.h"
#include "bnb/c/lpdata/rowclass.h"

namespace {

struct cc_ctx_t {
  VXmodel *model;
  lpdata_t *lp;
  std::uint16_t *cls16;
  unsigned char *cls8;
  const unsigned char *row_class;
  const int *int_index, *col_mask;
  const double *lb, *ub, *cost, *rhs;
  int *work;
  bool full;
  int mark_nonzero_lb, mark_set_members;

  int get(int j) const { return cls16 != nullptr ? cls16[j] : cls8[j]; }
  void set(int j, int c) {
    if (cls16 != nullptr)
      cls16[j] = static_cast<std::uint16_t>(c);
    else
      cls8[j] = static_cast<unsigned char>(c);
  }
  bool masked(int j) const { return col_mask != nullptr && col_mask[j] < 0; }
  bool is_int(int j) const { return int_index[j] >= 0; }
  bool is_bin(int j) const { return is_int(j) && lb[j] == 0.0 && ub[j] == 1.0; }
  void flag(int j, int bit) {
    if (full && lp->col_flags != nullptr) lp->col_flags[j] |= bit;
  }
  int cflags(int j) const { return lp->col_flags != nullptr ? lp->col_flags[j] : 0; }
};

inline bool in(int c, std::initializer_list<int> set) {
  for (int v : set)
    if (c == v) return true;
  return false;
}

// First other column of row r with a nonzero coefficient (-1 none).
int first_other(const lpdata_t *lp, int r, int j, double *a_out) {
  const lmat_t *A = lp->arow;
  for (int p = A->adjlist[r]; p < A->adjlist[r + 1]; p++) {
    const int c = lpd_decode(A->subs[p]);
    if (c != j && A->vals[p] != 0) {
      *a_out = A->vals[p];
      return c;
    }
  }
  return -1;
}

// Switch pairs through SB rows: columns bounded from both sides by j.
void switch_pairs(cc_ctx_t &x, int j) {
  lpdata_t *lp = x.lp;
  int A[10], B[10], na = 0, nb = 0;
  const lpd_colview_t col = lpd_column(lp, j);
  for (int p = 0; p < col.len; p++) {
    const int r = col.row[p];
    const double aj = col.val[p];
    if (r < 0 || aj == 0) continue;
    const int s = lp->row_sense_code[r];
    if ((s != 1 && s != -1) || lp->row_class[r] != ROWCLA_SB) continue;
    double ao = 0;
    const int o = first_other(lp, r, j, &ao);
    if (o < 0) continue;
    const double lo = x.lb[o], uo = x.ub[o];
    if (lo == uo || lo <= -1e30 || (x.is_int(o) && uo - lo == 1)) continue;
    if (lp->zero_tol <= std::fabs(s * x.rhs[r] - lo * ao * s)) continue;
    const double t = s * aj;
    if (!(ao * s * t < 0)) continue;
    if (t > 0) {
      if (na < 10) A[na++] = o;
    } else if (nb < 10) {
      B[nb++] = o;
    }
  }
  for (int k = 0; k < nb && na > 0; k++) {
    const int o = B[k];
    for (int p = 0; p < na; p++)
      if (A[p] == o) {
        A[p] = A[--na];
        if (x.lb[o] == 0.0) {
          x.flag(o, COLF_SWITCHED);
          x.flag(j, COLF_SWITCH);
        } else if (x.mark_nonzero_lb) {
          x.flag(o, COLF_SET_MEMBER);
        }
        break;
      }
  }
}

void classify_column(cc_ctx_t &x, int j, int &n_both) {
  lpdata_t *lp = x.lp;
  const int ncols = lp->ncols;
  int *work = x.work;
  work[j] = -1;
  work[ncols + j] = -1;
  const double l = x.lb[j], u = x.ub[j];
  if (x.masked(j) || l == u) {
    x.set(j, COLCLA_FIXED);
    return;
  }
  const lpd_colview_t col = lpd_column(lp, j);
  if (x.cflags(j) & COLF_DIRMARK) {
    const bool up = col.len > 0 && col.row[0] >= 0 && (lp->row_flags[col.row[0]] & ROWF_DIR_UP);
    x.set(j, up ? COLCLA_SLACK_LE : COLCLA_SLACK_GE);
    return;
  }
  if (x.full && (x.cflags(j) & LPD_COL_NL)) {
    x.set(j, COLCLA_NONLINEAR);
    return;
  }
  int n = 0, nu = 0, nd = 0, mu = 0, md = 0, nu_sb = 0, nd_sb = 0, n_dis = 0, n_sb = 0, W = 0;
  int up_row = -1, dn_row = -1, eq_row = -1, eq_pos = -1, last_row = -1, last_pos = -1;
  for (int p = 0; p < col.len; p++) {
    const int r = col.row[p];
    const double a = col.val[p];
    if (r < 0 || a == 0) continue;
    const int s = lp->row_sense_code[r];
    const int c = x.row_class[r];
    if (s != LPD_SENSE_FREE &&
        (c == ROWCLA_GUB || c == ROWCLA_GUB_REV ||
         ((c == ROWCLA_PLANTLOC || c == ROWCLA_PLANTLOC_REV) && std::fabs(a) != 1.0))) {
      if (x.mark_set_members) x.flag(j, COLF_SET_MEMBER);
      if (lp->row_nterm[r] - std::abs(s) >= 3) {
        const double t = (c == ROWCLA_GUB_REV || s < 0) ? -a : a;
        W |= t < 0 ? 4 : 2;
      }
    }
    if (in(c, {ROWCLA_DISAGG, ROWCLA_DISAGG_EXACT, ROWCLA_DISAGG_WEAK})) n_dis++;
    if (c == ROWCLA_SB) n_sb++;
    if (c == ROWCLA_EMPTY || s == LPD_SENSE_FREE) continue;
    const int rf = lp->row_flags[r];
    bool up, dn;
    if (rf & (ROWF_DIR_DOWN | ROWF_DIR_UP)) {
      up = (a > 0 && (rf & ROWF_DIR_UP)) || (a < 0 && (rf & ROWF_DIR_DOWN));
      dn = !up;
      if (up) mu++;
      else md++;
    } else {
      up = a * s > 0;
      dn = a * s < 0;
    }
    const bool sb = lp->row_class[r] == ROWCLA_SB;
    if (up) {
      nu++, up_row = r;
      if (sb) nu_sb++;
    } else if (dn) {
      nd++, dn_row = r;
      if (sb) nd_sb++;
    } else {
      eq_row = r, eq_pos = p;
    }
    n++;
    last_row = r, last_pos = p;
  }
  // Partner row.
  if (n == nu + 1 || n == nd + 1) {
    int partner = -1;
    if (eq_row >= 0) {
      partner = eq_row;
      x.flag(j, COLF_EQ_PARTNER);
      const double a = col.val[eq_pos];
      if (x.full && lp->row_nlflags != nullptr)
        lp->row_nlflags[eq_row] |=
            ((nu > 0 && a < 0) || (nd > 0 && a > 0)) ? ROWNL_EQ_LE : ROWNL_EQ_GE;
    } else if (dn_row >= 0 && up_row >= 0 && nu == 1 && nd == 1) {
      const int cd = lp->row_class[dn_row], cu = lp->row_class[up_row];
      if (in(cd, {3, 4, 6, 15, 22}))
        partner = dn_row;
      else if (in(cu, {1, 3, 4, 6, 15, 22, 23}))
        partner = up_row;
      else if (cu == 16 || cu == 24 || cd == 23 || cd == 1 || cd == 2)
        partner = dn_row;
      else
        partner = up_row;
    } else if (dn_row >= 0 && n == nu + 1) {
      partner = dn_row;
    } else if (up_row >= 0 && n == nd + 1) {
      partner = up_row;
    }
    work[ncols + j] = partner;
  }
  if ((nu == 1 || nd == 1) && nu + nd == n) {
    x.flag(j, COLF_SINGLE_LOCK);
    if (mu == 1 || md == 1) x.flag(j, COLF_SINGLE_MARKED_LOCK);
  }
  int cls;
  if (n == 0) {
    cls = COLCLA_EMPTY;
  } else if (n == nu) {
    cls = COLCLA_UPLOCKED;
  } else if (n == nd) {
    cls = COLCLA_DOWNLOCKED;
  } else if (nu == 0 && nd == 0) {
    if (n == 1) {
      const double a = col.val[last_pos];
      if (l > -1e28 && u < 1e28)
        cls = COLCLA_EQSINGLE;
      else if ((u > 1e28 && a > 0) || (l < -1e28 && a < 0))
        cls = COLCLA_SLACK_LE;
      else
        cls = COLCLA_SLACK_GE;
    } else {
      cls = COLCLA_EQONLY;
    }
  } else if (nu + nd != n) {
    cls = COLCLA_EQMIXED;
  } else if (nd_sb == 1 && n == nu + nd_sb) {
    cls = COLCLA_UP_SBDOWN;
  } else if (nu_sb == 1 && n == nd + nu_sb) {
    cls = COLCLA_DOWN_SBUP;
  } else {
    cls = COLCLA_BOTHLOCKED;
    n_both++;
  }
  x.set(j, cls);
  if (x.full && cls == COLCLA_DOWNLOCKED && n == 1) {
    // Single-row switch: binary j with a positive cost switches o.
    const int r = last_row;
    const int s = lp->row_sense_code[r];
    if (x.model != nullptr && n_sb == 1 && x.is_bin(j) && lp->row_class[r] == ROWCLA_SB &&
        (s == 1 || s == -1) && x.cost[j] * lp->obj_sign > lp->zero_tol &&
        lp->zero_tol >= std::fabs(x.rhs[r])) {
      double ao = 0;
      const int o = first_other(lp, r, j, &ao);
      if (o >= 0 && x.is_int(o) && x.lb[o] == 0.0 && ao * s > 0) {
        x.flag(o, COLF_SWITCHED);
        x.flag(j, COLF_SWITCH);
      }
    }
  } else if (x.full && n_sb > 0 && n_dis + n_sb != 1 && x.is_bin(j) && cls != COLCLA_UPLOCKED &&
             cls != COLCLA_DOWNLOCKED) {
    switch_pairs(x, j);
  }
  if (W == 6) {
    x.flag(j, COLF_GUBCROSS);
    if (cls == COLCLA_EQONLY || cls == COLCLA_BOTHLOCKED || cls == COLCLA_EQMIXED)
      x.set(j, COLCLA_GUBCROSS);
  }
}

// Integer columns whose down-locks all lie in switch rows of locked columns.
void class12_pass(cc_ctx_t &x) {
  lpdata_t *lp = x.lp;
  const lmat_t *A = lp->arow;
  for (int m = 0; m < lp->ncols; m++) {
    if (x.masked(m) || x.lb[m] == x.ub[m] || !x.is_int(m)) continue;
    const int cm = x.get(m);
    if (cm != COLCLA_BOTHLOCKED && cm != COLCLA_UP_SBDOWN && cm != COLCLA_DOWN_SBUP) continue;
    int good = 0, bad = 0;
    const lpd_colview_t col = lpd_column(lp, m);
    for (int p = 0; p < col.len && !(good > 0 && bad > 0); p++) {
      const int r = col.row[p];
      const double a = col.val[p];
      if (r < 0 || a == 0) continue;
      const int s = lp->row_sense_code[r];
      if (x.row_class[r] == ROWCLA_EMPTY || s == LPD_SENSE_FREE) continue;
      if (a * s > 0) {
        good++;
      } else if (a * s < 0) {
        bool ok = in(x.row_class[r], {7, 12, 19, 20, 27});
        for (int q = A->adjlist[r]; ok && q < A->adjlist[r + 1]; q++) {
          const int c = lpd_decode(A->subs[q]);
          if (c != m && x.get(c) != COLCLA_UPLOCKED && x.get(c) != COLCLA_DOWNLOCKED) ok = false;
        }
        if (ok) good++;
        else bad++;
      }
    }
    if (good > 0 && bad == 0) x.set(m, COLCLA_SBLINKED);
  }
}

void row_pass(cc_ctx_t &x) {
  lpdata_t *lp = x.lp;
  const lmat_t *A = lp->arow;
  const int ncols = lp->ncols;
  for (int r = 0; r < lp->nrows; r++) {
    if (lp->row_flags[r] & (LPD_ROW_NOUPD | LPD_ROW_NL)) continue;
    bool all = true;
    int special = 0;
    for (int p = A->adjlist[r]; p < A->adjlist[r + 1] && all; p++) {
      if (A->vals[p] == 0) continue;
      const int c = lpd_decode(A->subs[p]);
      const int cc = x.get(c);
      if (x.work[ncols + c] == r || lpd_column(lp, c).len <= 1)
        special++;
      else if (cc != COLCLA_UPLOCKED && cc != COLCLA_DOWNLOCKED)
        all = false;
    }
    if (all && special > 0) lp->row_flags[r] |= ROWF_PARTNERED;
  }
}

// Binaries determined by one covering row and two-column set rows.
void gub_pass(cc_ctx_t &x) {
  lpdata_t *lp = x.lp;
  const lmat_t *A = lp->arow;
  int *work = x.work;
  for (int j = 0; j < lp->ncols; j++) {
    if (!x.is_bin(j)) continue;
    const lpd_colview_t col = lpd_column(lp, j);
    int g_up = 0, g_dn = 0, c_up = 0, c_dn = 0, r_up = -1, r_dn = -1;
    for (int p = 0; p < col.len; p++) {
      const int r = col.row[p];
      const double a = col.val[p];
      if (r < 0 || a == 0) continue;
      const int s = lp->row_sense_code[r], c = x.row_class[r];
      if (c == ROWCLA_EMPTY || s == 0 || s == LPD_SENSE_FREE) continue;
      if ((c == ROWCLA_GUB || c == ROWCLA_GUB_REV) && lp->row_nterm[r] == 3) {
        if (a * s > 0) g_up++;
        else if (a * s < 0) g_dn++;
      } else if (c == ROWCLA_GLB || c == ROWCLA_GLB_REV) {
        if (a * s > 0) c_up++, r_up = r;
        else if (a * s < 0) c_dn++, r_dn = r;
      }
    }
    int R, dir;
    if (g_up >= 2 && c_dn == 1) {
      R = r_dn, dir = 1;
    } else if (g_dn >= 2 && c_up == 1) {
      R = r_up, dir = -1;
    } else {
      continue;
    }
    const int sR = lp->row_sense_code[R];
    int k = 0;
    for (int p = A->adjlist[R]; p < A->adjlist[R + 1]; p++) {
      const int c = lpd_decode(A->subs[p]);
      const double v = A->vals[p];
      if (c == j || v == 0 || x.masked(c)) continue;
      if (std::abs(work[c]) > 1) break;
      work[c] = v * sR > 0 ? 1 : -1;
      k++;
    }
    int matches = 0;
    for (int p = 0; p < col.len; p++) {
      const int r = col.row[p];
      const double a = col.val[p];
      if (r < 0 || a == 0) continue;
      const int s = lp->row_sense_code[r], c = x.row_class[r];
      if ((c != ROWCLA_GUB && c != ROWCLA_GUB_REV) || (s != 1 && s != -1) ||
          lp->row_nterm[r] != 3 || !(dir > 0 ? a * s > 0 : a * s < 0))
        continue;
      for (int q = A->adjlist[r]; q < A->adjlist[r + 1]; q++) {
        const int o = lpd_decode(A->subs[q]);
        const double ao = A->vals[q];
        if (o == j || ao == 0 || x.masked(o) || std::abs(work[o]) != 1) continue;
        if (ao * s * work[o] < 0) {
          work[o] *= 2;
          matches++;
        }
        break;
      }
    }
    for (int p = A->adjlist[R]; p < A->adjlist[R + 1]; p++) {
      const int c = lpd_decode(A->subs[p]);
      if (c != j && work[c] >= -2 && work[c] <= 2) work[c] = 0;
    }
    if (matches == k) {
      work[j] = 3;
      x.flag(j, COLF_GUB_DEFINED);
    }
  }
}

int run(cc_ctx_t &x) {
  lpdata_t *lp = x.lp;
  const VXmodel *m = x.model;
  if (x.lb == nullptr && m != nullptr) x.lb = m->lower, x.ub = m->upper;
  if (x.cost == nullptr && m != nullptr) x.cost = m->obj_coef;
  if (x.rhs == nullptr && m != nullptr) x.rhs = m->rhs;
  if (x.full) {
    if (lp->col_flags != nullptr)
      for (int j = 0; j < lp->ncols; j++)
        lp->col_flags[j] &= ~(COLF_EQ_PARTNER | COLF_SWITCHED | COLF_SWITCH | COLF_ROOTCHECK);
    for (int r = 0; r < lp->nrows; r++) {
      lp->row_flags[r] &= ~ROWF_PARTNERED;
      if (lp->row_nlflags != nullptr) lp->row_nlflags[r] &= ~(ROWNL_EQ_LE | ROWNL_EQ_GE);
    }
  }
  int n_both = 0;
  for (int j = 0; j < lp->ncols; j++) classify_column(x, j, n_both);
  if (n_both > 0) class12_pass(x);
  if (x.full && lp->nrows > 0) row_pass(x);
  for (int j = 0; j < lp->ncols; j++) x.work[j] = 0;
  if (x.full) gub_pass(x);
  return 0;
}

}  // namespace

int lpdata_colcla(VXmodel *model, lpdata_t *lp, std::uint16_t *col_class,
                  const unsigned char *row_class, const int *int_index, const int *col_mask,
                  const double *lb, const double *ub, const double *cost, const double *rhs,
                  int *work, int mark_nonzero_lb, int mark_set_members) {
  if (lp == nullptr || col_class == nullptr || row_class == nullptr || int_index == nullptr ||
      work == nullptr || lp->arow == nullptr)
    return 0;
  cc_ctx_t x{model, lp,   col_class, nullptr, row_class, int_index, col_mask, lb,
             ub,    cost, rhs,       work,    true,      mark_nonzero_lb, mark_set_members};
  return run(x);
}

int lpdata_colcla_no_nlp(VXmodel *model, lpdata_t *lp, unsigned char *col_class,
                         const unsigned char *row_class, const int *int_index,
                         const int *col_mask, const double *lb, const double *ub,
                         const double *cost, const double *rhs, int *work) {
  if (lp == nullptr || col_class == nullptr || row_class == nullptr || int_index == nullptr ||
      work == nullptr || lp->arow == nullptr)
    return 0;
  cc_ctx_t x{model, lp, nullptr, col_class, row_class, int_index, col_mask, lb, ub, cost, rhs,
             work,  false, 0,    0};
  return run(x);
}
