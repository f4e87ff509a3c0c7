// Calendar arithmetic: standard time (seconds from 1 January of the base
// year BASEYR) through the solver library's date functions, rounding of
// calendar parts, and the day count from 1 March 1800.
#include <cmath>

#include "engine/tka_routines.h"

namespace {
constexpr double kBadStm = -1.0000000150474662e30;  // -1e30 in single precision
const int32_t kCumDays[13] = {0, 31, 61, 92, 122, 153, 184, 214, 245, 275, 306, 337, 365};

bool valid_parts(int32_t month, int32_t day, int32_t hour, int32_t minute, double seconds) {
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 && hour <= 23 &&
         minute >= 0 && minute <= 59 && seconds >= 0 && seconds < 60;
}

bool gregorian_leap(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
}  // namespace

logical32 ymd2stm_(tka_type *l, int32_t *year, int32_t *month, int32_t *day, int32_t *hour,
                   int32_t *minute, double *seconds, double *stm) {
  if (!valid_parts(*month, *day, *hour, *minute, *seconds)) {
    *stm = kBadStm;
    return TKA_FALSE;
  }
  int32_t y = *year, mo = *month, d = *day, h = *hour, mi = *minute;
  double s = *seconds;
  droundtime_(&y, &mo, &d, &h, &mi, &s);
  int32_t by = l->ipbaseyr, one = 1, zero = 0;
  double zs = 0.0, diff = 0.0;
  if (_FVXDATEDIFFSECS(&by, &one, &one, &zero, &zero, &zs, &y, &mo, &d, &h, &mi, &s, &diff) != 0) {
    *stm = kBadStm;
    return TKA_FALSE;
  }
  *stm = diff;
  return TKA_TRUE;
}

logical32 stm2dmy_(tka_type *l, double *stm, int32_t *year, int32_t *month, int32_t *day,
                   int32_t *hour, int32_t *minute, double *seconds, int32_t *dow) {
  *year = *month = *day = *hour = *minute = *dow = 1;
  *seconds = 1;
  int32_t by = l->ipbaseyr, one = 1, zero = 0;
  double zs = 0.0;
  if (_FVXDATEYMDHMS(stm, &by, &one, &one, &zero, &zero, &zs, year, month, day, hour, minute,
                     seconds, dow) != 0)
    return TKA_FALSE;
  *dow += 1;
  droundtime_(year, month, day, hour, minute, seconds);
  return TKA_TRUE;
}

double stmnow_(tka_type *l) {
  int32_t y, mo, d, h, mi, wd;
  double s;
  _FVXDATETODAY(&y, &mo, &d, &h, &mi, &s, &wd);
  double stm = 0;
  ymd2stm_(l, &y, &mo, &d, &h, &mi, &s, &stm);
  return stm;
}

double droundseconds_(double *seconds) {
  return std::floor(double(int32_t(100000.0 * *seconds + 0.5))) / 100000.0;
}

void droundtime_(int32_t *year, int32_t *month, int32_t *day, int32_t *hour, int32_t *minute,
                 double *seconds) {
  *seconds = droundseconds_(seconds);
  if (*seconds < 60) return;
  *seconds -= 60;
  ++*minute;
  if (*minute < 60) return;
  *minute -= 60;
  ++*hour;
  if (*hour < 24) return;
  *hour -= 24;
  ++*day;
  static const int32_t mdays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int32_t len = (*month >= 1 && *month <= 12) ? mdays[*month] : 31;
  if (*month == 2 && _FVXDATEISLEAPYEAR(year)) ++len;
  if (*day > len) {
    *day = 1;
    ++*month;
    if (*month > 12) {
      *month = 1;
      ++*year;
    }
  }
}

void dmy2d_(int32_t *day, int32_t *month, int32_t *year, int32_t *dayno, int32_t *dow) {
  *dayno = 0;
  *dow = 0;
  if (*year < 1800 || *month < 1 || *month > 12 || *day < 1 || *day > 31) return;
  int32_t rm = *month >= 3 ? *month - 2 : *month + 10;  // March = 1
  int32_t len = kCumDays[rm] - kCumDays[rm - 1];
  if (*day > len && !(*month == 2 && *day == 29 && gregorian_leap(*year))) return;
  int32_t y = *year - 1800 - (*month <= 2 ? 1 : 0);
  *dayno = 365 * y + kCumDays[rm - 1] + *day + y / 4 + (y + 200) / 400 - y / 100;
  *dow = ((*dayno + 4) % 7 + 7) % 7 + 1;
}

void d2dmy_(int32_t *dayno, int32_t *day, int32_t *month, int32_t *year) {
  *day = *month = *year = 0;
  int32_t n = *dayno;
  if (n <= 0) return;
  int32_t y = n / 365;
  int32_t r;
  for (;;) {
    // Days into the year that starts on 1 March of 1800 + y.
    r = n - (365 * y + y / 4 + (y + 200) / 400 - y / 100);
    if (r > 0) break;
    --y;
  }
  int32_t i = 1;
  while (i <= 12) {
    int32_t total = i == 12 ? 366 : kCumDays[i];
    if (total >= r) break;
    ++i;
  }
  *day = r - kCumDays[i - 1];
  int32_t m = i + 2;
  int32_t yy = y + 1800;
  if (m > 12) {
    m -= 12;
    ++yy;
  }
  *month = m;
  *year = yy;
}

double ymd2stm2_(int32_t *year, int32_t *month, int32_t *day, int32_t *hour, int32_t *minute,
                 double *seconds) {
  if (*hour < 0 || *hour > 23 || *minute < 0 || *minute > 59 || *seconds < 0 || *seconds >= 60)
    return -1;
  int32_t dn, dw;
  dmy2d_(day, month, year, &dn, &dw);
  if (dn == 0) return -1;
  return double(dn) * 24 + *hour + *minute / 60.0 + *seconds / 3600.0;
}

logical32 stm2dmy2_(double *hours, int32_t *year, int32_t *month, int32_t *day, int32_t *hour,
                    int32_t *minute, double *seconds, int32_t *dow) {
  if (!(*hours >= 0) || *hours / 24 >= 2147483647.0) return TKA_FALSE;
  int32_t dn = int32_t(std::floor(*hours / 24));
  d2dmy_(&dn, day, month, year);
  if (*year == 0) return TKA_FALSE;
  double frac = *hours / 24 - dn;
  *hour = int32_t(24 * frac);
  double rest = 24 * frac - *hour;
  *minute = int32_t(60 * rest);
  rest = 60 * rest - *minute;
  double s = 60 * rest;
  *seconds = droundseconds_(&s);
  if (*seconds >= 60) {
    *seconds -= 60;
    ++*minute;
  }
  if (*minute >= 60) {
    *minute -= 60;
    ++*hour;
  }
  *dow = (dn + 4) % 7 + 1;
  return TKA_TRUE;
}
