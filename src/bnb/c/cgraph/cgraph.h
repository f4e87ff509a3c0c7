// Conflict graph of binary literals: literal j is column j at 1, literal
// j + n column j at 0; an edge says both cannot hold. Adjacency lists in
// slot arrays with a stack of freed slots.
#pragma once

struct cgraph_t {
  int ncols;
  int maxedges;     // slot arrays hold 2*maxedges + 1 entries
  int *edge_to;     // target literal of each slot
  int *edge_next;   // next slot of the same list, -1 at the end
  int *first_edge;  // head slot per literal, -1 empty
  int *free_slots;  // stack of freed slots
  int nfree;
  int nused;  // slots 0..nused-1 have been handed out
};

// NULL when n is 0 or memory runs out.
cgraph_t *cgraph_create(int n, int max_edges);
void cgraph_destroy(cgraph_t **g);
int cgraph_resize_max_edges(cgraph_t *g, int max_edges);
// 1 added, 2 already present (check_dup), 0 refused (literal out of range,
// limit reached, no memory).
int cgraph_add_edge(cgraph_t *g, int u, int v, int check_dup, int limit);
int cgraph_exsist_egde(const cgraph_t *g, int u, int v);
int cgraph_delete_egde(cgraph_t *g, int u, int v);
void cgraph_delete_vertex(cgraph_t *g, int u, int both);
// Neighbours of u, newest first.
void cgraph_get_adj_edges(const cgraph_t *g, int u, int *count, int *out);
void cgraph_get_prt_adj_edges(const cgraph_t *g, int u, int *first, const int **next,
                              const int **to);
// Compacts the slots to 0..L-1 keeping list order and shrinks the capacity.
int cgraph_fit_current_size(cgraph_t *g);
// Adds the conflicts of src to dst through the column map.
void cgraph_copy(cgraph_t *dst, const cgraph_t *src, const int *map, int remap);
// Occupied slots (two per conflict).
int cgraph_num_egdes(const cgraph_t *g);
