// The procedural executor's frame, stacks and dispatch, its pushes, set
// loops and jumps, run over hand-built instruction code.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/executor/proc_executor.h"
#include "engine/symtab/table_access.h"
#include "set_tables_fixture.h"

using namespace tka_tab;

namespace {

// Opcodes of the instruction list.
enum : int32_t {
  LINEMARK = -16, NOP = -17, NOPOP = -15, PUSHN = 1, PUSHX = 4, PUSHZ = 5, SETUP = 6, GETNEXT = 7,
  GOTO = 8, IFGOTO = 9, POPSET = 10, PUSHINF = 11, PUSHSTR = 13, NEGATE = 21, NOT = 22,
};

class ProcExecutor : public SetTables {
 protected:
  logical32 calcmode = TKA_TRUE, notdfg = TKA_TRUE, warns = TKA_TRUE;
  int32_t numdef = 9, iobj = 9, ipass = 1, irname = 9, lastmark = 9, nerr = -1;
  int64_t ncwork = 0, ncwrk2 = 0, rows[10];
  double dstack1 = 9.0;
  tka_err e;
  std::vector<int32_t> code;
  int64_t before_run = 0;  // heap words in use as a run starts

  void SetUp() override {
    SetTables::SetUp();
    for (int64_t &r : rows) r = 12345;  // garbage the run must not leave
    clearerr_(&e);
    l->lterm = 0;
  }
  // Instruction builders.
  void op(std::initializer_list<int32_t> w) { code.insert(code.end(), w); }
  void number(double v) {
    int32_t w[2];
    std::memcpy(w, &v, sizeof v);
    op({PUSHN, w[0], w[1]});
  }
  void text(const std::string &s) {
    op({PUSHSTR, int32_t(s.size())});
    std::vector<int32_t> packed((s.size() + 3) / 4, 0);
    std::memcpy(packed.data(), s.data(), s.size());
    code.insert(code.end(), packed.begin(), packed.end());
  }
  int32_t here() const { return int32_t(code.size()) + 1; }

  void run() { run(1, int32_t(code.size())); }
  void run(int32_t i1, int32_t i2) {
    int32_t &hd = l->ixinst;
    ASSERT_EQ(resize(h, l, kInt, &hd, std::max<int32_t>(int32_t(code.size()), 1)), 0);
    for (size_t i = 0; i < code.size(); ++i) iput(h, l, hd, int32_t(i) + 1, code[i]);
    before_run = used_words();
    xecutes_p_(h, l, h, &i1, &i2, &calcmode, &notdfg, &numdef, &ncwork, &ncwrk2, &iobj, &warns, &ipass, &dstack1,
               &irname, &rows[0], &rows[1], &rows[2], &rows[3], &rows[4], &rows[5], &rows[6], &rows[7], &rows[8],
               &rows[9], &lastmark, &e, &nerr);
  }
  std::string run_captured() {
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
  }
  void expect_cleared_outputs() {
    EXPECT_EQ(numdef, 0);
    EXPECT_EQ(iobj, 0);
    EXPECT_EQ(irname, 0);
    EXPECT_EQ(warns, 0);
    for (int64_t r : rows) EXPECT_EQ(r, 0);
  }
};

TEST_F(ProcExecutor, EmptyRangeEndsAtOnce) {
  op({LINEMARK, 6});
  run(3, 2);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(notdfg, 0);
  EXPECT_EQ(lastmark, 0);
  expect_cleared_outputs();
}

TEST_F(ProcExecutor, StructuralWordsAndUnsupportedCodes) {
  op({LINEMARK, 6, NOP, NOPOP, 77, 1070, 99, 12});
  run(1, 7);
  EXPECT_EQ(nerr, 0) << "1070 is skipped with its operand";
  EXPECT_EQ(notdfg, 0);
  EXPECT_EQ(lastmark, 6);
  expect_cleared_outputs();

  EXPECT_EQ(run_captured(), " Unsupported function code:         12\n");
  EXPECT_EQ(nerr, 58);
  EXPECT_TRUE(tka_true(notdfg)) << "a failed run is flagged";
  EXPECT_EQ(lastmark, 6) << "the statement that failed";
  expect_cleared_outputs();

  // Codes without a handler, and words outside the opcode range.
  for (int32_t bad : {-9, 12, 96, 300, 339, -68, 1071}) {
    code = {bad, 0};
    std::string out = run_captured();
    EXPECT_EQ(nerr, 58) << bad;
    EXPECT_NE(out.find(" Unsupported function code: "), std::string::npos) << bad;
  }
}

TEST_F(ProcExecutor, StackOverflowAt496Cells) {
  for (int32_t k = 0; k < 495; ++k) op({PUSHINF});
  op({NOP});
  run();
  EXPECT_EQ(nerr, 0) << "495 cells leave room";
  code.push_back(PUSHINF);
  code.push_back(NOP);
  run();
  EXPECT_EQ(nerr, 100);
  EXPECT_EQ(dstack1, l->fpmax) << "the first cell is handed back even after a failure";

  // PUSHZ checks the bound once for all its cells.
  code.clear();
  op({PUSHZ, 490, PUSHZ, 6});
  run();
  EXPECT_EQ(nerr, 0);
  code.clear();
  op({PUSHZ, 490, PUSHZ, 10});
  run();
  EXPECT_EQ(nerr, 100);
}

TEST_F(ProcExecutor, NumbersNegateAndNot) {
  struct Case {
    double v;
    int32_t unary;
    double want;
  } cases[] = {{0.0, NOT, 1.0}, {-2.5, NOT, 0.0}, {3.0, NOT, 0.0}, {2.5, NEGATE, -2.5}, {0.0, NEGATE, -0.0}};
  for (const Case &c : cases) {
    code.clear();
    number(c.v);
    op({c.unary});
    run();
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(dstack1, c.want) << c.v << " op " << c.unary;
  }
  code.clear();
  text("AB");
  op({NEGATE});
  run();
  EXPECT_EQ(nerr, 4) << "a text cannot be negated";
}

TEST_F(ProcExecutor, TextsAreLimitedAndCut) {
  text("Hello");
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(dstack1, 5.0) << "a text cell holds its length";
  EXPECT_EQ(used_words(), before_run) << "temporary texts are released";

  code.clear();
  text(std::string(1000, 'x'));
  op({NOP});
  run();
  EXPECT_EQ(nerr, 0) << "the code after a long literal is still found";
  EXPECT_EQ(dstack1, 800.0) << "a literal is cut to the work text";
  EXPECT_EQ(used_words(), before_run);

  code.clear();
  for (int32_t k = 0; k < 128; ++k) text("t");
  run();
  EXPECT_EQ(nerr, 0);
  text("t");
  run();
  EXPECT_EQ(nerr, 21) << "the 129th open text";
  EXPECT_EQ(used_words(), before_run) << "also after a failure";

  code = {PUSHSTR, 9, 0};  // length beyond the code
  run();
  EXPECT_EQ(nerr, 58);
}

TEST_F(ProcExecutor, IfGotoJumpsWhenTheConditionFails) {
  for (double cond : {0.0, 1.0}) {
    code.clear();
    number(cond);
    int32_t at = here();
    op({IFGOTO, 2, PUSHINF, NOP});  // a jump lands on the NOP
    ASSERT_EQ(at + 2 + 1, here() - 1);
    run();
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(dstack1, cond == 0.0 ? 0.0 : l->fpmax) << cond;
  }
}

// n forward jumps, each to the next instruction.
TEST_F(ProcExecutor, InterruptPolledOnceEvery1001Jumps) {
  struct Case {
    int32_t jumps, cause, want;
  } cases[] = {{1000, 1, 0}, {1001, 1, 10}, {1001, 2, 32}, {1001, 3, 33}, {1001, 4, 10}, {2002, 0, 0}};
  for (const Case &c : cases) {
    code.clear();
    for (int32_t k = 0; k < c.jumps; ++k) op({GOTO, 1});
    l->ninterrupt = c.cause;
    run();
    EXPECT_EQ(nerr, c.want) << c.jumps << " jumps, cause " << c.cause;
  }
}

// A loop over a set: each member's number reaches the stack through PUSHX,
// and GETNEXT leaves the loop at its exit.
class SetLoops : public ProcExecutor {
 protected:
  void loop(int32_t set, int32_t slots) {
    op({SETUP, set});
    int32_t top = here();
    op({GETNEXT, 0});
    int32_t patch = here() - 1;
    for (int32_t s = 1; s <= slots; ++s) op({PUSHX, s});
    op({GOTO, top - here() - 1});
    code[size_t(patch - 1)] = here() - patch;
    op({POPSET});
  }
};

TEST_F(SetLoops, PrimitiveDerivedAndEmptySets) {
  declare({{"S", {"A", "B", "C"}}, {"E", {}}, {"T", {"X", "Y"}}, {"D", {}, {1, 3}}});
  for (int32_t s = 1; s <= 3; ++s) iput(h, l, l->ihalloc, s, 1);
  // D holds four pairs, kept as a member list.
  int32_t list = 0;
  ASSERT_EQ(resize(h, l, kInt, &list, 8), 0);
  int32_t pairs[] = {1, 1, 1, 2, 3, 1, 3, 2};
  for (int32_t k = 0; k < 8; ++k) iput(h, l, list, k + 1, pairs[k]);
  iput(h, l, l->ihsmlist, 4, list);
  iput(h, l, l->ihsmnmems, 4, 4);
  iput(h, l, l->itsdns, 4, 1);
  iput(h, l, l->ihalloc, 4, 1);

  loop(1, 1);
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(dstack1, 1.0) << "first member number in the first cell";

  // The loop pushes one cell per member: after three members a PUSHZ of
  // 493 fills the stack exactly (496 - 3) while 494 overflows.
  for (int32_t n : {493, 494}) {
    code.clear();
    loop(1, 1);
    op({PUSHZ, n});
    run();
    EXPECT_EQ(nerr, n == 493 ? 0 : 100) << n;
  }

  code.clear();
  loop(2, 1);
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(dstack1, 0.0) << "an empty set leaves at the first GETNEXT";

  for (int32_t n : {488, 489}) {
    code.clear();
    loop(4, 2);
    op({PUSHZ, n});
    run();
    EXPECT_EQ(nerr, n == 488 ? 0 : 100) << "four pairs push eight cells";
  }
  code.clear();
  loop(4, 2);
  run();
  EXPECT_EQ(dstack1, 1.0);
}

TEST_F(SetLoops, NestingBeyondTheLoopStacks) {
  declare({{"S", {"A"}}});
  iput(h, l, l->ihalloc, 1, 1);
  for (int32_t k = 0; k < 20; ++k) op({SETUP, 1});
  run();
  EXPECT_EQ(nerr, 0) << "20 loop frames fit";
  op({SETUP, 1});
  run();
  EXPECT_EQ(nerr, 100) << "the 21st loop frame";
}

TEST(UpdateVarIndexStack, RenumbersVectorVariablesOnly) {
  tka_type l{};
  l.nsclr = 4;
  int32_t ndex[] = {3, 4, 5, 9, 7};
  int32_t type[] = {gnstacktypevarx, gnstacktypevarx, gnstacktypevarx, gnstacktypenumeric, gnstacktypevarx};
  updatevarindexstack_(&l, ndex, type, 4, 5);
  EXPECT_EQ(ndex[0], 3);
  EXPECT_EQ(ndex[1], 4);
  EXPECT_EQ(ndex[2], 10);
  EXPECT_EQ(ndex[3], 9) << "not a variable reference";
  EXPECT_EQ(ndex[4], 7) << "above the cells in use";
}

}  // namespace

namespace {

enum : int32_t { ADD = 31, SUB = 32, MUL = 33, DIV = 34, POW = 35, SMAX = 75, IF = 80, SQR = 83, MOD = 84,
                 LOG = 55, MULTINV = 119, DUPETOS = 162,
                 SIGNPOWER = 332, LNX = 338 };

// A consumer of a pending error: IFGOTO ends the run with it.
class Operators : public ProcExecutor {
 protected:
  void consume() { op({IFGOTO, 0}); }
};

TEST_F(Operators, NumbersThroughTheKernel) {
  struct Case {
    std::vector<double> args;
    std::vector<int32_t> ops;
    double want;
  } cases[] = {
      {{1, 4}, {DIV}, 0.25},          {{7, 2}, {SUB}, 5},       {{3, 4}, {ADD}, 7},
      {{-8, 3}, {POW}, -512},         {{-7, 3}, {MOD}, 2},      {{-3}, {SQR}, 9},
      {{2, 9, 4}, {SMAX, 3}, 9},      {{0, 5, 6}, {IF}, 6},     {{1, 5, 6}, {IF}, 5},
      {{0.5, 0.2, 0.3, 0.5, 10, 20, 30}, {MULTINV, 7}, 20},
      {{0, 0.2, 0.3, 0.5, 10, 20, 30}, {MULTINV, 7}, 10},
      {{1, 0.2, 0.3, 0.4, 10, 20, 30}, {MULTINV, 7}, 30},
      {{-2, 3}, {SIGNPOWER}, -8},     {{-4, 0.5}, {SIGNPOWER}, -2},  {{-2, 2}, {SIGNPOWER}, -4},
      {{1}, {LNX}, 0},
      {{-3}, {296}, -4},              {{-2.5}, {296}, -3},           {{0.9999999999999999}, {296}, 1},
      {{2.7}, {296}, 2},              {{-2.5, 0}, {297}, -3},        {{1234, -2}, {297}, 1200},
      {{1.2345, 2}, {297}, 1.23},     {{1.201, 1}, {298}, 1.3},      {{1.2, 1}, {298}, 1.2},
      {{-1.29, 1}, {299}, -1.2},      {{5, 5}, {330}, 5},            {{5, 5}, {331}, 0.2},
      {{-2, -3}, {330}, 0},
  };
  for (const Case &c : cases) {
    code.clear();
    for (double a : c.args) number(a);
    code.insert(code.end(), c.ops.begin(), c.ops.end());
    run();
    EXPECT_EQ(nerr, 0) << c.ops[0];
    EXPECT_DOUBLE_EQ(dstack1, c.want) << c.ops[0];
  }
}

TEST_F(Operators, ArithmeticErrorsRideUntilConsumed) {
  number(1);
  number(0);
  op({DIV});
  run();
  EXPECT_EQ(nerr, 0) << "an unused error does not end the run";
  consume();
  run();
  EXPECT_EQ(nerr, 5) << "the condition carries the error";

  code.clear();
  number(0);
  op({LNX});
  consume();
  run();
  EXPECT_EQ(nerr, 5) << "@LNX(0) is a domain error";

  for (double bad : {-2.0, 0.0}) {
    code.clear();
    number(bad);
    number(3);
    op({330});
    consume();
    run();
    EXPECT_EQ(nerr, 5) << "@LMTD(" << bad << ",3)";
  }

  // The mark passes through later operators to their result.
  code.clear();
  number(0);
  op({LOG});
  number(2);
  op({ADD});
  number(3);
  op({MUL});
  consume();
  run();
  EXPECT_EQ(nerr, 5);

  // @IF passes on only the mark of the branch it selects.
  for (double cond : {1.0, 0.0}) {
    code.clear();
    number(cond);
    number(4);
    number(1);
    number(0);
    op({DIV, IF});
    consume();
    run();
    EXPECT_EQ(nerr, cond != 0.0 ? 0 : 5) << cond;
  }
}

TEST_F(Operators, TextConcatenationAndRepetition) {
  struct Case {
    const char *left;
    double times;  // used when left is null
    int32_t op;
    const char *right;
    int32_t nerr;
    double len;
  } cases[] = {
      {"AB", 0, ADD, "CD", 0, 4},   {nullptr, 3, MUL, "AB", 0, 6}, {nullptr, 0, MUL, "AB", 0, 0},
      {nullptr, -2, MUL, "AB", 0, 0}, {"AB", 0, MUL, nullptr, 4, 0}, {"AB", 0, SUB, "A", 4, 0},
      {"AB", 0, ADD, nullptr, 4, 0}, {nullptr, 1, ADD, "AB", 4, 0},  {"AB", 0, DIV, "AB", 4, 0},
  };
  for (const Case &c : cases) {
    code.clear();
    if (c.left) text(c.left); else number(c.times);
    if (c.right) text(c.right); else number(3);
    op({c.op});
    run();
    EXPECT_EQ(nerr, c.nerr) << (c.left ? c.left : "n") << " op " << c.op;
    if (c.nerr == 0) EXPECT_EQ(dstack1, c.len) << c.op;
  }
  // Joined texts go on joining; the spent right blocks are released.
  code.clear();
  text("A");
  text("BC");
  op({ADD});
  text("D");
  op({ADD, DUPETOS, ADD});
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(dstack1, 8.0);
  EXPECT_EQ(used_words(), before_run);
}

}  // namespace

namespace {

enum : int32_t { YMD2STM = 280, STM2YR = 281, STM2MON = 282, STM2DWK = 287, STMNOW = 288, STM2YMDHMS = 311 };

class Dates : public Operators {
 protected:
  void ymd(double y, double mo, double d, double hr, double mn, double sc) {
    for (double v : {y, mo, d, hr, mn, sc}) number(v);
    op({YMD2STM});
  }
};

TEST_F(Dates, StandardTimeFromTheBaseYear) {
  ASSERT_EQ(l->ipbaseyr, 1900);
  ymd(1900, 1, 2, 0, 0, 0);
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(dstack1, 86400);
  code.clear();
  number(86400);
  op({STM2YR});
  run();
  EXPECT_EQ(dstack1, 1900);
  code.clear();
  number(86400 * 40);
  op({STM2MON});
  run();
  EXPECT_EQ(dstack1, 2) << "day 41 lies in February";
  for (double t : {0.0, 86400.0, 3 * 86400.0, 6 * 86400.0}) {
    code.clear();
    number(t);
    op({STM2DWK});
    run();
    EXPECT_GE(dstack1, 1);
    EXPECT_LE(dstack1, 7);
  }
  code.clear();
  ymd(1900, 1, 1, 23, 59, 59.5);
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(dstack1, 86399.5) << "seconds keep their fraction";
}

TEST_F(Dates, CalendarRefusalsAreDomainErrors) {
  double bad[][6] = {{2020, 13, 1, 0, 0, 0}, {2020, 1, 1, 24, 0, 0}, {2020, 1, 1.5, 0, 0, 0},
                     {2020, 1, 1, 0, 0, 60}};
  for (const auto &b : bad) {
    code.clear();
    ymd(b[0], b[1], b[2], b[3], b[4], b[5]);
    run();
    EXPECT_EQ(nerr, 0) << "deferred";
    consume();
    run();
    EXPECT_EQ(nerr, 5) << b[1] << " " << b[2] << " " << b[3] << " " << b[5];
  }
  code.clear();
  text("1900");
  op({STM2YR});
  run();
  EXPECT_EQ(nerr, 4);
}

TEST_F(Dates, SplitStatementTargets) {
  number(86400);
  op({STM2YMDHMS, 0});
  run();
  EXPECT_EQ(nerr, 0);
  code.clear();
  number(1);  // not a variable
  number(86400);
  op({STM2YMDHMS, 1});
  run();
  EXPECT_EQ(nerr, 18);
  code.clear();
  op({STMNOW});
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_GT(dstack1, 3.6e9) << "now lies well past 2014 counted from 1900";
}

}  // namespace

namespace {

TEST_F(Operators, UserFunctionGivesTheKeptReply) {
  l->iuser = 1;
  l->duser = -2.5;
  number(1);
  number(2);
  op({78, 2});
  number(10);
  op({ADD});
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(dstack1, 7.5);
  code.clear();
  number(1);
  text("A");
  op({78, 2});
  run();
  EXPECT_EQ(nerr, 4);
}

}  // namespace

namespace {

enum : int32_t { IN = 79, FORMAT = 89, STRLEN = 90, NEWLINE = 91, WRITE = 94, INDEX = 95, DIVERT = 104, SIZE = 161,
                 DEFARG = 170 };

class Output : public Operators {
 protected:
  void SetUp() override {
    Operators::SetUp();
    l->lout = 0;
  }
  // Runs the code followed by a @WRITE of everything on the stack.
  std::string written() {
    op({WRITE, 0});
    return run_captured();
  }
};

TEST_F(Output, WriteListsEveryCellWithoutLineEnds) {
  text("A");
  number(1);
  number(4);
  op({DIV});
  number(1);
  op({NEWLINE, DEFARG});
  number(-0.0);
  EXPECT_EQ(written(), "A0.25\n0");
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(l->nwritecols, 5);

  code.clear();
  text("x ");
  number(1);
  number(0);
  op({DIV});
  text("never");
  EXPECT_EQ(written(), "x ") << "cells before the failing one are written";
  EXPECT_EQ(nerr, 5);
}

TEST_F(Output, FormatStrlenAndNewline) {
  struct Case {
    std::vector<int32_t> before;  // filled in by the case's builder
    std::string out;
    int32_t nerr;
  };
  auto formatted = [&](auto build) {
    code.clear();
    build();
    op({FORMAT});
    return written();
  };
  EXPECT_EQ(formatted([&] { number(123.456); text("8.2f"); }), "  123.46");
  EXPECT_EQ(formatted([&] { text("8.2f"); number(123.456); }), "  123.46");
  EXPECT_EQ(formatted([&] { text("abc"); text("%10s"); }), "       abc");
  EXPECT_EQ(formatted([&] { text("%-5s"); text("ab"); }), "ab   ") << "the swapped roles succeed";
  EXPECT_EQ(formatted([&] { number(2.5); text("  %6.3"); }), "   2.5") << "no conversion: the general one";
  EXPECT_EQ(nerr, 0);
  for (auto bad : {std::string("%8.2d"), std::string("%123f"), std::string("8.2f%n")}) {
    formatted([&] { number(1); text(bad); });
    EXPECT_EQ(nerr, 26) << bad;
  }
  formatted([&] { number(1); number(2); });
  EXPECT_EQ(nerr, 26) << "no text at all";

  struct {
    double n;
    int32_t feeds;
  } lines[] = {{0.5, 0}, {3.9, 3}, {1000, 256}, {-1, 0}};
  for (const auto &c : lines) {
    code.clear();
    number(c.n);
    op({NEWLINE});
    EXPECT_EQ(written(), std::string(size_t(c.feeds), '\n')) << c.n;
  }
  code.clear();
  text("abcd");
  op({STRLEN});
  number(1.5);
  op({STRLEN});
  number(-1e20);
  op({STRLEN});
  EXPECT_EQ(written(), "436");
  code.clear();
  text("x");
  op({NEWLINE});
  run();
  EXPECT_EQ(nerr, 23);
}

TEST_F(Output, SetQueries) {
  declare({{"S", {"A", "B", "C", "D", "E"}}, {"T", {"X", "Y"}}, {"ST", {}, {1, 2}}});
  iput(h, l, l->ihalloc, 1, 1);
  iput(h, l, l->ihalloc, 2, 1);
  // ST is dense: all ten pairs of S and T, the pair (s, t) numbered 2(s-1)+t.
  iput(h, l, l->ihsmnmems, 3, 10);
  iput(h, l, l->itsdns, 3, -1);
  iput(h, l, l->ihalloc, 3, 1);

  number(3);
  op({IN, 1});
  number(6);
  op({IN, 1});
  number(2.6);
  op({INDEX, 1});
  op({SIZE, 1});
  number(0);
  op({IN, 1});
  text("c");
  op({INDEX, 1});
  text("d");
  op({INDEX, 0});
  text("e");
  number(2);
  op({INDEX, 3});
  text("B");
  text("Y");
  op({INDEX, 3});
  EXPECT_EQ(written(), "1035034104");
  EXPECT_EQ(nerr, 0);
}

TEST_F(Output, DivertedWriteKeepsLongTexts) {
  char dir[] = "/tmp/proc_executor_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string file = std::string(dir) + "/out.txt";
  auto divert = [&](const char *how) {
    text(file);
    if (how) text(how);
    op({DIVERT, how ? 2 : 1});
  };
  divert(nullptr);
  number(1000);
  text("AB");
  op({MUL, WRITE, 0, DIVERT, 0});
  run();
  EXPECT_EQ(nerr, 0);
  divert("a");
  text("Z");
  op({WRITE, 0, DIVERT, 0});
  testing::internal::CaptureStdout();
  run();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing reaches the terminal";
  EXPECT_EQ(nerr, 0);

  std::FILE *in = std::fopen(file.c_str(), "r");
  ASSERT_NE(in, nullptr);
  std::string got;
  for (int ch; (ch = std::fgetc(in)) != EOF;) got += char(ch);
  std::fclose(in);
  std::string want;
  for (int k = 0; k < 1000; ++k) want += "AB";
  EXPECT_EQ(got, want + "Z") << "every 799-character piece goes to the diverted file";
  std::remove(file.c_str());
  rmdir(dir);

  code.clear();
  number(1);
  op({DIVERT, 1});
  run();
  EXPECT_EQ(nerr, 27);
}

}  // namespace

namespace {

enum : int32_t { PUSHV = 2, DUAL = 85, STATUS = 86, NAME = 93 };

// Three variables: 1 fixed at 2.5, 2 free at 4, 3 free at 0.
class Variables : public Output {
 protected:
  void SetUp() override {
    Output::SetUp();
    ASSERT_EQ(resize(h, l, kDouble, &l->x, 3), 0);
    ASSERT_EQ(resize(h, l, kInt, &l->nvtype, 3), 0);
    double xs[] = {2.5, 4, 0};
    int32_t types[] = {gnipmtyp, gnifrtyp, gnifrtyp};
    for (int32_t v = 1; v <= 3; ++v) {
      dput(h, l, l->x, v, xs[v - 1]);
      iput(h, l, l->nvtype, v, types[v - 1]);
    }
  }
};

TEST_F(Variables, ReferencesCarryValuesAndTypes) {
  op({PUSHV, 1, PUSHV, 2, ADD});
  EXPECT_EQ(written(), "6.5");
  code.clear();
  op({PUSHV, 3, LOG});
  run();
  EXPECT_EQ(nerr, 0) << "held back: the free variable may still move";
  code.clear();
  op({PUSHV, 4});
  run();
  EXPECT_EQ(nerr, 58) << "no such variable";

  // A subscript that depends on a free variable gives 0 with expression type.
  declare({{"S", {"A", "B", "C", "D", "E"}}});
  iput(h, l, l->ihalloc, 1, 1);
  code.clear();
  op({PUSHV, 2, IN, 1, PUSHV, 1});
  number(2);
  op({ADD, IN, 1});
  EXPECT_EQ(written(), "01");
}

TEST_F(Variables, SolutionQueriesNeedReferences) {
  l->ipdualco = 0;
  op({PUSHV, 1, DUAL});
  run();
  EXPECT_EQ(nerr, 20) << "dual computations are off";
  l->ipdualco = 1;
  for (int32_t query : {DUAL, NAME}) {
    code.clear();
    number(1);
    op({query});
    run();
    EXPECT_EQ(nerr, 0) << "deferred " << query;
    op({WRITE, 0});
    run();
    EXPECT_EQ(nerr, 25) << "raised where the value is used " << query;
    EXPECT_EQ(e.ierr[0], query == DUAL ? 1 : 4);
  }
  code.clear();
  op({STATUS});
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_GE(dstack1, 0);
  EXPECT_LE(dstack1, 9);
}

}  // namespace

namespace {

enum : int32_t { PUSHS = 3 };

// S has one attribute whose elements are variables 5..9.
class AttributeElements : public Variables {
 protected:
  void SetUp() override {
    Variables::SetUp();
    declare({{"S", {"A", "B", "C", "D", "E"}, {}, 1}});
    iput(h, l, l->ihalloc, 1, 1);
    iput(h, l, l->inantr, 1, 5);
    ASSERT_EQ(resize(h, l, kDouble, &l->x, 9), 0);
    ASSERT_EQ(resize(h, l, kInt, &l->nvtype, 9), 0);
    for (int32_t v = 5; v <= 9; ++v) {
      dput(h, l, l->x, v, 10.0 * v);
      iput(h, l, l->nvtype, v, gnipmtyp);
    }
  }
};

TEST_F(AttributeElements, SubscriptsNameTheElement) {
  number(2);
  op({PUSHS, 1, 1});
  number(5);
  op({PUSHS, 1, 1});
  EXPECT_EQ(written(), "6090");
  EXPECT_EQ(nerr, 0);
  for (double bad : {0.0, 6.0}) {
    code.clear();
    number(bad);
    op({PUSHS, 1, 1});
    run();
    EXPECT_EQ(nerr, 2) << bad;
    EXPECT_EQ(e.ierr[0], 1) << "the set";
    EXPECT_EQ(e.ierr[1], 1) << "the attribute";
    EXPECT_EQ(e.ierr[2], 4) << "the PUSHS behind the inline number";
    EXPECT_EQ(e.ierr[3], 1);
    EXPECT_EQ(e.derr[0], bad);
  }
  // A subscript that depends on a free variable stays an expression.
  code.clear();
  op({PUSHV, 2, PUSHS, 1, 1});
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(dstack1, 4.0);
}

}  // namespace

namespace {

enum : int32_t { BEGROW = -1, ENDROW = 0, CMPLT = 40 };

class CalcStatements : public Variables {
 protected:
  void SetUp() override {
    Variables::SetUp();
    ASSERT_EQ(resize(h, l, kInt, &l->nail, 3), 0);
    for (int32_t v = 1; v <= 3; ++v) iput(h, l, l->nail, v, gnmaxint);
  }
};

// K = 0; @WHILE(K #LT# 3: K = K + 1); @WRITE(K); with K variable 3.
TEST_F(CalcStatements, AssignmentsAndAWhileLoop) {
  op({BEGROW, PUSHV, 3});
  number(0);
  op({SUB, ENDROW, 0});
  int32_t top = here();
  op({PUSHV, 3});
  number(3);
  op({CMPLT});
  int32_t test = here();
  op({IFGOTO, 0, BEGROW, PUSHV, 3, PUSHV, 3});
  number(1);
  op({ADD, SUB, ENDROW, 0});
  op({GOTO, top - here() - 1});
  code[size_t(test)] = here() - test - 1;  // IFGOTO leaves to the @WRITE
  op({PUSHV, 3});
  l->ncalcs = 0;
  EXPECT_EQ(written(), "3");
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(dget(h, l, l->x, 3), 3.0);
  EXPECT_EQ(iget(h, l, l->nvtype, 3), gnipmtyp);
  EXPECT_EQ(iget(h, l, l->nail, 3), 0) << "calculated in pass 1";
  EXPECT_EQ(l->ncalcs, 4);
}

TEST_F(CalcStatements, AStatementWithoutTargetIsRefused) {
  op({BEGROW});
  number(1);
  number(2);
  op({ADD, ENDROW, 0});
  run();
  EXPECT_EQ(nerr, 18);
  // A number on the left of "=" is no target either.
  code.clear();
  op({BEGROW});
  number(1);
  number(2);
  op({SUB, ENDROW, 0});
  run();
  EXPECT_EQ(nerr, 18);
  // An assignment of a held-back error raises it.
  code.clear();
  op({BEGROW, PUSHV, 1});
  number(1);
  number(0);
  op({DIV, SUB, ENDROW, 0});
  run();
  EXPECT_EQ(nerr, 5);
  EXPECT_EQ(dget(h, l, l->x, 1), 2.5) << "the target keeps its value";
}

TEST_F(CalcStatements, ForLevelsAreLimited) {
  for (int32_t k = 0; k < 31; ++k) op({-3});
  run();
  EXPECT_EQ(nerr, 0);
  op({-3});
  run();
  EXPECT_EQ(nerr, 13) << "the 33rd level";
}

}  // namespace

namespace {

enum : int32_t { ROWNAME = -7 };

// Rows generated in symbolic mode inside two nested set loops.
class SymbolicRows : public CalcStatements {
 protected:
  int64_t marks = 0, listed = 0;
  void SetUp() override {
    CalcStatements::SetUp();
    calcmode = TKA_FALSE;
    declare({{"S", {"A", "B"}}, {"T", {"X", "Y"}}, {"ST", {}, {1, 2}}});
    for (int32_t s = 1; s <= 3; ++s) iput(h, l, l->ihalloc, s, 1);
    int32_t list = 0;
    ASSERT_EQ(resize(h, l, kInt, &list, 4), 0);
    int32_t pairs[] = {1, 1, 2, 2};
    for (int32_t k = 0; k < 4; ++k) iput(h, l, list, k + 1, pairs[k]);
    iput(h, l, l->ihsmlist, 3, list);
    iput(h, l, l->ihsmnmems, 3, 2);
    iput(h, l, l->itsdns, 3, 1);
    for (int64_t *b : {&marks, &listed}) {
      int32_t type = kInt, size = 8, err = 0;
      setblkcm_(&type, &size, b, &err);
      ASSERT_EQ(err, 0);
      for (int32_t i = 1; i <= 8; ++i) {
        int32_t zero = 0;
        _IPUTCM(b, &i, &zero);
      }
    }
    ncwork = marks;
    ncwrk2 = listed;
  }
  void TearDown() override {
    for (int64_t &r : rows)
      if (r != 0 && r != 12345) rlsblkcm_(&r);
    rlsblkcm_(&marks);
    rlsblkcm_(&listed);
    CalcStatements::TearDown();
  }
  int32_t at(int32_t table, int32_t i) {
    int32_t v = 0;
    _IGETCM(&rows[table], &i, &v);
    return v;
  }
  // @FOR(S(I): @FOR(ST(J,K): [R] X2 + X2 + X2 - X3 <rowtype>));
  void statement(int32_t rowtype) {
    op({SETUP, 1});
    int32_t top1 = here(), exit1 = here() + 1;
    op({GETNEXT, 0, SETUP, 3});
    int32_t top2 = here(), exit2 = here() + 1;
    op({GETNEXT, 0, BEGROW, ROWNAME, 7, PUSHV, 2, PUSHV, 2, ADD, PUSHV, 2, ADD, PUSHV, 3, SUB, ENDROW, rowtype});
    op({GOTO, top2 - here() - 1});
    code[size_t(exit2 - 1)] = here() - exit2;
    op({POPSET, GOTO, 0});
    code[size_t(here() - 2)] = top1 - (here() - 2) - 1;
    code[size_t(exit1 - 1)] = here() - exit1;
    op({POPSET});
  }
};

TEST_F(SymbolicRows, NamedRowInTwoLoops) {
  statement(1);
  run();
  ASSERT_EQ(nerr, 0);
  EXPECT_EQ(numdef, 4);
  EXPECT_EQ(irname, 7);
  EXPECT_EQ(iobj, 0);
  // Row 3: S member 2, ST member (1,1): sets S, S, T then the index values.
  std::vector<int32_t> frame;
  for (int32_t i = at(4, 2) + 1; i <= at(4, 3); ++i) frame.push_back(at(3, i));
  EXPECT_EQ(frame, (std::vector<int32_t>{1, 1, 2, 2, 1, 1}));
  for (int32_t r = 1; r <= 4; ++r) {
    EXPECT_EQ(at(2, r), 1) << "row type";
    EXPECT_EQ(at(1, r), 7) << "row name";
    EXPECT_EQ(at(5, r), 2 * r) << "two variables per row";
    EXPECT_EQ(at(6, 2 * r - 1), 2) << "X2, used three times, listed once";
    EXPECT_EQ(at(6, 2 * r), 3);
  }
  int32_t one = 2, mark = -1;
  _IGETCM(&marks, &one, &mark);
  EXPECT_EQ(mark, 0) << "the marks are cleared";
}

TEST_F(SymbolicRows, AFailedRunLeavesNoTables) {
  statement(2);  // four objectives
  run();
  EXPECT_EQ(nerr, 15);
  EXPECT_EQ(numdef, 0);
  EXPECT_TRUE(tka_true(notdfg));
  for (int32_t k = 0; k < 9; ++k) EXPECT_EQ(rows[k], 0) << k;
}

}  // namespace

namespace {

enum : int32_t { BND = -8, GIN = -6, BIN = -11, FREE = -10 };

class Declarations : public SymbolicRows {
 protected:
  void SetUp() override {
    SymbolicRows::SetUp();
    ASSERT_EQ(resize(h, l, kDouble, &l->gslb, 3), 0);
    ASSERT_EQ(resize(h, l, kDouble, &l->gsub, 3), 0);
    ASSERT_EQ(resize(h, l, kInt, &l->isinte, 3), 0);
    for (int32_t v = 1; v <= 3; ++v) {
      dput(h, l, l->gslb, v, 0.0);
      dput(h, l, l->gsub, v, l->fpmax);
      iput(h, l, l->isinte, v, 0);
    }
  }
  void bnd(double lo, int32_t v, double up) {
    op({BEGROW});
    number(lo);
    op({PUSHV, v});
    number(up);
    op({BND, LINEMARK, 9, ENDROW, 0});
  }
};

TEST_F(Declarations, BoundsAndTypes) {
  bnd(1, 2, 3);
  // Declarations that leave their ENDROW to run carry a row type that
  // records no row.
  op({BEGROW, PUSHV, 3, GIN, ENDROW, 3, BEGROW, PUSHV, 2, BIN, ENDROW, 3});
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(numdef, 0) << "declarations record no rows";
  EXPECT_EQ(lastmark, 9);
  EXPECT_EQ(iget(h, l, l->isinte, 3), 1);
  EXPECT_EQ(iget(h, l, l->isinte, 2), 1);
  EXPECT_EQ(dget(h, l, l->gslb, 2), 1.0);
  EXPECT_EQ(dget(h, l, l->gsub, 2), 1.0) << "@BIN narrows [1,3] to [1,1]";

  code.clear();
  bnd(5, 3, 3);
  run();
  EXPECT_EQ(nerr, 12) << "conflicting bounds";
  EXPECT_EQ(e.ierr[0], 3);

  code.clear();
  op({BEGROW, PUSHV, 3, FREE, ENDROW, 3});
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(dget(h, l, l->gsub, 3), -l->fpmax) << "the free pair";

  code.clear();
  calcmode = TKA_TRUE;
  bnd(1, 2, 3);
  run();
  EXPECT_EQ(nerr, 18) << "not a CALC statement";
}

TEST_F(Declarations, BoundsOnFreeVariablesWaitForALaterPass) {
  op({BEGROW});
  number(0);
  op({PUSHV, 3, PUSHV, 2, BND, ENDROW, 0});
  run();
  EXPECT_EQ(nerr, 0);
  EXPECT_TRUE(tka_true(notdfg)) << "undecided in this pass";
  EXPECT_EQ(dget(h, l, l->gsub, 3), l->fpmax);
}

}  // namespace

namespace {

TEST_F(Declarations, WarningsPrintWhenTheirConditionHolds) {
  auto warn = [&](std::function<void()> condition) {
    code.clear();
    op({BEGROW});
    text("Check data");
    condition();
    op({-12, ENDROW, 0});
    return run_captured();
  };
  EXPECT_NE(warn([&] { number(1); }).find("Check data"), std::string::npos);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(warns, 0);
  EXPECT_EQ(warn([&] { number(0); }).find("Check data"), std::string::npos);
  EXPECT_EQ(warn([&] { op({PUSHV, 3}); }).find("Check data"), std::string::npos);
  EXPECT_TRUE(tka_true(warns)) << "a variable not yet settled";
  iput(h, l, l->nail, 1, 0);
  EXPECT_NE(warn([&] { op({PUSHV, 1}); }).find("Check data"), std::string::npos) << "settled in an earlier pass";

  code.clear();
  op({BEGROW});
  number(1);
  op({-12, ENDROW, 0});
  run();
  EXPECT_EQ(nerr, 1) << "one argument";
}

}  // namespace

namespace {

TEST_F(Declarations, OneSidedBoundsInBothModes) {
  for (logical32 mode : {TKA_FALSE, TKA_TRUE}) {
    calcmode = mode;
    dput(h, l, l->gslb, 2, 0.0);
    dput(h, l, l->gsub, 2, -l->fpmax);  // free
    code.clear();
    op({BEGROW, PUSHV, 2});
    number(-4);
    op({-13, ENDROW, 3, BEGROW, PUSHV, 2});
    number(6);
    op({-14, ENDROW, 3});
    run();
    EXPECT_EQ(nerr, 0) << mode;
    EXPECT_EQ(dget(h, l, l->gslb, 2), -4.0) << mode;
    EXPECT_EQ(dget(h, l, l->gsub, 2), 6.0) << mode;
  }
  code.clear();
  op({BEGROW, PUSHV, 2, PUSHV, 3, -13, ENDROW, 3});
  run();
  EXPECT_EQ(nerr, 8) << "a bound that is not a number";
}

}  // namespace

namespace {

// The generator itself lives in the solver library's environment, which a
// unit fixture does not open; here only the operand rules.
TEST_F(Operators, RandomNumberOperandRules) {
  text("7");
  op({77});
  run();
  EXPECT_EQ(nerr, 4);
  code.clear();
  number(1);
  number(0);
  op({DIV, 77});
  consume();
  run();
  EXPECT_EQ(nerr, 5) << "a held-back error passes through unchanged";
}

}  // namespace

namespace {

TEST_F(Declarations, PrioritiesAreListed) {
  l->nprior = l->mxnprior = 0;
  l->lpri2zero = TKA_FALSE;
  for (double p : {3.7, -2.0, 1e12}) {
    op({BEGROW, PUSHV, 2});
    number(p);
    op({-61, ENDROW, 3});
  }
  run();
  ASSERT_EQ(nerr, 0);
  ASSERT_EQ(l->nprior, 3);
  EXPECT_GE(l->mxnprior, 3);
  int32_t want[] = {3, 0, gnmaxint};
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(iget(h, l, l->nhpriorvdx, k), 2);
    EXPECT_EQ(iget(h, l, l->nhpriorval, k), want[k - 1]);
  }
  EXPECT_TRUE(tka_true(l->lpri2zero)) << "a negative priority";
  code.clear();
  op({BEGROW});
  number(1);
  number(2);
  op({-61, ENDROW, 3});
  run();
  EXPECT_EQ(nerr, 8) << "no variable";
}

}  // namespace
