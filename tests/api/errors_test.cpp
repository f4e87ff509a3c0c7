// Error texts through the public API: every code of the range, the texts of
// each family, the invalid codes and the size of the caller's buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "varno.h"

namespace {

class ErrorMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    int rc = -1;
    env_ = VXcreateEnv(&rc);
    ASSERT_EQ(rc, 0);
    ASSERT_NE(env_, nullptr);
  }
  void TearDown() override {
    if (env_ != nullptr) EXPECT_EQ(VXdeleteEnv(&env_), 0);
  }
  // Text of a code, checking that nothing is written past the buffer.
  std::string message(int code, int *rc) {
    char buf[VX_MAX_ERRMSG_LENGTH + 8];
    std::memset(buf, '#', sizeof buf);
    *rc = VXgetErrorMessage(env_, code, buf);
    for (size_t i = VX_MAX_ERRMSG_LENGTH; i < sizeof buf; i++) EXPECT_EQ(buf[i], '#') << code;
    EXPECT_NE(std::memchr(buf, '\0', VX_MAX_ERRMSG_LENGTH), nullptr) << code;
    return buf;
  }
  pVXenv env_ = nullptr;
};

}  // namespace

TEST_F(ErrorMessages, EveryCodeOfTheRange) {
  int with_text = 0;
  for (int code = -3; code <= VXERR_LAST_ERROR + 3; code++) {
    int rc = -1;
    std::string text = message(code, &rc);
    if (code < 0 || code > VXERR_LAST_ERROR - 1) {
      EXPECT_EQ(rc, VXERR_INVALID_ERRORCODE) << code;
      EXPECT_EQ(text, "Unknown error.") << code;
    } else {
      EXPECT_EQ(rc, 0) << code;
      if (!text.empty()) with_text++;
    }
  }
  // 211 codes carry a name; 7 of them have no built-in text.
  EXPECT_EQ(with_text, 204);
}

TEST_F(ErrorMessages, TextsOfEachFamily) {
  struct Case {
    int code;
    const char *text;
  } cases[] = {
      {VXERR_NO_ERROR, "No errors."},
      {VXERR_OUT_OF_MEMORY, "Could not allocate enough memory."},
      {VXERR_ILLEGAL_NULL_POINTER, "Illegal NULL pointer as argument."},
      {VXERR_INDEX_OUT_OF_RANGE, "Specified index is out of range."},
      {VXERR_BASIS_ROW_STATUS, "The specified basis status for  a constraint's slack//surplus is invalid."},
      {VXERR_INVALID_ERRORCODE, "The error code inquired about is invalid."},
      {VXERR_INVALID_PARAMID, "The specified parameter identifier is invalid."},
      {VXERR_MODEL_NOT_SUPPORTED_XSOLVER, "Given model type is not supported with specified external solver."},
      {VXERR_LDL_FACTORIZATION, "Error in LDLt factorization."},
      {VXERR_LDL_RANK, "Detected rank deficiency in LDLt factorization."},
      {VXERR_BAD_SMPS_CORE_FILE, "Core MPS file/model has an error."},
      {VXERR_TIME_SPAR_NOT_EXPECTED, "A stochastic parameter was not expected in Time file.."},
      {VXERR_STOC_CC_NOT_LOADED, " No chance-constraints were loaded."},
      {VXERR_STOC_INVALID_INPUT, " Specified stochastic input is invalid."},
      {VXERR_SPRINT_MISSING_TAG_ROWS, "Missing ROWS tag in the MPS file."},
      {VXERR_SPRINT_EXTRA_VALUE_COL, "Extra value in the COLUNMS section of the MPS file."},
      {VXERR_READING_PAST_EOF, "Trying to read past the end of file."},
      {VXERR_SCRIPT, "Scripting engine error."},
      // Named codes without a built-in text, and codes without a name.
      {VXERR_JNI_CALLBACK_NOT_FOUND, ""},
      {VXERR_BAD_VARIABLE_TYPE, ""},
      {VXERR_NOT_LSQ_MODEL, ""},
      {2020, ""},
      {2750, ""},
  };
  for (const Case &c : cases) {
    int rc = -1;
    EXPECT_EQ(message(c.code, &rc), c.text) << c.code;
    EXPECT_EQ(rc, 0) << c.code;
  }
  int rc = -1;
  EXPECT_EQ(message(VXERR_INTERNAL_ERROR, &rc).rfind("Internal error -- please contact ", 0), 0u);
  // The longest built-in text fills the buffer exactly.
  EXPECT_EQ(message(VXERR_COL_BEGIN_INDEX, &rc).size(), static_cast<size_t>(VX_MAX_ERRMSG_LENGTH - 1));
}

TEST_F(ErrorMessages, NullBufferAndNoEnvironment) {
  EXPECT_EQ(VXgetErrorMessage(env_, VXERR_OUT_OF_MEMORY, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  char buf[VX_MAX_ERRMSG_LENGTH];
  EXPECT_EQ(VXgetErrorMessage(nullptr, VXERR_LAST_ERROR, buf), VXERR_INVALID_ERRORCODE);
  EXPECT_STREQ(buf, "Unknown error.");
  EXPECT_EQ(VXgetErrorMessage(nullptr, 0, buf), 0);
  EXPECT_STRNE(buf, "Unknown error.");
}

TEST_F(ErrorMessages, FileErrorOfAModelWithoutOne) {
  int rc = -1;
  pVXmodel model = VXcreateModel(env_, &rc);
  ASSERT_EQ(rc, 0);
  int line = 5;
  char text[VX_MAX_ERRMSG_LENGTH] = "stale";
  EXPECT_EQ(VXgetFileError(model, &line, text), 0);
  EXPECT_EQ(line, 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(VXgetFileError(nullptr, &line, text), 0);
  EXPECT_EQ(VXdeleteModel(&model), 0);
}
