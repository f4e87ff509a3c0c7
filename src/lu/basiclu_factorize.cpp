// Factorization driver: singleton phase, bump set-up and elimination, building
// the final factors, condition estimates and the residual test; and the export
// of a fresh factorization in compressed column form.
#include <cmath>

#include "lu/lu_internal.h"

namespace {

// Column singletons: a column with one remaining entry is pivoted on it; the
// row of that entry becomes a row of U.
lu_int singleton_cols(struct lu* th, const lu_int* Bbegin, const lu_int* Bend, const lu_int* Bi,
                      lu_int rank) {
  const lu_int m = th->m;
  const lu_int* Wbegin = th->Wbegin;
  const lu_int* Wend = th->Wend;
  const lu_int* Windex = th->Windex;
  const double* Wvalue = th->Wvalue;
  lu_int* pinv = th->pinv;
  lu_int* qinv = th->qinv;
  lu_int* Ubegin = th->Ubegin;
  lu_int* Uindex = th->Uindex;
  double* Uvalue = th->Uvalue;
  lu_int* Lbegin_p = th->Lbegin_p;
  lu_int* Lindex = th->Lindex;
  double* col_pivot = th->col_pivot;
  lu_int* xorsum = th->iwork1;
  lu_int* queue = th->iwork1 + m;
  const double abstol = th->abs_pivot_tol;
  const lu_int rank0 = rank;

  lu_int qend = 0;
  for (lu_int j = 0; j < m; j++) {
    if (qinv[j] >= 0) continue;
    lu_int cnt = 0, x = 0;
    for (lu_int pos = Bbegin[j]; pos < Bend[j]; pos++) {
      lu_int i = Bi[pos];
      if (pinv[i] < 0) {
        cnt++;
        x ^= i;
      }
    }
    xorsum[j] = x;
    qinv[j] = -cnt - 1;
    if (cnt == 1) queue[qend++] = j;
  }

  lu_int put = Ubegin[rank];
  for (lu_int q = 0; q < qend; q++) {
    lu_int j = queue[q];
    LU_CHECK(qinv[j] == -2 || qinv[j] == -1);
    if (qinv[j] == -1) continue;
    lu_int i = xorsum[j];
    LU_CHECK(i >= 0 && i < m);
    LU_CHECK(pinv[i] < 0);
    lu_int where = Wbegin[i];
    while (where < Wend[i] && Windex[where] != j) where++;
    LU_CHECK(where < Wend[i]);
    double piv = Wvalue[where];
    if (piv == 0.0 || std::fabs(piv) < abstol) continue;
    qinv[j] = rank;
    pinv[i] = rank;
    for (lu_int pos = Wbegin[i]; pos < Wend[i]; pos++) {
      lu_int c = Windex[pos];
      if (qinv[c] >= 0) continue;
      Uindex[put] = c;
      Uvalue[put] = Wvalue[pos];
      put++;
      xorsum[c] ^= i;
      if (++qinv[c] == -2) queue[qend++] = c;
    }
    Ubegin[rank + 1] = put;
    col_pivot[j] = piv;
    rank++;
  }
  lu_int lput = Lbegin_p[rank0];
  for (lu_int k = rank0; k < rank; k++) {
    Lindex[lput++] = -1;
    Lbegin_p[k + 1] = lput;
  }
  return rank;
}

// Row singletons: a row with one remaining entry is pivoted on it; the rest of
// that column becomes a column of L.
lu_int singleton_rows(struct lu* th, const lu_int* Bbegin, const lu_int* Bend, const lu_int* Bi,
                      const double* Bx, lu_int rank) {
  const lu_int m = th->m;
  const lu_int* Wbegin = th->Wbegin;
  const lu_int* Wend = th->Wend;
  const lu_int* Windex = th->Windex;
  lu_int* pinv = th->pinv;
  lu_int* qinv = th->qinv;
  lu_int* Ubegin = th->Ubegin;
  lu_int* Lbegin_p = th->Lbegin_p;
  lu_int* Lindex = th->Lindex;
  double* Lvalue = th->Lvalue;
  double* col_pivot = th->col_pivot;
  lu_int* xorsum = th->iwork1;
  lu_int* queue = th->iwork1 + m;
  const double abstol = th->abs_pivot_tol;

  lu_int qend = 0;
  for (lu_int i = 0; i < m; i++) {
    if (pinv[i] >= 0) continue;
    lu_int cnt = 0, x = 0;
    for (lu_int pos = Wbegin[i]; pos < Wend[i]; pos++) {
      lu_int j = Windex[pos];
      if (qinv[j] < 0) {
        cnt++;
        x ^= j;
      }
    }
    xorsum[i] = x;
    pinv[i] = -cnt - 1;
    if (cnt == 1) queue[qend++] = i;
  }

  lu_int put = Lbegin_p[rank];
  for (lu_int q = 0; q < qend; q++) {
    lu_int i = queue[q];
    LU_CHECK(pinv[i] == -2 || pinv[i] == -1);
    if (pinv[i] == -1) continue;
    lu_int j = xorsum[i];
    LU_CHECK(j >= 0 && j < m);
    LU_CHECK(qinv[j] < 0);
    lu_int where = Bbegin[j];
    while (where < Bend[j] && Bi[where] != i) where++;
    LU_CHECK(where < Bend[j]);
    double piv = Bx[where];
    if (piv == 0.0 || std::fabs(piv) < abstol) continue;
    qinv[j] = rank;
    pinv[i] = rank;
    for (lu_int pos = Bbegin[j]; pos < Bend[j]; pos++) {
      lu_int r = Bi[pos];
      if (pinv[r] >= 0) continue;
      Lindex[put] = r;
      Lvalue[put] = Bx[pos] / piv;
      put++;
      xorsum[r] ^= j;
      if (++pinv[r] == -2) queue[qend++] = r;
    }
    Lindex[put++] = -1;
    Lbegin_p[rank + 1] = put;
    Ubegin[rank + 1] = Ubegin[rank];
    col_pivot[j] = piv;
    rank++;
  }
  return rank;
}

}  // namespace

lu_int lu_singletons(struct lu* th, const lu_int* Bbegin, const lu_int* Bend, const lu_int* Bi,
                     const double* Bx) {
  const lu_int m = th->m;
  double tic[2];
  lu_tic(tic);

  long bnz = 0;
  for (lu_int j = 0; j < m; j++) {
    if (Bend[j] < Bbegin[j]) return BASICLU_BAD_ARGUMENT;
    bnz += (long)Bend[j] - Bbegin[j];
    if (bnz > 2147483647L) return BASICLU_BAD_ARGUMENT;
  }
  const lu_int Bnz = (lu_int)bnz;
  // Refuse bad indices and values that are not finite numbers before any
  // state changes.
  for (lu_int j = 0; j < m; j++) {
    for (lu_int pos = Bbegin[j]; pos < Bend[j]; pos++) {
      lu_int i = Bi[pos];
      if (i < 0 || i >= m || !std::isfinite(Bx[pos])) return BASICLU_BAD_ARGUMENT;
    }
  }
  if (th->Lmem < Bnz) th->Lmem_needed = Bnz - th->Lmem;
  if (th->Umem < Bnz) th->Umem_needed = Bnz - th->Umem;
  if (th->Wmem < Bnz) th->Wmem_needed = Bnz - th->Wmem;
  if (th->Lmem_needed || th->Umem_needed || th->Wmem_needed) return BASICLU_NEED_MEMORY;

  // Row-wise copy of B in W, rows listing their columns in increasing order.
  lu_int* Wbegin = th->Wbegin;
  lu_int* Wend = th->Wend;
  lu_int* Windex = th->Windex;
  double* Wvalue = th->Wvalue;
  lu_int* count = th->iwork1;
  for (lu_int i = 0; i < m; i++) count[i] = 0;
  for (lu_int j = 0; j < m; j++)
    for (lu_int pos = Bbegin[j]; pos < Bend[j]; pos++) count[Bi[pos]]++;
  lu_int put = 0;
  for (lu_int i = 0; i < m; i++) {
    Wbegin[i] = Wend[i] = put;
    put += count[i];
  }
  Wbegin[m] = put;
  bool duplicate = false;
  for (lu_int j = 0; j < m; j++) {
    for (lu_int pos = Bbegin[j]; pos < Bend[j]; pos++) {
      lu_int i = Bi[pos];
      lu_int e = Wend[i];
      if (e > Wbegin[i] && Windex[e - 1] == j) duplicate = true;
      Windex[e] = j;
      Wvalue[e] = Bx[pos];
      Wend[i] = e + 1;
    }
  }
  LU_CHECK(put == Bnz);
  if (duplicate) return BASICLU_BAD_ARGUMENT;

  for (lu_int i = 0; i < m; i++) th->pinv[i] = -1;
  for (lu_int j = 0; j < m; j++) th->qinv[j] = -1;
  th->Ubegin[0] = 0;
  th->Lbegin_p[0] = 0;
  th->Bnz = Bnz;
  lu_int rank = 0;
  if (th->singleton_order >= 0) {
    rank = singleton_cols(th, Bbegin, Bend, Bi, rank);
    rank = singleton_rows(th, Bbegin, Bend, Bi, Bx, rank);
  } else {
    rank = singleton_rows(th, Bbegin, Bend, Bi, Bx, rank);
    rank = singleton_cols(th, Bbegin, Bend, Bi, rank);
  }
  for (lu_int i = 0; i < m; i++)
    if (th->pinv[i] < 0) th->pinv[i] = -1;
  for (lu_int j = 0; j < m; j++)
    if (th->qinv[j] < 0) th->qinv[j] = -1;
  th->rank = rank;
  th->time_singletons = lu_toc(tic);
  return BASICLU_OK;
}

lu_int lu_build_factors(struct lu* th) {
  const lu_int m = th->m;
  const lu_int rank = th->rank;
  const lu_int Lnz = th->Lbegin_p[rank] - rank;
  const lu_int Unz0 = th->Ubegin[rank];
  const lu_int pad = th->line_pad;
  const double stretch = th->line_stretch;

  long needL = 2L * (Lnz + m);
  long needU = (long)Unz0 + m + 1;
  lu_int needW = lu_trunc(Unz0 + stretch * Unz0 + (double)m * pad);
  if (needL > 2147483647L || needU > 2147483647L) return BASICLU_BAD_ARGUMENT;
  if (th->Lmem < needL) th->Lmem_needed = (lu_int)(needL - th->Lmem);
  if (th->Umem < needU) th->Umem_needed = (lu_int)(needU - th->Umem);
  if (th->Wmem < needW) th->Wmem_needed = needW - th->Wmem;
  if (th->Lmem_needed || th->Umem_needed || th->Wmem_needed) return BASICLU_NEED_MEMORY;

  lu_int* pinv = th->pinv;
  lu_int* qinv = th->qinv;
  lu_int* pivotrow = th->pivotrow;
  lu_int* pivotcol = th->pivotcol;
  lu_int* Lbegin_p = th->Lbegin_p;
  lu_int* Lindex = th->Lindex;
  double* Lvalue = th->Lvalue;
  lu_int* Ubegin = th->Ubegin;
  lu_int* Uindex = th->Uindex;
  double* Uvalue = th->Uvalue;
  lu_int* iwork1 = th->iwork1;
  double* col_pivot = th->col_pivot;

  // Complete the permutation with the unpivoted rows and columns.
  lu_int lrank = rank;
  for (lu_int i = 0; i < m; i++)
    if (pinv[i] < 0) pinv[i] = lrank++;
  LU_CHECK(lrank == m);
  for (lu_int i = 0; i < m; i++) pivotrow[pinv[i]] = i;
  lrank = rank;
  for (lu_int j = 0; j < m; j++)
    if (qinv[j] < 0) qinv[j] = lrank++;
  LU_CHECK(lrank == m);
  for (lu_int j = 0; j < m; j++) pivotcol[qinv[j]] = j;

  // Replaced positions: unit column, empty L column.
  lu_int put = Lbegin_p[rank];
  for (lu_int k = rank; k < m; k++) {
    col_pivot[pivotcol[k]] = 1.0;
    Lindex[put++] = -1;
    Lbegin_p[k + 1] = put;
  }
  LU_CHECK(Lbegin_p[m] == Lnz + m);

  // Lbegin by row and the row-wise copy of L behind the columns.
  lu_int* Lbegin = th->Lbegin;
  lu_int* Ltbegin = th->Ltbegin;
  lu_int* Ltbegin_p = th->Ltbegin_p;
  for (lu_int i = 0; i < m; i++) Lbegin[i] = Lbegin_p[pinv[i]];
  for (lu_int i = 0; i < m; i++) iwork1[i] = 0;
  for (lu_int pos = 0; pos < Lbegin_p[m]; pos++)
    if (Lindex[pos] >= 0) iwork1[Lindex[pos]]++;
  put = Lbegin_p[m];
  for (lu_int k = 0; k < m; k++) {
    lu_int i = pivotrow[k];
    Ltbegin_p[k] = Ltbegin[i] = put;
    put += iwork1[i];
    Lindex[put++] = -1;
    iwork1[i] = Ltbegin[i];
  }
  LU_CHECK(put == 2 * (Lnz + m));
  for (lu_int k = 0; k < m; k++) {
    lu_int i = pivotrow[k];
    for (lu_int pos = Lbegin_p[k]; Lindex[pos] >= 0; pos++) {
      lu_int r = Lindex[pos];
      lu_int q = iwork1[r]++;
      Lindex[q] = i;
      Lvalue[q] = Lvalue[pos];
    }
  }
  for (lu_int i = 0; i < m; i++) LU_CHECK(Lindex[iwork1[i]] == -1);
  th->Ebegin[0] = 2 * (Lnz + m);

  // Rows of U into W, one line per pivot column, in pivot order.
  lu_int* Wbegin = th->Wbegin;
  lu_int* Wend = th->Wend;
  lu_int* Wflink = th->Wflink;
  lu_int* Wblink = th->Wblink;
  lu_int* Windex = th->Windex;
  double* Wvalue = th->Wvalue;
  lu_file_empty(m, Wbegin, Wend, Wflink, Wblink, th->Wmem);
  for (lu_int i = 0; i <= m; i++) Wflink[i] = Wblink[i] = i;
  for (lu_int j = 0; j < m; j++) iwork1[j] = 0;
  put = 0;
  lu_int Unz = 0;
  for (lu_int k = 0; k < rank; k++) {
    lu_int j = pivotcol[k];
    Wbegin[j] = put;
    lu_int cnt = 0;
    for (lu_int pos = Ubegin[k]; pos < Ubegin[k + 1]; pos++) {
      lu_int c = Uindex[pos];
      if (qinv[c] >= rank) continue;
      Windex[put] = c;
      Wvalue[put] = Uvalue[pos];
      put++;
      cnt++;
      iwork1[c]++;
    }
    Wend[j] = put;
    put += pad + lu_trunc(cnt * stretch);
    Unz += cnt;
    lu_list_add(j, m, Wflink, Wblink);
  }
  for (lu_int k = rank; k < m; k++) {
    lu_int j = pivotcol[k];
    Wbegin[j] = Wend[j] = put;
    put += pad;
    lu_list_add(j, m, Wflink, Wblink);
  }
  LU_CHECK(put <= Wend[m]);
  Wbegin[m] = put;

  // Columns of U from W; Uindex[0] = -1 serves every empty column.
  Uindex[0] = -1;
  put = 1;
  for (lu_int k = 0; k < m; k++) {
    lu_int j = pivotcol[k];
    lu_int i = pivotrow[k];
    lu_int nz = iwork1[j];
    if (nz > 0) {
      Ubegin[i] = put;
      iwork1[j] = put;
      put += nz;
      Uindex[put++] = -1;
    } else {
      Ubegin[i] = 0;
      iwork1[j] = 0;
    }
  }
  Ubegin[m] = put;
  for (lu_int k = 0; k < m; k++) {
    lu_int j = pivotcol[k];
    lu_int i = pivotrow[k];
    for (lu_int pos = Wbegin[j]; pos < Wend[j]; pos++) {
      lu_int c = Windex[pos];
      lu_int q = iwork1[c]++;
      Uindex[q] = i;
      Uvalue[q] = Wvalue[pos];
    }
  }
  for (lu_int j = 0; j < m; j++)
    if (iwork1[j] > 0) LU_CHECK(Uindex[iwork1[j]] == -1);

  // Maps, pivots by row, pivot range.
  lu_int* pmap = th->pmap;
  lu_int* qmap = th->qmap;
  for (lu_int k = 0; k < m; k++) {
    pmap[pivotcol[k]] = pivotrow[k];
    qmap[pivotrow[k]] = pivotcol[k];
  }
  double minpiv = INFINITY, maxpiv = 0.0;
  for (lu_int i = 0; i < m; i++) {
    double piv = col_pivot[qmap[i]];
    th->row_pivot[i] = piv;
    double a = std::fabs(piv);
    if (a < minpiv) minpiv = a;
    if (a > maxpiv) maxpiv = a;
  }
  th->min_abs_pivot = minpiv;
  th->max_abs_pivot = maxpiv;
  for (lu_int k = 0; k < m; k++) th->p[k] = pivotrow[k];
  th->Lnz = Lnz;
  th->Unz = Unz;
  th->Enz = 0;
  th->pivotlen = m;
  for (lu_int i = 0; i < 2 * m + 2; i++) iwork1[i] = 0;
  return BASICLU_OK;
}

double lu_normest(lu_int m, const lu_int* begin, const lu_int* index, const double* value,
                  const double* pivot, const lu_int* perm, int upper, double* work) {
  if (m <= 0) return 0.0;
  double y1 = 0.0, yinf = 0.0;
  for (lu_int step = 0; step < m; step++) {
    lu_int k = upper ? step : m - 1 - step;
    lu_int i = perm ? perm[k] : k;
    double s = 0.0;
    for (lu_int pos = begin[i]; index[pos] >= 0; pos++) s -= value[pos] * work[index[pos]];
    double y = s >= 0.0 ? s + 1.0 : s - 1.0;
    if (pivot) y /= pivot[i];
    work[i] = y;
    y1 += std::fabs(y);
    if (std::fabs(y) > yinf) yinf = std::fabs(y);
  }
  double z1 = 0.0;
  for (lu_int step = 0; step < m; step++) {
    lu_int k = upper ? m - 1 - step : step;
    lu_int i = perm ? perm[k] : k;
    double z = work[i];
    if (pivot) z /= pivot[i];
    work[i] = z;
    for (lu_int pos = begin[i]; index[pos] >= 0; pos++) work[index[pos]] -= value[pos] * z;
    z1 += std::fabs(z);
  }
  double est = z1 / y1;
  return est > yinf ? est : yinf;
}

double lu_condest(lu_int m, const lu_int* begin, const lu_int* index, const double* value,
                  const double* pivot, const lu_int* perm, int upper, double* work,
                  double* norm, double* norminv) {
  double nrm = 0.0;
  for (lu_int i = 0; i < m; i++) {
    double s = pivot ? std::fabs(pivot[i]) : 1.0;
    for (lu_int pos = begin[i]; index[pos] >= 0; pos++) s += std::fabs(value[pos]);
    if (s > nrm) nrm = s;
  }
  double inv = lu_normest(m, begin, index, value, pivot, perm, upper, work);
  if (norm) *norm = nrm;
  if (norminv) *norminv = inv;
  return nrm * inv;
}

void lu_matrix_norm(struct lu* th, const lu_int* Bbegin, const lu_int* Bend, const lu_int* Bi,
                    const double* Bx) {
  const lu_int m = th->m;
  const lu_int rank = th->rank;
  const lu_int* pivotcol = th->pivotcol;
  const lu_int* pivotrow = th->pivotrow;
  double* rowsum = th->work1;
  LU_CHECK(th->nupdate == 0);
  for (lu_int i = 0; i < m; i++) rowsum[i] = 0.0;
  double onenorm = 0.0;
  for (lu_int k = 0; k < rank; k++) {
    lu_int j = pivotcol[k];
    double colsum = 0.0;
    for (lu_int pos = Bbegin[j]; pos < Bend[j]; pos++) {
      double a = std::fabs(Bx[pos]);
      colsum += a;
      rowsum[Bi[pos]] += a;
    }
    if (colsum > onenorm) onenorm = colsum;
  }
  for (lu_int k = rank; k < m; k++) {
    rowsum[pivotrow[k]] += 1.0;
    if (onenorm < 1.0) onenorm = 1.0;
  }
  double infnorm = 0.0;
  for (lu_int i = 0; i < m; i++)
    if (rowsum[i] > infnorm) infnorm = rowsum[i];
  th->onenorm = onenorm;
  th->infnorm = infnorm;
}

void lu_residual_test(struct lu* th, const lu_int* Bbegin, const lu_int* Bend, const lu_int* Bi,
                      const double* Bx) {
  const lu_int m = th->m;
  const lu_int rank = th->rank;
  const lu_int* Ltbegin_p = th->Ltbegin_p;
  const lu_int* Ubegin = th->Ubegin;
  const lu_int* Lbegin_p = th->Lbegin_p;
  const lu_int* Lindex = th->Lindex;
  const double* Lvalue = th->Lvalue;
  const lu_int* Uindex = th->Uindex;
  const double* Uvalue = th->Uvalue;
  const lu_int* p = th->p;
  const lu_int* pivotcol = th->pivotcol;
  const lu_int* pivotrow = th->pivotrow;
  const double* row_pivot = th->row_pivot;
  double* rhs = th->work0;
  double* lhs = th->work1;
  LU_CHECK(th->nupdate == 0);

  // Forward system with right-hand side of +-1 chosen to grow the solution.
  for (lu_int k = 0; k < m; k++) {
    lu_int i = p[k];
    double s = 0.0;
    for (lu_int pos = Ltbegin_p[k]; Lindex[pos] >= 0; pos++) s += Lvalue[pos] * lhs[Lindex[pos]];
    double b = s <= 0.0 ? 1.0 : -1.0;
    rhs[i] = b;
    lhs[i] = b - s;
  }
  for (lu_int k = m - 1; k >= 0; k--) {
    lu_int i = pivotrow[k];
    double x = lhs[i] /= row_pivot[i];
    for (lu_int pos = Ubegin[i]; Uindex[pos] >= 0; pos++) lhs[Uindex[pos]] -= Uvalue[pos] * x;
  }
  for (lu_int k = 0; k < rank; k++) {
    lu_int j = pivotcol[k];
    double x = lhs[pivotrow[k]];
    for (lu_int pos = Bbegin[j]; pos < Bend[j]; pos++) rhs[Bi[pos]] -= Bx[pos] * x;
  }
  for (lu_int k = rank; k < m; k++) rhs[pivotrow[k]] -= lhs[pivotrow[k]];
  double r1 = 0.0, x1 = 0.0;
  for (lu_int i = 0; i < m; i++) {
    r1 += std::fabs(rhs[i]);
    x1 += std::fabs(lhs[i]);
  }

  // Transposed system.
  for (lu_int k = 0; k < m; k++) {
    lu_int i = pivotrow[k];
    double s = 0.0;
    for (lu_int pos = Ubegin[i]; Uindex[pos] >= 0; pos++) s += Uvalue[pos] * lhs[Uindex[pos]];
    double b = s <= 0.0 ? 1.0 : -1.0;
    rhs[i] = b;
    lhs[i] = (b - s) / row_pivot[i];
  }
  for (lu_int k = m - 1; k >= 0; k--) {
    double s = 0.0;
    for (lu_int pos = Lbegin_p[k]; Lindex[pos] >= 0; pos++) s += Lvalue[pos] * lhs[Lindex[pos]];
    lhs[p[k]] -= s;
  }
  for (lu_int k = 0; k < rank; k++) {
    lu_int j = pivotcol[k];
    double s = 0.0;
    for (lu_int pos = Bbegin[j]; pos < Bend[j]; pos++) s += Bx[pos] * lhs[Bi[pos]];
    rhs[pivotrow[k]] -= s;
  }
  for (lu_int k = rank; k < m; k++) rhs[pivotrow[k]] -= lhs[pivotrow[k]];
  double r2 = 0.0, x2 = 0.0;
  for (lu_int i = 0; i < m; i++) {
    r2 += std::fabs(rhs[i]);
    x2 += std::fabs(lhs[i]);
  }

  lu_matrix_norm(th, Bbegin, Bend, Bi, Bx);
  LU_CHECK(th->onenorm > 0.0);
  LU_CHECK(th->infnorm > 0.0);
  double a = r1 / (x1 * th->onenorm + m);
  double b = r2 / (x2 * th->infnorm + m);
  th->residual = a > b ? a : b;
  for (lu_int i = 0; i < m; i++) rhs[i] = 0.0;
}

// Settings under which the elimination cannot keep its invariants are refused.
static bool lu_params_valid(const struct lu* th) {
  if (!std::isfinite(th->drop_tol) || !std::isfinite(th->abs_pivot_tol) ||
      !(th->rel_pivot_tol == th->rel_pivot_tol))
    return false;
  if (th->abs_pivot_tol < 0.0 || th->rel_pivot_tol < 0.0) return false;
  // A drop tolerance at or above the absolute pivot tolerance can leave a
  // column in the bump whose entries are all unacceptable as pivots.
  if (th->abs_pivot_tol > 0.0 && th->drop_tol >= th->abs_pivot_tol) return false;
  if (th->line_pad < 0 || !(th->line_stretch >= 0.0) || !std::isfinite(th->line_stretch))
    return false;
  return true;
}

lu_int basiclu_factorize(lu_int* istore, double* xstore, lu_int* Li, double* Lx, lu_int* Ui,
                         double* Ux, lu_int* Wi, double* Wx, const lu_int* Bbegin,
                         const lu_int* Bend, const lu_int* Bi, const double* Bx,
                         lu_int c0ntinue) {
  struct lu th;
  double tic[2];
  lu_tic(tic);
  lu_int status = lu_load(&th, istore, xstore, Li, Lx, Ui, Ux, Wi, Wx);
  if (status != BASICLU_OK) return status;
  if (!Li || !Lx || !Ui || !Ux || !Wi || !Wx || !Bbegin || !Bend || !Bi || !Bx)
    return lu_save(&th, istore, xstore, BASICLU_NULL_ARGUMENT);
  if (!lu_params_valid(&th)) return lu_save(&th, istore, xstore, BASICLU_BAD_ARGUMENT);

  try {
    if (!c0ntinue) {
      lu_reset(&th);
      th.stage = 1;
    } else if (th.stage < 1 || th.stage > 4) {
      return lu_save(&th, istore, xstore, BASICLU_BAD_CALL);
    }
    switch (th.stage) {
      case 1:
        th.stage = 1;
        if ((status = lu_singletons(&th, Bbegin, Bend, Bi, Bx)) != BASICLU_OK) break;
        [[fallthrough]];
      case 2:
        th.stage = 2;
        if ((status = lu_setup_bump(&th, Bbegin, Bend, Bi, Bx)) != BASICLU_OK) break;
        [[fallthrough]];
      case 3:
        th.stage = 3;
        if ((status = lu_factorize_bump(&th)) != BASICLU_OK) break;
        [[fallthrough]];
      case 4:
        th.stage = 4;
        if ((status = lu_build_factors(&th)) != BASICLU_OK) break;
        th.stage = 0;
        th.nupdate = 0;
        th.column_prepared = th.row_prepared = -1;
        th.nfactor++;
        th.condest_L = lu_condest(th.m, th.Lbegin, th.Lindex, th.Lvalue, nullptr, th.p, 0,
                                  th.work1, &th.Lnorm, &th.Linv_normest);
        th.condest_U = lu_condest(th.m, th.Ubegin, th.Uindex, th.Uvalue, th.row_pivot, th.p, 1,
                                  th.work1, &th.Unorm, &th.Uinv_normest);
        lu_residual_test(&th, Bbegin, Bend, Bi, Bx);
        th.factor_cost = 250 * (0.07 * th.Bnz + 0.04 * th.m + 0.2 * th.bump_nz +
                                0.2 * th.nsearched + 0.008 * th.elim_ops);
        status = th.rank < th.m ? BASICLU_SINGULAR : BASICLU_OK;
        break;
    }
  } catch (const lu_invariant_error&) {
    status = lu_internal_failure(&th);
  }
  double t = lu_toc(tic);
  th.time_factor += t;
  th.time_factor_all += t;
  return lu_save(&th, istore, xstore, status);
}

lu_int basiclu_get_factors(lu_int* istore, double* xstore, lu_int* Li, double* Lx, lu_int* Ui,
                           double* Ux, lu_int* Wi, double* Wx, lu_int* rowperm, lu_int* colperm,
                           lu_int* Lcolptr, lu_int* Lrowidx, double* Lvalue_, lu_int* Ucolptr,
                           lu_int* Urowidx, double* Uvalue_) {
  struct lu th;
  lu_int status = lu_load(&th, istore, xstore, Li, Lx, Ui, Ux, Wi, Wx);
  if (status != BASICLU_OK) return status;
  if (th.nupdate != 0) return lu_save(&th, istore, xstore, BASICLU_BAD_CALL);
  const bool wantL = Lcolptr && Lrowidx && Lvalue_;
  const bool wantU = Ucolptr && Urowidx && Uvalue_;
  if ((wantL && (!Li || !Lx)) || (wantU && (!Wi || !Wx)))
    return lu_save(&th, istore, xstore, BASICLU_NULL_ARGUMENT);
  const lu_int m = th.m;
  const lu_int* pivotrow = th.pivotrow;
  const lu_int* pivotcol = th.pivotcol;
  lu_int* colptr = th.iwork1;  // write position per column
  try {
    if (rowperm)
      for (lu_int k = 0; k < m; k++) rowperm[k] = pivotrow[k];
    if (colperm)
      for (lu_int k = 0; k < m; k++) colperm[k] = pivotcol[k];

    if (wantL) {
      const lu_int* p = th.p;
      lu_int put = 0;
      for (lu_int k = 0; k < m; k++) {
        Lcolptr[k] = put;
        Lrowidx[put] = k;
        Lvalue_[put] = 1.0;
        put++;
        colptr[p[k]] = put;
        for (lu_int pos = th.Lbegin_p[k]; th.Lindex[pos] >= 0; pos++) put++;
      }
      Lcolptr[m] = put;
      LU_CHECK(put == th.Lnz + m);
      for (lu_int k = 0; k < m; k++) {
        for (lu_int pos = th.Ltbegin_p[k]; th.Lindex[pos] >= 0; pos++) {
          lu_int q = colptr[th.Lindex[pos]]++;
          Lrowidx[q] = k;
          Lvalue_[q] = th.Lvalue[pos];
        }
      }
      for (lu_int k = 0; k < m; k++) LU_CHECK(colptr[p[k]] == Lcolptr[k + 1]);
    }

    if (wantU) {
      for (lu_int j = 0; j < m; j++) colptr[j] = 0;
      for (lu_int k = 0; k < m; k++) {
        lu_int j = pivotcol[k];
        for (lu_int pos = th.Wbegin[j]; pos < th.Wend[j]; pos++) colptr[th.Windex[pos]]++;
      }
      lu_int put = 0;
      for (lu_int k = 0; k < m; k++) {
        lu_int j = pivotcol[k];
        Ucolptr[k] = put;
        lu_int nz = colptr[j];
        colptr[j] = put;
        put += nz + 1;
      }
      Ucolptr[m] = put;
      LU_CHECK(put == th.Unz + m);
      for (lu_int k = 0; k < m; k++) {
        lu_int j = pivotcol[k];
        for (lu_int pos = th.Wbegin[j]; pos < th.Wend[j]; pos++) {
          lu_int q = colptr[th.Windex[pos]]++;
          Urowidx[q] = k;
          Uvalue_[q] = th.Wvalue[pos];
        }
      }
      for (lu_int k = 0; k < m; k++) {
        lu_int j = pivotcol[k];
        LU_CHECK(colptr[j] == Ucolptr[k + 1] - 1);
        Urowidx[colptr[j]] = k;
        Uvalue_[colptr[j]] = th.col_pivot[j];
        LU_CHECK(Urowidx[Ucolptr[k + 1] - 1] == k);
      }
    }
    for (lu_int i = 0; i < 2 * m + 2; i++) colptr[i] = 0;
  } catch (const lu_invariant_error&) {
    return lu_save(&th, istore, xstore, lu_internal_failure(&th));
  }
  return BASICLU_OK;
}
