// Sparse LU factorization of a square basis matrix with Forrest-Tomlin updates
// (LU core 7 of the simplex). An instance lives in two caller-owned stores plus
// six factor arrays; the object interface below owns and grows them itself.
#ifndef VARNO_LU_BASICLU_H
#define VARNO_LU_BASICLU_H

#include <cstdint>

typedef int32_t lu_int;

// Status codes.
enum {
  BASICLU_OK = 0,
  BASICLU_NEED_MEMORY = 1,
  BASICLU_SINGULAR = 2,
  BASICLU_BAD_STORE = -1,
  BASICLU_BAD_CALL = -2,
  BASICLU_NULL_ARGUMENT = -3,
  BASICLU_BAD_ARGUMENT = -4,
  BASICLU_UPDATE_LIMIT = -5,
  BASICLU_SINGULAR_UPDATE = -6,
  BASICLU_BAD_OBJECT = -8,
  BASICLU_NO_MEMORY = -9
};

// Double-store slots.
// Check value held by element 0 of both stores.
constexpr lu_int BASICLU_HASH = 7743090;

enum {
  BASICLU_LMEM = 1,
  BASICLU_UMEM = 2,
  BASICLU_WMEM = 3,
  BASICLU_DROP_TOLERANCE = 4,
  BASICLU_ABS_PIVOT_TOLERANCE = 5,
  BASICLU_REL_PIVOT_TOLERANCE = 6,
  BASICLU_SINGLETON_ORDER = 7,
  BASICLU_SEARCH_LENGTH = 8,
  BASICLU_LINE_PAD = 9,
  BASICLU_LINE_STRETCH = 10,
  BASICLU_COMPRESS_FRACTION = 11,
  BASICLU_SPARSE_DENSITY = 12,
  BASICLU_ROW_SEARCH = 14,
  BASICLU_DIM = 64,
  BASICLU_STATUS = 65,
  BASICLU_LMEM_NEEDED = 66,
  BASICLU_UMEM_NEEDED = 67,
  BASICLU_WMEM_NEEDED = 68,
  BASICLU_NUPDATE = 70,
  BASICLU_NFORREST = 71,
  BASICLU_NFACTOR = 72,
  BASICLU_NUPDATE_ALL = 73,
  BASICLU_NFORREST_ALL = 74,
  BASICLU_NPERM_ALL = 75,
  BASICLU_LNZ = 76,
  BASICLU_UNZ = 77,
  BASICLU_ENZ = 78,
  BASICLU_MIN_ABS_PIVOT = 79,
  BASICLU_MAX_ABS_PIVOT = 80,
  BASICLU_WORK_RATIO = 81,
  BASICLU_TIME_FACTOR = 82,
  BASICLU_TIME_SOLVE = 83,
  BASICLU_TIME_UPDATE = 84,
  BASICLU_TIME_FACTOR_ALL = 85,
  BASICLU_TIME_SOLVE_ALL = 86,
  BASICLU_TIME_UPDATE_ALL = 87,
  BASICLU_SOLVE_OPS_L = 88,
  BASICLU_SOLVE_OPS_U = 89,
  BASICLU_SOLVE_OPS_E = 90,
  BASICLU_CONDEST_L = 91,
  BASICLU_CONDEST_U = 92,
  BASICLU_MAX_ABS_ETA = 93,
  BASICLU_NORM_L = 94,
  BASICLU_NORM_U = 95,
  BASICLU_NORMEST_LINV = 96,
  BASICLU_NORMEST_UINV = 97,
  BASICLU_ONENORM = 98,
  BASICLU_INFNORM = 99,
  BASICLU_MATRIX_NZ = 100,
  BASICLU_RANK = 101,
  BASICLU_BUMP_SIZE = 102,
  BASICLU_BUMP_NZ = 103,
  BASICLU_NSEARCHED = 104,
  BASICLU_NLINE_MOVES = 105,
  BASICLU_NCOMPRESS = 106,
  BASICLU_ELIM_OPS = 107,
  BASICLU_TIME_SINGLETONS = 108,
  BASICLU_TIME_SEARCH = 109,
  BASICLU_TIME_ELIM = 110,
  BASICLU_RESIDUAL = 111,
  BASICLU_UPDATE_PIVOT_ERROR = 120,
  BASICLU_STAGE = 256,
  BASICLU_COLUMN_PREPARED = 257,
  BASICLU_ROW_PREPARED = 258,
  BASICLU_PIVOT_ROW = 259,
  BASICLU_PIVOT_COL = 260,
  BASICLU_NDROPPED = 261,
  BASICLU_COLNZ_START = 262,
  BASICLU_ROWNZ_START = 263,
  BASICLU_MARKER_VALUE = 266,
  BASICLU_WORK_SINCE_FACTOR = 267,
  BASICLU_FACTOR_COST = 268,
  BASICLU_PIVOTLEN = 269
};

// Largest dimension accepted; keeps every store offset inside 32-bit indices.
constexpr lu_int BASICLU_MAX_DIM = 50000000;

// Store sizes of the layout (minimum) for dimension m.
inline long basiclu_istore_size(lu_int m) { return 1 + 21L * m + 14; }
inline long basiclu_xstore_size(lu_int m) { return 512 + 4L * m; }

// Instance interface on caller-owned stores.
lu_int basiclu_initialize(lu_int m, lu_int* istore, double* xstore);
lu_int basiclu_factorize(lu_int* istore, double* xstore, lu_int* Li, double* Lx, lu_int* Ui,
                         double* Ux, lu_int* Wi, double* Wx, const lu_int* Bbegin,
                         const lu_int* Bend, const lu_int* Bi, const double* Bx, lu_int c0ntinue);
lu_int basiclu_get_factors(lu_int* istore, double* xstore, lu_int* Li, double* Lx, lu_int* Ui,
                           double* Ux, lu_int* Wi, double* Wx, lu_int* rowperm, lu_int* colperm,
                           lu_int* Lcolptr, lu_int* Lrowidx, double* Lvalue_, lu_int* Ucolptr,
                           lu_int* Urowidx, double* Uvalue_);
lu_int basiclu_solve_dense(lu_int* istore, double* xstore, lu_int* Li, double* Lx, lu_int* Ui,
                           double* Ux, lu_int* Wi, double* Wx, const double* rhs, double* lhs,
                           char trans);
lu_int basiclu_solve_sparse(lu_int* istore, double* xstore, lu_int* Li, double* Lx, lu_int* Ui,
                            double* Ux, lu_int* Wi, double* Wx, lu_int nzrhs,
                            const lu_int* irhs, const double* xrhs, lu_int* p_nzlhs,
                            lu_int* ilhs, double* lhs, char trans);
lu_int basiclu_solve_for_update(lu_int* istore, double* xstore, lu_int* Li, double* Lx,
                                lu_int* Ui, double* Ux, lu_int* Wi, double* Wx, lu_int nzrhs,
                                const lu_int* irhs, const double* xrhs, lu_int* p_nzlhs,
                                lu_int* ilhs, double* lhs, char trans);
lu_int basiclu_update(lu_int* istore, double* xstore, lu_int* Li, double* Lx, lu_int* Ui,
                      double* Ux, lu_int* Wi, double* Wx, double xtbl);
lu_int basiclu_get_version(lu_int* major, lu_int* minor, lu_int* patch);
const char* basiclu_get_version_string();
const char* basiclu_get_githash();

// Object interface: owns its stores, factor arrays and a sparse result vector.
struct basiclu_object {
  lu_int* istore;
  double* xstore;
  lu_int *Lindex, *Uindex, *Windex;
  double *Lvalue, *Uvalue, *Wvalue;
  double* result_value;   // dense result of the last sparse solve
  lu_int* result_index;   // its pattern
  lu_int result_nz;       // entries in the pattern; -1 after free
  double growth_factor;   // applied to every requested capacity (below 1 acts as 1)
  void* lu_ptr;           // singularity record, set by the owner
};

// Singularity record read through lu_ptr: a state word that must be 0, the
// count and the row and column indices of the singular positions.
struct basiclu_singularity {
  lu_int state;
  long nsing;
  lu_int* sing_row_idx;
  lu_int* sing_col_idx;
};

lu_int basiclu_obj_initialize(basiclu_object* obj, lu_int m);
void basiclu_obj_free(basiclu_object* obj);
lu_int basiclu_obj_factorize(basiclu_object* obj, const lu_int* Bbegin, const lu_int* Bend,
                             const lu_int* Bi, const double* Bx);
lu_int basiclu_obj_get_factors(basiclu_object* obj, lu_int* rowperm, lu_int* colperm,
                               lu_int* Lcolptr, lu_int* Lrowidx, double* Lvalue_,
                               lu_int* Ucolptr, lu_int* Urowidx, double* Uvalue_);
lu_int basiclu_obj_solve_dense(basiclu_object* obj, const double* rhs, double* lhs, char trans);
lu_int basiclu_obj_solve_sparse(basiclu_object* obj, lu_int nzrhs, const lu_int* irhs,
                                const double* xrhs, char trans);
lu_int basiclu_obj_solve_for_update(basiclu_object* obj, lu_int nzrhs, const lu_int* irhs,
                                    const double* xrhs, char trans, lu_int want_solution);
lu_int basiclu_obj_update(basiclu_object* obj, double xtbl);
lu_int basiclu_obj_get_dim(const basiclu_object* obj);
lu_int basiclu_obj_get_singularity_count(basiclu_object* obj, long* n);
lu_int basiclu_obj_get_singularity_at(basiclu_object* obj, long k, lu_int* row, lu_int* col);
lu_int basiclu_obj_get_singularity_coordinates(basiclu_object* obj, long* n, lu_int* rows,
                                               lu_int* cols);
lu_int basiclu_obj_get_singularity_coordinates2(basiclu_object* obj, long* n, lu_int* rows,
                                                lu_int* cols);
lu_int basiclu_obj_maxvolume(basiclu_object* obj, lu_int ncol, const lu_int* Acolstart,
                             const lu_int* Arows, const double* Avalues, lu_int* basis,
                             double volume_tol, lu_int* in_basis, lu_int* p_nexchange);

#endif
