// SPRINT column sifting for LPs with many more columns than rows: solves a
// sequence of subproblems over all rows and a chosen set of the master's
// variables (copied from the master work record), prices every variable of
// the master with each subproblem's duals, takes the most attractive ones
// into the next subproblem, and finishes with a primal re-optimization of
// the full LP from the collected basis.
#pragma once

struct glp_t;
struct VXmodel;

// master: the work record of the model's full LP (the model's resident
// record), built over the model with its artificial penalty columns when
// the model carries some (its last n_art columns); they are removed at the
// end and the model gets a new resident record. The result of the final
// re-optimization is installed into the model. Returns 0 or a library error
// code: 2010 null model, 2015 a master that does not match the model, 2001
// memory, 2023 stop request before a subproblem solve, the error of a
// subproblem build or solve, or of the final re-optimization (2017 when the
// time limit ended the sifting or the final solve).
int vxi_spx_sprint(glp_t *master, VXmodel *model);
