// The host interface's own codes: NULL arguments, log files, callbacks,
// pointer registration, callback information and the script check.
#include "engine_fixture.h"

namespace {

TEST(HostInterface, NullArgumentsGiveTheNullPointerCode) {
  double x = 0;
  int n = 0;
  double result = 0;
  EXPECT_EQ(VXdeleteEnvTka(nullptr), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXexecuteScriptTka(nullptr, "QUIT"), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXopenLogFileTka(nullptr, "x.log"), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXcloseLogFileTka(nullptr), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXsetCallbackSolverTka(nullptr, nullptr, nullptr), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXsetCallbackErrorTka(nullptr, nullptr, nullptr), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXgetCallbackInfoTka(nullptr, 0, &result), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXgetCallbackVarPrimalTka(nullptr, "X", &x), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXsetPointerTka(nullptr, &x, &n), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXclearPointersTka(nullptr), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(vxIsVXexecuteScriptTkaSafe(nullptr), VXERR_INVALID_NULL_POINTER_TKA);

  pVXenvTESKA env = VXcreateEnvTka();
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(VXexecuteScriptTka(env, nullptr), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXopenLogFileTka(env, nullptr), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXgetCallbackInfoTka(env, 0, nullptr), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXgetCallbackVarPrimalTka(env, nullptr, &x), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXgetCallbackVarPrimalTka(env, "X", nullptr), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXsetPointerTka(env, nullptr, &n), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXsetPointerTka(env, &x, nullptr), VXERR_INVALID_NULL_POINTER_TKA);
  EXPECT_EQ(VXdeleteEnvTka(env), VXERR_NO_ERROR_TKA);
}

TEST(HostInterface, CreateReportsNoErrorAndSecondErrorCallbackIsRefused) {
  int err = 12345;
  pVXenvTESKA env = VXcreateEnvTka2(&err);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(err, 12345);  // untouched on success
  EXPECT_EQ(VXsetCallbackError2Tka(env, nullptr, nullptr), VXERR_UNABLE_TO_COMPLETE_TASK_TKA);
  EXPECT_EQ(VXdeleteEnvTka(env), 0);
}

TEST_F(EngineHost, LogFileThatCannotBeOpenedGivesTwo) {
  EXPECT_EQ(VXopenLogFileTka(env, (dir + "/no/such/folder/log.txt").c_str()),
            VXERR_UNABLE_TO_OPEN_LOG_FILE_TKA);
  EXPECT_EQ(VXcloseLogFileTka(env), 0);
}

TEST_F(EngineHost, PointerRegistrationCountsAndClears) {
  double a[3] = {0}, b[3] = {0}, c[3] = {0};
  int n = -1;
  EXPECT_EQ(VXsetPointerTka(env, a, &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(VXsetPointerTka(env, b, &n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(VXsetPointerTka(env, c, &n), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(VXclearPointersTka(env), 0);
  EXPECT_EQ(VXsetPointerTka(env, c, &n), 0);
  EXPECT_EQ(n, 1);
  // The list stays registered across script runs.
  EXPECT_EQ(run("QUIT"), 0);
  EXPECT_EQ(VXsetPointerTka(env, a, &n), 0);
  EXPECT_EQ(n, 2);
}

TEST_F(EngineHost, CallbackInfoCodes) {
  int iv = -1;
  double dv = -1;
  // Counts start at 0; the MIP bound and best objective at 1e40 (not available).
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16}) {
    iv = -1;
    EXPECT_EQ(VXgetCallbackInfoTka(env, code, &iv), 0) << code;
    EXPECT_EQ(iv, 0) << code;
  }
  for (int code : {9, 10}) {
    dv = -1;
    EXPECT_EQ(VXgetCallbackInfoTka(env, code, &dv), 0) << code;
    EXPECT_EQ(dv, 0.0) << code;
  }
  dv = 7;
  EXPECT_EQ(VXgetCallbackInfoTka(env, VX_DINFO_MIP_BOUND_TKA, &dv), VXERR_INFO_NOT_AVAILABLE_TKA);
  EXPECT_EQ(dv, 7.0);  // nothing written
  EXPECT_EQ(VXgetCallbackInfoTka(env, VX_DINFO_MIP_BEST_OBJECTIVE_TKA, &dv), VXERR_INFO_NOT_AVAILABLE_TKA);
  EXPECT_EQ(VXgetCallbackInfoTka(env, 17, &iv), VXERR_INVALID_INPUT_TKA);
  EXPECT_EQ(VXgetCallbackInfoTka(env, -1, &iv), VXERR_INVALID_INPUT_TKA);
}

TEST_F(EngineHost, VariablePrimalIsNotAvailableOutsideASolve) {
  double v = 3;
  EXPECT_EQ(VXgetCallbackVarPrimalTka(env, "X", &v), VXERR_INFO_NOT_AVAILABLE_TKA);
  EXPECT_EQ(v, 3.0);
}

struct SafeCase {
  const char *script;
  int expected;
};

TEST(ScriptCheck, ModelAndEndMustStandAloneOutsideCommentsAndQuotes) {
  const SafeCase cases[] = {
      {"MODEL:\nMAX = X;\nEND\nGO\nQUIT", 0},
      {"MODEL:\r\nMAX = X;\r\nEND\r\n", 0},
      {"END\nMODEL:\n", 0},                                 // either order
      {"  model :\n max = x;\n  e n d  \n", 0},              // blanks dropped, case ignored
      {"\tMODEL:\tMAX = X;\tEND", 0},                        // TAB splits tokens
      {"MODEL: MAX = X; END", 1002},                         // all on one line
      {"MODEL: MAX = X;\nEND", 1002},                        // MODEL: followed by a statement
      {"! MODEL: ;\nEND\n", 1002},                           // MODEL: only inside a comment
      {"!comment\nMODEL:;\nEND", 1002},                      // line breaks do not end a comment
      {"!comment;\nMODEL:\nEND", 0},                         // the comment ends at ";"
      {"'MODEL:'\nEND\n", 1002},                             // quoted text removed
      {"\"x\"MODEL:\nEND\n", 0},                             // quotes and their text dropped
      {"MODEL:\nMAX = X;\n", 1002},                          // no END
      {"", 1002},
  };
  for (const auto &c : cases)
    EXPECT_EQ(vxIsVXexecuteScriptTkaSafe(c.script), c.expected) << c.script;
}

TEST_F(EngineHost, TwoEnvironmentsAreIndependent) {
  pVXenvTESKA other = make_env();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(run("SET TERSEO 2\nQUIT"), 0);
  ASSERT_EQ(VXopenLogFileTka(other, (dir + "/other.txt").c_str()), 0);
  EXPECT_EQ(VXexecuteScriptTka(other, "SET TERSEO\n"), 0);
  VXcloseLogFileTka(other);
  auto lines = split_lines(read_file(dir + "/other.txt"));
  EXPECT_TRUE(contains(lines, " Current value for parameter TERSEO is: 0")) << read_file(dir + "/other.txt");
  VXdeleteEnvTka(other);
}

TEST_F(EngineHost, RunsTwiceWithTheLogFileStillOpen) {
  ASSERT_EQ(VXopenLogFileTka(env, log_path().c_str()), 0);
  EXPECT_EQ(VXexecuteScriptTka(env, "BIP 1\nQUIT"), 0);
  EXPECT_EQ(VXexecuteScriptTka(env, "BIP 2\nQUIT"), 0);
  VXcloseLogFileTka(env);
  auto lines = log_lines();
  EXPECT_EQ(count(lines, " TESKA Engine Release 22.0.0.1 (" __DATE__ ")"), 2);
  EXPECT_TRUE(contains(lines, " Bound on integer solution:       1.0000000"));
  EXPECT_TRUE(contains(lines, " Bound on integer solution:       2.0000000"));
}

}  // namespace
