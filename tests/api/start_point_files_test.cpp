// Compressed start-point files: gzip and zlib streams load their named
// values; anything the inflater cannot decode, or a name the model does
// not know, fails and loads nothing.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "varno.h"

namespace {

void collect(pVXmodel, char *line, void *user) {
  *static_cast<std::string *>(user) += line;
}

class StartPointFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    model_ = VXcreateModel(env_, &err);
    // Three columns x, y, z in one row x + y + z <= 100.
    const double c[] = {1, 1, 1}, b[] = {100}, l[] = {0, 0, 0}, u[] = {50, 50, 50};
    const char t[] = {'L'};
    const int beg[] = {0, 1, 2, 3}, row[] = {0, 0, 0};
    const double val[] = {1, 1, 1};
    ASSERT_EQ(VXloadLPData(model_, 1, 3, VX_MIN, 0, c, b, t, 3, beg, nullptr, val, row, l, u), 0);
    const char *cn[] = {"x", "y", "z"};
    const char *rn[] = {"cap"};
    ASSERT_EQ(VXloadNameData(model_, "sp", nullptr, nullptr, nullptr, nullptr,
                             const_cast<char **>(rn), const_cast<char **>(cn), nullptr),
              0);
    ASSERT_EQ(VXsetModelLogfunc(model_, collect, &log_), 0);
    char name[] = "/tmp/varno_sp_XXXXXX";
    close(mkstemp(name));
    path_ = name;
  }
  void TearDown() override {
    std::remove(path_.c_str());
    VXdeleteModel(&model_);
    VXdeleteEnv(&env_);
  }
  // Writes text compressed as gzip (window bits 31) or zlib (15), or plain.
  void Write(const std::string &text, int bits) {
    std::vector<unsigned char> out(compressBound(text.size()) + 64);
    if (bits == 0) {
      out.assign(text.begin(), text.end());
    } else {
      z_stream zs{};
      ASSERT_EQ(deflateInit2(&zs, 6, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
      zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
      zs.avail_in = static_cast<uInt>(text.size());
      zs.next_out = out.data();
      zs.avail_out = static_cast<uInt>(out.size());
      ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
      out.resize(zs.total_out);
      deflateEnd(&zs);
    }
    FILE *f = std::fopen(path_.c_str(), "wb");
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
  }
  std::vector<double> Start(bool mip) {
    std::vector<double> x(3, -7);
    EXPECT_EQ(mip ? VXgetMIPVarStartPoint(model_, x.data()) : VXgetVarStartPoint(model_, x.data()),
              0);
    return x;
  }
  pVXenv env_ = nullptr;
  pVXmodel model_ = nullptr;
  std::string path_, log_;
};

TEST_F(StartPointFiles, GzipAndZlibStreamsLoadNamedValues) {
  for (int bits : {31, 15}) {
    Write("=obj= 12.5\nx 1\ny 2.5\n", bits);
    ASSERT_EQ(VXreadLpSolution(model_, path_.c_str()), 0) << bits;
    EXPECT_EQ(Start(false), (std::vector<double>{1, 2.5, 0}));
    ASSERT_EQ(VXreadMipSolution(model_, path_.c_str()), 0) << bits;
    EXPECT_EQ(Start(true), (std::vector<double>{1, 2.5, 0}));
  }
}

TEST_F(StartPointFiles, LineRules) {
  // Later values win; a last line without a line feed is lost; a line
  // without a number is ignored; a line is cut at 255 characters.
  std::string longname(300, 'q');
  Write("x 1\nx 3\n" + longname + " 5\nnonumber\nz 4", 31);
  ASSERT_EQ(VXreadLpSolution(model_, path_.c_str()), 0);
  EXPECT_EQ(Start(false), (std::vector<double>{3, 0, 0}));
  EXPECT_NE(log_.find("Read 2 nonzero values from file.\n"), std::string::npos);
}

TEST_F(StartPointFiles, ManyPairsGrowTheArrays) {
  std::string text;
  for (int k = 0; k < 20000; k++) text += (k % 2 ? "y " : "x ") + std::to_string(k) + "\n";
  Write(text, 31);
  ASSERT_EQ(VXreadMipSolution(model_, path_.c_str()), 0);
  EXPECT_EQ(Start(true), (std::vector<double>{19998, 19999, 0}));
  EXPECT_NE(log_.find("Read 20000 nonzero values from file.\n"), std::string::npos);
}

TEST_F(StartPointFiles, UnknownNameLoadsNothing) {
  Write("x 9\n", 31);
  ASSERT_EQ(VXreadLpSolution(model_, path_.c_str()), 0);
  Write("x 1\nw 2\n", 31);
  log_.clear();
  EXPECT_EQ(VXreadLpSolution(model_, path_.c_str()), VXERR_INTERNAL_ERROR);
  EXPECT_NE(log_.find("Variable index -1 out of range [0,3)\n"), std::string::npos);
  EXPECT_EQ(Start(false), (std::vector<double>{9, 0, 0}));
}

TEST_F(StartPointFiles, UndecodableDataFailsAndLoadsNothing) {
  Write("x 9\n", 15);
  ASSERT_EQ(VXreadLpSolution(model_, path_.c_str()), 0);
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {{"plain text", "x 1\ny 2\n"}, {"empty", ""}, {"garbage", "\x1f\x8b\x08junk"}};
  for (const Case &c : cases) {
    FILE *f = std::fopen(path_.c_str(), "wb");
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    EXPECT_EQ(VXreadLpSolution(model_, path_.c_str()), VXERR_INTERNAL_ERROR) << c.what;
    EXPECT_EQ(Start(false), (std::vector<double>{9, 0, 0})) << c.what;
  }
  // A truncated stream cannot be decoded either.
  Write("x 1\ny 2\n", 31);
  ASSERT_EQ(truncate(path_.c_str(), 12), 0);
  EXPECT_EQ(VXreadLpSolution(model_, path_.c_str()), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(Start(false), (std::vector<double>{9, 0, 0}));
}

TEST_F(StartPointFiles, ArgumentErrors) {
  EXPECT_EQ(VXreadLpSolution(nullptr, path_.c_str()), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXreadMipSolution(model_, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXreadLpSolution(model_, "/nonexistent/file.gz"), VXERR_INTERNAL_ERROR);
  int err = 0;
  pVXmodel empty = VXcreateModel(env_, &err);
  EXPECT_EQ(VXreadLpSolution(empty, path_.c_str()), VXERR_MODEL_NOT_LOADED);
  VXdeleteModel(&empty);
}

}  // namespace
