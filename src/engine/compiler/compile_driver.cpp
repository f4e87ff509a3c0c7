// The interrupt polls of the compile and generate driver.  After a
// solver-library call: when no interrupt is recorded yet, the iteration
// limit (2016) records 3, the time limit (2017) 2, and a user interrupt
// (2023) the host's interrupt request.
#include "engine/compiler/compile_driver.h"

#include "engine/tka_routines.h"

int32_t interruptcheck_solver_(tka_type *l, int32_t *napierr) {
  if (l->ninterrupt <= 0 && *napierr != 0) {
    if (*napierr == 2016) {
      l->ninterrupt = 3;
    } else if (*napierr == 2017) {
      l->ninterrupt = 2;
    } else if (*napierr == 2023) {
      int32_t flag = 0;
      userinterrupt_(&l->ndlldataaddr, &flag);
      l->ninterrupt = flag;
    }
  }
  return l->ninterrupt;
}

int32_t interruptcheck_ui_(tka_type *l) {
  if (l->ninterrupt <= 0) {
    int32_t flag = 0;
    userinterrupt_(&l->ndlldataaddr, &flag);
    if (flag > 0)
      l->ninterrupt = flag;
    else if (tka_true(timeout_(l)))
      l->ninterrupt = 2;
  }
  return l->ninterrupt;
}
