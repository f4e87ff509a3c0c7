// Integer, global and cut-family summary tables.
#include "clib/base/solve_tables.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "clib/base/model.h"
#include "varno.h"

namespace {

void put_line(VXmodel *m, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
void put_line(VXmodel *m, const char *fmt, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (m->logfunc != nullptr) m->logfunc(m, buf, m->logfunc_data);
}

// Queries an item, keeping the default and noting the failure.
struct query_t {
  pVXmodel m;
  bool failed = false;
  template <class T>
  T get(int id, T dflt) {
    T v = dflt;
    if (VXgetInfo(m, id, &v) != 0) {
      failed = true;
      return dflt;
    }
    return v;
  }
};

}  // namespace

int VXI_DispSolStatsMIP(pVXmodel m) {
  if (m == nullptr || m->logfunc == nullptr) return 0;
  put_line(m, "\n");
  query_t q{m};
  int status = 12;
  if (VXgetInfo(m, VX_IINFO_MIP_STATUS, &status) == 0) {
    const char *text;
    switch (status) {
      case 1:
      case 2: text = "\nOptimum found\n"; break;
      case 3:
      case 9: text = "\nProblem is infeasible\n"; break;
      case 4: text = "\nProblem is unbounded\n"; break;
      case 5: text = "\nFeasible solution found\n"; break;
      case 8: text = "\nLocal optimum found\n"; break;
      default:
        text = m->last_error == VXERR_NUMERIC_INSTABILITY ? "\nProblem is numerically unstable\n"
                                                          : " Problem is not solved to completion\n";
    }
    put_line(m, "%s", text);
  } else {
    q.failed = true;
  }
  double obj = 1e30, pfeas = 0, intpfeas = 0;
  if (status != 3 && status != 4 && status != 9) {
    obj = q.get<double>(VX_DINFO_MIP_OBJ, 1e30);
    pfeas = q.get<double>(VX_DINFO_MIP_PFEAS, 0);
    intpfeas = q.get<double>(VX_DINFO_MIP_INTPFEAS, 0);
  }
  const double bound = q.get<double>(VX_DINFO_MIP_BESTBOUND, -1e30);
  const int branches = q.get<int>(VX_IINFO_MIP_BRANCHCOUNT, 0);
  const int lps = q.get<int>(VX_IINFO_MIP_LPCOUNT, 0);
  const double total = q.get<double>(VX_DINFO_MIP_TOT_TIME, 0);
  const double tbest = q.get<double>(VX_DINFO_MIP_TIME_TO_BESTSOL, 0);
  const int sim = q.get<int>(VX_IINFO_MIP_SIM_ITER, 0);
  const int nlp = q.get<int>(VX_IINFO_MIP_NLP_ITER, 0);
  const int bar = q.get<int>(VX_IINFO_MIP_BAR_ITER, 0);
  const double absgap = q.get<double>(11369, 0);
  const double relgap = q.get<double>(11370, 0);
  static const struct {
    int id;
    const char *line;
  } kCuts[18] = {
      {VX_IINFO_MIP_GUB_COVER_CUTS, "    + GUB Covers             : %22d\n"},
      {VX_IINFO_MIP_FLOW_COVER_CUTS, "    + Flow Covers            : %22d\n"},
      {VX_IINFO_MIP_LIFT_CUTS, "    + Lifting                : %22d\n"},
      {VX_IINFO_MIP_PLAN_LOC_CUTS, "    + Plant Location         : %22d\n"},
      {VX_IINFO_MIP_DISAGG_CUTS, "    + Disaggregation         : %22d\n"},
      {VX_IINFO_MIP_KNAPSUR_COVER_CUTS, "    + Knapsack Covers        : %22d\n"},
      {VX_IINFO_MIP_LATTICE_CUTS, "    + Lattice                : %22d\n"},
      {VX_IINFO_MIP_GOMORY_CUTS, "    + Gomory                 : %22d\n"},
      {VX_IINFO_MIP_COEF_REDC_CUTS, "    + Coeff. Reduction       : %22d\n"},
      {VX_IINFO_MIP_GCD_CUTS, "    + GCD                    : %22d\n"},
      {VX_IINFO_MIP_OBJ_CUT, "    + Objective Bound        : %22d\n"},
      {VX_IINFO_MIP_BASIS_CUTS, "    + Basis                  : %22d\n"},
      {VX_IINFO_MIP_CARDGUB_CUTS, "    + Cardinality GUB        : %22d\n"},
      {VX_IINFO_MIP_CLIQUE_CUTS, "    + Clique                 : %22d\n"},
      {VX_IINFO_MIP_CONTRA_CUTS, "    + Contra                 : %22d\n"},
      {11371, "    + Soft Knapsack          : %22d\n"},
      {11372, "    + LP Rounding            : %22d\n"},
      {11373, "    + Perspective            : %22d\n"},
  };
  int cuts[18], applied = 0;
  for (int k = 0; k < 18; k++) {
    cuts[k] = q.get<int>(kCuts[k].id, 0);
    if (k < 17) applied += cuts[k];
  }
  const int total_cuts = q.get<int>(VX_IINFO_MIP_NUM_TOTAL_CUTS, 0);
  put_line(m, "\nStatus                       : %22d\n", status);
  put_line(m, "Objective Value              : %22.12g\n", obj);
  put_line(m, "Best Bound                   : %22.12g\n", bound);
  put_line(m, "Rel. MIP Gap                 : %22e\n", relgap);
  put_line(m, "Abs. MIP Gap                 : %22e\n", absgap);
  put_line(m, "\nPrimal Infeasibility         : %22e\n", pfeas);
  put_line(m, "Integer Infeasibility        : %22e\n", intpfeas);
  put_line(m, "\nTotal Branches               : %22d\n", branches);
  put_line(m, "Total LPs Solved             : %22d\n", lps);
  put_line(m, "Simplex Iterations           : %22d\n", sim);
  put_line(m, "Barrier Iterations           : %22d\n", bar);
  put_line(m, "Nonlinear Iterations         : %22d\n", nlp);
  put_line(m, "Cutting planes applied       : %22d (%d)\n", applied, total_cuts);
  for (int k = 0; k < 18; k++)
    if (cuts[k] != 0) put_line(m, kCuts[k].line, cuts[k]);
  if (tbest < 1e30)
    put_line(m, "Time to Best (sec.)          : %22g (%4.2f%%)\n", tbest,
             total > 0 ? 100 * tbest / total : 0.0);
  put_line(m, "Total Time (sec.)            : %22g\n", total);
  put_line(m, " \n\n");
  std::fflush(stdout);
  if (q.failed) put_line(m, "\nError in retrieving solution stats.\n");
  return 0;
}

int VXI_DispSolStatsGOP(pVXmodel m) {
  if (m == nullptr || m->logfunc == nullptr) return 0;
  put_line(m, "\n\n");
  query_t q{m};
  int status = 12;
  if (VXgetInfo(m, VX_IINFO_GOP_STATUS, &status) == 0) {
    const char *text;
    switch (status) {
      case 1:
      case 2: text = " Global optimum found\n"; break;
      case 3:
      case 9: text = " Problem is infeasible\n"; break;
      case 4: text = " Problem is unbounded\n"; break;
      case 5: text = " Feasible solution found\n"; break;
      case 8: text = " Local optimum found\n"; break;
      default:
        text = m->last_error == VXERR_NUMERIC_INSTABILITY ? "Problem is numerically instable\n"
                                                          : " Problem is not solved to completion\n";
    }
    put_line(m, "%s", text);
  } else {
    q.failed = true;
  }
  double obj = 1e30;
  if (status != 3 && status != 4 && status != 9) obj = q.get<double>(VX_DINFO_GOP_OBJ, 1e30);
  const double bound = q.get<double>(VX_DINFO_GOP_BESTBOUND, -1e30);
  const int boxes = q.get<int>(VX_IINFO_GOP_BOX, 0);
  const int bbiter = q.get<int>(VX_IINFO_GOP_BBITER, 0);
  const double total = q.get<double>(11630, 0);
  const int depth = q.get<int>(VX_IINFO_GOP_MAXDEPTH, 0);
  const int sim = q.get<int>(VX_IINFO_GOP_SIM_ITER, 0);
  const int nlp = q.get<int>(VX_IINFO_GOP_NLP_ITER, 0);
  const int bar = q.get<int>(VX_IINFO_GOP_BAR_ITER, 0);
  const double first = q.get<double>(VX_DINFO_GOP_FIRST_TIME, 0);
  const double best = q.get<double>(VX_DINFO_GOP_BEST_TIME, 0);
  const int warning = q.get<int>(11635, 0);
  const int ftotal = q.get<int>(21522, 0), fok = q.get<int>(21520, 0), fstb = q.get<int>(21521, 0);
  const double absgap = q.get<double>(11633, 0), relgap = q.get<double>(11634, 0);
  put_line(m, " Objective value              : %22.12g\n", obj);
  put_line(m, " Best Bound                   : %22.12g\n", bound);
  put_line(m, " Rel. GOP Gap                 : %22e\n", relgap);
  put_line(m, " Abs. GOP Gap                 : %22e\n", absgap);
  put_line(m, " Factors (ok,stb)             : %22u (%.2f,%.2f)\n", static_cast<unsigned>(ftotal),
           ftotal > 0 ? 100.0 * fok / ftotal : 0.0, ftotal > 0 ? 100.0 * fstb / ftotal : 0.0);
  put_line(m, " Simplex iterations           : %22d\n", sim);
  put_line(m, " Barrier iterations           : %22d\n", bar);
  put_line(m, " Nonlinear iterations         : %22d\n", nlp);
  put_line(m, " Box iterations               : %22d\n", bbiter);
  put_line(m, " Total number of boxes        : %22d\n", boxes);
  put_line(m, " Max. Depth                   : %22d\n", depth);
  put_line(m, " First solution time (sec.)   : %22d\n", static_cast<int>(first));
  put_line(m, " Best solution time (sec.)    : %22d\n", static_cast<int>(best));
  put_line(m, " Total time (sec.)            : %22d\n", static_cast<int>(total));
  if (warning != 0)
    put_line(m, "\n*** Global Solver Warning: possible missing optimal solution ***\n");
  put_line(m, " \n\n");
  if (q.failed) put_line(m, "\nError in retrieving solution stats.\n");
  return 0;
}

int VXI_DisplayEnabledCutTypes(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int top = 0, tree = 0, level = 0;
  VXgetModelIntParameter(m, VX_IPARAM_MIP_CUTLEVEL_TOP, &top);
  VXgetModelIntParameter(m, VX_IPARAM_MIP_CUTLEVEL_TREE, &tree);
  VXgetModelIntParameter(m, VX_IPARAM_MIP_PRINTLEVEL, &level);
  const int flag = level > 4 ? 1 : 0;
  static const struct {
    const char *name;
    int bit;
  } kFamilies[] = {{"VX_MIP_GUB_COVER_CUTS", 2},     {"VX_MIP_FLOW_COVER_CUTS", 4},
                   {"VX_MIP_LIFT_CUTS", 8},          {"VX_MIP_PLAN_LOC_CUTS", 16},
                   {"VX_MIP_DISAGG_CUTS", 32},       {"VX_MIP_KNAPSUR_COVER_CUTS", 64},
                   {"VX_MIP_LATTICE_CUTS", 128},     {"VX_MIP_GOMORY_CUTS", 256},
                   {"VX_MIP_COEF_REDC_CUTS", 512},   {"VX_MIP_GCD_CUTS", 1024},
                   {"VX_MIP_OBJ_CUT", 2048},         {"VX_MIP_BASIS_CUTS", 4096},
                   {"VX_MIP_CARDGUB_CUTS", 8192},    {"VX_MIP_DISJUN_CUTS", 16384},
                   {"VX_MIP_SOFT_KNAP_CUTS", 32768}, {"VX_MIP_LP_ROUND_CUTS", 65536}};
  VXlogmod(m, flag, "\n%-26s %8s %8s %8s", "CUT TYPE", "ROOT", "TREE", "BITMASK");
  for (const auto &f : kFamilies)
    VXlogmod(m, flag, "\n%-26s %8s %8s %8d", f.name, (top & f.bit) ? "Enabled" : "Disabled",
             (tree & f.bit) ? "Enabled" : "Disabled", f.bit);
  VXlogmod(m, flag, "\n%-26s %8d %8d %8s", "CURRENT SETTING", top, tree, "");
  VXlogmod(m, flag, "\n");
  return 0;
}

int VXI_WriteInternalModel(pVXmodel m, int ncons, int nvars, const double *c, const int *beg,
                           const int *len, const int *rows, const double *vals, const double *b,
                           const double *l, const double *u, const char *types,
                           double objconst) {
  if (m == nullptr || beg == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = 0;
  pVXmodel tmp = VXcreateModel(m->env, &rc);
  if (tmp == nullptr) return rc != 0 ? rc : VXERR_OUT_OF_MEMORY;
  rc = VXloadLPData(tmp, ncons, nvars, m->obj_sense, objconst, c, b, types, beg[nvars], beg, len,
                    vals, rows, l, u);
  if (rc != 0) {
    VXdeleteModel(&tmp);
    return rc;
  }
  std::string name = "noname.mps";
  if (m->title != nullptr && m->title[0] != '\0') {
    name = m->title;
    name = name.substr(0, name.find('.')) + "_p.mps";
    if (name.size() > 255) name.resize(255);
  }
  VXsetModelIntParameter(tmp, VX_IPARAM_MPS_OBJ_WRITESTYLE, 2);
  rc = VXwriteMPSFile(tmp, name.c_str(), 1);
  VXdeleteModel(&tmp);
  return rc;
}
