// Timers of the solvers: a small seconds/milliseconds value type over the
// wall clock or the processor time of the process.
#pragma once

struct lt_time_t {
  int sec;   // whole seconds
  int msec;  // milliseconds, 0 to 999
};

lt_time_t lt_get_realtime();
// Wall clock as well (same clock as lt_get_realtime; not processor time).
lt_time_t lt_get_cputime();
// Processor time of the process.
lt_time_t lt_get_cputime2();
lt_time_t lt_diff_time(const lt_time_t *a, const lt_time_t *b);  // a - b
lt_time_t lt_add_time(const lt_time_t *a, const lt_time_t *b);   // a + b
int lt_get_sec(lt_time_t t);
int lt_get_hsec(lt_time_t t);  // hundredths of seconds
lt_time_t lt_max_time(lt_time_t a, lt_time_t b);  // the later one; ties give a
double lt_get_dsec(lt_time_t t);
void lt_set_time(lt_time_t *target, const lt_time_t *source);
double lt_tic_cputime();  // seconds of processor time
