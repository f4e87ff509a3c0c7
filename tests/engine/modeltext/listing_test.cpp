// Model listing with line numbers, line deletion, and the older hidden
// form read line by line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../errors/errors_fixture.h"
#include "engine/modeltext/hidden_form.h"

namespace {

class Listing : public PrintingHeap {
 protected:
  void SetUp() override {
    PrintingHeap::SetUp();
    l->iplinlen = 85;
    l->nlasterrcode = -1;
  }
  void TearDown() override {
    if (input_ != nullptr) std::fclose(input_);
  }
  void model(const std::vector<std::string> &lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r" : "") + lines[i];
    int32_t n = int32_t(text.size());
    l->ntxtln = 0;
    loadmodel_(h, l, text.c_str(), &n);
  }
  std::vector<std::string> text_lines() {
    std::vector<std::string> out;
    const int32_t *s = tka_block(h, l, l->ixilnp);
    const char *t = reinterpret_cast<const char *>(tka_block(h, l, l->ixmodl));
    for (int32_t i = 1; i <= l->ntxtln; ++i) out.emplace_back(t + s[i - 1] - 1, size_t(s[i] - s[i - 1]));
    return out;
  }
  std::vector<std::string> look(int32_t first, int32_t last, bool save = false, bool truncate = false,
                                int32_t nlead = 0) {
    printed();
    look2_(h, l, first, last, 0, "", save ? TKA_TRUE : TKA_FALSE, truncate ? TKA_TRUE : TKA_FALSE,
           TKA_TRUE, nlead);
    return printed();
  }
  // Lines that the next reads of the model reader take.
  void input(const std::string &text) {
    input_ = std::tmpfile();
    std::fputs(text.c_str(), input_);
    std::rewind(input_);
    l->linput = reinterpret_cast<int64_t>(input_);
  }
  FILE *input_ = nullptr;
};

TEST_F(Listing, LineNumberFieldAndBracket) {
  struct Case {
    int32_t linen, numlen;
    std::string want;
  } cases[] = {{5, 2, " 5]"}, {12, 2, "12]"}, {7, 1, "7]"}, {123, 5, "  123]"}, {1000000, 7, "1000000]"}};
  for (const auto &c : cases) {
    char buf[32];
    int32_t n = c.linen, w = c.numlen;
    prtlnm_(l, &n, &w, buf);
    EXPECT_EQ(std::string(buf, size_t(w) + 1), c.want) << c.linen;
  }
}

TEST_F(Listing, NumberWidthFollowsTheLastLineListed) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back("X" + std::to_string(i) + " = 1;");
  model(lines);
  auto out = look(5, 12);
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(out.front(), " 5]X5 = 1;");
  EXPECT_EQ(out.back(), "12]X12 = 1;");
  out = look(1, 9);
  ASSERT_EQ(out.size(), 9u);
  EXPECT_EQ(out.front(), "1]X1 = 1;");
  out = look(28, 99);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out.back(), "30]X30 = 1;");
  EXPECT_TRUE(look(31, 40).empty());
  out = look(3, 3, false, true, 5);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], "     3]X3 = 1;");
}

TEST_F(Listing, LineFillingTheWidthStopsTheListingUnlessCut) {
  l->iplinlen = 20;
  // Prefix "2]" and 18 characters fill the width exactly.
  model({"SHORT;", std::string(18, 'A'), "AFTER;"});
  auto out = look(1, 3);
  EXPECT_EQ(l->nlasterrcode, 113);
  EXPECT_EQ(l->ierr[1], 2);
  ASSERT_GE(out.size(), 1u);
  EXPECT_EQ(out[0], "1]SHORT;");
  for (const auto &s : out) EXPECT_EQ(s.find("AFTER"), std::string::npos);
  l->nlasterrcode = -1;
  out = look(2, 2, false, true);
  EXPECT_EQ(l->nlasterrcode, -1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], "2]" + std::string(17, 'A'));
}

TEST_F(Listing, SavedFormReadsBackThroughTheModelReader) {
  model({"MAX = 2*X + Y;", "X + Y <= 4;", "X <= 3;"});
  auto out = look(1, l->ntxtln, true);
  EXPECT_EQ(out, (std::vector<std::string>{" MODEL:", "1]MAX = 2*X + Y;", "2]X + Y <= 4;", "3]X <= 3;", " END"}));
  // The reader takes the lines after the MODEL command up to END.
  std::string file;
  for (size_t i = 1; i < out.size(); ++i) file += out[i] + "\n";
  input(file);
  int32_t ixtend = 0, isprot = 0, maxpw = 56, varnomod = 0, nlenpw = 0;
  logical32 one = TKA_FALSE;
  char kpassw[56];
  l->llgth = 0;
  l->locur = 1;
  getmod_(h, l, &ixtend, &isprot, &maxpw, &varnomod, &one, kpassw, &nlenpw);
  EXPECT_EQ(text_lines(), (std::vector<std::string>{"MAX = 2*X + Y;", "X + Y <= 4;", "X <= 3;"}));
}

TEST_F(Listing, ClassicTextIsListedAndSavedWithoutNumbersOrFrame) {
  model({"MAX 2X + Y", "ST", "X + Y < 4", "END"});
  setvarnomod_(l, 1);
  EXPECT_EQ(look(1, l->ntxtln, true), (std::vector<std::string>{"MAX 2X + Y", "ST", "X + Y < 4", "END"}));
  setvarnomod_(l, 0);
}

TEST_F(Listing, DeletionRanges) {
  const std::vector<std::string> five = {"L1", "LINE2", "L3", "LINE4", "L5"};
  struct Case {
    int32_t first, last;
    std::vector<std::string> left;
  } cases[] = {{2, 3, {"L1", "LINE4", "L5"}},
               {4, 99, {"L1", "LINE2", "L3"}},
               {-3, 1, {"LINE2", "L3", "LINE4", "L5"}},
               {3, 2, five},
               {6, 9, five},
               {1, 5, {}}};
  for (const auto &c : cases) {
    model(five);
    l->isprot = 2;
    deline_(h, l, c.first, c.last);
    EXPECT_EQ(text_lines(), c.left) << c.first << ".." << c.last;
    const int32_t end = tka_block(h, l, l->ixilnp)[l->ntxtln];
    EXPECT_EQ(l->maxmod, end) << "the text block is cut to the text";
    EXPECT_EQ(l->mxtxln, l->ntxtln + 2);
    EXPECT_EQ(l->isprot, c.left.empty() ? 0 : 2);
  }
}

// The enciphering side of the older form, which this system only reads.
std::string old_form_line(const std::string &clear, char password, int32_t n, char &running) {
  using namespace tka_hidden;
  const int32_t L = int32_t(clear.size()) + 2;
  auto wrap = [](int32_t v) { return ((v % kOldFormRange) + kOldFormRange) % kOldFormRange; };
  std::string out(size_t(L), ' ');
  int32_t sum = static_cast<unsigned char>(running);
  for (int32_t i = 0; i < L - 2; ++i) {
    int32_t enc = kOldFormBase + wrap(static_cast<unsigned char>(clear[size_t(i)]) - kOldFormBase + sum + password);
    out[size_t(i)] = char(enc);
    sum = (sum + enc) % 256;
  }
  const int32_t cycle = (n - 1) % kOldFormCycle;
  const int32_t p = 1 + int32_t(float(cycle) / float(kOldFormCycle) * float(L - 2));
  out[size_t(L - 2)] = out[size_t(p - 1)];
  out[size_t(L - 1)] = '~';
  const int32_t marker = kOldFormBase + wrap(password - kOldFormBase + static_cast<unsigned char>(running));
  out[size_t(p - 1)] = char(marker);
  running = char((sum + marker) % 256);
  return out;
}

TEST_F(Listing, OlderHiddenLineDeciphers) {
  const std::vector<std::string> clear = {"MAX = 20*CHAIRS + 30*TABLES;", "X", "CHAIRS + 2*TABLES <= 40;",
                                          "!comment ~ with {odd} chars", "END;"};
  char enc_run = '\0', dec_run = '\0';
  for (int32_t n = 1; n <= 12; ++n) {
    const std::string &c = clear[size_t(n - 1) % clear.size()];
    char pw = char('A' + n);
    std::string line = old_form_line(c, pw, n, enc_run);
    int32_t len = int32_t(line.size());
    char got = ' ';
    ldkryp_(line.data(), &len, &dec_run, &got, &n);
    ASSERT_EQ(len, int32_t(c.size())) << n;
    EXPECT_EQ(line.substr(0, size_t(len)), c) << n;
    EXPECT_EQ(line.substr(size_t(len)), "  ");
    EXPECT_EQ(got, pw) << n;
    EXPECT_EQ(dec_run, enc_run) << n;
  }
  // Shorter than its two carriers: refused, nothing touched.
  std::string one = "Q";
  int32_t len = 1, n = 3;
  char run = 'r', pw = 'x';
  ldkryp_(one.data(), &len, &run, &pw, &n);
  EXPECT_EQ(len, -1);
  EXPECT_EQ(one, "Q");
  EXPECT_EQ(run, 'r');
}

class OlderHiddenFile : public Listing {
 protected:
  // Reads the lines after an "HMODEL:" command.
  void read_old_form(const std::string &file) {
    input(file);
    int32_t ixtend = 0, isprot = 1, maxpw = 56, varnomod = 0;
    logical32 one = TKA_FALSE;
    l->llgth = 0;
    l->locur = 1;
    getmod_(h, l, &ixtend, &isprot, &maxpw, &varnomod, &one, kpassw, &nlenpw);
  }
  std::string enciphered(const std::vector<std::string> &clear, const std::string &password) {
    std::string file;
    char run = '\0';
    for (size_t i = 0; i < clear.size(); ++i) {
      // The password characters ride on lines 2 onward.
      char pw = i == 0 ? 'Z' : password[(i - 1) % password.size()];
      file += old_form_line(clear[i], pw, int32_t(i) + 1, run) + "\n";
    }
    return file + "END\n";
  }
  char kpassw[56];
  int32_t nlenpw = 3;
};

TEST_F(OlderHiddenFile, ReadsAHiddenModelWithItsPassword) {
  const std::vector<std::string> clear = {"MAX = 2*X + Y;", "X + Y <= 4;", "[R2] X <= 3;", "@GIN(Y);"};
  std::string file = enciphered(clear, "SESAME12");
  // Blank lines between enciphered lines carry nothing.
  file.insert(file.find('\n') + 1, "\n   \n");
  read_old_form(file);
  EXPECT_EQ(l->nlasterrcode, -1);
  EXPECT_EQ(text_lines(), clear);
  EXPECT_EQ(l->isprot, 2);
  EXPECT_EQ(nlenpw, 0);
  EXPECT_EQ(std::string(kpassw, 3), "SES") << "one password character per line from line 2";
  EXPECT_EQ(std::string(kpassw + 8, 48), std::string(48, ' '));
}

TEST_F(OlderHiddenFile, SavedAgainInTheCurrentFormUnderItsPassword) {
  const std::vector<std::string> clear = {"MAX = 20*CHAIRS + 30*TABLES;", "CHAIRS + 2*TABLES <= 40;",
                                          "3*CHAIRS + TABLES <= 60;", "CHAIRS <= 12;"};
  read_old_form(enciphered(clear, "KEY"));
  ASSERT_EQ(l->isprot, 2);
  ASSERT_EQ(nlenpw, 0);
  std::FILE *f = std::tmpfile();
  const int64_t out = l->lout;
  l->lout = reinterpret_cast<int64_t>(f);
  int32_t nerr = -1;
  blwfshsave_(h, l, kpassw, nlenpw, &nerr);
  l->lout = out;
  EXPECT_EQ(nerr, 0);
  // Read back as lines of the store, then opened.
  std::rewind(f);
  std::string file;
  for (int c; (c = std::fgetc(f)) != EOF;) file += char(c);
  std::fclose(f);
  const size_t body = file.find('\n') + 1;
  std::string digits = file.substr(body, file.rfind(" END") - body);
  model({digits});
  int32_t first = 1, len = 0, err = -1;
  char pw[56];
  blwfshdecrypt_(h, l, &first, pw, &len, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(std::string(pw, size_t(len)), "KEY");
  EXPECT_EQ(text_lines(), clear);
}

TEST_F(OlderHiddenFile, LineOfOneCharacterIsNotTheHiddenForm) {
  std::string file = enciphered({"MAX = X;", "X <= 3;"}, "PW");
  file.insert(file.find('\n') + 1, "Q\n");
  read_old_form(file);
  EXPECT_EQ(l->nlasterrcode, 137);
  EXPECT_EQ(l->ntxtln, 0);
  EXPECT_EQ(l->isprot, 0);
}

}  // namespace
