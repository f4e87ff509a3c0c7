// LP presolve: element store, removal steps, primal bound tightening, the
// dual pass and the output of the reduced LP with its postsolve record.
#include "clib/simplex/lp_presolve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

enum { RT_L = 1, RT_E = 0, RT_G = -1, RT_N = -2 };

// Spare elements kept for fill-in.
const int kSpare = 10000;

struct Prep {
  const prep_options_t *opt = nullptr;
  int m = 0, n = 0;
  double inf = 1e30;
  // Element store.
  std::vector<double> ev;
  std::vector<int> er, ec, enr, enc;
  std::vector<int> rhead, chead;
  int free_head = -1;
  int nspare = 0;
  // Rows.
  std::vector<int> rcnt, rtype;
  std::vector<double> rhs, maxact, minact;
  std::vector<int> ninfmax, ninfmin;
  // Columns.
  std::vector<int> ccnt;
  std::vector<double> lo, up, cost;
  std::vector<double> lo0, up0;  // bounds of the input
  std::vector<int> kind;         // bound kind: bit 1 lower infinite, bit 2 upper infinite
  double objconst = 0.0;
  // Substitution records.
  std::vector<int> recstart{0}, recind;
  std::vector<double> recval;
  int proof = PREP_PROOF_NONE;

  bool lo_inf(int j) const { return lo[j] <= -inf; }
  bool up_inf(int j) const { return up[j] >= inf; }

  void add_record(int j, double value) {
    recind.push_back(j);
    recval.push_back(value);
    recstart.push_back(static_cast<int>(recind.size()));
  }

  void build(const prep_lp_t *lp) {
    m = lp->m;
    n = lp->n;
    const int nnz = lp->colstart[n];
    ev.reserve(nnz + kSpare);
    rhead.assign(m, -1);
    chead.assign(n, -1);
    rcnt.assign(m, 0);
    ccnt.assign(n, 0);
    rtype.assign(lp->rowtype, lp->rowtype + m);
    rhs.assign(lp->rhs, lp->rhs + m);
    lo.assign(lp->lower, lp->lower + n);
    up.assign(lp->upper, lp->upper + n);
    lo0 = lo;
    up0 = up;
    kind.assign(n, 0);
    cost.assign(lp->cost, lp->cost + n);
    objconst = lp->objconst;
    for (int j = 0; j < n; j++) {
      for (int k = lp->colstart[j]; k < lp->colstart[j + 1]; k++) {
        const int i = lp->rowind[k];
        const double a = lp->val[k];
        if (a == 0.0 || i < 0 || i >= m) continue;
        const int e = static_cast<int>(ev.size());
        ev.push_back(a);
        er.push_back(i);
        ec.push_back(j);
        enr.push_back(rhead[i]);
        enc.push_back(chead[j]);
        rhead[i] = e;
        chead[j] = e;
        rcnt[i]++;
        ccnt[j]++;
      }
    }
    // Spare chain for fill-in.
    const int base = static_cast<int>(ev.size());
    ev.resize(base + kSpare, 0.0);
    er.resize(base + kSpare, -1);
    ec.resize(base + kSpare, -1);
    enr.resize(base + kSpare, -1);
    enc.resize(base + kSpare, -1);
    for (int e = base; e < base + kSpare; e++) enc[e] = e + 1 < base + kSpare ? e + 1 : -1;
    free_head = base;
    nspare = kSpare;
    maxact.assign(m, 0.0);
    minact.assign(m, 0.0);
    ninfmax.assign(m, 0);
    ninfmin.assign(m, 0);
  }

  // 'G' rows become 'L' rows by negation.
  void normalize() {
    for (int i = 0; i < m; i++) {
      if (rtype[i] != RT_G) continue;
      rtype[i] = RT_L;
      rhs[i] = -rhs[i];
      for (int e = rhead[i]; e >= 0; e = enr[e]) ev[e] = -ev[e];
    }
  }

  // Removes active columns without elements at the value an optimum takes.
  int rcempty() {
    for (int j = 0; j < n; j++) {
      if (ccnt[j] != 0) continue;
      double v;
      if (cost[j] > opt->opttol) {
        if (lo_inf(j)) return fail_inforunb(j);
        v = lo[j];
      } else if (cost[j] < -opt->opttol) {
        if (up_inf(j)) return fail_inforunb(j);
        v = up[j];
      } else if (!lo_inf(j)) {
        v = lo[j];
      } else if (!up_inf(j)) {
        v = std::min(0.0, up[j]);
      } else {
        v = 0.0;
      }
      objconst += v * cost[j];
      add_record(j, v);
      ccnt[j] = PREP_COL_EMPTY;
    }
    return 0;
  }

  int fail_inforunb(int j) {
    proof = PREP_PROOF_INFORUNB;
    return ~j;
  }
  int fail_col(int j) {
    proof = PREP_PROOF_INFEASIBLE;
    return ~j;
  }
  int fail_row(int i) {
    proof = PREP_PROOF_INFEASIBLE;
    return i + 1;
  }

  void comprmax() {
    for (int i = 0; i < m; i++) {
      maxact[i] = minact[i] = -rhs[i];
      ninfmax[i] = ninfmin[i] = 0;
      if (rcnt[i] < 0) continue;
      for (int e = rhead[i]; e >= 0; e = enr[e]) {
        const int j = ec[e];
        if (j < 0) continue;
        const double a = ev[e];
        if (a > 0) {
          if (up_inf(j)) ninfmax[i]++; else maxact[i] += a * up[j];
          if (lo_inf(j)) ninfmin[i]++; else minact[i] += a * lo[j];
        } else {
          if (lo_inf(j)) ninfmax[i]++; else maxact[i] += a * lo[j];
          if (up_inf(j)) ninfmin[i]++; else minact[i] += a * up[j];
        }
      }
    }
  }

  // Bound candidate from one element (see the tightening loop).
  static void tbound(int count, double a, double act, double l, double u, double inf, double *nl,
                     double *nu) {
    if (a > 0) {
      if (count == 0 && l > -inf) *nu = l - act / a;
      else if (count == 1 && l <= -inf) *nu = -act / a;
    } else if (a < 0) {
      if (count == 0 && u < inf) *nl = u - act / a;
      else if (count == 1 && u >= inf) *nl = -act / a;
    }
  }

  // Applies a new bound of column j and updates its rows' activities.
  void apply_bound(int j, bool lower, double nb, std::vector<char> &queued, std::vector<int> &) {
    const double old = lower ? lo[j] : up[j];
    const bool was_inf = lower ? lo_inf(j) : up_inf(j);
    for (int e = chead[j]; e >= 0; e = enc[e]) {
      if (ec[e] < 0) continue;
      const int i = er[e];
      if (rcnt[i] < 0) continue;
      const double a = ev[e];
      // Lower bound: a > 0 feeds the minimum, a < 0 the maximum.
      const bool to_min = lower ? a > 0 : a < 0;
      double &act = to_min ? minact[i] : maxact[i];
      int &cnt = to_min ? ninfmin[i] : ninfmax[i];
      if (was_inf) {
        cnt--;
        act += a * nb;
      } else {
        act += a * (nb - old);
      }
      if (rtype[i] != RT_N) queued[i] = 1;
    }
    if (lower) lo[j] = nb; else up[j] = nb;
  }

  int bndtitan() {
    const double ft = opt->feastol;
    std::vector<char> queued(m, 0);
    std::vector<int> unused;
    int nq = 0;
    for (int i = 0; i < m; i++)
      if (rcnt[i] >= 0) queued[i] = 1, nq++;
    if (nq == 0) return 0;
    int wraps = 0;
    for (int i = 0;; i++) {
      if (i == m) {
        i = 0;
        if (++wraps >= 10) break;
        bool any = false;
        for (int k = 0; k < m && !any; k++) any = queued[k] != 0;
        if (!any) break;
      }
      if (!queued[i]) continue;
      queued[i] = 0;
      if (rcnt[i] < 0 || rtype[i] == RT_N) continue;
      if (ninfmin[i] == 0 && minact[i] > ft) return fail_row(i);
      if (rtype[i] == RT_E && ninfmax[i] == 0 && maxact[i] < -ft) return fail_row(i);
      for (int e = rhead[i]; e >= 0; e = enr[e]) {
        const int j = ec[e];
        if (j < 0 || ccnt[j] < 0) continue;
        const double a = ev[e];
        double nl = -inf, nu = inf;
        tbound(ninfmin[i], a, minact[i], lo[j], up[j], inf, &nl, &nu);
        if (rtype[i] == RT_E) {
          double nl2 = -inf, nu2 = inf;
          tbound(ninfmax[i], -a, -maxact[i], lo[j], up[j], inf, &nl2, &nu2);
          if (nl2 > nl) nl = nl2;
          if (nu2 < nu) nu = nu2;
        }
        if (nl > -1e8 && nl > lo[j] + 1000.0 * ft && (lo_inf(j) || nl > lo[j] + 1000.0 * ft)) {
          if (nl > up[j] + ft) return fail_col(j);
          apply_bound(j, true, nl, queued, unused);
        }
        if (nu < 1e8 && nu < up[j] - 1000.0 * ft) {
          if (nu < lo[j] - ft) return fail_col(j);
          apply_bound(j, false, nu, queued, unused);
        }
      }
    }
    return 0;
  }

  // Fixed columns leave the LP with their value.
  int ckbound() {
    const double ft = opt->feastol;
    for (int j = 0; j < n; j++) {
      if (ccnt[j] < 0) continue;
      if (lo[j] > up[j] + ft) return fail_col(j);
      if (!(lo[j] > up[j] - ft)) continue;
      const double v = 0.5 * (lo[j] + up[j]);
      objconst += cost[j] * v;
      for (int e = chead[j]; e >= 0; e = enc[e]) {
        if (ec[e] < 0) continue;
        const int i = er[e];
        rhs[i] -= v * ev[e];
        if (rcnt[i] > 0) rcnt[i]--;
        ec[e] = -1;
      }
      add_record(j, v);
      ccnt[j] = PREP_COL_FIXED;
    }
    return 0;
  }

  // Empty, free and redundant rows.
  int rrempty() {
    const double ft = opt->feastol;
    for (int i = 0; i < m; i++) {
      if (rcnt[i] < 0) continue;
      if (rcnt[i] == 0) {
        // An empty row must hold with zero activity.
        if (rtype[i] == RT_L && rhs[i] < -ft) return fail_row(i);
        if (rtype[i] == RT_E && std::fabs(rhs[i]) > ft) return fail_row(i);
        rcnt[i] = PREP_ROW_EMPTY;
        continue;
      }
      bool remove = rtype[i] == RT_N;
      if (rtype[i] == RT_L) {
        // Largest activity from the current bounds.
        double mx = -rhs[i];
        int ninf = 0;
        for (int e = rhead[i]; e >= 0; e = enr[e]) {
          const int j = ec[e];
          if (j < 0) continue;
          const double a = ev[e];
          if (a > 0) {
            if (up_inf(j)) ninf++; else mx += a * up[j];
          } else {
            if (lo_inf(j)) ninf++; else mx += a * lo[j];
          }
        }
        remove = ninf == 0 && mx < ft;
      }
      if (!remove) continue;
      for (int e = rhead[i]; e >= 0; e = enr[e]) {
        const int j = ec[e];
        if (j < 0) continue;
        if (ccnt[j] > 0) ccnt[j]--;
        ec[e] = -1;
      }
      rcnt[i] = PREP_ROW_REDUNDANT;
    }
    return 0;
  }

  // Unlinks deleted elements and returns them to the spare chain.
  void purge() {
    for (int j = 0; j < n; j++) {
      int *link = &chead[j];
      while (*link >= 0) {
        int e = *link;
        if (ec[e] < 0) {
          *link = enc[e];
          er[e] = -2;  // still linked in its row
        } else {
          link = &enc[e];
        }
      }
    }
    for (int i = 0; i < m; i++) {
      int *link = &rhead[i];
      while (*link >= 0) {
        int e = *link;
        if (ec[e] < 0) {
          *link = enr[e];
          enc[e] = free_head;
          free_head = e;
          er[e] = -1;
          nspare++;
        } else {
          link = &enr[e];
        }
      }
    }
  }

  void mkcbnd() {
    for (int j = 0; j < n; j++) kind[j] = (lo_inf(j) ? 1 : 0) | (up_inf(j) ? 2 : 0);
  }

  // Some row implies the upper bound of j (lower_inf: j's lower bound is
  // the row's one infinite contribution).
  bool rlxub(int j, bool lower_inf) const {
    const double ft = opt->feastol, l = lo[j], u = up[j];
    for (int e = chead[j]; e >= 0; e = enc[e]) {
      if (ec[e] < 0) continue;
      const int i = er[e];
      if (rcnt[i] < 0) continue;
      const double a = ev[e];
      if (a > 0 && rtype[i] != RT_N) {
        if (!lower_inf && ninfmin[i] == 0 && u + ft > l - minact[i] / a) return true;
        if (lower_inf && ninfmin[i] == 1 && u + ft > -minact[i] / a) return true;
      } else if (a < 0 && rtype[i] == RT_E) {
        if (!lower_inf && ninfmax[i] == 0 && u + ft > l - maxact[i] / a) return true;
        if (lower_inf && ninfmax[i] == 1 && u + ft > -maxact[i] / a) return true;
      }
    }
    return false;
  }

  // Some row implies the lower bound of j.
  bool rlxlb(int j, bool upper_inf) const {
    const double ft = opt->feastol, l = lo[j], u = up[j];
    for (int e = chead[j]; e >= 0; e = enc[e]) {
      if (ec[e] < 0) continue;
      const int i = er[e];
      if (rcnt[i] < 0) continue;
      const double a = ev[e];
      if (a < 0 && rtype[i] != RT_N) {
        if (!upper_inf && ninfmin[i] == 0 && l - ft < u - minact[i] / a) return true;
        if (upper_inf && ninfmin[i] == 1 && l - ft < -minact[i] / a) return true;
      } else if (a > 0 && rtype[i] == RT_E) {
        if (!upper_inf && ninfmax[i] == 0 && l - ft < u - maxact[i] / a) return true;
        if (upper_inf && ninfmax[i] == 1 && l - ft < -maxact[i] / a) return true;
      }
    }
    return false;
  }

  // Relaxes tightened bounds that an active row implies anyway.
  void bkbounds() {
    const double ft = opt->feastol;
    mkcbnd();
    for (int j = 0; j < n; j++) {
      if (ccnt[j] <= 0) continue;
      if (!(kind[j] & 2) && up[j] < up0[j] - ft && rlxub(j, (kind[j] & 1) != 0)) {
        kind[j] |= 2;
        // The bound leaves the finite sums and counts as infinite.
        for (int e = chead[j]; e >= 0; e = enc[e]) {
          if (ec[e] < 0 || rcnt[er[e]] < 0) continue;
          const int i = er[e];
          if (ev[e] > 0) maxact[i] -= ev[e] * up[j], ninfmax[i]++;
          else minact[i] -= ev[e] * up[j], ninfmin[i]++;
        }
      }
      if (opt->prerelax != 1 && !(kind[j] & 1) && lo[j] > lo0[j] + ft &&
          rlxlb(j, (kind[j] & 2) != 0)) {
        kind[j] |= 1;
        for (int e = chead[j]; e >= 0; e = enc[e]) {
          if (ec[e] < 0 || rcnt[er[e]] < 0) continue;
          const int i = er[e];
          if (ev[e] > 0) minact[i] -= ev[e] * lo[j], ninfmin[i]++;
          else maxact[i] -= ev[e] * lo[j], ninfmax[i]++;
        }
      }
    }
  }

  // Takes an element from the spare chain and links it into row i and
  // column k; -1 when none is left.
  int new_element(int i, int k, double a) {
    const int e = free_head;
    if (e < 0) return -1;
    free_head = enc[e];
    nspare--;
    ev[e] = a;
    er[e] = i;
    ec[e] = k;
    enr[e] = rhead[i];
    rhead[i] = e;
    enc[e] = chead[k];
    chead[k] = e;
    rcnt[i]++;
    ccnt[k]++;
    return e;
  }

  // Dual pass: implied bounds, dual bounds of the rows, columns fixed by the
  // sign of their reduced cost, zero-cost columns that only loosen their
  // rows, and rows whose dual is nonzero in every dual solution.
  int dprep() {
    const double ft = opt->feastol, ot = opt->opttol;
    comprmax();
    mkcbnd();
    // Implied bounds, shortest columns first.
    std::vector<int> order;
    for (int j = 0; j < n; j++)
      if (ccnt[j] > 0) order.push_back(j);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ccnt[a] < ccnt[b]; });
    for (int j : order) {
      if (!(kind[j] & 2) && implied_upper(j)) {
        kind[j] |= 2;
        for (int e = chead[j]; e >= 0; e = enc[e]) {
          if (ec[e] < 0 || rcnt[er[e]] < 0) continue;
          const int i = er[e];
          if (ev[e] > 0) maxact[i] -= ev[e] * up[j], ninfmax[i]++;
          else minact[i] -= ev[e] * up[j], ninfmin[i]++;
        }
      }
      if (!(kind[j] & 1) && implied_lower(j)) {
        kind[j] |= 1;
        for (int e = chead[j]; e >= 0; e = enc[e]) {
          if (ec[e] < 0 || rcnt[er[e]] < 0) continue;
          const int i = er[e];
          if (ev[e] > 0) minact[i] -= ev[e] * lo[j], ninfmin[i]++;
          else maxact[i] -= ev[e] * lo[j], ninfmax[i]++;
        }
      }
    }
    // Dual bounds of the rows.
    std::vector<double> ylo(m), yup(m);
    for (int i = 0; i < m; i++) {
      if (rcnt[i] < 0) ylo[i] = yup[i] = 0.0;
      else if (rtype[i] == RT_L) ylo[i] = -inf, yup[i] = 0.0;
      else ylo[i] = -inf, yup[i] = inf;
    }
    // Dual types: 0 reduced cost zero, 1 nonnegative, -1 nonpositive, -2 free.
    std::vector<int> dtype(n, -2);
    for (int j = 0; j < n; j++) {
      if (ccnt[j] <= 0) continue;
      dtype[j] = kind[j] == 3 ? 0 : kind[j] == 2 ? 1 : kind[j] == 1 ? -1 : -2;
    }
    // Range of a_j.y - c_j over the dual box.
    std::vector<double> dmax(n), dmin(n);
    std::vector<int> nmax(n, 0), nmin(n, 0);
    for (int j = 0; j < n; j++) {
      dmax[j] = dmin[j] = -cost[j];
      if (ccnt[j] <= 0) continue;
      for (int e = chead[j]; e >= 0; e = enc[e]) {
        if (ec[e] < 0) continue;
        const int i = er[e];
        const double a = ev[e];
        const double hi = a > 0 ? yup[i] : ylo[i], lw = a > 0 ? ylo[i] : yup[i];
        if (std::fabs(hi) >= inf) nmax[j]++; else dmax[j] += a * hi;
        if (std::fabs(lw) >= inf) nmin[j]++; else dmin[j] += a * lw;
      }
    }
    // Dual bound tightening over a circular queue of columns.
    std::vector<char> queued(n, 0);
    for (int j = 0; j < n; j++)
      if (ccnt[j] > 0 && dtype[j] != -2) queued[j] = 1;
    auto set_dual = [&](int i, bool lower, double nb) {
      const double old = lower ? ylo[i] : yup[i];
      const bool was_inf = std::fabs(old) >= inf;
      for (int e = rhead[i]; e >= 0; e = enr[e]) {
        const int j = ec[e];
        if (j < 0 || ccnt[j] <= 0) continue;
        const double a = ev[e];
        // A dual lower bound feeds the smallest value for a > 0.
        const bool to_min = lower ? a > 0 : a < 0;
        double &act = to_min ? dmin[j] : dmax[j];
        int &cnt = to_min ? nmin[j] : nmax[j];
        if (was_inf) cnt--, act += a * nb;
        else act += a * (nb - old);
        if (dtype[j] != -2) queued[j] = 1;
      }
      if (lower) ylo[i] = nb; else yup[i] = nb;
    };
    // The queue empties in practice; the cap only guards against slow
    // convergence of tiny steps.
    int wraps = 0;
    for (int j = 0; n > 0;) {
      if (queued[j]) {
        queued[j] = 0;
        const int t = dtype[j];
        if ((t == 0 || t == 1) && nmin[j] == 0 && dmin[j] > ft) return fail_inforunb_col(j);
        if ((t == 0 || t == -1) && nmax[j] == 0 && dmax[j] < -ft) return fail_inforunb_col(j);
        for (int e = chead[j]; e >= 0; e = enc[e]) {
          if (ec[e] < 0) continue;
          const int i = er[e];
          if (rcnt[i] < 0) continue;
          const double a = ev[e];
          double pl = -inf, pu = inf;
          if (t == 0 || t == 1) tbound(nmin[j], a, dmin[j], ylo[i], yup[i], inf, &pl, &pu);
          if (t == 0 || t == -1) {
            double pl2 = -inf, pu2 = inf;
            tbound(nmax[j], -a, -dmax[j], ylo[i], yup[i], inf, &pl2, &pu2);
            if (pl2 > pl) pl = pl2;
            if (pu2 < pu) pu = pu2;
          }
          if (pl > -1e8 &&
              (ylo[i] <= -inf || pl > ylo[i] + 100.0 * ft * (std::fabs(ylo[i]) + 1.0))) {
            if (pl > yup[i] + ft) return fail_inforunb_row(i);
            set_dual(i, true, pl);
          }
          if (pu < 1e8 &&
              (yup[i] >= inf || pu < yup[i] - 100.0 * ft * (std::fabs(yup[i]) + 1.0))) {
            if (pu < ylo[i] - ft) return fail_inforunb_row(i);
            set_dual(i, false, pu);
          }
        }
      }
      if (++j == n) {
        j = 0;
        bool any = false;
        for (int k = 0; k < n && !any; k++) any = queued[k] != 0;
        if (!any || ++wraps >= 1000) break;
      }
    }
    // Columns whose reduced cost has one sign over the whole dual box go to
    // the matching bound (an infinite bound is left alone).
    for (int j = 0; j < n; j++) {
      if (ccnt[j] <= 0) continue;
      if (nmax[j] == 0 && dmax[j] < -ot) {
        if (!lo_inf(j)) up[j] = lo[j];
      } else if (nmin[j] == 0 && dmin[j] > ot) {
        if (!up_inf(j)) lo[j] = up[j];
      }
    }
    // Zero-cost columns that only loosen 'L' rows.
    for (int j = 0; j < n; j++) {
      if (ccnt[j] <= 0 || cost[j] != 0.0) continue;
      bool pos = true, neg = true;
      for (int e = chead[j]; e >= 0; e = enc[e]) {
        if (ec[e] < 0 || rcnt[er[e]] < 0) continue;
        if (rtype[er[e]] != RT_L) pos = neg = false;
        if (ev[e] < 0) pos = false;
        if (ev[e] > 0) neg = false;
      }
      if (pos && !lo_inf(j)) up[j] = lo[j];
      else if (neg && !up_inf(j)) lo[j] = up[j];
    }
    // Rows with a dual bounded away from zero hold with equality.
    for (int i = 0; i < m; i++) {
      if (rcnt[i] < 0 || rtype[i] == RT_N) continue;
      if (ylo[i] > ft || yup[i] < -ft) rtype[i] = RT_E;
    }
    return 0;
  }

  int fail_inforunb_col(int j) {
    proof = PREP_PROOF_INFORUNB;
    return j + 1;
  }
  int fail_inforunb_row(int i) {
    proof = PREP_PROOF_INFORUNB;
    return ~i;
  }

  // Some row gives an upper bound of j at most its own (plus feastol).
  bool implied_upper(int j) const {
    const double ft = opt->feastol;
    const int need = (kind[j] & 1) ? 1 : 0;
    for (int e = chead[j]; e >= 0; e = enc[e]) {
      if (ec[e] < 0) continue;
      const int i = er[e];
      if (rcnt[i] < 0) continue;
      const double a = ev[e];
      double nl = -inf, nu = inf;
      if (a > 0 && rtype[i] != RT_N && ninfmin[i] == need)
        tbound(ninfmin[i], a, minact[i], (kind[j] & 1) ? -inf : lo[j], up[j], inf, &nl, &nu);
      else if (a < 0 && rtype[i] == RT_E && ninfmax[i] == need)
        tbound(ninfmax[i], -a, -maxact[i], (kind[j] & 1) ? -inf : lo[j], up[j], inf, &nl, &nu);
      if (nu < up[j] + ft) return true;
    }
    return false;
  }

  // Some row gives a lower bound of j at least its own (minus feastol).
  bool implied_lower(int j) const {
    const double ft = opt->feastol;
    const int need = (kind[j] & 2) ? 1 : 0;
    for (int e = chead[j]; e >= 0; e = enc[e]) {
      if (ec[e] < 0) continue;
      const int i = er[e];
      if (rcnt[i] < 0) continue;
      const double a = ev[e];
      double nl = -inf, nu = inf;
      const double u = (kind[j] & 2) ? inf : up[j];
      if (a < 0 && rtype[i] != RT_N && ninfmin[i] == need)
        tbound(ninfmin[i], a, minact[i], lo[j], u, inf, &nl, &nu);
      else if (a >= 0 && rtype[i] == RT_E && ninfmax[i] == need)
        tbound(ninfmax[i], -a, -maxact[i], lo[j], u, inf, &nl, &nu);
      if (nl > lo[j] - ft) return true;
    }
    return false;
  }

  // Eliminates implied-free columns through equality rows; *nsub gets the
  // number of eliminations.
  int subfree(int *nsub) {
    *nsub = 0;
    const double zt = opt->zerotol > 0 ? opt->zerotol : 1e-12;
    const int fill = opt->prefill;
    comprmax();
    mkcbnd();
    // Candidates: the shortest 'E' row of every active column.
    struct Cand {
      int rowlen, col;
    };
    std::vector<Cand> cand;
    for (int j = 0; j < n; j++) {
      if (ccnt[j] <= 0) continue;
      int best = -1;
      for (int e = chead[j]; e >= 0; e = enc[e]) {
        if (ec[e] < 0) continue;
        const int i = er[e];
        if (rcnt[i] < 0 || rtype[i] != RT_E) continue;
        if (best < 0 || rcnt[i] < rcnt[best]) best = i;
      }
      if (best < 0) continue;
      if (static_cast<long>(ccnt[j] - 2) * (rcnt[best] - 2) > fill + 2) continue;
      cand.push_back({rcnt[best], j});
    }
    std::stable_sort(cand.begin(), cand.end(),
                     [](const Cand &a, const Cand &b) { return a.rowlen < b.rowlen; });
    std::vector<int> pos(n, -1);
    for (const Cand &cd : cand) {
      const int j = cd.col;
      if (ccnt[j] <= 0) continue;
      // Implied-free test.
      const int kd = kind[j];
      bool freecol = kd == 3;
      if (kd == 1) freecol = rlxub(j, true);
      else if (kd == 2) freecol = rlxlb(j, true);
      else if (kd == 0) freecol = rlxub(j, false) && rlxlb(j, false);
      if (!freecol) continue;
      if (!(kd & 2)) {
        for (int e = chead[j]; e >= 0; e = enc[e]) {
          if (ec[e] < 0 || rcnt[er[e]] < 0) continue;
          if (ev[e] > 0) maxact[er[e]] -= ev[e] * up[j], ninfmax[er[e]]++;
          else minact[er[e]] -= ev[e] * up[j], ninfmin[er[e]]++;
        }
      }
      if (!(kd & 1)) {
        for (int e = chead[j]; e >= 0; e = enc[e]) {
          if (ec[e] < 0 || rcnt[er[e]] < 0) continue;
          if (ev[e] > 0) minact[er[e]] -= ev[e] * lo[j], ninfmin[er[e]]++;
          else maxact[er[e]] -= ev[e] * lo[j], ninfmax[er[e]]++;
        }
      }
      kind[j] = 3;
      // Pivot: the element in the shortest active 'E' row.
      int r = -1, pe = -1;
      double amax = 0.0;
      for (int e = chead[j]; e >= 0; e = enc[e]) {
        if (ec[e] < 0 || rcnt[er[e]] < 0) continue;
        amax = std::max(amax, std::fabs(ev[e]));
        if (rtype[er[e]] == RT_E && (r < 0 || rcnt[er[e]] < rcnt[r])) r = er[e], pe = e;
      }
      if (r < 0) continue;
      const double arj = ev[pe];
      if (std::fabs(arj) < 0.1 * amax) continue;
      if (static_cast<long>(ccnt[j] - 2) * (rcnt[r] - 2) > fill + 2) continue;
      if (rcnt[r] + ccnt[j] + fill >= nspare) continue;
      // Record: x_j = rhs_r/a_rj - sum a_rk/a_rj x_k.
      const double cj = cost[j];
      recind.push_back(j);
      recval.push_back(rhs[r] / arj);
      for (int e = rhead[r]; e >= 0; e = enr[e]) {
        const int k = ec[e];
        if (k < 0 || k == j) continue;
        recind.push_back(k);
        recval.push_back(-ev[e] / arj);
        cost[k] -= cj * ev[e] / arj;
        ccnt[k]--;
      }
      recstart.push_back(static_cast<int>(recind.size()));
      objconst += cj * rhs[r] / arj;
      // Other rows of column j.
      for (int e = chead[j]; e >= 0; e = enc[e]) {
        const int i = er[e];
        if (ec[e] < 0 || i == r || rcnt[i] < 0) continue;
        const double aij = ev[e];
        rhs[i] -= aij * rhs[r] / arj;
        for (int f = rhead[i]; f >= 0; f = enr[f])
          if (ec[f] >= 0) pos[ec[f]] = f;
        for (int g = rhead[r]; g >= 0; g = enr[g]) {
          const int k = ec[g];
          if (k < 0 || k == j) continue;
          const double delta = -aij * ev[g] / arj;
          const int f = pos[k];
          if (f >= 0) {
            ev[f] += delta;
            if (std::fabs(ev[f]) < zt) {
              ec[f] = -1;
              rcnt[i]--;
              ccnt[k]--;
              pos[k] = -1;
            }
          } else if (std::fabs(delta) >= zt) {
            if (new_element(i, k, delta) < 0) return 2 * (m + n);
          }
        }
        for (int f = rhead[i]; f >= 0; f = enr[f])
          if (ec[f] >= 0) pos[ec[f]] = -1;
        // Also reset entries deleted above (their ec is -1 now).
        for (int g = rhead[r]; g >= 0; g = enr[g])
          if (ec[g] >= 0) pos[ec[g]] = -1;
        rcnt[i]--;
        ec[e] = -1;
      }
      // Row r and column j leave.
      for (int e = rhead[r]; e >= 0; e = enr[e]) ec[e] = -1;
      ec[pe] = -1;
      rcnt[r] = -3;
      ccnt[j] = -3 - r;
      (*nsub)++;
      purge();
      // Activities of the changed rows are stale: recompute before the
      // next implied-free test.
      comprmax();
    }
    return 0;
  }

  int run() {
    normalize();
    int rc = rcempty();
    if (rc != 0) return rc;
    for (int pass = 1;; pass++) {
      comprmax();
      if ((rc = bndtitan()) != 0) return rc;
      if ((rc = ckbound()) != 0) return rc;
      if ((rc = rrempty()) != 0) return rc;
      purge();
      if (opt->predual) {
        if ((rc = dprep()) != 0) return rc;
        purge();
        comprmax();
        if ((rc = bndtitan()) != 0) return rc;
        if ((rc = ckbound()) != 0) return rc;
        if ((rc = rrempty()) != 0) return rc;
        purge();
      }
      // Columns left without elements by the removals of this pass.
      if ((rc = rcempty()) != 0) return rc;
      if (!opt->prefree) break;
      int nsub = 0;
      if ((rc = subfree(&nsub)) != 0) return rc;
      if ((rc = rcempty()) != 0) return rc;
      bool rows_left = false;
      for (int i = 0; i < m && !rows_left; i++) rows_left = rcnt[i] > 0;
      if (!rows_left || nsub == 0) break;
      if (pass > 10 && nsub * 50 < m) break;
    }
    mkcbnd();
    if (opt->prerelax != 0) {
      comprmax();
      bkbounds();
    }
    return 0;
  }

  int output(prep_lp_t *red, prep_post_t *post) {
    post->rowmap = static_cast<int *>(std::calloc(m + 1, sizeof(int)));
    post->colmap = static_cast<int *>(std::calloc(n + 1, sizeof(int)));
    const int nrec = static_cast<int>(recstart.size()) - 1;
    post->recstart = static_cast<int *>(std::calloc(nrec + 1, sizeof(int)));
    post->recind = static_cast<int *>(std::calloc(recind.size() + 1, sizeof(int)));
    post->recval = static_cast<double *>(std::calloc(recval.size() + 1, sizeof(double)));
    if (!post->rowmap || !post->colmap || !post->recstart || !post->recind || !post->recval)
      return 1;
    post->nrec = nrec;
    std::memcpy(post->recstart, recstart.data(), sizeof(int) * (nrec + 1));
    if (!recind.empty()) {
      std::memcpy(post->recind, recind.data(), sizeof(int) * recind.size());
      std::memcpy(post->recval, recval.data(), sizeof(double) * recval.size());
    }
    int rm = 0, rn = 0, rnz = 0;
    for (int i = 0; i < m; i++) post->rowmap[i] = rcnt[i] > 0 ? rm++ : (rcnt[i] == 0 ? -1 : rcnt[i]);
    for (int j = 0; j < n; j++) {
      if (ccnt[j] > 0) {
        post->colmap[j] = rn++;
        for (int e = chead[j]; e >= 0; e = enc[e])
          if (ec[e] >= 0 && rcnt[er[e]] > 0) rnz++;
      } else {
        post->colmap[j] = ccnt[j] == 0 ? -1 : ccnt[j];
      }
    }
    red->m = rm;
    red->n = rn;
    red->objconst = objconst;
    if (rm == 0 || rn == 0 || rnz == 0) return 0;
    red->cost = static_cast<double *>(std::calloc(rn, sizeof(double)));
    red->lower = static_cast<double *>(std::calloc(rn, sizeof(double)));
    red->upper = static_cast<double *>(std::calloc(rn, sizeof(double)));
    red->colkind = static_cast<int *>(std::calloc(rn, sizeof(int)));
    red->colstart = static_cast<int *>(std::calloc(rn + 1, sizeof(int)));
    red->rowind = static_cast<int *>(std::calloc(rnz, sizeof(int)));
    red->val = static_cast<double *>(std::calloc(rnz, sizeof(double)));
    red->rhs = static_cast<double *>(std::calloc(rm, sizeof(double)));
    red->rowtype = static_cast<int *>(std::calloc(rm, sizeof(int)));
    if (!red->cost || !red->lower || !red->upper || !red->colkind || !red->colstart ||
        !red->rowind || !red->val || !red->rhs || !red->rowtype)
      return 1;
    for (int i = 0; i < m; i++) {
      const int r = post->rowmap[i];
      if (r < 0) continue;
      red->rhs[r] = rhs[i];
      red->rowtype[r] = rtype[i];
    }
    int k = 0;
    for (int j = 0; j < n; j++) {
      const int c = post->colmap[j];
      if (c < 0) continue;
      red->cost[c] = cost[j];
      red->lower[c] = lo[j];
      red->upper[c] = up[j];
      red->colkind[c] = kind[j];
      if (opt->prerelax != 0) {
        if (kind[j] & 1) red->lower[c] = -inf;
        if (kind[j] & 2) red->upper[c] = inf;
      }
      red->colstart[c] = k;
      // Rows in increasing order of the reduced numbering.
      std::vector<std::pair<int, double>> ent;
      for (int e = chead[j]; e >= 0; e = enc[e])
        if (ec[e] >= 0 && rcnt[er[e]] > 0) ent.emplace_back(post->rowmap[er[e]], ev[e]);
      std::sort(ent.begin(), ent.end());
      for (auto &p : ent) {
        red->rowind[k] = p.first;
        red->val[k] = p.second;
        k++;
      }
    }
    red->colstart[rn] = k;
    return 0;
  }
};

}  // namespace

void freeblp(prep_lp_t *lp) {
  if (lp == nullptr) return;
  std::free(lp->cost);
  std::free(lp->colstart);
  std::free(lp->rowind);
  std::free(lp->val);
  std::free(lp->rhs);
  std::free(lp->lower);
  std::free(lp->upper);
  std::free(lp->colkind);
  std::free(lp->rowtype);
  std::memset(lp, 0, sizeof(*lp));
}

void freerinfo(prep_post_t *post) {
  if (post == nullptr) return;
  std::free(post->recstart);
  std::free(post->recval);
  std::free(post->recind);
  std::free(post->rowmap);
  std::free(post->colmap);
  std::memset(post, 0, sizeof(*post));
}

int VXprep(VXmodel *model, const prep_lp_t *lp, const prep_options_t *opt, prep_lp_t *reduced,
           prep_post_t *post) {
  (void)model;
  if (lp == nullptr || opt == nullptr || reduced == nullptr || post == nullptr) return 1;
  const int nomem = 2 * (lp->m + lp->n);
  if (lp->m < 0 || lp->n < 0 || (lp->n > 0 && lp->colstart == nullptr)) return nomem;
  std::memset(reduced, 0, sizeof(*reduced));
  std::memset(post, 0, sizeof(*post));
  try {
    Prep p;
    p.opt = opt;
    p.inf = opt->infinity > 0 ? opt->infinity : 1e30;
    p.build(lp);
    int rc = p.run();
    post->proof = p.proof;
    if (rc != 0) return rc;
    if (p.output(reduced, post) != 0) {
      freeblp(reduced);
      freerinfo(post);
      return nomem;
    }
    return 0;
  } catch (const std::bad_alloc &) {
    freeblp(reduced);
    freerinfo(post);
    return nomem;
  }
}
