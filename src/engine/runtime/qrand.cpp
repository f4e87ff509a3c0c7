// Stratified quasi-random samples.
#include "engine/runtime/qrand.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "varno/random.h"

namespace {

// One stratified design after another until ns points are written.
void design(int ns, int nd, double *x, int *count, double *colvec, const std::function<double()> &draw) {
  if (ns <= 0 || nd <= 0) return;
  int r = ns, t = 0;
  for (int round = 0; round < ns && r > 0; ++round) {
    long long nsfit = 1;
    for (int i = 0; i < nd; ++i) count[i] = 1;
    if (nd == 1) {
      count[0] = r;
      nsfit = r;
    }
    for (bool changed = true; changed;) {
      changed = false;
      for (int i = 0; i < nd; ++i) {
        long long grown = (nsfit / count[i]) * (count[i] + 1);
        if (grown <= r) {
          ++count[i];
          nsfit = grown;
          changed = true;
        }
      }
    }
    if (nd > 1 && count[1] > 2) {
      long long u = (nsfit / (1LL * count[0] * count[1])) * (count[0] + 2) * (count[1] - 1);
      if (u <= r && u > nsfit) {
        count[0] += 2;
        count[1] -= 1;
        nsfit = u;
      }
    }
    long long nrep = 1;
    std::vector<int> remaining;
    for (int i = 0; i < nd; ++i) {
      const int levels = count[i];
      const long long b = nsfit / levels;
      for (long long k = 0; k < nsfit; ++k) colvec[k] = (draw() + double(k)) / double(nsfit);
      remaining.assign(size_t(levels), int(b));
      const long long cycles = nsfit / (nrep * levels);
      long long k = 0;
      for (long long c = 0; c < cycles; ++c) {
        for (int j = 0; j < levels; ++j) {
          double *block = colvec + j * b;
          for (long long rep = 0; rep < nrep; ++rep, ++k) {
            int l = remaining[size_t(j)];
            int pick = std::min(int(draw() * l), l - 1);
            x[size_t(i) + size_t(nd) * size_t(t + k)] = block[pick];
            block[pick] = block[l - 1];
            remaining[size_t(j)] = l - 1;
          }
        }
      }
      nrep *= levels;
    }
    if (nsfit == r) break;
    r -= int(nsfit);
    t += int(nsfit);
  }
}

}  // namespace

double VXrand(int *ix) {
  long long v = *ix < 0 ? -(long long)*ix : *ix;
  if (v == 0 || v >= 2147483647LL) v = 1;
  v = (v % 100778) * 21309 - (v / 100778) * 5245;
  if (v < 0) v += 2147483647;
  v = (v % 61594) * 34865 - (v / 61594) * 8837;
  if (v < 0) v += 2147483647;
  *ix = int(v);
  return double(v) * 4.656612875e-10;
}

int VXqrand_old(int ns, int nd, double *x, int *ix, int *rowvec, double *colvec) {
  design(ns, nd, x, rowvec, colvec, [ix]() { return VXrand(ix); });
  return 0;
}

int VXqrand(void *env, int ns, int nd, double *x, int ix, int *rowvec, double *colvec) {
  if (ns <= 0 || nd <= 0 || x == nullptr || rowvec == nullptr || colvec == nullptr) return 0;
  pVXrandGen rg = VXcreateRG(static_cast<pVXenv>(env), VX_RANDGEN_VARNO1);
  if (rg == nullptr) {
    // Without a generator of the solver library the design is drawn from
    // the engine's own generator with the same seed.
    int seed = ix;
    return VXqrand_old(ns, nd, x, &seed, rowvec, colvec);
  }
  VXsetRGSeed(rg, ix);
  design(ns, nd, x, rowvec, colvec, [rg]() { return VXgetDoubleRV(rg); });
  VXdisposeRG(&rg);
  return 0;
}

int _VXQRANDF(void **penv, int32_t *ns, int32_t *nd, double *x, int32_t *ix, int32_t *rowvec,
              double *colvec) {
  return VXqrand(penv != nullptr ? *penv : nullptr, *ns, *nd, x, *ix, rowvec, colvec);
}
