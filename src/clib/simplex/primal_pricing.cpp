// Entering-variable pricing of the primal simplex: devex weights with a
// top-bucket candidate list, and partial pricing with bucketed candidate
// orders and partial scans. See primal_pricing.h for the call protocol.
#include "clib/simplex/primal_pricing.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "clib/simplex/glp.h"
#include "varno/errors.h"

namespace {

enum { ST_LO = -1, ST_UP = -2, ST_FREE = -3 };

// Top bucket of the devex list; free candidates always sit there.
const int kTopBucket = 58;
// Thresholds of the partial-pricing bucket scales.
const double kScaleAHigh = 33554432.0;            // 2^25
const double kScaleALow = 2.980232238769532e-8;   // about 2^-25
const double kScaleBHigh = 1.71795e10;
const double kScaleBLow = 3.051758e-6;

inline bool is_mark(int e) { return e < 0 && e != PPRICE_EMPTY; }

inline bool flagged(const primal_price_data_t *pd, int j) {
  return pd->colflags != nullptr && (pd->colflags[j] & (PPRICE_REJECTED | PPRICE_EXCLUDED)) != 0;
}

// Nonbasic at a bound or free, and not fixed by its bounds.
inline bool priceable(const primal_price_data_t *pd, int j) {
  const int s = pd->cbas[j];
  if (s != ST_LO && s != ST_UP && s != ST_FREE) return false;
  if (pd->lb != nullptr && pd->ub != nullptr && pd->lb[j] == pd->ub[j]) return false;
  return true;
}

// Reduced cost from the duals, accumulated in storage order.
inline double redcost(const primal_price_data_t *pd, int j) {
  double s = pd->cost != nullptr ? pd->cost[j] : 0.0;
  if (pd->y != nullptr && pd->col != nullptr) {
    const spx_col_t &c = pd->col[j];
    for (int k = 0; k < c.len; k++) s -= pd->y[c.ind[k]] * c.val[k];
  }
  return s;
}

// Normalised reduced cost: negative means improving (free counts as lower).
inline double normed(int status, double d) { return status == ST_UP ? -d : d; }

inline bool attractive(int status, double d, double t) {
  if (status == ST_FREE) return std::fabs(d) > t;
  if (status == ST_LO) return d < -t;
  if (status == ST_UP) return d > t;
  return false;
}

inline double weight(const primal_pricing_t *ws, int j) {
  const double w = ws->pnorm[j];
  return w > 0 ? w : 1.0;
}

// Bucket of scale A (0..100); low is the magnitude below which the
// exponent is taken as -25.
int bucket_a(const primal_price_data_t *pd, int j, double d, double t, double low) {
  const int st = pd->cbas[j];
  if (st == ST_FREE) return std::fabs(d) > t ? 100 : 99;
  const double s = st == ST_LO ? d : -d;
  const double a = std::fabs(s);
  if (a != a) return 0;
  int e;
  if (a >= kScaleAHigh) {
    e = 25;
  } else if (a < low) {
    e = -25;
  } else {
    std::frexp(a, &e);
    if (e < -74) e = -74;  // keeps tiny tolerances inside the scale
  }
  return s < 0 ? 75 + e : 25 - e;
}

// Bucket of scale B (0..100) of a value s that is negative when improving.
int bucket_b_value(double s) {
  const double a = std::fabs(s);
  if (a != a) return 1;
  int e;
  if (a >= kScaleBHigh) {
    e = 34;
  } else if (a < kScaleBLow) {
    e = -15;
  } else {
    std::frexp(a, &e);
  }
  const int b = s < 0 ? 65 + e : 35 - e;
  return std::min(100, std::max(0, b));
}

int bucket_b(const primal_price_data_t *pd, int j, double d) {
  const int st = pd->cbas[j];
  if (st == ST_FREE) return std::fabs(d) < kScaleBLow ? 99 : 100;
  return bucket_b_value(st == ST_LO ? d : -d);
}

// Clears the rejection mark of j (full repricing).
inline void unreject(const primal_price_data_t *pd, int j) {
  if (pd->colflags != nullptr && (pd->colflags[j] & PPRICE_REJECTED)) {
    pd->colflags[j] &= ~PPRICE_REJECTED;
    if (pd->nreject != nullptr && *pd->nreject > 0) (*pd->nreject)--;
  }
}

// Full repricing pass shared by the repricing routines: d of every
// variable, rejection marks cleared; returns the attractive count.
int reprice_all(const primal_price_data_t *pd, int nt) {
  int count = 0;
  for (int j = 0; j < nt; j++) {
    unreject(pd, j);
    if (priceable(pd, j)) {
      const double d = redcost(pd, j);
      pd->d[j] = d;
      if (attractive(pd->cbas[j], d, pd->tol)) count++;
    } else {
      pd->d[j] = 0.0;
    }
  }
  return count;
}

// Counting sort by decreasing bucket: entries src[0..len-1] with buckets
// bk(entry) are placed into dst[0..len-1], each at the last free slot of its
// bucket's range (so equal buckets come out in reverse order).
template <class Bucket>
void bucket_sort(const int *src, int len, int *dst, Bucket bk) {
  int cnt[101] = {};
  for (int k = 0; k < len; k++) cnt[bk(src[k])]++;
  int endp[101];
  int pos = 0;
  for (int b = 100; b >= 0; b--) {
    pos += cnt[b];
    endp[b] = pos;
  }
  for (int k = 0; k < len; k++) dst[--endp[bk(src[k])]] = src[k];
}

// End of the method-2 window from the buckets of the variables just priced:
// at least m, else the number priced in the top seven occupied buckets.
void window_end(primal_pricing_t *ws, const primal_price_data_t *pd, const int *list, int len) {
  int cnt[101] = {};
  int h = -1;
  for (int k = 0; k < len; k++) {
    const int j = list[k];
    if (j < 0 || j >= ws->nt || !priceable(pd, j)) continue;
    const int b = ws->newcand[j];
    cnt[b]++;
    h = std::max(h, b);
  }
  if (h < 0) return;
  const int lo = h <= 7 ? 1 : h - 6;
  int n = 0;
  for (int b = lo; b <= h; b++) n += cnt[b];
  ws->ppend = std::max(ws->m, n);
}

// Bucket placement of a bounded candidate of score s in the devex list.
// Returns 2 when the list restarts with it, 1 when it is appended, 0 when
// its score does not reach the top bucket.
int devex_place(primal_pricing_t *ws, double s) {
  const double *T = ws->candthr;
  if (!(s > T[ws->candtop])) return 0;
  if (ws->candtop < kTopBucket && s > T[ws->candtop + 1]) {
    int k = ws->candtop + 2;
    while (k < 59 && T[k] < s) k++;
    ws->candtop = k - 1;
    return 2;
  }
  return 1;
}

// Still a member of the devex list.
bool devex_candidate(const primal_pricing_t *ws, const primal_price_data_t *pd, int j) {
  if (flagged(pd, j) || !priceable(pd, j)) return false;
  const int st = pd->cbas[j];
  const double d = pd->d[j];
  if (st == ST_FREE) return std::fabs(d) > pd->tol;
  if (!attractive(st, d, pd->tol)) return false;
  return d * d / weight(ws, j) > ws->candthr[ws->candtop];
}

// Subtracts the pending reduced-cost change from d (no list work).
void apply_change(primal_pricing_t *ws, const primal_price_data_t *pd) {
  for (int k = 0; k < ws->nupd; k++) pd->d[ws->updind[k]] -= ws->updval[k];
  if (ws->updp >= 0) pd->d[ws->updp] = -ws->updtheta;
  if (ws->updq >= 0) pd->d[ws->updq] = 0.0;
  ws->nupd = 0;
  ws->updp = ws->updq = -1;
}

// Calls f(j, alpha) for the pivot-row entries of nonbasic variables other
// than p (dense rows: entries above the drop tolerance).
template <class F>
void for_row(const primal_pricing_t *ws, const primal_price_data_t *pd, const primal_pivot_t *pv,
             F f) {
  const int nt = ws->nt;
  if (pv->row_val == nullptr) return;
  if (pv->row_count < 0) {
    for (int j = 0; j < nt; j++) {
      const double a = pv->row_val[j];
      if (!(std::fabs(a) > pd->droptol)) continue;
      if (j == pv->p || pd->cbas[j] >= 0) continue;
      f(j, a);
    }
  } else if (pv->row_ind != nullptr) {
    for (int k = 0; k < pv->row_count; k++) {
      const int j = pv->row_ind[k];
      if (j < 0 || j >= nt || j == pv->p || pd->cbas[j] >= 0) continue;
      f(j, pv->row_indexed ? pv->row_val[j] : pv->row_val[k]);
    }
  }
}

// Squared length of the entering edge within the reference framework.
double framework_gamma(const primal_pricing_t *ws, const primal_price_data_t *pd,
                       const primal_pivot_t *pv) {
  const double piv = pv->alpha_rq;
  double gamma = ws->pnorm[pv->p] > 0 ? 1.0 + piv * piv : 1.0;
  if (pv->col_val == nullptr || pd->rbas == nullptr) return gamma;
  const int m = ws->m, nt = ws->nt;
  auto add = [&](int i, double a) {
    if (i == pv->r || i < 0 || i >= m) return;
    const int v = pd->rbas[i];
    if (v >= 0 && v < nt && ws->pnorm[v] > 0) gamma += a * a;
  };
  if (pv->col_count < 0) {
    for (int i = 0; i < m; i++)
      if (std::fabs(pv->col_val[i]) > pd->droptol) add(i, pv->col_val[i]);
  } else if (pv->col_ind != nullptr) {
    for (int k = 0; k < pv->col_count; k++) add(pv->col_ind[k], pv->col_val[k]);
  }
  return gamma;
}

bool pivot_ok(const primal_pricing_t *ws, const primal_pivot_t *pv) {
  return pv->q >= 0 && pv->q < ws->nt && pv->p >= 0 && pv->p < ws->nt && pv->p != pv->q &&
         pv->r >= 0 && pv->r < ws->m && std::isfinite(pv->alpha_rq) && pv->alpha_rq != 0.0;
}

// Free-candidate rule: the free candidate o (value f = -|d_o|) replaces the
// current choice when there is none, in phase 1 when |f| exceeds limit, or
// when |f| is at least 1% of |v_best|.
void free_rule(primal_pricing_t *ws, const primal_price_data_t *pd, int o, double f,
               double limit, double *vbest) {
  if (o < 0) return;
  if (ws->pivj < 0 || (pd->phase1 && -f > limit) || -f >= 0.01 * std::fabs(*vbest)) {
    ws->pivj = o;
    *vbest = f;
  }
}

// Bookkeeping after a scan of methods 1 and 2 that stopped at position k
// (nt: ran to the end) with c counted (marked) candidates, started at start.
void scan_bookkeeping(primal_pricing_t *ws, int start, int k, int c) {
  int *cl = ws->candlist.data();
  const int nt = ws->nt;
  if (k >= nt) {
    ws->ppstart = nt;
    for (int pos = start; pos < nt; pos++)
      if (is_mark(cl[pos])) cl[pos] = ~cl[pos];
    return;
  }
  const int s = k - c + 1;
  ws->ppstart = s;
  if (c == 0) return;
  int u = s;
  for (int pos = start; pos < s; pos++) {
    if (!is_mark(cl[pos])) continue;
    while (u <= k && is_mark(cl[u])) u++;
    if (u > k) break;
    std::swap(cl[pos], cl[u]);
    u++;
  }
  for (int pos = start; pos <= k; pos++)
    if (is_mark(cl[pos])) cl[pos] = ~cl[pos];
}

// Visit of one list entry by methods 1 and 2 (steps 2-3 of the visit).
// Returns false when the entry is a hole or a skipped variable. *c counts
// the marked entries; *cb only the bounded candidates, and free candidates
// are counted there too when count_free is set (method 2). Free candidates
// are marked in both methods, so that a scan does not leave an attractive
// free variable behind its start.
bool visit12(primal_pricing_t *ws, const primal_price_data_t *pd, int pos, bool count_free, int *o,
             double *f, int *c, int *cb, double *vbest) {
  int *cl = ws->candlist.data();
  const int e = cl[pos];
  if (e < 0 || e >= ws->nt) return false;  // no variable here
  const int j = e;
  if (flagged(pd, j)) return false;
  if (!priceable(pd, j)) return true;
  const double t = pd->tol;
  const int st = pd->cbas[j];
  const double dj = redcost(pd, j);
  if (st == ST_FREE && std::fabs(dj) > t) {
    if (*o < 0 || std::fabs(dj) > -*f) {
      *o = j;
      *f = -std::fabs(dj);
    }
    pd->d[j] = dj;
    cl[pos] = ~j;
    (*c)++;
    if (count_free) (*cb)++;
    return true;
  }
  const double v = normed(st, dj);
  if (v < -t) {
    const double vold = normed(st, pd->d[j]);
    if (vold > 2.0 * v) {
      cl[pos] = ~j;
      (*c)++;
      (*cb)++;
      if (v < *vbest) {
        ws->pivj = j;
        *vbest = v;
      }
    }
    pd->d[j] = dj;
  }
  return true;
}

void bucket_append(primal_pricing_t *ws, int b, int j) {
  int *cl = ws->candlist.data();
  cl[j] = -1;
  if (ws->bktail[b] < 0) {
    ws->bkhead[b] = j;
  } else {
    cl[ws->bktail[b]] = j;
  }
  ws->bktail[b] = j;
}

bool args_ok(const primal_pricing_t *ws, const primal_price_data_t *pd) {
  return ws != nullptr && pd != nullptr && pd->cbas != nullptr && pd->d != nullptr && ws->nt > 0 &&
         static_cast<int>(ws->candlist.size()) == ws->nt;
}

}  // namespace

int vxi_pprice_init(primal_pricing_t *ws, int n, int m, int stpedg, int pprice, int ppartial,
                    double ceps) {
  if (ws == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n < 0 || m < 0 || static_cast<long long>(n) + m <= 0 ||
      static_cast<long long>(n) + m > 1000000000LL)
    return VXERR_INTERNAL_ERROR;
  const int nt = n + m;
  try {
    ws->pnorm.assign(nt, 1.0);
    ws->candlist.resize(nt);
    ws->newcand.assign(2 * static_cast<size_t>(nt), 0);
    ws->iwork.assign(nt, 0);
    ws->updind.assign(nt, 0);
    ws->updval.assign(nt, 0.0);
  } catch (const std::bad_alloc &) {
    vxi_pprice_free(ws);
    return VXERR_OUT_OF_MEMORY;
  }
  for (int j = 0; j < nt; j++) ws->candlist[j] = j;
  ws->n = n;
  ws->m = m;
  ws->nt = nt;
  ws->stpedg = stpedg;
  ws->pprice = pprice;
  ws->ppartial = (ppartial == 1 || ppartial == 2 || ppartial == 3 || ppartial == -1) ? ppartial : 2;
  ws->dualmode = 1;
  ws->pivj = -1;
  ws->ncand = -1;
  ws->candtop = 0;
  ws->candj = -1;
  ws->nrdcupd = ws->nfullprice = ws->nnormreset = 0;
  ws->nupd = 0;
  ws->updp = ws->updq = -1;
  ws->updtheta = 0.0;
  ws->stale = 0;
  ws->wneed = 1;
  ws->scannedfull = 0;
  ws->ndinf = 0;
  ws->ppstart = 0;
  ws->ppend = nt;
  ws->ppround = 1;
  ws->lists_full = ws->lists_clean = 0;
  ws->lists_iter = ws->iterno = 0;
  for (int b = 0; b <= 100; b++) ws->bkhead[b] = ws->bktail[b] = -1;
  // Thresholds: 0, then L * 2^(k-1) with L the smallest power of two above
  // ceps, then infinity.
  double c = (ceps > 0 && std::isfinite(ceps)) ? ceps : 1e-7;
  int e;
  std::frexp(c, &e);
  const double L = std::ldexp(1.0, e);
  ws->candthr[0] = 0.0;
  for (int k = 1; k < 59; k++) ws->candthr[k] = std::ldexp(L, k - 1);
  ws->candthr[59] = HUGE_VAL;
  return 0;
}

void vxi_pprice_free(primal_pricing_t *ws) {
  if (ws == nullptr) return;
  std::vector<double>().swap(ws->pnorm);
  std::vector<int>().swap(ws->candlist);
  std::vector<int>().swap(ws->newcand);
  std::vector<int>().swap(ws->iwork);
  std::vector<int>().swap(ws->updind);
  std::vector<double>().swap(ws->updval);
  ws->n = ws->m = ws->nt = 0;
  ws->nupd = 0;
  ws->ncand = -1;
}

void vxi_pprice_reset_weights(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (ws == nullptr || pd == nullptr || pd->cbas == nullptr ||
      static_cast<int>(ws->pnorm.size()) != ws->nt)
    return;
  for (int j = 0; j < ws->nt; j++) {
    double w = 0.0;
    if (pd->cbas[j] < 0) w = (ws->pprice == 3 && pd->col != nullptr) ? pd->col[j].len : 1.0;
    ws->pnorm[j] = w;
  }
  ws->nnormreset++;
  ws->nrdcupd = 0;
  ws->wneed = 0;
}

int vxi_pprice_reset(primal_pricing_t *ws, const primal_price_data_t *pd, int weights) {
  if (!args_ok(ws, pd)) return -1;
  ws->pivj = -1;
  // Values priced before the reset no longer count as a full scan.
  ws->scannedfull = 0;
  ws->nupd = 0;
  ws->updp = ws->updq = -1;
  ws->stale = 0;
  if (ws->stpedg == 2) {
    if (weights || ws->wneed) vxi_pprice_reset_weights(ws, pd);
    ws->dualmode = 1;
    ws->ncand = -1;
    ws->candj = -1;
    return -1;
  }
  if (pd->y == nullptr) return -1;
  int nd = 0;
  switch (ws->ppartial) {
    case 3:
      nd = pprdc3(ws, pd);
      if (nd > 0) {
        ws->ppstart = 0;
        ws->ppend = nd;
      }
      break;
    case 2:
      nd = pprdc2(ws, pd);
      if (nd > 0) ws->ppstart = 0;
      break;
    default:
      nd = pprdc1(ws, pd);
      ws->ppstart = 0;
      break;
  }
  return nd;
}

int vxi_pprice_choose(primal_pricing_t *ws, const primal_price_data_t *pd, int retry, int *reason) {
  int dummy = 0;
  if (reason == nullptr) reason = &dummy;
  if (!args_ok(ws, pd) || (ws->stpedg != 2 && pd->y == nullptr)) {
    *reason = PPRICE_ERROR;
    return -1;
  }
  if (!retry) {
    ws->scannedfull = 0;
    ws->iterno++;
  }
  ws->pivj = -1;
  int q;
  if (ws->stpedg == 2) {
    if (ws->dualmode == 2 && !ws->stale) {
      pdupdrdc(ws, pd);
    } else {
      if (ws->dualmode == 2) apply_change(ws, pd);
      if (ws->nrdcupd > 40 * ws->m + 10 * ws->n) vxi_pprice_reset_weights(ws, pd);
      pdscanfull(ws, pd);
    }
    ws->dualmode = 1;
    ws->stale = 0;
    q = ws->candj;
    ws->pivj = q;
    *reason = q >= 0 ? PPRICE_FOUND : PPRICE_NONE;
    return q;
  }
  switch (ws->ppartial) {
    case 1: pgetpj1(ws, pd); break;
    case 3: pgetpj3(ws, pd); break;
    case -1: pgetp0j(ws, pd); break;
    default: pgetpj2(ws, pd); break;
  }
  q = ws->pivj;
  if (q >= 0)
    *reason = PPRICE_FOUND;
  else
    *reason = ws->scannedfull ? PPRICE_NONE : PPRICE_RESCAN;
  return q;
}

int vxi_pprice_update(primal_pricing_t *ws, const primal_price_data_t *pd,
                      const primal_pivot_t *pv) {
  if (ws == nullptr || pd == nullptr || pv == nullptr || pd->cbas == nullptr || pd->d == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (ws->nt <= 0 || static_cast<int>(ws->pnorm.size()) != ws->nt || !pivot_ok(ws, pv))
    return VXERR_INTERNAL_ERROR;
  // Method-3 lists lack the leaving variable from now on.
  ws->lists_full = 0;
  if (ws->stpedg != 2) return 0;
  if (ws->pprice == 1 && pv->tau != nullptr)
    pupdnorm1(ws, pd, pv);
  else if (ws->pprice == 3)
    pupdnorm3(ws, pd, pv);
  else
    pupdnorm2(ws, pd, pv);
  if (!pv->update_d) {
    // The caller recomputes d: nothing pending, full scan next. The pivot
    // still counts as update work, so that the reference framework restarts
    // at the same pace as with updated reduced costs.
    int cnt = 1;
    for_row(ws, pd, pv, [&](int j, double) {
      if (j != pv->q) cnt++;
    });
    ws->nrdcupd += 40 + cnt;
    ws->nupd = 0;
    ws->updp = ws->updq = -1;
    ws->stale = 0;
    ws->dualmode = 1;
    return 0;
  }
  if (ws->dualmode == 2) {
    // A change is still pending: apply it, the list is rebuilt in full.
    apply_change(ws, pd);
    ws->stale = 1;
  }
  const double theta = pv->dq / pv->alpha_rq;
  int *pos = ws->iwork.data();
  int n = 0;
  for_row(ws, pd, pv, [&](int j, double a) {
    if (j == pv->q) return;
    if (pos[j] > 0) {
      ws->updval[pos[j] - 1] += theta * a;  // repeated index of a packed row
      return;
    }
    ws->updind[n] = j;
    ws->updval[n] = theta * a;
    pos[j] = ++n;
  });
  for (int k = 0; k < n; k++) pos[ws->updind[k]] = 0;
  ws->nupd = n;
  ws->updp = pv->p;
  ws->updq = pv->q;
  ws->updtheta = theta;
  ws->dualmode = 2;
  return 0;
}

int pdrdc(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return 0;
  const int nd = reprice_all(pd, ws->nt);
  ws->ndinf = nd;
  return nd;
}

void pupdnorm1(primal_pricing_t *ws, const primal_price_data_t *pd, const primal_pivot_t *pv) {
  if (ws == nullptr || pd == nullptr || pv == nullptr || !pivot_ok(ws, pv)) return;
  if (pv->tau == nullptr || pd->col == nullptr) {
    pupdnorm2(ws, pd, pv);
    return;
  }
  const double piv = pv->alpha_rq;
  const double g = framework_gamma(ws, pd, pv) / (piv * piv);
  const double *tau = pv->tau;
  const int m = ws->m;
  ws->pnorm[pv->p] = g;
  for_row(ws, pd, pv, [&](int j, double a) {
    if (j == pv->q) return;
    const double rj = a / piv;
    const spx_col_t &c = pd->col[j];
    double s = 0.0;
    for (int k = 0; k < c.len; k++) {
      const int i = c.ind[k];
      if (i >= 0 && i < m && std::fabs(tau[i]) > pd->droptol) s += c.val[k] * tau[i];
    }
    const double a2g = a * a * g;
    ws->pnorm[j] = std::max(ws->pnorm[j] + a2g - 2.0 * rj * s, a2g + 1.0);
  });
  ws->pnorm[pv->q] = 1.0;
}

void pupdnorm2(primal_pricing_t *ws, const primal_price_data_t *pd, const primal_pivot_t *pv) {
  if (ws == nullptr || pd == nullptr || pv == nullptr || !pivot_ok(ws, pv)) return;
  const double piv = pv->alpha_rq;
  const double g = framework_gamma(ws, pd, pv) / (piv * piv);
  for_row(ws, pd, pv, [&](int j, double a) {
    if (j == pv->q) return;
    ws->pnorm[j] = std::max(ws->pnorm[j], a * a * g + 1.0);
  });
  // The leaving variable's row entry is 1.
  ws->pnorm[pv->p] = std::max(ws->pnorm[pv->p], g + 1.0);
  ws->pnorm[pv->q] = 1.0;
}

void pupdnorm3(primal_pricing_t *ws, const primal_price_data_t *pd, const primal_pivot_t *pv) {
  if (ws == nullptr || pd == nullptr || pv == nullptr || !pivot_ok(ws, pv)) return;
  const double piv = pv->alpha_rq;
  const double gamma = framework_gamma(ws, pd, pv);
  ws->pnorm[pv->p] = gamma / (piv * piv);
  for_row(ws, pd, pv, [&](int j, double a) {
    if (j == pv->q) return;
    const double a2 = a * a;
    ws->pnorm[j] = std::max(ws->pnorm[j], a2 + 1.0) + a2 * gamma - 2.0 * a2;
  });
  ws->pnorm[pv->q] = (pd->col != nullptr ? pd->col[pv->q].len : 0) + 1.0;
}

void pdscanfull(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return;
  const double t = pd->tol;
  int *cl = ws->candlist.data();
  ws->nfullprice++;
  ws->candtop = 0;
  ws->ncand = 0;
  int c = 0;
  for (int j = 0; j < ws->nt; j++) {
    if (flagged(pd, j) || !priceable(pd, j)) continue;
    const int st = pd->cbas[j];
    const double d = pd->d[j];
    if (st == ST_FREE) {
      if (!(std::fabs(d) > t)) continue;
      c++;
      if (ws->candtop == kTopBucket) {
        cl[ws->ncand++] = j;
      } else {
        ws->candtop = kTopBucket;
        cl[0] = j;
        ws->ncand = 1;
      }
      continue;
    }
    if (!attractive(st, d, t)) continue;
    c++;
    const int r = devex_place(ws, d * d / weight(ws, j));
    if (r == 2) {
      cl[0] = j;
      ws->ncand = 1;
    } else if (r == 1) {
      cl[ws->ncand++] = j;
    }
  }
  ws->scannedfull = 1;
  ws->ndinf = c;
  pdscancandy(ws, pd);
}

void pdscancandy(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return;
  ws->candj = -1;
  if (ws->ncand <= 0) return;
  const double t = pd->tol;
  int best = -1, freej = -1;
  double bests = 0.0, mfree = 0.0;
  for (int k = 0; k < ws->ncand; k++) {
    const int j = ws->candlist[k];
    if (j < 0 || j >= ws->nt) continue;  // no variable here
    const int st = pd->cbas[j];
    const double d = pd->d[j];
    if (st == ST_FREE) {
      if (std::fabs(d) > t && std::fabs(d) > mfree) {
        freej = j;
        mfree = std::fabs(d);
      }
      continue;
    }
    if (!attractive(st, d, t)) continue;
    const double s = d * d / weight(ws, j);
    if (best < 0 || s > bests) {
      best = j;
      bests = s;
    }
  }
  ws->candj = best;
  if (freej >= 0 &&
      (best < 0 || mfree > 0.01 * bests || (pd->phase1 && mfree > std::sqrt(t))))
    ws->candj = freej;
}

void pdupdrdc(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return;
  const double t = pd->tol;
  int *cl = ws->candlist.data();
  int *nc = ws->newcand.data();
  int *mark = ws->iwork.data();
  int nold = std::max(ws->ncand, 0);
  int nnew = 0;
  int count = 0;
  ws->nrdcupd += 40;
  auto consider = [&](int j, double entry) {
    if (!(std::fabs(entry) > pd->droptol)) return;
    if (flagged(pd, j) || !priceable(pd, j)) return;
    const int st = pd->cbas[j];
    const double d = pd->d[j];
    if (st == ST_FREE) {
      if (std::fabs(d) > t) nc[nnew++] = j;
      return;
    }
    if (!attractive(st, d, t)) return;
    const int r = devex_place(ws, d * d / weight(ws, j));
    if (r == 2) {
      nold = 0;
      nnew = 0;
      nc[nnew++] = j;
    } else if (r == 1) {
      nc[nnew++] = j;
    }
  };
  // Reduced costs of every variable of the row change with it (rejected and
  // excluded ones too, so that their values stay right).
  for (int k = 0; k < ws->nupd; k++) {
    const int j = ws->updind[k];
    pd->d[j] -= ws->updval[k];
    count++;
    if (nnew < ws->nt) consider(j, ws->updval[k]);
  }
  if (ws->updq >= 0) pd->d[ws->updq] = 0.0;
  if (ws->updp >= 0) {
    pd->d[ws->updp] = -ws->updtheta;
    count++;
    if (nnew < ws->nt) consider(ws->updp, ws->updtheta);
  }
  ws->nupd = 0;
  ws->updp = ws->updq = -1;
  ws->nrdcupd += count;
  ws->dualmode = 1;
  if (ws->nrdcupd > 40 * ws->m + 10 * ws->n) {
    // Too much update work since the last reset: restart the reference
    // framework and price in full.
    vxi_pprice_reset_weights(ws, pd);
    pdscanfull(ws, pd);
    return;
  }
  // Merge: drop repeated new entries, keep the old entries that are still
  // candidates and not new, then append the new ones.
  int w = 0;
  for (int k = 0; k < nnew; k++) {
    const int j = nc[k];
    if (mark[j]) continue;
    mark[j] = 1;
    nc[w++] = j;
  }
  nnew = w;
  int len = 0;
  for (int k = 0; k < nold; k++) {
    const int j = cl[k];
    if (j < 0 || j >= ws->nt || mark[j]) continue;
    if (devex_candidate(ws, pd, j)) cl[len++] = j;
  }
  for (int k = 0; k < nnew; k++) {
    const int j = nc[k];
    mark[j] = 0;
    if (len < ws->nt) cl[len++] = j;
  }
  ws->ncand = len;
  if (len > 0)
    pdscancandy(ws, pd);
  else
    pdscanfull(ws, pd);
}

int pprdc1(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return 0;
  const int nt = ws->nt;
  const double t = pd->tol;
  const int nd = reprice_all(pd, nt);
  int *bk = ws->newcand.data();
  for (int j = 0; j < nt; j++) bk[j] = priceable(pd, j) ? bucket_a(pd, j, pd->d[j], t, kScaleALow) : 0;
  // Variables in index order as the source of the sort.
  int *src = ws->newcand.data() + nt;
  for (int j = 0; j < nt; j++) src[j] = j;
  bucket_sort(src, nt, ws->candlist.data(), [bk](int j) { return bk[j]; });
  ws->ndinf = nd;
  return nd;
}

int pprdc2(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return 0;
  const int nt = ws->nt, m = ws->m;
  const double t = pd->tol;
  int *bk = ws->newcand.data();
  int *cl = ws->candlist.data();
  long long K = std::max(ws->ppstart, 0);
  if (K != 0 && K < m) K = m;
  const long long L = 3LL * (ws->ppround + 1) * K;
  if (nt >= L && L != 0) {
    ws->ppround++;
    int nd = 0;
    int k = 0, last = nt - 1;
    for (k = 0; k < nt; k++) {
      const int j = cl[k];
      if (j < 0 || j >= nt) continue;  // no variable here: bucket 0 below
      if (!priceable(pd, j)) {
        bk[j] = 0;
        continue;
      }
      const double d = redcost(pd, j);
      pd->d[j] = d;
      if (attractive(pd->cbas[j], d, t)) nd++;
      bk[j] = bucket_a(pd, j, d, t, kScaleALow);
      if (nd >= L) {
        last = k;
        break;
      }
    }
    const int len = last + 1;
    int *copy = ws->newcand.data() + nt;
    std::copy(cl, cl + len, copy);
    bucket_sort(copy, len, cl, [bk, nt](int e) { return (e >= 0 && e < nt) ? bk[e] : 0; });
    ws->ndinf = nd;
    if (nd > 0) window_end(ws, pd, cl, len);
    return nd;
  }
  ws->ppround = 1;
  const int nd = reprice_all(pd, nt);
  const double low = std::min(kScaleALow, t);
  for (int j = 0; j < nt; j++) bk[j] = priceable(pd, j) ? bucket_a(pd, j, pd->d[j], t, low) : 0;
  int *src = ws->newcand.data() + nt;
  for (int j = 0; j < nt; j++) src[j] = j;
  bucket_sort(src, nt, cl, [bk](int j) { return bk[j]; });
  ws->ndinf = nd;
  if (nd > 0) window_end(ws, pd, cl, nt);
  return nd;
}

int pprdc3(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return 0;
  const int nt = ws->nt;
  const int nd = reprice_all(pd, nt);
  int *bk = ws->newcand.data();
  for (int j = 0; j < nt; j++) bk[j] = priceable(pd, j) ? bucket_b(pd, j, pd->d[j]) : 0;
  for (int b = 0; b <= 100; b++) ws->bkhead[b] = ws->bktail[b] = -1;
  for (int j = 0; j < nt; j++) bucket_append(ws, bk[j], j);
  ws->bkhead[0] = ws->bktail[0] = -1;
  ws->lists_full = 1;
  // Statuses other than basic, -1, -2, -3 and -4 are rejection marks of the
  // current iteration: such lists are complete only within it.
  ws->lists_clean = 1;
  for (int j = 0; j < nt; j++)
    if (pd->cbas[j] < -4) {
      ws->lists_clean = 0;
      break;
    }
  ws->lists_iter = ws->iterno;
  ws->ndinf = nd;
  return nd;
}

double ppscanfull(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return 0.0;
  const int nt = ws->nt;
  const double t = pd->tol;
  int *cl = ws->candlist.data();
  int front = 0, back = nt, c = 0, o = -1;
  double f = 0.0, vbest = -t;
  ws->pivj = -1;
  for (int j = 0; j < nt; j++) {
    if (flagged(pd, j)) continue;  // not placed
    if (!priceable(pd, j)) {
      cl[--back] = j;
      continue;
    }
    const int st = pd->cbas[j];
    const double dj = redcost(pd, j);
    pd->d[j] = dj;
    if (st == ST_FREE && std::fabs(dj) > t) {
      c++;
      cl[front++] = j;
      if (o < 0 || std::fabs(dj) > -f) {
        o = j;
        f = -std::fabs(dj);
      }
      continue;
    }
    const double v = normed(st, dj);
    if (v < -t) {
      c++;
      cl[front++] = j;
      if (v < vbest) {
        ws->pivj = j;
        vbest = v;
      }
    } else {
      cl[--back] = j;
    }
  }
  // Positions of skipped variables hold no variable.
  for (int k = front; k < back; k++) cl[k] = PPRICE_EMPTY;
  ws->ppstart = 0;
  ws->ppend = back;
  free_rule(ws, pd, o, f, std::sqrt(t), &vbest);
  ws->ndinf = c;
  ws->scannedfull = 1;
  return vbest;
}

double pgetpj1(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return 0.0;
  const int nt = ws->nt;
  const double t = pd->tol;
  ws->pivj = -1;
  if (ws->ppstart >= nt) {
    if (!ws->scannedfull) return ppscanfull(ws, pd);
    // Already priced in full in this iteration: go round the list once more
    // so that the candidates still attractive are found again.
    ws->ppstart = 0;
  }
  const int start = std::max(ws->ppstart, 0);
  int o = -1, c = 0, cb = 0, k;
  double f = 0.0, vbest = -t;
  bool stopped = false;
  for (k = start; k < nt; k++) {
    if (!visit12(ws, pd, k, false, &o, &f, &c, &cb, &vbest)) continue;
    if (k - start > ws->npcand && cb > 0) {
      stopped = true;
      break;
    }
  }
  if (!stopped) k = nt;
  if (o < 0) {
    if (ws->pivj < 0 && !ws->scannedfull) return ppscanfull(ws, pd);
  } else {
    free_rule(ws, pd, o, f, std::sqrt(t), &vbest);
  }
  scan_bookkeeping(ws, start, k, c);
  return vbest;
}

double pgetpj2(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return 0.0;
  const int nt = ws->nt;
  const double t = pd->tol;
  ws->pivj = -1;
  const int start = std::max(ws->ppstart, 0);
  const int end = std::min(ws->ppend, nt);
  if (start >= end) {
    if (!ws->scannedfull) return ppscanfull(ws, pd);
    return -t;
  }
  int o = -1, c = 0, cb = 0, k;
  double f = 0.0, vbest = -t;
  bool stopped = false, free_end = false;
  for (k = start; k < end; k++) {
    if (!visit12(ws, pd, k, true, &o, &f, &c, &cb, &vbest)) continue;
    if (o >= 0 && (-f > std::sqrt(t) || -f >= 0.01 * std::fabs(vbest))) {
      ws->pivj = o;
      vbest = f;
      stopped = free_end = true;
      break;
    }
    if (k - start > ws->npcand && c > 0) {
      stopped = true;
      break;
    }
  }
  if (!free_end) {
    if (o < 0) {
      if (ws->pivj < 0 && !ws->scannedfull) return ppscanfull(ws, pd);
    } else if (ws->pivj < 0) {
      ws->pivj = o;
      vbest = f;
    } else {
      free_rule(ws, pd, o, f, std::max(t, 1e-6), &vbest);
    }
  }
  // An exhausted window ends at its last position, so that the compacted
  // candidates stay inside the window.
  if (!stopped) k = end - 1;
  scan_bookkeeping(ws, start, k, c);
  return vbest;
}

double pgetpj3(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return 0.0;
  const int nt = ws->nt;
  const double t = pd->tol;
  int *cl = ws->candlist.data();
  int *vis = ws->newcand.data() + nt;
  ws->pivj = -1;
  const int eta = pd->eta;
  int h0 = -1;
  for (int b = 100; b >= 1; b--)
    if (ws->bkhead[b] >= 0) {
      h0 = b;
      break;
    }
  const bool complete =
      ws->lists_full != 0 && (ws->lists_clean != 0 || ws->lists_iter == ws->iterno);
  if (h0 < 0) {
    // Complete lists that are empty: nothing can be priced.
    if (complete) ws->scannedfull = 1;
    return -t;
  }
  const bool full_at_entry = complete;
  int o = -1, counted = 0, vn = 0, nfirst = 0;
  double f = 0.0, vbest = -t;
  int b = h0, cur = ws->bkhead[h0];
  int g = -1, gb = 0;
  bool g_first = false, first_in_bucket = true, stopped = false;
  for (;;) {
    if (cur < 0 || cur >= nt) {
      if (--b <= 0) break;
      cur = ws->bkhead[b];
      first_in_bucket = true;
      continue;
    }
    if (vn >= nt) break;  // broken links: never walk more than every variable
    const int j = cur;
    vis[vn++] = j;
    if (b == h0) nfirst++;
    g = j;
    gb = b;
    g_first = first_in_bucket;
    first_in_bucket = false;
    const int next = cl[j];
    cur = next;
    if (flagged(pd, j)) continue;
    if (priceable(pd, j)) {
      const int st = pd->cbas[j];
      const double dj = redcost(pd, j);
      if (st == ST_FREE && std::fabs(dj) > t) {
        if (o < 0 || std::fabs(dj) > -f) {
          o = j;
          f = -std::fabs(dj);
          pd->d[j] = dj;
        }
      } else {
        const double v = normed(st, dj);
        if (v < -t) {
          counted++;
          if (v < vbest) {
            ws->pivj = j;
            vbest = v;
          }
          pd->d[j] = dj;
        }
      }
    }
    free_rule(ws, pd, o, f, std::sqrt(t), &vbest);
    if (vn > ws->npcand && counted > 0) {
      stopped = true;
      break;
    }
  }
  // List update.
  const int h = stopped ? gb : 0;
  int rest_head = -1, rest_tail = -1;
  if (stopped) {
    rest_head = cl[g];
    if (rest_head >= 0 && rest_head < nt)
      rest_tail = ws->bktail[h];
    else
      rest_head = -1;
  }
  for (int bb = h + 1; bb <= h0; bb++) ws->bkhead[bb] = ws->bktail[bb] = -1;
  if (h > 0) {
    ws->bkhead[h] = rest_head;
    ws->bktail[h] = rest_tail;
  }
  if (h > 0 && h < 100 && ws->npcand > 0 && ws->npcand == eta % ws->npcand + 1) {
    // Promotion: every bucket from h down moves up by one.
    for (int bb = h; bb >= 1; bb--) {
      ws->bkhead[bb + 1] = ws->bkhead[bb];
      ws->bktail[bb + 1] = ws->bktail[bb];
    }
    ws->bkhead[1] = ws->bktail[1] = -1;
  }
  for (int i = 0; i < vn; i++) cl[vis[i]] = -1;
  // Re-insertion of the visited variables of the first bucket (and of g when
  // it opened the next bucket), two buckets below their stored value.
  auto reinsert = [&](int j) {
    if (j == ws->pivj) return;
    const int st = pd->cbas[j];
    if ((st != ST_LO && st != ST_UP) || !priceable(pd, j)) return;
    int K = bucket_b_value(pd->d[j]);
    K = K < 3 ? 1 : K - 2;
    bucket_append(ws, K, j);
  };
  for (int i = 0; i < nfirst; i++) reinsert(vis[i]);
  if (stopped && gb != h0 && g_first) reinsert(g);
  ws->lists_full = 0;
  // A walk over complete lists that found nothing has priced everything.
  if (!stopped && full_at_entry && ws->pivj < 0) ws->scannedfull = 1;
  return vbest;
}

double pgetp0j(primal_pricing_t *ws, const primal_price_data_t *pd) {
  if (!args_ok(ws, pd)) return 0.0;
  const int nt = ws->nt;
  const double t = pd->tol;
  ws->ppstart = 0;
  ws->ppend = nt;
  ws->pivj = -1;
  ws->ndinf = 0;
  double v = -t;
  for (int j = 0; j < nt; j++) {
    if (flagged(pd, j) || !priceable(pd, j)) continue;
    const int st = pd->cbas[j];
    const double dj = redcost(pd, j);
    // The chosen variable's value is stored too: the caller reads it.
    pd->d[j] = dj;
    if (st == ST_FREE && std::fabs(dj) > t) {
      ws->pivj = j;
      ws->ndinf = 1;
      v = -std::fabs(dj);
      break;
    }
    if (normed(st, dj) < -t) {
      ws->pivj = j;
      ws->ndinf = 1;
      v = normed(st, dj);
      break;
    }
  }
  ws->scannedfull = 1;
  return v;
}
