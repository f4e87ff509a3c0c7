// Outside command-line solver: the model is written to a temporary MPS
// file, gurobi_cl is started on it (an argument vector, no shell), its
// console output is followed for progress and status, and the values of
// its solution file are loaded back into the model.
#include "clib/common/xsolver_cmdline.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/base/solve_summary.h"
#include "clib/base/timer.h"
#include "clib/common/byte_hash.h"
#include "clib/io/mps_line.h"
#include "clib/simplex/checkpoint.h"

extern char **environ;

namespace {

constexpr const char *kProgram = "gurobi_cl";
constexpr double kInf = 1e30;

std::atomic<unsigned> g_temp_serial{0};

int ipar(pVXmodel model, int id, int dflt = 0) {
  int v = dflt;
  return VXgetModelIntParameter(model, id, &v) == 0 ? v : dflt;
}
double dpar(pVXmodel model, int id) {
  double v = -1;
  return VXgetModelDouParameter(model, id, &v) == 0 ? v : -1;
}

// Whole-field numeric reads: text that is not a number gives 0.
double num(const char *s) { return s ? std::strtod(s, nullptr) : 0; }

// An incumbent field starting with "-" means "none yet".
double incumbent_of(const char *field, int sense) {
  return field[0] == '-' && field[1] == '\0' ? sense * kInf : num(field);
}

void chop_last(char *s, char c) {
  char *p = std::strrchr(s, c);
  if (p != nullptr) *p = '\0';
}

// Splits a line into blank-separated fields (at most max).
int fields(char *line, char **out, int max) {
  int n = 0;
  for (char *tok = std::strtok(line, " \t\r\n"); tok && n < max; tok = std::strtok(nullptr, " \t\r\n"))
    out[n++] = tok;
  return n;
}

// A running gurobi_cl with its output pipe.
struct Child {
  pid_t pid = -1;
  FILE *out = nullptr;
  int close() {
    if (out) std::fclose(out);
    out = nullptr;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
      pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid = -1;
    return -1;
  }
};

// Starts the program found on PATH with the given arguments, its standard
// output on a pipe. False when it cannot be started.
bool start(Child *child, const std::vector<std::string> &args) {
  int fd[2];
  if (pipe(fd) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fd[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&fa, fd[0]);
  posix_spawn_file_actions_addclose(&fa, fd[1]);
  std::vector<char *> argv;
  for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(fd[1]);
  if (rc != 0) {
    ::close(fd[0]);
    return false;
  }
  child->pid = pid;
  child->out = fdopen(fd[0], "r");
  if (child->out == nullptr) {
    ::close(fd[0]);
    child->close();
    return false;
  }
  return true;
}

void remove_temp(pVXmodel model, const char *path, int verbose, int *rc) {
  if (access(path, F_OK) != 0) return;
  if (std::remove(path) == 0) {
    VXlogmod(model, verbose, "Deleting file %s\n", path);
  } else {
    VXlogmod(model, verbose, "Error in deleting file %s\n", path);
    *rc = VXERR_INTERNAL_ERROR;
  }
}

int vxi_run_grb(pVXmodel model, int method, int mps_format) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int ncont = 0, nvars = 0;
  VXgetInfo(model, VX_IINFO_NUM_CONT, &ncont);
  VXgetInfo(model, VX_IINFO_NUM_VARS, &nvars);
  const bool mip = ncont < nvars;
  if (!mip && (method < 0 || method > 2)) return VXERR_NOT_SUPPORTED;

  char mps[1024], sol[1024];
  vxi_save_temp_file(model, nullptr, "grb", ".mps", mps);
  vxi_strcpy_newext(sol, mps, "sol");

  const int sense = ipar(model, VX_IPARAM_OBJSENSE, 1);
  const int threads = std::max(1, ipar(model, VX_IPARAM_NUM_THREADS, 1));
  const double feastol = dpar(model, VX_DPARAM_SOLVER_FEASTOL);
  const double opttol = dpar(model, VX_DPARAM_SOLVER_OPTTOL);
  const double tlim = dpar(model, mip ? VX_DPARAM_MIP_TIMLIM : VX_DPARAM_SOLVER_TIMLMT);
  const double itlim = dpar(model, mip ? VX_DPARAM_MIP_ITRLIM_SIM : VX_DPARAM_LP_ITRLMT);
  const int nodelim = mip ? ipar(model, VX_IPARAM_MIP_BRANCH_LIMIT, -1) : -1;
  const double relgap = mip ? dpar(model, VX_DPARAM_MIP_RELOPTTOL) : -1;
  const double absgap = mip ? dpar(model, VX_DPARAM_MIP_ABSOPTTOL) : -1;
  const double inttol = mip ? dpar(model, VX_DPARAM_MIP_INTTOL) : -1;
  const int print = ipar(model, mip ? VX_IPARAM_MIP_PRINTLEVEL : VX_IPARAM_LP_PRINTLEVEL);
  const int level = print > 0 ? 1 : 0;
  const int verbose = print > 10 ? 1 : 0;

  // Options: one argument each, and the same items as one text for the log.
  std::vector<std::string> args{kProgram};
  std::string text;
  auto option = [&](const char *fmt, auto value) {
    char item[512];
    std::snprintf(item, sizeof item, fmt, value);
    if (text.size() + std::strlen(item) + 1 > 1023) return;
    text += ' ';
    text += item;
    args.emplace_back(item);
  };
  if (const char *pf = std::getenv("VXGRB_PARAM_FILE")) option("InputFile=%s", pf);
  option("ResultFile=%s", static_cast<const char *>(sol));
  option("OptimalityTol=%12e", opttol);
  option("FeasibilityTol=%12e", feastol);
  if (tlim >= 0) option("TimeLimit=%d", static_cast<int>(tlim));
  if (itlim >= 0) option("IterationLimit=%d", static_cast<int>(itlim));
  option("Threads=%d", threads);
  if (mip) {
    if (nodelim >= 0) option("NodeLimit=%d", nodelim);
    if (relgap >= 0) option("MIPGap=%12e", relgap);
    if (absgap >= 0) option("MIPGapAbs=%12e", absgap);
    if (inttol >= 0) option("IntFeasTol=%12e", inttol);
  }
  args.emplace_back(mps);

  int rc = mip ? VXmipallocateSolution(model) : VXallocateSolution(model);
  if (rc != 0) {
    std::remove(mps);  // the name was reserved by creating the file
    return rc;
  }
  VXlogmod(model, verbose, "Options: %s", text.c_str());

  rc = VXwriteMPSFile(model, mps, mps_format);
  Child child;
  if (rc == 0 && !start(&child, args)) rc = VXERR_INTERNAL_ERROR;
  if (rc != 0) {
    remove_temp(model, mps, verbose, &rc);
    remove_temp(model, sol, verbose, &rc);
    return rc;
  }
  const lt_time_t t0 = lt_get_realtime();
  if (!mip) model->sol->t_start = t0;

  int mstat = 12, pstat = 12, dstat = 12;
  double incumbent = kInf, bound = kInf, pobj = 0, dobj = 0, pinf = 0, dinf = 0;
  double iters = 0, seconds = 0, nodes = 0;
  bool table = false, summary = false, node_table = false;
  char line[128];
  auto checkpoint = [&](int location) {
    const int t = timelapsed(model, t0, location, 0, tlim);
    if (t > 0) return VXERR_TIME_LIMIT;
    if (t < 0) {
      const int status = child.close();
      VXlogmod(model, verbose, "\n%s process returned %d\n", kProgram, status);
      VXlogmod(model, level, "User interrupt with CTRL-C (%d)\n", t);
      return VXERR_USER_INTERRUPT;
    }
    return 0;
  };
  while (rc == 0 && child.out != nullptr && std::fgets(line, sizeof line, child.out) != nullptr) {
    VXlogmod(model, level, "GRB: %s", line);
    if (std::strlen(line) <= 1) continue;
    char copy[128];
    std::memcpy(copy, line, sizeof line);
    char *f[10] = {};
    if (!mip) {
      sol_t *s = model->sol;
      if (const char *p = std::strstr(line, "Optimal objective")) {
        mstat = pstat = dstat = 2;
        char v[128] = "";
        std::sscanf(p, "Optimal objective %127s", v);
        s->pobj = s->dobj = pobj = dobj = num(v);
        table = false;
      } else if (std::strstr(line, "Infeasible model")) {
        mstat = pstat = 3, dstat = 4;
      } else if (std::strstr(line, "Unbounded model")) {
        mstat = pstat = 4, dstat = 3;
      } else if (const char *p = std::strstr(line, "Solved in")) {
        char a[64] = "", b[64] = "";
        std::sscanf(p, "Solved in %63s iterations and %63s seconds", a, b);
        iters = num(a), seconds = num(b);
      } else if (std::strstr(line, "Iteration    Objective       Primal Inf")) {
        table = true;
      } else if (table && fields(copy, f, 5) >= 4) {
        iters = num(f[0]);
        const double obj = num(f[1]);
        pobj = method == 1 ? obj : 0;
        dobj = method == 1 ? 0 : obj;
        pinf = num(f[2]), dinf = num(f[3]);
        s->sim_iter = iters, s->pobj = pobj, s->dobj = dobj, s->pinfeas = pinf, s->dinfeas = dinf;
        rc = checkpoint(method);
      }
      continue;
    }
    mipsol_t *ms = model->mipsol;
    auto store = [&](double active) {
      ms->active_nodes = static_cast<int>(active);
      ms->mip_obj = incumbent;
      ms->branch_count = static_cast<int>(nodes);
      ms->MIPstatus = mstat;
      ms->mip_bestbound = bound;
      ms->sim_iter = iters;
      rc = checkpoint(5);
    };
    if (std::strstr(line, "Optimal solution found")) {
      mstat = 1, summary = true, node_table = false;
      ms->active_nodes = 0;
    } else if (std::strstr(line, "Model is infeasible")) {
      mstat = 3, node_table = false;
    } else if (std::strstr(line, "Model is unbounded")) {
      mstat = 4, node_table = false;
    } else if (std::strstr(line, "Cutting planes")) {
      summary = true, node_table = false;
    } else if (!node_table && std::strstr(line, "Expl Unexpl")) {
      node_table = true;
    } else if (summary && std::strstr(line, "Explored")) {
      char a[64] = "", b[64] = "", c[64] = "";
      std::sscanf(std::strstr(line, "Explored"),
                  "Explored %63s nodes (%63s simplex iterations) in %63s seconds", a, b, c);
      nodes = num(a), iters = num(b), seconds = num(c);
      ms->sim_iter = iters;
      ms->branch_count = static_cast<int>(nodes);
    } else if (summary && std::strstr(line, "Best objective")) {
      for (char *p = copy; *p; ++p)
        if (*p == ',') *p = ' ';
      if (fields(copy, f, 9) >= 6) {
        incumbent = incumbent_of(f[2], sense);
        bound = num(f[5]);
      }
      store(mstat == 1 ? 0 : ms->active_nodes);
    } else if (node_table) {
      const bool marker = line[0] != ' ';
      const int got = fields(copy, f, 10);
      const int base = marker ? 1 : 0;
      if (got < base + 2) continue;
      const double expl = num(f[base]), unexpl = num(f[base + 1]);
      int at = 0;  // index of the incumbent field
      if (!marker)
        at = (got > 2 && (std::strcmp(f[2], "infeasible") == 0 || std::strcmp(f[2], "cutoff") == 0)) ? 4 : 5;
      else
        at = std::strcmp(f[0], "*") == 0 ? 4 : 3;
      if (got < at + 5) continue;
      incumbent = incumbent_of(f[at], sense);
      bound = num(f[at + 1]);
      chop_last(f[at + 2], '%');
      chop_last(f[at + 4], 's');
      nodes = expl + unexpl;
      iters = num(f[at + 3]) * expl;
      seconds = std::floor(num(f[at + 4]));
      if (std::fabs(incumbent) < kInf) mstat = 5;
      store(unexpl);
    }
  }
  if (child.out != nullptr) {
    const int status = child.close();
    VXlogmod(model, verbose, "\n%s process returned %d\n", kProgram, status);
  }

  const int optimal = mip ? 1 : 2;
  const int last = mip ? mstat : pstat;
  if (rc == 0 && (last == 5 || last == optimal)) {
    FILE *in = std::fopen(sol, "r");
    if (in == nullptr) {
      rc = VXERR_CANNOT_OPEN_FILE;
    } else {
      std::vector<double> x;
      char buf[1024];
      while (std::fgets(buf, sizeof buf, in) != nullptr) {
        VXlogmod(model, verbose, "GRBSOL: %s", buf);
        if (buf[0] == '#') continue;
        char name[512], val[512];
        if (std::sscanf(buf, "%511s %511s", name, val) == 2) x.push_back(num(val));
      }
      std::fclose(in);
      if (static_cast<int>(x.size()) != nvars) {
        rc = VXERR_INTERNAL_ERROR;
      } else if (mip) {
        int status = mstat, branch = static_cast<int>(nodes), active = model->mipsol->active_nodes;
        double simit = iters;
        VXloadMIPSolutionInfo(model, x.data(), &status, &incumbent, &bound, &simit, nullptr,
                              nullptr, nullptr, &branch, &active, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      } else {
        int st = pstat, ds = dstat, bs = 13, meth = method, el = static_cast<int>(seconds),
            sim = static_cast<int>(iters);
        VXloadPrimalSolution(model, &st, &pobj, x.data(), nullptr, &pinf);
        VXloadSolutionInfo(model, &meth, &el, &sim, nullptr, nullptr, &st, &ds, &bs, &pobj, &dobj,
                           &pinf, &dinf);
        model->sol->model_status = pstat;
        VXI_DispSolStatsLP(model);
      }
    }
  }
  remove_temp(model, mps, verbose, &rc);
  remove_temp(model, sol, verbose, &rc);
  return rc;
}

}  // namespace

int vxi_save_temp_file(pVXmodel, const char *folder, const char *prefix, const char *suffix,
                       char *out) {
  // The hashed text joins the time stamp with the process id and a serial
  // number, and the file is created exclusively, so two runs never share
  // a name.
  for (int tries = 0; tries < 1000; ++tries) {
    char stamp[128] = "";
    VXdateLocalTimeStamp(stamp);
    char key[256];
    const int n = std::snprintf(key, sizeof key, "%s:%ld:%u", stamp, static_cast<long>(getpid()),
                                g_temp_serial.fetch_add(1));
    const unsigned long h = vxi_hash64(key, static_cast<std::size_t>(n));
    std::snprintf(out, 1024, "%s/%s%lx%s", folder ? folder : ".", prefix, h, suffix);
    const int fd = open(out, O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd >= 0) {
      ::close(fd);
      return 0;
    }
    if (errno != EEXIST) return 0;
  }
  return 0;
}

int VXsolveExternally(pVXmodel model, int type, int method, int mps_format) {
  switch (type) {
    case 3: return vxi_run_grb(model, method, mps_format);
    case 6: return VXERR_NOT_SUPPORTED;
    default: return 0;
  }
}
