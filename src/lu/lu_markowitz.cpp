// Bump factorization: building the active submatrix (stored twice, by columns
// and by rows, in the W file), the elimination loop, and the Markowitz search
// that picks each pivot.
#include <cmath>

#include "lu/lu_internal.h"

lu_int lu_setup_bump(struct lu* th, const lu_int* Bbegin, const lu_int* Bend, const lu_int* Bi,
                     const double* Bx) {
  const lu_int m = th->m;
  const lu_int rank = th->rank;
  const double abstol = th->abs_pivot_tol;
  const double stretch = th->line_stretch;
  const lu_int pad = th->line_pad;
  const lu_int* pinv = th->pinv;
  const lu_int* qinv = th->qinv;
  lu_int* Wbegin = th->Wbegin;
  lu_int* Wend = th->Wend;
  lu_int* Wflink = th->Wflink;
  lu_int* Wblink = th->Wblink;
  lu_int* Windex = th->Windex;
  double* Wvalue = th->Wvalue;
  lu_int* colcount_flink = th->colcount_flink;
  lu_int* colcount_blink = th->colcount_blink;
  lu_int* rowcount_flink = th->rowcount_flink;
  lu_int* rowcount_blink = th->rowcount_blink;
  double* colmax = th->colmax;
  lu_int* iwork0 = th->iwork0;

  const lu_int Lnz = th->Lbegin_p[rank] - rank;
  const lu_int Unz = th->Ubegin[rank];
  lu_int bump_nz = th->Bnz - Lnz - Unz - rank;
  LU_CHECK(Lnz >= 0);
  LU_CHECK(Unz >= 0);
  LU_CHECK(bump_nz >= 0);
  for (lu_int i = 0; i < m; i++) LU_CHECK(iwork0[i] == 0);

  double need = 2.0 * ((double)bump_nz + lu_trunc(bump_nz * stretch) + (double)(m - rank) * pad);
  if (need > 2147483647.0) return BASICLU_BAD_ARGUMENT;
  if (th->Wmem < (lu_int)need) {
    th->Wmem_needed = (lu_int)need - th->Wmem;
    return BASICLU_NEED_MEMORY;
  }

  lu_file_empty(2 * m, Wbegin, Wend, Wflink, Wblink, th->Wmem);
  lu_list_init(colcount_flink, colcount_blink, m, m + 2, nullptr);
  lu_int put = 0;
  lu_int colbound = m + 2, rowbound = m + 2;

  for (lu_int j = 0; j < m; j++) {
    if (qinv[j] >= 0) continue;
    lu_int cnz = 0;
    double cmx = 0.0;
    for (lu_int pos = Bbegin[j]; pos < Bend[j]; pos++) {
      if (pinv[Bi[pos]] >= 0) continue;
      cnz++;
      double a = std::fabs(Bx[pos]);
      if (a > cmx) cmx = a;
    }
    if (cnz == 0 || cmx == 0.0 || cmx < abstol) {
      colmax[j] = 0.0;
      lu_list_add(j, m, colcount_flink, colcount_blink);
      bump_nz -= cnz;
      continue;
    }
    colmax[j] = cmx;
    lu_list_add(j, m + cnz, colcount_flink, colcount_blink);
    if (cnz < colbound) colbound = cnz;
    Wbegin[j] = put;
    for (lu_int pos = Bbegin[j]; pos < Bend[j]; pos++) {
      lu_int i = Bi[pos];
      if (pinv[i] >= 0) continue;
      Windex[put] = i;
      Wvalue[put] = Bx[pos];
      put++;
      iwork0[i]++;
    }
    Wend[j] = put;
    lu_list_move(j, 2 * m, Wflink, Wblink);
    put += lu_trunc(cnz * stretch) + pad;
  }

  lu_list_init(rowcount_flink, rowcount_blink, m, m + 2, nullptr);
  for (lu_int i = 0; i < m; i++) {
    if (pinv[i] >= 0) continue;
    lu_int nz = iwork0[i];
    iwork0[i] = 0;
    lu_list_add(i, m + nz, rowcount_flink, rowcount_blink);
    if (nz > 0 && nz < rowbound) rowbound = nz;
    Wbegin[m + i] = Wend[m + i] = put;
    lu_list_move(m + i, 2 * m, Wflink, Wblink);
    put += nz + lu_trunc(nz * stretch) + pad;
  }

  for (lu_int k = 0; k < m; k++) {
    for (lu_int pos = Wbegin[k]; pos < Wend[k]; pos++) {
      lu_int i = Windex[pos];
      Windex[Wend[m + i]++] = k;
    }
  }
  Wbegin[2 * m] = put;
  LU_CHECK(Wbegin[2 * m] <= Wend[2 * m]);
  for (lu_int i = 0; i < m; i++) LU_CHECK(iwork0[i] == 0);

  th->bump_nz = bump_nz;
  th->bump_size = m - rank;
  th->colnz_start = colbound;
  th->rownz_start = rowbound;
  return BASICLU_OK;
}

// When the search finds no acceptable entry although columns remain listed
// (all of them lost their maximum below the pivot tolerance), take those
// columns out of the bump so that the loop ends with them set aside.
static bool lu_set_aside_unpivotable(struct lu* th) {
  const lu_int m = th->m;
  bool any = false;
  for (lu_int nz = 1; nz <= m; nz++) {
    lu_int j = th->colcount_flink[m + nz];
    while (j < m) {
      lu_int next = th->colcount_flink[j];
      lu_remove_col(th, j);
      any = true;
      j = next;
    }
  }
  return any;
}

lu_int lu_factorize_bump(struct lu* th) {
  const lu_int m = th->m;
  while (th->rank + th->ndropped < m) {
    if (th->pivot_col < 0) lu_markowitz(th);
    if (th->pivot_col < 0) {
      LU_CHECK(lu_set_aside_unpivotable(th));
      continue;
    }
    if (th->pivot_row < 0) {
      lu_list_remove(th->colcount_flink, th->colcount_blink, th->pivot_col);
      th->pivot_col = -1;
      th->ndropped++;
      continue;
    }
    LU_CHECK(th->pinv[th->pivot_row] == -1);
    LU_CHECK(th->qinv[th->pivot_col] == -1);
    lu_int status = lu_pivot(th);
    if (status != BASICLU_OK) return status;
    th->pinv[th->pivot_row] = th->rank;
    th->qinv[th->pivot_col] = th->rank;
    th->pivot_col = th->pivot_row = -1;
    th->rank++;
  }
  return BASICLU_OK;
}

lu_int lu_markowitz(struct lu* th) {
  const lu_int m = th->m;
  const lu_int* Wbegin = th->Wbegin;
  const lu_int* Wend = th->Wend;
  const lu_int* Windex = th->Windex;
  const double* Wvalue = th->Wvalue;
  const lu_int* colcount_flink = th->colcount_flink;
  lu_int* rowcount_flink = th->rowcount_flink;
  lu_int* rowcount_blink = th->rowcount_blink;
  const double* colmax = th->colmax;
  const double abstol = th->abs_pivot_tol;
  const double reltol = th->rel_pivot_tol;
  const lu_int maxsearch = th->search_length;
  const lu_int search_rows = th->row_search;
  double tic[2];
  lu_tic(tic);

  lu_int nz_start = th->colnz_start;
  if (search_rows && th->rownz_start < nz_start) nz_start = th->rownz_start;
  LU_CHECK(nz_start >= 1);

  lu_int j = colcount_flink[m];
  if (j != m) {
    lu_int pivot_col = j;
    LU_CHECK(pivot_col >= 0 && pivot_col < m);
    LU_CHECK(Wend[pivot_col] == Wbegin[pivot_col]);
    th->pivot_col = pivot_col;
    th->pivot_row = -1;
    th->time_search += lu_toc(tic);
    return BASICLU_OK;
  }
  if (nz_start > m) {
    th->pivot_col = th->pivot_row = -1;
    th->time_search += lu_toc(tic);
    return BASICLU_OK;
  }

  const int64_t M = m;
  int64_t MC = M * M;
  lu_int pc = -1, pr = -1, nsearch = 0, cnz_first = -1, rnz_first = -1;

  for (lu_int nz = nz_start; nz <= m; nz++) {
    const int64_t nz1 = nz - 1;
    for (j = colcount_flink[m + nz]; j < m; j = colcount_flink[j]) {
      if (cnz_first == -1) cnz_first = nz;
      LU_CHECK(Wend[j] - Wbegin[j] == nz);
      double cmx = colmax[j];
      LU_CHECK(cmx >= 0);
      if (!cmx || cmx < abstol) continue;
      double xtol = reltol * cmx;
      if (xtol < abstol) xtol = abstol;
      for (lu_int pos = Wbegin[j]; pos < Wend[j]; pos++) {
        lu_int i = Windex[pos];
        LU_CHECK(i >= 0 && i < m);
        double x = Wvalue[pos];
        if (!x || std::fabs(x) < xtol) continue;
        lu_int nz2 = Wend[m + i] - Wbegin[m + i];
        LU_CHECK(nz2 >= 1);
        int64_t mc = nz1 * (nz2 - 1);
        if (mc < MC) {
          pr = i;
          pc = j;
          if (search_rows && mc <= nz1 * nz1) goto done;
          MC = mc;
        }
      }
      LU_CHECK(MC < M * M);
      if (++nsearch == maxsearch) goto done;
    }
    LU_CHECK(j == m + nz);

    if (!search_rows) continue;

    for (lu_int i = rowcount_flink[m + nz], inext; i < m; i = inext) {
      inext = rowcount_flink[i];
      if (rnz_first == -1) rnz_first = nz;
      LU_CHECK(Wend[m + i] - Wbegin[m + i] == nz);
      bool rejected = false, found = false;
      for (lu_int pos = Wbegin[m + i]; pos < Wend[m + i]; pos++) {
        lu_int jj = Windex[pos];
        LU_CHECK(jj >= 0 && jj < m);
        lu_int nz2 = Wend[jj] - Wbegin[jj];
        LU_CHECK(nz2 >= 1);
        int64_t mc = nz1 * (nz2 - 1);
        if (mc >= MC) continue;
        double cmx = colmax[jj];
        if (!cmx || cmx < abstol) {
          rejected = true;
          continue;
        }
        lu_int where = Wbegin[jj];
        const lu_int wend = Wend[jj];
        while (where < wend && Windex[where] != i) where++;
        LU_CHECK(where < wend);
        double x = Wvalue[where];
        double ax = std::fabs(x);
        if (x && ax >= abstol && ax >= reltol * cmx) {
          MC = mc;
          pr = i;
          pc = jj;
          found = true;
          if (mc <= (int64_t)nz * nz1) goto done;
        } else {
          rejected = true;
        }
      }
      if (rejected && !found) {
        lu_list_move(i, 2 * m + 1, rowcount_flink, rowcount_blink);
        continue;
      }
      LU_CHECK(MC < M * M);
      if (++nsearch == maxsearch) goto done;
    }
  }

done:
  th->nsearched += nsearch;
  th->pivot_row = pr;
  th->pivot_col = pc;
  if (cnz_first >= 0) th->colnz_start = cnz_first;
  if (rnz_first >= 0) th->rownz_start = rnz_first;
  th->time_search += lu_toc(tic);
  return BASICLU_OK;
}
