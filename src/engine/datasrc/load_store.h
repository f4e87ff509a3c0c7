// Stores shared by every data source: members into sets, values into the
// variables behind scalars and attributes, and the left-hand-side lists of
// data statements.  Result codes are small and routine-specific; callers
// map them onto catalogue codes and print.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Section codes of the value stores.
constexpr int32_t TKA_SECT_INIT = 0, TKA_SECT_DATA = 1, TKA_SECT_CALC = 2;

// Gives set nsetx its members from names inameb.. of the 64-character names
// block: 0, 1 heap, 2 already has members, 3 count not a multiple of the
// dimension, 4 unknown component (kerrtxt) or invalid tuple, 5 allocation
// failed, 6 duplicate member of a derived set.
void loadset_(int32_t *h, tka_type *l, int32_t *nsetx, int32_t *ihnames, int32_t *inameb,
              int32_t *nnames, int32_t *nerr);
// Stores a scalar's value (lscalar) or one value per member of an attribute.
void loadattr_(int32_t *h, tka_type *l, int32_t *iatr, logical32 *lscalar, const double *dvals,
               int32_t *indata, int32_t *nerr);
// Stores one value by section; 1 when DATA meets a parameter (ierr(2) = it).
void putval_(int32_t *h, tka_type *l, int32_t *nxtvar, double *dval, int32_t *indata, int32_t *nerr);
// Stores the doubles of mhand into the objects of a left-hand-side list.
void loadem2_(int32_t *h, tka_type *l, int32_t *mhand, int32_t *nhndx, int32_t *nhscl,
              int32_t *nlhskwnt, int32_t *isection, int32_t *nerr);
void loadem3_(int32_t *h, tka_type *l, int32_t *mhand, int32_t *nhndx, int32_t *nhscl,
              int32_t *nlhskwnt, int32_t *isection, int32_t *nerr);
// Expands derived-set entries of role 5 into one entry per dimension; the
// output handles grow as needed.  1 when the heap is exhausted.
void expandarglist_(int32_t *h, tka_type *l, int32_t *ncompressed, int32_t *nexpanded,
                    int32_t *nhndx, int32_t *nhscl, int32_t *nhdset, int32_t *nhtset,
                    int32_t *nhndx2, int32_t *nhscl2, int32_t *nhdset2, int32_t *nhtset2,
                    int32_t *nerr);
// Transposes an nrows x ncols table of names held row by row.
void txtpose_(int32_t *h, tka_type *l, int32_t *ihnames, int32_t *nrows, int32_t *ncols,
              int32_t *nerr);
// Variable index of attribute a at member m (1-based) of its owner set.
int32_t attr_var_index(int32_t *h, tka_type *l, int32_t a, int32_t m);
