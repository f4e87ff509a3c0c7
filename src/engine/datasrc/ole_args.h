// Argument lists of @OLE: the workbook and one range per object (or one
// range for all), missing range names taken from the objects' names.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Normalises the literal table for data statements and calc sections:
// 0; 1 heap; 2 literal count; 4 no workbook; 5 index object without range;
// 6 back end; 7 workbook not opened (kfnerr); 8 no such range (kerrtxt);
// 9 range columns differ from the objects (kerrtxt, ierr(2)).
void ssargs4_(int32_t *h, tka_type *l, logical32 *linput, int32_t *nobjects, int32_t *nhtxtptr,
              int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit, int32_t *mxlitchr,
              int32_t *nhndx, int32_t *nhscl, int32_t *nhdset, int32_t *nhtset,
              int32_t *ncompressed, int32_t *nerr);
// Normaliser of a SETS-section member list (nhndx holds the set number):
// 0; 1 heap; 2 literal count; 6 no workbook.
void ssargs_(int32_t *h, tka_type *l, int32_t *isection, int32_t *nlhskwnt, int32_t *nhtxtptr,
             int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit, int32_t *mxlitchr,
             int32_t *nhndx, int32_t *nhscl, logical32 *l2files, int32_t *nerr);
// True with the name of the back end's open workbook (800 characters).
logical32 getopenwbname_(tka_type *l, char *kname);
