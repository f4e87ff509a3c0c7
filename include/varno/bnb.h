/*
 * varno/bnb.h - queries built on the branch-and-bound working records:
 * implied best bounds, duplicate columns, and the release of a model's cut
 * pool.
 */
#ifndef VARNO_BNB_H
#define VARNO_BNB_H

#include "varno/base.h"

/* Tightest column bounds the rows imply, by repeated bound tightening (at
   most 11 rounds) on a working copy; the model is not changed. Integer
   columns get rounded bounds. padL and padU may be NULL (then nothing is
   computed). When a pass proves the bounds contradictory the rounds end and
   the call still returns 0 with the bounds the passes left; a pass stops
   before writing the contradictory bound, so the returned bounds need not
   cross. */
VX_API int VXgetBestBounds(pVXmodel model, double *padL, double *padU);

/* Groups of columns with equal sparsity pattern (nCheckVals 0) or with
   proportional coefficients (nCheckVals 1). *pnSets receives the number of
   groups; paiSetsBeg (nSets + 1 starts) and paiSetCols list the columns of
   each group. Without duplicates *pnSets is 0 and the arrays are untouched. */
VX_API int VXgetDuplicateColumns(pVXmodel model, int nCheckVals, int *pnSets, int *paiSetsBeg,
                                 int *paiSetCols);

/* Removes the model's cut pool (its cut rows leave the LP first). */
VX_API void VXfreeCutpool(pVXmodel model);

#endif /* VARNO_BNB_H */
