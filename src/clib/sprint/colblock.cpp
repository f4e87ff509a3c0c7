// Driver of the column-block method and its binary solution file.
#include "clib/sprint/colblock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "clib/base/model.h"
#include "clib/base/stats.h"
#include "clib/sprint/colblock_read.h"
#include "clib/sprint/colblock_select.h"

namespace {

double cb_ceil(double x) { return std::fabs(x) < 4503599627370496.0 ? std::ceil(x) : x; }

bool all_artificials_zero(const SolInfo &s) {
  for (int j = 0; j < s.n_art && j < static_cast<int>(s.x.size()); j++)
    if (s.x[j] < -1e-13 || s.x[j] > 1e-13) return false;
  return true;
}

// Refreshes the solution information from the working LP.
int extract(pVXmodel m, const ColInfo &work, SolInfo *s, int n_art, int status) {
  int rows = 0, vars = 0;
  double obj = 0;
  int rc = VXgetInfo(m, VX_IINFO_NUM_CONS, &rows);
  if (rc == 0) rc = VXgetInfo(m, VX_IINFO_NUM_VARS, &vars);
  if (rc == 0) rc = VXgetInfo(m, VX_DINFO_POBJ, &obj);
  if (rc != 0) return rc;
  SolInfo t;
  try {
    t.x.resize(static_cast<size_t>(std::max(vars, 1)));
    t.y.resize(static_cast<size_t>(std::max(rows, 1)));
    t.names.resize(static_cast<size_t>(vars));
    t.colnum.resize(static_cast<size_t>(vars));
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  if ((rc = VXgetPrimalSolution(m, t.x.data())) != 0) return rc;
  if ((rc = VXgetDualSolution(m, t.y.data())) != 0) return rc;
  for (int j = 0; j < vars; j++) {
    if (m->var_names != nullptr && m->var_name_pos != nullptr)
      t.names[j] = m->var_names + m->var_name_pos[j];
    t.colnum[j] = j < n_art ? j : work.num[j - n_art];
  }
  t.rows = rows;
  t.n_art = n_art;
  t.n_vars = vars;
  t.obj = obj;
  t.status = status;
  t.passes = s->passes;
  t.seconds = s->seconds;
  *s = std::move(t);
  return 0;
}

struct run_t {
  pVXmodel m;
  int level;
  const char *path;
  cb_rowmap_t rowmap;
  std::string objname;
  int nrows = 0;
  int n_art = 0;
  int basket = 0, select = 0, bounds_follow = 0;
  int64_t ncols = 0;
  int64_t *errline;
  SolInfo info;
  ColInfo work;
  bool info_made = false;
  int cont = 1, p1over = 0;

  int solve(int method) {
    int status = 0;
    int rc = VXoptimize(m, method, &status);
    if (rc != 0) return rc;
    if (status != VX_STATUS_OPTIMAL && status != VX_STATUS_BASIC_OPTIMAL)
      return VXERR_SPRINT_COULD_NOT_SOLVE_SUBPROBLEM;
    return extract(m, work, &info, n_art, status);
  }
  int sub_method() {
    int sub = 0;
    VXgetModelIntParameter(m, VX_IPARAM_LP_SPRINT_SUB, &sub);
    return sub;
  }
  // Appends the working set with cost weight w.
  int append(double w) {
    const int n = work.count;
    if (n == 0) return 0;
    std::vector<int> beg(static_cast<size_t>(n) + 1, 0), rowidx;
    std::vector<double> vals, cost(static_cast<size_t>(n));
    std::vector<char *> names(static_cast<size_t>(n));
    std::string types(static_cast<size_t>(n), 'C');
    for (int k = 0; k < n; k++) {
      beg[k + 1] = beg[k] + static_cast<int>(work.vals[k].size());
      rowidx.insert(rowidx.end(), work.rows[k].begin(), work.rows[k].end());
      vals.insert(vals.end(), work.vals[k].begin(), work.vals[k].end());
      cost[k] = w * work.cost[k];
      names[k] = const_cast<char *>(work.name[k].c_str());
    }
    if (vals.empty()) {
      vals.push_back(0);
      rowidx.push_back(0);
    }
    return VXaddVariables(m, n, types.c_str(), names.data(), beg.data(), nullptr, vals.data(),
                          rowidx.data(), cost.data(), work.lower.data(), work.upper.data());
  }
  int remove_working() {
    const int n = work.count;
    if (n == 0) return 0;
    std::vector<int> idx(static_cast<size_t>(n));
    for (int k = 0; k < n; k++) idx[k] = n_art + k;
    return VXdeleteVariables(m, n, idx.data());
  }
  int set_costs(double w) {
    const int n = work.count;
    if (n == 0) return 0;
    std::vector<int> idx(static_cast<size_t>(n));
    std::vector<double> c(static_cast<size_t>(n));
    for (int k = 0; k < n; k++) {
      idx[k] = n_art + k;
      c[k] = w * work.cost[k];
    }
    return VXmodifyObjective(m, n, idx.data(), c.data());
  }
  int close_artificials() {
    if (n_art == 0) return 0;
    std::vector<int> idx(static_cast<size_t>(n_art));
    std::vector<double> zero(static_cast<size_t>(n_art), 0.0);
    for (int j = 0; j < n_art; j++) idx[j] = j;
    return VXmodifyUpperBounds(m, n_art, idx.data(), zero.data());
  }
  int select_pass(double w, bool *none) {
    ColInfo sel;
    cb_pass_t ps{path,        &rowmap,  &objname,      info.y.data(), work.num.data(),
                 work.count,  w,        basket,        select,        bounds_follow,
                 ncols,       errline};
    int rc = VXIgetListOfGoodColumns(ps, &sel);
    if (rc != 0) return rc;
    *none = sel.count == 0;
    if (*none) return 0;
    return VXImergeCols(&work, sel);
  }
  // Ends phase 1: artificials closed, true costs, re-solve.
  int finish_phase1(int sub) {
    p1over = 1;
    int rc = close_artificials();
    if (rc == 0) rc = set_costs(1.0);
    if (rc == 0) rc = solve(sub);
    return rc;
  }
  int phase1_pass(double w, bool last_weighted) {
    const int sub = sub_method();
    bool none = false;
    int rc = select_pass(w, &none);
    if (rc != 0) return rc;
    if (none) {
      cont = 0;
      return 0;
    }
    if ((rc = append(w)) != 0) return rc;
    if ((rc = solve(sub)) != 0) return rc;
    VXlogmod(m, level, "Phase I objective : %f (nartcols:%d)\n", info.obj, info.n_vars - info.n_art);
    if (all_artificials_zero(info)) {
      if ((rc = finish_phase1(sub)) != 0) return rc;
      VXlogmod(m, level, "Phase I over\n");
      VXlogmod(m, level, "Actual objective : %f (nartcols:%d)\n", info.obj,
               info.n_vars - info.n_art);
    } else if (last_weighted) {
      if ((rc = set_costs(0.0)) != 0 || (rc = solve(sub)) != 0) return rc;
      if (all_artificials_zero(info)) {
        if ((rc = finish_phase1(sub)) != 0) return rc;
        VXlogmod(m, level, "Phase I over\n\n\n");
        VXlogmod(m, level, "Actual objective : %f (nartcols:%d)\n", info.obj,
                 info.n_vars - info.n_art);
      } else {
        VXlogmod(m, level, "Phase I continued\n\n\n");
        VXlogmod(m, level, "Phase I objective (modified): %f (nartcols:%d)\n", info.obj,
                 info.n_vars - info.n_art);
      }
    }
    return remove_working();
  }
  int phase2_pass() {
    const int sub = sub_method();
    bool none = false;
    int rc = select_pass(1.0, &none);
    if (rc != 0) return rc;
    if (none) {
      VXlogmod(m, level, "Could not find any more promising columns\n\n");
      VXlogmod(m, level, "Final objective : %f (nartcols:%d)\n", info.obj,
               info.n_vars - info.n_art);
      cont = 0;
      return 0;
    }
    if ((rc = append(1.0)) != 0 || (rc = solve(sub)) != 0) return rc;
    VXlogmod(m, level, "Current objective : %f (nartcols:%d)\n", info.obj,
             info.n_vars - info.n_art);
    return remove_working();
  }
};

}  // namespace

void VXIparamDetermine(int64_t ncols, int64_t nnz, int rows, int *basket, int *select) {
  const int a = std::max(1, static_cast<int>(cb_ceil(static_cast<double>(nnz) / std::max(rows, 1))));
  const double r = static_cast<double>(ncols) / a;
  const int s = std::max(1, std::min(a, static_cast<int>(cb_ceil(75000.0 / std::max(r, 1e-300)))));
  if (r > 200) {
    *basket = static_cast<int>(cb_ceil(static_cast<double>(ncols) / 200));
    *select = static_cast<int>(cb_ceil(static_cast<double>(s) / a * *basket));
  } else {
    *basket = a;
    *select = s;
  }
}

int VXIwriteSolutionToSolFile(const char *path, int layout, int64_t ncols, const SolInfo &s) {
  FILE *f = std::fopen(path, "w+b");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  auto put = [&](const void *p, size_t size) { return std::fwrite(p, size, 1, f) == 1; };
  const int32_t lw = layout, st = s.status;
  bool ok = put(&lw, 4) && put(&st, 4);
  if (ok && s.status != VX_STATUS_INFEASIBLE) {
    const int32_t m = s.rows, nw = s.n_vars - s.n_art, passes = s.passes;
    const int64_t n = ncols;
    ok = put(&s.obj, 8) && put(&m, 4) && put(&n, 8) && put(&nw, 4) && put(&passes, 4) &&
         put(&s.seconds, 8);
    int k = s.n_art;
    for (int64_t j = 0; ok && j < ncols; j++) {
      double v = 0;
      if (k < s.n_vars && s.colnum[k] == j) v = s.x[k++];
      ok = put(&v, 8);
    }
    for (int i = 0; ok && i < s.rows; i++) ok = put(&s.y[i], 8);
  }
  const bool closed = std::fclose(f) == 0;
  return ok && closed ? 0 : VXERR_COULD_NOT_WRITE_TO_FILE;
}

int VXreadSolutionFileLP(const char *path, int, long long first, long long last, int *status,
                         double *obj, int *rows, long long *ncols, int *nworking, int *passes,
                         double *seconds, double *primal, double *dual) {
  if (path == nullptr || status == nullptr || obj == nullptr || rows == nullptr ||
      ncols == nullptr || nworking == nullptr || passes == nullptr || seconds == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  FILE *f = std::fopen(path, "rb");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  auto get = [&](void *p, size_t size) { return std::fread(p, size, 1, f) == 1; };
  int32_t lw = 0, st = 0, m = 0, nw = 0, ps = 0;
  int rc = 0;
  if (!get(&lw, 4)) rc = VXERR_COULD_NOT_READ_FROM_FILE;
  if (rc == 0 && lw == 0) {
    if (!get(&st, 4)) rc = VXERR_COULD_NOT_READ_FROM_FILE;
    else *status = st;
  }
  if (rc == 0 && *status == VX_STATUS_INFEASIBLE) {
    std::fclose(f);
    return 0;
  }
  int64_t n = 0;
  if (rc == 0 && !(get(obj, 8) && get(&m, 4) && get(&n, 8) && get(&nw, 4) && get(&ps, 4) &&
                   get(seconds, 8)))
    rc = VXERR_COULD_NOT_READ_FROM_FILE;
  // A file without a status word has a header of 40 bytes.
  const long long head = lw == 0 ? 44 : 40;
  if (rc == 0) {
    *rows = m;
    *ncols = n;
    *nworking = nw;
    *passes = ps;
    // The range must lie inside the file's columns, or dual values would be
    // read as primal ones.
    if (first < 0 || first > last || last >= n) rc = VXERR_INDEX_OUT_OF_RANGE;
    else if ((last - first + 1 > 0 && primal == nullptr) || (m > 0 && dual == nullptr))
      rc = VXERR_ILLEGAL_NULL_POINTER;
  }
  if (rc == 0) {
    const size_t cnt = static_cast<size_t>(last - first + 1);
    if (std::fseek(f, static_cast<long>(head + 8 * first), SEEK_SET) != 0 ||
        std::fread(primal, 8, cnt, f) != cnt)
      rc = VXERR_COULD_NOT_READ_FROM_FILE;
  }
  if (rc == 0 && m > 0) {
    if (std::fseek(f, static_cast<long>(head + 8 * n), SEEK_SET) != 0 ||
        std::fread(dual, 8, static_cast<size_t>(m), f) != static_cast<size_t>(m))
      rc = VXERR_COULD_NOT_READ_FROM_FILE;
  }
  std::fclose(f);
  return rc;
}

int VXsolveFileLP(pVXmodel m, const char *mps, const char *solpath, int basket, int select, int,
                  int *status_out, int *rows_out, long long *cols_out, long long *errline_out) {
  if (m == nullptr || mps == nullptr || solpath == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int64_t errline_local = -1;
  int64_t *errline = &errline_local;
  *errline = -1;
  const time_t t0 = std::time(nullptr);
  auto elapsed = [&]() { return static_cast<double>(std::time(nullptr) - t0); };
  const int ids[3] = {VX_IPARAM_LP_PRINTLEVEL, VX_IPARAM_MIP_PRINTLEVEL, VX_IPARAM_NLP_PRINTLEVEL};
  int saved[3] = {-99, -99, -99};
  for (int k = 0; k < 3; k++)
    if (VXgetModelIntParameter(m, ids[k], &saved[k]) != 0) saved[k] = -99;
  const int lp_level = std::max(saved[0], 2) - 2;
  VXsetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, lp_level);
  VXsetModelIntParameter(m, VX_IPARAM_MIP_PRINTLEVEL, 0);
  VXsetModelIntParameter(m, VX_IPARAM_NLP_PRINTLEVEL, 0);

  run_t run;
  run.m = m;
  run.level = VXI_max_printlevel(m) > 0 ? 1 : 0;
  run.path = mps;
  run.errline = errline;
  const int L = run.level;
  VXlogmod(m, L, "\n\nStarted sprint solver (%.2f secs).", 0.0);
  int method_status = VX_STATUS_LOADED;
  int passes = 0;
  cb_rows_t rows;
  std::vector<double> rhs;
  double objconst = 0, maxcost = 0;
  int64_t nnz = 0;
  int rc = VXIcheckForMandatoryTags(mps);
  DataBlock db;
  if (rc == 0) {
    db.file = std::fopen(mps, "r");
    if (db.file == nullptr) rc = VXERR_CANNOT_OPEN_FILE;
  }
  if (rc == 0) rc = VXIgetConstraintInfoFromMpsFile(&db, &rows, errline);
  if (rc == 0) {
    run.nrows = static_cast<int>(rows.names.size());
    run.rowmap.reserve(2 * rows.names.size());
    for (int i = 0; i < run.nrows; i++) run.rowmap.emplace(rows.names[i], i);
    VXlogmod(m, L, "\nSuccessfully read the constraint info (%.2f secs).", elapsed());
    run.objname = rows.objname;
    rc = VXIgetNoOfColumns(&db, run.objname, run.rowmap, &run.ncols, &nnz, &maxcost, errline);
    VXlogmod(m, L, "\nRows:%lld, Cols:%lld, Nonzeros:%lld (%.2f secs)",
             static_cast<long long>(run.nrows), static_cast<long long>(run.ncols),
             static_cast<long long>(nnz), elapsed());
    if (rc == 0 && run.ncols > 2147483647LL - 1) rc = VXERR_BAD_MPS_FILE;
  }
  if (rc == 0)
    rc = VXIgetRhsInfoFromMpsFile(&db, run.rowmap, run.nrows, run.objname, &rhs, &objconst,
                                  &run.bounds_follow, errline);
  if (db.file != nullptr) std::fclose(db.file);
  if (rc == 0) {
    VXlogmod(m, L, "\nSuccessfully read the RHS (%.2f secs).", elapsed());
    if (basket != 0) {
      run.basket = basket;
      run.select = select;
    } else {
      VXIparamDetermine(run.ncols, nnz, run.nrows, &run.basket, &run.select);
    }
    if (run.basket <= 0 || run.select < 0) rc = VXERR_PARAMETER_OUT_OF_RANGE;
    else
      VXlogmod(m, L, "\nSelected %d cols from a basket of %d columns (%.2f secs)..", run.select,
               run.basket, elapsed());
  }
  // Artificial problem.
  if (rc == 0) {
    const double big = maxcost > 0 ? 100 * maxcost : 1.0;
    std::vector<int> beg, idx;
    std::vector<double> val, cost, lo, up;
    beg.push_back(0);
    auto add = [&](int row, double v) {
      idx.push_back(row);
      val.push_back(v);
      beg.push_back(static_cast<int>(idx.size()));
      cost.push_back(big);
      lo.push_back(0);
      up.push_back(1e30);
    };
    for (int i = 0; i < run.nrows; i++) {
      const char t = rows.types[i];
      if (t == 'L') add(i, -1);
      else if (t == 'G') add(i, 1);
      else {
        add(i, 1);
        add(i, -1);
      }
    }
    run.n_art = static_cast<int>(cost.size());
    std::vector<std::string> names(static_cast<size_t>(run.n_art));
    std::vector<char *> np(static_cast<size_t>(run.n_art));
    for (int j = 0; j < run.n_art; j++) {
      names[j] = "W" + std::to_string(j);
      np[j] = names[j].data();
    }
    if (run.n_art == 0) {
      beg.push_back(0);
      idx.push_back(0);
      val.push_back(0);
    }
    rc = VXloadLPData(m, run.nrows, run.n_art, VX_MIN, objconst, cost.data(),
                      rhs.data(), rows.types.data(), static_cast<int>(idx.size()), beg.data(),
                      nullptr, val.data(), idx.data(), lo.data(), up.data());
    if (rc == 0)
      rc = VXloadNameData(m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, np.data(),
                          nullptr);
  }
  if (rc == 0) {
    VXlogmod(m, L, "%s", "\n\nSolving the initial problem (with artificial variables)");
    VXsetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, lp_level);
    int status = 0;
    rc = VXoptimize(m, VX_METHOD_PSIMPLEX, &status);
    if (rc == 0 && status != VX_STATUS_OPTIMAL && status != VX_STATUS_BASIC_OPTIMAL) {
      VXlogmod(m, L, "\n\nStarting Phase I\n");
      rc = VXERR_SPRINT_COULD_NOT_SOLVE_SUBPROBLEM;
    }
    if (rc == 0) {
      method_status = status;
      rc = extract(m, run.work, &run.info, run.n_art, status);
      run.info_made = rc == 0;
      VXlogmod(m, L, "\n\nStarting Phase I\n");
    }
  }
  bool infeasible = false;
  if (rc == 0) {
    for (int p = 1; p <= 3 && rc == 0 && run.cont && !run.p1over; p++) {
      VXlogmod(m, L, "%sPass #%d through the MPS file\n", "\n", ++passes);
      rc = run.phase1_pass(0.125, p == 3);
    }
    while (rc == 0 && run.cont && !run.p1over) {
      VXlogmod(m, L, "%sPass #%d through the mps file\n", "\n", ++passes);
      rc = run.phase1_pass(0.0, false);
    }
    // No column improves phase 1: feasible when the artificials are zero
    // already (a file feasible at zero), else infeasible.
    // The model holds the artificial columns only at this point.
    if (rc == 0 && !run.p1over && all_artificials_zero(run.info)) {
      run.cont = 1;
      run.p1over = 1;
      rc = run.close_artificials();
      if (rc == 0) rc = run.solve(run.sub_method());
    }
    if (rc == 0 && !run.cont && !run.p1over) {
      VXlogmod(m, L, "\nModel is infeasible.");
      method_status = VX_STATUS_INFEASIBLE;
      infeasible = true;
    }
  }
  if (rc == 0 && !infeasible) {
    VXlogmod(m, L, "%s", "\nStarting Phase II\n");
    run.cont = 1;
    while (rc == 0 && run.cont) {
      VXlogmod(m, L, "%sPass #%d through the MPS file\n", "\n", ++passes);
      rc = run.phase2_pass();
    }
    if (rc == 0 && (run.info.status == 1 || run.info.status == 2)) {
      run.info.seconds = elapsed();
      run.info.passes = passes;
      rc = VXIwriteSolutionToSolFile(solpath, 0, run.ncols, run.info);
    }
  }
  if (errline_out != nullptr) *errline_out = *errline;
  if (rc == 0) {
    if (status_out != nullptr) *status_out = method_status;
    if (rows_out != nullptr) *rows_out = run.nrows;
    if (cols_out != nullptr) *cols_out = run.ncols;
  } else {
    method_status = VX_STATUS_LOADED;
    if (status_out != nullptr) *status_out = VX_STATUS_LOADED;
    m->last_error = rc;
  }
  const double secs = elapsed();
  VXlogmod(m, L, "\nTotal elapsed time : %.2lf seconds\n", secs);
  int slot = 14, el = static_cast<int>(secs), st = method_status;
  if (run.info_made) {
    int it = passes;
    double pobj = run.info.obj, dobj = run.info.obj, inf = -1;
    VXloadSolutionInfo(m, &slot, &el, &it, nullptr, nullptr, &st, &st, &st, &pobj, &dobj, &inf,
                       &inf);
  } else {
    VXloadSolutionInfo(m, &slot, &el, nullptr, nullptr, nullptr, &st, &st, &st, nullptr, nullptr,
                       nullptr, nullptr);
  }
  if (rc != 0) {
    if (m->env != nullptr) {
      char text[VX_MAX_ERRMSG_LENGTH] = "";
      VXgetErrorMessage(m->env, rc, text);
      VXlogmod(m, L, "Errorcode = %d:  %s\n", rc, text);
    } else {
      VXlogmod(m, L, "Fatal Error\n");
    }
  }
  for (int k = 0; k < 3; k++)
    if (saved[k] != -99) VXsetModelIntParameter(m, ids[k], saved[k]);
  return rc;
}
