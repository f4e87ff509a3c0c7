// Column-block method pieces: the block reader and its section readers on
// small files, the bounded heap, sort and merge of column sets, the basket
// sizes, the binary solution file, and the driver's outcomes and errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "clib/sprint/colblock.h"
#include "clib/sprint/colblock_read.h"
#include "clib/sprint/colblock_select.h"
#include "varno.h"

namespace {

std::string tmp_file(const std::string &text, const char *ext = ".mps") {
  char name[] = "/tmp/varno_cbu_XXXXXX";
  close(mkstemp(name));
  std::remove(name);
  const std::string p = std::string(name) + ext;
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

long file_size(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

TEST(ColBlockReader, BlocksEndWithWholeLines) {
  // A line crossing the 100th byte is completed from the following bytes.
  const std::string first(59, 'a'), second(80, 'b');
  std::string p = tmp_file(first + "\n" + second + "\nlast");
  DataBlock db;
  db.file = std::fopen(p.c_str(), "r");
  ASSERT_EQ(VXIreadBlockOfLines(&db), 0);
  EXPECT_EQ(db.block, first + "\n" + second + "\n");
  ASSERT_EQ(VXIreadBlockOfLines(&db), 0);
  EXPECT_EQ(db.block, "last\n");  // a newline appended at the end
  EXPECT_EQ(VXIreadBlockOfLines(&db), VXERR_READING_PAST_EOF);
  std::fclose(db.file);
  std::remove(p.c_str());

  // A file ending at a block boundary gives a block of a single newline.
  p = tmp_file(std::string(99, 'c') + "\n");
  db = DataBlock();
  db.file = std::fopen(p.c_str(), "r");
  ASSERT_EQ(VXIreadBlockOfLines(&db), 0);
  EXPECT_EQ(db.block.size(), 100u);
  ASSERT_EQ(VXIreadBlockOfLines(&db), 0);
  EXPECT_EQ(db.block, "\n");
  EXPECT_EQ(VXIreadBlockOfLines(&db), VXERR_READING_PAST_EOF);
  std::fclose(db.file);
  std::remove(p.c_str());
}

const char kGood[] =
    "NAME test\nROWS\n N obj\n L r1\n G r2\nCOLUMNS\n x r1 1 obj 1\n y r2 1\nRHS\n rhs r1 4\n"
    "BOUNDS\n UP bnd x 4\nENDATA\n";

// Runs the method on text; returns its code, status and error line.
struct Outcome {
  int rc, status;
  long long errline;
};
Outcome run(const std::string &text, pVXmodel m, const std::string &sol = "/tmp/varno_cbu.sol") {
  const std::string p = tmp_file(text);
  Outcome o{0, -1, 0};
  long long cols = 0;
  int rows = 0;
  o.rc = VXsolveFileLP(m, p.c_str(), sol.c_str(), 0, 0, 0, &o.status, &rows, &cols, &o.errline);
  std::remove(p.c_str());
  return o;
}

class ColBlockRun : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    m_ = VXcreateModel(env_, &err);
  }
  void TearDown() override {
    VXdeleteModel(&m_);
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
};

TEST_F(ColBlockRun, ReaderErrorsCarryTheirLine) {
  struct Case {
    const char *what;
    std::string text;
    int rc;
    long long line;
  } cases[] = {
      {"no ROWS", "NAME x\nCOLUMNS\nRHS\nENDATA\n", VXERR_SPRINT_MISSING_TAG_ROWS, -1},
      {"no COLUMNS", "ROWS\n N o\nRHS\nENDATA\n", VXERR_SPRINT_MISSING_TAG_COLS, -1},
      {"no RHS", "ROWS\n N o\nCOLUMNS\n x o 1\nENDATA\n", VXERR_SPRINT_MISSING_TAG_RHS, -1},
      {"no ENDATA", "ROWS\n N o\nCOLUMNS\n x o 1\nRHS\n", VXERR_SPRINT_MISSING_TAG_ENDATA, -1},
      {"one-field row", "NAME x\nROWS\n N\nCOLUMNS\nRHS\nENDATA\n",
       VXERR_SPRINT_MISSING_VALUE_ROW, 2},
      {"three-field row", "ROWS\n N o x\nCOLUMNS\nRHS\nENDATA\n", VXERR_SPRINT_EXTRA_VALUE_ROW, 1},
      {"second N row", "ROWS\n N o\n N p\nCOLUMNS\nRHS\nENDATA\n",
       VXERR_SPRINT_MULTIPLE_OBJ_ROWS, 2},
      {"four fields", "ROWS\n N o\n L r\nCOLUMNS\n x r 1 o\nRHS\nENDATA\n",
       VXERR_SPRINT_MISSING_VALUE_COL, 4},
      {"tab after name", "ROWS\n N o\n L r\nCOLUMNS\n x\tr 1\nRHS\nENDATA\n",
       VXERR_SPRINT_MISSING_VALUE_COL, 4},
      {"six fields", "ROWS\n N o\n L r\nCOLUMNS\n x r 1 o 1 z\nRHS\nENDATA\n",
       VXERR_SPRINT_EXTRA_VALUE_COL, 4},
      {"RANGES", "ROWS\n N o\n L r\nCOLUMNS\n x r 1\nRHS\n s r 1\nRANGES\n s r 1\nENDATA\n",
       VXERR_SPRINT_MISSING_VALUE_RHS, 7},
      {"RHS six", "ROWS\n N o\n L r\nCOLUMNS\n x r 1\nRHS\n s r 1 r 1 r\nENDATA\n",
       VXERR_SPRINT_EXTRA_VALUE_RHS, 6},
      {"UP without value", "ROWS\n N o\n L r\nCOLUMNS\n x r 1\nRHS\nBOUNDS\n UP b x\nENDATA\n",
       VXERR_SPRINT_MISSING_VALUE_BOUND, 7},
      {"MI with value", "ROWS\n N o\n L r\nCOLUMNS\n x r 1\nRHS\nBOUNDS\n MI b x 1\nENDATA\n",
       VXERR_SPRINT_EXTRA_VALUE_BOUND, 7},
      {"UI", "ROWS\n N o\n L r\nCOLUMNS\n x r 1\nRHS\nBOUNDS\n UI b x 1\nENDATA\n",
       VXERR_SPRINT_INTEGER_VARS_IN_MPS, 7},
      {"BV", "ROWS\n N o\n L r\nCOLUMNS\n x r 1\nRHS\nBOUNDS\n BV b x\nENDATA\n",
       VXERR_SPRINT_BINARY_VARS_IN_MPS, 7},
      {"SC", "ROWS\n N o\n L r\nCOLUMNS\n x r 1\nRHS\nBOUNDS\n SC b x 1\nENDATA\n",
       VXERR_SPRINT_SEMI_CONT_VARS_IN_MPS, 7},
      {"XX", "ROWS\n N o\n L r\nCOLUMNS\n x r 1\nRHS\nBOUNDS\n XX b x 1\nENDATA\n",
       VXERR_SPRINT_UNKNOWN_TAG_BOUNDS, 7},
      {"unknown row", "ROWS\n N o\n L r\nCOLUMNS\n x q 1\nRHS\nENDATA\n", VXERR_BAD_MPS_FILE, 4},
      {"long name", "ROWS\n N o\n L r\nCOLUMNS\n " + std::string(30, 'x') + " r 1\nRHS\nENDATA\n",
       VXERR_BAD_MPS_FILE, 4},
      {"row type", "ROWS\n N o\n R r\nCOLUMNS\n x r 1\nRHS\nENDATA\n", VXERR_BAD_CONSTRAINT_TYPE, 2},
  };
  int before = 0;
  VXsetModelIntParameter(m_, VX_IPARAM_LP_PRINTLEVEL, 5);
  VXgetModelIntParameter(m_, VX_IPARAM_LP_PRINTLEVEL, &before);
  for (const Case &c : cases) {
    int err = 0;
    pVXmodel m = VXcreateModel(env_, &err);
    VXsetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, 5);
    Outcome o = run(c.text, m);
    EXPECT_EQ(o.rc, c.rc) << c.what;
    EXPECT_EQ(o.status, VX_STATUS_LOADED) << c.what;
    EXPECT_EQ(o.errline, c.line) << c.what;
    int lvl = 0;
    VXgetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, &lvl);
    EXPECT_EQ(lvl, 5) << c.what;
    int st = 0;
    EXPECT_EQ(VXgetInfo(m, VX_IINFO_MODEL_STATUS, &st), 0) << c.what;
    EXPECT_EQ(st, VX_STATUS_LOADED) << c.what;
    VXdeleteModel(&m);
  }
}

TEST_F(ColBlockRun, SolvesASmallFileWithBounds) {
  // min x - y, x + y... : x <= 4 (UP), r1: x <= 4, r2: y >= 0 with y cost 0.
  const std::string text =
      "NAME t\nROWS\n N obj\n L r1\n G r2\n E r3\nCOLUMNS\n x obj -1 r1 1\n x r3 1\n"
      " y obj 2 r2 1\n y r3 1\n z obj 1 r1 1\nRHS\n rhs r1 10 r3 6\n rhs r2 1\nBOUNDS\n UP b x 4\n"
      " LO b y 1\n UP b y 5\nENDATA\n";
  // x <= 4, y in [1, 5], x + y = 6, y >= 1, x + z <= 10: optimum x = 4, y = 2,
  // objective -4 + 4 = 0.
  const std::string sol = "/tmp/varno_cbu_small.sol";
  Outcome o = run(text, m_, sol);
  ASSERT_EQ(o.rc, 0);
  EXPECT_TRUE(o.status == 1 || o.status == 2);
  EXPECT_EQ(file_size(sol), 44 + 8 * 3 + 8 * 3);
  int st = 0, rows = 0, nw = 0, passes = 0;
  long long cols = 0;
  double obj = 1, secs = 0, x[3], y[3];
  ASSERT_EQ(VXreadSolutionFileLP(sol.c_str(), 0, 0, 2, &st, &obj, &rows, &cols, &nw, &passes,
                                 &secs, x, y),
            0);
  EXPECT_NEAR(obj, 0.0, 1e-9);
  EXPECT_NEAR(x[0], 4, 1e-9);
  EXPECT_NEAR(x[1], 2, 1e-9);
  EXPECT_NEAR(x[2], 0, 1e-9);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(cols, 3);
  // The model keeps the artificial columns only.
  int n = 0;
  VXgetInfo(m_, VX_IINFO_NUM_VARS, &n);
  EXPECT_EQ(n, 4);  // L, G and two for the E row
  int method = 0;
  VXgetInfo(m_, VX_IINFO_METHOD, &method);
  EXPECT_EQ(method, 13);
  std::remove(sol.c_str());
}

TEST_F(ColBlockRun, ZeroCostsGiveArtificialCostOne) {
  const std::string text = "ROWS\n N o\n G r\nCOLUMNS\n x r 1\nRHS\n s r 1\nENDATA\n";
  Outcome o = run(text, m_);
  ASSERT_EQ(o.rc, 0);
  double c = 0;
  ASSERT_EQ(VXgetLPVariableDataj(m_, 0, nullptr, &c, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(c, 1.0);
  std::remove("/tmp/varno_cbu.sol");
}

TEST_F(ColBlockRun, FeasibleAtZeroIsNotInfeasible) {
  // All right-hand sides 0 and costs non-negative: zero is optimal, and no
  // column prices out in phase 1.
  const std::string text =
      "ROWS\n N o\n L r1\n G r2\nCOLUMNS\n x r1 1 o 1\n y r2 1 o 2\nRHS\nENDATA\n";
  const std::string sol = "/tmp/varno_cbu_zero.sol";
  Outcome o = run(text, m_, sol);
  ASSERT_EQ(o.rc, 0);
  EXPECT_TRUE(o.status == 1 || o.status == 2);
  EXPECT_EQ(file_size(sol), 44 + 16 + 16);
  std::remove(sol.c_str());
}

TEST_F(ColBlockRun, InfeasibleFileWritesNoSolution) {
  const std::string text = "ROWS\n N o\n L r1\nCOLUMNS\n x r1 1\nRHS\n s r1 -1\nENDATA\n";
  const std::string sol = "/tmp/varno_cbu_inf.sol";
  std::remove(sol.c_str());
  Outcome o = run(text, m_, sol);
  EXPECT_EQ(o.rc, 0);
  EXPECT_EQ(o.status, VX_STATUS_INFEASIBLE);
  EXPECT_EQ(file_size(sol), -1);
}

TEST_F(ColBlockRun, LoadedModelIsRefused) {
  ASSERT_EQ(run(kGood, m_).rc, 0);
  Outcome o = run(kGood, m_);
  EXPECT_NE(o.rc, 0);
  EXPECT_EQ(o.status, VX_STATUS_LOADED);
  std::remove("/tmp/varno_cbu.sol");
}

TEST(ColBlockSizes, BasketAndSelection) {
  int b = 0, s = 0;
  VXIparamDetermine(1000000, 5000000, 1000, &b, &s);
  EXPECT_EQ(b, 5000);
  EXPECT_EQ(s, 375);
  VXIparamDetermine(10, 20, 5, &b, &s);  // a = 4, r = 2.5, s = min(4, 30000)
  EXPECT_EQ(b, 4);
  EXPECT_EQ(s, 4);
}

cb_column_t column(const char *name) {
  cb_column_t c;
  c.name = name;
  return c;
}

TEST(ColBlockSets, BoundedHeapKeepsTheMostNegative) {
  ColInfo basket;
  const double d[] = {-3, -1, -5, -2};
  const int want[] = {1, 1, 2, 0};
  for (int k = 0; k < 4; k++)
    EXPECT_EQ(VXIaddColInfo(&basket, k, column("c"), 0, 1e30, d[k], 2), want[k]) << k;
  VXIsortCols(&basket);
  ASSERT_EQ(basket.count, 2);
  EXPECT_EQ(basket.num[0], 0);
  EXPECT_EQ(basket.num[1], 2);
  EXPECT_EQ(basket.dj[0], -3);
  EXPECT_EQ(basket.dj[1], -5);
}

TEST(ColBlockSets, MergeKeepsColumnOrder) {
  ColInfo a, b;
  for (int k : {7, 2}) VXIaddColInfo(&a, k, column("a"), 0, 1, -1, 10);
  for (int k : {9, 3}) VXIaddColInfo(&b, k, column("b"), 0, 1, -1, 10);
  VXIsortCols(&a);
  VXIsortCols(&b);
  ASSERT_EQ(VXImergeCols(&a, b), 0);
  EXPECT_EQ(a.num, (std::vector<int64_t>{2, 3, 7, 9}));
  EXPECT_EQ(b.count, 2);
  const int64_t list[] = {2, 3, 7, 9};
  int cursor = 0;
  EXPECT_EQ(VXIdoesElementExistInList(list, 4, 1, &cursor), 0);
  EXPECT_EQ(VXIdoesElementExistInList(list, 4, 3, &cursor), 1);
  EXPECT_EQ(VXIdoesElementExistInList(list, 4, 8, &cursor), 0);
  EXPECT_EQ(cursor, 3);
}

TEST(ColBlockSets, ReducedCostThreshold) {
  const double v[] = {1}, y[] = {0};
  const int r[] = {0};
  EXPECT_EQ(VXIgetCostOfAddingNewColumn(1, v, r, y, -1e-15, 1.0), -1e-15);
  EXPECT_DOUBLE_EQ(VXIgetCostOfAddingNewColumn(1, v, r, (const double[]){2}, 3, 0.125), -1.625);
}

TEST(ColBlockBounds, GroupsFollowTheTable) {
  const std::string p = tmp_file(
      "BOUNDS\n UP b X 4\n LO b X 1\n FX b X 3\n UP b Y -5\n MI b Z\n PL b Z\nENDATA\n");
  DataBlock db;
  db.file = std::fopen(p.c_str(), "r");
  ASSERT_EQ(cb_skip_to(&db, "BOUNDS"), 0);
  cb_bound_t g;
  int ended = 0;
  long long dummy = 0;
  int64_t el = 0;
  (void)dummy;
  ASSERT_EQ(VXIgetBoundsInfoForNextColumn(&db, &g, &ended, &el), 0);
  EXPECT_EQ(g.name, "X");
  EXPECT_EQ(g.lower, 1);
  EXPECT_EQ(g.upper, 4);
  EXPECT_EQ(g.mandatory, 1);
  ASSERT_EQ(VXIgetBoundsInfoForNextColumn(&db, &g, &ended, &el), 0);  // FX alone
  EXPECT_EQ(g.lower, 3);
  EXPECT_EQ(g.upper, 3);
  ASSERT_EQ(VXIgetBoundsInfoForNextColumn(&db, &g, &ended, &el), 0);
  EXPECT_EQ(g.name, "Y");
  EXPECT_EQ(g.lower, 0);  // UP never changes the lower bound
  EXPECT_EQ(g.upper, -5);
  EXPECT_EQ(g.mandatory, 0);
  ASSERT_EQ(VXIgetBoundsInfoForNextColumn(&db, &g, &ended, &el), 0);
  EXPECT_EQ(g.name, "Z");
  EXPECT_EQ(g.lower, -1e30);
  EXPECT_EQ(g.upper, 1e30);
  EXPECT_EQ(g.mandatory, 1);
  EXPECT_EQ(ended, 1);
  std::fclose(db.file);
  std::remove(p.c_str());
}

TEST(ColBlockSolutionFile, LayoutRangesAndErrors) {
  SolInfo s;
  s.rows = 2;
  s.n_art = 1;
  s.n_vars = 3;
  s.x = {0.0, 2.5, 7.0};
  s.y = {1.5, -2.0};
  s.colnum = {0, 1, 4};
  s.obj = 12.0;
  s.status = 2;
  s.passes = 3;
  s.seconds = 1.0;
  const std::string p = "/tmp/varno_cbu_layout.sol";
  ASSERT_EQ(VXIwriteSolutionToSolFile(p.c_str(), 0, 5, s), 0);
  EXPECT_EQ(file_size(p), 44 + 40 + 16);
  int st = 0, rows = 0, nw = 0, passes = 0;
  long long cols = 0;
  double obj = 0, secs = 0, x[5] = {-1, -1, -1, -1, -1}, y[2];
  ASSERT_EQ(VXreadSolutionFileLP(p.c_str(), 0, 0, 4, &st, &obj, &rows, &cols, &nw, &passes, &secs,
                                 x, y),
            0);
  EXPECT_EQ(std::vector<double>(x, x + 5), (std::vector<double>{0, 2.5, 0, 0, 7.0}));
  EXPECT_EQ(y[0], 1.5);
  EXPECT_EQ(y[1], -2.0);
  EXPECT_EQ(nw, 2);
  EXPECT_EQ(passes, 3);
  double one = 0;
  ASSERT_EQ(VXreadSolutionFileLP(p.c_str(), 0, 4, 4, &st, &obj, &rows, &cols, &nw, &passes, &secs,
                                 &one, y),
            0);
  EXPECT_EQ(one, 7.0);
  // Ranges outside the file's columns are refused before reading.
  EXPECT_EQ(VXreadSolutionFileLP(p.c_str(), 0, 3, 5, &st, &obj, &rows, &cols, &nw, &passes, &secs,
                                 x, y),
            VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXreadSolutionFileLP(p.c_str(), 0, 3, 2, &st, &obj, &rows, &cols, &nw, &passes, &secs,
                                 x, y),
            VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXreadSolutionFileLP(p.c_str(), 0, -1, 2, &st, &obj, &rows, &cols, &nw, &passes,
                                 &secs, x, y),
            VXERR_INDEX_OUT_OF_RANGE);
  // A read-only file can be read.
  ASSERT_EQ(chmod(p.c_str(), 0444), 0);
  EXPECT_EQ(VXreadSolutionFileLP(p.c_str(), 0, 0, 4, &st, &obj, &rows, &cols, &nw, &passes, &secs,
                                 x, y),
            0);
  chmod(p.c_str(), 0644);
  // Truncated inside the dual block.
  ASSERT_EQ(truncate(p.c_str(), 44 + 40 + 8), 0);
  EXPECT_EQ(VXreadSolutionFileLP(p.c_str(), 0, 0, 4, &st, &obj, &rows, &cols, &nw, &passes, &secs,
                                 x, y),
            VXERR_COULD_NOT_READ_FROM_FILE);
  EXPECT_EQ(VXreadSolutionFileLP("/nonexistent/x.sol", 0, 0, 4, &st, &obj, &rows, &cols, &nw,
                                 &passes, &secs, x, y),
            VXERR_CANNOT_OPEN_FILE);
  // A layout word other than 0: no status word, the caller's status stays.
  s.status = 2;
  ASSERT_EQ(VXIwriteSolutionToSolFile(p.c_str(), 0, 5, s), 0);
  {
    FILE *f = std::fopen(p.c_str(), "rb");
    std::vector<char> bytes(44 + 40 + 16);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    const int32_t one = 1;
    std::memcpy(bytes.data(), &one, 4);
    bytes.erase(bytes.begin() + 4, bytes.begin() + 8);  // drop the status word
    f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  st = 77;
  ASSERT_EQ(VXreadSolutionFileLP(p.c_str(), 0, 4, 4, &st, &obj, &rows, &cols, &nw, &passes, &secs,
                                 &one, y),
            0);
  EXPECT_EQ(st, 77);
  EXPECT_EQ(obj, 12.0);
  EXPECT_EQ(one, 7.0);
  EXPECT_EQ(y[1], -2.0);
  // A status-3 file is 8 bytes and reads back as status 3 only.
  s.status = VX_STATUS_INFEASIBLE;
  ASSERT_EQ(VXIwriteSolutionToSolFile(p.c_str(), 0, 5, s), 0);
  EXPECT_EQ(file_size(p), 8);
  rows = -9;
  ASSERT_EQ(VXreadSolutionFileLP(p.c_str(), 0, 0, 4, &st, &obj, &rows, &cols, &nw, &passes, &secs,
                                 x, y),
            0);
  EXPECT_EQ(st, VX_STATUS_INFEASIBLE);
  EXPECT_EQ(rows, -9);
  std::remove(p.c_str());
}

}  // namespace
