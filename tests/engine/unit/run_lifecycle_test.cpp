// What one script run leaves behind in its environment for the next run:
// table handles of the previous heap, the database login and passwords.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/tka_routines.h"
#include "engine/tka_state.h"
#include "teska.h"

namespace {

bool state_holds(const tka_type *l, const std::string &secret) {
  const char *b = reinterpret_cast<const char *>(l);
  const char *e = b + sizeoftkatype_();
  return std::search(b, e, secret.begin(), secret.end()) != e;
}

std::vector<int32_t> table_range(const tka_type *l) {
  const int32_t *first = &l->tb2_first_;
  const int32_t *last = &l->tb2_last_;
  return std::vector<int32_t>(first, last + 1);
}

// What the error callback saw of the state while the run was going on.
struct Seen {
  pVXenvTESKA env = nullptr;
  std::vector<int> codes;
  bool tables_clear = true;
  int32_t password_length = -1;
};

void observe(pVXenvTESKA env, void *user, int code, char *) {
  Seen *seen = static_cast<Seen *>(user);
  seen->codes.push_back(code);
  tka_type *l = env->l;
  for (int32_t v : table_range(l))
    if (v != 0) seen->tables_clear = false;
  seen->password_length = l->nkpwd;
}

class RunLifecycle : public ::testing::Test {
 protected:
  std::string dir, old_cwd;
  pVXenvTESKA env = nullptr;
  Seen seen;

  void SetUp() override {
    char tmpl[] = "/tmp/teska_life_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd = cwd;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    setenv("TESKA64_22_CNF_FILE", (dir + "/TESKA.CNF").c_str(), 1);
    int err = 0;
    env = VXcreateEnvTka2(&err);
    ASSERT_NE(env, nullptr);
    seen.env = env;
    ASSERT_EQ(VXsetCallbackErrorTka(env, observe, &seen), 0);
    ASSERT_EQ(VXopenLogFileTka(env, (dir + "/log.txt").c_str()), 0);
  }
  void TearDown() override {
    if (env != nullptr) {
      VXcloseLogFileTka(env);
      VXdeleteEnvTka(env);
    }
    if (chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd;
    std::string cmd = "rm -rf '" + dir + "'";
    if (system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir;
  }
};

TEST_F(RunLifecycle, SecondRunStartsWithNoTableHandlesOfTheFirst) {
  ASSERT_EQ(VXexecuteScriptTka(env, "MODEL:\nMAX = 3*X + 2*Y;\nX + Y <= 4;\nEND\nQUIT"), 0);
  // Leftovers of the first run's heap, as a run that stopped half-way
  // through building its tables would leave them.
  tka_type *l = env->l;
  l->ihshset = 41;
  l->mxhshset = 97;
  l->itsdns = 12;
  l->ihsmlist = 7;
  l->mxvar = 300;
  // The error of the second run reports what the run started from; CLRMEM
  // lays the same heap out again while it is in use.
  seen.codes.clear();
  ASSERT_EQ(VXexecuteScriptTka(env, "XYZ\nMODEL:\nMAX = X;\nEND\nCLRMEM\nXYZ\nQUIT"), 0);
  EXPECT_EQ(seen.codes, (std::vector<int>{117, 117}));
  EXPECT_TRUE(seen.tables_clear);
  for (int32_t v : table_range(l)) EXPECT_EQ(v, 0);
  EXPECT_EQ(l->nheapaddr, 0);
}

TEST_F(RunLifecycle, DatabaseLoginLivesOnlyForTheRun) {
  ASSERT_EQ(VXexecuteScriptTka(env, "DBUID alice\nDBPWD secret123\nXYZ\nQUIT"), 0);
  EXPECT_EQ(seen.codes, std::vector<int>{117});
  EXPECT_EQ(seen.password_length, 9) << "the password is there while the run goes on";
  const tka_type *l = env->l;
  EXPECT_EQ(l->nkpwd, 0);
  EXPECT_EQ(l->nkuid, 0);
  EXPECT_FALSE(state_holds(l, "secret123")) << "not in the login fields nor the line buffers";
  EXPECT_FALSE(state_holds(l, "alice"));
}

TEST_F(RunLifecycle, PasswordsOfTheLastLineAreNotLeftInTheState) {
  // The secret is the last line the run reads: nothing overwrites it later.
  ASSERT_EQ(VXexecuteScriptTka(env, "DBPWD topsecret42"), 0);
  EXPECT_FALSE(state_holds(env->l, "topsecret42"));
  ASSERT_EQ(VXexecuteScriptTka(env, "MODEL:\nMAX = X;\nEND\nHIDE\nhush77\nhush77"), 0);
  EXPECT_FALSE(state_holds(env->l, "hush77"));
}

}  // namespace
