// Model copies through the public API: every kind of data reads back from
// the copy as from the source, the copy solves to the same optimum and is
// independent of the source; presolved and permuted copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "afiro_fixture.h"
#include "varno.h"

namespace {

class StoreCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    for (pVXmodel &m : models)
      if (m != nullptr) VXdeleteModel(&m);
    VXdeleteEnv(&env);
  }
  pVXmodel make() {
    int err = 0;
    pVXmodel m = VXcreateModel(env, &err);
    EXPECT_EQ(err, 0);
    models.push_back(m);
    return m;
  }
  pVXmodel keep(pVXmodel m) {
    models.push_back(m);
    return m;
  }
  pVXmodel afiro_model() {
    pVXmodel m = make();
    int rc = VXloadLPData(m, afiro::kRows, afiro::kCols, 1, 0.0, afiro::kCost, afiro::kRhs,
                          afiro::kTypes, afiro::kNonz, afiro::kBeg, nullptr, afiro::kVal,
                          afiro::kRow, nullptr, nullptr);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(VXloadNameData(m, "afiro", "COST", "B", nullptr, nullptr,
                             const_cast<char **>(afiro::kRowNames),
                             const_cast<char **>(afiro::kColNames), nullptr),
              0);
    return m;
  }
  // Small model with quadratic terms, cones, sets, semicontinuous
  // variables, names and start points: 3 rows, 6 columns.
  pVXmodel rich_model() {
    pVXmodel m = make();
    const double c[6] = {1, -2, 0.5, 0, 3, -1};
    const double b[3] = {4, 1, 10};
    const int beg[7] = {0, 2, 4, 5, 6, 8, 9};
    const int row[9] = {0, 1, 0, 2, 1, 2, 0, 1, 2};
    const double val[9] = {1, 2, 3, -1, 1, 4, 2, 1, 5};
    const double l[6] = {0, 0, 0, -1e30, 0, 1};
    const double u[6] = {10, 1e30, 5, 1e30, 8, 9};
    EXPECT_EQ(VXloadLPData(m, 3, 6, -1, 2.5, c, b, "LGE", 9, beg, nullptr, val, row, l, u), 0);
    const int qr[3] = {-1, -1, 2};
    const int q1[3] = {0, 0, 1};
    const int q2[3] = {0, 1, 2};
    const double qv[3] = {2.0, 0.5, 1.5};
    EXPECT_EQ(VXloadQCData(m, 3, qr, q1, q2, qv), 0);
    const int cbeg[2] = {0, 3};
    const int cvar[3] = {3, 4, 5};
    EXPECT_EQ(VXloadConeData(m, 1, "Q", nullptr, cbeg, cvar), 0);
    EXPECT_EQ(VXloadVarType(m, "CCIICC"), 0);
    const int sbeg[2] = {0, 2};
    const int svar[2] = {2, 3};
    const char stype[2] = {1, 0};  // type 1 set
    EXPECT_EQ(VXloadSETSData(m, 1, stype, nullptr, sbeg, svar), 0);
    const int scv[1] = {4};
    const double scl[1] = {2}, scu[1] = {8};
    EXPECT_EQ(VXloadSemiContData(m, 1, scv, scl, scu), 0);
    const char *cn[3] = {"r1", "r2", "r3"};
    const char *vn[6] = {"a", "b", "c", "d", "e", "f"};
    const char *kn[1] = {"k1"};
    EXPECT_EQ(VXloadNameData(m, "rich", "obj", "rhs", "rng", "bnd", const_cast<char **>(cn),
                             const_cast<char **>(vn), const_cast<char **>(kn)),
              0);
    double xs[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(VXloadVarStartPoint(m, xs), 0);
    int pidx[2] = {1, 3};
    double pval[2] = {0.5, 1.5};
    EXPECT_EQ(VXloadVarStartPointPartial(m, 2, pidx, pval), 0);
    int mval[2] = {3, -2};
    EXPECT_EQ(VXloadMIPVarStartPointPartial(m, 2, pidx, mval), 0);
    return m;
  }
  pVXenv env = nullptr;
  std::vector<pVXmodel> models;
};

struct Snapshot {
  int dims[11] = {0};
  int sense = 0;
  double obj_const = 0;
  std::vector<double> c, b, l, u, acoef, qcoef, xstart, pval;
  std::vector<int> abeg, alen, arow, qr, q1, q2, pidx, midx, mval;
  std::string types, vtypes, title, objname;
  std::vector<std::string> cnames, vnames;
  int nsc = 0, nsets = 0;

  void take(pVXmodel m) {
    ASSERT_EQ(VXgetDimensions(m, &dims[0], &dims[1], &dims[2], &dims[3], &dims[4], &dims[5],
                              &dims[6], &dims[7], &dims[8], &dims[9], &dims[10]),
              0);
    const int n = dims[0], r = dims[1];
    c.resize(n), l.resize(n), u.resize(n), b.resize(r), abeg.resize(n + 1), alen.resize(n);
    acoef.resize(dims[3]), arow.resize(dims[3]);
    types.assign(r, ' ');
    ASSERT_EQ(VXgetLPData(m, &sense, &obj_const, c.data(), b.data(), types.data(), abeg.data(),
                          alen.data(), acoef.data(), arow.data(), l.data(), u.data()),
              0);
    qr.resize(dims[4]), q1.resize(dims[4]), q2.resize(dims[4]), qcoef.resize(dims[4]);
    if (dims[4] > 0) ASSERT_EQ(VXgetQCData(m, qr.data(), q1.data(), q2.data(), qcoef.data()), 0);
    vtypes.assign(n, ' ');
    if (VXgetVarType(m, vtypes.data()) != 0) vtypes.clear();
    char t[256] = {0}, o[256] = {0}, rh[256] = {0}, rg[256] = {0}, bd[256] = {0};
    std::vector<char *> cp(r), vp(n);
    std::vector<char> cbuf(dims[9] + 1), vbuf(dims[8] + 1);
    if (VXgetNameData(m, t, o, rh, rg, bd, cp.data(), cbuf.data(), vp.data(), vbuf.data()) == 0) {
      title = t, objname = o;
      for (char *p : cp) cnames.push_back(p != nullptr ? p : "");
      for (char *p : vp) vnames.push_back(p != nullptr ? p : "");
    }
    xstart.assign(n, 0.0);
    if (VXgetVarStartPoint(m, xstart.data()) != 0) xstart.clear();
    int cnt = 0;
    pidx.assign(n, 0), pval.assign(n, 0);
    if (VXgetVarStartPointPartial(m, &cnt, pidx.data(), pval.data()) == 0)
      pidx.resize(cnt), pval.resize(cnt);
    else
      pidx.clear(), pval.clear();
    midx.assign(n, 0), mval.assign(n, 0);
    if (VXgetMIPVarStartPointPartial(m, &cnt, midx.data(), mval.data()) == 0)
      midx.resize(cnt), mval.resize(cnt);
    else
      midx.clear(), mval.clear();
    VXgetSemiContData(m, &nsc, nullptr, nullptr, nullptr);
    int nnz = 0;
    VXgetSETSData(m, &nsets, &nnz, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
};

void expect_same(const Snapshot &a, const Snapshot &b) {
  for (int k = 0; k < 11; k++) EXPECT_EQ(a.dims[k], b.dims[k]) << "dimension " << k;
  EXPECT_EQ(a.sense, b.sense);
  EXPECT_EQ(a.obj_const, b.obj_const);
  EXPECT_EQ(a.c, b.c);
  EXPECT_EQ(a.b, b.b);
  EXPECT_EQ(a.l, b.l);
  EXPECT_EQ(a.u, b.u);
  EXPECT_EQ(a.types, b.types);
  EXPECT_EQ(a.alen, b.alen);
  EXPECT_EQ(a.arow, b.arow);
  EXPECT_EQ(a.acoef, b.acoef);
  EXPECT_EQ(a.qr, b.qr);
  EXPECT_EQ(a.q1, b.q1);
  EXPECT_EQ(a.q2, b.q2);
  EXPECT_EQ(a.qcoef, b.qcoef);
  EXPECT_EQ(a.vtypes, b.vtypes);
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.objname, b.objname);
  EXPECT_EQ(a.cnames, b.cnames);
  EXPECT_EQ(a.vnames, b.vnames);
  EXPECT_EQ(a.xstart, b.xstart);
  EXPECT_EQ(a.pidx, b.pidx);
  EXPECT_EQ(a.pval, b.pval);
  EXPECT_EQ(a.midx, b.midx);
  EXPECT_EQ(a.mval, b.mval);
  EXPECT_EQ(a.nsc, b.nsc);
  EXPECT_EQ(a.nsets, b.nsets);
}

TEST_F(StoreCopy, EveryKindOfDataReadsBackIdentical) {
  pVXmodel src = rich_model();
  int rc = -1;
  pVXmodel copy = keep(VXcopyModel(src, &rc));
  ASSERT_EQ(rc, 0);
  ASSERT_NE(copy, nullptr);
  Snapshot a, b;
  a.take(src);
  b.take(copy);
  expect_same(a, b);
  EXPECT_EQ(a.dims[2], 1);  // the cone came along
  EXPECT_EQ(a.nsc, 1);
  EXPECT_EQ(a.nsets, 1);
  EXPECT_EQ(a.sense, -1);
  EXPECT_EQ(a.obj_const, 2.5);
  char kname[64] = {0};
  EXPECT_EQ(VXgetConeNamei(copy, 0, kname), 0);
  EXPECT_STREQ(kname, "k1");
}

TEST_F(StoreCopy, CopySolvesToTheSameOptimumAndKeepsItsParametersApart) {
  pVXmodel src = afiro_model();
  int rc = -1;
  pVXmodel copy = keep(VXcopyModel(src, &rc));
  ASSERT_EQ(rc, 0);
  int st = 0;
  ASSERT_EQ(VXoptimize(src, VX_METHOD_FREE, &st), 0);
  ASSERT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_EQ(VXoptimize(copy, VX_METHOD_FREE, &st), 0);
  ASSERT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  double z1 = 0, z2 = 0;
  VXgetInfo(src, VX_DINFO_POBJ, &z1);
  VXgetInfo(copy, VX_DINFO_POBJ, &z2);
  EXPECT_NEAR(z1, -464.75314286, 1e-6);
  EXPECT_NEAR(z2, z1, 1e-9);
  // A parameter changed on the copy leaves the source alone.
  int before = 0, after = 0;
  VXgetModelIntParameter(src, VX_IPARAM_LP_PRINTLEVEL, &before);
  ASSERT_EQ(VXsetModelIntParameter(copy, VX_IPARAM_LP_PRINTLEVEL, before + 3), 0);
  VXgetModelIntParameter(src, VX_IPARAM_LP_PRINTLEVEL, &after);
  EXPECT_EQ(before, after);
  double t1 = 0, t2 = 0;
  ASSERT_EQ(VXsetModelDouParameter(copy, VX_DPARAM_SOLVER_FEASTOL, 1e-5), 0);
  VXgetModelDouParameter(src, VX_DPARAM_SOLVER_FEASTOL, &t1);
  VXgetModelDouParameter(copy, VX_DPARAM_SOLVER_FEASTOL, &t2);
  EXPECT_NE(t1, t2);
  // Deleting the source leaves the copy whole.
  VXdeleteModel(&models[0]);
  Snapshot s;
  s.take(copy);
  EXPECT_EQ(s.dims[0], afiro::kCols);
  EXPECT_EQ(s.vnames[3], "X04");
}

TEST_F(StoreCopy, EmptyModelAndNullSourceGiveNoCopy) {
  pVXmodel empty = make();
  int rc = 0;
  EXPECT_EQ(VXcopyModel(empty, &rc), nullptr);
  EXPECT_EQ(rc, VXERR_ILLEGAL_NULL_POINTER);
  rc = 0;
  EXPECT_EQ(VXcopyModel(nullptr, &rc), nullptr);
  EXPECT_EQ(rc, VXERR_ILLEGAL_NULL_POINTER);
  int count = 0;
  VXgetEnvModelCount(env, &count);
  EXPECT_EQ(count, 1);  // the refused copy left no model behind
  EXPECT_EQ(VXcopyParam(nullptr, empty, 0), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXcopyParam(empty, empty, 1), 0);
}

TEST_F(StoreCopy, PermutedCopies) {
  pVXmodel src = rich_model();
  Snapshot a;
  a.take(src);
  int rows[3] = {0, 1, 2}, cols[6] = {0, 1, 2, 3, 4, 5};
  int rc = -1;
  pVXmodel same = keep(VXcopyPermutedModel(src, 0, rows, cols, &rc, nullptr));
  ASSERT_EQ(rc, 0);
  ASSERT_NE(same, nullptr);
  Snapshot b;
  b.take(same);
  EXPECT_EQ(a.c, b.c);
  EXPECT_EQ(a.arow, b.arow);
  EXPECT_EQ(a.acoef, b.acoef);
  EXPECT_EQ(a.qr, b.qr);
  EXPECT_EQ(a.q1, b.q1);
  EXPECT_EQ(a.q2, b.q2);
  EXPECT_EQ(a.qcoef, b.qcoef);
  EXPECT_EQ(a.vnames, b.vnames);
  EXPECT_EQ(a.cnames, b.cnames);
  EXPECT_EQ(a.xstart, b.xstart);

  // Columns and rows reversed.
  int rrev[3] = {2, 1, 0}, crev[6] = {5, 4, 3, 2, 1, 0};
  pVXmodel rev = keep(VXcopyPermutedModel(src, 0, rrev, crev, &rc, nullptr));
  ASSERT_EQ(rc, 0);
  Snapshot r;
  r.take(rev);
  for (int j = 0; j < 6; j++) {
    EXPECT_EQ(r.c[j], a.c[5 - j]);
    EXPECT_EQ(r.vnames[j], a.vnames[5 - j]);
    EXPECT_EQ(r.l[j], a.l[5 - j]);
    EXPECT_EQ(r.xstart[j], a.xstart[5 - j]);
  }
  for (int i = 0; i < 3; i++) EXPECT_EQ(r.b[i], a.b[2 - i]);
  EXPECT_EQ(r.types, "EGL");
  // Objective terms (0,0) and (0,1) move to (5,5) and (4,5); row 2's term
  // on (1,2) becomes row 0's term on (3,4).
  std::vector<std::vector<int>> terms;
  for (size_t k = 0; k < r.qr.size(); k++)
    terms.push_back({r.qr[k], std::min(r.q1[k], r.q2[k]), std::max(r.q1[k], r.q2[k])});
  std::sort(terms.begin(), terms.end());
  EXPECT_EQ(terms, (std::vector<std::vector<int>>{{-1, 4, 5}, {-1, 5, 5}, {0, 3, 4}}));
  // Column entries stay sorted by their new rows.
  for (int j = 0; j < 6; j++)
    for (int k = r.abeg[j] + 1; k < r.abeg[j] + r.alen[j]; k++) EXPECT_LT(r.arow[k - 1], r.arow[k]);

  int bad_row[3] = {-1, 1, 0};
  EXPECT_EQ(VXcopyPermutedModel(src, 0, bad_row, cols, &rc, nullptr), nullptr);
  EXPECT_EQ(rc, VXERR_ROW_INDEX_OUT_OF_RANGE);
  int bad_col[6] = {0, 1, 2, 3, 4, 6};
  EXPECT_EQ(VXcopyPermutedModel(src, 0, rows, bad_col, &rc, nullptr), nullptr);
  EXPECT_EQ(rc, VXERR_COL_INDEX_OUT_OF_RANGE);
}

TEST_F(StoreCopy, PresolvedModels) {
  pVXmodel src = afiro_model();
  int rc = -1;
  ASSERT_EQ(VXsetModelIntParameter(src, VX_IPARAM_LP_PRELEVEL, 0), 0);
  EXPECT_EQ(VXcreatePrepModel(src, &rc), nullptr);
  EXPECT_EQ(rc, VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXcreatePrepModel(nullptr, &rc), nullptr);
  EXPECT_EQ(rc, VXERR_ILLEGAL_NULL_POINTER);
  // Without reductions the presolved model is an unreduced copy.
  ASSERT_EQ(VXsetModelIntParameter(src, VX_IPARAM_LP_PRELEVEL, 254), 0);
  pVXmodel prep = keep(VXcreatePrepModel(src, &rc));
  ASSERT_EQ(rc, 0);
  ASSERT_NE(prep, nullptr);
  int st = 0;
  ASSERT_EQ(VXoptimize(prep, VX_METHOD_FREE, &st), 0);
  double z = 0;
  VXgetInfo(prep, VX_DINFO_POBJ, &z);
  EXPECT_NEAR(z, -464.75314286, 1e-6);
  // A model without a parent has no presolved copy.
  EXPECT_EQ(VXcopyPrepModel(src, &rc), nullptr);
  EXPECT_EQ(rc, VXERR_INFO_NOT_AVAILABLE);
}

}  // namespace
