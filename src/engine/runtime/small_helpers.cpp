// Small helpers of the generator, executors and reports.
#include "engine/runtime/small_helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/symtab/table_access.h"

using namespace tka_tab;

void bumps_(int32_t *n, int32_t *nz, const int32_t *ip, const int32_t *ipl, const int32_t *irn,
            int32_t *ioutp, int32_t *numb, int32_t *lstb, int32_t *lowl, int32_t *nprev, int32_t *nblk) {
  (void)nz;
  const int32_t N = *n;
  // 1-based views.
  const int32_t *IP = ip - 1, *IPL = ipl - 1, *IRN = irn - 1;
  int32_t *OUT = ioutp - 1, *NUMB = numb - 1, *LSTB = lstb - 1, *LOWL = lowl - 1, *PREV = nprev - 1;
  for (int32_t i = 1; i <= N; ++i) {
    LOWL[i] = N + 1;
    NUMB[i] = 0;
    OUT[i] = IP[i];
    PREV[i] = 0;
  }
  int32_t c = 0, s = 0, k = 0;
  *nblk = 0;
  while (c < N) {
    do ++k;
    while (k <= N && NUMB[k] != 0);
    if (k > N) break;
    int32_t v = k;
    ++s;
    LOWL[v] = NUMB[v] = s;
    LSTB[N + 1 - s] = v;
    bool take_edge = true;
    while (true) {
      if (take_edge) {
        int32_t w = IRN[OUT[v]];
        ++OUT[v];
        if (NUMB[w] == 0) {
          PREV[w] = v;
          v = w;
          ++s;
          LOWL[v] = NUMB[v] = s;
          LSTB[N + 1 - s] = v;
          continue;
        }
        LOWL[v] = std::min(LOWL[v], LOWL[w]);
      }
      if (OUT[v] <= IPL[v]) {
        take_edge = true;
        continue;
      }
      if (NUMB[v] <= LOWL[v]) {
        int32_t start = c;
        while (true) {
          int32_t x = LSTB[N + 1 - s];
          --s;
          LOWL[x] = N + 1;
          ++c;
          NUMB[x] = c;
          if (x == v) break;
        }
        ++*nblk;
        LSTB[*nblk] = start + 1;
        if (s == 0) break;
      }
      int32_t w = v;
      v = PREV[v];
      LOWL[v] = std::min(LOWL[v], LOWL[w]);
      take_edge = false;
    }
  }
  for (int32_t i = 1; i <= N; ++i) OUT[NUMB[i]] = i;
}

logical32 varisnosub_(int32_t *h, tka_type *l, int32_t *nv) {
  auto flagged = [&](int32_t count, int32_t handle) {
    if (count <= 0 || handle <= 0 || *nv < 1) return false;
    if (*nv > capacity(l, kChar, handle)) return false;
    return cblk(h, l, handle)[*nv - 1] == 1;
  };
  if (flagged(l->nnosub, l->ihnosub) || flagged(l->nposd, l->ihposdflag) || flagged(l->nalldvx, l->ihalldflag))
    return TKA_TRUE;
  return TKA_FALSE;
}

namespace {
void sift(int32_t *index, const int32_t *nval, int32_t j, int32_t n, int32_t t) {
  const int32_t *K = nval - 1;
  int32_t *I = index - 1;
  int32_t key = K[t];
  while (2 * j <= n) {
    int32_t child = 2 * j;
    if (child < n && K[I[child + 1]] > K[I[child]]) ++child;
    if (!(K[I[child]] > key)) break;
    I[j] = I[child];
    j = child;
  }
  I[j] = t;
}
}  // namespace

void heapit_(int32_t *n, int32_t *m, int32_t *index, const int32_t *nval) {
  (void)m;
  for (int32_t j = *n / 2; j >= 1; --j) sift(index, nval, j, *n, index[j - 1]);
}

void heapfr_(int32_t *n, int32_t *m, int32_t *index, const int32_t *nval) {
  (void)m;
  if (*n <= 1) return;
  int32_t t = index[*n - 1];
  index[*n - 1] = index[0];
  sift(index, nval, 1, *n - 1, t);
}

void int2dp_(tka_type *l, const int32_t *inarg, double *dparg) {
  std::memcpy(dparg, inarg, sizeof(int32_t) * size_t(std::clamp(l->intpdb, 0, 2)));
}

void dp2int_(tka_type *l, const double *dparg, int32_t *inarg) {
  std::memcpy(inarg, dparg, sizeof(int32_t) * size_t(std::clamp(l->intpdb, 0, 2)));
}

void lfinit_(tka_type *l, int32_t *ispace, double *cflist, int32_t *idlist, int32_t *nxlist, int32_t *atlist) {
  int32_t n = std::max(*ispace, 0);
  for (int32_t i = 0; i < n; ++i) {
    cflist[i] = 0.0;
    idlist[i] = 0;
    atlist[i] = 0;
    nxlist[i] = i + 2;
  }
  if (n > 0) nxlist[n - 1] = 0;
  l->nxfree = n > 0 ? 1 : 0;
  l->maxlf = n;
}

void lfgtsp_(tka_type *l, int32_t *ispace, int32_t *nxlist) {
  *ispace = l->nxfree;
  if (*ispace <= 0) return;
  l->nxfree = nxlist[*ispace - 1];
  nxlist[*ispace - 1] = 0;
}

void lfrtsp_(tka_type *l, int32_t *ispace, int32_t *nxlist) {
  if (*ispace < 1 || *ispace > l->maxlf) return;
  nxlist[*ispace - 1] = l->nxfree;
  l->nxfree = *ispace;
}

void lfdump_(tka_type *l, const double *cflist, const int32_t *idlist, const int32_t *nxlist) {
  tka_puts(l, &l->lout, "");
  tka_puts(l, &l->lout, "");
  tka_puts(l, &l->lout, "  INDEX       COEFFICIENT        VAR ID     NEXT SLOT");
  char line[96];
  for (int32_t i = 1; i <= l->maxlf; ++i) {
    std::snprintf(line, sizeof line, "%6d%18.9G%14d%14d", i, cflist[i - 1], idlist[i - 1], nxlist[i - 1]);
    tka_puts(l, &l->lout, line);
  }
  tka_puts(l, &l->lout, "");
  std::snprintf(line, sizeof line, " NEXT FREE SLOT:%6d", l->nxfree);
  tka_puts(l, &l->lout, line);
}

void lcmptx_(char *linerw, int32_t *lnm, int32_t *multi) {
  const int32_t width = std::max(*lnm, 0);
  std::string t;
  for (int32_t i = 0; i < width; ++i)
    if (linerw[i] != ' ') t.push_back(linerw[i]);
  *multi = 0;
  if (!t.empty() && t.back() == ')') t.pop_back();
  if (t.size() > 8) {
    *multi = 1;
    for (size_t i = 0; i < t.size() && t.size() > 8;) {
      if (t[i] == ',' || t[i] == '(')
        t.erase(i, 1);
      else
        ++i;
    }
    t.resize(8);
  }
  std::memset(linerw, ' ', size_t(width));
  std::memcpy(linerw, t.data(), t.size());
  *lnm = int32_t(t.size());
}

int32_t mod2lp_(int32_t *h, tka_type *l, int32_t *i) {
  if (*i < 1 || *i > l->numcon) return -1;
  int32_t k = iget(h, l, l->nrdnvr, *i) - l->nfix;
  if (k <= 0) return -1;
  return l->nobj == 0 ? k + 1 : k;
}
