// Wall-clock and processor-time timers.
#include "clib/base/timer.h"

#include <sys/time.h>

#include <ctime>

#include "varno/env.h"

lt_time_t lt_get_realtime() {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  lt_time_t t;
  t.sec = static_cast<int>(tv.tv_sec);
  t.msec = static_cast<int>(tv.tv_usec / 1000);
  return t;
}

lt_time_t lt_get_cputime() { return lt_get_realtime(); }

double lt_tic_cputime() { return static_cast<double>(std::clock()) / static_cast<double>(CLOCKS_PER_SEC); }

lt_time_t lt_get_cputime2() {
  double s = lt_tic_cputime();
  lt_time_t t;
  t.sec = static_cast<int>(s);
  t.msec = static_cast<int>((s - t.sec) * 1000.0);
  return t;
}

lt_time_t lt_diff_time(const lt_time_t *a, const lt_time_t *b) {
  lt_time_t r;
  r.sec = a->sec - b->sec;
  r.msec = a->msec - b->msec;
  if (a->msec < b->msec) {
    r.sec -= 1;
    r.msec += 1000;
  }
  return r;
}

lt_time_t lt_add_time(const lt_time_t *a, const lt_time_t *b) {
  lt_time_t r;
  r.sec = a->sec + b->sec;
  r.msec = a->msec + b->msec;
  if (r.msec > 999) {
    r.msec -= 1000;
    r.sec += 1;
  }
  return r;
}

int lt_get_sec(lt_time_t t) { return t.sec; }

int lt_get_hsec(lt_time_t t) { return t.sec * 100 + t.msec / 10; }

lt_time_t lt_max_time(lt_time_t a, lt_time_t b) {
  if (a.sec > b.sec || (a.sec == b.sec && a.msec >= b.msec)) return a;
  return b;
}

double lt_get_dsec(lt_time_t t) { return t.sec + t.msec / 1000.0; }

void lt_set_time(lt_time_t *target, const lt_time_t *source) { *target = *source; }

double VXgetTic(void) { return lt_tic_cputime(); }
