// Argument lists of @ODBC (data source, table, one column name per column,
// defaults from the model) and the store of the database login.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Data-section input: 0; 1 literal count; 2 heap.
void odbcargs_(int32_t *h, tka_type *l, int32_t *isection, int32_t *nlhskwnt, int32_t *nhtxtptr,
               int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit, int32_t *mxlitchr,
               int32_t *nhndx, int32_t *nhscl, int64_t *idbsptr, int64_t *itabptr,
               int64_t *icolptr, int32_t *nerr);
// Output: 0; 1 literal count or no default source/table; 2 heap; 3 objects
// of different lengths; 4 index object without a column name.
void odbcarg3_(int32_t *h, tka_type *l, int32_t *isection, int32_t *nobjs, int32_t *nhtxtptr,
               int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit, int32_t *mxlitchr,
               int32_t *nhndx, int32_t *nhscl, int64_t *idbsptr, int64_t *itabptr,
               int64_t *icolptr, int32_t *noutobjs, int32_t *nerr);
// Input of one set (nsection 2: its columns) or its attributes (0): the
// object lists are replaced by the selected ones.  0; 1 literal count; 2 heap.
void odbcarg2_(int32_t *h, tka_type *l, int32_t *nset, int32_t *nsection, int32_t *nlhskwnt,
               int32_t *mxlhs, int32_t *nhtxtptr, int32_t *nhtxtlit, int32_t *ntxtlit,
               int32_t *mxtxtlit, int32_t *mxlitchr, int32_t *nhndx, int32_t *nhscl,
               int64_t *idbsptr, int64_t *itabptr, int64_t *icolptr, int32_t *nerr);
// nsetorget 1 stores the user id and password (each to its NUL, at most 127
// characters); otherwise copies them out, NUL-ended.
void dbuser_(tka_type *l, int32_t *nsetorget, char *kuid, char *kpwd);
