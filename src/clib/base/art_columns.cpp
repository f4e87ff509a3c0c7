// Artificial penalty columns of a model.
#include "clib/base/art_columns.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/slacks.h"
#include "varno.h"

int VXaddArtColumns(VXmodel *model, int flags, double penalty) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->n_art != 0) return VXERR_DATA_TERM_EXIST;
  const double pen = penalty > 0 ? penalty : 1e8;
  const int m = model->n_cons, n = model->n_vars;
  std::vector<double> slack, cost;
  std::vector<int> beg, rows;
  std::vector<double> coef;
  try {
    // Slacks at the reference point: each variable at the bound nearest 0.
    std::vector<double> x0(n);
    for (int j = 0; j < n; j++) {
      const double lo = model->lower[j], up = model->upper[j];
      x0[j] = lo > 0 ? lo : std::min(up, 0.0);
    }
    slack.assign(m + 1, 0.0);
    int nerr = 0;
    VXcalSlacks(model, x0.data(), slack.data(), &nerr, 0, 0);
    const double c = std::fabs(pen) * (model->obj_sense == -1 ? -1.0 : 1.0);
    for (int i = 0; i < m; i++) {
      const char t = model->con_type[i];
      const double s = slack[i];
      double a = 0;
      if ((t == 'L' || t == 'E') && s < 0) a = -1.0;
      else if ((t == 'E' || t == 'G') && s > 0) a = 1.0;
      if (a == 0) continue;
      beg.push_back(static_cast<int>(rows.size()));
      rows.push_back(i);
      coef.push_back(a);
      cost.push_back(c);
    }
    beg.push_back(static_cast<int>(rows.size()));
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  const int nadd = static_cast<int>(cost.size());
  int rc = 0;
  if (nadd > 0)
    rc = VXaddVariables(model, nadd, nullptr, nullptr, beg.data(), nullptr, coef.data(),
                        rows.data(), cost.data(), nullptr, nullptr);
  if (rc != 0) return rc;
  model->n_art = nadd;
  if (flags & 2) VXwriteVARNOFile(model, "pmodel_artvars.vtx");
  VXlogmod(model, 1, "\nAdded %d artificial cols with penalty '%g'", nadd, pen);
  return 0;
}

int VXdelArtColumns(VXmodel *model, int flags) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int nart = model->n_art;
  if (nart <= 0) return VXERR_INFO_NOT_AVAILABLE;
  int rc = VXERR_OUT_OF_MEMORY;
  try {
    std::vector<int> idx(nart);
    for (int k = 0; k < nart; k++) idx[k] = model->n_vars - nart + k;
    rc = nart <= model->n_vars ? VXdeleteVariables(model, nart, idx.data())
                               : VXERR_INDEX_OUT_OF_RANGE;
  } catch (const std::bad_alloc &) {
  }
  model->n_art = 0;
  if (flags & 2) VXwriteVARNOFile(model, "pmodel_delart.vtx");
  if (rc == 0) VXlogmod(model, 1, "\nRemoved artificial %d cols", nart);
  return rc;
}
