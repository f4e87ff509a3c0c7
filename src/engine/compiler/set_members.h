// Member lists of primitive sets: first..last patterns expanded into names,
// default members 1..n, squeezing blank slots out of a gathered list, and
// the check for members listed twice with the printable member names.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Generates the members of primitive set nst from the first name knm1
// (nbytes1 < 1: the set's current first member) to the last name knm2 (a
// scalar known before generation stands for its value); nfirstadded 1 when
// the first name is already the last entry of kpname.  knm2 ends holding the
// last name and a NUL.  nerr 1 no valid pattern, 2 heap exhausted, 3 too
// many member names.
void iterateset_(int32_t *h, tka_type *l, int32_t *nst, int32_t *nfirstadded, const char *knm1,
                 int32_t *nbytes1, char *knm2, int32_t *nbytes2, int32_t *nerr);
// Gives primitive set iset the members 1..nmem and allocates it; nerr 1 on failure.
void gendefprimset_(int32_t *h, tka_type *l, int32_t *iset, int32_t *nmem, int32_t *nerr);
// Replaces the list of nnames 64-character slots (handle ihsetmems) by a new
// list of its non-blank names in order; nerr 1 heap exhausted (list unchanged).
void packsetmembers_(int32_t *h, tka_type *l, int32_t *ihsetmems, int32_t *nnames, int32_t *nerr);

// True when a set lists a member twice (reported, code 315); with lprimonly
// only primitive sets are checked.
logical32 duplicatesetmembersfound_(int32_t *h, tka_type *l, logical32 *lprimonly);
// Printable text of member imember of set iset: a primitive member's name, a
// derived member as its primitive members' names, in parentheses when there
// are several; nlen: capacity in, length out; nerr 1 for an invalid set.
void printsetmember_(int32_t *h, tka_type *l, int32_t *iset, int32_t *imember, char *kname, int32_t *nlen,
                     int32_t *nerr);
