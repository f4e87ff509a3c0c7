// Name lookup and index translation: from a modeller's name to the kind
// and number of the object, from subscripts to generated variables and
// rows, and from generated variables and rows back to printable names.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Name kinds returned by fndnmm_.
enum tka_name_kind : int32_t {
  TKA_NK_NONE = 0, TKA_NK_SET = 1, TKA_NK_ROW = 2, TKA_NK_INDEX = 3, TKA_NK_ATTR = 4,
  TKA_NK_SCALAR = 5, TKA_NK_SUBMODEL = 6, TKA_NK_SOS = 7, TKA_NK_DIST = 8, TKA_NK_LIVEDIST = 9,
  TKA_NK_CCPSET = 10, TKA_NK_PROC = 11, TKA_NK_PROCARG = 12, TKA_NK_ALLDIFF = 13
};

// Finds the name (ending at the first blank or NUL of its 64 characters)
// among every kind of object; ntype and ndex 0 when none has it.
void fndnmm_(int32_t *h, tka_type *l, const char *kname, int32_t *ntype, int32_t *ndex);
// Generated variable index (attr > 0) or member position (attr <= 0) for
// the subscripts on top of the evaluation stack (1-based, the last at nsp).
void getvecvarindex_(int32_t *h, tka_type *l, int32_t *attr, int32_t *set, int32_t *ischk,
                     const double *dstack, const int32_t *nstacktype, int32_t *nsp, int32_t *i);
// Generated row of row name namex for the subscripts; 0 when none matches.
void getrx2_(int32_t *h, tka_type *l, int32_t *namex, const int32_t *nprimsetx, const double *dstack,
             int32_t *nsp, int32_t *ix);
// Generated variable of a reference written as text, such as X(A,B); 0 when invalid.
void getvx3_(int32_t *h, tka_type *l, const char *kvnamein, int32_t *lenkvin, int32_t *nvarx);
// Index positions of a set (at least 1), or -1 for no such set.
int32_t numberofdindices_(int32_t *h, tka_type *l, int32_t *nset);
// Member ordinals (nmem, 48 entries) of member nelemx of a set.
void getderivedsetelement_(int32_t *h, tka_type *l, int32_t *nset, int32_t *nelemx, int32_t *ndices,
                           int32_t *nmem);
// Printable names of a generated variable and row; klen: capacity in, length out.
void vdx2nh_(int32_t *h, tka_type *l, int32_t *ndex, char *kname, int32_t *klen);
void rdx2nh_(int32_t *h, tka_type *l, int32_t *ndx, char *kname, int32_t *klen);
// Generated name: prefix, zeros and the digits of ndex in nwidth characters, then NUL.
void wrtrcnam_(tka_type *l, const char *kprefix, int32_t *nwidth, int32_t *ndex, char *kname);
// |coef| right-justified in a 24-character field; icof its length.
void nm2txt_(tka_type *l, double *coef, char *nowcof, int32_t *icof);
