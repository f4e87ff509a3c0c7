// Entry points of the nonlinear solvers that the NLP route calls: the
// CONOPT driver and the multistart search, sequential linear programming,
// least squares, the Ipopt and NLopt drivers, the QP reformulation and the
// model aggregations. None of these solvers is part of the library yet:
// each entry answers 2029 and leaves the model unchanged.
#pragma once

struct VXmodel;

int conopt_slp2con3(VXmodel *model, int mode, void *unused, int *a, int *b, int *c);
int conopt_mswopt(VXmodel *model);
int VXoptimizeSLP(VXmodel *model, void *unused);
int VXsolveLSQ(VXmodel *model, void *unused);
int vxi_ipopt_solve(VXmodel *model, int *status, void *unused);
int vxi_nlopt_solve(VXmodel *model, int *status, void *unused, int mode);
int VXoptimizeQP(VXmodel *model, void *unused);
// Aggregated copies of a model: *copy NULL and *status 13 until they exist.
int VXmodelAggregationFull(VXmodel **copy, VXmodel *model, int *status);
int VXmodelAggregationGrey(VXmodel **copy, VXmodel *model, int *status);
// Copies the solution of an aggregated copy onto the model it came from.
int VXrestoreSolution(VXmodel *copy, VXmodel *model);
// Barrier and conic optimizer (through MOSEK, which is not available).
int BarrierOptimizer(VXmodel *model, int printlevel, int prelevel);
