// LP folding toolkit: reduction of a linear program along an equitable
// partition of its variables and constraints. Internal and single-threaded;
// routines answer 0 / -1 (or 1 / 0 for tests), allocate with the system
// allocator and print only through debug_print / debug_print_if.
#pragma once

#include <cstdint>
#include <cstdio>

#include "varno/base.h"

// One linear program in column-compressed form.
struct LPData {
  int num_vars;
  int num_cons;
  double *obj_coeffs;
  double *rhs;
  int *A_col_starts;
  int *A_row_indices;
  double *A_coeffs;
  char *con_types;
  double *lb;
  double *ub;
  int obj_sense;
  double obj_const;
  int nnz;
  int is_wrapped;
};

// ---- record, coefficients, norms, diagnostics ----
LPData *create_lp_data(int num_vars, int num_cons);
LPData *create_test_lp(int num_vars, int num_cons);
void free_lp_data_members(LPData *lp);
void free_lp_data(LPData *lp);
double get_coefficient(const LPData *lp, int col, int row);
double calculate_row_sum(const LPData *lp, int row, const int *cols, int len);
double calculate_col_sum(const LPData *lp, int col, const int *rows, int len);
double compute_l2_norm(const double *v, int n);
double compute_l1_norm(const double *v, int n);
double compute_sum_abs(const double *v, int n);
double compute_max_abs(const double *v, int n);
void compute_norms_single_pass(const double *v, int n, double *sum_abs, double *l2, double *max_abs);
int count_row_nonzeros(const LPData *lp, int row);
int count_col_nonzeros(const LPData *lp, int col);
double *extract_row_coefficients(const LPData *lp, int row, int *count);
double *extract_col_coefficients(const LPData *lp, int col, int *count);
double get_current_time();
int lpfold_set_verbose_level(int level);
int lpfold_get_verbose_level();
int lpfold_set_verbose_file(FILE *fp);
FILE *lpfold_get_verbose_file();
void debug_print(const char *format, ...) __attribute__((format(printf, 1, 2)));
void debug_print_if(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));

// ---- entry, model wrapping, example, Bliss route ----
struct BlissResult {
  int *orbits;  // one orbit number per vertex: variables, then constraints
};
LPData *vxi_get_wrapped_LPData(pVXmodel model);
pVXmodel vxi_model_from_LPData(pVXenv env, const LPData *lp, int *error);
LPData *create_example_lp6b();
void lp_folding_bliss_equitable(const LPData *lp, int **var_map, int *nvar, int **con_map,
                                int *ncon);
void *convert_lp_to_bliss_graph();
void extract_partitions_from_automorphisms(const BlissResult *result, int num_vars, int num_cons,
                                           int **var_map, int *nvar, int **con_map, int *ncon);

// ---- equitable partitions ----
void group_variables_by_obj_coeff(const LPData *lp, int ***groups, int **counts, int *ngroups);
int find_equitable_blocks(const LPData *lp, int ***var_members, int **var_counts, int *nvar_blocks,
                          int ***con_members, int **con_counts, int *ncon_blocks);
int detect_equitable_partitions(const LPData *lp, int **var_map, int *nvar, int **con_map,
                                int *ncon);
int is_equitable_block(const LPData *lp, const int *vars, int nv, const int *cons, int nc);
double calculate_variable_sum_in_constraint_group(const LPData *lp, int var, const int *con_map,
                                                  int part);
double calculate_constraint_sum_in_variable_group(const LPData *lp, int con, const int *var_map,
                                                  int part);
int variables_have_equal_sums(const LPData *lp, int a, int b, const int *con_map, int ncon);
int constraints_have_equal_sums(const LPData *lp, int a, int b, const int *var_map, int nvar);
int refine_variable_partitions(const LPData *lp, int **var_map, int *nvar, const int *con_map,
                               int ncon);
int refine_constraint_partitions(const LPData *lp, int **con_map, int *ncon, const int *var_map,
                                 int nvar);
int has_equal_row_sums(const LPData *lp, const int *vars, int nv, const int *cons, int nc);
int has_equal_col_sums(const LPData *lp, const int *vars, int nv, const int *cons, int nc);
int is_block_equitable(const LPData *lp, const int *vars, int nv, const int *cons, int nc);
int verify_partitions(const LPData *lp, const int *var_map, int nvar, const int *con_map, int ncon);
int is_partition_equitable(const LPData *lp, const int *var_map, const int *con_map);

// ---- aggregated LP and solution mapping ----
int create_aggregated_lp_v0(const LPData *lp, const int *var_map, int nvar, const int *con_map,
                            int ncon, LPData **out);
int create_aggregated_lp(const LPData *lp, const int *var_map, int nvar, const int *con_map,
                         int ncon, LPData **out);
int create_aggregated_lp2(const LPData *lp, const int *var_map, int nvar, const int *con_map,
                          int ncon, LPData **out);
double get_coefficient_sum(const LPData *lp, int var, const int *con_map, int part);
int count_vars_in_partition(const int *map, int length, int part);
void map_solution_to_original_lp(const LPData *lp, const LPData *agg, const int *var_map,
                                 const double *agg_values, double *values);
void map_solution_to_original_lp_v0(const LPData *lp, const LPData *agg, const int *var_map,
                                    const double *agg_values, double *values);

// ---- signatures, hashing, row index ----
struct LPSignature {
  int nnz;
  double l2_norm;
  double l1_norm;
  double sum_abs;
  double max_abs;
  uint64_t pattern_hash;
  double key_value;
  char type_code;
};
struct RowList {
  int *col_indices;
  double *row_coeffs;
  int entry_count;
};
struct RowIndex {
  RowList *row_lists;
  int num_rows;
  int is_built;
};
struct SignatureCache {
  LPSignature *row_slots;
  LPSignature *col_slots;
  int num_rows, num_cols;
  int cache_enabled;
};
struct PerformanceStats {
  int cache_hits, cache_misses, row_index_uses;
  double total_time, signature_time, hash_time;
};
extern PerformanceStats g_perf_stats;
LPSignature compute_row_signature(const LPData *lp, int row);
LPSignature compute_col_signature(const LPData *lp, int col);
LPSignature compute_row_signature_optimized(const LPData *lp, int row, const RowIndex *index,
                                            SignatureCache *cache);
LPSignature compute_col_signature_optimized(const LPData *lp, int col, SignatureCache *cache);
uint64_t compute_coefficient_pattern_hash(const double *v, int n);
uint64_t compute_coefficient_hash_fast(const double *v, int n);
uint64_t hash_combine(uint64_t seed, uint64_t value);
int compare_abs_double(const void *a, const void *b);
int64_t compute_signature_hash_key(const double *v, int n);
bool signatures_equal(const LPSignature &a, const LPSignature &b);
bool are_coefficients_equivalent(const double *a, int na, const double *b, int nb);
RowIndex *build_row_index(const LPData *lp);
void free_row_index(RowIndex *index);
SignatureCache *create_signature_cache(int num_rows, int num_cols);
void free_signature_cache(SignatureCache *cache);
void reset_performance_stats();

// ---- canonical ordering ----
struct SignaturePair {
  LPSignature sig;
  int orig_index;
};
struct CanonicalLP {
  LPData *canonical_lp;
  int *row_order, *col_order, *row_inverse, *col_inverse;
  LPSignature *row_signatures, *col_signatures;
  RowIndex *row_index;
  SignatureCache *signature_cache;
  bool is_valid;
  double elapsed_seconds;
};
struct CanonicalConfig {
  bool use_canonical_form;
  bool validate_partitions;
  bool verbose_messages;
  double zero_tolerance;
  double comparison_tolerance;
};
int compare_row_signatures(const LPSignature &a, const LPSignature &b);
int compare_col_signatures(const LPSignature &a, const LPSignature &b);
int compare_row_signature_pairs(const void *a, const void *b);
int compare_col_signature_pairs(const void *a, const void *b);
bool compute_canonical_ordering(const LPData *lp, CanonicalLP *c);
LPData *apply_canonical_permutation(const LPData *lp, const int *row_order, const int *col_order);
CanonicalLP *create_canonical_lp(const LPData *lp);
void free_canonical_lp(CanonicalLP *c);
bool validate_canonical_form(const CanonicalLP *c);
void translate_partitions_to_original(const CanonicalLP *c, const int *cvar, const int *ccon,
                                      int *var_map, int *con_map);
void print_canonical_info(const CanonicalLP *c);
void set_canonical_config(CanonicalConfig config);
CanonicalConfig get_canonical_config();
void reset_canonical_config_to_defaults();
int lp_folding_bliss_equitable_internal(const LPData *lp, int **var_map, int *nvar, int **con_map,
                                        int *ncon, const LPData *unused);
int lp_folding_bliss_equitable_canonical(const LPData *lp, int **var_map, int *nvar, int **con_map,
                                         int *ncon);

// ---- optimized canonical ordering ----
CanonicalLP *create_optimized_canonical_lp(const LPData *lp);
void free_optimized_canonical_lp(CanonicalLP *c);
bool compute_canonical_ordering_optimized(const LPData *lp, CanonicalLP *c);
int compare_signatures_fast(const LPSignature &a, const LPSignature &b);
int compare_row_signature_pairs_optimized(const void *a, const void *b);
int compare_col_signature_pairs_optimized(const void *a, const void *b);
int compare_signatures_hierarchical(const LPSignature &a, const LPSignature &b);
LPData *apply_canonical_permutation_optimized(const LPData *lp, const int *row_order,
                                              const int *col_order);
int *translate_partitions_optimized(const int *map, const int *order, int count);
bool validate_optimized_canonical_lp(const CanonicalLP *c);
int64_t estimate_canonical_memory_usage(const LPData *lp);

// ---- permutations and equivalence ----
int *create_permutation(int count);
int *create_identity_permutation(int count);
int *create_random_permutation(int count, int seed);
bool is_valid_permutation(const int *perm, int count);
bool verify_permutation(const int *perm, int count);
int *compute_inverse_permutation(const int *perm, int count);
int *compute_inverse_permutation_core(const int *perm, int count);
int *compute_inverse_permutation_canonical(const int *perm, int count);
LPData *permute_lp_core(const LPData *lp, const int *row_perm, const int *col_perm);
bool verify_lp_equivalence(const LPData *a, const LPData *b);
bool validate_partition_consistency(const LPData *lp, const int *var_map, const int *con_map);
bool validate_partition_equivalence_under_permutation(const LPData *lp, const LPData *plp,
                                                      const int *row_perm, const int *col_perm,
                                                      const int *var_map, const int *con_map,
                                                      const int *pvar_map, const int *pcon_map);
bool compare_partitions_with_permutation(const LPData *lp, const LPData *plp, const int *row_perm,
                                         const int *col_perm, const int *var_map,
                                         const int *con_map, const int *pvar_map,
                                         const int *pcon_map);
void normalize_partition_map_inplace(int *map, int length);
int *normalize_partition_map(const int *map, int length);

// ---- printing and statistics ----
void print_dense_dbl_vector(const double *v, int n);
void print_dense_int_vector(const int *v, int n);
void print_dense_matrix(const double *dense, int rows, int cols, const double *top,
                        const double *side, const int *row_labels, const int *col_labels);
int display_lp_matrices(const LPData *lp, const LPData *plp, const int *row_perm,
                        const int *col_perm);
LPData *permute_rows_and_columns_v0(const LPData *lp, const int *row_perm, const int *col_perm,
                                    int show);
void print_performance_stats();
void print_partition_comparison(const LPData *a, const LPData *b, const int *va, const int *ca,
                                const int *vb, const int *cb);
void verify_bliss_partitions(const LPData *lp, const int *var_map, const int *con_map);
void print_lp_data_summary(const char *title, const LPData *lp);
void print_partition_map(const char *title, int length, const int *map);
void print_lp_summary(const LPData *lp, const char *title);
void print_lp_structure(const LPData *lp, const char *title);
