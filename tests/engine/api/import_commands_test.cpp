// Model-file import through the host interface: RMPS then LOOK ALL lists
// the converted text; a missing file reports 7 and keeps the model text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

TEST_F(EngineHost, RmpsThenLookListsTheConvertedModel) {
  write_file(dir + "/tiny.mps",
             "NAME TINY\nROWS\n N COST\n L LIM\nCOLUMNS\n X COST 1 LIM 1\n Y COST 2 LIM 1\n"
             "RHS\n RHS LIM 4\nENDATA\n");
  EXPECT_EQ(run("FRMPS tiny.mps\nLOOK ALL\nQUIT"), 0);
  std::vector<std::string> lines = body();
  int at = index_of(lines, "1] MODEL:");
  ASSERT_GE(at, 0) << read_file(log_path());
  ASSERT_LT(size_t(at) + 4, lines.size());
  EXPECT_EQ(lines[size_t(at) + 1], "2] TITLE TINY;");
  EXPECT_EQ(lines[size_t(at) + 2], "3] [COST] MIN= X + 2 * Y;");
  EXPECT_EQ(lines[size_t(at) + 3], "4] [LIM] X + Y <= 4;");
  EXPECT_EQ(lines[size_t(at) + 4], "5] END");
  EXPECT_TRUE(errors.empty());
}

TEST_F(EngineHost, RmpsAloneAsksForTheFileName) {
  write_file(dir + "/my tiny.mps",
             "NAME TINY\nROWS\n N COST\n L LIM\nCOLUMNS\n X COST 1 LIM 1\n Y COST 2 LIM 1\n"
             "RHS\n RHS LIM 4\nENDATA\n");
  EXPECT_EQ(run("FRMPS\nmy tiny.mps\nLOOK 3\nQUIT"), 0);
  // The answer on the next line is the whole name, its blank kept.
  EXPECT_TRUE(contains(body(), "3] [COST] MIN= X + 2 * Y;")) << read_file(log_path());
  EXPECT_TRUE(errors.empty());
}

TEST_F(EngineHost, AMissingModelFileReports7AndKeepsTheText) {
  EXPECT_EQ(run("MODEL:\nMAX = X;\nEND\nRMPS missing.mps\nLOOK ALL\nQUIT"), 0);
  ASSERT_EQ(codes(), std::vector<int>{7});
  EXPECT_NE(errors[0].text.find("missing.mps"), std::string::npos);
  EXPECT_EQ(body(), (std::vector<std::string>{" ", " [Error Code:    7]", " ",
                                              " Unable to open file:", "    missing.mps", " ", " ",
                                              "1]MAX = X;", " "}));
}

}  // namespace
