// XLU kernels: sparse LU with a column priority queue and the smallest-row-
// count pivot rule (rank deficiency tolerated), dense and sparse solves, and
// the product-form file of column etas.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "lu/xlu.h"
#include "lu/xlu_kernels.h"

namespace {

VXmodel* owner_model(const xlu_t* e) { return e->owner ? e->owner->model : nullptr; }

template <class T>
bool grow(T** p, int* cap, long need) {
  if (need <= *cap) return true;
  long n = need > 2L * *cap ? need : 2L * *cap;
  if (n > 2147483647L) n = need;
  if (n > 2147483647L) return false;
  void* q = std::realloc(*p, sizeof(T) * (size_t)n);
  if (!q) return false;
  *p = static_cast<T*>(q);
  *cap = (int)n;
  return true;
}

// Grows a parallel pair of arrays sharing one capacity.
template <class I, class V>
bool grow2(I** idx, V** val, int* cap, long need) {
  if (need <= *cap) return true;
  long n = need > 2L * *cap ? need : 2L * *cap;
  if (n > 2147483647L) n = need;
  if (n > 2147483647L) return false;
  void* a = std::realloc(*idx, sizeof(I) * (size_t)n);
  if (!a) return false;
  *idx = static_cast<I*>(a);
  void* b = std::realloc(*val, sizeof(V) * (size_t)n);
  if (!b) return false;
  *val = static_cast<V*>(b);
  *cap = (int)n;
  return true;
}

// Appends (val, idx) to a pair list of length len and capacity cap.
bool list_append(xlu_pair_t** list, int* len, int* cap, double val, int idx) {
  if (!grow(list, cap, (long)*len + 1)) return false;
  (*list)[*len].val = val;
  (*list)[*len].idx = idx;
  (*len)++;
  return true;
}

// Removes the entry with index idx from the active part of a list.
void list_remove(xlu_pair_t* list, int* len, int idx) {
  for (int p = 0; p < *len; p++)
    if (list[p].idx == idx) {
      xlu_pair_t t = list[p];
      list[p] = list[*len - 1];
      list[*len - 1] = t;
      (*len)--;
      return;
    }
}

int column_key(const xlu_t* e, int n, int c, int count) {
  if (e->count_order) return count > 0 ? count : n + 1;
  return c > 0 ? c : n + 1;
}

bool ensure_eta_slots(xlu_t* e) {
  if (e->neta + 2 <= e->eta_slots) return true;
  int n = e->eta_slots * 2 > e->neta + 2 ? e->eta_slots * 2 : e->neta + 2;
  void* b = std::realloc(e->eta_beg, sizeof(int) * (size_t)n);
  if (!b) return false;
  e->eta_beg = static_cast<int*>(b);
  void* p = std::realloc(e->eta_pos, sizeof(int) * (size_t)n);
  if (!p) return false;
  e->eta_pos = static_cast<int*>(p);
  e->eta_slots = n;
  return true;
}

}  // namespace

int xlufac(xlu_t* e, int n, const xlu_col_t* cols, const int* basis, int logflag) {
  const std::clock_t clock0 = std::clock();
  if (!e || n < 0 || (n > 0 && (!cols || !basis))) return 2;
  if (!e->fac || e->fac->n != n) {
    xlu_fac_t* keep_none = e->fac;
    if (keep_none) {
      // Free only the factor record, keeping the eta file and work arrays.
      xlu_t tmp{};
      tmp.fac = keep_none;
      xlu_fac_free(&tmp);
    }
    e->fac = xlu_fac_create(&n);
    if (!e->fac || e->fac->n != n) return 2;
  }
  xlu_fac_t* f = e->fac;
  int status = 0;
  int rank = n;
  std::vector<int> ccap(n, 0), rcap(n, 0);
  int lcap = 0, ucap = 0;
  int* colcount = f->colcount;
  int* rowcount = f->rowcount;
  xlu_pair_t** col_lists = f->col_lists;
  xlu_pair_t** row_lists = f->row_lists;
  int* key = f->heap_key;
  int* heap = f->heap;
  int* heap_pos = f->heap_pos;
  int* mark = f->mark;
  int* mark_pos = f->mark_pos;
  int stamp = 0;
  int heap_n = n;
  long total = 0;

  std::free(f->lidx);
  std::free(f->lval);
  std::free(f->uidx);
  std::free(f->uval);
  std::free(f->ltidx);
  std::free(f->ltval);
  std::free(f->utidx);
  std::free(f->utval);
  f->lidx = f->uidx = f->ltidx = f->utidx = nullptr;
  f->lval = f->uval = f->ltval = f->utval = nullptr;
  f->lnz = f->unz = 0;

  // Step 1: counts, initial L/U capacity, the active lists.
  for (int k = 0; k < n; k++) colcount[k] = rowcount[k] = 0;
  for (int k = 0; k < n; k++) {
    const xlu_col_t& c = cols[basis[k]];
    colcount[k] = c.nz;
    for (int p = 0; p < c.nz; p++) rowcount[c.idx[p]]++;
    total += c.nz;
  }
  if (total / 2 >= 1) {
    if (!grow2(&f->lidx, &f->lval, &lcap, total / 2) ||
        !grow2(&f->uidx, &f->uval, &ucap, total / 2)) {
      status = 2;
      goto finish;
    }
  }
  for (int k = 0; k < n; k++) {
    std::free(col_lists[k]);
    std::free(row_lists[k]);
    col_lists[k] = row_lists[k] = nullptr;
  }
  for (int k = 0; k < n; k++) {
    ccap[k] = colcount[k];
    rcap[k] = rowcount[k];
    if (ccap[k] > 0 && !(col_lists[k] = static_cast<xlu_pair_t*>(std::malloc(sizeof(xlu_pair_t) * ccap[k])))) {
      status = 2;
      goto finish;
    }
    if (rcap[k] > 0 && !(row_lists[k] = static_cast<xlu_pair_t*>(std::malloc(sizeof(xlu_pair_t) * rcap[k])))) {
      status = 2;
      goto finish;
    }
  }
  for (int k = 0; k < n; k++) rowcount[k] = 0;
  for (int k = 0; k < n; k++) {
    const xlu_col_t& c = cols[basis[k]];
    for (int p = 0; p < c.nz; p++) {
      col_lists[k][p] = {c.val[p], c.idx[p]};
      const int r = c.idx[p];
      row_lists[r][rowcount[r]++] = {c.val[p], k};
    }
  }
  for (int k = 0; k < n; k++) {
    f->col_step[k] = f->row_step[k] = -1;
    mark_pos[k] = -1;
    mark[k] = 0;
  }
  f->lbeg[0] = f->ubeg[0] = 0;

  // Step 2: the column priority queue.
  for (int k = 0; k < n; k++) {
    key[k] = column_key(e, n, k, colcount[k]);
    heap[k + 1] = k;
    heap_pos[k] = k + 1;
  }
  for (int i = n; i >= 1; i--) hfall(n, key, heap_pos, heap, i);

  // Steps 3-5: one pivot per step.
  for (int s = 0; s < n; s++) {
    int c = -1, r = -1;
    while (true) {
      c = heap[1];
      if (colcount[c] == 0) {
        VXlogmod(owner_model(e), e->print_level, "\nsingular matrix(0). xlu->rank deficiency = %d\n",
                 n - s);
        rank = s;
        goto steps_done;
      }
      // Smallest row count among the acceptable entries; an entry must also
      // reach eps_pivrel times the column's largest magnitude (threshold
      // pivoting keeps the multipliers bounded by 1 / eps_pivrel).
      double cmax = 0.0;
      for (int p = 0; p < colcount[c]; p++) cmax = std::fmax(cmax, std::fabs(col_lists[c][p].val));
      const double reltol = e->eps_pivrel > 1.0 ? cmax : e->eps_pivrel * cmax;
      int best = -1;
      for (int p = 0; p < colcount[c]; p++) {
        const xlu_pair_t& q = col_lists[c][p];
        const double a = std::fabs(q.val);
        if (a > e->eps_pivabs && a >= reltol && (best < 0 || rowcount[q.idx] < rowcount[best]))
          best = q.idx;
      }
      if (best >= 0) {
        r = best;
        break;
      }
      key[c] = n + 2;
      hfall(heap_n, key, heap_pos, heap, 1);
      if (key[heap[1]] == n + 2) {
        VXlogmod(owner_model(e), e->print_level, "\nsingular matrix(1). xlu->rank deficiency = %d\n",
                 n - s);
        rank = s;
        goto steps_done;
      }
    }
    // Step 4: pivot (c, r).
    f->step_col[s] = c;
    f->col_step[c] = s;
    f->step_row[s] = r;
    f->row_step[r] = s;
    const long cc = colcount[c], rc = rowcount[r];
    const long lneed = f->lnz + cc + (cc * rc) / 2 - 1, uneed = f->unz + rc + (cc * rc) / 2 - 1;
    if (!grow2(&f->lidx, &f->lval, &lcap, lneed) || !grow2(&f->uidx, &f->uval, &ucap, uneed)) {
      status = 2;
      rank = s;
      goto finish;
    }
    double piv = 0.0;
    for (int p = 0; p < colcount[c]; p++) {
      const xlu_pair_t q = col_lists[c][p];
      if (q.idx == r) {
        piv = q.val;
        continue;
      }
      f->lidx[f->lnz] = q.idx;
      f->lval[f->lnz++] = q.val;
    }
    f->lbeg[s + 1] = f->lnz;
    for (int p = 0; p < rowcount[r]; p++) {
      const xlu_pair_t q = row_lists[r][p];
      if (q.idx == c) continue;
      f->uidx[f->unz] = q.idx;
      f->uval[f->unz++] = q.val;
    }
    f->ubeg[s + 1] = f->unz;
    f->diag[s] = piv;
    for (int p = 0; p < colcount[c]; p++) list_remove(row_lists[col_lists[c][p].idx], &rowcount[col_lists[c][p].idx], c);
    for (int p = 0; p < rowcount[r]; p++) list_remove(col_lists[row_lists[r][p].idx], &colcount[row_lists[r][p].idx], r);
    colcount[c] = 0;
    rowcount[r] = 0;
    {
      const int removed_key = key[c];
      const int last = heap[heap_n];
      heap[1] = last;
      heap_pos[last] = 1;
      heap_pos[c] = 0;
      heap_n--;
      if (heap_n >= 1 && key[last] > removed_key) hfall(heap_n, key, heap_pos, heap, 1);
    }
    // Step 5: update the active matrix with -l*u/diag, in rows and in columns.
    for (int lp = f->lbeg[s]; lp < f->lbeg[s + 1]; lp++) {
      const int ri = f->lidx[lp];
      const double l = f->lval[lp];
      stamp++;
      for (int p = 0; p < rowcount[ri]; p++) {
        mark[row_lists[ri][p].idx] = stamp;
        mark_pos[row_lists[ri][p].idx] = p;
      }
      for (int up = f->ubeg[s]; up < f->ubeg[s + 1]; up++) {
        const int cj = f->uidx[up];
        const double d = -l * f->uval[up] / piv;
        if (mark[cj] == stamp) {
          row_lists[ri][mark_pos[cj]].val += d;
        } else if (!list_append(&row_lists[ri], &rowcount[ri], &rcap[ri], d, cj)) {
          status = 2;
          rank = s + 1;
          goto finish;
        }
      }
    }
    for (int up = f->ubeg[s]; up < f->ubeg[s + 1]; up++) {
      const int cj = f->uidx[up];
      const double u = f->uval[up];
      stamp++;
      for (int p = 0; p < colcount[cj]; p++) {
        mark[col_lists[cj][p].idx] = stamp;
        mark_pos[col_lists[cj][p].idx] = p;
      }
      for (int lp = f->lbeg[s]; lp < f->lbeg[s + 1]; lp++) {
        const int ri = f->lidx[lp];
        const double d = -f->lval[lp] * u / piv;
        if (mark[ri] == stamp) {
          col_lists[cj][mark_pos[ri]].val += d;
        } else if (!list_append(&col_lists[cj], &colcount[cj], &ccap[cj], d, ri)) {
          status = 2;
          rank = s + 1;
          goto finish;
        }
      }
      key[cj] = column_key(e, n, cj, colcount[cj]);
      hrise(key, heap_pos, heap, heap_pos[cj]);
      hfall(heap_n, key, heap_pos, heap, heap_pos[cj]);
    }
  }
steps_done:
  // Step 6: remaining columns and rows, renumbering, transposed copies.
  {
    int s = rank;
    for (int k = 0; k < n; k++)
      if (f->col_step[k] < 0) {
        f->col_step[k] = s;
        f->step_col[s++] = k;
      }
    s = rank;
    for (int i = 0; i < n; i++)
      if (f->row_step[i] < 0) {
        f->row_step[i] = s;
        f->step_row[s++] = i;
      }
    for (s = rank; s < n; s++) {
      f->lbeg[s + 1] = f->lnz;
      f->ubeg[s + 1] = f->unz;
      f->diag[s] = 0.0;
    }
    double work = 3.0 * f->lnz + 3.0 * f->unz + 2.0 * n;
    for (s = 0; s < n; s++) {
      for (int p = f->lbeg[s]; p < f->lbeg[s + 1]; p++) {
        f->lidx[p] = f->row_step[f->lidx[p]];
        f->lval[p] /= f->diag[s];
      }
      for (int p = f->ubeg[s]; p < f->ubeg[s + 1]; p++) f->uidx[p] = f->col_step[f->uidx[p]];
      const double a = f->lbeg[s + 1] - f->lbeg[s], b = f->ubeg[s + 1] - f->ubeg[s];
      work += a * a + b * b;
    }
    if (logflag) VXlogmod(owner_model(e), e->print_level, "%9d   %9d %15.0f \n", f->lnz, f->unz, work);
    int ltc = 0, utc = 0;
    if (!grow2(&f->ltidx, &f->ltval, &ltc, f->lnz > 0 ? f->lnz : 1) ||
        !grow2(&f->utidx, &f->utval, &utc, f->unz > 0 ? f->unz : 1) ||
        atnum(n, n, f->lbeg, f->lidx, f->lval, f->ltbeg, f->ltidx, f->ltval) != 0 ||
        atnum(n, n, f->ubeg, f->uidx, f->uval, f->utbeg, f->utidx, f->utval) != 0) {
      status = 2;
      goto finish;
    }
    f->clock_aux = 0;
    f->clock_total = 0.0;
  }
finish:
  e->rank = rank;
  if (status == 0 && rank < n) status = 1;
  if (rank == n) {
    e->nfull_3004++;
    e->nfull_3005++;
    e->lu_stat = 0;
  } else {
    e->lu_stat = 1;
  }
  e->nfact++;
  for (int k = 0; k < n; k++) {
    std::free(col_lists[k]);
    std::free(row_lists[k]);
    col_lists[k] = row_lists[k] = nullptr;
  }
  f->clock_total += (double)(std::clock() - clock0);
  return status;
}

int xlu_dftran(xlu_t* e, int n, double* x, double tol) {
  (void)tol;
  const xlu_fac_t* f = e->fac;
  double* w = static_cast<double*>(std::malloc(sizeof(double) * (size_t)(n > 0 ? n : 1)));
  if (!w) return 2;
  const int rank = e->rank;
  const double ctol = rank < n ? 1e-5 * maxv(x, n) : 0.0;
  bool inconsistent = false;
  for (int r = 0; r < n; r++) w[f->row_step[r]] = x[r];
  for (int s = 0; s < rank; s++)
    for (int p = f->lbeg[s]; p < f->lbeg[s + 1]; p++) w[f->lidx[p]] -= w[s] * f->lval[p];
  for (int s = n - 1; s >= rank; s--) {
    if (std::fabs(w[s]) > ctol) inconsistent = true;
    w[s] = 0.0;
  }
  for (int s = rank - 1; s >= 0; s--) {
    double v = w[s];
    for (int p = f->ubeg[s]; p < f->ubeg[s + 1]; p++) v -= f->uval[p] * w[f->uidx[p]];
    w[s] = v / f->diag[s];
  }
  for (int s = 0; s < n; s++) x[f->step_col[s]] = w[s];
  std::free(w);
  return inconsistent ? 3 : 0;
}

int xlu_sftran(xlu_t* e, int n, double* x, int* idx, int* nz, int keep) {
  const std::clock_t clock0 = std::clock();
  xlu_fac_t* f = e->fac;
  double* w = e->wk_ftran;
  int64_t* st = e->st_ftran;
  const int64_t stamp = e->stamp_ftran;
  const int rank = e->rank;
  double inmax = 0.0;
  for (int p = 0; p < *nz; p++) {
    const int s = f->row_step[idx[p]];
    w[s] = x[p];
    st[s] = stamp;
    addtree(s);
    if (std::fabs(x[p]) > inmax) inmax = std::fabs(x[p]);
  }
  const double ctol = rank < n ? 1e-5 * inmax : 0.0;
  bool inconsistent = false;
  for (int s = getfirst(); s >= 0 && s < rank; s = getnext()) {
    const double ws = w[s];
    for (int p = f->lbeg[s]; p < f->lbeg[s + 1]; p++) {
      const int i = f->lidx[p];
      if (st[i] != stamp) {
        st[i] = stamp;
        w[i] = 0.0;
        addtree(i);
      }
      w[i] -= f->lval[p] * ws;
    }
  }
  for (int s = getlast(); s >= 0; s = getprev()) {
    if (s >= rank) {
      if (std::fabs(w[s]) > ctol) inconsistent = true;
      w[s] = 0.0;
      continue;
    }
    w[s] /= f->diag[s];
    const double ws = w[s];
    for (int p = f->utbeg[s]; p < f->utbeg[s + 1]; p++) {
      const int i = f->utidx[p];
      if (st[i] != stamp) {
        st[i] = stamp;
        w[i] = 0.0;
        addtree(i);
      }
      w[i] -= f->utval[p] * ws;
    }
  }
  int out = 0;
  for (int s = getfirst(); s >= 0; s = getnext())
    if (std::fabs(w[s]) > e->eps_nonz) {
      x[out] = w[s];
      idx[out++] = f->step_col[s];
    }
  *nz = out;
  e->stamp_ftran++;
  killtree();
  xlu_etran(e, n, x, idx, nz);
  int status = inconsistent ? 3 : 0;
  if (keep) {
    const int need = e->eta_nnz + *nz;
    if (!ensure_eta_slots(e) || !grow2(&e->eta_idx, &e->eta_val, &e->eta_cap, need > 0 ? need : 1)) {
      status = 2;
    } else {
      int put = e->eta_beg[e->neta];
      for (int p = 0; p < *nz; p++) {
        e->eta_val[put] = x[p];
        e->eta_idx[put++] = idx[p];
      }
      e->eta_nnz = put;
      e->eta_beg[e->neta + 1] = put;
    }
  }
  f->clock_total += (double)(std::clock() - clock0);
  return status;
}

int xlu_sbtran(xlu_t* e, int n, double* x, int* idx, int* nz) {
  const std::clock_t clock0 = std::clock();
  xlu_fac_t* f = e->fac;
  xlu_etrant(e, n, x, idx, nz);
  double* w = e->wk_btran;
  int64_t* st = e->st_btran;
  const int64_t stamp = e->stamp_btran;
  const int rank = e->rank;
  double inmax = 0.0;
  for (int p = 0; p < *nz; p++) {
    const int s = f->col_step[idx[p]];
    w[s] = x[p];
    st[s] = stamp;
    addtree(s);
    if (std::fabs(x[p]) > inmax) inmax = std::fabs(x[p]);
  }
  const double ctol = rank < n ? 1e-5 * inmax : 0.0;
  bool inconsistent = false;
  for (int s = getfirst(); s >= 0 && s < rank; s = getnext()) {
    w[s] /= f->diag[s];
    const double ws = w[s];
    for (int p = f->ubeg[s]; p < f->ubeg[s + 1]; p++) {
      const int i = f->uidx[p];
      if (st[i] != stamp) {
        st[i] = stamp;
        w[i] = 0.0;
        addtree(i);
      }
      w[i] -= f->uval[p] * ws;
    }
  }
  for (int s = getlast(); s >= 0; s = getprev()) {
    if (s >= rank) {
      if (std::fabs(w[s]) > ctol) inconsistent = true;
      w[s] = 0.0;
      continue;
    }
    const double ws = w[s];
    for (int p = f->ltbeg[s]; p < f->ltbeg[s + 1]; p++) {
      const int i = f->ltidx[p];
      if (st[i] != stamp) {
        st[i] = stamp;
        w[i] = 0.0;
        addtree(i);
      }
      w[i] -= f->ltval[p] * ws;
    }
  }
  int out = 0;
  for (int s = getfirst(); s >= 0; s = getnext())
    if (std::fabs(w[s]) > e->eps_nonz) {
      x[out] = w[s];
      idx[out++] = f->step_row[s];
    }
  *nz = out;
  e->stamp_btran++;
  killtree();
  f->clock_total += (double)(std::clock() - clock0);
  return inconsistent ? 3 : 0;
}

int xlu_etran(xlu_t* e, int n, double* x, int* idx, int* nz) {
  if (e->neta < 1 || *nz == 0) return 0;
  double* w = e->wk_etran;
  int64_t* st = e->st_etran;
  int* next = e->lst_etran;
  const int64_t stamp = e->stamp_etran;
  int head = -1, tail = -1;
  auto link = [&](int i, double v) {
    st[i] = stamp;
    w[i] = v;
    if (tail < 0)
      head = i;
    else
      next[tail] = i;
    tail = i;
  };
  if (*nz < 0) {
    for (int i = 0; i < n; i++)
      if (std::fabs(x[i]) > e->eps_nonz) link(i, x[i]);
  } else {
    for (int p = 0; p < *nz; p++) link(idx[p], x[p]);
  }
  for (int k = 0; k < e->neta; k++) {
    const int pbeg = e->eta_beg[k], pend = e->eta_beg[k + 1], piv = e->eta_pos[k];
    double pv = 0.0;
    for (int p = pbeg; p < pend; p++) {
      const int i = e->eta_idx[p];
      if (st[i] != stamp) link(i, 0.0);
      if (i == piv) pv = e->eta_val[p];
    }
    if (st[piv] != stamp) link(piv, 0.0);
    const double t = w[piv] / pv;
    if (t != 0.0) {
      for (int p = pbeg; p < pend; p++) {
        const int i = e->eta_idx[p];
        if (i != piv) w[i] -= e->eta_val[p] * t;
      }
      w[piv] = t;
    }
  }
  if (tail >= 0) next[tail] = n;
  int out = 0;
  for (int i = head; i >= 0 && i < n; i = next[i])
    if (std::fabs(w[i]) > e->eps_nonz) {
      x[out] = w[i];
      idx[out++] = i;
    }
  *nz = out;
  e->stamp_etran++;
  return 0;
}

int xlu_etrant(xlu_t* e, int n, double* x, int* idx, int* nz) {
  if (*nz < 0) {
    if (!e->eta_mode) return -1;
    int out = 0;
    for (int i = 0; i < n; i++)
      if (std::fabs(x[i]) > e->eps_nonz) {
        x[out] = x[i];
        idx[out++] = i;
      }
    *nz = out;
  }
  double* w = e->wk_etrant;
  int64_t* st = e->st_etrant;
  int* where = e->lst_etran;  // position of each index in the packed vector
  for (int k = e->neta - 1; k >= 0; k--) {
    const int64_t stamp = e->stamp_etrant++;
    for (int p = 0; p < *nz; p++) {
      st[idx[p]] = stamp;
      w[idx[p]] = x[p];
      where[idx[p]] = p;
    }
    const int piv = e->eta_pos[k];
    if (st[piv] != stamp) {
      x[*nz] = 0.0;
      idx[*nz] = piv;
      st[piv] = stamp;
      w[piv] = 0.0;
      where[piv] = (*nz)++;
    }
    double s = w[piv], pv = 0.0;
    for (int p = e->eta_beg[k]; p < e->eta_beg[k + 1]; p++) {
      const int i = e->eta_idx[p];
      if (i == piv)
        pv = e->eta_val[p];
      else if (st[i] == stamp)
        s -= w[i] * e->eta_val[p];
    }
    x[where[piv]] = s / pv;
  }
  return 0;
}
