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
  if (nQCRows >= 0 && nQCRows > model->qc_rows_cap) model->qc_rows_cap = nQCRows;
  if (nQCnnz >= 0 && nQCnnz > model->qc_nnz_cap) model->qc_nnz_cap = nQCnnz;
  if (nNLPnnz >= 0 && nNLPnnz != model->nlp_nonz_cap && nNLPnnz >= model->nlp_nonz) {
    if (nNLPnnz > 0 && model->nlp_pos != nullptr &&
        !resize(model->nlp_pos, model->nlp_nonz_cap, nNLPnnz))
      return VXERR_OUT_OF_MEMORY;
    model->nlp_nonz_cap = nNLPnnz;
  }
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
