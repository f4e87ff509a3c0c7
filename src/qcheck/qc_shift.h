// Quadratic-row lookup in the model's quadratic-term store and the diagonal
// shifts of a row's Q.
#pragma once

struct VXmodel;

// Position of row (-1 objective) in the list of quadratic rows, starting at
// the remembered position when it does not pass the row; 2009 when the row
// has no quadratic terms.
int vxi_qc_lookup(VXmodel *m, int row, int *pos);
