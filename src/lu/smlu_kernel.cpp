// Sparse Markowitz elimination with threshold pivoting, dense triangular
// solves and the product-form eta file (see smlu_kernel.h).
#include "lu/smlu_kernel.h"

#include <climits>
#include <cmath>
#include <new>
#include <set>
#include <utility>

namespace {

// Active submatrix of one factorization.
struct active_t {
  int n = 0;
  std::vector<std::vector<int>> rcol;     // column of each entry of row i
  std::vector<std::vector<double>> rval;  // value of each entry of row i
  std::vector<std::vector<int>> crow;     // active rows of column j
  std::set<std::pair<int, int>> rowset, colset;  // (count, index)
  std::vector<int> rowkey, colkey;               // count under which listed, -1 none
  std::vector<double> rowmax, colmax;            // cached maxima, -1 unknown

  void set_row(int i) {
    if (rowkey[i] >= 0) rowset.erase({rowkey[i], i});
    rowkey[i] = (int)rcol[i].size();
    rowset.insert({rowkey[i], i});
  }
  void set_col(int j) {
    if (colkey[j] >= 0) colset.erase({colkey[j], j});
    colkey[j] = (int)crow[j].size();
    colset.insert({colkey[j], j});
  }
  void drop_row(int i) {
    if (rowkey[i] >= 0) rowset.erase({rowkey[i], i});
    rowkey[i] = -1;
  }
  void drop_col(int j) {
    if (colkey[j] >= 0) colset.erase({colkey[j], j});
    colkey[j] = -1;
  }
  int find(int i, int j) const {
    const std::vector<int> &c = rcol[i];
    for (int k = (int)c.size() - 1; k >= 0; k--)
      if (c[k] == j) return k;
    return -1;
  }
  void remove_from_col(int j, int i) {
    std::vector<int> &c = crow[j];
    for (size_t k = 0; k < c.size(); k++)
      if (c[k] == i) {
        c[k] = c.back();
        c.pop_back();
        return;
      }
  }
  // Removes entry k of row i (and i from that column's list).
  void remove_entry(int i, int k) {
    const int j = rcol[i][k];
    remove_from_col(j, i);
    rcol[i][k] = rcol[i].back();
    rval[i][k] = rval[i].back();
    rcol[i].pop_back();
    rval[i].pop_back();
    rowmax[i] = -1.0;
    colmax[j] = -1.0;
  }
  double row_max(int i) {
    if (rowmax[i] < 0.0) {
      double m = 0.0;
      for (double v : rval[i]) m = std::max(m, std::fabs(v));
      rowmax[i] = m;
    }
    return rowmax[i];
  }
  double col_max(int j) {
    if (colmax[j] < 0.0) {
      double m = 0.0;
      for (int i : crow[j]) {
        const int k = find(i, j);
        if (k >= 0) m = std::max(m, std::fabs(rval[i][k]));
      }
      colmax[j] = m;
    }
    return colmax[j];
  }
};

struct factor_run_t {
  lu_kernel_t *lu;
  active_t a;
  const lu_kernel_opts_t *o;
  double abs_tol = 0.0;  // pivots must exceed it (absolute and relative floor)
  std::vector<std::vector<int>> urow_idx;  // U row of each step
  std::vector<std::vector<double>> urow_val;

  bool passes(int i, int j, double v) {
    const double av = std::fabs(v);
    if (av <= abs_tol) return false;
    const double ref = o->by_column_max ? a.col_max(j) : a.row_max(i);
    return av >= o->rel_pivtol * ref;
  }

  void pivot(int r, int c, int kpos) {
    lu_kernel_t *L = lu;
    const double v = a.rval[r][kpos];
    const int step = L->rank;
    L->piv_row[step] = r;
    L->piv_col[step] = c;
    L->row_pos[r] = step;
    L->col_pos[c] = step;
    L->inv_diag[r] = 1.0 / v;
    const double d = std::fabs(1.0 / v);
    L->dmax = std::max(L->dmax, d);
    L->dmin = std::min(L->dmin, d);
    L->rank++;
    a.drop_row(r);
    a.drop_col(c);

    // Pivot row leaves the active part and becomes row `step` of U.
    std::vector<int> &ui = urow_idx[step];
    std::vector<double> &uv = urow_val[step];
    for (size_t k = 0; k < a.rcol[r].size(); k++) {
      const int j = a.rcol[r][k];
      a.remove_from_col(j, r);
      if (j == c) continue;
      ui.push_back(j);
      uv.push_back(a.rval[r][k]);
      L->mark[j] = 1;
      L->work[j] = a.rval[r][k];
    }
    a.rcol[r].clear();
    a.rval[r].clear();

    // Eliminate the other rows of the pivot column.
    const std::vector<int> rows = a.crow[c];
    a.crow[c].clear();
    for (int i : rows) {
      const int kc = a.find(i, c);
      if (kc < 0) continue;
      const double l = a.rval[i][kc] / v;
      // remove the pivot-column entry (already gone from crow[c])
      a.rcol[i][kc] = a.rcol[i].back();
      a.rval[i][kc] = a.rval[i].back();
      a.rcol[i].pop_back();
      a.rval[i].pop_back();
      L->l_idx.push_back(i);
      L->l_val.push_back(l);
      for (int k = (int)a.rcol[i].size() - 1; k >= 0; k--) {
        const int j = a.rcol[i][k];
        if (L->mark[j] != 1) continue;
        L->mark[j] = 2;
        const double nv = a.rval[i][k] - l * L->work[j];
        if (std::fabs(nv) <= o->droptol) {
          a.remove_entry(i, k);
        } else {
          a.rval[i][k] = nv;
        }
      }
      for (size_t t = 0; t < ui.size(); t++) {
        const int j = ui[t];
        if (L->mark[j] == 2) {
          L->mark[j] = 1;
          continue;
        }
        const double f = -l * uv[t];
        if (std::fabs(f) > o->droptol) {
          a.rcol[i].push_back(j);
          a.rval[i].push_back(f);
          a.crow[j].push_back(i);
        }
      }
      a.rowmax[i] = -1.0;
      a.set_row(i);
    }
    L->l_start[step + 1] = (int)L->l_idx.size();
    for (int j : ui) {
      L->mark[j] = 0;
      L->work[j] = 0.0;
      a.colmax[j] = -1.0;
      if (L->col_pos[j] < 0) a.set_col(j);
    }
  }

  // Markowitz search; returns false when no acceptable entry remains.
  bool search(int *pr, int *pc, int *pk) {
    long long best = LLONG_MAX;
    double best_ratio = -1.0;
    int found = 0;
    const int want = o->num_candits > 0 ? o->num_candits : 1;
    auto consider = [&](int i, int j, int k, long long cost) {
      const double v = std::fabs(a.rval[i][k]);
      const double ref = o->by_column_max ? a.col_max(j) : a.row_max(i);
      const double ratio = ref > 0.0 ? v / ref : 0.0;
      if (cost < best || (cost == best && ratio > best_ratio)) {
        best = cost;
        best_ratio = ratio;
        *pr = i;
        *pc = j;
        *pk = k;
      }
    };
    for (int cnt = 1; cnt <= a.n; cnt++) {
      // Skip counts that no active row or column has.
      auto cn = a.colset.lower_bound({cnt, -1});
      auto rn = a.rowset.lower_bound({cnt, -1});
      int next = a.n + 1;
      if (cn != a.colset.end()) next = std::min(next, cn->first);
      if (rn != a.rowset.end()) next = std::min(next, rn->first);
      if (next > a.n) break;
      if (next > cnt) {
        if (best != LLONG_MAX && best <= (long long)(next - 1) * (next - 1)) return true;
        cnt = next;
      }
      for (auto it = a.colset.lower_bound({cnt, -1}); it != a.colset.end() && it->first == cnt;
           ++it) {
        const int j = it->second;
        bool any = false;
        for (int i : a.crow[j]) {
          const int k = a.find(i, j);
          if (k < 0 || !passes(i, j, a.rval[i][k])) continue;
          consider(i, j, k, (long long)(a.rcol[i].size() - 1) * (cnt - 1));
          any = true;
        }
        if (any && ++found >= want) return true;
      }
      if (best <= (long long)(cnt - 1) * (cnt - 1)) return true;
      for (auto it = a.rowset.lower_bound({cnt, -1}); it != a.rowset.end() && it->first == cnt;
           ++it) {
        const int i = it->second;
        bool any = false;
        for (int k = 0; k < (int)a.rcol[i].size(); k++) {
          const int j = a.rcol[i][k];
          if (!passes(i, j, a.rval[i][k])) continue;
          consider(i, j, k, (long long)(cnt - 1) * ((long long)a.crow[j].size() - 1));
          any = true;
        }
        if (any && ++found >= want) return true;
      }
      if (best != LLONG_MAX && best <= (long long)cnt * cnt) return true;
    }
    return best != LLONG_MAX;
  }

  int run(int n, lu_getcol_fn getcol, void *user, const int *head) {
    lu_kernel_t *L = lu;
    a.n = n;
    a.rcol.assign(n, {});
    a.rval.assign(n, {});
    a.crow.assign(n, {});
    a.rowkey.assign(n, -1);
    a.colkey.assign(n, -1);
    a.rowmax.assign(n, -1.0);
    a.colmax.assign(n, -1.0);
    urow_idx.assign(n, {});
    urow_val.assign(n, {});
    int status = 0;
    for (int j = 0; j < n; j++) {
      int *ind = nullptr;
      double *val = nullptr;
      const int len = getcol(user, head[j], &ind, &val);
      for (int k = 0; k < len; k++) {
        const int i = ind[k];
        if (i < 0 || i >= n) continue;
        const double v = val[k];
        L->amax = std::max(L->amax, std::fabs(v));
        if (!(std::fabs(v) > o->droptol) && !std::isnan(v)) continue;
        const int e = a.find(i, j);
        if (e >= 0) {  // duplicate entry: sum
          a.rval[i][e] += v;
          continue;
        }
        a.rcol[i].push_back(j);
        a.rval[i].push_back(v);
        a.crow[j].push_back(i);
      }
    }
    for (int i = 0; i < n; i++) a.set_row(i);
    for (int j = 0; j < n; j++) a.set_col(j);
    abs_tol = std::max(o->abs_pivtol, 1e-13 * L->amax);

    while (L->rank < n) {
      if (a.colset.empty() || a.rowset.empty()) break;
      auto cb = a.colset.begin();
      if (cb->first == 0) {
        a.drop_col(cb->second);
        continue;
      }
      auto rb = a.rowset.begin();
      if (rb->first == 0) {
        a.drop_row(rb->second);
        continue;
      }
      if (cb->first == 1) {
        const int j = cb->second;
        const int i = a.crow[j][0];
        const int k = a.find(i, j);
        if (std::fabs(a.rval[i][k]) <= abs_tol) {
          a.remove_entry(i, k);
          a.set_row(i);
          a.set_col(j);
          continue;
        }
        pivot(i, j, k);
        continue;
      }
      if (rb->first == 1) {
        const int i = rb->second;
        const int j = a.rcol[i][0];
        if (std::fabs(a.rval[i][0]) <= abs_tol) {
          a.remove_entry(i, 0);
          a.set_row(i);
          a.set_col(j);
          continue;
        }
        pivot(i, j, 0);
        continue;
      }
      int r = -1, c = -1, k = -1;
      L->search_count++;
      if (!search(&r, &c, &k)) break;
      pivot(r, c, k);
    }
    if (L->rank < n) {
      status = 1;
      for (int i = 0; i < n; i++)
        if (L->row_pos[i] < 0) L->sing_rows.push_back(i);
      for (int j = 0; j < n; j++)
        if (L->col_pos[j] < 0) L->sing_cols.push_back(j);
    }
    // U by rows (indexed by step), then by columns.
    L->ur_start.assign(n + 1, 0);
    for (int s = 0; s < L->rank; s++) {
      L->ur_start[s + 1] = L->ur_start[s] + (int)urow_idx[s].size();
      for (size_t t = 0; t < urow_idx[s].size(); t++) {
        L->ur_idx.push_back(urow_idx[s][t]);
        L->ur_val.push_back(urow_val[s][t]);
        L->umax = std::max(L->umax, std::fabs(urow_val[s][t]));
      }
    }
    for (int s = L->rank; s < n; s++) L->ur_start[s + 1] = L->ur_start[s];
    L->uc_start.assign(n + 1, 0);
    for (int j : L->ur_idx) L->uc_start[j + 1]++;
    for (int j = 0; j < n; j++) L->uc_start[j + 1] += L->uc_start[j];
    L->uc_idx.assign(L->ur_idx.size(), 0);
    L->uc_val.assign(L->ur_idx.size(), 0.0);
    std::vector<int> next(L->uc_start.begin(), L->uc_start.end() - 1);
    for (int s = 0; s < L->rank; s++)
      for (int t = L->ur_start[s]; t < L->ur_start[s + 1]; t++) {
        const int p = next[L->ur_idx[t]]++;
        L->uc_idx[p] = L->piv_row[s];
        L->uc_val[p] = L->ur_val[t];
      }
    for (int s = L->rank; s < n; s++) L->l_start[s + 1] = L->l_start[s];
    L->lnnz = (int)L->l_idx.size();
    L->unnz = n + (int)L->ur_idx.size();
    return status;
  }
};

}  // namespace

int lu_kernel_factor(lu_kernel_t *lu, int n, lu_getcol_fn getcol, void *user, const int *head,
                     const lu_kernel_opts_t *opts) {
  try {
    lu->n = n;
    lu->rank = 0;
    lu->piv_row.assign(n, -1);
    lu->piv_col.assign(n, -1);
    lu->row_pos.assign(n, -5);
    lu->col_pos.assign(n, -5);
    lu->inv_diag.assign(n, 0.0);
    lu->l_start.assign(n + 1, 0);
    lu->l_idx.clear();
    lu->l_val.clear();
    lu->ur_start.clear();
    lu->ur_idx.clear();
    lu->ur_val.clear();
    lu->uc_start.clear();
    lu->uc_idx.clear();
    lu->uc_val.clear();
    lu->sing_rows.clear();
    lu->sing_cols.clear();
    lu->etas.clear();
    lu->e_idx.clear();
    lu->e_val.clear();
    lu->amax = 0.0;
    lu->umax = 0.0;
    lu->dmax = 0.0;
    lu->dmin = 1e30;
    lu->search_count = 0;
    lu->work.assign(n, 0.0);
    lu->work2.assign(n, 0.0);
    lu->mark.assign(n, 0);
    factor_run_t run;
    run.lu = lu;
    run.o = opts;
    lu->status = run.run(n, getcol, user, head);
  } catch (const std::bad_alloc &) {
    lu->status = 2;
    lu->rank = 0;
  }
  return lu->status;
}

void lu_kernel_ftran(lu_kernel_t *lu, double *b, double *x) {
  const int n = lu->n;
  const int rank = lu->rank;
  for (int k = 0; k < rank; k++) {
    const double t = b[lu->piv_row[k]];
    if (t == 0.0) continue;
    for (int e = lu->l_start[k]; e < lu->l_start[k + 1]; e++) b[lu->l_idx[e]] -= lu->l_val[e] * t;
  }
  for (int j = 0; j < n; j++) x[j] = 0.0;
  for (int k = rank - 1; k >= 0; k--) {
    const int r = lu->piv_row[k];
    double s = b[r];
    b[r] = 0.0;
    for (int e = lu->ur_start[k]; e < lu->ur_start[k + 1]; e++) s -= lu->ur_val[e] * x[lu->ur_idx[e]];
    x[lu->piv_col[k]] = s * lu->inv_diag[r];
  }
  for (int i = 0; i < n; i++) b[i] = 0.0;
  for (const lu_eta_t &et : lu->etas) {
    const double v = x[et.pos];
    if (v == 0.0) continue;
    x[et.pos] = v * et.diag;
    for (int e = et.start; e < et.start + et.len; e++) x[lu->e_idx[e]] += lu->e_val[e] * v;
  }
}

void lu_kernel_btran(lu_kernel_t *lu, double *c, double *y) {
  const int n = lu->n;
  const int rank = lu->rank;
  for (int t = (int)lu->etas.size() - 1; t >= 0; t--) {
    const lu_eta_t &et = lu->etas[t];
    double s = c[et.pos] * et.diag;
    for (int e = et.start; e < et.start + et.len; e++) s += lu->e_val[e] * c[lu->e_idx[e]];
    c[et.pos] = s;
  }
  for (int i = 0; i < n; i++) y[i] = 0.0;
  for (int k = 0; k < rank; k++) {
    const int r = lu->piv_row[k];
    const int col = lu->piv_col[k];
    const double w = c[col] * lu->inv_diag[r];
    c[col] = 0.0;
    y[r] = w;
    if (w == 0.0) continue;
    for (int e = lu->ur_start[k]; e < lu->ur_start[k + 1]; e++) c[lu->ur_idx[e]] -= lu->ur_val[e] * w;
  }
  for (int k = rank - 1; k >= 0; k--) {
    const int r = lu->piv_row[k];
    double s = y[r];
    for (int e = lu->l_start[k]; e < lu->l_start[k + 1]; e++) s -= lu->l_val[e] * y[lu->l_idx[e]];
    y[r] = s;
  }
  for (int j = 0; j < n; j++) c[j] = 0.0;
}

int lu_kernel_append_eta(lu_kernel_t *lu, const double *alpha, int pos, double droptol,
                         double diag_tol) {
  const double p = alpha[pos];
  if (!(std::fabs(p) > diag_tol)) return 1;
  try {
    lu_eta_t et;
    et.pos = pos;
    et.start = (int)lu->e_idx.size();
    et.diag = 1.0 / p;
    for (int j = 0; j < lu->n; j++) {
      if (j == pos || !(std::fabs(alpha[j]) > droptol)) continue;
      lu->e_idx.push_back(j);
      lu->e_val.push_back(-alpha[j] / p);
    }
    et.len = (int)lu->e_idx.size() - et.start;
    lu->etas.push_back(et);
  } catch (const std::bad_alloc &) {
    return 2;
  }
  return 0;
}

int lu_kernel_append_eta_packed(lu_kernel_t *lu, int count, const int *ind, const double *val,
                                double pivot, int pos, double droptol) {
  if (pivot == 0.0 || std::isnan(pivot)) return 1;
  try {
    lu_eta_t et;
    et.pos = pos;
    et.start = (int)lu->e_idx.size();
    et.diag = 1.0 / pivot;
    for (int k = 0; k < count; k++) {
      if (ind[k] == pos || !(std::fabs(val[k]) > droptol)) continue;
      lu->e_idx.push_back(ind[k]);
      lu->e_val.push_back(-val[k] / pivot);
    }
    et.len = (int)lu->e_idx.size() - et.start;
    lu->etas.push_back(et);
  } catch (const std::bad_alloc &) {
    return 2;
  }
  return 0;
}

int lu_kernel_gather(double *dense, int n, double tol, int *ind, double *val) {
  int cnt = 0;
  for (int i = 0; i < n; i++) {
    const double v = dense[i];
    if (v == 0.0) continue;
    dense[i] = 0.0;
    if (std::fabs(v) > tol || std::isnan(v)) {
      ind[cnt] = i;
      val[cnt] = v;
      cnt++;
    }
  }
  return cnt;
}

double lu_kernel_diag_ratio(const lu_kernel_t *lu) {
  double big = -1e30, small = 1e30;
  for (int i = 0; i < lu->n; i++) {
    const double d = std::fabs(lu->inv_diag[i]);
    big = std::max(big, d);
    small = std::min(small, d);
  }
  return lu->n > 0 ? big / small : -1.0;
}
