// The engine's solver-library wrappers on small models loaded through the
// library: name packing, the counting wrappers, solution read-back, block
// structures, and the functions the library does not export yet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/solver/varno_calls.h"
#include "solver_fixture.h"

namespace {

using VarnoCalls = SolverState;

TEST_F(VarnoCalls, NameDataPacksNamesWithRunningEnds) {
  load_reference_lp();
  char v0[] = "X", v1[] = "", v2[] = "YZ";
  char *vn[] = {v0, v1, v2};
  char r0[] = "R1", r1[] = "ROW_2", r2[] = "C";
  char *rn[] = {r0, r1, r2};
  // A third variable (zero objective) so the names have lengths 1, 0 and 2.
  int err = 0;
  pVXmodel m = VXcreateModel(env, &err);
  const double c[] = {1, 0, 0}, b[] = {1, 1, 1}, a[] = {1, 1, 1};
  const int beg[] = {0, 1, 2, 3}, rows[] = {0, 1, 2};
  const double lo[] = {0, 0, 0}, up[] = {1, 1, 1};
  ASSERT_EQ(VXloadLPData(m, 3, 3, VX_MIN, 0.0, c, b, "LLL", 3, beg, nullptr, a, rows, lo, up), 0);
  int rc = VXloadNameData(m, "T", "OBJ", nullptr, nullptr, nullptr, rn, vn, nullptr);
  if (rc != 0) GTEST_SKIP() << "library refuses an empty name: " << rc;
  int64_t h = reinterpret_cast<int64_t>(m);
  char title[256] = {}, obj[256] = {}, rhs[256] = {}, rng[256] = {}, bnd[256] = {};
  char cons[256], vars[256];
  std::memset(cons, '#', sizeof cons);
  std::memset(vars, '#', sizeof vars);
  int32_t cend[3] = {}, vend[3] = {};
  ASSERT_EQ(_FVXGETNAMEDATA(&h, title, obj, rhs, rng, bnd, cend, cons, vend, vars), 0);
  // An empty variable name may be replaced by the library's default name;
  // the ends always run over the packed text without gaps.
  std::string packed_vars(vars, size_t(vend[2]));
  EXPECT_EQ(vend[0], 1);
  EXPECT_EQ(packed_vars.substr(0, 1), "X");
  EXPECT_EQ(packed_vars.substr(size_t(vend[1])), "YZ");
  EXPECT_EQ(std::string(cons, size_t(cend[2])), "R1ROW_2C");
  EXPECT_EQ(cend[0], 2);
  EXPECT_EQ(cend[1], 7);
  EXPECT_STREQ(title, "T");
  VXdeleteModel(&m);
}

TEST_F(VarnoCalls, NameDataOfAModelWithoutVariablesLeavesEndsAlone) {
  int err = 0;
  pVXmodel m = VXcreateModel(env, &err);
  int64_t h = reinterpret_cast<int64_t>(m);
  char title[64], obj[64], rhs[64], rng[64], bnd[64], cons[8], vars[8];
  int32_t cend[1] = {-7}, vend[1] = {-7};
  int rc = _FVXGETNAMEDATA(&h, title, obj, rhs, rng, bnd, cend, cons, vend, vars);
  EXPECT_TRUE(rc == 0 || rc == 9001) << rc;
  EXPECT_EQ(vend[0], -7);
  EXPECT_EQ(cend[0], -7);
  VXdeleteModel(&m);
}

TEST_F(VarnoCalls, UnexportedFunctionsAnswerNotSupported) {
  load_reference_lp();
  int32_t st = -5, i = 1;
  double out[4] = {};
  struct Case {
    const char *name;
    int rc;
  } cases[] = {
      {"VXsolveMIP", _FVXSOLVEMIP(&l->lapimod, &st)},
      {"VXsolveGOP", _FVXSOLVEGOP(&l->lapimod, &st)},
      {"VXoptimizeQP", _FVXOPTIMIZEQP(&l->lapimod, &st)},
      {"VXsolveMipBnp", _FVXSOLVEMIPBNP(&l->lapimod, &i, "x")},
      {"VXsolveSP", _FVXSOLVESP(&l->lapimod, &st)},
      {"VXgetNextBestMIPSol", _FVXGETNEXTBESTMIPSOL(&l->lapimod, &st)},
      {"VXgetMIPSlacks", _FVXGETMIPSLACKS(&l->lapimod, out)},
      {"VXgetStocInfo", _FVXGETSTOCIINFO(&l->lapimod, &i, &i, &st)},
      {"VXfindLtf", _FVXFINDLTF(&l->lapimod, &i, &i, &i, &i)},
      {"VXwriteLPFile", _FVXWRITELPFILE(&l->lapimod, "never_written.lp")},
  };
  for (const auto &c : cases) EXPECT_EQ(c.rc, VXERR_NOT_SUPPORTED) << c.name;
  EXPECT_EQ(st, -5);  // nothing was called
  EXPECT_EQ(std::fopen("never_written.lp", "r"), nullptr);
}

TEST_F(VarnoCalls, SolutionReadBackOfTheReferenceLp) {
  load_reference_lp();
  int32_t method = 0, status = 0;
  ASSERT_EQ(_FVXOPTIMIZE(&l->lapimod, &method, &status), 0);
  double x[2] = {}, obj = 0, slack[3] = {}, dual[3] = {}, rc[2] = {};
  ASSERT_EQ(_FVXGETPRIMALSOLUTION(&l->lapimod, x), 0);
  ASSERT_EQ(_FVXGETOBJECTIVE(&l->lapimod, &obj), 0);
  ASSERT_EQ(_FVXGETSLACKS(&l->lapimod, slack), 0);
  ASSERT_EQ(_FVXGETDUALSOLUTION(&l->lapimod, dual), 0);
  ASSERT_EQ(_FVXGETREDUCEDCOSTS(&l->lapimod, rc), 0);
  EXPECT_NEAR(x[0], 6.0, 1e-9);
  EXPECT_NEAR(x[1], 4.0, 1e-9);
  EXPECT_NEAR(obj, 38.0, 1e-9);
  // Rows 1 and 3 bind; row 2 has 3*6 - 4 = 14 of surplus.
  EXPECT_NEAR(std::fabs(slack[1]), 14.0, 1e-9);
  EXPECT_NEAR(slack[0], 0.0, 1e-9);
  // Duals solve y1 + y3 = 3, 2*y1 - y3 = 5: y1 = 8/3, y3 = 1/3.
  EXPECT_NEAR(dual[0], 8.0 / 3.0, 1e-9);
  EXPECT_NEAR(dual[2], 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(dual[1], 0.0, 1e-9);
  int32_t st = 0;
  ASSERT_EQ(_FVXGETSOLUTIONSTATUS(&l->lapimod, &st), 0);
  EXPECT_TRUE(st == VX_STATUS_OPTIMAL || st == VX_STATUS_BASIC_OPTIMAL) << st;
}

TEST_F(VarnoCalls, CountingWrappersOnALinearModel) {
  int err = 0;
  pVXmodel m = VXcreateModel(env, &err);
  // Objective 2x + 0y + NaN z: x and z count, y does not.
  const double c[] = {2, 0, std::nan("")}, b[] = {4}, a[] = {1, 1, 1};
  const int beg[] = {0, 1, 2, 3}, rows[] = {0, 0, 0};
  const double lo[] = {0, 0, 0}, up[] = {1, 1, 1};
  int rc = VXloadLPData(m, 1, 3, VX_MIN, 0.0, c, b, "L", 3, beg, nullptr, a, rows, lo, up);
  if (rc != 0) {
    // A library that refuses NaN coefficients: count a plain objective.
    const double c2[] = {2, 0, 1};
    ASSERT_EQ(VXloadLPData(m, 1, 3, VX_MIN, 0.0, c2, b, "L", 3, beg, nullptr, a, rows, lo, up), 0);
  }
  int64_t h = reinterpret_cast<int64_t>(m);
  int32_t count = -1;
  EXPECT_EQ(FVXGETLPOBJECTIVENZCOUNT(&h, &count), 0);
  EXPECT_EQ(count, 2);
  count = -1;
  EXPECT_EQ(_FVXGETOBJECTIVENZCOUNT(&h, &count), 0);
  EXPECT_EQ(count, 2);
  // No quadratic terms: 0 without reading any.
  count = -1;
  EXPECT_EQ(_FVXGETQCEXPRESSIONCOUNT(&h, &count), 0);
  EXPECT_EQ(count, 0);
  count = -1;
  EXPECT_EQ(_FVXGETQCVARCOUNT(&h, &count), 0);
  EXPECT_EQ(count, 0);
  count = -1;
  EXPECT_EQ(_FVXGETNLPCONSTRAINTCOUNT(&h, &count), 0);
  EXPECT_EQ(count, 0);
  count = -1;
  EXPECT_EQ(_FVXGETNLPVARCOUNT(&h, &count), 0);
  EXPECT_EQ(count, 0);
  VXdeleteModel(&m);
}

TEST_F(VarnoCalls, QuadraticCountsIncludeTheObjective) {
  int err = 0;
  pVXmodel m = VXcreateModel(env, &err);
  const double c[] = {0, 0, 0}, b[] = {4, 4}, a[] = {1, 1, 1, 1};
  const int beg[] = {0, 2, 3, 4}, rows[] = {0, 1, 0, 1};
  const double lo[] = {0, 0, 0}, up[] = {1, 1, 1};
  ASSERT_EQ(VXloadLPData(m, 2, 3, VX_MIN, 0.0, c, b, "LL", 4, beg, nullptr, a, rows, lo, up), 0);
  // x0^2 in the objective, x0*x2 in row 1.
  const int qr[] = {-1, 1}, q1[] = {0, 0}, q2[] = {0, 2};
  const double qv[] = {1, 1};
  ASSERT_EQ(VXloadQCData(m, 2, qr, q1, q2, qv), 0);
  int64_t h = reinterpret_cast<int64_t>(m);
  int32_t exprs = -1, vars = -1;
  EXPECT_EQ(_FVXGETQCEXPRESSIONCOUNT(&h, &exprs), 0);
  EXPECT_EQ(exprs, 2);
  EXPECT_EQ(_FVXGETQCVARCOUNT(&h, &vars), 0);
  EXPECT_EQ(vars, 2);
  VXdeleteModel(&m);
}

TEST_F(VarnoCalls, AllDifferentCountIsWhereTheLastSetEnds) {
  int err = 0;
  pVXmodel m = VXcreateModel(env, &err);
  std::vector<double> c(7, 0.0), lo(7, 1.0), up(7, 4.0);
  const double b[] = {100};
  std::vector<double> a(7, 1.0);
  std::vector<int> beg = {0, 1, 2, 3, 4, 5, 6, 7}, rows(7, 0);
  ASSERT_EQ(VXloadLPData(m, 1, 7, VX_MIN, 0.0, c.data(), b, "L", 7, beg.data(), nullptr, a.data(),
                         rows.data(), lo.data(), up.data()),
            0);
  const int dim[] = {3, 4}, low[] = {1, 1}, upp[] = {3, 4}, sbeg[] = {0, 3},
            vars[] = {0, 1, 2, 3, 4, 5, 6};
  int rc = VXloadALLDIFFData(m, 2, dim, low, upp, sbeg, vars);
  if (rc != 0) GTEST_SKIP() << "all-different sets not loadable here: " << rc;
  int64_t h = reinterpret_cast<int64_t>(m);
  int32_t sets = -1, members = -1;
  ASSERT_EQ(_FVXGETALLDIFFDATACOUNT(&h, &sets, &members), 0);
  EXPECT_EQ(sets, 2);
  EXPECT_EQ(members, 7);
  VXdeleteModel(&m);
}

TEST_F(VarnoCalls, BlockStructureWithoutColumnBlocks) {
  load_reference_lp();
  int32_t nblock = 1, type = 1;
  int32_t rblock[3] = {1, 1, 0};
  int32_t cblock[2] = {-1, 5};
  int rc = _FVXLOADBLOCKSTRUCTURE(&l->lapimod, &nblock, rblock, cblock, &type);
  // The column blocks are not passed: the library derives or refuses them,
  // but never reads -1 as a block number.
  if (rc == 0) {
    int32_t got = -1;
    EXPECT_EQ(_FVXGETBLOCKCOUNT(&l->lapimod, &got), 0);
    EXPECT_EQ(got, 1);
    int32_t rb[3] = {}, cb[2] = {-1, 77}, t = 0, nb = 0;
    EXPECT_EQ(_FVXGETBLOCKSTRUCTURE(&l->lapimod, &nb, rb, cb, &t), 0);
    EXPECT_EQ(cb[1], 77);  // not written: no column array was passed
  }
  EXPECT_EQ(cblock[0], -1);
}

TEST_F(VarnoCalls, EnvironmentAndModelConstructors) {
  int32_t err = -1;
  float version = 22.0f;
  int64_t e = _FVXCREATEENVPRODCODE(&err, "TESKA", &version);
  ASSERT_EQ(err, 0);
  ASSERT_NE(e, 0);
  int64_t m = _FVXCREATEMODEL(&e, &err);
  ASSERT_EQ(err, 0);
  ASSERT_NE(m, 0);
  int32_t id = VX_IPARAM_LP_ITRLMT, v = 1234, back = 0;
  EXPECT_EQ(_FVXSETMODELINTPARAMETER(&m, &id, &v), 0);
  EXPECT_EQ(_FVXGETMODELINTPARAMETER(&m, &id, &back), 0);
  EXPECT_EQ(back, 1234);
  const double c[] = {1}, b[] = {1}, a[] = {1}, lo[] = {0}, up[] = {1};
  const int beg[] = {0, 1}, rows[] = {0};
  ASSERT_EQ(VXloadLPData(reinterpret_cast<pVXmodel>(m), 1, 1, VX_MIN, 0.0, c, b, "L", 1, beg,
                         nullptr, a, rows, lo, up),
            0);
  int64_t copy = _FVXCOPYMODEL(&m, &err);
  EXPECT_EQ(err, 0);
  if (copy != 0) {
    back = 0;
    EXPECT_EQ(_FVXGETMODELINTPARAMETER(&copy, &id, &back), 0);
    EXPECT_EQ(back, 1234);
    _FVXDELETEMODEL(&copy);
    EXPECT_EQ(copy, 0);
  }
  _FVXDELETEMODEL(&m);
  EXPECT_EQ(_FVXDELETEENV(&e), 0);
  EXPECT_EQ(e, 0);
}

TEST_F(VarnoCalls, SolverLogWriteWithoutStreamWritesNothing) {
  int64_t none = 0;
  EXPECT_EQ(_FVXWRITETOSOLVERLOG(&none, "text\n"), 0);
  FILE *f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  int64_t fp = reinterpret_cast<int64_t>(f);
  EXPECT_GE(_FVXWRITETOSOLVERLOG(&fp, "line one\n"), 0);
  std::rewind(f);
  char buf[32] = {};
  ASSERT_NE(std::fgets(buf, sizeof buf, f), nullptr);
  EXPECT_STREQ(buf, "line one\n");
  std::fclose(f);
}

}  // namespace
