// Subproblem work records of column sifting: a work record over the rows of
// a parent work record and a chosen list of its columns, copied from the
// parent as they already are (scaled, mirrored, in minimization form).
#pragma once

struct glp_t;

// Builds the subproblem of parent over its rows 0..nrows-1 (all rows when
// nrows is the parent's m), or over those among them marked nonzero in
// rowsubset[0..nrows-1], numbered in order; entries in other rows are left
// out. Column k of the subproblem is parent variable collist[k] (a
// structural column, or a logical column when the index is n or above) with
// its bounds, cost and free mark; then one logical per kept row, copied from
// the parent's logical. The record gets its own arrays, LU engine and
// generator; it is unscaled when scal is 0 (its data are the parent's
// already scaled data). pass only tags the dump file. Returns the record,
// or null with *err set: 2010 no parent or model, 2015 no simplex
// parameter block or bad input (row count, column index), 2001 out of
// memory, or the code of scaling or LU creation.
glp_t *vxi_spx_glpsub(glp_t *parent, int nrows, const int *rowsubset, int ncols,
                      const int *collist, int pass, int scal, int *err);
