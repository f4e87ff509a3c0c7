// Sparse LU engine on simplex-like bases of growing size: factorization time,
// fill-in and memory, dense and sparse solve times, and the cost of column
// replacements with Forrest-Tomlin updates. Run: bench_lu_factor_bench [max_m]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "lu/basiclu.h"

namespace {

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

struct Basis {
  lu_int m;
  std::vector<lu_int> begin, end, index;
  std::vector<double> value;
};

// A basis as the simplex meets it: a share of slack (unit) columns, the rest
// structural columns with a few entries and a strong entry on a hidden diagonal.
Basis make_basis(lu_int m, double slack_share, int per_col, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  std::vector<lu_int> perm(m);
  for (lu_int i = 0; i < m; i++) perm[i] = i;
  std::shuffle(perm.begin(), perm.end(), rng);
  Basis b;
  b.m = m;
  std::vector<lu_int> rows;
  for (lu_int j = 0; j < m; j++) {
    b.begin.push_back((lu_int)b.index.size());
    rows.assign(1, perm[j]);
    if (val(rng) * 0.5 + 0.5 >= slack_share) {
      // Entries near the diagonal row, and now and then a far one (linking
      // rows), as in staged or multi-period models.
      for (int k = 0; k < per_col; k++) {
        bool far = rng() % 64 == 0;
        lu_int i = far ? (lu_int)((rng() % 32) * (m / 32)) : (lu_int)((perm[j] + 1 + rng() % 12) % m);
        bool dup = false;
        for (lu_int r : rows) dup |= r == i;
        if (!dup) rows.push_back(i);
      }
    }
    for (size_t k = 0; k < rows.size(); k++) {
      b.index.push_back(rows[k]);
      b.value.push_back(k == 0 ? 2.0 + val(rng) : val(rng));
    }
    b.end.push_back((lu_int)b.index.size());
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  lu_int max_m = argc > 1 ? std::atoi(argv[1]) : 100000;
  std::printf("%8s %9s %9s %9s %9s %7s %9s %9s %9s %9s %9s %8s\n", "m", "nnz(B)", "t_fact",
              "Lnz", "Unz", "fill", "mem_MB", "t_dense", "t_sparse", "t_update", "nupdate",
              "resid");
  for (lu_int m = 1000; m <= max_m; m *= 10) {
    for (lu_int mm : {m, 3 * m}) {
      if (mm > max_m) break;
      Basis b = make_basis(mm, 0.4, 5, 1234u + mm);
      basiclu_object obj;
      if (basiclu_obj_initialize(&obj, mm) != BASICLU_OK) return 1;
      auto t0 = Clock::now();
      lu_int status = basiclu_obj_factorize(&obj, b.begin.data(), b.end.data(), b.index.data(),
                                            b.value.data());
      double t_fact = seconds_since(t0);
      if (status != BASICLU_OK && status != BASICLU_SINGULAR) {
        std::printf("factorize failed: %d\n", status);
        return 1;
      }
      const double* x = obj.xstore;
      double lnz = x[BASICLU_LNZ], unz = x[BASICLU_UNZ];
      double fill = (lnz + unz + mm) / (double)b.index.size();
      double mem = (x[BASICLU_LMEM] + x[BASICLU_UMEM] + x[BASICLU_WMEM]) * (sizeof(lu_int) + sizeof(double)) +
                   (1024.0 + 21.0 * mm) * sizeof(lu_int) + (1024.0 + 4.0 * mm) * sizeof(double);

      std::vector<double> rhs(mm), sol(mm);
      std::mt19937 rng(7);
      std::uniform_real_distribution<double> val(-1.0, 1.0);
      for (auto& v : rhs) v = val(rng);
      t0 = Clock::now();
      const int ndense = 10;
      for (int k = 0; k < ndense; k++) {
        basiclu_obj_solve_dense(&obj, rhs.data(), sol.data(), 'N');
        basiclu_obj_solve_dense(&obj, rhs.data(), sol.data(), 'T');
      }
      double t_dense = seconds_since(t0) / (2 * ndense);
      // Residual of the last forward solve.
      std::vector<double> r(rhs);
      basiclu_obj_solve_dense(&obj, rhs.data(), sol.data(), 'N');
      for (lu_int j = 0; j < mm; j++)
        for (lu_int p = b.begin[j]; p < b.end[j]; p++) r[b.index[p]] -= b.value[p] * sol[j];
      double resid = 0, rn = 0;
      for (lu_int i = 0; i < mm; i++) {
        resid = std::max(resid, std::fabs(r[i]));
        rn = std::max(rn, std::fabs(rhs[i]));
      }

      const int nsparse = 200;
      t0 = Clock::now();
      for (int k = 0; k < nsparse; k++) {
        lu_int j = (lu_int)(rng() % mm);
        basiclu_obj_solve_sparse(&obj, b.end[j] - b.begin[j], b.index.data() + b.begin[j],
                                 b.value.data() + b.begin[j], k % 2 ? 'T' : 'N');
      }
      double t_sparse = seconds_since(t0) / nsparse;

      // Column replacements: each new column is an old column with new values.
      int nupd = 0;
      t0 = Clock::now();
      for (int k = 0; k < 300; k++) {
        lu_int j = (lu_int)(rng() % mm);
        std::vector<double> v(b.value.begin() + b.begin[j], b.value.begin() + b.end[j]);
        for (auto& e : v) e *= 1.0 + 0.5 * (val(rng) + 1.0);
        lu_int nz = b.end[j] - b.begin[j];
        if (basiclu_obj_solve_for_update(&obj, nz, b.index.data() + b.begin[j], v.data(), 'N', 1) !=
            BASICLU_OK)
          break;
        double piv = obj.result_value[j];
        if (std::fabs(piv) < 1e-3) continue;
        if (basiclu_obj_solve_for_update(&obj, 0, &j, nullptr, 'T', 1) != BASICLU_OK) break;
        if (basiclu_obj_update(&obj, piv) != BASICLU_OK) break;
        for (lu_int p = b.begin[j]; p < b.end[j]; p++) b.value[p] = v[p - b.begin[j]];
        nupd++;
      }
      double t_update = nupd ? seconds_since(t0) / nupd : 0.0;
      std::printf("%8d %9zu %9.4f %9.0f %9.0f %7.2f %9.2f %9.6f %9.6f %9.6f %9d %8.1e\n", mm,
                  b.index.size(), t_fact, lnz, unz, fill, mem / 1048576.0, t_dense, t_sparse,
                  t_update, nupd, resid / rn);
      std::printf("         bump %.0f (nz %.0f), searched %.0f, line moves %.0f, compressions %.0f, "
                  "elim_ops %.0f, t_singletons %.4f t_search %.4f t_elim %.4f\n",
                  x[BASICLU_BUMP_SIZE], x[BASICLU_BUMP_NZ], x[BASICLU_NSEARCHED],
                  x[BASICLU_NLINE_MOVES], x[BASICLU_NCOMPRESS], x[BASICLU_ELIM_OPS], x[BASICLU_TIME_SINGLETONS],
                  x[BASICLU_TIME_SEARCH], x[BASICLU_TIME_ELIM]);
      basiclu_obj_free(&obj);
    }
  }
  return 0;
}
