// Loading a CBF problem into an empty model: the linear part column-wise,
// integer types, one auxiliary column per row of every quadratic constraint
// cone, and the second-order cones.
#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/io/cbf_read.h"
#include "clib/io/text_model_data.h"
#include "varno.h"

namespace {

bool quadratic(int code) { return code == CBF_CONE_QUAD || code == CBF_CONE_RQUAD; }

// Bounds of member k of a cone of the given code; 2015 for an unknown code.
int member_bounds(int code, int k, double *lo, double *up) {
  switch (code) {
    case CBF_CONE_FREE: *lo = -1e30, *up = 1e30; return 0;
    case CBF_CONE_POS: *lo = 0, *up = 1e30; return 0;
    case CBF_CONE_NEG: *lo = -1e30, *up = 0; return 0;
    case CBF_CONE_ZERO: *lo = 0, *up = 0; return 0;
    case CBF_CONE_QUAD: *lo = k == 0 ? 0 : -1e30, *up = 1e30; return 0;
    case CBF_CONE_RQUAD: *lo = k <= 1 ? 0 : -1e30, *up = 1e30; return 0;
    default: return VXERR_INTERNAL_ERROR;
  }
}

int DATA_loadNAME(pVXmodel m, const cbf_problem_t &) {
  return VXloadNameData(m, "NOTITLE", "NOOBJNAME", nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr);
}

int DATA_loadSense(const cbf_problem_t &r, std::vector<char> *types, std::vector<double> *rhs) {
  static const char kType[6] = {'N', 'G', 'L', 'E', 'E', 'E'};
  std::fill(rhs->begin(), rhs->end(), 0.0);
  int row = 0;
  for (int c = 0; c < r.ncon_cones; c++) {
    const int code = r.con_types[c];
    if (code < 0 || code > 5) return VXERR_BAD_MPS_FILE;
    for (int k = 0; k < r.con_dims[c]; k++) (*types)[row++] = kType[code];
  }
  return 0;
}

void DATA_loadRHS(const cbf_problem_t &r, std::vector<double> *rhs) {
  for (int e = 0; e < r.nb; e++) (*rhs)[r.b_con[e]] = -r.b_val[e];
}

int DATA_loadBOUNDS(const cbf_problem_t &r, std::vector<double> *lo, std::vector<double> *up) {
  int col = 0;
  for (int c = 0; c < r.nvar_cones; c++)
    for (int k = 0; k < r.var_dims[c]; k++, col++) {
      const int rc = member_bounds(r.var_types[c], k, &(*lo)[col], &(*up)[col]);
      if (rc != 0) return rc;
    }
  col = r.n;
  for (int c = 0; c < r.ncon_cones; c++) {
    if (!quadratic(r.con_types[c])) continue;
    for (int k = 0; k < r.con_dims[c]; k++, col++) {
      const int rc = member_bounds(r.con_types[c], k, &(*lo)[col], &(*up)[col]);
      if (rc != 0) return rc;
    }
  }
  return 0;
}

// Cones the bounds cannot describe: Q without members, QR below two.
bool cones_loadable(const cbf_problem_t &r) {
  auto bad = [](int code, int dim) {
    return (code == CBF_CONE_QUAD && dim < 1) || (code == CBF_CONE_RQUAD && dim < 2);
  };
  for (int c = 0; c < r.nvar_cones; c++)
    if (bad(r.var_types[c], r.var_dims[c])) return false;
  for (int c = 0; c < r.ncon_cones; c++)
    if (bad(r.con_types[c], r.con_dims[c])) return false;
  return true;
}

int DATA_getOBJSENSE(const cbf_problem_t &r) { return r.objsense == 1 ? VX_MAX : VX_MIN; }

int DATA_loadCOLUMNS(pVXmodel model, const cbf_problem_t &r) {
  const int m = r.m, n = r.n, nnz = r.na;
  int a = 0;
  for (int c = 0; c < r.ncon_cones; c++)
    if (quadratic(r.con_types[c])) a += r.con_dims[c];
  std::vector<int> order, oorder, beg, idx;
  std::vector<double> val, obj, lo, up, rhs;
  std::vector<char> types, vtypes;
  try {
    order.resize(static_cast<size_t>(nnz));
    oorder.resize(static_cast<size_t>(r.nobja));
    beg.assign(static_cast<size_t>(n) + 1, 0);
    idx.resize(static_cast<size_t>(std::max(nnz, 1)));
    val.resize(static_cast<size_t>(std::max(nnz, 1)));
    obj.assign(static_cast<size_t>(n + a) + 1, 0.0);
    lo.assign(static_cast<size_t>(n + a) + 1, -1e30);
    up.assign(static_cast<size_t>(n + a) + 1, 1e30);
    rhs.resize(static_cast<size_t>(m) + 1);
    types.resize(static_cast<size_t>(m) + 1);
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  for (int e = 0; e < nnz; e++) order[e] = e;
  for (int e = 0; e < r.nobja; e++) oorder[e] = e;
  if (CBF_bucketsort(std::max(m - 1, 0), nnz, r.a_con.data(), order.data()) != 0 ||
      CBF_bucketsort(std::max(n - 1, 0), nnz, r.a_var.data(), order.data()) != 0 ||
      CBF_bucketsort(std::max(n - 1, 0), r.nobja, r.obja_var.data(), oorder.data()) != 0)
    return VXERR_OUT_OF_MEMORY;
  // Objective coefficients: one per variable, the first entry in file order.
  int op = 0;
  auto cost_of = [&](int j) {
    double c = 0;
    bool taken = false;
    while (op < r.nobja && r.obja_var[oorder[op]] == j) {
      if (!taken) c = r.obja_val[oorder[op]];
      taken = true;
      op++;
    }
    return c;
  };
  int col = 0;
  for (int p = 0; p < nnz; p++) {
    const int e = order[p], j = r.a_var[e];
    while (col <= j) {
      beg[col] = p;
      obj[col] = cost_of(col);
      col++;
    }
    idx[p] = r.a_con[e];
    val[p] = r.a_val[e];
  }
  for (; col < n; col++) {
    beg[col] = nnz;
    obj[col] = cost_of(col);
  }
  beg[n] = nnz;
  int rc = DATA_loadSense(r, &types, &rhs);
  if (rc != 0) return rc;
  DATA_loadRHS(r, &rhs);
  if ((rc = DATA_loadBOUNDS(r, &lo, &up)) != 0) return rc;
  rc = VXloadLPData(model, m, n, DATA_getOBJSENSE(r), r.objb, obj.data(), rhs.data(),
                    types.data(), nnz, beg.data(), nullptr, val.data(), idx.data(), lo.data(),
                    up.data());
  if (rc != 0) return rc;
  if (r.nint > 0) {
    vtypes.assign(static_cast<size_t>(n) + 1, 'C');
    vtypes[n] = '\0';
    for (int e = 0; e < r.nint; e++) vtypes[r.int_idx[e]] = 'I';
    if ((rc = VXloadVarType(model, vtypes.data())) != 0) return rc;
  }
  if (a > 0) {
    std::vector<int> abeg(static_cast<size_t>(a) + 1), arow;
    std::vector<double> aval(static_cast<size_t>(a), -1.0);
    int row = 0;
    for (int c = 0; c < r.ncon_cones; c++) {
      for (int k = 0; k < r.con_dims[c]; k++, row++)
        if (quadratic(r.con_types[c])) arow.push_back(row);
    }
    for (int k = 0; k <= a; k++) abeg[k] = k;
    rc = VXaddVariables(model, a, nullptr, nullptr, abeg.data(), nullptr, aval.data(),
                        arow.data(), obj.data() + n, lo.data() + n, up.data() + n);
    if (rc != 0) return rc;
  }
  std::string ctypes;
  std::vector<int> cbeg{0}, cmem;
  int first = 0;
  for (int c = 0; c < r.nvar_cones; c++) {
    if (quadratic(r.var_types[c])) {
      ctypes += r.var_types[c] == CBF_CONE_QUAD ? 'Q' : 'R';
      for (int k = 0; k < r.var_dims[c]; k++) cmem.push_back(first + k);
      cbeg.push_back(static_cast<int>(cmem.size()));
    }
    first += r.var_dims[c];
  }
  int aux = n;
  for (int c = 0; c < r.ncon_cones; c++) {
    if (!quadratic(r.con_types[c])) continue;
    ctypes += r.con_types[c] == CBF_CONE_QUAD ? 'Q' : 'R';
    for (int k = 0; k < r.con_dims[c]; k++) cmem.push_back(aux++);
    cbeg.push_back(static_cast<int>(cmem.size()));
  }
  if (!ctypes.empty())
    rc = VXloadConeData(model, static_cast<int>(ctypes.size()), ctypes.c_str(), nullptr,
                        cbeg.data(), cmem.data());
  return rc;
}

}  // namespace

int VXreadCBFFile(pVXmodel model, const char *path) {
  if (model == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->n_cons > 0 || model->n_vars > 0) return VXERR_MODEL_ALREADY_LOADED;
  vxi_record_path(model, path);
  cbf_problem_t rec;
  const int rr = cbf_read(path, &rec, nullptr);
  if (rr == 2) return VXERR_CANNOT_OPEN_FILE;
  if (rr != 0) return VXERR_BAD_MPS_FILE;
  if (rec.npsdcon > 0 || rec.npsdvar > 0) {
    VXlogmod(model, 1, "\nError: CBF/SDP not supported.\n");
    return VXERR_NOT_SUPPORTED;
  }
  if (!cones_loadable(rec)) return VXERR_COL_NONZCOUNT;
  int rc = DATA_loadNAME(model, rec);
  if (rc == 0) rc = DATA_loadCOLUMNS(model, rec);
  return rc;
}
