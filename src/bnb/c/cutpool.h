// Cut pool of a model: the cut rows that the cut loop keeps apart from the
// model's own rows, laid into the model's LP as extra rows while in use.
// Created empty with each model.
#pragma once

struct VXmodel;

struct cutpool_t {
  int n_rows;      // cut rows held
  int n_rows_cap;  // row capacity
  int nnz;         // coefficients held
  int nnz_cap;
  int *beg;        // n_rows + 1 starts into ind and val
  int *ind;        // column of each coefficient
  double *val;
  char *type;      // 'L', 'G' or 'E' per cut
  double *rhs;
  char *active;    // 0 inactive, 1 active
  int n_in_lp;     // cut rows appended to the model's rows by VXuseCuts
};

// Allocates an empty cut pool; NULL when out of memory.
cutpool_t *cp_create();
// Frees the pool with all its arrays and sets the pointer to NULL.
void cp_destroy(cutpool_t **pool);
// Frees the model's cut pool and removes its cut rows from the model.
void VXfreeCutpool(VXmodel *model);
// Appends n cuts (coefficients beg[j] .. beg[j+1]-1 of ind/val); entries of
// magnitude at most drop_tol are dropped unless keep_all is set. 0 or 2001.
int VXaddCuts(VXmodel *model, int n, const char *active, const char *type, const int *beg,
              const double *val, double drop_tol, const int *ind, const double *rhs,
              int keep_all, int size_hint);
// One cut: 'G' for negative sense, 'E' for 0, 'L' for positive.
int cp_insert_one_cut_cutpool2(VXmodel *model, cutpool_t *pool, int nnz, const int *ind,
                               const double *val, int unused, double rhs, double drop_tol,
                               int sense);
// Lays the active cuts into the model's LP as rows m .. m+ncuts-1 for the
// next solve; nothing when there are none or they are in use already.
int VXuseCuts(VXmodel *model);
// Takes the cut rows out of the model's LP again.
int VXunuseCuts(VXmodel *model);
