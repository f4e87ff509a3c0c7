// The @USER function: asked once, the reply kept for every later call.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../symtab/engine_heap_fixture.h"
#include "engine/executor/user_function.h"

namespace {

class UserFunction : public EngineHeap {
 protected:
  std::FILE *reply = nullptr;
  void SetUp() override {
    EngineHeap::SetUp();
    l->lterm = 0;
  }
  void TearDown() override {
    if (reply) std::fclose(reply);
  }
  // The reply lines the terminal will give (blank lines print as one blank).
  void answer(const char *lines) {
    reply = std::tmpfile();
    ASSERT_NE(reply, nullptr);
    std::fputs(lines, reply);
    std::rewind(reply);
    l->linput = reinterpret_cast<int64_t>(reply);
    l->instd = -1;
    l->llgth = 0;
    l->locur = 0;
  }
  std::string call(std::vector<double> args, double *value) {
    int32_t n = int32_t(args.size());
    testing::internal::CaptureStdout();
    *value = user_(l, &n, args.data());
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(UserFunction, AskedOnceWithTheExplanation) {
  answer("-2.5\n7\n");
  l->ipterseo = 0;
  double v = 0;
  std::string out = call({1, 2.5, 1000000}, &v);
  EXPECT_EQ(v, -2.5);
  EXPECT_NE(out.find("   Call To @USER Function\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    Number of arguments:   3\n"), std::string::npos) << out;
  EXPECT_NE(out.find("documentation.\n \n    Number of arguments:   3\n \n   Argument Values:\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("\n      1.000\n      2.500\n     0.1000E+07\n \n"), std::string::npos) << out;
  EXPECT_NE(out.find("Please input a value for @USER to return for this run:"), std::string::npos);
  EXPECT_EQ(l->iuser, 1);
  EXPECT_FALSE(tka_true(l->ldialg));

  out = call({9}, &v);
  EXPECT_EQ(v, -2.5) << "kept for every later call";
  EXPECT_EQ(out, "") << "not asked again";
}

TEST_F(UserFunction, TerseOutputAndUnreadableReplies) {
  answer("abc\n");
  l->ipterseo = 2;
  double v = 1;
  std::string out = call({1}, &v);
  EXPECT_EQ(v, 0.0) << "no number gives 0";
  EXPECT_EQ(out.find("Call To @USER"), std::string::npos) << "no explanation with TERSEO 2";
  EXPECT_NE(out.find("Please input a value for @USER"), std::string::npos);
}

TEST(General12, FixedAndExponentForms) {
  struct {
    double v;
    const char *want;
  } cases[] = {{1, "   1.000    "}, {2.5, "   2.500    "}, {0.1, "  0.1000    "}, {1000, "   1000.    "},
               {-3.25, "  -3.250    "}, {0, "   0.000    "}, {1e6, "  0.1000E+07"}, {0.01, "  0.1000E-01"}};
  for (const auto &c : cases) {
    char out[13];
    general12_(c.v, out);
    EXPECT_STREQ(out, c.want) << c.v;
  }
}

}  // namespace
