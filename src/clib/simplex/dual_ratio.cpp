// Ratio tests of the dual simplex: breakpoint heaps, the long-step tests of
// phases 2 and 3, the phase-1 slope walk, the two-pass test, and the older
// Harris test dual_ratio_test.
#include "clib/simplex/dual_ratio.h"

#include <cmath>

#include "clib/base/model.h"

// ---------------------------------------------------------------------------
// Breakpoint heaps.

namespace {

// Binary heap over heap[0..size-1] ordered by above(a, b): key a sits above
// key b. Sift-up stops at an equal key, so equal keys stay in push order;
// sift-down takes the left child unless the right one sits strictly above.
template <class Above>
void heap_put(dual_ratio_rec_t *heap, int *size, int idx, double key, Above above) {
  int k = (*size)++;
  while (k > 0) {
    const int p = (k - 1) / 2;
    if (!above(key, heap[p].key)) break;
    heap[k] = heap[p];
    k = p;
  }
  heap[k] = {idx, key};
}

template <class Above>
dual_ratio_rec_t heap_get(dual_ratio_rec_t *heap, int *size, Above above) {
  const dual_ratio_rec_t top = heap[0];
  const int n = --(*size);
  if (n > 0) {
    const dual_ratio_rec_t moved = heap[n];
    int k = 0;
    for (;;) {
      const int l = 2 * k + 1;
      if (l >= n) break;
      int c = l;
      if (l + 1 < n && !above(heap[l].key, heap[l + 1].key)) c = l + 1;
      if (!above(heap[c].key, moved.key)) break;
      heap[k] = heap[c];
      k = c;
    }
    heap[k] = moved;
  }
  return top;
}

bool lower(double a, double b) { return a < b; }
bool higher(double a, double b) { return a > b; }

}  // namespace

void queue_put_min(dual_ratio_rec_t *heap, int *size, int idx, double key) {
  heap_put(heap, size, idx, key, lower);
}

dual_ratio_rec_t queue_get_min(dual_ratio_rec_t *heap, int *size) { return heap_get(heap, size, lower); }

void queue_put_max(dual_ratio_rec_t *heap, int *size, int idx, double key) {
  heap_put(heap, size, idx, key, higher);
}

dual_ratio_rec_t queue_get_max(dual_ratio_rec_t *heap, int *size) { return heap_get(heap, size, higher); }

void dual_ratio_ws_reserve(dual_ratio_ws_t *ws, int cap) {
  if (ws == nullptr || cap < 0) return;
  const size_t c = static_cast<size_t>(cap) + 1;
  if (ws->heap.size() < c) ws->heap.resize(c);
  ws->cand.reserve(c);
  ws->passed.reserve(c);
}

// ---------------------------------------------------------------------------
// Shared pieces of the tests.

namespace {

// Pivot-row entries below this magnitude are noise: the dual-ray test of the
// two-pass test ignores them.
const double kRayEps = 1e-11;

// Entry k of the pivot row as passed in.
inline double raw_entry(const dual_ratio_in_t *in, int k) {
  return in->alpha_by_var ? in->alpha[in->idx[k]] : in->alpha[k];
}

// Status with nonbasic equal-bound variables counted as fixed.
inline int eff_status(const dual_ratio_in_t *in, int j) {
  const int s = in->cbas[j];
  if ((s == -1 || s == -2) && in->lb[j] == in->ub[j]) return -4;
  return s;
}

// Phase-3 sign-normalised entry k: candidates are exactly the entries below
// -pvteps (free: -|a|; toward the upper bound a variable at its lower bound
// is negated, toward the lower bound one at its upper bound).
inline double norm_entry(const dual_ratio_in_t *in, int k) {
  const double a = raw_entry(in, k);
  if (in->row_form == DUAL_ROW_PHASE3) return a;
  const int s = in->cbas[in->idx[k]];
  if (s == -3) return -std::fabs(a);
  if (in->toupper && s == -1) return -a;
  if (!in->toupper && s == -2) return -a;
  return a;
}

inline bool logging(const dual_ratio_in_t *in) { return in->model != nullptr && in->prtfg != 0; }

void reset_out(const dual_ratio_in_t *in, dual_ratio_out_t *out) {
  out->result = DUAL_RATIO_NONE;
  out->pivj = -1;
  out->pivrowcoe = 0.0;
  out->mrat = -in->infinity;
  out->nheap = 0;
  out->nflip = 0;
  out->passed = nullptr;
  out->npassed = 0;
  out->flip = 0;
  out->reason = DUAL_RATIO_ACT_NONE;
  out->keep_pivi = 0;
  out->reject = 0;
  out->forcedeg = 0;
}

// Checks the arguments and sizes the scratch.
int check_args(const dual_ratio_in_t *in, dual_ratio_out_t *out) {
  if (in == nullptr || out == nullptr || in->ws == nullptr) return DUAL_RATIO_BADARG;
  if (in->n < 0 || in->nt < in->n || in->len < 0 || in->cbas == nullptr || in->lb == nullptr ||
      in->ub == nullptr || in->rdc == nullptr)
    return DUAL_RATIO_BADARG;
  if (in->len > 0 && (in->idx == nullptr || in->alpha == nullptr)) return DUAL_RATIO_BADARG;
  if (in->vleave < 0 || in->vleave >= in->nt || !(in->infinity > 0.0)) return DUAL_RATIO_BADARG;
  if (in->row_form != DUAL_ROW_RAW && in->row_form != DUAL_ROW_PHASE3) return DUAL_RATIO_BADARG;
  for (int k = 0; k < in->len; k++)
    if (in->idx[k] < 0 || in->idx[k] >= in->nt) return DUAL_RATIO_BADARG;
  dual_ratio_ws_t *ws = in->ws;
  const size_t need = static_cast<size_t>(in->len) + 1;
  if (ws->heap.size() < need) ws->heap.resize(need);
  ws->cand.clear();
  ws->passed.clear();
  ws->cand.reserve(need);
  ws->passed.reserve(need);
  return 0;
}

// No entering candidate of a heap test. proof: the empty outcome shows that
// the row cannot be moved back to feasibility; otherwise (candidates existed
// but the row was within its tolerance) no infeasibility is claimed and the
// row is given up instead.
int heap_no_candidate(const dual_ratio_in_t *in, dual_ratio_out_t *out, bool phase1, bool phase3,
                      bool proof) {
  out->pivj = -1;
  out->mrat = -in->infinity;
  out->npassed = 0;
  out->passed = nullptr;
  out->flip = 0;
  out->keep_pivi = 1;
  if (in->updates > 0) {
    out->reason = DUAL_RATIO_ACT_REFACT;
  } else if (in->perturb && !phase3) {
    out->reason = DUAL_RATIO_ACT_ENDPERT;
    if (logging(in)) {
      if (phase1)
        VXlogmod(in->model, in->prtfg,
                 "\nEnding perturbation. psize_=%d, wfact=%d, stat=%d, npinf=%d, ncinf=%d", 0, 5,
                 in->xstat, in->npinf, in->rhscndlen);
      else
        VXlogmod(in->model, in->prtfg, "\nEnding perturbation. psize_=%d, wfact=%d, stat=%d, npinf=%d",
                 0, 5, in->xstat, in->npinf);
    }
  } else if (proof) {
    out->reason = DUAL_RATIO_ACT_INFEAS;
  } else {
    out->keep_pivi = 0;
    out->reject = 1;
    out->result = DUAL_RATIO_GIVEUP;
    return out->result;
  }
  out->result = DUAL_RATIO_NONE;
  return out->result;
}

// Entry of heap position pos in the form the test works on.
inline double heap_entry(const dual_ratio_in_t *in, const dual_ratio_rec_t &r, bool phase3) {
  return phase3 ? norm_entry(in, r.idx) : raw_entry(in, r.idx);
}

inline double step_of(const dual_ratio_in_t *in, double key, bool phase3) {
  return phase3 ? key : (in->toupper ? key : -key);
}

// Small-pivot look-back: while the pivot is at most 0.1*pvtbig, the
// breakpoints passed before the entering one (heap positions ent+1 ..
// nheap-1, last passed first) are examined and a larger |entry| takes over.
void small_pivot_lookback(const dual_ratio_in_t *in, dual_ratio_out_t *out, int *ent, bool phase3) {
  const dual_ratio_rec_t *heap = in->ws->heap.data();
  const double thr = 0.1 * in->pvtbig;
  for (int q = *ent + 1; q < out->nheap && std::fabs(out->pivrowcoe) <= thr; q++) {
    const double a = heap_entry(in, heap[q], phase3);
    if (!(std::fabs(a) > std::fabs(out->pivrowcoe))) continue;
    const int j = in->idx[heap[q].idx];
    if (logging(in) && (in->prtfg & 0x400))
      VXlogmod(in->model, in->prtfg,
               "\n%c%6d %8.0f : dual ratio found new pivj=%d, pivcoe_d=%e (%e), mrat=%e (%e)",
               in->mletter, in->nfct, in->iter, j, a, out->pivrowcoe, heap[q].key,
               std::fabs(out->mrat));
    *ent = q;
    out->pivj = j;
    out->pivrowcoe = a;
    out->mrat = step_of(in, heap[q].key, phase3);
    out->nflip = out->nheap - q;
  }
}

// Fills the result of a heap test whose entering record sits at heap
// position ent: passed variables are the records popped before it.
int heap_chosen(const dual_ratio_in_t *in, dual_ratio_out_t *out, int ent, bool phase3, bool flip) {
  const dual_ratio_rec_t *heap = in->ws->heap.data();
  out->pivj = in->idx[heap[ent].idx];
  out->pivrowcoe = heap_entry(in, heap[ent], phase3);
  out->mrat = step_of(in, heap[ent].key, phase3);
  out->nflip = out->nheap - ent;
  small_pivot_lookback(in, out, &ent, phase3);
  std::vector<int> &passed = in->ws->passed;
  passed.clear();
  for (int q = out->nheap - 1; q > ent; q--) passed.push_back(in->idx[heap[q].idx]);
  out->passed = passed.empty() ? nullptr : passed.data();
  out->npassed = static_cast<int>(passed.size());
  out->flip = flip ? 1 : 0;
  out->result = DUAL_RATIO_CHOSEN;
  return out->result;
}

// Fixed-logical fallback of the heap tests of phases 1 and 2: when the row
// holds no candidate but the leaving variable is a fixed structural, the
// fixed logicals of the row may enter.
void push_fixed_logicals(const dual_ratio_in_t *in, int *size, double e, double amax) {
  if (*size != 0 || !(amax > 1e-10) || !in->leave_fixed_struct || in->nfix <= 0) return;
  dual_ratio_rec_t *heap = in->ws->heap.data();
  for (int k = 0; k < in->len; k++) {
    const int j = in->idx[k];
    if (j < in->n || eff_status(in, j) != -4) continue;
    const double a = std::fabs(raw_entry(in, k));
    if (a > in->pvteps) queue_put_min(heap, size, k, (std::fabs(in->rdc[j]) + e) / a);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Phase 2: long step.

void queue_dual_ratios_phase2(const dual_ratio_in_t *in, int *size) {
  dual_ratio_rec_t *heap = in->ws->heap.data();
  const double c = in->ceps, e = 0.995 * c, tol = in->pvteps;
  double amax = 0.0;
  *size = 0;
  // The bounds of a variable at one of them are read only once its entry
  // and reduced cost make it a breakpoint (an equal-bound one is not).
  const double *lb = in->lb, *ub = in->ub;
  for (int k = 0; k < in->len; k++) {
    const int j = in->idx[k];
    const int s = in->cbas[j];
    if (s >= 0) continue;
    const double alpha = raw_entry(in, k);
    const double a = in->toupper ? alpha : -alpha;
    if (std::fabs(a) > amax) amax = std::fabs(a);
    if (!(std::fabs(a) > tol)) continue;
    const double d = in->rdc[j];
    switch (s) {
      case -1:
        if (d < -c) {
          if (lb[j] != ub[j]) queue_put_min(heap, size, k, 0.0);
        } else if (a > 0 && lb[j] != ub[j]) {
          queue_put_min(heap, size, k, (d + e) / a);
        }
        break;
      case -2:
        if (d > c) {
          if (lb[j] != ub[j]) queue_put_min(heap, size, k, 0.0);
        } else if (a < 0 && lb[j] != ub[j]) {
          queue_put_min(heap, size, k, (d - e) / a);
        }
        break;
      case -3:
        if (std::fabs(d) > c)
          queue_put_min(heap, size, k, 0.0);
        else
          queue_put_min(heap, size, k, a > 0 ? (d + e) / a : (d - e) / a);
        break;
      default:
        break;
    }
  }
  push_fixed_logicals(in, size, e, amax);
}

int dual_ratios_long_phase2(const dual_ratio_in_t *in, dual_ratio_out_t *out) {
  const int bad = check_args(in, out);
  if (bad != 0) return bad;
  if (in->row_form != DUAL_ROW_RAW) return DUAL_RATIO_BADARG;
  reset_out(in, out);
  int size = 0;
  queue_dual_ratios_phase2(in, &size);
  out->nheap = size;
  const int v = in->vleave;
  double delta = in->toupper ? in->x - in->ub[v] : in->lb[v] - in->x;
  if (!(delta > in->reps)) return heap_no_candidate(in, out, false, false, false);
  if (size == 0) return heap_no_candidate(in, out, false, false, true);
  dual_ratio_rec_t *heap = in->ws->heap.data();
  int ent = -1;
  for (;;) {
    const dual_ratio_rec_t r = queue_get_min(heap, &size);
    heap[size] = r;
    ent = size;
    const int j = in->idx[r.idx];
    const double a = std::fabs(raw_entry(in, r.idx));
    const double t = std::fabs(delta / a);
    const double range = in->ub[j] - in->lb[j];
    if (size > 0 && t >= range) {
      delta -= range * a;
      if (delta > in->reps) continue;
    }
    break;
  }
  return heap_chosen(in, out, ent, false, true);
}

// ---------------------------------------------------------------------------
// Phase 3: long step on the sign-normalised row (max-heap of negative keys).

int dual_ratios_long_phase3(const dual_ratio_in_t *in, dual_ratio_out_t *out) {
  const int bad = check_args(in, out);
  if (bad != 0) return bad;
  reset_out(in, out);
  dual_ratio_rec_t *heap = in->ws->heap.data();
  const double c = in->ceps > 1e-8 ? in->ceps : 1e-8;
  double nmax = -HUGE_VAL;
  int size = 0;
  for (int k = 0; k < in->len; k++) {
    const int j = in->idx[k];
    if (in->cbas[j] >= 0) continue;
    const double a = norm_entry(in, k);
    if (a > nmax) nmax = a;
    if (!(a < -in->pvteps)) continue;
    // Bounds read only for an entry that would be a breakpoint.
    const int s = eff_status(in, j);
    if (s == -4) continue;
    const double d = in->rdc[j];
    queue_put_max(heap, &size, k, s == -3 ? (c - std::fabs(d)) / a : (d + c) / a);
  }
  if (size == 0 && nmax > 1e-10 && in->leave_fixed_struct && in->nfix > 0) {
    // Fixed logicals, with the keys negated so that the order and the sign
    // of the step match the other breakpoints of this heap.
    for (int k = 0; k < in->len; k++) {
      const int j = in->idx[k];
      if (j < in->n || eff_status(in, j) != -4) continue;
      const double a = std::fabs(norm_entry(in, k));
      if (a > in->pvteps) queue_put_max(heap, &size, k, -(std::fabs(in->rdc[j]) + c) / a);
    }
  }
  out->nheap = size;
  const int v = in->vleave;
  const double l = in->lb[v], u = in->ub[v];
  if (size == 0)
    return heap_no_candidate(in, out, false, true, (in->toupper ? in->x - u : l - in->x) > in->reps);
  double x = in->x;
  int ent = -1;
  for (;;) {
    const dual_ratio_rec_t r = queue_get_max(heap, &size);
    heap[size] = r;
    ent = size;
    if (size == 0) break;
    const int j = in->idx[r.idx];
    const double a = norm_entry(in, r.idx);
    // t: primal step that would bring the leaving variable to its bound if
    // this breakpoint entered. Each pass moves x toward the bound by at
    // most the remaining infeasibility, so x never crosses it; a leaving
    // variable that is not infeasible passes nothing (t = 0).
    const double left = in->toupper ? x - u : l - x;
    const double t = left > 0.0 ? left / std::fabs(a) : 0.0;
    const double range = in->ub[j] - in->lb[j];
    // No flip once the step reaches the scale of the truncated bounds
    // (0.01*bndinf): such a row only passes a breakpoint whose range equals
    // the step exactly. This also excludes every range truncated at bndinf.
    if (t == range || (t > range && t < 0.01 * in->bndinf)) {
      x += in->toupper ? a * range : -a * range;
      continue;
    }
    break;
  }
  return heap_chosen(in, out, ent, true, true);
}

// ---------------------------------------------------------------------------
// Phase 1: heap test with slope walk.

int dual_ratios_heap_phase1(const dual_ratio_in_t *in, dual_ratio_out_t *out) {
  const int bad = check_args(in, out);
  if (bad != 0) return bad;
  if (in->row_form != DUAL_ROW_RAW) return DUAL_RATIO_BADARG;
  reset_out(in, out);
  dual_ratio_rec_t *heap = in->ws->heap.data();
  const double c = in->ceps, e = 0.995 * c, tol = in->pvteps;
  double amax = 0.0;
  int size = 0;
  for (int k = 0; k < in->len; k++) {
    const int j = in->idx[k];
    if (in->cbas[j] >= 0) continue;
    const double alpha = raw_entry(in, k);
    const double a = in->toupper ? alpha : -alpha;
    if (std::fabs(a) > amax) amax = std::fabs(a);
    const bool pos = a > tol, neg = a < -tol;
    // Only an entry beyond the tolerance is a breakpoint: the bounds and
    // the reduced cost are read for those alone.
    if (!pos && !neg) continue;
    const int s = eff_status(in, j);
    const double d = in->rdc[j];
    switch (s) {
      case -1:
        if (d >= -c) {
          if (pos) queue_put_min(heap, &size, k, (d + e) / a);
        } else if (neg) {
          queue_put_min(heap, &size, k, (d + e) / a);
        }
        break;
      case -2:
        // A variable bounded only above mirrors one bounded only below: with
        // too high a reduced cost it is a breakpoint too.
        if (d <= c) {
          if (neg) queue_put_min(heap, &size, k, (d - e) / a);
        } else if (pos && in->lb[j] <= -1e30) {
          queue_put_min(heap, &size, k, (d - e) / a);
        }
        break;
      case -3:
        if (d > c) {
          if (pos) queue_put_min(heap, &size, k, (d - e) / a);
        } else if (d < -c) {
          if (neg) queue_put_min(heap, &size, k, (d + e) / a);
        } else if (pos) {
          queue_put_min(heap, &size, k, (d + e) / a);
        } else if (neg) {
          queue_put_min(heap, &size, k, (d - e) / a);
        }
        break;
      default:
        break;
    }
  }
  push_fixed_logicals(in, &size, e, amax);
  out->nheap = size;
  if (size == 0) return heap_no_candidate(in, out, true, false, std::fabs(in->g) > in->ceps);
  // Slope walk: the slope of the phase-1 objective starts at -|g| and rises
  // by |alpha| per breakpoint; a free breakpoint is held and counts a second
  // time once a breakpoint with a larger |key| is reached.
  double s = -std::fabs(in->g);
  int held = -1, consumed = -1, ent = -1, last = -1;
  double held_key = 0.0, held_a = 0.0;
  while (s < -in->ceps && size > 0) {
    const dual_ratio_rec_t r = queue_get_min(heap, &size);
    heap[size] = r;
    last = size;
    if (held >= 0 && std::fabs(r.key) > held_key) {
      s += held_a;
      consumed = held;
      held = -1;
      if (s >= -in->ceps) {
        ent = consumed;
        break;
      }
    }
    const int j = in->idx[r.idx];
    const double a = std::fabs(raw_entry(in, r.idx));
    switch (eff_status(in, j)) {
      case -1:
        if (in->ub[j] >= 1e30) s += a;
        break;
      case -2:
        if (in->lb[j] <= -1e30) s += a;
        break;
      case -3:
        s += a;
        held = last;
        held_key = std::fabs(r.key);
        held_a = a;
        break;
      default:
        s += a;
        break;
    }
  }
  if (ent < 0) ent = consumed >= 0 ? consumed : last;
  if (ent < 0) return heap_no_candidate(in, out, true, false, false);
  return heap_chosen(in, out, ent, false, false);
}

// ---------------------------------------------------------------------------
// Two-pass relaxed test.

namespace {

// Candidate view of entry k in the sign-normalised form: nu < 0 moves the
// leaving variable toward feasibility; dd is the reduced cost read with the
// phase-3 sign (free variables: -|d|). Returns false for non-candidates.
inline bool two_pass_view(const dual_ratio_in_t *in, int dphase, int k, double *nu, double *dd,
                          int *st) {
  const int j = in->idx[k];
  const int s = eff_status(in, j);
  *st = s;
  if (s >= 0) return false;
  *nu = norm_entry(in, k);
  const double d = in->rdc[j];
  if (s == -3)
    *dd = -std::fabs(d);
  else if (dphase != 3 && s == -2)
    *dd = -d;
  else
    *dd = d;
  return true;
}

// Entry of k in the output form: raw in phases 1 and 2, normalised in 3.
inline double out_entry(const dual_ratio_in_t *in, int dphase, int k) {
  return dphase == 3 ? norm_entry(in, k) : raw_entry(in, k);
}

}  // namespace

int dual_ratios_two_pass(int dphase, const dual_ratio_in_t *in, dual_ratio_out_t *out) {
  const int bad = check_args(in, out);
  if (bad != 0) return bad;
  if (in->row_form == DUAL_ROW_PHASE3 && dphase != 3) return DUAL_RATIO_BADARG;
  reset_out(in, out);
  std::vector<int> &cand = in->ws->cand;
  const double ceps = in->ceps;
  double theta = -in->infinity;
  double nu = 0.0, dd = 0.0, amax = 0.0;
  int st = 0;
  // Pass 1 with the pivot tolerance, then, when nothing qualifies, the
  // fixed logicals of a fixed leaving structural, and last the entries down
  // to noise level, whose tiny pivot goes to the dual-ray test below.
  for (int round = 0; round < 2 && cand.empty(); round++) {
    const double lim = round == 0 ? in->pvteps : kRayEps;
    for (int k = 0; k < in->len; k++) {
      if (!two_pass_view(in, dphase, k, &nu, &dd, &st)) continue;
      if (round == 0 && std::fabs(nu) > amax) amax = std::fabs(nu);
      if (st == -4 || !(nu < -lim)) continue;
      if (nu * theta > dd) {
        cand.push_back(k);
        const double r = dd + ceps;
        if (r / nu > theta) theta = r / nu;
      }
    }
    if (round == 0 && cand.empty() && amax > 1e-10 && in->leave_fixed_struct && in->nfix > 0) {
      int best = -1;
      double bound = HUGE_VAL, besta = 0.0;
      for (int k = 0; k < in->len; k++) {
        const int j = in->idx[k];
        if (j < in->n || eff_status(in, j) != -4) continue;
        const double a = std::fabs(raw_entry(in, k));
        if (a > in->pvteps && (std::fabs(in->rdc[j]) + ceps) / a < bound)
          bound = (std::fabs(in->rdc[j]) + ceps) / a;
      }
      for (int k = 0; k < in->len; k++) {
        const int j = in->idx[k];
        if (j < in->n || eff_status(in, j) != -4) continue;
        const double a = std::fabs(raw_entry(in, k));
        if (a > in->pvteps && std::fabs(in->rdc[j]) / a <= bound && a > besta) {
          besta = a;
          best = k;
        }
      }
      if (best >= 0) {
        const int j = in->idx[best];
        out->pivj = j;
        out->pivrowcoe = out_entry(in, dphase, best);
        out->mrat = in->rdc[j] / out->pivrowcoe;
        out->nflip = 1;
        out->forcedeg = 1;
        out->result = DUAL_RATIO_CHOSEN;
        return out->result;
      }
    }
  }
  const int v = in->vleave;
  const double infeas = in->toupper ? in->x - in->ub[v] : in->lb[v] - in->x;
  if (cand.empty()) {
    out->pivj = -1;
    if (in->updates == 0 && !(infeas > in->reps)) {
      // A row within its tolerance proves nothing: give it up.
      out->reject = 1;
      out->result = DUAL_RATIO_GIVEUP;
      return out->result;
    }
    out->reason = in->updates > 0 ? DUAL_RATIO_ACT_REFACT : DUAL_RATIO_ACT_INFEAS;
    out->result = DUAL_RATIO_NONE;
    return out->result;
  }
  // Pass 2: the most negative entry whose exact ratio lies within theta;
  // the first of equal entries stays.
  int best = -1;
  double bestnu = 0.0;
  for (int k : cand) {
    two_pass_view(in, dphase, k, &nu, &dd, &st);
    if (theta * nu >= dd && nu < bestnu) {
      bestnu = nu;
      best = k;
    }
  }
  const int ncand = static_cast<int>(cand.size());
  cand.clear();
  if (best < 0) {
    if (in->model != nullptr && in->prtfg > 0) {
      VXlogmod(in->model, in->prtfg, "\nDual min-ratio2 failed (ifixed=%d,l=%d)", 0, ncand);
      VXlogmod(in->model, in->prtfg, "\nReturning numeric error. Try rejecting pivi=%d", in->pivi);
    }
    out->result = DUAL_RATIO_NUMERR;
    return out->result;
  }
  const int j = in->idx[best];
  out->pivj = j;
  out->pivrowcoe = out_entry(in, dphase, best);
  out->mrat = in->rdc[j] / out->pivrowcoe;
  out->nflip = 1;
  if (bestnu <= -in->pvteps) {
    out->result = DUAL_RATIO_CHOSEN;
    return out->result;
  }
  // Tiny pivot: does the row prove primal infeasibility? Moving every
  // candidate across its whole range must leave the leaving variable
  // infeasible (a free candidate has an unbounded range).
  double s = -infeas;
  for (int k = 0; k < in->len && s < HUGE_VAL; k++) {
    if (!two_pass_view(in, dphase, k, &nu, &dd, &st)) continue;
    if (!(nu < -kRayEps)) continue;
    const int q = in->idx[k];
    if (st == -1 || st == -2)
      s += -nu * (in->ub[q] - in->lb[q]);
    else if (st == -3)
      s = HUGE_VAL;
  }
  if (s < -in->reps) {
    out->pivj = -1;
    out->pivrowcoe = 0.0;
    out->mrat = -in->infinity;
    out->nflip = 0;
    out->reason = in->updates > 0 ? DUAL_RATIO_ACT_REFACT : DUAL_RATIO_ACT_INFEAS;
    if (in->model != nullptr && in->prtfg > 1)
      VXlogmod(in->model, in->prtfg, "\n A dual ray is found, primal is infeasible\n");
    out->result = DUAL_RATIO_NONE;
    return out->result;
  }
  if (in->dpickrow == 0) {
    if (in->updates == 0 && in->cnd_exhausted) {
      out->result = DUAL_RATIO_CHOSEN;
      return out->result;
    }
  } else {
    out->reject = 1;
    if (in->model != nullptr && in->prtfg > 1)
      VXlogmod(in->model, in->prtfg, "\nReject pivi=%d to leave", v);
  }
  out->pivj = -1;
  out->pivrowcoe = 0.0;
  out->mrat = -in->infinity;
  out->nflip = 0;
  out->result = DUAL_RATIO_GIVEUP;
  return out->result;
}

// ---------------------------------------------------------------------------
// Dispatcher.

int dual_ratio_select(int dratio, int dphase, const dual_ratio_in_t *in, dual_ratio_out_t *out) {
  if (in != nullptr && in->row_form == DUAL_ROW_PHASE3 && dphase != 3) return DUAL_RATIO_BADARG;
  if (dratio == 1 || dratio == 2) {
    if (dphase == 3) return dual_ratios_long_phase3(in, out);
    if (dphase == 2) return dual_ratios_long_phase2(in, out);
    return dual_ratios_heap_phase1(in, out);
  }
  return dual_ratios_two_pass(dphase, in, out);
}

// ---------------------------------------------------------------------------
// Older Harris test.

namespace {

// Pivot entries below this magnitude are never chosen.
const double kPivTol = 1e-9;

}  // namespace

int dual_ratio_test(const int *status, const double *lb, const double *ub, const double *d,
                    const double *alpha, const std::vector<int> &cols, int dir, double slope,
                    double dtol, double ptol, double inf, std::vector<dual_cand_t> &cands,
                    std::vector<int> &flips) {
  cands.clear();
  flips.clear();
  for (int j : cols) {
    const int s = status[j];
    if (s >= 0 || lb[j] == ub[j]) continue;
    const double a = dir * alpha[j];
    if (s == -1) {
      if (a > kPivTol) cands.push_back({j, (d[j] > 0 ? d[j] : 0.0) / a, a});
    } else if (s == -2) {
      if (a < -kPivTol) cands.push_back({j, (d[j] < 0 ? d[j] : 0.0) / a, -a});
    } else if (std::fabs(a) > kPivTol) {
      cands.push_back({j, std::fabs(d[j]) / std::fabs(a), std::fabs(a)});
    }
  }
  // Each pass takes the group of breakpoints inside the Harris band; the
  // whole group is flipped when the slope stays positive past it.
  size_t live = cands.size();
  while (live > 0) {
    double thmax = HUGE_VAL;
    for (size_t k = 0; k < live; k++) {
      double t = cands[k].ratio + dtol / cands[k].abs_alpha;
      if (t < thmax) thmax = t;
    }
    double red = 0.0;
    bool unbounded_range = false;
    int best = -1;
    double best_a = 0.0;
    for (size_t k = 0; k < live; k++) {
      if (cands[k].ratio > thmax) continue;
      const int j = cands[k].j;
      if (lb[j] > -inf && ub[j] < inf)
        red += cands[k].abs_alpha * (ub[j] - lb[j]);
      else
        unbounded_range = true;
      if (cands[k].abs_alpha > best_a) {
        best_a = cands[k].abs_alpha;
        best = j;
      }
    }
    if (!unbounded_range && slope - red > ptol) {
      slope -= red;
      size_t keep = 0;
      for (size_t k = 0; k < live; k++) {
        if (cands[k].ratio <= thmax)
          flips.push_back(cands[k].j);
        else
          cands[keep++] = cands[k];
      }
      live = keep;
      continue;
    }
    return best;
  }
  return -1;
}
