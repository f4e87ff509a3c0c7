// Services of the model generator that the command loop calls.
#include "engine/tka_routines.h"
#include "varno.h"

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

int32_t createmodel_(tka_type *l) {
  if (l->lapimod != 0) _FVXDELETEMODEL(&l->lapimod);
  int err = 0;
  if (l->lapienv == 0) {
    // The solver-library environment is made with the first model.
    pVXenv env = VXcreateEnv(&err);
    if (env == nullptr || err != 0) return 1;
    l->lapienv = reinterpret_cast<int64_t>(env);
  }
  pVXmodel m = VXcreateModel(reinterpret_cast<pVXenv>(l->lapienv), &err);
  if (m == nullptr || err != 0) return 1;
  l->lapimod = reinterpret_cast<int64_t>(m);
  return 0;
}
