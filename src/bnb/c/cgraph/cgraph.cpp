// Conflict graph: slot lists with a free-slot stack, growth by half plus
// 1000 edges, deletion, compaction and copying through a column map.
#include "bnb/c/bnb_alloc.h"
#include "bnb/c/cgraph/cgraph.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "clib/base/alloc.h"

namespace {

constexpr const char *kSrc = "bnb/c/bnbgraph";

inline bool valid(const cgraph_t *g, int u) { return g != nullptr && u >= 0 && u < 2 * g->ncols; }

// Unlinks the first slot of u's list whose target is v; -1 when none.
int unlink(cgraph_t *g, int u, int v) {
  int prev = -1;
  for (int s = g->first_edge[u]; s >= 0; prev = s, s = g->edge_next[s]) {
    if (g->edge_to[s] != v) continue;
    if (prev < 0) g->first_edge[u] = g->edge_next[s];
    else g->edge_next[prev] = g->edge_next[s];
    return s;
  }
  return -1;
}

inline void push_free(cgraph_t *g, int s) {
  if (s >= 0) g->free_slots[g->nfree++] = s;
}

}  // namespace

cgraph_t *cgraph_create(int n, int max_edges) {
  if (n <= 0 || max_edges < 0) return nullptr;
  auto *g = static_cast<cgraph_t *>(bnb_calloc(1, sizeof(cgraph_t)));
  if (g == nullptr) return nullptr;
  g->ncols = n;
  g->maxedges = max_edges;
  const vx_count_t slots = 2 * static_cast<vx_count_t>(max_edges) + 1;
  if (bnb_IntMalloc(&g->edge_to, slots, kSrc, __LINE__) != 0 ||
      bnb_IntMalloc(&g->edge_next, slots, kSrc, __LINE__) != 0 ||
      bnb_IntMalloc(&g->first_edge, 2 * static_cast<vx_count_t>(n), kSrc, __LINE__) != 0 ||
      bnb_IntMalloc(&g->free_slots, slots, kSrc, __LINE__) != 0) {
    cgraph_destroy(&g);
    return nullptr;
  }
  for (int u = 0; u < 2 * n; u++) g->first_edge[u] = -1;
  return g;
}

void cgraph_destroy(cgraph_t **g) {
  if (g == nullptr || *g == nullptr) return;
  std::free((*g)->edge_to);
  std::free((*g)->edge_next);
  std::free((*g)->first_edge);
  std::free((*g)->free_slots);
  std::free(*g);
  *g = nullptr;
}

int cgraph_resize_max_edges(cgraph_t *g, int max_edges) {
  if (g == nullptr || max_edges < 0) return 0;
  if (g->nused >= 2 * max_edges) return 1;
  const vx_count_t slots = 2 * static_cast<vx_count_t>(max_edges) + 1;
  // A failed reallocation keeps its old block. Growing takes effect only
  // when all three arrays grew; once one array shrank, the capacity is the
  // new one (the others are then at least as large).
  const bool shrink = max_edges < g->maxedges;
  int *const *arrays[] = {&g->edge_to, &g->edge_next, &g->free_slots};
  for (int *const *a : arrays) {
    if (bnb_IntRealloc(const_cast<int **>(a), slots, kSrc, __LINE__) != 0) return 0;
    if (shrink) g->maxedges = max_edges;
  }
  g->maxedges = max_edges;
  return 1;
}

int cgraph_add_edge(cgraph_t *g, int u, int v, int check_dup, int limit) {
  if (!valid(g, u) || !valid(g, v)) return 0;
  if (check_dup && cgraph_exsist_egde(g, u, v)) return 2;
  if (limit != 0 && limit <= (g->nused - g->nfree) + 2) return 0;
  const int from_stack = std::min(2, std::max(0, g->nfree - 1));
  const int fresh = 2 - from_stack;
  if (fresh > 0 && 2 * g->maxedges - g->nused < fresh) {
    const long grown = static_cast<long>(g->maxedges) + g->maxedges / 2 + 1000;
    if (grown > 1073741000L || !cgraph_resize_max_edges(g, static_cast<int>(grown))) return 0;
  }
  int slot[2];
  for (int t = 0; t < 2; t++)
    slot[t] = g->nfree > 1 ? g->free_slots[--g->nfree] : g->nused++;
  g->edge_to[slot[0]] = v;
  g->edge_next[slot[0]] = g->first_edge[u];
  g->first_edge[u] = slot[0];
  g->edge_to[slot[1]] = u;
  g->edge_next[slot[1]] = g->first_edge[v];
  g->first_edge[v] = slot[1];
  return 1;
}

int cgraph_exsist_egde(const cgraph_t *g, int u, int v) {
  if (!valid(g, u) || !valid(g, v)) return 0;
  for (int s = g->first_edge[u]; s >= 0; s = g->edge_next[s])
    if (g->edge_to[s] == v) return 1;
  return 0;
}

int cgraph_delete_egde(cgraph_t *g, int u, int v) {
  if (!valid(g, u) || !valid(g, v)) return 0;
  const int s = unlink(g, u, v);
  if (s < 0) return 0;
  const int t = unlink(g, v, u);
  push_free(g, s);
  push_free(g, t);
  return 1;
}

void cgraph_delete_vertex(cgraph_t *g, int u, int both) {
  if (!valid(g, u)) return;
  if (both) cgraph_delete_vertex(g, u < g->ncols ? u + g->ncols : u - g->ncols, 0);
  for (int s = g->first_edge[u]; s >= 0; s = g->edge_next[s]) {
    push_free(g, unlink(g, g->edge_to[s], u));
    push_free(g, s);
  }
  g->first_edge[u] = -1;
}

void cgraph_get_adj_edges(const cgraph_t *g, int u, int *count, int *out) {
  int k = 0;
  if (valid(g, u))
    for (int s = g->first_edge[u]; s >= 0; s = g->edge_next[s]) {
      if (out != nullptr) out[k] = g->edge_to[s];
      k++;
    }
  if (count != nullptr) *count = k;
}

void cgraph_get_prt_adj_edges(const cgraph_t *g, int u, int *first, const int **next,
                              const int **to) {
  *first = valid(g, u) ? g->first_edge[u] : -1;
  *next = g != nullptr ? g->edge_next : nullptr;
  *to = g != nullptr ? g->edge_to : nullptr;
}

int cgraph_fit_current_size(cgraph_t *g) {
  if (g == nullptr) return 0;
  const int L = g->nused - g->nfree;
  if (g->nfree > 0) {
    std::sort(g->free_slots, g->free_slots + g->nfree);
    while (g->nfree > 0 && g->free_slots[g->nfree - 1] == g->nused - 1) g->nfree--, g->nused--;
  }
  // Free slots below L take the occupied slots at L and above.
  int take = 0;
  for (int u = 0; u < 2 * g->ncols; u++) {
    int prev = -1;
    for (int s = g->first_edge[u]; s >= 0;) {
      int cur = s;
      if (s >= L) {
        const int d = g->free_slots[take++];
        g->edge_to[d] = g->edge_to[s];
        g->edge_next[d] = g->edge_next[s];
        if (prev < 0) g->first_edge[u] = d;
        else g->edge_next[prev] = d;
        cur = d;
      }
      prev = cur;
      s = g->edge_next[cur];
    }
  }
  g->nfree = 0;
  g->nused = L;
  return cgraph_resize_max_edges(g, (g->nused + 1) / 2 + 1);
}

void cgraph_copy(cgraph_t *dst, const cgraph_t *src, const int *map, int remap) {
  if (dst == nullptr || src == nullptr) return;
  const int ns = src->ncols, nd = dst->ncols;
  auto image = [&](int lit, int *out) {
    const int c = lit < ns ? lit : lit - ns;
    const bool comp = lit >= ns;
    if (map != nullptr ? map[c] < 0 : c >= nd) return false;
    const int base = remap && map != nullptr ? map[c] : c;
    *out = comp ? nd + base : base;
    return true;
  };
  for (int i = 0; i < 2 * ns; i++) {
    int a;
    if (!image(i, &a)) continue;
    for (int s = src->first_edge[i]; s >= 0; s = src->edge_next[s]) {
      const int j = src->edge_to[s];
      int b;
      if (j <= i || !image(j, &b)) continue;
      if (cgraph_add_edge(dst, a, b, 0, 0) == 0) return;
    }
  }
}

int cgraph_num_egdes(const cgraph_t *g) { return g != nullptr ? g->nused - g->nfree : 0; }
