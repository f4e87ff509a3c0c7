// Release of a model's solver work data.
#include "varno.h"

// The solver work records (simplex record, outside solver task, row views,
// presolved model) are not built by this library version yet, so there is
// nothing to release.
void VXfreeSolverMemory(pVXmodel model) { (void)model; }
