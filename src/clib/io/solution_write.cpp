// Solution files and the solution report.
#include "clib/io/solution_write.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "clib/base/timer.h"
#include "clib/io/text_model_data.h"

namespace {

bool stored_name(const VXmodel *m, int kind, int idx, std::string &out) {
  const char *buf = kind == 0 ? m->var_names : m->con_names;
  const int *pos = kind == 0 ? m->var_name_pos : m->con_name_pos;
  const int count = kind == 0 ? m->n_vars : m->n_cons;
  if (buf == nullptr || pos == nullptr || idx < 0 || idx >= count) return false;
  out = buf + pos[idx];
  return true;
}

int int_param(pVXmodel m, int id, int dflt) {
  int v = dflt;
  return VXgetModelIntParameter(m, id, &v) == 0 ? v : dflt;
}

// Text of a number: fixed with nine decimals, exponent form from 1e11 on.
std::string num(double v) {
  char buf[64];
  if (std::fabs(v) > 1 && std::log10(std::fabs(v)) >= 11)
    std::snprintf(buf, sizeof buf, "%22.14e", v);
  else
    std::snprintf(buf, sizeof buf, "%22.9f", v);
  return buf;
}

const char *status_word(int s) {
  if (s >= 0) return "VX_BASTYPE_BAS ";
  switch (s) {
    case -1: return "VX_BASTYPE_ATLO";
    case -2: return "VX_BASTYPE_ATUP";
    case -3: return "VX_BASTYPE_FNUL";
    case -4: return "VX_BASTYPE_SBAS";
    default: return "VX_BASTYPE_UNKN";
  }
}

// Row activities of x turned into slacks (G rows: activity - rhs).
int mip_slacks(pVXmodel m, const double *x, double *slack) {
  if (m->mipsol == nullptr || x == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  const int st = m->mipsol->MIPstatus;
  if (st == VX_STATUS_INFEASIBLE || st == VX_STATUS_UNBOUNDED || st == VX_STATUS_INFORUNB ||
      st >= VX_STATUS_UNLOADED)
    return VXERR_INFO_NOT_AVAILABLE;
  std::vector<double> act(static_cast<size_t>(m->n_cons), 0.0);
  for (int j = 0; j < m->n_vars; j++)
    for (int k = m->a_beg[j]; k < m->a_beg[j] + m->a_len[j]; k++)
      act[m->a_row[k]] += m->a_coef[k] * x[j];
  for (int i = 0; i < m->n_cons; i++)
    slack[i] = m->con_type[i] == 'G' ? act[i] - m->rhs[i] : m->rhs[i] - act[i];
  return 0;
}

struct report_t {
  FILE *f = nullptr;
  int w = 13;
  void line(const char *fmt, ...) __attribute__((format(printf, 2, 3))) {
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(f, fmt, ap);
    va_end(ap);
  }
  // "* " and the text left-aligned in W characters.
  void head(const char *text) { std::fprintf(f, "* %-*s", w, text); }
  // Two blanks and the name left-aligned in W characters.
  void data(const std::string &name) { std::fprintf(f, "  %-*s", w, name.c_str()); }
};

std::string var_label(pVXmodel m, int j) {
  std::string name;
  if (stored_name(m, 0, j, name)) return name;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%07d", vxi_vtype(m, j), j);
  return buf;
}

}  // namespace

int VX_save_sol_file(pVXmodel m, const char *path, const double *x, int kind, const double *lower,
                     const double *upper, double obj, double, int integer) {
  if (m == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int n = 0, nr = 0;
  int rc = VXgetDimensions(m, &n, &nr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr);
  if (rc != 0) return rc;
  if (lower == nullptr) {
    lower = m->lower;
    upper = m->upper;
  }
  FILE *f = std::fopen(path, "w");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  const char *cls = integer ? "MIP" : "LP";
  if (kind == 1) std::fprintf(f, "SOLUTION %s (OPTIMAL)\n", cls);
  else if (kind == 2) std::fprintf(f, "SOLUTION  %s (INFEASIBLE)\n", cls);
  else if (kind == 3) std::fprintf(f, "SOLUTION %s (UNBOUNDED)\n", cls);
  else std::fprintf(f, "SOLUTION %s \n", cls);
  if (m->title != nullptr && m->title[0]) std::fprintf(f, "PROBLEM NAME        %s\n", m->title);
  else std::fprintf(f, "PROBLEM NAME        \n");
  std::fprintf(f, "OBJECTIVE VALUE     %16.10e\n", obj);
  std::fprintf(f, "\n\nNUMBER  ......COLUMNS...... AT ...ACTIVITY...\n");
  double tol = 1e-7;
  VXgetModelDouParameter(m, VX_DPARAM_SOLVER_FEASTOL, &tol);
  std::string name;
  for (int j = 0; j < n; j++) {
    char type = 'C';
    VXgetLPVariableDataj(m, j, &type, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    const char *code = "EQ";
    if (type == 'C') {
      if (std::fabs(lower[j] - x[j]) <= tol) code = "LL";
      else if (std::fabs(upper[j] - x[j]) <= tol) code = "UL";
      else code = "BS";
    }
    if (!stored_name(m, 0, j, name)) name.clear();
    if (name.size() > 12) name.resize(12);
    std::fprintf(f, "%6u  %-20s%2s   %16.10e\n", static_cast<unsigned>(j + nr), name.c_str(), code,
                 x[j]);
  }
  return std::fclose(f) == 0 ? 0 : VXERR_CANNOT_OPEN_FILE;
}

namespace {

// Solution file from the continuous record.
int save_continuous(pVXmodel m, const char *path) {
  if (path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const sol_t *s = m->sol;
  if (s == nullptr || s->x == nullptr || s->model_status == VX_STATUS_UNLOADED ||
      s->model_status == VX_STATUS_LOADED)
    return VXERR_INFO_NOT_AVAILABLE;
  const int st = s->model_status;
  const int kind = st == 1 || st == 2 ? 1 : st == 3 ? 2 : st == 4 ? 3 : 0;
  return VX_save_sol_file(m, path, s->x, kind, nullptr, nullptr, s->pobj, 0, 0);
}

// Solution file from the integer record.
int save_integer(pVXmodel m, const char *path) {
  if (path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const mipsol_t *s = m->mipsol;
  if (s == nullptr || s->x == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  const int st = s->MIPstatus;
  int kind;
  if (st == 1 || st == 2) kind = 1;
  else if (st == 5) kind = 0;
  else return VXERR_INFO_NOT_AVAILABLE;
  return VX_save_sol_file(m, path, s->x, kind, nullptr, nullptr, s->mip_obj, 0, 0);
}

}  // namespace

int VXwriteSolution(pVXmodel m, const char *path) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int style = 0;
  if (VXgetModelIntParameter(m, VX_IPARAM_SOL_REPORT_STYLE, &style) != 0) style = 0;
  if (style <= 0 || style == 2) return VXwriteSolutionReport(m, path, m->mipsol != nullptr ? 1 : 0);
  if (style == 1) return m->mipsol != nullptr ? save_integer(m, path) : save_continuous(m, path);
  return VXERR_INTERNAL_ERROR;
}

int VXwriteSolutionOfType(pVXmodel m, const char *path, int type) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  switch (type) {
    case 0:
    case 1:
    case 2: return VXwriteSolutionReport(m, path, type);
    case 3: return save_continuous(m, path);
    case 4: return save_integer(m, path);
    default: return 0;
  }
}

int VXwriteSolutionReport(pVXmodel m, const char *path, int type) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int v = int_param(m, VX_IPARAM_NLP_PRINTLEVEL, 0) + int_param(m, VX_IPARAM_LP_PRINTLEVEL, 0) +
          int_param(m, VX_IPARAM_MIP_PRINTLEVEL, 0) - 3;
  if (v < 0) v = 0;
  const bool talk = v > 0 && m->logfunc != nullptr;
  if (talk) m->logfunc(m, const_cast<char *>("\nWriting model solution."), m->logfunc_data);
  if (((type == 0 || type == 2) && m->sol == nullptr) || (type == 1 && m->mipsol == nullptr))
    return VXERR_INFO_NOT_AVAILABLE;
  if (path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;

  report_t r;
  int rc = 0;
  int n = 0, nr = 0, nz = 0, qnz = 0, cnz = 0, nlnz = 0, nlobj = 0, nposd = 0, counts[3];
  rc = VXgetDimensions(m, &n, &nr, nullptr, &nz, &qnz, &cnz, &nlnz, &nlobj, nullptr, nullptr,
                       nullptr);
  if (rc == 0) rc = VXgetInfo(m, VX_IINFO_NUM_POSDS, &nposd);
  if (rc == 0) rc = VXgetInfo(m, VX_IINFO_NUM_CONT, &counts[0]);
  if (rc == 0) rc = VXgetInfo(m, VX_IINFO_NUM_BIN, &counts[1]);
  if (rc == 0) rc = VXgetInfo(m, VX_IINFO_NUM_INT, &counts[2]);
  std::vector<double> dj, slack, dual;
  std::vector<int> cstat, rstat;
  std::string cls;
  int mode = 0;
  char errtext[VX_MAX_ERRMSG_LENGTH];
  if (rc != 0) goto end;
  try {
    dj.assign(static_cast<size_t>(n) + 1, 0.0);
    slack.assign(static_cast<size_t>(nr) + 1, 0.0);
    dual.assign(static_cast<size_t>(nr) + 1, 0.0);
    cstat.assign(static_cast<size_t>(n) + 1, 0);
    rstat.assign(static_cast<size_t>(vxi_solution_rows(m)) + 1, 0);
  } catch (...) {
    rc = VXERR_OUT_OF_MEMORY;
    goto end;
  }
  if (type == 0 || type == 2) {
    cls = type == 0 ? "LP" : "LP_IPM";
    if (nlnz > 0 || nlobj > 0) cls = "NLP";
    if (qnz > 0) cls = "QC";
    if (nposd + cnz > 0) cls = "CONIC";
  } else {
    if (nz > 0) cls = "MILP";
    if (nlnz > 0 || nlobj > 0) cls = "MINLP";
    if (qnz > 0) cls = "MIQC";
    if (nposd + cnz > 0) cls = "MICONIC";
  }
  if (type == 2) mode = int_param(m, VX_IPARAM_SOLVER_IPMSOL, 0) == 0 ? 1 : 2;
  {
    std::string name;
    size_t longest = 8;
    for (int j = 0; j < n; j++)
      if (stored_name(m, 0, j, name)) longest = std::max(longest, name.size());
    for (int i = 0; i < nr; i++)
      if (stored_name(m, 1, i, name)) longest = std::max(longest, name.size());
    r.w = static_cast<int>(longest) + 5;
  }
  r.f = std::fopen(path, "w");
  if (r.f == nullptr) {
    rc = VXERR_CANNOT_OPEN_FILE;
    goto end;
  }
  {
    int date = 0;
    double now = 0;
    VXdateNow(&date, &now);
    char version[256] = "", build[1024] = "";
    VXgetVersionInfo(version, build);
    std::string b;
    for (const char *p = build; *p; p++) {
      b += *p;
      if (*p == '\n') b += "* ";
    }
    r.line("* -----------------------------------------------------------------");
    r.line("\n*                    SOLUTION REPORT                               ");
    r.line("\n*                    %08d:%.3f                                    ", date, now);
    r.line("\n* VARNO API Version %s built on %s\n*", version, b.c_str());
    r.line("\n* %s", "VARNO optimization library.");
    r.line("\n* %s", "Solution values as held by the model after its last solve.");
    r.line("\n* %s", "Values are printed in the model's own units.");
    r.line("\n* -----------------------------------------------------------------");
    r.line("\n* \n");
  }
  if (cls == "LP" || cls == "LP_IPM" || cls == "NLP" || cls == "QC" || cls == "CONIC") {
    const sol_t *s = m->sol;
    int st = mode == 1 ? s->ipm_status : s->model_status;
    if (m->gopsol != nullptr) VXgetInfo(m, VX_IINFO_GOP_STATUS, &st);
    if (m->title != nullptr && m->title[0]) r.line("* PROBLEM NAME     %s\n* \n", m->title);
    else r.line("* PROBLEM NAME\n* \n");
    double bar = 0, nlp = 0, sim = 0, obj = 0, tgop = 0;
    int elapsed = 0;
    if (m->gopsol == nullptr) {
      VXgetInfo(m, VX_DINFO_BAR_ITER, &bar);
      VXgetInfo(m, VX_DINFO_NLP_ITER, &nlp);
      VXgetInfo(m, VX_DINFO_SIM_ITER, &sim);
      VXgetInfo(m, VX_DINFO_POBJ, &obj);
      VXgetInfo(m, VX_IINFO_ELAPSED_TIME, &elapsed);
    } else {
      VXgetInfo(m, VX_DINFO_GOP_BAR_ITER, &bar);
      VXgetInfo(m, VX_DINFO_GOP_NLP_ITER, &nlp);
      VXgetInfo(m, VX_DINFO_GOP_SIM_ITER, &sim);
      VXgetInfo(m, VX_DINFO_GOP_OBJ, &obj);
      VXgetInfo(m, VX_DINFO_GOP_TOT_TIME, &tgop);
      elapsed = static_cast<int>(tgop);
    }
    const char *c = cls.c_str();
    if (st == 1 || st == 2 || st == 5 || st == 8) {
      if (st == 8) r.line("*   %s LOCAL OPTIMUM FOUND\n* \n", c);
      else if (st != 5) r.line("*   %s GLOBAL OPTIMUM FOUND\n* \n", c);
      r.line("*   ITERATIONS BY SIMPLEX METHOD = %11.0f\n", sim);
      r.line("*   ITERATIONS BY BARRIER METHOD = %11.0f\n", bar);
      r.line("*   ITERATIONS BY NLP METHOD     = %11.0f\n", nlp);
      r.line("*   TIME ELAPSED (s)             = %11d\n* \n", elapsed);
    } else if (st == 3 || st == 9) {
      r.line("*   %s SOLUTION INFEASIBLE\n* \n", c);
    } else if (st == 4) {
      r.line("*   %s SOLUTION UNBOUNDED\n* \n", c);
    } else {
      r.line("*   %s SOLUTION MAY BE NONOPTIMAL\n* \n", c);
    }
    r.line("*   OBJECTIVE FUNCTION VALUE\n* \n");
    r.line("*    1)      %s\n* \n", num(obj).c_str());
    rc = VXgetDimensions(m, &n, &nr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    if (rc != 0) goto end;
    bool have_duals =
        (mode == 1 ? VXgetSolution(m, 18, dj.data()) : VXgetReducedCosts(m, dj.data())) == 0;
    const bool basis =
        mode == 0 && cls == "LP" && VXgetBasis(m, cstat.data(), rstat.data()) == 0;
    if (basis) {
      r.head("VARIABLES");
      r.line(" %22s   %22s  %22s\n\n", "VALUE", "REDUCED COST", "BASIS STATUS");
    } else {
      r.head("VARIABLES");
      r.line(" %22s   %22s   \n\n", "VALUE", "REDUCED COST");
    }
    const double *x = mode == 1 ? s->ipm_x : s->x;
    for (int j = 0; j < n; j++) {
      r.data(var_label(m, j));
      char nonbuf[32];
      std::snprintf(nonbuf, sizeof nonbuf, "%22s", "NON");
      r.line(" %.22s   %.22s   %22s\n", num(x != nullptr ? x[j] : 0.0).c_str(),
             have_duals ? num(dj[j]).c_str() : nonbuf, basis ? status_word(cstat[j]) : "");
    }
    r.line("\n");
    r.head("CONSTRAINTS");
    if (basis) r.line("%22s   %22s   %22s\n\n", "SLACK OR SURPLUS", "DUAL PRICES", "BASIS STATUS");
    else r.line("%22s   %22s   \n\n", "SLACK OR SURPLUS", "DUAL PRICES");
    if (nr > 0) {
      rc = mode == 1 ? VXgetSolution(m, 17, slack.data()) : VXgetSlacks(m, slack.data());
      if (rc != 0) goto end;
      if (have_duals)
        have_duals =
            (mode == 1 ? VXgetSolution(m, 16, dual.data()) : VXgetDualSolution(m, dual.data())) ==
            0;
    }
    for (int i = 0; i < nr; i++) {
      std::string name;
      if (!stored_name(m, 1, i, name)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "R%07d", i);
        name = buf;
      }
      r.data(name);
      char nonbuf[32];
      std::snprintf(nonbuf, sizeof nonbuf, "%22s", "NON");
      r.line(" %.22s   %.22s   %22s\n", num(slack[i]).c_str(),
             have_duals ? num(dual[i]).c_str() : nonbuf, basis ? status_word(rstat[i]) : "");
    }
    int style = 0;
    rc = VXgetModelIntParameter(m, VX_IPARAM_SOL_REPORT_STYLE, &style);
    if (rc != 0) goto end;
    if (style == 2) {
      std::vector<double> dec(static_cast<size_t>(std::max(n, nr)) + 1),
          inc(static_cast<size_t>(std::max(n, nr)) + 1);
      double t0 = lt_tic_cputime();
      if (VXgetObjectiveRanges(m, dec.data(), inc.data()) == 0) {
        r.line("\n*\n* OBJECTIVE COEFFICIENT RANGES (%g secs)\n*\n", lt_tic_cputime() - t0);
        r.head("");
        r.line(" %22s   %22s   %22s\n", "CURRENT", "ALLOWABLE", "ALLOWABLE");
        r.head("VARIABLES");
        r.line(" %22s   %22s   %22s\n*\n", "COEFF.", "DECREASE", "INCREASE");
        for (int j = 0; j < n; j++) {
          r.head(var_label(m, j).c_str());
          r.line(" %22g   %22g   %22g\n", m->obj_coef[j], dec[j], inc[j]);
        }
      }
      t0 = lt_tic_cputime();
      int rr = VXgetConstraintRanges(m, dec.data(), inc.data());
      if (rr == 0) {
        r.line("\n*\n* RIGHTHAND SIDE RANGES (%g secs)\n*\n", lt_tic_cputime() - t0);
        r.head("");
        r.line(" %22s   %22s   %22s\n", "CURRENT", "ALLOWABLE", "ALLOWABLE");
        r.head("CONSTRAINTS");
        r.line(" %22s   %22s   %22s\n*\n", "RHS", "DECREASE", "INCREASE");
        for (int i = 0; i < nr; i++) {
          std::string name;
          if (!stored_name(m, 1, i, name)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "R%-7d", i + 2);
            name = buf;
          }
          r.head(name.c_str());
          r.line(" %22g   %22g   %22g\n", m->rhs[i], dec[i], inc[i]);
        }
      } else {
        rc = rr;
        goto end;
      }
    }
  } else if (cls == "MILP" || cls == "MINLP" || cls == "MIQC" || cls == "MICONIC") {
    if (m->status == VXI_MODEL_UNLOADED) {
      rc = VXERR_MODEL_NOT_LOADED;
      goto end;
    }
    const mipsol_t *s = m->mipsol;
    int st = s->MIPstatus;
    if (m->gopsol != nullptr) VXgetInfo(m, VX_IINFO_GOP_STATUS, &st);
    if (!((st >= 1 && st <= 5) || st == 8)) {
      rc = VXERR_INFO_NOT_AVAILABLE;
      goto end;
    }
    if (m->title != nullptr && m->title[0]) r.line("*  PROBLEM NAME     %s\n* \n", m->title);
    else r.line("*  PROBLEM NAME\n* \n");
    double obj = 0, sim = 0, bar = 0, nlp = 0, t = 0;
    int lps = 0, branches = 0, cuts[12] = {0};
    rc = VXgetCurrentMIPSolutionInfo(m, nullptr, &obj, nullptr, &sim, &bar, &nlp, &lps, &branches,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, &cuts[0],
                                     &cuts[1], &cuts[2], &cuts[3], &cuts[4], &cuts[5], &cuts[6],
                                     &cuts[7], &cuts[8], &cuts[9], &cuts[10], &cuts[11]);
    if (rc != 0) goto end;
    VXgetInfo(m, VX_DINFO_MIP_TOT_TIME, &t);
    if (m->gopsol != nullptr) {
      VXgetInfo(m, VX_DINFO_GOP_BAR_ITER, &bar);
      VXgetInfo(m, VX_DINFO_GOP_NLP_ITER, &nlp);
      VXgetInfo(m, VX_DINFO_GOP_SIM_ITER, &sim);
      VXgetInfo(m, VX_DINFO_GOP_OBJ, &obj);
      VXgetInfo(m, VX_DINFO_GOP_TOT_TIME, &t);
    }
    const char *c = cls.c_str();
    if (st == 1 || st == 2 || st == 8) {
      r.line(st == 8 ? "*   %s LOCAL OPTIMUM FOUND\n* \n" : "*   %s GLOBAL OPTIMUM FOUND\n* \n", c);
      static const char *const kCutText[12] = {
          "NUMBER OF CONTRA CUTS          ", "NUMBER OF OBJECTIVE CUTS       ",
          "NUMBER OF GUB CUTS             ", "NUMBER OF LIFTING CUTS         ",
          "NUMBER OF FLOW COVER CUTS      ", "NUMBER OF GOMORY CUTS          ",
          "NUMBER OF GCD CUTS             ", "NUMBER OF CLIQUE CUTS          ",
          "NUMBER OF DISAGGREGATION CUTS  ", "NUMBER OF PLANT LOCATION CUTS  ",
          "NUMBER OF LATTICE CUTS         ", "NUMBER OF COEFF. REDUCTION CUTS"};
      r.line("*   ITERATIONS BY SIMPLEX METHOD    = %11g\n", sim);
      r.line("*   ITERATIONS BY BARRIER METHOD    = %11g\n", bar);
      r.line("*   ITERATIONS BY NLP METHOD        = %11g\n", nlp);
      r.line("*   TOTAL BRANCHES CREATED          = %11d\n", branches);
      r.line("*   TOTAL NUMBER OF LPs SOLVED      = %11d\n", lps);
      int total = 0;
      for (int k = 0; k < 12; k++) {
        r.line("*   %s = %11d\n", kCutText[k], cuts[k]);
        total += cuts[k];
      }
      r.line("*   TOTAL NUMBER OF CUTS GENERATED  = %11d\n* \n", total);
      r.line("*   TIME ELAPSED (s)                = %11.0f\n* \n", t);
    } else if (st == 3) {
      r.line("*   %s SOLUTION INFEASIBLE\n* \n", c);
    } else if (st == 4) {
      r.line("*   %s SOLUTION UNBOUNDED\n* \n", c);
    } else {
      r.line("*   %s SOLUTION MAY BE NONOPTIMAL\n* \n", c);
    }
    r.line("*   OBJECTIVE FUNCTION VALUE\n* \n");
    r.line("*    1)      %s\n* \n", num(obj).c_str());
    r.head("VARIABLES");
    r.line("%22s   %22s\n\n", "VALUE", "REDUCED COST");
    int dual_rc = 0, want_duals = 0;
    rc = VXgetModelIntParameter(m, VX_IPARAM_MIP_DUAL_SOLUTION, &want_duals);
    if (rc != 0) goto end;
    if (want_duals == 1) {
      if (talk) m->logfunc(m, const_cast<char *>("\nRetrieving MIP dual solution."), m->logfunc_data);
      if (VXgetMIPDualSolution(m, dual.data()) != 0 || VXgetMIPReducedCosts(m, dj.data()) != 0) {
        std::fill(dual.begin(), dual.end(), 0.0);
        std::fill(dj.begin(), dj.end(), 0.0);
        r.line("\n*  Error %d in computing dual solution.\n", VXERR_INFO_NOT_AVAILABLE);
        r.line("*  Computation of dual solution is skipped.\n* \n");
        dual_rc = VXERR_INFO_NOT_AVAILABLE;
      }
    }
    for (int j = 0; j < n; j++) {
      r.data(var_label(m, j));
      r.line(" %.22s   %.22s\n", num(s->x != nullptr ? s->x[j] : 0.0).c_str(), num(dj[j]).c_str());
    }
    r.line("\n");
    r.head("CONSTRAINTS");
    r.line("%22s   %22s\n\n", "SLACK OR SURPLUS", "DUAL PRICES");
    if (mip_slacks(m, s->x, slack.data()) == 0) {
      for (int i = 0; i < nr; i++) {
        std::string name;
        char buf[32];
        if (!stored_name(m, 1, i, name)) {
          std::snprintf(buf, sizeof buf, "R%07d", i + 2);
          name = buf;
        } else if (name.empty()) {
          std::snprintf(buf, sizeof buf, "R%07d", i);
          name = buf;
        }
        r.data(name);
        r.line(" %.22s   %.22s\n", num(slack[i]).c_str(), num(dual[i]).c_str());
      }
    }
    rc = dual_rc;
  } else {
    r.line("\n*  UNKNOWN MODEL\n");
    rc = VXERR_INFO_NOT_AVAILABLE;
  }
end:
  if (r.f != nullptr) {
    if (rc == 0) {
      VXlogmod(m, v, "\nFinished writing model solution.");
    } else {
      errtext[0] = '\0';
      VXgetErrorMessage(m->env, rc, errtext);
      r.line("\n*  Error %d occurred while writing solution report.\n", rc);
      r.line("*  Error Message: %s.\n", errtext);
    }
    r.line("\n* END OF REPORT\n");
    std::fclose(r.f);
  }
  if (rc != 0 && talk) {
    errtext[0] = '\0';
    VXgetErrorMessage(m->env, rc, errtext);
    char msg[VX_MAX_ERRMSG_LENGTH + 64];
    std::snprintf(msg, sizeof msg, "\nError %d: %s\n", rc, errtext);
    m->logfunc(m, msg, m->logfunc_data);
  }
  return rc;
}
