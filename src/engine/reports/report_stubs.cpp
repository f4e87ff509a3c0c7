// Services of the reports subsystem that the command loop calls.  The
// reports are not part of this build yet: these do the least their callers
// need, with the final signatures.
#include "engine/reports/report_services.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

void outsol_(int32_t *h, tka_type *l, logical32 all, const char *name, int32_t nlen,
             const char *name2, int32_t nlen2, logical32 warn, logical32 chart) {
  (void)h, (void)l, (void)all, (void)name, (void)nlen, (void)name2, (void)nlen2, (void)warn,
      (void)chart;
}

void range_(int32_t *h, tka_type *l) { (void)h, (void)l; }

void printheaderver_(int32_t *h, tka_type *l) {
  (void)h;
  tka_banner(l, &l->lout);
}

void altbos_(int32_t *h, tka_type *l) {
  (void)h;
  l->llgth = 0;
}

int32_t getvarprimal_(tka_type *l, const char *name, double *value) {
  (void)name;
  (void)value;
  if (l->nheapaddr == 0) return 2;
  if (l->nsolverclass != 1 && l->nsolverclass != 3 && l->nsolverclass != 7) return 2;
  return 1;  // no generated variables to look the name up in
}

void statsdrvr_(int32_t *h, tka_type *l, int32_t *iflag, int32_t *nerr) {
  // The model generator keeps no generated model copy yet.
  (void)h, (void)l, (void)iflag;
  *nerr = 1;
}
