// Calendar layer under the VXdate functions: int dates YYYYMMDD, int times
// of day HHMMSSCC (hundredths of a second) and Julian Day Numbers of the
// proleptic Gregorian calendar. Invalid dates are computed with as they
// stand; valid_date and valid_time are the checks.
#pragma once

#include <cstdint>

namespace calendar {

constexpr int kCsecsPerDay = 8640000;  // hundredths of a second in a day

int leap_year(int year);
int days_in_month(int year, int month);  // 0 for a month outside 1..12

// Julian Day Number of a date (January and February counted as months 13
// and 14 of the previous year); the date value 0 gives 1721029.
int date_to_days(int date);
// Date of a Julian Day Number (Fliegel and Van Flandern).
int days_to_date(int days);

int day_of_week(int date);  // 0 Sunday .. 6 Saturday
int day_of_year(int date);  // 1 for January 1
int week_of_year(int date);
int year_quarter(int date);
int next_weekday(int date);
int prev_weekday(int date);

// Hundredths since midnight and back; csecs_to_time wraps values outside
// one day into it.
int time_to_csecs(int time);
int csecs_to_time(std::int64_t csecs);

void date_diff(int date1, int time1, int date2, int time2, int *days,
               int *csecs);
int valid_date(int date);
int valid_time(int time);

int date_now();  // today's local date
int time_now();  // local time of day, HHMMSSCC

// Shift a date and time by days and hundredths, carrying whole days; a
// date and time both 0 stand for the present moment.
void future_date(int *date, int *time, int days, std::int64_t csecs);
void past_date(int *date, int *time, int days, std::int64_t csecs);

int date_is_future(int date, int time);
int date_is_past(int date, int time);

// Local time to UTC and back; times are HHMMSS (whole seconds). Return 0,
// or -1 when the C library cannot convert.
int local_to_gmt(int date, int time, int *gmt_date, int *gmt_time);
int gmt_to_local(int date, int time, int *local_date, int *local_time);

}  // namespace calendar
