// LP-format and native-format text readers, the tokenizer beneath them and
// the native writer: edge cases of the formats, errors with their line,
// write-then-read round trips and mutated inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "clib/io/mps_read.h"
#include "clib/io/text_model.h"
#include "clib/io/vtx_write.h"

namespace {

std::string slurp(const std::string &rel) {
  std::ifstream in(std::string(VARNO_TEST_DATA) + "/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int rd(const std::string &t, bool vtx, vxi_model_desc_t &d, int *line = nullptr) {
  int l = 0;
  int rc = vxi_read_text_model(t.data(), (int)t.size(), vtx, d, &l, 0, nullptr);
  if (line) *line = l;
  return rc;
}

int col(const vxi_model_desc_t &d, const char *n) {
  for (int j = 0; j < d.num_cols(); ++j)
    if (d.col_names[j] == n) return j;
  return -1;
}

double coef(const vxi_model_desc_t &d, int row, int c) {
  for (int k = d.beg[c]; k < d.beg[c + 1]; ++k)
    if (d.idx[k] == row) return d.val[k];
  return NAN;
}

std::string vtx_text(const vxi_model_desc_t &d) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  EXPECT_EQ(vxi_vtx_write_desc(f, d), 0);
  std::fclose(f);
  std::string s(buf, len);
  std::free(buf);
  return s;
}

TEST(TextTokens, ReadersAndKeywords) {
  char t1[] = "3ex";
  char *c = t1;
  EXPECT_EQ(vxi_readValue(&c), 3);
  EXPECT_STREQ(c, "x");
  char t2[] = "- x";
  c = t2;
  EXPECT_EQ(vxi_readValue(&c), -1);
  EXPECT_STREQ(c, "x");
  struct { const char *in; int sense; } senses[] = {{"=<", '<'}, {"<=", '<'}, {"=>", '>'},
                                                   {">=", '>'}, {"==", '='}, {"<", '<'}};
  for (auto &s : senses) {
    char b[8];
    std::strcpy(b, s.in);
    c = b;
    EXPECT_EQ(vxi_readSense(&c), s.sense) << s.in;
  }
  struct { const char *text, *pat; bool ok; } kws[] = {
      {"MAXIMIZE", "max[imize]", true}, {"maxx", "max[imize]", false},
      {"subject to", "s[ubject][   ]t[o]", true}, {"st", "s[ubject][   ]t[o]", true},
      {"subj to", "s[ubject][   ]t[o]", true}, {"subject    to", "s[ubject][   ]t[o]", false},
      {"max:", "max[imize]", false}, {"s.t.", "s[.][    ]t[.]", true}};
  for (auto &k : kws) {
    char b[32];
    std::strcpy(b, k.text);
    c = b;
    EXPECT_EQ(vxi_isKeyword(&c, k.pat), k.ok) << k.text;
  }
  struct { const char *in; double v; } infs[] = {{"+INFINITY", 1e30}, {"-inf", -1e30}, {"+Inf", 1e30}};
  for (auto &i : infs) {
    char b[16];
    std::strcpy(b, i.in);
    c = b;
    ASSERT_TRUE(vxi_isInfinity(c));
    EXPECT_EQ(vxi_readInfinity(&c), i.v);
  }
  char n1[] = "x + 2 y <= 3";
  vxi_normalize_line(n1, true);
  EXPECT_STREQ(n1, "x+2 y<=3");
  char n2[] = "x +- y -- z";
  vxi_normalize_line(n2, true);
  EXPECT_STREQ(n2, "x- y+ z");
  char dst[16];
  vxi_strncpy_rmbad(dst, "a+b c)d", 16);
  EXPECT_STREQ(dst, "a_b_c_d");
}

TEST(LpRead, SmallModelAndSpecialCases) {
  vxi_model_desc_t d;
  ASSERT_EQ(rd("maximize\nobj: 3 x + 2 y\nst\nc1: x + y <= 4\nend\n", false, d), 0);
  EXPECT_EQ(d.sense, -1);
  EXPECT_EQ(d.num_cols(), 2);
  EXPECT_EQ(d.num_rows(), 1);
  EXPECT_EQ(d.row_names[0], "c1");
  EXPECT_EQ(d.row_type[0], 'L');
  EXPECT_EQ(d.rhs[0], 4);
  EXPECT_EQ(d.obj[0], 3);
  EXPECT_EQ(d.obj[1], 2);
  vxi_model_desc_t d2;
  ASSERT_EQ(rd("max obj: 3 x + 2 y\nst\nc1: x + y <= 4\nend\n", false, d2), 0);
  EXPECT_EQ(d2.obj, d.obj);

  vxi_model_desc_t e;
  const char *t =
      "min\n x + y\nsubject to\n x +\n y\n >= 2 z\n x - x + y = 1\n y <= 8\n"
      "bounds\n x <= +inf\n y >= -INF\n -5 <= q <= 5\n -5 <= x <= 5\n y free\n"
      "int x\nbinary y\nend\n";
  ASSERT_EQ(rd(t, false, e), 0);
  ASSERT_EQ(e.num_rows(), 3);
  EXPECT_EQ(e.rhs[0], 2);
  EXPECT_EQ(e.row_type[0], 'G');
  EXPECT_EQ(e.row_names[1], "R0000001");
  EXPECT_EQ(coef(e, 1, col(e, "x")), 0);  // x - x kept with 0
  EXPECT_EQ(coef(e, 1, col(e, "y")), 1);
  int x = col(e, "x"), y = col(e, "y");
  EXPECT_EQ(e.lower[x], -5);
  EXPECT_EQ(e.upper[x], 5);
  EXPECT_EQ(e.vtype(x), 'I');
  EXPECT_EQ(e.vtype(y), 'B');
  EXPECT_EQ(e.lower[y], 0);
  EXPECT_EQ(e.upper[y], 1);
  EXPECT_EQ(col(e, "q"), -1);  // bounds do not create columns
}

TEST(LpRead, ErrorsNameTheLine) {
  struct { const char *text; int rc, line; } cases[] = {
      {"max: 3 x\nst\nc: x <= 1\nend\n", 2025, 1},
      {"min\n x\nst\n x y <= 3\nend\n", 2025, 4},
      {"min\n 2 + 3 x\nst\nend\n", 2025, 2},
      {"blah blah not a good file\n", 2025, 1},
      {"", 2003, 0},
      {"\\ only a comment\n", 2003, 1},
      {"min\n x\nst\n c: x <= 1\n c: x >= 0\nend\n", 2003, 0},
      {"min\n x\nst\n x <= 1\nbounds\n y free\nend\n", 2025, 6},
  };
  for (auto &c : cases) {
    vxi_model_desc_t d;
    int line = -1;
    EXPECT_EQ(rd(c.text, false, d, &line), c.rc) << c.text;
    if (c.line) EXPECT_EQ(line, c.line) << c.text;
  }
  std::string longline = "min\n x\nst\n x" + std::string(1019, ' ') + "<= 1\nend\n";
  vxi_model_desc_t d;
  int line = 0;
  EXPECT_EQ(rd(longline, false, d, &line), 2003);
  EXPECT_EQ(line, 4);
  std::string ok = "min\n x\nst\n x" + std::string(1018, ' ') + "<= 1\nend\n";
  EXPECT_EQ(rd(ok, false, d), 0);
}

TEST(LpRead, SharedLpFiles) {
  struct { const char *file; int rc; } cases[] = {
      {"lpformat/1451.lp", 2025},       {"lpformat/no-newline-eof.lp", 0},
      {"lpformat/1448.lp", 2025},       {"lpformat/fixed-binary.lp", 0},
      {"lpformat/qjh.lp", 2025},        {"lpformat/semi-continuous.lp", 2025},
      {"bad/garbage.lp", 2025},
  };
  for (auto &c : cases) {
    vxi_model_desc_t d;
    EXPECT_EQ(rd(slurp(c.file), false, d), c.rc) << c.file;
  }
  // A constant among the terms is refused; a keyword as a row name is not.
  vxi_model_desc_t d;
  ASSERT_EQ(rd("Minimize\n  x\nSubject to\n end: x >= 2\nInteger\n  x\nEnd\n", false, d), 0);
  EXPECT_EQ(d.row_names[0], "end");
  EXPECT_EQ(d.rhs[0], 2);
  EXPECT_EQ(d.vtype(0), 'I');
}

TEST(VtxRead, FormatCases) {
  vxi_model_desc_t d;
  ASSERT_EQ(rd("MAX 2 x + 3 y\nST\nc1) x + y <= 4\nEND\nINT x\nSUB y 10\n", true, d), 0);
  EXPECT_EQ(d.vtype(col(d, "x")), 'B');
  EXPECT_EQ(d.upper[col(d, "y")], 10);
  vxi_model_desc_t e;
  ASSERT_EQ(rd("MIN x\nST\nx >= 1\nEND\nSLB x -5\n", true, e), 0);
  EXPECT_EQ(e.lower[0], -5);
  struct { const char *text; int rc, line; } bad[] = {
      {"MIN x\nST\nx >= 1\nEND\nINT x y\n", 2025, 5},
      {"MIN x\nST\nx >= 1\nEND\nINT x\ny\n", 2025, 6},
      {"! only comments\n", 2003, 1},
      {"MIN x\nST\nc1) x y <= 3\nEND\n", 2025, 3},
  };
  for (auto &c : bad) {
    vxi_model_desc_t z;
    int line = 0;
    EXPECT_EQ(rd(c.text, true, z, &line), c.rc) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
  }
}

TEST(VtxWrite, ExactLayout) {
  vxi_model_desc_t d;
  ASSERT_EQ(rd("MAX x - 2.5 z + 0 y\nST\nc1) x + 2 z >= 4\nEND\nSUB z 10\nGIN z\n", true, d), 0);
  std::string out = vtx_text(d);
  EXPECT_EQ(out,
            "MAXIMIZE\n   +1. x\n   -2.5 z\n   +0. y\n\nSUBJECT TO\nc1)   +1. x\n   +2. z\n"
            "   > +4. \n\nEND\nSUB   z +10.\nGIN         z\n");
}

TEST(VtxWrite, RoundTripOfSharedModels) {
  const char *files[] = {"lp/afiro.mps", "lp/adlittle.mps", "mip/p01.mps", "mip/lseu.mps",
                         "mip/egout.mps", "mip/bell5.mps", "lp/israel.mps", "mip/gt2.mps"};
  for (const char *f : files) {
    SCOPED_TRACE(f);
    std::string t = slurp(f);
    vxi_model_desc_t a;
    mps_read_error_t e;
    ASSERT_EQ(vxi_mps_read_text(t.data(), (long)t.size(), 0, 0, 0, a, e), 0);
    std::string out = vtx_text(a);
    vxi_model_desc_t b;
    int line = 0;
    ASSERT_EQ(rd(out, true, b, &line), 0) << line;
    ASSERT_EQ(a.num_cols(), b.num_cols());
    ASSERT_EQ(a.num_rows(), b.num_rows());
    ASSERT_EQ(a.num_nz(), b.num_nz());
    for (int j = 0; j < a.num_cols(); ++j) {
      EXPECT_EQ(a.col_names[j], b.col_names[j]);
      EXPECT_EQ(a.obj[j], b.obj[j]);
      EXPECT_EQ(a.lower[j], b.lower[j]);
      EXPECT_EQ(a.upper[j], b.upper[j]);
      EXPECT_EQ(a.vtype(j), b.vtype(j));
      ASSERT_EQ(a.beg[j + 1] - a.beg[j], b.beg[j + 1] - b.beg[j]);
      for (int k = a.beg[j]; k < a.beg[j + 1]; ++k)  // entries come back in row order
        EXPECT_EQ(coef(b, a.idx[k], j), a.val[k]);
    }
    for (int i = 0; i < a.num_rows(); ++i) {
      EXPECT_EQ(a.row_names[i], b.row_names[i]);
      EXPECT_EQ(a.row_type[i], b.row_type[i]);
      EXPECT_EQ(a.rhs[i], b.rhs[i]);
    }
  }
}

int gram(const std::string &t, vxi_model_desc_t &d) {
  return vxi_vtx_grammar_read(t.data(), (long)t.size(), d);
}

TEST(VtxGrammar, StatementsAndTokens) {
  vxi_model_desc_t d;
  ASSERT_EQ(gram("max 3x + 2y st c1) x + y <= 4 end", d), 0);
  EXPECT_EQ(d.sense, -1);
  EXPECT_EQ(d.obj, (std::vector<double>{3, 2}));
  ASSERT_EQ(d.num_rows(), 1);
  EXPECT_EQ(d.row_names[0], "c1");
  EXPECT_EQ(d.row_type[0], 'L');
  EXPECT_EQ(d.rhs[0], 4);

  vxi_model_desc_t e;
  ASSERT_EQ(gram("MIN x - y SUBJECT TO x - y >= -2 END SUB x -5 SLB y - 3", e), 0);
  EXPECT_EQ(e.rhs[0], -2);
  EXPECT_EQ(e.upper[0], -5);
  EXPECT_EQ(e.lower[1], -3);
  EXPECT_EQ(e.obj[1], -1);

  struct { const char *text; double up; } signs[] = {{"SUB x - - 5", -5}, {"SUB x - + 5", 5}};
  for (auto &c : signs) {
    vxi_model_desc_t f;
    ASSERT_EQ(gram(std::string("min x st x >= 0 end ") + c.text, f), 0);
    EXPECT_EQ(f.upper[0], c.up) << c.text;
  }
  vxi_model_desc_t g;
  ASSERT_EQ(gram("max obj) x st x <= 1 end", g), 0);
  EXPECT_EQ(g.row_names[0], "");
  vxi_model_desc_t h;
  ASSERT_EQ(gram("min x st c1) >= -5 x >= 1", h), 0);
  EXPECT_EQ(h.row_names[0], "c1");
  EXPECT_EQ(h.rhs[0], -5);
  EXPECT_EQ(h.num_rows(), 2);
  vxi_model_desc_t k;
  ASSERT_EQ(gram("min a + b + c + d + e st a >= 1 end INT 3 INT e FREE z", k), 0);
  EXPECT_EQ(std::string(k.col_type.begin(), k.col_type.end()), "IIICB");
  EXPECT_EQ(k.upper[4], 1e30);  // INT keeps the bounds
  vxi_model_desc_t l;
  ASSERT_EQ(gram("min x + y st x + y ; < 3 end", l), 0);  // ';' is a lexical error only
  EXPECT_EQ(l.rhs[0], 3);
  vxi_model_desc_t m;
  ASSERT_EQ(gram("min x st x >= 1 end $ garbage that is not read by the first parse", m), 2003);
  vxi_model_desc_t n;
  ASSERT_EQ(gram("min x st x >= 1 end $   \n", n), 0);
  vxi_model_desc_t q;
  EXPECT_EQ(gram("min x st x >= 1 end QCP", q), 2029);
  vxi_model_desc_t r;
  EXPECT_EQ(gram("min x st > -5 end", r), 2003);
  vxi_model_desc_t s2;
  EXPECT_EQ(gram("min x st x >= 1 x >= 2 c) x <= 3 c) x <= 4", s2), 2003);  // duplicate name
}

TEST(VtxGrammar, ReadsWhatTheWriterWrites) {
  for (const char *f : {"mip/p01.mps", "lp/afiro.mps", "mip/egout.mps"}) {
    std::string t = slurp(f);
    vxi_model_desc_t a;
    mps_read_error_t e;
    ASSERT_EQ(vxi_mps_read_text(t.data(), (long)t.size(), 0, 0, 0, a, e), 0);
    // The grammar's names hold letters, digits, "_" and ".", so rename.
    for (int j = 0; j < a.num_cols(); ++j) a.col_names[j] = "";
    for (int i = 0; i < a.num_rows(); ++i) a.row_names[i] = "";
    vxi_model_desc_t b;
    ASSERT_EQ(gram(vtx_text(a), b), 0) << f;
    ASSERT_EQ(a.num_cols(), b.num_cols());
    ASSERT_EQ(a.num_rows(), b.num_rows());
    ASSERT_EQ(a.num_nz(), b.num_nz());
    for (int j = 0; j < a.num_cols(); ++j) {
      EXPECT_EQ(a.obj[j], b.obj[j]);
      EXPECT_EQ(a.upper[j], b.upper[j]);
      EXPECT_EQ(a.lower[j], b.lower[j]);
    }
    for (int i = 0; i < a.num_rows(); ++i) EXPECT_EQ(a.rhs[i], b.rhs[i]);
  }
}

TEST(TextRead, MutatedInputsNeverCrash) {
  std::string lp = "maximize\nobj: 3 x + 2 y - z\nst\nc1: x + y <= 4\nc2: -x + 2 z >= -1\n"
                   "bounds\n-5 <= x <= 5\nz free\ny <= +inf\nint x\nbinary z\nend\n";
  std::string vtx = "TITLE t\nMAX 2 x + 3 y\nST\nc1) x + y <= 4\nc2) x - y >= -4\nEND\n"
                    "INT x\nSUB y 10\nSLB y -3\nFREE x\nGIN y\n";
  unsigned seed = 99;
  auto rnd = [&]() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  const char alphabet[] = " \t\n-+.eE019:)<>=!\\xyzSTINFmaxb[]";
  for (int it = 0; it < 4000; ++it) {
    bool v = it & 1;
    std::string t = v ? vtx : lp;
    int edits = 1 + rnd() % 6;
    for (int k = 0; k < edits; ++k) {
      size_t pos = rnd() % t.size();
      switch (rnd() % 3) {
        case 0: t[pos] = alphabet[rnd() % (sizeof alphabet - 1)]; break;
        case 1: t.erase(pos, 1 + rnd() % 10); break;
        default: t.insert(pos, 1, alphabet[rnd() % (sizeof alphabet - 1)]);
      }
      if (t.empty()) t = "x";
    }
    if (v) {
      vxi_model_desc_t g;
      int grc = gram(t, g);
      EXPECT_TRUE(grc == 0 || grc == 2003 || grc == 2029) << grc;
    }
    vxi_model_desc_t d;
    int rc = rd(t, v, d);
    if (rc == 0) {
      ASSERT_EQ((int)d.beg.size(), d.num_cols() + 1);
      for (int r : d.idx) ASSERT_TRUE(r >= 0 && r < d.num_rows());
    } else {
      EXPECT_TRUE(rc == 2003 || rc == 2025) << rc;
    }
  }
}

}  // namespace
