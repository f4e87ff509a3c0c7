// Classification of a model's quadratic blocks by shape, for the bounds
// that branch-and-bound derives from conic quadratic rows.
#include <cmath>
#include <cstdlib>

#include "clib/base/alloc.h"
#include "clib/base/model.h"
#include "clib/mosek/mosek_conn.h"

namespace {

// Class of one block (see test_if_conic); counts may be NULL (not known).
int classify(const VXmodel *md, int b, const int *counts) {
  const int beg = md->qc_row_beg[b], cnt = md->qc_row_nnz[b], row = md->qc_row_idx[b];
  if (cnt <= 0) return 0;
  const bool objective = row < 0;
  const bool no_linear = objective || (counts != nullptr && counts[row] == 0);
  int squares = 0, neg_squares = 0, cross = 0, equal = 0;
  double ref = 0;
  for (int p = beg; p < beg + cnt; ++p) {
    const int i = md->qc_col1[p], j = md->qc_col2[p];
    const double q = md->qc_coef[p];
    double mag = 0;
    if (i == j) {
      ++squares;
      if (q < 0) ++neg_squares;
      mag = std::fabs(q);
    } else {
      if (!(q < 0) || counts == nullptr || (!objective && counts[row] != 0)) return 0;
      ++cross;
      mag = std::fabs(2 * q);
    }
    if (p == beg) ref = mag;
    if (p == beg || std::fabs(mag - ref) < 1e-10) ++equal;
  }
  const int sq = squares;
  if (sq > 0 && neg_squares == 0 && cross == 0) {
    const int cls = (objective || (counts != nullptr && counts[row] == 0)) ? 1 : 2;
    return equal == sq ? -cls : cls;
  }
  if (!objective && no_linear && neg_squares == 1 && cross == 0) return equal == sq ? -4 : 4;
  if (!objective && no_linear && neg_squares == 0 && cross == 1)
    return equal == sq + 1 ? -5 : 5;
  return 0;
}

}  // namespace

void test_if_conic(VXmodel *md) {
  if (md == nullptr || md->n_qc_conic != 0) return;
  const int m = md->n_cons;
  int *counts = nullptr;
  if (m > 0 && IntCalloc(&counts, m, "clib/mosek/mosek_conic.cpp", __LINE__) != 0)
    counts = nullptr;
  if (counts != nullptr)
    for (int j = 0; j < md->n_vars; ++j)
      for (int k = md->a_beg[j]; k < md->a_beg[j] + md->a_len[j]; ++k) ++counts[md->a_row[k]];
  int conic = 0;
  for (int b = 0; b < md->n_qc_rows; ++b) {
    const int cls = classify(md, b, counts);
    md->qc_row_aux[b] = cls;
    if (cls != 0) ++conic;
  }
  std::free(counts);
  md->n_qc_conic = conic == 0 ? -1 : conic;
}
