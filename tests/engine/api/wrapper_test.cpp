// The thin host wrapper libteskad64_22 forwards every export to the engine
// library: a host linked only against the wrapper runs scripts alike.
#include "engine_fixture.h"

namespace {

TEST_F(EngineHost, WrapperRunsScriptsThroughTheEngine) {
  EXPECT_EQ(run("XYZ\nBIP 3\nQUIT"), 0);
  ASSERT_EQ(codes(), std::vector<int>{117});
  EXPECT_TRUE(contains(log_lines(), " Bound on integer solution:       3.0000000"));
  double v = 0;
  int n = 0;
  EXPECT_EQ(VXsetPointerTka(env, &v, &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(VXgetCallbackInfoTka(env, 17, &n), VXERR_INVALID_INPUT_TKA);
  EXPECT_EQ(vxIsVXexecuteScriptTkaSafe("MODEL:\nEND"), 0);
  EXPECT_EQ(VXexecuteScriptTka(nullptr, "QUIT"), VXERR_INVALID_NULL_POINTER_TKA);
}

}  // namespace
