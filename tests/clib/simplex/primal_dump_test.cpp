// Debug dumps and the function timing profile: exact text of the generic
// writers, the opening rules, and the work-record dumps after a primal
// solve (recomputed basic values agree, reduced-cost table, tableau shape).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/profiler.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/debug_dump.h"
#include "clib/simplex/func_profile.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/simplex_solve.h"
#include "varno.h"

namespace {

std::string slurp(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string l;
  while (std::getline(ss, l)) out.push_back(l);
  return out;
}

class DumpFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/varno_dumpXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    for (const std::string &f : made_) std::remove(f.c_str());
    rmdir(dir_.c_str());
  }
  std::string File(const std::string &name) {
    made_.push_back(dir_ + "/" + name);
    return made_.back();
  }
  std::string dir_;
  std::vector<std::string> made_;
};

TEST_F(DumpFiles, GenericWriters) {
  // Ten entries to a line, each line opened by a newline.
  std::vector<int> a(25);
  for (int i = 0; i < 25; i++) a[i] = i;
  const std::string p = File("mat.txt");
  fwrite_imat(a.data(), 25, p.c_str(), "w", nullptr);
  std::string t = slurp(p);
  EXPECT_EQ(t.substr(0, 2), "\n\n");
  EXPECT_EQ(lines(t).size(), 5u);  // "", "", 10, 10, 5 entries
  EXPECT_NE(t.find("       24 \n"), std::string::npos);

  const char ab[2] = {'a', 'b'};
  const std::string pc = File("cvec.txt");
  fwrite_cvec(ab, 2, pc.c_str(), "w");
  EXPECT_EQ(slurp(pc), "\n    0,        a\n    1,        b\n\n");

  int ind[1] = {2};
  double val[1] = {1.5};
  spx_svec_t v{};
  v.count = 1;
  v.ind = ind;
  v.val = val;
  const std::string ps = File("svec.txt");
  EXPECT_EQ(fwrite_svec(&v, 3, ps.c_str(), "w"), 0);
  char expect[200];
  std::snprintf(expect, sizeof expect, "\n%5d %20.11e\n%5d %20.11e\n%5d %20.11e\n\n", 0, 0.0, 1,
                0.0, 2, 1.5);
  EXPECT_EQ(slurp(ps), expect);

  const std::string pt = File("str.txt");
  EXPECT_EQ(fwrite_string("abc", pt.c_str(), "w"), 0);
  EXPECT_EQ(fwrite_string("def", pt.c_str(), "a"), 0);
  EXPECT_EQ(slurp(pt), "abcdef");
  // A file that cannot be opened: no output and no crash.
  EXPECT_NE(fwrite_string("x", (dir_ + "/none/x.txt").c_str(), "w"), 0);
  fwrite_dvec(nullptr, 3, nullptr, "w");
}

class DumpGlp : public DumpFiles {
 protected:
  void SetUp() override {
    DumpFiles::SetUp();
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
    // max 3x + 2y, x + y <= 4, x + 3y <= 6, x <= 3.
    const double c[2] = {3, 2}, b[2] = {4, 6}, l[2] = {0, 0}, u[2] = {3, 1e30};
    const int beg[3] = {0, 2, 4}, rows[4] = {0, 1, 0, 1};
    const double a[4] = {1, 1, 1, 3};
    ASSERT_EQ(VXloadLPData(md_, 2, 2, -1, 0.0, c, b, "LL", 4, beg, nullptr, a, rows, l, u), 0);
    ASSERT_EQ(vxi_spx_build(md_, &glp_), 0);
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    ASSERT_EQ(vxi_primal_simplex(glp_, &ctl), 0);
    ASSERT_EQ(glp_->xstat, XSTAT_OPT);
  }
  void TearDown() override {
    freeglp(glp_);
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
    DumpFiles::TearDown();
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  glp_t *glp_ = nullptr;
};

TEST_F(DumpGlp, RecomputedBasicValuesAgree) {
  const std::string p = File("rhs.txt");
  EXPECT_EQ(fwrite_rhs(glp_, p.c_str(), "w"), 0);
  auto ls = lines(slurp(p));
  ASSERT_EQ(ls.size(), 3u + glp_->m);  // "", title, header, one per row
  for (int i = 0; i < glp_->m; i++) {
    const std::string &l = ls[3 + i];
    EXPECT_NE(l.find(", 1 CUMERR="), std::string::npos) << l;
    const double cum = std::stod(l.substr(l.find("CUMERR=") + 7));
    EXPECT_LT(cum, 1e-20);
  }
  // Any other mode than "w" or "a" leaves the named file alone.
  const std::string q = File("keep.txt");
  { std::ofstream(q) << "keep"; }
  testing::internal::CaptureStdout();
  fwrite_rhs(glp_, q.c_str(), "r+");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(slurp(q), "keep");
  EXPECT_NE(out.find("fwrite_rhs:"), std::string::npos);
}

TEST_F(DumpGlp, ReducedCostTableAndTableau) {
  const std::string p = File("rdc.txt");
  EXPECT_EQ(fwrite_rdc(glp_, p.c_str(), "w"), 0);
  std::string t = slurp(p);
  EXPECT_NE(t.find("numerr=0, numpinf=0, numdinf=0"), std::string::npos) << t;
  // No cost perturbation vector in a primal record: the placeholder value.
  if (glp_->cycc == nullptr) EXPECT_NE(t.find("-9.99990000e+03, nonbasic"), std::string::npos);

  const std::string q = File("tab.txt");
  fwrite_tableau(glp_, q.c_str(), "w");
  auto ls = lines(slurp(q));
  int var_lines = 0;
  for (const std::string &l : ls) {
    if (l.size() < 4 || l.rfind("  ,", 0) == 0 || l.rfind("itr", 0) == 0 || l.rfind("fwrite", 0) == 0 ||
        l.rfind(" psim", 0) == 0)
      continue;
    var_lines++;
    int commas = 0;
    for (char ch : l) commas += ch == ',';
    EXPECT_EQ(commas, 3 + glp_->m + 1) << l;  // four leading columns, then m + 1 fields
  }
  EXPECT_EQ(var_lines, glp_->n + glp_->m);
  EXPECT_EQ(glp_->xstat, XSTAT_OPT);
}

TEST_F(DumpGlp, FunctionProfile) {
  profiler_region_t regions[2] = {};
  std::snprintf(regions[1].name, sizeof regions[1].name, "%s", "vxi_spx_solve");
  regions[1].seconds = 2.3456;
  profiler_region_t *saved = glp_->profrec;
  glp_->profrec = regions;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  File("profile_func.log");
  dbg_log_func_cpu(glp_, 1);
  dbg_log_func_cpu(glp_, 1);
  std::string t = slurp("profile_func.log");
  ASSERT_EQ(chdir(cwd), 0);
  auto ls = lines(t);
  ASSERT_EQ(ls.size(), 2u);
  EXPECT_EQ(ls[0].substr(0, 13), "    NO_TITLE,");
  EXPECT_NE(ls[0].find("vxi_spx_solve"), std::string::npos);
  ASSERT_EQ(VXreallocateSolution(md_), 0);
  dbg_set_as_cputime(glp_, 1);
  ASSERT_NE(md_->sol, nullptr);
  EXPECT_EQ(md_->sol->elapsed.sec, 2);
  EXPECT_EQ(md_->sol->elapsed.msec, 345);
  glp_->profrec = saved;
  dbg_log_func_cpu(nullptr, 0);
  dbg_set_as_cputime(nullptr, 0);
}

}  // namespace
