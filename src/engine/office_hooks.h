// Back-end hooks of the spreadsheet and database links.  This platform has
// no spreadsheet library and no ODBC driver manager: the hooks do nothing
// and report that no back end is ready, so every transfer takes its failure
// path; a real back end replaces these bodies.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Spreadsheet: start (nonzero when ready), open a workbook, range position
// and size, sub-range names, the active workbook, and the transfers.
int32_t xlxinit_(int64_t *ixlptr);
logical32 xlxopenfile_(int64_t *ixlptr, const char *kname);
int32_t xlxgetrangeinfo_(int64_t *ixlptr, const char *krange, int32_t *nrow1, int32_t *nrow2,
                         int32_t *ncol1, int32_t *ncols);
int32_t xlxbuildrange_(int64_t *ixlptr, const char *krange, int32_t *nrow1, int32_t *nrow2,
                       int32_t *ncol1, int32_t *ncol2, char *kout);
void xlxgetnameofactiveworkbook_(int64_t *ixlptr, char *kname);
int32_t xlxgetset_(int64_t *ixlptr, const char *krange, char *knames, int32_t *ncap,
                   int32_t *nwidth, int32_t *nreceived);
int32_t xlxgetvalues_(int64_t *ixlptr, const char *krange, double *dvals, int32_t *ncap,
                      int32_t *nstored, int32_t *nfound, int32_t *noverflow);
int32_t xlxputvalues_(int64_t *ixlptr, const char *krange, const double *dvals, int32_t *nvals,
                      int32_t *nrnglen);
int32_t xlxputset_(int64_t *ixlptr, const char *krange, const char *knames, int32_t *nnames,
                   int32_t *nwidth, int32_t *nrnglen);
int32_t xlxputmixed_(int64_t *ixlptr, const char *krange, int32_t *nitems, const int32_t *ntypes,
                     const int64_t *naddrs, int32_t *ncells, int32_t *nwritten);
