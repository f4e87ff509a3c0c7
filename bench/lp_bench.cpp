// Dual simplex benchmark: solves MPS models with VXoptimize and prints, per
// model, rows, columns, iterations, time and objective beside reference
// iteration counts of a well-tuned dual simplex (steepest edge, bound
// flipping, no presolve). Usage: bench_lp_bench [file.mps ...]; without
// arguments the netlib models of tests/data/lp (run from the source tree
// or pass the data folder in VARNO_LP_DIR).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "varno.h"

namespace {

struct Ref {
  const char *name;
  int iterations;
};

const Ref kRefs[] = {{"adlittle", 74}, {"e226", 328},     {"etamacro", 532}, {"israel", 146},
                     {"scrs8", 604},   {"standata", 72}, {"standmps", 218}};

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
    for (const Ref &r : kRefs) files.push_back(d + "/" + r.name + ".mps");
  }
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  if (env == nullptr) {
    std::fprintf(stderr, "VXcreateEnv failed: %d\n", err);
    return 1;
  }
  std::printf("%-12s %7s %7s %8s %8s %10s %20s %8s\n", "model", "rows", "cols", "iters",
              "ref.it", "time(s)", "objective", "status");
  int failures = 0;
  for (const std::string &f : files) {
    pVXmodel md = VXcreateModel(env, &err);
    if (md == nullptr) return 1;
    std::string name = base_name(f);
    if (VXreadMPSFile(md, f.c_str(), VX_MPS_FREE) != 0) {
      std::printf("%-12s cannot read %s\n", name.c_str(), f.c_str());
      failures++;
      VXdeleteModel(&md);
      continue;
    }
    int m = 0, n = 0, iters = 0, status = 0;
    VXgetInfo(md, VX_IINFO_NUM_CONS, &m);
    VXgetInfo(md, VX_IINFO_NUM_VARS, &n);
    auto t0 = std::chrono::steady_clock::now();
    int rc = VXoptimize(md, VX_METHOD_DSIMPLEX, &status);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    VXgetInfo(md, VX_IINFO_SIM_ITER, &iters);
    double obj = 0.0;
    VXgetObjective(md, &obj);
    int ref = -1;
    for (const Ref &r : kRefs)
      if (name == r.name) ref = r.iterations;
    char refs[16] = "-";
    if (ref >= 0) std::snprintf(refs, sizeof refs, "%d", ref);
    std::printf("%-12s %7d %7d %8d %8s %10.4f %20.10g %8d%s\n", name.c_str(), m, n, iters, refs,
                secs, obj, status, rc != 0 ? "  (error)" : "");
    if (rc != 0) failures++;
    VXdeleteModel(&md);
  }
  VXdeleteEnv(&env);
  return failures == 0 ? 0 : 1;
}
