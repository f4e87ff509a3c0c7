// LP-format and native-format files through the public interface: reading
// files and in-memory text, writing the native format and reading it back
// (line reader and grammar reader), errors with their line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "varno.h"

namespace {

std::string data(const std::string &rel) { return std::string(VARNO_TEST_DATA) + "/" + rel; }

struct Env {
  pVXenv env = nullptr;
  Env() {
    int err = 0;
    env = VXcreateEnv(&err);
  }
  ~Env() { VXdeleteEnv(&env); }
};

struct Model {
  pVXmodel m = nullptr;
  explicit Model(pVXenv env) {
    int err = 0;
    m = VXcreateModel(env, &err);
    VXsetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, 0);
    VXsetModelIntParameter(m, VX_IPARAM_MIP_PRINTLEVEL, 0);
  }
  ~Model() { VXdeleteModel(&m); }
};

std::string tmp_path(const char *suffix) {
  char name[] = "/tmp/varno_text_XXXXXX";
  int fd = mkstemp(name);
  close(fd);
  std::remove(name);
  return std::string(name) + suffix;
}

struct Lp {
  int n = 0, m = 0, nz = 0, sense = 0;
  double k = 0;
  std::vector<double> c, b, lo, up, val;
  std::vector<int> beg, len, row;
  std::string ctype, vtype;
  std::vector<std::string> rn, cn;
  int take(pVXmodel model) {
    int rc = VXgetDimensions(model, &n, &m, nullptr, &nz, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr);
    if (rc) return rc;
    c.resize(n), b.resize(m), lo.resize(n), up.resize(n), val.resize(nz), row.resize(nz);
    beg.resize(n + 1), len.resize(n), ctype.resize(m + 1), vtype.resize(n + 1);
    rc = VXgetLPData(model, &sense, &k, c.data(), b.data(), ctype.data(), beg.data(), len.data(),
                     val.data(), row.data(), lo.data(), up.data());
    ctype.resize(m);
    if (VXgetVarType(model, vtype.data()) != 0) vtype.assign(n, 'C');
    vtype.resize(n);
    char buf[1024];
    for (int i = 0; i < m; ++i) VXgetConstraintNamei(model, i, buf), rn.push_back(buf);
    for (int j = 0; j < n; ++j) VXgetVariableNamej(model, j, buf), cn.push_back(buf);
    return rc;
  }
  double coef(int i, int j) const {
    for (int q = beg[j]; q < beg[j] + len[j]; ++q)
      if (row[q] == i) return val[q];
    return 0;
  }
};

TEST(FilesText, LpStreamAndFile) {
  Env e;
  Model a(e.env);
  const char *text = "maximize\nobj: 3 x + 2 y\nst\nc1: x + y <= 4\nc2: x - y >= -2\n"
                     "bounds\nx <= 3\ny free\nint x\nend\n";
  ASSERT_EQ(VXreadLPStream(a.m, text, (int)std::string(text).size()), 0);
  Lp s;
  ASSERT_EQ(s.take(a.m), 0);
  EXPECT_EQ(s.n, 2);
  EXPECT_EQ(s.m, 2);
  EXPECT_EQ(s.sense, VX_MAX);
  EXPECT_EQ(s.c, (std::vector<double>{3, 2}));
  EXPECT_EQ(s.ctype, "LG");
  EXPECT_EQ(s.rn, (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(s.cn, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(s.up[0], 3);
  EXPECT_EQ(s.lo[1], -1e30);
  EXPECT_EQ(s.vtype, "IC");
  EXPECT_EQ(s.coef(1, 1), -1);

  Model f(e.env);
  ASSERT_EQ(VXreadLPFile(f.m, data("lpformat/no-newline-eof.lp").c_str()), 0);
  Lp t;
  ASSERT_EQ(t.take(f.m), 0);
  EXPECT_EQ(t.m, 1);
  EXPECT_EQ(t.b[0], 1);
  Model g(e.env);
  EXPECT_EQ(VXreadLPFile(g.m, "/nonexistent.lp"), 2002);
  EXPECT_EQ(VXreadLPStream(nullptr, text, 5), 2010);
}

TEST(FilesText, ErrorsNameTheLine) {
  Env e;
  Model a(e.env);
  EXPECT_EQ(VXreadLPFile(a.m, data("lpformat/qjh.lp").c_str()), 2025);
  int line = 0;
  char msg[1024] = "";
  VXgetFileError(a.m, &line, msg);
  EXPECT_EQ(line, 5);
  EXPECT_STREQ(msg, "Error at line 5.");
  Model b(e.env);
  EXPECT_EQ(VXreadLPFile(b.m, data("bad/garbage.lp").c_str()), 2025);
  Model c(e.env);
  const char *vtx = "MAX x\nST\nx <= 1\nEND\nINT x y\n";
  EXPECT_EQ(VXreadVARNOStream(c.m, vtx, (int)std::string(vtx).size()), 2025);
  VXgetFileError(c.m, &line, msg);
  EXPECT_EQ(line, 5);
}

TEST(FilesText, NativeFormatRoundTrip) {
  Env e;
  for (const char *f : {"lp/afiro.mps", "lp/adlittle.mps", "mip/p01.mps", "mip/bell5.mps",
                        "mip/egout.mps", "lp/e226.mps"}) {
    SCOPED_TRACE(f);
    Model a(e.env);
    ASSERT_EQ(VXreadMPSFile(a.m, data(f).c_str(), VX_MPS_FREE), 0);
    Lp sa;
    ASSERT_EQ(sa.take(a.m), 0);
    std::string path = tmp_path(".vtx");
    ASSERT_EQ(VXwriteVARNOFile(a.m, path.c_str()), 0);
    Model b(e.env);
    ASSERT_EQ(VXreadVARNOFile(b.m, path.c_str()), 0);
    Lp sb;
    ASSERT_EQ(sb.take(b.m), 0);
    ASSERT_EQ(sa.n, sb.n);
    ASSERT_EQ(sa.m, sb.m);
    ASSERT_EQ(sa.nz, sb.nz);
    EXPECT_EQ(sa.sense, sb.sense);
    EXPECT_EQ(sa.cn, sb.cn);
    EXPECT_EQ(sa.rn, sb.rn);
    EXPECT_EQ(sa.ctype, sb.ctype);
    EXPECT_EQ(sa.c, sb.c);
    EXPECT_EQ(sa.b, sb.b);
    EXPECT_EQ(sa.lo, sb.lo);
    EXPECT_EQ(sa.up, sb.up);
    for (int j = 0; j < sa.n; ++j) {
      char ta = sa.vtype[j], tb = sb.vtype[j];
      if (ta == 'I' && sa.lo[j] == 0 && sa.up[j] == 1) ta = 'B';
      EXPECT_EQ(ta, tb) << j;
      for (int q = sa.beg[j]; q < sa.beg[j] + sa.len[j]; ++q)
        EXPECT_EQ(sb.coef(sa.row[q], j), sa.val[q]);
    }
    // The grammar-driven reader of the same file.
    Model g(e.env);
    ASSERT_EQ(VXsetModelIntParameter(g.m, VX_IPARAM_COPY_MODE, 1024), 0);
    int rc = VXreadVARNOFile(g.m, path.c_str());
    std::remove(path.c_str());
    bool plain_names = true;
    for (auto &n : sa.cn)
      for (char ch : n) plain_names = plain_names && (isalnum((unsigned char)ch) || ch == '_');
    if (!plain_names) continue;  // the grammar's names hold letters, digits and "_" only
    ASSERT_EQ(rc, 0);
    Lp sg;
    ASSERT_EQ(sg.take(g.m), 0);
    EXPECT_EQ(sg.n, sa.n);
    EXPECT_EQ(sg.m, sa.m);
    EXPECT_EQ(sg.nz, sa.nz);
    EXPECT_EQ(sg.c, sa.c);
    EXPECT_EQ(sg.b, sa.b);
  }
}

TEST(FilesText, WriterErrors) {
  Env e;
  Model a(e.env);
  EXPECT_EQ(VXwriteVARNOFile(a.m, tmp_path(".vtx").c_str()), 2031);
  EXPECT_EQ(VXwriteVARNOFile(nullptr, "x.vtx"), 2010);
  ASSERT_EQ(VXreadMPSFile(a.m, data("lp/afiro.mps").c_str(), 0), 0);
  EXPECT_EQ(VXwriteVARNOFile(a.m, "/nonexistent/dir/x.vtx"), 2002);
  EXPECT_EQ(VXreadVARNOFile(a.m, data("lp/afiro.mps").c_str()), 2030);
}

}  // namespace
