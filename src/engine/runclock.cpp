// Saved copies of the model text (to tell whether it changed since the last
// compile, generation or solve) and the run clock of a solve.
#include <sys/time.h>

#include <cmath>
#include <cstring>
#include <ctime>

#include "engine/tka_routines.h"
#include "engine/tka_tables.h"
#include "varno/base.h"

namespace {
int32_t text_length(int32_t *h, tka_type *l) {
  if (l->ixilnp <= 0 || l->ntxtln < 1 || l->ixmodl <= 0) return 0;
  int32_t end = tka_block(h, l, l->ixilnp)[l->ntxtln];
  return end - 1;
}
}  // namespace

void savmod_(int32_t *h, tka_type *l, int32_t *ihmsav, int32_t *isvlen) {
  int32_t len = text_length(h, l);
  if (len <= 0) {
    *isvlen = 0;
    rlsblk_(l, ihmsav);
    return;
  }
  int32_t one = 1, size = len, err = 0;
  setblk_(&one, &size, h, l, ihmsav, &err);
  if (err != 0) {
    *isvlen = 0;
    rlsblk_(l, ihmsav);
    return;
  }
  std::memcpy(tka_block(h, l, *ihmsav), tka_block(h, l, l->ixmodl), size_t(len));
  *isvlen = len;
}

logical32 compare_(int32_t *h, tka_type *l, int32_t *ihmsav, int32_t *isvlen) {
  if (*ihmsav == 0 || *isvlen == 0) return TKA_FALSE;
  int32_t len = text_length(h, l);
  if (len != *isvlen) return TKA_FALSE;
  return std::memcmp(tka_block(h, l, *ihmsav), tka_block(h, l, l->ixmodl), size_t(len)) == 0
             ? TKA_TRUE
             : TKA_FALSE;
}

void tstopt_(int32_t *h, tka_type *l, logical32 *isopt) {
  *isopt = TKA_FALSE;
  if (!tka_true(l->lhaveprim)) return;
  bool good = l->nfeasg == VX_STATUS_OPTIMAL || l->nfeasg == VX_STATUS_LOCAL_OPTIMAL ||
              l->nfeasg == VX_STATUS_CUTOFF || (l->nfeasg == VX_STATUS_FEASIBLE && l->nobj == 0);
  if (good && tka_true(compare_(h, l, &l->ihoptmod, &l->nlenoptmod))) *isopt = TKA_TRUE;
}

int32_t getime_(int32_t *cputim) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  std::time_t t = tv.tv_sec;
  std::tm tmv{};
  localtime_r(&t, &tmv);
  int64_t v = (int64_t(tmv.tm_hour) * 3600000 + int64_t(tmv.tm_min) * 60000 +
               int64_t(tmv.tm_sec) * 1000 + tv.tv_usec / 1000) /
              10;
  *cputim = int32_t(v);
  return *cputim;
}

void cumtim_(double *dtime) {
  int32_t t = 0;
  getime_(&t);
  float f = float(t) * 0.01f;
  *dtime = double(f);
}

void lsgtdt_(int32_t *idays) {
  std::time_t t = std::time(nullptr);
  std::tm tmv{};
  localtime_r(&t, &tmv);
  int32_t d = tmv.tm_mday, m = tmv.tm_mon + 1, y = tmv.tm_year + 1900, dow = 0;
  dmy2d_(&d, &m, &y, idays, &dow);
}

void clockinit_(tka_type *l) {
  l->dtimestart = l->dtimeend = l->druntime = l->dtimepause = l->dtimepausestart = 0;
}

void clockstart_(tka_type *l) {
  l->dtimestart = stmnow_(l);
  l->dtimeend = -1;
  l->druntime = -1;
  l->dtimepause = 0;
  l->dtimepausestart = 0;
}

void clockrestart_(tka_type *l) {
  l->dtimeend = -1;
  l->druntime = -1;
}

void clockstop_(tka_type *l) {
  if (l->dtimeend != -1) return;
  double now = stmnow_(l);
  l->dtimeend = now;
  l->druntime = now - l->dtimestart - l->dtimepause;
}

double clockgetruntime_(tka_type *l) {
  if (l->druntime != -1) return l->druntime;
  return stmnow_(l) - l->dtimestart - l->dtimepause;
}

void clockpausestart_(tka_type *l) {
  if (l->druntime == -1) l->dtimepausestart = stmnow_(l);
}

void clockpausestop_(tka_type *l) {
  if (l->druntime == -1) l->dtimepause += stmnow_(l) - l->dtimepausestart;
}

logical32 timeout_(tka_type *l) {
  if (l->iptimlim <= 0) return TKA_FALSE;
  return std::floor(clockgetruntime_(l)) >= double(l->iptimlim) ? TKA_TRUE : TKA_FALSE;
}
