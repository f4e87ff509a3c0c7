// TESKA model text and MPX text of small models, byte for byte, with their
// bound, integer, naming, quadratic and error rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "varno.h"

namespace {

std::string slurp(const std::string &p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ModelText : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    m_ = VXcreateModel(env_, &err);
    char name[] = "/tmp/varno_txt_XXXXXX";
    close(mkstemp(name));
    path_ = name;
  }
  void TearDown() override {
    std::remove(path_.c_str());
    VXdeleteModel(&m_);
    VXdeleteEnv(&env_);
  }
  // min x0 + 2 x1, x0 + x1 >= 1, default bounds.
  void LoadSmall() {
    const double c[] = {1, 2}, b[] = {1}, l[] = {0, 0}, u[] = {1e30, 1e30};
    const char t[] = {'G'};
    const int beg[] = {0, 1, 2}, row[] = {0, 0};
    const double val[] = {1, 1};
    ASSERT_EQ(VXloadLPData(m_, 1, 2, VX_MIN, 0, c, b, t, 2, beg, nullptr, val, row, l, u), 0);
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
  std::string path_;
};

TEST_F(ModelText, TeskaTextOfTheSmallModel) {
  LoadSmall();
  ASSERT_EQ(VXwriteTESKAFile(m_, path_.c_str()), 0);
  EXPECT_EQ(slurp(path_),
            "model:\n[OBJ] min=\n   +1.000000 * C0000000\n   +2.000000 * C0000001\n;\n"
            "[R0000000]\n   +1.000000 * C0000000\n   +1.000000 * C0000001\n   > 1.000000;\n"
            "\nend\n");
}

TEST_F(ModelText, MpxTextInItsModes) {
  LoadSmall();
  struct Case {
    int mode;
    const char *text;
  } cases[] = {
      {0,
       "min\nobj:    1.000000 C0000000   +2.000000 C0000001;\ns.t.\n"
       "R0000000:    1.000000 C0000000   +1.000000 C0000001   >= 1.000000;\nBOUNDS\n\nEnd\n"},
      {2,
       "min\nobj:    1.000000*C0000000   +2.000000*C0000001;\ns.t.\n"
       "R0000000:    1.000000*C0000000   +1.000000*C0000001   >= 1.000000;\nBOUNDS\n\nEnd\n"},
      {4,
       "min\n    1.000000*C0000000   +2.000000*C0000001;\ns.t.\n"
       "    1.000000*C0000000   +1.000000*C0000001   >= 1.000000;\nBOUNDS\n\nEnd\n"},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(VXwriteMPXFile(m_, path_.c_str(), c.mode), 0);
    EXPECT_EQ(slurp(path_), c.text) << c.mode;
  }
}

TEST_F(ModelText, BoundsTypesNamesAndEmptyRows) {
  // Columns: a.b-c binary (I in [0,1]), g general (I in [0,5]), w in
  // [-1e25, 3], f free; rows: one empty E row with rhs 4, one L row.
  const double c[] = {0, 0, 1, 0}, b[] = {4, 2}, l[] = {0, 0, -1e25, -1e30},
               u[] = {1, 5, 3, 1e30};
  const char t[] = {'E', 'L'};
  const int beg[] = {0, 0, 1, 1, 1}, row[] = {1};
  const double val[] = {2};
  ASSERT_EQ(VXloadLPData(m_, 2, 4, VX_MAX, 0, c, b, t, 1, beg, nullptr, val, row, l, u), 0);
  const char *cn[] = {"a.b-c", "g", "w", "f"};
  const char *rn[] = {"e", "lim"};
  ASSERT_EQ(VXloadNameData(m_, nullptr, nullptr, nullptr, nullptr, nullptr,
                           const_cast<char **>(rn), const_cast<char **>(cn), nullptr),
            0);
  ASSERT_EQ(VXloadVarType(m_, "IICC"), 0);
  ASSERT_EQ(VXwriteTESKAFile(m_, path_.c_str()), 0);
  EXPECT_EQ(slurp(path_),
            "model:\n[OBJ] max=\n   +1.000000 * w\n;\n[e]\n   0   = 4.000000;\n"
            "[lim]\n   +2.000000 * g\n   < 2.000000;\n"
            "@BND  (0.000000,   a_b_c,1.000000);\n@BND  (0.000000,       g,5.000000);\n"
            "@BND  (-100000000000000000000.000000,       w,3.000000);\n@FREE (       f);\n"
            "@BIN (   a_b_c);\n@GIN (       g);\n\nend\n");
  ASSERT_EQ(VXwriteMPXFile(m_, path_.c_str(), 1), 0);
  const std::string mpx = slurp(path_);
  EXPECT_NE(mpx.find("max\n"), std::string::npos);
  EXPECT_NE(mpx.find("e:   0    = 4.000000;\n"), std::string::npos);  // "=" after a blank
  EXPECT_NE(mpx.find("-Inf <=        f <= Inf;\n"), std::string::npos);
  EXPECT_NE(mpx.find("GENERAL\n       g;\nBINARY\n   a_b_c;\n"), std::string::npos);
}

TEST_F(ModelText, QuadraticBlocksUseTheHalfConvention) {
  LoadSmall();
  const int qr[] = {-1, -1}, q1[] = {0, 1}, q2[] = {1, 1};
  const double qv[] = {3, 3};
  ASSERT_EQ(VXloadQCData(m_, 2, qr, q1, q2, qv), 0);
  ASSERT_EQ(VXwriteTESKAFile(m_, path_.c_str()), 0);
  const std::string t = slurp(path_);
  EXPECT_NE(t.find("   +0.500000*(\n"), std::string::npos);
  EXPECT_NE(t.find("   +6.000000*C0000000*C0000001\n"), std::string::npos);
  EXPECT_NE(t.find("   +3.000000*C0000001*C0000001\n"), std::string::npos);
  EXPECT_NE(t.find("  ) ;\n"), std::string::npos);
}

TEST_F(ModelText, Errors) {
  EXPECT_EQ(VXwriteTESKAFile(nullptr, path_.c_str()), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXwriteTESKAFile(m_, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXwriteMPXFile(m_, path_.c_str(), 1), VXERR_INFO_NOT_AVAILABLE);
  // A free row stops the writers after the rows before it.
  const double c[] = {1}, b[] = {1, 0}, l[] = {0}, u[] = {1e30};
  const char t[] = {'G', 'N'};
  const int beg[] = {0, 2}, row[] = {0, 1};
  const double val[] = {1, 1};
  ASSERT_EQ(VXloadLPData(m_, 2, 1, VX_MIN, 0, c, b, t, 2, beg, nullptr, val, row, l, u), 0);
  EXPECT_EQ(VXwriteTESKAFile(m_, path_.c_str()), VXERR_BAD_CONSTRAINT_TYPE);
  EXPECT_NE(slurp(path_).find("   > 1.000000;\n[R0000001]\n"), std::string::npos);
  EXPECT_EQ(VXwriteMPXFile(m_, path_.c_str(), 1), VXERR_BAD_CONSTRAINT_TYPE);
  EXPECT_EQ(VXwriteMPXFile(m_, "/nonexistent/dir/x.mpx", 1), VXERR_CANNOT_OPEN_FILE);
}

}  // namespace
