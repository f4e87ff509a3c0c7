// Timings of the distribution operators, the dense matrix functions and
// sample generation: one line per item with its time, count and a result
// figure, so that two builds can be compared side by side.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "sampling/dense/lapack.h"
#include "varno.h"

namespace {

double seconds(const std::function<void()> &f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void line(const char *what, double t, long count, double figure) {
  std::printf("%-34s %10.4f s %10ld calls %14.6g us/call   result %.10g\n", what, t, count,
              1e6 * t / (count > 0 ? count : 1), figure);
}

void operators() {
  struct op_t {
    const char *name;
    int code;
    std::vector<double> args;
    int vary;  // index of the argument that sweeps
    double lo, hi;
  } ops[] = {
      {"EP_NRM normal cdf", EP_NRM, {0, 1, 0}, 2, -5, 5},
      {"EP_NRMINV normal quantile", EP_NRMINV, {0, 1, 0}, 2, 0.001, 0.999},
      {"EP_PGA gamma cdf", EP_PGA, {1.5, 2.7, 0}, 2, 0.1, 20},
      {"EP_PGAINV gamma quantile", EP_PGAINV, {1.5, 2.7, 0}, 2, 0.01, 0.99},
      {"EP_PBT beta cdf", EP_PBT, {2.3, 4.1, 0}, 2, 0.01, 0.99},
      {"EP_PBTINV beta quantile", EP_PBTINV, {2.3, 4.1, 0}, 2, 0.01, 0.99},
      {"EP_PTDINV Student t quantile", EP_PTDINV, {5, 0}, 1, 0.01, 0.99},
      {"EP_PFDINV F quantile", EP_PFDINV, {4, 9, 0}, 2, 0.01, 0.99},
      {"EP_PPS Poisson cdf (LI)", EP_PPS, {40, 0}, 1, 10, 70},
      {"EP_PBN binomial cdf (LI)", EP_PBN, {200, 0.3, 0}, 2, 20, 100},
      {"EP_PSS stable cdf", EP_PSS, {1.5, 0}, 1, -5, 5},
      {"EP_ERF error function", EP_ERF, {0}, 0, -4, 4},
  };
  for (auto &op : ops) {
    const long n = op.code == EP_PSS ? 200 : 20000;
    double sum = 0.0;
    double t = seconds([&] {
      for (long i = 0; i < n; i++) {
        std::vector<double> a = op.args;
        a[(size_t)op.vary] = op.lo + (op.hi - op.lo) * (i + 0.5) / n;
        double out = 0.0;
        VXcomputeFunction(op.code, a.data(), &out);
        sum += out;
      }
    });
    line(op.name, t, n, sum / n);
  }
}

void dense() {
  const int n = 1000;
  std::vector<double> A((size_t)n * n), inv((size_t)n * n);
  unsigned s = 12345;
  for (auto &v : A) {
    s = s * 1103515245u + 12345u;
    v = (double)(s >> 8) / 16777216.0 - 0.5;
  }
  for (int i = 0; i < n; i++) A[(size_t)i * n + i] += n / 10.0;
  // Best of three runs each, after a warm-up: the shared machine is noisy.
  double t_api = 1e30, t_direct = 1e30;
  std::vector<double> copy, rhs((size_t)n * n);
  std::vector<int> piv((size_t)n);
  VXgetMatrixInverse(n, A.data(), inv.data(), nullptr);
  for (int rep = 0; rep < 3; rep++) {
    t_api = std::min(t_api, seconds([&] { VXgetMatrixInverse(n, A.data(), inv.data(), nullptr); }));
    copy = A;
    std::fill(rhs.begin(), rhs.end(), 0.0);
    t_direct = std::min(t_direct, seconds([&] {
                          for (int i = 0; i < n; i++) rhs[(size_t)i * n + i] = 1.0;
                          int nn = n, info = 0;
                          dgesv_(&nn, &nn, copy.data(), &nn, piv.data(), rhs.data(), &nn, &info);
                        }));
  }
  line("VXgetMatrixInverse n=1000", t_api, 1, inv[0]);
  line("direct dgesv n=1000", t_direct, 1, rhs[0]);
  std::printf("%-34s %10.3f\n", "ratio API / dgesv", t_api / t_direct);
  const int m = 300;
  std::vector<double> S((size_t)m * m), w((size_t)m), V((size_t)m * m), L((size_t)m * m);
  for (int i = 0; i < m; i++)
    for (int j = 0; j < m; j++) S[(size_t)i * m + j] = (i == j ? 1.5 : 0.0) + 1.0 / (1.0 + i + j);
  int info = 0;
  double det = 0, t;
  std::vector<double> Q((size_t)m * m), R((size_t)m * m);
  std::vector<double> U((size_t)m * m), sv((size_t)m), VT((size_t)m * m);
  t = seconds([&] { VXgetEigs(m, 'U', S.data(), w.data(), V.data(), &info); });
  line("VXgetEigs n=300", t, 1, w[0]);
  t = seconds([&] { VXgetMatrixCholFactor(m, 'L', S.data(), L.data(), &info); });
  line("VXgetMatrixCholFactor n=300", t, 1, L[0]);
  t = seconds([&] { VXgetMatrixDeterminant(m, S.data(), &det, nullptr); });
  line("VXgetMatrixDeterminant n=300", t, 1, std::log(det));
  t = seconds([&] { VXgetMatrixQRFactor(m, m, S.data(), Q.data(), R.data(), nullptr); });
  line("VXgetMatrixQRFactor n=300", t, 1, R[0]);
  t = seconds([&] { VXgetMatrixSVDFactor(m, m, S.data(), U.data(), sv.data(), VT.data()); });
  line("VXgetMatrixSVDFactor n=300", t, 1, sv[0]);
}

void sampling() {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXrandGen rg = VXcreateRG(env, VX_RANDGEN_FREE);
  VXsetRGSeed(rg, 1031);
  struct law_t {
    const char *name;
    int type;
    std::vector<double> params;
    long n;
  } laws[] = {{"VXsampGenerate normal 1e6", VX_DIST_TYPE_NORMAL, {0, 1}, 1000000},
              {"VXsampGenerate Poisson 1e6", VX_DIST_TYPE_POISSON, {12.5}, 1000000},
              {"VXsampGenerate gamma 1e5", VX_DIST_TYPE_GAMMA, {2, 3.5}, 100000}};
  for (auto &law : laws) {
    pVXsampler s = VXsampCreate(env, law.type, &err);
    for (size_t i = 0; i < law.params.size(); i++) VXsampSetDistrParam(s, (int)i, law.params[i]);
    VXsampSetRG(s, rg);
    double t = seconds([&] { VXsampGenerate(s, VX_LATINSQUARE, (int)law.n); });
    double mean = 0;
    VXsampGetInfo(s, VX_DINFO_SAMP_MEAN, &mean);
    line(law.name, t, law.n, mean);
    VXsampDelete(&s);
  }
  VXdisposeRG(&rg);
  VXdeleteEnv(&env);
}

}  // namespace

int main(int argc, char **argv) {
  bool all = argc < 2;
  if (all || std::strcmp(argv[1], "operators") == 0) operators();
  if (all || std::strcmp(argv[1], "dense") == 0) dense();
  if (all || std::strcmp(argv[1], "sampling") == 0) sampling();
  return 0;
}
