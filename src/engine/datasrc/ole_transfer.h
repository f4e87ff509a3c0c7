// The spreadsheet link: reading ranges into sets, attributes and scalars,
// writing objects or the write list into ranges, and the transfer summary.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Summary of one export: workbook, ranges named, found, size mismatches and
// values transferred; nothing when TERSEO is not 0.
void olerep_(tka_type *l, const char *kworkbook, int32_t *nranges, const char *krng,
             const int32_t *irnend, int32_t *nmatch, int32_t *nmiss, int32_t *nmtran);
// @OLE input: 0 or a result code 1-21 (the executor's table).
void excelread_(int32_t *h, tka_type *l, const int32_t *nobjndx, const int32_t *nobjtype,
                int32_t *nlhs, int32_t *nrhs, int32_t *isection, int32_t *nerr);
// Writes objects into ranges: 0 or a result code (printed when ldisperr).
void exportx_(int32_t *h, tka_type *l, const char *kbfili, int32_t *numran, const char *kattr,
              int32_t *nrngkwnt, const char *krng, const int32_t *iatend, const int32_t *irnend,
              const int32_t *iotype, logical32 *ldisperr, int32_t *istack, int32_t *nerr);
// Name indx of a packed list, upper-cased and NUL-ended; iklen its length.
void loadname_(int32_t *indx, const char *kname, const int32_t *iend, char *kout, int32_t *iklen);
// @OLE output of objects or of the write list: 0 or a result code.
void excelwrite_(int32_t *h, tka_type *l, const int32_t *nobjlhs, const int32_t *nobjrhs,
                 int32_t *nlhs, int32_t *nrhs, int32_t *istack, int32_t *nerr);
