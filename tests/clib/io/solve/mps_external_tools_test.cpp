// MPS files this library writes are read by outside solvers (glpsol of
// glpk-utils, clp of coinor-clp) and give the reference optimum of each
// model. Tests are skipped when a tool is not installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "clib/io/mps_read.h"
#include "clib/io/mps_write.h"

namespace {

struct RefCase {
  const char *file;
  double optimum;
  bool mip;
};

const RefCase kCases[] = {
    {"lp/afiro.mps", -464.75314286, false},  {"lp/adlittle.mps", 225494.96316, false},
    {"lp/avgas.mps", -7.75, false},          {"lp/blending.mps", -3200, false},
    {"lp/e226.mps", -11.638929066, false},   {"lp/etamacro.mps", -755.7152333, false},
    {"lp/israel.mps", -896644.82186, false}, {"lp/scrs8.mps", 904.2969538, false},
    {"lp/sctest.mps", 5.75, false},          {"lp/smalllp.mps", 54, false},
    {"lp/standata.mps", 1257.6995, false},   {"lp/standgub.mps", 1257.6995, false},
    {"lp/standmps.mps", 1406.0175, false},   {"mip/flugpl.mps", 1201500, true},
    {"mip/egout.mps", 568.1007, true},       {"mip/small_mip.mps", 3.23684210526, true},
    {"qp/qjh.mps", -5.25, false},
};

bool have(const char *tool) {
  std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string run(const std::string &cmd) {
  std::string out;
  FILE *p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// Writes the model read from a reference file to a temporary MPS file.
std::string write_copy(const RefCase &c, int format, vxi_model_desc_t &d) {
  std::string text = slurp(std::string(VARNO_TEST_DATA) + "/" + c.file);
  mps_read_error_t e;
  EXPECT_EQ(vxi_mps_read_text(text.data(), (long)text.size(), 0, 0, 0, d, e), 0) << c.file;
  char name[] = "/tmp/varno_mps_XXXXXX";
  int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  FILE *f = fdopen(fd, "w");
  EXPECT_EQ(vxi_mps_write_desc(f, d, format, VXI_MPS_USE_MAX_FLIP), 0);
  std::fclose(f);
  return name;
}

double number_after(const std::string &out, const std::string &key, const std::string &after) {
  size_t p = out.find(key);
  if (p == std::string::npos) return NAN;
  if (!after.empty()) {
    p = out.find(after, p);
    if (p == std::string::npos) return NAN;
    p += after.size();
  } else {
    p += key.size();
  }
  return std::strtod(out.c_str() + p, nullptr);
}

bool close_to(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)); }

TEST(MpsExternalTools, GlpsolSolvesOurFiles) {
  if (!have("glpsol")) GTEST_SKIP() << "glpsol not installed";
  for (const RefCase &c : kCases) {
    if (std::string(c.file).find("qp/") == 0) continue;  // glpsol has no quadratic sections
    for (int format : {0, 1}) {
      SCOPED_TRACE(std::string(c.file) + (format ? " fixed" : " free"));
      vxi_model_desc_t d;
      std::string path = write_copy(c, format, d);
      std::string outfile = path + ".out";
      run(std::string("glpsol ") + (format ? "--mps " : "--freemps ") + path + " -o " + outfile +
          " 2>&1");
      std::string out = slurp(outfile);
      // glpsol takes the objective row's right-hand side itself as the
      // constant, where the MPS convention (and our reader) takes its negation.
      double obj = number_after(out, "Objective:", "= ") + 2 * d.obj_const;
      EXPECT_TRUE(close_to(obj, c.optimum)) << obj << " vs " << c.optimum;
      std::remove(path.c_str());
      std::remove(outfile.c_str());
    }
  }
}

TEST(MpsExternalTools, ClpSolvesOurFiles) {
  if (!have("clp")) GTEST_SKIP() << "clp not installed";
  for (const RefCase &c : kCases) {
    if (c.mip || std::string(c.file).find("qp/") == 0) continue;  // LPs only
    SCOPED_TRACE(c.file);
    vxi_model_desc_t d;
    // clp guesses the form of a file and takes ours for fixed form.
    std::string path = write_copy(c, 1, d);
    std::string out = run("clp " + path + " -solve 2>&1");
    double obj = number_after(out, "Optimal objective ", "");
    EXPECT_TRUE(close_to(obj, c.optimum)) << obj << " vs " << c.optimum << "\n" << out;
    std::remove(path.c_str());
  }
}

}  // namespace
