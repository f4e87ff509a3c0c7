// LP folding toolkit on its example LP and small hand cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "clib/base/lp_folding.h"
#include "varno.h"

namespace {

std::vector<int> vec(const int *p, int n) { return std::vector<int>(p, p + n); }

TEST(LpFolding, ExampleLpFoldsAndItsMappedOptimumIsOptimal) {
  LPData *lp = create_example_lp6b();
  ASSERT_NE(lp, nullptr);
  EXPECT_EQ(lp->nnz, 63);
  EXPECT_EQ(vec(lp->A_col_starts, 14),
            (std::vector<int>{0, 6, 13, 19, 24, 29, 34, 39, 41, 43, 48, 53, 58, 63}));
  int *vm = nullptr, *cm = nullptr, nv = 0, nc = 0;
  ASSERT_EQ(detect_equitable_partitions(lp, &vm, &nv, &cm, &nc), 0);
  EXPECT_EQ(vec(vm, 13), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3}));
  EXPECT_EQ(vec(cm, 7), (std::vector<int>{0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(nv, 4);
  EXPECT_EQ(nc, 2);
  EXPECT_EQ(is_partition_equitable(lp, vm, cm), 1);
  EXPECT_EQ(verify_partitions(lp, vm, nv, cm, nc), 1);

  LPData *agg = nullptr;
  ASSERT_EQ(create_aggregated_lp2(lp, vm, nv, cm, nc, &agg), 0);
  EXPECT_EQ(agg->num_vars, 4);
  EXPECT_EQ(agg->num_cons, 2);
  EXPECT_EQ(agg->nnz, 6);
  EXPECT_EQ(vec(agg->A_col_starts, 5), (std::vector<int>{0, 2, 4, 5, 6}));
  const std::vector<int> rows = {0, 1, 0, 1, 1, 0};
  const std::vector<double> vals = {9, 4, 3, 12, 8, 6};
  for (int k = 0; k < 6; k++) {
    EXPECT_EQ(agg->A_row_indices[k], rows[k]);
    EXPECT_NEAR(agg->A_coeffs[k], vals[k], 1e-12);
  }
  EXPECT_EQ(agg->obj_coeffs[0], 6.0);
  EXPECT_EQ(agg->obj_coeffs[3], 2.0);
  EXPECT_EQ(agg->rhs[1], 1.0);
  EXPECT_EQ(agg->con_types[0], 'E');
  EXPECT_EQ(agg->ub[2], 1e30);
  // Scaled variant and the first variant.
  LPData *scaled = nullptr, *v0 = nullptr;
  ASSERT_EQ(create_aggregated_lp(lp, vm, nv, cm, nc, &scaled), 0);
  const std::vector<double> svals = {3, 1, 1, 3, 2, 2};
  for (int k = 0; k < 6; k++) EXPECT_NEAR(scaled->A_coeffs[k], svals[k], 1e-12);
  ASSERT_EQ(create_aggregated_lp_v0(lp, vm, nv, cm, nc, &v0), 0);
  EXPECT_EQ(v0->nnz, 6);
  EXPECT_EQ(v0->A_col_starts[4], 6);

  // In the scaled aggregate a variable stands for the common value of its
  // members: 3a + b + 2d = 1 and a + 3b + 2c = 1 minimizing 6a + 6b + 2c +
  // 2d give a = b = 0, c = d = 1/2 (objective 2, duals 1 and 1). The
  // mapping spreads a part's total, so it is handed value times part size.
  const double common[4] = {0, 0, 0.5, 0.5};
  double t[4];
  for (int l = 0; l < 4; l++) t[l] = common[l] * count_vars_in_partition(vm, 13, l);
  std::vector<double> x(13, -1);
  map_solution_to_original_lp(lp, scaled, vm, t, x.data());
  double obj = 0;
  for (int j = 0; j < 13; j++) {
    EXPECT_GE(x[j], -1e-12);
    obj += lp->obj_coeffs[j] * x[j];
  }
  EXPECT_NEAR(obj, 2.0, 1e-12);
  for (int i = 0; i < 7; i++) {
    double act = 0;
    for (int j = 0; j < 13; j++) act += get_coefficient(lp, j, i) * x[j];
    EXPECT_NEAR(act, 1.0, 1e-12) << "row " << i;
  }
  // The mapped point is feasible with the LP's optimal value: solving the
  // example LP loaded into a model gives the same objective.
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXmodel md = vxi_model_from_LPData(env, lp, &err);
  ASSERT_NE(md, nullptr);
  int st = 0;
  ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
  double z = 0;
  VXgetInfo(md, VX_DINFO_POBJ, &z);
  EXPECT_NEAR(z, obj, 1e-9);
  // A record wrapping the model reads its data; releasing it keeps them.
  LPData *wrapped = vxi_get_wrapped_LPData(md);
  EXPECT_EQ(wrapped->nnz, 63);
  EXPECT_EQ(get_coefficient(wrapped, 1, 2), 3.0);
  free_lp_data(wrapped);
  EXPECT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
  VXdeleteModel(&md);
  VXdeleteEnv(&env);
  free_lp_data(agg);
  free_lp_data(scaled);
  free_lp_data(v0);
  std::free(vm);
  std::free(cm);
  free_lp_data(lp);
}

TEST(LpFolding, ObjectiveGroupsDoNotChain) {
  LPData *lp = create_lp_data(3, 0);
  lp->obj_coeffs[0] = 0, lp->obj_coeffs[1] = 1.5e-8, lp->obj_coeffs[2] = 0.75e-8;
  int **g = nullptr, *cnt = nullptr, ng = 0;
  group_variables_by_obj_coeff(lp, &g, &cnt, &ng);
  ASSERT_EQ(ng, 2);
  EXPECT_EQ(vec(g[0], cnt[0]), (std::vector<int>{0, 2}));
  EXPECT_EQ(vec(g[1], cnt[1]), (std::vector<int>{1}));
  for (int k = 0; k < ng; k++) std::free(g[k]);
  std::free(g), std::free(cnt);
  free_lp_data(lp);
  LPData *none = create_lp_data(0, 2);
  int *vm = nullptr, *cm = nullptr, nv = 0, nc = 0;
  EXPECT_EQ(detect_equitable_partitions(none, &vm, &nv, &cm, &nc), -1);
  free_lp_data(none);
}

TEST(LpFolding, RecordLookupsAndNorms) {
  LPData *lp = create_lp_data(3, 2);
  EXPECT_EQ(lp->ub[2], 1e30);
  EXPECT_EQ(lp->con_types[1], '=');
  EXPECT_EQ(lp->obj_sense, 1);
  EXPECT_EQ(lp->A_col_starts, nullptr);
  // Column 0 holds row 1 twice (2 then 5) and a tiny entry in row 0.
  lp->A_col_starts = static_cast<int *>(std::malloc(sizeof(int) * 4));
  lp->A_row_indices = static_cast<int *>(std::malloc(sizeof(int) * 3));
  lp->A_coeffs = static_cast<double *>(std::malloc(sizeof(double) * 3));
  const int st[4] = {0, 3, 3, 3}, ri[3] = {1, 1, 0};
  const double cv[3] = {2, 5, 1e-13};
  std::copy(st, st + 4, lp->A_col_starts);
  std::copy(ri, ri + 3, lp->A_row_indices);
  std::copy(cv, cv + 3, lp->A_coeffs);
  lp->nnz = 3;
  EXPECT_EQ(get_coefficient(lp, 0, 1), 2.0);
  EXPECT_EQ(get_coefficient(lp, 0, 0), 1e-13);
  EXPECT_EQ(get_coefficient(lp, 3, 0), 0.0);
  EXPECT_EQ(get_coefficient(lp, 0, -1), 0.0);
  EXPECT_EQ(count_row_nonzeros(lp, 1), 1);
  EXPECT_EQ(count_col_nonzeros(lp, 0), 2);
  const int cols[3] = {-1, 0, 3};
  EXPECT_EQ(calculate_row_sum(lp, 1, cols, 3), 2.0);
  EXPECT_EQ(calculate_row_sum(lp, 1, cols, 0), 0.0);
  const double v[2] = {-3, 2};
  EXPECT_EQ(compute_max_abs(v, 2), 3.0);
  EXPECT_EQ(compute_l2_norm(v, 0), 0.0);
  RowIndex *idx = build_row_index(lp);
  ASSERT_NE(idx, nullptr);
  EXPECT_EQ(idx->row_lists[1].entry_count, 2);
  EXPECT_EQ(idx->row_lists[1].col_indices[1], 0);
  EXPECT_EQ(idx->row_lists[1].row_coeffs[1], 5.0);
  free_row_index(idx);
  LPData *w = create_lp_data(1, 1);
  w->is_wrapped = 1;
  double *keep = w->obj_coeffs;
  free_lp_data_members(w);
  EXPECT_EQ(w->obj_coeffs, keep);
  w->is_wrapped = 0;
  free_lp_data(w);
  free_lp_data(lp);
  EXPECT_EQ(lpfold_set_verbose_level(4), -1);
  EXPECT_EQ(lpfold_set_verbose_level(-1), -1);
  EXPECT_EQ(lpfold_set_verbose_level(3), 0);
  EXPECT_EQ(lpfold_set_verbose_level(0), 0);
}

TEST(LpFolding, HashesAndSignatures) {
  const double a[2] = {2, -1}, b[2] = {-1, 2}, p[1] = {1}, n[1] = {-1};
  EXPECT_EQ(compute_coefficient_pattern_hash(a, 2), compute_coefficient_pattern_hash(b, 2));
  EXPECT_NE(compute_coefficient_pattern_hash(p, 1), compute_coefficient_pattern_hash(n, 1));
  const double big1[1] = {1e7}, big2[1] = {2e7};
  EXPECT_EQ(compute_coefficient_pattern_hash(big1, 1), compute_coefficient_pattern_hash(big2, 1));
  EXPECT_EQ(compute_signature_hash_key(nullptr, -2), -2);
  const double zero[1] = {0};
  EXPECT_EQ(compute_signature_hash_key(zero, 1), static_cast<int64_t>(2654435769ULL ^ 1ULL));
  LPSignature s1{}, s2{};
  s1.nnz = s2.nnz = 2;
  s1.max_abs = 1, s2.max_abs = 7;
  EXPECT_TRUE(signatures_equal(s1, s2));
  const double c1[2] = {1, 2}, c2[2] = {2, 1}, c3[1] = {1}, c4[1] = {1 + 5e-13};
  EXPECT_FALSE(are_coefficients_equivalent(c1, 2, c2, 2));
  EXPECT_TRUE(are_coefficients_equivalent(c3, 1, c4, 1));
  // Row ordering: fewer nonzeros first, then the type letter.
  LPSignature r2{}, r3{};
  r2.nnz = 2, r3.nnz = 3, r2.l2_norm = 100;
  EXPECT_LT(compare_row_signatures(r2, r3), 0);
  LPSignature g{}, l{};
  g.type_code = 'G', l.type_code = 'L';
  EXPECT_LT(compare_row_signatures(g, l), 0);
  LPSignature k1{}, k2{};
  k1.key_value = 1, k2.key_value = 2;
  EXPECT_EQ(compare_signatures_fast(k1, k2), 0);
  EXPECT_LT(compare_row_signatures(k1, k2), 0);
  LPSignature h1{}, h2{};
  h1.l1_norm = 0, h2.l1_norm = 5e-7;
  EXPECT_EQ(compare_signatures_hierarchical(h1, h2), 0);
}

TEST(LpFolding, PermutationsAndMaps) {
  const int p[3] = {2, 0, 1};
  int *inv = compute_inverse_permutation(p, 3);
  ASSERT_NE(inv, nullptr);
  EXPECT_EQ(vec(inv, 3), (std::vector<int>{1, 2, 0}));
  std::free(inv);
  const int dup[3] = {0, 0, 2}, out[2] = {0, 3};
  EXPECT_EQ(compute_inverse_permutation(dup, 3), nullptr);
  EXPECT_EQ(compute_inverse_permutation(out, 2), nullptr);
  EXPECT_TRUE(verify_permutation(nullptr, 0));
  EXPECT_FALSE(is_valid_permutation(nullptr, 0));
  int *r1 = create_random_permutation(5, 7), *r2 = create_random_permutation(5, 7);
  EXPECT_EQ(vec(r1, 5), vec(r2, 5));
  EXPECT_TRUE(is_valid_permutation(r1, 5));
  std::free(r1), std::free(r2);
  const int m1[4] = {7, 3, 7, 5}, m2[2] = {-1, 4};
  int *n1 = normalize_partition_map(m1, 4), *n2 = normalize_partition_map(m2, 2);
  EXPECT_EQ(vec(n1, 4), (std::vector<int>{2, 0, 2, 1}));
  EXPECT_EQ(vec(n2, 2), (std::vector<int>{0, 1}));
  std::free(n1), std::free(n2);
  // Orbits 7, 7, 3, 7 of four variables.
  int orbits[5] = {7, 7, 3, 7, 1};
  BlissResult res{orbits};
  int *vm = nullptr, *cm = nullptr, nv = -1, nc = -1;
  extract_partitions_from_automorphisms(&res, 4, 1, &vm, &nv, &cm, &nc);
  EXPECT_EQ(vec(vm, 4), (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(nv, 2);
  EXPECT_EQ(nc, 1);
  std::free(vm), std::free(cm);
  // The Bliss route delivers nothing; the canonical driver answers -1.
  LPData *lp = create_example_lp6b();
  int *V = reinterpret_cast<int *>(1), *C = nullptr, nV = 9, nC = 9;
  EXPECT_EQ(lp_folding_bliss_equitable_canonical(lp, &V, &nV, &C, &nC), -1);
  EXPECT_EQ(V, nullptr);
  EXPECT_EQ(C, nullptr);
  // A permuted program keeps its entries, sorted by the new rows.
  int *rp = create_random_permutation(7, 3), *cp = create_random_permutation(13, 4);
  LPData *q = permute_lp_core(lp, rp, cp);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(verify_lp_equivalence(lp, q));
  for (int k = 0; k < 13; k++)
    for (int i = 0; i < 7; i++) EXPECT_EQ(get_coefficient(q, k, i), get_coefficient(lp, cp[k], rp[i]));
  int *pv = nullptr, *pc = nullptr, pnv = 0, pnc = 0, *ov = nullptr, *oc = nullptr, onv = 0, onc = 0;
  ASSERT_EQ(detect_equitable_partitions(lp, &ov, &onv, &oc, &onc), 0);
  ASSERT_EQ(detect_equitable_partitions(q, &pv, &pnv, &pc, &pnc), 0);
  EXPECT_EQ(pnv, onv);
  EXPECT_EQ(pnc, onc);
  EXPECT_TRUE(validate_partition_consistency(q, pv, pc));
  // Canonical forms of the program and of its permutation coincide.
  CanonicalLP *c1 = create_canonical_lp(lp), *c2 = create_canonical_lp(q);
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(c2, nullptr);
  EXPECT_TRUE(c1->is_valid);
  for (int k = 0; k < 7; k++) EXPECT_EQ(c1->canonical_lp->rhs[k], c2->canonical_lp->rhs[k]);
  EXPECT_EQ(c1->canonical_lp->nnz, c2->canonical_lp->nnz);
  CanonicalLP *o = create_optimized_canonical_lp(lp);
  EXPECT_FALSE(validate_optimized_canonical_lp(o));
  EXPECT_TRUE(compute_canonical_ordering_optimized(lp, o));
  EXPECT_TRUE(validate_optimized_canonical_lp(o));
  LPData *op = apply_canonical_permutation_optimized(lp, o->row_order, o->col_order);
  EXPECT_EQ(op->nnz, 63);
  free_lp_data(op);
  free_optimized_canonical_lp(o);
  free_canonical_lp(c1), free_canonical_lp(c2);
  std::free(pv), std::free(pc), std::free(ov), std::free(oc), std::free(rp), std::free(cp);
  free_lp_data(q);
  LPData *small = create_lp_data(2, 3);
  small->A_col_starts = static_cast<int *>(std::calloc(3, sizeof(int)));
  small->A_col_starts[1] = small->A_col_starts[2] = 4;
  EXPECT_EQ(estimate_canonical_memory_usage(small), 992);
  free_lp_data(small);
  free_lp_data(lp);
}

}  // namespace
