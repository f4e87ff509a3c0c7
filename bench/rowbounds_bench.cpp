// Activity-bound updaters of the branch-and-bound LP data record: time per
// bound change on a random sparse model, for the real and integer updaters.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bnb/c/lpdata/lpdata.h"
#include "bnb/c/lpdata/rowbounds.h"
#include "varno.h"

int main() {
  const int m = 20000, n = 50000, per_col = 6;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> row(0, m - 1);
  std::uniform_real_distribution<double> coef(-5, 5);
  std::vector<int> beg(n + 1), idx;
  std::vector<double> val, c(n), l(n, 0.0), u(n, 10.0), b(m, 100.0);
  for (int j = 0; j < n; j++) {
    beg[j] = static_cast<int>(idx.size());
    std::vector<int> used;
    for (int k = 0; k < per_col; k++) {
      int r = row(rng);
      bool dup = false;
      for (int q : used) dup |= q == r;
      if (dup) continue;
      used.push_back(r);
      idx.push_back(r);
      val.push_back(coef(rng));
    }
    c[j] = coef(rng);
  }
  beg[n] = static_cast<int>(idx.size());
  std::string types(m, 'L');
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXmodel model = VXcreateModel(env, &err);
  if (VXloadLPData(model, m, n, 1, 0, c.data(), b.data(), types.data(), beg[n], beg.data(),
                   nullptr, val.data(), idx.data(), l.data(), u.data()) != 0)
    return 1;
  lpdata_t lp;
  std::memset(&lp, 0, sizeof(lp));
  if (lpdata_allocate(model, 0, 1, &lp, 0, 0, 1e-9, 0, 0, 0) != 0) return 1;
  std::vector<double> work(2 * n + m);
  lpdata_setup_rowbounds(&lp, model, work.data(), 0, nullptr, nullptr, nullptr);
  const int changes = 4000000;
  std::uniform_int_distribution<int> col(0, n - 1);
  std::vector<int> cols(changes);
  for (int &j : cols) j = col(rng);
  auto run = [&](const char *what, auto fn) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < changes; k++) fn(cols[k], k);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%-28s %9d changes %8.3f s %7.1f ns/change  stale rows %d\n", what, changes, s,
                1e9 * s / changes, lp.nrows_stale);
  };
  run("lp upper 10 -> 5 -> 10", [&](int j, int k) {
    if (k & 1)
      lpdata_update_row_lp_ubound(&lp, j, 5.0, 10.0);
    else
      lpdata_update_row_lp_ubound(&lp, j, 10.0, 5.0);
  });
  run("lp lower 0 -> inf -> 0", [&](int j, int k) {
    if (k & 1)
      lpdata_update_row_lp_lbound(&lp, j, -1e30, 0.0);
    else
      lpdata_update_row_lp_lbound(&lp, j, 0.0, -1e30);
  });
  lpdata_setup_rowbounds(&lp, model, work.data(), 0, nullptr, nullptr, nullptr);
  run("int upper 10 -> 3 -> 10", [&](int j, int k) {
    if (k & 1)
      lpdata_update_row_ubound(&lp, j, 3, 10);
    else
      lpdata_update_row_ubound(&lp, j, 10, 3);
  });
  lpdata_delete(&lp);
  VXdeleteModel(&model);
  VXdeleteEnv(&env);
  return 0;
}
