// A host of the engine for black-box tests: a private working folder, the
// configuration file variables pointed into it, an environment with a log
// file and an error callback that records every message.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "teska.h"

struct ErrorRecord {
  int code;
  std::string text;
};

inline void record_error(pVXenvTESKA, void *user, int code, char *text) {
  static_cast<std::vector<ErrorRecord> *>(user)->push_back({code, text});
}

inline std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::vector<std::string> split_lines(const std::string &text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

inline void write_file(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class EngineHost : public ::testing::Test {
 protected:
  std::string dir;
  std::string old_cwd;
  pVXenvTESKA env = nullptr;
  std::vector<ErrorRecord> errors;

  void SetUp() override {
    char tmpl[] = "/tmp/teska_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd = cwd;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    setenv("TESKA64_22_CNF_FILE", (dir + "/TESKA.CNF").c_str(), 1);
    unsetenv("TESKA_22_HOME");
    env = make_env();
  }

  void TearDown() override {
    if (env != nullptr) VXdeleteEnvTka(env);
    if (chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd;
    std::string cmd = "rm -rf '" + dir + "'";
    if (system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir;
  }

  pVXenvTESKA make_env() {
    int err = 0;
    pVXenvTESKA e = VXcreateEnvTka2(&err);
    EXPECT_NE(e, nullptr);
    EXPECT_EQ(VXsetCallbackErrorTka(e, record_error, &errors), 0);
    return e;
  }

  std::string log_path() const { return dir + "/log.txt"; }

  // Runs a script with a fresh log file; returns the host-interface code.
  int run(const std::string &script) {
    EXPECT_EQ(VXopenLogFileTka(env, log_path().c_str()), 0);
    int rc = VXexecuteScriptTka(env, script.c_str());
    EXPECT_EQ(VXcloseLogFileTka(env), 0);
    return rc;
  }

  std::vector<std::string> log_lines() const { return split_lines(read_file(log_path())); }

  // The log without the banner (its first four lines).
  std::vector<std::string> body() const {
    auto lines = log_lines();
    if (lines.size() >= 4) lines.erase(lines.begin(), lines.begin() + 4);
    return lines;
  }

  std::vector<int> codes() const {
    std::vector<int> c;
    for (const auto &e : errors) c.push_back(e.code);
    return c;
  }

  static bool contains(const std::vector<std::string> &lines, const std::string &line) {
    for (const auto &l : lines)
      if (l == line) return true;
    return false;
  }
  static int count(const std::vector<std::string> &lines, const std::string &line) {
    int n = 0;
    for (const auto &l : lines)
      if (l == line) ++n;
    return n;
  }
  static int index_of(const std::vector<std::string> &lines, const std::string &line) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return int(i);
    return -1;
  }
};
