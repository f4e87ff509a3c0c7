// Message table: built-in texts, the message file "vxerr.txt" and the
// queries VXgetErrorMessage / VXgetFileError.
#include "clib/base/errors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "clib/base/env.h"
#include "clib/base/model.h"

namespace fs = std::filesystem;

namespace {

// A table built into plain variables, freed at the end of the test.
struct Table {
  int capacity = 0;
  int used = 0;
  int *offsets = nullptr;
  char *pool = nullptr;
  ~Table() {
    std::free(offsets);
    std::free(pool);
  }
  int build(const std::string &path) { return VXsetErrorMessages(&capacity, &used, &offsets, &pool, path.c_str()); }
  // Text of a code, or "<none>" when it has no text.
  std::string text(int code) const {
    if (offsets[code] < 0) return "<none>";
    return std::string(pool + offsets[code]);
  }
};

// An environment record holding only a message table.
struct EnvTable {
  VXenv *env = static_cast<VXenv *>(std::calloc(1, sizeof(VXenv)));
  ~EnvTable() {
    std::free(env->errmsg_offsets);
    std::free(env->errmsg_pool);
    std::free(env);
  }
  std::string message(int code, int *rc) {
    char buf[VX_MAX_ERRMSG_LENGTH];
    *rc = VXgetErrorMessage(env, code, buf);
    return buf;
  }
};

class MessageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vx_errors_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string &content, const std::string &name = "vxerr.txt") {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  fs::path dir_;
};

std::string read_file(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const std::string kNoFile = "/nonexistent-folder-for-errors-test/vxerr.txt";

}  // namespace

TEST(BuiltinMessages, KnownCodesAndGaps) {
  Table t;
  ASSERT_EQ(t.build(kNoFile), 0);
  EXPECT_EQ(t.text(VXERR_NO_ERROR), "No errors.");
  EXPECT_EQ(t.text(VXERR_ILLEGAL_NULL_POINTER), "Illegal NULL pointer as argument.");
  EXPECT_EQ(t.text(VXERR_BASIS_BOUND_MISMATCH),
            "The specified value for basis status does not match to the  upper or lower bound the "
            "variable can attain.");
  EXPECT_EQ(t.text(VXERR_SCRIPT), "Scripting engine error.");
  EXPECT_EQ(t.text(VXERR_STOC_INVALID_INPUT), " Specified stochastic input is invalid.");
  EXPECT_EQ(t.text(VXERR_INTERNAL_ERROR).rfind("Internal error -- please contact ", 0), 0u);
  EXPECT_EQ(t.text(2020), "<none>");
  EXPECT_EQ(t.text(VXERR_JNI_CALLBACK_NOT_FOUND), "<none>");
  EXPECT_EQ(t.text(VXERR_NOT_SORTED_ORDER), "<none>");
  EXPECT_EQ(t.text(2750), "<none>");
  EXPECT_EQ(t.text(VXERR_LAST_ERROR), "<none>");
  // Trimmed to its used size.
  EXPECT_EQ(t.capacity, t.used + 1);
}

TEST(BuiltinMessages, TableMatchesEveryHeaderMacro) {
  // Every VXERR_ macro of the public header (but the range end) has one line
  // in the built-in table, and the longest text fits VX_MAX_ERRMSG_LENGTH.
  std::string root = std::string(VARNO_TEST_DATA) + "/../..";
  std::string header = read_file(root + "/include/varno/errors.h");
  std::string table = read_file(root + "/src/clib/base/errors.def");
  ASSERT_FALSE(header.empty());
  ASSERT_FALSE(table.empty());
  std::set<std::string> macros, entries;
  std::regex def_re(R"(#define\s+(VXERR_\w+)\s+\d+)");
  for (std::sregex_iterator it(header.begin(), header.end(), def_re), end; it != end; ++it)
    if ((*it)[1] != "VXERR_LAST_ERROR") macros.insert((*it)[1]);
  std::regex row_re(R"(^VX_ERROR_TEXT\((VXERR_\w+),)", std::regex::multiline);
  for (std::sregex_iterator it(table.begin(), table.end(), row_re), end; it != end; ++it)
    EXPECT_TRUE(entries.insert((*it)[1]).second) << "twice: " << (*it)[1];
  EXPECT_EQ(macros, entries);
  EXPECT_EQ(macros.size(), 212u);

  Table t;
  ASSERT_EQ(t.build(kNoFile), 0);
  size_t longest = 0;
  for (int c = 0; c <= 2750; c++)
    if (t.offsets[c] >= 0) longest = std::max(longest, std::strlen(t.pool + t.offsets[c]));
  EXPECT_EQ(longest, static_cast<size_t>(VX_MAX_ERRMSG_LENGTH - 1));
}

TEST(GetErrorMessage, RangeAndEmptyTexts) {
  EnvTable e;
  ASSERT_EQ(VXsetErrorMessages(e.env, kNoFile.c_str()), 0);
  struct Case {
    int code;
    int rc;
    const char *text;
  } cases[] = {
      {0, 0, "No errors."},
      {VXERR_ILLEGAL_NULL_POINTER, 0, "Illegal NULL pointer as argument."},
      {VXERR_READING_PAST_EOF, 0, "Trying to read past the end of file."},
      {2020, 0, ""},
      {2750, 0, ""},
      {2751, VXERR_INVALID_ERRORCODE, "Unknown error."},
      {-1, VXERR_INVALID_ERRORCODE, "Unknown error."},
      {1 << 30, VXERR_INVALID_ERRORCODE, "Unknown error."},
  };
  for (const Case &c : cases) {
    int rc = -99;
    EXPECT_EQ(e.message(c.code, &rc), c.text) << c.code;
    EXPECT_EQ(rc, c.rc) << c.code;
  }
  EXPECT_EQ(VXgetErrorMessage(e.env, 0, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

TEST(GetErrorMessage, WithoutEnvironmentUsesBuiltinTexts) {
  char buf[VX_MAX_ERRMSG_LENGTH];
  // The test runs where no vxerr.txt lies (the build's test folder).
  if (fs::exists("vxerr.txt")) GTEST_SKIP() << "a vxerr.txt lies in the working directory";
  EXPECT_EQ(VXgetErrorMessage(nullptr, VXERR_OUT_OF_MEMORY, buf), 0);
  EXPECT_STREQ(buf, "Could not allocate enough memory.");
  EXPECT_EQ(VXgetErrorMessage(nullptr, 2020, buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(VXgetErrorMessage(nullptr, -7, buf), VXERR_INVALID_ERRORCODE);
  EXPECT_STREQ(buf, "Unknown error.");
}

TEST_F(MessageFile, WithoutEnvironmentReadsWorkingDirectoryFile) {
  write("{2001, \"Kein Speicher.\"}\n");
  fs::path old = fs::current_path();
  fs::current_path(dir_);
  char buf[VX_MAX_ERRMSG_LENGTH];
  int rc = VXgetErrorMessage(nullptr, VXERR_OUT_OF_MEMORY, buf);
  fs::current_path(old);
  EXPECT_EQ(rc, 0);
  EXPECT_STREQ(buf, "Kein Speicher.");
}

TEST_F(MessageFile, EntriesArePlacedByTheirWrittenCode) {
  // Out of order, with comments and line breaks between entries; codes the
  // file does not name keep their built-in texts.
  Table t;
  ASSERT_EQ(t.build(write("# message file\n"
                          "{2012, \"Index daneben.\"},\n"
                          "{ 0 ,\"Alles gut.\" }\n"
                          "some comment without braces\n"
                          "{2020,\n  \"Neu: {mit} Klammern\"}\n"
                          "{2012, \"Index wirklich daneben.\"}\n")),
            0);
  EXPECT_EQ(t.text(0), "Alles gut.");
  EXPECT_EQ(t.text(2012), "Index wirklich daneben.");  // a code stored twice keeps its last text
  EXPECT_EQ(t.text(2020), "Neu: {mit} Klammern");
  EXPECT_EQ(t.text(1), "<none>");
  EXPECT_EQ(t.text(VXERR_ILLEGAL_NULL_POINTER), "Illegal NULL pointer as argument.");
  EXPECT_EQ(t.capacity, t.used + 1);
}

TEST_F(MessageFile, CodesOutsideTheTableAreIgnored) {
  Table t;
  ASSERT_EQ(t.build(write("{-1, \"minus\"}{2752, \"beyond\"}{99999999999999999999, \"huge\"}"
                          "{2751, \"last\"}{2010, \"kept\"}")),
            0);
  EXPECT_EQ(t.text(2010), "kept");
  EXPECT_EQ(t.text(VXERR_LAST_ERROR), "last");
  for (int c = 0; c < VX_ERRMSG_SLOTS; c++) {
    std::string s = t.text(c);
    EXPECT_TRUE(s != "minus" && s != "beyond" && s != "huge") << c;
  }
}

TEST_F(MessageFile, MalformedEntryStopsReading) {
  struct Case {
    const char *name;
    const char *content;
  } cases[] = {
      {"no comma", "{2001, \"first\"}{2002 \"second\"}{2003, \"third\"}"},
      {"no opening quote", "{2001, \"first\"}{2002, second}{2003, \"third\"}"},
      {"no closing quote", "{2001, \"first\"}{2002, \"second}\n{2003, third}"},
      {"no closing brace", "{2001, \"first\"}{2002, \"second\" {2003, \"third\"}"},
      {"code not a number", "{2001, \"first\"}{abc, \"second\"}{2003, \"third\"}"},
      {"empty code", "{2001, \"first\"}{, \"second\"}{2003, \"third\"}"},
      {"cut at the end", "{2001, \"first\"}{2002, \"sec"},
      {"brace at the end", "{2001, \"first\"}{"},
  };
  for (const Case &c : cases) {
    Table t;
    ASSERT_EQ(t.build(write(c.content)), 0) << c.name;
    EXPECT_EQ(t.text(2001), "first") << c.name;
    EXPECT_EQ(t.text(2002), "Could not open file for problem I/O.") << c.name;
    EXPECT_EQ(t.text(2003), "There is an error in the input model file.") << c.name;
  }
}

TEST_F(MessageFile, FileListingEveryCodeInOrderGivesThatTable) {
  std::string content;
  for (int c = 0; c < VX_ERRMSG_SLOTS; c++) content += "{" + std::to_string(c) + ",\"T" + std::to_string(c) + "\"}\n";
  // Entries after the 2752nd are ignored.
  content += "{5, \"too late\"}\n";
  Table t;
  ASSERT_EQ(t.build(write(content)), 0);
  for (int c = 0; c < VX_ERRMSG_SLOTS; c++) EXPECT_EQ(t.text(c), "T" + std::to_string(c));
}

TEST_F(MessageFile, UnusableFilesKeepTheBuiltinTexts) {
  Table empty;
  ASSERT_EQ(empty.build(write("")), 0);
  EXPECT_EQ(empty.text(0), "No errors.");
  Table no_entry;
  ASSERT_EQ(no_entry.build(write("just text, no entries\n")), 0);
  EXPECT_EQ(no_entry.text(2010), "Illegal NULL pointer as argument.");
  fs::create_directories(dir_ / "folder.txt");
  Table directory;
  ASSERT_EQ(directory.build((dir_ / "folder.txt").string()), 0);
  EXPECT_EQ(directory.text(0), "No errors.");
  Table missing;
  ASSERT_EQ(missing.build((dir_ / "missing.txt").string()), 0);
  EXPECT_EQ(missing.text(0), "No errors.");
}

TEST_F(MessageFile, LongTextsAreCutToTheBufferSize) {
  std::string long_text(5000, 'x');
  EnvTable e;
  ASSERT_EQ(VXsetErrorMessages(e.env, write("{2001,\"" + long_text + "\"}").c_str()), 0);
  char buf[VX_MAX_ERRMSG_LENGTH + 16];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(VXgetErrorMessage(e.env, VXERR_OUT_OF_MEMORY, buf), 0);
  EXPECT_EQ(std::string(buf), std::string(VX_MAX_ERRMSG_LENGTH - 1, 'x'));
  for (size_t i = VX_MAX_ERRMSG_LENGTH; i < sizeof buf; i++) EXPECT_EQ(buf[i], '#') << i;
  // A short text writes nothing past its terminator.
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(VXgetErrorMessage(e.env, 0, buf), 0);
  EXPECT_STREQ(buf, "No errors.");
  EXPECT_EQ(buf[sizeof "No errors."], '#');
}

TEST_F(MessageFile, ManyLongTextsGrowThePool) {
  std::string content;
  for (int c = 100; c < 400; c++) content += "{" + std::to_string(c) + ",\"" + std::string(100, 'a' + c % 26) + "\"}";
  Table t;
  ASSERT_EQ(t.build(write(content)), 0);
  for (int c = 100; c < 400; c++) EXPECT_EQ(t.text(c), std::string(100, 'a' + c % 26));
  EXPECT_EQ(t.text(2010), "Illegal NULL pointer as argument.");
  EXPECT_EQ(t.capacity, t.used + 1);
}

TEST(AppendText, GrowsByTheNeededSizeAndKeepsOldTexts) {
  int capacity = 8, used = 0;
  int offsets[4] = {-1, -1, -1, -1};
  char *pool = static_cast<char *>(std::malloc(8));
  ASSERT_EQ(check_buf_len(&pool, offsets, &capacity, "abc", &used, 1), 0);
  EXPECT_EQ(used, 4);
  EXPECT_EQ(capacity, 8);
  ASSERT_EQ(check_buf_len(&pool, offsets, &capacity, "defg", &used, 2), 0);
  EXPECT_EQ(used, 9);
  EXPECT_EQ(capacity, 9 + 10000);
  EXPECT_STREQ(pool + offsets[1], "abc");
  EXPECT_STREQ(pool + offsets[2], "defg");
  EXPECT_EQ(offsets[0], -1);
  std::free(pool);
}

TEST(GetFileError, NoModelOrNoRecordedError) {
  int line = 77;
  char text[VX_MAX_ERRMSG_LENGTH] = "stale";
  EXPECT_EQ(VXgetFileError(nullptr, &line, text), 0);
  EXPECT_EQ(line, 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(VXgetFileError(nullptr, nullptr, nullptr), 0);
}


TEST(GetFileError, CopiesTheRecordedErrorCutToTheBuffer) {
  auto *model = static_cast<VXmodel *>(std::calloc(1, sizeof(VXmodel)));
  std::string recorded = "Line 12: unknown section " + std::string(300, 'S');
  model->file_err_line = 12;
  model->file_err_text = recorded.data();
  int line = 0;
  char text[VX_MAX_ERRMSG_LENGTH + 4];
  std::memset(text, '#', sizeof text);
  EXPECT_EQ(VXgetFileError(model, &line, text), 0);
  EXPECT_EQ(line, 12);
  EXPECT_EQ(std::string(text), recorded.substr(0, VX_MAX_ERRMSG_LENGTH - 1));
  EXPECT_EQ(text[VX_MAX_ERRMSG_LENGTH], '#');
  std::free(model);
}
