// The LU layer over engines 3 (built-in), 4 (sparse Markowitz) and 7
// (BASICLU adapter) on random sparse bases of growing size: factorization
// time, fill, very sparse and dense solve times, and a run of basis updates.
// Run: bench_lu_layer_bench [max_m]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "varno.h"

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// m rows; columns 0..m-1 form the starting basis (a strong entry on a hidden
// diagonal, a third of them slacks, the rest with a few nearby entries),
// columns m..2m-1 are entering candidates.
struct Problem {
  int m;
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;
  Problem(int m_, unsigned seed) : m(m_), ind(2 * m_), val(2 * m_) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<int> perm(m);
    for (int i = 0; i < m; i++) perm[i] = i;
    std::shuffle(perm.begin(), perm.end(), rng);
    for (int j = 0; j < 2 * m; j++) {
      const int d = j < m ? perm[j] : (int)(rng() % m);
      add(j, d, 2.0 + u(rng));
      if (j < m && j % 3 == 0) continue;
      const int extra = 1 + (int)(rng() % 4);
      for (int k = 0; k < extra; k++) {
        const int i = rng() % 50 == 0 ? (int)(rng() % m) : (d + 1 + (int)(rng() % 16)) % m;
        add(j, i, u(rng));
      }
    }
  }
  void add(int j, int i, double v) {
    for (int r : ind[j])
      if (r == i) return;
    ind[j].push_back(i);
    val[j].push_back(v);
  }
};

struct Work {
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  glp_t glp;
  std::vector<spx_col_t> cols;
  std::vector<int> rbas;
  std::vector<std::vector<int>> wind;
  std::vector<std::vector<double>> wval;
  Work(Problem &p, int core) {
    int err = 0;
    env = VXcreateEnv(&err);
    model = env ? VXcreateModel(env, &err) : nullptr;
    std::memset(&glp, 0, sizeof(glp));
    const int m = p.m;
    cols.resize(2 * m);
    int nonz = 0;
    for (int j = 0; j < 2 * m; j++) {
      cols[j].len = (int)p.ind[j].size();
      cols[j].ind = p.ind[j].data();
      cols[j].val = p.val[j].data();
      nonz += cols[j].len;
    }
    rbas.resize(m);
    for (int i = 0; i < m; i++) rbas[i] = i;
    wind.assign(GLP_NUM_WVEC, std::vector<int>(m + 1, 0));
    wval.assign(GLP_NUM_WVEC, std::vector<double>(m + 1, 0.0));
    for (int k = 0; k < GLP_NUM_WVEC; k++) {
      glp.wvec[k].ind = wind[k].data();
      glp.wvec[k].val = wval[k].data();
    }
    glp.m = m;
    glp.n = m;
    glp.col = cols.data();
    glp.rbas = rbas.data();
    glp.model = model;
    glp.lu_core = core;
    glp.nonz = nonz;
    glp.palloc = 5;
    glp.refacfrq = 1000000;
    glp.refacfrq_min = 50;
    glp.ratrange = 4;
    glp.mkweps = 0.3;
    glp.lu_update_type = 1;
  }
  ~Work() {
    VXI_lu_delete(&glp);
    if (model) VXdeleteModel(&model);
    if (env) VXdeleteEnv(&env);
  }
};

struct Vec {
  std::vector<int> ind;
  std::vector<double> val;
  spvec_t v{};
  explicit Vec(int m) : ind(m + 1, 0), val(m + 1, 0.0) {
    v.ind = ind.data();
    v.val = val.data();
  }
};

void run(Problem &p, int core) {
  const int m = p.m;
  Work w(p, core);
  if (VXI_lu_create(&w.glp) != 0) {
    std::printf("%6d  core %d: creation failed\n", m, core);
    return;
  }
  auto t0 = Clock::now();
  const int fs = VXI_lu_fact(&w.glp);
  const double tf = since(t0);
  if (fs != 0) {
    std::printf("%6d  core %d: factorization status %d\n", m, core, fs);
    return;
  }
  const int fill = VXI_lu_num_lnonz(&w.glp) + VXI_lu_num_unonz(&w.glp);
  std::mt19937 rng(7);
  const int reps = 200;
  // Very sparse right-hand sides (1 to 3 entries), packed.
  double tfs = 0.0, tbs = 0.0;
  long long nzf = 0;
  for (int r = 0; r < reps; r++) {
    Vec in(m), out(m), in2(m), out2(m);
    const int k = 1 + r % 3;
    for (int t = 0; t < k; t++) {
      in.ind[t] = in2.ind[t] = (int)(rng() % m);
      in.val[t] = in2.val[t] = 1.0 + t;
    }
    std::sort(in.ind.begin(), in.ind.begin() + k);
    in.v.count = (int)(std::unique(in.ind.begin(), in.ind.begin() + k) - in.ind.begin());
    for (int t = 0; t < in.v.count; t++) in2.ind[t] = in.ind[t];
    in2.v.count = in.v.count;
    auto a = Clock::now();
    VXI_lu_ftran(&w.glp, &in.v, &out.v, 0);
    tfs += since(a);
    nzf += out.v.count < 0 ? m : out.v.count;
    a = Clock::now();
    VXI_lu_btran(&w.glp, &in2.v, &out2.v);
    tbs += since(a);
  }
  // Dense right-hand sides.
  double tfd = 0.0;
  const int dreps = 20;
  for (int r = 0; r < dreps; r++) {
    Vec in(m), out(m);
    for (int i = 0; i < m; i++) in.val[i] = 1.0 + (i % 7);
    in.v.count = -1;
    auto a = Clock::now();
    VXI_lu_ftran(&w.glp, &in.v, &out.v, 0);
    tfd += since(a);
  }
  // Basis updates: entering columns from the candidates, leaving position
  // at the largest entry of the solved column.
  const int nupd = std::min(200, m / 4);
  int done = 0;
  auto tu0 = Clock::now();
  for (int q = m; q < 2 * m && done < nupd; q++) {
    Vec in(m), out(m);
    for (size_t t = 0; t < p.ind[q].size(); t++) {
      in.ind[t] = p.ind[q][t];
      in.val[t] = p.val[q][t];
    }
    in.v.count = (int)p.ind[q].size();
    if (VXI_lu_ftran(&w.glp, &in.v, &out.v, 1) != 0) break;
    std::vector<double> alpha(m, 0.0);
    if (out.v.count < 0)
      for (int i = 0; i < m; i++) alpha[i] = out.val[i];
    else
      for (int k = 0; k < out.v.count; k++) alpha[out.ind[k]] = out.val[k];
    int piv = 0;
    for (int i = 1; i < m; i++)
      if (std::fabs(alpha[i]) > std::fabs(alpha[piv])) piv = i;
    spvec_t &pc = w.glp.wvec[GLP_WVEC_PIVCOL];
    int cnt = 0;
    for (int i = 0; i < m; i++) {
      pc.val[i] = i == piv ? 0.0 : alpha[i];
      if (i != piv && alpha[i] != 0.0) cnt++;
    }
    pc.count = -1;
    w.glp.pivi = piv;
    w.glp.pivot = alpha[piv];
    w.glp.rdc_pos = 0;
    w.glp.pivcol_cnt = cnt + 1;
    if (VXI_lu_update(&w.glp) != 0) break;
    w.rbas[piv] = q;
    done++;
  }
  const double tu = since(tu0);
  std::printf("%6d  core %d  factor %9.4f s  fill %9d  ftran(sparse) %9.2f us (avg nz %7.1f)  "
              "btran(sparse) %9.2f us  ftran(dense) %9.2f us  %3d updates %8.4f s\n",
              m, core, tf, fill, 1e6 * tfs / reps, (double)nzf / reps, 1e6 * tbs / reps,
              1e6 * tfd / dreps, done, tu);
}

}  // namespace

int main(int argc, char **argv) {
  const int max_m = argc > 1 ? std::atoi(argv[1]) : 32000;
  for (int m = 1000; m <= max_m; m *= 2) {
    Problem p(m, 1234u + (unsigned)m);
    for (int core : {3, 4, 7}) run(p, core);
  }
  return 0;
}
