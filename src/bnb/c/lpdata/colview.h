// Entries of one column of an LP data record: the record's column-wise
// matrix, or the model's own column storage when the record has none.
#pragma once

#include "bnb/c/lpdata/lpdata.h"
#include "clib/base/model.h"

struct lpd_colview_t {
  const int *row;
  const double *val;
  int len;
};

inline lpd_colview_t lpd_column(const lpdata_t *lp, int j) {
  if (lp->acol != nullptr) {
    const int b = lp->acol->adjlist[j];
    return {lp->acol->subs + b, lp->acol->vals + b, lp->acol->adjlist[j + 1] - b};
  }
  const VXmodel *m = lp->model;
  const int b = m->a_beg[j];
  const int len = m->a_len != nullptr ? m->a_len[j] : m->a_beg[j + 1] - b;
  return {m->a_row + b, m->a_coef + b, len};
}

// Column index of a row-wise entry (owners may store it complemented).
inline int lpd_decode(int k) { return k < 0 ? ~k : k; }
