// Wide LPs (1,000 rows, 1e5 to 1e6 columns) written as free MPS and solved
// three ways: the column-block method straight from the file, the file read
// into a model and optimized, and clp. Each solve runs in a child process so
// that its peak memory is its own. Usage: bench_colblock_bench [ncols ...]
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "varno.h"

namespace {

// Covering LP: min c x, A x >= b, x >= 0; five entries per column.
void generate(const std::string &path, int m, long n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> row(0, m - 1), coef(1, 9), cost(1, 20);
  FILE *f = std::fopen(path.c_str(), "w");
  std::fprintf(f, "NAME wide\nROWS\n N obj\n");
  for (int i = 0; i < m; i++) std::fprintf(f, " G r%d\n", i);
  std::fprintf(f, "COLUMNS\n");
  for (long j = 0; j < n; j++) {
    std::fprintf(f, " x%ld obj %d\n", j, cost(rng));
    int used[5];
    for (int k = 0; k < 5; k++) {
      int r;
      bool dup;
      do {
        r = row(rng);
        dup = false;
        for (int q = 0; q < k; q++) dup |= used[q] == r;
      } while (dup);
      used[k] = r;
      std::fprintf(f, " x%ld r%d %d\n", j, r, coef(rng));
    }
  }
  std::fprintf(f, "RHS\n");
  std::uniform_int_distribution<int> rhs(10, 100);
  for (int i = 0; i < m; i++) std::fprintf(f, " rhs r%d %d\n", i, rhs(rng));
  std::fprintf(f, "ENDATA\n");
  std::fclose(f);
}

struct Result {
  double seconds = 0;
  long peak_kb = 0;
  double obj = 0;
  int passes = 0;
  bool ok = false;
};

double now() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  return tv.tv_sec + tv.tv_usec * 1e-6;
}

// Runs body in a child; the child writes obj and passes into a pipe.
Result in_child(const std::function<bool(double *, int *)> &body) {
  int fd[2];
  if (pipe(fd) != 0) return {};
  std::fflush(stdout);
  const double t0 = now();
  pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    double obj = 0;
    int passes = 0;
    const bool ok = body(&obj, &passes);
    char buf[128];
    const int len = std::snprintf(buf, sizeof buf, "%d %.12g %d\n", ok ? 1 : 0, obj, passes);
    if (write(fd[1], buf, static_cast<size_t>(len)) < 0) _exit(2);
    _exit(0);
  }
  close(fd[1]);
  Result r;
  char buf[128] = "";
  const ssize_t got = read(fd[0], buf, sizeof buf - 1);
  close(fd[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  r.seconds = now() - t0;
  r.peak_kb = ru.ru_maxrss;
  int ok = 0;
  if (got > 0 && std::sscanf(buf, "%d %lf %d", &ok, &r.obj, &r.passes) == 3) r.ok = ok == 1;
  return r;
}

bool quiet_model(pVXenv *env, pVXmodel *m) {
  int err = 0;
  *env = VXcreateEnv(&err);
  if (*env == nullptr) return false;
  *m = VXcreateModel(*env, &err);
  return *m != nullptr;
}

Result colblock(const std::string &mps) {
  return in_child([&](double *obj, int *passes) {
    pVXenv env;
    pVXmodel m;
    if (!quiet_model(&env, &m)) return false;
    const std::string sol = mps + ".sol";
    int status = 0, rows = 0, nw = 0;
    long long cols = 0, errline = 0;
    // The method prints its basket progress on standard output.
    if (freopen("/dev/null", "w", stdout) == nullptr) return false;
    if (VXsolveFileLP(m, mps.c_str(), sol.c_str(), 0, 0, 0, &status, &rows, &cols, &errline) != 0)
      return false;
    double secs = 0;
    std::vector<double> x(1), y(static_cast<size_t>(rows));
    const int rc = VXreadSolutionFileLP(sol.c_str(), 0, 0, 0, &status, obj, &rows, &cols, &nw,
                                        passes, &secs, x.data(), y.data());
    std::remove(sol.c_str());
    return rc == 0;
  });
}

Result loaded(const std::string &mps) {
  return in_child([&](double *obj, int *passes) {
    pVXenv env;
    pVXmodel m;
    if (!quiet_model(&env, &m)) return false;
    if (VXreadMPSFile(m, mps.c_str(), VX_MPS_FREE) != 0) return false;
    int status = 0;
    if (VXoptimize(m, VX_METHOD_FREE, &status) != 0) return false;
    *passes = 1;
    return VXgetObjective(m, obj) == 0;
  });
}

Result clp(const std::string &mps) {
  return in_child([&](double *obj, int *passes) {
    const std::string cmd = "clp " + mps + " -dualsimplex 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    if (p == nullptr) return false;
    char line[1024];
    bool found = false;
    while (std::fgets(line, sizeof line, p) != nullptr) {
      const char *k = std::strstr(line, "Optimal objective");
      if (k != nullptr && std::sscanf(k, "Optimal objective %lf", obj) == 1) found = true;
    }
    *passes = 1;
    return pclose(p) == 0 && found;
  });
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<long> sizes = {100000, 300000, 1000000};
  if (argc > 1) {
    sizes.clear();
    for (int k = 1; k < argc; k++) sizes.push_back(std::atol(argv[k]));
  }
  const int m = 1000;
  std::printf("%-10s %-10s %10s %8s %12s %20s\n", "columns", "method", "seconds", "passes",
              "peak MB", "objective");
  for (long n : sizes) {
    char path[] = "/tmp/varno_colblock_XXXXXX";
    close(mkstemp(path));
    const std::string mps = std::string(path) + ".mps";
    std::remove(path);
    generate(mps, m, n, static_cast<unsigned>(n));
    const std::pair<const char *, Result> runs[] = {
        {"colblock", colblock(mps)}, {"loaded", loaded(mps)}, {"clp", clp(mps)}};
    for (const auto &r : runs) {
      if (!r.second.ok) {
        std::printf("%-10ld %-10s %10.2f %8s %12.1f %20s\n", n, r.first, r.second.seconds, "-",
                    r.second.peak_kb / 1024.0, "failed");
        continue;
      }
      std::printf("%-10ld %-10s %10.2f %8d %12.1f %20.8f\n", n, r.first, r.second.seconds,
                  r.second.passes, r.second.peak_kb / 1024.0, r.second.obj);
    }
    std::fflush(stdout);
    std::remove(mps.c_str());
  }
  return 0;
}
