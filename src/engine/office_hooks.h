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

// Database: connect the data-source object, read names and values of the
// table's columns, write values and names; error codes >= 1 with the back
// end's text in kerrtxt.
void odbcdsrc_(int64_t *idbptr, const char *kodbc, const char *kuid, const char *kpwd,
               int32_t *nerr, char *kerrtxt);
void odbcgets_(int64_t *idbptr, char *knames, int32_t *ncap, int32_t *nwidth, int64_t *itabptr,
               int64_t *icolptr, int32_t *nread, int32_t *navail, int32_t *nnulls, const char *k1,
               const char *k2, int32_t *nerr, char *kerrtxt);
void odbcgetd_(int64_t *idbptr, double *dvals, int32_t *ncap, int64_t *itabptr, int64_t *icolptr,
               int32_t *nread, int32_t *navail, int32_t *nnulls, const char *k1, const char *k2,
               int32_t *nerr, char *kerrtxt);
void odbcputd_(int64_t *idbptr, const double *dvals, int32_t *ncount, const char *ktable,
               const char *kcols, int32_t *ntransfer, int32_t *ntaken, const char *k1,
               const char *k2, int32_t *ipfilout, int32_t *nerr, char *kerrtxt);
void odbcputs_(int64_t *idbptr, const char *knames, int32_t *ncount, int32_t *nwidth,
               const char *ktable, const char *kcols, int32_t *ntransfer, int32_t *ntaken,
               const char *k1, const char *k2, int32_t *ipfilout, int32_t *nerr, char *kerrtxt);
