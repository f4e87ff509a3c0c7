// Black-box tests of the date and time functions of the VX API.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "varno.h"

namespace {

// Restores the load-time base date after tests that change it.
struct BaseDateGuard {
  ~BaseDateGuard() { VXdateSetBaseDate(1900, 1, 1); }
};

TEST(DateDays, DayNumbersRoundTrip) {
  struct Case {
    int date;
    int days;
  };
  const Case cases[] = {
      {20000101, 2451545}, {19000101, 2415021}, {18991231, 2415020},
      {20000229, 2451604}, {20000301, 2451605}, {19000228, 2415079},
      {19000301, 2415080},  // 1900 is no leap year
      {20231231, 2460310}, {20240101, 2460311}, {16000101, 2305448},
      {19700101, 2440588}, {10101, 1721426},  // 0001-01-01
      {99991231, 5373484},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(VXdateDateToDays(c.date), c.days);
    EXPECT_EQ(VXdateJulianDay(c.date), c.days);
    EXPECT_EQ(VXdateDaysToDate(c.days), c.date);
  }
  // Every day of four centuries maps back to itself, one day apart.
  int prev = VXdateDateToDays(16000101) - 1;
  for (int y = 1600; y < 2400; y += 1) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= 31; ++d) {
        int date = VXdateMakeDate(y, m, d);
        if (!VXdateIsValidDate(date)) continue;
        int days = VXdateDateToDays(date);
        ASSERT_EQ(days, prev + 1) << date;
        ASSERT_EQ(VXdateDaysToDate(days), date);
        prev = days;
      }
    }
  }
}

TEST(DateDays, DateZeroAndDateNum) {
  EXPECT_EQ(VXdateDateToDays(0), 1721029);
  EXPECT_EQ(VXdateDateNum(0), 0);
  EXPECT_EQ(VXdateDateNum(20000101), 2451545 - 1721029);
  EXPECT_EQ(VXdateMakeDateNum(2000, 1, 1), VXdateDateNum(20000101));
}

TEST(DateParts, SplitAndBuild) {
  EXPECT_EQ(VXdateMakeDate(2024, 2, 29), 20240229);
  EXPECT_EQ(VXdateYear(20240229), 2024);
  EXPECT_EQ(VXdateMonth(20240229), 2);
  EXPECT_EQ(VXdateDay(20240229), 29);
  EXPECT_DOUBLE_EQ(VXdateMakeTime(13, 5, 7.25), 130507.25);
  EXPECT_EQ(VXdateHour(130507.25), 13);
  EXPECT_EQ(VXdateMinute(130507.25), 5);
  EXPECT_DOUBLE_EQ(VXdateSecond(130507.25), 7.25);
  EXPECT_EQ(VXdateHour(0.5), 0);
  EXPECT_EQ(VXdateHour(235959.99), 23);
  EXPECT_EQ(VXdateMinute(235959.99), 59);
}

TEST(DateValidity, LeapYears) {
  struct Case {
    int year, leap;
  };
  const Case cases[] = {{2024, 1}, {2023, 0}, {1900, 0}, {2000, 1},
                        {2100, 0}, {2400, 1}, {1600, 1}, {4, 1}};
  for (const Case &c : cases) EXPECT_EQ(VXdateIsLeapYear(c.year), c.leap) << c.year;
}

TEST(DateValidity, Dates) {
  struct Case {
    int date, valid;
  };
  const Case cases[] = {
      {20240229, 1}, {20230229, 0}, {19000229, 0}, {20000229, 1}, {0, 1},
      {20231301, 0}, {20231200, 0}, {20231231, 1}, {20231232, 0}, {20230431, 0},
      {20230430, 1}, {20230001, 0}, {-20230101, 0}, {19000101, 1},
  };
  for (const Case &c : cases) EXPECT_EQ(VXdateIsValidDate(c.date), c.valid) << c.date;
}

TEST(DateValidity, Times) {
  struct Case {
    double time;
    int valid;
  };
  const Case cases[] = {{235959.99, 1}, {240000, 0}, {126000, 0}, {125960, 0},
                        {0, 1},         {0.5, 1},    {235960, 0}, {-1, 0},
                        {1e20, 0},      {120000, 1}};
  for (const Case &c : cases) EXPECT_EQ(VXdateIsValidTime(c.time), c.valid) << c.time;
}

TEST(DateCalendar, WeekdaysAndSteps) {
  EXPECT_EQ(VXdateDayOfWeek(20000101), 6);
  EXPECT_EQ(VXdateDayOfWeek(19000101), 1);
  EXPECT_EQ(VXdateDayOfWeek(20240101), 1);
  EXPECT_EQ(VXdateDayOfWeek(20240229), 4);
  struct Step {
    int date, next, prev;
  };
  const Step steps[] = {
      {20240105, 20240108, 20240104},  // Friday
      {20240106, 20240108, 20240105},  // Saturday
      {20240107, 20240108, 20240105},  // Sunday
      {20240108, 20240109, 20240105},  // Monday
      {20231229, 20240101, 20231228},  // Friday before a year end
      {20240228, 20240229, 20240227},
  };
  for (const Step &s : steps) {
    EXPECT_EQ(VXdateNextWeekDay(s.date), s.next) << s.date;
    EXPECT_EQ(VXdatePrevWeekDay(s.date), s.prev) << s.date;
  }
}

TEST(DateCalendar, NextMonthDoesNotAdjustTheDay) {
  EXPECT_EQ(VXdateNextMonth(20231215), 20240115);
  EXPECT_EQ(VXdateNextMonth(20230131), 20230231);
  EXPECT_EQ(VXdateNextMonth(20231130), 20231230);
}

TEST(DateCalendar, QuarterAndDayOfYear) {
  EXPECT_EQ(VXdateQuarterOfYear(20240401), 2);
  EXPECT_EQ(VXdateQuarterOfYear(20240331), 1);
  EXPECT_EQ(VXdateQuarterOfYear(20241231), 4);
  EXPECT_EQ(VXdateDayOfYear(20240101), 1);
  EXPECT_EQ(VXdateDayOfYear(20241231), 366);
  EXPECT_EQ(VXdateDayOfYear(20231231), 365);
  EXPECT_EQ(VXdateDayOfYear(19001231), 365);
  EXPECT_EQ(VXdateDayOfYear(20000301), 61);
}

TEST(DateCalendar, WeekOfYear) {
  struct Case {
    int date, week;
  };
  const Case cases[] = {
      {20000101, 0}, {20000102, 1}, {20240101, 1},  {20240107, 1},
      {20240108, 2}, {20241231, 53}, {20010101, 1}, {19991231, 52},
  };
  for (const Case &c : cases) EXPECT_EQ(VXdateWeekOfYear(c.date), c.week) << c.date;
  // 1601-2000 counts Sundays, 2001-2200 Mondays: the count grows exactly on
  // those weekdays.
  for (int days = VXdateDateToDays(19990102); days < VXdateDateToDays(20021231); ++days) {
    int date = VXdateDaysToDate(days);
    if (VXdateDayOfYear(date) == 1) continue;
    int grows = VXdateWeekOfYear(date) - VXdateWeekOfYear(VXdateDaysToDate(days - 1));
    int counted = VXdateYear(date) <= 2000 ? 0 : 1;
    EXPECT_EQ(grows, VXdateDayOfWeek(date) == counted ? 1 : 0) << date;
  }
}

TEST(DateCalendar, WeekOfMonth) {
  EXPECT_EQ(VXdateWeekOfMonth(20231001), 1);  // October 2023 starts on a Sunday
  EXPECT_EQ(VXdateWeekOfMonth(20240101), 0);  // a Monday
  EXPECT_EQ(VXdateWeekOfMonth(20240107), 1);
  EXPECT_EQ(VXdateWeekOfMonth(20240131), 4);
  EXPECT_EQ(VXdateWeekOfMonth(20231031), 5);
}

TEST(DateSeconds, TimeOfDay) {
  EXPECT_DOUBLE_EQ(VXdateTimeToSecs(130507.25), 13 * 3600 + 5 * 60 + 7.25);
  EXPECT_DOUBLE_EQ(VXdateTimeToSecs(0), 0);
  EXPECT_DOUBLE_EQ(VXdateSecsToTime(47107.25), 130507.25);
  EXPECT_DOUBLE_EQ(VXdateSecsToTime(86399), 235959);
  EXPECT_DOUBLE_EQ(VXdateSecsToTime(0), 0);
  // Outside one day the value wraps.
  EXPECT_DOUBLE_EQ(VXdateSecsToTime(86400 + 61), 101);
  EXPECT_DOUBLE_EQ(VXdateSecsToTime(-1), 235959);
  for (int s = 0; s < 86400; s += 997)
    EXPECT_DOUBLE_EQ(VXdateTimeToSecs(VXdateSecsToTime(s + 0.5)), s + 0.5);
}

TEST(DateSeconds, ScalarSecondsFromTheBase) {
  EXPECT_DOUBLE_EQ(VXdateScalarSec(19000101, 0), 0);
  EXPECT_DOUBLE_EQ(VXdateScalarSec(19000102, 1.5), 86401.5);
  EXPECT_DOUBLE_EQ(VXdateScalarHour(19000102, 10000), 25.0);
  int date = 0;
  double time = -1;
  EXPECT_EQ(VXdateScalarSecInverse(-1, &date, &time), 0);
  EXPECT_EQ(date, 18991231);
  EXPECT_DOUBLE_EQ(time, 235959);
  EXPECT_EQ(VXdateScalarSecInverse(86401.5, &date, &time), 0);
  EXPECT_EQ(date, 19000102);
  EXPECT_DOUBLE_EQ(time, 1.5);
  EXPECT_EQ(VXdateScalarHourInverse(25.0, &date, &time), 0);
  EXPECT_EQ(date, 19000102);
  EXPECT_DOUBLE_EQ(time, 10000);
  // A value a hair below a day boundary never yields a time of 24:00:00.
  EXPECT_EQ(VXdateScalarSecInverse(-1e-12, &date, &time), 0);
  EXPECT_TRUE(VXdateIsValidTime(time));
  // NULL outputs are skipped.
  EXPECT_EQ(VXdateScalarSecInverse(5, nullptr, nullptr), 0);
}

TEST(DateSeconds, JulianSeconds) {
  EXPECT_DOUBLE_EQ(VXdateJulianSec(20000101, 120000), 2451545.0 * 86400 + 43200);
  EXPECT_DOUBLE_EQ(VXdateJulianHour(20000101, 120000), 2451545.0 * 24 + 12);
  int date = 0;
  double time = 0;
  EXPECT_EQ(VXdateJulianSecInverse(2451545.0 * 86400 + 43200.25, &date, &time), 0);
  EXPECT_EQ(date, 20000101);
  EXPECT_DOUBLE_EQ(time, 120000.25);
  EXPECT_EQ(VXdateJulianHourInverse(2451545.0 * 24 + 36, &date, &time), 0);
  EXPECT_EQ(date, 20000102);
  EXPECT_DOUBLE_EQ(time, 120000);
}

TEST(DateSeconds, BaseDateMovesScalarSeconds) {
  BaseDateGuard guard;
  EXPECT_EQ(VXdateSetBaseDate(2000, 1, 1), 0);
  EXPECT_DOUBLE_EQ(VXdateScalarSec(20000101, 0), 0);
  EXPECT_DOUBLE_EQ(VXdateScalarSec(19991231, 0), -86400);
  // The range limit is now 2451545 x 86400 seconds from the new base.
  double diff = 0;
  EXPECT_EQ(VXdateDiffSecs(2000, 1, 1, 0, 0, 0, 2000, 1, 2, 0, 0, 0, &diff), 0);
  EXPECT_DOUBLE_EQ(diff, 86400);
  int year_beyond = 2000 + 6800;  // about 2.48e6 days past the base
  EXPECT_EQ(VXdateDiffSecs(2000, 1, 1, 0, 0, 0, year_beyond, 1, 1, 0, 0, 0, &diff),
            VXERR_PARAMETER_OUT_OF_RANGE);
}

TEST(DateShift, DiffAndDiffSecs) {
  int days = 0;
  double secs = 0;
  EXPECT_EQ(VXdateDiff(20240301, 10000, 20240228, 20000, &days, &secs), 0);
  EXPECT_EQ(days, 2);
  EXPECT_DOUBLE_EQ(secs, -3600);
  EXPECT_EQ(VXdateDiff(20240301, 0, 20240228, 0, nullptr, nullptr), 0);
  double diff = 0;
  EXPECT_EQ(VXdateDiffSecs(2024, 1, 1, 0, 0, 0, 2024, 1, 2, 0, 0, 1.5, &diff), 0);
  EXPECT_DOUBLE_EQ(diff, 86401.5);
  EXPECT_EQ(VXdateDiffSecs(2024, 1, 2, 0, 0, 0, 2024, 1, 1, 0, 0, 0, &diff), 0);
  EXPECT_DOUBLE_EQ(diff, -86400);
  EXPECT_EQ(VXdateDiffSecs(2024, 1, 1, 0, 0, 0, 2024, 1, 2, 0, 0, 0, nullptr), 0);
  // Far beyond the range limit of the load-time base.
  EXPECT_EQ(VXdateDiffSecs(2024, 1, 1, 0, 0, 0, 9000, 1, 1, 0, 0, 0, &diff),
            VXERR_PARAMETER_OUT_OF_RANGE);
}

TEST(DateShift, Ymdhms) {
  int y, mo, d, h, mi, wd;
  double s;
  EXPECT_EQ(VXdateYmdhms(86400, 2024, 2, 28, 12, 0, 0, &y, &mo, &d, &h, &mi, &s, &wd), 0);
  EXPECT_EQ(y, 2024);
  EXPECT_EQ(mo, 2);
  EXPECT_EQ(d, 29);
  EXPECT_EQ(h, 12);
  EXPECT_EQ(mi, 0);
  EXPECT_DOUBLE_EQ(s, 0);
  EXPECT_EQ(wd, 4);
  // Across a year end, with a fraction of a second.
  EXPECT_EQ(VXdateYmdhms(1.5, 2023, 12, 31, 23, 59, 59, &y, &mo, &d, &h, &mi, &s, &wd), 0);
  EXPECT_EQ(y * 10000 + mo * 100 + d, 20240101);
  EXPECT_EQ(h * 100 + mi, 0);
  EXPECT_DOUBLE_EQ(s, 0.5);
  // Before the base date: refused; NULL outputs skipped.
  EXPECT_EQ(VXdateYmdhms(-1, 1900, 1, 1, 0, 0, 0, &y, &mo, &d, &h, &mi, &s, &wd),
            VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXdateYmdhms(0, 1900, 1, 1, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(VXdateYmdhms(0, 9000, 1, 1, 0, 0, 0, &y, &mo, &d, &h, &mi, &s, &wd),
            VXERR_PARAMETER_OUT_OF_RANGE);
}

TEST(DateShift, FutureAndPastDate) {
  int date = 20231231;
  double time = 235959;
  EXPECT_EQ(VXdateFutureDate(&date, &time, 0, 2), 0);
  EXPECT_EQ(date, 20240101);
  EXPECT_DOUBLE_EQ(time, 1);
  EXPECT_EQ(VXdateFutureDate(&date, &time, 59, 0), 0);
  EXPECT_EQ(date, 20240229);
  EXPECT_EQ(VXdatePastDate(&date, &time, 0, 1.25), 0);
  EXPECT_EQ(date, 20240228);
  EXPECT_NEAR(time, 235959.75, 1e-9);
  EXPECT_EQ(VXdatePastDate(&date, &time, 365, 0), 0);
  EXPECT_EQ(date, 20230228);
  EXPECT_EQ(VXdateFutureDate(nullptr, &time, 1, 0), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXdatePastDate(&date, nullptr, 1, 0), VXERR_ILLEGAL_NULL_POINTER);
  // Date and time both 0: the shift starts from now.
  date = 0;
  time = 0;
  EXPECT_EQ(VXdateFutureDate(&date, &time, 1, 0), 0);
  int today = 0;
  VXdateNow(&today, nullptr);
  EXPECT_GE(VXdateDateToDays(date) - VXdateDateToDays(today), 0);
  EXPECT_LE(VXdateDateToDays(date) - VXdateDateToDays(today), 1);
}

TEST(DateClock, NowTodayAndComparisons) {
  int date = 0;
  double time = -1;
  EXPECT_EQ(VXdateNow(&date, &time), 0);
  EXPECT_TRUE(VXdateIsValidDate(date));
  EXPECT_GT(date, 20240000);
  EXPECT_TRUE(VXdateIsValidTime(time));
  EXPECT_EQ(VXdateNow(nullptr, nullptr), 0);
  int y, mo, d, h, mi, wd;
  double s;
  EXPECT_EQ(VXdateToday(&y, &mo, &d, &h, &mi, &s, &wd), 0);
  EXPECT_GE(wd, 0);
  EXPECT_LE(wd, 6);
  EXPECT_LT(s, 60.0);
  EXPECT_EQ(VXdateToday(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VXdateIsDateFuture(99991231, 0), 1);
  EXPECT_EQ(VXdateIsDatePast(99991231, 0), 0);
  EXPECT_EQ(VXdateIsDatePast(19000101, 0), 1);
  EXPECT_EQ(VXdateIsDateFuture(19000101, 0), 0);
}

TEST(DateClock, LocalTimeStamp) {
  char buffer[64];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(VXdateLocalTimeStamp(buffer), buffer);
  size_t len = std::strlen(buffer);
  EXPECT_GT(len, 10u);
  EXPECT_LT(len, 40u);
  EXPECT_TRUE(std::strstr(buffer, "AM") || std::strstr(buffer, "PM")) << buffer;
  EXPECT_EQ(buffer[63], 'x');
  EXPECT_EQ(VXdateLocalTimeStamp(nullptr), nullptr);
}

}  // namespace
