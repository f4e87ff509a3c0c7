// Iteration log of the simplex passes: the user log line and its header
// (written through the model's log function when the trace flags are 0),
// the trace lines chosen by the trace flags, and the end-of-run report.
#pragma once

struct glp_t;

// Header of the dual ('D') or primal ('P') log.
void dprinfo2h(glp_t *glp);
void pprinfo2h(glp_t *glp);
// One log line of the dual or primal pass.
void dprinfo2(glp_t *glp);
void pprinfo2(glp_t *glp);
// Periodic log of a pass: a line every so many iterations, and always when
// force is set (method 'D' or 'P').
void vxi_spx_iter_log(glp_t *glp, char method, int force);
// End-of-run report (trace flags only); lp is the pass's LP number.
void vxi_exit_msg(glp_t *glp, int lp);
