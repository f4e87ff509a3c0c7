// Objective bounds of nodes: LP bounds raised to the next objective value an
// integer solution can attain, and the bound of the other independent parts.
// All bounds are in minimisation form.
#pragma once

struct bnb_context_t;

// The bound x raised to the next attainable objective value.
double bnb_local_bound_obj(const bnb_context_t *ctx, double x);
// The same with a given step instead of the objective granularity.
double bnb_local_bound_obj_objstep(const bnb_context_t *ctx, double x, double step);
// The global bound x snapped up to the lattice when within the tolerance.
double bnb_global_bound_obj(const bnb_context_t *ctx, double x);
// Bound of all independent parts other than `part`; 0 when not split.
double bnb_cal_non_tree_objbound(const bnb_context_t *ctx, int part);
