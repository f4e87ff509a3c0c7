// Services of the model generator used by the tables: the release of the
// scalar instruction lists (C memory); the generator's other lists do not
// exist in this build yet, so their release has nothing to do.
#include "engine/generator/generator_services.h"

#include "engine/tka_routines.h"

#include <cstdlib>
#include <thread>

void freescalarlists_(tka_type *l) {
  for (int64_t *hnd : {&l->ihsclrtka2api, &l->ihsclrtyper, &l->ihsclrbeg, &l->ihsclrlen,
                       &l->ihsclrins, &l->ihsclrconst})
    rlsblkcm_(hnd);
  l->isclrobjbeg = l->isclrobjlen = l->nsclrobjdir = 0;
}

void freeconvexrows_(tka_type *l) { (void)l; }

void compressvars_(int32_t *h, tka_type *l) {
  // Nothing is generated in this build, so there is no gap to close.
  (void)h;
  (void)l;
}

int32_t getuserthreadlimit_(tka_type *l) {
  if (l->ipnthrds > 0) return l->ipnthrds;
  if (l->ipnthrds == 0) {
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : int32_t(n);
  }
  const char *env = std::getenv("OMP_NUM_THREADS");
  if (env == nullptr) return 1;
  long n = std::strtol(env, nullptr, 10);
  return n >= 1 && n <= 4096 ? int32_t(n) : 1;
}

logical32 formatok_(char *kfor, logical32 *lnumeric) {
  char *p = kfor;
  if (*p++ != '%') return TKA_FALSE;
  if (*p == ' ' || *p == '-' || *p == '+' || *p == '#') ++p;
  auto digits = [&p] {
    for (int32_t n = 0; n < 2 && *p >= '0' && *p <= '9'; ++n) ++p;
  };
  digits();
  if (*p == '.') {
    ++p;
    digits();
  }
  if (*p != '\0') {
    bool numeric = tka_true(*lnumeric);
    if (numeric && *p == 'F') *p = 'f';
    if (!numeric && *p == 'S') *p = 's';
    bool ok = numeric ? (*p == 'f' || *p == 'e' || *p == 'E' || *p == 'g' || *p == 'G') : *p == 's';
    if (!ok) return TKA_FALSE;
    ++p;
  }
  return *p == '\0' ? TKA_TRUE : TKA_FALSE;
}
