// Unit tests of the internal date helpers and of the calendar layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "clib/date/calendar.h"
#include "clib/date/date.h"
#include "varno/errors.h"

namespace {

TEST(DateNames, MonthsAndWeekdays) {
  EXPECT_STREQ(VXdateMonthStr(1), "JAN");
  EXPECT_STREQ(VXdateMonthStr(12), "DEC");
  EXPECT_EQ(VXdateMonthStr(0), nullptr);
  EXPECT_EQ(VXdateMonthStr(13), nullptr);
  EXPECT_EQ(VXdateMonthStrInverse("FEB"), 2);
  EXPECT_EQ(VXdateMonthStrInverse("DECEMBER"), 12);
  EXPECT_EQ(VXdateMonthStrInverse("feb"), -1);
  EXPECT_EQ(VXdateMonthStrInverse("FE"), -1);
  EXPECT_EQ(VXdateMonthStrInverse(nullptr), -1);
  EXPECT_STREQ(VXdateDayStr(0), "SUN");
  EXPECT_STREQ(VXdateDayStr(6), "SAT");
  EXPECT_EQ(VXdateDayStr(7), nullptr);
  EXPECT_EQ(VXdateDayStr(-1), nullptr);
  EXPECT_EQ(VXdateDayStrInverse("WEDNESDAY"), 3);
  EXPECT_EQ(VXdateDayStrInverse("Wed"), -1);
  EXPECT_EQ(VXdateDayStrInverse(nullptr), -1);
}

TEST(DatePeriods, CountsByPeriod) {
  struct Case {
    int date1, date2, step, period, count;
  };
  // 2024-01-01 .. 2024-12-31: n = 366 days, both ends included.
  const Case cases[] = {
      {20240101, 20241231, 1, 86400, 366},
      {20241231, 20240101, 1, 86400, 366},  // order does not matter
      {20240101, 20241231, 1, 604800, 52},
      {20240101, 20241231, 1, 2592000, 12},
      {20240101, 20241231, 1, 7776000, 4},
      {20240101, 20241231, 1, 31104000, 1},
      {20240101, 20240101, 1, 86400, 1},
      {20240101, 20240102, 1800, 3600, 48},  // 2 days in hours + 86400 mod 3600
      {20240101, 20240101, 100, 7000, 12 + 86400 % 7000},
  };
  for (const Case &c : cases) {
    int count = -1;
    EXPECT_EQ(VXdatePeriodDiff(c.date1, c.date2, c.step, c.period, &count, 0, 0), 0);
    EXPECT_EQ(count, c.count) << c.date1 << " " << c.date2 << " " << c.period;
  }
}

TEST(DatePeriods, BadArguments) {
  int count = 7;
  EXPECT_EQ(VXdatePeriodDiff(20240101, 20240102, 1, 86400, nullptr, 0, 0),
            VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXdatePeriodDiff(20240101, 20240102, 0, 86400, &count, 0, 0),
            VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXdatePeriodDiff(20240101, 20240102, 1, 0, &count, 0, 0),
            VXERR_ILLEGAL_NULL_POINTER);
  // Other periods need 0 < step < period with period divisible by step.
  EXPECT_EQ(VXdatePeriodDiff(20240101, 20240102, 7, 3600, &count, 0, 0),
            VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXdatePeriodDiff(20240101, 20240102, 3600, 3600, &count, 0, 0),
            VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXdatePeriodDiff(20240101, 20240102, -1, 3600, &count, 0, 0),
            VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(count, 7);
}

TEST(DateHelpers, ChartDirSeconds) {
  EXPECT_DOUBLE_EQ(VXdateChartDirSecs(10101, 0), 0.0);  // 0001-01-01
  EXPECT_DOUBLE_EQ(VXdateChartDirSecs(19000101, 0), 59926608000.0);
  EXPECT_DOUBLE_EQ(VXdateChartDirSecs(19000102, 10000), 59926608000.0 + 86400 + 3600);
}

TEST(DateHelpers, PairsAndClock) {
  int src[2] = {20240229, 120000};
  int dst[2] = {0, 0};
  EXPECT_EQ(vxi_date_Copy(dst, src), 0);
  EXPECT_EQ(dst[0], 20240229);
  EXPECT_EQ(dst[1], 120000);
  EXPECT_EQ(vxi_date_Copy(nullptr, src), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(vxi_date_Copy(dst, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  int date = 0;
  EXPECT_EQ(vxi_SetDateNow(&date), 0);
  EXPECT_TRUE(VXdateIsValidDate(date));
  int pair[2] = {-5, -1};
  EXPECT_EQ(vxi_SetTimeNow(pair), 0);
  EXPECT_EQ(pair[0], -5);
  EXPECT_TRUE(calendar::valid_time(pair[1]));
  EXPECT_EQ(vxi_SetDateNow(nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(vxi_SetTimeNow(nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

TEST(DateHelpers, MillisecondDigit) {
  EXPECT_DOUBLE_EQ(mGETMSEC(130507.254), 4.0);
  EXPECT_DOUBLE_EQ(mGETMSEC(1.0), 0.0);
  EXPECT_DOUBLE_EQ(mGETMSEC(0.0995), 0.0);  // 99.5 rounds to 100
  EXPECT_DOUBLE_EQ(mGETMSEC(0.0185), 9.0);  // 18.5 rounds away from zero
}

// Time-zone conversions under fixed POSIX zones (no zone database needed).
class DateZones : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *tz = std::getenv("TZ");
    had_tz_ = tz != nullptr;
    if (had_tz_) old_tz_ = tz;
  }
  void TearDown() override {
    if (had_tz_)
      setenv("TZ", old_tz_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void use_zone(const char *zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  bool had_tz_ = false;
  std::string old_tz_;
};

TEST_F(DateZones, RoundTripsAndOffsets) {
  use_zone("CET-1CEST,M3.5.0,M10.5.0/3");
  int d = 0;
  double t = 0;
  // Winter: one hour ahead of universal time.
  EXPECT_EQ(VXdateLocal2GMT(20240115, 120000.5, &d, &t), 0);
  EXPECT_EQ(d, 20240115);
  EXPECT_DOUBLE_EQ(t, 110000.5);
  EXPECT_EQ(VXdateGMT2Local(20240115, 110000.5, &d, &t), 0);
  EXPECT_EQ(d, 20240115);
  EXPECT_DOUBLE_EQ(t, 120000.5);
  // Summer: two hours; crossing midnight moves the date.
  EXPECT_EQ(VXdateLocal2GMT(20240701, 10000, &d, &t), 0);
  EXPECT_EQ(d, 20240630);
  EXPECT_DOUBLE_EQ(t, 230000);
  EXPECT_EQ(VXdateGMT2Local(20240630, 230000, &d, &t), 0);
  EXPECT_EQ(d, 20240701);
  EXPECT_DOUBLE_EQ(t, 10000);
  EXPECT_EQ(VXdateGMT2Local(20240630, 230000, nullptr, &t), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXdateLocal2GMT(20240630, 230000, &d, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

TEST(DateCalendarLayer, TimesAndShifts) {
  EXPECT_EQ(calendar::time_to_csecs(13050725), ((13 * 60 + 5) * 60 + 7) * 100 + 25);
  EXPECT_EQ(calendar::csecs_to_time(((13 * 60 + 5) * 60 + 7) * 100 + 25), 13050725);
  EXPECT_EQ(calendar::csecs_to_time(calendar::kCsecsPerDay), 0);
  EXPECT_EQ(calendar::valid_time(23595999), 1);
  EXPECT_EQ(calendar::valid_time(24000000), 0);
  int date = 20240228, time = 23595950;
  calendar::future_date(&date, &time, 0, 100);
  EXPECT_EQ(date, 20240229);
  EXPECT_EQ(time, 50);
  calendar::past_date(&date, &time, 366, 51);
  EXPECT_EQ(date, 20230227);
  EXPECT_EQ(time, 23595999);
  int days = 0, csecs = 0;
  calendar::date_diff(20240301, 100, 20240228, 0, &days, &csecs);
  EXPECT_EQ(days, 2);
  EXPECT_EQ(csecs, 100);
  EXPECT_EQ(calendar::day_of_week(18991231), 0);
  EXPECT_EQ(calendar::year_quarter(20241001), 4);
}

}  // namespace
