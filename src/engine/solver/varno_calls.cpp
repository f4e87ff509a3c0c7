// The engine's wrappers of solver-library functions (_FVX...).  The engine
// reaches libvarno64 only through its exported VX functions.  Functions of
// the library that may not be present in every build of it are bound as
// weak references, so the engine still links and falls back to its own
// computation when a function is absent.
#include <cmath>
#include <cstring>
#include <ctime>

#include "engine/tka_routines.h"
#include "engine/tka_state.h"
#include "varno.h"

extern "C" {
void tka_vx_getversioninfo(char *version, char *build) __asm__("VXgetVersionInfo")
    __attribute__((weak));
int tka_vx_deleteenv(pVXenv *env) __asm__("VXdeleteEnv") __attribute__((weak));
int tka_vx_deletemodel(pVXmodel *model) __asm__("VXdeleteModel") __attribute__((weak));
int tka_vx_geterrormessage(pVXenv env, int code, char *text) __asm__("VXgetErrorMessage")
    __attribute__((weak));
void tka_vx_datesetbasedate(int year, int month, int day) __asm__("VXdateSetBaseDate")
    __attribute__((weak));
int tka_vx_datediffsecs(int y1, int mo1, int d1, int h1, int mi1, double s1, int y2, int mo2,
                        int d2, int h2, int mi2, double s2, double *diff)
    __asm__("VXdateDiffSecs") __attribute__((weak));
int tka_vx_dateymdhms(double secs, int y, int mo, int d, int h, int mi, double s, int *y2,
                      int *mo2, int *d2, int *h2, int *mi2, double *s2, int *wd2)
    __asm__("VXdateYmdhms") __attribute__((weak));
int tka_vx_datetoday(int *y, int *mo, int *d, int *h, int *mi, double *s, int *wd)
    __asm__("VXdateToday") __attribute__((weak));
int tka_vx_dateisleapyear(int year) __asm__("VXdateIsLeapYear") __attribute__((weak));
}

namespace {
// Fallback calendar: days from 1 January of year 1 (proleptic Gregorian).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;  // days since 1970-01-01
}
void civil_from_days(int64_t z, int *y, int *m, int *d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  *d = int(doy - (153 * mp + 2) / 5 + 1);
  *m = int(mp < 10 ? mp + 3 : mp - 9);
  *y = int(yoe + era * 400 + (*m <= 2));
}
int g_base_year = 1900, g_base_month = 1, g_base_day = 1;
double scalar_secs(int y, int mo, int d, int h, int mi, double s) {
  return double(days_from_civil(y, mo, d) - days_from_civil(g_base_year, g_base_month, g_base_day)) *
             86400.0 +
         h * 3600.0 + mi * 60.0 + s;
}
}  // namespace

void _FVXGETVERSIONINFO(char *version, char *build) {
  version[0] = '\0';
  build[0] = '\0';
  if (tka_vx_getversioninfo != nullptr) {
    tka_vx_getversioninfo(version, build);
    return;
  }
  std::snprintf(version, 64, "%d.%d.%d.%d", VX_VERSION_MAJOR, VX_VERSION_MINOR, VX_VERSION_BUILD,
                VX_VERSION_REVISION);
  std::snprintf(build, 64, "%s", __DATE__);
}

void _FVXDELETEMODEL(int64_t *model) {
  if (*model == 0) return;
  pVXmodel m = reinterpret_cast<pVXmodel>(*model);
  if (tka_vx_deletemodel != nullptr) tka_vx_deletemodel(&m);
  *model = 0;
}

void deletevarno_(tka_type *l) {
  if (l->lapienv == 0) return;
  pVXenv env = reinterpret_cast<pVXenv>(l->lapienv);
  if (tka_vx_deleteenv != nullptr) tka_vx_deleteenv(&env);
  l->lapienv = 0;
}

int _FVXGETERRORMESSAGE(int64_t *env, int32_t *code, char *text) {
  if (tka_vx_geterrormessage == nullptr || *env == 0) return 1;
  return tka_vx_geterrormessage(reinterpret_cast<pVXenv>(*env), *code, text);
}

void _FVXDATESETBASEDATE(int32_t *year, int32_t *month, int32_t *day) {
  g_base_year = *year;
  g_base_month = *month;
  g_base_day = *day;
  if (tka_vx_datesetbasedate != nullptr) tka_vx_datesetbasedate(*year, *month, *day);
}

int _FVXDATEDIFFSECS(int32_t *y1, int32_t *mo1, int32_t *d1, int32_t *h1, int32_t *mi1, double *s1,
                     int32_t *y2, int32_t *mo2, int32_t *d2, int32_t *h2, int32_t *mi2, double *s2,
                     double *diff) {
  if (tka_vx_datediffsecs != nullptr)
    return tka_vx_datediffsecs(*y1, *mo1, *d1, *h1, *mi1, *s1, *y2, *mo2, *d2, *h2, *mi2, *s2,
                               diff);
  *diff = scalar_secs(*y2, *mo2, *d2, *h2, *mi2, *s2) - scalar_secs(*y1, *mo1, *d1, *h1, *mi1, *s1);
  return 0;
}

int _FVXDATEYMDHMS(double *secs, int32_t *y, int32_t *mo, int32_t *d, int32_t *h, int32_t *mi,
                   double *s, int32_t *y2, int32_t *mo2, int32_t *d2, int32_t *h2, int32_t *mi2,
                   double *s2, int32_t *wd2) {
  if (tka_vx_dateymdhms != nullptr)
    return tka_vx_dateymdhms(*secs, *y, *mo, *d, *h, *mi, *s, y2, mo2, d2, h2, mi2, s2, wd2);
  double total = scalar_secs(*y, *mo, *d, *h, *mi, *s) + *secs;
  if (total < 0) return 2024;
  double days = std::floor(total / 86400.0);
  double rest = total - days * 86400.0;
  int64_t z = int64_t(days) + days_from_civil(g_base_year, g_base_month, g_base_day);
  civil_from_days(z, y2, mo2, d2);
  *h2 = int(rest / 3600.0);
  rest -= *h2 * 3600.0;
  *mi2 = int(rest / 60.0);
  *s2 = rest - *mi2 * 60.0;
  *wd2 = int(((z % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday (4)
  return 0;
}

void _FVXDATETODAY(int32_t *y, int32_t *mo, int32_t *d, int32_t *h, int32_t *mi, double *s,
                   int32_t *wd) {
  if (tka_vx_datetoday != nullptr) {
    tka_vx_datetoday(y, mo, d, h, mi, s, wd);
    return;
  }
  std::time_t t = std::time(nullptr);
  std::tm tmv{};
  localtime_r(&t, &tmv);
  *y = tmv.tm_year + 1900;
  *mo = tmv.tm_mon + 1;
  *d = tmv.tm_mday;
  *h = tmv.tm_hour;
  *mi = tmv.tm_min;
  *s = tmv.tm_sec;
  *wd = tmv.tm_wday;
}

int _FVXDATEISLEAPYEAR(int32_t *year) {
  if (tka_vx_dateisleapyear != nullptr) return tka_vx_dateisleapyear(*year);
  int y = *year;
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 1 : 0;
}
