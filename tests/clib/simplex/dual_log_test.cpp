// Trace writers: the thread tag of the model log and the sized buffer
// writer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clib/base/log_format.h"
#include "varno.h"

namespace {

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

TEST(LogFormat, ThreadTaggedModelLog) {
  int err = 0;
  pVXenv env = VXcreateEnvProdCodeMask(&err, 0x80000);
  pVXmodel md = VXcreateModel(env, &err);
  std::vector<std::string> lines;
  EXPECT_EQ(VXlogmodtid(md, 1, "\nabc"), 0);  // no log function yet
  ASSERT_EQ(VXsetModelLogfunc(md, collect, &lines), 0);
  EXPECT_EQ(VXlogmodtid(md, 0, "\nabc"), 0);
  EXPECT_EQ(VXlogmodtid(md, 1, "\nabc"), 4);
  EXPECT_EQ(VXlogmodtid(md, 1, "abc %d", 7), 5);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "\nThread00:  abc");
  EXPECT_EQ(lines[1], " Thread00: abc 7");
  VXdeleteModel(&md);
  VXdeleteEnv(&env);
}

TEST(LogFormat, BufferWriterStaysInsideTheBuffer) {
  char buf[16];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(VXdsprintf(buf, sizeof buf, 0, "abc"), 0);
  EXPECT_EQ(buf[0], 'x');
  EXPECT_EQ(VXdsprintf(buf, sizeof buf, 1, "ab"), 2);
  EXPECT_STREQ(buf, "Thread00:ab");
  // A message longer than the buffer is cut, never written past its end.
  char small[12];
  EXPECT_EQ(VXdsprintf(small, sizeof small, 1, "%s", "a long message"), 14);
  EXPECT_STREQ(small, "Thread00:a ");
  EXPECT_EQ(VXdsprintf(nullptr, 10, 1, "x"), 0);
}

TEST(LogFormat, FileWriters) {
  FILE *f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(VXdfprintf(nullptr, 1, "x"), 0);
  EXPECT_EQ(VXdfprintf(f, 0, "x"), 0);
  EXPECT_EQ(VXdfprintf(f, 1, "hello %d", 5), 7);
  EXPECT_EQ(VXprintlog(f, 1, "done"), 4);
  std::rewind(f);
  char text[256] = {0};
  size_t got = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  std::string s(text, got);
  EXPECT_EQ(s.substr(0, 18), "\nThread00:hello 5V");
  EXPECT_NE(s.find("VXdebug|"), std::string::npos);
  EXPECT_EQ(s.substr(s.size() - 5), "|done");
}

}  // namespace
