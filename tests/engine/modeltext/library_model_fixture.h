// A printing engine state whose solver model is a library model loaded
// through varno.h; the generated-model tables are set so that variables and
// rows get the generated names _C01, _C02 ... and _R01, _R02 ...
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../errors/errors_fixture.h"
#include "engine/symtab/table_access.h"
#include "varno.h"

class LibraryModel : public PrintingHeap {
 protected:
  pVXenv env = nullptr;
  pVXmodel model = nullptr;

  void SetUp() override {
    PrintingHeap::SetUp();
    int err = 0;
    env = VXcreateEnv(&err);
    ASSERT_NE(env, nullptr);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
    l->lapimod = reinterpret_cast<int64_t>(model);
    l->nstages = -1;
    l->nfc = 4;
    l->nfr = 4;
  }
  void TearDown() override {
    l->lapimod = 0;
    if (model != nullptr) VXdeleteModel(&model);
    if (env != nullptr) VXdeleteEnv(&env);
  }

  // Loads an LP given by dense rows (one per constraint) and shapes the
  // generated-model counts after it: an objective row, no fixed variables,
  // every name generated.
  void load(int sense, double constant, const std::vector<double> &c,
            const std::vector<std::vector<double>> &rows, const std::string &types,
            const std::vector<double> &rhs, std::vector<double> lo = {},
            std::vector<double> up = {}) {
    const int nv = int(c.size()), nc = int(rows.size());
    std::vector<int> beg{0}, idx;
    std::vector<double> val;
    for (int j = 0; j < nv; ++j) {
      for (int i = 0; i < nc; ++i)
        if (rows[size_t(i)][size_t(j)] != 0.0) {
          idx.push_back(i);
          val.push_back(rows[size_t(i)][size_t(j)]);
        }
      beg.push_back(int(idx.size()));
    }
    if (lo.empty()) lo.assign(size_t(nv), 0.0);
    if (up.empty()) up.assign(size_t(nv), 1e30);
    ASSERT_EQ(VXloadLPData(model, nc, nv, sense, constant, c.data(), rhs.data(), types.c_str(),
                           int(val.size()), beg.data(), nullptr, val.data(), idx.data(), lo.data(),
                           up.data()),
              0);
    l->n = nv;
    l->m = nc + 1;
    l->nobj = 1;
    l->nfix = 0;
    l->numcon = 0;
    l->nvar = 0;
    l->nxplct = 0;
  }
};
