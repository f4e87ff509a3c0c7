// Built-in LU engine (LU core 3): a sparse LU factorization of the simplex
// basis read straight from the simplex's column store, updated in product
// form (one eta column per basis change) until the next refactorization.
//
// Index spaces: rows 0..m-1 of B, basis positions 0..m-1 and pivot steps
// 0..m-1. FTRAN takes a vector indexed by rows and returns one indexed by
// positions; BTRAN does the reverse.
//
// L, U, their transposed copies and the eta file all live in one element
// storage (two parallel slot arrays, taken from below and from above); the
// small per-record arrays share a few owned blocks.
#pragma once

#include <cstdint>

#include "clib/simplex/glp.h"

// One sparse list (a column or a row of a factor); entry 0 is the diagonal.
struct clu_list_t {
  int len;
  int *ind;
  double *val;
};

// Header of one eta column of the product-form update.
struct clu_eta_t {
  int pos;     // basis position replaced by this update
  int len;     // entries, the diagonal included
  int *ind;    // positions; ind[0] = pos
  int *link;   // reserved slots inside the element storage
  double *val; // values; val[0] = 1/pivot
};

// One eta entry seen from its position (newest first per position).
struct clu_pnode_t {
  clu_pnode_t *next;
  int eta;
  int pos;
  double val;
};

// Element storage: slots [0, low) taken from below, [high, cap-1) from
// above, [low, high) free; slot cap-1 is never used.
struct clu_arena_t {
  int *ind;
  double *val;
  int cap;
  int low;
  int high;
};

// An owned byte block shared by several arrays.
struct clu_block_t {
  int64_t size;
  int64_t used;  // bytes handed out while the block serves as scratch area
  void *base;
};

// One cell of the ring used as the work queue of the sparse BTRAN.
struct clu_cell_t {
  clu_cell_t *next;
  const clu_pnode_t *data;
};

// Working records of the elimination (inside the element storage).
struct clu_elem_t {
  int row;  // -1 once the element has left through its row
  int col;  // -1 once it has left through its column
  double val;
};

struct clu_node_t {
  clu_node_t *next;
  clu_elem_t *elem;
};

struct clu_bnode_t {
  clu_bnode_t *prev;
  clu_bnode_t *next;
  int index;
  int bucket;  // bucket the node sits in, -1 when in none
};

struct clu_t {
  clu_block_t *work_blk;
  clu_block_t *factor_blk;
  clu_block_t *int_blk;
  clu_block_t *real_blk;
  clu_block_t *spare_blk;
  clu_arena_t *arena;
  clu_list_t *lcol;   // L by columns, by pivot row
  clu_list_t *lrow;   // copy of L by rows
  clu_list_t *ucol;   // copy of U by columns, by basis position
  clu_list_t *urow;   // U by rows, by pivot row
  clu_eta_t *eta;
  clu_pnode_t **eta_diag;
  clu_pnode_t **pos_head;
  int *perm_row;
  int *perm_col;
  int neta;
  int spsize;
  int max_eta;
  int m;
  int n;
  int low_memory;
  int **pos_last_link;
  int *eta_count;
  double *eta_acc;
  double *dense_work;
  int *mark;
  int *list;
  clu_cell_t *cells;
  int num_lnonz;
  int num_unonz;
  int num_pnonz;
  double droptol;
  int ratrange;
  int sparse_ratio;
  int identity;
  int npcand;
  int nfact_b;
  int nfact_a;
  int nlufac;
  int lu_stat;
  double dpar_2400;
  double dpar_2402;
  double dpar_2403;
  int eta_built;  // eta headers written since the last factorization
};

// Builds the record; *err 0, or 2001 (the emptied record is still returned
// when it could be allocated; release it with clu_delete).
clu_t *clu_create(spx_col_t *cols, int m, int n, int nonz, int palloc, int refacfrq, int *err);
void clu_delete(clu_t **handle);
void clu_dealloc(clu_t *clu);

// Factorizes the basis header's columns: 0, CLU_SINGULAR or CLU_OUT_OF_MEMORY.
int clu_fact(clu_t *clu, spx_col_t *cols, const int *header);
// Builds the transposed copies and the factor statistics, empties the eta
// file: 0, 2 (out of memory) or 4 (storage replaced, factorize again).
int clu_tpos(clu_t *clu);
// Appends the eta column of a basis change: 0, 1 (unusable pivot),
// CLU_OUT_OF_MEMORY or CLU_OUT_OF_SPACE.
int clu_update(clu_t *clu, int flag, spvec_t *w, int r, int b, double x);
int clu_do_ftran(clu_t *clu, spvec_t *in, spvec_t *out);
int clu_do_btran(clu_t *clu, spvec_t *in, spvec_t *out);
void clu_eta_roll(clu_t *clu, int k);
int clu_get_wfact(clu_t *clu, int refacfrq, int k);

int clu_get_npcand(clu_t *clu);
int clu_eta_size(clu_t *clu);
int clu_num_lnonz(clu_t *clu);
int clu_num_unonz(clu_t *clu);
int clu_num_pnonz(clu_t *clu);
int clu_num_spsize(clu_t *clu);
int clu_lusp_len(clu_t *clu);
void clu_reset_lusp(clu_t *clu);
int clu_get_iinfo(clu_t *clu, int code, int *out);
int clu_get_dinfo(clu_t *clu, int code, double *out);
int clu_set_ipar(clu_t *clu, int code, int value);
int clu_set_dpar(clu_t *clu, int code, double value);
int clu_get_ipar(clu_t *clu, int code, int *out);
int clu_get_dpar(clu_t *clu, int code, double *out);
double clu_get_rcond(clu_t *clu);
int clu_get_rank(clu_t *clu);
int clu_get_lu_stat(clu_t *clu);
int clu_print_fact(clu_t *clu, const char *path, spx_col_t *cols, const int *header);

// Exchanges count, indices, values and both counters of two vectors.
void listchg(spvec_t *a, spvec_t *b);

// ---- internals shared by the engine's files

// Fill estimate of the factor from the average column count a.
double clu_fill_estimate(double a, int m);
// Releases both slot arrays and allocates them with cap slots each (both
// or neither); the storage is emptied. 0 or 2.
int clu_arena_resize(clu_arena_t *arena, int64_t cap);
// Clears pos_head and pos_last_link and forgets the eta file.
void clu_clear_etas(clu_t *clu);

// Elimination: 0, 1 (singular) or 4 (out of slots).
int lufac(int m, int n, spx_col_t *cols, const int *header, clu_list_t *urow, clu_list_t *lcol,
          double droptol, int *perm_row, int *perm_col, clu_arena_t *arena, clu_block_t *work_blk,
          int ratrange);
// Takes b new elements with their row and column nodes: 0, or 1 when the
// element storage lacks room.
int alloc_elm(clu_node_t **row_free, clu_node_t **col_free, int b, clu_arena_t *arena);
// Unlink dead nodes: rem_empi those whose element left through its row,
// rem_empj those whose element left through its column.
void rem_empi(clu_node_t **list, clu_node_t **free_list);
void rem_empj(clu_node_t **list, clu_node_t **free_list);
// Transposes k source lists into n target lists in the free storage:
// 0, 2 or 4 (storage replaced).
int lutpos(int k, int n, const clu_list_t *lists, clu_list_t *copy, clu_arena_t *arena);

// Sparse triangular solves (Kahn's order over in-degree counts).
void ltran(const clu_list_t *lists, const spvec_t *in, spvec_t *out, int *count, double *work,
           int *list, double tol);
void utran(const clu_list_t *cols, const clu_list_t *rows, const spvec_t *in, spvec_t *out,
           int *count, double *work, int *list, double tol);
