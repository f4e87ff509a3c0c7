// Services of the data-source subsystem that the state record's start-up
// uses: clearing the database login.
#include <cstring>

#include "engine/tka_routines.h"

void clrdbs_(tka_type *l) {
  std::memset(l->kuid, ' ', sizeof l->kuid - 1);
  std::memset(l->kpwd, ' ', sizeof l->kpwd - 1);
  l->kuid[sizeof l->kuid - 1] = '\0';
  l->kpwd[sizeof l->kpwd - 1] = '\0';
  l->nkuid = 0;
  l->nkpwd = 0;
}
