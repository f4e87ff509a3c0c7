// Built-in LU engine: product-form update and the forward and backward
// solves (sparse paths over the reachable part of the factors and the eta
// file, dense paths otherwise).
#include <cmath>
#include <cstring>

#include "lu/builtin_lu.h"

namespace {

inline bool has_factor(const clu_t *clu) {
  return clu && clu->lu_stat == CLU_OK && clu->arena && clu->arena->ind && clu->urow;
}

// Ring of cells used as a FIFO queue of eta nodes.
struct Queue {
  clu_cell_t *head, *tail;
  explicit Queue(clu_cell_t *ring) : head(ring), tail(ring) {}
  bool empty() const { return head == tail; }
  void push(const clu_pnode_t *p) {
    tail->data = p;
    tail = tail->next;
  }
  const clu_pnode_t *pop() {
    const clu_pnode_t *p = head->data;
    head = head->next;
    return p;
  }
};

// Dense eta file, oldest first, on x (by position).
void eta_forward_dense(const clu_t *clu, double *x) {
  const double tol = clu->droptol;
  for (int t = 0; t < clu->neta; t++) {
    const clu_eta_t &e = clu->eta[t];
    const double v = x[e.pos];
    if (std::fabs(v) > tol) {
      for (int i = 0; i < e.len; i++) {
        const int j = e.ind[i];
        if (j == e.pos)
          x[j] = e.val[i] * v;
        else
          x[j] += e.val[i] * v;
      }
    } else {
      x[e.pos] = 0.0;
    }
  }
}

// Dense transposed eta file, newest first, on y (by position).
void eta_backward_dense(const clu_t *clu, double *y) {
  const double tol = clu->droptol;
  for (int t = clu->neta - 1; t >= 0; t--) {
    const clu_eta_t &e = clu->eta[t];
    double s = 0.0;
    for (int i = 0; i < e.len; i++) s += e.val[i] * y[e.ind[i]];
    y[e.pos] = std::fabs(s) > tol ? s : 0.0;
  }
}

// Scatters a packed vector into dense_work, marking and listing its indices.
int scatter_marked(clu_t *clu, const spvec_t *in) {
  int nl = 0;
  for (int k = 0; k < in->count; k++) {
    const int j = in->ind[k];
    clu->dense_work[j] += in->val[k];
    if (!clu->mark[j]) {
      clu->mark[j] = 1;
      clu->list[nl++] = j;
    }
  }
  return nl;
}

// Gathers the listed entries of dense_work (|value| >= droptol) into out
// and clears dense_work and mark.
void gather_marked(clu_t *clu, int nl, spvec_t *out) {
  int oc = 0;
  for (int q = 0; q < nl; q++) {
    const int j = clu->list[q];
    const double v = clu->dense_work[j];
    clu->dense_work[j] = 0.0;
    clu->mark[j] = 0;
    if (std::fabs(v) >= clu->droptol) {
      out->ind[oc] = j;
      out->val[oc] = v;
      oc++;
    }
  }
  out->count = oc;
}

void scatter_dense(const spvec_t *in, double *x, int m) {
  std::memset(x, 0, sizeof(double) * (size_t)m);
  for (int k = 0; k < in->count; k++) x[in->ind[k]] += in->val[k];
}

// Whether a packed vector of count entries takes the dense eta path.
bool eta_dense(const clu_t *clu, int count) {
  return (int64_t)clu->m < (int64_t)clu->sparse_ratio * count;
}

}  // namespace

void clu_eta_roll(clu_t *clu, int k) {
  if (!clu) return;
  int target = clu->neta + k;
  if (target < 0) target = 0;
  if (target > clu->eta_built) target = clu->eta_built;  // only stored columns count
  // Rolled-back columns leave the per-position lists (they are at their fronts).
  for (int t = clu->eta_built - 1; t >= target; t--) {
    const clu_eta_t &e = clu->eta[t];
    const clu_pnode_t *nodes = clu->eta_diag[t];
    for (int i = e.len - 1; i >= 0; i--) {
      const int j = nodes[i].pos;
      if (clu->pos_head[j] == &nodes[i]) clu->pos_head[j] = nodes[i].next;
      clu->pos_last_link[j] = nullptr;
    }
  }
  clu->eta_built = target;
  clu->neta = target;
}

int clu_update(clu_t *clu, int flag, spvec_t *w, int r, int b, double x) {
  if (!clu) return CLU_OUT_OF_SPACE;
  clu->spsize += b;
  if (!has_factor(clu) || !w) {
    if (clu->lu_stat == CLU_OK) clu->lu_stat = CLU_OUT_OF_SPACE;
    return CLU_OUT_OF_SPACE;
  }
  const int m = clu->m;
  const double tol = clu->droptol;
  // A pivot that cannot be inverted or a position outside the basis: the
  // factor stays as it is and the caller refactorizes.
  if (r < 0 || r >= m || x == 0.0 || !std::isfinite(x)) return CLU_SINGULAR;
  // Entries actually stored (the caller's b may be off).
  int64_t nb = 1;
  if (w->count < 0) {
    for (int j = 0; j < m; j++)
      if (j != r && std::fabs(w->val[j]) > tol) nb++;
  } else {
    for (int k = 0; k < w->count; k++)
      if (w->ind[k] >= 0 && w->ind[k] < m && w->ind[k] != r) nb++;
  }
  clu_arena_t *a = clu->arena;
  const int64_t need = 3 * nb + nb / 2 + 1;
  const int64_t room = (int64_t)a->high - a->low - (a->low % 2);
  if (need < room && clu->neta < clu->max_eta) {
    const int t = clu->neta;
    const int s = a->low + (a->low % 2);
    double *vals = reinterpret_cast<double *>(a->ind + s);
    int *inds = a->ind + s + 2 * nb;
    int *links = reinterpret_cast<int *>(a->val + s);
    clu_pnode_t *nodes = reinterpret_cast<clu_pnode_t *>(a->val + s + nb / 2 + 1);
    a->low = (int)(s + need);
    int len = 0;
    auto put = [&](int j, double v) {
      inds[len] = j;
      vals[len] = v;
      links[len] = -1;
      if (clu->pos_last_link[j]) *clu->pos_last_link[j] = t;
      clu->pos_last_link[j] = &links[len];
      nodes[len].next = clu->pos_head[j];
      nodes[len].eta = t;
      nodes[len].pos = j;
      nodes[len].val = v;
      clu->pos_head[j] = &nodes[len];
      len++;
    };
    put(r, 1.0 / x);
    const double inv = 1.0 / (flag ? -x : x);
    if (w->count < 0) {
      for (int j = 0; j < m; j++)
        if (j != r && std::fabs(w->val[j]) > tol) put(j, -w->val[j] * inv);
    } else {
      for (int k = 0; k < w->count; k++) {
        const int j = w->ind[k];
        if (j >= 0 && j < m && j != r) put(j, -w->val[k] * inv);
      }
    }
    clu_eta_t &e = clu->eta[t];
    e.pos = r;
    e.len = len;
    e.ind = inds;
    e.link = links;
    e.val = vals;
    clu->eta_diag[t] = &nodes[0];
    clu->eta_built = t + 1;
    clu_eta_roll(clu, 1);
    return CLU_OK;
  }
  // No room: grow the storage while the eta file is short; the factor is
  // lost either way and must be rebuilt.
  const int neta = clu->neta;
  clu_clear_etas(clu);
  if (neta <= 30 && neta <= clu->max_eta) {
    const int64_t bb = b > nb ? b : nb;
    int64_t g = 10 * bb <= m ? m / 10 : bb;
    if (g < 5) g = 5;
    if (clu_arena_resize(a, (int64_t)a->cap + 100 * g) != 0) {
      clu->lu_stat = CLU_OUT_OF_MEMORY;
      return CLU_OUT_OF_MEMORY;
    }
  }
  clu->lu_stat = CLU_OUT_OF_SPACE;
  return CLU_OUT_OF_SPACE;
}

void ltran(const clu_list_t *lists, const spvec_t *in, spvec_t *out, int *count, double *work,
           int *list, double tol) {
  if (in->count <= 0) {
    out->count = 0;
    return;
  }
  int nl = 0;
  for (int k = 0; k < in->count; k++) {
    const int v = in->ind[k];
    if (count[v] == 0) list[nl++] = v;
    count[v]++;
  }
  for (int q = 0; q < nl; q++) {
    const clu_list_t &L = lists[list[q]];
    for (int e = 1; e < L.len; e++) {
      const int s = L.ind[e];
      if (count[s] == 0) list[nl++] = s;
      count[s]++;
    }
  }
  int rd = 0, rp = 0, oc = 0;
  for (int k = 0; k < in->count; k++) {
    const int v = in->ind[k];
    work[v] += in->val[k];
    if (--count[v] == 0) list[rd++] = v;
  }
  while (rp < rd) {
    const int v = list[rp++];
    const double e = work[v];
    work[v] = 0.0;
    const clu_list_t &L = lists[v];
    const bool keep = std::fabs(e) >= tol;
    if (keep) {
      out->ind[oc] = v;
      out->val[oc] = e;
      oc++;
    }
    for (int q = 1; q < L.len; q++) {
      const int s = L.ind[q];
      if (keep) work[s] -= L.val[q] * e;
      if (--count[s] == 0) list[rd++] = s;
    }
  }
  out->count = oc;
}

void utran(const clu_list_t *cols, const clu_list_t *rows, const spvec_t *in, spvec_t *out,
           int *count, double *work, int *list, double tol) {
  if (in->count <= 0) {
    out->count = 0;
    return;
  }
  int nl = 0;
  for (int k = 0; k < in->count; k++) {
    const int v = in->ind[k];
    if (count[v] == 0) list[nl++] = v;
    count[v]++;
  }
  for (int q = 0; q < nl; q++) {
    const clu_list_t &C = cols[rows[list[q]].ind[0]];
    for (int e = 1; e < C.len; e++) {
      const int s = C.ind[e];
      if (count[s] == 0) list[nl++] = s;
      count[s]++;
    }
  }
  int rd = 0, rp = 0, oc = 0;
  for (int k = 0; k < in->count; k++) {
    const int v = in->ind[k];
    work[v] += in->val[k];
    if (--count[v] == 0) list[rd++] = v;
  }
  while (rp < rd) {
    const int v = list[rp++];
    const int g = rows[v].ind[0];
    const clu_list_t &C = cols[g];
    double e = work[v];
    work[v] = 0.0;
    if (C.val[0] != 0.0) e /= C.val[0];
    const bool keep = std::fabs(e) >= tol;
    if (keep) {
      out->ind[oc] = g;
      out->val[oc] = e;
      oc++;
    }
    for (int q = 1; q < C.len; q++) {
      const int s = C.ind[q];
      if (keep) work[s] -= C.val[q] * e;
      if (--count[s] == 0) list[rd++] = s;
    }
  }
  out->count = oc;
}

static int ftran_impl(clu_t *clu, spvec_t *in, spvec_t *out) {
  if (in->count == 0) {
    out->count = 0;
    return 0;
  }
  if (!has_factor(clu)) {
    out->count = 0;
    return CLU_NO_FACTOR;
  }
  const int m = clu->m;
  const double tol = clu->droptol;
  if (!clu->identity) {
    if (in->count < 0) {
      listchg(out, in);
      in->count = -1;
      double *x = out->val;
      for (int k = 0; k < m; k++) {
        const int r = clu->perm_row[k];
        const double v = x[r];
        if (std::fabs(v) > tol) {
          const clu_list_t &L = clu->lcol[r];
          for (int e = 1; e < L.len; e++) x[L.ind[e]] -= v * L.val[e];
        } else {
          x[r] = 0.0;
        }
      }
      double *y = in->val;
      std::memset(y, 0, sizeof(double) * (size_t)m);
      for (int k = m - 1; k >= 0; k--) {
        const int r = clu->perm_row[k];
        double v = x[r];
        if (std::fabs(v) > tol) {
          const int q = clu->perm_col[k];
          const clu_list_t &U = clu->ucol[q];
          const double d = U.val[0];
          if (d != 0.0) v /= d;
          if (std::fabs(v) > tol) {
            y[q] = v;
            for (int e = 1; e < U.len; e++) x[U.ind[e]] -= v * U.val[e];
          }
        }
      }
      in->count = -1;
    } else {
      ltran(clu->lcol, in, out, clu->mark, clu->dense_work, clu->list, tol);
      if (out->count == 0) return 0;
      utran(clu->ucol, clu->urow, out, in, clu->mark, clu->dense_work, clu->list, tol);
      if (in->count == 0) {
        out->count = 0;
        return 0;
      }
    }
  }
  if (clu->neta > 0) {
    if (in->count < 0 || eta_dense(clu, in->count)) {
      if (in->count < 0)
        listchg(out, in);
      else
        scatter_dense(in, out->val, m);
      eta_forward_dense(clu, out->val);
      out->count = -1;
    } else {
      int nl = scatter_marked(clu, in);
      double *dw = clu->dense_work;
      for (int t = 0; t < clu->neta; t++) {
        const clu_eta_t &e = clu->eta[t];
        const double v = dw[e.pos];
        if (v == 0.0) continue;
        dw[e.pos] = e.val[0] * v;
        for (int i = 1; i < e.len; i++) {
          const int j = e.ind[i];
          if (!clu->mark[j]) {
            clu->mark[j] = 1;
            clu->list[nl++] = j;
          }
          dw[j] += e.val[i] * v;
        }
      }
      gather_marked(clu, nl, out);
    }
  } else {
    listchg(out, in);
  }
  return 0;
}

static int btran_impl(clu_t *clu, spvec_t *in, spvec_t *out) {
  if (in->count == 0) {
    out->count = 0;
    return 0;
  }
  if (!has_factor(clu)) {
    out->count = 0;
    return CLU_NO_FACTOR;
  }
  const int m = clu->m;
  const double tol = clu->droptol;
  if (clu->neta > 0) {
    if (in->count < 0) {
      listchg(out, in);
      in->count = -1;
      eta_backward_dense(clu, out->val);
      out->count = -1;
    } else if (eta_dense(clu, in->count)) {
      scatter_dense(in, out->val, m);
      eta_backward_dense(clu, out->val);
      out->count = -1;
    } else {
      // Sparse transposed eta file: count the nodes each eta column will
      // receive, then accumulate and release a column once all arrived.
      Queue q(clu->cells);
      for (int k = 0; k < in->count; k++)
        if (clu->pos_head[in->ind[k]]) q.push(clu->pos_head[in->ind[k]]);
      while (!q.empty()) {
        const clu_pnode_t *nd = q.pop();
        const int t = nd->eta;
        if (clu->eta_count[t] == 0 && clu->eta_diag[t]->next) q.push(clu->eta_diag[t]->next);
        if (nd->next && nd != clu->eta_diag[t]) q.push(nd->next);
        clu->eta_count[t]++;
      }
      int nl = scatter_marked(clu, in);
      q = Queue(clu->cells);
      for (int k = 0; k < in->count; k++)
        if (clu->pos_head[in->ind[k]]) q.push(clu->pos_head[in->ind[k]]);
      double *dw = clu->dense_work;
      while (!q.empty()) {
        const clu_pnode_t *nd = q.pop();
        const int t = nd->eta;
        clu->eta_acc[t] += dw[nd->pos] * nd->val;
        if (nd->next && nd != clu->eta_diag[t]) q.push(nd->next);
        if (--clu->eta_count[t] == 0) {
          const int p = clu->eta[t].pos;
          dw[p] = clu->eta_acc[t];
          clu->eta_acc[t] = 0.0;
          if (clu->eta_diag[t]->next) q.push(clu->eta_diag[t]->next);
          if (!clu->mark[p]) {
            clu->mark[p] = 1;
            clu->list[nl++] = p;
          }
        }
      }
      gather_marked(clu, nl, out);
    }
  } else {
    listchg(out, in);
  }
  if (clu->identity) return 0;
  if (out->count < 0) {
    double *y = out->val;
    double *z = in->val;
    std::memset(z, 0, sizeof(double) * (size_t)m);
    for (int k = 0; k < m; k++) {
      double v = y[clu->perm_col[k]];
      if (std::fabs(v) > tol) {
        const int r = clu->perm_row[k];
        const clu_list_t &U = clu->urow[r];
        const double d = U.val[0];
        if (d != 0.0) v /= d;
        if (std::fabs(v) > tol) {
          z[r] = v;
          for (int e = 1; e < U.len; e++) y[U.ind[e]] -= v * U.val[e];
        }
      }
    }
    in->count = -1;
    listchg(out, in);
    in->count = -1;
    y = out->val;
    for (int k = m - 1; k >= 0; k--) {
      const int r = clu->perm_row[k];
      const double v = y[r];
      if (std::fabs(v) > tol) {
        const clu_list_t &L = clu->lrow[r];
        for (int e = 1; e < L.len; e++) y[L.ind[e]] -= v * L.val[e];
      } else {
        y[r] = 0.0;
      }
    }
    out->count = -1;
  } else {
    utran(clu->urow, clu->ucol, out, in, clu->mark, clu->dense_work, clu->list, tol);
    if (in->count == 0) {
      out->count = 0;
      return 0;
    }
    ltran(clu->lrow, in, out, clu->mark, clu->dense_work, clu->list, tol);
  }
  return 0;
}

namespace {

// The solves move vectors between the two records with listchg; callers
// keep their arrays, so a result that ended in the input's arrays is copied
// back into the output's own arrays.
void settle(int m, spvec_t *in, spvec_t *out, int *out_ind, double *out_val) {
  if (out->val == out_val && out->ind == out_ind) return;
  const int cnt = out->count;
  if (cnt < 0) {
    std::memcpy(out_val, out->val, sizeof(double) * (size_t)m);
  } else if (cnt > 0) {
    std::memcpy(out_ind, out->ind, sizeof(int) * (size_t)cnt);
    std::memcpy(out_val, out->val, sizeof(double) * (size_t)cnt);
  }
  listchg(out, in);
  out->count = cnt;
  in->count = 0;
}

}  // namespace

int clu_do_ftran(clu_t *clu, spvec_t *in, spvec_t *out) {
  int *oi = out->ind;
  double *ov = out->val;
  const int rc = ftran_impl(clu, in, out);
  if (clu) settle(clu->m, in, out, oi, ov);
  return rc;
}

int clu_do_btran(clu_t *clu, spvec_t *in, spvec_t *out) {
  int *oi = out->ind;
  double *ov = out->val;
  const int rc = btran_impl(clu, in, out);
  if (clu) settle(clu->m, in, out, oi, ov);
  return rc;
}
