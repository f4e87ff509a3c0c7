// The VXdate functions: conversions between the library's date and time
// values (YYYYMMDD ints, HHMMSS.ff doubles) and the calendar layer's
// (YYYYMMDD, HHMMSSCC ints), plus base-date, Julian and period logic.
#include "clib/date/date.h"

#include <sys/time.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "clib/date/calendar.h"
#include "varno/errors.h"

namespace {

using i64 = std::int64_t;

constexpr int kBaseDayAtLoad = 2415021;  // 1900-01-01
constexpr int kDateZeroDays = 1721029;   // day number of the date value 0
constexpr double kSecsPerDay = 86400.0;

// Base date of scalar seconds and hours, shared by the whole process.
std::atomic<int> BASE_SDAY{kBaseDayAtLoad};
std::atomic<double> BASE_SSEC{kBaseDayAtLoad * kSecsPerDay};

const char *const kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char *const kDayNames[7] = {"SUN", "MON", "TUE", "WED",
                                  "THU", "FRI", "SAT"};

// Converts a double to a 64-bit integer by truncation, clamping values that
// do not fit (and NaN) so the conversion is always defined.
i64 trunc_clamped(double x) {
  constexpr double kLimit = 1e15;
  if (!(x == x)) return 0;
  if (x > kLimit) return static_cast<i64>(kLimit);
  if (x < -kLimit) return -static_cast<i64>(kLimit);
  return static_cast<i64>(x);
}

int to_int(i64 v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}

// Whole part of time x 100: the layer's HHMMSSCC. The small guard keeps a
// value such as 235959.99 (not exact in binary) at its written hundredths.
i64 layer_time(double time) { return trunc_clamped(time * 100.0 + 1e-6); }

// Fraction of a time or of seconds (same sign as the value).
double fraction(double x) {
  if (!std::isfinite(x)) return 0.0;
  return x - std::trunc(x);
}

int write_split(double seconds_from_base, int base_day, int *date,
                double *time) {
  double days = std::floor(seconds_from_base / kSecsPerDay);
  double remaining = seconds_from_base - kSecsPerDay * days;
  if (remaining >= kSecsPerDay) {  // rounding of values just below a day
    remaining -= kSecsPerDay;
    days += 1.0;
  }
  if (remaining < 0.0) remaining = 0.0;
  i64 day_number = trunc_clamped(days) + base_day;
  if (date) *date = calendar::days_to_date(to_int(day_number));
  if (time) *time = VXdateSecsToTime(remaining);
  return 0;
}

}  // namespace

int VXdateMakeDate(int year, int month, int day) {
  return to_int(static_cast<i64>(year) * 10000 + static_cast<i64>(month) * 100 +
                day);
}

int VXdateYear(int date) { return date / 10000; }
int VXdateMonth(int date) { return (date % 10000) / 100; }
int VXdateDay(int date) { return date % 100; }

double VXdateMakeTime(int hour, int minute, double second) {
  return hour * 10000.0 + minute * 100.0 + second;
}

int VXdateHour(double time) { return to_int(layer_time(time) / 1000000); }

int VXdateMinute(double time) {
  return to_int((layer_time(time) % 1000000) / 10000);
}

double VXdateSecond(double time) {
  return static_cast<double>(trunc_clamped(time) % 100) + fraction(time);
}

int VXdateIsLeapYear(int year) { return calendar::leap_year(year); }

int VXdateIsValidDate(int date) { return calendar::valid_date(date); }

int VXdateIsValidTime(double time) {
  i64 t = layer_time(time);
  if (t < 0 || t >= 24000000) return 0;
  return calendar::valid_time(static_cast<int>(t));
}

int VXdateDayOfWeek(int date) { return calendar::day_of_week(date); }
int VXdateWeekOfYear(int date) { return calendar::week_of_year(date); }

int VXdateWeekOfMonth(int date) {
  int first = date - date % 100 + 1;
  int first_sunday = 1 + (7 - calendar::day_of_week(first)) % 7;
  int day = date % 100;
  return day >= first_sunday ? (day - first_sunday) / 7 + 1 : 0;
}

int VXdateQuarterOfYear(int date) { return calendar::year_quarter(date); }
int VXdateDayOfYear(int date) { return calendar::day_of_year(date); }
int VXdateJulianDay(int date) { return calendar::date_to_days(date); }
int VXdateDateToDays(int date) { return calendar::date_to_days(date); }
int VXdateDaysToDate(int days) { return calendar::days_to_date(days); }
int VXdateNextWeekDay(int date) { return calendar::next_weekday(date); }
int VXdatePrevWeekDay(int date) { return calendar::prev_weekday(date); }

int VXdateNextMonth(int date) {
  int month = (date % 10000) / 100;
  return month >= 12 ? date + 8900 : date + 100;
}

double VXdateTimeToSecs(double time) {
  i64 whole = trunc_clamped(time);
  i64 hours = whole / 10000;
  i64 minutes = (whole / 100) % 100;
  i64 seconds = whole % 100;
  return static_cast<double>((hours * 60 + minutes) * 60 + seconds) +
         fraction(time);
}

double VXdateSecsToTime(double seconds) {
  if (!std::isfinite(seconds)) return 0.0;
  // Values outside one day are wrapped into it.
  double s = std::fmod(seconds, kSecsPerDay);
  if (s < 0.0) s += kSecsPerDay;
  if (s >= kSecsPerDay) s = 0.0;
  double whole = std::floor(s);
  int hhmmsscc = calendar::csecs_to_time(static_cast<i64>(whole) * 100);
  return hhmmsscc / 100 + (s - whole);
}

double VXdateScalarSec(int date, double time) {
  double days = static_cast<double>(calendar::date_to_days(date)) -
                static_cast<double>(BASE_SDAY.load());
  return days * kSecsPerDay + VXdateTimeToSecs(time);
}

double VXdateScalarHour(int date, double time) {
  return VXdateScalarSec(date, time) / 3600.0;
}

int VXdateScalarSecInverse(double seconds, int *date, double *time) {
  return write_split(seconds, BASE_SDAY.load(), date, time);
}

int VXdateScalarHourInverse(double hours, int *date, double *time) {
  return VXdateScalarSecInverse(hours * 3600.0, date, time);
}

double VXdateJulianSec(int date, double time) {
  return static_cast<double>(calendar::date_to_days(date)) * kSecsPerDay +
         VXdateTimeToSecs(time);
}

double VXdateJulianHour(int date, double time) {
  return VXdateJulianSec(date, time) / 3600.0;
}

int VXdateJulianSecInverse(double seconds, int *date, double *time) {
  return write_split(seconds, 0, date, time);
}

int VXdateJulianHourInverse(double hours, int *date, double *time) {
  return VXdateJulianSecInverse(hours * 3600.0, date, time);
}

int VXdateSetBaseDate(int year, int month, int day) {
  int base = calendar::date_to_days(VXdateMakeDate(year, month, day));
  BASE_SDAY.store(base);
  BASE_SSEC.store(base * kSecsPerDay);
  return 0;
}

int VXdateDiff(int date1, double time1, int date2, double time2, int *days,
               double *seconds) {
  if (days)
    *days = calendar::date_to_days(date1) - calendar::date_to_days(date2);
  if (seconds) *seconds = VXdateTimeToSecs(time1) - VXdateTimeToSecs(time2);
  return 0;
}

int VXdateDiffSecs(int year1, int month1, int day1, int hour1, int minute1,
                   double seconds1, int year2, int month2, int day2, int hour2,
                   int minute2, double seconds2, double *difference) {
  double s1 = VXdateScalarSec(VXdateMakeDate(year1, month1, day1),
                              VXdateMakeTime(hour1, minute1, seconds1));
  double s2 = VXdateScalarSec(VXdateMakeDate(year2, month2, day2),
                              VXdateMakeTime(hour2, minute2, seconds2));
  double limit = BASE_SSEC.load();
  if (s1 > limit || s2 > limit) return VXERR_PARAMETER_OUT_OF_RANGE;
  if (difference) *difference = s2 - s1;
  return 0;
}

int VXdateYmdhms(double seconds, int year, int month, int day, int hour,
                 int minute, double second, int *year2, int *month2, int *day2,
                 int *hour2, int *minute2, double *second2, int *weekday2) {
  double s = VXdateScalarSec(VXdateMakeDate(year, month, day),
                             VXdateMakeTime(hour, minute, second));
  if (!(s <= BASE_SSEC.load())) return VXERR_PARAMETER_OUT_OF_RANGE;
  s += seconds;
  if (!(s >= 0.0)) return VXERR_PARAMETER_OUT_OF_RANGE;
  int date = 0;
  double time = 0.0;
  VXdateScalarSecInverse(s, &date, &time);
  if (year2) *year2 = VXdateYear(date);
  if (month2) *month2 = VXdateMonth(date);
  if (day2) *day2 = VXdateDay(date);
  if (hour2) *hour2 = VXdateHour(time);
  if (minute2) *minute2 = VXdateMinute(time);
  if (second2) *second2 = VXdateSecond(time);
  if (weekday2) *weekday2 = VXdateDayOfWeek(date);
  return 0;
}

// Moves a date and time by days and hundredths through the layer; the new
// time keeps two decimals.
static int shift_date_time(int *date, double *time, int days, i64 csecs,
                           bool forward) {
  if (date == nullptr || time == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int d = *date;
  int t = to_int(layer_time(*time));
  if (forward)
    calendar::future_date(&d, &t, days, csecs);
  else
    calendar::past_date(&d, &t, days, csecs);
  *date = d;
  *time = t / 100.0;
  return 0;
}

int VXdateFutureDate(int *date, double *time, int days, int seconds) {
  return shift_date_time(date, time, days, static_cast<i64>(seconds) * 100,
                         true);
}

int VXdatePastDate(int *date, double *time, int days, double seconds) {
  return shift_date_time(date, time, days, trunc_clamped(seconds * 100.0),
                         false);
}

int VXdateIsDateFuture(int date, double time) {
  return calendar::date_is_future(date, to_int(layer_time(time)));
}

int VXdateIsDatePast(int date, double time) {
  return calendar::date_is_past(date, to_int(layer_time(time)));
}

int VXdateNow(int *date, double *time) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  time_t secs = tv.tv_sec;
  struct tm tm;
  localtime_r(&secs, &tm);
  if (date) *date = VXdateMakeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  if (time) {
    double hhmmss00 =
        (tm.tm_hour * 10000.0 + tm.tm_min * 100.0 + tm.tm_sec) * 100.0;
    double millis = static_cast<double>(tv.tv_usec / 1000);
    *time = (hhmmss00 + millis / 10.0) / 100.0;
  }
  return 0;
}

int VXdateToday(int *year, int *month, int *day, int *hour, int *minute,
                double *second, int *weekday) {
  int date = 0;
  double time = 0.0;
  VXdateNow(&date, &time);
  if (year) *year = VXdateYear(date);
  if (month) *month = VXdateMonth(date);
  if (day) *day = VXdateDay(date);
  if (hour) *hour = VXdateHour(time);
  if (minute) *minute = VXdateMinute(time);
  if (second) *second = VXdateSecond(time);
  if (weekday) *weekday = VXdateDayOfWeek(date);
  return 0;
}

char *VXdateLocalTimeStamp(char *buffer) {
  if (buffer == nullptr) return nullptr;
  time_t now = time(nullptr);
  struct tm tm;
  buffer[0] = '\0';
  if (localtime_r(&now, &tm) != nullptr)
    strftime(buffer, 40, "%d %B %Y %I:%M:%S %p", &tm);
  return buffer;
}

int VXdateDateNum(int date) {
  return calendar::date_to_days(date) - kDateZeroDays;
}

int VXdateMakeDateNum(int year, int month, int day) {
  return VXdateDateNum(VXdateMakeDate(year, month, day));
}

// ---------------------------------------------------------------------------
// Internal helpers

const char *VXdateMonthStr(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[month - 1] : nullptr;
}

int VXdateMonthStrInverse(const char *text) {
  if (text == nullptr) return -1;
  for (int i = 0; i < 12; ++i)
    if (std::strncmp(text, kMonthNames[i], 3) == 0) return i + 1;
  return -1;
}

const char *VXdateDayStr(int weekday) {
  return weekday >= 0 && weekday <= 6 ? kDayNames[weekday] : nullptr;
}

int VXdateDayStrInverse(const char *text) {
  if (text == nullptr) return -1;
  for (int i = 0; i < 7; ++i)
    if (std::strncmp(text, kDayNames[i], 3) == 0) return i;
  return -1;
}

static int convert_zone(int date, double time, int *out_date, double *out_time,
                        bool to_gmt) {
  if (out_date == nullptr || out_time == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  int whole = to_int(trunc_clamped(time));
  int d = 0, t = 0;
  int rc = to_gmt ? calendar::local_to_gmt(date, whole, &d, &t)
                  : calendar::gmt_to_local(date, whole, &d, &t);
  if (rc != 0) return VXERR_ERROR_IN_INPUT;
  *out_date = d;
  *out_time = t + fraction(time);
  return 0;
}

int VXdateLocal2GMT(int date, double time, int *gmt_date, double *gmt_time) {
  return convert_zone(date, time, gmt_date, gmt_time, true);
}

int VXdateGMT2Local(int date, double time, int *local_date,
                    double *local_time) {
  return convert_zone(date, time, local_date, local_time, false);
}

int VXdatePeriodDiff(int date1, int date2, int step, int period, int *count,
                     double time1, double time2) {
  if (count == nullptr || step == 0 || period == 0)
    return VXERR_ILLEGAL_NULL_POINTER;
  // Pairs {date, HHMMSS}; the later one has the greater date, or the
  // greater time on the same date.
  i64 t1 = layer_time(time1) / 100;
  i64 t2 = layer_time(time2) / 100;
  bool first_later = date1 > date2 || (date1 == date2 && t1 > t2);
  int later = first_later ? date1 : date2;
  int earlier = first_later ? date2 : date1;
  i64 n = static_cast<i64>(calendar::date_to_days(later)) -
          calendar::date_to_days(earlier) + 1;
  i64 months = 12 * (n / 365) + (n % 365) / 28;
  i64 result = 0;
  switch (period) {
    case 86400: result = n; break;
    case 604800: result = n / 7; break;
    case 2592000: result = months; break;
    case 7776000: result = months / 3; break;
    case 31104000: result = n / 365; break;
    default:
      if (!(step > 0 && step < period && period % step == 0))
        return VXERR_ERROR_IN_INPUT;
      result = (n * 86400) / period + 86400 % period;
      break;
  }
  *count = to_int(result);
  return 0;
}

double VXdateChartDirSecs(int date, double time) {
  double days = static_cast<double>(calendar::date_to_days(date)) - 2415021.0;
  return kSecsPerDay * days + 59926608000.0 + VXdateTimeToSecs(time);
}

int vxi_date_Copy(int *destination, const int *source) {
  if (destination == nullptr || source == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  destination[0] = source[0];
  destination[1] = source[1];
  return 0;
}

int vxi_SetDateNow(int *date) {
  if (date == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *date = calendar::date_now();
  return 0;
}

int vxi_SetTimeNow(int *pair) {
  if (pair == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  pair[1] = calendar::time_now();
  return 0;
}

double mGETMSEC(double x) {
  double thousandths = std::round(fraction(x) * 1000.0);
  i64 v = trunc_clamped(thousandths);
  i64 digit = ((v % 10) + 10) % 10;
  return static_cast<double>(digit);
}
