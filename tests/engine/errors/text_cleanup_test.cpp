// Blank-padded fields after a NUL, and the configuration-file path handed
// out as a NUL-terminated text.
#include "engine/errors/text_cleanup.h"

#include "errors_fixture.h"

namespace {

TEST(Clntxt, BlanksEverythingAfterTheFirstNul) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {std::string("ab\0xyz1234", 10), std::string("ab\0       ", 10)},
      {std::string("abcdefghij", 10), "abcdefghij"},
      {std::string("\0bcdefghij", 10), std::string("\0         ", 10)},
      {std::string("abcdefghi\0", 10), std::string("abcdefghi\0", 10)},
      {std::string("a\0b\0c     ", 10), std::string("a\0        ", 10)},
  };
  for (const auto &c : cases) {
    std::string t = c.in;
    int32_t n = int32_t(t.size());
    clntxt_(t.data(), &n);
    EXPECT_EQ(t, c.out);
  }
  std::string empty;
  int32_t zero = 0;
  clntxt_(empty.data(), &zero);
}

using ConfigLocation = PrintingState;

TEST_F(ConfigLocation, ThePathEndsWithANulAfterItsLastCharacter) {
  char out[800];
  auto place = [&](const std::string &text) {
    std::memset(l->kconfigfile, ' ', 800);
    std::memcpy(l->kconfigfile, text.data(), text.size());
    getcfgloc_(l, out);
  };
  // A path ended by a NUL, then garbage: the NUL stays and a second follows.
  place(std::string("/etc/TESKA.CNF\0junk", 19));
  EXPECT_EQ(std::string(out, 17), std::string("/etc/TESKA.CNF\0\0 ", 17));
  EXPECT_EQ(std::string(l->kconfigfile, 20), std::string("/etc/TESKA.CNF\0     ", 20));
  // A blank field: a blank, then the NUL.
  place("");
  EXPECT_EQ(out[0], ' ');
  EXPECT_EQ(out[1], '\0');
  // A path without a NUL gets one after its last character.
  place("cfg/TESKA.CNF");
  EXPECT_EQ(std::string(out, 14), std::string("cfg/TESKA.CNF\0", 14));
  // 799 and 800 characters: the NUL lands in position 800.
  for (size_t n : {799u, 800u}) {
    place(std::string(n, 'x'));
    EXPECT_EQ(out[798], 'x');
    EXPECT_EQ(out[799], '\0');
  }
}

}  // namespace
