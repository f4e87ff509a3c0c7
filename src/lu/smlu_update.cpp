// Sparse Markowitz LU updates: the Forrest-Tomlin update (the spike
// replaces a column of U, the replaced position moves to the end of the
// spike's reach and one row is eliminated into a row eta) and the
// product-form update (the solved entering column becomes an eta column).
#include <cmath>
#include <cstring>

#include "lu/smlu_engine.h"

namespace {

// Removes the entry of column c from row i (searching from its last slot);
// false when it is not there.
bool row_drop(slu_inv_t *f, int i, int c) {
  const int s = f->urow_start[i];
  for (int p = s + f->urow_len[i] - 1; p >= s; p--) {
    if (f->urow_idx[p] != c) continue;
    const int last = s + f->urow_len[i] - 1;
    f->urow_idx[p] = f->urow_idx[last];
    f->urow_val[p] = f->urow_val[last];
    f->urow_len[i] -= 1;
    return true;
  }
  return false;
}

// Removes row i from the list of column j of U (indices and values).
bool col_drop(slu_inv_t *f, int j, int i) {
  const int s = f->ucol_start[j];
  for (int p = s + f->ucol_len[j] - 1; p >= s; p--) {
    if (f->ucol_idx[p] != i) continue;
    const int last = s + f->ucol_len[j] - 1;
    f->ucol_idx[p] = f->ucol_idx[last];
    f->ucol_val[p] = f->ucol_val[last];
    f->ucol_len[j] -= 1;
    return true;
  }
  return false;
}

bool row_append(slu_inv_t *f, int i, int j, double v) {
  if (f->urow_len[i] >= f->urow_cap[i]) {
    slu_resize_ut(f, i, f->urow_len[i] + 1);
    if (f->status == 2) return false;
  }
  const int at = f->urow_start[i] + f->urow_len[i];
  f->urow_idx[at] = j;
  f->urow_val[at] = v;
  f->urow_len[i] += 1;
  return true;
}

bool col_append(slu_inv_t *f, int j, int i, double v) {
  if (f->ucol_len[j] >= f->ucol_cap[j]) {
    slu_ft_resize_uu(f, j, f->ucol_len[j] + 1);
    if (f->status == 2) return false;
  }
  const int at = f->ucol_start[j] + f->ucol_len[j];
  f->ucol_idx[at] = i;
  f->ucol_val[at] = v;
  f->ucol_len[j] += 1;
  return true;
}

inline void raise_umax(slu_inv_t *f, double v) {
  const double a = std::fabs(v);
  if (a > f->umax) f->umax = a;
}

// Clears the whole spike array and returns the status st.
int fail(slu_inv_t *f, double *s, int st) {
  if (st == 3 || f->status == 0) f->status = st;
  std::memset(s, 0, sizeof(double) * (size_t)(f->n > 0 ? f->n : 0));
  return st;
}

void clear_vec(spvec_t *v, int n) {
  if (v->count > 0) {
    for (int k = 0; k < v->count; k++) v->val[v->ind[k]] = 0.0;
  } else if (v->count < 0) {
    std::memset(v->val, 0, sizeof(double) * (size_t)n);
  }
  v->count = 0;
}

}  // namespace

int slu_ft_update(slu_inv_t *f, int r, double *s, int count, int *idx) {
  const int n = f->n;
  if (f->status != 0) return fail(f, s, f->status);
  if (r < 0 || r >= n) return fail(f, s, 3);
  // 1. Remove column r of U.
  f->unnz -= f->ucol_len[r];
  {
    const int cs = f->ucol_start[r];
    for (int p = cs + f->ucol_len[r] - 1; p >= cs; p--)
      if (!row_drop(f, f->ucol_idx[p], r)) return fail(f, s, 3);
    f->ucol_len[r] = 0;
  }
  // 3. The spike becomes the new column r.
  if (count == 0) return fail(f, s, 3);
  int last = 0;
  int added = 0;
  if (count > 0) {
    if (f->ucol_cap[r] < count) {
      slu_ft_resize_uu(f, r, count);
      if (f->status == 2) return fail(f, s, 2);
    }
    for (int k = 0; k < count; k++) {
      const int i = idx[k];
      if (i < 0 || i >= n) return fail(f, s, 3);
      const double v = s[i];
      s[i] = 0.0;
      if (v == 0.0) continue;
      raise_umax(f, v);
      if (!col_append(f, r, i, v) || !row_append(f, i, r, v)) return fail(f, s, 2);
      if (f->row_pos[i] > last) last = f->row_pos[i];
      added++;
    }
  } else {
    for (int i = 0; i < n; i++) {
      const double v = s[i];
      if (v == 0.0) continue;
      s[i] = 0.0;
      raise_umax(f, v);
      if (!col_append(f, r, i, v) || !row_append(f, i, r, v)) return fail(f, s, 2);
      if (f->row_pos[i] > last) last = f->row_pos[i];
      added++;
    }
  }
  if (added == 0) return fail(f, s, 3);
  f->unnz += added;
  // 4.-5. Position of the replaced column and end of the spike's reach.
  f->last_rowsingleton = f->last_colsingleton;
  const int e = f->col_pos[r];
  const int c = last;
  if (e > c) return fail(f, s, 3);
  if (e == c) {
    const int v = f->piv_row[c];
    const int lp = f->urow_start[v] + f->urow_len[v] - 1;
    if (f->urow_len[v] < 1 || f->urow_idx[lp] != r) return fail(f, s, 3);
    const double d = f->urow_val[lp];
    f->urow_len[v] -= 1;
    if (!(std::fabs(d) >= f->eps_diag) || d == 0.0) return fail(f, s, 3);
    f->inv_diag[v] = 1.0 / d;
    if (!col_drop(f, r, v)) return fail(f, s, 3);
    f->unnz -= 1;
    return f->status;
  }
  // 7. Move pivot step e to step c.
  {
    const int pr = f->piv_row[e], pcl = f->piv_col[e];
    for (int k = e; k < c; k++) {
      f->piv_row[k] = f->piv_row[k + 1];
      f->piv_col[k] = f->piv_col[k + 1];
      f->row_pos[f->piv_row[k]] = k;
      f->col_pos[f->piv_col[k]] = k;
    }
    f->piv_row[c] = pr;
    f->piv_col[c] = pcl;
    f->row_pos[pr] = c;
    f->col_pos[pcl] = c;
  }
  const int v = f->piv_row[c];
  const int len0 = f->urow_len[v];
  const bool sparse = (double)(n - e) * f->spvtol_update > (double)len0;
  int *heap = f->heap;
  int hc = 0;
  // 8. Take row v out of U into s (by column).
  f->unnz -= len0;
  {
    const int rs = f->urow_start[v];
    for (int p = rs; p < rs + len0; p++) {
      const int j = f->urow_idx[p];
      s[j] = f->urow_val[p];
      if (sparse) slu_push_minh(heap, &hc, f->col_pos[j]);
      if (!col_drop(f, j, v)) {
        f->urow_len[v] = 0;
        return fail(f, s, 3);
      }
    }
    f->urow_len[v] = 0;
  }
  // 9. Row eta for the multipliers.
  int start = 0;
  slu_resize_ll(f, c - e, v, &start);
  if (f->status == 2) return fail(f, s, 2);
  int lpos = start;
  const int lend = start + (c - e);
  double d = 0.0;
  bool ok = true;
  // 10. Eliminate the entries at steps e .. c-1.
  if (sparse) {
    bool reached = false;
    while (hc > 0) {
      const int M = slu_pop_minh(heap, &hc);
      if (M == c) {
        reached = true;
        break;
      }
      if (M > c) {
        slu_push_minh(heap, &hc, M);
        break;
      }
      const int H = f->piv_row[M];
      const int jm = f->piv_col[M];
      const double m = f->inv_diag[H] * s[jm];
      s[jm] = 0.0;
      if (lpos >= lend) {
        ok = false;
        break;
      }
      f->l_idx[lpos] = H;
      f->l_val[lpos] = m;
      lpos++;
      raise_umax(f, m);
      const int hs = f->urow_start[H];
      for (int p = hs; p < hs + f->urow_len[H]; p++) {
        const int j = f->urow_idx[p];
        if (s[j] == 0.0) slu_push_minh(heap, &hc, f->col_pos[j]);
        const double x = s[j] - f->urow_val[p] * m;
        s[j] = x == 0.0 ? 1e-100 : x;
      }
    }
    d = s[r];
    s[r] = 0.0;
    if (!reached || !(std::fabs(d) >= f->eps_diag)) ok = false;
  } else {
    for (int G = e; G < c; G++) {
      const int jg = f->piv_col[G];
      const double x = s[jg];
      if (x == 0.0) continue;
      const int H = f->piv_row[G];
      const double m = x * f->inv_diag[H];
      f->l_idx[lpos] = H;
      f->l_val[lpos] = m;
      lpos++;
      s[jg] = 0.0;
      raise_umax(f, m);
      const int hs = f->urow_start[H];
      for (int p = hs; p < hs + f->urow_len[H]; p++) s[f->urow_idx[p]] -= f->urow_val[p] * m;
    }
    d = s[r];
    s[r] = 0.0;
    if (!(std::fabs(d) > f->eps_diag)) ok = false;
  }
  // 11. Close the row eta.
  if (lpos == start) {
    f->top -= 1;
    f->l_used = f->l_start[f->top];
  } else {
    f->l_start[f->top] = lpos;
    f->l_used = lpos;
  }
  if (!ok || d == 0.0) {
    if (sparse)
      slu_ft_post_singular(f, s, f->piv_col, hc, heap, v);
    else
      slu_ft_post_singular(f, s, nullptr, -1, nullptr, v);
    return fail(f, s, 3);
  }
  // 13. New diagonal and the rest of row v.
  f->inv_diag[v] = 1.0 / d;
  int cnt = 0;
  if (sparse) {
    for (int k = 0; k < hc; k++)
      if (std::fabs(s[f->piv_col[heap[k]]]) > 1e-100) cnt++;
  } else {
    for (int G = c + 1; G < n; G++)
      if (s[f->piv_col[G]] != 0.0) cnt++;
  }
  if (f->urow_cap[v] < cnt) {
    slu_resize_ut(f, v, cnt);
    if (f->status == 2) return fail(f, s, 2);
  }
  auto store = [&](int j) -> bool {
    const double w = s[j];
    s[j] = 0.0;
    if (sparse ? !(std::fabs(w) > 1e-100) : w == 0.0) return true;
    raise_umax(f, w);
    const int at = f->urow_start[v] + f->urow_len[v];
    f->urow_idx[at] = j;
    f->urow_val[at] = w;
    f->urow_len[v] += 1;
    return col_append(f, j, v, w);
  };
  if (sparse) {
    for (int k = 0; k < hc; k++)
      if (!store(f->piv_col[heap[k]])) return fail(f, s, 2);
  } else {
    for (int G = c + 1; G < n; G++)
      if (!store(f->piv_col[G])) return fail(f, s, 2);
  }
  f->unnz += f->urow_len[v];
  return f->status;
}

void slu_ft_post_singular(slu_inv_t *f, double *work, int *map, int count, int *list, int row) {
  if (count >= 0) {
    for (int k = 0; k < count; k++) work[map ? map[list[k]] : list[k]] = 0.0;
  } else if (count == -1) {
    std::memset(work, 0, sizeof(double) * (size_t)f->n);
  } else if (count == -2) {
    const int s = f->urow_start[row];
    for (int p = s; p < s + f->urow_len[row]; p++) work[f->urow_idx[p]] = 0.0;
  }
}

namespace {

// Product-form eta from a scattered solved column; clear: zero what is read.
int eta_scattered(slu_inv_t *f, int r, double *val, int *idx, int count, bool clear) {
  if (f->status != 0) return f->status;
  if (count == 0 || r < 0 || r >= f->n) {
    f->status = 3;
    return 3;
  }
  const double a = val[r];
  // A pivot of zero (or a list without r) would put infinities in the file.
  if (!(std::fabs(a) > f->eps_diag) || !std::isfinite(a)) {
    f->status = 3;
    return 3;
  }
  const double b = 1.0 / a;
  int start = 0;
  slu_resize_ll(f, count, r, &start);
  if (f->status == 2) return 2;
  int pos = start;
  bool seen = false;
  for (int k = count - 1; k >= 0; k--) {
    const int i = idx[k];
    if (i == r) {
      if (!seen) {
        f->l_idx[pos] = r;
        f->l_val[pos] = 1.0 - b;
        pos++;
        seen = true;
      }
      if (clear) val[i] = 0.0;
      continue;
    }
    const double e = val[i] * b;
    if (clear) val[i] = 0.0;
    f->l_idx[pos] = i;
    f->l_val[pos] = e;
    pos++;
    raise_umax(f, e);
  }
  f->l_start[f->top] = pos;
  f->l_used = pos;
  return f->status;
}

}  // namespace

int slu_eta_update_noc(slu_inv_t *f, int r, double *val, int *idx, int count) {
  return eta_scattered(f, r, val, idx, count, false);
}

int slu_eta_update(slu_inv_t *f, int r, double *val, int *idx, int count) {
  return eta_scattered(f, r, val, idx, count, true);
}

int slu_eta_update_nom(slu_inv_t *f, int r, double *val, int *idx, int count) {
  if (f->status != 0) return f->status;
  if (count == 0 || r < 0 || r >= f->n) {
    f->status = 3;
    return 3;
  }
  const double piv = f->dinfo3101;
  if (!(std::fabs(piv) > f->eps_diag) || !std::isfinite(piv)) {
    f->status = 3;
    return 3;
  }
  double g = 1.0 / piv;
  const double pe = 1.0 - g;
  if (f->iinfo3003) g = -g;
  int start = 0;
  const int room = count > 0 ? count + 1 : f->n;
  slu_resize_ll(f, room, r, &start);
  if (f->status == 2) return 2;
  int pos = start;
  if (count > 0) {
    for (int k = count - 1; k >= 0; k--) {
      if (idx[k] == r) continue;  // the pivot entry comes from the caller's pivot
      const double e = val[k] * g;
      f->l_idx[pos] = idx[k];
      f->l_val[pos] = e;
      pos++;
      raise_umax(f, e);
    }
    f->l_idx[pos] = r;
    f->l_val[pos] = pe;
    pos++;
  } else {
    for (int i = f->n - 1; i > r; i--) {
      const double e = val[i] * g;
      if (std::fabs(e) > f->eps_nonz) {
        f->l_idx[pos] = i;
        f->l_val[pos] = e;
        pos++;
        raise_umax(f, e);
      }
    }
    f->l_idx[pos] = r;
    f->l_val[pos] = pe;
    pos++;
    for (int i = r - 1; i >= 0; i--) {
      const double e = val[i] * g;
      if (std::fabs(e) > f->eps_nonz) {
        f->l_idx[pos] = i;
        f->l_val[pos] = e;
        pos++;
        raise_umax(f, e);
      }
    }
  }
  f->l_start[f->top] = pos;
  f->l_used = pos;
  return f->status;
}

int slu_update(slu_t *slu, int r) {
  if (!slu || !slu->fac) return 5;
  slu_inv_t *f = slu->fac;
  const int n = slu->n;
  int st;
  if (f->update_type == 1) {
    spvec_t *v = slu->own_vec;
    st = slu_ft_update(f, r, v->val, v->count, v->ind);
    v->count = 0;
    if (st != 0) return st;
  } else if (f->update_type == 0) {
    spvec_t *v = slu->cur_vec;
    if (f->status != 0) {
      st = f->status;
    } else if (slu->use_pivcol || v->count < 0) {
      st = slu_eta_update_nom(f, r, v->val, v->ind, v->count);
    } else {
      st = slu_eta_update_noc(f, r, v->val, v->ind, v->count);
    }
    // The engine's own spike is returned to zero; a caller's vector is left alone.
    if (v == slu->own_vec)
      clear_vec(v, n);
    else
      v->count = 0;
    if (st != 0) return st;
  } else {
    // Updates are off: the factor no longer matches the basis.
    f->status = 3;
    return 3;
  }
  slu->num_updates += 1;
  slu->pnonz = f->l_start[f->top] - f->l_start[f->mark];
  if (f->update_type == 1) slu->pnonz += slu->num_updates;
  return 0;
}
