// LP postsolve: maps the final basis and values of a presolved LP's work
// record back to the input LP of the presolve.
#pragma once

struct glp_t;
struct prep_post_t;

// Fills bas (n+m statuses, columns first, then rows; basis positions are
// input row numbers, -1 at lower, -2 at upper, -3 free) and x (n+m values in
// the input LP's units: column values, then row logical values) from the
// reduced work record glp (may be null when the presolve kept nothing).
void postsol(glp_t *glp, int m, int n, const prep_post_t *post, int *bas, double *x);
