// Spreadsheet back-end hooks: empty on this platform (see the header).
#include "engine/office_hooks.h"

int32_t xlxinit_(int64_t *ixlptr) {
  (void)ixlptr;
  return 0;
}

logical32 xlxopenfile_(int64_t *ixlptr, const char *kname) {
  (void)ixlptr, (void)kname;
  return TKA_FALSE;
}

int32_t xlxgetrangeinfo_(int64_t *ixlptr, const char *krange, int32_t *nrow1, int32_t *nrow2,
                         int32_t *ncol1, int32_t *ncols) {
  (void)ixlptr, (void)krange;
  *nrow1 = *nrow2 = *ncol1 = *ncols = 0;
  return 1;
}

int32_t xlxbuildrange_(int64_t *ixlptr, const char *krange, int32_t *nrow1, int32_t *nrow2,
                       int32_t *ncol1, int32_t *ncol2, char *kout) {
  (void)ixlptr, (void)krange, (void)nrow1, (void)nrow2, (void)ncol1, (void)ncol2;
  kout[0] = '\0';
  return 1;
}

void xlxgetnameofactiveworkbook_(int64_t *ixlptr, char *kname) {
  (void)ixlptr;
  kname[0] = '\0';
}

int32_t xlxgetset_(int64_t *ixlptr, const char *krange, char *knames, int32_t *ncap,
                   int32_t *nwidth, int32_t *nreceived) {
  (void)ixlptr, (void)krange, (void)knames, (void)ncap, (void)nwidth;
  *nreceived = 0;
  return 1;
}

int32_t xlxgetvalues_(int64_t *ixlptr, const char *krange, double *dvals, int32_t *ncap,
                      int32_t *nstored, int32_t *nfound, int32_t *noverflow) {
  (void)ixlptr, (void)krange, (void)dvals, (void)ncap;
  *nstored = *nfound = *noverflow = 0;
  return 1;
}

int32_t xlxputvalues_(int64_t *ixlptr, const char *krange, const double *dvals, int32_t *nvals,
                      int32_t *nrnglen) {
  (void)ixlptr, (void)krange, (void)dvals, (void)nvals;
  *nrnglen = 0;
  return 1;
}

int32_t xlxputset_(int64_t *ixlptr, const char *krange, const char *knames, int32_t *nnames,
                   int32_t *nwidth, int32_t *nrnglen) {
  (void)ixlptr, (void)krange, (void)knames, (void)nnames, (void)nwidth;
  *nrnglen = 0;
  return 1;
}

int32_t xlxputmixed_(int64_t *ixlptr, const char *krange, int32_t *nitems, const int32_t *ntypes,
                     const int64_t *naddrs, int32_t *ncells, int32_t *nwritten) {
  (void)ixlptr, (void)krange, (void)nitems, (void)ntypes, (void)naddrs, (void)ncells,
      (void)nwritten;
  return 0;
}

// Database back-end hooks: never reached on this platform, since no
// data-source object is ever made; each reports nothing transferred.
void odbcdsrc_(int64_t *idbptr, const char *kodbc, const char *kuid, const char *kpwd,
               int32_t *nerr, char *kerrtxt) {
  (void)idbptr, (void)kodbc, (void)kuid, (void)kpwd, (void)nerr, (void)kerrtxt;
}

void odbcgets_(int64_t *idbptr, char *knames, int32_t *ncap, int32_t *nwidth, int64_t *itabptr,
               int64_t *icolptr, int32_t *nread, int32_t *navail, int32_t *nnulls, const char *k1,
               const char *k2, int32_t *nerr, char *kerrtxt) {
  (void)idbptr, (void)knames, (void)ncap, (void)nwidth, (void)itabptr, (void)icolptr, (void)k1,
      (void)k2, (void)nerr, (void)kerrtxt;
  *nread = *navail = *nnulls = 0;
}

void odbcgetd_(int64_t *idbptr, double *dvals, int32_t *ncap, int64_t *itabptr, int64_t *icolptr,
               int32_t *nread, int32_t *navail, int32_t *nnulls, const char *k1, const char *k2,
               int32_t *nerr, char *kerrtxt) {
  (void)idbptr, (void)dvals, (void)ncap, (void)itabptr, (void)icolptr, (void)k1, (void)k2,
      (void)nerr, (void)kerrtxt;
  *nread = *navail = *nnulls = 0;
}

void odbcputd_(int64_t *idbptr, const double *dvals, int32_t *ncount, const char *ktable,
               const char *kcols, int32_t *ntransfer, int32_t *ntaken, const char *k1,
               const char *k2, int32_t *ipfilout, int32_t *nerr, char *kerrtxt) {
  (void)idbptr, (void)dvals, (void)ncount, (void)ktable, (void)kcols, (void)k1, (void)k2,
      (void)ipfilout, (void)nerr, (void)kerrtxt;
  *ntransfer = 0;
  (void)ntaken;
}

void odbcputs_(int64_t *idbptr, const char *knames, int32_t *ncount, int32_t *nwidth,
               const char *ktable, const char *kcols, int32_t *ntransfer, int32_t *ntaken,
               const char *k1, const char *k2, int32_t *ipfilout, int32_t *nerr, char *kerrtxt) {
  (void)idbptr, (void)knames, (void)ncount, (void)nwidth, (void)ktable, (void)kcols, (void)k1,
      (void)k2, (void)ipfilout, (void)nerr, (void)kerrtxt;
  *ntransfer = *ntaken = 0;
}
