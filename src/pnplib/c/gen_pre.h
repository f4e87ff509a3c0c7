// Continuous presolve of linear and nonlinear models (gen_pre) and the MIP
// presolve (mip_pre), with the postsolve of a presolved model's solution.
#pragma once

struct VXmodel;
struct poststack_t;

// Presolves model into *child and fills stack; *status: -1 infeasible,
// other negatives unbounded, 0 nothing reduced, positive reduced. No
// reduction is made yet: the answer is 0 with a plain copy as child.
int gen_pre(VXmodel *model, VXmodel **child, poststack_t *stack, int level, int fill,
            int printlevel, double timlmt, int *status, int restart, int opt1, int opt2,
            int option, int opt3);
// Postsolves the child's solution (or, without a child, the stack alone)
// into the model's solution record.
int genpre_postsolv_prob(VXmodel *child, VXmodel *model, poststack_t *stack, int result);
// Maps a point of the unpresolved model onto the presolved one by replaying
// the stack; non-zero on success.
int genpre_use_pre_stack_red_x(poststack_t *stack, double *out, const double *x,
                               const double *activity, int *iwork, int iwork_len,
                               double *dwork, int *count);
// MIP presolve: not built yet, answers 2029.
int mip_pre(VXmodel *model, VXmodel **child, poststack_t *stack, int level, int fill,
            int preprint, double timlmt, double cutoff, int *status, int cutoff_switch, int z1,
            void *cgraph_slot, int one, int printlevel, double start, int z2);
