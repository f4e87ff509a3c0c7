// SPRINT column sifting for LPs with many more columns than rows: solves a
// sequence of subproblems over all rows and a chosen set of columns, prices
// the full column set with each subproblem's duals, and finishes with a
// primal solve of the full LP from the collected basis.
#pragma once

struct glp_t;
struct VXmodel;

// master: the work record of the model's full LP (the model's resident
// record). Runs the passes, loads the collected basis into master and
// solves it with the primal simplex, installing the result into the model.
// Returns 0 or a library error code (2010 null model, 2001 memory, the
// error of a subproblem build or solve, or of the final solve).
int vxi_spx_sprint(glp_t *master, VXmodel *model);
