// The user's solver-library settings: APISET questions and answers, the
// store and its listing, and the pass of VARNO.PAR and the settings to a
// real solver-library model.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../errors/errors_fixture.h"
#include "engine/solver/api_settings.h"
#include "engine/tka_routines.h"
#include "varno.h"

namespace {

using Lines = std::vector<std::string>;

class ApiSettings : public PrintingHeap {
 protected:
  FILE *answers = nullptr;
  pVXenv env = nullptr;
  pVXmodel model = nullptr;

  // The engine closes an input file that reached its end; the test closes
  // it only while the engine still reads from it.
  void close_answers() {
    if (answers != nullptr && l->linput == reinterpret_cast<int64_t>(answers)) {
      std::fclose(answers);
      l->linput = l->instd;
    }
    answers = nullptr;
  }
  void TearDown() override {
    close_answers();
    if (env != nullptr) VXdeleteEnv(&env);
  }
  // The command line "APISET ..." and the answer lines that follow it.
  void apiset(const std::string &line, const std::vector<std::string> &more = {}) {
    close_answers();
    answers = std::tmpfile();
    for (const auto &a : more) std::fprintf(answers, "%s\n", a.c_str());
    std::fputs("\n", answers);  // a last empty answer ends any question
    std::rewind(answers);
    l->linput = reinterpret_cast<int64_t>(answers);
    command_line("APISET " + line);
    setapicom_(h, l);
  }
  void command_line(const std::string &typed) {
    std::memset(l->inline_, ' ', TKA_LINEBUF);
    std::memset(l->inlinl, ' ', TKA_LINEBUF);
    for (size_t i = 0; i < typed.size(); ++i) {
      l->inlinl[i] = typed[i];
      l->inline_[i] = char(std::toupper(static_cast<unsigned char>(typed[i])));
    }
    l->llgth = int32_t(typed.size());
    while (l->llgth > 0 && l->inline_[l->llgth - 1] == ' ') --l->llgth;
    l->locur = 1;
  }
  Lines settings() {
    Lines out;
    for (int32_t i = 1; i <= l->napiparams; ++i) {
      int32_t id = 0, type = 0;
      double v = 0;
      getapiparam_(h, l, i, &id, &type, &v);
      out.push_back(std::to_string(id) + (type == 0 ? " INT " : " DOUBLE ") + std::to_string(v));
    }
    return out;
  }
  int count(const Lines &lines, const std::string &text) {
    int n = 0;
    for (const auto &s : lines) n += s.find(text) != std::string::npos;
    return n;
  }
  void make_model() {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    const double c[] = {1}, b[] = {1}, a[] = {1}, lo[] = {0}, up[] = {1};
    const int beg[] = {0, 1}, rows[] = {0};
    ASSERT_EQ(VXloadLPData(model, 1, 1, VX_MIN, 0.0, c, b, "L", 1, beg, nullptr, a, rows, lo, up),
              0);
    l->lapienv = reinterpret_cast<int64_t>(env);
    l->lapimod = reinterpret_cast<int64_t>(model);
  }
};

TEST_F(ApiSettings, ASecondValueReplacesTheFirst) {
  apiset("5300 INT 10");
  apiset("5300 INT 20");
  EXPECT_EQ(settings(), (Lines{"5300 INT 20.000000"}));
  auto lines = printed();
  Lines last(lines.end() - 6, lines.end());
  EXPECT_EQ(last, (Lines{" ", " Custom Varno API Parameter Settings:", " ",
                         "   Index    Type           Value",
                         "     5300    int               20", " "}));
  EXPECT_TRUE(tka_true(l->lapioptschanged));
}

TEST_F(ApiSettings, ListingOfBothTypes) {
  apiset("5300 INT 10");
  apiset("2500 DOUBLE 2.5");
  apiset("2501 double -1e-9");
  (void)printed();
  apiset("");
  auto lines = printed();
  EXPECT_EQ(lines, (Lines{" Custom Varno API Parameter Settings:", " ",
                          "   Index    Type           Value", "     5300    int               10",
                          "     2500    double       2.50000",
                          "     2501    double     -0.100000E-08",
                          " "}));
}

TEST_F(ApiSettings, EmptyAnswerWithoutSettingsPrintsABlankLine) {
  apiset("");
  EXPECT_EQ(printed(), (Lines{" "}));
}

TEST_F(ApiSettings, DefaultRemovesEverySetting) {
  apiset("5300 INT 10");
  l->noepdivremove = 1;
  (void)printed();
  apiset("DEFAULT");
  EXPECT_EQ(l->napiparams, 0);
  EXPECT_EQ(l->noepdivremove, 0);
  EXPECT_EQ(printed(), (Lines{" ", " Default Varno API parameter values restored.", " "}));
}

TEST_F(ApiSettings, BadAnswersAreAskedAgain) {
  struct Case {
    std::string line;
    std::vector<std::string> answers;
    int code;
  } cases[] = {
      {"0 INT 1", {}, 228},       {"-3 INT 1", {}, 228}, {"12.5 INT 1", {}, 228},
      {"ABC INT 1", {}, 228},     {"5300 REAL 1", {}, 229}, {"5300 INT 2.5", {}, 230},
      {"5300 INT X", {}, 230},
  };
  for (const auto &c : cases) {
    clearapiparams_(l);
    (void)printed();
    // The question comes again; an empty answer ends the command.
    apiset(c.line, {""});
    auto lines = printed();
    std::string code = " [Error Code:  " + std::to_string(c.code) + "]";
    EXPECT_EQ(count(lines, code), 1) << c.line;
    EXPECT_EQ(l->napiparams, 0) << c.line;
  }
  // A corrected answer after the error is taken.
  clearapiparams_(l);
  apiset("5300 INT 2.5", {"7"});
  EXPECT_EQ(settings(), (Lines{"5300 INT 7.000000"}));
  apiset("5301 DOUBLE 2.5");
  EXPECT_EQ(settings().back(), "5301 DOUBLE 2.500000");
  apiset("5302 INT -4");
  EXPECT_EQ(settings().back(), "5302 INT -4.000000");
}

TEST_F(ApiSettings, HugeIntegersAreCut) {
  apiset("5300 INT 5000000000");
  EXPECT_EQ(settings(), (Lines{"5300 INT 2147483640.000000"}));
}

TEST_F(ApiSettings, QuestionsAskedOneByOne) {
  apiset("", {});  // nothing: list only
  (void)printed();
  close_answers();
  answers = std::tmpfile();
  std::fputs("5300\nINT\n15\n\n", answers);
  std::rewind(answers);
  l->linput = reinterpret_cast<int64_t>(answers);
  command_line("APISET");
  setapicom_(h, l);
  EXPECT_EQ(settings(), (Lines{"5300 INT 15.000000"}));
}

TEST_F(ApiSettings, PassAppliesSettingsAndReportsRefusals) {
  make_model();
  apiset("5300 INT 77");
  apiset("999999 INT 3");  // refused by both setters
  apiset("4030 INT 500");
  (void)printed();
  passapisetparams_(h, l);
  int value = 0;
  ASSERT_EQ(VXgetModelIntParameter(model, 5300, &value), 0);
  EXPECT_EQ(value, 77);
  ASSERT_EQ(VXgetModelIntParameter(model, 4030, &value), 0);
  EXPECT_EQ(value, 500);  // the pass went on after the refusal
  auto lines = printed();
  EXPECT_EQ(count(lines, "Unable to set Varno API parameter:"), 1);
  EXPECT_EQ(count(lines, "    type:          INT"), 1);
  EXPECT_EQ(count(lines, "  VARNO API routine: VXset*Parameter"), 1);
  EXPECT_EQ(count(lines, " [Error Code:  231]"), 1);
  EXPECT_EQ(count(lines, " [Error Code:  191]"), 1);
}

TEST_F(ApiSettings, VarnoParIsAnnouncedOncePerGo) {
  make_model();
  auto dir = std::filesystem::temp_directory_path() / ("apiset_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  {
    // Written in the library's own parameter-file format.
    ASSERT_EQ(VXsetModelIntParameter(model, 5300, 33), 0);
    ASSERT_EQ(VXwriteModelParameter(model, "VARNO.PAR"), 0);
    ASSERT_EQ(VXsetModelIntParameter(model, 5300, -1), 0);
  }
  l->varnoparsig = TKA_FALSE;
  passapisetparams_(h, l);
  passapisetparams_(h, l);
  auto lines = printed();
  EXPECT_EQ(count(lines, " Reading API parameters from: VARNO.PAR"), 1);
  int value = 0;
  ASSERT_EQ(VXgetModelIntParameter(model, 5300, &value), 0);
  EXPECT_EQ(value, 33);
  // An APISET setting overrides the file.
  apiset("5300 INT 44");
  passapisetparams_(h, l);
  ASSERT_EQ(VXgetModelIntParameter(model, 5300, &value), 0);
  EXPECT_EQ(value, 44);
  std::filesystem::current_path(cwd);
  std::filesystem::remove_all(dir);
}

}  // namespace
