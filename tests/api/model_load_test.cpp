// Black-box tests of the model store: a host program loads linear,
// quadratic, conic, type, set, semicontinuous, indicator and block data and
// reads it back through the public getters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "afiro_fixture.h"
#include "varno.h"

namespace {

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = -1;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    ASSERT_EQ(err, 0);
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    if (model_ != nullptr) EXPECT_EQ(VXdeleteModel(&model_), 0);
    VXdeleteEnv(&env_);
  }
  int LoadAfiro(pVXmodel m, const int *lengths = nullptr) {
    return VXloadLPData(m, afiro::kRows, afiro::kCols, VX_MIN, 0.0, afiro::kCost, afiro::kRhs,
                        afiro::kTypes, afiro::kNonz, afiro::kBeg, lengths, afiro::kVal,
                        afiro::kRow, nullptr, nullptr);
  }
  int Int(int id) {
    int v = -12345;
    last_rc_ = VXgetInfo(model_, id, &v);
    return v;
  }
  std::string Text(int id) {
    char buf[256] = "";
    last_rc_ = VXgetInfo(model_, id, buf);
    return buf;
  }
  // A small 3x4 LP: rows E, L, G; column 3 has no entry.
  int LoadSmall(pVXmodel m) {
    const double c[] = {1, 2, 3, 4}, b[] = {1, 2, 3};
    const char t[] = {'E', 'L', 'G'};
    const int beg[] = {0, 2, 4, 5, 5};
    const int row[] = {0, 2, 1, 2, 0};
    const double val[] = {1.5, -2, 3, 4, 5};
    const double l[] = {0, -1e31, 1, 2}, u[] = {1, 10, 1e31, 2};
    return VXloadLPData(m, 3, 4, VX_MAX, 7.5, c, b, t, 5, beg, nullptr, val, row, l, u);
  }
  pVXenv env_ = nullptr;
  pVXmodel model_ = nullptr;
  int last_rc_ = 0;
};

TEST_F(ModelTest, AfiroReadsBackWholeByColumnAndByRow) {
  ASSERT_EQ(LoadAfiro(model_), 0);
  int n = 0, m = 0, nz = 0;
  ASSERT_EQ(VXgetDimensions(model_, &n, &m, nullptr, &nz, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(n, afiro::kCols);
  EXPECT_EQ(m, afiro::kRows);
  EXPECT_EQ(nz, afiro::kNonz);

  int sense = 0;
  double cst = 1;
  std::vector<double> c(n), b(m), a(nz), l(n), u(n);
  std::vector<char> t(m);
  std::vector<int> beg(n + 1), len(n), row(nz);
  ASSERT_EQ(VXgetLPData(model_, &sense, &cst, c.data(), b.data(), t.data(), beg.data(), len.data(),
                        a.data(), row.data(), l.data(), u.data()),
            0);
  EXPECT_EQ(sense, VX_MIN);
  EXPECT_EQ(cst, 0.0);
  for (int j = 0; j < n; j++) {
    EXPECT_EQ(c[j], afiro::kCost[j]);
    EXPECT_EQ(beg[j], afiro::kBeg[j]);
    EXPECT_EQ(l[j], 0.0) << "absent lower bounds are 0";
    EXPECT_EQ(u[j], 1e30) << "absent upper bounds are infinite";
  }
  for (int k = 0; k < nz; k++) {
    EXPECT_EQ(row[k], afiro::kRow[k]);
    EXPECT_EQ(a[k], afiro::kVal[k]);
  }
  EXPECT_EQ(0, std::memcmp(t.data(), afiro::kTypes, m));

  // By column.
  for (int j = 0; j < n; j++) {
    char vt = 0;
    int cnt = -1;
    std::vector<int> r(m);
    std::vector<double> v(m);
    ASSERT_EQ(VXgetLPVariableDataj(model_, j, &vt, nullptr, nullptr, nullptr, &cnt, r.data(),
                                   v.data()),
              0);
    EXPECT_EQ(vt, 'C');
    ASSERT_EQ(cnt, afiro::kBeg[j + 1] - afiro::kBeg[j]);
    for (int k = 0; k < cnt; k++) EXPECT_EQ(r[k], afiro::kRow[afiro::kBeg[j] + k]);
  }
  // By row, in an order that sends the scan cursors back: the entries must
  // match the transposed matrix each time.
  std::vector<std::vector<std::pair<int, double>>> rows(m);
  for (int j = 0; j < n; j++)
    for (int k = afiro::kBeg[j]; k < afiro::kBeg[j + 1]; k++)
      rows[afiro::kRow[k]].push_back({j, afiro::kVal[k]});
  for (int pass = 0; pass < 2; pass++) {
    for (int step = 0; step < m; step++) {
      int i = pass == 0 ? step : (step * 7) % m;
      char type = 0;
      double rhs = 0;
      int cnt = -1;
      std::vector<int> vars(n);
      std::vector<double> vals(n);
      ASSERT_EQ(VXgetLPConstraintDatai(model_, i, &type, &rhs, &cnt, vars.data(), vals.data()), 0);
      EXPECT_EQ(type, afiro::kTypes[i]);
      EXPECT_EQ(rhs, afiro::kRhs[i]);
      ASSERT_EQ(cnt, static_cast<int>(rows[i].size())) << "row " << i;
      for (int k = 0; k < cnt; k++) {
        EXPECT_EQ(vars[k], rows[i][k].first);
        EXPECT_EQ(vals[k], rows[i][k].second);
      }
    }
  }
  // Every name of the fixture is found at its index.
  std::vector<char *> rn, cn;
  for (const char *s : afiro::kRowNames) rn.push_back(const_cast<char *>(s));
  for (const char *s : afiro::kColNames) cn.push_back(const_cast<char *>(s));
  ASSERT_EQ(VXloadNameData(model_, "AFIRO", "COST", "B", nullptr, nullptr, rn.data(), cn.data(),
                           nullptr),
            0);
  for (int i = 0; i < m; i++) {
    int idx = -1;
    ASSERT_EQ(VXgetConstraintIndex(model_, afiro::kRowNames[i], &idx), 0);
    EXPECT_EQ(idx, i);
  }
  for (int j = 0; j < n; j++) {
    int idx = -1;
    ASSERT_EQ(VXgetVariableIndex(model_, afiro::kColNames[j], &idx), 0);
    EXPECT_EQ(idx, j);
  }
  EXPECT_EQ(Int(VX_IINFO_LEN_VARNAMES), 32 * 4);
  EXPECT_EQ(Int(VX_IINFO_MODEL_STATUS), VX_STATUS_LOADED);
  EXPECT_EQ(Int(VX_IINFO_NUM_CONS_E), 8);
  EXPECT_EQ(Int(VX_IINFO_NUM_CONS_L), 19);
  EXPECT_EQ(Int(VX_IINFO_NUM_VARS_LB), 32);
  EXPECT_EQ(Int(VX_IINFO_NUM_NONZ_OBJ), 5);
  EXPECT_EQ(Int(VX_IINFO_MODEL_TYPE), 10);
  EXPECT_EQ(Text(VX_SINFO_MODEL_TYPE), "LP");
  double pobj = 0;
  EXPECT_EQ(VXgetInfo(model_, VX_DINFO_POBJ, &pobj), VXERR_INFO_NOT_AVAILABLE);
}

TEST_F(ModelTest, ColumnLengthsWithFreeSpaceAndDuplicateRows) {
  // Column 0 has room for 3 but uses 2; column 1 repeats row 1.
  const double c[] = {1, 1}, b[] = {0, 0};
  const char t[] = {'L', 'G'};
  const int beg[] = {0, 3, 6}, len[] = {2, 3};
  const int row[] = {0, 1, 99, 1, 0, 1};
  const double val[] = {1, 2, 77, 3, 4, 5};
  ASSERT_EQ(VXloadLPData(model_, 2, 2, VX_MIN, 0, c, b, t, 5, beg, len, val, row, nullptr, nullptr),
            0);
  int outbeg[3], outlen[2], outrow[5];
  double outval[5];
  ASSERT_EQ(VXgetLPData(model_, nullptr, nullptr, nullptr, nullptr, nullptr, outbeg, outlen, outval,
                        outrow, nullptr, nullptr),
            0);
  EXPECT_EQ(outbeg[0], 0);
  EXPECT_EQ(outbeg[1], 2);
  EXPECT_EQ(outbeg[2], 4);
  EXPECT_EQ(outlen[1], 2);
  // Row 1 of column 1 merged into its first occurrence: 3 + 5.
  EXPECT_EQ(outrow[2], 1);
  EXPECT_EQ(outval[2], 8.0);
  EXPECT_EQ(outrow[3], 0);
  EXPECT_EQ(outval[3], 4.0);
}

TEST_F(ModelTest, BoundsAndSenseAreKept) {
  ASSERT_EQ(LoadSmall(model_), 0);
  double l = 0, u = 0;
  ASSERT_EQ(VXgetLowerBoundj(model_, 1, &l), 0);
  ASSERT_EQ(VXgetUpperBoundj(model_, 2, &u), 0);
  EXPECT_EQ(l, -1e30);
  EXPECT_EQ(u, 1e30);
  EXPECT_EQ(VXgetLowerBoundj(model_, 4, &l), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(Int(VX_IINFO_NUM_VARS_FX), 1);
  EXPECT_EQ(Int(VX_IINFO_NUM_VARS_LUB), 1);
  EXPECT_EQ(Int(VX_IINFO_NUM_VARS_UB), 1);
  EXPECT_EQ(Int(VX_IINFO_NUM_VARS_LB), 1);
  EXPECT_EQ(Int(VX_IINFO_OBJSENSE), VX_MAX);
  char type = 0, nl = 5;
  double b = 0;
  ASSERT_EQ(VXgetConstraintDatai(model_, 2, &type, &nl, &b), 0);
  EXPECT_EQ(type, 'G');
  EXPECT_EQ(nl, 0);
  EXPECT_EQ(b, 3.0);
  // A row without entries in the scan.
  int cnt = -1;
  ASSERT_EQ(VXgetLPConstraintDatai(model_, 1, nullptr, nullptr, &cnt, nullptr, nullptr), 0);
  EXPECT_EQ(cnt, 1);
}

struct BadLoad {
  const char *what;
  int expect;
  int ncons, nvars, sense, nnz;
  std::vector<double> c, b;
  std::string types;
  std::vector<int> beg, len, row;
  std::vector<double> val, l, u;
  bool null_beg = false;
};

TEST_F(ModelTest, BadInputIsRefusedAndLeavesTheModelLoadable) {
  const double nan = std::nan("");
  const double inf = INFINITY;
  const std::vector<BadLoad> cases = {
      {"negative rows", VXERR_ERROR_IN_INPUT, -1, 1, 1, 0, {1}, {}, "", {0, 0}, {}, {}, {}, {}, {}},
      {"negative columns", VXERR_ERROR_IN_INPUT, 1, -2, 1, 0, {}, {1}, "E", {0}, {}, {}, {}, {}, {}},
      {"negative nonzero count", VXERR_TOTAL_NONZCOUNT, 1, 1, 1, -1, {1}, {1}, "E", {0, 0}, {}, {}, {}, {}, {}},
      {"negative first start", VXERR_COL_BEGIN_INDEX, 1, 1, 1, 0, {1}, {1}, "E", {-1, 0}, {}, {}, {}, {}, {}},
      {"decreasing starts", VXERR_COL_BEGIN_INDEX, 1, 2, 1, 0, {1, 1}, {1}, "E", {0, 2, 1}, {}, {0, 0}, {1, 1}, {}, {}},
      {"length beyond storage", VXERR_COL_NONZCOUNT, 1, 1, 1, 1, {1}, {1}, "E", {0, 1}, {2}, {0}, {1}, {}, {}},
      {"negative length", VXERR_COL_NONZCOUNT, 1, 1, 1, 0, {1}, {1}, "E", {0, 1}, {-1}, {0}, {1}, {}, {}},
      {"storage below count", VXERR_TOTAL_NONZCOUNT, 1, 1, 1, 2, {1}, {1}, "E", {0, 1}, {}, {0}, {1}, {}, {}},
      {"lengths sum differs", VXERR_TOTAL_NONZCOUNT, 2, 1, 1, 1, {1}, {1, 1}, "EE", {0, 2}, {}, {0, 1}, {1, 1}, {}, {}},
      {"row out of range", VXERR_INDEX_OUT_OF_RANGE, 1, 1, 1, 1, {1}, {1}, "E", {0, 1}, {}, {1}, {1}, {}, {}},
      {"negative row", VXERR_INDEX_OUT_OF_RANGE, 1, 1, 1, 1, {1}, {1}, "E", {0, 1}, {}, {-1}, {1}, {}, {}},
      {"lower-case type", VXERR_BAD_CONSTRAINT_TYPE, 1, 1, 1, 0, {1}, {1}, "e", {0, 0}, {}, {}, {}, {}, {}},
      {"unknown type", VXERR_BAD_CONSTRAINT_TYPE, 1, 1, 1, 0, {1}, {1}, "R", {0, 0}, {}, {}, {}, {}, {}},
      {"sense 0", VXERR_BAD_OBJECTIVE_SENSE, 1, 1, 0, 0, {1}, {1}, "E", {0, 0}, {}, {}, {}, {}, {}},
      {"NaN coefficient", VXERR_BOUND_OUT_OF_RANGE, 1, 1, 1, 1, {1}, {1}, "E", {0, 1}, {}, {0}, {nan}, {}, {}},
      {"infinite coefficient", VXERR_BOUND_OUT_OF_RANGE, 1, 1, 1, 1, {1}, {1}, "E", {0, 1}, {}, {0}, {inf}, {}, {}},
      {"NaN cost", VXERR_BOUND_OUT_OF_RANGE, 1, 1, 1, 0, {nan}, {1}, "E", {0, 0}, {}, {}, {}, {}, {}},
      {"NaN right-hand side", VXERR_BOUND_OUT_OF_RANGE, 1, 1, 1, 0, {1}, {nan}, "E", {0, 0}, {}, {}, {}, {}, {}},
      {"NaN upper bound", VXERR_BOUND_OUT_OF_RANGE, 1, 1, 1, 0, {1}, {1}, "E", {0, 0}, {}, {}, {}, {0}, {nan}},
      {"NULL column starts", VXERR_ILLEGAL_NULL_POINTER, 0, 0, 1, 0, {}, {}, "", {0}, {}, {}, {}, {}, {}, true},
      {"NULL costs", VXERR_ILLEGAL_NULL_POINTER, 1, 1, 1, 0, {}, {1}, "E", {0, 0}, {}, {}, {}, {}, {}},
      {"NULL coefficients", VXERR_ILLEGAL_NULL_POINTER, 1, 1, 1, 1, {1}, {1}, "E", {0, 1}, {}, {0}, {}, {}, {}},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.what);
    auto p = [](const auto &v) { return v.empty() ? nullptr : v.data(); };
    int rc = VXloadLPData(model_, k.ncons, k.nvars, k.sense, 0.0, p(k.c), p(k.b),
                          k.types.empty() ? nullptr : k.types.data(), k.nnz,
                          k.null_beg ? nullptr : k.beg.data(), p(k.len), p(k.val), p(k.row), p(k.l),
                          p(k.u));
    EXPECT_EQ(rc, k.expect);
    EXPECT_EQ(Int(VX_IINFO_MODEL_STATUS), VX_STATUS_UNLOADED);
    int n = -1;
    EXPECT_EQ(VXgetDimensions(model_, &n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr),
              VXERR_INFO_NOT_AVAILABLE);
  }
  // The same model still takes a good load.
  ASSERT_EQ(LoadAfiro(model_), 0);
  EXPECT_EQ(Int(VX_IINFO_NUM_VARS), afiro::kCols);
  // ... and refuses a second one, keeping the first.
  EXPECT_EQ(LoadSmall(model_), VXERR_MODEL_ALREADY_LOADED);
  EXPECT_EQ(Int(VX_IINFO_NUM_VARS), afiro::kCols);
  EXPECT_EQ(VXloadLPData(nullptr, 0, 0, 1, 0, nullptr, nullptr, nullptr, 0, afiro::kBeg, nullptr,
                         nullptr, nullptr, nullptr, nullptr),
            VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(ModelTest, EmptyModelLoadsAndAcceptsASecondLoad) {
  const int beg[] = {0};
  ASSERT_EQ(VXloadLPData(model_, 0, 0, 1, 0, nullptr, nullptr, nullptr, 0, beg, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(Int(VX_IINFO_MODEL_STATUS), VX_STATUS_LOADED);
  int cols[1] = {-1};
  ASSERT_EQ(VXgetLPData(model_, nullptr, nullptr, nullptr, nullptr, nullptr, cols, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(cols[0], 0);
  ASSERT_EQ(LoadSmall(model_), 0);
}

TEST_F(ModelTest, NamesLookupsFollowEveryLoad) {
  ASSERT_EQ(LoadSmall(model_), 0);
  char *vars1[] = {const_cast<char *>("x"), const_cast<char *>("yy"), const_cast<char *>("z"),
                   const_cast<char *>("w")};
  char *cons[] = {const_cast<char *>("r0"), const_cast<char *>("r1"), const_cast<char *>("r2")};
  ASSERT_EQ(VXloadNameData(model_, "title", "obj", nullptr, nullptr, nullptr, cons, vars1, nullptr),
            0);
  int len = 0;
  ASSERT_EQ(VXgetDimensions(model_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, &len, nullptr, nullptr),
            0);
  EXPECT_EQ(len, 9);  // "x yy z w" with terminators
  int idx = -7;
  ASSERT_EQ(VXgetVariableIndex(model_, "yy", &idx), 0);
  EXPECT_EQ(idx, 1);
  ASSERT_EQ(VXgetConstraintIndex(model_, "r2", &idx), 0);
  EXPECT_EQ(idx, 2);
  EXPECT_EQ(VXgetVariableIndex(model_, "nope", &idx), VXERR_COL_TOKEN_NOT_FOUND);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(VXgetConstraintIndex(model_, "nope", &idx), VXERR_ROW_TOKEN_NOT_FOUND);

  // A later load of names is what the lookups answer from.
  char *vars2[] = {const_cast<char *>("a"), const_cast<char *>("b"), const_cast<char *>("yy2"),
                   const_cast<char *>("c")};
  ASSERT_EQ(VXloadNameData(model_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, vars2,
                           nullptr),
            0);
  EXPECT_EQ(VXgetVariableIndex(model_, "yy", &idx), VXERR_COL_TOKEN_NOT_FOUND);
  ASSERT_EQ(VXgetVariableIndex(model_, "c", &idx), 0);
  EXPECT_EQ(idx, 3);
  char name[256];
  ASSERT_EQ(VXgetVariableNamej(model_, 2, name), 0);
  EXPECT_STREQ(name, "yy2");
  EXPECT_EQ(VXgetConstraintNamei(model_, 3, name), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_STREQ(name, "");

  // Duplicates and names too long to hash are reported, not hidden.
  char *dup[] = {const_cast<char *>("p"), const_cast<char *>("q"), const_cast<char *>("p"),
                 const_cast<char *>("s")};
  ASSERT_EQ(VXloadNameData(model_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, dup,
                           nullptr),
            0);
  EXPECT_EQ(VXgetVariableIndex(model_, "s", &idx), VXERR_INDEX_DUPLICATE);
  std::string longname(300, 'n');
  char *lng[] = {const_cast<char *>("r0"), longname.data(), const_cast<char *>("r2")};
  ASSERT_EQ(VXloadNameData(model_, nullptr, nullptr, nullptr, nullptr, nullptr, lng, nullptr,
                           nullptr),
            0);
  EXPECT_EQ(VXgetConstraintIndex(model_, "r2", &idx), VXERR_TRUNCATED_NAME_DATA);

  // Whole-name getter: pointers into the caller's buffer.
  char title[64], obj[64], rhs[64], rng[64], bnd[64], conbuf[512], varbuf[64];
  char *conp[3], *varp[4];
  ASSERT_EQ(VXgetNameData(model_, title, obj, rhs, rng, bnd, conp, conbuf, varp, varbuf), 0);
  EXPECT_STREQ(title, "title");
  EXPECT_STREQ(obj, "obj");
  EXPECT_STREQ(rhs, "");
  EXPECT_STREQ(conp[2], "r2");
  EXPECT_STREQ(varp[3], "s");
}

TEST_F(ModelTest, QuadraticTermsAndModelType) {
  ASSERT_EQ(LoadSmall(model_), 0);
  // Objective x1*x2 given twice in both orders (averaged), one term in row 2.
  const int rows[] = {-1, -1, 2, -1};
  const int c1[] = {1, 2, 0, 0};
  const int c2[] = {2, 1, 0, 0};
  const double v[] = {4.0, 6.0, 1.0, 2.0};
  ASSERT_EQ(VXloadQCData(model_, 4, rows, c1, c2, v), 0);
  int qnz = 0;
  ASSERT_EQ(VXgetDimensions(model_, nullptr, nullptr, nullptr, nullptr, &qnz, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr),
            0);
  ASSERT_EQ(qnz, 3);
  int r[3], a[3], bb[3];
  double cf[3];
  ASSERT_EQ(VXgetQCData(model_, r, a, bb, cf), 0);
  EXPECT_EQ(r[0], -1);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(bb[0], 2);
  EXPECT_EQ(cf[0], 5.0);
  EXPECT_EQ(r[2], 2);
  int cnt = -1;
  ASSERT_EQ(VXgetQCDatai(model_, -1, &cnt, a, bb, cf), 0);
  EXPECT_EQ(cnt, 2);
  ASSERT_EQ(VXgetQCDatai(model_, 1, &cnt, a, bb, cf), 0);
  EXPECT_EQ(cnt, 0);
  ASSERT_EQ(VXgetQCDatai(model_, 2, &cnt, a, bb, cf), 0);
  EXPECT_EQ(cnt, 1);
  EXPECT_EQ(Int(VX_IINFO_NUM_QCP_CONS), 1);
  EXPECT_EQ(Int(VX_IINFO_NUM_QCP_VARS), 3);
  EXPECT_EQ(Text(VX_SINFO_MODEL_TYPE), "QCQP");
  EXPECT_EQ(Int(VX_IINFO_MODEL_TYPE), 11);

  // Bad terms leave the stored ones in place.
  const int badrow[] = {3};
  const int badcol[] = {4};
  const int ok[] = {0};
  EXPECT_EQ(VXloadQCData(model_, 1, badrow, ok, ok, v), VXERR_ROW_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXloadQCData(model_, 1, ok, badcol, ok, v), VXERR_COL_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(Int(VX_IINFO_NUM_QC_NONZ), 3);

  // Objective-only terms with an integer variable: MIQP.
  const int orow[] = {-1};
  ASSERT_EQ(VXloadQCData(model_, 1, orow, ok, ok, v), 0);
  EXPECT_EQ(Text(VX_SINFO_MODEL_TYPE), "QP");
  ASSERT_EQ(VXloadVarType(model_, "ICCC"), 0);
  EXPECT_EQ(Text(VX_SINFO_MODEL_TYPE), "MIQP");
  EXPECT_EQ(Int(VX_IINFO_MODEL_TYPE), 16);
}

TEST_F(ModelTest, ConesReadBackAndExcludeQuadraticData) {
  ASSERT_EQ(LoadSmall(model_), 0);
  const char types[] = {'Q', 'R'};
  const int beg[] = {0, 1, 3};
  const int cols[] = {0, 1, 2};
  ASSERT_EQ(VXloadConeData(model_, 2, types, nullptr, beg, cols), 0);
  char t = 0;
  double alpha = -1;
  int cnt = 0, mem[3];
  ASSERT_EQ(VXgetConeDatai(model_, 1, &t, &alpha, &cnt, mem), 0);
  EXPECT_EQ(t, 'R');
  EXPECT_EQ(alpha, 0.0);
  ASSERT_EQ(cnt, 2);
  EXPECT_EQ(mem[0], 1);
  EXPECT_EQ(mem[1], 2);
  EXPECT_EQ(VXgetConeDatai(model_, 2, &t, &alpha, &cnt, mem), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(Int(VX_IINFO_NUM_CONES), 2);
  EXPECT_EQ(Int(VX_IINFO_NUM_CONE_NONZ), 3);
  EXPECT_EQ(Text(VX_SINFO_MODEL_TYPE), "CONIC");
  EXPECT_EQ(Int(VX_IINFO_MODEL_TYPE), 12);
  const int r[] = {-1}, c[] = {0};
  const double v[] = {1};
  EXPECT_EQ(VXloadQCData(model_, 1, r, c, c, v), VXERR_MODEL_ALREADY_LOADED);

  // Refused cones keep the loaded ones.
  const char bad1[] = {'R'};
  const int b1[] = {0, 1};
  EXPECT_EQ(VXloadConeData(model_, 1, bad1, nullptr, b1, cols), VXERR_COL_NONZCOUNT);
  const char bad2[] = {'q'};
  EXPECT_EQ(VXloadConeData(model_, 1, bad2, nullptr, b1, cols), VXERR_BAD_CONSTRAINT_TYPE);
  const char twice[] = {'Q', 'Q'};
  const int b2[] = {0, 1, 2};
  const int same[] = {3, 3};
  EXPECT_EQ(VXloadConeData(model_, 2, twice, nullptr, b2, same), VXERR_COL_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(Int(VX_IINFO_NUM_CONES), 2);
}

TEST_F(ModelTest, TypesSetsSemicontinuousIndicatorsAndBlocks) {
  ASSERT_EQ(LoadSmall(model_), 0);
  // Variable 0 is binary with bounds [0,1]; 3 is fixed at 2 so 'B' is refused.
  char types[] = {'B', 'I', 'S', 'C'};
  const std::string before(types, 4);
  ASSERT_EQ(VXloadVarType(model_, types), 0);
  EXPECT_EQ(std::string(types, 4), before) << "the caller's letters are never rewritten";
  char got[4];
  ASSERT_EQ(VXgetVarType(model_, got), 0);
  EXPECT_EQ(std::string(got, 4), "BICC");
  int nsc = 0, scv[4];
  double scl[4], scu[4];
  ASSERT_EQ(VXgetSemiContData(model_, &nsc, scv, scl, scu), 0);
  ASSERT_EQ(nsc, 1);
  EXPECT_EQ(scv[0], 2);
  EXPECT_EQ(scl[0], 1.0);
  EXPECT_EQ(scu[0], 1e30);
  double l = -1;
  ASSERT_EQ(VXgetLowerBoundj(model_, 2, &l), 0);
  EXPECT_EQ(l, 0.0);

  EXPECT_EQ(VXloadVarType(model_, "CCCB"), VXERR_BOUND_OUT_OF_RANGE);
  EXPECT_EQ(VXloadVarType(model_, "CCCb"), VXERR_BAD_VARIABLE_TYPE);
  ASSERT_EQ(VXgetVarType(model_, got), 0);
  EXPECT_EQ(std::string(got, 4), "BICC") << "refused letters leave the types as they were";

  const char st[] = {1, 4};
  const int card[] = {0, 2};
  const int sb[] = {0, 2, 5};
  const int sv[] = {0, 1, 1, 2, 3};
  ASSERT_EQ(VXloadSETSData(model_, 2, st, card, sb, sv), 0);
  EXPECT_EQ(VXloadSETSData(model_, 2, st, card, sb, sv), VXERR_MODEL_ALREADY_LOADED);
  int ns = 0, nnz = 0, sizes[2], begs[3], mem[5], cards[2];
  char stypes[2];
  ASSERT_EQ(VXgetSETSData(model_, &ns, &nnz, stypes, cards, sizes, begs, mem), 0);
  EXPECT_EQ(ns, 2);
  EXPECT_EQ(nnz, 5);
  EXPECT_EQ(stypes[1], 4);
  EXPECT_EQ(cards[0], 0);
  EXPECT_EQ(cards[1], 2);
  EXPECT_EQ(begs[2], 5);
  EXPECT_EQ(mem[4], 3);
  int c1 = 0;
  ASSERT_EQ(VXgetSETSDatai(model_, 0, stypes, &c1, sizes, mem), 0);
  EXPECT_EQ(c1, 1);
  EXPECT_EQ(VXgetSETSDatai(model_, 2, stypes, &c1, sizes, mem), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(Int(VX_IINFO_NUM_SETS), 2);
  EXPECT_EQ(Int(VX_IINFO_NUM_VARS_SOS1), 2);
  EXPECT_EQ(Int(VX_IINFO_NUM_VARS_CARD), 3);
  EXPECT_EQ(Int(VX_IINFO_NUM_SEMICONT), 1);

  const int ir[] = {1}, iv[] = {0}, ival[] = {1};
  ASSERT_EQ(VXloadIndData(model_, 1, ir, iv, ival), 0);
  EXPECT_EQ(VXloadIndData(model_, 1, ir, iv, ival), VXERR_MODEL_ALREADY_LOADED);

  const int rb[] = {0, 1, 1}, cb[] = {0, 0, 1, 1};
  ASSERT_EQ(VXloadBlockStructure(model_, 2, rb, cb, VX_LINK_BLOCKS_ROWS), 0);
  int nb = 0, rout[3], cout[4], type = -1;
  ASSERT_EQ(VXgetBlockStructure(model_, &nb, rout, cout, &type), 0);
  EXPECT_EQ(nb, 2);
  EXPECT_EQ(type, VX_LINK_BLOCKS_ROWS);
  EXPECT_EQ(rout[2], 1);
  EXPECT_EQ(cout[3], 1);
  const int badcb[] = {0, 0, 2, 1};
  EXPECT_EQ(VXloadBlockStructure(model_, 2, rb, badcb, 0), VXERR_INDEX_OUT_OF_RANGE);
  ASSERT_EQ(VXgetBlockStructure(model_, &nb, rout, cout, &type), 0)
      << "a refused structure leaves the loaded one";
  EXPECT_EQ(type, VX_LINK_BLOCKS_ROWS);
  EXPECT_EQ(VXloadBlockStructure(model_, 2, rb, cb, 7), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXloadBlockStructure(model_, 0, rb, cb, 0), VXERR_ERROR_IN_INPUT);
  const int rbeg[] = {0, 1, 3}, cbeg[] = {0, 2, 4};
  ASSERT_EQ(VXloadTemporalBlockStructure(model_, 2, rbeg, cbeg, 0), 0);
  ASSERT_EQ(VXgetBlockStructure(model_, &nb, rout, cout, &type), 0);
  EXPECT_EQ(rout[0], 0);
  EXPECT_EQ(rout[1], 1);
  EXPECT_EQ(cout[1], 0);
  EXPECT_EQ(cout[2], 1);
  EXPECT_EQ(Text(VX_SINFO_MODEL_TYPE), "MILP");
}

TEST_F(ModelTest, ASolutionGetterWithoutASolveAnswers2009) {
  ASSERT_EQ(LoadSmall(model_), 0);
  double x[4], obj = 0;
  int st = 0;
  EXPECT_EQ(VXgetPrimalSolution(model_, x), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetObjective(model_, &obj), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetMIPSolution(model_, &obj, x), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetSolutionStatus(model_, &st), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetBasis(model_, nullptr, nullptr), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetSolution(model_, VX_SOLUTION_PRIMAL, x), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetPrimalSolution(model_, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

struct Captured {
  std::string text;
};

void capture(pVXmodel, char *line, void *data) { static_cast<Captured *>(data)->text += line; }

TEST_F(ModelTest, StatisticsLinesPrintAtPrintLevelAboveZero) {
  Captured log;
  ASSERT_EQ(VXsetModelLogfunc(model_, capture, &log), 0);
  for (int id : {VX_IPARAM_LP_PRINTLEVEL, VX_IPARAM_MIP_PRINTLEVEL, VX_IPARAM_NLP_PRINTLEVEL})
    ASSERT_EQ(VXsetModelIntParameter(model_, id, 0), 0);
  ASSERT_EQ(LoadAfiro(model_), 0);
  EXPECT_EQ(log.text, "") << "print level 0 is silent";
  pVXmodel other = nullptr;
  int err = 0;
  other = VXcreateModel(env_, &err);
  ASSERT_NE(other, nullptr);
  Captured log2;
  ASSERT_EQ(VXsetModelLogfunc(other, capture, &log2), 0);
  ASSERT_EQ(VXsetModelIntParameter(other, VX_IPARAM_LP_PRINTLEVEL, 1), 0);
  ASSERT_EQ(LoadAfiro(other), 0);
  EXPECT_NE(log2.text.find("Number of constraints:      27    le:      19"), std::string::npos)
      << log2.text;
  EXPECT_NE(log2.text.find("Number of variables  :      32"), std::string::npos);
  EXPECT_NE(log2.text.find("dir:min"), std::string::npos);
  EXPECT_NE(log2.text.find("Matrix Coef. (A):"), std::string::npos);
  EXPECT_NE(log2.text.find("BadScale Pre-Measure: 0"), std::string::npos);
  EXPECT_EQ(VXdeleteModel(&other), 0);

  // An empty model prints zeros, never a division by zero.
  other = VXcreateModel(env_, &err);
  Captured log3;
  VXsetModelLogfunc(other, capture, &log3);
  ASSERT_EQ(VXsetModelIntParameter(other, VX_IPARAM_LP_PRINTLEVEL, 1), 0);
  const int beg[] = {0};
  ASSERT_EQ(VXloadLPData(other, 0, 0, 1, 0, nullptr, nullptr, nullptr, 0, beg, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            0);
  EXPECT_NE(log3.text.find("Number of nonzeroes  :       0"), std::string::npos) << log3.text;
  EXPECT_EQ(log3.text.find("nan"), std::string::npos) << log3.text;
  EXPECT_EQ(log3.text.find("inf"), std::string::npos) << log3.text;
  double avg = -1;
  EXPECT_EQ(VXgetInfo(other, VX_DINFO_AVG_R_NONZ, &avg), 0);
  EXPECT_EQ(avg, 0.0);
  EXPECT_EQ(VXdeleteModel(&other), 0);
}

TEST_F(ModelTest, IdentityAndModelList) {
  char version[64] = "", build[512] = "";
  VXgetVersionInfo(version, nullptr);
  EXPECT_STREQ(version, "16.0.7099.122");
  VXgetVersionInfo(nullptr, build);
  EXPECT_NE(std::string(build).find("\nBarrier Solver Version 0.0.000"), std::string::npos);
  int v = 0;
  EXPECT_EQ(VXgetInfo(nullptr, VX_IINFO_VER_BUILD, &v), 0);
  EXPECT_EQ(v, 7099);
  EXPECT_EQ(VXgetInfo(nullptr, VX_IINFO_NUM_CONS, &v), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetInfo(model_, VX_IINFO_NUM_CONS, nullptr), 0);
  char text[256];
  EXPECT_EQ(VXgetInfo(nullptr, VX_SINFO_MODEL_TYPE, text), 0);
  EXPECT_STREQ(text, "*?*");

  int count = -1, err = 0;
  ASSERT_EQ(VXgetEnvModelCount(env_, &count), 0);
  EXPECT_EQ(count, 1);
  pVXmodel second = VXcreateModel(env_, &err);
  pVXmodel list[2] = {nullptr, nullptr};
  ASSERT_EQ(VXgetEnvModelList(env_, list), 0);
  EXPECT_EQ(list[0], model_);
  EXPECT_EQ(list[1], second);
  pVXenv owner = nullptr;
  EXPECT_EQ(VXgetModelEnv(second, &owner), 0);
  EXPECT_EQ(owner, env_);
  EXPECT_EQ(VXdeleteModel(&second), 0);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(VXdeleteModel(&second), 0);
  EXPECT_EQ(VXgetModelEnv(nullptr, &owner), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXcreateModel(nullptr, &err), nullptr);
  EXPECT_EQ(err, VXERR_ILLEGAL_NULL_POINTER);
}

}  // namespace
