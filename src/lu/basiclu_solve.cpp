// Triangular solves with the current factors (L, the row etas of the updates,
// U): dense solves over full vectors and sparse solves that find the result
// pattern by depth-first search and fall back to dense sweeps when it fills.
#include <cmath>

#include "lu/lu_internal.h"

lu_int lu_dfs(lu_int i, const lu_int* begin, const lu_int* end, const lu_int* index, lu_int top,
              lu_int* xi, lu_int_alias* pstack, lu_int* marked, lu_int M) {
  if (marked[i] == M) return top;
  lu_int head = 0;
  xi[0] = i;
  while (head >= 0) {
    i = xi[head];
    if (marked[i] != M) {
      marked[i] = M;
      pstack[head] = begin[i];
    }
    bool done = true;
    lu_int pos = pstack[head];
    if (end) {
      const lu_int e = end[i];
      for (; pos < e; pos++) {
        lu_int j = index[pos];
        if (marked[j] == M) continue;
        pstack[head] = pos + 1;
        xi[++head] = j;
        done = false;
        break;
      }
    } else {
      for (; index[pos] >= 0; pos++) {
        lu_int j = index[pos];
        if (marked[j] == M) continue;
        pstack[head] = pos + 1;
        xi[++head] = j;
        done = false;
        break;
      }
    }
    if (done) {
      head--;
      xi[--top] = i;
    }
  }
  return top;
}

lu_int lu_solve_symbolic(lu_int m, const lu_int* begin, const lu_int* end, const lu_int* index,
                         lu_int nrhs, const lu_int* irhs, lu_int* ilhs, lu_int_alias* pstack,
                         lu_int* marked, lu_int M) {
  lu_int top = m;
  for (lu_int n = 0; n < nrhs; n++)
    if (marked[irhs[n]] != M) top = lu_dfs(irhs[n], begin, end, index, top, ilhs, pstack, marked, M);
  return top;
}

lu_int lu_solve_triangular(lu_int nz_symb, const lu_int* pattern_symb, const lu_int* begin,
                           const lu_int* end, const lu_int* index, const double* value,
                           const double* pivot, double droptol, double* lhs, lu_int* pattern,
                           lu_int* p_flops) {
  lu_int nz = 0;
  long flops = 0;
  for (lu_int n = 0; n < nz_symb; n++) {
    const lu_int i = pattern_symb[n];
    double x = lhs[i];
    if (x == 0.0) continue;
    if (pivot) {
      x /= pivot[i];
      lhs[i] = x;
      flops++;
    }
    if (end) {
      for (lu_int pos = begin[i]; pos < end[i]; pos++) {
        lhs[index[pos]] -= x * value[pos];
        flops++;
      }
    } else {
      for (lu_int pos = begin[i]; index[pos] >= 0; pos++) {
        lhs[index[pos]] -= x * value[pos];
        flops++;
      }
    }
    if (std::fabs(x) > droptol)
      pattern[nz++] = i;
    else
      lhs[i] = 0.0;
  }
  *p_flops = lu_add_sat(*p_flops, flops);
  return nz;
}

void lu_solve_dense(struct lu* th, const double* rhs, double* lhs, char trans) {
  const lu_int m = th->m;
  const lu_int nforrest = th->nforrest;
  const lu_int* p = th->p;
  const lu_int* pivotcol = th->pivotcol;
  const lu_int* pivotrow = th->pivotrow;
  const lu_int* Lbegin_p = th->Lbegin_p;
  const lu_int* Ltbegin_p = th->Ltbegin_p;
  const lu_int* Ubegin = th->Ubegin;
  const lu_int* Ebegin = th->Ebegin;
  const lu_int* Erow = th->Erow;
  const lu_int* Wbegin = th->Wbegin;
  const lu_int* Wend = th->Wend;
  const lu_int* Lindex = th->Lindex;
  const double* Lvalue = th->Lvalue;
  const lu_int* Uindex = th->Uindex;
  const double* Uvalue = th->Uvalue;
  const lu_int* Windex = th->Windex;
  const double* Wvalue = th->Wvalue;
  const double* col_pivot = th->col_pivot;
  const double* row_pivot = th->row_pivot;
  double* work = th->work1;

  lu_garbage_perm(th);
  LU_CHECK(th->pivotlen == m);
  for (lu_int i = 0; i < m; i++) work[i] = rhs[i];

  if (trans == 'T' || trans == 't') {
    for (lu_int k = 0; k < m; k++) {
      const lu_int j = pivotcol[k];
      const double x = work[j] / col_pivot[j];
      for (lu_int pos = Wbegin[j]; pos < Wend[j]; pos++) work[Windex[pos]] -= x * Wvalue[pos];
      lhs[pivotrow[k]] = x;
    }
    for (lu_int k = nforrest - 1; k >= 0; k--) {
      const double x = lhs[Erow[k]];
      for (lu_int pos = Ebegin[k]; pos < Ebegin[k + 1]; pos++) lhs[Lindex[pos]] -= x * Lvalue[pos];
    }
    for (lu_int k = m - 1; k >= 0; k--) {
      double x = 0.0;
      for (lu_int pos = Lbegin_p[k]; Lindex[pos] >= 0; pos++) x += Lvalue[pos] * lhs[Lindex[pos]];
      lhs[p[k]] -= x;
    }
  } else {
    for (lu_int k = 0; k < m; k++) {
      double x = 0.0;
      for (lu_int pos = Ltbegin_p[k]; Lindex[pos] >= 0; pos++) x += Lvalue[pos] * work[Lindex[pos]];
      work[p[k]] -= x;
    }
    for (lu_int k = 0; k < nforrest; k++) {
      double x = 0.0;
      for (lu_int pos = Ebegin[k]; pos < Ebegin[k + 1]; pos++) x += Lvalue[pos] * work[Lindex[pos]];
      work[Erow[k]] -= x;
    }
    for (lu_int k = m - 1; k >= 0; k--) {
      const lu_int i = pivotrow[k];
      const double x = work[i] / row_pivot[i];
      for (lu_int pos = Ubegin[i]; Uindex[pos] >= 0; pos++) work[Uindex[pos]] -= x * Uvalue[pos];
      lhs[pivotcol[k]] = x;
    }
  }
}

void lu_solve_sparse(struct lu* th, lu_int nrhs, const lu_int* irhs, const double* xrhs,
                     lu_int* p_nlhs, lu_int* ilhs, double* lhs, char trans) {
  const lu_int m = th->m;
  const lu_int nforrest = th->nforrest;
  const lu_int* Ebegin = th->Ebegin;
  const lu_int* Erow = th->Erow;
  const lu_int* Lindex = th->Lindex;
  const double* Lvalue = th->Lvalue;
  const lu_int* Uindex = th->Uindex;
  const double* Uvalue = th->Uvalue;
  lu_int* marked = th->marked;
  lu_int* pattern_symb = th->iwork1;
  lu_int* pattern = th->iwork1 + m;
  double* work = th->work0;
  lu_int_alias* pstack = reinterpret_cast<lu_int_alias*>(th->work1);
  const double droptol = th->drop_tol;
  const lu_int limit = lu_sparse_limit(m, th->sparse_density);
  lu_int Lflops = 0, Uflops = 0, Rflops = 0;
  double tic[2];
  lu_tic(tic);
  lu_int nz = 0;

  if (trans == 'T' || trans == 't') {
    lu_int M = ++th->marker_value;
    lu_int top = lu_solve_symbolic(m, th->Wbegin, th->Wend, th->Windex, nrhs, irhs, pattern_symb,
                                   pstack, marked, M);
    for (lu_int n = 0; n < nrhs; n++) work[irhs[n]] = xrhs[n];
    nz = lu_solve_triangular(m - top, pattern_symb + top, th->Wbegin, th->Wend, th->Windex,
                             th->Wvalue, th->col_pivot, droptol, work, pattern, &Uflops);
    M = ++th->marker_value;
    for (lu_int n = 0; n < nz; n++) {
      const lu_int j = pattern[n];
      const lu_int i = th->pmap[j];
      lhs[i] = work[j];
      work[j] = 0.0;
      marked[i] = M;
      pattern[n] = i;
    }
    long eops = 0;
    for (lu_int k = nforrest - 1; k >= 0; k--) {
      const double x = lhs[Erow[k]];
      if (x == 0.0) continue;
      for (lu_int pos = Ebegin[k]; pos < Ebegin[k + 1]; pos++) {
        const lu_int i = Lindex[pos];
        if (marked[i] != M) {
          marked[i] = M;
          pattern[nz++] = i;
        }
        lhs[i] -= x * Lvalue[pos];
        eops++;
      }
    }
    Rflops = lu_add_sat(0, eops);
    if (nz > limit) {
      const lu_int* p = th->p;
      const lu_int* Ltbegin_p = th->Ltbegin_p;
      long ops = 0;
      nz = 0;
      for (lu_int k = m - 1; k >= 0; k--) {
        const lu_int i = p[k];
        const double x = lhs[i];
        if (x == 0.0) continue;
        for (lu_int pos = Ltbegin_p[k]; Lindex[pos] >= 0; pos++) {
          lhs[Lindex[pos]] -= x * Lvalue[pos];
          ops++;
        }
        if (std::fabs(x) > droptol)
          ilhs[nz++] = i;
        else
          lhs[i] = 0.0;
      }
      Lflops = lu_add_sat(Lflops, ops);
    } else {
      M = ++th->marker_value;
      top = lu_solve_symbolic(m, th->Ltbegin, nullptr, Lindex, nz, pattern, pattern_symb, pstack,
                              marked, M);
      nz = lu_solve_triangular(m - top, pattern_symb + top, th->Ltbegin, nullptr, Lindex, Lvalue,
                               nullptr, droptol, lhs, ilhs, &Lflops);
    }
  } else {
    lu_int M = ++th->marker_value;
    lu_int top = lu_solve_symbolic(m, th->Lbegin, nullptr, Lindex, nrhs, irhs, pattern_symb,
                                   pstack, marked, M);
    for (lu_int n = 0; n < nrhs; n++) work[irhs[n]] = xrhs[n];
    nz = lu_solve_triangular(m - top, pattern_symb + top, th->Lbegin, nullptr, Lindex, Lvalue,
                             nullptr, droptol, work, pattern, &Lflops);
    if (nz < m - top) {
      lu_int q = 0;
      for (lu_int n = top; n < m; n++) {
        const lu_int i = pattern_symb[n];
        if (q < nz && pattern[q] == i)
          q++;
        else
          marked[i]--;
      }
    }
    for (lu_int k = 0; k < nforrest; k++) {
      const lu_int i = Erow[k];
      double d = 0.0;
      for (lu_int pos = Ebegin[k]; pos < Ebegin[k + 1]; pos++) d += work[Lindex[pos]] * Lvalue[pos];
      work[i] -= d;
      if (d != 0.0 && marked[i] != M) {
        marked[i] = M;
        pattern[nz++] = i;
      }
    }
    Rflops = Ebegin[nforrest] - Ebegin[0];
    if (nz > limit) {
      const lu_int* pivotrow = th->pivotrow;
      const lu_int* pivotcol = th->pivotcol;
      const lu_int* Ubegin = th->Ubegin;
      const double* row_pivot = th->row_pivot;
      long ops = 0;
      nz = 0;
      for (lu_int k = th->pivotlen - 1; k >= 0; k--) {
        const lu_int i = pivotrow[k];
        double x = work[i];
        if (x == 0.0) continue;
        x /= row_pivot[i];
        work[i] = 0.0;
        for (lu_int pos = Ubegin[i]; Uindex[pos] >= 0; pos++) {
          work[Uindex[pos]] -= x * Uvalue[pos];
          ops++;
        }
        if (std::fabs(x) > droptol) {
          const lu_int j = pivotcol[k];
          ilhs[nz++] = j;
          lhs[j] = x;
        }
      }
      Uflops = lu_add_sat(Uflops, ops);
    } else {
      M = ++th->marker_value;
      top = lu_solve_symbolic(m, th->Ubegin, nullptr, Uindex, nz, pattern, pattern_symb, pstack,
                              marked, M);
      nz = lu_solve_triangular(m - top, pattern_symb + top, th->Ubegin, nullptr, Uindex, Uvalue,
                               th->row_pivot, droptol, work, ilhs, &Uflops);
      for (lu_int n = 0; n < nz; n++) {
        const lu_int i = ilhs[n];
        const lu_int j = th->qmap[i];
        ilhs[n] = j;
        lhs[j] = work[i];
        work[i] = 0.0;
      }
    }
  }
  *p_nlhs = nz;
  th->Lops = lu_add_sat(th->Lops, Lflops);
  th->Uops = lu_add_sat(th->Uops, Uflops);
  th->Eops = lu_add_sat(th->Eops, Rflops);
  th->work_since_factor += Rflops;
  double t = lu_toc(tic);
  th->time_solve += t;
  th->time_solve_all += t;
}

static bool all_finite(lu_int n, const double* x) {
  for (lu_int i = 0; i < n; i++)
    if (!std::isfinite(x[i])) return false;
  return true;
}

lu_int basiclu_solve_dense(lu_int* istore, double* xstore, lu_int* Li, double* Lx, lu_int* Ui,
                           double* Ux, lu_int* Wi, double* Wx, const double* rhs, double* lhs,
                           char trans) {
  struct lu th;
  lu_int status = lu_load(&th, istore, xstore, Li, Lx, Ui, Ux, Wi, Wx);
  if (status != BASICLU_OK) return status;
  if (!Li || !Lx || !Ui || !Ux || !Wi || !Wx || !rhs || !lhs)
    return lu_save(&th, istore, xstore, BASICLU_NULL_ARGUMENT);
  if (th.nupdate < 0) return lu_save(&th, istore, xstore, BASICLU_BAD_CALL);
  if (!all_finite(th.m, rhs)) return lu_save(&th, istore, xstore, BASICLU_BAD_ARGUMENT);
  try {
    lu_solve_dense(&th, rhs, lhs, trans);
  } catch (const lu_invariant_error&) {
    status = lu_internal_failure(&th);
  }
  return lu_save(&th, istore, xstore, status);
}

lu_int basiclu_solve_sparse(lu_int* istore, double* xstore, lu_int* Li, double* Lx, lu_int* Ui,
                            double* Ux, lu_int* Wi, double* Wx, lu_int nzrhs,
                            const lu_int* irhs, const double* xrhs, lu_int* p_nzlhs,
                            lu_int* ilhs, double* lhs, char trans) {
  struct lu th;
  lu_int status = lu_load(&th, istore, xstore, Li, Lx, Ui, Ux, Wi, Wx);
  if (status != BASICLU_OK) return status;
  if (!Li || !Lx || !Ui || !Ux || !Wi || !Wx || !irhs || !xrhs || !p_nzlhs || !ilhs || !lhs)
    return lu_save(&th, istore, xstore, BASICLU_NULL_ARGUMENT);
  if (th.nupdate < 0) return lu_save(&th, istore, xstore, BASICLU_BAD_CALL);
  if (nzrhs < 0 || nzrhs > th.m) return lu_save(&th, istore, xstore, BASICLU_BAD_ARGUMENT);
  for (lu_int n = 0; n < nzrhs; n++)
    if (irhs[n] < 0 || irhs[n] >= th.m) return lu_save(&th, istore, xstore, BASICLU_BAD_ARGUMENT);
  if (!all_finite(nzrhs, xrhs)) return lu_save(&th, istore, xstore, BASICLU_BAD_ARGUMENT);
  try {
    lu_solve_sparse(&th, nzrhs, irhs, xrhs, p_nzlhs, ilhs, lhs, trans);
  } catch (const lu_invariant_error&) {
    status = lu_internal_failure(&th);
  }
  return lu_save(&th, istore, xstore, status);
}
