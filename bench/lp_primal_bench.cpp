// Primal and dual simplex side by side: solves each MPS model cold with
// VXoptimize by the dual, the primal (devex and partial pricing) and the
// presolved primal path, and prints iterations, time and objective of each.
// Usage: bench_lp_primal_bench [file.mps ...]; without arguments the test
// LPs of tests/data/lp (run from the source tree or set VARNO_LP_DIR).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "varno.h"

namespace {

const char *kModels[] = {"afiro",    "adlittle", "e226",     "etamacro", "israel",
                         "scrs8",    "standata", "standmps", "sctest",   "refinery"};

struct Run {
  const char *label;
  int method;
  int pricing;  // VX_IPARAM_SPLEX_PPRICING
  bool prep;    // presolved path
};

const Run kRuns[] = {{"dual", VX_METHOD_DSIMPLEX, -1, false},
                     {"primal", VX_METHOD_PSIMPLEX, -1, false},
                     {"primal-part", VX_METHOD_PSIMPLEX, 0, false},
                     {"primal-prep", VX_METHOD_PSIMPLEX, -1, true}};

std::string base_name(const std::string &path) {
  size_t s = path.find_last_of('/');
  std::string b = s == std::string::npos ? path : path.substr(s + 1);
  size_t d = b.find('.');
  return d == std::string::npos ? b : b.substr(0, d);
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> files;
  for (int k = 1; k < argc; k++) files.push_back(argv[k]);
  if (files.empty()) {
    const char *dir = std::getenv("VARNO_LP_DIR");
    std::string d = dir != nullptr ? dir : "tests/data/lp";
    for (const char *m : kModels) files.push_back(d + "/" + m + ".mps");
  }
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  if (env == nullptr) return 1;
  std::printf("%-10s", "model");
  for (const Run &r : kRuns) std::printf(" | %-11s %6s %8s %16s", r.label, "iters", "time(s)", "objective");
  std::printf("\n");
  int failures = 0;
  for (const std::string &f : files) {
    std::printf("%-10s", base_name(f).c_str());
    for (const Run &r : kRuns) {
      pVXmodel md = VXcreateModel(env, &err);
      if (md == nullptr || VXreadMPSFile(md, f.c_str(), VX_MPS_FREE) != 0) {
        std::printf(" | %-11s %6s %8s %16s", "", "-", "-", "unreadable");
        failures++;
        VXdeleteModel(&md);
        continue;
      }
      VXsetModelIntParameter(md, VX_IPARAM_SPLEX_PPRICING, r.pricing);
      if (r.prep) {
        int lvl = 0;
        VXgetModelIntParameter(md, VX_IPARAM_LP_PRELEVEL, &lvl);
        VXsetModelIntParameter(md, VX_IPARAM_LP_PRELEVEL, lvl | 8192);
      }
      int status = 0, iters = 0;
      auto t0 = std::chrono::steady_clock::now();
      int rc = VXoptimize(md, r.method, &status);
      double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      VXgetInfo(md, VX_IINFO_SIM_ITER, &iters);
      double obj = 0.0;
      VXgetObjective(md, &obj);
      char res[32];
      if (rc != 0)
        std::snprintf(res, sizeof res, "error %d", rc);
      else if (status != VX_STATUS_BASIC_OPTIMAL && status != VX_STATUS_OPTIMAL)
        std::snprintf(res, sizeof res, "status %d", status);
      else
        std::snprintf(res, sizeof res, "%.10g", obj);
      std::printf(" | %-11s %6d %8.4f %16s", "", iters, secs, res);
      if (rc != 0) failures++;
      VXdeleteModel(&md);
    }
    std::printf("\n");
  }
  VXdeleteEnv(&env);
  return failures == 0 ? 0 : 1;
}
