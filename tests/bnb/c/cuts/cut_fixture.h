// A loaded LP with an empty cut pool: max x + y with x + y <= 1.5 and
// x, y in [0, 1] (optimum 1.5), plus helpers to add cuts and solve.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bnb/c/cutpool.h"
#include "clib/base/model.h"
#include "varno.h"

struct CutFixture {
  pVXenv env = nullptr;
  pVXmodel m = nullptr;
  CutFixture() {
    int err = 0;
    env = VXcreateEnv(&err);
    m = VXcreateModel(env, &err);
    const double c[] = {1, 1}, b[] = {1.5}, l[] = {0, 0}, u[] = {1, 1};
    const int beg[] = {0, 1, 2}, row[] = {0, 0};
    const double val[] = {1, 1};
    EXPECT_EQ(VXloadLPData(m, 1, 2, VX_MAX, 0, c, b, "L", 2, beg, nullptr, val, row, l, u), 0);
  }
  ~CutFixture() {
    VXdeleteModel(&m);
    VXdeleteEnv(&env);
  }
  // One cut per entry: coefficients over x, y, type and rhs.
  int Add(const std::vector<std::vector<double>> &coefs, const std::string &types,
          const std::vector<double> &rhs, const char *active = nullptr, int hint = 100,
          double drop = 0, int keep_all = 0) {
    std::vector<int> beg = {0}, ind;
    std::vector<double> val;
    for (const auto &c : coefs) {
      for (int j = 0; j < static_cast<int>(c.size()); j++) ind.push_back(j), val.push_back(c[j]);
      beg.push_back(static_cast<int>(ind.size()));
    }
    return VXaddCuts(m, static_cast<int>(coefs.size()), active, types.data(), beg.data(),
                     val.data(), drop, ind.data(), rhs.data(), keep_all, hint);
  }
  double Solve() {
    int status = 0;
    EXPECT_EQ(VXoptimize(m, VX_METHOD_FREE, &status), 0);
    double obj = 0;
    EXPECT_EQ(VXgetInfo(m, VX_DINFO_POBJ, &obj), 0);
    return obj;
  }
  cutpool_t *pool() const { return m->cutpool; }
};
