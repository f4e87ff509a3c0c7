// LP folding toolkit: row and column signatures with an order-independent
// coefficient hash, the row index, the canonical ordering (plain and
// optimized variants), the canonical copy and the canonical folding driver.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "clib/base/lp_folding.h"

PerformanceStats g_perf_stats = {0, 0, 0, 0.0, 0.0, 0.0};

namespace {

constexpr double kZero = 1e-12;
constexpr double kCmp = 1e-10;

CanonicalConfig g_config = {true, true, false, 1e-12, 1e-10};

// x / 1e-12 truncated toward zero; out of range and NaN give -2^63.
int64_t quantize(double x) {
  const double q = x / 1e-12;
  if (!(q >= -9.223372036854775808e18 && q < 9.223372036854775808e18)) return INT64_MIN;
  return static_cast<int64_t>(q);
}

// 1 when a is larger beyond the tolerance, -1 when smaller, 0 otherwise
// (also for a NaN difference).
int cmp_tol(double a, double b) {
  const double d = a - b;
  if (!(std::fabs(d) > kCmp)) return 0;
  return a > b ? 1 : -1;
}

int cmp_tol_lt(double a, double b) {
  const double d = a - b;
  if (!(std::fabs(d) > kCmp)) return 0;
  return a < b ? -1 : 1;
}

void fill_norms(LPSignature *s, const double *v, int n) {
  s->nnz = n;
  if (n > 0) {
    s->l2_norm = compute_l2_norm(v, n);
    s->l1_norm = s->sum_abs = compute_l1_norm(v, n);
    s->max_abs = compute_max_abs(v, n);
    s->pattern_hash = compute_coefficient_pattern_hash(v, n);
  }
}

}  // namespace

uint64_t hash_combine(uint64_t seed, uint64_t value) {
  return seed ^ (value + 2654435769ULL + (seed << 6) + (seed >> 2));
}

int compare_abs_double(const void *a, const void *b) {
  const double x = std::fabs(*static_cast<const double *>(a));
  const double y = std::fabs(*static_cast<const double *>(b));
  if (x < y) return -1;
  if (x > y) return 1;
  return 0;
}

uint64_t compute_coefficient_pattern_hash(const double *v, int n) {
  if (n <= 0) return 0;
  double *copy = static_cast<double *>(std::malloc(sizeof(double) * n));
  if (copy == nullptr) {
    debug_print_if(1, "Memory allocation failed for sorted_coeffs\n");
    return 0;
  }
  std::memcpy(copy, v, sizeof(double) * n);
  std::qsort(copy, static_cast<size_t>(n), sizeof(double), compare_abs_double);
  uint64_t h = 0;
  for (int k = 0; k < n; k++) h = hash_combine(h, static_cast<uint64_t>(quantize(copy[k])));
  std::free(copy);
  return h;
}

uint64_t compute_coefficient_hash_fast(const double *v, int n) {
  return compute_coefficient_pattern_hash(v, n);
}

int64_t compute_signature_hash_key(const double *v, int n) {
  if (n <= 0) return n;
  uint64_t h = 0;
  for (int k = 0; k < n; k++) h = hash_combine(h, static_cast<uint64_t>(quantize(v[k])));
  return static_cast<int64_t>(h ^ static_cast<uint64_t>(static_cast<int64_t>(n)));
}

LPSignature compute_row_signature(const LPData *lp, int row) {
  LPSignature s{};
  debug_print_if(2, "Computing row signature for row %d\n", row);
  int n = 0;
  double *v = extract_row_coefficients(lp, row, &n);
  debug_print_if(2, "Row %d has %d non-zeros\n", row, n);
  fill_norms(&s, v, v != nullptr ? n : 0);
  std::free(v);
  s.key_value = lp->rhs[row];
  s.type_code = lp->con_types[row];
  debug_print_if(2, "Row signature computed successfully\n");
  return s;
}

LPSignature compute_col_signature(const LPData *lp, int col) {
  LPSignature s{};
  debug_print_if(2, "Computing column signature for col %d\n", col);
  int n = 0;
  double *v = extract_col_coefficients(lp, col, &n);
  debug_print_if(2, "Col %d has %d non-zeros\n", col, n);
  fill_norms(&s, v, v != nullptr ? n : 0);
  std::free(v);
  s.key_value = lp->obj_coeffs[col];
  s.type_code = 'V';
  debug_print_if(2, "Column signature computed successfully\n");
  return s;
}

LPSignature compute_row_signature_optimized(const LPData *lp, int row, const RowIndex *,
                                            SignatureCache *) {
  // The plain signature: the first entry of each column in the row decides,
  // which the row index (every entry listed) cannot tell by itself.
  return compute_row_signature(lp, row);
}

LPSignature compute_col_signature_optimized(const LPData *lp, int col, SignatureCache *) {
  return compute_col_signature(lp, col);
}

bool signatures_equal(const LPSignature &a, const LPSignature &b) {
  return a.nnz == b.nnz && std::fabs(a.l2_norm - b.l2_norm) < kCmp &&
         std::fabs(a.l1_norm - b.l1_norm) < kCmp && std::fabs(a.key_value - b.key_value) < kCmp &&
         a.pattern_hash == b.pattern_hash && a.type_code == b.type_code;
}

bool are_coefficients_equivalent(const double *a, int na, const double *b, int nb) {
  if (na != nb) return false;
  if (na <= 0) return true;
  for (int k = 0; k < na; k++)
    if (std::fabs(a[k] - b[k]) > kZero) return false;
  return true;
}

RowIndex *build_row_index(const LPData *lp) {
  const std::clock_t t0 = std::clock();
  auto *ri = static_cast<RowIndex *>(std::calloc(1, sizeof(RowIndex)));
  if (ri == nullptr) return nullptr;
  const int m = lp->num_cons;
  ri->num_rows = m;
  ri->row_lists = static_cast<RowList *>(std::calloc(m > 0 ? m : 1, sizeof(RowList)));
  std::vector<int> cnt(m > 0 ? m : 1, 0);
  if (ri->row_lists == nullptr) {
    std::free(ri);
    return nullptr;
  }
  for (int j = 0; j < lp->num_vars; j++)
    for (int k = lp->A_col_starts[j]; k < lp->A_col_starts[j + 1]; k++)
      if (std::fabs(lp->A_coeffs[k]) > kZero) cnt[lp->A_row_indices[k]]++;
  for (int i = 0; i < m; i++) {
    if (cnt[i] == 0) continue;
    ri->row_lists[i].col_indices = static_cast<int *>(std::malloc(sizeof(int) * cnt[i]));
    ri->row_lists[i].row_coeffs = static_cast<double *>(std::malloc(sizeof(double) * cnt[i]));
    if (ri->row_lists[i].col_indices == nullptr || ri->row_lists[i].row_coeffs == nullptr) {
      free_row_index(ri);
      return nullptr;
    }
  }
  for (int j = 0; j < lp->num_vars; j++)
    for (int k = lp->A_col_starts[j]; k < lp->A_col_starts[j + 1]; k++) {
      if (!(std::fabs(lp->A_coeffs[k]) > kZero)) continue;
      RowList &r = ri->row_lists[lp->A_row_indices[k]];
      r.col_indices[r.entry_count] = j;
      r.row_coeffs[r.entry_count] = lp->A_coeffs[k];
      r.entry_count++;
    }
  ri->is_built = 1;
  g_perf_stats.total_time += static_cast<double>(std::clock() - t0) / 1e6;
  return ri;
}

void free_row_index(RowIndex *ri) {
  if (ri == nullptr) return;
  for (int i = 0; i < ri->num_rows && ri->row_lists != nullptr; i++) {
    std::free(ri->row_lists[i].col_indices);
    std::free(ri->row_lists[i].row_coeffs);
  }
  std::free(ri->row_lists);
  std::free(ri);
}

SignatureCache *create_signature_cache(int num_rows, int num_cols) {
  auto *c = static_cast<SignatureCache *>(std::calloc(1, sizeof(SignatureCache)));
  if (c == nullptr) return nullptr;
  c->num_rows = num_rows, c->num_cols = num_cols;
  c->row_slots = static_cast<LPSignature *>(std::calloc(num_rows > 0 ? num_rows : 1, sizeof(LPSignature)));
  c->col_slots = static_cast<LPSignature *>(std::calloc(num_cols > 0 ? num_cols : 1, sizeof(LPSignature)));
  if (c->row_slots == nullptr || c->col_slots == nullptr) {
    free_signature_cache(c);
    return nullptr;
  }
  c->cache_enabled = 1;
  return c;
}

void free_signature_cache(SignatureCache *c) {
  if (c == nullptr) return;
  std::free(c->row_slots);
  std::free(c->col_slots);
  std::free(c);
}

void reset_performance_stats() { g_perf_stats = PerformanceStats{0, 0, 0, 0.0, 0.0, 0.0}; }

// ---------------------------------------------------------------- ordering

int compare_row_signatures(const LPSignature &a, const LPSignature &b) {
  if (a.nnz != b.nnz) return a.nnz - b.nnz;
  if (int r = cmp_tol(a.l2_norm, b.l2_norm)) return r;
  if (a.type_code != b.type_code)
    return static_cast<signed char>(a.type_code) - static_cast<signed char>(b.type_code);
  if (int r = cmp_tol(a.key_value, b.key_value)) return r;
  if (a.pattern_hash != b.pattern_hash) return a.pattern_hash > b.pattern_hash ? 1 : -1;
  return cmp_tol(a.l1_norm, b.l1_norm);
}

int compare_col_signatures(const LPSignature &a, const LPSignature &b) {
  if (a.nnz != b.nnz) return a.nnz - b.nnz;
  if (int r = cmp_tol(a.l2_norm, b.l2_norm)) return r;
  if (int r = cmp_tol(a.key_value, b.key_value)) return r;
  if (a.pattern_hash != b.pattern_hash) return a.pattern_hash > b.pattern_hash ? 1 : -1;
  return cmp_tol(a.l1_norm, b.l1_norm);
}

int compare_row_signature_pairs(const void *a, const void *b) {
  const auto *x = static_cast<const SignaturePair *>(a), *y = static_cast<const SignaturePair *>(b);
  const int r = compare_row_signatures(x->sig, y->sig);
  return r != 0 ? r : x->orig_index - y->orig_index;
}

int compare_col_signature_pairs(const void *a, const void *b) {
  const auto *x = static_cast<const SignaturePair *>(a), *y = static_cast<const SignaturePair *>(b);
  const int r = compare_col_signatures(x->sig, y->sig);
  return r != 0 ? r : x->orig_index - y->orig_index;
}

bool compute_canonical_ordering(const LPData *lp, CanonicalLP *c) {
  const int m = lp->num_cons, n = lp->num_vars;
  c->row_signatures = static_cast<LPSignature *>(std::calloc(m > 0 ? m : 1, sizeof(LPSignature)));
  c->col_signatures = static_cast<LPSignature *>(std::calloc(n > 0 ? n : 1, sizeof(LPSignature)));
  if (c->row_signatures == nullptr || c->col_signatures == nullptr) return false;
  std::vector<SignaturePair> rows(m), cols(n);
  debug_print_if(1, "Creating row signature pairs\n");
  for (int i = 0; i < m; i++) {
    c->row_signatures[i] = compute_row_signature(lp, i);
    rows[i] = {c->row_signatures[i], i};
  }
  debug_print_if(1, "Row signature pairs created\n");
  debug_print_if(1, "Creating column signature pairs\n");
  for (int j = 0; j < n; j++) {
    c->col_signatures[j] = compute_col_signature(lp, j);
    cols[j] = {c->col_signatures[j], j};
  }
  debug_print_if(1, "Column signature pairs created\n");
  debug_print_if(1, "Sorting row pairs\n");
  if (m > 0) std::qsort(rows.data(), m, sizeof(SignaturePair), compare_row_signature_pairs);
  debug_print_if(1, "Sorting column pairs\n");
  if (n > 0) std::qsort(cols.data(), n, sizeof(SignaturePair), compare_col_signature_pairs);
  debug_print_if(1, "Sorting completed\n");
  debug_print_if(1, "Extracting canonical orderings\n");
  c->row_order = static_cast<int *>(std::malloc(sizeof(int) * (m > 0 ? m : 1)));
  c->col_order = static_cast<int *>(std::malloc(sizeof(int) * (n > 0 ? n : 1)));
  if (c->row_order == nullptr || c->col_order == nullptr) return false;
  debug_print_if(1, "Extracting row ordering\n");
  for (int k = 0; k < m; k++) c->row_order[k] = rows[k].orig_index;
  debug_print_if(1, "Extracting column ordering\n");
  for (int k = 0; k < n; k++) c->col_order[k] = cols[k].orig_index;
  debug_print_if(1, "Computing inverse permutations\n");
  c->row_inverse = compute_inverse_permutation_canonical(c->row_order, m);
  c->col_inverse = compute_inverse_permutation_canonical(c->col_order, n);
  debug_print_if(1, "Cleaning up temporary arrays\n");
  debug_print_if(1, "Verifying permutations\n");
  const bool ok = verify_permutation(c->row_order, m) && verify_permutation(c->col_order, n);
  debug_print_if(1, "Canonical ordering computation completed, valid=%d\n", ok ? 1 : 0);
  return ok;
}

LPData *apply_canonical_permutation(const LPData *lp, const int *r, const int *c) {
  debug_print_if(1, "Starting apply_canonical_permutation\n");
  const int n = lp->num_vars, m = lp->num_cons;
  LPData *q = create_lp_data(n, m);
  if (q == nullptr) {
    debug_print_if(1, "Failed to create canonical LP data\n");
    return nullptr;
  }
  debug_print_if(1, "Created canonical LP data structure\n");
  q->obj_sense = lp->obj_sense;
  q->obj_const = lp->obj_const;
  q->nnz = lp->nnz;
  debug_print_if(1, "Allocating matrix storage\n");
  q->A_col_starts = static_cast<int *>(std::malloc(sizeof(int) * (n + 1)));
  q->A_row_indices = static_cast<int *>(std::malloc(sizeof(int) * (lp->nnz > 0 ? lp->nnz : 1)));
  q->A_coeffs = static_cast<double *>(std::malloc(sizeof(double) * (lp->nnz > 0 ? lp->nnz : 1)));
  if (!q->A_col_starts || !q->A_row_indices || !q->A_coeffs) {
    debug_print_if(1, "Failed to allocate matrix storage\n");
    free_lp_data(q);
    return nullptr;
  }
  debug_print_if(1, "Matrix storage allocated\n");
  debug_print_if(1, "Applying column permutation to objective\n");
  for (int k = 0; k < n; k++) q->obj_coeffs[k] = lp->obj_coeffs[c[k]];
  debug_print_if(1, "Applying column permutation to bounds\n");
  for (int k = 0; k < n; k++) q->lb[k] = lp->lb[c[k]], q->ub[k] = lp->ub[c[k]];
  for (int i = 0; i < m; i++) q->rhs[i] = lp->rhs[r[i]], q->con_types[i] = lp->con_types[r[i]];
  int at = 0;
  q->A_col_starts[0] = 0;
  for (int k = 0; k < n; k++) {
    const int j = c[k];
    for (int e = lp->A_col_starts[j]; e < lp->A_col_starts[j + 1]; e++) {
      int p = 0;
      while (p < m && r[p] != lp->A_row_indices[e]) p++;
      if (p == m) continue;
      if (!(std::fabs(lp->A_coeffs[e]) > kZero)) continue;
      q->A_row_indices[at] = p;
      q->A_coeffs[at] = lp->A_coeffs[e];
      at++;
    }
    q->A_col_starts[k + 1] = at;
  }
  q->nnz = at;
  return q;
}

CanonicalLP *create_canonical_lp(const LPData *lp) {
  if (lp == nullptr) return nullptr;
  auto *c = static_cast<CanonicalLP *>(std::calloc(1, sizeof(CanonicalLP)));
  if (c == nullptr) return nullptr;
  if (compute_canonical_ordering(lp, c)) {
    c->canonical_lp = apply_canonical_permutation(lp, c->row_order, c->col_order);
    if (c->canonical_lp != nullptr) {
      c->is_valid = validate_canonical_form(c);
      return c;
    }
  }
  free_canonical_lp(c);
  return nullptr;
}

void free_canonical_lp(CanonicalLP *c) {
  if (c == nullptr) return;
  free_lp_data(c->canonical_lp);
  std::free(c->row_order), std::free(c->col_order), std::free(c->row_inverse),
      std::free(c->col_inverse);
  std::free(c->row_signatures), std::free(c->col_signatures);
  free_row_index(c->row_index);
  free_signature_cache(c->signature_cache);
  std::free(c);
}

bool validate_canonical_form(const CanonicalLP *c) {
  if (c == nullptr || c->canonical_lp == nullptr) return false;
  const int m = c->canonical_lp->num_cons, n = c->canonical_lp->num_vars;
  if (!verify_permutation(c->row_order, m) || !verify_permutation(c->col_order, n)) return false;
  for (int k = 0; k + 1 < m; k++)
    if (compare_row_signatures(c->row_signatures[c->row_order[k]],
                               c->row_signatures[c->row_order[k + 1]]) > 0)
      return false;
  for (int k = 0; k + 1 < n; k++)
    if (compare_col_signatures(c->col_signatures[c->col_order[k]],
                               c->col_signatures[c->col_order[k + 1]]) > 0)
      return false;
  return true;
}

void translate_partitions_to_original(const CanonicalLP *c, const int *cvar, const int *ccon,
                                      int *var_map, int *con_map) {
  if (c == nullptr || !c->is_valid || c->canonical_lp == nullptr) return;
  for (int k = 0; k < c->canonical_lp->num_vars; k++) var_map[c->col_order[k]] = cvar[k];
  for (int k = 0; k < c->canonical_lp->num_cons; k++) con_map[c->row_order[k]] = ccon[k];
}

void print_canonical_info(const CanonicalLP *c) {
  if (c == nullptr) {
    debug_print_if(1, "Canonical LP is NULL\n");
    return;
  }
  debug_print_if(1, "Canonical LP Information:\n");
  debug_print_if(1, "Valid: %s\n", c->is_valid ? "Yes" : "No");
  if (c->canonical_lp != nullptr)
    debug_print_if(1, "Variables: %d, Constraints: %d, Non-zeros: %d\n", c->canonical_lp->num_vars,
                   c->canonical_lp->num_cons, c->canonical_lp->nnz);
  const int m = c->canonical_lp != nullptr ? c->canonical_lp->num_cons : 0;
  const int n = c->canonical_lp != nullptr ? c->canonical_lp->num_vars : 0;
  if (c->row_order != nullptr) {
    debug_print_if(1, "Row canonical order: ");
    for (int k = 0; k < m; k++) std::printf("%d ", c->row_order[k]);
    std::printf("\n");
  }
  if (c->col_order != nullptr) {
    debug_print_if(1, "Column canonical order: ");
    for (int k = 0; k < n; k++) std::printf("%d ", c->col_order[k]);
    std::printf("\n");
  }
}

void set_canonical_config(CanonicalConfig config) { g_config = config; }
CanonicalConfig get_canonical_config() { return g_config; }
void reset_canonical_config_to_defaults() { g_config = CanonicalConfig{true, true, false, 1e-12, 1e-10}; }

int lp_folding_bliss_equitable_internal(const LPData *lp, int **var_map, int *nvar, int **con_map,
                                        int *ncon, const LPData *) {
  lp_folding_bliss_equitable(lp, var_map, nvar, con_map, ncon);
  return (*var_map != nullptr && *con_map != nullptr) ? 0 : -1;
}

int lp_folding_bliss_equitable_canonical(const LPData *L, int **V, int *nV, int **C, int *nC) {
  if (L == nullptr || V == nullptr || nV == nullptr || C == nullptr || nC == nullptr) return -1;
  *V = *C = nullptr;
  *nV = *nC = 0;
  const bool talk = g_config.verbose_messages;
  auto say = [&](const char *text) {
    if (talk) debug_print_if(1, "%s", text);
  };
  if (talk) {
    debug_print_if(1, "Starting canonical LP folding...\n");
    debug_print_if(1, "Original LP: %d variables, %d constraints, %d non-zeros\n", L->num_vars,
                   L->num_cons, L->nnz);
  }
  CanonicalLP *canon = nullptr;
  const LPData *W = L;
  if (g_config.use_canonical_form) {
    canon = create_canonical_lp(L);
    if (canon != nullptr && canon->is_valid) {
      W = canon->canonical_lp;
      say("Created canonical form successfully\n");
      if (talk) print_canonical_info(canon);
    } else {
      say("Failed to create canonical form, falling back to original LP\n");
      free_canonical_lp(canon);
      canon = nullptr;
    }
  }
  int *lv = nullptr, *lc = nullptr;
  const int code = lp_folding_bliss_equitable_internal(W, &lv, nV, &lc, nC, nullptr);
  if (code != 0) {
    if (talk) debug_print_if(1, "Bliss algorithm failed with code %d\n", code);
    std::free(lv), std::free(lc);
    free_canonical_lp(canon);
    return code;
  }
  if (lv == nullptr || lc == nullptr) {
    say("Bliss algorithm returned NULL partitions\n");
    std::free(lv), std::free(lc);
    free_canonical_lp(canon);
    return -2;
  }
  if (canon != nullptr) {
    *V = static_cast<int *>(std::malloc(sizeof(int) * (L->num_vars > 0 ? L->num_vars : 1)));
    *C = static_cast<int *>(std::malloc(sizeof(int) * (L->num_cons > 0 ? L->num_cons : 1)));
    if (*V == nullptr || *C == nullptr) {
      std::free(*V), std::free(*C), std::free(lv), std::free(lc);
      *V = *C = nullptr;
      free_canonical_lp(canon);
      return -3;
    }
    translate_partitions_to_original(canon, lv, lc, *V, *C);
    std::free(lv), std::free(lc);
    say("Translated partitions back to original ordering\n");
  } else {
    *V = lv, *C = lc;
  }
  if (g_config.validate_partitions) {
    if (validate_partition_consistency(L, *V, *C)) {
      say("Partition validation passed\n");
    } else {
      say("Partition validation failed\n");
      std::free(*V), std::free(*C);
      *V = *C = nullptr;
      free_canonical_lp(canon);
      return -4;
    }
  }
  free_canonical_lp(canon);
  say("Canonical LP folding completed successfully\n");
  if (talk) debug_print_if(1, "Variable partitions: %d, Constraint partitions: %d\n", *nV, *nC);
  return 0;
}

// ---------------------------------------------------------------- optimized

CanonicalLP *create_optimized_canonical_lp(const LPData *lp) {
  if (lp == nullptr) return nullptr;
  auto *c = static_cast<CanonicalLP *>(std::calloc(1, sizeof(CanonicalLP)));
  if (c == nullptr) return nullptr;
  c->row_index = build_row_index(lp);
  c->signature_cache = create_signature_cache(lp->num_cons, lp->num_vars);
  c->row_signatures = static_cast<LPSignature *>(std::calloc(lp->num_cons > 0 ? lp->num_cons : 1, sizeof(LPSignature)));
  c->col_signatures = static_cast<LPSignature *>(std::calloc(lp->num_vars > 0 ? lp->num_vars : 1, sizeof(LPSignature)));
  if (c->row_signatures == nullptr || c->col_signatures == nullptr) {
    free_optimized_canonical_lp(c);
    return nullptr;
  }
  return c;
}

void free_optimized_canonical_lp(CanonicalLP *c) { free_canonical_lp(c); }

int compare_signatures_fast(const LPSignature &a, const LPSignature &b) {
  if (a.nnz != b.nnz) return a.nnz - b.nnz;
  if (a.pattern_hash != b.pattern_hash) return a.pattern_hash < b.pattern_hash ? -1 : 1;
  if (int r = cmp_tol_lt(a.l1_norm, b.l1_norm)) return r;
  if (int r = cmp_tol_lt(a.l2_norm, b.l2_norm)) return r;
  return cmp_tol_lt(a.max_abs, b.max_abs);
}

int compare_row_signature_pairs_optimized(const void *a, const void *b) {
  const auto *x = static_cast<const SignaturePair *>(a), *y = static_cast<const SignaturePair *>(b);
  const int r = compare_signatures_fast(x->sig, y->sig);
  return r != 0 ? r : x->orig_index - y->orig_index;
}

int compare_col_signature_pairs_optimized(const void *a, const void *b) {
  return compare_row_signature_pairs_optimized(a, b);
}

int compare_signatures_hierarchical(const LPSignature &a, const LPSignature &b) {
  if (a.nnz != b.nnz) return a.nnz - b.nnz;
  if (a.pattern_hash != b.pattern_hash) return a.pattern_hash < b.pattern_hash ? -1 : 1;
  const double sa = 1000 * a.l2_norm + a.l1_norm + 1000000 * a.max_abs;
  const double sb = 1000 * b.l2_norm + b.l1_norm + 1000000 * b.max_abs;
  if (std::fabs(sa - sb) > 1e-6) return sa < sb ? -1 : 1;
  return 0;
}

bool compute_canonical_ordering_optimized(const LPData *lp, CanonicalLP *c) {
  const std::clock_t t0 = std::clock();
  reset_performance_stats();
  debug_print_if(1, "Starting optimized canonical ordering computation\n");
  const int m = lp->num_cons, n = lp->num_vars;
  debug_print_if(1, "Computing row signatures with optimization\n");
  for (int i = 0; i < m; i++)
    c->row_signatures[i] = compute_row_signature_optimized(lp, i, c->row_index, c->signature_cache);
  debug_print_if(1, "Computing column signatures with optimization\n");
  for (int j = 0; j < n; j++)
    c->col_signatures[j] = compute_col_signature_optimized(lp, j, c->signature_cache);
  std::vector<SignaturePair> rows(m), cols(n);
  for (int i = 0; i < m; i++) rows[i] = {c->row_signatures[i], i};
  for (int j = 0; j < n; j++) cols[j] = {c->col_signatures[j], j};
  debug_print_if(1, "Sorting with optimized comparison functions\n");
  if (m > 0) std::qsort(rows.data(), m, sizeof(SignaturePair), compare_row_signature_pairs_optimized);
  if (n > 0) std::qsort(cols.data(), n, sizeof(SignaturePair), compare_col_signature_pairs_optimized);
  c->row_order = static_cast<int *>(std::malloc(sizeof(int) * (m > 0 ? m : 1)));
  c->col_order = static_cast<int *>(std::malloc(sizeof(int) * (n > 0 ? n : 1)));
  c->row_inverse = static_cast<int *>(std::malloc(sizeof(int) * (m > 0 ? m : 1)));
  c->col_inverse = static_cast<int *>(std::malloc(sizeof(int) * (n > 0 ? n : 1)));
  if (!c->row_order || !c->col_order || !c->row_inverse || !c->col_inverse) return false;
  for (int k = 0; k < m; k++) c->row_order[k] = rows[k].orig_index, c->row_inverse[rows[k].orig_index] = k;
  for (int k = 0; k < n; k++) c->col_order[k] = cols[k].orig_index, c->col_inverse[cols[k].orig_index] = k;
  c->is_valid = true;
  c->elapsed_seconds = static_cast<double>(std::clock() - t0) / 1e6;
  debug_print_if(1, "Optimized canonical ordering completed in %.4f seconds\n", c->elapsed_seconds);
  print_performance_stats();
  return true;
}

LPData *apply_canonical_permutation_optimized(const LPData *lp, const int *r, const int *c) {
  debug_print_if(1, "Starting optimized canonical permutation\n");
  const int n = lp->num_vars, m = lp->num_cons;
  auto *q = static_cast<LPData *>(std::calloc(1, sizeof(LPData)));
  if (q == nullptr) return nullptr;
  q->num_vars = n, q->num_cons = m, q->obj_sense = lp->obj_sense, q->obj_const = lp->obj_const;
  q->obj_coeffs = static_cast<double *>(std::malloc(sizeof(double) * (n > 0 ? n : 1)));
  q->lb = static_cast<double *>(std::malloc(sizeof(double) * (n > 0 ? n : 1)));
  q->ub = static_cast<double *>(std::malloc(sizeof(double) * (n > 0 ? n : 1)));
  q->rhs = static_cast<double *>(std::malloc(sizeof(double) * (m > 0 ? m : 1)));
  q->con_types = static_cast<char *>(std::malloc(m > 0 ? m : 1));
  if (!q->obj_coeffs || !q->lb || !q->ub || !q->rhs || !q->con_types) {
    free_lp_data(q);
    return nullptr;
  }
  for (int k = 0; k < n; k++)
    q->obj_coeffs[k] = lp->obj_coeffs[c[k]], q->lb[k] = lp->lb[c[k]], q->ub[k] = lp->ub[c[k]];
  for (int i = 0; i < m; i++) q->rhs[i] = lp->rhs[r[i]], q->con_types[i] = lp->con_types[r[i]];
  const int E = lp->A_col_starts[n];
  q->A_coeffs = static_cast<double *>(std::malloc(sizeof(double) * (E > 0 ? E : 1)));
  q->A_row_indices = static_cast<int *>(std::malloc(sizeof(int) * (E > 0 ? E : 1)));
  q->A_col_starts = static_cast<int *>(std::malloc(sizeof(int) * (n + 1)));
  int *rinv = compute_inverse_permutation_canonical(r, m);
  if (!q->A_coeffs || !q->A_row_indices || !q->A_col_starts || rinv == nullptr) {
    std::free(rinv);
    free_lp_data(q);
    return nullptr;
  }
  int at = 0;
  q->A_col_starts[0] = 0;
  for (int k = 0; k < n; k++) {
    for (int e = lp->A_col_starts[c[k]]; e < lp->A_col_starts[c[k] + 1]; e++) {
      q->A_row_indices[at] = rinv[lp->A_row_indices[e]];
      q->A_coeffs[at] = lp->A_coeffs[e];
      at++;
    }
    q->A_col_starts[k + 1] = at;
  }
  q->nnz = at;
  std::free(rinv);
  debug_print_if(1, "Optimized canonical permutation completed\n");
  return q;
}

int *translate_partitions_optimized(const int *map, const int *order, int count) {
  int *out = static_cast<int *>(std::malloc(sizeof(int) * (count > 0 ? count : 1)));
  if (out == nullptr) return nullptr;
  for (int i = 0; i < count; i++) out[order[i]] = map[i];
  return out;
}

bool validate_optimized_canonical_lp(const CanonicalLP *c) {
  return c != nullptr && c->is_valid && c->row_order && c->col_order && c->row_inverse &&
         c->col_inverse;
}

int64_t estimate_canonical_memory_usage(const LPData *lp) {
  const int nm = lp->num_vars + lp->num_cons;
  return 160LL * nm + 24LL * lp->num_cons + 8LL * lp->A_col_starts[lp->num_vars] + 88;
}
