// Explicit dual of a linear program, built into an empty model: one dual
// row per primal column, one dual column per primal row, and bound columns
// for the finite non-zero column bounds that the dual row sign cannot take.
#include "clib/base/dual_model.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"

namespace {

const double kInf = 1e30;

bool is_inf_lo(double l) { return l <= -kInf; }
bool is_inf_up(double u) { return u >= kInf; }

// Bound case of a primal column: dual row type and which bound columns.
struct bound_case {
  char type;
  bool lower, upper;
};

bound_case classify(double l, double u) {
  const bool li = is_inf_lo(l), ui = is_inf_up(u);
  if (l == 0.0 && u == 0.0) return {'E', true, true};
  if (l == 0.0 && ui) return {'L', false, false};
  if (li && u == 0.0) return {'G', false, false};
  if (li && ui) return {'E', false, false};
  if (l == 0.0) return {'L', false, true};
  if (u == 0.0) return {'G', true, false};
  if (ui) return {'E', true, false};
  if (li) return {'E', false, true};
  return {'E', true, true};
}

std::string column_name(pVXmodel model, int j) {
  char buf[256] = {0};
  if (model->var_names != nullptr && VXgetVariableNamej(model, j, buf) == 0 && buf[0] != '\0')
    return std::string(buf).substr(0, 64);
  std::snprintf(buf, sizeof buf, "X%07d", j);
  return buf;
}

}  // namespace

int makeAt(int m, int n, int nnz, const int *colStart, const int *colLen, const int *rowIndex,
           const double *values, int *outStart, int *outIndex, double *outValue) {
  (void)nnz;
  int *cnt = static_cast<int *>(std::calloc(m > 0 ? m : 1, sizeof(int)));
  if (cnt == nullptr) return VXERR_OUT_OF_MEMORY;
  auto span = [&](int j, int &b, int &e) {
    b = colStart[j];
    e = colLen != nullptr ? b + colLen[j] : colStart[j + 1];
  };
  for (int j = 0; j < n; j++) {
    int b, e;
    span(j, b, e);
    for (int k = b; k < e; k++) cnt[rowIndex[k]]++;
  }
  outStart[0] = 0;
  for (int i = 0; i < m; i++) {
    outStart[i + 1] = outStart[i] + cnt[i];
    cnt[i] = 0;
  }
  for (int j = 0; j < n; j++) {
    int b, e;
    span(j, b, e);
    for (int k = b; k < e; k++) {
      const int i = rowIndex[k];
      const int at = outStart[i] + cnt[i]++;
      outIndex[at] = j;
      outValue[at] = values[k];
    }
  }
  std::free(cnt);
  return 0;
}

VX_API int VXgetDualModel(pVXmodel model, pVXmodel dual) {
  if (model == nullptr || dual == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->status == VXI_MODEL_UNLOADED || model->cb_loc < 0) return VXERR_INFO_NOT_AVAILABLE;
  int lvl = 0;
  VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &lvl);
  if (lvl > 0 && model->logfunc != nullptr)
    model->logfunc(model, const_cast<char *>("\nConstructing the explicit dual model..."),
                   model->logfunc_data);
  const int m = model->n_cons, n = model->n_vars;
  try {
    int nnz = 0;
    for (int j = 0; j < n; j++)
      nnz += model->a_len != nullptr ? model->a_len[j] : model->a_beg[j + 1] - model->a_beg[j];
    std::vector<int> start(m + 2 * n + 1, 0), index(nnz + 2 * n);
    std::vector<double> value(nnz + 2 * n), obj(m + 2 * n), lo(m + 2 * n), up(m + 2 * n);
    std::vector<double> rhs(model->obj_coef, model->obj_coef + n);
    std::string types(n, 'E');
    for (int i = 0; i < m; i++) obj[i] = model->rhs[i];
    int rc = makeAt(m, n, nnz, model->a_beg, model->a_len, model->a_row, model->a_coef,
                    start.data(), index.data(), value.data());
    if (rc != 0) return rc;
    const bool row_names = model->con_names != nullptr;
    const bool col_names = model->var_names != nullptr;
    std::vector<std::string> dual_col_names, dual_row_names;
    if (row_names) {
      for (int i = 0; i < m; i++) {
        char buf[256] = {0};
        VXgetConstraintNamei(model, i, buf);
        dual_col_names.emplace_back(std::string(buf).substr(0, 64));
      }
    }
    if (col_names)
      for (int j = 0; j < n; j++) dual_row_names.push_back(column_name(model, j));
    int ncol = m, nz = start[m];
    std::vector<bound_case> cases(n);
    std::vector<int> lcol(n, -1), ucol(n, -1);
    auto add_bound_col = [&](int j, double c, double l, double u, const char *prefix) {
      obj[ncol] = c;
      lo[ncol] = l;
      up[ncol] = u;
      index[nz] = j;
      value[nz] = 1.0;
      nz++;
      start[ncol + 1] = nz;
      if (row_names) dual_col_names.push_back(prefix + column_name(model, j));
      return ncol++;
    };
    for (int j = 0; j < n; j++) {
      const double l = model->lower[j], u = model->upper[j];
      cases[j] = classify(l, u);
      types[j] = cases[j].type;
      if (cases[j].lower) lcol[j] = add_bound_col(j, l, 0.0, kInf, "YL_");
      if (cases[j].upper) ucol[j] = add_bound_col(j, u, -kInf, 0.0, "YU_");
    }
    for (int i = 0; i < m; i++) {
      const char t = model->con_type[i];
      lo[i] = t == 'G' ? 0.0 : -kInf;
      up[i] = t == 'L' ? 0.0 : kInf;
    }
    const int sense = model->obj_sense == -1 ? -1 : 1;
    if (sense == -1) {
      for (char &t : types) t = t == 'L' ? 'G' : t == 'G' ? 'L' : t;
      for (int k = 0; k < ncol; k++) {
        const double a = lo[k];
        lo[k] = -up[k];
        up[k] = -a;
      }
    }
    // Callbacks and parameters of the primal.
    dual->logfunc = model->logfunc;
    dual->logfunc_data = model->logfunc_data;
    dual->log_relay = model->log_relay;
    dual->cb_progress = model->cb_progress;
    dual->cb_progress_data = model->cb_progress_data;
    dual->cb_mip = model->cb_mip;
    dual->cb_mip_data = model->cb_mip_data;
    VXcopyAllPam(model, dual);
    VXsetModelIntParameter(dual, VX_IPARAM_PROB_TO_SOLVE, 1);
    rc = VXloadLPData(dual, n, ncol, -sense, 0.0, obj.data(), rhs.data(), types.c_str(), nz,
                      start.data(), nullptr, value.data(), index.data(), lo.data(), up.data());
    if (rc != 0) return rc;
    if (row_names || col_names) {
      std::vector<char *> rn, cn;
      for (auto &s : dual_row_names) rn.push_back(const_cast<char *>(s.c_str()));
      for (auto &s : dual_col_names) cn.push_back(const_cast<char *>(s.c_str()));
      VXloadNameData(dual, model->title, nullptr, nullptr, nullptr, nullptr,
                     col_names ? rn.data() : nullptr, row_names ? cn.data() : nullptr, nullptr);
    }
    std::string ctypes(ncol, 'C');
    VXloadVarType(dual, ctypes.c_str());
    // Dual basis from a primal basis.
    const sol_t *ps = model->sol;
    const int bs = ps != nullptr ? ps->basic_status : 0;
    if (ps != nullptr && ps->cstatus != nullptr && ps->rstatus != nullptr &&
        ps->n_cols_cap >= n && ps->n_rows_cap >= m && (bs == 2 || bs == 3 || bs == 4 || bs == 5 ||
                                                    bs == 14)) {
      if (dual->sol == nullptr && VXallocateSolution(dual) != 0) return 0;
      sol_t *ds = dual->sol;
      double opttol = 1e-7;
      VXgetModelDouParameter(model, VX_DPARAM_SOLVER_OPTTOL, &opttol);
      for (int k = 0; k < ncol; k++) ds->cstatus[k] = -5;
      for (int j = 0; j < n; j++) ds->rstatus[j] = -5;
      for (int j = 0; j < n; j++) {
        const int s = ps->cstatus[j];
        int &row = ds->rstatus[j];
        int *lc = lcol[j] >= 0 ? &ds->cstatus[lcol[j]] : nullptr;
        int *uc = ucol[j] >= 0 ? &ds->cstatus[ucol[j]] : nullptr;
        const bound_case &bc = cases[j];
        const double l = model->lower[j], u = model->upper[j];
        if (s >= 0) {
          row = -1;
          if (lc) *lc = -1;
          if (uc) *uc = -2;
          continue;
        }
        if (l == 0.0 && u == 0.0) {
          if (s == -1 || s == -2 || s == -4) {
            row = -1;
            const bool lbasic = ps->dj[j] > -opttol / 10;
            *lc = lbasic ? 0 : -1;
            *uc = lbasic ? -2 : 0;
          }
        } else if (!bc.lower && !bc.upper) {
          if (bc.type == 'E') row = 0;
          else if (bc.type == 'L' && (s == -1 || s == -4)) row = 0;
          else if (bc.type == 'G' && s == -2) row = 0;
        } else if (s == -1) {
          if (bc.type == 'L') row = 0, *uc = -2;
          else if (bc.lower) row = -1, *lc = 0, (uc ? *uc = -2 : 0);
        } else if (s == -2) {
          if (bc.type == 'G') row = 0, *lc = -1;
          else if (bc.upper) row = -1, *uc = 0, (lc ? *lc = -1 : 0);
        }
      }
      for (int i = 0; i < m; i++) {
        const int r = ps->rstatus[i];
        const char t = model->con_type[i];
        int v = -5;
        if (t == 'G') v = r == -1 ? 0 : -1;
        else if (t == 'L') v = r == -1 ? 0 : -2;
        else if (t == 'E') v = r == -1 ? 0 : -3;
        ds->cstatus[i] = v;
      }
      ds->basic_status = VX_STATUS_LOADED;
      if (lvl > 0 && model->logfunc != nullptr)
        model->logfunc(model,
                       const_cast<char *>("\nComputed a dual basis from the primal basis...\n"),
                       model->logfunc_data);
    }
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}
