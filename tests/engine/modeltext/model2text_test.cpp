// Conversion of library models into model text: statements of the row
// writer, declarations, names (patched and generated), titles and wrapping.
#include "engine/modeltext/model2text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/modeltext/decl_writers.h"
#include "engine/symtab/table_access.h"
#include "library_model_fixture.h"

namespace {

class Conversion : public LibraryModel {
 protected:
  int32_t nerr = -1;

  void SetUp() override {
    LibraryModel::SetUp();
    l->iplinlen = 85;
    l->iprcmpsn = 0;
  }
  void names(const std::string &title, std::vector<std::string> rows, std::vector<std::string> vars,
             const char *obj = "OBJ") {
    std::vector<char *> rp, vp;
    for (auto &s : rows) rp.push_back(s.data());
    for (auto &s : vars) vp.push_back(s.data());
    ASSERT_EQ(VXloadNameData(model, title.c_str(), obj, nullptr, nullptr, nullptr,
                             rp.empty() ? nullptr : rp.data(), vp.data(), nullptr),
              0);
  }
  std::vector<std::string> convert(bool warn = false) {
    int32_t n = 0, ends = 0, text = 0, scene = -1;
    logical32 w = warn ? TKA_TRUE : TKA_FALSE;
    model2textnl_(h, l, &n, &ends, &text, &w, &scene, &nerr);
    std::vector<std::string> lines;
    int32_t prev = 0;
    for (int32_t i = 1; i <= n; ++i) {
      int32_t e = tka_tab::iget(h, l, ends, i);
      lines.emplace_back(tka_tab::cblk(h, l, text) + prev, size_t(e - prev));
      prev = e;
    }
    rlsblk_(l, &ends);
    rlsblk_(l, &text);
    return lines;
  }
};

TEST_F(Conversion, StatementsOfTheRowWriter) {
  // min 3X + Y + 5; CAP: X - 2.5Y <= -4; E: (no terms) = 4; G: -X >= 0
  load(1, 5.0, {3, 1}, {{1, -2.5}, {0, 0}, {-1, 0}}, "LEG", {-4, 4, 0});
  names("", {"CAP", "EMPTY", "GE"}, {"X", "Y"}, "COST");
  std::vector<std::string> text = convert();
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(text, (std::vector<std::string>{" MODEL:", " [COST] MIN= 3 * X + Y + 5;",
                                            " [CAP] X - 2.5 * Y <= - 4;", " [EMPTY] 0 = 4;",
                                            " [GE] - X >= 0;", " END"}));
}

TEST_F(Conversion, AnObjectiveWithoutTermsWritesNoStatement) {
  load(-1, 0.0, {0, 0}, {{1, 1}}, "L", {4});
  names("", {"R"}, {"X", "Y"});
  EXPECT_EQ(convert(), (std::vector<std::string>{" MODEL:", " [R] X + Y <= 4;", " END"}));
}

TEST_F(Conversion, QuadraticTermsHalveTheDiagonal) {
  load(1, 0.0, {1, 0}, {{1, 1}}, "L", {4});
  names("", {"R"}, {"X", "Y"});
  const int qrows[] = {-1, -1}, c1[] = {0, 0}, c2[] = {0, 1};
  const double q[] = {4, -3};
  ASSERT_EQ(VXloadQCData(model, 2, qrows, c1, c2, q), 0);
  std::vector<std::string> text = convert();
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text[1], " [OBJ] MIN= X - 3 * X * Y + 2 * X * X;");
}

TEST_F(Conversion, QuadraticAndRotatedCones) {
  load(1, 0.0, {1, 0, 0, 0, 0, 0, 0}, {{1, 1, 1, 1, 1, 1, 1}}, "L", {10});
  names("", {"R"}, {"A", "B", "C", "D", "E", "F", "G"});
  const int beg[] = {0, 3, 7}, cols[] = {0, 1, 2, 3, 4, 5, 6};
  const double alpha[] = {0, 0};
  ASSERT_EQ(VXloadConeData(model, 2, "QR", alpha, beg, cols), 0);
  std::vector<std::string> text = convert();
  EXPECT_EQ(nerr, 0);
  ASSERT_EQ(text.size(), 6u);
  // Cones without names: no brackets.
  EXPECT_EQ(text[3], "  B ^ 2 + C ^ 2 - A ^ 2 <= 0;");
  EXPECT_EQ(text[4], "  F ^ 2 +  G ^ 2 - 2 * D * E <= 0;");
}

TEST_F(Conversion, LongRowsWrapWithTwoBlankContinuations) {
  const int nv = 60;
  std::vector<double> row(size_t(nv), 1.25), c(size_t(nv), 0.0);
  load(1, 0.0, c, {row}, "G", {1});
  std::vector<std::string> vars;
  for (int j = 0; j < nv; ++j) vars.push_back("VARIABLE" + std::to_string(j));
  names("", {"LONG"}, vars);
  std::vector<std::string> text = convert();
  ASSERT_GT(text.size(), 5u);
  EXPECT_EQ(text[1].substr(0, 7), " [LONG]");
  std::string joined = text[1];
  for (size_t i = 2; i + 1 < text.size(); ++i) {
    EXPECT_LE(text[i].size(), 84u);
    EXPECT_EQ(text[i].substr(0, 2), "  ");
    EXPECT_NE(text[i][2], ' ');
    joined += text[i];
  }
  EXPECT_EQ(joined.substr(joined.size() - 5), ">= 1;");
  EXPECT_EQ(text.back(), " END");
}

TEST_F(Conversion, DeclarationsOneWriterPerLine) {
  load(1, 0.0, {1, 1, 1, 1, 1}, {{1, 1, 1, 1, 1}}, "L", {10}, {0, -1e30, -1e30, 2, -5},
       {1, 5, 1e30, 1e40, 10});
  names("", {"R"}, {"X", "Y", "Z", "W", "V"});
  ASSERT_EQ(VXloadVarType(model, "BCCIC"), 0);
  std::vector<std::string> text = convert();
  EXPECT_EQ(nerr, 0);
  ASSERT_EQ(text.size(), 7u);
  EXPECT_EQ(text[3], " @BIN( X); @GIN( W);");
  // The bounds wrap at LINLEN 85 between declarations.
  EXPECT_EQ(text[4], " @BND( 0, X, 1); @BND( -1e+30, Y, 5); @FREE( Z); @BND( 2, W, 1e+30);");
  EXPECT_EQ(text[5], " @BND( -5, V, 10);");
}

TEST_F(Conversion, SemicontinuousAndSets) {
  load(1, 0.0, {1, 1, 1}, {{1, 1, 1}}, "L", {10});
  names("", {"R"}, {"X", "Y", "Z"});
  const int sc[] = {0};
  const double slo[] = {-3}, sup[] = {8};
  ASSERT_EQ(VXloadSemiContData(model, 1, sc, slo, sup), 0);
  const char types[] = {2, 4};
  const int card[] = {0, 1}, beg[] = {0, 2, 4}, cols[] = {0, 1, 1, 2};
  ASSERT_EQ(VXloadSETSData(model, 2, types, card, beg, cols), 0);
  std::vector<std::string> text = convert();
  EXPECT_EQ(nerr, 0);
  std::string all;
  for (const auto &s : text) all += s + "\n";
  EXPECT_NE(all.find(" @SEMIC( -3,  X, 8);\n"), std::string::npos) << all;
  EXPECT_NE(all.find(" @SOS2( 'SET1',  X); @SOS2( 'SET1',  Y); @CARD( 'SET2',  Y);"
                     " @CARD( 'SET2',  Z);\n @CARD( 'SET2', 1);\n END"),
            std::string::npos)
      << all;
}

TEST_F(Conversion, GeneratedNamesWithRcmpsn1) {
  const int nv = 250;
  std::vector<double> row(size_t(nv), 1.0), c(size_t(nv), 0.0);
  c[0] = 1;
  load(1, 0.0, c, {row}, "L", {1});
  names("A TITLE", {"x.1"}, std::vector<std::string>(size_t(nv), "x.1"));
  l->iprcmpsn = 1;
  l->ipterseo = 0;
  std::vector<std::string> text = convert(true);
  EXPECT_EQ(nerr, 0);
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text[1], " [ROBJ] MIN= C001;");
  EXPECT_EQ(text[2].substr(0, 16), " [R1] C001 + C00");
  std::string all;
  for (const auto &s : text) all += s;
  EXPECT_NE(all.find("C250 <= 1;"), std::string::npos);
  EXPECT_EQ(all.find("TITLE"), std::string::npos);
  for (const std::string &line : printed()) EXPECT_EQ(line.find("Error Code"), std::string::npos);
}

TEST_F(Conversion, PatchedNamesAndTheWarning) {
  load(1, 0.0, {1, 0}, {{1, 1}}, "L", {4});
  names("Plan (a, b); c", {"cap"}, {"x.1", std::string(70, 'y')});
  l->ipterseo = 0;
  std::vector<std::string> text = convert(true);
  EXPECT_EQ(nerr, 0);
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text[1], " TITLE Plan  a  b   c;");
  EXPECT_EQ(text[3], " [CAP] X_1 + " + std::string(64, 'Y') + " <= 4;");
  std::string all;
  for (const auto &s : printed()) all += s + "\n";
  EXPECT_NE(all.find("[Error Code:  179]"), std::string::npos);
  EXPECT_NE(all.find("var names patched:            2"), std::string::npos) << all;
  EXPECT_NE(all.find("row names patched:            1"), std::string::npos) << all;
}

TEST_F(Conversion, GeneratedNameTables) {
  int32_t n = 9, ends = 0, chars = 0, e = -1;
  usendx_(h, l, &n, &ends, &chars, "R", &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(std::string(tka_tab::cblk(h, l, chars), 18), "R1R2R3R4R5R6R7R8R9");
  rlsblk_(l, &ends);
  rlsblk_(l, &chars);
  n = 0;
  usendx_(h, l, &n, &ends, &chars, "C", &e);
  EXPECT_EQ(e, 0);
  rlsblk_(l, &ends);
  rlsblk_(l, &chars);
}

TEST_F(Conversion, ScenarioNamesAreShortened) {
  // X_SC00000004 -> X_SC05, NAC0000012 -> _NAC13 with two digits.
  std::string all = "X_SC00000004NAC0000012";
  std::vector<int32_t> e = {12, 22};
  int32_t chars = 0, ends = 0, err = 0, tc = 1, ti = 2, size = int32_t(all.size());
  setblk_(&tc, &size, h, l, &chars, &err);
  size = 2;
  setblk_(&ti, &size, h, l, &ends, &err);
  std::memcpy(tka_tab::cblk(h, l, chars), all.data(), all.size());
  tka_tab::iput(h, l, ends, 1, 12);
  tka_tab::iput(h, l, ends, 2, 22);
  l->nstages = 1;
  l->nscenarios = 12;
  int32_t n = 2, field = 2, nerr2 = -1;
  spnamecompact_(h, l, &n, &chars, &ends, &field, &nerr2);
  EXPECT_EQ(nerr2, 0);
  int32_t last = tka_tab::iget(h, l, ends, 2);
  EXPECT_EQ(std::string(tka_tab::cblk(h, l, chars), size_t(last)), "X_SC05_NAC13");
  EXPECT_EQ(tka_tab::iget(h, l, ends, 1), 6);
  rlsblk_(l, &chars);
  rlsblk_(l, &ends);
}

}  // namespace

namespace {

// A free row is written as a row bounded below by minus infinity, so the
// statement stays complete.
TEST_F(Conversion, AFreeRowIsBoundedByMinusInfinity) {
  load(1, 0.0, {1, 0}, {{1, 1}, {2, -1}}, "LN", {4, 0});
  names("", {"R", "FREE"}, {"X", "Y"});
  std::vector<std::string> text = convert();
  EXPECT_EQ(nerr, 0);
  ASSERT_GE(text.size(), 5u);
  EXPECT_EQ(text[3], " [FREE] 2 * X - Y >= - 1e+30;");
}

}  // namespace
