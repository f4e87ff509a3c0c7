// Model-file import commands: MPS (fixed and free), LP files, failures that
// keep the model text, the prompt, and the host copy of the model text.
#include "engine/modeltext/import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../errors/errors_fixture.h"

namespace {

const std::string kData = std::string(VARNO_TEST_DATA) + "/modeltext/";

class Import : public PrintingHeap {
 protected:
  void SetUp() override {
    PrintingHeap::SetUp();
    l->lgtrac = 0;
    l->iplinlen = 85;
  }
  void TearDown() override {
    if (l->lapimod != 0) _FVXDELETEMODEL(&l->lapimod);
    deletevarno_(l);
  }
  void command(const std::string &typed) {
    std::memset(l->inline_, ' ', TKA_LINEBUF);
    std::memset(l->inlinl, ' ', TKA_LINEBUF);
    for (size_t i = 0; i < typed.size(); ++i) {
      l->inlinl[i] = typed[i];
      l->inline_[i] = char(std::toupper(static_cast<unsigned char>(typed[i])));
    }
    l->llgth = int32_t(typed.size());
    l->locur = 1;
  }
  void model(const std::string &text) {
    int32_t n = int32_t(text.size());
    loadmodel_(h, l, text.c_str(), &n);
  }
  // The model text lines, without line numbers.
  std::vector<std::string> text_lines() {
    std::vector<std::string> out;
    const int32_t *s = tka_block(h, l, l->ixilnp);
    const char *t = reinterpret_cast<const char *>(tka_block(h, l, l->ixmodl));
    for (int32_t i = 1; i <= l->ntxtln; ++i)
      out.emplace_back(t + s[i - 1] - 1, size_t(s[i] - s[i - 1]));
    return out;
  }
  std::vector<std::string> look_all() {
    printed();
    look2_(h, l, 1, l->ntxtln, 0, "", TKA_FALSE, TKA_FALSE, TKA_TRUE, 0);
    return printed();
  }
};

TEST_F(Import, FixedAndFreeMpsGiveTheSameText) {
  const std::vector<std::string> expect = {" MODEL:", " TITLE TINY;", " [COST] MIN= X + 2 * Y;",
                                           " [LIM] X + Y <= 4;", " END"};
  l->ipval[73] = 2;
  l->iplnrise = 2;
  command("RMPS " + kData + "tiny_fixed.mps");
  dormpfile_(h, l, 1, 1);
  EXPECT_EQ(text_lines(), expect);
  EXPECT_EQ(l->nfeasg, 12);
  EXPECT_EQ(l->iplnrise, 2);
  std::vector<std::string> look = look_all();
  ASSERT_EQ(look.size(), 5u);
  EXPECT_EQ(look[0], "1] MODEL:");
  EXPECT_EQ(look[2], "3] [COST] MIN= X + 2 * Y;");

  model("MAX = Z;");
  command("FRMPS \t " + kData + "tiny_free.mps");
  dormpfile_(h, l, 1, 0);
  EXPECT_EQ(text_lines(), expect);
}

TEST_F(Import, LpFileWithPatchedNamesAndWarning179) {
  l->ipterseo = 0;
  command("RLPF " + kData + "example.lp");
  dormpfile_(h, l, 3, 0);
  EXPECT_EQ(text_lines(), (std::vector<std::string>{" MODEL:", "  MAX= 3 * X + 2 * Y;",
                                                    " [C1] X + Y <= 4;", " END"}));
  std::vector<std::string> out = printed();
  std::string all;
  for (const auto &s : out) all += s + "\n";
  EXPECT_NE(all.find("[Error Code:  179]"), std::string::npos) << all;
  EXPECT_NE(all.find("var names patched:            2"), std::string::npos) << all;
  EXPECT_NE(all.find("row names patched:            1"), std::string::npos) << all;
}

TEST_F(Import, FailuresKeepTheModelText) {
  model("MAX = Z;");
  const std::vector<std::string> before = text_lines();

  command("RMPS " + kData + "no_such_file.mps");
  dormpfile_(h, l, 1, 1);
  EXPECT_EQ(text_lines(), before);
  std::vector<std::string> out = printed();
  std::string all;
  for (const auto &s : out) all += s + "\n";
  EXPECT_NE(all.find("[Error Code:    7]"), std::string::npos) << all;
  EXPECT_NE(all.find("no_such_file.mps"), std::string::npos) << all;

  // The compiled model of the old text: kept when the file is missing,
  // released once the solver model has been replaced by a failed read.
  int32_t type = 1, size = 8, err = 0;
  setblk_(&type, &size, h, l, &l->ihcmpmod, &err);
  ASSERT_EQ(err, 0);
  l->nlencmpmod = 8;
  command("RMPS " + kData + "no_such_file.mps");
  dormpfile_(h, l, 1, 1);
  EXPECT_NE(l->ihcmpmod, 0);
  printed();

  l->iplnrise = 3;
  command("RMPS " + kData + "bad_row.mps");
  dormpfile_(h, l, 1, 1);
  EXPECT_EQ(text_lines(), before);
  EXPECT_EQ(l->iplnrise, 3);
  out = printed();
  all.clear();
  for (const auto &s : out) all += s + "\n";
  EXPECT_NE(all.find("[Error Code:  182]"), std::string::npos) << all;
  EXPECT_NE(all.find("Error in MPS, MPI or LP file on line number:            7"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find(" Text of invalid line:"), std::string::npos) << all;
  EXPECT_NE(all.find("NOROW"), std::string::npos) << all;
  EXPECT_EQ(l->ihcmpmod, 0);
  EXPECT_EQ(l->nlencmpmod, 0);
}

TEST_F(Import, AnUnavailableReaderIsReportedWithItsName) {
  model("MAX = Z;");
  const std::vector<std::string> before = text_lines();
  command("RMPI " + kData + "tiny_free.mps");
  dormpfile_(h, l, 2, 0);
  EXPECT_EQ(text_lines(), before);
  std::string all;
  for (const auto &s : printed()) all += s + "\n";
  EXPECT_NE(all.find("[Error Code:  191]"), std::string::npos) << all;
  EXPECT_NE(all.find("VXreadMPIFile"), std::string::npos) << all;
}

TEST_F(Import, FileNameKeepsCaseAndEmbeddedBlanks) {
  command("FRMPS \t my File.mps");
  char kfil[TKA_TEXT800 + 1];
  int32_t len = -1;
  getcomfil_(l, kfil, &len);
  EXPECT_EQ(std::string(kfil, size_t(len)), "my File.mps");
}

TEST_F(Import, HostCopyOfTheModelText) {
  // Empty lines count: three of them need 3 x CR LF and the end mark.
  for (const std::string text : {"A\rBC", "\r\r", ""}) {
    model(text);
    std::string copy;
    for (const std::string &line : text_lines()) copy += line + "\r\n";
    int32_t size = 0;
    getmodelsize_(h, l, &size);
    ASSERT_EQ(size_t(size), copy.size() + 1) << copy;
    std::vector<char> buf(size_t(size) + 8, '#');
    getmodel_(h, l, buf.data());
    EXPECT_EQ(std::string(buf.data()), copy);
    EXPECT_EQ(buf[size_t(size)], '#');  // nothing written past the size
  }
}

}  // namespace

namespace {

// Every LP of the shared test set converts completely with FRMPS.
TEST_F(Import, EveryLpOfTheTestSetConverts) {
  const char *const files[] = {"adlittle", "afiro",    "avgas",    "blending", "box1",    "e226",
                               "etamacro", "forest6",  "israel",   "refinery", "scrs8",   "sctest",
                               "smalllp",  "standata", "standgub", "standmps", "woodinfe"};
  l->ipterseo = 3;
  for (const char *f : files) {
    model("MAX = Z;");
    command("FRMPS " + std::string(VARNO_TEST_DATA) + "/lp/" + f + ".mps");
    dormpfile_(h, l, 1, 0);
    std::vector<std::string> lines = text_lines();
    ASSERT_GT(lines.size(), 2u) << f;
    EXPECT_EQ(lines.front(), " MODEL:") << f;
    EXPECT_EQ(lines.back(), " END") << f;
    for (const std::string &line : lines) EXPECT_EQ(line[0], ' ') << f;
  }
}

}  // namespace

namespace {

// Malformed and odd files: the import reports or converts, never leaves a
// half-installed text; a converted text always ends with " END".
TEST_F(Import, MalformedFilesKeepTheTextOrConvertCompletely) {
  const char *const files[] = {"comment.mps", "garbage.mps",     "nan0.mps",     "nan1.mps",
                               "nan2.mps",    "silly-names.mps", "warnings.mps", "garbage.lp"};
  for (const char *f : files) {
    model("MAX = Z;");
    const std::vector<std::string> before = text_lines();
    bool lp = std::string(f).find(".lp") != std::string::npos;
    command(std::string(lp ? "RLPF " : "FRMPS ") + VARNO_TEST_DATA + "/bad/" + f);
    dormpfile_(h, l, lp ? 3 : 1, 0);
    std::vector<std::string> after = text_lines();
    if (after != before) {
      ASSERT_GE(after.size(), 2u) << f;
      EXPECT_EQ(after.front(), " MODEL:") << f;
      EXPECT_EQ(after.back(), " END") << f;
    }
    printed();
  }
}

}  // namespace
