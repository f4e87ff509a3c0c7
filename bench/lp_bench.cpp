// Dual simplex benchmark: solves MPS models (plain or .gz) with the dual
// simplex, presolve off, one thread, each in its own child process, and
// prints per model rows, columns, nonzeros, iterations, time, peak resident
// size and the objective checked against the reference optimum.
// Usage: bench_lp_bench [file-or-folder ...] [--method dual|primal|free]
//                       [--csv] [--cutoff-above r]
// With --cutoff-above r each model with a reference optimum z is solved
// under the objective cutoff z + r max(1, |z|) (r > 0: the cutoff does not
// stop the solve, but is checked all along).
// A folder stands for every *.mps and *.mps.gz in it; without arguments the
// models of tests/data/lp (run from the source tree or set VARNO_LP_DIR).
// With --csv the lines are name,rows,cols,nnz,iters,time,peak_kb,obj,check.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "varno.h"

namespace {

// Reference results of the netlib models (optimum, or NAN when infeasible).
struct Ref {
  const char *name;
  double obj;
};

const Ref kRefs[] = {
    {"afiro", -464.75314286},  {"adlittle", 225494.96316},   {"avgas", -7.75},
    {"blending", -3200},       {"e226", -11.638929066},       {"etamacro", -755.7152333},
    {"israel", -896644.82186}, {"scrs8", 904.2969538},       {"sctest", 5.75},
    {"smalllp", 54},           {"standata", 1257.6995},       {"standgub", 1257.6995},
    {"standmps", 1406.0175},   {"box1", NAN},                 {"forest6", NAN},
    {"refinery", NAN},         {"woodinfe", NAN},             {"fit2p", 68464.293294},
    {"pilot", -557.48972929},  {"d2q06c", 122784.21081},     {"dfl001", 11266396.047},
    {"greenbeb", -4302260.2612}, {"degen3", -987.294},        {"bnl2", 1811.2365404},
    {"maros-r7", 1497185.1665}, {"stocfor2", -39024.408538}, {"nesm", 14076036.488},
    {"woodw", 1.3044763331}};

std::string base_name(const std::string &path) {
  size_t s = path.find_last_of('/');
  std::string b = s == std::string::npos ? path : path.substr(s + 1);
  size_t d = b.find('.');
  return d == std::string::npos ? b : b.substr(0, d);
}

bool is_model(const std::string &f) {
  auto ends = [&](const char *suf) {
    size_t k = std::strlen(suf);
    return f.size() >= k && f.compare(f.size() - k, k, suf) == 0;
  };
  return ends(".mps") || ends(".mps.gz");
}

void add_path(const std::string &p, std::vector<std::string> *files) {
  struct stat st;
  if (stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::vector<std::string> found;
    if (DIR *d = opendir(p.c_str())) {
      while (dirent *e = readdir(d))
        if (is_model(e->d_name)) found.push_back(p + "/" + e->d_name);
      closedir(d);
    }
    std::sort(found.begin(), found.end());
    files->insert(files->end(), found.begin(), found.end());
  } else {
    files->push_back(p);
  }
}

struct Result {
  int rows = 0, cols = 0, nnz = 0, iters = 0, status = 0, rc = 0, read_ok = 0;
  double secs = 0.0, obj = 0.0;
};

// Solves one model in this (child) process.
// Reference optimum of a model; false when there is none.
bool reference(const std::string &name, double *obj) {
  for (const Ref &ref : kRefs)
    if (name == ref.name && !std::isnan(ref.obj)) {
      *obj = ref.obj;
      return true;
    }
  return false;
}

// Relative distance of the cutoff above the reference optimum (NAN: none).
double g_cutoff_above = NAN;

Result solve(const std::string &f, const std::string &name, int method) {
  Result r;
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  if (env == nullptr) return r;
  pVXmodel md = VXcreateModel(env, &err);
  if (md != nullptr && VXreadMPSFile(md, f.c_str(), VX_MPS_FREE) == 0) {
    r.read_ok = 1;
    VXsetModelIntParameter(md, VX_IPARAM_LP_PRELEVEL, 0);
    VXsetModelIntParameter(md, VX_IPARAM_NUM_THREADS, 1);
    double z = 0.0;
    if (!std::isnan(g_cutoff_above) && reference(name, &z))
      VXsetModelDouParameter(md, VX_DPARAM_SOLVER_CUTOFFVAL,
                             z + g_cutoff_above * std::max(1.0, std::fabs(z)));
    VXgetInfo(md, VX_IINFO_NUM_CONS, &r.rows);
    VXgetInfo(md, VX_IINFO_NUM_VARS, &r.cols);
    VXgetInfo(md, VX_IINFO_NUM_NONZ, &r.nnz);
    auto t0 = std::chrono::steady_clock::now();
    r.rc = VXoptimize(md, method, &r.status);
    r.secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    VXgetInfo(md, VX_IINFO_SIM_ITER, &r.iters);
    VXgetObjective(md, &r.obj);
  }
  if (md != nullptr) VXdeleteModel(&md);
  VXdeleteEnv(&env);
  return r;
}

// Objective check: "ok" within a relative 1e-6 of the reference, "inf" for
// an infeasible model reported so, "BAD" otherwise, "-" without reference.
const char *check(const std::string &name, const Result &r) {
  for (const Ref &ref : kRefs) {
    if (name != ref.name) continue;
    if (std::isnan(ref.obj)) return r.status == VX_STATUS_INFEASIBLE ? "inf" : "BAD";
    if (r.status != VX_STATUS_OPTIMAL && r.status != VX_STATUS_BASIC_OPTIMAL) return "BAD";
    const double tol = 1e-6 * std::max(1.0, std::fabs(ref.obj));
    return std::fabs(r.obj - ref.obj) <= tol ? "ok" : "BAD";
  }
  return "-";
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> files;
  int method = VX_METHOD_DSIMPLEX;
  bool csv = false;
  for (int k = 1; k < argc; k++) {
    if (std::strcmp(argv[k], "--csv") == 0) {
      csv = true;
    } else if (std::strcmp(argv[k], "--cutoff-above") == 0 && k + 1 < argc) {
      g_cutoff_above = std::atof(argv[++k]);
    } else if (std::strcmp(argv[k], "--method") == 0 && k + 1 < argc) {
      const char *m = argv[++k];
      method = std::strcmp(m, "primal") == 0 ? VX_METHOD_PSIMPLEX
               : std::strcmp(m, "free") == 0 ? VX_METHOD_FREE
                                             : VX_METHOD_DSIMPLEX;
    } else {
      add_path(argv[k], &files);
    }
  }
  if (files.empty()) {
    const char *dir = std::getenv("VARNO_LP_DIR");
    add_path(dir != nullptr ? dir : "tests/data/lp", &files);
  }
  if (!csv)
    std::printf("%-10s %7s %7s %8s %8s %9s %9s %20s %5s\n", "model", "rows", "cols", "nonzeros",
                "iters", "time(s)", "peak(MB)", "objective", "check");
  std::fflush(stdout);
  int failures = 0;
  for (const std::string &f : files) {
    const std::string name = base_name(f);
    int fd[2];
    if (pipe(fd) != 0) return 1;
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      close(fd[0]);
      // The table is the parent's: messages the library prints on the
      // child's standard output would break its lines.
      const int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        std::fflush(stdout);
        dup2(devnull, STDOUT_FILENO);
        close(devnull);
      }
      Result r = solve(f, name, method);
      ssize_t w = write(fd[1], &r, sizeof r);
      _exit(w == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(fd[1]);
    Result r;
    ssize_t got = read(fd[0], &r, sizeof r);
    close(fd[0]);
    int wst = 0;
    struct rusage ru;
    std::memset(&ru, 0, sizeof ru);
    wait4(pid, &wst, 0, &ru);
    if (got != static_cast<ssize_t>(sizeof r) || r.read_ok == 0) {
      std::printf("%-10s cannot read or solve %s\n", name.c_str(), f.c_str());
      failures++;
      continue;
    }
    const char *ck = check(name, r);
    if (std::strcmp(ck, "BAD") == 0 || r.rc != 0) failures++;
    const long peak_kb = ru.ru_maxrss;
    if (csv)
      std::printf("%s,%d,%d,%d,%d,%.4f,%ld,%.10g,%s\n", name.c_str(), r.rows, r.cols, r.nnz,
                  r.iters, r.secs, peak_kb, r.obj, ck);
    else
      std::printf("%-10s %7d %7d %8d %8d %9.3f %9.1f %20.10g %5s%s\n", name.c_str(), r.rows, r.cols,
                  r.nnz, r.iters, r.secs, peak_kb / 1024.0, r.obj, ck,
                  r.rc != 0 ? "  (error)" : "");
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}
