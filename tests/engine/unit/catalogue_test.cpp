// Messages of the error catalogue raised by the table and runtime helpers:
// their lines, the values they carry and the marked-line ending.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "engine/tka_state.h"

namespace {

class Catalogue : public ::testing::Test {
 protected:
  tka_type *l = nullptr;
  std::vector<int32_t> words;
  int32_t *h = nullptr;
  FILE *out = nullptr;

  void SetUp() override {
    l = static_cast<tka_type *>(std::calloc(1, sizeoftkatype_()));
    ASSERT_NE(l, nullptr);
    init_(l);
    words.assign(100002, 0);
    h = words.data();
    l->mxmem = 100000;
    intmem_(h, l);
    l->nheapaddr = reinterpret_cast<int64_t>(h);
    out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    l->lterm = l->lout = reinterpret_cast<int64_t>(out);
  }
  void TearDown() override {
    std::fclose(out);
    std::free(l);
  }

  // The message lines printed for a code, without the error-code block.
  std::vector<std::string> message(int32_t code) {
    std::rewind(out);
    if (ftruncate(fileno(out), 0) != 0) ADD_FAILURE() << "cannot empty the output";
    errmsh_(h, l, &code);
    std::fflush(out);
    std::rewind(out);
    std::vector<std::string> lines;
    char buf[2048];
    while (std::fgets(buf, sizeof buf, out) != nullptr) {
      std::string s = buf;
      if (!s.empty() && s.back() == '\n') s.pop_back();
      lines.push_back(s);
    }
    // " ", " [Error Code: nnn]", " " come first.
    if (lines.size() >= 3) lines.erase(lines.begin(), lines.begin() + 3);
    return lines;
  }
};

struct Fixed {
  int32_t code;
  std::vector<std::string> lines;
};

TEST_F(Catalogue, FixedTextsOfTheOutputHelpers) {
  const Fixed cases[] = {
      {140, {"  A dual value was requested but dual computations", "  are disabled.", " "}},
      {141, {"  Range values were requested on a row that was", "  substituted from the model.", " "}},
      {184, {"  Range values can't be reported when range", "  analysis is disabled.", " "}},
  };
  for (const Fixed &c : cases) {
    l->nruntime = 0;
    EXPECT_EQ(message(c.code), c.lines) << c.code;
    EXPECT_EQ(l->lasterror, c.code);
  }
}

TEST_F(Catalogue, MarkedEndingShowsTheModelLineWhileModelStatementsRun) {
  const char text[] = "MODEL:X = @POINTER(9);";
  int32_t len = int32_t(std::strlen(text));
  loadmodel_(h, l, text, &len);
  ASSERT_EQ(l->ntxtln, 1);
  l->nruntime = 1;
  l->nlastmark = 1;
  auto lines = message(140);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2], " ");
  EXPECT_EQ(lines[3], "  The error occurred on or near the following line:");
  EXPECT_NE(lines[4].find("X = @POINTER(9);"), std::string::npos) << lines[4];
  l->isprot = 2;  // never while the model is hidden
  lines = message(140);
  for (const auto &s : lines) EXPECT_EQ(s.find("@POINTER"), std::string::npos) << s;
}

TEST_F(Catalogue, ValuesOfObjectNameAndPointerIndex) {
  tka_set_text800(l->inline_, "PROFITS(3) EXTRA WORDS", -1);
  EXPECT_EQ(message(102), (std::vector<std::string>{"  Unrecognized model object name: PROFITS(3)", " "}));
  // A name longer than the line length is looked for only within it.
  l->iplinlen = 64;
  std::string longname(100, 'Q');
  tka_set_text800(l->inline_, longname.c_str(), -1);
  auto lines = message(102);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], ("  Unrecognized model object name: " + std::string(64, 'Q')).substr(0, 63));
  l->iplinlen = 85;

  l->ierr[1] = 42;
  EXPECT_EQ(message(107), (std::vector<std::string>{"  Invalid @POINTER() index value:   42", " "}));
  l->ierr[1] = 123456;
  EXPECT_EQ(message(107), (std::vector<std::string>{"  Invalid @POINTER() index value:*****", " "}));
}

TEST_F(Catalogue, DuplicateSetMemberNamesMemberAndSet) {
  using namespace tka_tab;
  ASSERT_EQ(resize(h, l, kName8, &l->ksname, 2 * l->n8pvar), 0);
  int32_t two = 2, width = gnncpvar, n = 9;
  putnm2_(cblk(h, l, l->ksname), &two, "WAREHOUSE", &n, &width);
  tka_set_text800(l->kerrtxt, "SEATTLE_NORTH", -1);
  l->ierr[2] = 2;
  l->ierr[3] = 7;
  EXPECT_EQ(message(315), (std::vector<std::string>{"  The following set member:", "    SEATTLE",
                                                     "  appears more than once in set:", "    WAREHOUSE",
                                                     " "}));
  // No member characters, and a set the table does not hold: no crash.
  l->ierr[2] = 9;
  l->ierr[3] = 0;
  EXPECT_EQ(message(315), (std::vector<std::string>{"  The following set member:", " ",
                                                     "  appears more than once in set:", " ", " "}));
}

TEST_F(Catalogue, SetAllocationMessagesNameTheSet) {
  using namespace tka_tab;
  ASSERT_EQ(resize(h, l, kName8, &l->ksname, 3 * l->n8pvar), 0);
  int32_t three = 3, width = gnncpvar, n = 5;
  putnm2_(cblk(h, l, l->ksname), &three, "LINKS", &n, &width);
  l->ierr[2] = 3;
  l->nruntime = 0;  // no marked line to show
  l->ncanpoint2errs = 0;
  EXPECT_EQ(message(42), (std::vector<std::string>{"  Explicit variable in set condition for set:", "    LINKS", " "}));
  EXPECT_EQ(message(43), (std::vector<std::string>{"  Executor error in set condition for set:", "     LINKS", " "}));
  EXPECT_EQ(message(177), (std::vector<std::string>{"  Out of memory allocating set:", "    LINKS", " "}));
}

}  // namespace
