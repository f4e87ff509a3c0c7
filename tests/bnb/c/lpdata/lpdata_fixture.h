// A small model loaded row-wise into an LP data record, with the integer
// view (int_index with row-slack entries, int bounds) the record's Parts take.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bnb/c/lpdata/lpdata.h"
#include "bnb/c/lpdata/colcla.h"
#include "bnb/c/lpdata/rowbounds.h"
#include "bnb/c/lpdata/rowcla.h"
#include "varno.h"

struct LpFixture {
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  lpdata_t lp;
  std::vector<double> lb, ub, rhs, cost;
  std::vector<int> int_index, int_lb, int_ub;

  LpFixture() { std::memset(&lp, 0, sizeof(lp)); }
  ~LpFixture() {
    lpdata_delete(&lp);
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  // rows[i] holds the coefficients of row i over all columns; types per
  // column 'B', 'I' or 'C'.
  void Load(const std::vector<std::vector<double>> &rows, const std::string &sense,
            const std::vector<double> &b, const std::vector<double> &l,
            const std::vector<double> &u, const std::string &types,
            std::vector<double> c = {}) {
    const int m = static_cast<int>(rows.size()), n = static_cast<int>(l.size());
    if (c.empty()) c.assign(n, 0.0);
    cost = c, lb = l, ub = u, rhs = b;
    std::vector<int> beg(n + 1, 0), idx;
    std::vector<double> val;
    for (int j = 0; j < n; j++) {
      beg[j] = static_cast<int>(idx.size());
      for (int i = 0; i < m; i++)
        if (j < static_cast<int>(rows[i].size()) && rows[i][j] != 0) {
          idx.push_back(i);
          val.push_back(rows[i][j]);
        }
    }
    beg[n] = static_cast<int>(idx.size());
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    ASSERT_EQ(VXloadLPData(model, m, n, 1, 0, c.data(), b.data(), sense.data(), beg[n],
                           beg.data(), nullptr, val.data(), idx.data(), l.data(), u.data()),
              0);
    ASSERT_EQ(VXloadVarType(model, types.c_str()), 0);
    ASSERT_EQ(lpdata_allocate(model, 1, 1, &lp, 0, 0, 1e-9, 0, 0, 0), 0);
    int_index.assign(n + m, -1);
    int_lb.clear(), int_ub.clear();
    for (int j = 0; j < n; j++)
      if (types[j] != 'C') {
        int_index[j] = static_cast<int>(int_lb.size());
        int_lb.push_back(l[j] < -2147483645.0 ? -2147483646 : static_cast<int>(l[j]));
        int_ub.push_back(u[j] > 2147483644.0 ? 2147483645 : static_cast<int>(u[j]));
      }
    Bounds();
  }
  // Row classes into the record (returns the infeasible-row report).
  int RowClasses(int prec = 0) {
    std::vector<int> gub(lp.ncols), mark(lp.ncols);
    int ngub = 0, maxgub = 0, infeas = 0;
    EXPECT_EQ(lpdata_rowcla(&lp, model, lp.row_class, lp.row_type, &ngub, &maxgub, 1e-6, 1e-6,
                            prec, int_index.data(), int_lb.data(), int_ub.data(), mark.data(),
                            &infeas, lb.data(), ub.data(), rhs.data(), nullptr, gub.data()),
              0);
    return infeas;
  }
  // Row then column classes; work gets the partner rows in its second half.
  std::vector<int> Classes() {
    RowClasses();
    std::vector<int> work(2 * lp.ncols);
    lpdata_colcla(model, &lp, lp.col_class, lp.row_class, int_index.data(), nullptr, lb.data(),
                  ub.data(), cost.data(), rhs.data(), work.data(), 0, 0);
    return work;
  }
  // Recomputes every row's activity bounds from the fixture's bounds.
  void Bounds() {
    std::vector<double> r(rhs);
    ASSERT_EQ(lpdata_setup_rowbounds2(&lp, model, r.data(), 0, lb.data(), ub.data(), nullptr,
                                      nullptr, nullptr),
              1);
  }
};
