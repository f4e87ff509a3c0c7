// Tables of model objects for the output operations: the objects named in a
// list evaluated into rows and fields, and written as text lines.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Evaluates numobj objects (NUL-ended names in ihobjnames, end positions in
// ihobjend, notation types in ihotype) into nrows x ncols fields: the
// doubles column by column in ihtabdble, the column types (0 number) in
// ihtabtype, the columns of each object, the column widths.  0; 2 a name
// not recognised; 3 no memory; 6 another failure; 7 varying lengths.
void buildexporttable_(int32_t *h, tka_type *l, int32_t *numobj, int32_t *ihobjnames,
                       int32_t *ihobjend, int32_t *ihotype, logical32 *lprogbar, int32_t *ihtabtype,
                       int32_t *ihtabndx, int32_t *ihcolsperobj, int32_t *ihtabtext,
                       int32_t *ihtabdble, int32_t *ihcolwidth, int32_t *nrows, int32_t *ncols,
                       int32_t *istack, int32_t *nerr);
// Position of the first line feed in characters i1..i2 of a character
// block, or i2 + 1.
int32_t findnextbreak_(int32_t *h, tka_type *l, int32_t *ihtext, int32_t *i1, int32_t *i2);
// Writes the objects as a table to the file kbfilo (appended when kaccess is
// "A" or "a"; an empty name: the current output), one line per row, fields
// separated by ksepar or padded when it is NUL: 0; 1 the file does not open
// (kfnerr); 2-8 the table builder's refusals.
void exportf4_(int32_t *h, tka_type *l, const char *kbfilo, int32_t *numatr, int32_t *ihkattr,
               int32_t *ihatend, int32_t *ihotype, const char *kaccess, int32_t *nheader,
               const char *khead, logical32 *lprogbar, int32_t *ihdlines, int32_t *nhdlines,
               int32_t *nlines, logical32 *lderrmess, int32_t *istack, const char *ksepar,
               int32_t *nerr);
// Name of the member of set given by the last count subscript values (a
// derived set's component names joined by commas) in a new text block:
// error 0, or positive when no such member or no memory.
void printsetmembername_(int32_t *h, tka_type *l, int32_t *set, const double *dstack,
                         const int32_t *nstacktype, int32_t *count, int32_t *ischk,
                         int32_t *ihtext, int32_t *ilen, int32_t *nerr);
// Values of every element of attribute iatr in member order (lnonz false);
// ierr 1 when they cannot be gathered.
void getattrvalues_(int32_t *h, tka_type *l, int32_t *iatr, logical32 *lnonz, int32_t *nvals,
                    double *vals, int32_t *ierr);
// Member names of set iset in a new character block, each followed by a NUL
// and one more NUL at the end (a derived member's index names joined by
// commas); nbytes its length; nerr 1 when the heap is short.
void getsetmembers_(int32_t *h, tka_type *l, int32_t *iset, int32_t *ihnames, int32_t *nbytes,
                    int32_t *nerr);
// Commas become NULs, blanks and parentheses go; the block is replaced.
void cleannames_(int32_t *h, tka_type *l, int32_t *ihnames, int32_t *nbytes, int32_t *nerr);
