// What the MPS reader leaves in the model record: the failing line of a bad
// file, and semicontinuous columns with the loader's flag clear (so the
// bound guard of semicontinuous columns stays on and writers see them).
#include <gtest/gtest.h>

#include <string>

#include "clib/base/model.h"
#include "varno.h"

namespace {

std::string data(const std::string &rel) { return std::string(VARNO_TEST_DATA) + "/" + rel; }

struct Fixture : ::testing::Test {
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    ASSERT_NE(env, nullptr);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
};

using MpsModel = Fixture;

TEST_F(MpsModel, SemicontinuousFlagIsClearAfterRead) {
  ASSERT_EQ(VXreadMPSFile(model, data("mip/semi-continuous.mps").c_str(), VX_MPS_FREE), 0);
  EXPECT_EQ(model->status, 14);
  ASSERT_EQ(model->n_sc, 1);
  EXPECT_EQ(model->sc_loading, 0);
  int j = model->sc_vars[0];
  EXPECT_EQ(model->sc_pos[j], 1);
  EXPECT_DOUBLE_EQ(model->sc_lower[0], 1.1);
  EXPECT_DOUBLE_EQ(model->upper[j], 10);
  EXPECT_DOUBLE_EQ(model->lower[j], 0);
}

TEST_F(MpsModel, FailedReadRecordsTheLine) {
  EXPECT_EQ(VXreadMPSFile(model, data("bad/nan1.mps").c_str(), VX_MPS_FREE), 2003);
  EXPECT_EQ(model->file_err_line, 9);
  ASSERT_NE(model->file_err_text, nullptr);
  EXPECT_NE(std::string(model->file_err_text).find("nan"), std::string::npos);
}

TEST_F(MpsModel, TextReaderRecordsErrorAtLine) {
  const char *text = "max\n x\nst\n x y <= 3\nend\n";
  EXPECT_EQ(VXreadLPStream(model, text, (int)std::string(text).size()), 2025);
  EXPECT_EQ(model->file_err_line, 4);
  ASSERT_NE(model->file_err_text, nullptr);
  EXPECT_STREQ(model->file_err_text, "Error at line 4.");
  EXPECT_EQ(model->n_vars, 0);
  EXPECT_EQ(model->n_cons, 0);
}

}  // namespace
