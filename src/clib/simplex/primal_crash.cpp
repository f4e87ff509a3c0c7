// Crash start basis of the primal simplex: bound flips that lower the
// infeasibility of the logicals, singletons into equality rows, and a
// triangular pass of short columns into the remaining equality rows.
#include "clib/simplex/primal_crash.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"

namespace {

enum { ST_LO = -1, ST_UP = -2, ST_FREE = -3, ST_FIXED = -4 };

// Longest column the triangular pass considers.
const int kMaxLen = 9;

void log(glp_t *g, const char *text) {
  if (g->prtfg != 0) VXlogmod(g->model, g->prtfg, "%s", text);
}

// Distance of x outside [lo, up].
double outside(double x, double lo, double up) {
  if (x < lo) return lo - x;
  if (x > up) return x - up;
  return 0.0;
}

}  // namespace

int pcrashbas(glp_t *g) {
  if (g == nullptr) return 2;
  const int m = g->m, n = g->n;
  const double inf = g->bndinf > 0 ? g->bndinf : 1e30;
  log(g, "\nCrashing an initial primal basis..");
  // Coefficient of the logical of each row (+1, or -1 for an unflipped 'G'
  // row): the value of the logical is its row residual divided by it.
  std::vector<double> lcoef, key;
  std::vector<int> order;
  try {
    lcoef.assign(m, 1.0);
    key.assign(n, 0.0);
    order.reserve(n);
  } catch (const std::bad_alloc &) {
    g->nobasis = 1;
    log(g, "\nRan out of memory. Reverting to identity matrix.");
    return 2;
  }
  for (int i = 0; i < m; i++) {
    const spx_col_t &c = g->col[n + i];
    double v = 0.0;
    for (int k = 0; k < c.len; k++)
      if (c.ind[k] == i) v += c.val[k];
    lcoef[i] = v != 0.0 ? v : 1.0;
  }
  double *res = g->rhs1;
  auto basic_lo = [&](int i) { return g->clb[g->rbas[i]]; };
  auto basic_up = [&](int i) { return g->cub[g->rbas[i]]; };
  auto fixed_row = [&](int i) { return g->clb[g->rbas[i]] == g->cub[g->rbas[i]]; };

  // Row residuals of the nonbasic structural values.
  for (int i = 0; i < m; i++) res[i] = g->rhs[i];
  int nempty = 0;
  double djmx = 1e30;
  for (int j = 0; j < n; j++) {
    const spx_col_t &c = g->col[j];
    if (c.len == 0) {
      nempty++;
      djmx = std::min(djmx, g->objv[j]);
      continue;
    }
    const int s = g->cbas[j];
    const double v = (s == ST_LO || s == ST_FIXED) ? g->clb[j] : s == ST_UP ? g->cub[j] : 0.0;
    if (v == 0.0 || s >= 0) continue;
    for (int k = 0; k < c.len; k++) res[c.ind[k]] -= c.val[k] * v;
  }

  // Bound flips, cheapest range-times-cost first.
  for (int j = 0; j < n; j++)
    if (g->cub[j] < inf && g->cbas[j] < 0 && g->cbas[j] != ST_FIXED && g->clb[j] > -inf) {
      key[j] = (g->cub[j] - g->clb[j]) * g->objv[j];
      order.push_back(j);
    }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] < key[b]; });
  for (int j : order) {
    if (g->cbas[j] != ST_LO) continue;
    const spx_col_t &c = g->col[j];
    const double d = g->cub[j] - g->clb[j];
    bool move;
    if (c.len > 0) {
      double score = 0.0;
      for (int k = 0; k < c.len; k++) {
        const int i = c.ind[k];
        const double lo = basic_lo(i), up = basic_up(i);
        score += outside(res[i] / lcoef[i], lo, up) -
                 outside((res[i] - c.val[k] * d) / lcoef[i], lo, up);
      }
      move = score > 0.0 || (score == 0.0 && g->objv[j] < 0.0);
      if (move)
        for (int k = 0; k < c.len; k++) res[c.ind[k]] -= c.val[k] * d;
    } else {
      move = g->objv[j] < 0.0;
    }
    if (move) g->cbas[j] = ST_UP;
  }

  // Enters column j in position i; the logical there leaves as fixed.
  auto enter = [&](int j, int i, bool mark) {
    const int v = g->rbas[i];
    g->cbas[j] = i;
    g->cbas[v] = ST_FIXED;
    g->rbas[i] = j;
    if (mark && g->rhsf != nullptr) g->rhsf[i] = 'F';
    g->nobasis = 0;
  };
  // Singletons into rows with a fixed basic variable: first those whose
  // entry has the sign of the residual (or without lower bound), then all.
  for (int pass = 0; pass < 2; pass++) {
    for (int j = 0; j < n; j++) {
      const spx_col_t &c = g->col[j];
      if (c.len != 1 || g->cub[j] < inf || g->cbas[j] >= 0) continue;
      const int i = c.ind[0];
      if (!fixed_row(i) || g->rbas[i] < n) continue;
      const double a = c.val[0];
      if (pass == 0) {
        if (g->clb[j] <= -inf) {
          enter(j, i, true);
        } else if ((a > 0 && res[i] >= 0) || (a < 0 && res[i] <= 0)) {
          enter(j, i, false);
        }
      } else {
        enter(j, i, false);
      }
    }
  }

  // Triangular pass over short columns into the rows still open.
  std::vector<int> count, rbeg, rind, group, gstart;
  std::vector<char> open;
  try {
    count.assign(n, 2 * m + 10);
    open.assign(m, 0);
    rbeg.assign(m + 1, 0);
    gstart.assign(kMaxLen + 2, 0);
  } catch (const std::bad_alloc &) {
    g->nobasis = 1;
    return 2;
  }
  auto movable = [&](int j) {
    const int s = g->cbas[j];
    return s == ST_LO || s == ST_UP || s == ST_FREE;
  };
  for (int i = 0; i < m; i++) open[i] = fixed_row(i) ? 1 : 0;
  for (int j = 0; j < n; j++) {
    const spx_col_t &c = g->col[j];
    if (movable(j) && c.len <= kMaxLen) count[j] = -1;
    if (!movable(j)) continue;
    for (int k = 0; k < c.len; k++)
      if (open[c.ind[k]]) count[j]++;
  }
  // Row lists of the structural columns, to find the columns of a row.
  for (int j = 0; j < n; j++)
    for (int k = 0; k < g->col[j].len; k++) rbeg[g->col[j].ind[k] + 1]++;
  for (int i = 0; i < m; i++) rbeg[i + 1] += rbeg[i];
  try {
    rind.assign(rbeg[m], 0);
    std::vector<int> pos(rbeg.begin(), rbeg.end() - 1);
    for (int j = 0; j < n; j++)
      for (int k = 0; k < g->col[j].len; k++) rind[pos[g->col[j].ind[k]]++] = j;
    // Candidates grouped by length, each group in decreasing index order.
    for (int j = 0; j < n; j++)
      if (count[j] >= 0 && count[j] <= kMaxLen) gstart[g->col[j].len]++;
    if (gstart[0] > 0) log(g, "\nWARNING: pcrashbas encountered an exception.");
    std::vector<int> fill(kMaxLen + 2, 0);
    int total = 0;
    for (int len = 1; len <= kMaxLen; len++) {
      fill[len] = total + gstart[len];  // filled from the end
      total += gstart[len];
      gstart[len] = total - gstart[len];
    }
    gstart[kMaxLen + 1] = total;
    group.assign(total, 0);
    for (int j = 0; j < n; j++) {
      const int len = g->col[j].len;
      if (count[j] >= 0 && count[j] <= kMaxLen && len >= 1) group[--fill[len]] = j;
    }
  } catch (const std::bad_alloc &) {
    g->nobasis = 1;
    return 2;
  }
  for (int len = 1; len <= kMaxLen; len++) {
    for (int t = 0; t < len; t++) {
      for (int q = gstart[len]; q < gstart[len + 1]; q++) {
        const int j = group[q];
        if (static_cast<unsigned>(count[j]) > static_cast<unsigned>(t)) continue;
        const spx_col_t &c = g->col[j];
        int best = -1;
        double bmag = 0.0;
        for (int k = 0; k < c.len; k++) {
          const double mag = std::fabs(c.val[k]);
          if (open[c.ind[k]] && mag > bmag) bmag = mag, best = c.ind[k];
        }
        if (best < 0) {
          log(g, "\nWARNING: pcrashbas encountered an exception.");
          continue;
        }
        enter(j, best, g->clb[j] <= -inf);
        for (int k = 0; k < c.len; k++) {
          const int i = c.ind[k];
          if (!open[i]) continue;
          open[i] = 0;
          for (int r = rbeg[i]; r < rbeg[i + 1]; r++) {
            const int kk = rind[r];
            if (count[kk] >= 0 && count[kk] <= kMaxLen) count[kk]--;
          }
        }
      }
    }
  }

  log(g, " ok.");
  if (nempty > 0 && g->prtfg != 0)
    VXlogmod(g->model, g->prtfg, "\nWARNING: %d columns are empty (djmx:%g) %s.", nempty, djmx,
             djmx < 0 ? "*an xray may exist*" : "");
  return 0;
}
