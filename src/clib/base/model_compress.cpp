// Model compression (closing the gaps between the matrix columns and giving
// back spare row capacity) and the per-row and per-column nonzero data.
#include <cstdlib>
#include <cstring>

#include "bnb/c/lmat.h"
#include "clib/base/getters.h"
#include "clib/base/model.h"
#include "clib/base/stats.h"
#include "varno.h"

namespace {

// Shrinks an array to n elements; false (array kept) when that fails.
template <typename T>
bool shrink(T *&arr, long n) {
  if (arr == nullptr) return true;
  void *p = std::realloc(arr, sizeof(T) * static_cast<size_t>(n > 0 ? n : 1));
  if (p == nullptr) return false;
  arr = static_cast<T *>(p);
  return true;
}

}  // namespace

void VXcompressA(pVXmodel m) {
  if (m == nullptr || m->n_vars <= 0 || m->a_len == nullptr || m->a_beg == nullptr) return;
  int b = 0;
  for (int j = 0; j < m->n_vars; j++) {
    const int start = m->a_beg[j], len = m->a_len[j];
    if (start != b)
      for (int k = 0; k < len; k++) {
        m->a_row[b + k] = m->a_row[start + k];
        m->a_coef[b + k] = m->a_coef[start + k];
      }
    m->a_beg[j] = b;
    b += len;
  }
  m->a_beg[m->n_vars] = b;
  // The arrays keep one cell beyond the last entry.
  if (shrink(m->a_row, b + 1L) && shrink(m->a_coef, b + 1L)) m->a_slots = b;
  m->nonz = b;
}

void VXcompressModel(pVXmodel m) {
  if (m == nullptr || m->n_vars <= 0 || m->a_len == nullptr) return;
  lmat_destroy(&m->nlp_lmat1);
  lmat_destroy(&m->nlp_lmat2);
  lmat_destroy(&m->nlp_lmat3);
  VXcompressA(m);
  if (m->n_cons_cap > m->n_cons) {
    // Row arrays hold one cell beyond the last row.
    const long r = m->n_cons + 1L;
    if (!shrink(m->con_type, r) || !shrink(m->rhs, r) || !shrink(m->ranges, r)) return;
    m->n_cons_cap = m->n_cons;
    shrink(m->con_name_pos, r);
    shrink(m->nlp_row_mark, r);
  }
}

int VXgetNnzData(pVXmodel m, int item, int *out) {
  if (out == nullptr || m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model_stats_t *st = m->stats;
  if (st == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  const int n = m->n_vars, mr = m->n_cons;
  if ((item == 12957 || item == 12958 || item == 12962) &&
      (m->acolpos_rows == nullptr || m->acolpos_nvars != n || m->acolpos_ncons != mr)) {
    const int rc = setup_Acolpos(m);
    if (rc != 0) return rc;
  }
  switch (item) {
    case 12957:
    case 12958: {
      if (st->col_order == nullptr || st->row_order == nullptr) {
        double t = 0, rr = 0, cc = 0;
        const int rc = VXI_LoadNnzData(m, &t, &rr, &cc);
        if (rc != 0) return rc;
      }
      const int *src = item == 12957 ? st->col_order : st->row_order;
      if (src == nullptr) return VXERR_INFO_NOT_AVAILABLE;
      std::memcpy(out, src, sizeof(int) * (item == 12957 ? n : mr));
      return 0;
    }
    case 12959:
      if (st->col_order_aux == nullptr) return VXERR_INFO_NOT_AVAILABLE;
      std::memcpy(out, st->col_order_aux, sizeof(int) * n);
      return 0;
    case 12960:
      if (st->row_order_aux == nullptr) return VXERR_INFO_NOT_AVAILABLE;
      std::memcpy(out, st->row_order_aux, sizeof(int) * mr);
      return 0;
    case 12961:
      if (m->a_len == nullptr) return VXERR_INFO_NOT_AVAILABLE;
      std::memcpy(out, m->a_len, sizeof(int) * n);
      return 0;
    case 12962:
      if (m->acolpos_rows == nullptr) return VXERR_INFO_NOT_AVAILABLE;
      std::memcpy(out, m->acolpos_rows, sizeof(int) * mr);
      return 0;
    default:
      return 0;
  }
}
