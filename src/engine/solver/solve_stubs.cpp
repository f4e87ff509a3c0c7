// Services of the solve driver that the command loop and the script-run
// driver call.  The solve driver itself is not part of this build yet:
// these do the least their callers need, with the final signatures.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "engine/compiler/compile_driver.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"
#include "varno.h"

size_t sizeoftkatype_() { return sizeof(tka_type); }


logical32 solver_(int32_t *h, tka_type *l, int32_t *igog2, int32_t *nsubm, int32_t *isubm,
                  int32_t *ibrowser, int32_t *isceneornblocks, const char *kfilesmps,
                  logical32 *lresetsolvetime) {
  // GO compiles and generates the model; the re-solve of mode -1 solves
  // the loaded solver model; the other modes come with the solve driver.
  (void)isceneornblocks;
  (void)kfilesmps;
  if (tka_true(*lresetsolvetime))
    clockstart_(l);
  else
    clockrestart_(l);
  if (*igog2 == -1) {
    int32_t reduce = l->ipreduce, terseo = l->ipterseo, mregen = l->ipmregen, lcores = l->iplcores;
    l->ipreduce = 0;
    l->ipterseo = 3;
    l->ipmregen = 0;
    l->iplcores = 1;
    if (l->lapimod != 0) {
      int32_t method = 0, status = 0;
      _FVXOPTIMIZE(&l->lapimod, &method, &status);
    }
    l->ipreduce = reduce;
    l->ipterseo = terseo;
    l->ipmregen = mregen;
    l->iplcores = lcores;
    return TKA_FALSE;
  }
  if (*igog2 == 0) {
    // GO: compile and generate; solving comes with the solve driver.
    initfi_(l);
    l->nsolves = 0;
    l->ninterrupt = 0;
    logical32 skipcompile = TKA_FALSE, skipgen = TKA_FALSE;
    logical32 ok = genmod_(h, l, nsubm, isubm, &skipcompile, &skipgen, ibrowser);
    int32_t zero = 0;
    shutfi_(l, &zero);
    return ok;
  }
  if (l->ntxtln < 1) {
    int32_t code = 5;
    errmsh_(h, l, &code);
  }
  return TKA_FALSE;
}

void resultsummary_(int32_t *h, tka_type *l) {
  (void)h;
  (void)l;
}

void tka_release_rlink(tka_type *l) { l->nprteskaobj = 0; }
