// LP folding toolkit: equitable partitions (block search and merging
// sweeps), their verification, the aggregated LP and the mapping of its
// solution back onto the input LP's variables.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "clib/base/lp_folding.h"

namespace {

constexpr double kEq = 2.220446049250313e-16;
constexpr double kGroupTol = 1e-8;

using Groups = std::vector<std::vector<int>>;

// Renumbers a map in order of first appearance; returns the part count.
int renumber(int *map, int n) {
  std::vector<int> seen;
  for (int k = 0; k < n; k++) {
    auto it = std::find(seen.begin(), seen.end(), map[k]);
    int id;
    if (it == seen.end()) {
      id = static_cast<int>(seen.size());
      seen.push_back(map[k]);
    } else {
      id = static_cast<int>(it - seen.begin());
    }
    map[k] = id;
  }
  return static_cast<int>(seen.size());
}

// Members of part `part` of a map, ascending.
std::vector<int> members(const int *map, int n, int part) {
  std::vector<int> out;
  for (int k = 0; k < n; k++)
    if (map[k] == part) out.push_back(k);
  return out;
}

int max_id(const int *map, int n) {
  int m = -1;
  for (int k = 0; k < n; k++) m = std::max(m, map[k]);
  return m;
}

}  // namespace

// ---------------------------------------------------------------- detection

void group_variables_by_obj_coeff(const LPData *lp, int ***groups, int **counts, int *ngroups) {
  *ngroups = 0;
  *groups = nullptr;
  *counts = nullptr;
  if (lp == nullptr || lp->num_vars <= 0) return;
  std::vector<double> reps;
  Groups g;
  for (int j = 0; j < lp->num_vars; j++) {
    const double c = lp->obj_coeffs[j];
    size_t k = 0;
    while (k < reps.size() && std::fabs(reps[k] - c) > kGroupTol) k++;
    if (k == reps.size()) {
      reps.push_back(c);
      g.emplace_back();
    }
    g[k].push_back(j);
  }
  const int ng = static_cast<int>(g.size());
  int **arr = static_cast<int **>(std::calloc(ng, sizeof(int *)));
  int *cnt = static_cast<int *>(std::calloc(ng, sizeof(int)));
  if (arr == nullptr || cnt == nullptr) {
    std::free(arr);
    std::free(cnt);
    return;
  }
  for (int k = 0; k < ng; k++) {
    arr[k] = static_cast<int *>(std::malloc(sizeof(int) * g[k].size()));
    if (arr[k] == nullptr) {
      for (int t = 0; t < k; t++) std::free(arr[t]);
      std::free(arr);
      std::free(cnt);
      return;
    }
    std::memcpy(arr[k], g[k].data(), sizeof(int) * g[k].size());
    cnt[k] = static_cast<int>(g[k].size());
  }
  *groups = arr;
  *counts = cnt;
  *ngroups = ng;
}

int is_equitable_block(const LPData *lp, const int *vars, int nv, const int *cons, int nc) {
  return is_block_equitable(lp, vars, nv, cons, nc);
}

int find_equitable_blocks(const LPData *lp, int ***var_members, int **var_counts, int *nvar_blocks,
                          int ***con_members, int **con_counts, int *ncon_blocks) {
  int **vg = nullptr, *vc = nullptr, nvg = 0;
  group_variables_by_obj_coeff(lp, &vg, &vc, &nvg);
  if (nvg == 0) {
    debug_print("Failed to group variables by objective coefficients\n");
    return -1;
  }
  Groups cg(1);
  for (int i = 0; i < lp->num_cons; i++) cg[0].push_back(i);
  if (lp->num_cons == 0) cg.clear();
  bool split = true;
  while (split) {
    split = false;
    for (size_t i = 0; i < cg.size() && !split; i++) {
      for (int j = 0; j < nvg && !split; j++) {
        std::vector<double> sums(cg[i].size());
        for (size_t k = 0; k < cg[i].size(); k++)
          sums[k] = calculate_row_sum(lp, cg[i][k], vg[j], vc[j]);
        Groups sub;
        std::vector<double> first;
        for (size_t k = 0; k < cg[i].size(); k++) {
          size_t s = 0;
          while (s < sub.size() && std::fabs(first[s] - sums[k]) > kGroupTol) s++;
          if (s == sub.size()) {
            sub.emplace_back();
            first.push_back(sums[k]);
          }
          sub[s].push_back(cg[i][k]);
        }
        if (sub.size() > 1) {
          cg.erase(cg.begin() + static_cast<long>(i));
          cg.insert(cg.begin() + static_cast<long>(i), sub.begin(), sub.end());
          split = true;
        }
      }
    }
  }
  std::vector<std::vector<int>> bv, bc;
  for (int m = 0; m < nvg; m++)
    for (size_t c = 0; c < cg.size(); c++)
      if (is_equitable_block(lp, vg[m], vc[m], cg[c].data(), static_cast<int>(cg[c].size()))) {
        debug_print("Found equitable block: var_group=%d, con_group=%d\n", m, static_cast<int>(c));
        bv.emplace_back(vg[m], vg[m] + vc[m]);
        bc.push_back(cg[c]);
      }
  for (int k = 0; k < nvg; k++) std::free(vg[k]);
  std::free(vg);
  std::free(vc);
  const int nb = static_cast<int>(bv.size());
  int **vm = static_cast<int **>(std::calloc(nb > 0 ? nb : 1, sizeof(int *)));
  int **cm = static_cast<int **>(std::calloc(nb > 0 ? nb : 1, sizeof(int *)));
  int *vcn = static_cast<int *>(std::calloc(nb > 0 ? nb : 1, sizeof(int)));
  int *ccn = static_cast<int *>(std::calloc(nb > 0 ? nb : 1, sizeof(int)));
  if (!vm || !cm || !vcn || !ccn) {
    std::free(vm), std::free(cm), std::free(vcn), std::free(ccn);
    return -1;
  }
  for (int b = 0; b < nb; b++) {
    vm[b] = static_cast<int *>(std::malloc(sizeof(int) * (bv[b].size() + 1)));
    cm[b] = static_cast<int *>(std::malloc(sizeof(int) * (bc[b].size() + 1)));
    if (vm[b] != nullptr) std::copy(bv[b].begin(), bv[b].end(), vm[b]);
    if (cm[b] != nullptr) std::copy(bc[b].begin(), bc[b].end(), cm[b]);
    vcn[b] = vm[b] != nullptr ? static_cast<int>(bv[b].size()) : 0;
    ccn[b] = cm[b] != nullptr ? static_cast<int>(bc[b].size()) : 0;
  }
  *var_members = vm, *var_counts = vcn, *nvar_blocks = nb;
  *con_members = cm, *con_counts = ccn, *ncon_blocks = nb;
  return 0;
}

int detect_equitable_partitions(const LPData *lp, int **var_map, int *nvar, int **con_map,
                                int *ncon) {
  int **vm = nullptr, **cm = nullptr, *vc = nullptr, *cc = nullptr, nvb = 0, ncb = 0;
  if (find_equitable_blocks(lp, &vm, &vc, &nvb, &cm, &cc, &ncb) != 0) {
    debug_print("Failed to find equitable blocks\n");
    return -1;
  }
  auto release_blocks = [&]() {
    for (int b = 0; b < nvb; b++) std::free(vm[b]);
    for (int b = 0; b < ncb; b++) std::free(cm[b]);
    std::free(vm), std::free(cm), std::free(vc), std::free(cc);
  };
  const int n = lp->num_vars, m = lp->num_cons;
  int *v = static_cast<int *>(std::malloc(sizeof(int) * (n > 0 ? n : 1)));
  int *c = static_cast<int *>(std::malloc(sizeof(int) * (m > 0 ? m : 1)));
  if (v == nullptr || c == nullptr) {
    debug_print("Failed to allocate memory for partition maps\n");
    std::free(v), std::free(c);
    *var_map = *con_map = nullptr;
    release_blocks();
    return -1;
  }
  for (int j = 0; j < n; j++) v[j] = j;
  for (int i = 0; i < m; i++) c[i] = i;
  for (int b = 0; b < nvb; b++) {
    for (int k = 0; k < vc[b]; k++) v[vm[b][k]] = vm[b][0];
    for (int k = 0; k < cc[b]; k++) c[cm[b][k]] = cm[b][0];
  }
  *nvar = renumber(v, n);
  *ncon = renumber(c, m);
  *var_map = v;
  *con_map = c;
  release_blocks();
  return 0;
}

double calculate_variable_sum_in_constraint_group(const LPData *lp, int var, const int *con_map,
                                                  int part) {
  double s = 0.0;
  for (int k = lp->A_col_starts[var]; k < lp->A_col_starts[var + 1]; k++)
    if (con_map[lp->A_row_indices[k]] == part) s += lp->A_coeffs[k];
  return s;
}

double calculate_constraint_sum_in_variable_group(const LPData *lp, int con, const int *var_map,
                                                  int part) {
  double s = 0.0;
  for (int j = 0; j < lp->num_vars; j++) {
    if (var_map[j] != part) continue;
    for (int k = lp->A_col_starts[j]; k < lp->A_col_starts[j + 1]; k++)
      if (lp->A_row_indices[k] == con) {
        s += lp->A_coeffs[k];
        break;
      }
  }
  return s;
}

int variables_have_equal_sums(const LPData *lp, int a, int b, const int *con_map, int ncon) {
  for (int p = 0; p < ncon; p++)
    if (std::fabs(calculate_variable_sum_in_constraint_group(lp, a, con_map, p) -
                  calculate_variable_sum_in_constraint_group(lp, b, con_map, p)) > kEq)
      return 0;
  return 1;
}

int constraints_have_equal_sums(const LPData *lp, int a, int b, const int *var_map, int nvar) {
  for (int p = 0; p < nvar; p++)
    if (std::fabs(calculate_constraint_sum_in_variable_group(lp, a, var_map, p) -
                  calculate_constraint_sum_in_variable_group(lp, b, var_map, p)) > kEq)
      return 0;
  return 1;
}

namespace {

int merge_sweep(int *map, int n, int *count, const std::function<bool(int, int)> &equal) {
  std::vector<int> ids(map, map + n);
  bool changed = false;
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++) {
      if (ids[i] == ids[j] || !equal(i, j)) continue;
      const int old = ids[j];
      for (int k = 0; k < n; k++)
        if (ids[k] == old) ids[k] = ids[i];
      changed = true;
    }
  if (!changed) return 0;
  *count = renumber(ids.data(), n);
  std::copy(ids.begin(), ids.end(), map);
  return 1;
}

}  // namespace

int refine_variable_partitions(const LPData *lp, int **var_map, int *nvar, const int *con_map,
                               int ncon) {
  return merge_sweep(*var_map, lp->num_vars, nvar, [&](int a, int b) {
    return variables_have_equal_sums(lp, a, b, con_map, ncon) != 0;
  });
}

int refine_constraint_partitions(const LPData *lp, int **con_map, int *ncon, const int *var_map,
                                 int nvar) {
  return merge_sweep(*con_map, lp->num_cons, ncon, [&](int a, int b) {
    return constraints_have_equal_sums(lp, a, b, var_map, nvar) != 0;
  });
}

// ---------------------------------------------------------------- verification

int has_equal_row_sums(const LPData *lp, const int *vars, int nv, const int *cons, int nc) {
  if (lp == nullptr || vars == nullptr || cons == nullptr) return 0;
  if (nv == 0 || nc < 2) return 1;
  std::vector<double> s(nc);
  for (int k = 0; k < nc; k++) s[k] = calculate_row_sum(lp, cons[k], vars, nv);
  for (int k = 1; k < nc; k++)
    if (std::fabs(s[k] - s[0]) > kEq) {
      debug_print_if(1, "Row sums not equal: %.10f vs %.10f (diff: %.10f)\n", s[0], s[k],
                     std::fabs(s[k] - s[0]));
      return 0;
    }
  return 1;
}

int has_equal_col_sums(const LPData *lp, const int *vars, int nv, const int *cons, int nc) {
  if (lp == nullptr || vars == nullptr || cons == nullptr) return 0;
  if (nv < 2 || nc == 0) return 1;
  std::vector<double> s(nv);
  for (int k = 0; k < nv; k++) s[k] = calculate_col_sum(lp, vars[k], cons, nc);
  for (int k = 1; k < nv; k++)
    if (std::fabs(s[k] - s[0]) > kEq) {
      debug_print_if(1, "Column sums not equal: %.10f vs %.10f (diff: %.10f)\n", s[0], s[k],
                     std::fabs(s[k] - s[0]));
      return 0;
    }
  return 1;
}

int is_block_equitable(const LPData *lp, const int *vars, int nv, const int *cons, int nc) {
  if (lp == nullptr || vars == nullptr || cons == nullptr) return 0;
  return has_equal_row_sums(lp, vars, nv, cons, nc) && has_equal_col_sums(lp, vars, nv, cons, nc)
             ? 1
             : 0;
}

int verify_partitions(const LPData *lp, const int *var_map, int nvar, const int *con_map, int ncon) {
  if (lp == nullptr || var_map == nullptr || con_map == nullptr) return 0;
  for (int i = 0; i < nvar; i++) {
    std::vector<int> v = members(var_map, lp->num_vars, i);
    if (v.empty()) continue;
    for (int j = 0; j < ncon; j++) {
      std::vector<int> c = members(con_map, lp->num_cons, j);
      if (c.empty()) continue;
      if (!is_block_equitable(lp, v.data(), static_cast<int>(v.size()), c.data(),
                              static_cast<int>(c.size())))
        return 0;
    }
  }
  return 1;
}

int is_partition_equitable(const LPData *lp, const int *var_map, const int *con_map) {
  if (lp == nullptr || var_map == nullptr || con_map == nullptr) return 0;
  const int nv = std::max(max_id(var_map, lp->num_vars), 0) + 1;
  const int nc = std::max(max_id(con_map, lp->num_cons), 0) + 1;
  return verify_partitions(lp, var_map, nv, con_map, nc);
}

// ---------------------------------------------------------------- aggregation

double get_coefficient_sum(const LPData *lp, int var, const int *con_map, int part) {
  return calculate_variable_sum_in_constraint_group(lp, var, con_map, part);
}

int count_vars_in_partition(const int *map, int length, int part) {
  int c = 0;
  for (int k = 0; k < length; k++) c += map[k] == part;
  return c;
}

namespace {

enum Variant { V0, V1, V2 };

int aggregate(const LPData *lp, const int *var_map, int nvar, const int *con_map, int ncon,
              LPData **out, Variant variant) {
  if (lp == nullptr || var_map == nullptr || con_map == nullptr || out == nullptr) return -1;
  if (variant == V2 && !is_partition_equitable(lp, var_map, con_map)) {
    debug_print("Partitions are not equitable\n");
    return -1;
  }
  LPData *a = static_cast<LPData *>(std::calloc(1, sizeof(LPData)));
  if (a == nullptr) return -1;
  a->num_vars = nvar, a->num_cons = ncon;
  a->obj_coeffs = static_cast<double *>(std::calloc(nvar > 0 ? nvar : 1, sizeof(double)));
  a->rhs = static_cast<double *>(std::calloc(ncon > 0 ? ncon : 1, sizeof(double)));
  a->con_types = static_cast<char *>(std::calloc(ncon > 0 ? ncon : 1, 1));
  a->lb = static_cast<double *>(std::calloc(nvar > 0 ? nvar : 1, sizeof(double)));
  a->ub = static_cast<double *>(std::calloc(nvar > 0 ? nvar : 1, sizeof(double)));
  if (!a->obj_coeffs || !a->rhs || !a->con_types || !a->lb || !a->ub) {
    free_lp_data(a);
    return -1;
  }
  a->obj_sense = lp->obj_sense;
  a->obj_const = lp->obj_const;
  const double big = variant == V0 ? 1.7976931348623157e308 : 1e30;
  for (int p = 0; p < nvar; p++) a->lb[p] = big, a->ub[p] = -big;
  for (int j = 0; j < lp->num_vars; j++) {
    const int p = var_map[j];
    a->obj_coeffs[p] += lp->obj_coeffs[j];
    if (lp->lb[j] < a->lb[p]) a->lb[p] = lp->lb[j];
    if (lp->ub[j] > a->ub[p]) a->ub[p] = lp->ub[j];
  }
  std::vector<char> have(ncon, 0);
  for (int i = 0; i < lp->num_cons; i++) {
    const int p = con_map[i];
    if (variant != V2 || !have[p]) {
      a->rhs[p] = lp->rhs[i];
      a->con_types[p] = lp->con_types[i];
      have[p] = 1;
    } else if (std::fabs(lp->rhs[i] - a->rhs[p]) > kEq || lp->con_types[i] != a->con_types[p]) {
      debug_print("Inconsistent RHS or type in constraint partition %d\n", p);
      free_lp_data(a);
      return -1;
    }
  }
  // Block sums by (variable part, constraint part).
  std::vector<std::vector<int>> vmem(nvar);
  for (int j = 0; j < lp->num_vars; j++) vmem[var_map[j]].push_back(j);
  std::vector<int> rows_in(ncon, 0);
  for (int i = 0; i < lp->num_cons; i++) rows_in[con_map[i]]++;
  std::vector<int> idx;
  std::vector<double> val;
  std::vector<int> starts(nvar + 1, 0);
  std::vector<double> dense(ncon > 0 ? ncon : 1);
  std::vector<char> touched(ncon > 0 ? ncon : 1);
  for (int l = 0; l < nvar; l++) {
    starts[l] = static_cast<int>(idx.size());
    std::fill(dense.begin(), dense.end(), 0.0);
    std::fill(touched.begin(), touched.end(), 0);
    for (int j : vmem[l])
      for (int k = lp->A_col_starts[j]; k < lp->A_col_starts[j + 1]; k++) {
        const int p = con_map[lp->A_row_indices[k]];
        dense[p] += lp->A_coeffs[k];
        touched[p] = 1;
      }
    for (int p = 0; p < ncon; p++) {
      if (!touched[p] || !(std::fabs(dense[p]) > kEq)) continue;
      idx.push_back(p);
      val.push_back(variant == V1 ? dense[p] / rows_in[p] : dense[p]);
    }
  }
  starts[nvar] = static_cast<int>(idx.size());
  const int nnz = starts[nvar];
  a->A_col_starts = static_cast<int *>(std::malloc(sizeof(int) * (nvar + 1)));
  a->A_row_indices = static_cast<int *>(std::malloc(sizeof(int) * (nnz > 0 ? nnz : 1)));
  a->A_coeffs = static_cast<double *>(std::malloc(sizeof(double) * (nnz > 0 ? nnz : 1)));
  if (!a->A_col_starts || !a->A_row_indices || !a->A_coeffs) {
    free_lp_data(a);
    return -1;
  }
  std::copy(starts.begin(), starts.end(), a->A_col_starts);
  std::copy(idx.begin(), idx.end(), a->A_row_indices);
  std::copy(val.begin(), val.end(), a->A_coeffs);
  a->nnz = nnz;
  *out = a;
  return 0;
}

}  // namespace

int create_aggregated_lp_v0(const LPData *lp, const int *var_map, int nvar, const int *con_map,
                            int ncon, LPData **out) {
  return aggregate(lp, var_map, nvar, con_map, ncon, out, V0);
}

int create_aggregated_lp(const LPData *lp, const int *var_map, int nvar, const int *con_map,
                         int ncon, LPData **out) {
  return aggregate(lp, var_map, nvar, con_map, ncon, out, V1);
}

int create_aggregated_lp2(const LPData *lp, const int *var_map, int nvar, const int *con_map,
                          int ncon, LPData **out) {
  return aggregate(lp, var_map, nvar, con_map, ncon, out, V2);
}

void map_solution_to_original_lp(const LPData *lp, const LPData *agg, const int *var_map,
                                 const double *t, double *values) {
  for (int i = 0; i < agg->num_vars; i++) {
    const int cnt = count_vars_in_partition(var_map, lp->num_vars, i);
    if (cnt == 0) continue;
    std::vector<int> mem = members(var_map, lp->num_vars, i);
    if (cnt == 1) {
      values[mem[0]] = t[i];
      continue;
    }
    double S = 0.0;
    std::vector<double> w(cnt);
    for (int k = 0; k < cnt; k++) S += (w[k] = std::fabs(lp->obj_coeffs[mem[k]]));
    if (S < kEq) {
      for (int j : mem) values[j] = t[i] / cnt;
      continue;
    }
    double left = t[i];
    for (int k = 0; k < cnt - 1; k++) {
      values[mem[k]] = w[k] / S * t[i];
      left -= values[mem[k]];
    }
    values[mem[cnt - 1]] = left;
  }
}

void map_solution_to_original_lp_v0(const LPData *lp, const LPData *agg, const int *var_map,
                                    const double *t, double *values) {
  map_solution_to_original_lp(lp, agg, var_map, t, values);
}
