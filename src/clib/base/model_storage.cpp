// Storage of a loaded model for in-place editing: capacities of the
// per-variable, per-constraint and matrix arrays, spare room after the
// entries of each column, and name-buffer sizes.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bnb/c/cutpool.h"
#include "clib/base/load_data.h"
#include "clib/base/model_hash.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "varno.h"

namespace {

// Resizes an array to n elements keeping its contents; new space is zeroed
// from old_n on. Returns false when memory runs out (the array is kept).
template <typename T>
bool resize(T *&arr, long old_n, long n) {
  if (n <= 0) n = 1;
  T *p = static_cast<T *>(std::realloc(arr, sizeof(T) * static_cast<size_t>(n)));
  if (p == nullptr) return false;
  if (old_n < 0) old_n = 0;
  if (n > old_n) std::memset(p + old_n, 0, sizeof(T) * static_cast<size_t>(n - old_n));
  arr = p;
  return true;
}

template <typename T>
bool resize_if(T *&arr, long old_n, long n) {
  return arr == nullptr || resize(arr, old_n, n);
}

int grow_vars(VXmodel *m, int k) {
  long old = m->n_vars_cap;
  bool ok = resize(m->obj_coef, old, k) && resize(m->a_beg, old + 1, k + 1L) &&
            resize(m->lower, old, k) && resize(m->upper, old, k) && resize(m->a_len, old, k) &&
            resize_if(m->var_type, old, k) && resize_if(m->var_pri, old, k) &&
            resize_if(m->x_start, old, k) && resize_if(m->mip_start, old, k) &&
            resize_if(m->var_name_pos, old, k) && resize_if(m->cone_use, old, k) &&
            resize_if(m->qc_work, 2 * old, 2L * k) && resize_if(m->nlp_obj, old, k) &&
            resize_if(m->nlp_obj_mark, old, k) && resize_if(m->nlp_len, old, k) &&
            resize_if(m->nlp_beg, old + 1, k + 1L);
  if (!ok) return VXERR_OUT_OF_MEMORY;
  m->n_vars_cap = k;
  return 0;
}

int grow_cons(VXmodel *m, int r) {
  long old = m->n_cons_cap;
  bool ok = resize(m->rhs, old + 1, r + 1L) && resize(m->con_type, old + 1, r + 1L) &&
            resize(m->ranges, m->ranges ? old : 0, r + 1L) &&
            resize_if(m->con_name_pos, old + 1, r + 1L) &&
            resize_if(m->nlp_row_mark, old + 1, r + 1L);
  if (ok && m->qc_row_of != nullptr) {
    ok = resize(m->qc_row_of, m->qc_row_of_len, r + 1L);
    if (ok) m->qc_row_of_len = r + 1;
  }
  if (!ok) return VXERR_OUT_OF_MEMORY;
  m->n_cons_cap = r;
  return 0;
}


// Capacity of the per-quadratic-row block (four quarters of c ints).
int set_qc_rows(VXmodel *m, int c) {
  if (c == m->qc_rows_cap) return 0;
  if (m->qc_rows_cap == 0 || m->qc_row_nnz == nullptr) {
    if (c == 0) return 0;
    int *block = static_cast<int *>(std::calloc(4L * c, sizeof(int)));
    int *row_of = m->qc_row_of != nullptr
                      ? m->qc_row_of
                      : static_cast<int *>(std::calloc(m->n_cons_cap + 1L, sizeof(int)));
    if (block == nullptr || row_of == nullptr) {
      std::free(block);
      if (row_of != m->qc_row_of) std::free(row_of);
      return VXERR_OUT_OF_MEMORY;
    }
    m->qc_row_of = row_of;
    m->qc_row_of_len = m->n_cons_cap + 1;
    m->qc_row_nnz = block, m->qc_row_idx = block + c, m->qc_row_beg = block + 2 * c;
    m->qc_row_aux = block + 3 * c;
    m->qc_rows_cap = c;
    return 0;
  }
  int keep = m->n_qc_rows;
  int cc = std::max(c, keep);
  if (cc == 0) {
    vxi_free_qc_arrays(m);
    return 0;
  }
  int *block = static_cast<int *>(std::calloc(4L * cc, sizeof(int)));
  if (block == nullptr) return VXERR_OUT_OF_MEMORY;
  const int *old[4] = {m->qc_row_nnz, m->qc_row_idx, m->qc_row_beg, m->qc_row_aux};
  for (int q = 0; q < 4; q++)
    if (keep > 0) std::memcpy(block + static_cast<long>(q) * cc, old[q], sizeof(int) * keep);
  std::free(m->qc_row_nnz);
  m->qc_row_nnz = block, m->qc_row_idx = block + cc, m->qc_row_beg = block + 2 * cc;
  m->qc_row_aux = block + 3 * cc;
  m->qc_rows_cap = cc;
  return 0;
}

// Capacity of the quadratic entry arrays.
int set_qc_terms(VXmodel *m, int g) {
  if (m->qc_rows_cap <= 0 || g == m->qc_nnz_cap) return 0;
  int gg = m->qc_nnz_cap == 0 ? g : std::max(g, m->n_qc_nnz);
  if (gg == 0) {
    std::free(m->qc_row), std::free(m->qc_col1), std::free(m->qc_col2), std::free(m->qc_coef);
    std::free(m->qc_work);
    m->qc_row = m->qc_col1 = m->qc_col2 = nullptr;
    m->qc_coef = m->qc_work = nullptr;
    m->qc_nnz_cap = 0;
    return 0;
  }
  long old = m->qc_row != nullptr ? m->qc_nnz_cap : 0;
  if (!resize(m->qc_row, old, gg) || !resize(m->qc_col1, old, gg) ||
      !resize(m->qc_col2, old, gg) || !resize(m->qc_coef, old, gg))
    return VXERR_OUT_OF_MEMORY;
  if (m->qc_work == nullptr) {
    m->qc_work = static_cast<double *>(std::calloc(2L * std::max(m->n_vars_cap, 1), sizeof(double)));
    if (m->qc_work == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  m->qc_nnz_cap = gg;
  return 0;
}

// Capacity of the nonlinear entry array; 0 releases an unused structure.
int set_nlp_entries(VXmodel *m, int h) {
  if (h == m->nlp_nonz_cap) return 0;
  if (h >= m->nlp_nonz) {
    if (h > 0 && m->nlp_pos != nullptr) {
      if (!resize(m->nlp_pos, m->nlp_nonz_cap, h)) return VXERR_OUT_OF_MEMORY;
    } else if (h > 0) {
      const int vcap = std::max(m->n_vars_cap, 1);
      if (!resize_if(m->nlp_beg, vcap + 1L, vcap + 1L) || !resize_if(m->nlp_len, vcap, vcap))
        return VXERR_OUT_OF_MEMORY;
      if (m->nlp_beg == nullptr) m->nlp_beg = static_cast<int *>(std::calloc(vcap + 1L, sizeof(int)));
      if (m->nlp_len == nullptr) m->nlp_len = static_cast<int *>(std::calloc(vcap, sizeof(int)));
      m->nlp_pos = static_cast<int *>(std::calloc(h, sizeof(int)));
      if (m->nlp_row_mark == nullptr)
        m->nlp_row_mark = static_cast<int *>(std::calloc(m->n_cons_cap + 1L, sizeof(int)));
      if (!m->nlp_beg || !m->nlp_len || !m->nlp_pos || !m->nlp_row_mark) return VXERR_OUT_OF_MEMORY;
    } else {
      vxi_free_nlp_arrays(m);
    }
  }
  m->nlp_nonz_cap = h;
  return 0;
}

}  // namespace

int VXsetProbAllocSizes(pVXmodel model, int nVars, int nCons, int nQCRows, int nAnnz,
                        int nQCnnz, int nNLPnnz) {
  int rc = vxi_model_guard(model);
  if (rc != 0) return rc;
  if (nVars > 0) {
    int k = nVars > model->n_vars_cap ? nVars : std::max(nVars, model->n_vars);
    if (k != model->n_vars_cap && (rc = grow_vars(model, std::max(k, 1))) != 0) return rc;
  }
  if (nCons > 0) {
    int r = nCons > model->n_cons_cap ? nCons : std::max(nCons, model->n_cons);
    if (r != model->n_cons_cap && (rc = grow_cons(model, r)) != 0) return rc;
  }
  if (nAnnz > 0) {
    long used = model->a_beg != nullptr ? model->a_beg[model->n_vars] : 0;
    long z = nAnnz > model->a_slots ? nAnnz : std::max<long>(nAnnz, used) + 1;
    if (model->n_vars == 0 && nAnnz <= model->a_slots) z = 1;
    if (!resize(model->a_row, model->a_slots + 1L, z + 1) ||
        !resize(model->a_coef, model->a_slots + 1L, z + 1))
      return VXERR_OUT_OF_MEMORY;
    model->a_slots = static_cast<int>(z);
  }
  if (nQCRows >= 0 && (rc = set_qc_rows(model, nQCRows)) != 0) return rc;
  if (nQCnnz >= 0 && (rc = set_qc_terms(model, nQCnnz)) != 0) return rc;
  if (nNLPnnz >= 0 && (rc = set_nlp_entries(model, nNLPnnz)) != 0) return rc;
  return 0;
}

int VXsetProbNameAllocSizes(pVXmodel model, int nVarNameLen, int nConNameLen) {
  int rc = vxi_model_guard(model);
  if (rc != 0) return rc;
  if (model->con_names != nullptr) {
    if (nConNameLen >= model->con_names_cap) {
      if (!resize(model->con_names, model->con_names_cap + 1L, nConNameLen + 1L))
        return VXERR_OUT_OF_MEMORY;
      model->con_names_cap = nConNameLen;
    }
  } else if (nConNameLen > 0) {
    model->con_names = static_cast<char *>(std::calloc(nConNameLen + 1L, 1));
    if (model->con_names == nullptr) return VXERR_OUT_OF_MEMORY;
    model->con_names_cap = nConNameLen;
  }
  if (model->var_names != nullptr) {
    if (nVarNameLen >= model->var_names_cap) {
      if (!resize(model->var_names, model->var_names_cap + 1L, nVarNameLen + 1L))
        return VXERR_OUT_OF_MEMORY;
      model->var_names_cap = nVarNameLen;
    }
  } else if (nVarNameLen > 0) {
    model->var_names = static_cast<char *>(std::calloc(nVarNameLen + 1L, 1));
    if (model->var_names == nullptr) return VXERR_OUT_OF_MEMORY;
    model->var_names_cap = nVarNameLen;
  }
  return 0;
}

namespace {

// Gives every column j with room[j] >= 1 at least room[j] free positions,
// moving columns from the last to the first; whole_room also moves the
// free part of a moved column (data kept beyond its length).
int add_column_room(VXmodel *model, const int *room, bool whole_room) {
  if (model == nullptr || room == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int n = model->n_vars;
  if (n <= 0) return 0;
  long extra = 0;
  for (int j = 0; j < n; j++) {
    if (room[j] < 1) continue;
    long shortfall = room[j] - (model->a_beg[j + 1] - model->a_beg[j] - model->a_len[j]);
    if (shortfall > 0) extra += shortfall;
  }
  if (extra == 0) return 0;
  long cap = std::max<long>(model->a_slots, model->a_beg[n] + extra);
  if (!resize(model->a_row, model->a_slots + 1L, cap + 1) ||
      !resize(model->a_coef, model->a_slots + 1L, cap + 1))
    return VXERR_OUT_OF_MEMORY;
  model->a_slots = static_cast<int>(cap);
  long end = model->a_beg[n] + extra;
  for (int j = n - 1; j >= 0; j--) {
    long old_beg = model->a_beg[j], old_room = model->a_beg[j + 1] - old_beg;
    long shortfall = room[j] >= 1 ? room[j] - (old_room - model->a_len[j]) : 0;
    model->a_beg[j + 1] = static_cast<int>(end);
    long new_beg = end - old_room - std::max<long>(shortfall, 0);
    long count = whole_room ? old_room : model->a_len[j];
    if (new_beg != old_beg) {
      for (long k = count - 1; k >= 0; k--) {
        model->a_row[new_beg + k] = model->a_row[old_beg + k];
        model->a_coef[new_beg + k] = model->a_coef[old_beg + k];
      }
    }
    end = new_beg;
  }
  if (model->cutpool != nullptr) model->cuts_inserted = 0;
  return 0;
}

}  // namespace

int VXaddEmptySpacesAcolumns(pVXmodel model, const int *room) {
  return add_column_room(model, room, false);
}

int VXaddEmptySpacesAcolumns2(pVXmodel model, const int *room, int unused) {
  (void)unused;
  return add_column_room(model, room, true);
}

int vxi_append_columns(pVXmodel m, int k, const int *rows, const double *coef, const double *obj,
                       const double *lo, const double *up, const char *const *names) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (k <= 0) return 0;
  const int n = m->n_vars;
  int rc = 0;
  if (n + k > m->n_vars_cap && (rc = grow_vars(m, n + k)) != 0) return rc;
  long end = m->a_beg[n];
  long need = std::max<long>(m->a_slots, end + k);
  if (!resize(m->a_row, m->a_slots + 1L, need + 1) || !resize(m->a_coef, m->a_slots + 1L, need + 1))
    return VXERR_OUT_OF_MEMORY;
  // Names first, so that a failure leaves the columns unadded.
  if (m->var_names != nullptr && m->var_name_pos != nullptr) {
    long used = 0;
    if (n > 0) used = m->var_name_pos[n - 1] + static_cast<long>(std::strlen(m->var_names + m->var_name_pos[n - 1])) + 1;
    long extra = 0;
    for (int t = 0; t < k; t++) extra += static_cast<long>(std::strlen(names ? names[t] : "")) + 1;
    long size = std::max<long>(m->var_names_cap, used + extra);
    if (!resize(m->var_names, m->var_names_cap + 1L, size + 1)) return VXERR_OUT_OF_MEMORY;
    m->var_names_cap = static_cast<int>(size);
    for (int t = 0; t < k; t++) {
      const char *nm = names ? names[t] : "";
      m->var_name_pos[n + t] = static_cast<int>(used);
      std::memcpy(m->var_names + used, nm, std::strlen(nm) + 1);
      used += static_cast<long>(std::strlen(nm)) + 1;
    }
    VXfreevarHashMemory(m);
  }
  m->a_slots = static_cast<int>(need);
  for (int t = 0; t < k; t++) {
    int j = n + t;
    m->a_beg[j] = static_cast<int>(end + t);
    m->a_len[j] = 1;
    m->a_row[end + t] = rows[t];
    m->a_coef[end + t] = coef[t];
    m->obj_coef[j] = obj ? obj[t] : 0.0;
    m->lower[j] = lo[t];
    m->upper[j] = up[t];
    if (m->var_type != nullptr) m->var_type[j] = 'C';
  }
  m->a_beg[n + k] = static_cast<int>(end + k);
  m->n_vars = n + k;
  m->nonz += k;
  m->cols_sorted = 0;
  m->rowwise_valid = 0;
  if (m->stats != nullptr) m->stats->complete = 0;
  return 0;
}

int VXaddEmptySpacesNLPAcolumns(pVXmodel model, const int *room) {
  if (model == nullptr || room == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int n = model->n_vars;
  if (n <= 0) return 0;
  long extra = 0;
  for (int j = 0; j < n; j++)
    if (room[j] > 0) extra += room[j];
  if (extra == 0) return 0;
  // Create the structure with every column empty when it is missing.
  if (model->nlp_beg == nullptr || model->nlp_len == nullptr || model->nlp_pos == nullptr) {
    const int vcap = std::max(model->n_vars_cap, 1);
    int *beg = static_cast<int *>(std::calloc(vcap + 1L, sizeof(int)));
    int *len = static_cast<int *>(std::calloc(vcap, sizeof(int)));
    int *row_mark = model->nlp_row_mark != nullptr
                        ? model->nlp_row_mark
                        : static_cast<int *>(std::calloc(model->n_cons_cap + 1L, sizeof(int)));
    if (!beg || !len || !row_mark) {
      std::free(beg), std::free(len);
      if (row_mark != model->nlp_row_mark) std::free(row_mark);
      return VXERR_OUT_OF_MEMORY;
    }
    std::free(model->nlp_beg);
    std::free(model->nlp_len);
    std::free(model->nlp_pos);
    model->nlp_beg = beg, model->nlp_len = len, model->nlp_pos = nullptr;
    model->nlp_row_mark = row_mark;
    model->nlp_nonz_cap = 0;
  }
  long base = model->nlp_beg[n];
  long cap = std::max<long>(model->nlp_nonz_cap, base + extra + 1);
  if (!resize(model->nlp_pos, model->nlp_nonz_cap, cap)) return VXERR_OUT_OF_MEMORY;
  model->nlp_nonz_cap = static_cast<int>(cap);
  long end = base + extra;
  for (int j = n - 1; j >= 0; j--) {
    long old_beg = model->nlp_beg[j], old_room = model->nlp_beg[j + 1] - old_beg;
    model->nlp_beg[j + 1] = static_cast<int>(end);
    long new_beg = end - old_room - std::max(room[j], 0);
    if (new_beg != old_beg)
      for (int k = model->nlp_len[j] - 1; k >= 0; k--)
        model->nlp_pos[new_beg + k] = model->nlp_pos[old_beg + k];
    end = new_beg;
  }
  return 0;
}
