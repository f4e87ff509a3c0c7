// Minimum-degree ordering on explicit adjacency lists of the elimination
// graph, with mass elimination of indistinguishable candidates, followed by
// the symbolic structure, trailing dense block and supernodes of the factor.
#include "clib/hipo/mindeg.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/alloc.h"
#include "clib/hipo/sparse_containers.h"
#include "varno/errors.h"

namespace {

const char *const kUnit = "clib/hipo/mindeg";

struct Node {
  int degree = 0;
  int cap = 0;
  int *adj = nullptr;
};

// Work storage of the ordering; everything is released by the destructor.
struct OrderWork {
  int n;
  int *cand = nullptr, *mark = nullptr, *group = nullptr, *gflag = nullptr;
  Node *nodes = nullptr;
  explicit OrderWork(int n_) : n(n_) {}
  ~OrderWork() {
    if (nodes)
      for (int j = 0; j < n; j++) std::free(nodes[j].adj);
    delete[] nodes;
    std::free(cand);
    std::free(mark);
    std::free(group);
    std::free(gflag);
  }
  int alloc() {
    const vx_count_t m = (vx_count_t)(n > 0 ? n : 1);
    int rc = IntMalloc(&cand, m, kUnit, __LINE__);
    if (!rc) rc = IntCalloc(&mark, m, kUnit, __LINE__);
    if (!rc) rc = IntMalloc(&group, m, kUnit, __LINE__);
    if (!rc) rc = IntCalloc(&gflag, m, kUnit, __LINE__);
    if (rc) return rc;
    nodes = new (std::nothrow) Node[(size_t)m];
    return nodes ? 0 : VXERR_OUT_OF_MEMORY;
  }
};

int append(Node &v, int x) {
  if (v.degree == v.cap) {
    int cap = v.cap > 0 ? 2 * v.cap : 4;
    int rc = IntRealloc(&v.adj, (vx_count_t)cap, kUnit, __LINE__);
    if (rc) return rc;
    v.cap = cap;
  }
  v.adj[v.degree++] = x;
  return 0;
}

int order(SparseFactor *f, OrderWork &w) {
  const int n = f->dim;
  int *perm = f->perm;
  Node *nd = w.nodes;
  for (int j = 0; j < n; j++) {
    perm[j] = j;
    int cnt = 0;
    for (int k = f->colbeg[j]; k < f->colbeg[j + 1]; k++)
      if (f->rowind[k] != j) cnt++;
    if (cnt > 0 && IntMalloc(&nd[j].adj, (vx_count_t)cnt, kUnit, __LINE__))
      return VXERR_OUT_OF_MEMORY;
    nd[j].cap = cnt;
    for (int k = f->colbeg[j]; k < f->colbeg[j + 1]; k++)
      if (f->rowind[k] != j) nd[j].adj[nd[j].degree++] = f->rowind[k];
  }
  int rc = SparseFactor_Resize(f, 0, n, 0);
  if (rc) return rc;
  perm = f->perm;
  int h = 0;  // size of the previous group
  for (int p = 0; p < n;) {
    int nc = 0, best = n + 1;
    for (int q = p; q < n; q++) {
      const int d = nd[perm[q]].degree;
      if (d < best) {
        best = d;
        nc = 0;
      }
      if (d == best) w.cand[nc++] = q;
    }
    for (int k = 0; k < h; k++) w.gflag[w.group[k]] = 0;
    // Group positions, pivot first.
    int *gpos = w.cand;  // reuse: members are a subsequence of the candidates
    h = 1;
    const int piv = perm[gpos[0]];
    if (nc > 1) {
      Node &pv = nd[piv];
      w.mark[piv] = 1;
      for (int k = 0; k < pv.degree; k++) w.mark[pv.adj[k]] = 1;
      for (int c = 1; c < nc; c++) {
        const Node &cv = nd[perm[w.cand[c]]];
        bool all = true;
        for (int k = 0; k < cv.degree && all; k++) all = w.mark[cv.adj[k]] != 0;
        if (all) gpos[h++] = w.cand[c];
      }
      w.mark[piv] = 0;
      for (int k = 0; k < pv.degree; k++) w.mark[pv.adj[k]] = 0;
    }
    for (int k = 0; k < h; k++) {
      const int q = gpos[k];
      const int t = perm[p + k];
      perm[p + k] = perm[q];
      perm[q] = t;
      w.group[k] = perm[p + k];
      w.gflag[perm[p + k]] = 1;
    }
    // Eliminate the pivot: its non-member neighbours form a clique.
    Node &pv = nd[piv];
    for (int ia = 0; ia < pv.degree; ia++) {
      const int a = pv.adj[ia];
      if (w.gflag[a]) continue;
      Node &av = nd[a];
      int keep = 0;
      for (int k = 0; k < av.degree; k++)
        if (!w.gflag[av.adj[k]]) av.adj[keep++] = av.adj[k];
      av.degree = keep;
      for (int k = 0; k < av.degree; k++) w.mark[av.adj[k]] = 1;
      for (int ib = ia + 1; ib < pv.degree; ib++) {
        const int b = pv.adj[ib];
        if (w.gflag[b] || w.mark[b]) continue;
        if ((rc = append(av, b)) != 0) return rc;
        if ((rc = append(nd[b], a)) != 0) return rc;
      }
      for (int k = 0; k < av.degree; k++) w.mark[av.adj[k]] = 0;
    }
    p += h;
  }
  return 0;
}

int symbolic(SparseFactor *f, OrderWork &w) {
  const int n = f->dim;
  int rc = SparseFactor_Resize(f, 0, n, n > 0 ? n : 0);
  if (rc) return rc;
  for (int k = 0; k < n; k++) f->iperm[f->perm[k]] = k;
  int total = 0;
  for (int i = 0; i < n; i++) {
    Node &v = w.nodes[f->perm[i]];
    int entries = 1;
    for (int k = 0; k < v.degree; k++)
      if (f->iperm[v.adj[k]] > i) entries++;
    while (total + entries + 1 >= f->nnzcap) {
      rc = SparseFactor_Resize(f, 0, n, f->nnzcap + n);
      if (rc) return rc;
    }
    f->colbeg[i] = total;
    f->rowind[total++] = i;
    for (int k = 0; k < v.degree; k++) {
      const int r = f->iperm[v.adj[k]];
      if (r > i) f->rowind[total++] = r;
    }
    std::free(v.adj);
    v.adj = nullptr;
    v.degree = v.cap = 0;
  }
  f->colbeg[n] = total;
  f->nnz = total;
  if (n > 0) {
    int k = n - 1;
    while (k > 0 && f->colbeg[k] - f->colbeg[k - 1] == n - (k - 1)) k--;
    if (!(f->dense_start >= 0 && f->dense_start <= k)) f->dense_start = k;
  }
  if ((rc = SparseFactor_SelfTransposeStructure(f)) != 0) return rc;
  if ((rc = SparseFactor_SelfTransposeStructure(f)) != 0) return rc;
  for (int j = 0; j < n; j++) f->supernode[j] = j;
  for (int j = 0; j + 1 < n; j++) {
    const int b0 = f->colbeg[j], e0 = f->colbeg[j + 1];
    const int b1 = f->colbeg[j + 1], e1 = f->colbeg[j + 2];
    if (e1 - b1 != e0 - b0 - 1) continue;
    if (std::memcmp(f->rowind + b0 + 1, f->rowind + b1, sizeof(int) * (size_t)(e1 - b1)) != 0)
      continue;
    f->supernode[j + 1] = f->supernode[j];
    f->supernode[f->supernode[j]] = j + 1;
  }
  return SparseFactor_Resize(f, 1, n, f->nnz);
}

}  // namespace

int VXI_MinimumDegreeHeuristic(SparseFactor *f) {
  if (f == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (f->dim <= 0) {
    f->dim = 0;
    f->dense_start = -1;
    int rc = SparseFactor_Resize(f, 1, 0, 0);
    if (!rc && f->colbeg) f->colbeg[0] = 0;
    return rc;
  }
  OrderWork w(f->dim);
  int rc = w.alloc();
  if (!rc) rc = order(f, w);
  if (!rc) rc = symbolic(f, w);
  return rc;
}

int VXI_FindStructureAAT(SparseMatrix *a, SparseMatrix *at, SparseFactor *f) {
  if (a == nullptr || at == nullptr || f == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int r = a->nrows;
  int *list = nullptr, *mark = nullptr;
  const vx_count_t m = (vx_count_t)(r > 0 ? r : 1);
  int rc = IntMalloc(&list, m, kUnit, __LINE__);
  if (!rc) rc = IntCalloc(&mark, m, kUnit, __LINE__);
  if (!rc) rc = SparseFactor_Resize(f, 0, r, a->nnz > 0 ? a->nnz : 0);
  if (!rc) {
    f->dim = r;
    f->nnz = 0;
    if (r > 0) f->colbeg[0] = 0;
    for (int j = 0; j < at->ncols && !rc; j++) {
      int len = 0;
      for (int kt = at->colbeg[j]; kt < at->colbeg[j + 1]; kt++) {
        const int k = at->rowind[kt];
        for (int p = a->colbeg[k]; p < a->colbeg[k + 1]; p++) {
          const int i = a->rowind[p];
          if (!mark[i]) {
            mark[i] = 1;
            list[len++] = i;
          }
        }
      }
      if (f->nnz + len >= f->nnzcap) {
        int cap = 2 * f->nnz > f->nnz + 2 * len ? 2 * f->nnz : f->nnz + 2 * len;
        if ((rc = SparseFactor_Resize(f, 0, r, cap)) != 0) break;
      }
      f->colbeg[j] = f->nnz;
      for (int k = 0; k < len; k++) {
        f->rowind[f->nnz + k] = list[k];
        mark[list[k]] = 0;
      }
      f->nnz += len;
    }
    if (!rc && r > 0) {
      f->colbeg[at->ncols < r ? at->ncols : r] = f->nnz;
      for (int j = at->ncols; j <= r; j++) f->colbeg[j] = f->nnz;
      if (f->nnz > 0) rc = SparseFactor_Resize(f, 0, r, f->nnz);
    }
  }
  std::free(list);
  std::free(mark);
  return rc;
}
