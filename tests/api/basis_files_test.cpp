// Basis files in their four forms, the priority file and the derived-model
// MPS writers, through the public interface on afiro and small LPs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "afiro_fixture.h"
#include "varno.h"

namespace {

std::string tmp_base() {
  char name[] = "/tmp/varno_basis_XXXXXX";
  int fd = mkstemp(name);
  close(fd);
  std::remove(name);
  return name;
}

std::vector<std::string> read_lines(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

long file_size(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

class BasisFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    model_ = NewAfiro(true);
    base_ = tmp_base();
  }
  void TearDown() override {
    for (auto &p : paths_) std::remove(p.c_str());
    VXdeleteModel(&model_);
    VXdeleteEnv(&env_);
  }
  pVXmodel NewAfiro(bool names) {
    int err = 0;
    pVXmodel m = VXcreateModel(env_, &err);
    EXPECT_EQ(VXloadLPData(m, afiro::kRows, afiro::kCols, VX_MIN, 0, afiro::kCost, afiro::kRhs,
                           afiro::kTypes, afiro::kNonz, afiro::kBeg, nullptr, afiro::kVal,
                           afiro::kRow, nullptr, nullptr),
              0);
    if (names)
      EXPECT_EQ(VXloadNameData(m, "AFIRO", "COST", nullptr, nullptr, nullptr,
                               const_cast<char **>(afiro::kRowNames),
                               const_cast<char **>(afiro::kColNames), nullptr),
                0);
    return m;
  }
  std::string Path(const char *ext) {
    paths_.push_back(base_ + ext);
    return paths_.back();
  }
  void Solve(pVXmodel m) {
    int status = 0;
    ASSERT_EQ(VXoptimize(m, VX_METHOD_PSIMPLEX, &status), 0);
    ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  }
  pVXenv env_ = nullptr;
  pVXmodel model_ = nullptr;
  std::string base_;
  std::vector<std::string> paths_;
};

TEST_F(BasisFiles, BinaryBasisRestartsAtTheOptimumWithoutIterations) {
  Solve(model_);
  const std::string p = Path(".bas");
  ASSERT_EQ(VXwriteBasis(model_, p.c_str(), 1), 0);
  EXPECT_EQ(file_size(p), (afiro::kRows + afiro::kCols) * 4);

  pVXmodel fresh = NewAfiro(true);
  ASSERT_EQ(VXreadBasis(fresh, p.c_str(), 1), 0);
  std::vector<int> c1(afiro::kCols), r1(afiro::kRows), c2(afiro::kCols), r2(afiro::kRows);
  ASSERT_EQ(VXgetBasis(model_, c1.data(), r1.data()), 0);
  ASSERT_EQ(VXgetBasis(fresh, c2.data(), r2.data()), 0);
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(r1, r2);
  Solve(fresh);
  int iters = -1;
  ASSERT_EQ(VXgetInfo(fresh, VX_IINFO_SIM_ITER, &iters), 0);
  EXPECT_EQ(iters, 0);
  double obj = 0;
  ASSERT_EQ(VXgetObjective(fresh, &obj), 0);
  EXPECT_NEAR(obj, -464.75314286, 1e-6);
  VXdeleteModel(&fresh);
}

TEST_F(BasisFiles, ReadAndWriteErrors) {
  Solve(model_);
  const std::string p = Path(".bas");
  EXPECT_EQ(VXwriteBasis(model_, p.c_str(), 5), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXwriteBasis(model_, p.c_str(), 0), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXwriteBasis(nullptr, p.c_str(), 1), VXERR_ILLEGAL_NULL_POINTER);
  ASSERT_EQ(VXwriteBasis(model_, p.c_str(), 1), 0);
  EXPECT_EQ(VXreadBasis(model_, p.c_str(), 2), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXreadBasis(nullptr, p.c_str(), 1), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXreadBasis(model_, (base_ + ".missing").c_str(), 1), VXERR_CANNOT_OPEN_FILE);

  // A short file loads nothing: the basis stays as it was.
  std::vector<int> before_c(afiro::kCols), before_r(afiro::kRows);
  ASSERT_EQ(VXgetBasis(model_, before_c.data(), before_r.data()), 0);
  const std::string shortp = Path(".short");
  {
    std::vector<int> zeros(afiro::kCols + afiro::kRows - 1, -1);
    FILE *f = std::fopen(shortp.c_str(), "wb");
    std::fwrite(zeros.data(), sizeof(int), zeros.size(), f);
    std::fclose(f);
  }
  EXPECT_EQ(VXreadBasis(model_, shortp.c_str(), 1), VXERR_INTERNAL_ERROR);
  std::vector<int> after_c(afiro::kCols), after_r(afiro::kRows);
  ASSERT_EQ(VXgetBasis(model_, after_c.data(), after_r.data()), 0);
  EXPECT_EQ(before_c, after_c);
  EXPECT_EQ(before_r, after_r);
}

TEST_F(BasisFiles, NegativeFormatWritesTheSimplexFinalBasis) {
  Solve(model_);
  const std::string p = Path(".bas");
  ASSERT_EQ(VXwriteBasis(model_, p.c_str(), -1), 0);
  std::vector<int> all(afiro::kCols + afiro::kRows);
  FILE *f = std::fopen(p.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fread(all.data(), sizeof(int), all.size(), f), all.size());
  std::fclose(f);
  std::vector<int> c(afiro::kCols), r(afiro::kRows);
  ASSERT_EQ(VXgetBasis(model_, c.data(), r.data()), 0);
  EXPECT_TRUE(std::equal(c.begin(), c.end(), all.begin()));
  EXPECT_TRUE(std::equal(r.begin(), r.end(), all.begin() + afiro::kCols));
  int nbasic = 0;
  for (int s : all) nbasic += s >= 0;
  EXPECT_EQ(nbasic, afiro::kRows);
}

TEST_F(BasisFiles, TextFormNamesUnnamedColumnsAndRows) {
  pVXmodel m = NewAfiro(false);
  Solve(m);
  const std::string p = Path(".txt");
  ASSERT_EQ(VXwriteBasis(m, p.c_str(), 3), 0);
  auto lines = read_lines(p);
  ASSERT_EQ(lines.size(), static_cast<size_t>(afiro::kCols + afiro::kRows));
  std::vector<int> c(afiro::kCols), r(afiro::kRows);
  ASSERT_EQ(VXgetBasis(m, c.data(), r.data()), 0);
  auto word = [](int s) {
    return std::string(s >= 0 ? "VX_BASTYPE_BAS " : s == -1 ? "VX_BASTYPE_ATLO"
                                                  : s == -2 ? "VX_BASTYPE_ATUP"
                                                  : s == -3 ? "VX_BASTYPE_FNUL"
                                                            : "VX_BASTYPE_SBAS");
  };
  // W = 13: "  C1      " (ten characters) padded to 13.
  EXPECT_EQ(lines[0], "  " + std::string("  C1         ") + "    " + std::string(7, ' ') + word(c[0]));
  EXPECT_EQ(lines[afiro::kCols], "  R2           " "    " + std::string(7, ' ') + word(r[0]));
  EXPECT_EQ(lines[afiro::kCols + 1].substr(0, 15), "  R3           ");
  VXdeleteModel(&m);
}

TEST_F(BasisFiles, TextFormWidthFollowsTheLongestName) {
  Solve(model_);
  const std::string p = Path(".txt");
  ASSERT_EQ(VXwriteBasis(model_, p.c_str(), 3), 0);
  auto lines = read_lines(p);
  ASSERT_EQ(lines.size(), static_cast<size_t>(afiro::kCols + afiro::kRows));
  for (const auto &l : lines) EXPECT_EQ(l.size(), 2u + 13 + 4 + 22);
  EXPECT_EQ(lines[0].substr(0, 15), "  X01          ");
}

TEST_F(BasisFiles, MatrixFormOfAllSlackBasisIsTheSignedDiagonal) {
  std::vector<int> c(afiro::kCols, -1), r(afiro::kRows);
  for (int i = 0; i < afiro::kRows; i++) r[i] = i;
  ASSERT_EQ(VXloadBasis(model_, c.data(), r.data()), 0);
  const std::string p = Path(".mtx");
  ASSERT_EQ(VXwriteBasis(model_, p.c_str(), 4), 0);
  auto lines = read_lines(p);
  ASSERT_EQ(lines.size(), static_cast<size_t>(afiro::kRows + 1));
  char head[64];
  std::snprintf(head, sizeof head, "%12d %12d %12d", afiro::kRows, afiro::kRows, afiro::kRows);
  EXPECT_EQ(lines[0], head);
  for (int i = 0; i < afiro::kRows; i++) {
    char want[96];
    std::snprintf(want, sizeof want, "%12d %12d %26.16e", i + 1, i + 1,
                  afiro::kTypes[i] == 'L' ? 1.0 : -1.0);
    EXPECT_EQ(lines[i + 1], want);
  }

  // One row fewer in the basis: not square, file written all the same.
  r[0] = -1;
  ASSERT_EQ(VXloadBasis(model_, c.data(), r.data()), 0);
  const std::string q = Path(".mtx2");
  EXPECT_EQ(VXwriteBasis(model_, q.c_str(), 4), VXERR_BASIS_INVALID);
  EXPECT_EQ(read_lines(q).size(), static_cast<size_t>(afiro::kRows));
}

TEST_F(BasisFiles, MatrixFormCountsTheEntriesOfBasicColumns) {
  Solve(model_);
  const std::string p = Path(".mtx");
  ASSERT_EQ(VXwriteBasis(model_, p.c_str(), 4), 0);
  auto lines = read_lines(p);
  std::vector<int> c(afiro::kCols), r(afiro::kRows);
  ASSERT_EQ(VXgetBasis(model_, c.data(), r.data()), 0);
  int count = 0;
  for (int j = 0; j < afiro::kCols; j++)
    if (c[j] >= 0) count += afiro::kBeg[j + 1] - afiro::kBeg[j];
  for (int i = 0; i < afiro::kRows; i++) count += r[i] >= 0;
  int a = 0, b = 0, k = 0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "%d %d %d", &a, &b, &k), 3);
  EXPECT_EQ(k, count);
  EXPECT_EQ(lines.size(), static_cast<size_t>(count + 1));
}

TEST_F(BasisFiles, MpsFormReadsBackAsAModelOfTheBasicColumns) {
  Solve(model_);
  const std::string p = Path(".mps");
  ASSERT_EQ(VXwriteBasis(model_, p.c_str(), 2), 0);
  int err = 0;
  pVXmodel b = VXcreateModel(env_, &err);
  // Names are right-aligned in their fields: the free reader takes them.
  ASSERT_EQ(VXreadMPSFile(b, p.c_str(), VX_MPS_FREE), 0);
  int m = 0, n = 0;
  ASSERT_EQ(VXgetInfo(b, VX_IINFO_NUM_CONS, &m), 0);
  ASSERT_EQ(VXgetInfo(b, VX_IINFO_NUM_VARS, &n), 0);
  EXPECT_EQ(m, afiro::kRows);
  EXPECT_EQ(n, afiro::kRows);  // one column per basic variable
  std::vector<char> types(m + 1);
  ASSERT_EQ(VXgetLPData(b, nullptr, nullptr, nullptr, nullptr, types.data(), nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr),
            0);
  for (int i = 0; i < m; i++) EXPECT_EQ(types[i], 'E');
  VXdeleteModel(&b);
}

TEST_F(BasisFiles, MpsFormWithFactorDump) {
  Solve(model_);
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_LP_PRTFG, 33554432), 0);
  const std::string p = Path(".mps");
  Path(".xlu");
  Path(".clu");
  ASSERT_EQ(VXwriteBasis(model_, p.c_str(), 2), 0);
  EXPECT_GT(file_size(base_ + ".xlu"), 0);
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_LU_CORE, 3), 0);
  ASSERT_EQ(VXwriteBasis(model_, p.c_str(), 2), 0);
  EXPECT_GT(file_size(base_ + ".clu"), 0);
  // Without a factor and without an optimal basis there is nothing to dump.
  pVXmodel fresh = NewAfiro(true);
  std::vector<int> c(afiro::kCols, -1), r(afiro::kRows);
  for (int i = 0; i < afiro::kRows; i++) r[i] = i;
  ASSERT_EQ(VXloadBasis(fresh, c.data(), r.data()), 0);
  ASSERT_EQ(VXsetModelIntParameter(fresh, VX_IPARAM_LP_PRTFG, 33554432), 0);
  EXPECT_EQ(VXwriteBasis(fresh, p.c_str(), 2), VXERR_INFO_NOT_AVAILABLE);
  VXdeleteModel(&fresh);
}

TEST_F(BasisFiles, PriorityFileWithoutPriorities) {
  ASSERT_EQ(chdir("/tmp"), 0);
  std::remove("/tmp/varno.pri");
  EXPECT_EQ(VXwriteVarPriorities(model_, "", 1), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(file_size("/tmp/varno.pri"), -1);
  ASSERT_EQ(VXwriteVarPriorities(model_, "", 0), 0);
  paths_.push_back("/tmp/varno.pri");
  auto lines = read_lines("/tmp/varno.pri");
  ASSERT_EQ(lines.size(), static_cast<size_t>(afiro::kCols));
  std::set<int> seen;
  for (int j = 0; j < afiro::kCols; j++) {
    // Names of three characters: W = 13, lines of 2 + 13 + 4 + 12.
    EXPECT_EQ(lines[j].size(), 31u);
    EXPECT_EQ(lines[j].substr(2, 3), afiro::kColNames[j]);
    seen.insert(std::stoi(lines[j].substr(19)));
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(afiro::kCols));
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), afiro::kCols);
  // The file reads back as the model's priorities.
  ASSERT_EQ(VXreadVarPriorities(model_, "/tmp/varno.pri"), 0);
  const std::string p = Path(".pri");
  ASSERT_EQ(VXwriteVarPriorities(model_, p.c_str(), 1), 0);
  EXPECT_EQ(read_lines(p), lines);

  const std::string q = Path(".rnd");
  pVXmodel fresh = NewAfiro(true);
  ASSERT_EQ(VXwriteVarPriorities(fresh, q.c_str(), -5), 0);
  for (const auto &l : read_lines(q)) {
    int v = std::stoi(l.substr(19));
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 5);
  }
  VXdeleteModel(&fresh);
}

TEST_F(BasisFiles, IISPrioritiesAndTaskFile) {
  std::vector<int> rows(afiro::kRows, 2), cols(afiro::kCols, 3);
  EXPECT_EQ(VXloadIISPriorities(nullptr, rows.data(), cols.data()), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXloadIISPriorities(model_, rows.data(), cols.data()), 0);
  EXPECT_EQ(VXloadIISPriorities(model_, rows.data(), nullptr), 0);
  EXPECT_EQ(VXloadIISPriorities(model_, nullptr, cols.data()), 0);
  EXPECT_EQ(VXsetTaskFile(model_, nullptr), 0);
  std::string longname(3000, 'a');
  EXPECT_EQ(VXsetTaskFile(model_, longname.c_str()), 0);
  EXPECT_EQ(VXsetTaskFile(model_, "task.opf"), 0);
  EXPECT_EQ(VXsetTaskFile(model_, nullptr), 0);
}

TEST_F(BasisFiles, DualMpsFileSolvesToThePrimalOptimum) {
  const std::string p = Path(".dual.mps");
  EXPECT_EQ(VXwriteDualMPSFile(model_, p.c_str(), 0, 2), VXERR_BAD_OBJECTIVE_SENSE);
  EXPECT_EQ(VXwriteDualMPSFile(model_, p.c_str(), 0, 0), VXERR_BAD_OBJECTIVE_SENSE);
  std::vector<double> cost[2];
  for (int k = 0; k < 2; k++) {
    ASSERT_EQ(VXwriteDualMPSFile(model_, p.c_str(), 0, k == 0 ? -1 : 1), 0);
    int err = 0;
    pVXmodel d = VXcreateModel(env_, &err);
    ASSERT_EQ(VXreadMPSFile(d, p.c_str(), VX_MPS_FREE), 0);
    int n = 0;
    ASSERT_EQ(VXgetInfo(d, VX_IINFO_NUM_VARS, &n), 0);
    cost[k].resize(n);
    ASSERT_EQ(VXgetLPData(d, nullptr, nullptr, cost[k].data(), nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr),
              0);
    if (k == 0) {
      int status = 0;
      ASSERT_EQ(VXoptimize(d, VX_METHOD_FREE, &status), 0);
      ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
      double obj = 0;
      ASSERT_EQ(VXgetObjective(d, &obj), 0);
      EXPECT_NEAR(std::fabs(obj), 464.75314286, 1e-6);
    }
    VXdeleteModel(&d);
  }
  // Sense 1 negates every objective coefficient of the same dual.
  ASSERT_EQ(cost[0].size(), cost[1].size());
  for (size_t j = 0; j < cost[0].size(); j++) EXPECT_EQ(cost[1][j], -cost[0][j]);
  // Every non-zero format is the fixed form, which the fixed reader takes.
  ASSERT_EQ(VXwriteDualMPSFile(model_, p.c_str(), 7, -1), 0);
  int err = 0;
  pVXmodel d = VXcreateModel(env_, &err);
  EXPECT_EQ(VXreadMPSFile(d, p.c_str(), VX_MPS_FIXED), 0);
  VXdeleteModel(&d);
}

TEST_F(BasisFiles, ReducedModelWritesMpsAndNativeFiles) {
  const std::string txt = Path(".txt");
  Path(".mps");
  Path(".vtx");
  ASSERT_EQ(VXwriteReducedMPSFile(model_, txt.c_str(), 0), 0);
  EXPECT_GT(file_size(base_ + ".mps"), 0);
  EXPECT_GT(file_size(base_ + ".vtx"), 0);
  int err = 0;
  pVXmodel r = VXcreateModel(env_, &err);
  EXPECT_EQ(VXreadVARNOFile(r, (base_ + ".vtx").c_str()), 0);
  VXdeleteModel(&r);
}

}  // namespace
