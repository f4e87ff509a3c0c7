// Conflict graph: insertion with duplicate check and limit, slot reuse,
// deletion, compaction, copying and refusal of bad literals.
#include <gtest/gtest.h>

#include <vector>

#include "bnb/c/cgraph/cgraph.h"

namespace {

std::vector<int> Adj(const cgraph_t *g, int u) {
  int n = 0;
  cgraph_get_adj_edges(g, u, &n, nullptr);
  std::vector<int> out(n);
  cgraph_get_adj_edges(g, u, &n, out.data());
  return out;
}

struct Graph {
  cgraph_t *g;
  explicit Graph(int n, int m = 4) : g(cgraph_create(n, m)) {}
  ~Graph() { cgraph_destroy(&g); }
};

TEST(CgraphTest, CreateAndBadLiterals) {
  EXPECT_EQ(cgraph_create(0, 10), nullptr);
  Graph G(3);
  ASSERT_NE(G.g, nullptr);
  for (int bad : {-1, 6, 1000})
    EXPECT_EQ(cgraph_add_edge(G.g, 0, bad, 1, 0), 0) << bad;
  EXPECT_EQ(cgraph_exsist_egde(G.g, 7, 0), 0);
  EXPECT_EQ(cgraph_delete_egde(G.g, -2, 0), 0);
  cgraph_delete_vertex(G.g, 9, 1);
  EXPECT_EQ(cgraph_num_egdes(G.g), 0);
  cgraph_t *none = nullptr;
  cgraph_destroy(&none);
}

TEST(CgraphTest, DuplicatesAndLimit) {
  Graph G(4);
  EXPECT_EQ(cgraph_add_edge(G.g, 0, 5, 1, 0), 1);
  EXPECT_EQ(cgraph_add_edge(G.g, 0, 5, 1, 0), 2);
  EXPECT_EQ(cgraph_add_edge(G.g, 5, 0, 1, 0), 2);
  EXPECT_EQ(cgraph_add_edge(G.g, 0, 5, 0, 0), 1);  // held twice now
  EXPECT_EQ(Adj(G.g, 0), (std::vector<int>{5, 5}));
  // 4 slots occupied; add up to 8, then limit 10 refuses (10 <= 8 + 2).
  EXPECT_EQ(cgraph_add_edge(G.g, 1, 2, 0, 10), 1);
  EXPECT_EQ(cgraph_num_egdes(G.g), 6);
  EXPECT_EQ(cgraph_add_edge(G.g, 1, 3, 0, 10), 1);
  EXPECT_EQ(cgraph_num_egdes(G.g), 8);
  EXPECT_EQ(cgraph_add_edge(G.g, 2, 3, 0, 10), 0);
  EXPECT_EQ(cgraph_add_edge(G.g, 2, 3, 0, 11), 1);
  // Growth beyond the initial four edges keeps everything.
  EXPECT_EQ(G.g->maxedges, 1006);
  EXPECT_EQ(Adj(G.g, 1), (std::vector<int>{3, 2}));
}

TEST(CgraphTest, SlotReuseOrder) {
  Graph G(4);
  cgraph_add_edge(G.g, 0, 1, 0, 0);  // slots 0, 1
  cgraph_add_edge(G.g, 2, 3, 0, 0);  // slots 2, 3
  EXPECT_EQ(cgraph_delete_egde(G.g, 0, 1), 1);
  EXPECT_EQ(cgraph_delete_egde(G.g, 0, 1), 0);
  EXPECT_EQ(G.g->nfree, 2);
  EXPECT_EQ(cgraph_add_edge(G.g, 4, 5, 0, 0), 1);
  // The top of the stack (slot 1) was reused, a fresh slot (4) taken.
  EXPECT_EQ(G.g->first_edge[4], 1);
  EXPECT_EQ(G.g->first_edge[5], 4);
  EXPECT_EQ(G.g->nfree, 1);
  EXPECT_EQ(G.g->nused, 5);
}

TEST(CgraphTest, DeleteVertexWithComplement) {
  Graph G(3);  // literal 0 and its complement 3
  cgraph_add_edge(G.g, 0, 1, 0, 0);
  cgraph_add_edge(G.g, 3, 2, 0, 0);
  cgraph_add_edge(G.g, 1, 2, 0, 0);
  cgraph_delete_vertex(G.g, 0, 1);
  EXPECT_TRUE(Adj(G.g, 0).empty());
  EXPECT_TRUE(Adj(G.g, 3).empty());
  EXPECT_EQ(Adj(G.g, 1), (std::vector<int>{2}));
  EXPECT_EQ(Adj(G.g, 2), (std::vector<int>{1}));
  EXPECT_EQ(cgraph_num_egdes(G.g), 2);
}

TEST(CgraphTest, CompactionKeepsOrder) {
  Graph G(4);
  for (int v : {1, 2, 3, 5, 6}) cgraph_add_edge(G.g, 0, v, 0, 0);
  cgraph_add_edge(G.g, 1, 7, 0, 0);
  cgraph_delete_egde(G.g, 0, 2);
  cgraph_delete_egde(G.g, 0, 5);
  const int occupied = cgraph_num_egdes(G.g);
  const std::vector<int> before0 = Adj(G.g, 0), before1 = Adj(G.g, 1), before7 = Adj(G.g, 7);
  EXPECT_EQ(cgraph_fit_current_size(G.g), 1);
  EXPECT_EQ(cgraph_num_egdes(G.g), occupied);
  EXPECT_EQ(G.g->nfree, 0);
  EXPECT_EQ(G.g->nused, occupied);
  EXPECT_EQ(Adj(G.g, 0), before0);
  EXPECT_EQ(Adj(G.g, 1), before1);
  EXPECT_EQ(Adj(G.g, 7), before7);
  for (int u = 0; u < 8; u++)
    for (int s = G.g->first_edge[u]; s >= 0; s = G.g->edge_next[s]) EXPECT_LT(s, occupied);
  EXPECT_EQ(cgraph_add_edge(G.g, 2, 4, 1, 0), 1);
}

TEST(CgraphTest, CopyThroughMap) {
  Graph S(3), D(2);
  cgraph_add_edge(S.g, 0, 4, 0, 0);  // col 0 at 1 with col 1 at 0
  cgraph_add_edge(S.g, 2, 1, 0, 0);  // col 2 dropped by the map
  const int map[] = {1, 0, -1};
  cgraph_copy(D.g, S.g, map, 1);
  EXPECT_EQ(Adj(D.g, 1), (std::vector<int>{2}));  // col 1 at 1 with col 0 at 0
  EXPECT_EQ(cgraph_num_egdes(D.g), 2);
}

}  // namespace
