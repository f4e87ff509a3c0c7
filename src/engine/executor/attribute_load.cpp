// Storing computed values into the variable store.
#include "engine/executor/attribute_load.h"

#include <algorithm>

#include "engine/runtime/model_tables.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

void loadscalar_(int32_t *h, tka_type *l, int32_t *nvar, double *d, int32_t *ipass) {
  if (*nvar <= 0) return;
  dput(h, l, l->x, *nvar, *d);
  iput(h, l, l->nvtype, *nvar, gnipmtyp);
  iput(h, l, l->nail, *nvar, *ipass);
  if (l->nstages >= 0) {
    iput(h, l, l->nvspstageorrv, *nvar, gnmaxint);
    iput(h, l, l->nvrv2livedist, *nvar, 0);
  }
}

void loadattribute_(int32_t *h, tka_type *l, int32_t *iattr, double *dvals, int32_t *nvals, int32_t *ipass) {
  // Attribute a of set s holds member k's value at variable
  // inantr(s) + (a - lastub(s)) + (k - 1) t, t the attribute count of s.
  int32_t s = iget(h, l, l->idownr, *iattr), first = iget(h, l, l->lastub, s);
  int32_t nats = iget(h, l, l->lastub, s + 1) - first;
  int32_t n = std::min(*nvals, iget(h, l, l->ihsmnmems, s));
  int32_t v = iget(h, l, l->inantr, s) + *iattr - first;
  for (int32_t k = 1; k <= n; ++k, v += nats) loadscalar_(h, l, &v, &dvals[k - 1], ipass);
}

void loadattribute_heap_(int32_t *h, tka_type *l, int32_t *iattr, double *pos_vals, int32_t *nvals,
                         int32_t *ipass) {
  loadattribute_(h, l, iattr, pos_vals, nvals, ipass);
}
