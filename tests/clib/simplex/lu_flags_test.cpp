// Flag-word printer and code names of the simplex work record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "clib/simplex/glp.h"
#include "clib/simplex/simplex_status.h"

namespace {

TEST(SimplexFlags, BufferModeNamesSetBits) {
  char buf[256];
  glp_display_enabled_flags_table(nullptr, glp_state_flags, GLP_FACT_OK | GLP_IN_REOPT, buf,
                                  sizeof(buf));
  EXPECT_STREQ(buf, " + GLP_IN_REOPT(2) | GLP_FACT_OK(512) = 514");
  // Bits above the named ones are not counted.
  glp_display_enabled_flags_table(nullptr, glp_lpumode_flags, 0x1 | 0x10000, buf, sizeof(buf));
  EXPECT_STREQ(buf, " + GLP_LPU_FLT_TINY_PIVC(1) = 1");
  glp_display_enabled_flags_table(nullptr, glp_oprfree_flags, 0, buf, sizeof(buf));
  EXPECT_STREQ(buf, "None(0)");
  // A short buffer is never overrun.
  char small[12];
  std::memset(small, 'x', sizeof(small));
  glp_display_enabled_flags_table(nullptr, glp_lpxmode_flags, 0x1fff, small, sizeof(small));
  EXPECT_EQ(std::strlen(small), sizeof(small) - 1);
}

TEST(SimplexFlags, CodeNames) {
  EXPECT_STREQ(szWFACT_[WFACT_NUMERR], "WFACT_NUMERR");
  EXPECT_STREQ(szWFACT_[WFACT_CYCLING], "WFACT_CYCLING");
  EXPECT_STREQ(glp_xstat_name(XSTAT_SWITCH), "XSTAT_SWITCH");
  EXPECT_STREQ(glp_xstat_name(9), "");
  EXPECT_EQ(glp_xstat_mark(XSTAT_OPT), '*');
  EXPECT_EQ(glp_xstat_mark(XSTAT_TIMELIM), 'L');
  EXPECT_EQ(glp_xstat_mark(9), 'R');
  EXPECT_EQ(glp_xstat_mark(XSTAT_CONT), '\0');
}

}  // namespace
