// The executors' error record and the pending-error tables of both executors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../symtab/engine_heap_fixture.h"
#include "engine/executor/exec_errors.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

class ExecErrors : public EngineHeap {};

TEST_F(ExecErrors, RecordCopiesAndConditionalCopies) {
  tka_err e;
  std::memset(&e, 'x', sizeof e);
  clearerr_(&e);
  EXPECT_EQ(std::string(e.kerrtxt, TKA_TEXT800), std::string(TKA_TEXT800, ' '));
  EXPECT_EQ(std::string(e.kfnerr, TKA_TEXT800), std::string(TKA_TEXT800, ' '));
  EXPECT_EQ(e.ierr[3], 0);
  EXPECT_EQ(e.derr[4], 0.0);

  l->ierr[1] = 7;
  l->ierr[4] = 9;
  l->derr[2] = 2.5;
  std::strcpy(l->kerrtxt, "SETNAME");
  std::strcpy(l->kfnerr, "file.txt");
  // A cleared record changes nothing in the state.
  eerrtolerrconditional_(h, l, &e);
  EXPECT_EQ(l->ierr[1], 7);
  EXPECT_EQ(l->derr[2], 2.5);
  EXPECT_STREQ(l->kerrtxt, "SETNAME");

  lerrtoeerr_(h, l, &e);
  EXPECT_EQ(e.ierr[0], 7);
  EXPECT_EQ(e.ierr[3], 9);
  EXPECT_EQ(e.derr[1], 2.5);
  EXPECT_EQ(std::string(e.kerrtxt, 8), "SETNAME ");

  // Only what the record holds is copied.
  clearerr_(&e);
  e.ierr[1] = 3;
  e.derr[0] = -1.0;
  std::memcpy(e.kfnerr, "other", 5);
  eerrtolerrconditional_(h, l, &e);
  EXPECT_EQ(l->ierr[1], 7);
  EXPECT_EQ(l->ierr[2], 3);
  EXPECT_EQ(l->derr[1], -1.0);
  EXPECT_EQ(l->derr[2], 2.5);
  EXPECT_STREQ(l->kerrtxt, "SETNAME");
  EXPECT_EQ(std::string(l->kfnerr, 6), "other ");

  // The full copy takes everything, blanks included.
  clearerr_(&e);
  eerrtolerr_(h, l, &e);
  EXPECT_EQ(l->ierr[1], 0);
  EXPECT_EQ(l->derr[2], 0.0);
  EXPECT_EQ(std::string(l->kerrtxt, 3), "   ");
}

TEST_F(ExecErrors, EvaluatorTableGrowsAndKeepsEarlierRecords) {
  int32_t hi = 0, hd = 0, n = 0, mx = 0, fixed = 1, marks[200] = {};
  std::vector<int32_t> capacities;
  for (int32_t k = 1; k <= 30; ++k) {
    int32_t code = 100 + k, cell = k;
    l->ierr[1] = k;
    l->ierr[4] = -k;
    l->derr[5] = k * 0.5;
    l->nlastmark = 1000 + k;
    int32_t before = mx;
    ASSERT_EQ(recordpenderr2_(h, l, &code, &hi, &hd, &n, &mx, marks, &cell, &fixed), 1);
    if (mx != before) capacities.push_back(mx);
    // Something else moves heap blocks between records.
    scratch(37);
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{24, 48, 144, 528}));
  EXPECT_EQ(n, 30);
  for (int32_t cell : {1, 2, 17, 30}) {
    EXPECT_EQ(marks[cell - 1], cell);
    int32_t code = 0, nf = 0;
    unpackpenderr_(h, l, &code, &hi, &hd, marks, &cell, &nf);
    EXPECT_EQ(code, 100 + cell);
    EXPECT_EQ(l->ierr[1], cell);
    EXPECT_EQ(l->ierr[4], -cell);
    EXPECT_EQ(l->derr[5], cell * 0.5);
    EXPECT_EQ(l->nlastmark, 1000 + cell) << "the statement where the error arose";
    EXPECT_EQ(nf, 1);
  }
  EXPECT_EQ(n, 30) << "unpacking keeps the records";
}

TEST_F(ExecErrors, EvaluatorTableRefusedWhenTheHeapIsFull) {
  make(700);
  int32_t hi = 0, hd = 0, n = 0, mx = 0, fixed = 1, marks[64] = {};
  int32_t recorded = 0;
  for (int32_t k = 1; k <= 60; ++k) {
    int32_t code = k, cell = k;
    if (recordpenderr2_(h, l, &code, &hi, &hd, &n, &mx, marks, &cell, &fixed) == 0) break;
    ++recorded;
  }
  ASSERT_LT(recorded, 60);
  EXPECT_EQ(n, recorded);
  int32_t code = 0, nf = 0, cell = 1;
  unpackpenderr_(h, l, &code, &hi, &hd, marks, &cell, &nf);
  EXPECT_EQ(code, 1) << "the records so far stay intact";
}

TEST_F(ExecErrors, ProceduralTableInCMemory) {
  int64_t hi = 0, hd = 0;
  int32_t n = 0, mx = 0, marks[40] = {};
  tka_err e;
  clearerr_(&e);
  for (int32_t k = 1; k <= 25; ++k) {
    e.ierr[0] = k;
    e.derr[4] = -k;
    int32_t mark = 50 + k, code = 5, cell = k, fixed = k % 2;
    ASSERT_EQ(recordpenderr3_(h, l, &e, &mark, &code, &hi, &hd, &n, &mx, marks, &cell, &fixed), 1);
  }
  EXPECT_EQ(mx, 528);
  for (int32_t cell : {1, 2, 25}) {
    tka_err back;
    clearerr_(&back);
    int32_t mark = 0, code = 0, fixed = -1;
    unpackpenderr3_(h, l, &back, &mark, &code, &hi, &hd, marks, &cell, &fixed);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(back.ierr[0], cell);
    EXPECT_EQ(back.derr[4], -cell);
    EXPECT_EQ(mark, 50 + cell);
    EXPECT_EQ(fixed, cell % 2);
  }
  rlsblkcm_(&hi);
  rlsblkcm_(&hd);
}

}  // namespace
