// The DEBUG command through the host interface: without a model, and the
// engine parameters it changes for its generation read the same afterwards.
#include "engine_fixture.h"

namespace {

TEST_F(EngineHost, DebugWithoutAModelReportsErrorFiveOnly) {
  EXPECT_EQ(run("DEBUG\nQUIT"), 0);
  EXPECT_EQ(codes(), std::vector<int>{5});
  EXPECT_EQ(errors[0].text, "  There is no current model.\r\n \r\n");
  std::vector<std::string> expected = {" ", " [Error Code:    5]", " ", "  There is no current model.", " "};
  EXPECT_EQ(body(), expected);
}

TEST_F(EngineHost, DebugLeavesTheSettingsOfItsGenerationAsItFoundThem) {
  const std::string settings = "SET MREGEN 1\nSET LNRISE 2\nSET SUBOUT 1\nSET DBGLVL 9\nTERS\n";
  EXPECT_EQ(run(settings + "MODEL:\nMAX = X;\nX < 4;\nEND\nDEBUG\nHELP SET\nQUIT"), 0);
  EXPECT_FALSE(errors.empty());  // the model cannot be debugged in this build
  auto lines = body();
  for (const char *row : {"  * 48   MREGEN               1", "  * 73   LNRISE               2",
                          "  * 87   SUBOUT               1", "  * 95   DBGLVL               9",
                          "    23   TERSEO               1"}) {
    bool found = false;
    for (const auto &s : lines) found = found || s.rfind(row, 0) == 0;
    EXPECT_TRUE(found) << row;
  }
}

}  // namespace
