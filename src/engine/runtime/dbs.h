// One database connection per engine, the check that no primitive set
// member is named like a model object, and in-place transposition of a
// two-dimensional table held in a heap block.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Makes sure a connection for knline(1..ilen) is open: nerr 0 open, 1 the
// database object cannot be made or the text stored, 2 the source refused.
void initdbs_(int32_t *h, tka_type *l, const char *knline, int32_t *ilen, int32_t *nerr);
// Closes the connection.
void exitdbs_(tka_type *l);
// iequal 1 when the stored connection text equals kline(1..ilen).
void itcomp_(int32_t *h, tka_type *l, const char *kline, int32_t *ilen, int32_t *iequal);
// Reports (error 146) up to three primitive set members named like model objects.
void chkdup_(int32_t *h, tka_type *l);
// Transposes an nr x nc table (row by row) of doubles, 64-bit or 32-bit
// integers in place of its block; nerr 1 when the new block cannot be had.
void transpose_(int32_t *h, tka_type *l, int32_t *mhand, int32_t *nr, int32_t *nc, int32_t *nerr);
void transposep_(int32_t *h, tka_type *l, int32_t *mhand, int32_t *nr, int32_t *nc, int32_t *nerr);
void transposei_(int32_t *h, tka_type *l, int32_t *mhand, int32_t *nr, int32_t *nc, int32_t *nerr);
// Forgets the database user id and password (wiped), for the end of a run.
void tka_forget_db_login(tka_type *l);
