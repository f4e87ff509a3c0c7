// Crash start basis of the primal simplex on small work records: bound
// flips, empty columns, singletons into equality rows and the triangular
// pass; cold primal solves that start from it, and the log lines of a
// cold pass at the record's print level.
#include <cmath>
#include <string>
#include <vector>

#include "clib/base/timer.h"
#include "clib/simplex/primal_crash.h"
#include "clib/simplex/primal_simplex.h"
#include "spx_fixture.h"

namespace {

const double kInf = 1e30;

class PrimalCrash : public SpxFixture {
 protected:
  // Identity basis: logicals basic in their rows, columns at their lower
  // bound (-3 free, -4 fixed).
  void Identity() {
    glp_t *g = glp_;
    const double inf = g->bndinf > 0 ? g->bndinf : kInf;
    for (int j = 0; j < g->n; j++) {
      const bool fl = g->clb[j] > -inf, fu = g->cub[j] < inf;
      g->cbas[j] = fl && fu && g->clb[j] == g->cub[j] ? -4 : fl ? -1 : fu ? -2 : -3;
    }
    for (int i = 0; i < g->m; i++) {
      g->cbas[g->n + i] = i;
      g->rbas[i] = g->n + i;
      g->rhsf[i] = 'N';
    }
    g->nobasis = 1;
  }
};

TEST_F(PrimalCrash, BoundFlipsAndEmptyColumns) {
  // Row 0: x0 + x1 <= 10 with x0 in [0, 2] (cost -1), x1 in [0, 3] (cost 0):
  // both moves keep the logical inside its bounds; only the negative cost
  // moves. Row 1: x2 >= 4 with x2 in [0, 5] and cost 1: at its upper bound
  // the row holds, so it moves despite its cost. x3 has no entries, bounds
  // [0, 1] and cost -2: it moves, and x4 (empty, cost 0) stays.
  Load(2, 5, 1, {-1, 0, 1, -2, 0}, {10, 4}, "LG", {0, 1, 2, 3, 3, 3}, {1, 1, 1}, {0, 0, 1},
       {0, 0, 0, 0, 0}, {2, 3, 5, 1, 1});
  ASSERT_NE(Build(), nullptr);
  ASSERT_EQ(glp_->n, 5);
  Identity();
  ASSERT_EQ(pcrashbas(glp_), 0);
  EXPECT_EQ(glp_->cbas[0], -2);
  EXPECT_EQ(glp_->cbas[1], -1);
  EXPECT_EQ(glp_->cbas[2], -2);
  EXPECT_EQ(glp_->cbas[3], -2);
  EXPECT_EQ(glp_->cbas[4], -1);
  // No column entered: the identity stays, and so does the flag.
  EXPECT_EQ(glp_->nobasis, 1);
  for (int i = 0; i < 2; i++) EXPECT_EQ(glp_->rbas[i], 5 + i);
}

TEST_F(PrimalCrash, SingletonsEnterEqualityRows) {
  // Row 0: x0 = 3 with x0 free: enters in the first pass, position marked
  // 'F'. Row 1: -x1 = 2 with x1 >= 0: the entry has the wrong sign for the
  // first pass; the second takes it without a mark. Row 2 is 'L': its
  // singleton x2 stays out.
  Load(3, 3, 1, {1, 1, 1}, {3, 2, 5}, "EEL", {0, 1, 2, 3}, {1, -1, 1}, {0, 1, 2},
       {-kInf, 0, 0}, {kInf, kInf, kInf});
  ASSERT_NE(Build(), nullptr);
  Identity();
  ASSERT_EQ(pcrashbas(glp_), 0);
  EXPECT_EQ(glp_->cbas[0], 0);
  EXPECT_EQ(glp_->rbas[0], 0);
  EXPECT_EQ(glp_->rhsf[0], 'F');
  EXPECT_EQ(glp_->cbas[1], 1);
  EXPECT_EQ(glp_->rbas[1], 1);
  EXPECT_EQ(glp_->rhsf[1], 'N');
  EXPECT_EQ(glp_->cbas[3 + 0], -4);  // logicals of the equality rows leave fixed
  EXPECT_EQ(glp_->cbas[3 + 1], -4);
  EXPECT_LT(glp_->cbas[2], 0);
  EXPECT_EQ(glp_->rbas[2], 3 + 2);
  EXPECT_EQ(glp_->nobasis, 0);
}

TEST_F(PrimalCrash, TriangularPassTriesHigherIndexFirst) {
  // Two equality rows, two columns over both rows: x1 (the higher index) is
  // tried first and enters in the row of its larger entry; both rows close
  // and x0 stays out.
  Load(2, 2, 1, {1, 1}, {4, 6}, "EE", {0, 2, 4}, {1, 1, 1, 3}, {0, 1, 0, 1}, {0, 0},
       {kInf, kInf});
  ASSERT_NE(Build(), nullptr);
  Identity();
  ASSERT_EQ(pcrashbas(glp_), 0);
  EXPECT_EQ(glp_->cbas[1], 1);
  EXPECT_EQ(glp_->rbas[1], 1);
  EXPECT_LT(glp_->cbas[0], 0);
  EXPECT_EQ(glp_->rbas[0], 2 + 0);
  EXPECT_EQ(glp_->cbas[2 + 1], -4);
  EXPECT_EQ(glp_->nobasis, 0);
}

TEST_F(PrimalCrash, ColdPrimalSolvesFromTheCrashBasis) {
  // Models with equality rows, where the crash puts columns into the start
  // basis: the primal reaches the reference optimum.
  struct Ref {
    const char *file;
    double obj;
  };
  const Ref refs[] = {{"afiro.mps", -464.75314286}, {"sctest.mps", 5.75},
                      {"israel.mps", -896644.82186}};
  for (const Ref &r : refs) {
    SCOPED_TRACE(r.file);
    VXdeleteModel(&model_);
    int err = 0;
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr);
    ASSERT_TRUE(ReadMps(r.file));
    int status = -1;
    ASSERT_EQ(VXoptimize(model_, VX_METHOD_PSIMPLEX, &status), 0);
    ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    double obj = 0;
    ASSERT_EQ(VXgetObjective(model_, &obj), 0);
    EXPECT_NEAR(obj, r.obj, 1e-6 * (1 + std::abs(r.obj)));
  }
}

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

TEST_F(PrimalCrash, EntryAndCrashLogLines) {
  // One equality row and an empty column with negative cost.
  Load(1, 2, 1, {1, -1}, {3}, "E", {0, 1, 1}, {1}, {0}, {0, 0}, {kInf, 2});
  std::vector<std::string> lines;
  ASSERT_EQ(VXsetModelLogfunc(model_, collect, &lines), 0);
  for (int level : {1, 3}) {
    SCOPED_TRACE(level);
    lines.clear();
    ASSERT_NE(Build(), nullptr);
    glp_->prtfg = level;
    glp_->nobasis = 1;
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    ASSERT_EQ(vxi_primal_simplex(glp_, &ctl), 0);
    EXPECT_EQ(glp_->xstat, XSTAT_OPT);
    std::string all;
    for (const std::string &l : lines) all += l;
    EXPECT_NE(all.find("\nCrashing an initial primal basis.. ok."), std::string::npos) << all;
    EXPECT_NE(all.find("\nWARNING: 1 columns are empty (djmx:-1) *an xray may exist*."),
              std::string::npos)
        << all;
    const std::string entry = "\nEntering primal simplex. (LP=";
    const size_t at = all.find(entry);
    ASSERT_NE(at, std::string::npos) << all;
    const std::string rest = all.substr(at + entry.size());
    if (level == 3) {
      EXPECT_EQ(rest.rfind("0, m=1, n=2, ", 0), 0u) << rest;
      EXPECT_NE(rest.find("time:-99, tlim:-99, "), std::string::npos) << rest;
    } else {
      EXPECT_NE(rest.find(", m=1, n=2, "), std::string::npos) << rest;
    }
  }
}

TEST_F(PrimalCrash, NullRecord) {
  EXPECT_EQ(pcrashbas(nullptr), 2);
}

}  // namespace
