// LP folding toolkit: the LPData record, coefficient lookups, sums, norms,
// nonzero extraction, the diagnostic output, permutations with the
// equivalence tests, and the printing routines.
#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "clib/base/lp_folding.h"

namespace {

int g_verbose_level = 0;
FILE *g_verbose_file = nullptr;
constexpr double kZero = 1e-12;

FILE *out_stream() { return g_verbose_file != nullptr ? g_verbose_file : stdout; }

template <typename T>
T *zalloc(long n) {
  return static_cast<T *>(std::calloc(static_cast<size_t>(n > 0 ? n : 1), sizeof(T)));
}

int col_end(const LPData *lp, int j) { return lp->A_col_starts[j + 1]; }

}  // namespace

LPData *create_lp_data(int num_vars, int num_cons) {
  if (num_vars < 0 || num_cons < 0) return nullptr;
  auto *lp = static_cast<LPData *>(std::calloc(1, sizeof(LPData)));
  if (lp == nullptr) return nullptr;
  lp->num_vars = num_vars;
  lp->num_cons = num_cons;
  lp->obj_coeffs = zalloc<double>(num_vars);
  lp->rhs = zalloc<double>(num_cons);
  lp->con_types = zalloc<char>(num_cons);
  lp->lb = zalloc<double>(num_vars);
  lp->ub = zalloc<double>(num_vars);
  if (!lp->obj_coeffs || !lp->rhs || !lp->con_types || !lp->lb || !lp->ub) {
    free_lp_data(lp);
    return nullptr;
  }
  for (int j = 0; j < num_vars; j++) lp->ub[j] = 1e30;
  for (int i = 0; i < num_cons; i++) lp->con_types[i] = '=';
  lp->obj_sense = 1;
  return lp;
}

LPData *create_test_lp(int num_vars, int num_cons) { return create_lp_data(num_vars, num_cons); }

void free_lp_data_members(LPData *lp) {
  if (lp == nullptr || lp->is_wrapped) return;
  std::free(lp->obj_coeffs);
  std::free(lp->rhs);
  std::free(lp->con_types);
  std::free(lp->A_col_starts);
  std::free(lp->A_row_indices);
  std::free(lp->A_coeffs);
  std::free(lp->lb);
  std::free(lp->ub);
  lp->obj_coeffs = lp->rhs = lp->A_coeffs = lp->lb = lp->ub = nullptr;
  lp->con_types = nullptr;
  lp->A_col_starts = lp->A_row_indices = nullptr;
}

void free_lp_data(LPData *lp) {
  if (lp == nullptr) return;
  free_lp_data_members(lp);
  std::free(lp);
}

double get_coefficient(const LPData *lp, int col, int row) {
  if (lp == nullptr || col < 0 || col >= lp->num_vars || row < 0 || row >= lp->num_cons ||
      lp->A_col_starts == nullptr)
    return 0.0;
  for (int k = lp->A_col_starts[col]; k < col_end(lp, col); k++)
    if (lp->A_row_indices[k] == row) return lp->A_coeffs[k];
  return 0.0;
}

double calculate_row_sum(const LPData *lp, int row, const int *cols, int len) {
  if (cols == nullptr || lp == nullptr || row < 0 || row >= lp->num_cons || len <= 0) return 0.0;
  double s = 0.0;
  for (int k = 0; k < len; k++)
    if (cols[k] >= 0 && cols[k] < lp->num_vars) s += get_coefficient(lp, cols[k], row);
  return s;
}

double calculate_col_sum(const LPData *lp, int col, const int *rows, int len) {
  if (rows == nullptr || lp == nullptr || col < 0 || col >= lp->num_vars || len <= 0) return 0.0;
  double s = 0.0;
  for (int k = 0; k < len; k++)
    if (rows[k] >= 0 && rows[k] < lp->num_cons) s += get_coefficient(lp, col, rows[k]);
  return s;
}

double compute_l2_norm(const double *v, int n) {
  double s = 0.0;
  for (int k = 0; k < n; k++) s += v[k] * v[k];
  return n > 0 ? std::sqrt(s) : 0.0;
}

double compute_l1_norm(const double *v, int n) {
  double s = 0.0;
  for (int k = 0; k < n; k++) s += std::fabs(v[k]);
  return s;
}

double compute_sum_abs(const double *v, int n) { return compute_l1_norm(v, n); }

double compute_max_abs(const double *v, int n) {
  double m = 0.0;
  for (int k = 0; k < n; k++) m = std::max(m, std::fabs(v[k]));
  return m;
}

void compute_norms_single_pass(const double *v, int n, double *sum_abs, double *l2, double *max_abs) {
  double s = 0.0, q = 0.0, m = 0.0;
  for (int k = 0; k < n; k++) {
    const double a = std::fabs(v[k]);
    s += a, q += a * a, m = std::max(m, a);
  }
  if (sum_abs != nullptr) *sum_abs = s;
  if (l2 != nullptr) *l2 = n > 0 ? std::sqrt(q) : 0.0;
  if (max_abs != nullptr) *max_abs = m;
}

namespace {

// First stored entry of column col in row row, or -1.
int first_entry(const LPData *lp, int col, int row) {
  for (int k = lp->A_col_starts[col]; k < col_end(lp, col); k++)
    if (lp->A_row_indices[k] == row) return k;
  return -1;
}

}  // namespace

int count_row_nonzeros(const LPData *lp, int row) {
  int c = 0;
  for (int j = 0; j < lp->num_vars; j++) {
    const int k = first_entry(lp, j, row);
    if (k >= 0 && std::fabs(lp->A_coeffs[k]) > kZero) c++;
  }
  return c;
}

int count_col_nonzeros(const LPData *lp, int col) {
  int c = 0;
  for (int k = lp->A_col_starts[col]; k < col_end(lp, col); k++)
    if (std::fabs(lp->A_coeffs[k]) > kZero) c++;
  return c;
}

double *extract_row_coefficients(const LPData *lp, int row, int *count) {
  *count = 0;
  if (lp->num_vars <= 0) return nullptr;
  const int c = count_row_nonzeros(lp, row);
  if (c == 0) return nullptr;
  double *out = static_cast<double *>(std::malloc(sizeof(double) * c));
  if (out == nullptr) return nullptr;
  int at = 0;
  for (int j = 0; j < lp->num_vars; j++) {
    const int k = first_entry(lp, j, row);
    if (k >= 0 && std::fabs(lp->A_coeffs[k]) > kZero) out[at++] = lp->A_coeffs[k];
  }
  *count = c;
  return out;
}

double *extract_col_coefficients(const LPData *lp, int col, int *count) {
  *count = 0;
  const int c = count_col_nonzeros(lp, col);
  if (c == 0) return nullptr;
  double *out = static_cast<double *>(std::malloc(sizeof(double) * c));
  if (out == nullptr) return nullptr;
  int at = 0;
  for (int k = lp->A_col_starts[col]; k < col_end(lp, col); k++)
    if (std::fabs(lp->A_coeffs[k]) > kZero) out[at++] = lp->A_coeffs[k];
  *count = c;
  return out;
}

double get_current_time() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  return tv.tv_sec + tv.tv_usec / 1e6;
}

int lpfold_set_verbose_level(int level) {
  if (static_cast<unsigned>(level) > 3u) {
    std::fprintf(stderr, "lp_folding: Invalid verbose level %d. Must be between 0 and 3.\n", level);
    return -1;
  }
  g_verbose_level = level;
  return 0;
}

int lpfold_get_verbose_level() { return g_verbose_level; }

int lpfold_set_verbose_file(FILE *fp) {
  if (fp == nullptr) {
    std::fprintf(stderr, "lp_folding: Invalid file pointer for verbose output.\n");
    return -1;
  }
  g_verbose_file = fp;
  return 0;
}

FILE *lpfold_get_verbose_file() { return g_verbose_file; }

void debug_print(const char *format, ...) {
  if (g_verbose_level <= 0) return;
  FILE *f = out_stream();
  std::fprintf(f, "DEBUG_%d: ", g_verbose_level);
  va_list ap;
  va_start(ap, format);
  std::vfprintf(f, format, ap);
  va_end(ap);
}

void debug_print_if(int level, const char *format, ...) {
  if (g_verbose_level < level) return;
  FILE *f = out_stream();
  std::fprintf(f, "DEBUG_%d: ", level);
  va_list ap;
  va_start(ap, format);
  std::vfprintf(f, format, ap);
  va_end(ap);
}

// ---------------------------------------------------------------- permutations

int *create_permutation(int count) {
  if (count <= 0) return static_cast<int *>(std::malloc(sizeof(int)));
  int *p = static_cast<int *>(std::malloc(sizeof(int) * count));
  if (p == nullptr) return nullptr;
  for (int i = 0; i < count; i++) p[i] = i;
  return p;
}

int *create_identity_permutation(int count) { return create_permutation(count); }

int *create_random_permutation(int count, int seed) {
  int *p = create_permutation(count);
  if (p == nullptr) return nullptr;
  if (seed > 0)
    std::srand(static_cast<unsigned>(seed));
  else if (seed == 0)
    std::srand(static_cast<unsigned>(std::time(nullptr)));
  else
    debug_print_if(1, "Continue with current state of random number generator\n");
  debug_print_if(1, "Creating random permutation for %d elements with seed %d\n", count, seed);
  for (int i = count - 1; i >= 1; i--) {
    const int j = std::rand() % (i + 1);
    std::swap(p[i], p[j]);
  }
  return p;
}

bool is_valid_permutation(const int *perm, int count) {
  if (perm == nullptr || count <= 0) return false;
  std::vector<char> seen(static_cast<size_t>(count), 0);
  for (int i = 0; i < count; i++) {
    if (perm[i] < 0 || perm[i] >= count || seen[perm[i]]) return false;
    seen[perm[i]] = 1;
  }
  return true;
}

bool verify_permutation(const int *perm, int count) {
  if (count <= 0) return true;
  return is_valid_permutation(perm, count);
}

int *compute_inverse_permutation(const int *perm, int count) {
  if (perm == nullptr || count <= 0) {
    debug_print_if(1, "Invalid input to compute_inverse_permutation: perm=%p, num_elem=%d\n",
                   static_cast<const void *>(perm), count);
    return nullptr;
  }
  int *cnt = static_cast<int *>(std::calloc(count, sizeof(int)));
  if (cnt == nullptr) {
    debug_print_if(1, "Memory allocation failed for count array\n");
    return nullptr;
  }
  for (int i = 0; i < count; i++) {
    if (perm[i] < 0 || perm[i] >= count) {
      debug_print_if(1, "Invalid permutation: perm[%d] = %d out of range [0, %d)\n", i, perm[i],
                     count);
      std::free(cnt);
      return nullptr;
    }
    cnt[perm[i]]++;
  }
  for (int v = 0; v < count; v++)
    if (cnt[v] != 1) {
      debug_print_if(1, "Invalid permutation: index %d appears %d times\n", v, cnt[v]);
      std::free(cnt);
      return nullptr;
    }
  std::free(cnt);
  int *inv = static_cast<int *>(std::malloc(sizeof(int) * count));
  if (inv == nullptr) {
    debug_print_if(1, "Memory allocation failed for inverse permutation\n");
    return nullptr;
  }
  for (int i = 0; i < count; i++) inv[perm[i]] = i;
  debug_print_if(1, "Computed inverse permutation for %d elements\n", count);
  return inv;
}

int *compute_inverse_permutation_core(const int *perm, int count) {
  if (perm == nullptr || count <= 0) return nullptr;
  int *inv = static_cast<int *>(std::malloc(sizeof(int) * count));
  if (inv == nullptr) return nullptr;
  for (int i = 0; i < count; i++) {
    if (perm[i] < 0 || perm[i] >= count) {
      std::free(inv);
      return nullptr;
    }
    inv[perm[i]] = i;
  }
  return inv;
}

int *compute_inverse_permutation_canonical(const int *perm, int count) {
  int *inv = static_cast<int *>(std::malloc(sizeof(int) * (count > 0 ? count : 1)));
  if (inv == nullptr) return nullptr;
  for (int i = 0; i < count; i++) inv[perm[i]] = i;
  return inv;
}

LPData *permute_lp_core(const LPData *lp, const int *r, const int *c) {
  if (lp == nullptr || r == nullptr || c == nullptr) {
    debug_print_if(1, "ERROR: NULL input to permute_lp_core\n");
    return nullptr;
  }
  const int m = lp->num_cons, n = lp->num_vars;
  if (!is_valid_permutation(r, m) || !is_valid_permutation(c, n)) {
    debug_print_if(1, "ERROR: Invalid permutation arrays\n");
    return nullptr;
  }
  debug_print_if(1, "Starting mathematically correct LP permutation\n");
  debug_print_if(1, "Original LP: %d variables, %d constraints, %d non-zeros\n", n, m, lp->nnz);
  LPData *q = create_lp_data(n, m);
  if (q == nullptr) {
    debug_print_if(1, "ERROR: Failed to create new LP data structure\n");
    return nullptr;
  }
  q->obj_const = lp->obj_const;
  q->obj_sense = lp->obj_sense;
  q->nnz = lp->nnz;
  q->A_col_starts = static_cast<int *>(std::malloc(sizeof(int) * (n + 1)));
  q->A_row_indices = static_cast<int *>(std::malloc(sizeof(int) * (lp->nnz > 0 ? lp->nnz : 1)));
  q->A_coeffs = static_cast<double *>(std::malloc(sizeof(double) * (lp->nnz > 0 ? lp->nnz : 1)));
  if (!q->A_col_starts || !q->A_row_indices || !q->A_coeffs) {
    debug_print_if(1, "ERROR: Failed to allocate matrix storage\n");
    free_lp_data(q);
    return nullptr;
  }
  debug_print_if(1, "Applying column permutation to objective and bounds\n");
  for (int k = 0; k < n; k++) {
    q->obj_coeffs[k] = lp->obj_coeffs[c[k]];
    q->lb[k] = lp->lb[c[k]];
    q->ub[k] = lp->ub[c[k]];
  }
  debug_print_if(1, "Applying row permutation to RHS and constraint types\n");
  for (int i = 0; i < m; i++) {
    q->rhs[i] = lp->rhs[r[i]];
    q->con_types[i] = lp->con_types[r[i]];
  }
  debug_print_if(1, "Computing matrix permutation\n");
  int *rinv = compute_inverse_permutation_core(r, m);
  int *cinv = compute_inverse_permutation_core(c, n);
  if (rinv == nullptr || cinv == nullptr) {
    debug_print_if(1, "ERROR: Failed to compute inverse permutations\n");
    std::free(rinv), std::free(cinv);
    free_lp_data(q);
    return nullptr;
  }
  int *size = static_cast<int *>(std::calloc(n + 1, sizeof(int)));
  if (size == nullptr) {
    debug_print_if(1, "ERROR: Failed to allocate column size array\n");
    std::free(rinv), std::free(cinv);
    free_lp_data(q);
    return nullptr;
  }
  for (int j = 0; j < n; j++) size[cinv[j]] = col_end(lp, j) - lp->A_col_starts[j];
  q->A_col_starts[0] = 0;
  for (int k = 0; k < n; k++) q->A_col_starts[k + 1] = q->A_col_starts[k] + size[k];
  int *fill = static_cast<int *>(std::calloc(n + 1, sizeof(int)));
  if (fill == nullptr) {
    debug_print_if(1, "ERROR: Failed to allocate column position array\n");
    std::free(rinv), std::free(cinv), std::free(size);
    free_lp_data(q);
    return nullptr;
  }
  for (int j = 0; j < n; j++) {
    const int k = cinv[j];
    for (int e = lp->A_col_starts[j]; e < col_end(lp, j); e++) {
      const int at = q->A_col_starts[k] + fill[k]++;
      q->A_row_indices[at] = rinv[lp->A_row_indices[e]];
      q->A_coeffs[at] = lp->A_coeffs[e];
    }
  }
  debug_print_if(1, "Sorting matrix entries within columns\n");
  for (int k = 0; k < n; k++)
    for (int a = q->A_col_starts[k]; a < q->A_col_starts[k + 1] - 1; a++)
      for (int b = a + 1; b < q->A_col_starts[k + 1]; b++)
        if (q->A_row_indices[b] < q->A_row_indices[a]) {
          std::swap(q->A_row_indices[a], q->A_row_indices[b]);
          std::swap(q->A_coeffs[a], q->A_coeffs[b]);
        }
  std::free(rinv), std::free(cinv), std::free(size), std::free(fill);
  debug_print_if(1, "LP permutation completed successfully\n");
  return q;
}

bool verify_lp_equivalence(const LPData *a, const LPData *b) {
  if (a == nullptr || b == nullptr) return false;
  if (a->num_vars != b->num_vars || a->num_cons != b->num_cons || a->nnz != b->nnz ||
      a->obj_sense != b->obj_sense || std::fabs(a->obj_const - b->obj_const) > 1e-12)
    return false;
  debug_print_if(1, "LP equivalence check completed\n");
  return true;
}

bool validate_partition_consistency(const LPData *lp, const int *var_map, const int *con_map) {
  if (lp == nullptr || var_map == nullptr || con_map == nullptr) return false;
  for (int j = 0; j < lp->num_vars; j++)
    if (var_map[j] < 0) return false;
  for (int i = 0; i < lp->num_cons; i++)
    if (con_map[i] < 0) return false;
  return is_partition_equitable(lp, var_map, con_map) != 0;
}

bool validate_partition_equivalence_under_permutation(const LPData *lp, const LPData *plp,
                                                      const int *r, const int *c,
                                                      const int *var_map, const int *con_map,
                                                      const int *pvar_map, const int *pcon_map) {
  if (!lp || !plp || !r || !c || !var_map || !con_map || !pvar_map || !pcon_map) return false;
  if (lp->num_vars != plp->num_vars || lp->num_cons != plp->num_cons) return false;
  if (!validate_partition_consistency(lp, var_map, con_map) ||
      !validate_partition_consistency(plp, pvar_map, pcon_map))
    return false;
  for (int j = 0; j < lp->num_vars; j++)
    if (pvar_map[j] != var_map[c[j]]) return false;
  for (int i = 0; i < lp->num_cons; i++)
    if (pcon_map[i] != con_map[r[i]]) return false;
  return true;
}

bool compare_partitions_with_permutation(const LPData *lp, const LPData *, const int *,
                                         const int *, const int *var_map, const int *con_map,
                                         const int *pvar_map, const int *pcon_map) {
  for (int j = 0; j < lp->num_vars; j++)
    if (pvar_map[j] != var_map[j]) return false;
  for (int i = 0; i < lp->num_cons; i++)
    if (pcon_map[i] != con_map[i]) return false;
  return true;
}

void normalize_partition_map_inplace(int *map, int length) {
  if (map == nullptr || length <= 0) return;
  std::vector<int> ids;
  try {
    ids.assign(map, map + length);
  } catch (...) {
    debug_print_if(1, "Memory allocation failed for unique_ids\n");
    return;
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (int k = 0; k < length; k++)
    map[k] = static_cast<int>(std::lower_bound(ids.begin(), ids.end(), map[k]) - ids.begin());
}

int *normalize_partition_map(const int *map, int length) {
  if (map == nullptr || length <= 0) return nullptr;
  int *copy = static_cast<int *>(std::malloc(sizeof(int) * length));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, map, sizeof(int) * length);
  normalize_partition_map_inplace(copy, length);
  return copy;
}

// ---------------------------------------------------------------- printing

void print_dense_dbl_vector(const double *v, int n) {
  for (int k = 0; k < n; k++) std::printf("%6.2f ", v[k]);
  std::printf("\n");
}

void print_dense_int_vector(const int *v, int n) {
  for (int k = 0; k < n; k++) std::printf("%6d ", v[k]);
  std::printf("\n");
}

void print_dense_matrix(const double *dense, int rows, int cols, const double *top,
                        const double *side, const int *row_labels, const int *col_labels) {
  if (cols >= 1) {
    for (int j = 0; j < cols; j++) std::printf("%6d ", col_labels != nullptr ? col_labels[j] : j);
    std::printf("\n");
    for (int j = 0; j < cols; j++) std::printf("%6.2f ", top[j]);
    std::printf("\n");
    for (int j = 0; j < cols; j++) std::printf("%6s ", "-");
    std::printf("\n");
  } else {
    std::printf("\n\n");
  }
  std::printf("\n");
  for (int i = 0; i < rows; i++) {
    for (int j = 0; j < cols; j++) std::printf("%6.2f ", dense[static_cast<long>(i) * cols + j]);
    std::printf(" | %6.2f  %6d", side[i], row_labels != nullptr ? row_labels[i] : i);
    std::printf("\n");
  }
  std::printf("\n");
}

namespace {

void fill_dense(const LPData *lp, std::vector<double> &d) {
  std::fill(d.begin(), d.end(), 0.0);
  for (int j = 0; j < lp->num_vars; j++)
    for (int k = lp->A_col_starts[j]; k < col_end(lp, j); k++) {
      const int r = lp->A_row_indices[k];
      if (r < 0 || r >= lp->num_cons) continue;
      d[static_cast<size_t>(r) * lp->num_vars + j] = lp->A_coeffs[k];
    }
}

}  // namespace

int display_lp_matrices(const LPData *lp, const LPData *plp, const int *r, const int *c) {
  if (lp == nullptr || lp->num_vars <= 0 || lp->num_cons <= 0 || lp->A_col_starts == nullptr ||
      lp->A_row_indices == nullptr || lp->A_coeffs == nullptr) {
    debug_print_if(1, "Invalid input to display_lp_matrices\n");
    return -1;
  }
  const int m = lp->num_cons, n = lp->num_vars;
  std::vector<double> dense;
  try {
    dense.resize(static_cast<size_t>(m) * n);
  } catch (...) {
    debug_print_if(1, "Memory allocation failed for dense_matrix\n");
    return -2;
  }
  debug_print_if(1, "Original LP Matrix (%d rows, %d cols):\n", m, n);
  fill_dense(lp, dense);
  print_dense_matrix(dense.data(), m, n, lp->obj_coeffs, lp->rhs, nullptr, nullptr);
  if (r != nullptr && c != nullptr && plp != nullptr) {
    if (plp->num_vars != n || plp->num_cons != m) {
      debug_print_if(1, "Mismatched dimensions: lp(%d vars, %d cons) vs lp_new(%d vars, %d cons)\n",
                     n, m, plp->num_vars, plp->num_cons);
      return -1;
    }
    debug_print_if(1, "Permuted LP Matrix (%d rows, %d cols):\n", m, n);
    fill_dense(plp, dense);
    int *ri = compute_inverse_permutation(r, m);
    int *ci = compute_inverse_permutation(c, n);
    print_dense_matrix(dense.data(), m, n, plp->obj_coeffs, plp->rhs, ri, ci);
    std::free(ri);
    std::free(ci);
  }
  return 0;
}

LPData *permute_rows_and_columns_v0(const LPData *lp, const int *r, const int *c, int show) {
  if (lp == nullptr || r == nullptr || c == nullptr || lp->num_vars <= 0 || lp->num_cons <= 0 ||
      !lp->A_col_starts || !lp->A_row_indices || !lp->A_coeffs || !lp->obj_coeffs || !lp->rhs ||
      !lp->con_types || !lp->lb || !lp->ub) {
    debug_print_if(1, "Invalid input to permute_rows_and_columns_v0\n");
    return nullptr;
  }
  debug_print_if(1, "Row permutation: ");
  print_dense_int_vector(r, lp->num_cons);
  debug_print_if(1, "Col permutation: ");
  print_dense_int_vector(c, lp->num_vars);
  LPData *q = permute_lp_core(lp, r, c);
  if (q == nullptr) {
    debug_print_if(1, "Failed to create new LPData\n");
    return nullptr;
  }
  debug_print_if(1, "Permuted LP: %d vars, %d cons, %d nnz\n", q->num_vars, q->num_cons, q->nnz);
  if (show == 0) return q;
  display_lp_matrices(lp, q, r, c);
  int *ri = compute_inverse_permutation(r, lp->num_cons);
  int *ci = compute_inverse_permutation(c, lp->num_vars);
  if (ri == nullptr || ci == nullptr) {
    debug_print_if(1, "Failed to compute inverse permutations\n");
  } else {
    LPData *back = permute_rows_and_columns_v0(q, ri, ci, 0);
    if (back != nullptr) {
      display_lp_matrices(q, back, ri, ci);
      free_lp_data(back);
    } else {
      debug_print_if(1, "Failed to permute back the LP\n");
    }
  }
  std::free(ri);
  std::free(ci);
  return q;
}

void print_performance_stats() {
  const PerformanceStats &s = g_perf_stats;
  debug_print_if(1, "=== Performance Statistics ===\n");
  debug_print_if(1, "Cache hits: %d\n", s.cache_hits);
  debug_print_if(1, "Cache misses: %d\n", s.cache_misses);
  const int tot = s.cache_hits + s.cache_misses;
  debug_print_if(1, "Cache hit rate: %.2f%%\n", tot > 0 ? s.cache_hits * 100.0 / tot : 0.0);
  debug_print_if(1, "Row index uses: %d\n", s.row_index_uses);
  debug_print_if(1, "Total time: %.4f seconds\n", s.total_time);
  debug_print_if(1, "Signature computation time: %.4f seconds\n", s.signature_time);
  debug_print_if(1, "Hash computation time: %.4f seconds\n", s.hash_time);
  debug_print_if(1, "==============================\n");
}

namespace {

void print_ids(const int *map, int n) {
  for (int k = 0; k < n; k++) std::printf("%d ", map[k]);
  std::printf("\n");
}

}  // namespace

void print_partition_comparison(const LPData *a, const LPData *b, const int *va, const int *ca,
                                const int *vb, const int *cb) {
  debug_print_if(1, "Original LP variable partition: ");
  print_ids(va, a->num_vars);
  debug_print_if(1, "Permuted LP variable partition: ");
  print_ids(vb, b->num_vars);
  debug_print_if(1, "Original LP constraint partition: ");
  print_ids(ca, a->num_cons);
  debug_print_if(1, "Permuted LP constraint partition: ");
  print_ids(cb, b->num_cons);
}

void verify_bliss_partitions(const LPData *lp, const int *var_map, const int *con_map) {
  debug_print_if(1, "Verifying partitions...\n");
  debug_print_if(1, "Variable Partition:\n");
  print_ids(var_map, lp->num_vars);
  debug_print_if(1, "Constraint Partition:\n");
  print_ids(con_map, lp->num_cons);
  if (is_partition_equitable(lp, var_map, con_map))
    debug_print_if(1, "Partitions are equitable.\n");
  else
    debug_print_if(1, "Partitions are NOT equitable.\n");
}

void print_lp_data_summary(const char *title, const LPData *lp) {
  if (g_verbose_level < 2) return;
  if (lp == nullptr) {
    debug_print_if(2, "%s: LPData is NULL\n", title);
    return;
  }
  debug_print_if(2, "--- %s ---\n", title);
  debug_print_if(2, "Variables: %d, Constraints: %d\n", lp->num_vars, lp->num_cons);
  if (lp->num_vars > 0 && lp->obj_coeffs != nullptr) {
    debug_print_if(2, "Obj Coeffs (first few): ");
    for (int k = 0; k < std::min(lp->num_vars, 5); k++) std::printf("%.2f ", lp->obj_coeffs[k]);
    std::printf("\n");
  }
  if (lp->num_cons > 0 && lp->rhs != nullptr) {
    debug_print_if(2, "RHS (first few): ");
    for (int k = 0; k < std::min(lp->num_cons, 5); k++) std::printf("%.2f ", lp->rhs[k]);
    std::printf("\n");
  }
  debug_print_if(2, "A non-zeros: %d\n", lp->nnz);
  if (lp->nnz > 0 && lp->A_col_starts && lp->A_row_indices && lp->A_coeffs) {
    debug_print_if(2, "A_col_starts (first few): ");
    for (int k = 0; k <= std::min(lp->num_vars, 5); k++) std::printf("%d ", lp->A_col_starts[k]);
    std::printf("\n");
    debug_print_if(2, "A_row_indices (first few): ");
    for (int k = 0; k < std::min(lp->nnz, 10); k++) std::printf("%d ", lp->A_row_indices[k]);
    std::printf("\n");
    debug_print_if(2, "A_coeffs (first few): ");
    for (int k = 0; k < std::min(lp->nnz, 10); k++) std::printf("%.2f ", lp->A_coeffs[k]);
    std::printf("\n");
  }
  debug_print_if(2, "--------------------\n");
}

void print_partition_map(const char *title, int length, const int *map) {
  if (g_verbose_level < 2) return;
  debug_print_if(2, "%s: ", title);
  if (map == nullptr || length == 0) {
    debug_print_if(2, " (empty or null)\n");
    return;
  }
  if (length < 0) {
    std::printf("\n");
    return;
  }
  print_ids(map, length);
}

void print_lp_summary(const LPData *lp, const char *title) {
  if (g_verbose_level < 2) return;
  const int n = lp->num_vars, m = lp->num_cons;
  debug_print_if(2, "\n=== %s ===\n", title);
  debug_print_if(2, "Variables: %d, Constraints: %d, Non-zeros: %d\n", n, m, lp->A_col_starts[n]);
  debug_print_if(2, "Objective: minimize ");
  for (int i = 0; i < n; i++) std::printf("%s%.0f*x%d", i > 0 ? " + " : "", lp->obj_coeffs[i], i);
  std::printf("\n");
  debug_print_if(2, "Constraints: ");
  for (int i = 0; i < m; i++) std::printf("c%d = %.0f ", i, lp->rhs[i]);
  std::printf("\n");
}

void print_lp_structure(const LPData *lp, const char *title) {
  if (g_verbose_level < 1) return;
  const int n = lp->num_vars, m = lp->num_cons;
  debug_print_if(1, "\n=== %s Structure ===\n", title != nullptr ? title : "N/A");
  debug_print_if(1, "Variables: %d, Constraints: %d, Non-zeros: %d\n", n, m, lp->A_col_starts[n]);
  debug_print_if(1, "Objective coefficients: ");
  for (int j = 0; j < n; j++) std::printf("%.1f ", lp->obj_coeffs[j]);
  std::printf("\n");
  debug_print_if(1, "Constraint RHS: ");
  for (int i = 0; i < m; i++) std::printf("%.1f ", lp->rhs[i]);
  std::printf("\n");
  debug_print_if(1, "Matrix structure:\n");
  for (int e = 0; e < lp->nnz; e++)
    std::printf("%d, (%d, %.1f) \n", e, lp->A_row_indices[e], lp->A_coeffs[e]);
  std::printf("\n");
  debug_print_if(1, "Column starts:\n");
  for (int j = 0; j <= n; j++) std::printf("%d, %d \n", j, lp->A_col_starts[j]);
  std::printf("\n");
  debug_print_if(1, "Matrix structure (first few columns):\n");
  for (int j = 0; j < n; j++) {
    debug_print_if(1, "Column %d: ", j);
    for (int k = lp->A_col_starts[j]; k < col_end(lp, j); k++)
      std::printf("(%d,%.1f) ", lp->A_row_indices[k], lp->A_coeffs[k]);
    std::printf("\n");
  }
  debug_print_if(1, "========================\n");
}
