// The interrupt polls: the time limit, solver-library codes, and a state
// that stays once set.
#include <gtest/gtest.h>

#include "../symtab/engine_heap_fixture.h"
#include "engine/compiler/compile_driver.h"

namespace {

class Interrupts : public EngineHeap {};

TEST_F(Interrupts, TimeLimitAndSolverCodes) {
  l->ninterrupt = 0;
  l->iptimlim = 0;
  l->druntime = 50.0;  // a stopped clock: 50 seconds of run time
  EXPECT_EQ(interruptcheck_ui_(l), 0) << "no limit";
  l->iptimlim = 51;
  EXPECT_EQ(interruptcheck_ui_(l), 0);
  l->iptimlim = 50;
  EXPECT_EQ(interruptcheck_ui_(l), 2);
  l->iptimlim = 0;
  EXPECT_EQ(interruptcheck_ui_(l), 2) << "the state stays until a reset";
  int32_t iters = 2016;
  EXPECT_EQ(interruptcheck_solver_(l, &iters), 2) << "a state already set is kept";
  l->ninterrupt = 0;
  EXPECT_EQ(interruptcheck_solver_(l, &iters), 3);
  l->ninterrupt = 0;
  int32_t time = 2017, other = 1001;
  EXPECT_EQ(interruptcheck_solver_(l, &other), 0);
  EXPECT_EQ(interruptcheck_solver_(l, &time), 2);
}

}  // namespace
