// Simple branching-variable selection from a candidate list: pseudo-cost
// scores, maximum infeasibility, and the scores over candidates whose
// pseudo-costs are initialised in both directions. Each candidate comes with
// its column, fractional part and integer part.
#pragma once

struct bnb_context_t;

// Pseudo-cost score rule (maximum infeasibility for branching rule 2);
// position or -1 for an empty list. ref: reference values by column or NULL.
int node_naiveSelectVar2(int count, const int *cols, const double *frac, const double *intpart,
                         const bnb_context_t *ctx, const double *ref, double z, int depth);
int node_naiveSelectVar_feas(int count, const int *cols, const double *frac,
                             const bnb_context_t *ctx);
// Candidates without both pseudo-costs initialised move to the end of the
// lists (columns, fractional and integer parts together), counted in *split.
int node_naiveSelectVar_qp3(int count, int *cols, int *split, double *frac, double *intpart,
                            const bnb_context_t *ctx, double z);
int node_naiveSelectVar3(int count, int *cols, int *split, double *frac, double *intpart,
                         const bnb_context_t *ctx, double scale);
