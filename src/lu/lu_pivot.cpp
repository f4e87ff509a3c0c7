// One elimination step of the bump factorization: writes a column of L and a
// row of U, updates the active submatrix in the W file and keeps count lists,
// column maxima and search bounds in step. Five kinds of step by the shape of
// the pivot row and column.
#include <cmath>

#include "lu/lu_internal.h"

namespace {

constexpr lu_int MAXROW_SMALL = 64;

// Room a line of length n is given when it is (re)placed.
inline lu_int room_for(const struct lu* th, lu_int n) {
  return n + lu_trunc(n * th->line_stretch) + th->line_pad;
}

inline void refile_col(struct lu* th, lu_int j, lu_int nz) {
  lu_list_move(j, th->m + nz, th->colcount_flink, th->colcount_blink);
  if (nz > 0 && nz < th->colnz_start) th->colnz_start = nz;
}

inline void refile_row(struct lu* th, lu_int i, lu_int nz) {
  lu_list_move(i, th->m + nz, th->rowcount_flink, th->rowcount_blink);
  if (nz > 0 && nz < th->rownz_start) th->rownz_start = nz;
}

// Removes index `what` from row line m+i (last entry moves into its place).
inline void remove_from_row(struct lu* th, lu_int i, lu_int what) {
  lu_int* Windex = th->Windex;
  const lu_int line = th->m + i;
  lu_int where = th->Wbegin[line];
  const lu_int end = th->Wend[line];
  while (where < end && Windex[where] != what) where++;
  LU_CHECK(where < end);
  Windex[where] = Windex[end - 1];
  th->Wend[line] = end - 1;
}

// Makes sure the free space of the W file holds `need` entries, compressing
// once if necessary. Returns false (with the shortfall set) when it cannot.
bool ensure_w_room(struct lu* th, lu_int need) {
  const lu_int m = th->m;
  lu_int room = th->Wend[2 * m] - th->Wbegin[2 * m];
  if (room >= need) return true;
  lu_file_compress(2 * m, th->Wbegin, th->Wend, th->Wflink, th->Windex, th->Wvalue,
                   th->line_stretch, th->line_pad);
  th->ncompress++;
  room = th->Wend[2 * m] - th->Wbegin[2 * m];
  if (room >= need) return true;
  th->Wmem_needed = need - room;
  return false;
}

void pivot_singleton_row(struct lu* th) {
  const lu_int m = th->m, r = th->rank, pc = th->pivot_col, pr = th->pivot_row;
  lu_int* Windex = th->Windex;
  double* Wvalue = th->Wvalue;
  const lu_int cbeg = th->Wbegin[pc], cend = th->Wend[pc];
  const double droptol = th->drop_tol;
  LU_CHECK(th->Wend[m + pr] - th->Wbegin[m + pr] == 1);

  lu_int where = cbeg;
  while (where < cend && Windex[where] != pr) where++;
  LU_CHECK(where < cend);
  const double pivot = Wvalue[where];
  LU_CHECK(pivot != 0.0);

  lu_int put = th->Lbegin_p[r];
  for (lu_int pos = cbeg; pos < cend; pos++) {
    if (pos == where) continue;
    double l = Wvalue[pos] / pivot;
    if (std::fabs(l) > droptol) {
      th->Lindex[put] = Windex[pos];
      th->Lvalue[put++] = l;
    }
  }
  th->Lindex[put++] = -1;
  th->Lbegin_p[r + 1] = put;
  th->Ubegin[r + 1] = th->Ubegin[r];

  for (lu_int pos = cbeg; pos < cend; pos++) {
    if (pos == where) continue;
    lu_int i = Windex[pos];
    remove_from_row(th, i, pc);
    refile_row(th, i, th->Wend[m + i] - th->Wbegin[m + i]);
  }
  th->colmax[pc] = pivot;
}

void pivot_singleton_col(struct lu* th) {
  const lu_int m = th->m, r = th->rank, pc = th->pivot_col, pr = th->pivot_row;
  lu_int* Wbegin = th->Wbegin;
  lu_int* Wend = th->Wend;
  lu_int* Windex = th->Windex;
  double* Wvalue = th->Wvalue;
  const double droptol = th->drop_tol;
  LU_CHECK(Wend[pc] - Wbegin[pc] == 1);
  LU_CHECK(Windex[Wbegin[pc]] == pr);
  const double pivot = Wvalue[Wbegin[pc]];
  LU_CHECK(pivot != 0.0);

  th->Lindex[th->Lbegin_p[r]] = -1;
  th->Lbegin_p[r + 1] = th->Lbegin_p[r] + 1;

  lu_int Uput = th->Ubegin[r];
  bool found = false;
  for (lu_int rpos = Wbegin[m + pr]; rpos < Wend[m + pr]; rpos++) {
    lu_int j = Windex[rpos];
    if (j == pc) {
      found = true;
      continue;
    }
    lu_int where = -1;
    double cmx = 0.0;
    for (lu_int pos = Wbegin[j]; pos < Wend[j]; pos++) {
      if (Windex[pos] == pr)
        where = pos;
      else if (std::fabs(Wvalue[pos]) > cmx)
        cmx = std::fabs(Wvalue[pos]);
    }
    LU_CHECK(where >= 0);
    double x = Wvalue[where];
    if (std::fabs(x) > droptol) {
      th->Uindex[Uput] = j;
      th->Uvalue[Uput++] = x;
    }
    lu_int last = --Wend[j];
    Windex[where] = Windex[last];
    Wvalue[where] = Wvalue[last];
    refile_col(th, j, Wend[j] - Wbegin[j]);
    th->colmax[j] = cmx;
  }
  LU_CHECK(found);
  th->Ubegin[r + 1] = Uput;
  th->colmax[pc] = pivot;
}

lu_int pivot_doubleton_col(struct lu* th, double tic[2]) {
  const lu_int m = th->m, r = th->rank, pc = th->pivot_col, pr = th->pivot_row;
  lu_int* Wbegin = th->Wbegin;
  lu_int* Wend = th->Wend;
  lu_int* Windex = th->Windex;
  double* Wvalue = th->Wvalue;
  lu_int* iwork0 = th->iwork0;
  const double droptol = th->drop_tol;

  lu_int cbeg = Wbegin[pc];
  LU_CHECK(Wend[pc] - cbeg == 2);
  if (Windex[cbeg] != pr) {
    lu_int ti = Windex[cbeg];
    Windex[cbeg] = Windex[cbeg + 1];
    Windex[cbeg + 1] = ti;
    double tx = Wvalue[cbeg];
    Wvalue[cbeg] = Wvalue[cbeg + 1];
    Wvalue[cbeg + 1] = tx;
  }
  LU_CHECK(Windex[cbeg] == pr);
  const double pivot = Wvalue[cbeg];
  LU_CHECK(pivot != 0.0);
  const lu_int other = Windex[cbeg + 1];
  const double l = Wvalue[cbeg + 1] / pivot;

  {
    lu_int rbeg = Wbegin[m + pr], rend = Wend[m + pr], where = rbeg;
    while (where < rend && Windex[where] != pc) where++;
    LU_CHECK(where < rend);
    Windex[where] = Windex[rbeg];
    Windex[rbeg] = pc;
  }

  const lu_int rnz1 = Wend[m + pr] - Wbegin[m + pr] - 1;
  const lu_int nz_other = Wend[m + other] - Wbegin[m + other];
  if (!ensure_w_room(th, room_for(th, rnz1 + nz_other))) {
    th->elim_ops = lu_add_sat(th->elim_ops, rnz1);
    th->time_elim += lu_toc(tic);
    return BASICLU_NEED_MEMORY;
  }

  const lu_int rbeg = Wbegin[m + pr], rend = Wend[m + pr];
  lu_int fput = rbeg + 1;
  lu_int Uput = th->Ubegin[r];
  lu_int ncancelled = 0;
  for (lu_int rpos = rbeg + 1; rpos < rend; rpos++) {
    lu_int j = Windex[rpos];
    LU_CHECK(j != pc);
    lu_int where_pivot = -1, where_other = -1;
    double cmx = 0.0;
    for (lu_int pos = Wbegin[j]; pos < Wend[j]; pos++) {
      lu_int i = Windex[pos];
      if (i == pr)
        where_pivot = pos;
      else if (i == other)
        where_other = pos;
      else if (std::fabs(Wvalue[pos]) > cmx)
        cmx = std::fabs(Wvalue[pos]);
    }
    LU_CHECK(where_pivot >= 0);
    double x = Wvalue[where_pivot];
    if (std::fabs(x) > droptol) {
      th->Uindex[Uput] = j;
      th->Uvalue[Uput++] = x;
    }
    if (where_other < 0) {
      double v = -l * x;
      if (std::fabs(v) > droptol) {
        Windex[where_pivot] = other;
        Wvalue[where_pivot] = v;
        Windex[fput++] = j;
        if (std::fabs(v) > cmx) cmx = std::fabs(v);
      } else {
        lu_int last = --Wend[j];
        Windex[where_pivot] = Windex[last];
        Wvalue[where_pivot] = Wvalue[last];
        refile_col(th, j, Wend[j] - Wbegin[j]);
      }
    } else {
      lu_int last = --Wend[j];
      Windex[where_pivot] = Windex[last];
      Wvalue[where_pivot] = Wvalue[last];
      if (where_other == last) where_other = where_pivot;
      double y = Wvalue[where_other] - x * l;
      if (std::fabs(y) <= droptol) {
        last = --Wend[j];
        Windex[where_other] = Windex[last];
        Wvalue[where_other] = Wvalue[last];
        iwork0[j] = 1;
        ncancelled++;
      } else {
        Wvalue[where_other] = y;
        if (std::fabs(y) > cmx) cmx = std::fabs(y);
      }
      refile_col(th, j, Wend[j] - Wbegin[j]);
    }
    th->colmax[j] = cmx;
  }
  th->Ubegin[r + 1] = Uput;

  // Row `other` loses pc and the cancelled columns.
  if (ncancelled > 0) {
    LU_CHECK(iwork0[pc] == 0);
    iwork0[pc] = 1;
    lu_int put = Wbegin[m + other];
    const lu_int end = Wend[m + other];
    for (lu_int pos = Wbegin[m + other]; pos < end; pos++) {
      lu_int j = Windex[pos];
      if (iwork0[j])
        iwork0[j] = 0;
      else
        Windex[put++] = j;
    }
    LU_CHECK(end - put == ncancelled + 1);
    Wend[m + other] = put;
  } else {
    remove_from_row(th, other, pc);
  }

  const lu_int nfill = fput - (rbeg + 1);
  if (Wbegin[th->Wflink[m + other]] - Wend[m + other] < nfill) {
    lu_int nz = Wend[m + other] - Wbegin[m + other];
    lu_int space = nfill + lu_trunc((nz + nfill) * th->line_stretch) + th->line_pad;
    lu_file_reappend(m + other, 2 * m, Wbegin, Wend, th->Wflink, th->Wblink, Windex, Wvalue,
                     space);
    th->nline_moves++;
  }
  for (lu_int pos = rbeg + 1; pos < fput; pos++) Windex[Wend[m + other]++] = Windex[pos];
  refile_row(th, other, Wend[m + other] - Wbegin[m + other]);

  lu_int put = th->Lbegin_p[r];
  if (std::fabs(l) > droptol) {
    th->Lindex[put] = other;
    th->Lvalue[put++] = l;
  }
  th->Lindex[put++] = -1;
  th->Lbegin_p[r + 1] = put;
  th->colmax[pc] = pivot;
  return BASICLU_OK;
}

lu_int pivot_general(struct lu* th, bool small, double tic[2]) {
  const lu_int m = th->m, r = th->rank, pc = th->pivot_col, pr = th->pivot_row;
  lu_int* Wbegin = th->Wbegin;
  lu_int* Wend = th->Wend;
  lu_int* Wflink = th->Wflink;
  lu_int* Wblink = th->Wblink;
  lu_int* Windex = th->Windex;
  double* Wvalue = th->Wvalue;
  lu_int* iwork0 = th->iwork0;
  double* work0 = th->work0;
  const double droptol = th->drop_tol;
  const double stretch = th->line_stretch;
  const lu_int pad = th->line_pad;
  const lu_int cnz1 = Wend[pc] - Wbegin[pc] - 1;
  const lu_int rnz1 = Wend[m + pr] - Wbegin[m + pr] - 1;
  if (small) LU_CHECK(cnz1 <= MAXROW_SMALL);

  // Room for every line that can grow, and the pivot entries to the front.
  long need = 0;
  lu_int where = -1;
  for (lu_int pos = Wbegin[pc]; pos < Wend[pc]; pos++) {
    lu_int i = Windex[pos];
    if (i == pr) {
      where = pos;
      continue;
    }
    need += room_for(th, rnz1 + Wend[m + i] - Wbegin[m + i]);
  }
  LU_CHECK(where >= 0);
  {
    lu_int cbeg = Wbegin[pc];
    lu_int ti = Windex[where];
    Windex[where] = Windex[cbeg];
    Windex[cbeg] = ti;
    double tx = Wvalue[where];
    Wvalue[where] = Wvalue[cbeg];
    Wvalue[cbeg] = tx;
  }
  const double pivot = Wvalue[Wbegin[pc]];
  LU_CHECK(pivot != 0.0);
  where = -1;
  for (lu_int pos = Wbegin[m + pr]; pos < Wend[m + pr]; pos++) {
    lu_int j = Windex[pos];
    if (j == pc) {
      where = pos;
      continue;
    }
    need += room_for(th, cnz1 + Wend[j] - Wbegin[j]);
  }
  LU_CHECK(where >= 0);
  Windex[where] = Windex[Wbegin[m + pr]];
  Windex[Wbegin[m + pr]] = pc;
  if (need > 2147483647L) LU_CHECK(false);
  if (!ensure_w_room(th, (lu_int)need)) {
    th->elim_ops = lu_add_sat(th->elim_ops, (long)cnz1 * rnz1);
    th->time_elim += lu_toc(tic);
    return BASICLU_NEED_MEMORY;
  }

  const lu_int cbeg = Wbegin[pc];
  const lu_int rbeg = Wbegin[m + pr], rend = Wend[m + pr];
  lu_int Uput = th->Ubegin[r];
  LU_CHECK(Uput >= 0);
  LU_CHECK(Uput < th->Umem);
  lu_mask_alias* mask = reinterpret_cast<lu_mask_alias*>(th->row_pivot);

  for (lu_int k = 1; k <= cnz1; k++) {
    lu_int i = Windex[cbeg + k];
    LU_CHECK(i != pr);
    iwork0[i] = k;
  }

  // Column pass.
  for (lu_int rpos = rbeg + 1; rpos < rend; rpos++) {
    const lu_int j = Windex[rpos];
    LU_CHECK(j != pc);
    lu_int put = Wbegin[j], where_pr = -1;
    double cmx = 0.0;
    for (lu_int pos = Wbegin[j]; pos < Wend[j]; pos++) {
      lu_int i = Windex[pos];
      lu_int k = iwork0[i];
      if (k > 0) {
        LU_CHECK(i != pr);
        work0[k] = Wvalue[pos];
      } else {
        if (i == pr)
          where_pr = put;
        else if (std::fabs(Wvalue[pos]) > cmx)
          cmx = std::fabs(Wvalue[pos]);
        Windex[put] = i;
        Wvalue[put++] = Wvalue[pos];
      }
    }
    Wend[j] = put;
    LU_CHECK(where_pr >= 0);
    {
      lu_int b = Wbegin[j];
      lu_int ti = Windex[where_pr];
      Windex[where_pr] = Windex[b];
      Windex[b] = ti;
      double tx = Wvalue[where_pr];
      Wvalue[where_pr] = Wvalue[b];
      Wvalue[b] = tx;
    }
    if (Wbegin[Wflink[j]] - Wend[j] < cnz1) {
      lu_int nz = Wend[j] - Wbegin[j];
      lu_int space = cnz1 + lu_trunc((cnz1 + nz) * stretch) + pad;
      lu_file_reappend(j, 2 * m, Wbegin, Wend, Wflink, Wblink, Windex, Wvalue, space);
      LU_CHECK(Wbegin[Wflink[j]] - Wend[j] == space);
      th->nline_moves++;
    }
    const double x = Wvalue[Wbegin[j]];
    const double f = x / pivot;
    for (lu_int k = 1; k <= cnz1; k++) work0[k] -= Wvalue[cbeg + k] * f;
    put = Wend[j];
    if (!small) {
      for (lu_int k = 1; k <= cnz1; k++) {
        double v = work0[k];
        Windex[put] = Windex[cbeg + k];
        Wvalue[put++] = v;
        if (std::fabs(v) > cmx) cmx = std::fabs(v);
        work0[k] = 0.0;
      }
    } else {
      uint64_t bits = 0;
      for (lu_int k = 1; k <= cnz1; k++) {
        double v = work0[k];
        work0[k] = 0.0;
        if (std::fabs(v) > droptol) {
          Windex[put] = Windex[cbeg + k];
          Wvalue[put++] = v;
          if (std::fabs(v) > cmx) cmx = std::fabs(v);
        } else {
          bits |= (uint64_t)1 << (k - 1);
        }
      }
      mask[rpos - rbeg - 1] = bits;
    }
    Wend[j] = put;
    if (std::fabs(x) > droptol) {
      LU_CHECK(Uput < th->Umem);
      th->Uindex[Uput] = j;
      th->Uvalue[Uput++] = x;
    }
    LU_CHECK(Windex[Wbegin[j]] == pr);
    Wbegin[j]++;
    refile_col(th, j, Wend[j] - Wbegin[j]);
    th->colmax[j] = cmx;
  }

  for (lu_int k = 1; k <= cnz1; k++) iwork0[Windex[cbeg + k]] = 0;
  for (lu_int pos = rbeg; pos < rend; pos++) iwork0[Windex[pos]] = 1;
  LU_CHECK(iwork0[pc] == 1);

  // Row pass.
  for (lu_int k = 1; k <= cnz1; k++) {
    const lu_int i = Windex[cbeg + k];
    LU_CHECK(i != pr);
    lu_int put = Wbegin[m + i];
    bool found = false;
    for (lu_int pos = Wbegin[m + i]; pos < Wend[m + i]; pos++) {
      lu_int j = Windex[pos];
      if (iwork0[j]) {
        if (j == pc) found = true;
        continue;
      }
      Windex[put++] = j;
    }
    LU_CHECK(found);
    Wend[m + i] = put;
    if (Wbegin[Wflink[m + i]] - Wend[m + i] < rnz1) {
      lu_int nz = Wend[m + i] - Wbegin[m + i];
      lu_int space = rnz1 + lu_trunc((nz + rnz1) * stretch) + pad;
      lu_file_reappend(m + i, 2 * m, Wbegin, Wend, Wflink, Wblink, Windex, Wvalue, space);
      LU_CHECK(Wbegin[Wflink[m + i]] - Wend[m + i] == space);
      th->nline_moves++;
    }
    put = Wend[m + i];
    if (!small) {
      for (lu_int rpos = rbeg + 1; rpos < rend; rpos++) Windex[put++] = Windex[rpos];
    } else {
      const uint64_t bit = (uint64_t)1 << (k - 1);
      for (lu_int rpos = rbeg + 1; rpos < rend; rpos++)
        if (!(mask[rpos - rbeg - 1] & bit)) Windex[put++] = Windex[rpos];
    }
    Wend[m + i] = put;
    refile_row(th, i, put - Wbegin[m + i]);
  }
  for (lu_int pos = rbeg; pos < rend; pos++) iwork0[Windex[pos]] = 0;

  lu_int put = th->Lbegin_p[r];
  for (lu_int k = 1; k <= cnz1; k++) {
    double l = Wvalue[cbeg + k] / pivot;
    if (std::fabs(l) > droptol) {
      th->Lindex[put] = Windex[cbeg + k];
      th->Lvalue[put++] = l;
    }
  }
  th->Lindex[put++] = -1;
  th->Lbegin_p[r + 1] = put;
  th->Ubegin[r + 1] = Uput;
  th->colmax[pc] = pivot;
  return BASICLU_OK;
}

}  // namespace

void lu_remove_col(struct lu* th, lu_int j) {
  const lu_int m = th->m;
  for (lu_int pos = th->Wbegin[j]; pos < th->Wend[j]; pos++) {
    lu_int i = th->Windex[pos];
    remove_from_row(th, i, j);
    refile_row(th, i, th->Wend[m + i] - th->Wbegin[m + i]);
  }
  th->colmax[j] = 0.0;
  th->Wend[j] = th->Wbegin[j];
  refile_col(th, j, 0);
}

lu_int lu_pivot(struct lu* th) {
  const lu_int m = th->m, r = th->rank, pc = th->pivot_col, pr = th->pivot_row;
  const lu_int nz_col = th->Wend[pc] - th->Wbegin[pc];
  const lu_int nz_row = th->Wend[m + pr] - th->Wbegin[m + pr];
  LU_CHECK(nz_row >= 1);
  LU_CHECK(nz_col >= 1);
  double tic[2];
  lu_tic(tic);

  if (th->Lmem - th->Lbegin_p[r] < nz_col) th->Lmem_needed = nz_col - (th->Lmem - th->Lbegin_p[r]);
  if (th->Umem - th->Ubegin[r] < nz_row - 1)
    th->Umem_needed = nz_row - 1 - (th->Umem - th->Ubegin[r]);
  if (th->Lmem_needed || th->Umem_needed) return BASICLU_NEED_MEMORY;

  lu_int status = BASICLU_OK;
  if (nz_row == 1)
    pivot_singleton_row(th);
  else if (nz_col == 1)
    pivot_singleton_col(th);
  else if (nz_col == 2)
    status = pivot_doubleton_col(th, tic);
  else
    status = pivot_general(th, nz_col - 1 <= MAXROW_SMALL, tic);
  if (status != BASICLU_OK) return status;

  // Pivot row and column leave the bump; columns of the new U row whose
  // maximum fell below the pivot tolerance leave it too.
  th->Wend[pc] = th->Wbegin[pc];
  th->Wend[m + pr] = th->Wbegin[m + pr];
  lu_list_remove(th->colcount_flink, th->colcount_blink, pc);
  lu_list_remove(th->rowcount_flink, th->rowcount_blink, pr);
  for (lu_int pos = th->Ubegin[r]; pos < th->Ubegin[r + 1]; pos++) {
    lu_int j = th->Uindex[pos];
    LU_CHECK(j != pc);
    double cmx = th->colmax[j];
    if (cmx == 0.0 || cmx < th->abs_pivot_tol) lu_remove_col(th, j);
  }
  th->elim_ops = lu_add_sat(th->elim_ops, (long)(nz_col - 1) * (nz_row - 1));
  th->time_elim += lu_toc(tic);
  return BASICLU_OK;
}
