// Small hand-written LPs for the tests around a solve: an environment and a
// model, loading from a dense row-major matrix, and checks of rays.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "varno.h"

class HandLpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    if (md_ != nullptr) VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }

  static int load_into(pVXmodel md, int sense, const std::vector<double> &c,
                       const std::vector<double> &b, const std::string &types,
                       const std::vector<double> &a, const std::vector<double> &l,
                       const std::vector<double> &u) {
    const int m = static_cast<int>(b.size()), n = static_cast<int>(c.size());
    std::vector<int> beg(n + 1, 0), row;
    std::vector<double> val;
    for (int j = 0; j < n; j++) {
      beg[j] = static_cast<int>(row.size());
      for (int i = 0; i < m; i++)
        if (a[i * n + j] != 0.0) row.push_back(i), val.push_back(a[i * n + j]);
    }
    beg[n] = static_cast<int>(row.size());
    return VXloadLPData(md, m, n, sense, 0.0, const_cast<double *>(c.data()),
                        const_cast<double *>(b.data()), const_cast<char *>(types.c_str()),
                        beg[n], beg.data(), nullptr, val.data(), row.data(),
                        const_cast<double *>(l.data()), const_cast<double *>(u.data()));
  }

  int load(int sense, const std::vector<double> &c, const std::vector<double> &b,
           const std::string &types, const std::vector<double> &a, const std::vector<double> &l,
           const std::vector<double> &u) {
    a_ = a, b_ = b, c_ = c, l_ = l, u_ = u, types_ = types, sense_ = sense;
    return load_into(md_, sense, c, b, types, a, l, u);
  }

  int solve(int method = VX_METHOD_FREE) {
    int st = -1;
    int rc = VXoptimize(md_, method, &st);
    return rc != 0 ? -rc : st;
  }

  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  std::vector<double> a_, b_, c_, l_, u_;
  std::string types_;
  int sense_ = 1;
};
