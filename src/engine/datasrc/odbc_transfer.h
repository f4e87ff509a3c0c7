// The database link: reading table columns into a set, its attributes or
// scalars, writing objects into a table, and the export report.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// @ODBC input of calc sections: 0 or a result code 1-12.
void odbcread3_(int32_t *h, tka_type *l, const int32_t *nobjndx, const int32_t *nobjtype,
                int32_t *nlhs, int32_t *nrhs, int32_t *isection, int32_t *nerr);
// Values only, loaded through the compile-time loader: 0 or a result code.
void odbcread_(int32_t *h, tka_type *l, const int32_t *nobjndx, const int32_t *nobjtype,
               int32_t *nlhs, int32_t *nrhs, int32_t *isection, int32_t *nerr);
// Writes objects into the table's columns and prints the report: 0 or 1-10.
void odbcexp_(int32_t *h, tka_type *l, int32_t *npairs, const char *kodbc, int32_t *lenodbc,
              const char *ktable, int32_t *lentab, const char *kattr, const char *kcol,
              int32_t *ihotype, logical32 *ldisperr, int32_t *istack, int32_t *nerr);
// The export report; nothing when TERSEO is not 0.
void odbcrep_(tka_type *l, const char *kodbc, int32_t *lenodbc, const char *ktable,
              int32_t *lentab, int32_t *ncols, const char *kcol, int32_t *ntkacollen,
              int32_t *ndbcollen);
// Characters of kstring before its first NUL into kout; lenk their count.
void xtrstr_(const char *kstring, char *kout, int32_t *lenk);
// @ODBC output of calc sections: 0 or a result code 1-11.
void odbcwrite_(int32_t *h, tka_type *l, const int32_t *nobjlhs, const int32_t *nobjrhs,
                int32_t *nlhs, int32_t *nrhs, int32_t *istack, int32_t *nerr);
