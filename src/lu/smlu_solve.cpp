// Sparse Markowitz LU solves: dense kernels over arrays of n values,
// sparse kernels whose work follows the entries that become nonzero
// (heaps over pivot steps), and the drivers that serve the LU layer.
#include <cmath>
#include <cstring>

#include "lu/smlu_engine.h"

namespace {

const double kTiny = 1e-100;  // keeps an exact cancellation on the books

inline bool is_ft(const slu_inv_t *f) { return f->update_type == 1; }
inline bool is_pf(const slu_inv_t *f) { return f->update_type == 0; }

// y[k] -= w: the simpler rule (always stored; listed when it was 0).
inline void simple_sub(double *y, int k, double w, int *list, int *cnt) {
  const double old = y[k];
  const double x = old - w;
  y[k] = x == 0.0 ? kTiny : x;
  if (old == 0.0) list[(*cnt)++] = k;
}

// Forward product-form etas on a dense array with exact zero tests.
void ftrane_dd(slu_inv_t *f, double *out) {
  for (int k = f->mark; k < f->top; k++) {
    const double t = out[f->l_piv[k]];
    if (t == 0.0) continue;
    for (int j = f->l_start[k]; j < f->l_start[k + 1]; j++) out[f->l_idx[j]] -= f->l_val[j] * t;
  }
}

// Forrest-Tomlin row etas transposed on a dense array, newest first.
void btranf_dd(slu_inv_t *f, double *out) {
  for (int k = f->top - 1; k >= f->mark; k--) {
    const double t = out[f->l_piv[k]];
    if (t == 0.0) continue;
    for (int j = f->l_start[k]; j < f->l_start[k + 1]; j++) out[f->l_idx[j]] -= f->l_val[j] * t;
  }
}

// Product-form etas transposed on a dense array, newest first.
void btrane_dd(slu_inv_t *f, double *in) {
  for (int k = f->top - 1; k >= f->mark; k--) {
    double s = 0.0;
    for (int j = f->l_start[k]; j < f->l_start[k + 1]; j++) s += f->l_val[j] * in[f->l_idx[j]];
    in[f->l_piv[k]] -= s;
  }
}

// L transposed through the row copy of L, dense.
void btranl_dd(slu_inv_t *f, double *out) {
  for (int i = f->n - 1; i >= 0; i--) {
    const int r = f->piv_row0[i];
    const double t = out[r];
    if (t == 0.0) continue;
    for (int m = f->lt_start[r]; m < f->lt_start[r + 1]; m++) out[f->lt_idx[m]] -= f->lt_val[m] * t;
  }
}

void scatter_clear(double *w, const int *ind, int cnt) {
  for (int k = 0; k < cnt; k++) w[ind[k]] = 0.0;
}

}  // namespace

// ---------------------------------------------------------------- dense

void slu_ftranl_dd(slu_inv_t *f, double *x) {
  for (int k = 0; k < f->mark; k++) {
    const double t = x[f->l_piv[k]];
    if (t == 0.0) continue;
    for (int j = f->l_start[k]; j < f->l_start[k + 1]; j++) x[f->l_idx[j]] -= f->l_val[j] * t;
  }
  if (is_ft(f)) {
    for (int k = f->mark; k < f->top; k++) {
      double s = 0.0;
      for (int j = f->l_start[k]; j < f->l_start[k + 1]; j++) s += f->l_val[j] * x[f->l_idx[j]];
      x[f->l_piv[k]] -= s;
    }
  }
}

// U part and product-form etas of a dense forward solve (after L).
static void ftranue_dd(slu_inv_t *f, double *out, double *in) {
  for (int k = f->n - 1; k >= 0; k--) {
    const int i = f->piv_row[k];
    const int j = f->piv_col[k];
    const double x = f->inv_diag[i] * in[i];
    out[j] = x;
    in[i] = 0.0;
    if (x == 0.0) continue;
    const int s = f->ucol_start[j];
    for (int m = s; m < s + f->ucol_len[j]; m++) in[f->ucol_idx[m]] -= f->ucol_val[m] * x;
  }
  if (is_pf(f)) ftrane_dd(f, out);
}

void slu_ftran_dd(slu_inv_t *f, double *out, double *in) {
  slu_ftranl_dd(f, in);
  ftranue_dd(f, out, in);
}

void slu_btranu_dd(slu_inv_t *f, double *out, double *in) {
  for (int k = 0; k < f->n; k++) {
    const int i = f->piv_row[k];
    const int j = f->piv_col[k];
    double x = in[j];
    in[j] = 0.0;
    if (x == 0.0) continue;
    x *= f->inv_diag[i];
    out[i] = x;
    const int s = f->urow_start[i];
    for (int m = s; m < s + f->urow_len[i]; m++) in[f->urow_idx[m]] -= f->urow_val[m] * x;
  }
}

void slu_btran_dd(slu_inv_t *f, double *out, double *in) {
  if (is_pf(f)) btrane_dd(f, in);
  slu_btranu_dd(f, out, in);
  if (is_ft(f)) btranf_dd(f, out);
  btranl_dd(f, out);
}

// ---------------------------------------------------------------- sparse parts of a solve

int slu_sftranl_ss(slu_inv_t *f, double *x, int *list, int count, double tol) {
  // Column etas by a heap over eta numbers: an eta is visited only when its
  // pivot row holds a value, in file order.
  int *heap = f->heap;
  int hc = 0;
  for (int k = 0; k < count; k++) {
    const int e = f->row_eta[list[k]];
    if (e >= 0) slu_push_minh(heap, &hc, e);
  }
  while (hc > 0) {
    const int k = slu_pop_minh(heap, &hc);
    const double t = x[f->l_piv[k]];
    if (!(std::fabs(t) > tol)) continue;
    for (int j = f->l_start[k]; j < f->l_start[k + 1]; j++) {
      const int i = f->l_idx[j];
      const bool was_zero = x[i] == 0.0;
      simple_sub(x, i, f->l_val[j] * t, list, &count);
      if (was_zero && f->row_eta[i] >= 0) slu_push_minh(heap, &hc, f->row_eta[i]);
    }
  }
  if (is_ft(f)) {
    for (int k = f->mark; k < f->top; k++) {
      double s = 0.0;
      for (int j = f->l_start[k]; j < f->l_start[k + 1]; j++) s += f->l_val[j] * x[f->l_idx[j]];
      simple_sub(x, f->l_piv[k], s, list, &count);
    }
  }
  return count;
}

// Filter after L: tiny entries drop, the rest go on a max-heap of steps
// built in place in list; the spike (when given) receives the survivors.
static int filter(slu_inv_t *f, double *x, int *list, int count, double tol, spvec_t *spike) {
  int hc = 0;
  int sc = 0;
  for (int k = 0; k < count; k++) {
    const int i = list[k];
    if (!(std::fabs(x[i]) > tol)) {
      x[i] = 0.0;
      continue;
    }
    slu_push_maxh(list, &hc, f->row_pos[i]);
    if (spike) {
      spike->ind[sc++] = i;
      spike->val[i] = x[i];
    }
  }
  if (spike) spike->count = sc;
  return hc;
}

void slu_sftranu_sd(slu_inv_t *f, double *out, double *x, int *heap, int heap_count, double tol) {
  if (heap_count < 1 || heap[0] < 0) return;
  for (int s = heap[0]; s >= 0; s--) {
    const int i = f->piv_row[s];
    const double g = f->inv_diag[i] * x[i];
    x[i] = 0.0;
    if (!(std::fabs(g) > tol)) continue;
    const int j = f->piv_col[s];
    out[j] = g;
    const int cs = f->ucol_start[j];
    for (int m = cs; m < cs + f->ucol_len[j]; m++) x[f->ucol_idx[m]] -= f->ucol_val[m] * g;
  }
}

int slu_sftranu_ss(slu_inv_t *f, double *out, int *out_list, double *x, int *heap, int hc,
                   double tol) {
  int oc = 0;
  while (hc > 0) {
    const int e = slu_pop_maxh(heap, &hc);
    const int i = f->piv_row[e];
    const double g = f->inv_diag[i] * x[i];
    x[i] = 0.0;
    if (!(std::fabs(g) > tol)) continue;
    const int j = f->piv_col[e];
    out_list[oc++] = j;
    out[j] = g;
    const int cs = f->ucol_start[j];
    for (int m = cs; m < cs + f->ucol_len[j]; m++) {
      const int k = f->ucol_idx[m];
      const double w = f->ucol_val[m] * g;
      if (x[k] != 0.0 || std::isnan(x[k])) {
        const double y = x[k] - w;
        x[k] = y == 0.0 ? kTiny : y;
      } else if (std::fabs(w) > tol) {
        x[k] = -w;
        slu_push_maxh(heap, &hc, f->row_pos[k]);
      }
    }
    if (hc > 0 && (double)hc > (double)e * f->spvtol_ftran) {
      // Dense sweep over the remaining steps.
      for (int s = heap[0]; s >= 0; s--) {
        const int i2 = f->piv_row[s];
        const double g2 = f->inv_diag[i2] * x[i2];
        x[i2] = 0.0;
        if (!(std::fabs(g2) > tol)) continue;
        const int j2 = f->piv_col[s];
        out_list[oc++] = j2;
        out[j2] = g2;
        const int cs2 = f->ucol_start[j2];
        for (int m = cs2; m < cs2 + f->ucol_len[j2]; m++)
          x[f->ucol_idx[m]] -= f->ucol_val[m] * g2;
      }
      hc = 0;
    }
  }
  return oc;
}

int slu_sftrane_ss(slu_inv_t *f, double *out, int *out_list, int count, double tol) {
  for (int k = f->mark; k < f->top; k++) {
    const double t = out[f->l_piv[k]];
    if (!(std::fabs(t) > tol)) continue;
    for (int j = f->l_start[k]; j < f->l_start[k + 1]; j++)
      simple_sub(out, f->l_idx[j], f->l_val[j] * t, out_list, &count);
  }
  return count;
}

int slu_sbtrane_ss(slu_inv_t *f, double *x, int *list, int count, double tol) {
  for (int k = f->top - 1; k >= f->mark; k--) {
    double g = 0.0;
    for (int j = f->l_start[k]; j < f->l_start[k + 1]; j++) g += f->l_val[j] * x[f->l_idx[j]];
    const int p = f->l_piv[k];
    if (x[p] != 0.0) {
      const double y = x[p] - g;
      x[p] = y == 0.0 ? kTiny : y;
    } else if (std::fabs(g) > tol) {
      x[p] = -g;
      list[count++] = p;
    }
  }
  return count;
}

// U transposed with a min-heap of steps built in place in list; out_list
// (when given) receives the rows of the result.
static int sbtranu(slu_inv_t *f, double *out, int *out_list, double *x, int *list, int count,
                   double tol) {
  int hc = 0;
  for (int k = 0; k < count; k++) {
    const int j = list[k];
    slu_push_minh(list, &hc, f->col_pos[j]);
  }
  int oc = 0;
  while (hc > 0) {
    const int e = slu_pop_minh(list, &hc);
    const int j = f->piv_col[e];
    double g = x[j];
    x[j] = 0.0;
    if (!(std::fabs(g) > tol)) continue;
    const int i = f->piv_row[e];
    if (out_list) out_list[oc++] = i;
    g *= f->inv_diag[i];
    out[i] = g;
    const int rs = f->urow_start[i];
    for (int m = rs; m < rs + f->urow_len[i]; m++) {
      const int k = f->urow_idx[m];
      const double w = f->urow_val[m] * g;
      if (x[k] != 0.0 || std::isnan(x[k])) {
        const double y = x[k] - w;
        x[k] = y == 0.0 ? kTiny : y;
      } else if (std::fabs(w) > tol) {
        x[k] = -w;
        slu_push_minh(list, &hc, f->col_pos[k]);
      }
    }
  }
  return oc;
}

int slu_sbtranu_ss(slu_inv_t *f, double *out, int *out_list, double *x, int *list, int count,
                   double tol) {
  return sbtranu(f, out, out_list, x, list, count, tol);
}

void slu_sbtranu_sd(slu_inv_t *f, double *out, double *x, int *list, int count, double tol) {
  sbtranu(f, out, nullptr, x, list, count, tol);
}

int slu_sbtranf_ss(slu_inv_t *f, double *out, int *out_list, int count, double tol) {
  for (int k = f->top - 1; k >= f->mark; k--) {
    const double t = out[f->l_piv[k]];
    if (t == 0.0) continue;
    for (int j = f->l_start[k]; j < f->l_start[k + 1]; j++) {
      const int h = f->l_idx[j];
      const double w = f->l_val[j] * t;
      if (out[h] != 0.0 || std::isnan(out[h])) {
        const double y = out[h] - w;
        out[h] = y == 0.0 ? kTiny : y;
      } else if (std::fabs(w) > tol) {
        out[h] = -w;
        out_list[count++] = h;
      }
    }
  }
  return count;
}

int slu_sbtranl_ss(slu_inv_t *f, double *out, int *out_list, int count, double tol) {
  const int n = f->n;
  int hc = 0;
  for (int k = 0; k < count; k++) slu_push_maxh(out_list, &hc, f->row_pos0[out_list[k]]);
  int rec = n;  // records fill out_list from the end backwards
  while (hc > 0) {
    const int c = slu_pop_maxh(out_list, &hc);
    const int i = f->piv_row0[c];
    const double g = out[i];
    if (!(std::fabs(g) > tol)) {
      out[i] = 0.0;
      continue;
    }
    out_list[--rec] = i;
    for (int m = f->lt_start[i]; m < f->lt_start[i + 1]; m++) {
      const int k = f->lt_idx[m];
      const double w = f->lt_val[m] * g;
      if (out[k] != 0.0 || std::isnan(out[k])) {
        const double y = out[k] - w;
        out[k] = y == 0.0 ? kTiny : y;
      } else if (std::fabs(w) > tol) {
        out[k] = -w;
        slu_push_maxh(out_list, &hc, f->row_pos0[k]);
      }
    }
  }
  // Records were written highest step first from the end: moving them to
  // the front keeps increasing step order.
  const int len = n - rec;
  std::memmove(out_list, out_list + rec, sizeof(int) * (size_t)len);
  return len;
}

// ---------------------------------------------------------------- complete sparse solves

int slu_sftran_ss_save(slu_inv_t *f, double *out, int *out_list, double *x, int *list, int count,
                       double tol, spvec_t *spike) {
  count = slu_sftranl_ss(f, x, list, count, tol);
  const int hc = filter(f, x, list, count, tol, spike);
  int oc = slu_sftranu_ss(f, out, out_list, x, list, hc, tol);
  if (is_pf(f)) oc = slu_sftrane_ss(f, out, out_list, oc, tol);
  return oc;
}

int slu_sftran_sd_save(slu_inv_t *f, double *out, double *x, int *list, int count, double tol,
                       spvec_t *spike) {
  count = slu_sftranl_ss(f, x, list, count, tol);
  const int hc = filter(f, x, list, count, tol, spike);
  if (hc > 0) {
    int start = f->n - 1;
    slu_sftranu_sd(f, out, x, &start, 1, tol);
  }
  if (is_pf(f)) ftrane_dd(f, out);
  return -1;
}

int slu_sftran_ssss_save(slu_inv_t *f, double *out1, int *out_list1, double *x1, int *list1,
                         int count1, double *out2, int *out_list2, double *x2, int *list2,
                         int count2, double tol, spvec_t *spike, int *result2) {
  const int r1 = slu_sftran_ss_save(f, out1, out_list1, x1, list1, count1, tol, spike);
  *result2 = slu_sftran_ss_save(f, out2, out_list2, x2, list2, count2, tol, nullptr);
  return r1;
}

int slu_sbtran_ss(slu_inv_t *f, double *out, int *out_list, double *x, int *list, int count,
                  double tol) {
  if (is_pf(f)) count = slu_sbtrane_ss(f, x, list, count, tol);
  int oc = slu_sbtranu_ss(f, out, out_list, x, list, count, tol);
  if (is_ft(f)) oc = slu_sbtranf_ss(f, out, out_list, oc, tol);
  return slu_sbtranl_ss(f, out, out_list, oc, tol);
}

void slu_sbtran_sd(slu_inv_t *f, double *out, double *x, int *list, int count, double tol) {
  if (is_pf(f)) count = slu_sbtrane_ss(f, x, list, count, tol);
  slu_sbtranu_sd(f, out, x, list, count, tol);
  if (is_ft(f)) btranf_dd(f, out);
  btranl_dd(f, out);
}

// ---------------------------------------------------------------- drivers

namespace {

bool factor_ok(const slu_t *slu) { return slu && slu->fac && slu->fac->status == 0; }

struct Timer {
  slu_t *s;
  int k;
  Timer(slu_t *s_, int k_) : s(s_), k(k_) {
    if (s->profile > 0) slu_tic(s, k);
  }
  ~Timer() {
    if (s->profile > 0) slu_toc(s, k);
  }
};

void clear_spike(spvec_t *v, int n) {
  if (v->count > 0)
    scatter_clear(v->val, v->ind, v->count);
  else if (v->count < 0)
    std::memset(v->val, 0, sizeof(double) * (size_t)n);
  v->count = 0;
}

// Copies the caller's packed input into work vector w (values scattered,
// indices listed once, zeros left out); the caller's vector is untouched.
int scatter_in(slu_t *slu, const spvec_t *in, spvec_t *w) {
  Timer t(slu, 1);
  const int n = slu->n;
  int cnt = 0;
  for (int k = 0; k < in->count; k++) {
    const int i = in->ind[k];
    if (i < 0 || i >= n) continue;
    const double v = in->val[k];
    if (v == 0.0) continue;
    if (w->val[i] == 0.0) {
      w->ind[cnt++] = i;
      w->val[i] = v;
    } else {
      const double s = w->val[i] + v;
      w->val[i] = s == 0.0 ? kTiny : s;
    }
  }
  return cnt;
}


void gather(slu_t *slu, double *w, spvec_t *out) {
  Timer t(slu, 1);
  for (int k = 0; k < out->count; k++) {
    const int i = out->ind[k];
    out->val[k] = w[i];
    w[i] = 0.0;
  }
}

// Product form: the solved column becomes the column of the next update.
void save_pf(slu_t *slu, const spvec_t *out) {
  if (slu->use_pivcol) return;
  spvec_t *cv = slu->cur_vec;
  const int n = slu->n;
  clear_spike(cv, n);
  if (out->count < 0) {
    std::memcpy(cv->val, out->val, sizeof(double) * (size_t)n);
    cv->count = -1;
    return;
  }
  for (int k = 0; k < out->count; k++) {
    cv->ind[k] = out->ind[k];
    cv->val[out->ind[k]] = out->val[k];
  }
  cv->count = out->count;
}

// Forward solve with a dense result in out->val (all n values written).
void ftran_dense_out(slu_t *slu, spvec_t *w1, int cnt, spvec_t *out, int save) {
  slu_inv_t *f = slu->fac;
  std::memset(out->val, 0, sizeof(double) * (size_t)slu->n);
  const bool ft_save = save && is_ft(f);
  if (ft_save) clear_spike(slu->own_vec, slu->n);
  if (cnt > 0)
    slu_sftran_sd_save(f, out->val, w1->val, w1->ind, cnt, slu->eps_nonz,
                       ft_save ? slu->own_vec : nullptr);
  out->count = -1;
  if (save && is_pf(f)) save_pf(slu, out);
}

// Dense forward solve of a dense input (copied, so the caller's survives);
// with save under the Forrest-Tomlin scheme the column after L, tiny
// entries dropped, becomes the spike.
void ftran_dense(slu_t *slu, const spvec_t *in, spvec_t *out, int save) {
  slu_inv_t *f = slu->fac;
  const int n = slu->n;
  double *x = slu->work_vec1->val;
  {
    Timer t(slu, 1);
    std::memcpy(x, in->val, sizeof(double) * (size_t)n);
  }
  slu_ftranl_dd(f, x);
  if (save && is_ft(f)) {
    spvec_t *sp = slu->own_vec;
    clear_spike(sp, n);
    const double tol = slu->eps_nonz;
    int sc = 0;
    for (int i = 0; i < n; i++) {
      if (x[i] == 0.0) continue;
      if (!(std::fabs(x[i]) > tol)) {
        x[i] = 0.0;
        continue;
      }
      sp->ind[sc++] = i;
      sp->val[i] = x[i];
    }
    sp->count = sc;
  }
  ftranue_dd(f, out->val, x);
  out->count = -1;
  if (save && is_pf(f)) save_pf(slu, out);
}

}  // namespace

int slu_do_ftran_ss(slu_t *slu, spvec_t *in, spvec_t *out, int save) {
  if (!factor_ok(slu)) return 5;
  if (!in || !out) return 2010;
  Timer t(slu, 2);
  slu_inv_t *f = slu->fac;
  spvec_t *w1 = slu->work_vec1;
  if (in->count < 0) {
    // A dense input gives a dense result; with save the spike is captured too.
    ftran_dense(slu, in, out, save);
    return 0;
  }
  if (in->count == 0) {
    out->count = 0;
    return 0;
  }
  const int cnt = scatter_in(slu, in, w1);
  const bool ft_save = save && is_ft(f);
  if (ft_save) clear_spike(slu->own_vec, slu->n);
  out->count = cnt > 0 ? slu_sftran_ss_save(f, slu->work_vec2->val, out->ind, w1->val, w1->ind,
                                            cnt, slu->eps_nonz, ft_save ? slu->own_vec : nullptr)
                       : 0;
  if (out->count < 1) {
    out->count = 0;
    return 2015;
  }
  gather(slu, slu->work_vec2->val, out);
  if (save && is_pf(f)) save_pf(slu, out);
  return 0;
}

int slu_do_ftran_sd(slu_t *slu, spvec_t *in, spvec_t *out, int save) {
  if (!factor_ok(slu)) return 5;
  if (!in || !out) return 2010;
  Timer t(slu, 2);
  spvec_t *w1 = slu->work_vec1;
  if (in->count == 0) {
    out->count = 0;
    return 0;
  }
  if (in->count < 0) {
    ftran_dense(slu, in, out, save);
    return 0;
  }
  const int cnt = scatter_in(slu, in, w1);
  ftran_dense_out(slu, w1, cnt, out, save);
  return 0;
}

int slu_do_ftran_ssss(slu_t *slu, spvec_t *in1, spvec_t *out1, spvec_t *in2, spvec_t *out2,
                      int save) {
  if (!factor_ok(slu)) return 5;
  if (!in1 || !out1 || !in2 || !out2) return 2010;
  if (in1->count == 0 && in2->count == 0) {
    out1->count = out2->count = 0;
    return 0;
  }
  if (in1->count != 0 && in2->count != 0 && in1->count > 0 && in2->count > 0) {
    Timer t(slu, 2);
    slu_inv_t *f = slu->fac;
    const int c1 = scatter_in(slu, in1, slu->work_vec1);
    const int c2 = scatter_in(slu, in2, slu->work_vec3);
    const bool ft_save = save && is_ft(f);
    if (ft_save) clear_spike(slu->own_vec, slu->n);
    int r2 = 0;
    const int r1 = slu_sftran_ssss_save(f, slu->work_vec2->val, out1->ind, slu->work_vec1->val,
                                        slu->work_vec1->ind, c1, slu->work_vec4->val, out2->ind,
                                        slu->work_vec3->val, slu->work_vec3->ind, c2,
                                        slu->eps_nonz, ft_save ? slu->own_vec : nullptr, &r2);
    out1->count = r1;
    out2->count = r2;
    int rc = 0;
    if (r1 < 1) {
      out1->count = 0;
      rc = 2015;
    } else {
      gather(slu, slu->work_vec2->val, out1);
    }
    if (r2 < 1) {
      out2->count = 0;
      rc = 2015;
    } else {
      gather(slu, slu->work_vec4->val, out2);
    }
    if (rc == 0 && save && is_pf(f)) save_pf(slu, out1);
    return rc;
  }
  // One empty or dense input: solve each on its own (save goes with in1).
  int rc1 = 0, rc2 = 0;
  if (in1->count == 0)
    out1->count = 0;
  else
    rc1 = slu_do_ftran_ss(slu, in1, out1, save);
  if (in2->count == 0)
    out2->count = 0;
  else
    rc2 = slu_do_ftran_ss(slu, in2, out2, 0);
  return rc1 ? rc1 : rc2;
}

int slu_do_btran_ss(slu_t *slu, spvec_t *in, spvec_t *out) {
  if (!factor_ok(slu)) return 5;
  if (!in || !out) return 2010;
  Timer t(slu, 3);
  slu_inv_t *f = slu->fac;
  spvec_t *w1 = slu->work_vec1;
  const int n = slu->n;
  if (in->count < 0) {
    std::memcpy(w1->val, in->val, sizeof(double) * (size_t)n);
    std::memset(out->val, 0, sizeof(double) * (size_t)n);
    slu_btran_dd(f, out->val, w1->val);
    out->count = -1;
    return 0;
  }
  if (in->count == 0) {
    out->count = 0;
    return 0;
  }
  const int cnt = scatter_in(slu, in, w1);
  double *w2 = slu->work_vec2->val;
  out->count = cnt > 0 ? slu_sbtran_ss(f, w2, out->ind, w1->val, w1->ind, cnt, slu->eps_nonz) : 0;
  if (out->count < 1) {
    out->count = 0;
    return 2015;
  }
  gather(slu, w2, out);
  if (out->keep_sparse) out->view = out->val;
  return 0;
}

int slu_do_btran_sd(slu_t *slu, spvec_t *in, spvec_t *out) {
  if (!factor_ok(slu)) return 5;
  if (!in || !out) return 2010;
  Timer t(slu, 3);
  slu_inv_t *f = slu->fac;
  spvec_t *w1 = slu->work_vec1;
  const int n = slu->n;
  if (in->count == 0) {
    out->count = 0;
    return 0;
  }
  if (in->count < 0) {
    std::memcpy(w1->val, in->val, sizeof(double) * (size_t)n);
    std::memset(out->val, 0, sizeof(double) * (size_t)n);
    slu_btran_dd(f, out->val, w1->val);
    out->count = -1;
    return 0;
  }
  const int cnt = scatter_in(slu, in, w1);
  std::memset(out->val, 0, sizeof(double) * (size_t)n);
  if (cnt > 0) slu_sbtran_sd(f, out->val, w1->val, w1->ind, cnt, slu->eps_nonz);
  out->count = -1;
  if (out->keep_sparse) out->view = out->val;
  return 0;
}
