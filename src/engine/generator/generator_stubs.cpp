// Services of the model generator that the command loop calls.
#include "engine/tka_routines.h"

void setvarnomod_(tka_type *l, int32_t flag) {
  l->nvarnomod = flag;
  if (flag == 1 && l->nhaveseenavarnomodel == 0) {
    l->nhaveseenavarnomodel = 1;
    l->ipterseo = 0;
    l->ipdualco = 2;
  }
}

// Until the model generator is built, generating records the text it was
// asked to generate from, so that an unchanged model is not generated again.
logical32 generate_(int32_t *h, tka_type *l, int32_t *nsubmod, int32_t *isubmod) {
  (void)nsubmod;
  (void)isubmod;
  savmod_(h, l, &l->ihgenmod, &l->nlengenmod);
  return TKA_TRUE;
}
