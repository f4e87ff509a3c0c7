// Running calc sections and procedures through the executor: line marks,
// error context, the calc flag, procedure ranges and the code block's
// position after the heap moved it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/datasrc/calc_runs.h"
#include "text_file_fixture.h"

using namespace tka_tab;

namespace {

constexpr int32_t LINEMARK = -16, NOP = -17, NOPOPND = -15, USERCODE = 1070, PUSHATX = 12;

class CalcRuns : public TextFiles {
 protected:
  int32_t code(const std::vector<int32_t> &w) {
    int32_t hd = 0;
    EXPECT_EQ(resize(h, l, kInt, &hd, int32_t(w.size())), 0);
    for (size_t i = 0; i < w.size(); ++i) iput(h, l, hd, int32_t(i) + 1, w[i]);
    return hd;
  }
  // What the executor wrote on the terminal unit while f ran.
  template <class F>
  std::string terminal(F f) {
    return capture(&l->lterm, f);
  }
  int32_t calc(int32_t i1, int32_t i2) {
    int32_t nerr = -1;
    execcalc_(h, l, &i1, &i2, &nerr);
    return nerr;
  }
  int32_t proc(int32_t k) {
    int32_t nerr = -1;
    execproc_(h, l, &k, &nerr);
    return nerr;
  }
  // Error context the engine held before a run.
  void old_context() {
    for (int i = 1; i <= 4; ++i) l->ierr[i] = 10 * i;
    for (int i = 1; i <= 5; ++i) l->derr[i] = 0.5 * i;
    std::strcpy(l->kerrtxt, "OLD TEXT");
    std::strcpy(l->kfnerr, "old.txt");
  }
  void expect_old_context() {
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(l->ierr[i], 10 * i);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(l->derr[i], 0.5 * i);
    EXPECT_STREQ(l->kerrtxt, "OLD TEXT");
    EXPECT_STREQ(l->kfnerr, "old.txt");
  }
};

TEST_F(CalcRuns, RangesOfCalcCode) {
  //                     1         3    4        5    6      8      9  10         12  13
  l->ixinst = code({LINEMARK, 3, NOP, NOPOPND, 99, LINEMARK, 7, USERCODE, LINEMARK, LINEMARK, 9, NOP, PUSHATX});
  struct Case {
    int32_t i1, i2, nerr, mark;
    const char *what;
  } cases[] = {
      {1, 12, 0, 9, "marks, no-ops and a user code with its operand"},
      {1, 7, 0, 7, "a range that ends inside the code"},
      {4, 5, 0, 0, "an operand is skipped, not run"},
      {8, 11, 0, 9, "the word after the user code is its operand"},
      {5, 4, 0, 0, "an empty range"},
      {1, 13, 58, 9, "an instruction without a handler"},
      {20, 25, 58, 0, "a range past the end of the code"},
  };
  for (const Case &c : cases) {
    l->nlastmark = 1234;
    std::string out = terminal([&] { EXPECT_EQ(calc(c.i1, c.i2), c.nerr) << c.what; });
    EXPECT_EQ(l->nlastmark, c.mark) << c.what;
    EXPECT_EQ(l->inacalc, 0) << c.what;
    if (c.i2 == 13)
      EXPECT_EQ(out, " Unsupported function code:         12\n");
    else
      EXPECT_EQ(out, "") << c.what;
  }
}

TEST_F(CalcRuns, AFailedRunKeepsTheContextItDidNotFill) {
  // The executor's record stays empty for this failure, so nothing the
  // engine knew before the run may be overwritten with zeros or blanks.
  l->ixinst = code({LINEMARK, 4, 5000});
  old_context();
  int64_t before = used_words();
  terminal([&] { EXPECT_EQ(calc(1, 3), 58); });
  expect_old_context();
  EXPECT_EQ(l->nlastmark, 4);
  EXPECT_EQ(used_words(), before);
  // A run that succeeds leaves the context alone as well.
  EXPECT_EQ(calc(1, 2), 0);
  expect_old_context();
}

TEST_F(CalcRuns, CalcFlagIsRestored) {
  l->ixinst = code({NOP, PUSHATX});
  for (int32_t outer : {0, 1}) {
    l->inacalc = outer;
    EXPECT_EQ(calc(1, 1), 0);
    EXPECT_EQ(l->inacalc, outer);
    terminal([&] { EXPECT_EQ(calc(1, 2), 58); });
    EXPECT_EQ(l->inacalc, outer) << "restored after a failure too";
  }
}

TEST_F(CalcRuns, ProceduresRunTheirOwnRange) {
  int32_t main = code({LINEMARK, 1});
  l->ihprocins = code({LINEMARK, 11, NOP, LINEMARK, 22, LINEMARK, 33, PUSHATX, LINEMARK, 44});
  l->ihprocptr = int_block({1, 4, 6, 9});
  l->nprocs = 3;
  l->ixinst = main;

  EXPECT_EQ(proc(1), 0);
  EXPECT_EQ(l->nlastmark, 11) << "procedure 1 ends before procedure 2 starts";
  EXPECT_EQ(l->ixinst, main);
  EXPECT_EQ(proc(2), 0);
  EXPECT_EQ(l->nlastmark, 22);
  terminal([&] { EXPECT_EQ(proc(3), 58); });
  EXPECT_EQ(l->nlastmark, 33);
  EXPECT_EQ(l->ixinst, main) << "restored after a failure";

  // Called from inside procedure code (a procedure evaluated by another
  // one), the run returns to the procedure block.
  l->ixinst = l->ihprocins;
  EXPECT_EQ(proc(2), 0);
  EXPECT_EQ(l->ixinst, l->ihprocins);
  l->ixinst = main;
  EXPECT_EQ(calc(1, 2), 0);
  EXPECT_EQ(l->nlastmark, 1) << "the main block is run again";
}

TEST_F(CalcRuns, UnknownProceduresAreRefused) {
  l->ixinst = code({LINEMARK, 1});
  int32_t main = l->ixinst;
  l->nlastmark = 77;
  EXPECT_EQ(proc(1), 136) << "no procedures compiled";
  l->ihprocins = code({LINEMARK, 11});
  l->ihprocptr = int_block({1, 3});
  l->nprocs = 1;
  for (int32_t k : {0, -1, 2, 1 << 30}) EXPECT_EQ(proc(k), 136) << k;
  EXPECT_EQ(l->nlastmark, 77) << "nothing ran";
  EXPECT_EQ(l->ixinst, main);
  EXPECT_EQ(l->inacalc, 0);
}

TEST_F(CalcRuns, CodePositionFollowsTheBlock) {
  int32_t gap = scratch(5000);
  l->ixinst = code({LINEMARK, 8});
  int64_t pos = 0;
  updateptrs_(l, &pos);
  EXPECT_EQ(pos, l->p[l->ixinst]);
  EXPECT_EQ(h[pos - 1], LINEMARK);

  rlsblk_(l, &gap);
  cmpact_(h, l);
  int64_t moved = 0;
  updateptrs_(l, &moved);
  EXPECT_LT(moved, pos) << "compaction slid the code down";
  EXPECT_EQ(h[moved - 1], LINEMARK);
  EXPECT_EQ(h[moved], 8);
  EXPECT_EQ(calc(1, 2), 0);
  EXPECT_EQ(l->nlastmark, 8) << "the run reads the code where it lies now";

  l->ixinst = 0;
  updateptrs_(l, &moved);
  EXPECT_EQ(moved, 0);
  terminal([&] { EXPECT_EQ(calc(1, 2), 58) << "no code block"; });
}

}  // namespace
