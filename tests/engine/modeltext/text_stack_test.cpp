// The text-object stack: pushes, the drop rules of append and join,
// wrapping, the full stack and the trace output.
#include "engine/modeltext/text_stack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../errors/errors_fixture.h"

namespace {

class TextStack : public PrintingState {
 protected:
  std::unique_ptr<tka_text_stack> s = std::make_unique<tka_text_stack>();
  void TearDown() override { tka_text_stack_clear(s->nobjhand, &s->nobjs); }

  int32_t push(const std::string &t) {
    int32_t n = int32_t(t.size()), err = -1;
    pushstring_(l, t.data(), &n, s->nobjhand, s->nobjlen, &s->nobjs, &err);
    return err;
  }
  int32_t append(int32_t target, const std::string &t) {
    int32_t n = int32_t(t.size()), err = -1;
    appendstringtoobj_(l, &target, t.data(), &n, s->nobjhand, s->nobjlen, &s->nobjs, &err);
    return err;
  }
  int32_t prepend(int32_t target, const std::string &t) {
    int32_t n = int32_t(t.size()), err = -1;
    prependstringtoobj_(l, &target, t.data(), &n, s->nobjhand, s->nobjlen, &s->nobjs, &err);
    return err;
  }
  int32_t wrap(int32_t which) {
    int32_t err = -1;
    wraptopwithparens_(l, s->nobjhand, s->nobjlen, &which, &err);
    return err;
  }
  int32_t join() {
    int32_t err = -1;
    appendtoptwoobjs_(l, &s->nobjs, s->nobjhand, s->nobjlen, &err);
    return err;
  }
  std::string obj(int32_t i) const {
    return std::string(reinterpret_cast<const char *>(s->nobjhand[i]), size_t(s->nobjlen[i]));
  }
};

TEST_F(TextStack, PushCopiesTextAndEmptyTextMakesEmptyObject) {
  std::string t = " X";
  ASSERT_EQ(push(t), 0);
  t[1] = 'Y';  // the object holds its own copy
  ASSERT_EQ(push(""), 0);
  EXPECT_EQ(s->nobjs, 2);
  EXPECT_EQ(obj(1), " X");
  EXPECT_EQ(s->nobjlen[2], 0);
}

TEST_F(TextStack, FullStackRefusesThe2049thPush) {
  for (int i = 0; i < TKA_MXTEXTOBJ; ++i) ASSERT_EQ(push(" A"), 0);
  EXPECT_EQ(push(" B"), 2);
  EXPECT_EQ(s->nobjs, TKA_MXTEXTOBJ);
  EXPECT_EQ(obj(TKA_MXTEXTOBJ), " A");
}

TEST_F(TextStack, ClosingParenthesisDropsAnOpenTopObject) {
  struct Case {
    std::vector<std::string> objs;
    int32_t target;
    std::string text;
    int32_t count_after;
    std::string target_after;  // text of the target when it stays
  };
  const Case cases[] = {
      {{" X", "( "}, 2, ")", 1, ""},       // dropped
      {{" X", "( "}, 2, ") + (", 1, ""},   // only the first character counts
      {{"( ", " X"}, 1, ")", 2, "( )"},    // not the top: appended
      {{" X", "(  "}, 2, ")", 2, "(  )"},  // three characters: appended
      {{" X", " ("}, 2, ")", 2, " ()"},    // does not begin with "("
      {{" X", "( "}, 2, " )", 2, "(  )"},  // text does not begin with ")"
  };
  for (const Case &c : cases) {
    tka_text_stack_clear(s->nobjhand, &s->nobjs);
    for (const auto &o : c.objs) ASSERT_EQ(push(o), 0);
    EXPECT_EQ(append(c.target, c.text), 0);
    EXPECT_EQ(s->nobjs, c.count_after) << c.objs[c.target - 1] << " + " << c.text;
    if (!c.target_after.empty()) {
      EXPECT_EQ(obj(c.target), c.target_after);
    }
    if (c.target != 1) EXPECT_EQ(obj(1), c.objs[0]);
  }
}

TEST_F(TextStack, AppendGrowsPastTheBlockRounding) {
  ASSERT_EQ(push(" A"), 0);
  std::string expect = " A";
  for (int i = 0; i < 40; ++i) {
    std::string piece = " +" + std::to_string(i);
    ASSERT_EQ(append(1, piece), 0);
    expect += piece;
  }
  EXPECT_EQ(obj(1), expect);
}

TEST_F(TextStack, PrependAnyObject) {
  ASSERT_EQ(push(" X"), 0);
  ASSERT_EQ(push(" Y"), 0);
  ASSERT_EQ(prepend(1, " @ABS("), 0);
  ASSERT_EQ(prepend(2, ""), 0);
  EXPECT_EQ(obj(1), " @ABS( X");
  EXPECT_EQ(obj(2), " Y");
}

TEST_F(TextStack, WrapEnclosesTheNamedObjectOnly) {
  ASSERT_EQ(push(" X"), 0);
  ASSERT_EQ(push(" Y"), 0);
  ASSERT_EQ(wrap(s->nobjs - 1), 0);
  EXPECT_EQ(s->nobjs, 2);
  EXPECT_EQ(obj(1), " ( X)");
  EXPECT_EQ(s->nobjlen[1], 5);
  EXPECT_EQ(obj(2), " Y");
  ASSERT_EQ(push(""), 0);
  ASSERT_EQ(wrap(s->nobjs), 0);
  EXPECT_EQ(obj(3), " ()");
}

TEST_F(TextStack, JoinDropsOnlyExactNeutralLeftOperands) {
  struct Case {
    std::string lower, top, joined;
  };
  const Case cases[] = {
      {" 0 +", " X", " X"},     {" 1 *", " X", " X"},   {" 0 + ", " X", " 0 +  X"},
      {" 2 +", " X", " 2 + X"}, {"0 +", " X", "0 + X"}, {" 1 +", " X", " 1 + X"},
      {" X +", "", " X +"},
  };
  for (const Case &c : cases) {
    tka_text_stack_clear(s->nobjhand, &s->nobjs);
    ASSERT_EQ(push(" Z"), 0);
    ASSERT_EQ(push(c.lower), 0);
    ASSERT_EQ(push(c.top), 0);
    EXPECT_EQ(join(), 0);
    EXPECT_EQ(s->nobjs, 2);
    EXPECT_EQ(obj(2), c.joined);
    EXPECT_EQ(obj(1), " Z");
  }
}

TEST_F(TextStack, JoinWithOneObjectChangesNothing) {
  ASSERT_EQ(push(" X"), 0);
  EXPECT_EQ(join(), 0);
  EXPECT_EQ(s->nobjs, 1);
  EXPECT_EQ(obj(1), " X");
  tka_text_stack_clear(s->nobjhand, &s->nobjs);
  EXPECT_EQ(join(), 0);
  EXPECT_EQ(s->nobjs, 0);
}

TEST_F(TextStack, TraceOfAPush) {
  l->lgtrac = 2;
  ASSERT_EQ(push("X"), 0);
  l->lgtrac = 0;
  std::vector<std::string> out = printed();
  ASSERT_GE(out.size(), 10u);
  EXPECT_EQ(out[0], " ");
  EXPECT_EQ(out[1], " ENTER PUSHSTRING:");
  EXPECT_EQ(out[2], "    STRING:X");
  EXPECT_EQ(out[3], " ");
  EXPECT_EQ(out[4].rfind(" SHOW STACK, NOBJS=", 0), 0u);
  EXPECT_EQ(out[4].back(), '0');
  EXPECT_EQ(out[5].rfind(" SHOW STACK, nobjhand(2)=", 0), 0u);
  EXPECT_EQ(out[6], " ");
  EXPECT_EQ(out[7], " EXIT PUSHSTRING:");
  EXPECT_EQ(out[8], " ");
  EXPECT_EQ(out[9].back(), '1');
  ASSERT_EQ(out.size(), 13u);
  EXPECT_EQ(out[11].rfind("   OBJECT #:", 0), 0u);
  EXPECT_EQ(out[12], "   OBJ TEXT:X");
}

TEST_F(TextStack, NoTraceAtLevelOne) {
  l->lgtrac = 1;
  ASSERT_EQ(push("X"), 0);
  EXPECT_TRUE(printed().empty());
}

}  // namespace
