// Timer value arithmetic and the two clocks.
#include "clib/base/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "varno.h"

namespace {

bool same(lt_time_t a, lt_time_t b) { return a.sec == b.sec && a.msec == b.msec; }

TEST(TimerTest, DifferenceBorrowsAndSumCarries) {
  struct Case {
    lt_time_t a, b, diff, sum;
  };
  const Case cases[] = {
      {{5, 200}, {3, 700}, {1, 500}, {8, 900}},
      {{1, 600}, {2, 500}, {-1, 100}, {4, 100}},
      {{3, 0}, {3, 0}, {0, 0}, {6, 0}},
      {{2, 999}, {0, 1}, {2, 998}, {3, 0}},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(same(lt_diff_time(&c.a, &c.b), c.diff)) << c.a.sec << "." << c.a.msec;
    EXPECT_TRUE(same(lt_add_time(&c.a, &c.b), c.sum)) << c.a.sec << "." << c.a.msec;
  }
}

TEST(TimerTest, ConversionsAndLaterOfTwo) {
  EXPECT_EQ(lt_get_hsec({2, 999}), 299);
  EXPECT_DOUBLE_EQ(lt_get_dsec({2, 500}), 2.5);
  EXPECT_EQ(lt_get_sec({7, 999}), 7);

  lt_time_t a{7, 10}, b{7, 10};
  lt_time_t later = lt_max_time(a, b);
  EXPECT_TRUE(same(later, a));
  EXPECT_TRUE(same(lt_max_time({7, 9}, {7, 10}), {7, 10}));
  EXPECT_TRUE(same(lt_max_time({8, 0}, {7, 999}), {8, 0}));

  lt_time_t t{0, 0};
  lt_set_time(&t, &b);
  EXPECT_TRUE(same(t, b));
}

TEST(TimerTest, WallClockMovesWithSleepWhileProcessorTimeHardlyDoes) {
  lt_time_t r0 = lt_get_realtime(), c0 = lt_get_cputime(), p0 = lt_get_cputime2();
  double tic0 = VXgetTic();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  lt_time_t r1 = lt_get_realtime(), c1 = lt_get_cputime(), p1 = lt_get_cputime2();
  double tic1 = VXgetTic();
  double wall = lt_get_dsec(lt_diff_time(&r1, &r0));
  double wall2 = lt_get_dsec(lt_diff_time(&c1, &c0));
  double cpu = lt_get_dsec(lt_diff_time(&p1, &p0));
  EXPECT_GE(wall, 0.29);
  EXPECT_GE(wall2, 0.29);
  EXPECT_LT(cpu, 0.2);
  EXPECT_LT(tic1 - tic0, 0.2);
  EXPECT_GE(p0.msec, 0);
  EXPECT_LE(p0.msec, 999);
}

}  // namespace
