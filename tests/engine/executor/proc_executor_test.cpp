// The procedural executor's frame: what a run hands back on its out
// arguments, whatever they held on entry.
#include <gtest/gtest.h>

#include <cstring>

#include "../symtab/engine_heap_fixture.h"
#include "engine/executor/proc_executor.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

class ProcExecutor : public EngineHeap {
 protected:
  logical32 calcmode = TKA_TRUE, notdfg = TKA_TRUE, warns = TKA_TRUE;
  int32_t numdef = 9, iobj = 9, ipass = 1, irname = 9, lastmark = 9, nerr = -1;
  int64_t ncwork = 0, ncwrk2 = 0, rows[10];
  double dstack1 = 9.0;
  tka_err e;

  void SetUp() override {
    EngineHeap::SetUp();
    for (int64_t &r : rows) r = 12345;  // garbage the run must not leave
    clearerr_(&e);
    int32_t hd = 0;
    ASSERT_EQ(resize(h, l, kInt, &hd, 4), 0);
    int32_t w[] = {-16, 6, -17, 12};
    for (int32_t i = 1; i <= 4; ++i) iput(h, l, hd, i, w[i - 1]);
    l->ixinst = hd;
    l->lterm = 0;
  }
  void run(int32_t i1, int32_t i2) {
    xecutes_p_(h, l, h, &i1, &i2, &calcmode, &notdfg, &numdef, &ncwork, &ncwrk2, &iobj, &warns, &ipass, &dstack1,
               &irname, &rows[0], &rows[1], &rows[2], &rows[3], &rows[4], &rows[5], &rows[6], &rows[7], &rows[8],
               &rows[9], &lastmark, &e, &nerr);
  }
  void expect_cleared_outputs() {
    EXPECT_EQ(numdef, 0);
    EXPECT_EQ(iobj, 0);
    EXPECT_EQ(irname, 0);
    EXPECT_EQ(warns, 0);
    EXPECT_EQ(dstack1, 0.0);
    for (int64_t r : rows) EXPECT_EQ(r, 0);
  }
};

TEST_F(ProcExecutor, EmptyRangeEndsAtOnce) {
  run(3, 2);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(notdfg, 0);
  EXPECT_EQ(lastmark, 0);
  expect_cleared_outputs();
}

TEST_F(ProcExecutor, SuccessAndFailureOutputs) {
  run(1, 3);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(notdfg, 0);
  EXPECT_EQ(lastmark, 6);
  expect_cleared_outputs();

  testing::internal::CaptureStdout();
  run(1, 4);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " Unsupported function code:         12\n");
  EXPECT_EQ(nerr, 58);
  EXPECT_TRUE(tka_true(notdfg)) << "a failed run is flagged";
  EXPECT_EQ(lastmark, 6) << "the statement that failed";
  expect_cleared_outputs();
}

}  // namespace
