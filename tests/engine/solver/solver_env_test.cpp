// The engine's solver environment life cycle and the small text helpers of
// the solve driver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../errors/errors_fixture.h"
#include "engine/solver/solver_env.h"
#include "engine/tka_routines.h"

namespace {

using SolverEnv = PrintingState;

TEST_F(SolverEnv, CreateReplacesTheEnvironmentAndForgetsTheModel) {
  ASSERT_EQ(createvarno_(l), 1);
  int64_t first = l->lapienv;
  ASSERT_NE(first, 0);
  l->lapimod = 12345;  // a model of the old environment
  ASSERT_EQ(createvarno_(l), 1);
  EXPECT_NE(l->lapienv, 0);
  EXPECT_EQ(l->lapimod, 0);
  EXPECT_EQ(deletevarno_(l), 1);
  EXPECT_EQ(l->lapienv, 0);
  EXPECT_EQ(deletevarno_(l), 0);  // nothing left to delete
}

TEST_F(SolverEnv, StripBlanks) {
  struct Case {
    const char *in;
    bool upper;
    const char *out;
  } cases[] = {
      {"  ab c  ", false, "ab c"}, {"  ab c  ", true, "AB C"}, {"     ", false, ""},
      {"", true, ""},              {"x", false, "x"},          {"a1-b_z!", true, "A1-B_Z!"},
  };
  for (const auto &c : cases) {
    char in[TKA_TEXT800 + 1] = {}, out[TKA_TEXT800 + 1];
    std::memset(out, '#', sizeof out);
    std::strcpy(in, c.in);
    logical32 up = c.upper ? TKA_TRUE : TKA_FALSE;
    stripblanks_(in, out, &up);
    EXPECT_STREQ(out, c.out) << '"' << c.in << '"';
  }
}

TEST_F(SolverEnv, StripBlanksHandlesAtMost799Characters) {
  char in[TKA_TEXT800 + 8], out[TKA_TEXT800 + 8];
  std::memset(in, 'q', sizeof in);  // no end mark within the field
  logical32 up = TKA_FALSE;
  stripblanks_(in, out, &up);
  EXPECT_EQ(std::strlen(out), size_t(TKA_TEXT800 - 1));
}

TEST_F(SolverEnv, LengthsAndUpperCase) {
  char f[TKA_TEXT800];
  std::memset(f, ' ', sizeof f);
  EXPECT_EQ(strlen_(f), 0);
  std::memcpy(f, "ab c", 4);
  EXPECT_EQ(strlen_(f), 4);
  f[TKA_TEXT800 - 1] = 'z';
  EXPECT_EQ(strlen_(f), TKA_TEXT800);
  EXPECT_EQ(strlen0_("abc\0def", 7), 3);
  EXPECT_EQ(strlen0_("abcdef", 4), 4);
  const char in[] = "az AZ09{`@[";
  const char up[] = "AZ AZ09{`@[";
  for (size_t i = 0; i + 1 < sizeof in; ++i) {
    EXPECT_EQ(shiftk_(in[i]), up[i]) << in[i];
    EXPECT_EQ(kshft_(in[i]), up[i]) << in[i];
  }
}

TEST_F(SolverEnv, BlankLinesGoToTheUnit) {
  blankl_(l, &l->lout, 3);
  auto lines = printed();
  ASSERT_EQ(lines.size(), 3u);
  for (const auto &s : lines) EXPECT_EQ(s.find_first_not_of(' '), std::string::npos) << s;
  blankl_(l, &l->lout, 0);
  blankl_(l, &l->lout, -2);
  EXPECT_TRUE(printed().empty());
}

TEST_F(SolverEnv, ParamErrorReportsTheFirstFailureOfABatchOnly) {
  std::memset(l->kfnerr, ' ', TKA_TEXT800);
  std::memcpy(l->kfnerr, "VXsetParameter", 14);
  logical32 reported = TKA_FALSE;
  int32_t ok = 0, bad = 2003, worse = 2015;
  paramerror_(nullptr, l, &ok, &reported);
  EXPECT_FALSE(tka_true(reported));
  paramerror_(nullptr, l, &bad, &reported);
  paramerror_(nullptr, l, &worse, &reported);
  EXPECT_TRUE(tka_true(reported));
  EXPECT_EQ(l->ierr[1], 2003);
  auto lines = printed();
  int routine_lines = 0;
  for (const auto &s : lines)
    if (s.find("VARNO API routine: VXsetParameter") != std::string::npos) ++routine_lines;
  EXPECT_EQ(routine_lines, 1);
}

}  // namespace
