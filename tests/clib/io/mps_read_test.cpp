// MPS reader and writer on model descriptions: sections, bound types,
// markers, quadratic, cone and indicator sections, errors with their line,
// and write-then-read round trips in both forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "clib/io/mps_line.h"
#include "clib/io/mps_read.h"
#include "clib/io/mps_write.h"

namespace {

std::string data_path(const std::string &rel) { return std::string(VARNO_TEST_DATA) + "/" + rel; }

std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int read_text(const std::string &text, vxi_model_desc_t &d, int format = 0,
              mps_read_error_t *e = nullptr, int objindex = 0, int keepfree = 0) {
  mps_read_error_t err;
  int rc = vxi_mps_read_text(text.data(), (long)text.size(), format, objindex, keepfree, d, err);
  if (e) *e = err;
  return rc;
}

std::string write_text(const vxi_model_desc_t &d, int format, int style = VXI_MPS_USE_MAX_CARD) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  int rc = vxi_mps_write_desc(f, d, format, style);
  std::fclose(f);
  std::string s(buf, len);
  std::free(buf);
  EXPECT_EQ(rc, 0);
  return s;
}

double coef(const vxi_model_desc_t &d, int row, int col) {
  for (int k = d.beg[col]; k < d.beg[col + 1]; ++k)
    if (d.idx[k] == row) return d.val[k];
  return 0;
}

int col_of(const vxi_model_desc_t &d, const std::string &name) {
  for (int j = 0; j < d.num_cols(); ++j)
    if (d.col_names[j] == name) return j;
  return -1;
}
int row_of(const vxi_model_desc_t &d, const std::string &name) {
  for (int i = 0; i < d.num_rows(); ++i)
    if (d.row_names[i] == name) return i;
  return -1;
}

// Every coefficient, bound, type, name and side of two descriptions agree
// (relative tolerance tol for numbers).
void expect_same(const vxi_model_desc_t &a, const vxi_model_desc_t &b, double tol = 0) {
  auto near = [&](double x, double y) {
    if (x == y) return true;
    return std::fabs(x - y) <= tol * std::max(1.0, std::fabs(x));
  };
  ASSERT_EQ(a.num_rows(), b.num_rows());
  ASSERT_EQ(a.num_cols(), b.num_cols());
  ASSERT_EQ(a.num_nz(), b.num_nz());
  EXPECT_EQ(a.sense, b.sense);
  EXPECT_TRUE(near(a.obj_const, b.obj_const));
  for (int i = 0; i < a.num_rows(); ++i) {
    EXPECT_EQ(a.row_names[i], b.row_names[i]);
    EXPECT_EQ(a.row_type[i], b.row_type[i]) << i;
    EXPECT_TRUE(near(a.rhs[i], b.rhs[i])) << i;
    EXPECT_TRUE(near(a.range[i], b.range[i])) << i;
  }
  for (int j = 0; j < a.num_cols(); ++j) {
    EXPECT_EQ(a.col_names[j], b.col_names[j]);
    EXPECT_TRUE(near(a.obj[j], b.obj[j])) << j;
    EXPECT_TRUE(near(a.lower[j], b.lower[j])) << a.col_names[j];
    EXPECT_TRUE(near(a.upper[j], b.upper[j])) << a.col_names[j];
    EXPECT_EQ(a.vtype(j), b.vtype(j)) << a.col_names[j];
    ASSERT_EQ(a.beg[j], b.beg[j]);
    for (int k = a.beg[j]; k < a.beg[j + 1]; ++k) {
      EXPECT_EQ(a.idx[k], b.idx[k]);
      EXPECT_TRUE(near(a.val[k], b.val[k]));
    }
  }
  EXPECT_EQ(a.set_type, b.set_type);
  EXPECT_EQ(a.set_beg, b.set_beg);
  EXPECT_EQ(a.set_vars, b.set_vars);
  EXPECT_EQ(a.sc_vars, b.sc_vars);
  ASSERT_EQ(a.sc_lower.size(), b.sc_lower.size());
  for (size_t k = 0; k < a.sc_lower.size(); ++k) {
    EXPECT_TRUE(near(a.sc_lower[k], b.sc_lower[k]));
    EXPECT_TRUE(near(a.sc_upper[k], b.sc_upper[k]));
  }
  EXPECT_EQ(a.q_row, b.q_row);
  EXPECT_EQ(a.q_c1, b.q_c1);
  EXPECT_EQ(a.q_c2, b.q_c2);
  for (size_t k = 0; k < a.q_val.size() && k < b.q_val.size(); ++k)
    EXPECT_TRUE(near(a.q_val[k], b.q_val[k]));
  EXPECT_EQ(a.cone_type, b.cone_type);
  EXPECT_EQ(a.cone_beg, b.cone_beg);
  EXPECT_EQ(a.cone_vars, b.cone_vars);
  EXPECT_EQ(a.ind_row, b.ind_row);
  EXPECT_EQ(a.ind_col, b.ind_col);
  EXPECT_EQ(a.ind_val, b.ind_val);
}

// ---------------------------------------------------------------- line input

TEST(MpsLine, ReaderSkipsBlankAndCommentLinesAndKeepsLastLine) {
  std::string text = "first\n\n   \n* comment\n *not a comment\r\nlast";
  struct Src { const char *p; long left; } src{text.data(), (long)text.size()};
  auto rd = [](void *c, char *b, long n) -> long {
    auto *s = static_cast<Src *>(c);
    long k = s->left < n ? s->left : n;
    std::memcpy(b, s->p, k);
    s->p += k;
    s->left -= k;
    return k;
  };
  mps_linebuf_t lb;
  mps_line_t ln;
  ASSERT_EQ(mps_linebuf_init(&lb, rd, &src, 0), 0);
  VXI_GetLineSrc(&lb, &ln);
  EXPECT_STREQ(ln.text, "first");
  EXPECT_EQ(lb.line_number, 1);
  VXI_GetLineSrc(&lb, &ln);
  EXPECT_STREQ(ln.text, " *not a comment ");  // CR turned into a blank
  EXPECT_EQ(lb.line_number, 5);
  VXI_GetLineSrc(&lb, &ln);
  EXPECT_STREQ(ln.text, "last");
  VXI_GetLineSrc(&lb, &ln);
  EXPECT_EQ(lb.cursor, nullptr);
  mps_linebuf_free(&lb);
}

TEST(MpsLine, FixedFieldsAndNumbers) {
  mps_line_t ln{};
  std::strcpy(ln.text, "NAME          MYMODEL_LONGER_NAME");
  VXI_GetFormattedTokens(&ln);
  EXPECT_STREQ(ln.slot[2], "MYMODEL_");
  std::strcpy(ln.text, " UP BND       X1                 2.5");
  VXI_GetFormattedTokens(&ln);
  EXPECT_STREQ(ln.slot[0], "UP");
  EXPECT_STREQ(ln.slot[1], "BND     ");
  EXPECT_STREQ(ln.slot[2], "X1      ");
  EXPECT_STREQ(ln.slot[3], "         2.5");
  EXPECT_EQ(VXI_IsNumber(ln.slot[3]), 0);
  std::strcpy(ln.text, " UP BND       X1        2.5");
  VXI_GetFormattedTokens(&ln);
  EXPECT_EQ(VXI_IsNumber(ln.slot[3]), 2003);  // left-aligned: trailing blanks

  struct { const char *t; int rc; } cases[] = {
      {"  12", 0}, {"", 0}, {nullptr, 0}, {"-1.5E+03", 0}, {"1.5d3", 0},
      {"1.5 ", 2003}, {"1,5", 2003}, {"nan", 2003}, {"1\t", 2003}};
  for (auto &c : cases) EXPECT_EQ(VXI_IsNumber(c.t), c.rc) << (c.t ? c.t : "NULL");
}

TEST(MpsLine, TextHelpers) {
  EXPECT_EQ(VXstrncmp(nullptr, "ROWS", 4), -1);
  EXPECT_EQ(VXstrcmp("A", nullptr), -1);
  char t[] = "  trimmed \t";
  EXPECT_STREQ(VXI_strtrim(t), "trimmed");
  char aaa[] = "aaa";
  char *r = VXI_strrep(aaa, "aa", "b");
  EXPECT_STREQ(r, "ba");
  std::free(r);
  EXPECT_EQ(VXI_strrep(aaa, "zz", "b"), aaa);
  EXPECT_EQ(VXI_strrep(nullptr, "a", "b"), nullptr);
  char dst[64];
  vxi_strcpy_newext(dst, "model.mps", ".vtx");
  EXPECT_STREQ(dst, "model.vtx");
  vxi_strcpy_newext(dst, "model", "vtx");
  EXPECT_STREQ(dst, "model.vtx");
  vxi_strcpy_newext(dst, "./dir/model", ".vtx");
  EXPECT_STREQ(dst, ".vtx");
}

TEST(MpsWrite, FreeFmt) {
  char b[64];
  EXPECT_STREQ(free_fmt(1e30, 12, b), "1E30");
  EXPECT_STREQ(free_fmt(1.5e-7, 12, b), "1.5000000E-7");
  EXPECT_STREQ(free_fmt(2.5, 12, b), "2.5");
  EXPECT_EQ(free_fmt(-1.234567e-300, 12, b), nullptr);
  EXPECT_EQ(free_fmt(1, 5, b), nullptr);
}

// ------------------------------------------------------------ shared models

struct FileCase {
  const char *file;
  int rows, cols, nz;
};

TEST(MpsRead, ReferenceModelsHaveTheirDimensions) {
  const FileCase cases[] = {
      {"lp/afiro.mps", 27, 32, 83},     {"lp/adlittle.mps", 56, 97, 383},
      {"lp/blending.mps", 2, 2, 4},     {"mip/p01.mps", -1, -1, -1},
      {"mip/lseu.mps", 28, 89, 309},    {"mip/egout.mps", 98, 141, 282},
      {"qp/qjh.mps", 1, 3, 2},          {"mip/flugpl.mps", 18, 18, 46},
  };
  for (auto &c : cases) {
    vxi_model_desc_t d;
    mps_read_error_t e;
    ASSERT_EQ(read_text(slurp(data_path(c.file)), d, 0, &e), 0) << c.file << " line " << e.line;
    if (c.rows >= 0) {
      EXPECT_EQ(d.num_rows(), c.rows) << c.file;
      EXPECT_EQ(d.num_cols(), c.cols) << c.file;
      EXPECT_EQ(d.num_nz(), c.nz) << c.file;
    }
  }
}

TEST(MpsRead, AllSharedModelsReadAndRoundTrip) {
  const char *files[] = {
      "lp/adlittle.mps", "lp/afiro.mps",     "lp/avgas.mps",      "lp/blending.mps",
      "lp/box1.mps",     "lp/e226.mps",      "lp/etamacro.mps",   "lp/forest6.mps",
      "lp/israel.mps",   "lp/refinery.mps",  "lp/scrs8.mps",      "lp/sctest.mps",
      "lp/smalllp.mps",  "lp/standata.mps",  "lp/standgub.mps",   "lp/standmps.mps",
      "lp/woodinfe.mps", "mip/bell5.mps",    "mip/dcmulti.mps",   "mip/egout.mps",
      "mip/flugpl.mps",  "mip/gt2.mps",      "mip/infeasible-mip0.mps",
      "mip/infeasible-mip1.mps", "mip/klein1.mps", "mip/lseu.mps", "mip/p01.mps",
      "mip/rgn.mps",     "mip/semi-continuous.mps", "mip/semi-integer.mps",
      "mip/small_mip.mps", "mip/sp150x300d.mps", "mip/vol1.mps", "qp/qjh.mps",
      "qp/qjh_qmatrix.mps", "qp/qjh_quadobj.mps"};
  for (const char *f : files) {
    SCOPED_TRACE(f);
    vxi_model_desc_t d;
    mps_read_error_t e;
    ASSERT_EQ(read_text(slurp(data_path(f)), d, 0, &e), 0) << "line " << e.line << ": " << e.text;
    for (int format : {0, 1}) {
      SCOPED_TRACE(format);
      std::string out = write_text(d, format);
      vxi_model_desc_t d2;
      ASSERT_EQ(read_text(out, d2, format, &e), 0) << "line " << e.line << ": " << e.text;
      if (format == 0) {
        expect_same(d, d2);
      } else {
        // Fixed form keeps names of at most 8 characters and 6-12 digits.
        bool short_names = true;
        for (auto &n : d.col_names) short_names = short_names && n.size() <= 8 && n.find(' ') == std::string::npos;
        for (auto &n : d.row_names) short_names = short_names && n.size() <= 8 && n.find(' ') == std::string::npos;
        if (!short_names) continue;
        vxi_model_desc_t d3;
        // Names come back right-aligned in their fields: compare numbers only.
        d2.row_names = d.row_names;
        d2.col_names = d.col_names;
        expect_same(d, d2, 1e-5);
      }
    }
  }
}

TEST(MpsRead, SemiContinuousAndIntegerColumns) {
  vxi_model_desc_t d;
  ASSERT_EQ(read_text(slurp(data_path("mip/semi-continuous.mps")), d), 0);
  int x3 = col_of(d, "x3");
  ASSERT_GE(x3, 0);
  ASSERT_EQ(d.sc_vars.size(), 1u);
  EXPECT_EQ(d.sc_vars[0], x3);
  EXPECT_DOUBLE_EQ(d.sc_lower[0], 1.1);
  EXPECT_DOUBLE_EQ(d.sc_upper[0], 10);
  EXPECT_EQ(d.lower[x3], 0);
  EXPECT_EQ(d.upper[x3], 10);
  EXPECT_EQ(d.sense, -1);
  // Write, read, write: the column stays semicontinuous every time.
  vxi_model_desc_t d2, d3;
  ASSERT_EQ(read_text(write_text(d, 0), d2), 0);
  ASSERT_EQ(read_text(write_text(d2, 1), d3, 1), 0);
  ASSERT_EQ(d3.sc_vars.size(), 1u);
  EXPECT_DOUBLE_EQ(d3.sc_lower[0], 1.1);
  EXPECT_DOUBLE_EQ(d3.sc_upper[0], 10);
}

// ------------------------------------------------------------------ fixtures

const char *kBoundsModel =
    "NAME          BOUNDS\n"
    "ROWS\n"
    " N  obj\n"
    " L  c1\n"
    "COLUMNS\n"
    "    MARKER                 'MARKER'                 'INTORG'\n"
    "    i1        c1        1\n"
    "    i2        c1        1\n"
    "    MARKER                 'MARKER'                 'INTEND'\n"
    "    x1        c1        1   obj   1\n"
    "    x2        c1        1\n"
    "    x3        c1        1\n"
    "    x4        c1        1\n"
    "    x5        c1        1\n"
    "    x6        c1        1\n"
    "    x7        c1        1\n"
    "    x8        c1        1\n"
    "    x9        c1        1\n"
    "RHS\n"
    "    rhs       c1        10   obj   12.5\n"
    "BOUNDS\n"
    " UP BND x1 4\n"
    " MI BND x2\n"
    " PL BND x3\n"
    " BV BND x4\n"
    " LI BND x5 2.5\n"
    " UI BND x6 7.5\n"
    " FR BND x7\n"
    " FX BND x8 3\n"
    " UP BND x9 2e28\n"
    " SC BND new 0\n"
    " SI BND semi 6\n"
    " LO BND semi 2\n"
    "ENDATA\n";

TEST(MpsRead, BoundTypesOnAFixture) {
  vxi_model_desc_t d;
  ASSERT_EQ(read_text(kBoundsModel, d), 0);
  struct { const char *col; double lo, up; char type; } want[] = {
      {"i1", 0, 1e30, 'I'}, {"i2", 0, 1e30, 'I'}, {"x1", 0, 4, 'C'},
      {"x2", -1e30, 1e30, 'C'}, {"x3", 0, 1e30, 'C'}, {"x4", 0, 1, 'B'},
      {"x5", 3, 1e30, 'I'}, {"x6", 0, 7, 'I'}, {"x7", -1e30, 1e30, 'C'},
      {"x8", 3, 3, 'C'}, {"x9", 0, 1e30, 'C'}, {"new", 0, 0, 'C'}};
  for (auto &w : want) {
    int j = col_of(d, w.col);
    ASSERT_GE(j, 0) << w.col;
    EXPECT_EQ(d.lower[j], w.lo) << w.col;
    EXPECT_EQ(d.upper[j], w.up) << w.col;
    EXPECT_EQ(d.vtype(j), w.type) << w.col;
  }
  EXPECT_EQ(d.obj_const, -12.5);
  EXPECT_EQ(d.rhs[0], 10);
  // SI: a semicontinuous integer column.
  int semi = col_of(d, "semi");
  ASSERT_EQ(d.sc_index(semi), 0);
  EXPECT_EQ(d.col_type[semi], 'I');
  EXPECT_EQ(d.sc_lower[0], 2);
  EXPECT_EQ(d.sc_upper[0], 6);
  EXPECT_EQ(d.lower[semi], 0);
  EXPECT_EQ(d.upper[semi], 6);
  // The integer column with [0, 1e30] keeps its LO line, so that a
  // binary-default reader does not take it as binary.
  std::string out = write_text(d, 0);
  vxi_model_desc_t d2;
  ASSERT_EQ(read_text(out, d2, 2), 0);
  EXPECT_EQ(d2.upper[col_of(d2, "i1")], 1e30);
  EXPECT_EQ(d2.vtype(col_of(d2, "i1")), 'I');
}

TEST(MpsRead, BinaryDefaultFormAndSets) {
  const char *text =
      "NAME\n"
      "ROWS\n"
      " N  obj\n"
      " L  c1\n"
      "COLUMNS\n"
      "    M1 'MARKER' 'INTORG'\n"
      "    b1        c1        1\n"
      "    M2 'MARKER' 'INTEND'\n"
      " S1 SOS1 'MARKER' 'SOSORG'\n"
      "    s1        c1        1\n"
      "    s2        c1        2\n"
      " S1 SOS1 'MARKER' 'SOSORG'\n"
      "    s3        c1        3\n"
      "    SOS1 'MARKER' 'SOSEND'\n"
      " S2 SOS2 'MARKER' 'SOSORG'\n"
      "    t1        c1        1\n"
      "    t2        c1        2\n"
      " S2 SOS2 'MARKER' 'SOSEND'\n"
      "RHS\n"
      "ENDATA\n";
  vxi_model_desc_t d0, d2;
  ASSERT_EQ(read_text(text, d0, 0), 0);
  ASSERT_EQ(read_text(text, d2, 2), 0);
  int b1 = col_of(d0, "b1");
  EXPECT_EQ(d0.vtype(b1), 'I');
  EXPECT_EQ(d0.upper[b1], 1e30);
  EXPECT_EQ(d2.vtype(b1), 'B');
  EXPECT_EQ(d2.upper[b1], 1);
  // A second SOSORG inside an open set is ignored.
  ASSERT_EQ(d0.set_type.size(), 2u);
  EXPECT_EQ(d0.set_type[0], 1);
  EXPECT_EQ(d0.set_type[1], 2);
  EXPECT_EQ(d0.set_beg, (std::vector<int>{0, 3, 5}));
  vxi_model_desc_t d3;
  ASSERT_EQ(read_text(write_text(d0, 1), d3, 1), 0);
  EXPECT_EQ(d3.set_type, d0.set_type);
  EXPECT_EQ(d3.set_beg, d0.set_beg);
  EXPECT_EQ(d3.set_vars, d0.set_vars);
}

const char *kQuadModel =
    "NAME          QUADS\n"
    "OBJSENSE\n"
    "    MAX\n"
    "ROWS\n"
    " N  obj\n"
    " L  c1\n"
    " G  c2\n"
    " E  c3\n"
    "COLUMNS\n"
    "    x1        obj       1.0        c1        1.0\n"
    "    x2        c1        1.0        c2        1.0\n"
    "    x3        c3        1.0\n"
    "RHS\n"
    "    rhs       c1        4.0        c2        1.0\n"
    "RANGES\n"
    "    rng       c1        2.0        c3       -3.0\n"
    "QCMATRIX      c1\n"
    "    x1        x1        2.0\n"
    "    x1        x2        1.0\n"
    "    x2        x1        1.0\n"
    "QUADOBJ\n"
    "    x2        x2        4.0\n"
    "INDICATORS\n"
    " IF c2 x3 1\n"
    "CSECTION      k1        0.0   QUAD\n"
    "    x1\n"
    "    x2\n"
    "CSECTION      k2        0.3   PPOW\n"
    "    x3\n"
    "    y1\n"
    "    y2\n"
    "ENDATA\n";

TEST(MpsRead, QuadraticConeIndicatorAndRangeSections) {
  vxi_model_desc_t d;
  mps_read_error_t e;
  ASSERT_EQ(read_text(kQuadModel, d, 0, &e), 0) << e.line << " " << e.text;
  EXPECT_EQ(d.sense, -1);
  int c1 = row_of(d, "c1"), c3 = row_of(d, "c3");
  EXPECT_EQ(d.range[c1], 2.0);
  EXPECT_EQ(d.range[c3], -3.0);
  // Quadratic rows: constraint c1 (after RANGES) and the objective.
  ASSERT_EQ(d.q_row.size(), 4u);
  EXPECT_EQ(d.q_row[0], c1);
  EXPECT_EQ(d.q_row[3], -1);
  EXPECT_EQ(d.q_c1[1], 1);  // larger column index first
  EXPECT_EQ(d.q_c2[1], 0);
  ASSERT_EQ(d.ind_row.size(), 1u);
  EXPECT_EQ(d.ind_row[0], row_of(d, "c2"));
  EXPECT_EQ(d.ind_col[0], col_of(d, "x3"));
  EXPECT_EQ(d.cone_type, (std::vector<char>{'Q', 'P'}));
  EXPECT_DOUBLE_EQ(d.cone_param[1], 0.3);
  EXPECT_EQ(d.cone_beg, (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(d.num_cols(), 5);
  for (int format : {0, 1}) {
    vxi_model_desc_t d2;
    ASSERT_EQ(read_text(write_text(d, format), d2, format, &e), 0)
        << format << " line " << e.line << ": " << e.text;
    if (format == 1) {
      d2.row_names = d.row_names;
      d2.col_names = d.col_names;
    }
    expect_same(d, d2, 1e-9);
  }
}

TEST(MpsRead, FixedFormQuadraticBlockOfAConstraintRow) {
  // In fixed form the row of a QSECTION header is found too (it used to
  // land on the objective).
  auto fx = [](const char *f2, const char *f3, const char *f4) {
    char b[128];
    std::snprintf(b, sizeof b, "    %-8s  %-8s  %12s\n", f2, f3, f4);
    return std::string(b);
  };
  std::string text = "NAME          FIXQ\nROWS\n N  obj\n L  c1\nCOLUMNS\n" +
                     fx("x1", "obj", "1.") + fx("x1", "c1", "1.") + "RHS\n" +
                     fx("rhs", "c1", "4.") + "RANGES\n" + fx("rng", "c1", "2.") +
                     "QSECTION      c1\n" + fx("x1", "x1", "2.") + "QSECTION      obj\n" +
                     fx("x1", "x1", "3.") + "ENDATA\n";
  vxi_model_desc_t d;
  mps_read_error_t e;
  ASSERT_EQ(read_text(text, d, 1, &e), 0) << e.line << " " << e.text;
  ASSERT_EQ(d.q_row.size(), 2u);
  EXPECT_EQ(d.q_row[0], 0);
  EXPECT_EQ(d.q_val[0], 2.0);
  EXPECT_EQ(d.q_row[1], -1);
  EXPECT_EQ(d.q_val[1], 3.0);
  EXPECT_EQ(d.range[0], 2.0);
}

TEST(MpsRead, FurtherObjectivesAndFreeRows) {
  const char *text =
      "NAME\n"
      "ROWS\n"
      " N  obj\n"
      " N  other\n"
      " L  c1\n"
      "COLUMNS\n"
      "    x1  obj  1  other  5\n"
      "    x1  c1   1\n"
      "RHS\n"
      "    rhs  c1  1\n"
      "ENDATA\n";
  vxi_model_desc_t d;
  ASSERT_EQ(read_text(text, d), 0);
  EXPECT_EQ(d.num_rows(), 1);
  EXPECT_EQ(d.num_nz(), 1);
  vxi_model_desc_t f;
  ASSERT_EQ(read_text(text, f, 0, nullptr, 0, 1), 0);
  EXPECT_EQ(f.num_rows(), 2);
  EXPECT_EQ(f.row_type[0], 'N');
  EXPECT_EQ(coef(f, 0, 0), 5);
  vxi_model_desc_t o;
  ASSERT_EQ(read_text(text, o, 0, nullptr, 1, 0), 0);
  EXPECT_EQ(o.obj_name, "other");
  EXPECT_EQ(o.obj[0], 5);
}

TEST(MpsRead, ObjectivePoolFieldsOfNRows) {
  const char *text =
      "NAME\n"
      "ROWS\n"
      " N  obj   -1  0  0  0  1\n"
      " N  OBJ1   1  0.5  1e-6  1e-4  -1\n"
      " N  plain\n"
      " L  c1\n"
      "COLUMNS\n"
      "    x1  obj  1  OBJ1  7\n"
      "    x1  plain  3  c1  1\n"
      "    x2  OBJ1  -2  c1  1\n"
      "RHS\n"
      "ENDATA\n";
  vxi_model_desc_t d;
  ASSERT_EQ(read_text(text, d), 0);
  ASSERT_EQ(d.pool.size(), 2u);
  EXPECT_EQ(d.pool[0].rank, -1);
  EXPECT_EQ(d.pool[1].name, "OBJ1");
  EXPECT_EQ(d.pool[1].rank, 1);
  EXPECT_EQ(d.pool[1].weight, 0.5);
  EXPECT_EQ(d.pool[1].abstol, 1e-6);
  EXPECT_EQ(d.pool[1].reltol, 1e-4);
  EXPECT_EQ(d.pool[1].sense, -1);
  EXPECT_EQ(d.pool[1].coef, (std::vector<double>{7, -2}));
  EXPECT_EQ(d.obj, (std::vector<double>{1, 0}));
  EXPECT_EQ(d.num_rows(), 1);  // the plain further N row is dropped with its coefficients
}

TEST(MpsRead, RepeatedRowInColumnKeepsFirstValue) {
  const char *text =
      "NAME\nROWS\n N obj\n L c1\nCOLUMNS\n    x c1 1 c1 2\n    x c1 3\nRHS\nENDATA\n";
  vxi_model_desc_t d;
  ASSERT_EQ(read_text(text, d), 0);
  EXPECT_EQ(d.num_nz(), 1);
  EXPECT_EQ(d.val[0], 1);
}

// ------------------------------------------------------------------- errors

struct BadCase {
  const char *name;
  const char *text;
  int format;
  int rc;
  int line;
};

TEST(MpsRead, MalformedInputNamesTheLine) {
  const BadCase cases[] = {
      {"split column", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x c 1\n y c 1\n x c 2\nRHS\nENDATA\n", 0, 2003, 8},
      {"unknown row", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x d 1\nRHS\nENDATA\n", 0, 2003, 6},
      {"duplicate row", "NAME\nROWS\n N o\n L c\n L c\nCOLUMNS\n", 0, 2003, 5},
      {"bounds after columns", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x c 1\nBOUNDS\nENDATA\n", 0, 2003, 7},
      {"no endata", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x c 1\nRHS\n", 0, 2003, 7},
      {"bad number", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x c 1.0x\nRHS\nENDATA\n", 0, 2003, 6},
      {"left aligned fixed", "NAME\nROWS\n N  o\n L  c\nCOLUMNS\n    x         c         1.0\nRHS\nENDATA\n", 1, 2003, 6},
      {"data before name", " x c 1\n", 0, 2003, 1},
      {"sosend without set", "NAME\nROWS\n N o\nCOLUMNS\n M 'MARKER' 'SOSEND'\nRHS\nENDATA\n", 0, 2003, 5},
      {"sc on fixed up", "NAME\nROWS\n N o\nCOLUMNS\n x o 1\nRHS\nBOUNDS\n SC B x 5\n UP B x 3\nENDATA\n", 0, 2003, 9},
      {"negative sc", "NAME\nROWS\n N o\nCOLUMNS\n x o 1\nRHS\nBOUNDS\n SC B x -5\nENDATA\n", 0, 2003, 8},
      {"two quad groups", "NAME\nROWS\n N o\nCOLUMNS\n x o 1\nQUADOBJ\n x x 1\nRHS\nQUADOBJ\n x x 1\nENDATA\n", 0, 2003, 9},
      {"cone twice", "NAME\nROWS\n N o\nCOLUMNS\n x o 1\nRHS\nCSECTION k1 0 QUAD\n x\nCSECTION k2 0 QUAD\n x\nENDATA\n", 0, 2003, 11},
      {"empty rotated cone", "NAME\nROWS\n N o\nCOLUMNS\n x o 1\nRHS\nCSECTION k1 0 RQUAD\n x\nENDATA\n", 0, 2003, 9},
      {"indicator unknown column", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x c 1\nRHS\nINDICATORS\n IF c y 1\nENDATA\n", 0, 2049, 9},
      {"indicator unknown row", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x c 1\nRHS\nINDICATORS\n IF d x 1\nENDATA\n", 0, 2052, 9},
      {"indicator twice", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x c 1\nRHS\nINDICATORS\n IF c x 1\n IF c x 0\nENDATA\n", 0, 2032, 10},
      {"indicator value", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x c 1\nRHS\nINDICATORS\n IF c x 2\nENDATA\n", 0, 2003, 9},
      {"rhs of unknown row", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x c 1\nRHS\n r d 1\nENDATA\n", 0, 2003, 8},
      {"too many tokens", "NAME\nROWS\n N o\n L c\nCOLUMNS\n x c 1 c 2 c\nRHS\nENDATA\n", 0, 2003, 6},
  };
  for (auto &c : cases) {
    vxi_model_desc_t d;
    mps_read_error_t e;
    EXPECT_EQ(read_text(c.text, d, c.format, &e), c.rc) << c.name;
    EXPECT_EQ(e.line, c.line) << c.name;
  }
}

TEST(MpsRead, BadSharedFilesGiveErrorsNotCrashes) {
  const char *files[] = {"bad/garbage.mps", "bad/nan0.mps", "bad/nan1.mps", "bad/nan2.mps",
                         "bad/comment.mps"};
  for (const char *f : files) {
    for (int format = 0; format < 4; ++format) {
      vxi_model_desc_t d;
      mps_read_error_t e;
      int rc = read_text(slurp(data_path(f)), d, format, &e);
      EXPECT_EQ(rc, 2003) << f << " " << format;
      EXPECT_GT(e.line, 0) << f;
    }
  }
  vxi_model_desc_t d;
  mps_read_error_t e;
  EXPECT_EQ(read_text(slurp(data_path("bad/nan1.mps")), d, 0, &e), 2003);
  EXPECT_EQ(e.line, 9);
  EXPECT_NE(e.text.find("nan"), std::string::npos);
  // Odd but legal names are read.
  EXPECT_EQ(read_text(slurp(data_path("bad/silly-names.mps")), d, 0, &e), 0) << e.line;
  EXPECT_EQ(d.num_cols(), 5);
}

TEST(MpsRead, MutatedFilesNeverCrash) {
  std::string base = slurp(data_path("lp/afiro.mps")) + slurp(data_path("qp/qjh.mps"));
  std::string quad = kQuadModel;
  unsigned seed = 12345;
  auto rnd = [&]() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  const char alphabet[] = " \t\n-+.eE0123456789'*$QRNMAXSCOL";
  for (int it = 0; it < 3000; ++it) {
    std::string t = (it & 1) ? base : quad;
    int edits = 1 + rnd() % 8;
    for (int k = 0; k < edits; ++k) {
      size_t pos = rnd() % t.size();
      switch (rnd() % 3) {
        case 0: t[pos] = alphabet[rnd() % (sizeof alphabet - 1)]; break;
        case 1: t.erase(pos, 1 + rnd() % 20); break;
        default: t.insert(pos, 1, alphabet[rnd() % (sizeof alphabet - 1)]);
      }
      if (t.empty()) t = "X";
    }
    for (int format = 0; format < 4; ++format) {
      vxi_model_desc_t d;
      mps_read_error_t e;
      int rc = read_text(t, d, format, &e);
      if (rc == 0) {
        // A model that reads must be consistent.
        ASSERT_EQ((int)d.beg.size(), d.num_cols() + 1);
        for (int r : d.idx) ASSERT_TRUE(r >= 0 && r < d.num_rows());
      } else {
        EXPECT_TRUE(rc == 2003 || rc == 2032 || rc == 2049 || rc == 2052 || rc == 2068 ||
                    rc == 2069) << rc;
      }
    }
  }
}

}  // namespace
