// Internal side of the model loaders: records of the structured data
// (semidefinite blocks, all-different sets), the storing and sorting
// helpers, and the NULL-safe release functions that clearing calls
// (load_*.cpp).
#pragma once

#include "clib/base/model.h"

// One positive semidefinite block whose lower-triangle elements are model
// variables: element (r, c), c <= r, at index c + r(r+1)/2.
struct posd_block_t {
  int block_id;
  int dim;
  int n_tri;
  int n_entries;
  int *tri_var;
};

// One all-different set over integer variables with a common range.
struct alldiff_t {
  int id;
  int dim;
  int lb;
  int ub;
  int *vars;
};

// Orders the row indices inside every column ascending (two bucket passes).
int VXtransposeA(pVXmodel model);
// Builds the row-wise copy of the matrix (r_beg, r_col, r_coef).
int VXsetupRowLPData(pVXmodel model);
// Stores quadratic terms (grouping, merging); the storing part of VXloadQCData.
int VXloadQCData2(pVXmodel model, int nnz, const int *rows, const int *col1,
                  const int *col2, const double *coef);
// Reloads the list of nonlinear objective variables.
int VXloadNLPObjectiveData(pVXmodel model, int n, const int *vars, const double *coef);
// Makes every column j have at least room[j] free positions after its entries.
int VXaddEmptySpacesAcolumns(pVXmodel model, const int *room);
// The same, moving the whole room of a column (data kept beyond its length).
int VXaddEmptySpacesAcolumns2(pVXmodel model, const int *room, int unused);

// Appends k continuous columns with one entry each (row, coefficient),
// costs (NULL: 0), bounds and names (used when the model has names).
int vxi_append_columns(pVXmodel model, int k, const int *rows, const double *coef,
                       const double *obj, const double *lo, const double *up,
                       const char *const *names);
// Turns every ranged row into an equality with a bounded slack column.
int VXincorporateRanges(pVXmodel model, int *panRanged);

// Gives every variable j room[j] more free nonlinear positions, creating
// the nonlinear column structure when it is missing.
int VXaddEmptySpacesNLPAcolumns(pVXmodel model, const int *room);

// Release functions; all accept a model without that data.
int VXfreeIndData(pVXmodel model);
void VXdeleteCONEData(pVXmodel model);
void VXdeleteSETSData(pVXmodel model);
void VXdeleteSCData(pVXmodel model);
void VXdeletePOSDData(pVXmodel model);
void VXdeleteALLDIFFData(pVXmodel model);
void vxi_free_qc_arrays(pVXmodel model);
void vxi_free_nlp_arrays(pVXmodel model);

// Semicontinuous data loader used by the variable-type loader.
int vxi_load_semicont(pVXmodel model, int n, const int *vars, const double *l,
                      const double *u);
