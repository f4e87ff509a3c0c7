// Structured side data of a model used by the nonlinear and integer
// solvers: block- and time-triangular structures, perspective cuts and
// convex-cone cuts. Each delete function frees the data and resets it.
#pragma once

struct VXmodel;

void VXdeleteBLTData(VXmodel *model);
void VXdeleteTLTData(VXmodel *model);
void VXdeletePerspectiveCutsData(VXmodel *model);
void VXdeleteConvexConeCutsData(VXmodel *model);
