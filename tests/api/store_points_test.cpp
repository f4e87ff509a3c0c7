// Start points and solution loaders through the public API.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "varno.h"

namespace {

struct Log {
  std::string text;
  static void fn(pVXmodel, char *line, void *data) { static_cast<Log *>(data)->text += line; }
};

class StorePoints : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md = VXcreateModel(env, &err);
    ASSERT_EQ(err, 0);
    VXsetModelLogfunc(md, Log::fn, &log);
  }
  void TearDown() override {
    VXdeleteModel(&md);
    VXdeleteEnv(&env);
    for (const std::string &f : files) std::remove(f.c_str());
  }
  // Model over x, y with one row c: x + y <= 4 (optionally named).
  void load_xy(bool names) {
    const double c[2] = {1, 1}, b[1] = {4}, l[2] = {0, 0}, u[2] = {10, 10};
    const int beg[3] = {0, 1, 2}, row[2] = {0, 0};
    const double val[2] = {1, 1};
    ASSERT_EQ(VXloadLPData(md, 1, 2, 1, 0.0, c, b, "L", 2, beg, nullptr, val, row, l, u), 0);
    if (names) {
      const char *cn[1] = {"c"};
      const char *vn[2] = {"x", "y"};
      ASSERT_EQ(VXloadNameData(md, nullptr, nullptr, nullptr, nullptr, nullptr,
                               const_cast<char **>(cn), const_cast<char **>(vn), nullptr),
                0);
    }
  }
  std::string write(const std::string &text) {
    std::string path = ::testing::TempDir() + "/start_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sol";
    std::ofstream(path) << text;
    files.push_back(path);
    return path;
  }
  pVXenv env = nullptr;
  pVXmodel md = nullptr;
  Log log;
  std::vector<std::string> files;
};

const char kExample[] =
    "* start point of x and y\n"
    "x 1.5\n"
    "y 2 third VX_BASTYPE_ATLO\n"
    "c 0 third VX_BASTYPE_BAS\n";

TEST_F(StorePoints, FileWithNamesGivesPointAndBasis) {
  load_xy(true);
  ASSERT_EQ(VXreadVarStartPoint(md, write(kExample).c_str()), 0);
  double x[2] = {0, 0};
  ASSERT_EQ(VXgetVarStartPoint(md, x), 0);
  EXPECT_EQ(x[0], 1.5);
  EXPECT_EQ(x[1], 2.0);
  int cs[2] = {9, 9}, rs[1] = {9};
  ASSERT_EQ(VXgetBasis(md, cs, rs), 0);
  EXPECT_EQ(cs[1], VX_BASTYPE_ATLO);
  EXPECT_EQ(rs[0], 0);
  EXPECT_EQ(cs[0], VX_BASTYPE_ATLO);  // not in the file: the status its bounds allow
  EXPECT_NE(log.text.find("\nReading initial solution from file "), std::string::npos);
}

TEST_F(StorePoints, FileWithoutNamesNumbersTheLines) {
  load_xy(false);
  ASSERT_EQ(VXreadVarStartPoint(md, write("a 7\nb -3\n").c_str()), 0);
  double x[2] = {0, 0};
  ASSERT_EQ(VXgetVarStartPoint(md, x), 0);
  EXPECT_EQ(x[0], 7.0);
  EXPECT_EQ(x[1], -3.0);
}

TEST_F(StorePoints, FileProblemsAreReportedAndSkipped) {
  load_xy(true);
  const std::string path = write(
      "zz 9\n"
      "x 1\n"
      "\t! a tab makes this a data line with one token\n"
      "y 2 t vx_bastype_atlo\n"
      "c 0 t VX_BASTYPE_BAS\n");
  ASSERT_EQ(VXreadVarStartPoint(md, path.c_str()), 0);
  EXPECT_NE(log.text.find("\nSkipping unknown token zz"), std::string::npos);
  EXPECT_NE(log.text.find("\nUnknown column basis status vx_bastype_atlo at line 4"),
            std::string::npos);
  double x[2] = {0, 0};
  ASSERT_EQ(VXgetVarStartPoint(md, x), 0);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(x[1], 2.0);
  EXPECT_EQ(VXreadVarStartPoint(md, "/nonexistent/dir/p.sol"), VXERR_CANNOT_OPEN_FILE);
  EXPECT_NE(log.text.find("\nFailed to open /nonexistent/dir/p.sol"), std::string::npos);
  EXPECT_EQ(VXreadVarStartPoint(md, std::string(300, 'a').c_str()), VXERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(VXreadVarStartPoint(md, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(StorePoints, LoadersAndGetters) {
  const double c[5] = {1, 1, 1, 1, 1}, b[1] = {4}, l[5] = {0, 0, 0, 0, 0},
               u[5] = {9, 9, 9, 9, 9};
  const int beg[6] = {0, 1, 2, 3, 4, 5}, row[5] = {0, 0, 0, 0, 0};
  const double val[5] = {1, 1, 1, 1, 1};
  ASSERT_EQ(VXloadLPData(md, 1, 5, 1, 0.0, c, b, "L", 5, beg, nullptr, val, row, l, u), 0);
  double x[5] = {1, 2, 3, 4, 5}, out[5] = {0};
  ASSERT_EQ(VXloadVarStartPoint(md, x), 0);
  ASSERT_EQ(VXgetVarStartPoint(md, out), 0);
  EXPECT_EQ(out[4], 5.0);
  ASSERT_EQ(VXloadVarStartPoint(md, nullptr), 0);
  EXPECT_EQ(VXgetVarStartPoint(md, out), VXERR_INFO_NOT_AVAILABLE);
  // A partial point naming a variable out of range is refused and removed.
  int idx[2] = {1, 3};
  double pv[2] = {0.5, 0.25};
  ASSERT_EQ(VXloadVarStartPointPartial(md, 2, idx, pv), 0);
  int bad[2] = {1, 7};
  EXPECT_EQ(VXloadVarStartPointPartial(md, 2, bad, pv), VXERR_INDEX_OUT_OF_RANGE);
  int cnt = 0, gi[5];
  double gv[5];
  EXPECT_EQ(VXgetVarStartPointPartial(md, &cnt, gi, gv), VXERR_INFO_NOT_AVAILABLE);
  int iv[2] = {4, -2};
  ASSERT_EQ(VXloadMIPVarStartPointPartial(md, 2, idx, iv), 0);
  int gvi[5];
  ASSERT_EQ(VXgetMIPVarStartPointPartial(md, &cnt, gi, gvi), 0);
  EXPECT_EQ(cnt, 2);
  EXPECT_EQ(gi[1], 3);
  EXPECT_EQ(gvi[1], -2);
  ASSERT_EQ(VXloadMIPVarStartPointPartial(md, 0, nullptr, nullptr), 0);
  EXPECT_EQ(VXgetMIPVarStartPointPartial(md, &cnt, gi, gvi), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetMIPVarStartPoint(md, out), VXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(VXloadMIPVarStartPoint(md, x), 0);
  ASSERT_EQ(VXgetMIPVarStartPoint(md, out), 0);
  EXPECT_EQ(out[2], 3.0);
  EXPECT_EQ(VXloadVarStartPoint(nullptr, x), VXERR_ILLEGAL_NULL_POINTER);
  // Through the loader that suits the model: partial continuous point.
  ASSERT_EQ(VXloadPrimalStartPoint(md, 2, idx, pv), 0);
  ASSERT_EQ(VXgetVarStartPointPartial(md, &cnt, gi, gv), 0);
  EXPECT_EQ(gv[0], 0.5);
  EXPECT_EQ(VXloadPrimalStartPoint(md, 6, idx, pv), VXERR_ERROR_IN_INPUT);
}

TEST_F(StorePoints, PrimalSolutionWithComputedItems) {
  // Rows of every type; x = (1, 2), tolerance of the NLP feasibility test.
  const double c[2] = {3, -1}, b[4] = {5, 1, 2, 0}, l[2] = {0, 0}, u[2] = {9, 9};
  const int beg[3] = {0, 4, 8}, row[8] = {0, 1, 2, 3, 0, 1, 2, 3};
  const double val[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  ASSERT_EQ(VXloadLPData(md, 4, 2, 1, 0.5, c, b, "GLEN", 8, beg, nullptr, val, row, l, u), 0);
  double tol = 0;
  VXgetModelDouParameter(md, VX_DPARAM_NLP_FEASTOL, &tol);
  int st = VX_STATUS_FEASIBLE;
  double x[2] = {1, 2};
  ASSERT_EQ(VXloadPrimalSolution(md, &st, nullptr, x, nullptr, nullptr), 0);
  double obj = 0, pinf = 0, sl[4] = {0};
  VXgetInfo(md, VX_DINFO_POBJ, &obj);
  VXgetInfo(md, VX_DINFO_PINFEAS, &pinf);
  EXPECT_DOUBLE_EQ(obj, 0.5 + 3 - 2);
  // Activity 3: 'G' 5 violated by 2, 'L' 1 by 2, 'E' 2 by 1, 'N' never.
  EXPECT_DOUBLE_EQ(pinf, 2 + 2 + 1);
  ASSERT_EQ(VXgetSlacks(md, sl), 0);
  EXPECT_DOUBLE_EQ(sl[1], 1 - 3);
  EXPECT_DOUBLE_EQ(sl[2], 2 - 3);
  // Duals after the primal part keep the primal values.
  int ds = VX_STATUS_FEASIBLE;
  double y[4] = {1, 2, 3, 4};
  ASSERT_EQ(VXloadDualSolution(md, &ds, nullptr, y, nullptr, nullptr), 0);
  double xr[2] = {0, 0}, yr[4] = {0};
  ASSERT_EQ(VXgetPrimalSolution(md, xr), 0);
  ASSERT_EQ(VXgetDualSolution(md, yr), 0);
  EXPECT_EQ(xr[1], 2.0);
  EXPECT_EQ(yr[3], 4.0);
  // A refused status changes nothing of the solution held.
  int badst = VX_STATUS_LOADED;
  double other[2] = {7, 7};
  EXPECT_EQ(VXloadPrimalSolution(md, &badst, nullptr, other, nullptr, nullptr),
            VXERR_ERROR_IN_INPUT);
  ASSERT_EQ(VXgetPrimalSolution(md, xr), 0);
  EXPECT_EQ(xr[0], 1.0);
  ASSERT_EQ(VXgetDualSolution(md, yr), 0);
  EXPECT_EQ(yr[3], 4.0);
  // The primal part loaded again drops the duals.
  ASSERT_EQ(VXloadPrimalSolution(md, &st, nullptr, x, nullptr, nullptr), 0);
  ASSERT_EQ(VXgetDualSolution(md, yr), 0);
  EXPECT_EQ(yr[3], 0.0);
  // Status 13 stores the status only: no primal values to read.
  int unl = VX_STATUS_UNLOADED;
  ASSERT_EQ(VXloadPrimalSolution(md, &unl, nullptr, other, nullptr, nullptr), 0);
  EXPECT_EQ(VXgetPrimalSolution(md, xr), VXERR_INFO_NOT_AVAILABLE);
}

TEST_F(StorePoints, ModelStatusAndSolutionInfo) {
  load_xy(false);
  int code = 0;
  for (int s : {8, 9, 13, 0, 15}) EXPECT_EQ(VXloadModelStatus(md, &s, &code), VXERR_ERROR_IN_INPUT) << s;
  int ok = VX_STATUS_CUTOFF;
  ASSERT_EQ(VXloadModelStatus(md, &ok, &code), 0);
  int ms = 0;
  ASSERT_EQ(VXgetInfo(md, VX_IINFO_MODEL_STATUS, &ms), 0);
  EXPECT_EQ(ms, VX_STATUS_CUTOFF);
  int bad_code = 2751, st = VX_STATUS_OPTIMAL;
  EXPECT_EQ(VXloadModelStatus(md, &st, &bad_code), VXERR_ERROR_IN_INPUT);
  ASSERT_EQ(VXgetInfo(md, VX_IINFO_MODEL_STATUS, &ms), 0);
  EXPECT_EQ(ms, VX_STATUS_CUTOFF);
  int ps = VX_STATUS_FEASIBLE, method = 2, it = 17;
  ASSERT_EQ(VXloadSolutionInfo(md, &method, nullptr, &it, nullptr, nullptr, &ps, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr),
            0);
  int gm = 0, gsim = 0, gps = 0;
  ASSERT_EQ(VXgetSolutionInfo(md, &gm, nullptr, &gsim, nullptr, nullptr, &gps, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(gm, 1);
  EXPECT_EQ(gsim, 17);
  EXPECT_EQ(gps, VX_STATUS_FEASIBLE);
  ASSERT_EQ(VXgetInfo(md, VX_IINFO_MODEL_STATUS, &ms), 0);
  EXPECT_EQ(ms, VX_STATUS_FEASIBLE);
  // Pool loaders without pools.
  EXPECT_EQ(VXloadSolutionAt(md, 0, 0), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXloadMultiStartSolution(md, 0), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXloadGASolution(md, 0), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXloadMIPSolutionInfo(md, nullptr, &st, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr),
            VXERR_INFO_NOT_AVAILABLE);
}

TEST_F(StorePoints, SolutionInOneCallAndTypedInformation) {
  load_xy(false);
  int st = 0;
  ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
  int ms = 0, ps = 0, ds = 0, bs = 0, cs[2], rs[1];
  double x[2], sl[1], y[1], dj[2], po = 1, dob = 1, pi = 1, di = 1;
  ASSERT_EQ(VXgetSolution2(md, 0, &ms, &ps, &ds, &bs, cs, rs, x, sl, y, dj, &po, &dob, &pi, &di),
            0);
  EXPECT_EQ(ms, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(x[0], 0.0);
  EXPECT_EQ(sl[0], 4.0);
  EXPECT_EQ(po, 0.0);
  int iv = 0;
  double dv = 0;
  EXPECT_EQ(VXgetIntInfo(md, VX_IINFO_NUM_VARS, &iv), 0);
  EXPECT_EQ(iv, 2);
  EXPECT_EQ(VXgetIntInfo(md, VX_DINFO_POBJ, &iv), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetDouInfo(md, VX_DINFO_POBJ, &dv), 0);
  EXPECT_EQ(VXgetDouInfo(md, VX_IINFO_NUM_VARS, &dv), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetDataType(nullptr, VX_IINFO_NUM_VARS), 4);
  EXPECT_EQ(VXgetDataType(nullptr, VX_DINFO_POBJ), 8);
  EXPECT_EQ(VXgetDataType(nullptr, VX_SINFO_MODEL_FILENAME), 0);
  EXPECT_EQ(VXgetDataType(nullptr, VX_IPARAM_LP_PRINTLEVEL), 4);
  EXPECT_EQ(VXgetDataType(nullptr, VX_DPARAM_SOLVER_FEASTOL), 8);
  EXPECT_EQ(VXgetDataType(nullptr, 999999), -1);
  int prop = 0;
  EXPECT_EQ(VXgetConstraintProperty(md, 0, &prop), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetThreadNum(), 0);
}

}  // namespace
