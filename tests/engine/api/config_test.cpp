// The configuration file: FREEZE writes the changed parameters, a new
// environment reads them at the start of its run, and the file is found
// through TESKA64_22_CNF_FILE, TESKA_22_HOME or the working folder.
#include <sys/stat.h>

#include "engine_fixture.h"

namespace {

const char kHeader[] = "! TESKA Custom Configuration Data:";

TEST_F(EngineHost, FreezeWritesTheChangedParametersAndANewEnvironmentReadsThem) {
  EXPECT_EQ(run("SET TERSEO 1\nSET RCTLIM 0.5\nTERS\nFREEZE\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(read_file(dir + "/TESKA.CNF"),
            std::string(kHeader) + "\nTERSEO=  1\nRCTLIM=  0.50000000    \n");
  auto lines = body();
  int at = index_of(lines, " Parameters successfully saved to file:");
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines[size_t(at) + 1], "   " + dir + "/TESKA.CNF");

  pVXenvTESKA fresh = make_env();
  ASSERT_EQ(VXopenLogFileTka(fresh, (dir + "/fresh.txt").c_str()), 0);
  EXPECT_EQ(VXexecuteScriptTka(fresh, "SET TERSEO\n"), 0);
  VXdeleteEnvTka(fresh);
  EXPECT_TRUE(contains(split_lines(read_file(dir + "/fresh.txt")),
                       " Current value for parameter TERSEO is: 1"));
}

TEST_F(EngineHost, DedicatedCommandsAreFrozenToo) {
  EXPECT_EQ(run("TERS\nFREEZE\nQUIT"), 0);
  EXPECT_EQ(read_file(dir + "/TESKA.CNF"), std::string(kHeader) + "\nTERSEO=  1\n");
  EXPECT_EQ(run("SET DEFAULT\nFREEZE\nQUIT"), 0);
  EXPECT_EQ(read_file(dir + "/TESKA.CNF"), std::string(kHeader) + "\n");
}

TEST_F(EngineHost, HurdleAndSolverCodeLines) {
  EXPECT_EQ(run("SET HURDLE 100\nSET XSOLVR 3 'mymod'\nFREEZE\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(read_file(dir + "/TESKA.CNF"),
            std::string(kHeader) + "\nHURDLE=   100.00000    \nXSOLVR=  3 mymod\n");
  auto lines = body();
  EXPECT_TRUE(contains(lines, "   Old module name:"));
  EXPECT_TRUE(contains(lines, "   New module name: mymod"));
}

TEST_F(EngineHost, ABadLineFailsTheFileButTheOtherLinesApply) {
  // The file sits only where TESKA64_22_CNF_FILE names it, so the search
  // that goes on after a failed file finds no other.
  std::string named = dir + "/cnf/TESKA.CNF";
  ASSERT_EQ(mkdir((dir + "/cnf").c_str(), 0700), 0);
  setenv("TESKA64_22_CNF_FILE", named.c_str(), 1);
  write_file(named, std::string(kHeader) + "\nITRSLW=  1\nTERSEO=  2\nHURDLE= 0.10000000E+03\n");
  EXPECT_EQ(run("SET TERSEO\n"), 0);
  ASSERT_EQ(codes(), (std::vector<int>{129, 132}));
  EXPECT_EQ(errors[1].text, "   One or more errors occurred while reading configuration file.\r\n \r\n");
  EXPECT_TRUE(contains(body(), " Current value for parameter TERSEO is: 2"));
  EXPECT_EQ(run("SET HURDLE\n"), 0);
  EXPECT_TRUE(contains(body(), " Current value for parameter HURDLE is: 100"));
}

TEST_F(EngineHost, ALineWithoutItsValueEndsTheFile) {
  write_file(dir + "/TESKA.CNF", std::string(kHeader) + "\nTERSEO=\nLINLEN=  100\n");
  EXPECT_EQ(run("SET LINLEN\n"), 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(contains(body(), " Current value for parameter LINLEN is: 85"));
}

TEST_F(EngineHost, HomeFolderWithOrWithoutSlashAndTheWorkingFolder) {
  unsetenv("TESKA64_22_CNF_FILE");
  std::string home = dir + "/home";
  ASSERT_EQ(system(("mkdir -p '" + home + "'").c_str()), 0);
  for (const std::string &value : {home, home + "/"}) {
    setenv("TESKA_22_HOME", value.c_str(), 1);
    std::remove((home + "/TESKA.CNF").c_str());
    EXPECT_EQ(run("SET TERSEO 1\nFREEZE\nSET TERSEO 0\nQUIT"), 0);
    EXPECT_EQ(read_file(home + "/TESKA.CNF"), std::string(kHeader) + "\nTERSEO=  1\n");
    EXPECT_TRUE(contains(body(), "   " + home + "/TESKA.CNF"));
  }
  // Without either variable the file is the working folder's TESKA.CNF, and
  // a later FREEZE of the same run writes that file again.
  unsetenv("TESKA_22_HOME");
  EXPECT_EQ(run("SET LINLEN 90\nFREEZE\nSET LINLEN 91\nFREEZE\nQUIT"), 0);
  EXPECT_EQ(read_file(dir + "/TESKA.CNF"), std::string(kHeader) + "\nLINLEN=  91\n");
}

TEST_F(EngineHost, FreezeFailsWhereNoFileCanBeWritten) {
  // No location works: the named file's folder is missing, and the working
  // folder has been removed.
  setenv("TESKA64_22_CNF_FILE", (dir + "/missing/dir/TESKA.CNF").c_str(), 1);
  std::string gone = dir + "/gone";
  ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
  ASSERT_EQ(chdir(gone.c_str()), 0);
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  EXPECT_EQ(run("FREEZE\nQUIT"), 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ASSERT_EQ(codes(), std::vector<int>{131});
  EXPECT_EQ(errors[0].text, "  Unable to write parameters to configuration file.\r\n \r\n");
}

}  // namespace
