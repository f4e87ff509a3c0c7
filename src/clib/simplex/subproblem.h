// Subproblem work records of column sifting: a work record over all rows of
// a parent LP and a chosen list of its structural columns, optionally with
// penalty (artificial) columns that make every subproblem feasible.
#pragma once

struct glp_t;

// Builds the subproblem of parent over the model's rows 0..nrows-1 (all
// rows when nrows is the parent's m), or over those among them marked
// nonzero in rowsubset[0..nrows-1], numbered in order; entries in other
// rows are left out. Columns collist[0..ncols-1] of the parent's
// model (model units; the record mirrors and scales on its own, unscaled
// when scal is 0), followed by nart penalty columns: for each row i two
// columns (+1 and -1 in row i) at cost artcost with bounds [0, inf). pass
// only tags the record. Returns the record, or null with *err set (2001,
// 2015, 2012 for a row count outside the model, or the builder's code).
glp_t *vxi_spx_glpsub(glp_t *parent, int nrows, const int *rowsubset, int ncols,
                      const int *collist, int pass, int scal, int *err);
glp_t *vxi_spx_glpsub_art(glp_t *parent, int ncols, const int *collist, double artcost,
                          int scal, int *err);
