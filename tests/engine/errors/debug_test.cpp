// DEBUG on models loaded in the solver library: the status check with its
// quiet solve, the refusals (feasible, stochastic, failed queries), the
// search through the engine's wrappers, and the report of a found set in
// both forms, from hand-made sets over named engine variables and rows.
#include "engine/errors/debug.h"

#include <algorithm>
#include <cmath>

#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"
#include "errors_fixture.h"
#include "varno.h"

namespace {

using Lines = std::vector<std::string>;
using namespace tka_tab;

// A small LP in the solver library: three columns X, B, Y and up to two
// rows, as the generator would have loaded it.
struct SolverModel {
  pVXenv env = nullptr;
  pVXmodel model = nullptr;

  // One row: "feasible" min x + b + y with x + b + y <= 10; "infeasible"
  // x + b + y >= 20 under x <= 5, b <= 1, y <= 3; "unbounded" max x + b + y
  // with x + b - y <= 1 and x, y without upper bounds.
  void load(const std::string &kind) {
    int err = 0;
    env = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    model = VXcreateModel(env, &err);
    ASSERT_EQ(err, 0);
    double lb[] = {0, 0, -3}, ub[] = {5, 1, 3};
    double cost[] = {1, 1, 1};
    int beg[] = {0, 1, 2, 3};
    int rowx[] = {0, 0, 0};
    double val[] = {1, 1, 1};
    double rhs[] = {10};
    char type[] = {'L'};
    int sense = VX_MIN;
    if (kind == "infeasible") {
      rhs[0] = 20;
      type[0] = 'G';
    } else if (kind == "unbounded") {
      sense = VX_MAX;
      ub[0] = ub[2] = 1e30;
      val[2] = -1;
      rhs[0] = 1;
    }
    ASSERT_EQ(VXloadLPData(model, 1, 3, sense, 0.0, cost, rhs, type, 3, beg, nullptr, val, rowx, lb, ub), 0);
  }
  void solve() {
    int status = 0;
    ASSERT_EQ(VXoptimize(model, VX_METHOD_FREE, &status), 0);
  }
  void reset() {
    if (model != nullptr) VXdeleteModel(&model);
    if (env != nullptr) VXdeleteEnv(&env);
  }
  ~SolverModel() { reset(); }
};

class Debug : public PrintingHeap {
 protected:
  SolverModel solver;

  void SetUp() override {
    PrintingHeap::SetUp();
    // Engine variables X, B and Y( 1, 2); B is binary, X a general integer.
    for (const char *n : {"X", "B", "Y( 1, 2)"}) {
      int32_t len = int32_t(std::strlen(n)), e = 0;
      add_name_hash_(h, l, &l->kvname, &l->nsclr, &l->mxsclr, n, &len, &l->ihshsclr, &l->mxhshsclr, &e);
      ASSERT_EQ(e, 0);
    }
    l->nvar = l->nsclr;
    ASSERT_EQ(resize(h, l, kInt, &l->isinte, 3), 0);
    ASSERT_EQ(resize(h, l, kDouble, &l->gslb, 3), 0);
    ASSERT_EQ(resize(h, l, kDouble, &l->gsub, 3), 0);
    const int32_t integer[] = {1, 1, 0};
    const double lo[] = {0, 0, -3}, up[] = {5, 1, 3};
    for (int32_t k = 1; k <= 3; ++k) {
      iput(h, l, l->isinte, k, integer[k - 1]);
      dput(h, l, l->gslb, k, lo[k - 1]);
      dput(h, l, l->gsub, k, up[k - 1]);
    }
    // Order tables: solver column j is engine variable j + 1; solver row i
    // is engine row i + 1, named by the generated-name rule (_R001...).
    ASSERT_EQ(resize(h, l, kInt, &l->nvord, 3), 0);
    ASSERT_EQ(resize(h, l, kInt, &l->nrord, 3), 0);
    for (int32_t k = 1; k <= 3; ++k) {
      iput(h, l, l->nvord, k, k);
      iput(h, l, l->nrord, k, k);
    }
    l->numcon = 0;
    l->nfr = 5;
    l->m = 1;
    l->n = 3;
    l->ntxtln = 4;
  }

  void use(const std::string &kind) {
    solver.load(kind);
    l->lapienv = reinterpret_cast<int64_t>(solver.env);
    l->lapimod = reinterpret_cast<int64_t>(solver.model);
  }
  void TearDown() override {
    l->lapimod = l->lapienv = 0;  // the solver model is the test's
  }

  Lines generated(bool at = false) {
    logical32 latdebug = at ? TKA_TRUE : TKA_FALSE;
    tka_debug_generated(h, l, &latdebug);
    return printed();
  }

  // A hand-made set over the three columns and three rows.
  tka_debug_set make_set(bool iis, const std::vector<int32_t> &rows, int32_t nsufrows,
                         const std::vector<int32_t> &cols, const std::vector<int32_t> &bounds, int32_t nsufcols) {
    tka_debug_set s;
    s.iis = iis;
    s.nvars = 3;
    s.ncons = 3;
    s.niisrows = int32_t(rows.size());
    s.nsufrows = nsufrows;
    s.niiscols = int32_t(cols.size());
    s.nsufcols = nsufcols;
    EXPECT_EQ(resize(h, l, kInt, &s.rows, 3), 0);
    EXPECT_EQ(resize(h, l, kInt, &s.cols, 3), 0);
    EXPECT_EQ(resize(h, l, kInt, &s.bounds, 3), 0);
    for (size_t i = 0; i < rows.size(); ++i) iput(h, l, s.rows, int32_t(i) + 1, rows[i]);
    for (size_t i = 0; i < cols.size(); ++i) {
      iput(h, l, s.cols, int32_t(i) + 1, cols[i]);
      iput(h, l, s.bounds, int32_t(i) + 1, i < bounds.size() ? bounds[i] : 0);
    }
    return s;
  }
  Lines report(tka_debug_set s) {
    logical32 latdebug = TKA_FALSE;
    tka_debug_report(h, l, &latdebug, &s);
    tka_debug_release(l, &s);
    return printed();
  }
};

Lines api_error(int code, const char *routine, const char *text) {
  char num[16];
  std::snprintf(num, sizeof num, "%12d", code);
  return {" ", " [Error Code:  191]", " ", std::string("  The VARNO API returned the following error code:") + num,
          std::string("  VARNO API routine: ") + routine, std::string("  ") + text, " "};
}

const Lines kNotDebuggable = {" ", " [Error Code:  123]", " ",
                              "  Models must be either infeasible or unbounded to be debugged.", " "};

TEST_F(Debug, WithoutModelTextOnlyErrorFiveAndEverySettingBack) {
  l->ntxtln = 0;
  l->ipmregen = 1;
  l->iplnrise = 2;
  l->ipsubout = 3;
  l->ipterseo = 1;
  l->ipdbglvl = 9;
  l->lpersistsolverlog = TKA_FALSE;
  logical32 at = TKA_FALSE;
  int32_t nsub = 0;
  dodebug_(h, l, &at, &nsub, nullptr);
  Lines expected = {" ", " [Error Code:    5]", " ", "  There is no current model.", " "};
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(l->nlasterrcode, 5);
  EXPECT_EQ(l->ipmregen, 1);
  EXPECT_EQ(l->iplnrise, 2);
  EXPECT_EQ(l->ipsubout, 3);
  EXPECT_EQ(l->ipterseo, 1);
  EXPECT_EQ(l->ipdbglvl, 9);
  EXPECT_EQ(l->lpersistsolverlog, TKA_FALSE);
}

TEST_F(Debug, SettingsReadTheSameAfterAnyGeneration) {
  for (bool at : {false, true}) {
    l->ipmregen = 0;
    l->iplnrise = 3;
    l->ipsubout = 1;
    l->ipterseo = 0;
    l->ipdbglvl = 2;
    logical32 latdebug = at ? TKA_TRUE : TKA_FALSE;
    int32_t nsub = 0;
    dodebug_(h, l, &latdebug, &nsub, nullptr);
    printed();
    EXPECT_EQ(l->ipmregen, 0);
    EXPECT_EQ(l->iplnrise, 3);
    EXPECT_EQ(l->ipsubout, 1);
    EXPECT_EQ(l->ipterseo, 0);
    EXPECT_EQ(l->ipdbglvl, 2);
  }
}

TEST_F(Debug, AFeasibleModelIsSolvedQuietlyAndRefused) {
  use("feasible");
  EXPECT_EQ(generated(), kNotDebuggable);
  EXPECT_EQ(l->nfeasg, 5);  // solved by the quiet solve; no objective row, so feasible
  EXPECT_EQ(l->ipterseo, 0);
  EXPECT_EQ(l->ipreduce, 2);
}

TEST_F(Debug, AModelWithoutRowsAndVariablesIsRefused) {
  l->m = l->n = 0;
  EXPECT_EQ(generated(), kNotDebuggable);
  EXPECT_EQ(l->nfeasg, 5);
}

TEST_F(Debug, InfeasibleAndUnboundedModelsReachTheSearch) {
  // The library does not export its finders yet: the search ends with the
  // library's "not supported" code, named after the finder.
  use("infeasible");
  Lines expected = {"  Debugging ..."};
  Lines tail = api_error(2029, "VXfindIIS",
                         "Specified feature is not yet supported or not compatible with the model type.");
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(generated(), expected);
  EXPECT_EQ(l->nsolverclass, 5);
  EXPECT_EQ(l->nfeasg, 3);
  EXPECT_EQ(l->nstatus[16], 0);
  solver.reset();
  use("unbounded");
  expected = {"  Debugging ..."};
  tail = api_error(2029, "VXfindIUS", "Specified feature is not yet supported or not compatible with the model type.");
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(generated(), expected);
  EXPECT_EQ(l->nfeasg, 4);
}

TEST_F(Debug, AKnownInfeasibleStatusSkipsTheQuietSolve) {
  // An interrupt recorded before DEBUG would be reported after a quiet
  // solve; a model already known to be infeasible goes straight on.
  use("infeasible");
  solver.solve();
  l->ninterrupt = 2;
  Lines lines = generated(true);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "  Debugging ...");
  EXPECT_EQ(lines[2], " [Error Code:  191]");

  l->ninterrupt = 2;
  Lines expected = {" ", " [Error Code:   90]", " ", "  The solver time limit was exceeded.", " "};
  solver.reset();
  use("infeasible");  // not solved: the quiet solve runs
  l->ninterrmess = 0;
  EXPECT_EQ(generated(), expected);
}

TEST_F(Debug, StochasticModelsAndFailedStatusQueriesAreRefused) {
  use("infeasible");
  l->nstages = 1;
  Lines expected = {" ",
                    " [Error Code:  354]",
                    " ",
                    "  Debugging currently not supported for stochastic models.",
                    "  As an alternative, you may generate the deterministic",
                    "  equivalent model and debug it instead.",
                    " "};
  EXPECT_EQ(generated(), expected);
  l->nstages = -1;
  // No solver model behind a generated one: the status query fails.
  l->lapimod = 0;
  EXPECT_EQ(generated(), api_error(2010, "VXgetInfoI", "Illegal NULL pointer as argument."));
}

TEST_F(Debug, RowsOfAnInfeasibleSetByName) {
  use("infeasible");
  l->ipterseo = 1;
  Lines expected = {" ",
                    "  Constraints and bounds that cause an infeasibility:",
                    " ",
                    " ",
                    "  Necessary Rows:",
                    "  (If none of the necessary and sufficient rows are dropped,",
                    "   then the model remains infeasible.)",
                    "   _R001",
                    "   _R003",
                    " "};
  EXPECT_EQ(report(make_set(true, {0, 2}, 0, {}, {}, 0)), expected);
  // With integer variables and a sufficient row.
  l->nint = 2;
  expected = {" ",
              "  Constraints and bounds that cause an infeasibility:",
              " ",
              " ",
              "  Sufficient Rows:",
              "  (Dropping any sufficient row will make the model feasible.)",
              "   _R002",
              " ",
              "  Necessary Rows:",
              "  (If none of the necessary and sufficient rows, or integrality",
              "   requirements are dropped, then the model remains infeasible.)",
              "   _R001",
              " "};
  EXPECT_EQ(report(make_set(true, {1, 0}, 1, {}, {}, 0)), expected);
}

TEST_F(Debug, BoundsOfAnInfeasibleSetAsStatements) {
  use("infeasible");
  // B at its upper bound 1 (binary), X at its upper bound 5 (general
  // integer), Y at its lower bound -3.
  l->ipterseo = 1;
  Lines expected = {" ",
                    " ",
                    "  Sufficient Variable Bounds:",
                    "  (Dropping any sufficient bound will make the model feasible.)",
                    "   @BIN( B);",
                    " ",
                    "  Necessary Variable Bounds:",
                    "  (If none of the necessary and sufficient bounds are dropped,",
                    "   then the model remains infeasible.)",
                    "   X <=  5;",
                    "   Y( 1, 2) >= -3;",
                    " "};
  EXPECT_EQ(report(make_set(true, {}, 0, {1, 0, 2}, {0, 0, -1}, 1)), expected);
  // TERSEO 0: the headings as model comments, names as identifiers.
  l->ipterseo = 0;
  expected = {" ",
              " ",
              "  !Sufficient Variable Bounds:",
              "  (Dropping any sufficient bound will make the model feasible.);",
              "   @BIN( B);",
              " ",
              "  !Necessary Variable Bounds:",
              "  (If none of the necessary and sufficient bounds are dropped,",
              "   then the model remains infeasible.);",
              "   X <=  5;",
              "   Y_1_2 >= -3;",
              " "};
  EXPECT_EQ(report(make_set(true, {}, 0, {1, 0, 2}, {0, 0, -1}, 1)), expected);
  // The lower bound 0 of the binary also prints as @BIN(; a positive
  // lower bound has a blank for its sign.
  l->ipterseo = 1;
  expected = {" ", " ", "  Necessary Variable Bounds:",
              "  (If none of the necessary and sufficient bounds are dropped,",
              "   then the model remains infeasible.)", "   @BIN( B);", "   Y( 1, 2) <=  3;", " "};
  EXPECT_EQ(report(make_set(true, {}, 0, {1, 2}, {-1, 0}, 0)), expected);
}

TEST_F(Debug, VariablesOfAnUnboundedSet) {
  use("unbounded");
  for (int32_t terseo : {0, 1}) {
    l->ipterseo = terseo;
    Lines expected = {" ",
                      "  Variables that cause unboundedness:",
                      " ",
                      " ",
                      "  Sufficient Variables:",
                      "  (Dropping any sufficient variable will make the model bounded.)",
                      "   X",
                      " ",
                      "  Necessary Variables:",
                      "  (If none of the necessary and sufficient variables are dropped,",
                      "   then the model remains unbounded.)",
                      "   Y( 1, 2)",
                      " "};
    EXPECT_EQ(report(make_set(false, {}, 0, {0, 2}, {}, 1)), expected) << terseo;
  }
}

TEST_F(Debug, ASearchStoppedEarlyReportsWhatItFound) {
  use("infeasible");
  l->ipterseo = 1;
  Lines stopped = {" ", " [Error Code:  233]", " ", "  The debugging process was interrupted. Results are incomplete.",
                   " "};
  Lines feasible = {" ", " [Error Code:  263]", " ", "  Model was found to be feasible and cannot be debugged.", " "};
  // Interrupted by the host with nothing found: no 263.
  tka_debug_set s = make_set(true, {}, 0, {}, {}, 0);
  s.code = 2023;
  l->nstatus[6] = 1;
  Lines expected = {" "};
  expected.insert(expected.end(), stopped.begin(), stopped.end());
  EXPECT_EQ(report(s), expected);
  // The iteration limit with nothing found: 233, then 263.
  s = make_set(false, {}, 0, {}, {}, 0);
  s.code = 2016;
  l->nstatus[6] = 0;
  l->ninterrupt = 0;
  expected.insert(expected.end(), feasible.begin(), feasible.end());
  EXPECT_EQ(report(s), expected);
  EXPECT_EQ(l->ninterrupt, 3);
  // A partial set still prints after the message.
  s = make_set(true, {2}, 0, {}, {}, 0);
  s.code = 2017;
  Lines lines = report(s);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "  Constraints and bounds that cause an infeasibility:");
  EXPECT_EQ(lines[4], " [Error Code:  233]");
  EXPECT_EQ(lines[lines.size() - 2], "   _R003");
}

TEST_F(Debug, CountsBeyondTheModelAreNotTrusted) {
  use("infeasible");
  l->ipterseo = 1;
  tka_debug_set s = make_set(true, {0, 1, 2}, 0, {}, {}, 0);
  s.niisrows = 1000;  // more rows than the model has
  s.nsufrows = -4;
  Lines lines = report(s);
  for (const char *row : {"   _R001", "   _R002", "   _R003"}) EXPECT_EQ(std::count(lines.begin(), lines.end(), row), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Necessary Rows:"), 1);
  EXPECT_EQ(lines.size(), 11u);
}

}  // namespace
