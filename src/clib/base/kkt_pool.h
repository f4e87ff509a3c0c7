// Solution pools of a model: the multistart pool (kind 6), the LP solution
// pool (kind 1) and the MIP solution pool (kind 5), the last two with the
// objective pool whose levels the solutions are attributed to.
#pragma once

#include "clib/base/model.h"
#include "clib/base/sol_records.h"

struct cutpool_t;

// Callback of a pool through which the simplex offers a new optimal vertex:
// (model, level, unused, added out) -> error code.
typedef int (*kkt_pool_cb_t)(pVXmodel model, int level, void *unused, int *added);

// One objective of an objective pool.
struct objpool_entry_t {
  void **sols;        // pool entries recorded for this level, in order
  int *sol_ids;       // their pool positions (-1 in free slots)
  int sols_cap;
  int n_sols;
  int sense;          // 1 minimize, -1 maximize (as given)
  int rank;           // solved in ascending rank; -1 for the model's own objective
  char name[33];
  double *coef;       // n coefficients in the model's sense
  double value;       // objective value reached at this level
  double weight;
  double abstol;
  double scale;       // geometric mean of the nonzero coefficient magnitudes
  double reltol;
  double bound;
};

// Objective pool kept inside an LP or MIP solution pool.
struct objpool_t {
  cutpool_t *cuts;    // bound rows of finished levels
  objpool_entry_t *entries;
  int *work_idx;      // 2 n
  double *work_val;   // 2 n
  double *buf_redcost, *buf_primal, *buf_cost;
  int n_done;         // levels finished or being solved
  int buf_cap;
  int count;
  int capacity;
  int cur_level, cur_level2;
  int walk_mark;      // set while the edge search walks the optimal face
  int edge_made;      // made by the edge search (its auxiliary objective)
};

// Multistart block of a kind-6 pool.
struct kkt_msw_t {
  void *owner;
  int best_index;
  int best_pass;
  int *hits;
  int max_hits;
  double *radii;
  double *dual_max;
  int dual_max_len;
  double **start_points;
};

struct kkt_pool_t {
  kkt_pool_cb_t callback;
  kkt_msw_t *msw;
  objpool_t *objpool;
  int kind;
  int capacity;
  int count;
  int cursor;
  mipsol_t **mip_entries;
  sol_t **entries;
  sol_t *stats;
  int flags;
  int sense;
  int n_cols, n_rows;  // dimensions of the stored arrays
};

kkt_pool_t *KKT_create_pool(pVXmodel model, int kind, int *error);
// Frees parts of a pool: -1 everything (the pool itself included), -2 the
// stored solutions only, 6 the multistart block, 1 or 5 the objective pool.
void KKT_delete(kkt_pool_t *pool, int part);
int KKT_getSize(const kkt_pool_t *pool);
double KKT_getObjAt(const kkt_pool_t *pool, int index);
int KKT_getCompositeIterCnt(const kkt_pool_t *pool, int kind);
// Distance of x and y (or of x alone) in the p-norm (p <= 0: infinity norm);
// -1 when both are missing.
double KKT_dist(double p, const double *x, const double *y, int n);
int KKT_load_sol2kkt(pVXmodel model, sol_t *sol, kkt_pool_t *pool, int pass, int printlevel,
                     int *index, const lt_time_t *start);
int KKT_load_mipsol2kkt(pVXmodel model, mipsol_t *sol, kkt_pool_t *pool, int printlevel,
                        int *index);
int KKT_add_sol2pool(pVXmodel model, int level, sol_t *sol, objpool_t *objpool, int *added,
                     const lt_time_t *start);
int KKT_add_mipsol2pool(pVXmodel model, int level, mipsol_t *sol, objpool_t *objpool,
                        int *added);
int KKT_load_kkt2sol(pVXmodel model, kkt_pool_t *pool, int index);
int KKT_load_kkt2mipsol(pVXmodel model, kkt_pool_t *pool, int index);
void KKT_delete_lp_kkt(objpool_t *objpool);
