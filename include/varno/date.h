/*
 * Dates and times: calendar arithmetic on int dates YYYYMMDD and double
 * times of day HHMMSS.ff.  Day numbers are Julian Day Numbers of the
 * proleptic Gregorian calendar (2000-01-01 is 2451545).  Scalar seconds and
 * hours count from a process-wide base date (1900-01-01 until
 * VXdateSetBaseDate changes it).  Weekdays run 0 Sunday to 6 Saturday.
 */
#ifndef VARNO_DATE_H
#define VARNO_DATE_H

#include "varno/base.h"

/* Building and splitting dates and times (no range checks). */
VX_API int VXdateMakeDate(int year, int month, int day);
VX_API int VXdateYear(int date);
VX_API int VXdateMonth(int date);
VX_API int VXdateDay(int date);
VX_API double VXdateMakeTime(int hour, int minute, double second);
VX_API int VXdateHour(double time);
VX_API int VXdateMinute(double time);
VX_API double VXdateSecond(double time);

/* Validity: 1 or 0.  The date 0 counts as valid. */
VX_API int VXdateIsLeapYear(int year);
VX_API int VXdateIsValidDate(int date);
VX_API int VXdateIsValidTime(double time);

/* Calendar queries. */
VX_API int VXdateDayOfWeek(int date);
VX_API int VXdateWeekOfYear(int date);
VX_API int VXdateWeekOfMonth(int date);   /* Sundays from the 1st to date */
VX_API int VXdateQuarterOfYear(int date);
VX_API int VXdateDayOfYear(int date);
VX_API int VXdateJulianDay(int date);
VX_API int VXdateDateToDays(int date);
VX_API int VXdateDaysToDate(int days);
VX_API int VXdateNextWeekDay(int date);
VX_API int VXdatePrevWeekDay(int date);
/* Same day in the next month; the day is not adjusted (20230131 gives
 * 20230231). */
VX_API int VXdateNextMonth(int date);

/* Seconds of a time of day and back (0 <= seconds < 86400; other values
 * are wrapped into one day). */
VX_API double VXdateTimeToSecs(double time);
VX_API double VXdateSecsToTime(double seconds);

/* Seconds and hours since the base date, and back. */
VX_API double VXdateScalarSec(int date, double time);
VX_API double VXdateScalarHour(int date, double time);
VX_API int VXdateScalarSecInverse(double seconds, int *date, double *time);
VX_API int VXdateScalarHourInverse(double hours, int *date, double *time);

/* Julian seconds and hours (day number x 86400 + seconds of the time). */
VX_API double VXdateJulianSec(int date, double time);
VX_API double VXdateJulianHour(int date, double time);
VX_API int VXdateJulianSecInverse(double seconds, int *date, double *time);
VX_API int VXdateJulianHourInverse(double hours, int *date, double *time);

/* Sets the process-wide base date of scalar seconds and hours. */
VX_API int VXdateSetBaseDate(int year, int month, int day);

/* Differences and shifts. */
VX_API int VXdateDiff(int date1, double time1, int date2, double time2,
                      int *days, double *seconds);
VX_API int VXdateDiffSecs(int year1, int month1, int day1, int hour1,
                          int minute1, double seconds1, int year2, int month2,
                          int day2, int hour2, int minute2, double seconds2,
                          double *difference);
VX_API int VXdateYmdhms(double seconds, int year, int month, int day, int hour,
                        int minute, double second, int *year2, int *month2,
                        int *day2, int *hour2, int *minute2, double *second2,
                        int *weekday2);
VX_API int VXdateFutureDate(int *date, double *time, int days, int seconds);
VX_API int VXdatePastDate(int *date, double *time, int days, double seconds);

/* The clock. */
VX_API int VXdateIsDateFuture(int date, double time);
VX_API int VXdateIsDatePast(int date, double time);
VX_API int VXdateNow(int *date, double *time);
VX_API int VXdateToday(int *year, int *month, int *day, int *hour, int *minute,
                       double *second, int *weekday);
/* Writes "%d %B %Y %I:%M:%S %p" of the local time into at most 40 bytes of
 * buffer; returns buffer. */
VX_API char *VXdateLocalTimeStamp(char *buffer);

/* Day counts from the date value 0 (day number - 1721029). */
VX_API int VXdateDateNum(int date);
VX_API int VXdateMakeDateNum(int year, int month, int day);

#endif /* VARNO_DATE_H */
