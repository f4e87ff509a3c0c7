// Byte streams: plain and gzip round trips, buffer crossings, lines, end and
// error reporting, the null device and caller errors.
#include "clib/common/vxs_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clib/base/env.h"

namespace fs = std::filesystem;

namespace {

class Stream : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = static_cast<VXenv *>(std::calloc(1, sizeof(VXenv)));
    dir_ = fs::temp_directory_path() /
           ("vx_stream_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    std::free(env_);
  }
  std::string path(const std::string &name) { return (dir_ / name).string(); }
  void write_plain(const std::string &name, const std::string &content) {
    std::ofstream(path(name), std::ios::binary) << content;
  }
  std::string read_plain(const std::string &name) {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Writes content through a stream in pieces of the given size.
  void write_stream(const std::string &name, const std::string &content, size_t piece) {
    vxs_stream_t *s = vxs_fopen(env_, path(name).c_str(), "w");
    ASSERT_NE(s, nullptr) << env_->stream_error;
    for (size_t at = 0; at < content.size(); at += piece) {
      int n = static_cast<int>(std::min(piece, content.size() - at));
      ASSERT_EQ(vxs_fwrite(env_, s, content.data() + at, n), n);
    }
    ASSERT_EQ(vxs_fclose(env_, s), 0) << env_->stream_error;
  }
  // Reads a whole stream in pieces of the given size.
  std::string read_stream(const std::string &name, int piece) {
    vxs_stream_t *s = vxs_fopen(env_, path(name).c_str(), "rb");
    EXPECT_NE(s, nullptr) << env_->stream_error;
    if (s == nullptr) return "";
    std::string out;
    std::vector<char> buf(static_cast<size_t>(piece));
    int n;
    while ((n = vxs_fread(env_, s, buf.data(), piece)) > 0) out.append(buf.data(), static_cast<size_t>(n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(vxs_feof(s));
    EXPECT_FALSE(vxs_ioerr(s));
    EXPECT_EQ(vxs_fclose(env_, s), 0);
    return out;
  }
  VXenv *env_ = nullptr;
  fs::path dir_;
};

std::string pattern(size_t n) {
  std::string s(n, '\0');
  unsigned x = 12345;
  for (size_t i = 0; i < n; i++) {
    x = x * 1103515245u + 12345u;
    s[i] = static_cast<char>(x >> 16);
  }
  return s;
}

}  // namespace

TEST_F(Stream, RoundTripsAcrossTheBufferSize) {
  // Sizes around and well past the 8192-byte buffer, plain and gzip, read and
  // written in pieces of several sizes.
  for (const char *name : {"data.bin", "data.bin.gz"}) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{8191}, size_t{8192}, size_t{8193}, size_t{100000}}) {
      std::string content = pattern(size);
      write_stream(name, content, 1000);
      for (int piece : {1, 777, 8192, 50000}) {
        EXPECT_EQ(read_stream(name, piece), content) << name << " " << size << " " << piece;
      }
    }
  }
}

TEST_F(Stream, GzipOnlyForNamesEndingInDotGz) {
  std::string text = "NAME test\nROWS\n";
  write_stream("model.mps.gz", text, 4);
  EXPECT_NE(read_plain("model.mps.gz"), text);  // compressed on disk
  EXPECT_EQ(static_cast<unsigned char>(read_plain("model.mps.gz")[0]), 0x1f);
  EXPECT_EQ(read_stream("model.mps.gz", 100), text);
  for (const char *plain : {"model.gz.mps", "model.GZ", "model.gzip"}) {
    write_stream(plain, text, 100);
    EXPECT_EQ(read_plain(plain), text) << plain;
  }
}

TEST_F(Stream, ReadingPastTheEnd) {
  write_plain("f.txt", std::string(30, 'a'));
  vxs_stream_t *s = vxs_fopen(env_, path("f.txt").c_str(), "r");
  ASSERT_NE(s, nullptr);
  char buf[100];
  EXPECT_EQ(vxs_fread(env_, s, buf, 100), 30);
  EXPECT_FALSE(vxs_feof(s));
  EXPECT_EQ(vxs_fread(env_, s, buf, 100), 0);
  EXPECT_EQ(vxs_feof(s), VXS_EOF);
  EXPECT_EQ(vxs_getc(env_, s), -1);
  // Rewind reads the data again; the end flag stays.
  vxs_rewind(s);
  EXPECT_EQ(vxs_getc(env_, s), 'a');
  EXPECT_EQ(vxs_feof(s), VXS_EOF);
  EXPECT_EQ(vxs_fclose(env_, s), 0);
}

TEST_F(Stream, LinesIncludingALastLineWithoutNewline) {
  for (const char *name : {"lines.txt", "lines.txt.gz"}) {
    write_stream(name, "first\n\nthird line is long\nlast", 3);
    vxs_stream_t *s = vxs_fopen(env_, path(name).c_str(), "r");
    ASSERT_NE(s, nullptr);
    char line[8];
    std::vector<std::string> got;
    char *end;
    while ((end = vxs_fgets(env_, line, sizeof line, s)) != nullptr) {
      EXPECT_EQ(*end, '\0');
      EXPECT_EQ(end - line, static_cast<long>(std::strlen(line)));
      got.emplace_back(line);
    }
    EXPECT_STREQ(line, "");
    // Long lines come in pieces of size-1 bytes; the unterminated last line
    // is delivered like the others.
    EXPECT_EQ(got, (std::vector<std::string>{"first\n", "\n", "third l", "ine is ", "long\n", "last"}))
        << name;
    EXPECT_EQ(vxs_fclose(env_, s), 0);
  }
}

TEST_F(Stream, TinyLineBuffers) {
  write_plain("f.txt", "ab\n");
  vxs_stream_t *s = vxs_fopen(env_, path("f.txt").c_str(), "r");
  ASSERT_NE(s, nullptr);
  char line[4] = "zzz";
  EXPECT_EQ(vxs_fgets(env_, line, 1, s), nullptr);
  EXPECT_STREQ(line, "");
  line[0] = 'z';
  EXPECT_EQ(vxs_fgets(env_, line, 0, s), nullptr);
  EXPECT_EQ(line[0], 'z');  // nothing written into a buffer of no size
  EXPECT_EQ(vxs_fgets(env_, line, 2, s), line + 1);
  EXPECT_STREQ(line, "a");
  EXPECT_EQ(vxs_fclose(env_, s), 0);
}

TEST_F(Stream, OpenErrorsLeaveTheSystemText) {
  for (const char *name : {"missing.txt", "missing.txt.gz"}) {
    env_->stream_error[0] = '\0';
    EXPECT_EQ(vxs_fopen(env_, path(name).c_str(), "r"), nullptr);
    EXPECT_STREQ(env_->stream_error, "No such file or directory") << name;
  }
  EXPECT_EQ(vxs_fopen(env_, path("no/such/dir/out.txt").c_str(), "w"), nullptr);
  EXPECT_STRNE(env_->stream_error, "");
  EXPECT_EQ(vxs_fopen(env_, path("x.txt").c_str(), "rw+"), nullptr);
  EXPECT_STREQ(env_->stream_error, "Error: invalid mode string");
  EXPECT_FALSE(fs::exists(path("x.txt")));
  EXPECT_EQ(vxs_fopen(nullptr, path("missing.txt").c_str(), "r"), nullptr);  // no environment: no text, no crash
}

TEST_F(Stream, NullDevice) {
  vxs_stream_t *in = vxs_fopen(env_, "/dev/null", "r");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->flags & VXS_NULLDEV, VXS_NULLDEV);
  char buf[10];
  EXPECT_EQ(vxs_fread(env_, in, buf, 10), 0);
  EXPECT_EQ(vxs_feof(in), VXS_EOF);
  EXPECT_EQ(vxs_fclose(env_, in), 0);

  vxs_stream_t *out = vxs_fopen(env_, "/dev/null", "wb");
  ASSERT_NE(out, nullptr);
  std::string big = pattern(20000);
  EXPECT_EQ(vxs_fwrite(env_, out, big.data(), static_cast<int>(big.size())), 20000);
  EXPECT_EQ(vxs_format(env_, out, "%d %s", 42, "x"), 4);
  EXPECT_EQ(vxs_fclose(env_, out), 0);
}

TEST_F(Stream, FormatWritesTextsOfAnyLength) {
  vxs_stream_t *s = vxs_fopen(env_, path("f.txt").c_str(), "w");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(vxs_format(env_, s, "%s", ""), 0);
  EXPECT_EQ(vxs_format(env_, s, "x=%d y=%.2f\n", 7, 1.5), 11);
  std::string long_text(10000, 'q');
  EXPECT_EQ(vxs_format(env_, s, "%s|", long_text.c_str()), 10001);
  EXPECT_EQ(vxs_fclose(env_, s), 0);
  EXPECT_EQ(read_plain("f.txt"), "x=7 y=1.50\n" + long_text + "|");
}

TEST_F(Stream, WritingExactlyOneBufferPassesItOnAtOnce) {
  vxs_stream_t *s = vxs_fopen(env_, path("f.bin").c_str(), "wb");
  ASSERT_NE(s, nullptr);
  std::string block = pattern(VXS_BUFFER_SIZE);
  EXPECT_EQ(vxs_fwrite(env_, s, block.data(), VXS_BUFFER_SIZE), VXS_BUFFER_SIZE);
  EXPECT_EQ(s->count, 0);
  EXPECT_EQ(fs::file_size(path("f.bin")), static_cast<uintmax_t>(VXS_BUFFER_SIZE));
  EXPECT_EQ(vxs_fclose(env_, s), 0);
  EXPECT_EQ(read_plain("f.bin"), block);
}

TEST_F(Stream, AppendModeAddsToTheFile) {
  write_plain("log.txt", "one\n");
  vxs_stream_t *s = vxs_fopen(env_, path("log.txt").c_str(), "a");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(vxs_fwrite(env_, s, "two\n", 4), 4);
  EXPECT_EQ(vxs_fclose(env_, s), 0);
  EXPECT_EQ(read_plain("log.txt"), "one\ntwo\n");
}

TEST_F(Stream, WriteFailuresAreReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  vxs_stream_t *s = vxs_fopen(env_, "/dev/full", "w");
  ASSERT_NE(s, nullptr);
  std::string block = pattern(3 * VXS_BUFFER_SIZE);
  EXPECT_EQ(vxs_fwrite(env_, s, block.data(), static_cast<int>(block.size())), -1);
  EXPECT_EQ(vxs_ioerr(s), VXS_IOERR);
  EXPECT_STREQ(env_->stream_error, "No space left on device");
  // The lost output is reported again at close, with the first text kept.
  EXPECT_EQ(vxs_fclose(env_, s), -1);
  EXPECT_STREQ(env_->stream_error, "No space left on device");

  // Waiting bytes that fail at close.
  s = vxs_fopen(env_, "/dev/full", "w");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(vxs_fwrite(env_, s, "abc", 3), 3);
  env_->stream_error[0] = '\0';
  EXPECT_EQ(vxs_fclose(env_, s), -1);
  EXPECT_STREQ(env_->stream_error, "No space left on device");
}

TEST_F(Stream, ReadFailuresAreReported) {
  // A directory opens but cannot be read.
  vxs_stream_t *s = vxs_fopen(env_, dir_.c_str(), "r");
  ASSERT_NE(s, nullptr);
  char buf[16];
  EXPECT_EQ(vxs_fread(env_, s, buf, 16), -1);
  EXPECT_EQ(vxs_ioerr(s), VXS_IOERR);
  EXPECT_STREQ(env_->stream_error, "Is a directory");
  EXPECT_EQ(vxs_getc(env_, s), -1);
  EXPECT_EQ(vxs_fclose(env_, s), 0);

  // A damaged gzip file gives zlib's text.
  std::string packed;
  write_stream("d.gz", pattern(50000), 50000);
  packed = read_plain("d.gz");
  for (size_t i = 20; i < packed.size() - 8; i++) packed[i] = static_cast<char>(packed[i] ^ 0x5a);
  write_plain("d.gz", packed);
  s = vxs_fopen(env_, path("d.gz").c_str(), "r");
  ASSERT_NE(s, nullptr);
  std::vector<char> big(60000);
  env_->stream_error[0] = '\0';
  EXPECT_EQ(vxs_fread(env_, s, big.data(), 60000), -1);
  EXPECT_EQ(vxs_ioerr(s), VXS_IOERR);
  EXPECT_STRNE(env_->stream_error, "");
  vxs_fclose(env_, s);
}

TEST_F(Stream, CallerErrorsAreReportedNotFatal) {
  write_plain("in.txt", "data");
  vxs_stream_t *in = vxs_fopen(env_, path("in.txt").c_str(), "r");
  vxs_stream_t *out = vxs_fopen(env_, path("out.txt").c_str(), "w");
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  char buf[4];
  struct Case {
    int rc;
    const char *text;
  } cases[] = {
      {vxs_fwrite(env_, in, "x", 1), "vxs_write: attempt to write to input stream"},
      {vxs_format(env_, in, "x"), "Attempt to write to input stream"},
      {vxs_fread(env_, out, buf, 1), "vxs_read: attempt to read from output stream"},
      {vxs_getc(env_, out), "vxs_getc: attempt to read from output stream"},
      {vxs_fread(env_, in, buf, 0), "vxs_read: nnn = 0; invalid parameter"},
      {vxs_fwrite(env_, out, "x", -3), "vxs_write: nnn = -3; invalid parameter"},
  };
  for (const Case &c : cases) EXPECT_EQ(c.rc, -1) << c.text;
  // Each call left its own text; check the last and the flags.
  EXPECT_STREQ(env_->stream_error, "vxs_write: nnn = -3; invalid parameter");
  EXPECT_EQ(vxs_ioerr(in), VXS_IOERR);
  EXPECT_EQ(vxs_ioerr(out), VXS_IOERR);
  EXPECT_EQ(vxs_fread(env_, nullptr, buf, 1), -1);
  EXPECT_EQ(vxs_fclose(env_, nullptr), -1);
  vxs_fclose(env_, in);
  vxs_fclose(env_, out);
}

TEST_F(Stream, StandardStreamsAreNotClosed) {
  vxs_stream_t *s = vxs_fopen(env_, "/dev/stderr", "w");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->flags & (VXS_STDSTREAM | VXS_OUTPUT), VXS_STDSTREAM | VXS_OUTPUT);
  EXPECT_EQ(vxs_fwrite(env_, s, "stream test\n", 12), 12);
  EXPECT_EQ(vxs_fclose(env_, s), 0);
  EXPECT_GE(std::fprintf(stderr, "stderr still open\n"), 0);
}

TEST(StreamErrorText, CutAndTrailingNewlineDropped) {
  VXenv *env = static_cast<VXenv *>(std::calloc(1, sizeof(VXenv)));
  std::string long_text(2000, 'e');
  vxs_errmsg(env, long_text.c_str());
  EXPECT_EQ(std::string(env->stream_error), std::string(1023, 'e'));
  vxs_errmsg(env, "line\n");
  EXPECT_STREQ(env->stream_error, "line");
  vxs_errmsg(env, "");
  EXPECT_STREQ(env->stream_error, "");
  vxs_errmsg(env, nullptr);
  EXPECT_STREQ(env->stream_error, "");
  vxs_errmsg(nullptr, "ignored");
  std::free(env);
  EXPECT_STREQ(vxs_strerror(ENOENT), "No such file or directory");
}
