// Vectors of equal structure: a partition refinement over the positions of
// the vectors (counting sorts only), then a value pass inside each pattern
// class that sorts by the ratio of the first two values and compares the
// rest pairwise.
#include "bnb/c/lmat/same_struc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "clib/base/model.h"

namespace {

// Read access to the vectors: a list matrix or a model's columns.
struct vecs_t {
  int nvec;
  const int *beg;  // start of vector v
  const int *len;  // length of vector v, or NULL: beg[v+1] - beg[v]
  const int *idx;
  const double *val;
  const int *skip;
  int start(int v) const { return beg[v]; }
  int eff_len(int v) const {
    const int L = len != nullptr ? len[v] : beg[v + 1] - beg[v];
    return skip != nullptr ? L - skip[v] : L;
  }
};

// Writes the chain of a finished class whose members are given in
// increasing order: the largest member ends the chain, the smallest heads it.
void write_chain(const int *members, int size, int *out) {
  int prev = -1;
  for (int q = size - 1; q >= 0; q--) {
    const int v = members[q];
    out[v] = prev < 0 ? 0 : prev + 1;
    prev = v;
  }
  out[prev] = out[prev] != 0 ? -out[prev] : ~prev;
}

// Pattern classes into out; returns the class counter (last label given),
// or -1 when an index lies outside 0..n-1.
int pattern_pass(const vecs_t &V, int n, int *work, int *out) {
  const int nv = V.nvec;
  int *cnt = work;         // n: counts per key
  int *keys = work + n;    // n: distinct keys in first-occurrence order
  int *cursor = keys + n;  // nvec
  int *pv = cursor + nv;   // nvec: pair list, vectors
  int *pl = pv + nv;       // nvec: pair list, labels
  int *tmp = pl + nv;      // nvec: keys read at the cursor
  int *srt = tmp + nv;     // nvec: sorting buffer
  for (int i = 0; i < n; i++) cnt[i] = 0;
  int npairs = 0, nkeys = 0, last_empty = -1;
  for (int v = 0; v < nv; v++) {
    const int L = V.eff_len(v);
    cursor[v] = 0;
    if (L <= 0) {
      out[v] = last_empty < 0 ? 0 : last_empty + 1;
      last_empty = v;
      continue;
    }
    if (L > n) return -1;
    pv[npairs] = v;
    pl[npairs] = L - 1;
    npairs++;
    if (cnt[L - 1]++ == 0) keys[nkeys++] = L - 1;
  }
  if (last_empty >= 0) out[last_empty] = out[last_empty] != 0 ? -out[last_empty] : ~last_empty;
  // Bucket sort by length (buckets by first occurrence, stable) and label
  // the runs; the counter keeps the last label given.
  int counter = 0;
  if (nkeys >= 2) {
    int pos = 0;
    for (int k = 0; k < nkeys; k++) {
      const int c = cnt[keys[k]];
      cnt[keys[k]] = pos;
      pos += c;
    }
    for (int p = 0; p < npairs; p++) {
      const int at = cnt[pl[p]]++;
      srt[at] = pv[p];
      tmp[at] = pl[p];
    }
    int label = -1;
    for (int p = 0; p < npairs; p++) {
      if (p == 0 || tmp[p] != tmp[p - 1]) label++;
      pv[p] = srt[p];
      pl[p] = label;
    }
    counter = label;
  } else {
    for (int p = 0; p < npairs; p++) pl[p] = 0;
  }
  for (int k = 0; k < nkeys; k++) cnt[keys[k]] = 0;
  // Refine the last class of the list until the list is empty.
  int top = npairs;
  while (top > 0) {
    const int label = pl[top - 1];
    int first = top - 1;
    while (first > 0 && pl[first - 1] == label) first--;
    const int size = top - first;
    const int v0 = pv[first];
    if (size == 1 || cursor[v0] >= V.eff_len(v0)) {
      write_chain(pv + first, size, out);
      top = first;
      continue;
    }
    nkeys = 0;
    for (int p = first; p < top; p++) {
      const int v = pv[p];
      int key = V.idx[V.start(v) + cursor[v]];
      if (key < 0) key = ~key;
      if (key >= n) return -1;
      cursor[v]++;
      tmp[p] = key;
      if (cnt[key]++ == 0) keys[nkeys++] = key;
    }
    if (nkeys == 1) {
      cnt[keys[0]] = 0;
      continue;
    }
    int pos = first;
    for (int k = 0; k < nkeys; k++) {
      const int c = cnt[keys[k]];
      cnt[keys[k]] = pos;
      pos += c;
    }
    for (int p = first; p < top; p++) srt[cnt[tmp[p]]++] = pv[p];
    // cnt[keys[k]] now ends bucket k; the first bucket keeps the label.
    int start = first;
    for (int k = 0; k < nkeys; k++) {
      const int end = cnt[keys[k]];
      const int lab = k == 0 ? label : ++counter;
      for (int p = start; p < end; p++) pv[p] = srt[p], pl[p] = lab;
      start = end;
      cnt[keys[k]] = 0;
    }
  }
  return counter;
}

int value_pass(const vecs_t &V, int *out, double tol) {
  const int nv = V.nvec;
  lmat_rkey_t *rec = static_cast<lmat_rkey_t *>(std::malloc(sizeof(lmat_rkey_t) * (nv + 1L)));
  if (rec == nullptr) return 0;
  std::vector<int> mark1, verified;
  try {
    mark1.assign(static_cast<size_t>(nv), 0);
    verified.assign(static_cast<size_t>(nv), 0);
  } catch (...) {
    std::free(rec);
    return 0;
  }
  std::vector<char> taken(static_cast<size_t>(nv), 0);
  int classes = 0;
  for (int v = 0; v < nv; v++) {
    if (out[v] >= 0 || verified[v] != 0) continue;
    classes++;
    if (out[v] == ~v) continue;
    int nr = 0;
    for (int m = v;;) {
      verified[m] = 2;
      rec[nr++] = {1.0, m};
      const int o = out[m];
      if (m == v) {
        m = ~o;
      } else {
        if (o == 0) break;
        m = o - 1;
      }
    }
    const int L = V.eff_len(v);
    auto value = [&](int vec, int k) { return V.val[V.start(vec) + k]; };
    if (L >= 2) {
      for (int r = 0; r < nr; r++) rec[r].key = value(rec[r].vec, 1) / value(rec[r].vec, 0);
      std::stable_sort(rec, rec + nr, [](const lmat_rkey_t &a, const lmat_rkey_t &b) {
        return compare_rkey(&a, &b) < 0;
      });
    }
    for (int r = 0; r < nr; r++) {
      out[rec[r].vec] = ~rec[r].vec;
      taken[rec[r].vec] = 0;
    }
    for (int s = 0; s < nr;) {
      int e = s + 1;
      while (e < nr && std::fabs(rec[e].key - rec[s].key) < tol) e++;
      if (L == 1) {
        for (int r = s; r < e; r++) {
          const int vec = rec[r].vec;
          if (r == s) out[vec] = e - s > 1 ? ~rec[r + 1].vec : ~vec;
          else out[vec] = r + 1 < e ? rec[r + 1].vec + 1 : 0;
        }
      } else if (!(L >= 3 && e - s >= 1000)) {
        for (int ra = s; ra < e; ra++) {
          const int a = rec[ra].vec;
          if (taken[a]) continue;
          int last = -1;
          if (L > 0 && ra + 1 < e) {
            for (int rb = ra + 1; rb < e; rb++) {
              const int b = rec[rb].vec;
              if (taken[b] || mark1[b] != mark1[a] || verified[b] != verified[a]) continue;
              mark1[b] = a + 1;
              const double a0 = value(a, 0), b0 = value(b, 0);
              const double r1 = a0 / b0, r2 = b0 / a0;
              int k = verified[a];
              for (; k < L; k++) {
                const double ak = value(a, k), bk = value(b, k);
                const double mx = std::fmax(std::fabs(ak), std::fabs(bk));
                const double t = mx < 1 ? 30 * tol : 10 * tol;
                if (std::fmax(std::fabs(ak / bk - r1), std::fabs(bk / ak - r2)) > t) break;
              }
              verified[b] = k;
              if (k < L) continue;
              taken[b] = 1;
              if (last < 0) out[a] = ~b;
              else out[last] = b + 1;
              out[b] = 0;
              last = b;
            }
          }
          taken[a] = 1;
        }
      }
      s = e;
    }
  }
  std::free(rec);
  return nv + 1 - classes;
}

int run(const vecs_t &V, int n, int *work, int *out, int with_vals, double tol) {
  const int counter = pattern_pass(V, n, work, out);
  if (counter < 0) return 0;
  if (!with_vals) return counter + 1;
  return value_pass(V, out, tol);
}

}  // namespace

int compare_rkey(const void *a, const void *b) {
  const double x = static_cast<const lmat_rkey_t *>(a)->key;
  const double y = static_cast<const lmat_rkey_t *>(b)->key;
  return x > y ? -1 : (x < y ? 1 : 0);
}

int lmat_same_col_struc(const lmat_t *A, int n, int *work, int *out, const int *skip,
                        int with_vals, double tol) {
  if (A == nullptr || A->maxnnz < 0 || work == nullptr || out == nullptr || n < 0) return 0;
  if (with_vals && A->vals == nullptr) return 0;
  const vecs_t V{A->nvec, A->adjlist, nullptr, A->subs, A->vals, skip};
  return run(V, n, work, out, with_vals, tol);
}

int lmat_same_col_struc_prob(VXmodel *model, int n, int *work, int *out, const int *skip,
                             int with_vals, double tol) {
  if (model == nullptr || !model->rowwise_valid || work == nullptr || out == nullptr) return 0;
  const vecs_t V{model->n_vars, model->a_beg, model->a_len, model->a_row, model->a_coef, skip};
  return run(V, n, work, out, with_vals, tol);
}
