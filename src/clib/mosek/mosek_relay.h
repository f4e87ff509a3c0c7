// Per-model record of the MOSEK simplex relay: the model's MOSEK task,
// work arrays, basis head, progress callback and basis-solve state.
#pragma once

#include "clib/mosek/mosek_api.h"
#include "varno.h"

struct msk_simplex_task_t {
  double *dwork;  // bounds, row values, basis-solve vectors
  int *iwork;     // bound keys, status keys, index lists
  int dbl_cap;
  int int_cap;
  int *head;      // MOSEK's basis head: < m a row, else column head - m
  int head_cap;
  VX_CALLBACK callback;
  void *cb_data;
  VXmodel *model;  // recorded with the callback or the log function
  VX_LOG_FUNCTION log_func;  // receives MOSEK's task stream text
  void *log_data;
  msk::task_t task;
  int objrange_stop;     // 1 after MOSEK stopped on the objective cut-off
  int last_optimize;     // last optimize response other than the cut-off
  int basis_stale;       // 1 while basis solves cannot use MOSEK's factorization
  int concurrent_mode;   // last VX_IPARAM_SOLVER_CONCURRENT_OPTMODE given
};
