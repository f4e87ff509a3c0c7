// A loaded LP with an empty cut pool: max the sum of n columns in [0, 1]
// with the sum <= 1.5 (for x, y: optimum 1.5), plus helpers to add cuts
// and solve.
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
  explicit CutFixture(int n = 2) {
    int err = 0;
    env = VXcreateEnv(&err);
    m = VXcreateModel(env, &err);
    std::vector<double> c(n, 1.0), l(n, 0.0), u(n, 1.0), val(n, 1.0);
    std::vector<int> beg(n + 1), row(n, 0);
    for (int j = 0; j <= n; j++) beg[j] = j;
    const double b[] = {1.5};
    EXPECT_EQ(VXloadLPData(m, 1, n, VX_MAX, 0, c.data(), b, "L", n, beg.data(), nullptr,
                           val.data(), row.data(), l.data(), u.data()),
              0);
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
  // One cut over explicit columns.
  int AddSparse(const std::vector<int> &ind, const std::vector<double> &val, char type,
                double rhs, int keep_all = 1) {
    const int beg[] = {0, static_cast<int>(ind.size())};
    return VXaddCuts(m, 1, nullptr, &type, beg, val.data(), 0, ind.data(), &rhs, keep_all, 100);
  }
  std::vector<int> Cols(int cut) const {
    const lmat_t *R = m->cutpool->rows;
    return std::vector<int>(R->subs + R->adjlist[cut], R->subs + R->adjlist[cut + 1]);
  }
  std::vector<double> Vals(int cut) const {
    const lmat_t *R = m->cutpool->rows;
    return std::vector<double>(R->vals + R->adjlist[cut], R->vals + R->adjlist[cut + 1]);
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
