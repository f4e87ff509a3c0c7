// Objective value of a model at a point.
#pragma once

struct VXmodel;

// Linear part plus constant at x (n values); *err gets 0, or 2010 for a
// missing model or point. Nonlinear objectives are evaluated by the
// instruction-list interpreter once it is attached here.
double VXcalObjective(VXmodel *model, const double *x, int *err);
