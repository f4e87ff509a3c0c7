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
