// Side data of instruction-code models: copies of semidefinite and
// all-different blocks, and the emptying of a model before it is reloaded.
#pragma once

struct VXmodel;

// Copy the source's blocks into the destination (whose blocks of that kind
// are deleted first); 0 or 2001. The solvers' working arrays are not copied.
int VXcopyPOSDData(VXmodel *src, VXmodel *dst);
int VXcopyALLDIFFData(VXmodel *src, VXmodel *dst);
// Empties the model of its data (solutions, linear, quadratic, cone, set,
// semicontinuous, semidefinite and nonlinear data, counts) while the
// instruction list keeps its code and tables; the model can be loaded again.
int VXdeleteMatrixData(VXmodel *model);
