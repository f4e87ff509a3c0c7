// Semicontinuous-pair list and integer switch values.
#include "bnb/c/lpdata/sclist.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "bnb/c/ipdata.h"
#include "bnb/c/lpdata/colcla.h"
#include "bnb/c/lpdata/colview.h"
#include "bnb/c/lpdata/rowclass.h"

namespace {

inline bool is_int(const ipdata_t *ip, int j) {
  return j < ip->colmap_size && ip->colmap[j] >= 0;
}

bool append(lpdata_t *lp, sclist_t *sc, int y, int x, int row_lo, int row_up, double ratio,
            int *in_list) {
  if (sc->count == sc->capacity) {
    const int cap = sc->capacity + 1000;
    void *p = std::realloc(sc->items, sizeof(sc_pair_t) * static_cast<size_t>(cap));
    if (p == nullptr) return false;
    sc->items = static_cast<sc_pair_t *>(p);
    sc->capacity = cap;
  }
  sc->items[sc->count] = {y, x, row_lo, row_up, ratio};
  sc->count++;
  lp->col_flags[x] |= COLF_SWITCHED;
  in_list[x] = 1;
  sc->col_entry[y] = sc->col_entry[x] = sc->count;
  return true;
}

}  // namespace

int lpdata_setup_SClist(VXmodel *model, lpdata_t *lp, const ipdata_t *ip, const double *lb,
                        const double *ub, const double *rhs, sclist_t *sc, int *in_list,
                        const int *col_count) {
  const int n = lp->ncols;
  sc->count = 0;
  if (lp->col_flags == nullptr) return 0;
  if (rhs == nullptr && model != nullptr) rhs = model->rhs;
  if (rhs == nullptr) return 0;
  int ncand = 0;
  for (int j = 0; j < n; j++) {
    in_list[j] = 0;
    if ((lp->col_flags[j] & COLF_SWITCHED) && lb[j] == 0.0 &&
        (col_count == nullptr || col_count[j] >= 0) && (!is_int(ip, j) || ub[j] != 1.0))
      ncand++;
  }
  for (int r = 0; r < lp->nrows; r++) lp->row_flags[r] &= ~ROWF_SC_LINK;
  if (ncand == 0) return 0;
  const int cols = n + (lp->maxextracols - lp->nextracols);
  if (sc->col_entry == nullptr) {
    sc->col_entry = static_cast<int *>(std::calloc(static_cast<size_t>(cols) + 1, sizeof(int)));
    if (sc->col_entry == nullptr) return 0;
  } else {
    std::memset(sc->col_entry, 0, sizeof(int) * static_cast<size_t>(cols));
  }
  if (sc->capacity < ncand) {
    std::free(sc->items);
    sc->items = static_cast<sc_pair_t *>(std::calloc(static_cast<size_t>(ncand), sizeof(sc_pair_t)));
    sc->capacity = sc->items != nullptr ? ncand : 0;
    if (sc->items == nullptr) return 0;
  }
  const lmat_t *A = lp->arow;
  for (int k = 0; k < ip->nint; k++) {
    const int y = ip->intlist[k];
    if (!(lp->col_flags[y] & COLF_SWITCH) || lb[y] != 0.0 || ub[y] != 1.0) continue;
    if (col_count != nullptr && col_count[y] < 1) continue;
    const lpd_colview_t col = lpd_column(lp, y);
    const bool single = (col_count != nullptr ? col_count[y] : col.len) == 1;
    int Ac[10], Ar[10], Bc[10], Br[10], na = 0, nb = 0;
    double Aq[10];
    for (int p = 0; p < col.len; p++) {
      const int r = col.row[p];
      const double ay = col.val[p];
      if (r < 0 || ay == 0) continue;
      const int s = lp->row_sense_code[r];
      if ((s != 1 && s != -1) || lp->row_class[r] != ROWCLA_SB) continue;
      int x = -1;
      double ax = 0;
      for (int q = A->adjlist[r]; q < A->adjlist[r + 1]; q++) {
        const int c = lpd_decode(A->subs[q]);
        if (c == y || A->vals[q] == 0 || (col_count != nullptr && col_count[c] < 0)) continue;
        x = c, ax = A->vals[q];
        break;
      }
      if (x < 0 || lb[x] == ub[x] || lb[x] != 0.0 || in_list[x] != 0 ||
          (is_int(ip, x) && ub[x] == 1.0) || !(lp->zero_tol > std::fabs(rhs[r])))
        continue;
      const double w = ay * s;
      if (!(ax * s * w < 0)) continue;
      if (w > 0) {
        if (na < 10) Ac[na] = x, Ar[na] = r, Aq[na] = -w / (ax * s), na++;
      } else if (nb < 10) {
        Bc[nb] = x, Br[nb] = r, nb++;
      }
    }
    if (model != nullptr && nb == 1 && single) {
      const int x = Bc[0];
      const double cy = model->obj_coef != nullptr ? model->obj_coef[y] : 0.0;
      if (is_int(ip, x) && cy * lp->obj_sign > lp->zero_tol && lb[x] == 0.0) {
        if (in_list[x] == 0 && !append(lp, sc, y, x, -1, -1, 1.0, in_list)) return sc->count;
        continue;
      }
    }
    for (int b = 0; b < nb && na > 0; b++) {
      const int x = Bc[b];
      for (int p = 0; p < na; p++) {
        if (Ac[p] != x) continue;
        const int row_lo = Ar[p];
        const double ratio = Aq[p];
        na--;
        Ac[p] = Ac[na], Ar[p] = Ar[na], Aq[p] = Aq[na];
        if (in_list[x] == 0) {
          if (!append(lp, sc, y, x, row_lo, Br[b], ratio, in_list)) return sc->count;
          lp->row_flags[row_lo] |= ROWF_SC_LINK;
          lp->row_flags[Br[b]] |= ROWF_SC_LINK;
        }
        break;
      }
    }
  }
  return sc->count;
}

int lpdata_check_SClist_i(int i, lpdata_t *lp, const ipdata_t *ip, const double *lb,
                          const double *ub, const double *rhs, sclist_t *sc,
                          const int *col_count) {
  if (i < 0 || i >= sc->count) return 0;
  sc_pair_t &e = sc->items[i];
  const int y = e.bin_col, x = e.sc_col;
  if (col_count != nullptr && (col_count[y] <= 1 || col_count[x] <= 1)) return 0;
  if (e.row_lo < 0 || e.row_lo >= lp->nrows || e.row_up < 0 || e.row_up >= lp->nrows) return 0;
  if (!is_int(ip, y) || lb[y] != 0.0 || ub[y] != 1.0) return 0;
  if (!(lb[x] == 0.0 && ub[x] > 0.0) || (is_int(ip, x) && ub[x] == 1.0)) return 0;
  if (rhs == nullptr && lp->model != nullptr) rhs = lp->model->rhs;
  const lmat_t *A = lp->arow;
  double ay_lo = 0, ax_lo = 0;
  for (int r : {e.row_up, e.row_lo}) {
    const int s = lp->row_sense_code[r];
    if ((lp->row_flags[r] & LPD_ROW_NOUPD) || (s != 1 && s != -1) || lp->row_nterm[r] != 3 ||
        rhs == nullptr || std::fabs(rhs[r]) > lp->zero_tol)
      return 0;
    double ay = 0, ax = 0;
    for (int q = A->adjlist[r]; q < A->adjlist[r + 1]; q++) {
      const int c = lpd_decode(A->subs[q]);
      if (col_count != nullptr && col_count[c] < 0) continue;
      if (c == y && ay == 0) ay = A->vals[q];
      if (c == x && ax == 0) ax = A->vals[q];
    }
    if (ay == 0 || ax == 0) return 0;
    if (r == e.row_up) {
      if (ay * s > 0 || ax * s < 0) return 0;
    } else {
      if (ay * s < 0 || ax * s > 0) return 0;
      ay_lo = ay, ax_lo = ax;
    }
  }
  e.ratio = -ay_lo / ax_lo;
  return 1;
}

void lpdata_delete_SClist(sclist_t *sc) {
  if (sc == nullptr) return;
  if (sc->capacity != 0) std::free(sc->items);
  std::free(sc->col_entry);
  sc->items = nullptr;
  sc->col_entry = nullptr;
  sc->count = sc->capacity = 0;
}

int lpdata_int_SC_lj(lpdata_t *lp, const ipdata_t *ip, const double *rhs, const sclist_t *sc,
                     int *sc_lb, int *sc_ub, double tol, int *row_marks, const int *col_count) {
  if (ip->nint == 0) return 0;
  for (int k = 0; k < ip->nint; k++) {
    sc_lb[k] = ip->int_lb[k];
    if (sc_ub != nullptr) sc_ub[k] = ip->int_ub[k];
  }
  if (lp->nrows <= 0) return 0;
  for (int r = 0; r < lp->nrows; r++) row_marks[r] = 0;
  const double eps = std::fmax(1e-5, tol);
  const lmat_t *A = lp->arow;
  bool changed = false;
  struct side_t {
    int n = 0, nbin = 0, nl = 0, nu = 0;
    double L = 0, U = 0, amin = HUGE_VAL, amax = 0;
  };
  for (int g = 0; g < lp->nrows; g++) {
    if (lp->row_sense_code[g] != 0 || (lp->row_flags[g] & (LPD_ROW_NOUPD | LPD_ROW_NL))) continue;
    if (lp->row_class[g] != ROWCLA_GKNAP && lp->row_class[g] != ROWCLA_GKNAP_INT) continue;
    side_t sd[2];  // 0 positive, 1 negative coefficients
    double R = rhs[g];
    bool skip = false;
    for (int p = A->adjlist[g]; p < A->adjlist[g + 1]; p++) {
      const int j = lpd_decode(A->subs[p]);
      const int k = j < ip->colmap_size ? ip->colmap[j] : -1;
      if (k < 0) {
        skip = true;
        break;
      }
      const double a = A->vals[p];
      if (a == 0 || (col_count != nullptr && col_count[j] < 0)) continue;
      const int l = ip->int_lb[k], u = ip->int_ub[k];
      if (l == u) {
        R -= a * l;
        continue;
      }
      side_t &s = sd[a > 0 ? 0 : 1];
      const double aa = std::fabs(a);
      s.n++;
      if (l == 0 && u == 1) s.nbin++;
      if (l >= -2147483645) s.L += aa * l, s.nl++;
      if (u < 2147483645) s.U += aa * u, s.nu++;
      s.amin = std::fmin(s.amin, aa);
      s.amax = std::fmax(s.amax, aa);
    }
    if (skip || sd[0].n == 0 || sd[1].n == 0 || sd[0].nl != sd[0].n || sd[1].nl != sd[1].n)
      continue;
    if (std::fabs(sd[1].L + R - sd[0].L) > lp->zero_tol) continue;
    for (int side = 0; side < 2; side++) {
      const side_t &me = sd[side], &other = sd[1 - side];
      if (me.nbin == me.n || me.nu != me.n) continue;
      int raised = 0;
      for (int p = A->adjlist[g]; p < A->adjlist[g + 1]; p++) {
        const int j = lpd_decode(A->subs[p]);
        const double a = A->vals[p];
        if (a == 0 || (side == 0 ? a < 0 : a > 0) ||
            (col_count != nullptr && col_count[j] < 0))
          continue;
        const int k = ip->colmap[j];
        const double l = ip->int_lb[k], u = ip->int_ub[k];
        if (l == u || !(l < u - 1)) continue;
        const double aa = std::fabs(a);
        const double X = other.amin - (me.U - aa * u) + (me.L - aa * l);
        double c = X / aa - eps;
        if (std::fabs(c) < 4503599627370496.0) c = std::ceil(c);
        const double nn = std::trunc(c + eps);
        if (nn >= 1) {
          raised++;
          const int v = static_cast<int>(l + nn);
          if (v > sc_lb[k]) sc_lb[k] = v, changed = true;
        }
        if (sc_ub != nullptr) {
          const double Y = side == 0 ? (other.amax + other.L + R - (me.L - aa * l)) / aa - l
                                     : (other.L + other.amax - R - (me.L - aa * l)) / aa - l;
          double t = std::trunc(Y + 0.5);
          if (Y - eps > t) t += 1;
          t += l;
          if (t < sc_ub[k]) sc_ub[k] = static_cast<int>(t), changed = true;
        }
      }
      if (raised == me.n) row_marks[g] |= side == 0 ? 2 : 4;
    }
  }
  if (!changed) return 0;
  if (sc != nullptr)
    for (int e = 0; e < sc->count; e++) {
      const int x = sc->items[e].sc_col;
      const int k = x < ip->colmap_size ? ip->colmap[x] : -1;
      if (k >= 0 && static_cast<int>(sc->items[e].ratio) > sc_lb[k])
        sc_lb[k] = static_cast<int>(sc->items[e].ratio);
    }
  return 1;
}
