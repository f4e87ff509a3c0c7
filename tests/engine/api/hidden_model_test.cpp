// Hidden models: HIDE with a password, SAVE writes the enciphered form, and
// a later run reads the file back as a working hidden model whose text the
// right password makes visible again.
#include <stdlib.h>

#include <functional>

#include "engine_fixture.h"

namespace {

const std::string kModel =
    "MODEL:\nMAX = 20*CHAIRS + 30*TABLES;\nCHAIRS + 2*TABLES <= 40;\n3*CHAIRS + TABLES <= 60;\nEND\n";
const std::vector<std::string> kListing = {"1]MAX = 20*CHAIRS + 30*TABLES;", "2]CHAIRS + 2*TABLES <= 40;",
                                           "3]3*CHAIRS + TABLES <= 60;"};

bool is_digit_line(const std::string &s) {
  if (s.size() < 2 || s[0] != ' ') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'A' && s[i] <= 'F'))) return false;
  return true;
}

class HiddenModel : public EngineHost {
 protected:
  void TearDown() override {
    unsetenv("TESKA64_22_HIDE_KEY");
    EngineHost::TearDown();
  }

  // Types the model, hides it under the password and saves it.
  void save_hidden(const std::string &model, const std::string &pw, const std::string &file,
                   const std::string &before_save = "") {
    errors.clear();
    ASSERT_EQ(run(model + "HIDE " + pw + "\n" + pw + "\n" + before_save + "SAVE " + file + "\nQUIT"), 0);
    ASSERT_TRUE(errors.empty()) << errors[0].code;
    std::string log = read_file(log_path());
    EXPECT_EQ(log.find(pw), std::string::npos) << "the password is never shown";
  }

  // A new environment, as a later session would use.
  void fresh_environment() {
    VXdeleteEnvTka(env);
    env = make_env();
    errors.clear();
  }

  // Every line of the listing appears exactly once in the log.
  void expect_listing(const std::vector<std::string> &want) {
    auto lines = body();
    for (const auto &w : want) EXPECT_EQ(count(lines, w), 1) << w;
  }
};

TEST_F(HiddenModel, SavedFileHoldsOnlyHexDigitsBetweenMarkerAndEnd) {
  save_hidden(kModel, "Tiger#42", "hidden.mdl");
  std::string text = read_file(dir + "/hidden.mdl");
  auto lines = split_lines(text);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), " HMODEL2:");
  EXPECT_EQ(lines.back(), " END");
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    EXPECT_TRUE(is_digit_line(lines[i])) << lines[i];
    if (i + 2 < lines.size()) EXPECT_EQ(lines[i].size(), 81u) << "80 digits on every line but the last";
    EXPECT_LE(lines[i].size(), 81u);
  }
  EXPECT_EQ(text.find("CHAIRS"), std::string::npos);
  EXPECT_EQ(text.find("Tiger#42"), std::string::npos);
}

TEST_F(HiddenModel, NewRunRestoresTheTextOnlyWithTheRightPassword) {
  save_hidden(kModel, "Tiger#42", "hidden.mdl");
  fresh_environment();
  EXPECT_EQ(run("TAKE hidden.mdl\nLOOK ALL\nHIDE tiger#42\nHIDE Tiger#4\nHIDE Tiger#42\nLOOK ALL\nQUIT"), 0);
  // LOOK is refused while hidden; wrong passwords leave the model hidden.
  EXPECT_EQ(codes(), (std::vector<int>{111, 112, 112}));
  auto lines = body();
  EXPECT_EQ(count(lines, " Model is no longer hidden."), 1);
  expect_listing(kListing);
  std::string log = read_file(log_path());
  EXPECT_EQ(log.find("Tiger#42"), std::string::npos);
}

TEST_F(HiddenModel, ReadHiddenModelCanBeSavedAgainUnderItsPassword) {
  save_hidden(kModel, "pw-one", "first.mdl");
  fresh_environment();
  EXPECT_EQ(run("TAKE first.mdl\nSAVE second.mdl\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  fresh_environment();
  EXPECT_EQ(run("TAKE second.mdl\nHIDE pw-one\nLOOK ALL\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  expect_listing(kListing);
}

struct ReadCase {
  const char *name;
  std::function<std::string(const std::vector<std::string> &)> rewrite;  // file text from lines
  const char *read_key;  // the file key setting of the reading run (nullptr: as written)
  std::vector<int> codes;  // errors of "TAKE f, HIDE pw, LOOK ALL" (5: no model)
};

std::string join(const std::vector<std::string> &lines) {
  std::string s;
  for (const auto &l : lines) s += l + "\n";
  return s;
}

TEST_F(HiddenModel, ReaderTakesTheDigitsWhateverTheLayoutAndRefusesDamage) {
  const ReadCase cases[] = {
      {"as written", join, nullptr, {}},
      {"rewrapped, indented, blank lines, lower case",
       [](const std::vector<std::string> &lines) {
         std::string digits;
         for (size_t i = 1; i + 1 < lines.size(); ++i) digits += lines[i].substr(1);
         std::string s = lines.front() + "\n";
         for (size_t at = 0; at < digits.size(); at += 37)
           s += "      " + digits.substr(at, 37) + " xyz\n\n";
         return s + "   end\n";
       },
       nullptr,
       {}},
      {"one digit changed",
       [](std::vector<std::string> lines) {
         char &c = lines[1][20];
         c = c == '0' ? '1' : '0';
         return join(lines);
       },
       nullptr,
       {137, 5, 5}},
      {"last digit line missing",
       [](std::vector<std::string> lines) {
         lines.erase(lines.end() - 2);
         return join(lines);
       },
       nullptr,
       {137, 5, 5}},
      {"no digits at all",
       [](const std::vector<std::string> &lines) { return lines.front() + "\n END\n"; }, nullptr, {5, 5}},
      {"another file key", join, "some-other-site-key", {137, 5, 5}},
  };
  save_hidden(kModel, "pw", "orig.mdl");
  auto lines = split_lines(read_file(dir + "/orig.mdl"));
  for (const ReadCase &c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dir + "/case.mdl", c.rewrite(lines));
    if (c.read_key != nullptr) setenv("TESKA64_22_HIDE_KEY", c.read_key, 1);
    fresh_environment();
    EXPECT_EQ(run("TAKE case.mdl\nHIDE pw\nLOOK ALL\nQUIT"), 0);
    unsetenv("TESKA64_22_HIDE_KEY");
    EXPECT_EQ(codes(), c.codes);
    if (c.codes.empty()) expect_listing(kListing);
  }
}

TEST_F(HiddenModel, SiteFileKeyMustMatchBetweenWriterAndReader) {
  setenv("TESKA64_22_HIDE_KEY", "our-site-key", 1);
  save_hidden(kModel, "pw", "site.mdl");
  fresh_environment();
  EXPECT_EQ(run("TAKE site.mdl\nHIDE pw\nLOOK ALL\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  expect_listing(kListing);
  unsetenv("TESKA64_22_HIDE_KEY");
  fresh_environment();
  EXPECT_EQ(run("TAKE site.mdl\nQUIT"), 0);
  EXPECT_EQ(codes(), std::vector<int>{137}) << "the default key cannot open it";
}

TEST_F(HiddenModel, TextsShorterThan64CharactersAreNotSaved) {
  std::string line64 = "MAX = X" + std::string(56, ' ') + ";";  // 64 characters
  std::string line63 = "MAX = X" + std::string(55, ' ') + ";";
  save_hidden("MODEL:\n" + line64 + "\nEND\n", "pw", "long.mdl");
  EXPECT_FALSE(read_file(dir + "/long.mdl").empty());
  errors.clear();
  EXPECT_EQ(run("MODEL:\n" + line63 + "\nEND\nHIDE pw\npw\nSAVE short.mdl\nQUIT"), 0);
  EXPECT_EQ(codes(), std::vector<int>{115});
  EXPECT_EQ(read_file(dir + "/short.mdl"), "");
  fresh_environment();
  EXPECT_EQ(run("TAKE long.mdl\nHIDE pw\nLOOK ALL\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  expect_listing({"1]" + line64});
}

TEST_F(HiddenModel, DigitLinesStayWholeAtTheNarrowestWidth) {
  save_hidden(kModel, "pw", "narrow.mdl", "WIDTH 64\n");
  auto lines = split_lines(read_file(dir + "/narrow.mdl"));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1].size(), 81u);
}

TEST_F(HiddenModel, HextAppendsOnlyTextOfTheSamePassword) {
  const std::string more = "MODEL:\nCHAIRS <= 15 + 0*TABLES;\nTABLES <= 25 + 0*CHAIRS;\nCHAIRS >= 1;\nTABLES >= 2;\nEND\n";
  save_hidden(kModel, "samepw", "a.mdl");
  fresh_environment();
  save_hidden(more, "samepw", "b.mdl");
  fresh_environment();
  save_hidden(more, "otherpw", "c.mdl");
  auto digits_of = [&](const std::string &f) {
    auto lines = split_lines(read_file(dir + "/" + f));
    return join(std::vector<std::string>(lines.begin() + 1, lines.end() - 1));
  };
  fresh_environment();
  EXPECT_EQ(run("TAKE a.mdl\nHEXT\n" + digits_of("b.mdl") + "END\nHIDE samepw\nLOOK ALL\nQUIT"), 0);
  EXPECT_TRUE(errors.empty()) << codes().size();
  expect_listing({"1]MAX = 20*CHAIRS + 30*TABLES;", "4]CHAIRS <= 15 + 0*TABLES;", "6]CHAIRS >= 1;", "7]TABLES >= 2;"});

  fresh_environment();
  EXPECT_EQ(run("TAKE a.mdl\nHEXT\n" + digits_of("c.mdl") + "END\nLOOK ALL\nHIDE samepw\nQUIT"), 0);
  // Another password: refused with 101, the model stays hidden under its own.
  EXPECT_EQ(codes(), (std::vector<int>{101, 111}));
  EXPECT_EQ(count(body(), " Model is no longer hidden."), 1);
}

TEST_F(HiddenModel, PlainAndHiddenTextAreNotMixed) {
  save_hidden(kModel, "pw", "h.mdl");
  fresh_environment();
  // HEXT onto a plain model is refused and leaves it as it was.
  EXPECT_EQ(run(kModel + "HEXT\nLOOK ALL\nQUIT"), 0);
  EXPECT_EQ(codes(), std::vector<int>{61});
  expect_listing(kListing);
  // EXT onto a hidden model is refused; the model stays hidden.
  fresh_environment();
  EXPECT_EQ(run("TAKE h.mdl\nEXT\nLOOK ALL\nQUIT"), 0);
  EXPECT_EQ(codes(), (std::vector<int>{61, 111}));
}

}  // namespace
