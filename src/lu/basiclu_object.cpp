// Object interface of the sparse LU engine: one record that owns the stores,
// the factor arrays and a sparse result vector, and grows the factor arrays by
// itself whenever an operation asks for more memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lu/lu_internal.h"

namespace {

template <class T>
T* alloc_array(long n) {
  if (n <= 0) n = 1;
  return static_cast<T*>(std::malloc(sizeof(T) * (size_t)n));
}

bool object_ok(const basiclu_object* obj) { return obj && obj->istore && obj->xstore; }

lu_int dim_of(const basiclu_object* obj) { return lu_trunc(obj->xstore[BASICLU_DIM]); }

// Grows index and value arrays to n entries keeping their contents.
bool grow_pair(lu_int** index, double** value, lu_int n) {
  void* ni = std::realloc(*index, sizeof(lu_int) * (size_t)n);
  if (ni) *index = static_cast<lu_int*>(ni);
  void* nv = std::realloc(*value, sizeof(double) * (size_t)n);
  if (nv) *value = static_cast<double*>(nv);
  return ni && nv;
}

// Growth after status 1: each array that was short gets (request + capacity)
// times the growth factor.
lu_int grow_arrays(basiclu_object* obj) {
  double* x = obj->xstore;
  double f = obj->growth_factor;
  if (!(f >= 1.0)) f = 1.0;
  struct {
    int need_slot, cap_slot;
    lu_int** index;
    double** value;
  } arrays[3] = {{BASICLU_LMEM_NEEDED, BASICLU_LMEM, &obj->Lindex, &obj->Lvalue},
                 {BASICLU_UMEM_NEEDED, BASICLU_UMEM, &obj->Uindex, &obj->Uvalue},
                 {BASICLU_WMEM_NEEDED, BASICLU_WMEM, &obj->Windex, &obj->Wvalue}};
  for (auto& a : arrays) {
    lu_int req = lu_trunc(x[a.need_slot]);
    if (req <= 0) continue;
    double want = (double)lu_trunc((double)req + x[a.cap_slot]) * f;
    if (want > 2147483647.0) return BASICLU_NO_MEMORY;
    lu_int n = (lu_int)want;
    if (!grow_pair(a.index, a.value, n)) return BASICLU_NO_MEMORY;
    x[a.cap_slot] = n;
  }
  return BASICLU_OK;
}

void clear_result(basiclu_object* obj) {
  if (obj->result_nz == 0) return;
  const lu_int m = dim_of(obj);
  if (obj->result_nz > lu_sparse_limit(m, obj->xstore[BASICLU_SPARSE_DENSITY])) {
    for (lu_int i = 0; i < m; i++) obj->result_value[i] = 0.0;
  } else {
    for (lu_int n = 0; n < obj->result_nz; n++) obj->result_value[obj->result_index[n]] = 0.0;
  }
  obj->result_nz = 0;
}

}  // namespace

lu_int basiclu_obj_initialize(basiclu_object* obj, lu_int m) {
  if (!obj) return BASICLU_NULL_ARGUMENT;
  if (m < 0 || m > BASICLU_MAX_DIM) return BASICLU_BAD_ARGUMENT;
  obj->istore = nullptr;
  obj->xstore = nullptr;
  obj->Lindex = obj->Uindex = obj->Windex = nullptr;
  obj->Lvalue = obj->Uvalue = obj->Wvalue = nullptr;
  obj->result_value = nullptr;
  obj->result_index = nullptr;
  obj->result_nz = 0;
  obj->growth_factor = 1.5;
  obj->lu_ptr = nullptr;
  if (m == 0) return BASICLU_OK;
  const long isize = 1024 + 21L * m;
  const long xsize = 1024 + 4L * m;
  obj->istore = alloc_array<lu_int>(isize);
  obj->xstore = alloc_array<double>(xsize);
  obj->Lindex = alloc_array<lu_int>(m);
  obj->Uindex = alloc_array<lu_int>(m);
  obj->Windex = alloc_array<lu_int>(m);
  obj->Lvalue = alloc_array<double>(m);
  obj->Uvalue = alloc_array<double>(m);
  obj->Wvalue = alloc_array<double>(m);
  obj->result_value = static_cast<double*>(std::calloc((size_t)m, sizeof(double)));
  obj->result_index = alloc_array<lu_int>(m);
  if (!obj->istore || !obj->xstore || !obj->Lindex || !obj->Uindex || !obj->Windex ||
      !obj->Lvalue || !obj->Uvalue || !obj->Wvalue || !obj->result_value || !obj->result_index) {
    basiclu_obj_free(obj);
    return BASICLU_NO_MEMORY;
  }
  // Defined contents everywhere, so that no slot is ever read uninitialized.
  std::memset(obj->istore, 0, sizeof(lu_int) * (size_t)isize);
  std::memset(obj->xstore, 0, sizeof(double) * (size_t)xsize);
  lu_initialize(m, obj->istore, obj->xstore);
  obj->xstore[BASICLU_LMEM] = m;
  obj->xstore[BASICLU_UMEM] = m;
  obj->xstore[BASICLU_WMEM] = m;
  return BASICLU_OK;
}

void basiclu_obj_free(basiclu_object* obj) {
  if (!obj) return;
  std::free(obj->istore);
  std::free(obj->xstore);
  std::free(obj->Lindex);
  std::free(obj->Uindex);
  std::free(obj->Windex);
  std::free(obj->Lvalue);
  std::free(obj->Uvalue);
  std::free(obj->Wvalue);
  std::free(obj->result_value);
  std::free(obj->result_index);
  obj->istore = nullptr;
  obj->xstore = nullptr;
  obj->Lindex = obj->Uindex = obj->Windex = nullptr;
  obj->Lvalue = obj->Uvalue = obj->Wvalue = nullptr;
  obj->result_value = nullptr;
  obj->result_index = nullptr;
  obj->result_nz = -1;
}

lu_int basiclu_obj_factorize(basiclu_object* obj, const lu_int* Bbegin, const lu_int* Bend,
                             const lu_int* Bi, const double* Bx) {
  if (!object_ok(obj)) return BASICLU_BAD_OBJECT;
  lu_int status = basiclu_factorize(obj->istore, obj->xstore, obj->Lindex, obj->Lvalue,
                                    obj->Uindex, obj->Uvalue, obj->Windex, obj->Wvalue, Bbegin,
                                    Bend, Bi, Bx, 0);
  while (status == BASICLU_NEED_MEMORY) {
    if (grow_arrays(obj) != BASICLU_OK) return BASICLU_NO_MEMORY;
    status = basiclu_factorize(obj->istore, obj->xstore, obj->Lindex, obj->Lvalue, obj->Uindex,
                               obj->Uvalue, obj->Windex, obj->Wvalue, Bbegin, Bend, Bi, Bx, 1);
  }
  return status;
}

lu_int basiclu_obj_get_factors(basiclu_object* obj, lu_int* rowperm, lu_int* colperm,
                               lu_int* Lcolptr, lu_int* Lrowidx, double* Lvalue_,
                               lu_int* Ucolptr, lu_int* Urowidx, double* Uvalue_) {
  if (!object_ok(obj)) return BASICLU_BAD_OBJECT;
  return basiclu_get_factors(obj->istore, obj->xstore, obj->Lindex, obj->Lvalue, obj->Uindex,
                             obj->Uvalue, obj->Windex, obj->Wvalue, rowperm, colperm, Lcolptr,
                             Lrowidx, Lvalue_, Ucolptr, Urowidx, Uvalue_);
}

lu_int basiclu_obj_solve_dense(basiclu_object* obj, const double* rhs, double* lhs, char trans) {
  if (!object_ok(obj)) return BASICLU_BAD_OBJECT;
  return basiclu_solve_dense(obj->istore, obj->xstore, obj->Lindex, obj->Lvalue, obj->Uindex,
                             obj->Uvalue, obj->Windex, obj->Wvalue, rhs, lhs, trans);
}

lu_int basiclu_obj_solve_sparse(basiclu_object* obj, lu_int nzrhs, const lu_int* irhs,
                                const double* xrhs, char trans) {
  if (!object_ok(obj)) return BASICLU_BAD_OBJECT;
  clear_result(obj);
  return basiclu_solve_sparse(obj->istore, obj->xstore, obj->Lindex, obj->Lvalue, obj->Uindex,
                              obj->Uvalue, obj->Windex, obj->Wvalue, nzrhs, irhs, xrhs,
                              &obj->result_nz, obj->result_index, obj->result_value, trans);
}

lu_int basiclu_obj_solve_for_update(basiclu_object* obj, lu_int nzrhs, const lu_int* irhs,
                                    const double* xrhs, char trans, lu_int want_solution) {
  if (!object_ok(obj)) return BASICLU_BAD_OBJECT;
  clear_result(obj);
  lu_int status;
  do {
    status = basiclu_solve_for_update(obj->istore, obj->xstore, obj->Lindex, obj->Lvalue,
                                      obj->Uindex, obj->Uvalue, obj->Windex, obj->Wvalue, nzrhs,
                                      irhs, xrhs, want_solution ? &obj->result_nz : nullptr,
                                      obj->result_index, obj->result_value, trans);
    if (status == BASICLU_NEED_MEMORY && grow_arrays(obj) != BASICLU_OK) return BASICLU_NO_MEMORY;
  } while (status == BASICLU_NEED_MEMORY);
  return status;
}

lu_int basiclu_obj_update(basiclu_object* obj, double xtbl) {
  if (!object_ok(obj)) return BASICLU_BAD_OBJECT;
  lu_int status;
  do {
    status = basiclu_update(obj->istore, obj->xstore, obj->Lindex, obj->Lvalue, obj->Uindex,
                            obj->Uvalue, obj->Windex, obj->Wvalue, xtbl);
    if (status == BASICLU_NEED_MEMORY && grow_arrays(obj) != BASICLU_OK) return BASICLU_NO_MEMORY;
  } while (status == BASICLU_NEED_MEMORY);
  return status;
}

lu_int basiclu_obj_get_dim(const basiclu_object* obj) {
  if (!obj || !obj->xstore) return 0;
  return dim_of(obj);
}

lu_int basiclu_obj_get_singularity_count(basiclu_object* obj, long* n) {
  if (!obj || !obj->lu_ptr) return BASICLU_BAD_OBJECT;
  if (!n) return BASICLU_NULL_ARGUMENT;
  const basiclu_singularity* s = static_cast<const basiclu_singularity*>(obj->lu_ptr);
  if (s->state != 0) return BASICLU_BAD_CALL;
  *n = s->nsing;
  return BASICLU_OK;
}

lu_int basiclu_obj_get_singularity_at(basiclu_object* obj, long k, lu_int* row, lu_int* col) {
  if (!obj || !obj->lu_ptr) return BASICLU_BAD_OBJECT;
  if (!row || !col) return BASICLU_NULL_ARGUMENT;
  const basiclu_singularity* s = static_cast<const basiclu_singularity*>(obj->lu_ptr);
  if (s->state != 0 || s->nsing == 0) return BASICLU_BAD_CALL;
  // The position is checked here rather than trusted: a bad one reads nothing.
  if (k < 0 || k >= s->nsing || !s->sing_row_idx || !s->sing_col_idx) return BASICLU_BAD_ARGUMENT;
  *row = s->sing_row_idx[k];
  *col = s->sing_col_idx[k];
  return BASICLU_OK;
}

lu_int basiclu_obj_get_singularity_coordinates(basiclu_object* obj, long* n, lu_int* rows,
                                               lu_int* cols) {
  if (!obj || !obj->lu_ptr) return BASICLU_BAD_OBJECT;
  if (!n || !rows || !cols) return BASICLU_NULL_ARGUMENT;
  const basiclu_singularity* s = static_cast<const basiclu_singularity*>(obj->lu_ptr);
  if (s->state != 0) return BASICLU_BAD_CALL;
  *n = s->nsing;
  if (s->nsing > 0 && (!s->sing_row_idx || !s->sing_col_idx)) return BASICLU_BAD_CALL;
  for (long k = 0; k < s->nsing; k++) {
    rows[k] = s->sing_row_idx[k];
    cols[k] = s->sing_col_idx[k];
  }
  return BASICLU_OK;
}

lu_int basiclu_obj_get_singularity_coordinates2(basiclu_object* obj, long* n, lu_int* rows,
                                                lu_int* cols) {
  auto say = [](const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
  };
  say("DEBUG: Entering basiclu_obj_get_singularity_coordinates\n");
  if (!obj) {
    say("DEBUG: Error - obj is NULL\n");
    return BASICLU_BAD_OBJECT;
  }
  if (!obj->lu_ptr) {
    say("DEBUG: Error - lu_ptr is NULL\n");
    return BASICLU_BAD_OBJECT;
  }
  if (!obj->istore || !obj->xstore) {
    say("DEBUG: Error - istore or xstore is NULL\n");
    return BASICLU_BAD_OBJECT;
  }
  if (obj->istore[0] != BASICLU_HASH || !(obj->xstore[0] == BASICLU_HASH)) {
    say("DEBUG: Error - invalid hash in istore or xstore\n");
    return BASICLU_BAD_OBJECT;
  }
  const basiclu_singularity* s = static_cast<const basiclu_singularity*>(obj->lu_ptr);
  std::fprintf(stderr, "DEBUG: lu_ptr = %p, nsing = %ld\n", obj->lu_ptr, s->nsing);
  std::fflush(stderr);
  std::fprintf(stderr, "DEBUG: sing_row_idx = %p, sing_col_idx = %p\n", (void*)s->sing_row_idx,
               (void*)s->sing_col_idx);
  std::fflush(stderr);
  if (n) {
    *n = s->nsing;
    std::fprintf(stderr, "DEBUG: Set *nsing = %ld\n", s->nsing);
    std::fflush(stderr);
  }
  if (!rows || !cols || s->nsing <= 0) {
    std::fprintf(stderr, "DEBUG: Skipping coordinate copy: row_idx=%p, col_idx=%p, nsing=%ld\n",
                 (void*)rows, (void*)cols, s->nsing);
    std::fflush(stderr);
  } else if (s->sing_row_idx && s->sing_col_idx) {
    std::fprintf(stderr, "DEBUG: Copying %ld singularity coordinates\n", s->nsing);
    std::fflush(stderr);
    for (long k = 0; k < s->nsing; k++) {
      rows[k] = s->sing_row_idx[k];
      cols[k] = s->sing_col_idx[k];
    }
    say("DEBUG: Successfully copied singularity coordinates\n");
  } else {
    say("DEBUG: Error - sing arrays are NULL but nsing > 0\n");
    return BASICLU_BAD_CALL;
  }
  say("DEBUG: Exiting basiclu_obj_get_singularity_coordinates with BASICLU_OK\n");
  return BASICLU_OK;
}

lu_int basiclu_obj_maxvolume(basiclu_object* obj, lu_int ncol, const lu_int* Acolstart,
                             const lu_int* Arows, const double* Avalues, lu_int* basis,
                             double volume_tol, lu_int* in_basis, lu_int* p_nexchange) {
  if (p_nexchange) *p_nexchange = 0;
  if (!object_ok(obj)) return BASICLU_BAD_OBJECT;
  if (!Acolstart || !Arows || !Avalues || !basis || !in_basis) return BASICLU_NULL_ARGUMENT;
  if (!(volume_tol >= 1.0) || ncol < 0) return BASICLU_BAD_ARGUMENT;
  const lu_int m = dim_of(obj);
  for (lu_int k = 0; k < m; k++)
    if (basis[k] < 0 || basis[k] >= ncol) return BASICLU_BAD_ARGUMENT;

  lu_int* begin = alloc_array<lu_int>(m);
  lu_int* end = alloc_array<lu_int>(m);
  if (!begin || !end) {
    std::free(begin);
    std::free(end);
    return BASICLU_NO_MEMORY;
  }
  auto refactor = [&]() {
    for (lu_int k = 0; k < m; k++) {
      begin[k] = Acolstart[basis[k]];
      end[k] = Acolstart[basis[k] + 1];
    }
    return basiclu_obj_factorize(obj, begin, end, Arows, Avalues);
  };
  lu_int nexchange = 0;
  lu_int status = refactor();
  for (lu_int i = 0; i < ncol && status == BASICLU_OK; i++) {
    if (in_basis[i]) continue;
    const lu_int nz = Acolstart[i + 1] - Acolstart[i];
    status = basiclu_obj_solve_for_update(obj, nz, Arows + Acolstart[i], Avalues + Acolstart[i],
                                          'N', 1);
    if (status != BASICLU_OK) break;
    lu_int kmax = -1;
    double xmax = 0.0;
    for (lu_int n = 0; n < obj->result_nz; n++) {
      const lu_int k = obj->result_index[n];
      const double a = std::fabs(obj->result_value[k]);
      if (a > std::fabs(xmax)) {
        xmax = obj->result_value[k];
        kmax = k;
      }
    }
    if (kmax < 0 || std::fabs(xmax) <= volume_tol) continue;
    nexchange++;
    in_basis[basis[kmax]] = 0;
    in_basis[i] = 1;
    basis[kmax] = i;
    status = basiclu_obj_solve_for_update(obj, 0, &kmax, nullptr, 'T', 0);
    if (status != BASICLU_OK) break;
    status = basiclu_obj_update(obj, xmax);
    if (status != BASICLU_OK) break;
    const double* x = obj->xstore;
    if (x[BASICLU_NFORREST] == x[BASICLU_DIM] || x[BASICLU_UPDATE_PIVOT_ERROR] > 1e-8 ||
        x[BASICLU_WORK_RATIO] > 1.0)
      status = refactor();
  }
  std::free(begin);
  std::free(end);
  if (p_nexchange) *p_nexchange = nexchange;
  return status;
}
