// Branching priorities from equality rows.
#include "bnb/c/lpdata/priority.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "bnb/c/ipdata.h"
#include "bnb/c/lpdata/colcla.h"
#include "bnb/c/lpdata/colview.h"

namespace {

bool in_set(int c, std::initializer_list<int> s) { return std::find(s.begin(), s.end(), c) != s.end(); }

double int_range(const ipdata_t *ip, int j) {
  const int k = j < ip->colmap_size ? ip->colmap[j] : -1;
  return k >= 0 ? static_cast<double>(ip->int_ub[k]) - ip->int_lb[k] : 0.0;
}

}  // namespace

void lpdata_set_varpriority_eq(lpdata_t *lp, const ipdata_t *ip, const double *lb,
                               const double *ub, VXmodel *model, const unsigned char *row_class,
                               int *prio, const double *x) {
  if (prio == nullptr || lp->ncols == 0) return;
  const int b = *std::min_element(prio, prio + lp->ncols);
  const double *cost = model != nullptr ? model->obj_coef : nullptr;
  auto cs = [&](int c) { return (cost != nullptr ? cost[c] : 0.0) * lp->obj_sign; };
  auto len = [&](int c) { return lpd_column(lp, c).len; };
  const lmat_t *A = lp->arow;
  for (int i = 0; i < lp->nrows; i++) {
    const int fl = lp->row_flags[i];
    if (!(lp->row_sense_code[i] == 0 || (fl & ROWF_TIGHT)) || (fl & ROWF_VUB_SETUP)) continue;
    const int cl = row_class[i];
    if (!in_set(cl, {1, 2, 3, 5, 6, 15, 23, 25, 26, 28, 36})) continue;
    const bool plant = cl == 6 || cl == 23 || cl == 26;
    int n = 0, nb = 0, nb1 = 0, nneg = 0, no = 0;
    bool have_o = false;
    int o = 0;
    int H = -1, u = lp->nrows + 1;
    double D = 0, E = 1, F = 0;
    for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
      const int c = lpd_decode(A->subs[p]);
      const double a = A->vals[p];
      if (lb[c] == ub[c] || (plant && std::fabs(a) > 1.5)) continue;
      const int pc = prio[c];
      n++;
      if (pc == b) nb++;
      else if (pc == b - 1) nb1++;
      if (pc < 0 && pc != b - 1) nneg++;
      if (pc != b && pc != b - 1) {
        if (!have_o) have_o = true, o = pc;
        if (pc == o) no++;
      }
      const double O = std::fabs(cs(c));
      const int P = len(c);
      const double Q = int_range(ip, c);
      const bool unit = std::fabs(a) == 1.0;
      if (x == nullptr) {
        if ((P < u || (P == u && O > std::fabs(D))) && pc != b - 1 && unit && Q == F) {
          H = c, D = O, u = P;
        } else if (Q > F) {
          H = c, D = O, u = P, F = Q;
        }
      } else {
        double S = x[c];
        if (cl == 3 || cl == 15) {
          const double a2 = cl == 15 ? -a : a;
          if (a2 < 0) S = 1 - x[c];
        } else if (S > 0.5) {
          S = 1 - x[c];
        }
        const bool qualifies =
            (S < E && P < u) || (std::fabs(S - E) < 1e-4 && (O > D || (O == D && P < u)));
        if (qualifies && S > 1e-5 && pc != b - 1 && unit && Q == F) {
          H = c, D = O, E = S, u = P;
        } else if (Q > F) {
          H = c, D = O, E = S, u = P, F = Q;
        }
      }
    }
    if (no > 0 && no + nb + nb1 == n && nneg == 0) {
      for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
        const int c = lpd_decode(A->subs[p]);
        if (lb[c] == ub[c] || (plant && std::fabs(A->vals[p]) > 1.5)) continue;
        if (prio[c] == b) prio[c] = o;
      }
      if (H >= 0) prio[H] = b - 1;
    } else if (nneg == 0 && nb + nb1 == n && H >= 0) {
      prio[H] = b - 1;
    }
  }
  for (int i = 0; i < lp->nrows; i++) {
    if (lp->row_sense_code[i] == 0 || (lp->row_flags[i] & ROWF_TIGHT)) continue;
    const int cl = row_class[i];
    if (cl != 25 && cl != 28 && cl != 36) continue;
    int k = 0, m = 0, v = 0, bcol = -1, t = -1, e = lp->nrows + 1;
    bool have_o = false, stop = false;
    int o = 0;
    double h = 1, g = 0;
    for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
      const int c = lpd_decode(A->subs[p]);
      if (lb[c] == ub[c]) continue;
      if (prio[c] == b - 1) {
        stop = true;
        break;
      }
      if (lp->col_class[c] != COLCLA_UPLOCKED && lp->col_class[c] != COLCLA_DOWNLOCKED) continue;
      k++;
      const int pc = prio[c];
      if (pc == b) {
        m++, bcol = c;
      } else {
        if (!have_o) have_o = true, o = pc;
        if (pc == o) v++;
      }
      if (std::fabs(A->vals[p]) != 1.0) continue;
      const double gc = cs(c);
      const int P = len(c);
      if (x == nullptr) {
        if (P < e || (P == e && std::fabs(gc) > std::fabs(g))) t = c, g = gc, e = P;
      } else {
        const double K = x[c] > 0.5 ? 1 - x[c] : x[c];
        if (K < h || (K == h && gc > g) || (K == h && gc == g && P < e))
          t = c, h = K, g = gc, e = P;
      }
    }
    if (stop || t < 0) continue;
    if (!((m <= 1 && k == m + v) || k == m || k == v)) continue;
    const int tk = t < ip->colmap_size ? ip->colmap[t] : -1;
    if (len(t) > 2 || tk < 0 || int_range(ip, t) < 2) continue;
    if (m == 1 && v > 0 && bcol >= 0) prio[bcol] = o;
    prio[t] = b - 1;
  }
}
