// Basis factorization, pivots and basis solves for callers. The basis is
// the one of the model's continuous solution record, in the caller's
// unscaled view: variable j < n is column j, variable n+r the slack of row
// r (slack = right-hand side minus activity, so its basis column is +e_r).
// The sensitivity ranges and extreme rays solve with the same factor.
#pragma once

#include <vector>

#include "lu/basiclu.h"
#include "varno.h"

struct vxi_bfactor_t {
  int m = 0, n = 0;
  std::vector<int> head;  // basis position -> variable
  basiclu_object obj{};
  bool ready = false;
  vxi_bfactor_t() = default;
  vxi_bfactor_t(const vxi_bfactor_t &) = delete;
  vxi_bfactor_t &operator=(const vxi_bfactor_t &) = delete;
  ~vxi_bfactor_t();
};

// Builds the basis header from the solution's statuses (basis positions
// when they are consistent, else basic columns then basic rows packed) and
// factorizes it. 0; 2009 no solution or basis; 2044 not m basic
// variables; 2019 singular basis; 2001 out of memory.
int vxi_bfactor_build(pVXmodel model, vxi_bfactor_t *f);

// Dense solves: B x = rhs (rhs by row, x by position) and B^T y = rhs (rhs
// by position, y by row). 0 or 2009.
int vxi_bfactor_ftran(vxi_bfactor_t *f, const double *rhs, double *x);
int vxi_bfactor_btran(vxi_bfactor_t *f, const double *rhs, double *y);

// 1 when basis solves are possible now (own basis or outside task).
int is_tran_ok(pVXmodel model);
