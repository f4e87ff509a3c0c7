// Duals, reduced costs and basis statuses that belong to a model's integer
// solution (the LP with the integer variables fixed).
#pragma once

struct VXmodel;

// Fills the four arrays (rows: duals and row statuses; columns: reduced
// costs and column statuses); 0 or an error code.
int VXgetDualMIPsolution(VXmodel *model, void *unused, double *duals, double *reduced,
                         int *column_status, int *row_status);
