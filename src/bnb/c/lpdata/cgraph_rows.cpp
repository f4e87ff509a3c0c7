// Conflict-graph insertion from set and plant-location rows, and the
// integer zero-tolerance test.
#include "bnb/c/lpdata/cgraph_rows.h"

#include <cmath>

#include "bnb/c/cgraph/cgraph.h"
#include "bnb/c/ipdata.h"
#include "bnb/c/lpdata/colcla.h"
#include "bnb/c/lpdata/colview.h"
#include "bnb/c/lpdata/rowclass.h"

namespace {

bool integral_bound(double v, double t) {
  const double a = std::fabs(v);
  return std::fabs(a - std::trunc(a + 0.5)) <= t;
}

inline int map_of(const ipdata_t *ip, int idx) {
  return ip != nullptr && ip->colmap != nullptr && idx < ip->colmap_size ? ip->colmap[idx] : -1;
}

}  // namespace

int lpdata_check_if_zero_tol_prg(const lpdata_t *lp, const ipdata_t *ipdata, VXmodel *,
                                 const double *lb, const double *ub) {
  if (lp->is_nonlinear) return 0;
  const double t = std::fmax(lp->zero_tol, 1e-10);
  if (lp->nrows == 0) return 1;
  const lmat_t *A = lp->arow;
  for (int i = 0; i < lp->nrows; i++) {
    if (lp->row_sense_code[i] == LPD_SENSE_FREE) continue;
    const int cl = lp->row_class[i];
    if (cl == 1 || cl == 3 || cl == 4 || cl == 6 || cl == 15 || cl == 22 || cl == 26 || cl == 28)
      continue;
    if (map_of(ipdata, lp->ncols + i) >= 0) continue;
    if (!(lp->row_flags[i] & 0x01)) return 0;
    for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
      const int c = lpd_decode(A->subs[p]);
      if (map_of(ipdata, c) >= 0 || (lp->col_flags != nullptr && (lp->col_flags[c] & 0x08)))
        continue;
      const lpd_colview_t col = lpd_column(lp, c);
      if (col.len != 1 || std::fabs(col.val[0]) != 1.0) return 0;
      if (lb[c] > -2147483646.0 && !integral_bound(lb[c], t)) return 0;
      if (ub[c] < 2147483645.0 && !integral_bound(ub[c], t)) return 0;
    }
  }
  return 1;
}

int lpdata_insert_gubs_cgraph_j(lpdata_t *lp, VXmodel *, const double *lb, const double *ub,
                                const int *col_mask, cgraph_t *graph, int j) {
  const int n = lp->ncols;
  const lmat_t *A = lp->arow;
  const lpd_colview_t col = lpd_column(lp, j);
  for (int p = 0; p < col.len; p++) {
    const int r = col.row[p];
    const double g = col.val[p];
    if (r < 0 || g == 0 || (lp->row_flags[r] & LPD_ROW_NOUPD)) continue;
    const int cl = lp->row_class[r];
    if (cl != ROWCLA_GUB && cl != ROWCLA_GUB_REV) continue;
    const int s = cl == ROWCLA_GUB ? 1 : -1;
    const int lj = s * g > 0 ? j : j + n;
    for (int q = A->adjlist[r]; q < A->adjlist[r + 1]; q++) {
      const int k = lpd_decode(A->subs[q]);
      const double b = A->vals[q];
      if (k == j || b == 0 || lb[k] == ub[k] || (col_mask != nullptr && col_mask[k] < 0))
        continue;
      if (cgraph_add_edge(graph, lj, s * b > 0 ? k : k + n, 0, 0) == 0) return 0;
    }
  }
  return 1;
}

int lpdata_insert_plantlocs_cgraph_j(lpdata_t *lp, VXmodel *, const double *lb,
                                     const double *ub, const int *col_mask, cgraph_t *graph,
                                     int j) {
  const int n = lp->ncols;
  const lmat_t *A = lp->arow;
  const lpd_colview_t col = lpd_column(lp, j);
  for (int p = 0; p < col.len; p++) {
    const int r = col.row[p];
    const double g = col.val[p];
    if (r < 0 || !(std::fabs(g) > 1) || (lp->row_flags[r] & LPD_ROW_NOUPD) ||
        lp->row_sense_code[r] == 0 || lp->row_class[r] != ROWCLA_PLANTLOC)
      continue;
    const int lj = g > 0 ? j : j + n;
    for (int q = A->adjlist[r]; q < A->adjlist[r + 1]; q++) {
      const int k = lpd_decode(A->subs[q]);
      const double b = A->vals[q];
      if (k == j || b == 0 || lb[k] == ub[k] || (col_mask != nullptr && col_mask[k] < 0))
        continue;
      if (cgraph_add_edge(graph, lj, b > 0 ? k : k + n, 1, 0) == 0) return 0;
    }
  }
  return 1;
}
