// Line files: many sparse lines sharing one pair of index/value arrays, each
// line a contiguous run that may grow into the gap behind it. Also compacts the
// pivot sequence kept by the factors.
#include "lu/lu_internal.h"

void lu_file_empty(lu_int nlines, lu_int* begin, lu_int* end, lu_int* next, lu_int* prev,
                   lu_int fmem) {
  begin[nlines] = 0;
  end[nlines] = fmem;
  for (lu_int i = 0; i < nlines; i++) begin[i] = end[i] = 0;
  for (lu_int i = 0; i < nlines; i++) {
    next[i] = i + 1;
    prev[i + 1] = i;
  }
  next[nlines] = 0;
  prev[0] = nlines;
}

void lu_file_reappend(lu_int line, lu_int nlines, lu_int* begin, lu_int* end, lu_int* next,
                      lu_int* prev, lu_int* index, double* value, lu_int extra_space) {
  lu_int fmem = end[nlines];
  lu_int used = begin[nlines];
  lu_int room = fmem - used;
  lu_int ibeg = begin[line];
  lu_int iend = end[line];
  LU_CHECK(iend - ibeg <= room);
  lu_int put = used;
  for (lu_int pos = ibeg; pos < iend; pos++) {
    index[put] = index[pos];
    value[put] = value[pos];
    put++;
  }
  begin[line] = used;
  end[line] = put;
  room = fmem - put;
  LU_CHECK(room >= extra_space);
  begin[nlines] = put + extra_space;
  lu_list_move(line, nlines, next, prev);
}

lu_int lu_file_compress(lu_int nlines, lu_int* begin, lu_int* end, const lu_int* next,
                        lu_int* index, double* value, double stretch, lu_int pad) {
  lu_int used = 0, extra_space = 0, nz = 0;
  for (lu_int i = next[nlines]; i < nlines; i = next[i]) {
    lu_int ibeg = begin[i];
    lu_int iend = end[i];
    LU_CHECK(ibeg >= used);
    used += extra_space;
    if (used > ibeg) used = ibeg;  // a line never moves toward the end
    begin[i] = used;
    for (lu_int pos = ibeg; pos < iend; pos++) {
      index[used] = index[pos];
      value[used] = value[pos];
      used++;
    }
    end[i] = used;
    lu_int len = iend - ibeg;
    extra_space = lu_trunc(len * stretch) + pad;
    nz += len;
  }
  LU_CHECK(used <= begin[nlines]);
  used += extra_space;
  if (used < begin[nlines]) begin[nlines] = used;
  return nz;
}

lu_int lu_file_diff(lu_int nrow, const lu_int* begin_row, const lu_int* end_row,
                    const lu_int* begin_col, const lu_int* end_col, const lu_int* index,
                    const double* value) {
  lu_int ndiff = 0;
  for (lu_int i = 0; i < nrow; i++) {
    for (lu_int pos = begin_row[i]; pos < end_row[i]; pos++) {
      lu_int j = index[pos];
      lu_int where = begin_col[j];
      while (where < end_col[j] && index[where] != i) where++;
      if (where == end_col[j])
        ndiff++;
      else if (value && !(value[pos] == value[where]))
        ndiff++;
    }
  }
  return ndiff;
}

void lu_garbage_perm(struct lu* th) {
  const lu_int m = th->m;
  lu_int* pivotcol = th->pivotcol;
  lu_int* pivotrow = th->pivotrow;
  lu_int* marked = th->marked;
  lu_int pivotlen = th->pivotlen;
  if (pivotlen <= m) return;
  lu_int marker = ++th->marker_value;
  lu_int put = pivotlen;
  for (lu_int k = pivotlen - 1; k >= 0; k--) {
    lu_int j = pivotcol[k];
    if (marked[j] != marker) {
      marked[j] = marker;
      --put;
      pivotcol[put] = j;
      pivotrow[put] = pivotrow[k];
    }
  }
  LU_CHECK(put + m == pivotlen);
  for (lu_int k = 0; k < m; k++) {
    pivotcol[k] = pivotcol[put + k];
    pivotrow[k] = pivotrow[put + k];
  }
  th->pivotlen = m;
}
