// Column replacement of the factorization: the two solves that prepare it (the
// spike of the entering column, the row eta of the leaving position) and the
// Forrest-Tomlin update with its two cheaper alternatives (symmetric reordering,
// cyclic re-pairing along a path of U).
#include <cmath>

#include "lu/lu_internal.h"

namespace {

// Solves with U from work0 holding the pattern `pattern[0..nz)` (row indices);
// the result goes to lhs/ilhs by column, work0 is cleared.
lu_int solve_u_to_output(struct lu* th, lu_int nz, lu_int* pattern, lu_int* ilhs, double* lhs,
                         lu_int* Uflops) {
  const lu_int m = th->m;
  double* work = th->work0;
  const lu_int* Uindex = th->Uindex;
  const double* Uvalue = th->Uvalue;
  const double droptol = th->drop_tol;
  if (nz > lu_sparse_limit(m, th->sparse_density)) {
    long ops = 0;
    lu_int n = 0;
    for (lu_int k = th->pivotlen - 1; k >= 0; k--) {
      const lu_int i = th->pivotrow[k];
      double x = work[i];
      if (x == 0.0) continue;
      x /= th->row_pivot[i];
      work[i] = 0.0;
      for (lu_int pos = th->Ubegin[i]; Uindex[pos] >= 0; pos++) {
        work[Uindex[pos]] -= x * Uvalue[pos];
        ops++;
      }
      if (std::fabs(x) > droptol) {
        const lu_int j = th->pivotcol[k];
        ilhs[n++] = j;
        lhs[j] = x;
      }
    }
    *Uflops = lu_add_sat(*Uflops, ops);
    return n;
  }
  lu_int M = ++th->marker_value;
  lu_int_alias* pstack = reinterpret_cast<lu_int_alias*>(th->work1);
  lu_int top = lu_solve_symbolic(m, th->Ubegin, nullptr, Uindex, nz, pattern, th->iwork1, pstack,
                                 th->marked, M);
  lu_int n = lu_solve_triangular(m - top, th->iwork1 + top, th->Ubegin, nullptr, Uindex, Uvalue,
                                 th->row_pivot, droptol, work, ilhs, Uflops);
  for (lu_int q = 0; q < n; q++) {
    const lu_int i = ilhs[q];
    const lu_int j = th->qmap[i];
    ilhs[q] = j;
    lhs[j] = work[i];
    work[i] = 0.0;
  }
  return n;
}

// Solves with L transposed in place in lhs (indexed by row), pattern[0..nz)
// the rows that may be nonzero; the result pattern goes to ilhs.
lu_int solve_lt_in_place(struct lu* th, lu_int nz, lu_int* pattern, lu_int* ilhs, double* lhs,
                         lu_int* Lflops) {
  const lu_int m = th->m;
  const lu_int* Lindex = th->Lindex;
  const double* Lvalue = th->Lvalue;
  const double droptol = th->drop_tol;
  if (nz > lu_sparse_limit(m, th->sparse_density)) {
    long ops = 0;
    lu_int n = 0;
    for (lu_int k = m - 1; k >= 0; k--) {
      const lu_int i = th->p[k];
      const double x = lhs[i];
      if (x == 0.0) continue;
      for (lu_int pos = th->Ltbegin_p[k]; Lindex[pos] >= 0; pos++) {
        lhs[Lindex[pos]] -= x * Lvalue[pos];
        ops++;
      }
      if (std::fabs(x) > droptol)
        ilhs[n++] = i;
      else
        lhs[i] = 0.0;
    }
    *Lflops = lu_add_sat(*Lflops, ops);
    return n;
  }
  lu_int M = ++th->marker_value;
  lu_int_alias* pstack = reinterpret_cast<lu_int_alias*>(th->work1);
  lu_int top = lu_solve_symbolic(m, th->Ltbegin, nullptr, Lindex, nz, pattern, th->iwork1, pstack,
                                 th->marked, M);
  return lu_solve_triangular(m - top, th->iwork1 + top, th->Ltbegin, nullptr, Lindex, Lvalue,
                             nullptr, droptol, lhs, ilhs, Lflops);
}

void finish_solve(struct lu* th, lu_int Lflops, lu_int Uflops, long Rflops, double tic[2]) {
  th->Lops = lu_add_sat(th->Lops, Lflops);
  th->Uops = lu_add_sat(th->Uops, Uflops);
  th->Eops = lu_add_sat(th->Eops, Rflops);
  th->work_since_factor += (double)Rflops;
  double t = lu_toc(tic);
  th->time_solve += t;
  th->time_solve_all += t;
}

}  // namespace

lu_int lu_solve_for_update(struct lu* th, lu_int nrhs, const lu_int* irhs, const double* xrhs,
                           lu_int* p_nlhs, lu_int* ilhs, double* lhs, char trans) {
  const lu_int m = th->m;
  const lu_int nforrest = th->nforrest;
  lu_int* Lindex = th->Lindex;
  double* Lvalue = th->Lvalue;
  lu_int* Ebegin = th->Ebegin;
  lu_int* marked = th->marked;
  lu_int* pattern = th->iwork1 + m;
  double* work = th->work0;
  lu_int_alias* pstack = reinterpret_cast<lu_int_alias*>(th->work1);
  const double droptol = th->drop_tol;
  const bool want = p_nlhs && ilhs && lhs;
  lu_int Lflops = 0, Uflops = 0;
  long Rflops = 0;
  double tic[2];
  lu_tic(tic);

  if (trans == 'T' || trans == 't') {
    const lu_int j = irhs[0];
    const lu_int i = th->pmap[j];
    const lu_int* Wbegin = th->Wbegin;
    const lu_int* Wend = th->Wend;
    const lu_int* Windex = th->Windex;
    const double* Wvalue = th->Wvalue;
    lu_int M = ++th->marker_value;
    lu_int top = lu_solve_symbolic(m, Wbegin, Wend, Windex, Wend[j] - Wbegin[j],
                                   Windex + Wbegin[j], th->iwork1, pstack, marked, M);
    lu_int put = Ebegin[nforrest];
    if (th->Lmem - put < m - top) {
      th->Lmem_needed = (m - top) + put - th->Lmem;
      return BASICLU_NEED_MEMORY;
    }
    for (lu_int pos = Wbegin[j]; pos < Wend[j]; pos++) work[Windex[pos]] = Wvalue[pos];
    lu_solve_triangular(m - top, th->iwork1 + top, Wbegin, Wend, Windex, Wvalue, th->col_pivot,
                        0.0, work, pattern, &Uflops);
    for (lu_int n = top; n < m; n++) {
      const lu_int c = th->iwork1[n];
      Lindex[put] = th->pmap[c];
      Lvalue[put++] = work[c];
      work[c] = 0.0;
    }
    Ebegin[nforrest + 1] = put;
    th->Erow[nforrest] = i;
    th->row_prepared = j;

    if (want) {
      M = ++th->marker_value;
      const double piv = th->col_pivot[j];
      lu_int nz = 0;
      marked[i] = M;
      lhs[i] = 1.0 / piv;
      pattern[nz++] = i;
      for (lu_int pos = Ebegin[nforrest]; pos < Ebegin[nforrest + 1]; pos++) {
        const lu_int r = Lindex[pos];
        const double v = Lvalue[pos];
        if (std::fabs(v) > droptol * std::fabs(piv)) {
          marked[r] = M;
          lhs[r] = -v / piv;
          pattern[nz++] = r;
        }
      }
      for (lu_int k = nforrest - 1; k >= 0; k--) {
        const double x = lhs[th->Erow[k]];
        if (x == 0.0) continue;
        for (lu_int pos = Ebegin[k]; pos < Ebegin[k + 1]; pos++) {
          const lu_int r = Lindex[pos];
          if (marked[r] != M) {
            marked[r] = M;
            pattern[nz++] = r;
          }
          lhs[r] -= x * Lvalue[pos];
          Rflops++;
        }
      }
      *p_nlhs = solve_lt_in_place(th, nz, pattern, ilhs, lhs, &Lflops);
    }
  } else {
    lu_int M = ++th->marker_value;
    lu_int top = lu_solve_symbolic(m, th->Lbegin, nullptr, Lindex, nrhs, irhs, th->iwork1, pstack,
                                   marked, M);
    for (lu_int n = 0; n < nrhs; n++) work[irhs[n]] = xrhs[n];
    lu_int nz = lu_solve_triangular(m - top, th->iwork1 + top, th->Lbegin, nullptr, Lindex, Lvalue,
                                    nullptr, droptol, work, pattern, &Lflops);
    if (nz < m - top) {
      lu_int q = 0;
      for (lu_int n = top; n < m; n++) {
        const lu_int i = th->iwork1[n];
        if (q < nz && pattern[q] == i)
          q++;
        else
          marked[i]--;
      }
    }
    for (lu_int k = 0; k < nforrest; k++) {
      const lu_int i = th->Erow[k];
      double d = 0.0;
      for (lu_int pos = Ebegin[k]; pos < Ebegin[k + 1]; pos++) d += work[Lindex[pos]] * Lvalue[pos];
      work[i] -= d;
      if (d != 0.0 && marked[i] != M) {
        marked[i] = M;
        pattern[nz++] = i;
      }
    }
    Rflops = Ebegin[nforrest] - Ebegin[0];

    lu_int* Ubegin = th->Ubegin;
    lu_int* Uindex = th->Uindex;
    double* Uvalue = th->Uvalue;
    if (th->Umem - Ubegin[m] < nz + 1) {
      for (lu_int n = 0; n < nz; n++) work[pattern[n]] = 0.0;
      th->Umem_needed = nz + 1 + Ubegin[m] - th->Umem;
      return BASICLU_NEED_MEMORY;
    }
    lu_int put = Ubegin[m];
    for (lu_int n = 0; n < nz; n++) {
      const lu_int i = pattern[n];
      Uindex[put] = i;
      Uvalue[put++] = work[i];
      if (!want) work[i] = 0.0;
    }
    Uindex[put] = -1;
    th->column_prepared = 0;
    if (want) *p_nlhs = solve_u_to_output(th, nz, pattern, ilhs, lhs, &Uflops);
  }
  finish_solve(th, Lflops, Uflops, Rflops, tic);
  return BASICLU_OK;
}

namespace {

void take_pivot(struct lu* th, double piv) {
  double a = std::fabs(piv);
  if (a < th->min_abs_pivot) th->min_abs_pivot = a;
  if (a > th->max_abs_pivot) th->max_abs_pivot = a;
}

// Removes the entry of row `row` from the U column stored at `start`: the
// column's last entry moves into its place and the vacated slot becomes -1.
void delete_from_ucol(struct lu* th, lu_int start, lu_int row) {
  lu_int* Uindex = th->Uindex;
  double* Uvalue = th->Uvalue;
  lu_int where = -1, pos = start;
  for (; Uindex[pos] >= 0; pos++)
    if (Uindex[pos] == row) where = pos;
  LU_CHECK(where >= 0);
  lu_int last = pos - 1;
  Uindex[where] = Uindex[last];
  Uvalue[where] = Uvalue[last];
  Uindex[last] = -1;
}

// Removes column index `what` from row line j of the row file.
void delete_from_wline(struct lu* th, lu_int j, lu_int what) {
  lu_int* Windex = th->Windex;
  double* Wvalue = th->Wvalue;
  lu_int where = th->Wbegin[j];
  const lu_int end = th->Wend[j];
  while (where < end && Windex[where] != what) where++;
  LU_CHECK(where < end);
  Windex[where] = Windex[end - 1];
  Wvalue[where] = Wvalue[end - 1];
  th->Wend[j] = end - 1;
}

lu_int find_in_wline(const struct lu* th, lu_int j, lu_int what) {
  lu_int where = th->Wbegin[j];
  const lu_int end = th->Wend[j];
  while (where < end && th->Windex[where] != what) where++;
  LU_CHECK(where < end);
  return where;
}

lu_int find_in_ucol(const struct lu* th, lu_int start, lu_int row) {
  lu_int pos = start;
  while (th->Uindex[pos] >= 0 && th->Uindex[pos] != row) pos++;
  LU_CHECK(th->Uindex[pos] == row);
  return pos;
}

// Shortest path in the row file from jpivot to a line holding jpivot; the
// path j0 = jpivot, ..., jn is written to path[0..n]. Returns n.
lu_int bfs_path(struct lu* th, lu_int jpivot, lu_int* queue, lu_int* path_end) {
  const lu_int* Wbegin = th->Wbegin;
  const lu_int* Wend = th->Wend;
  const lu_int* Windex = th->Windex;
  lu_int* marked = th->marked;
  lu_int qhead = 0, qtail = 0, found = -1;
  queue[qtail++] = jpivot;
  marked[jpivot] = ~jpivot;
  while (qhead < qtail && found < 0) {
    const lu_int c = queue[qhead++];
    for (lu_int pos = Wbegin[c]; pos < Wend[c]; pos++) {
      const lu_int j = Windex[pos];
      if (j == jpivot) {
        found = c;
        break;
      }
      if (marked[j] >= 0) {
        marked[j] = ~c;
        queue[qtail++] = j;
      }
    }
  }
  LU_CHECK(found >= 0);
  // Walk back; the path is stored in reverse at the end, then read forward.
  lu_int len = 0;
  lu_int* p = path_end;
  for (lu_int c = found; c != jpivot; c = ~marked[c]) {
    *--p = c;
    len++;
  }
  *--p = jpivot;
  for (lu_int q = 0; q < qtail; q++) marked[queue[q]] = 0;
  LU_CHECK(len >= 1);
  return len;
}

void permute(struct lu* th, const lu_int* path, lu_int n) {
  lu_int* Wbegin = th->Wbegin;
  lu_int* Wend = th->Wend;
  lu_int* Windex = th->Windex;
  double* Wvalue = th->Wvalue;
  lu_int* Ubegin = th->Ubegin;
  lu_int* Uindex = th->Uindex;
  double* Uvalue = th->Uvalue;
  double* col_pivot = th->col_pivot;
  double* row_pivot = th->row_pivot;
  lu_int* pmap = th->pmap;
  lu_int* qmap = th->qmap;

  const lu_int j0 = path[0], jn = path[n];
  // Row file.
  const lu_int bn = Wbegin[jn], en = Wend[jn];
  const double old_colpiv_jn = col_pivot[jn];
  for (lu_int k = n - 1; k >= 0; k--) {
    const lu_int jk = path[k], jk1 = path[k + 1];
    Wbegin[jk1] = Wbegin[jk];
    Wend[jk1] = Wend[jk];
    lu_list_swap(th->Wflink, th->Wblink, jk, jk1);
    lu_int where = find_in_wline(th, jk1, jk1);
    const double newpiv = Wvalue[where];
    if (k > 0) {
      Windex[where] = jk;
      Wvalue[where] = col_pivot[jk];
    } else {
      Windex[where] = Windex[Wend[jk1] - 1];
      Wvalue[where] = Wvalue[Wend[jk1] - 1];
      Wend[jk1]--;
    }
    col_pivot[jk1] = newpiv;
    take_pivot(th, newpiv);
  }
  Wbegin[j0] = bn;
  Wend[j0] = en;
  {
    lu_int where = find_in_wline(th, j0, j0);
    const double newpiv = Wvalue[where];
    Windex[where] = jn;
    Wvalue[where] = old_colpiv_jn;
    col_pivot[j0] = newpiv;
    take_pivot(th, newpiv);
  }

  // Column file, addressed by pivot rows ik = pmap[jk].
  const lu_int i0 = pmap[j0], in = pmap[jn];
  const lu_int saved_begin_i0 = Ubegin[i0];
  for (lu_int k = 0; k < n; k++) {
    const lu_int ik = pmap[path[k]], ik1 = pmap[path[k + 1]];
    Ubegin[ik] = Ubegin[ik1];
    lu_int where = find_in_ucol(th, Ubegin[ik], ik);
    const double newpiv = Uvalue[where];
    Uindex[where] = ik1;
    Uvalue[where] = row_pivot[ik1];
    row_pivot[ik] = newpiv;
  }
  Ubegin[in] = saved_begin_i0;
  {
    lu_int where = find_in_ucol(th, Ubegin[in], in);
    row_pivot[in] = Uvalue[where];
    delete_from_ucol(th, Ubegin[in], in);
  }

  for (lu_int k = n - 1; k >= 0; k--) {
    pmap[path[k + 1]] = pmap[path[k]];
    qmap[pmap[path[k]]] = path[k + 1];
  }
  pmap[j0] = in;
  qmap[in] = j0;
  for (lu_int k = 0; k <= n; k++) LU_CHECK(row_pivot[pmap[path[k]]] == col_pivot[path[k]]);
  th->Unz--;
}

// Re-packs the column file of U, squeezing out the -1 gaps of deletions.
lu_int compress_packed(struct lu* th) {
  const lu_int m = th->m;
  lu_int* Ubegin = th->Ubegin;
  lu_int* Uindex = th->Uindex;
  double* Uvalue = th->Uvalue;
  for (lu_int i = 0; i < m; i++) {
    const lu_int p = Ubegin[i];
    if (Uindex[p] < 0) {
      Ubegin[i] = 0;
    } else {
      Ubegin[i] = Uindex[p];
      Uindex[p] = -(i + 2);
    }
  }
  lu_int put = 1, nz = 0;
  bool open = false;
  const lu_int end = Ubegin[m];
  for (lu_int pos = 1; pos < end; pos++) {
    const lu_int idx = Uindex[pos];
    if (idx < -1) {
      if (open) Uindex[put++] = -1;
      const lu_int i = -(idx + 2);
      const lu_int first = Ubegin[i];
      Ubegin[i] = put;
      Uindex[put] = first;
      Uvalue[put++] = Uvalue[pos];
      nz++;
      open = true;
    } else if (idx >= 0) {
      LU_CHECK(open);
      Uindex[put] = idx;
      Uvalue[put++] = Uvalue[pos];
      nz++;
    } else if (open) {
      Uindex[put++] = -1;
      open = false;
    }
  }
  if (open) Uindex[put++] = -1;
  Ubegin[m] = put;
  return nz;
}

}  // namespace

lu_int lu_update(struct lu* th, double xtbl) {
  const lu_int m = th->m;
  const lu_int nforrest = th->nforrest;
  const lu_int jpivot = th->row_prepared;
  const lu_int ipivot = th->pmap[jpivot];
  const double oldpiv = th->col_pivot[jpivot];
  lu_int* Ubegin = th->Ubegin;
  lu_int* Uindex = th->Uindex;
  double* Uvalue = th->Uvalue;
  lu_int* Wbegin = th->Wbegin;
  lu_int* Wend = th->Wend;
  lu_int* Wflink = th->Wflink;
  lu_int* Windex = th->Windex;
  double* Wvalue = th->Wvalue;
  lu_int* Lindex = th->Lindex;
  double* Lvalue = th->Lvalue;
  lu_int* Ebegin = th->Ebegin;
  lu_int* marked = th->marked;
  lu_int* qmap = th->qmap;
  lu_int* pmap = th->pmap;
  const double stretch = th->line_stretch;
  const lu_int pad = th->line_pad;
  double tic[2];
  lu_tic(tic);
  LU_CHECK(nforrest < m);

  // Spike: take the entry of row ipivot out as its diagonal.
  const lu_int spike = Ubegin[m];
  double spike_diag = 0.0;
  bool have_diag = false;
  lu_int put = spike;
  for (lu_int pos = spike; Uindex[pos] >= 0; pos++) {
    if (Uindex[pos] == ipivot) {
      LU_CHECK(!have_diag);
      have_diag = true;
      spike_diag = Uvalue[pos];
    } else {
      Uindex[put] = Uindex[pos];
      Uvalue[put++] = Uvalue[pos];
    }
  }
  const lu_int nz_spike = put - spike;
  if (have_diag) {
    Uindex[put] = ipivot;
    Uvalue[put] = spike_diag;
  }

  // New pivot from the spike and the row eta.
  const lu_int M = ++th->marker_value;
  double* eta = th->work1;
  const lu_int ebeg = Ebegin[nforrest], eend = Ebegin[nforrest + 1];
  for (lu_int pos = ebeg; pos < eend; pos++) {
    eta[Lindex[pos]] = Lvalue[pos];
    marked[Lindex[pos]] = M;
  }
  double newpiv = spike_diag;
  lu_int overlap = 0;
  for (lu_int pos = spike; pos < spike + nz_spike; pos++) {
    const lu_int i = Uindex[pos];
    if (marked[i] == M) {
      newpiv -= Uvalue[pos] * eta[i];
      overlap++;
    }
  }
  if (newpiv == 0.0 || !std::isfinite(newpiv) || std::fabs(newpiv) < th->abs_pivot_tol)
    return BASICLU_SINGULAR_UPDATE;

  // Room in the row file for the lines that must move.
  long room = 0;
  for (lu_int pos = spike; pos < spike + nz_spike; pos++) {
    const lu_int j = qmap[Uindex[pos]];
    if (Wend[j] == Wbegin[Wflink[j]]) {
      const lu_int nz = Wend[j] - Wbegin[j];
      room += (nz + 1) + lu_trunc((nz + 1) * stretch) + pad;
    }
  }
  if (room > Wend[m] - Wbegin[m]) {
    th->Wmem_needed = lu_add_sat(0, room - (Wend[m] - Wbegin[m]));
    return BASICLU_NEED_MEMORY;
  }

  // Remove the old column from the row file.
  for (lu_int pos = Ubegin[ipivot]; Uindex[pos] >= 0; pos++) {
    delete_from_wline(th, qmap[Uindex[pos]], jpivot);
    th->Unz--;
    Uindex[pos] = -1;
  }

  // Install the spike as the new column.
  Ubegin[ipivot] = spike;
  Ubegin[m] = spike + nz_spike + 1;
  Uindex[spike + nz_spike] = -1;
  for (lu_int pos = spike; pos < spike + nz_spike; pos++) {
    const lu_int j = qmap[Uindex[pos]];
    if (Wend[j] == Wbegin[Wflink[j]]) {
      const lu_int nz = Wend[j] - Wbegin[j];
      const lu_int extra = pad + lu_trunc((nz + 1) * stretch) + 1;
      lu_file_reappend(j, m, Wbegin, Wend, Wflink, th->Wblink, Windex, Wvalue, extra);
    }
    Windex[Wend[j]] = jpivot;
    Wvalue[Wend[j]++] = Uvalue[pos];
  }
  th->Unz += nz_spike;
  th->col_pivot[jpivot] = spike_diag;
  th->row_pivot[ipivot] = spike_diag;

  // Restore triangular form.
  bool done = false;
  if (have_diag && overlap == 0) {
    take_pivot(th, newpiv);
    if (th->pivotlen + (eend - ebeg) + 1 > 2 * m) lu_garbage_perm(th);
    th->pivotcol[th->pivotlen] = jpivot;
    th->pivotrow[th->pivotlen++] = ipivot;
    for (lu_int pos = ebeg; pos < eend; pos++) {
      const lu_int r = Lindex[pos];
      th->pivotcol[th->pivotlen] = qmap[r];
      th->pivotrow[th->pivotlen++] = r;
    }
    th->nperm_all++;
    done = true;
  } else if (!have_diag) {
    lu_int* iwork1 = th->iwork1;
    lu_int_alias* pstack = reinterpret_cast<lu_int_alias*>(th->work1);
    lu_int* path_end = iwork1 + 2 * m + 2;
    const lu_int n = bfs_path(th, jpivot, iwork1, path_end);
    const lu_int* path = path_end - (n + 1);
    const lu_int Mr = ++th->marker_value;
    lu_int top = m;
    bool ok = true;
    for (lu_int k = 0; k < n && ok; k++) {
      const lu_int jk = path[k], jk1 = path[k + 1];
      const lu_int where = find_in_wline(th, jk, jk1);
      Windex[where] = jk;
      top = lu_dfs(jk, Wbegin, Wend, Windex, top, iwork1, pstack, marked, Mr);
      LU_CHECK(iwork1[top] == jk);
      iwork1[top] = jk1;
      Windex[where] = jk1;
      if (marked[jk1] == Mr) ok = false;
    }
    if (ok) {
      const lu_int jn = path[n];
      top = lu_dfs(jn, Wbegin, Wend, Windex, top, iwork1, pstack, marked, Mr);
      LU_CHECK(iwork1[top] == jn);
      iwork1[top] = jpivot;
      marked[jn]--;
      for (lu_int pos = spike; pos < spike + nz_spike; pos++)
        if (marked[qmap[Uindex[pos]]] == Mr) ok = false;
      marked[jn]++;
    }
    if (ok) {
      permute(th, path, n);
      const lu_int nreach = m - top;
      if (th->pivotlen + nreach > 2 * m) lu_garbage_perm(th);
      for (lu_int q = top; q < m; q++) {
        const lu_int c = iwork1[q];
        th->pivotcol[th->pivotlen] = c;
        th->pivotrow[th->pivotlen++] = pmap[c];
      }
      done = true;
    }
  }
  if (!done) {
    // Forrest-Tomlin: eliminate row ipivot with the row eta.
    for (lu_int pos = Wbegin[jpivot]; pos < Wend[jpivot]; pos++) {
      const lu_int c = Windex[pos];
      LU_CHECK(c != jpivot);
      delete_from_ucol(th, Ubegin[pmap[c]], ipivot);
      th->Unz--;
    }
    Wend[jpivot] = Wbegin[jpivot];
    th->col_pivot[jpivot] = newpiv;
    th->row_pivot[ipivot] = newpiv;
    take_pivot(th, newpiv);
    lu_int q = ebeg;
    double maxeta = th->max_abs_eta;
    for (lu_int pos = ebeg; pos < eend; pos++) {
      if (Lvalue[pos] == 0.0) continue;
      Lindex[q] = Lindex[pos];
      Lvalue[q++] = Lvalue[pos];
      if (std::fabs(Lvalue[pos]) > maxeta) maxeta = std::fabs(Lvalue[pos]);
    }
    Ebegin[nforrest + 1] = q;
    th->Enz += q - ebeg;
    th->max_abs_eta = maxeta;
    th->nforrest++;
    th->nforrest_all++;
    if (th->pivotlen + 1 > 2 * m) lu_garbage_perm(th);
    th->pivotcol[th->pivotlen] = jpivot;
    th->pivotrow[th->pivotlen++] = ipivot;
  }

  if (Ubegin[m] - th->Unz - m > Ubegin[m] * th->compress_fraction) {
    lu_int nz = compress_packed(th);
    LU_CHECK(nz == th->Unz);
  }
  if (Wbegin[m] - th->Unz - lu_trunc(th->Unz * stretch) - (double)m * pad >
      Wbegin[m] * th->compress_fraction) {
    lu_int nz = lu_file_compress(m, Wbegin, Wend, Wflink, Windex, Wvalue, stretch, pad);
    LU_CHECK(nz == th->Unz);
  }

  double t = lu_toc(tic);
  th->time_update += t;
  th->time_update_all += t;
  th->nupdate++;
  th->nupdate_all++;
  th->column_prepared = th->row_prepared = -1;
  th->work_since_factor += (double)(eend - ebeg);
  th->update_pivot_error = std::fabs(newpiv - oldpiv * xtbl) / (std::fabs(newpiv) + 1.0);
  return BASICLU_OK;
}

lu_int basiclu_solve_for_update(lu_int* istore, double* xstore, lu_int* Li, double* Lx,
                                lu_int* Ui, double* Ux, lu_int* Wi, double* Wx, lu_int nzrhs,
                                const lu_int* irhs, const double* xrhs, lu_int* p_nzlhs,
                                lu_int* ilhs, double* lhs, char trans) {
  struct lu th;
  lu_int status = lu_load(&th, istore, xstore, Li, Lx, Ui, Ux, Wi, Wx);
  if (status != BASICLU_OK) return status;
  const bool transposed = trans == 'T' || trans == 't';
  if (!Li || !Lx || !Ui || !Ux || !Wi || !Wx || !irhs || (!transposed && !xrhs))
    return lu_save(&th, istore, xstore, BASICLU_NULL_ARGUMENT);
  if (th.nupdate < 0) return lu_save(&th, istore, xstore, BASICLU_BAD_CALL);
  if (th.nforrest == th.m) return lu_save(&th, istore, xstore, BASICLU_UPDATE_LIMIT);
  if (transposed) {
    if (irhs[0] < 0 || irhs[0] >= th.m) return lu_save(&th, istore, xstore, BASICLU_BAD_ARGUMENT);
  } else {
    if (nzrhs < 0 || nzrhs > th.m) return lu_save(&th, istore, xstore, BASICLU_BAD_ARGUMENT);
    for (lu_int n = 0; n < nzrhs; n++) {
      if (irhs[n] < 0 || irhs[n] >= th.m || !std::isfinite(xrhs[n]))
        return lu_save(&th, istore, xstore, BASICLU_BAD_ARGUMENT);
    }
  }
  try {
    status = lu_solve_for_update(&th, nzrhs, irhs, xrhs, p_nzlhs, ilhs, lhs, trans);
  } catch (const lu_invariant_error&) {
    status = lu_internal_failure(&th);
  }
  return lu_save(&th, istore, xstore, status);
}

lu_int basiclu_update(lu_int* istore, double* xstore, lu_int* Li, double* Lx, lu_int* Ui,
                      double* Ux, lu_int* Wi, double* Wx, double xtbl) {
  struct lu th;
  lu_int status = lu_load(&th, istore, xstore, Li, Lx, Ui, Ux, Wi, Wx);
  if (status != BASICLU_OK) return status;
  if (!Li || !Lx || !Ui || !Ux || !Wi || !Wx)
    return lu_save(&th, istore, xstore, BASICLU_NULL_ARGUMENT);
  if (th.nupdate < 0 || th.column_prepared < 0 || th.row_prepared < 0)
    return lu_save(&th, istore, xstore, BASICLU_BAD_CALL);
  if (!std::isfinite(xtbl)) return lu_save(&th, istore, xstore, BASICLU_BAD_ARGUMENT);
  try {
    status = lu_update(&th, xtbl);
  } catch (const lu_invariant_error&) {
    status = lu_internal_failure(&th);
  }
  return lu_save(&th, istore, xstore, status);
}
