// What the MPS reader leaves in the model record: the failing line of a bad
// file, and semicontinuous columns with the loader's flag clear (so the
// bound guard of semicontinuous columns stays on and writers see them).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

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

TEST_F(MpsModel, RecordsTheFileNameAndFolder) {
  ASSERT_EQ(VXreadMPSFile(model, data("lp/afiro.mps").c_str(), VX_MPS_FREE), 0);
  EXPECT_STREQ(model->model_filename, "afiro.mps");
  EXPECT_EQ(std::string(model->model_folder), data("lp"));
  EXPECT_STREQ(model->model_source, "lp");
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

const char *kSections =
    "NAME          SECTIONS\n"
    "ROWS\n"
    " N  obj\n"
    " L  c1\n"
    " G  c2\n"
    " E  c3\n"
    "COLUMNS\n"
    "    x1        obj       1.0        c1        1.0\n"
    "    x2        c1        1.0        c2        1.0\n"
    "    x3        c3        1.0\n"
    "RHS\n"
    "    rhs       c1        4.0        c2        1.0\n"
    "RANGES\n"
    "    rng       c1        2.0        c3       -3.0\n"
    "BOUNDS\n"
    " BV BND       x3\n"
    "QCMATRIX      c2\n"
    "    x1        x1        2.0\n"
    "QUADOBJ\n"
    "    x2        x2        4.0\n"
    "INDICATORS\n"
    " IF c2 x3 1\n"
    "CSECTION      k1        0.0   QUAD\n"
    "    x1\n"
    "    x2\n"
    "CSECTION      k2        0.3   PPOW\n"
    "    x3\n"
    "    y1\n"
    "    y2\n"
    "ENDATA\n";

std::string tmp_path(const char *suffix) {
  char name[] = "/tmp/varno_sect_XXXXXX";
  int fd = mkstemp(name);
  close(fd);
  std::remove(name);
  return std::string(name) + suffix;
}

// Ranges, quadratic rows, indicators and cones reach the model, and a
// written file (either form) gives them back.
TEST_F(MpsModel, ExtensionSectionsRoundTrip) {
  std::string path = tmp_path(".mps");
  {
    std::ofstream out(path);
    out << kSections;
  }
  ASSERT_EQ(VXreadMPSFile(model, path.c_str(), VX_MPS_FREE), 0);
  auto check = [](pVXmodel m) {
    // Two ranged rows became equalities with slack columns.
    EXPECT_EQ(m->n_cons, 3);
    EXPECT_EQ(m->n_vars, 7);
    EXPECT_EQ(m->con_type[0], 'E');
    EXPECT_EQ(m->con_type[1], 'G');
    EXPECT_EQ(m->con_type[2], 'E');
    EXPECT_EQ(m->n_cones, 2);
    EXPECT_EQ(m->cone_type[0], 'Q');
    EXPECT_EQ(m->cone_type[1], 'P');
    EXPECT_NEAR(m->cone_alpha[1], 0.3, 1e-12);
    EXPECT_EQ(m->n_ind, 1);
    EXPECT_EQ(m->ind_rows[0], 1);
    EXPECT_EQ(m->ind_vars[0], 2);
    EXPECT_EQ(m->n_qc_nnz, 2);
    bool row_block = false, obj_block = false;
    for (int k = 0; k < m->n_qc_nnz; ++k) {
      row_block = row_block || (m->qc_row[k] == 1 && m->qc_coef[k] == 2.0);
      obj_block = obj_block || (m->qc_row[k] == -1 && m->qc_coef[k] == 4.0);
    }
    EXPECT_TRUE(row_block);
    EXPECT_TRUE(obj_block);
  };
  check(model);
  for (int format : {VX_MPS_FREE, VX_MPS_FIXED}) {
    SCOPED_TRACE(format);
    std::string out = tmp_path(".mps");
    ASSERT_EQ(VXwriteMPSFile(model, out.c_str(), format), 0);
    int err = 0;
    pVXmodel back = VXcreateModel(env, &err);
    ASSERT_EQ(VXreadMPSFile(back, out.c_str(), format), 0);
    check(back);
    VXdeleteModel(&back);
    std::remove(out.c_str());
  }
  std::remove(path.c_str());
}

}  // namespace
