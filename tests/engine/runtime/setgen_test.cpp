// Set generation from first..last member ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/setgen.h"

namespace {

struct Expansion {
  int bytes;
  std::vector<std::string> members;
};

Expansion expand(std::string first, std::string last) {
  std::vector<char> f(first.begin(), first.end()), g(last.begin(), last.end());
  f.push_back('\0');
  g.push_back('\0');
  Expansion r;
  r.bytes = _VALIDSET(f.data(), g.data());
  if (r.bytes < 0) return r;
  std::vector<char> buf(size_t(r.bytes) + 16, '#');
  int n = _MAKESET(f.data(), g.data(), buf.data());
  const char *p = buf.data();
  for (int k = 0; k < n; ++k) {
    r.members.emplace_back(p);
    p += r.members.back().size() + 1;
  }
  EXPECT_LE(p - buf.data(), r.bytes) << first << ".." << last << " wrote past its size";
  return r;
}

TEST(SetGeneration, EveryRangeForm) {
  struct Case {
    const char *first, *last;
    int bytes;
    std::vector<std::string> members;
  } cases[] = {
      {"MON", "FRI", 20, {"MON", "TUE", "WED", "THU", "FRI"}},
      {"FRI", "MON", 16, {"FRI", "SAT", "SUN", "MON"}},
      {"NOV", "FEB", 16, {"NOV", "DEC", "JAN", "FEB"}},
      {"jan", "mar", 12, {"JAN", "FEB", "MAR"}},
      {"a", "c", 6, {"A", "B", "C"}},
      {"NOV2024", "FEB2025", 32, {"NOV2024", "DEC2024", "JAN2025", "FEB2025"}},
      {"DEC0999", "JAN1000", 16, {"DEC0999", "JAN1000"}},
      {"WH1", "WH10", 50, {"WH1", "WH2", "WH3", "WH4", "WH5", "WH6", "WH7", "WH8", "WH9", "WH10"}},
      {"WH01", "WH03", 15, {"WH01", "WH02", "WH03"}},
      {"WH10", "WH8", 15, {"WH10", "WH9", "WH8"}},
      {"1", "5", 10, {"1", "2", "3", "4", "5"}},
      {"JAN2025", "JAN2024", 16, {"JAN2025", "JAN2024"}},
      {"PLANT", "PLANT", 6, {"PLANT"}},
  };
  for (const auto &c : cases) {
    Expansion e = expand(c.first, c.last);
    EXPECT_EQ(e.bytes, c.bytes) << c.first << ".." << c.last;
    EXPECT_EQ(e.members, c.members) << c.first << ".." << c.last;
  }
}

TEST(SetGeneration, RefusedPairs) {
  for (auto [f, g] : std::vector<std::pair<const char *, const char *>>{
           {"Z", "A"}, {"WH1", "DC5"}, {"MON", "JAN"}, {"PLANT", "WAREHOUSE"}, {"A1", "B1"},
           {"X1234567890", "X1234567899"}}) {
    std::string a = f, b = g;
    EXPECT_EQ(_VALIDSET(a.data(), b.data()), -1) << f << ".." << g;
  }
}

TEST(SetGeneration, DayAndMonthNamesAndIntegerTexts) {
  EXPECT_EQ(isday("SUN"), 0);
  EXPECT_EQ(isday("SATURDAY"), -1);
  EXPECT_EQ(ismonth("DECEMBER"), 11);
  EXPECT_EQ(ismonth("DE"), -1);
  char t[80];
  xitoa(7, t);
  EXPECT_STREQ(t, "0007");
  xitoa(2024, t);
  EXPECT_STREQ(t, "2024");
  EXPECT_STREQ(myitoa(-255, t, 16), "-ff");
  EXPECT_STREQ(myitoa(INT32_MIN, t, 10), "-2147483648");
  EXPECT_STREQ(myltoa(INT64_MIN, t, 2),
               "-1000000000000000000000000000000000000000000000000000000000000000");
  EXPECT_STREQ(myltoa(31, t, 32), "v");
  char r[] = "abc";
  myreverse(r);
  EXPECT_STREQ(r, "cba");
}

}  // namespace
