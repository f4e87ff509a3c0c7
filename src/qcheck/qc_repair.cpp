// Repair of nonconvex quadratic rows: each indefinite row is shifted on its
// diagonal by just more than its extreme eigenvalue in the direction of the
// objective sense, then the model's convexity is checked.
#include <cstdio>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/stats.h"
#include "qcheck/qc_eigs.h"
#include "varno.h"

namespace {

std::string row_name(int row) {
  char buf[255];
  if (row == -1)
    std::snprintf(buf, sizeof buf, "the objective function");
  else
    std::snprintf(buf, sizeof buf, "constraint %d", row);
  return buf;
}

// Whether the type after a shift is what the objective sense asks for.
bool repaired(int sense, int type) {
  if (sense == 1) return type == 2;
  if (sense == -1) return type == 3;
  return true;
}

}  // namespace

int VXrepairQterms(pVXmodel model, int nrows, const int *rows) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nrows == 0 || (rows != nullptr && nrows < 0)) return VXERR_ERROR_IN_INPUT;
  int level = 0;
  VXI_get_base_printlevel(model, &level);
  int sense = 1;
  VXgetModelIntParameter(model, VX_IPARAM_OBJSENSE, &sense);
  std::vector<int> set;
  int count = 0, listed = 0;
  try {
    if (rows != nullptr) {
      set.assign(rows, rows + nrows);
      count = listed = nrows;
      VXlogmod(model, level, "\nChecking for Q terms in %d rows", nrows);
    } else {
      int m = 0;
      if (VXgetInfo(model, VX_IINFO_NUM_CONS, &m) != 0 || m < 0) m = 0;
      for (int r = -1; r < m; r++) set.push_back(r);
      count = m + 1;
      listed = m;
      VXlogmod(model, level, "\nChecking for Q terms in %d rows, %d obj", m, 1);
    }
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  std::vector<int> types((size_t)count, 0);
  int rc = VXcheckQterms(model, count, set.data(), types.data());
  VXlogmod(model, level, "\nDone..\n");
  if (rc != 0) return rc;
  const char *which = sense == 1 ? "SA" : "LA";
  int empty = 0;
  for (int k = 0; k < count; k++) {
    int row = set[k];
    const std::string name = row_name(row);
    if (types[k] == 0) {
      empty++;
      continue;
    }
    if (types[k] != 1) {
      VXlogmod(model, level, "\nDetected the Qmatrix in %s to be %s..", name.c_str(),
               vxi_qtype(types[k]));
      continue;
    }
    VXlogmod(model, level, "\nDetected the Qmatrix in %s to be %s..", name.c_str(),
             "indefinite");
    double lambda = 0.0;
    int err = VXgetQCEigs(model, row, which, &lambda, nullptr, 1, 0, 0.0, 0);
    if (err != 0) {
      VXlogmod(model, level, "\nFailed to compute shift, error: %d", err);
      continue;
    }
    const double shift = -lambda * 1.000001;
    VXlogmod(model, level, "\nShifting the diagonal in %s by %g (%s)", name.c_str(), shift, "x");
    err = VXaddQCShift(model, row, shift);
    if (err != 0) {
      char text[1024] = "";
      VXgetErrorMessage(model->env, err, text);
      VXlogmod(model, level, "\nFailed to shift diagonals of Qmatrix in %s", name.c_str());
      VXlogmod(model, level, "\nError %d: %s", err, text);
      continue;
    }
    VXlogmod(model, level, "\nApplied a diagonal shift of %g to Qmatrix in %s", shift,
             name.c_str());
    int new_type = 0;
    VXcheckQterms(model, 1, &row, &new_type);
    VXlogmod(model, level,
             repaired(sense, new_type)
                 ? "\nDiagonal shift succeeded in repairing the Qmatrix."
                 : "\nWARNING: Diagonal shift failed to repair the Qmatrix, skipping.");
    VXlogmod(model, level, "\nRepaired %s, it is %s..", name.c_str(), vxi_qtype(new_type));
  }
  if (empty > listed)
    VXlogmod(model, level, "\nThere are no Qmatrix in the model (total rows scanned: %d).", empty);
  else
    VXlogmod(model, level, "\nThere are no Qmatrix in other constraints (total rows scanned: %d).",
             empty);
  VXlogmod(model, level, "\n\nChecking convexity of model..");
  rc = VXcheckConvexity(model);
  VXlogmod(model, level, "\nDone..(%d)", rc);
  return rc;
}
