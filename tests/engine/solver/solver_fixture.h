// A state record holding a solver-library environment and a small loaded
// model, for unit tests of the solve driver's routines.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../errors/errors_fixture.h"
#include "engine/tka_routines.h"
#include "engine/tka_state.h"
#include "varno.h"

class SolverState : public PrintingState {
 protected:
  pVXenv env = nullptr;

  void SetUp() override {
    PrintingState::SetUp();
    int err = 0;
    env = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    l->lapienv = reinterpret_cast<int64_t>(env);
    l->nstages = -1;
  }
  void TearDown() override {
    if (l->lapienv != 0) {
      pVXenv e = reinterpret_cast<pVXenv>(l->lapienv);
      VXdeleteEnv(&e);
    }
    l->lapienv = l->lapimod = 0;
  }
  pVXmodel model() const { return reinterpret_cast<pVXmodel>(l->lapimod); }

  // max 3x + 5y  s.t.  x + 2y <= 14,  3x - y >= 0,  x - y <= 2
  // optimum x = 6, y = 4, objective 38; duals 13/5? see tests.
  void load_reference_lp() {
    int err = 0;
    pVXmodel m = VXcreateModel(env, &err);
    ASSERT_EQ(err, 0);
    const double c[] = {3, 5}, b[] = {14, 0, 2}, a[] = {1, 3, 1, 2, -1, -1};
    const int beg[] = {0, 3, 6}, rows[] = {0, 1, 2, 0, 1, 2};
    const double lo[] = {0, 0}, up[] = {1e30, 1e30};
    ASSERT_EQ(VXloadLPData(m, 3, 2, VX_MAX, 0.0, c, b, "LGL", 6, beg, nullptr, a, rows, lo, up),
              0);
    l->lapimod = reinterpret_cast<int64_t>(m);
    l->m = 4;  // the engine counts the objective row
    l->n = 2;
    l->nobj = 1;
  }
  int solve() {
    int status = 0;
    return VXoptimize(model(), 0, &status);
  }
};
