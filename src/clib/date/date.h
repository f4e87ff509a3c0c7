// Internal date helpers beside the exported VXdate functions
// (include/varno/date.h): name tables, time-zone conversions, period counts
// and the small pair helpers.
#pragma once

#include "varno/date.h"

// "JAN".."DEC" for 1..12, else NULL; inverse: 1..12 when the first three
// characters match exactly, else -1.
const char *VXdateMonthStr(int month);
int VXdateMonthStrInverse(const char *text);
// "SUN".."SAT" for 0..6, else NULL; inverse: 0..6 or -1.
const char *VXdateDayStr(int weekday);
int VXdateDayStrInverse(const char *text);

// Local time to universal time and back; the fraction of the second passes
// unchanged. 2010 for NULL outputs, 2025 when the C library cannot convert.
int VXdateLocal2GMT(int date, double time, int *gmt_date, double *gmt_time);
int VXdateGMT2Local(int date, double time, int *local_date, double *local_time);

// Counts periods (days, weeks, months, quarters, years or a number of
// seconds) between two date-times.
int VXdatePeriodDiff(int date1, int date2, int step, int period, int *count,
                     double time1, double time2);

// Seconds since 0001-01-01 00:00:00 of a date and a time of day HHMMSS.ff.
double VXdateChartDirSecs(int date, double time);

// Pairs {date, HHMMSS}: copy; today's date; the current HHMMSSCC time into
// the pair's second int. 2010 for NULL.
int vxi_date_Copy(int *destination, const int *source);
int vxi_SetDateNow(int *date);
int vxi_SetTimeNow(int *pair);

// Last decimal digit of the thousandths of x's fraction.
double mGETMSEC(double x);
