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
