// Unit tests of the command-line option scanner and the option dictionary,
// on a bare environment record with its own script state.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clib/base/env.h"
#include "clib/common/clopt_dict.h"
#include "varno.h"

namespace {

// An environment record as creation leaves the scanner fields, with a
// script state holding an empty "clOptDict".
class CLOptEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = std::make_unique<VXenv>();
    env_->clopt_optind = 1;
    env_->clopt_opterr = 1;
    env_->clopt_reset = 1;  // clears the process-wide group state left by others
    L_ = luaL_newstate();
    luaL_openlibs(L_);
    lua_newtable(L_);
    lua_setglobal(L_, "clOptDict");
    env_->lua_state = L_;
  }
  void TearDown() override {
    lua_close(L_);
  }

  // Scans args (program name first) to the end; returns the options and
  // arguments seen, as "a", "b=val", "?x".
  std::vector<std::string> scan(std::vector<const char *> args, const char *optstring) {
    argv_.assign(args.begin(), args.end());
    std::vector<std::string> seen;
    for (int guard = 0; guard < 64; ++guard) {
      int c = VXgetCLOpt(env_.get(), static_cast<int>(argv_.size()),
                         const_cast<char **>(argv_.data()), optstring);
      if (c == -1) break;
      if (c == '?') {
        seen.push_back(std::string("?") + static_cast<char>(env_->clopt_optopt));
        continue;
      }
      std::string item(1, static_cast<char>(c));
      char *arg = nullptr;
      if (std::strchr(optstring, c) && std::strchr(optstring, c)[1] == ':') {
        EXPECT_EQ(VXgetCLOptArg(env_.get(), &arg), 0);
        item += std::string("=") + arg;
      }
      seen.push_back(item);
    }
    return seen;
  }

  int optind() {
    int ind = -1;
    EXPECT_EQ(VXgetCLOptInd(env_.get(), &ind), 0);
    return ind;
  }

  std::unique_ptr<VXenv> env_;
  lua_State *L_ = nullptr;
  std::vector<const char *> argv_;
};

using Seen = std::vector<std::string>;

TEST_F(CLOptEnv, OptionsWithArgumentsThenAFile) {
  EXPECT_EQ(scan({"prog", "-a", "-b", "val", "file"}, "ab:"), (Seen{"a", "b=val"}));
  EXPECT_EQ(optind(), 4);
}

TEST_F(CLOptEnv, GroupedLettersConsumeOneWord) {
  EXPECT_EQ(scan({"prog", "-ac", "rest"}, "ac"), (Seen{"a", "c"}));
  EXPECT_EQ(optind(), 2);
}

TEST_F(CLOptEnv, ArgumentIsAlwaysTheNextWord) {
  EXPECT_EQ(scan({"prog", "-ofile", "x", "y"}, "o:"), (Seen{"o=x"}));
  EXPECT_EQ(optind(), 3);
}

TEST_F(CLOptEnv, GroupEndingInAnOptionWithArgument) {
  EXPECT_EQ(scan({"prog", "-ab", "val", "-a"}, "ab:"), (Seen{"a", "b=val", "a"}));
  EXPECT_EQ(optind(), 4);
}

TEST_F(CLOptEnv, DoubleDashEndsTheOptions) {
  EXPECT_EQ(scan({"prog", "-a", "--", "-b", "x"}, "ab:"), (Seen{"a"}));
  EXPECT_EQ(optind(), 3);
  EXPECT_EQ(VXgetCLOpt(env_.get(), 5, const_cast<char **>(argv_.data()), "ab:"), 'b');
}

TEST_F(CLOptEnv, LongWordIsConsumedAndEnds) {
  EXPECT_EQ(scan({"prog", "--verbose", "-a"}, "a"), (Seen{}));
  EXPECT_EQ(optind(), 2);
}

TEST_F(CLOptEnv, PlainWordAndLoneDashAreNotConsumed) {
  EXPECT_EQ(scan({"prog", "file", "-a"}, "a"), (Seen{}));
  EXPECT_EQ(optind(), 1);
  EXPECT_EQ(scan({"prog", "-", "-a"}, "a"), (Seen{}));
  EXPECT_EQ(optind(), 1);
}

TEST_F(CLOptEnv, UnknownOptionReportsOnStandardError) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(scan({"prog", "-x", "-a"}, "a"), (Seen{"?x", "a"}));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Error in argument 1, char 2: option not found x\n");
  EXPECT_EQ(optind(), 3);
}

TEST_F(CLOptEnv, UnknownLetterInsideAGroupKeepsScanningIt) {
  env_->clopt_opterr = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(scan({"prog", "-axc"}, "ac"), (Seen{"a", "?x", "c"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(optind(), 2);
}

TEST_F(CLOptEnv, MissingArgument) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(scan({"prog", "-a", "-b"}, "ab:"), (Seen{"a", "?b"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error in argument 2, char 2: no argument for option b\n");
  EXPECT_EQ(optind(), 3);
}

TEST_F(CLOptEnv, ColonIsNoOption) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(scan({"prog", "-a:", "-b", "v"}, "ab:"), (Seen{"a", "?:", "b=v"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error in argument 1, char 3: : in flags\n");
}

TEST_F(CLOptEnv, NullArguments) {
  char *arg = nullptr;
  int ind = 0;
  char *argv[] = {const_cast<char *>("prog"), nullptr};
  EXPECT_EQ(VXgetCLOpt(nullptr, 1, argv, "a"), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetCLOpt(env_.get(), 1, nullptr, "a"), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetCLOpt(env_.get(), 1, argv, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetCLOptArg(nullptr, &arg), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetCLOptArg(env_.get(), nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetCLOptInd(nullptr, &ind), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetCLOptInd(env_.get(), nullptr), VXERR_ILLEGAL_NULL_POINTER);
  // A vector ending in a NULL word stops the scan.
  EXPECT_EQ(VXgetCLOpt(env_.get(), 2, argv, "a"), -1);
}

TEST_F(CLOptEnv, DictionaryNumbersAndTexts) {
  EXPECT_EQ(VXgetCLOptKVd(env_.get(), "never"), -1e30);
  EXPECT_EQ(VXgetCLOptKVsz(env_.get(), "never"), nullptr);
  EXPECT_EQ(VXsetCLOptKVd(env_.get(), "tol", 1e-6), 0);
  EXPECT_EQ(VXgetCLOptKVd(env_.get(), "tol"), 1e-6);
  EXPECT_EQ(VXsetCLOptKVd(env_.get(), "x", 2.5), 0);
  EXPECT_STREQ(VXgetCLOptKVsz(env_.get(), "x"), "2.5");
  EXPECT_EQ(VXsetCLOptKVsz(env_.get(), "n", "12"), 0);
  EXPECT_EQ(VXgetCLOptKVd(env_.get(), "n"), 12.0);
  EXPECT_EQ(VXsetCLOptKVsz(env_.get(), "name", "model.mps"), 0);
  EXPECT_STREQ(VXgetCLOptKVsz(env_.get(), "name"), "model.mps");
  // A text that does not read as a number has no number.
  EXPECT_EQ(VXgetCLOptKVd(env_.get(), "name"), -1e30);
  // Replacing and removing.
  EXPECT_EQ(VXsetCLOptKVd(env_.get(), "name", 3), 0);
  EXPECT_EQ(VXgetCLOptKVd(env_.get(), "name"), 3.0);
  EXPECT_EQ(VXsetCLOptKVsz(env_.get(), "name", nullptr), 0);
  EXPECT_EQ(VXgetCLOptKVsz(env_.get(), "name"), nullptr);
  // The script state sees the same table.
  ASSERT_EQ(luaL_dostring(L_, "clOptDict.fromscript = 'yes'; seen = clOptDict.tol"), 0);
  EXPECT_STREQ(VXgetCLOptKVsz(env_.get(), "fromscript"), "yes");
  lua_getglobal(L_, "seen");
  EXPECT_EQ(lua_tonumber(L_, -1), 1e-6);
  lua_pop(L_, 1);
  EXPECT_EQ(lua_gettop(L_), 0);
}

TEST_F(CLOptEnv, DictionaryMissingOrOdd) {
  EXPECT_EQ(VXsetCLOptKVd(nullptr, "k", 1), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsetCLOptKVsz(nullptr, "k", "v"), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetCLOptKVd(nullptr, "k"), -1e30);
  EXPECT_EQ(VXgetCLOptKVsz(nullptr, "k"), nullptr);
  EXPECT_EQ(VXsetCLOptKVd(env_.get(), nullptr, 1), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetCLOptKVsz(env_.get(), nullptr), nullptr);
  // A value a script stored that is neither number nor text.
  ASSERT_EQ(luaL_dostring(L_, "clOptDict.t = {}"), 0);
  EXPECT_EQ(VXgetCLOptKVd(env_.get(), "t"), -1e30);
  EXPECT_EQ(VXgetCLOptKVsz(env_.get(), "t"), nullptr);
  // The script removed the dictionary.
  ASSERT_EQ(luaL_dostring(L_, "clOptDict = nil"), 0);
  EXPECT_EQ(VXsetCLOptKVd(env_.get(), "k", 1), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(VXsetCLOptKVsz(env_.get(), "k", "v"), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(VXgetCLOptKVd(env_.get(), "k"), -1e30);
  EXPECT_EQ(VXgetCLOptKVsz(env_.get(), "k"), nullptr);
  // A global table whose metatable raises errors: refused, process lives.
  ASSERT_EQ(luaL_dostring(L_, "setmetatable(_G, {__index = function() error('no') end})"), 0);
  EXPECT_EQ(VXsetCLOptKVd(env_.get(), "k", 1), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(lua_gettop(L_), 0);
  // No script state at all.
  env_->lua_state = nullptr;
  EXPECT_EQ(VXsetCLOptKVd(env_.get(), "k", 1), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(VXsetCLOptKVsz(env_.get(), "k", "v"), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(VXgetCLOptKVd(env_.get(), "k"), -1e30);
  EXPECT_EQ(VXgetCLOptKVsz(env_.get(), "k"), nullptr);
  env_->lua_state = L_;
}

}  // namespace
