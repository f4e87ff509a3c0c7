// LP folding toolkit, its edges: the public entry (not offered), wrapping a
// model's linear data, loading an LPData into a model, the example LP and
// the Bliss route (not available: no graph automorphism library).
#include "clib/base/lp_folding.h"

#include <cmath>
#include <cstdlib>

#include "clib/base/model.h"
#include "varno.h"

int VXgetFoldedLP(pVXmodel, int *, int *, pVXmodel *) { return VXERR_NOT_SUPPORTED; }

LPData *vxi_get_wrapped_LPData(pVXmodel m) {
  auto *lp = static_cast<LPData *>(std::calloc(1, sizeof(LPData)));
  if (lp == nullptr) return nullptr;
  lp->num_vars = m->n_vars;
  lp->num_cons = m->n_cons;
  lp->obj_coeffs = m->obj_coef;
  lp->rhs = m->rhs;
  lp->A_col_starts = m->a_beg;
  lp->A_row_indices = m->a_row;
  lp->A_coeffs = m->a_coef;
  lp->con_types = m->con_type;
  lp->lb = m->lower;
  lp->ub = m->upper;
  lp->obj_sense = m->obj_sense;
  lp->obj_const = m->obj_const;
  lp->nnz = m->nonz;
  lp->is_wrapped = 1;
  return lp;
}

pVXmodel vxi_model_from_LPData(pVXenv env, const LPData *lp, int *error) {
  int rc = 0;
  pVXmodel m = VXcreateModel(env, &rc);
  if (rc != 0) {
    if (m != nullptr) VXdeleteModel(&m);
    if (error != nullptr) *error = rc;
    return nullptr;
  }
  rc = VXloadLPData(m, lp->num_cons, lp->num_vars, lp->obj_sense, lp->obj_const, lp->obj_coeffs,
                    lp->rhs, lp->con_types, lp->nnz, lp->A_col_starts, nullptr, lp->A_coeffs,
                    lp->A_row_indices, lp->lb, lp->ub);
  if (rc != 0) {
    VXdeleteModel(&m);
    if (error != nullptr) *error = rc;
    return nullptr;
  }
  return m;
}

LPData *create_example_lp6b() {
  const double t = 1.0 / 3.0, tt = 2.0 / 3.0;
  static const double obj[13] = {2, 2, 2, 1.5, 1.5, 1.5, 1.5, 1, 1, 0.5, 0.5, 0.5, 0.5};
  const double a[7][13] = {
      {3, -1, 1, 0.25, 0.25, 0.25, 0.25, 0, 0, 3, -2, 0.5, 0.5},
      {-1, 1, 3, 0.25, 0.25, 0.25, 0.25, 0, 0, -2, 3, 0.5, 0.5},
      {1, 3, -1, 0.25, 0.25, 0.25, 0.25, 0, 0, 0.5, 0.5, 0.5, 0.5},
      {0, t, tt, 0, 1.5, 0, 1.5, 2, 0, 1, 0, -1, 0},
      {t, t, t, 1.5, 0, 1.5, 0, 2, 0, 0, 1, 0, -1},
      {t, t, t, 0, 1.5, 0, 1.5, 0, 2, -1, 0, 1, 0},
      {tt, t, 0, 1.5, 0, 1.5, 0, 0, 2, 0, -1, 0, 1}};
  LPData *lp = create_lp_data(13, 7);
  if (lp == nullptr) return nullptr;
  lp->obj_sense = 1;
  for (int j = 0; j < 13; j++) {
    lp->obj_coeffs[j] = obj[j];
    lp->lb[j] = 0.0;
    lp->ub[j] = 1e30;
  }
  for (int i = 0; i < 7; i++) {
    lp->rhs[i] = 1.0;
    lp->con_types[i] = 'E';
  }
  int nnz = 0;
  for (int i = 0; i < 7; i++)
    for (int j = 0; j < 13; j++)
      if (std::fabs(a[i][j]) > 1e-10) nnz++;
  lp->nnz = nnz;
  lp->A_col_starts = static_cast<int *>(std::malloc(sizeof(int) * 14));
  lp->A_row_indices = static_cast<int *>(std::malloc(sizeof(int) * nnz));
  lp->A_coeffs = static_cast<double *>(std::malloc(sizeof(double) * nnz));
  if (!lp->A_col_starts || !lp->A_row_indices || !lp->A_coeffs) {
    free_lp_data(lp);
    return nullptr;
  }
  int at = 0;
  lp->A_col_starts[0] = 0;
  for (int j = 0; j < 13; j++) {
    for (int i = 0; i < 7; i++)
      if (std::fabs(a[i][j]) > 1e-10) {
        lp->A_row_indices[at] = i;
        lp->A_coeffs[at] = a[i][j];
        at++;
      }
    lp->A_col_starts[j + 1] = at;
  }
  return lp;
}

void lp_folding_bliss_equitable(const LPData *, int **var_map, int *nvar, int **con_map,
                                int *ncon) {
  debug_print("Bliss is not available, skipping lp_folding_bliss_equitable.\n");
  if (var_map != nullptr) *var_map = nullptr;
  if (nvar != nullptr) *nvar = 0;
  if (con_map != nullptr) *con_map = nullptr;
  if (ncon != nullptr) *ncon = 0;
}

void *convert_lp_to_bliss_graph() { return nullptr; }

namespace {

// Part ids in order of first appearance of each orbit number.
int number_orbits(const int *orbits, int count, int *map) {
  int next = 0;
  for (int i = 0; i < count; i++) {
    int id = -1;
    for (int k = 0; k < i; k++)
      if (orbits[k] == orbits[i]) {
        id = map[k];
        break;
      }
    if (id < 0) id = next++;
    map[i] = id;
  }
  return next;
}

}  // namespace

void extract_partitions_from_automorphisms(const BlissResult *result, int num_vars, int num_cons,
                                           int **var_map, int *nvar, int **con_map, int *ncon) {
  if (result == nullptr || var_map == nullptr || nvar == nullptr || con_map == nullptr ||
      ncon == nullptr)
    return;
  int *vm = static_cast<int *>(std::malloc(sizeof(int) * (num_vars > 0 ? num_vars : 1)));
  if (vm == nullptr) {
    *var_map = nullptr;
    return;
  }
  int *cm = static_cast<int *>(std::malloc(sizeof(int) * (num_cons > 0 ? num_cons : 1)));
  if (cm == nullptr) {
    std::free(vm);
    *var_map = nullptr;
    *con_map = nullptr;
    return;
  }
  *nvar = number_orbits(result->orbits, num_vars, vm);
  *ncon = number_orbits(result->orbits + num_vars, num_cons, cm);
  *var_map = vm;
  *con_map = cm;
}
