// Tests of the formatted information output: the format checker, the
// built-in tables and format files, on a small loaded model.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/info_format.h"
#include "clib/base/model.h"

namespace {

TEST(InfoFormatCheck, AcceptsOneConversionOfTheItemsType) {
  struct Case {
    const char *format, *allowed;
    int code;
  };
  const Case cases[] = {
      {"%8d,", "diu", 0},          {" %u,", "diu", 0},          {"%5d ", "diu", 0},
      {"%22.12g,", "fFeEgG", 0},   {" %.2e,", "fFeEgG", 0},     {" %-16s ,", "s", 0},
      {" '%s',", "s", 0},          {"%+08.3f", "fFeEgG", 0},    {"x%dy", "diu", 0},
      // refused: wrong type, several or odd conversions, unbounded fields
      {"%s", "diu", VXERR_ERROR_IN_INPUT},      {"%d", "fFeEgG", VXERR_ERROR_IN_INPUT},
      {"%n", "diu", VXERR_ERROR_IN_INPUT},      {"%d%n", "diu", VXERR_ERROR_IN_INPUT},
      {"%d%d", "diu", VXERR_ERROR_IN_INPUT},    {"%%d", "diu", VXERR_ERROR_IN_INPUT},
      {"%*d", "diu", VXERR_ERROR_IN_INPUT},     {"%.*f", "fFeEgG", VXERR_ERROR_IN_INPUT},
      {"%ld", "diu", VXERR_ERROR_IN_INPUT},     {"%1$d", "diu", VXERR_ERROR_IN_INPUT},
      {"%65d", "diu", VXERR_ERROR_IN_INPUT},    {"%99999999999d", "diu", VXERR_ERROR_IN_INPUT},
      {"%.33f", "fFeEgG", VXERR_ERROR_IN_INPUT}, {"plain", "diu", VXERR_ERROR_IN_INPUT},
      {"%", "diu", VXERR_ERROR_IN_INPUT},       {"%5", "diu", VXERR_ERROR_IN_INPUT},
      {"%d___________", "diu", VXERR_ERROR_IN_INPUT},  // longer than 12 characters
      {"%x", "diu", VXERR_ERROR_IN_INPUT},      {nullptr, "diu", VXERR_ERROR_IN_INPUT},
  };
  for (const Case &c : cases) {
    info_conv_t conv;
    EXPECT_EQ(vxi_parse_info_format(c.format, c.allowed, &conv), c.code)
        << (c.format ? c.format : "NULL");
  }
  info_conv_t conv;
  ASSERT_EQ(vxi_parse_info_format(" %-16.3s ,", "s", &conv), 0);
  EXPECT_STREQ(conv.prefix, " ");
  EXPECT_STREQ(conv.directive, "%-16.3s");
  EXPECT_STREQ(conv.suffix, " ,");
  EXPECT_EQ(conv.width, 16);
  EXPECT_EQ(conv.precision, 3);
  EXPECT_EQ(conv.letter, 's');
}

TEST(InfoFormatTables, BuiltInFormatsPassTheCheck) {
  const info_fmt_t *tables[] = {lp_fmt,       nlp_fmt,      gop_fmt,   mip_fmt,    miprun_fmt,
                                db_lp_fmt,    db_nlp_fmt,   db_gop_fmt, db_milp_fmt, db_minlp_fmt,
                                model_fmt,    db_iis_fmt,   db_ius_fmt, sp_fmt,     db_cur_fmt};
  const int rows[] = {13, 18, 22, 26, 19, 18, 18, 27, 23, 24, 36, 23, 17, 20, 19};
  for (int t = 0; t < 15; ++t) {
    int n = 0;
    for (const info_fmt_t *r = tables[t]; r->key[0]; ++r, ++n) {
      std::string key = r->key;
      const char *allowed = key.find("DINFO") != std::string::npos ||
                                    key.find("DPARAM") != std::string::npos
                                ? "fFeEgG"
                            : key.find("SINFO") != std::string::npos ? "s"
                                                                     : "diu";
      info_conv_t conv;
      EXPECT_EQ(vxi_parse_info_format(r->format, allowed, &conv), 0) << key << " " << r->format;
      if (allowed[0] == 's')
        EXPECT_EQ(vxi_parse_info_format(r->sqlfmt, "s", &conv), 0) << key << " " << r->sqlfmt;
    }
    EXPECT_EQ(n, rows[t]) << t;
  }
  int keys = 0;
  while (key_lookup[keys].name) ++keys;
  EXPECT_EQ(keys, 177);
  int params = 0;
  while (bapps_partable[params] != -1) ++params;
  EXPECT_EQ(params, 128);
}

// A small linear model: min x + y, x + y >= 1, 0 <= x, y <= 10.
class InfoModel : public ::testing::Test {
 protected:
  void SetUp() override {
    int code = -1;
    env_ = VXcreateEnv(&code);
    ASSERT_EQ(code, 0);
    model_ = VXcreateModel(env_, &code);
    ASSERT_EQ(code, 0);
    double c[2] = {1, 1}, b[1] = {1}, a[2] = {1, 1}, l[2] = {0, 0}, u[2] = {10, 10};
    int beg[3] = {0, 1, 2}, len[2] = {1, 1}, rows[2] = {0, 0};
    ASSERT_EQ(VXloadLPData(model_, 1, 2, VX_MIN, 0, c, b, "G", 2, beg, len, a, rows, l, u), 0);
    header_.assign(1 << 16, '#');
    values_.assign(1 << 16, '#');
  }
  void TearDown() override {
    VXdeleteModel(&model_);
    VXdeleteEnv(&env_);
  }
  int run(const char *path, int kind) {
    return VXgetFormattedInfo(model_, path, header_.data(), values_.data(), kind);
  }
  std::string write_file(const std::string &text) {
    std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_varno_info_fmt.txt";
    FILE *f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    paths_.push_back(path);
    return path;
  }
  ~InfoModel() override {
    for (const std::string &p : paths_) std::remove(p.c_str());
  }
  pVXenv env_ = nullptr;
  pVXmodel model_ = nullptr;
  std::vector<char> header_, values_;
  std::vector<std::string> paths_;
};

TEST_F(InfoModel, LinearTableLayout) {
  run(nullptr, 0);
  std::string header = header_.data();
  std::string values = values_.data();
  EXPECT_EQ(header.rfind("  n_cons,  n_vars,    nonz,", 0), 0u) << header;
  EXPECT_EQ(values.rfind("       1,       2,       2,", 0), 0u) << values;
  // The last column, "%5d ", ends both lines with a blank.
  EXPECT_EQ(header.substr(header.size() - 8), "nLPtool ");
  // The LP tool number: the simplex's operation word, "%5d ".
  int tool = -1;
  ASSERT_EQ(VXgetInfo(model_, VX_IINFO_LPTOOL, &tool), 0);
  char want[32];
  std::snprintf(want, sizeof want, "%5d ", tool);
  EXPECT_EQ(values.substr(values.size() - std::strlen(want)), want);
}

TEST_F(InfoModel, KindsAndErrors) {
  EXPECT_EQ(run(nullptr, 17), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(run(nullptr, -1), VXERR_PARAMETER_OUT_OF_RANGE);
  run(nullptr, 11);
  std::string h11 = header_.data(), v11 = values_.data();
  run(nullptr, 12);
  EXPECT_EQ(h11, header_.data());
  EXPECT_EQ(v11, values_.data());
  EXPECT_EQ(VXgetFormattedInfo(nullptr, nullptr, header_.data(), values_.data(), 0),
            VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetFormattedInfo(model_, nullptr, nullptr, values_.data(), 0),
            VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(run("/nonexistent-dir/fmt.txt", 0), VXERR_CANNOT_OPEN_FILE);
}

TEST_F(InfoModel, ParameterList) {
  EXPECT_EQ(run(nullptr, 10), 0);
  std::string header = header_.data(), values = values_.data();
  EXPECT_EQ(header.rfind("VX_", 0), 0u) << header;
  EXPECT_NE(header.find("VX_IPARAM_LP_SCALE, "), std::string::npos);
  EXPECT_NE(header.back(), ',');
  EXPECT_NE(values.back(), ',');
  EXPECT_EQ(std::count(header.begin(), header.end(), ','),
            std::count(values.begin(), values.end(), ','));
}

TEST_F(InfoModel, FormatFileColumns) {
  std::string path = write_file(
      "rows %6d VX_IINFO_NUM_CONS\n"
      "cols;%-6u;VX_IINFO_NUM_VARS\n"
      "scale\t%3d\tVX_IPARAM_LP_SCALE\n"
      "tottime %.2f VX_DINFO_POBJ\n"
      "ignored %d NOT_AN_ITEM\n");
  run(path.c_str(), 0);
  // Labels take the value's width; a precision also cuts them.
  EXPECT_EQ(std::string(header_.data()), "  rowscols  scaleto");
  std::string values = values_.data();
  EXPECT_EQ(values.rfind("     12     ", 0), 0u) << values;
}

TEST_F(InfoModel, FormatFileStopsAtAShortLine) {
  std::string path = write_file("n_cons %8d VX_IINFO_NUM_CONS\n\nn_vars %8d VX_IINFO_NUM_VARS\n");
  run(path.c_str(), 0);
  EXPECT_EQ(std::string(header_.data()), "  n_cons");
  EXPECT_EQ(std::string(values_.data()), "       1");
}

TEST_F(InfoModel, FormatFileRefusals) {
  struct Case {
    std::string text;
    int code;
  };
  std::string full;
  for (int i = 0; i < 177; ++i) full += "c %d VX_IINFO_NUM_CONS\n";
  std::string fits;
  for (int i = 0; i < 176; ++i) fits += "c %d VX_IINFO_NUM_CONS\n";
  const Case cases[] = {
      {"a %d VX_IINFO_NUM_CONS extra\n", VXERR_INTERNAL_ERROR},  // a fourth token
      {full, VXERR_ERROR_IN_INPUT},                              // more lines than records
      {"a %n VX_IINFO_NUM_CONS\n", VXERR_ERROR_IN_INPUT},
      {"a %s VX_IINFO_NUM_CONS\n", VXERR_ERROR_IN_INPUT},
      {"a %d%s VX_IINFO_NUM_CONS\n", VXERR_ERROR_IN_INPUT},
      {"a %1000d VX_IINFO_NUM_CONS\n", VXERR_ERROR_IN_INPUT},
      {"a %d VX_DINFO_POBJ\n", VXERR_ERROR_IN_INPUT},
      {"a %.2f VX_IINFO_NUM_CONS\n", VXERR_ERROR_IN_INPUT},
      {"a %s VX_DPARAM_MIP_INTTOL\n", VXERR_ERROR_IN_INPUT},
      {"a %d " + std::string(61, 'K') + "_IINFO\n", VXERR_ERROR_IN_INPUT},  // key too long
      {std::string(300, 'L') + " %d VX_IINFO_NUM_CONS\n", VXERR_ERROR_IN_INPUT},
  };
  for (const Case &c : cases) {
    std::strcpy(header_.data(), "untouched");
    EXPECT_EQ(run(write_file(c.text).c_str(), 0), c.code) << c.text.substr(0, 60);
    EXPECT_STREQ(header_.data(), "untouched");
  }
  // The largest table a file can fill is accepted.
  EXPECT_NE(run(write_file(fits).c_str(), 0), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(std::string(header_.data()), std::string(176, 'c'));
}

TEST_F(InfoModel, ModelFileNameInPlainAndSqlForm) {
  std::strcpy(model_->model_filename, "afiro.mps");
  run(nullptr, 5);
  std::string header = header_.data(), values = values_.data();
  EXPECT_EQ(header.rfind(" sNAME            , nMAJ,", 0), 0u) << header;
  EXPECT_EQ(values.rfind(" afiro.mps        ,   16,", 0), 0u) << values;
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_FMT_ISSQL, 1), 0);
  run(nullptr, 5);
  values = values_.data();
  EXPECT_EQ(values.rfind(" 'afiro.mps',   16,", 0), 0u) << values;
  EXPECT_EQ(std::string(header_.data()), header);  // headers keep the plain layout
}

TEST_F(InfoModel, TextItemsAndSqlForm) {
  std::string path = write_file("file %-8s VX_SINFO_MODEL_FILENAME\nrows %3d VX_IINFO_NUM_CONS\n");
  run(path.c_str(), 0);
  // A text item that cannot be read prints a blank in its column.
  EXPECT_EQ(std::string(values_.data()), "          1");
  EXPECT_EQ(std::string(header_.data()), "file    rows");
}

}  // namespace
