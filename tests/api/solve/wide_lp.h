// Generated wide LPs (many more columns than rows) for the column-sifting
// tests: covering rows (>=) with a budget row (<=), 3 entries per column,
// boxed columns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace widelp {

inline constexpr double kInf = 1e30;

struct Wide {
  int m = 0, n = 0, sense = 1;
  std::vector<double> c, b, l, u, a;
  std::string types;
  std::vector<int> beg, rows;
};

// Covering rows (>=) with a budget row (<=), 3 entries per column, boxed
// columns; infeasible makes the budget too small, unbounded frees one
// column's upper bound and gives it a negative cost in no covering row.
inline Wide make_wide(int m, int n, int sense, uint32_t seed, bool infeasible = false,
               bool unbounded = false) {
  Wide w;
  w.m = m + 1;
  w.n = n;
  w.sense = sense;
  uint32_t s = seed;
  auto rnd = [&s]() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) * (1.0 / 16777216.0);
  };
  w.c.resize(n);
  w.l.assign(n, 0.0);
  w.u.assign(n, 10.0);
  w.b.resize(w.m);
  w.types.assign(m, 'G');
  w.types += 'L';
  for (int i = 0; i < m; i++) w.b[i] = 5 + 20 * rnd();
  w.b[m] = infeasible ? 1.0 : 1e6;
  for (int j = 0; j < n; j++) {
    w.beg.push_back(static_cast<int>(w.rows.size()));
    w.c[j] = sense * (1 + 9 * rnd());
    int r0 = static_cast<int>(rnd() * m) % m;
    int r1 = (r0 + 1 + static_cast<int>(rnd() * (m - 1))) % m;
    if (r1 == r0) r1 = (r0 + 1) % m;
    const int lo = std::min(r0, r1), hi = std::max(r0, r1);
    w.rows.push_back(lo);
    w.a.push_back(0.5 + rnd());
    w.rows.push_back(hi);
    w.a.push_back(0.5 + rnd());
    w.rows.push_back(m);
    w.a.push_back(1.0);
  }
  if (unbounded) {
    w.c[n - 1] = -sense * 1.0;
    w.u[n - 1] = kInf;
    // Only the budget row holds it, with a negative coefficient.
    w.a[3 * (n - 1) + 2] = -1.0;
  }
  w.beg.push_back(static_cast<int>(w.rows.size()));
  return w;
}

}  // namespace widelp
