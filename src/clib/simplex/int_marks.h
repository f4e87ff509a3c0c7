// Integer marks of the simplex work record and counts of the basic integer
// columns whose current value is fractional.
#pragma once

struct glp_t;

// Marks the integer columns (bits 0x20 binary, 0x40 general) and fills the
// three integer lists; returns the number of integer columns.
int vxi_mark_int(glp_t *glp);
// Marks nonbasic structural columns with |reduced cost| below tol (0x80).
int vxi_mark_ddeg(glp_t *glp, double tol);
// 1 when column j's current value counts as fractional.
int vxi_is_frac(glp_t *glp, int j);
// Basic integer columns with a fractional value.
int vxi_count_frac(glp_t *glp);
// Classified count with the branch-and-bound integer data; 0 (and an empty
// list) when no branch-and-bound run is attached.
int vxi_count_frac_b(glp_t *glp);
// Current value of column j in the model's units.
double vxi_col_value(const glp_t *glp, int j);
