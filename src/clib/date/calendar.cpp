// Calendar layer: Julian Day Numbers, weekdays, validity and shifts of
// YYYYMMDD dates and HHMMSSCC times. All arithmetic is done in 64 bits so
// that out-of-range input gives a number, never an overflow.
#include "clib/date/calendar.h"

#include <sys/time.h>
#include <ctime>

namespace calendar {
namespace {

using i64 = std::int64_t;

i64 floor_div(i64 a, i64 b) {
  i64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

i64 floor_mod(i64 a, i64 b) { return a - floor_div(a, b) * b; }

int make_date(i64 year, i64 month, i64 day) {
  return static_cast<int>(year * 10000 + month * 100 + day);
}

// Local broken-down time of the present moment, with its microseconds.
void local_now(struct tm *out, long *usec) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  time_t secs = tv.tv_sec;
  localtime_r(&secs, out);
  if (usec) *usec = static_cast<long>(tv.tv_usec);
}

void fill_tm(struct tm *tm, int date, int time) {
  *tm = {};
  tm->tm_year = date / 10000 - 1900;
  tm->tm_mon = (date % 10000) / 100 - 1;
  tm->tm_mday = date % 100;
  tm->tm_hour = time / 10000;
  tm->tm_min = (time / 100) % 100;
  tm->tm_sec = time % 100;
}

void split_tm(const struct tm &tm, int *date, int *time) {
  if (date) *date = make_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  if (time) *time = tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec;
}

}  // namespace

int leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

int days_in_month(int year, int month) {
  static const int kLength[12] = {31, 28, 31, 30, 31, 30,
                                  31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && leap_year(year)) return 29;
  return kLength[month - 1];
}

int date_to_days(int date) {
  i64 year = date / 10000;
  i64 month = (date % 10000) / 100;
  i64 day = date % 100;
  if (month < 3) {
    month += 12;
    year -= 1;
  }
  // trunc(365.25 * year) and trunc(30.6001 * (month + 1)) in integers
  i64 year_days = (1461 * year) / 4;
  i64 month_days = (306001 * (month + 1)) / 10000;
  i64 gregorian = 2 - year / 100 + year / 400;
  return static_cast<int>(year_days + month_days + day + 1720995 + gregorian);
}

int days_to_date(int days) {
  i64 l = static_cast<i64>(days) + 68569;
  i64 n = floor_div(4 * l, 146097);
  l = l - floor_div(146097 * n + 3, 4);
  i64 i = floor_div(4000 * (l + 1), 1461001);
  l = l - floor_div(1461 * i, 4) + 31;
  i64 j = floor_div(80 * l, 2447);
  i64 day = l - floor_div(2447 * j, 80);
  l = floor_div(j, 11);
  i64 month = j + 2 - 12 * l;
  i64 year = 100 * (n - 49) + i + l;
  return make_date(year, month, day);
}

int day_of_week(int date) {
  return static_cast<int>(floor_mod(static_cast<i64>(date_to_days(date)) + 1, 7));
}

int day_of_year(int date) {
  int year = date / 10000;
  return date_to_days(date) - date_to_days(year * 10000 + 101) + 1;
}

int week_of_year(int date) {
  i64 y = date / 10000;
  i64 d = day_of_year(date);
  i64 w = ((y - 1501) * 365 + (y - 1501) / 4 - (y - 1501) / 100 +
           (y - 1801) / 400 - 29867) % 7;
  return static_cast<int>((d + w) / 7);
}

int year_quarter(int date) { return ((date % 10000) / 100 - 1) / 3 + 1; }

int next_weekday(int date) {
  int dow = day_of_week(date);
  int step = dow == 5 ? 3 : dow == 6 ? 2 : 1;
  return days_to_date(date_to_days(date) + step);
}

int prev_weekday(int date) {
  int dow = day_of_week(date);
  int step = dow == 1 ? 3 : dow == 0 ? 2 : 1;
  return days_to_date(date_to_days(date) - step);
}

int time_to_csecs(int time) {
  i64 t = time;
  i64 hours = t / 1000000;
  i64 minutes = (t / 10000) % 100;
  i64 seconds = (t / 100) % 100;
  i64 hundredths = t % 100;
  return static_cast<int>(((hours * 60 + minutes) * 60 + seconds) * 100 +
                          hundredths);
}

int csecs_to_time(i64 csecs) {
  i64 c = floor_mod(csecs, kCsecsPerDay);
  i64 hours = c / 360000;
  i64 minutes = (c / 6000) % 60;
  i64 seconds = (c / 100) % 60;
  i64 hundredths = c % 100;
  return static_cast<int>(hours * 1000000 + minutes * 10000 + seconds * 100 +
                          hundredths);
}

void date_diff(int date1, int time1, int date2, int time2, int *days,
               int *csecs) {
  if (days) *days = date_to_days(date1) - date_to_days(date2);
  if (csecs) *csecs = time_to_csecs(time1) - time_to_csecs(time2);
}

int valid_date(int date) {
  if (date == 0) return 1;
  int year = date / 10000;
  int month = (date % 10000) / 100;
  int day = date % 100;
  int length = days_in_month(year, month);
  return length > 0 && day >= 1 && day <= length ? 1 : 0;
}

int valid_time(int time) {
  return time >= 0 && time % 10000 < 6000 && time % 1000000 < 600000 &&
                 time < 24000000
             ? 1
             : 0;
}

int date_now() {
  struct tm tm;
  local_now(&tm, nullptr);
  return make_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int time_now() {
  struct tm tm;
  long usec = 0;
  local_now(&tm, &usec);
  return tm.tm_hour * 1000000 + tm.tm_min * 10000 + tm.tm_sec * 100 +
         static_cast<int>(usec / 10000);
}

static void shift(int *date, int *time, i64 days, i64 csecs) {
  if (*date == 0 && *time == 0) {
    *date = date_now();
    *time = time_now();
  }
  i64 day_number = static_cast<i64>(date_to_days(*date)) + days;
  i64 c = static_cast<i64>(time_to_csecs(*time)) + csecs;
  i64 carry = floor_div(c, kCsecsPerDay);
  c -= carry * kCsecsPerDay;
  day_number += carry;
  *date = days_to_date(static_cast<int>(day_number));
  *time = csecs_to_time(c);
}

void future_date(int *date, int *time, int days, i64 csecs) {
  shift(date, time, days, csecs);
}

void past_date(int *date, int *time, int days, i64 csecs) {
  shift(date, time, -static_cast<i64>(days), -csecs);
}

int date_is_future(int date, int time) {
  int today = date_now();
  return date > today || (date == today && time > time_now()) ? 1 : 0;
}

int date_is_past(int date, int time) {
  int today = date_now();
  return date < today || (date == today && time < time_now()) ? 1 : 0;
}

int local_to_gmt(int date, int time, int *gmt_date, int *gmt_time) {
  struct tm tm;
  fill_tm(&tm, date, time);
  tm.tm_isdst = -1;  // let the system decide on daylight saving
  time_t t = mktime(&tm);
  struct tm out;
  if (gmtime_r(&t, &out) == nullptr) return -1;
  split_tm(out, gmt_date, gmt_time);
  return 0;
}

int gmt_to_local(int date, int time, int *local_date, int *local_time) {
  struct tm tm;
  fill_tm(&tm, date, time);
  time_t t = timegm(&tm);  // the input is universal time
  struct tm out;
  if (localtime_r(&t, &out) == nullptr) return -1;
  split_tm(out, local_date, local_time);
  return 0;
}

}  // namespace calendar
