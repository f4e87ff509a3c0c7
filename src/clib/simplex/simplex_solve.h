// Simplex solve of a model: building the work record from the model's LP
// (with ranged rows and a start basis from the solution record), the cold
// start, the re-optimization from a resident work record, and the solve
// of a built record.
#pragma once

struct glp_t;
struct VXmodel;

// Builds the simplex work record of the model's LP into *out: 0 or the
// builder's error (2001, 2015...).
int vxi_spx_build(VXmodel *model, glp_t **out);
// Loads the basis of the model's solution record into a fresh work record;
// returns 1 when a complete basis was loaded, 0 otherwise.
int vxi_spx_load_solbasis(VXmodel *model, glp_t *glp);
// Cold start: builds the work record (kept in model->glp), takes the basis
// of the solution record when it holds one, solves and installs.
int VXsplexOptimize(VXmodel *model, int method);
// Solves again from the model's resident work record.
int VXsplexReoptimize(VXmodel *model, int method);
// One simplex solve of a built work record (dual simplex; a primal request
// is served by the dual pass), then the installation into the model when
// one is given. prev is -1 normally.
int vxi_spx_solve(glp_t *glp, VXmodel *model, int prev);
