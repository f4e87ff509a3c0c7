// Helpers shared by the LU engine tests: sparse test matrices in compressed
// column form, products with them, and an owning wrapper of the LU object.
#ifndef VARNO_TESTS_LU_LU_TEST_UTIL_H
#define VARNO_TESTS_LU_LU_TEST_UTIL_H

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "lu/basiclu.h"

namespace lutest {

struct Csc {
  lu_int m = 0;
  std::vector<lu_int> begin, end, index;
  std::vector<double> value;

  // Builds from per-column lists of (row, value).
  static Csc from_columns(lu_int m, const std::vector<std::vector<std::pair<lu_int, double>>>& cols) {
    Csc a;
    a.m = m;
    for (lu_int j = 0; j < m; j++) {
      a.begin.push_back((lu_int)a.index.size());
      for (auto& e : cols[j]) {
        a.index.push_back(e.first);
        a.value.push_back(e.second);
      }
      a.end.push_back((lu_int)a.index.size());
    }
    if (a.index.empty()) {  // keep data() valid
      a.index.reserve(1);
      a.value.reserve(1);
    }
    return a;
  }

  // Dense row-major m x m.
  static Csc from_dense(lu_int m, const std::vector<double>& d) {
    std::vector<std::vector<std::pair<lu_int, double>>> cols(m);
    for (lu_int j = 0; j < m; j++)
      for (lu_int i = 0; i < m; i++)
        if (d[i * m + j] != 0.0) cols[j].push_back({i, d[i * m + j]});
    return from_columns(m, cols);
  }

  std::vector<std::vector<std::pair<lu_int, double>>> columns() const {
    std::vector<std::vector<std::pair<lu_int, double>>> cols(m);
    for (lu_int j = 0; j < m; j++)
      for (lu_int p = begin[j]; p < end[j]; p++) cols[j].push_back({index[p], value[p]});
    return cols;
  }

  std::vector<double> mul(const std::vector<double>& x) const {
    std::vector<double> y(m, 0.0);
    for (lu_int j = 0; j < m; j++)
      for (lu_int p = begin[j]; p < end[j]; p++) y[index[p]] += value[p] * x[j];
    return y;
  }
  std::vector<double> mul_t(const std::vector<double>& x) const {
    std::vector<double> y(m, 0.0);
    for (lu_int j = 0; j < m; j++)
      for (lu_int p = begin[j]; p < end[j]; p++) y[j] += value[p] * x[index[p]];
    return y;
  }
  double norm_inf() const {
    std::vector<double> r(m, 0.0);
    for (lu_int j = 0; j < m; j++)
      for (lu_int p = begin[j]; p < end[j]; p++) r[index[p]] += std::fabs(value[p]);
    double n = 0.0;
    for (double v : r) n = std::max(n, v);
    return n;
  }
};

// Random sparse matrix with a strong diagonal hidden by a random column
// permutation; nonsingular and well conditioned, but with real bumps.
inline Csc random_matrix(lu_int m, int per_col, unsigned seed, bool dominant = true) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  std::uniform_int_distribution<lu_int> row(0, m - 1);
  std::vector<lu_int> perm(m);
  for (lu_int j = 0; j < m; j++) perm[j] = j;
  std::shuffle(perm.begin(), perm.end(), rng);
  std::vector<std::vector<std::pair<lu_int, double>>> cols(m);
  for (lu_int j = 0; j < m; j++) {
    std::vector<lu_int> rows{perm[j]};
    for (int k = 0; k < per_col; k++) {
      lu_int i = row(rng);
      if (std::find(rows.begin(), rows.end(), i) == rows.end()) rows.push_back(i);
    }
    for (size_t k = 0; k < rows.size(); k++) {
      double v = val(rng);
      if (k == 0) v = dominant ? (v >= 0 ? 1.0 : -1.0) * (per_col + 1.0 + std::fabs(v)) : v + (v >= 0 ? 0.5 : -0.5);
      cols[j].push_back({rows[k], v});
    }
  }
  return Csc::from_columns(m, cols);
}

inline double rel_residual(const Csc& b, const std::vector<double>& x, const std::vector<double>& rhs,
                           bool trans) {
  std::vector<double> y = trans ? b.mul_t(x) : b.mul(x);
  double r = 0.0, bn = 0.0, xn = 0.0;
  for (lu_int i = 0; i < b.m; i++) {
    r = std::max(r, std::fabs(y[i] - rhs[i]));
    bn = std::max(bn, std::fabs(rhs[i]));
    xn = std::max(xn, std::fabs(x[i]));
  }
  return r / (bn + b.norm_inf() * xn);
}

// Owning LU object.
struct Lu {
  basiclu_object obj{};
  explicit Lu(lu_int m) { init_status = basiclu_obj_initialize(&obj, m); }
  ~Lu() { basiclu_obj_free(&obj); }
  Lu(const Lu&) = delete;
  Lu& operator=(const Lu&) = delete;
  lu_int init_status;
  lu_int factorize(const Csc& b) {
    return basiclu_obj_factorize(&obj, b.begin.data(), b.end.data(), b.index.data(), b.value.data());
  }
  double& slot(int k) { return obj.xstore[k]; }
  lu_int islot(int k) { return (lu_int)obj.xstore[k]; }
  std::vector<double> solve(const std::vector<double>& rhs, char trans, lu_int* status = nullptr) {
    std::vector<double> x(rhs.size(), 0.0);
    lu_int s = basiclu_obj_solve_dense(&obj, rhs.data(), x.data(), trans);
    if (status) *status = s;
    return x;
  }
  // Sparse solve; returns the dense result and checks that the listed pattern
  // covers every nonzero.
  std::vector<double> solve_sparse(const std::vector<double>& rhs, char trans, lu_int* status,
                                   bool* pattern_ok) {
    std::vector<lu_int> idx;
    std::vector<double> val;
    for (size_t i = 0; i < rhs.size(); i++)
      if (rhs[i] != 0.0) {
        idx.push_back((lu_int)i);
        val.push_back(rhs[i]);
      }
    idx.reserve(1);
    val.reserve(1);
    *status = basiclu_obj_solve_sparse(&obj, (lu_int)idx.size(), idx.data(), val.data(), trans);
    std::vector<double> x(obj.result_value, obj.result_value + rhs.size());
    std::vector<char> listed(rhs.size(), 0);
    for (lu_int n = 0; n < obj.result_nz; n++) listed[obj.result_index[n]] = 1;
    *pattern_ok = true;
    for (size_t i = 0; i < rhs.size(); i++)
      if (x[i] != 0.0 && !listed[i]) *pattern_ok = false;
    return x;
  }
};

}  // namespace lutest

#endif
