// String data of instruction lists: ranks, states, limits and the string
// rules of the interpreter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/strings.h"
#include "clib/nlp/interp/execute.h"
#include "varno.h"

namespace {

class StringsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  double value(int i) {
    double v = -1;
    EXPECT_EQ(VXgetStringValue(model, i, &v), 0);
    return v;
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST_F(StringsTest, RanksAndPlaces) {
  const char *texts[] = {"b", "a", "b"};
  ASSERT_EQ(VXloadStringData(model, 3, const_cast<char **>(texts)), 0);
  EXPECT_EQ(value(0), 2);
  EXPECT_EQ(value(1), 1);
  EXPECT_EQ(value(2), 2);
  const string_table_t &t = model->ilist->strings;
  EXPECT_EQ(t.ints[1], 0);
  EXPECT_EQ(t.ints[0] + t.ints[2], 3);  // the two "b" take places 1 and 2
  double v;
  EXPECT_EQ(VXgetStringValue(model, 3, &v), 2009);
  EXPECT_EQ(VXgetStringValue(model, -1, &v), 2009);
  EXPECT_EQ(VXgetStringValue(model, 0, nullptr), 2010);
  EXPECT_EQ(VXloadStringData(model, 3, const_cast<char **>(texts)), 2059);
  EXPECT_EQ(VXloadString(model, "c"), 2059);
  EXPECT_EQ(VXbuildStringData(model), 2059);
  // Byte order: upper case before lower case, bytes above 127 last.
  VXdeleteString(model);
  const char *mixed[] = {"\xc3\xa9", "Z", "a"};
  ASSERT_EQ(VXloadStringData(model, 3, const_cast<char **>(mixed)), 0);
  EXPECT_EQ(value(0), 3);
  EXPECT_EQ(value(1), 1);
}

TEST_F(StringsTest, LengthLimit) {
  std::string at(20, 'x'), over(21, 'x');
  EXPECT_EQ(VXloadString(model, at.c_str()), 0);
  EXPECT_EQ(VXloadString(model, over.c_str()), 2061);
  EXPECT_EQ(VXloadString(model, ""), 2061);
  EXPECT_EQ(model->ilist->strings.count, 1);
  // A failed batch keeps only the accepted texts and stays unbuilt.
  VXdeleteInstruction(&model->ilist);
  model->string_mode = 0;
  const char *batch[] = {"a", over.c_str(), "c"};
  EXPECT_EQ(VXloadStringData(model, 3, const_cast<char **>(batch)), 2061);
  EXPECT_EQ(model->string_mode, 0);
  EXPECT_EQ(model->ilist->strings.count, 1);
  ASSERT_EQ(VXloadString(model, "0"), 0);
  ASSERT_EQ(VXbuildStringData(model), 0);
  EXPECT_EQ(value(0), 2);
  EXPECT_EQ(value(1), 1);
}

TEST_F(StringsTest, OneAtATimeAndDelete) {
  double v;
  EXPECT_EQ(VXgetStringValue(model, 0, &v), 2060);
  EXPECT_EQ(VXbuildStringData(model), 0);  // nothing to build
  EXPECT_EQ(model->string_mode, 0);
  for (const char *s : {"pear", "apple", "fig", "apple", "kiwi"}) ASSERT_EQ(VXloadString(model, s), 0);
  EXPECT_EQ(VXgetStringValue(model, 0, &v), 2060);
  EXPECT_EQ(VXdeleteStringData(model), 2060);
  ASSERT_EQ(VXbuildStringData(model), 0);
  EXPECT_EQ(value(0), 4);
  EXPECT_EQ(value(1), 1);
  EXPECT_EQ(value(2), 2);
  EXPECT_EQ(value(3), 1);
  EXPECT_EQ(value(4), 3);
  // Dropping the texts keeps the values.
  ASSERT_EQ(VXdeleteStringData(model), 0);
  EXPECT_EQ(value(4), 3);
  ASSERT_EQ(VXdeleteString(model), 0);
  EXPECT_EQ(VXgetStringValue(model, 0, &v), 2060);
  ASSERT_EQ(VXloadString(model, "z"), 0);
  EXPECT_EQ(model->ilist->strings.count, 1);
  EXPECT_EQ(VXloadString(nullptr, "z"), 2010);
  EXPECT_EQ(VXloadStringData(model, 1, nullptr), 2010);
}

TEST_F(StringsTest, CopyIntoDerivedModel) {
  const char *texts[] = {"b", "a"};
  ASSERT_EQ(VXloadStringData(model, 2, const_cast<char **>(texts)), 0);
  int err = 0;
  pVXmodel other = VXcreateModel(env, &err);
  const string_table_t &t = model->ilist->strings;
  ASSERT_EQ(VXloadStrVal(other, t.count, t.values, t.ints, t.entries), 0);
  EXPECT_EQ(other->string_mode, 1);
  double v = 0;
  ASSERT_EQ(VXgetStringValue(other, 0, &v), 0);
  EXPECT_EQ(v, 2);
  EXPECT_NE(other->ilist->strings.entries[0].text, t.entries[0].text);
  VXdeleteModel(&other);
}

TEST(DecideStrStk, Rules) {
  EXPECT_EQ(DecideStrStk(1, 1, EP_PLUS), -1);
  EXPECT_EQ(DecideStrStk(1, 1, EP_GTHAN), 0);
  EXPECT_EQ(DecideStrStk(0, 0, EP_PLUS), 0);
  EXPECT_EQ(DecideStrStk(0, 0, EP_EQUAL), 0);
  EXPECT_EQ(DecideStrStk(1, 0, EP_EQUAL), -1);
  EXPECT_EQ(DecideStrStk(-1, 1, EP_EQUAL), -1);
}

TEST_F(StringsTest, InterpreterComparesStringsOnly) {
  const char *texts[] = {"b", "a"};
  ASSERT_EQ(VXloadStringData(model, 2, const_cast<char **>(texts)), 0);
  ASSERT_EQ(VXallocateInstruction(model), 0);
  model->ilist->vars.n = 1;
  std::vector<int> cmp = {EP_PUSH_STR, 0, EP_PUSH_STR, 1, EP_GTHAN};
  std::vector<int> add = {EP_PUSH_STR, 0, EP_PUSH_STR, 1, EP_PLUS};
  std::vector<int> bare = {EP_PUSH_STR, 0};
  double v = -1;
  model->ilist->con_list.code = cmp.data();
  EXPECT_EQ(VXexecuteInstruct(model, VXI_EXEC_VALUE, 1, -1, 0, 0, 5, nullptr, nullptr, nullptr, &v,
                              nullptr, nullptr),
            0);
  EXPECT_EQ(v, 1.0);
  model->ilist->con_list.code = add.data();
  EXPECT_EQ(VXexecuteInstruct(model, VXI_EXEC_VALUE, 1, -1, 0, 0, 5, nullptr, nullptr, nullptr, &v,
                              nullptr, nullptr),
            2058);
  model->ilist->con_list.code = bare.data();
  EXPECT_EQ(VXexecuteInstruct(model, VXI_EXEC_VALUE, 1, -1, 0, 0, 2, nullptr, nullptr, nullptr, &v,
                              nullptr, nullptr),
            2058);
  model->ilist->con_list.code = nullptr;
}

}  // namespace
