// The engine's wrappers of solver-library functions (_FVX...): each calls
// the exported VX function of libvarno64 with its arguments dereferenced.
#include <cstring>

#include "engine/tka_routines.h"
#include "engine/tka_state.h"
#include "varno.h"

void _FVXGETVERSIONINFO(char *version, char *build) {
  version[0] = '\0';
  build[0] = '\0';
  VXgetVersionInfo(version, build);
}

void _FVXDELETEMODEL(int64_t *model) {
  if (*model == 0) return;
  pVXmodel m = reinterpret_cast<pVXmodel>(*model);
  VXdeleteModel(&m);
  *model = 0;
}

void deletevarno_(tka_type *l) {
  if (l->lapienv == 0) return;
  pVXenv env = reinterpret_cast<pVXenv>(l->lapienv);
  VXdeleteEnv(&env);
  l->lapienv = 0;
}

int _FVXGETERRORMESSAGE(int64_t *env, int32_t *code, char *text) {
  if (*env == 0) return 1;
  return VXgetErrorMessage(reinterpret_cast<pVXenv>(*env), *code, text);
}

void _FVXDATESETBASEDATE(int32_t *year, int32_t *month, int32_t *day) {
  VXdateSetBaseDate(*year, *month, *day);
}

int _FVXDATEDIFFSECS(int32_t *y1, int32_t *mo1, int32_t *d1, int32_t *h1, int32_t *mi1, double *s1,
                     int32_t *y2, int32_t *mo2, int32_t *d2, int32_t *h2, int32_t *mi2, double *s2,
                     double *diff) {
  return VXdateDiffSecs(*y1, *mo1, *d1, *h1, *mi1, *s1, *y2, *mo2, *d2, *h2, *mi2, *s2, diff);
}

int _FVXDATEYMDHMS(double *secs, int32_t *y, int32_t *mo, int32_t *d, int32_t *h, int32_t *mi,
                   double *s, int32_t *y2, int32_t *mo2, int32_t *d2, int32_t *h2, int32_t *mi2,
                   double *s2, int32_t *wd2) {
  return VXdateYmdhms(*secs, *y, *mo, *d, *h, *mi, *s, y2, mo2, d2, h2, mi2, s2, wd2);
}

void _FVXDATETODAY(int32_t *y, int32_t *mo, int32_t *d, int32_t *h, int32_t *mi, double *s,
                   int32_t *wd) {
  VXdateToday(y, mo, d, h, mi, s, wd);
}

int _FVXDATEISLEAPYEAR(int32_t *year) { return VXdateIsLeapYear(*year); }
