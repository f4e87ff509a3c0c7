// Parameter key files: writing, reading back, parsing of hand-written and
// malformed files, missing files, and the CSV side file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bnb/bnb_pam.h"
#include "clib/base/param_keyfile.h"
#include "clib/simplex/splex_pam.h"
#include "clib/base/param_registry.h"
#include "param_test_fixture.h"
#include "varno/errors.h"

namespace {

std::string read_file(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const std::string &path, const std::string &text) {
  std::ofstream out(path);
  out << text;
}

bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

// Macro names of the parameter lines of a key file: active ones and all.
struct Lines {
  std::set<std::string> active, all;
};
Lines parse_lines(const std::string &text) {
  Lines out;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) {
    bool commented = !line.empty() && line[0] == '!';
    std::string body = commented ? line.substr(1) : line;
    if (body.compare(0, 3, "VX_") != 0 || body.find(" = ") == std::string::npos) continue;
    std::string name = body.substr(0, body.find(' '));
    out.all.insert(name);
    if (!commented) out.active.insert(name);
  }
  return out;
}

std::vector<std::string> g_log;
void capture_env(pVXenv, char *line, void *) { g_log.push_back(line); }
void capture_model(pVXmodel, char *line, void *) { g_log.push_back(line); }

class ParamKeyFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vx_paramkf_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    env = param_test_env();
    ASSERT_NE(env, nullptr);
    model = param_test_model(env);
    ASSERT_NE(model, nullptr);
    g_log.clear();
  }
  void TearDown() override {
    param_test_free_model(model);
    param_test_free_env(env);
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string path(const std::string &name) const { return dir + "/" + name; }

  std::string dir;
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST_F(ParamKeyFile, CsvSideFileName) {
  struct Case {
    const char *path, *csv;
  } cases[] = {
      {"varno", "varno.param.csv"},
      {"varno.par", "varno.param.csv"},
      {"a.b.par", "a.b.param.csv"},
      {"dir.v1/file", "dir.v1/file.param.csv"},
      {"dir.v1/file.par", "dir.v1/file.param.csv"},
      {"/x.y/z.w/k.txt", "/x.y/z.w/k.param.csv"},
      {"1", "1.param.csv"},
  };
  for (const Case &c : cases) EXPECT_EQ(VXI_param_csv_name(c.path), c.csv) << c.path;
}

TEST_F(ParamKeyFile, FreshModelFileMarksOnlyValuesApartFromTheListedDefaults) {
  std::string f = path("fresh.par");
  ASSERT_EQ(VXwriteModelParameter(model, f.c_str()), 0);
  std::string text = read_file(f);
  EXPECT_EQ(text.compare(0, 80, std::string(79, '!') + "\n"), 0);
  EXPECT_NE(text.find("! This is the parameter file for use with VARNO API 1600. Each line contains\n"),
            std::string::npos);
  Lines lines = parse_lines(text);
  // Every catalogue parameter has a line except the version items and the
  // five that are not supported.
  EXPECT_EQ(lines.all.size(), 454u);
  EXPECT_EQ(lines.all.count("VX_IPARAM_VER_MAJOR"), 0u);
  EXPECT_EQ(lines.all.count("VX_IPARAM_LP_DPARTIAL"), 0u);
  EXPECT_EQ(lines.all.count("VX_IPARAM_DEFAULT_SEED"), 1u);  // environment value, commented
  EXPECT_EQ(lines.active.count("VX_IPARAM_DEFAULT_SEED"), 0u);
  // Blocks that keep values apart from the listed defaults write them active.
  for (const char *name : {"VX_IPARAM_SOLVER_DUALSOL", "VX_IPARAM_LP_XMODE", "VX_DPARAM_LU_EPS_PIVREL",
                           "VX_IPARAM_MIP_FP_HEU_MODE"})
    EXPECT_EQ(lines.active.count(name), 1u) << name;
  for (const char *name : {"VX_IPARAM_LP_SCALE", "VX_DPARAM_MIP_INTTOL", "VX_IPARAM_OBJSENSE",
                           "VX_IPARAM_GOP_LIM_MODE",
                           "VX_IPARAM_GA_SEED", "VX_DPARAM_NLP_INF"})
    EXPECT_EQ(lines.active.count(name), 0u) << name;

  // Changing one parameter activates exactly its line.
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_LP_SCALE, 2), 0);
  ASSERT_EQ(VXwriteModelParameter(model, f.c_str()), 0);
  Lines after = parse_lines(read_file(f));
  std::set<std::string> added;
  for (const std::string &n : after.active)
    if (!lines.active.count(n)) added.insert(n);
  EXPECT_EQ(added, std::set<std::string>{"VX_IPARAM_LP_SCALE"});
  EXPECT_EQ(after.active.size(), lines.active.size() + 1);
  EXPECT_NE(read_file(f).find("\nVX_IPARAM_LP_SCALE                         = 2\n"), std::string::npos);
}

TEST_F(ParamKeyFile, HugeDoublesStayCommented) {
  ASSERT_EQ(VXsetModelDouParameter(model, VX_DPARAM_SOLVER_CUTOFFVAL, 1e30), 0);
  std::string f = path("huge.par");
  ASSERT_EQ(VXwriteModelParameter(model, f.c_str()), 0);
  std::string text = read_file(f);
  EXPECT_NE(text.find("!VX_DPARAM_SOLVER_CUTOFFVAL                 = 1e+30\n"), std::string::npos);
}

TEST_F(ParamKeyFile, ModelRoundTripRestoresEverySetting) {
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_OBJSENSE, -1), 0);
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_SOLVER_DUALSOL, 0), 0);  // the listed default
  ASSERT_EQ(VXsetModelDouParameter(model, VX_DPARAM_MIP_INTTOL, 1e-5), 0);
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_GA_SEED, 5), 0);
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_STOC_METHOD, 4), 0);
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_MAXSUP, 300), 0);
  ASSERT_EQ(VXsetModelDouParameter(model, VX_DPARAM_GOP_TIMLIM, 12.5), 0);
  std::string f = path("round.par");
  ASSERT_EQ(VXwriteModelParameter(model, f.c_str()), 0);

  pVXmodel fresh = param_test_model(env);
  ASSERT_NE(fresh, nullptr);
  ASSERT_EQ(VXreadModelParameter(fresh, f.c_str()), 0);
  for (const par_list_t *d = parlist; d->xxx_szid != nullptr; d++) {
    if (d->xxx_type == 4) {
      int a = -7, b = -7;
      int ra = VXgetModelIntParameter(model, d->xxx_id, &a);
      int rb = VXgetModelIntParameter(fresh, d->xxx_id, &b);
      EXPECT_EQ(ra, rb) << d->xxx_szid;
      EXPECT_EQ(a, b) << d->xxx_szid;
    } else {
      double a = -7, b = -7;
      int ra = VXgetModelDouParameter(model, d->xxx_id, &a);
      int rb = VXgetModelDouParameter(fresh, d->xxx_id, &b);
      EXPECT_EQ(ra, rb) << d->xxx_szid;
      if (ra == 0) EXPECT_NEAR(a, b, std::fabs(a) * 1e-5) << d->xxx_szid;
    }
  }
  param_test_free_model(fresh);
}

TEST_F(ParamKeyFile, EnvironmentRoundTripAndCsv) {
  ASSERT_EQ(VXsetEnvIntParameter(env, VX_IPARAM_DEFAULT_SEED, 4711), 0);
  ASSERT_EQ(VXsetEnvDouParameter(env, VX_DPARAM_MIP_RELOPTTOL, 0.125), 0);
  std::string f = path("env.par");
  env->log_func = capture_env;
  ASSERT_EQ(VXwriteEnvParameter(env, f.c_str()), 0);
  std::string text = read_file(f);
  EXPECT_NE(text.find("! This is the parameter file for use with VARNO API. Each line contains\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nVX_IPARAM_DEFAULT_SEED                     = 4711\n"), std::string::npos);
  EXPECT_EQ(parse_lines(text).all.count("VX_IPARAM_OBJSENSE"), 0u);  // model only: skipped
  EXPECT_EQ(g_log.back(), "\nWritten env parameters to " + f);

  std::string csv = read_file(path("env.param.csv"));
  std::stringstream ss(csv);
  std::string names, values;
  std::getline(ss, names);
  std::getline(ss, values);
  size_t n_names = std::count(names.begin(), names.end(), ',');
  EXPECT_EQ(n_names, std::count(values.begin(), values.end(), ','));
  EXPECT_EQ(n_names, parse_lines(text).all.size());

  pVXenv other = param_test_env();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(VXreadEnvParameter(other, f.c_str()), 0);
  int seed = 0;
  double tol = 0;
  EXPECT_EQ(VXgetEnvIntParameter(other, VX_IPARAM_DEFAULT_SEED, &seed), 0);
  EXPECT_EQ(seed, 4711);
  EXPECT_EQ(VXgetEnvDouParameter(other, VX_DPARAM_MIP_RELOPTTOL, &tol), 0);
  EXPECT_EQ(tol, 0.125);
  param_test_free_env(other);
}

TEST_F(ParamKeyFile, HandWrittenLines) {
  std::string f = path("hand.par");
  write_file(f,
             "! comment line\n"
             "VX_IPARAM_LP_SCALE=2\n"
             "   VX_IPARAM_MIP_HEULEVEL     =     7   \n"
             "!VX_IPARAM_MIP_CUTFREQ = 3\n"
             "VX_IPARAM_MIP_CUTDEPTH 9\n"
             "VX_IPARAM_MIP_PRINTLEVELX = 5\n"
             "vx_iparam_mip_branchrule = 4\n"
             "VX_DPARAM_MIP_INTTOL = 2.5e-4\n"
             "VX_IPARAM_NLP_SOLVER = abc\n"
             "VX_IPARAM_NLP_SOLVER = 9\n"
             "VX_IPARAM_MIP_NODESELRULE = 1\n"
             "VX_IPARAM_MIP_NODESELRULE = 2\n"
             "VX_IPARAM_MIP_SOLVERTYPE =\n"
             "\n");
  ASSERT_EQ(VXreadEnvParameter(env, f.c_str()), 0);
  auto ei = [&](int id) {
    int v = -99;
    EXPECT_EQ(VXgetEnvIntParameter(env, id, &v), 0);
    return v;
  };
  EXPECT_EQ(ei(VX_IPARAM_LP_SCALE), 2);
  EXPECT_EQ(ei(VX_IPARAM_MIP_HEULEVEL), 7);
  EXPECT_EQ(ei(VX_IPARAM_MIP_CUTFREQ), 10);     // commented out
  EXPECT_EQ(ei(VX_IPARAM_MIP_CUTDEPTH), 5);     // no equals sign
  EXPECT_EQ(ei(VX_IPARAM_MIP_PRINTLEVEL), 2);   // longer key
  EXPECT_EQ(ei(VX_IPARAM_MIP_BRANCHRULE), 0);   // lower case is not found
  EXPECT_EQ(ei(VX_IPARAM_NLP_SOLVER), 9);       // a value that does not convert is passed over
  EXPECT_EQ(ei(VX_IPARAM_MIP_NODESELRULE), 1);  // first occurrence
  EXPECT_EQ(ei(VX_IPARAM_MIP_SOLVERTYPE), 0);
  double tol = 0;
  EXPECT_EQ(VXgetEnvDouParameter(env, VX_DPARAM_MIP_INTTOL, &tol), 0);
  EXPECT_EQ(tol, 2.5e-4);

  // The list reader: lower-case keys are found, the last occurrence stays.
  par_list_t *list = nullptr;
  ASSERT_EQ(gss_copy_items(parlist, &list), 0);
  list[0].xxx_pos = 0;
  ASSERT_EQ(VXI_ReadParFile(list, f.c_str()), 0);
  int v = 0;
  EXPECT_EQ(VXI_GetIntPar(list, 0, VX_IPARAM_MIP_BRANCHRULE, &v), 0);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(VXI_GetIntPar(list, 0, VX_IPARAM_MIP_NODESELRULE, &v), 0);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(VXI_GetIntPar(list, 0, VX_IPARAM_MIP_CUTDEPTH, &v), 0);
  EXPECT_EQ(v, 9);
  EXPECT_EQ(VXI_ReadParFile(list, path("missing.par").c_str()), VXERR_CANNOT_OPEN_FILE);
  gss_free_items(&list);
}

TEST_F(ParamKeyFile, ListReaderKeepsBoundFieldOnOutOfRangeValue) {
  std::string f = path("range.par");
  write_file(f, "VX_IPARAM_LP_SCALE = 9\nVX_IPARAM_MIP_HEULEVEL = 4\n");
  ASSERT_EQ(VXI_ReadParFile(env->AllPamItems, f.c_str()), 0);
  EXPECT_EQ(env->splex_pam->scale, -1);
  EXPECT_EQ(env->bnb_pam->mip_heulevel, 4);
}

TEST_F(ParamKeyFile, RefusedValueIsReportedAndReadingGoesOn) {
  std::string f = path("bad.par");
  write_file(f, "VX_IPARAM_LP_SCALE = 9\nVX_IPARAM_MIP_HEULEVEL = 4\n");
  env->log_func = capture_env;
  EXPECT_EQ(VXreadEnvParameter(env, f.c_str()), 0);  // code of the last read-back
  int v = 0;
  VXgetEnvIntParameter(env, VX_IPARAM_MIP_HEULEVEL, &v);
  EXPECT_EQ(v, 4);
  std::string all;
  for (const std::string &l : g_log) all += l;
  EXPECT_NE(all.find("*** Warning: Env failed to set VX_IPARAM_LP_SCALE to 9\n"), std::string::npos);

  // Model level: the failure is logged when a log function is set.
  g_log.clear();
  model->log_relay = capture_model;
  EXPECT_EQ(VXreadModelParameter(model, f.c_str()), 0);
  all.clear();
  for (const std::string &l : g_log) all += l;
  EXPECT_NE(all.find("\nReading model parameters from " + f), std::string::npos);
  EXPECT_NE(all.find("\n*** Warning: Model failed to set VX_IPARAM_LP_SCALE to 9\n"), std::string::npos);
  VXgetModelIntParameter(model, VX_IPARAM_MIP_HEULEVEL, &v);
  EXPECT_EQ(v, 4);
}

TEST_F(ParamKeyFile, MissingAndMalformedFiles) {
  std::string missing = path("nothing.par");
  EXPECT_EQ(VXreadEnvParameter(env, missing.c_str()), VXERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(VXreadModelParameter(model, missing.c_str()), VXERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(VXloadEnvParameter(env, missing.c_str(), 0, parlist), 0);
  EXPECT_EQ(VXreadEnvParameter(nullptr, missing.c_str()), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXreadModelParameter(model, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXwriteEnvParameter(env, path("no/such/dir/x.par").c_str()), VXERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(VXwriteModelParameter(model, path("no/such/dir/x.par").c_str()), VXERR_CANNOT_OPEN_FILE);

  // A descriptor that is neither integer nor double.
  par_list_t bad[2] = {};
  bad[0] = parlist[0];
  bad[0].xxx_type = 3;
  EXPECT_EQ(VXloadEnvParameter(env, missing.c_str(), 1, bad), VXERR_INDEX_OUT_OF_RANGE);

  // Long lines, binary bytes, keys without values: nothing breaks.
  std::string junk(1000, 'x');
  junk += "\nVX_IPARAM_LP_SCALE = " + std::string(600, '9') + "\n";
  junk += std::string("\x01\x02\xff=\x00=\n", 7);
  junk += "VX_IPARAM_MIP_HEULEVEL = 6\n";
  junk += "= = =\nVX_DPARAM_MIP_INTTOL = 1e999\n";
  std::string f = path("junk.par");
  write_file(f, junk);
  VXreadEnvParameter(env, f.c_str());
  int v = 0;
  VXgetEnvIntParameter(env, VX_IPARAM_MIP_HEULEVEL, &v);
  EXPECT_EQ(v, 6);
  par_list_t *list = nullptr;
  ASSERT_EQ(gss_copy_items(parlist, &list), 0);
  EXPECT_EQ(VXI_ReadParFile(list, f.c_str()), 0);
  gss_free_items(&list);
}

TEST_F(ParamKeyFile, NumberPathLogsCsvOnce) {
  char old_cwd[4096];
  ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_EQ(VXwriteModelParameter(model, "1"), 0);
  EXPECT_FALSE(exists("1"));
  ASSERT_TRUE(exists("1.param.csv"));
  std::string first = read_file("1.param.csv");
  EXPECT_NE(first.find("VX_IPARAM_LP_SCALE,"), std::string::npos);
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_LP_SCALE, 3), 0);
  EXPECT_EQ(VXwriteModelParameter(model, "1"), 0);
  EXPECT_EQ(read_file("1.param.csv"), first);
  ASSERT_EQ(chdir(old_cwd), 0);
}

TEST_F(ParamKeyFile, KeyFinder) {
  std::string f = path("keys.par");
  write_file(f, "  VX_IPARAM_LP_SCALE\t=\t3\nVX_DPARAM_MIP_INTTOL=1e-3\n");
  int iv = 0;
  double dv = 0;
  EXPECT_EQ(load_int_keystring(f.c_str(), &iv, "VX_IPARAM_LP_SCALE"), 1);
  EXPECT_EQ(iv, 3);
  EXPECT_EQ(load_double_keystring(f.c_str(), &dv, "VX_DPARAM_MIP_INTTOL"), 1);
  EXPECT_EQ(dv, 1e-3);
  EXPECT_EQ(load_int_keystring(f.c_str(), &iv, "VX_IPARAM_MIP_HEULEVEL"), -1);
  EXPECT_EQ(load_int_keystring(path("none").c_str(), &iv, "VX_IPARAM_LP_SCALE"), -2);
}

TEST_F(ParamKeyFile, WriteParListsEveryDescriptor) {
  std::string f = path("list.txt");
  FILE *out = std::fopen(f.c_str(), "w");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(VXI_WritePar(env->AllPamItems, out), 0);
  EXPECT_EQ(VXI_WritePar(nullptr, out), VXERR_ILLEGAL_NULL_POINTER);
  std::fclose(out);
  Lines lines = parse_lines(read_file(f));
  EXPECT_EQ(lines.all.size(), 464u);
  EXPECT_TRUE(lines.active.empty());
}

}  // namespace

namespace {

TEST(ParamKeyFileDebug, WritesChangesAgainstAFreshModelAndTheDescriptorList) {
  char tmpl[] = "/tmp/vx_paramdbg_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string dir = tmpl;
  int rc = -1;
  pVXenv env = VXcreateEnv(&rc);
  ASSERT_EQ(rc, 0);
  pVXmodel model = VXcreateModel(env, &rc);
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_GOP_LIM_MODE, 2), 0);
  std::string f = dir + "/dbg.par";
  ASSERT_EQ(VXwriteModelParameter1(model, f.c_str()), 0);
  std::string text = read_file(f);
  Lines lines = parse_lines(text);
  // Only the changed parameter differs from a fresh model.
  EXPECT_EQ(lines.active, std::set<std::string>{"VX_IPARAM_GOP_LIM_MODE"});
  EXPECT_NE(text.find("!VX_IPARAM_VER_MAJOR                        = 16\n"), std::string::npos);
  EXPECT_EQ(text.find("\n\n\n"), std::string::npos);
  EXPECT_TRUE(exists(dir + "/dbgparam.csv"));
  VXdeleteModel(&model);
  VXdeleteEnv(&env);
  std::string cmd = "rm -rf '" + dir + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
