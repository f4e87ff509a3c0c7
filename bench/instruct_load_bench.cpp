// Loading models given as instruction code: a sparse LP loaded row by row
// as code (VXloadLPInstRowWise ... VXbuildLRWModel), the same LP through
// VXloadNLPCode and through VXloadLPData, and a quadratic model as code.
// Prints the code size and the load times side by side.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "varno.h"

namespace {

struct Lp {
  int m, n;
  std::vector<int> beg, row;  // column-wise
  std::vector<double> val, c, b, lo, up;
  std::vector<char> types;
  std::vector<std::vector<std::pair<int, double>>> rows;  // row-wise
};

Lp make_lp(int m, int n, int per_row, unsigned seed) {
  std::mt19937 rng(seed);
  Lp lp{m, n, {}, {}, {}, std::vector<double>(n), std::vector<double>(m),
        std::vector<double>(n, 0.0), std::vector<double>(n, 10.0), std::vector<char>(m, 'L'),
        std::vector<std::vector<std::pair<int, double>>>(m)};
  std::vector<std::vector<std::pair<int, double>>> cols(n);
  std::vector<int> used(n, -1);  // row that last took each column
  for (int i = 0; i < m; ++i) {
    for (int k = 0; k < per_row; ++k) {
      int j = rng() % n;
      if (used[j] == i) continue;
      used[j] = i;
      const double a = 1 + rng() % 9;
      lp.rows[i].push_back({j, a});
      cols[j].push_back({i, a});
    }
    lp.b[i] = 50 + rng() % 50;
  }
  for (int j = 0; j < n; ++j) lp.c[j] = -1.0 - (rng() % 5);
  lp.beg.push_back(0);
  for (int j = 0; j < n; ++j) {
    for (auto [i, a] : cols[j]) {
      lp.row.push_back(i);
      lp.val.push_back(a);
    }
    lp.beg.push_back((int)lp.row.size());
  }
  return lp;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Row code: a1 x_j1 + a2 x_j2 + ... - b, with the constants in `nums`.
void row_code(const std::vector<std::pair<int, double>> &terms, double rhs, std::vector<int> &code,
              std::vector<double> &nums) {
  bool first = true;
  for (auto [j, a] : terms) {
    code.push_back(EP_PUSH_NUM);
    code.push_back((int)nums.size());
    nums.push_back(a);
    code.push_back(EP_PUSH_VAR);
    code.push_back(j);
    code.push_back(EP_MULTIPLY);
    if (!first) code.push_back(EP_PLUS);
    first = false;
  }
  code.push_back(EP_PUSH_NUM);
  code.push_back((int)nums.size());
  nums.push_back(rhs);
  code.push_back(EP_MINUS);
}

// Each load is timed `kRepeats` times; the fastest run is printed, which
// keeps the figures steady on a busy machine.
constexpr int kRepeats = 3;

void run(pVXenv env, int m, int n, int per_row) {
  const Lp lp = make_lp(m, n, per_row, 11);
  int err = 0;
  double t_data = 1e30, t_rw = 1e30, t_nlp = 1e30;
  int rc = 0, rc2 = 0, rc3 = 0;

  // Model store directly.
  for (int rep = 0; rep < kRepeats; ++rep) {
  pVXmodel a = VXcreateModel(env, &err);
  auto t0 = std::chrono::steady_clock::now();
  rc = VXloadLPData(a, m, n, 1, 0, lp.c.data(), lp.b.data(), lp.types.data(),
                        (int)lp.val.size(), lp.beg.data(), nullptr, lp.val.data(), lp.row.data(),
                        lp.lo.data(), lp.up.data());
  t_data = std::min(t_data, seconds_since(t0));
  VXdeleteModel(&a);
  }

  // Row by row as code.
  std::vector<int> ocode;
  std::vector<double> nums;
  std::vector<std::pair<int, double>> obj;
  for (int j = 0; j < n; ++j) obj.push_back({j, lp.c[j]});
  row_code(obj, 0.0, ocode, nums);
  std::vector<std::vector<int>> rcode(m);
  for (int i = 0; i < m; ++i) row_code(lp.rows[i], lp.b[i], rcode[i], nums);
  long words = (long)ocode.size();
  for (auto &r : rcode) words += (long)r.size();

  for (int rep = 0; rep < kRepeats; ++rep) {
  pVXmodel b = VXcreateModel(env, &err);
  auto t0 = std::chrono::steady_clock::now();
  rc2 = VXloadLPInstRowWise(b, m, 1, n, nullptr, nullptr, nullptr, lp.lo.data(), lp.up.data());
  if (!rc2) rc2 = VXaddLRWNumbers(b, (int)nums.size(), nums.data(), nullptr);
  if (!rc2) rc2 = VXaddLRWobjective(b, 1, (int)ocode.size(), ocode.data(), nullptr);
  for (int i = 0; i < m && !rc2; ++i)
    rc2 = VXaddLRWconstraint(b, 'L', (int)rcode[i].size(), rcode[i].data(), nullptr);
  if (!rc2) rc2 = VXbuildLRWModel(b);
  t_rw = std::min(t_rw, seconds_since(t0));
  VXdeleteModel(&b);
  }

  // All rows at once as code.
  std::vector<int> all(ocode);
  std::vector<int> cs(m), cl(m);
  for (int i = 0; i < m; ++i) {
    cs[i] = (int)all.size();
    cl[i] = (int)rcode[i].size();
    all.insert(all.end(), rcode[i].begin(), rcode[i].end());
  }
  int os = 0, ol = (int)ocode.size(), sense = 1;
  for (int rep = 0; rep < kRepeats; ++rep) {
  pVXmodel c = VXcreateModel(env, &err);
  VXsetModelIntParameter(c, VX_IPARAM_NLP_LINEARZ, 0);
  auto t0 = std::chrono::steady_clock::now();
  rc3 = VXloadNLPCode(c, m, 1, n, (int)nums.size(), &sense, lp.types.data() ? (char *)lp.types.data() : nullptr,
                          nullptr, all.data(), (int)all.size(), nullptr, nums.data(), nullptr, &os,
                          &ol, cs.data(), cl.data(), (double *)lp.lo.data(), (double *)lp.up.data());
  t_nlp = std::min(t_nlp, seconds_since(t0));
  VXdeleteModel(&c);
  }

  std::printf("%8d rows %8d cols %10ld words | LPData %8.4f s (rc %d) | row-wise %8.4f s (rc %d, "
              "%.2fx) | NLPCode %8.4f s (rc %d, %.2fx)\n",
              m, n, words, t_data, rc, t_rw, rc2, t_rw / (t_data > 0 ? t_data : 1e-9), t_nlp, rc3,
              t_nlp / (t_data > 0 ? t_data : 1e-9));
}

}  // namespace

int main(int argc, char **argv) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  if (env == nullptr) {
    std::printf("no environment (%d)\n", err);
    return 1;
  }
  const int scale = argc > 1 ? std::atoi(argv[1]) : 1;
  run(env, 2000 * scale, 2000 * scale, 8);
  run(env, 10000 * scale, 10000 * scale, 10);
  run(env, 20000 * scale, 30000 * scale, 12);
  VXdeleteEnv(&env);
  return 0;
}
