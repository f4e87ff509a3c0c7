// Shared fixture of the simplex service tests: an environment and a model
// loaded from arrays or from a test model file, and a work record built
// from the model's arrays.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/lpini.h"
#include "varno.h"

class SpxFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnvProdCodeMask(&err, 0x80000);
    ASSERT_NE(env_, nullptr) << err;
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr) << err;
  }
  void TearDown() override {
    freeglp(glp_);
    glp_ = nullptr;
    if (model_) VXdeleteModel(&model_);
    if (env_) VXdeleteEnv(&env_);
  }

  // Loads a model given column-wise with full column starts.
  void Load(int m, int n, int sense, const std::vector<double> &c, const std::vector<double> &b,
            const std::string &types, const std::vector<int> &beg, const std::vector<double> &a,
            const std::vector<int> &rows, const std::vector<double> &l,
            const std::vector<double> &u, double c0 = 0.0) {
    int rc = VXloadLPData(model_, m, n, sense, c0, c.data(), b.data(), types.c_str(),
                          static_cast<int>(a.size()), beg.data(), nullptr, a.data(), rows.data(),
                          l.data(), u.data());
    ASSERT_EQ(rc, 0);
  }

  // Reads a test model file.
  bool ReadMps(const char *name) {
    std::string path = std::string(VARNO_TEST_DATA) + "/lp/" + name;
    return VXreadMPSFile(model_, path.c_str(), 0) == 0;
  }

  // Builds the work record from the model's arrays.
  glp_t *Build(int *err_out = nullptr) {
    VXmodel *m = model_;
    std::vector<int> len(m->n_vars);
    for (int j = 0; j < m->n_vars; j++)
      len[j] = m->a_len ? m->a_len[j] : m->a_beg[j + 1] - m->a_beg[j];
    int err = 0;
    freeglp(glp_);
    glp_ = lpini(m, m->obj_sense, m->n_cons, m->n_vars, m->obj_coef, m->a_beg, m->obj_const,
                 len.data(), m->a_row, m->a_coef, m->rhs, m->lower, m->upper, m->con_type, &err);
    if (err_out) *err_out = err;
    return glp_;
  }

  pVXenv env_ = nullptr;
  pVXmodel model_ = nullptr;
  glp_t *glp_ = nullptr;
};
