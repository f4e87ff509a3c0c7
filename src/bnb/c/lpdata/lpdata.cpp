// LP data record: building it from a model, its light form, release and the
// objective magnitude groups.
#include "bnb/c/bnb_alloc.h"
#include "bnb/c/lpdata/lpdata.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/alloc.h"
#include "clib/base/load_data.h"
#include "clib/base/model.h"
#include "varno.h"

namespace {

constexpr const char *kSrc = "bnb/c/bblpdata.c";

int sense_code(unsigned char t) {
  switch (t) {
    case 'L': return LPD_SENSE_LE;
    case 'G': return LPD_SENSE_GE;
    case 'N': return LPD_SENSE_FREE;
    default: return LPD_SENSE_EQ;
  }
}

int ensure_flag_arrays(lpdata_t *lp, int n, int R, int m, int E) {
  if (lp->col_flags == nullptr && bnb_IntCalloc(&lp->col_flags, n + R + 1L, kSrc, __LINE__) != 0)
    return VXERR_OUT_OF_MEMORY;
  if (lp->row_nlflags == nullptr &&
      bnb_IntCalloc(&lp->row_nlflags, m + E + 1L, kSrc, __LINE__) != 0)
    return VXERR_OUT_OF_MEMORY;
  return 0;
}

void count_nl_rows(lpdata_t *lp) {
  lp->nnlrows = 0;
  for (int i = 0; i < lp->nrows; i++)
    if (lp->row_nlflags[i] & LPD_ROW_NL) lp->nnlrows++;
}

// Groups of equal objective magnitude, numbered from the smallest.
int build_objgroups(lpdata_t *lp, const double *c, double tolp) {
  const int n = lp->ncols;
  const int cap = std::max(n, 1000);
  std::vector<lpd_wsort_t> w;
  std::vector<int> rep;
  try {
    w.resize(static_cast<size_t>(n));
    rep.assign(static_cast<size_t>(2) * cap, -1);
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  int front = 0, back = n, k = 0;
  for (int j = 0; j < n; j++) {
    if (k < lp->obj_nnz && lp->obj_ind[k] == j) {
      w[--back] = {j, static_cast<float>(std::fabs(c[j]))};
      lp->col_objgroup[j] = -1;
      k++;
    } else {
      w[front++] = {j, 0.0f};
      lp->col_objgroup[j] = 0;
    }
  }
  // Integer magnitudes below max(n, 1000) share one representative.
  int kept = front;
  for (int p = back; p < n; p++) {
    const int j = w[p].col;
    const double mag = std::fabs(c[j]);
    bool keep = true;
    if (mag < 1e8) {
      const int iv = static_cast<int>(mag + 1e-6);
      if (std::fabs(iv - mag) <= tolp && iv < cap) {
        if (rep[iv] < 0) {
          rep[iv] = j;
          w[p].w = static_cast<float>(iv);
        } else {
          lp->col_objgroup[j] = ~rep[iv];
          keep = false;
        }
      }
    }
    if (keep) w[kept++] = w[p];
  }
  std::qsort(w.data() + front, static_cast<size_t>(kept - front), sizeof(lpd_wsort_t),
             compare_w_sort);
  int group = 0;
  float ref = front > 0 ? 0.0f : (kept > 0 ? w[0].w : 0.0f);
  for (int p = front; p < kept; p++) {
    if (std::fabs(static_cast<double>(w[p].w) - ref) > tolp) {
      group++;
      ref = w[p].w;
    }
    lp->col_objgroup[w[p].col] = group;
  }
  for (int j = 0; j < n; j++)
    if (lp->col_objgroup[j] < 0) lp->col_objgroup[j] = lp->col_objgroup[~lp->col_objgroup[j]];
  lp->nobjgroups = group + 1;
  if (front == 0 && kept > 0 && !(static_cast<double>(w[0].w) > tolp)) {
    for (int j = 0; j < n; j++) lp->col_objgroup[j]--;
    lp->nobjgroups = group;
  }
  // Counting sort of the columns by group; group -1 goes first.
  const int ng = lp->nobjgroups + 1;
  std::vector<int> start(static_cast<size_t>(ng) + 1, 0);
  for (int j = 0; j < n; j++) start[lp->col_objgroup[j] + 1]++;
  int sum = 0;
  for (int g = 0; g <= ng; g++) {
    const int cnt = start[g];
    start[g] = sum;
    sum += cnt;
  }
  for (int j = 0; j < n; j++) lp->objgroup_cols[start[lp->col_objgroup[j] + 1]++] = j;
  return 0;
}

int fail(lpdata_t *lp, int code) {
  lpdata_delete(lp);
  return code;
}

}  // namespace

int compare_w_sort(const void *a, const void *b) {
  const float x = static_cast<const lpd_wsort_t *>(a)->w;
  const float y = static_cast<const lpd_wsort_t *>(b)->w;
  return x < y ? -1 : (x > y ? 1 : 0);
}

int lpdata_allocate(VXmodel *model, int keep_copies, int with_bounds, lpdata_t *lp,
                    int E, int R, double tol, int extra_nnz, int unit_nl, int with_groups) {
  if (lp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  std::memset(lp, 0, sizeof(*lp));
  lp->coef_range = 1.0;
  lp->coef_range_row = -1;
  lp->zero_tol = tol;
  lp->convex = 1;
  lp->model = model;
  if (E < 0) E = 0;
  if (R < 0) R = 0;
  const double tolp = std::max(tol, 1e-10);
  int n = 0, m = 0, nc = 0, annz = 0, qnnz = 0, cnnz = 0, nlnnz = 0, nlobj = 0;
  int rc = VXgetDimensions(model, &n, &m, &nc, &annz, &qnnz, &cnnz, &nlnnz, &nlobj, nullptr,
                           nullptr, nullptr);
  if (rc != 0) return fail(lp, rc);
  lp->ncols = n, lp->nrows = m, lp->ncones = nc;
  if (qnnz != 0 || nlnnz != 0 || nlobj != 0) {
    int cv = 1;
    if (VXgetModelIntParameter(model, VX_IPARAM_NLP_CONVEX, &cv) == 0) lp->convex = cv;
  }
  if (qnnz > 0) {
    if (ensure_flag_arrays(lp, n, R, m, E) != 0) return fail(lp, VXERR_OUT_OF_MEMORY);
    std::vector<int> q;
    std::vector<double> qc;
    try {
      q.resize(3 * static_cast<size_t>(qnnz));
      qc.resize(static_cast<size_t>(qnnz));
    } catch (...) {
      return fail(lp, VXERR_OUT_OF_MEMORY);
    }
    if (VXgetQCData(model, q.data(), q.data() + qnnz, q.data() + 2 * qnnz, qc.data()) != 0)
      return fail(lp, 2015);
    for (int t = 0; t < qnnz; t++) {
      const int r = q[t];
      if (r == -1)
        lp->nl_obj_terms++;
      else if (r >= 0 && r < m)
        lp->row_nlflags[r] |= LPD_ROW_NL;
      for (int c : {q[qnnz + t], q[2 * qnnz + t]})
        if (c >= 0 && c < n) lp->col_flags[c] |= LPD_COL_NL;
      lp->nqterms++;
    }
    count_nl_rows(lp);
    lp->is_nonlinear = 1;
  }
  if (nc > 0) {
    if (ensure_flag_arrays(lp, n, R, m, E) != 0) return fail(lp, VXERR_OUT_OF_MEMORY);
    std::vector<int> cols(static_cast<size_t>(n) + 1);
    for (int k = 0; k < nc; k++) {
      char type = 0;
      double alpha = 0;
      int len = 0;
      if (VXgetConeDatai(model, k, &type, &alpha, &len, cols.data()) != 0 || len <= 0) continue;
      const int heads = type == 'Q' ? 1 : (type == 'R' ? 2 : 0);
      for (int t = 0; t < len; t++) {
        const int c = cols[t];
        if (c < 0 || c >= n) continue;
        lp->col_flags[c] |= t < heads ? (LPD_COL_CONE_HEAD | LPD_COL_NL) : (LPD_COL_CONE | LPD_COL_NL);
        lp->ncone_members++;
      }
    }
    lp->is_nonlinear = 1;
  }
  if (model->nPOSD > 0 && model->posd != nullptr) {
    if (ensure_flag_arrays(lp, n, R, m, E) != 0) return fail(lp, VXERR_OUT_OF_MEMORY);
    for (int b = 0; b < model->nPOSD; b++) {
      const posd_block_t &blk = model->posd[b];
      for (int t = 0; t < blk.n_entries; t++) {
        const int c = blk.tri_var != nullptr ? blk.tri_var[t] : -1;
        if (c < 0 || c >= n) continue;
        lp->col_flags[c] |= LPD_COL_POSD | LPD_COL_NL;
        lp->nposd_members++;
      }
    }
    lp->is_nonlinear = 1;
    lp->nposd = model->nPOSD;
  }
  lp->obj_sign = 1.0;
  lp->maxextracols = R;
  lp->maxrows = m + E;
  if (keep_copies) {
    if (bnb_DoubleCalloc(&lp->lb_copy, static_cast<vx_count_t>(m) + 2L * n + 2L * R + 1, kSrc,
                     __LINE__) != 0 ||
        bnb_CharCalloc(&lp->type_copy, m + E + 1L, kSrc, __LINE__) != 0)
      return fail(lp, VXERR_OUT_OF_MEMORY);
    lp->ub_copy = lp->lb_copy + n + R;
    lp->rhs_copy = lp->ub_copy + n + R;
  }
  if (VXgetLPData(model, &lp->obj_sense, &lp->obj_const, nullptr,
                  keep_copies ? lp->rhs_copy : nullptr, keep_copies ? lp->type_copy : nullptr,
                  nullptr, nullptr, nullptr, nullptr, keep_copies ? lp->lb_copy : nullptr,
                  keep_copies ? lp->ub_copy : nullptr) != 0)
    return fail(lp, 2015);
  if (ensure_flag_arrays(lp, n, R, m, E) != 0) return VXERR_OUT_OF_MEMORY;
  const double *c = model->obj_coef;
  for (int j = 0; j < n && c != nullptr; j++) {
    const double a = std::fabs(c[j]);
    if (a > tolp) {
      lp->obj_nnz++;
      lp->obj_absmax = std::max(lp->obj_absmax, a);
      lp->obj_abslast = a;
    }
  }
  if (lp->obj_sense == -1) lp->obj_sign = -1.0;
  const long rows = m + static_cast<long>(E);
  if (with_bounds) {
    if (bnb_DoubleCalloc(&lp->slack_lo, 2 * rows + 1, kSrc, __LINE__) != 0 ||
        bnb_DoubleCalloc(&lp->row_absmax, rows + 1, kSrc, __LINE__) != 0)
      return fail(lp, VXERR_OUT_OF_MEMORY);
  }
  long iw = rows + 1 + (with_bounds ? 4 * rows : 0) + lp->obj_nnz;
  if (with_groups) iw += 2L * (n + R) + rows + 2;
  lp->iwork_len = static_cast<int>(iw);
  if (bnb_IntCalloc(&lp->iwork, iw, kSrc, __LINE__) != 0 ||
      (lp->col_class = static_cast<std::uint16_t *>(
           bnb_calloc(n + R + 1L, sizeof(std::uint16_t)))) == nullptr ||
      bnb_IntCalloc(&lp->row_flags, rows + 1, kSrc, __LINE__) != 0 ||
      (lp->row_class = static_cast<unsigned char *>(bnb_calloc(rows + 1, 1))) == nullptr ||
      (lp->row_type = static_cast<unsigned char *>(bnb_calloc(rows + 1, 1))) == nullptr ||
      (lp->obj_nnz > 0 && bnb_DoubleCalloc(&lp->obj_val, lp->obj_nnz, kSrc, __LINE__) != 0))
    return fail(lp, VXERR_OUT_OF_MEMORY);
  lp->row_sense_code = lp->iwork;
  long at = rows;
  if (with_bounds) {
    lp->slack_lo_nfin = lp->iwork + at;
    lp->slack_up_nfin = lp->iwork + at + rows;
    lp->row_nterm = lp->iwork + at + 2 * rows;
    lp->row_nupd = lp->iwork + at + 3 * rows;
    at += 4 * rows;
  }
  lp->obj_ind = lp->iwork + at;
  for (int j = 0, k = 0; j < n && c != nullptr; j++)
    if (std::fabs(c[j]) > tolp) {
      lp->obj_ind[k] = j;
      lp->obj_val[k++] = c[j];
    }
  at += lp->obj_nnz;
  lp->obj_dense = nullptr;
  lp->obj_model = model;
  rc = VXgetLPData(model, nullptr, nullptr, nullptr, nullptr,
                   reinterpret_cast<char *>(lp->row_class), nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
  if (rc != 0) return fail(lp, rc);
  std::memcpy(lp->row_type, lp->row_class, static_cast<size_t>(rows) + 1);
  lp->acol = lmat_get_acol_model(model, R, extra_nnz, unit_nl, 1, &lp->ndropped, tol);
  if (lp->acol == nullptr) return fail(lp, VXERR_OUT_OF_MEMORY);
  lp->arow = lmat_make(m, m + E, lp->acol->maxnnz);
  if (lp->arow == nullptr) return fail(lp, VXERR_OUT_OF_MEMORY);
  lmat_transpose(lp->acol, lp->arow);
  lmat_transpose(lp->arow, lp->acol);
  lp->has_arow = 1;
  lp->has_acol = 1;
  lp->nnz = lp->acol->adjlist[n];
  lp->has_nnz = 1;
  if (with_groups) {
    lp->col_objgroup = lp->iwork + at;
    lp->objgroup_cols = lp->col_objgroup + n + R;
    lp->row_spare = lp->objgroup_cols + n + R;
  }
  if (nlnnz + nlobj != 0) {
    std::vector<int> rowsbuf;
    try {
      rowsbuf.resize(static_cast<size_t>(std::max<long>(n, rows + 1)));
    } catch (...) {
      return fail(lp, VXERR_OUT_OF_MEMORY);
    }
    for (int k = 0; k < n; k++) {
      int cnt = 0;
      if (VXgetNLPVariableDataj(model, k, &cnt, rowsbuf.data(), nullptr) != 0 || cnt <= 0)
        continue;
      lp->col_flags[k] |= LPD_COL_NL;
      for (int t = 0; t < cnt; t++)
        if (rowsbuf[t] >= 0 && rowsbuf[t] < m) lp->row_nlflags[rowsbuf[t]] |= LPD_ROW_NL;
    }
    int nobj = 0;
    if (VXgetNLPObjectiveData(model, &nobj, rowsbuf.data(), nullptr) == 0)
      for (int t = 0; t < nobj; t++)
        if (rowsbuf[t] >= 0 && rowsbuf[t] < n) lp->col_flags[rowsbuf[t]] |= LPD_COL_NL;
    count_nl_rows(lp);
    lp->nl_obj_terms += nlobj;
    lp->is_nonlinear = 1;
  }
  for (int i = 0; i < m; i++) lp->row_sense_code[i] = sense_code(lp->row_class[i]);
  if (with_bounds) lp->slack_up = lp->slack_lo + rows;
  if (with_groups) return build_objgroups(lp, c, tolp);
  return 0;
}

int lpdata_set_dim(VXmodel *model, lpdata_t *lp, double tol) {
  if (lp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  std::memset(lp, 0, sizeof(*lp));
  lp->zero_tol = tol;
  lp->convex = 1;
  lp->model = model;
  int n = 0, m = 0, nc = 0, annz = 0, qnnz = 0, cnnz = 0, nlnnz = 0, nlobj = 0;
  const int rc = VXgetDimensions(model, &n, &m, &nc, &annz, &qnnz, &cnnz, &nlnnz, &nlobj,
                                 nullptr, nullptr, nullptr);
  if (rc != 0) return fail(lp, rc);
  lp->ncols = n, lp->nrows = m, lp->ncones = nc;
  if (qnnz != 0 || nlnnz != 0 || nlobj != 0) {
    int cv = 1;
    if (VXgetModelIntParameter(model, VX_IPARAM_NLP_CONVEX, &cv) == 0) lp->convex = cv;
  }
  lp->maxrows = m;
  lp->obj_sign = 1.0;
  lp->maxextracols = 0;
  if (VXgetLPData(model, &lp->obj_sense, &lp->obj_const, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr, nullptr) != 0)
    return fail(lp, 2015);
  if (lp->obj_sense == -1) lp->obj_sign = -1.0;
  lp->nnz = annz;
  lp->has_nnz = 1;
  return 0;
}

int lpdata_delete(lpdata_t *lp) {
  if (lp == nullptr) return 0;
  lmat_destroy(&lp->acol);
  lmat_destroy(&lp->arow);
  lmat_destroy(&lp->aux_mat);
  lmat_destroy(&lp->acol_saved);
  std::free(lp->obj_val);
  std::free(lp->iwork);
  std::free(lp->row_class);
  std::free(lp->row_type);
  std::free(lp->row_aux);
  std::free(lp->col_class);
  std::free(lp->par_buf);
  std::free(lp->row_ilist);
  std::free(lp->lb_copy);
  std::free(lp->type_copy);
  std::free(lp->row_flags);
  std::free(lp->slack_lo);
  std::free(lp->row_absmax);
  std::free(lp->col_flags);
  std::free(lp->row_nlflags);
  std::free(lp->removed_pairs);
  std::memset(lp, 0, sizeof(*lp));
  return 0;
}

void lpdata_delete_a(lpdata_t *lp) {
  if (lp == nullptr) return;
  lmat_destroy(&lp->acol);
  lmat_destroy(&lp->arow);
}

void lpdata_delete_arow(lpdata_t *lp) {
  if (lp != nullptr) lmat_destroy(&lp->arow);
}

int lpdata_create_arow(lpdata_t *lp) {
  if (lp == nullptr) return 0;
  if (lp->arow != nullptr) return 1;
  lp->arow = lmat_get_arow_model(lp->model, 0, 0, 1, 0, 0.0);
  return lp->arow != nullptr ? 1 : 0;
}

void lpdata_delete_acol(lmat_t **acol) { lmat_destroy(acol); }

int lpdata_create_acol(lpdata_t *lp) {
  if (lp == nullptr) return 0;
  if (lp->acol != nullptr) return 1;
  if (lp->arow == nullptr) return 0;
  lp->acol = lmat_make(lp->ncols, lp->ncols, lp->arow->maxnnz);
  if (lp->acol == nullptr) return 0;
  lmat_transpose(lp->arow, lp->acol);
  lp->has_acol = 1;
  return 1;
}
