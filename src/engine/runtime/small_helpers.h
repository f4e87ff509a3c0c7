// Small helpers of the generator, executors and reports: block triangular
// partition (strongly connected components), the substitution guard, heap
// sort steps, two integers in one double cell, a slot free-list for
// coefficient lists, name compression and the solver-library row number.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Strongly connected components of a graph (successor lists ip..ipl in
// irn; every node needs at least one successor) and a block triangular
// order: ioutp the permutation, numb the position of each node, lstb the
// first position of each of the nblk blocks.  All arrays 1-based.
void bumps_(int32_t *n, int32_t *nz, const int32_t *ip, const int32_t *ipl, const int32_t *irn,
            int32_t *ioutp, int32_t *numb, int32_t *lstb, int32_t *lowl, int32_t *nprev, int32_t *nblk);
// True when generated variable nv must not be substituted out.
logical32 varisnosub_(int32_t *h, tka_type *l, int32_t *nv);
// Max-heap of index[1..n] keyed by nval[index[k]] (1-based), and its extraction step.
void heapit_(int32_t *n, int32_t *m, int32_t *index, const int32_t *nval);
void heapfr_(int32_t *n, int32_t *m, int32_t *index, const int32_t *nval);
void int2dp_(tka_type *l, const int32_t *inarg, double *dparg);
void dp2int_(tka_type *l, const double *dparg, int32_t *inarg);
void lfinit_(tka_type *l, int32_t *ispace, double *cflist, int32_t *idlist, int32_t *nxlist, int32_t *atlist);
void lfgtsp_(tka_type *l, int32_t *ispace, int32_t *nxlist);
void lfrtsp_(tka_type *l, int32_t *ispace, int32_t *nxlist);
void lfdump_(tka_type *l, const double *cflist, const int32_t *idlist, const int32_t *nxlist);
// Compresses a name of lnm characters to at most 8 (blanks removed, a final
// ")" dropped, then "," and "(" from the left); multi 1 when it was cut.
void lcmptx_(char *linerw, int32_t *lnm, int32_t *multi);
// Solver-library row of engine row i, or -1.
int32_t mod2lp_(int32_t *h, tka_type *l, int32_t *i);
