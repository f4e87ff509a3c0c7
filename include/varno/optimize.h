/*
 * varno/optimize.h - solving a loaded continuous model.
 *
 * VXoptimize chooses the route by model class and method (VX_METHOD_FREE
 * and VX_METHOD_DSIMPLEX solve a linear program with the dual simplex) and
 * leaves the solution in the model for the getters; the model status goes
 * to *pnStatus when it is not NULL.
 */
#ifndef VARNO_OPTIMIZE_H
#define VARNO_OPTIMIZE_H

#include "varno/base.h"

VX_API int VXoptimize(pVXmodel model, int nMethod, int *pnStatus);
/* Solves the model with an outside command-line program: type 3 gurobi_cl
 * (method 0 free, 1 primal, 2 dual simplex for continuous models; the MPS
 * format of the temporary model file); type 6 gives 2029; other types do
 * nothing and give 0. */
VX_API int VXsolveExternally(pVXmodel model, int nType, int nMethod, int nMPSFormat);
/* Barrier solve of a pure continuous conic model; 2006 for any other. */
VX_API int VXoptimizeConic(pVXmodel model, int *pnStatus);
/* 0 when the model is convex or needs no check, 2018 when it is not. */
VX_API int VXcheckConvexity(pVXmodel model);

#endif /* VARNO_OPTIMIZE_H */
