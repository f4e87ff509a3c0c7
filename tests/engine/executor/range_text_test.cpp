// The text of an out-of-range attribute reference.
#include <gtest/gtest.h>

#include <string>

#include "engine/executor/range_text.h"
#include "set_tables_fixture.h"

namespace {

class RangeText : public SetTables {
 protected:
  void SetUp() override {
    SetTables::SetUp();
    declare({{"I", {"A", "B"}}, {"J", {"X"}}, {"IJ", {}, {1, 2}, 2}});
    for (const char *n : {"COST", "FLOW"}) add_name(&l->kaname, &l->nattrs, &l->mxattr, n, &l->ihshattr, &l->mxhshattr);
    l->mxline = 200;
  }
  std::string text(int32_t attr, int32_t set, double a, double b) {
    double d[5] = {a, b};
    char k[TKA_TEXT800];
    int32_t n = -1;
    printoutofrangev_(h, l, &attr, &set, d, k, &n);
    for (int32_t i = n; i < TKA_TEXT800; ++i) EXPECT_EQ(k[i], ' ') << "blank after the text";
    return std::string(k, size_t(n));
  }
};

TEST_F(RangeText, ReferenceWithTheValuesUsed) {
  EXPECT_EQ(text(1, 3, 3, 0.5), "COST(3,0.5)");
  EXPECT_EQ(text(2, 3, 1e20, -0.0), "FLOW(1e+20,0)");
  EXPECT_EQ(text(1, 0, 1, 1), "");
  EXPECT_EQ(text(3, 3, 1, 1), "") << "no third attribute";
  l->mxline = 10;
  EXPECT_EQ(text(1, 3, 3, 0.5), "COST(3,") << "stops before a number that does not fit";
}

}  // namespace
