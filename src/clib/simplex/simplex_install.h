// Installation of a simplex result: values, duals, slacks, reduced costs,
// basis statuses, objectives, statuses and infeasibility measures of the
// work record, in model units, into the model's solution record.
#pragma once

struct glp_t;
struct VXmodel;

// Maps the exit status of the pass to the model status and error code and
// installs the solution. Returns 0, 2016, 2017, 2023 or 2015; with a NULL
// model only the limit and interrupt codes are returned.
int vxi_spx_install_sol(glp_t *glp, VXmodel *model);
