// MPS files through the public interface: reading the reference models,
// write-then-read round trips (free and fixed form, plain and gzip),
// semicontinuous columns, errors with the failing line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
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
  }
  ~Model() { VXdeleteModel(&m); }
};

std::string tmp_path(const char *suffix) {
  char name[] = "/tmp/varno_files_XXXXXX";
  int fd = mkstemp(name);
  close(fd);
  std::remove(name);
  return std::string(name) + suffix;
}

void write_file(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Everything the MPS files carry, read back through the getters.
struct Snapshot {
  int n = 0, m = 0, nz = 0, sense = 0;
  double objconst = 0;
  std::vector<double> c, b, lo, up, val;
  std::vector<int> beg, len, row;
  std::string ctype, vtype;
  std::vector<std::string> rnames, cnames;
  int nsc = 0;
  std::vector<int> scvars;
  std::vector<double> scl, scu;
  int nqc = 0;
  std::vector<int> qr, q1, q2;
  std::vector<double> qv;

  int take(pVXmodel model, bool names = true) {
    int rc = VXgetDimensions(model, &n, &m, nullptr, &nz, &nqc, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr);
    if (rc) return rc;
    c.resize(n), b.resize(m), lo.resize(n), up.resize(n), val.resize(nz), row.resize(nz);
    beg.resize(n + 1), len.resize(n), ctype.resize(m + 1), vtype.resize(n + 1);
    rc = VXgetLPData(model, &sense, &objconst, c.data(), b.data(), ctype.data(), beg.data(),
                     len.data(), val.data(), row.data(), lo.data(), up.data());
    if (rc) return rc;
    ctype.resize(m);
    if (VXgetVarType(model, vtype.data()) != 0) vtype.assign(n, 'C');
    vtype.resize(n);
    char buf[1024];
    if (names) {
      for (int i = 0; i < m; ++i) {
        VXgetConstraintNamei(model, i, buf);
        rnames.push_back(buf);
      }
      for (int j = 0; j < n; ++j) {
        VXgetVariableNamej(model, j, buf);
        cnames.push_back(buf);
      }
    }
    scvars.resize(n), scl.resize(n), scu.resize(n);
    if (VXgetSemiContData(model, &nsc, scvars.data(), scl.data(), scu.data()) != 0) nsc = 0;
    scvars.resize(nsc), scl.resize(nsc), scu.resize(nsc);
    if (nqc > 0) {
      qr.resize(nqc), q1.resize(nqc), q2.resize(nqc), qv.resize(nqc);
      rc = VXgetQCData(model, qr.data(), q1.data(), q2.data(), qv.data());
    }
    return rc;
  }
};

bool near(double a, double b, double tol) {
  return a == b || std::fabs(a - b) <= tol * std::max(1.0, std::fabs(a));
}

// Same dimensions, every coefficient (in any order within a column), bound,
// type, side and name.
void expect_same(const Snapshot &a, const Snapshot &b, double tol = 0) {
  ASSERT_EQ(a.n, b.n);
  ASSERT_EQ(a.m, b.m);
  ASSERT_EQ(a.nz, b.nz);
  EXPECT_EQ(a.sense, b.sense);
  EXPECT_TRUE(near(a.objconst, b.objconst, tol));
  EXPECT_EQ(a.ctype, b.ctype);
  // An integer column with bounds [0, 1] is written as binary.
  auto norm = [](const Snapshot &s) {
    std::string t = s.vtype;
    for (int j = 0; j < s.n; ++j)
      if (t[j] == 'I' && s.lo[j] == 0 && s.up[j] == 1) t[j] = 'B';
    return t;
  };
  EXPECT_EQ(norm(a), norm(b));
  EXPECT_EQ(a.rnames, b.rnames);
  EXPECT_EQ(a.cnames, b.cnames);
  for (int i = 0; i < a.m; ++i) EXPECT_TRUE(near(a.b[i], b.b[i], tol)) << i;
  for (int j = 0; j < a.n; ++j) {
    EXPECT_TRUE(near(a.c[j], b.c[j], tol)) << j;
    EXPECT_TRUE(near(a.lo[j], b.lo[j], tol)) << j;
    EXPECT_TRUE(near(a.up[j], b.up[j], tol)) << j;
    ASSERT_EQ(a.len[j], b.len[j]) << j;
    for (int k = a.beg[j]; k < a.beg[j] + a.len[j]; ++k) {
      bool found = false;
      for (int q = b.beg[j]; q < b.beg[j] + b.len[j]; ++q)
        if (b.row[q] == a.row[k] && near(a.val[k], b.val[q], tol)) found = true;
      EXPECT_TRUE(found) << "column " << j << " row " << a.row[k];
    }
  }
  EXPECT_EQ(a.scvars, b.scvars);
  for (int k = 0; k < a.nsc && k < b.nsc; ++k) {
    EXPECT_TRUE(near(a.scl[k], b.scl[k], tol));
    EXPECT_TRUE(near(a.scu[k], b.scu[k], tol));
  }
  ASSERT_EQ(a.nqc, b.nqc);
  for (int k = 0; k < a.nqc; ++k) {
    EXPECT_EQ(a.qr[k], b.qr[k]);
    EXPECT_EQ(a.q1[k], b.q1[k]);
    EXPECT_EQ(a.q2[k], b.q2[k]);
    EXPECT_TRUE(near(a.qv[k], b.qv[k], tol));
  }
}

const char *kModels[] = {
    "lp/adlittle.mps", "lp/afiro.mps",  "lp/avgas.mps",     "lp/blending.mps", "lp/box1.mps",
    "lp/e226.mps",     "lp/etamacro.mps", "lp/forest6.mps", "lp/israel.mps",   "lp/refinery.mps",
    "lp/scrs8.mps",    "lp/sctest.mps", "lp/smalllp.mps",   "lp/standata.mps", "lp/standgub.mps",
    "lp/standmps.mps", "lp/woodinfe.mps", "mip/bell5.mps",  "mip/dcmulti.mps", "mip/egout.mps",
    "mip/flugpl.mps",  "mip/gt2.mps",   "mip/infeasible-mip0.mps", "mip/infeasible-mip1.mps",
    "mip/klein1.mps",  "mip/lseu.mps",  "mip/p01.mps",      "mip/rgn.mps",
    "mip/semi-continuous.mps", "mip/semi-integer.mps", "mip/small_mip.mps",
    "mip/sp150x300d.mps", "mip/vol1.mps", "qp/qjh.mps", "qp/qjh_qmatrix.mps",
    "qp/qjh_quadobj.mps"};

TEST(FilesMps, ReferenceDimensions) {
  Env e;
  struct { const char *file; int m, n, nz, nint; } cases[] = {
      {"lp/afiro.mps", 27, 32, 83, 0}, {"mip/lseu.mps", 28, 89, 309, 89},
      {"mip/egout.mps", 98, 141, 282, 55}, {"qp/qjh.mps", 1, 3, 2, 0}};
  for (auto &c : cases) {
    Model md(e.env);
    ASSERT_EQ(VXreadMPSFile(md.m, data(c.file).c_str(), VX_MPS_FREE), 0) << c.file;
    Snapshot s;
    ASSERT_EQ(s.take(md.m), 0);
    EXPECT_EQ(s.m, c.m) << c.file;
    EXPECT_EQ(s.n, c.n) << c.file;
    EXPECT_EQ(s.nz, c.nz) << c.file;
    int nint = 0;
    for (char t : s.vtype) nint += t == 'I' || t == 'B';
    EXPECT_EQ(nint, c.nint) << c.file;
  }
  Model q(e.env);
  ASSERT_EQ(VXreadMPSFile(q.m, data("qp/qjh.mps").c_str(), VX_MPS_FREE), 0);
  Snapshot s;
  ASSERT_EQ(s.take(q.m), 0);
  EXPECT_EQ(s.nqc, 4);
  EXPECT_EQ(s.cnames, (std::vector<std::string>{"x1", "x2", "x3"}));
}

TEST(FilesMps, WriteThenReadGivesTheSameModel) {
  Env e;
  for (const char *f : kModels) {
    SCOPED_TRACE(f);
    Model a(e.env);
    ASSERT_EQ(VXreadMPSFile(a.m, data(f).c_str(), VX_MPS_FREE), 0);
    // Keep the sense in the file (the default style flips a maximization).
    ASSERT_EQ(VXsetModelIntParameter(a.m, VX_IPARAM_MPS_OBJ_WRITESTYLE, 1), 0);
    Snapshot sa;
    ASSERT_EQ(sa.take(a.m), 0);
    for (int format : {VX_MPS_FREE, VX_MPS_FIXED}) {
      SCOPED_TRACE(format);
      std::string path = tmp_path(".mps");
      ASSERT_EQ(VXwriteMPSFile(a.m, path.c_str(), format), 0);
      Model b(e.env);
      int rc = VXreadMPSFile(b.m, path.c_str(), format);
      std::remove(path.c_str());
      bool longnames = false;
      for (auto &n : sa.cnames) longnames = longnames || n.size() > 8;
      for (auto &n : sa.rnames) longnames = longnames || n.size() > 8;
      if (format == VX_MPS_FIXED && longnames) continue;
      ASSERT_EQ(rc, 0);
      Snapshot sb;
      ASSERT_EQ(sb.take(b.m, format == VX_MPS_FREE), 0);
      if (format == VX_MPS_FIXED) {
        sb.rnames = sa.rnames;  // fixed fields keep the blanks of an 8-column name
        sb.cnames = sa.cnames;
        expect_same(sa, sb, 1e-5);
      } else {
        expect_same(sa, sb);
      }
    }
  }
}

TEST(FilesMps, SemicontinuousColumnsSurviveReadWriteRead) {
  Env e;
  for (const char *f : {"mip/semi-continuous.mps", "mip/semi-integer.mps"}) {
    SCOPED_TRACE(f);
    Model a(e.env);
    ASSERT_EQ(VXreadMPSFile(a.m, data(f).c_str(), VX_MPS_FREE), 0);
    Snapshot s1;
    ASSERT_EQ(s1.take(a.m), 0);
    ASSERT_EQ(s1.nsc, 1);
    EXPECT_EQ(s1.cnames[s1.scvars[0]], "x3");
    EXPECT_DOUBLE_EQ(s1.scl[0], 1.1);
    EXPECT_DOUBLE_EQ(s1.scu[0], 10);
    std::string p1 = tmp_path(".mps"), p2 = tmp_path(".mps");
    ASSERT_EQ(VXwriteMPSFile(a.m, p1.c_str(), VX_MPS_FREE), 0);
    Model b(e.env);
    ASSERT_EQ(VXreadMPSFile(b.m, p1.c_str(), VX_MPS_FREE), 0);
    ASSERT_EQ(VXwriteMPSFile(b.m, p2.c_str(), VX_MPS_FIXED), 0);
    Model c(e.env);
    ASSERT_EQ(VXreadMPSFile(c.m, p2.c_str(), VX_MPS_FIXED), 0);
    Snapshot s3;
    ASSERT_EQ(s3.take(c.m, false), 0);
    ASSERT_EQ(s3.nsc, 1);
    EXPECT_EQ(s3.scvars, s1.scvars);
    EXPECT_DOUBLE_EQ(s3.scl[0], 1.1);
    EXPECT_DOUBLE_EQ(s3.scu[0], 10);
    std::remove(p1.c_str());
    std::remove(p2.c_str());
  }
}

TEST(FilesMps, GzipFilesAreRead) {
  Env e;
  Model a(e.env);
  ASSERT_EQ(VXreadMPSFile(a.m, data("mip/p01.mps").c_str(), VX_MPS_FREE), 0);
  std::string path = tmp_path(".mps");
  ASSERT_EQ(VXwriteMPSFile(a.m, path.c_str(), VX_MPS_FREE), 0);
  ASSERT_EQ(std::system(("gzip -f " + path).c_str()), 0);
  Model b(e.env);
  ASSERT_EQ(VXreadMPSFile(b.m, (path + ".gz").c_str(), VX_MPS_FREE), 0);
  std::remove((path + ".gz").c_str());
  Snapshot sa, sb;
  ASSERT_EQ(sa.take(a.m), 0);
  ASSERT_EQ(sb.take(b.m), 0);
  expect_same(sa, sb);
}

TEST(FilesMps, ErrorsAndTheFailingLine) {
  Env e;
  {
    Model a(e.env);
    EXPECT_EQ(VXreadMPSFile(a.m, data("bad/nan1.mps").c_str(), VX_MPS_FREE), 2003);
    int line = 0;
    char text[1024] = "";
    VXgetFileError(a.m, &line, text);
    EXPECT_EQ(line, 9);
    EXPECT_NE(std::string(text).find("nan"), std::string::npos);
  }
  for (const char *f : {"bad/garbage.mps", "bad/nan0.mps", "bad/nan2.mps", "bad/comment.mps"}) {
    for (int format = 0; format < 4; ++format) {
      Model a(e.env);
      EXPECT_EQ(VXreadMPSFile(a.m, data(f).c_str(), format), 2003) << f;
      int line = 0;
      char text[1024];
      VXgetFileError(a.m, &line, text);
      EXPECT_GT(line, 0) << f;
    }
  }
  Model a(e.env);
  EXPECT_EQ(VXreadMPSFile(a.m, "/nonexistent/x.mps", 0), 2002);
  EXPECT_EQ(VXreadMPSFile(nullptr, data("lp/afiro.mps").c_str(), 0), 2010);
  ASSERT_EQ(VXreadMPSFile(a.m, data("lp/afiro.mps").c_str(), 0), 0);
  EXPECT_EQ(VXreadMPSFile(a.m, data("lp/afiro.mps").c_str(), 0), 2030);
  Model empty(e.env);
  EXPECT_EQ(VXwriteMPSFile(empty.m, tmp_path(".mps").c_str(), 0), 2009);
  EXPECT_EQ(VXwriteMPSFile(a.m, "/nonexistent/dir/x.mps", 0), 2002);
}

TEST(FilesMps, MaximizationIsWrittenFlippedByDefault) {
  Env e;
  Model a(e.env);
  ASSERT_EQ(VXreadMPSFile(a.m, data("mip/semi-continuous.mps").c_str(), VX_MPS_FREE), 0);
  std::string path = tmp_path(".mps");
  ASSERT_EQ(VXwriteMPSFile(a.m, path.c_str(), VX_MPS_FREE), 0);
  Model b(e.env);
  ASSERT_EQ(VXreadMPSFile(b.m, path.c_str(), VX_MPS_FREE), 0);
  std::remove(path.c_str());
  Snapshot sa, sb;
  ASSERT_EQ(sa.take(a.m), 0);
  ASSERT_EQ(sb.take(b.m), 0);
  EXPECT_EQ(sa.sense, VX_MAX);
  EXPECT_EQ(sb.sense, VX_MIN);
  for (int j = 0; j < sa.n; ++j) EXPECT_EQ(sb.c[j], -sa.c[j]);
}

}  // namespace
