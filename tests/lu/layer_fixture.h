// Binds a hand-built simplex work record to its column store, basis header
// and work vectors, with the LU settings the layer tests use.
#pragma once

#include <vector>

#include "clib/simplex/glp.h"
#include "varno.h"

namespace layer_test {

// Work vectors of m + 1 entries each; the caller keeps them alive.
struct WorkVectors {
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;
};

inline void bind_record(glp_t &glp, int m, int n, spx_col_t *cols, int *rbas, int nonz,
                        pVXmodel model, int core, WorkVectors &w) {
  w.ind.assign(GLP_NUM_WVEC, std::vector<int>(m + 1, 0));
  w.val.assign(GLP_NUM_WVEC, std::vector<double>(m + 1, 0.0));
  for (int k = 0; k < GLP_NUM_WVEC; k++) {
    glp.wvec[k].ind = w.ind[k].data();
    glp.wvec[k].val = w.val[k].data();
  }
  glp.m = m;
  glp.n = n;
  glp.col = cols;
  glp.rbas = rbas;
  glp.model = model;
  glp.lu_core = core;
  glp.nonz = nonz;
  glp.palloc = 5;
  glp.refacfrq = 200;
  glp.refacfrq_min = 50;
  glp.ratrange = 4;
  glp.mkweps = 0.3;
  glp.lu_update_type = 1;
}

}  // namespace layer_test
