// CBF files: the reader's checks and messages, and the model the loader
// builds (row types, auxiliary cone columns, bounds, cones, objective).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "clib/io/cbf_read.h"
#include "varno.h"

namespace {

std::string write_tmp(const std::string &text) {
  char name[] = "/tmp/varno_cbf_XXXXXX";
  close(mkstemp(name));
  std::ofstream(name, std::ios::binary) << text;
  return name;
}

struct ReadResult {
  int rc;
  std::string out;
  cbf_problem_t rec;
};

ReadResult read_text(const std::string &text) {
  const std::string p = write_tmp(text);
  ReadResult r;
  testing::internal::CaptureStdout();
  r.rc = cbf_read(p.c_str(), &r.rec, nullptr);
  r.out = testing::internal::GetCapturedStdout();
  std::remove(p.c_str());
  return r;
}

TEST(CbfReader, MessagesOfFailedReads) {
  struct Case {
    const char *what;
    std::string text, out;
  } cases[] = {
      {"empty", "", "Keyword OBJSENSE is missing.\nFailed to parse line: 0\n"},
      {"only VER", "VER\n1\n", "Keyword OBJSENSE is missing.\nFailed to parse line: 2\n"},
      {"version 2", "VER\n2\nOBJSENSE\nMIN\n",
       "The version of the file format is not support.\nFailed to parse line: 2\n"},
      {"first keyword", "# c\nOBJSENSE\nMIN\n",
       "First keyword should be VER.\nFailed to parse line: 2\n"},
      {"second VER", "VER\n1\nVER\n1\n", "Keyword VER not recognized!\nFailed to parse line: 3\n"},
      {"cone sum", "VER\n1\nOBJSENSE\nMIN\nCON\n5 2\nL+ 2\nQ 2\n", "Failed to parse line: 8\n"},
      {"unknown cone", "VER\n1\nOBJSENSE\nMIN\nVAR\n2 1\nK 2\n", "Failed to parse line: 7\n"},
      {"INT before VAR", "VER\n1\nOBJSENSE\nMIN\nINT\n1\n0\n", "Failed to parse line: 7\n"},
      {"blank entry line", "VER\n1\nOBJSENSE\nMIN\nVAR\n1 1\nF 1\nCON\n1 1\nL+ 1\nACOORD\n2\n0 0 1\n\n0 0 1\n",
       "Failed to parse line: 14\n"},
      {"bad sense", "VER\n1\nOBJSENSE\nMINIMIZE\n", "Failed to parse line: 4\n"},
      // The comment's 511-character first piece is skipped; the rest is
      // read as a line of its own.
      {"long comment", "VER\n1\nOBJSENSE\nMIN\n#" + std::string(600, 'x') + "\n",
       "Keyword " + std::string(90, 'x') + " not recognized!\nFailed to parse line: 6\n"},
  };
  for (const Case &c : cases) {
    ReadResult r = read_text(c.text);
    EXPECT_NE(r.rc, 0) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
  }
}

TEST(CbfReader, AcceptedForms) {
  ReadResult r = read_text("VER\n1\nOBJSENSE\nMIN\n");
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.rec.n + r.rec.m + r.rec.na, 0);
  // Octal and hexadecimal indices, CRLF line ends, comments inside a
  // section, counts on the keyword line ignored.
  r = read_text(
      "# head\r\nVER\r\n1\r\nOBJSENSE MAX\r\nMAX\r\nVAR 3 3\r\n9 1\r\nF 9\r\nOBJACOORD\r\n2\r\n"
      "010 1.5\r\n# skip\r\n0x3 2\r\n");
  ASSERT_EQ(r.rc, 0) << r.out;
  EXPECT_EQ(r.rec.objsense, 1);
  EXPECT_EQ(r.rec.n, 9);
  EXPECT_EQ(r.rec.obja_var, (std::vector<int>{8, 3}));
  EXPECT_EQ(r.rec.obja_val, (std::vector<double>{1.5, 2}));
}

TEST(CbfReader, BucketSortIsStable) {
  const int keys[] = {2, 0, 2, 1, 0};
  int list[] = {0, 1, 2, 3, 4};
  ASSERT_EQ(CBF_bucketsort(2, 5, keys, list), 0);
  EXPECT_EQ(std::vector<int>(list, list + 5), (std::vector<int>{1, 4, 3, 0, 2}));
  EXPECT_EQ(CBF_bucketsort(2, 0, keys, list), 0);
}

class CbfLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    m_ = VXcreateModel(env_, &err);
    VXsetModelLogfunc(m_, [](pVXmodel, char *l, void *u) { *static_cast<std::string *>(u) += l; },
                      &log_);
  }
  void TearDown() override {
    VXdeleteModel(&m_);
    VXdeleteEnv(&env_);
  }
  int Read(const std::string &text) {
    const std::string p = write_tmp(text);
    testing::internal::CaptureStdout();
    const int rc = VXreadCBFFile(m_, p.c_str());
    out_ = testing::internal::GetCapturedStdout();
    std::remove(p.c_str());
    return rc;
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
  std::string log_, out_;
};

TEST_F(CbfLoad, QuadraticConstraintConeGetsAuxiliaryColumns) {
  // Rows 0-3 are L+, L-, L=, F; rows 4-6 a Q cone with constants 1, 2, 3.
  const char text[] =
      "VER\n1\nOBJSENSE\nMIN\nVAR\n2 1\nF 2\nCON\n7 5\nL+ 1\nL- 1\nL= 1\nF 1\nQ 3\n"
      "OBJACOORD\n1\n1 3\nACOORD\n8\n0 0 1\n1 1 1\n2 0 1\n3 1 1\n4 0 1\n5 1 1\n6 0 1\n6 1 1\n"
      "BCOORD\n4\n4 1\n5 2\n6 3\n6 4\n";
  ASSERT_EQ(Read(text), 0) << out_;
  int n = 0, m = 0, cones = 0;
  VXgetInfo(m_, VX_IINFO_NUM_VARS, &n);
  VXgetInfo(m_, VX_IINFO_NUM_CONS, &m);
  VXgetInfo(m_, VX_IINFO_NUM_CONES, &cones);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(m, 7);
  EXPECT_EQ(cones, 1);
  std::vector<char> types(8);
  std::vector<double> rhs(7), lo(5), up(5), cost(5);
  ASSERT_EQ(VXgetLPData(m_, nullptr, nullptr, cost.data(), rhs.data(), types.data(), nullptr,
                        nullptr, nullptr, nullptr, lo.data(), up.data()),
            0);
  EXPECT_EQ(std::string(types.data(), 7), "GLENEEE");
  EXPECT_EQ(rhs, (std::vector<double>{0, 0, 0, 0, -1, -2, -4}));  // later BCOORD wins
  EXPECT_EQ(cost, (std::vector<double>{0, 3, 0, 0, 0}));
  EXPECT_EQ(lo, (std::vector<double>{-1e30, -1e30, 0, -1e30, -1e30}));
  EXPECT_EQ(up, (std::vector<double>{1e30, 1e30, 1e30, 1e30, 1e30}));
  for (int k = 0; k < 3; k++) {
    int nz = 0, rows[4];
    double vals[4];
    ASSERT_EQ(VXgetLPVariableDataj(m_, 2 + k, nullptr, nullptr, nullptr, nullptr, &nz, rows, vals),
              0);
    ASSERT_EQ(nz, 1);
    EXPECT_EQ(rows[0], 4 + k);
    EXPECT_EQ(vals[0], -1.0);
  }
  char ctype = 0;
  int cnz = 0, cmem[4];
  ASSERT_EQ(VXgetConeDatai(m_, 0, &ctype, nullptr, &cnz, cmem), 0);
  EXPECT_EQ(ctype, 'Q');
  EXPECT_EQ(std::vector<int>(cmem, cmem + cnz), (std::vector<int>{2, 3, 4}));
}

TEST_F(CbfLoad, VariableConesGiveBoundsAndCones) {
  const char text[] =
      "VER\n1\nOBJSENSE\nMAX\nOBJBCOORD\n5\nVAR\n7 4\nL= 2\nL- 1\nQR 2\nQ 2\nINT\n1\n6\n";
  ASSERT_EQ(Read(text), 0) << out_;
  std::vector<double> lo(7), up(7);
  int sense = 0;
  double constant = 0;
  ASSERT_EQ(VXgetLPData(m_, &sense, &constant, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, lo.data(), up.data()),
            0);
  EXPECT_EQ(sense, VX_MAX);
  EXPECT_EQ(constant, 5);
  EXPECT_EQ(lo, (std::vector<double>{0, 0, -1e30, 0, 0, 0, -1e30}));
  EXPECT_EQ(up, (std::vector<double>{0, 0, 0, 1e30, 1e30, 1e30, 1e30}));
  char vt[8] = {};
  ASSERT_EQ(VXgetVarType(m_, vt), 0);
  EXPECT_EQ(vt[6], 'I');
  EXPECT_EQ(vt[5], 'C');
  char ct = 0;
  int cnz = 0, mem[4];
  ASSERT_EQ(VXgetConeDatai(m_, 0, &ct, nullptr, &cnz, mem), 0);
  EXPECT_EQ(ct, 'R');
  EXPECT_EQ(std::vector<int>(mem, mem + cnz), (std::vector<int>{3, 4}));
  ASSERT_EQ(VXgetConeDatai(m_, 1, &ct, nullptr, &cnz, mem), 0);
  EXPECT_EQ(ct, 'Q');
}

TEST_F(CbfLoad, RefusalsLeaveTheModelEmpty) {
  EXPECT_EQ(VXreadCBFFile(nullptr, "x"), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXreadCBFFile(m_, "/nonexistent/x.cbf"), VXERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(Read("VER\n1\nOBJSENSE\nMIN\nVAR\n1 1\nK 1\n"), VXERR_BAD_MPS_FILE);
  EXPECT_EQ(out_, "Failed to parse line: 7\n");
  EXPECT_EQ(Read("VER\n1\nOBJSENSE\nMIN\nPSDVAR\n1\n2\n"), VXERR_NOT_SUPPORTED);
  EXPECT_NE(log_.find("\nError: CBF/SDP not supported.\n"), std::string::npos);
  EXPECT_EQ(Read("VER\n1\nOBJSENSE\nMIN\nVAR\n0 1\nQ 0\n"), VXERR_COL_NONZCOUNT);
  EXPECT_EQ(Read("VER\n1\nOBJSENSE\nMIN\nVAR\n1 1\nQR 1\n"), VXERR_COL_NONZCOUNT);
  int n = 0;
  if (VXgetInfo(m_, VX_IINFO_NUM_VARS, &n) == 0) EXPECT_EQ(n, 0);
  // The model stays usable.
  ASSERT_EQ(Read("VER\n1\nOBJSENSE\nMIN\nVAR\n1 1\nL+ 1\nOBJACOORD\n1\n0 1\n"), 0);
  VXgetInfo(m_, VX_IINFO_NUM_VARS, &n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(Read("VER\n1\nOBJSENSE\nMIN\n"), VXERR_MODEL_ALREADY_LOADED);
}

}  // namespace
