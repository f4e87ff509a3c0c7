// The instruction-list getter and the row-property getter on models that
// hold no instruction lists: the codes that send a reader down the linear
// path.
#include <gtest/gtest.h>

#include "varno.h"

namespace {

TEST(ModelSideGetters, LinearModelHasNoInstructionListsNorProperties) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_NE(env, nullptr);
  pVXmodel m = VXcreateModel(env, &err);
  ASSERT_NE(m, nullptr);
  const double c[] = {1, 2}, b[] = {4}, a[] = {1, 1}, lo[] = {0, 0}, up[] = {1e30, 1e30};
  const int beg[] = {0, 1, 2}, rows[] = {0, 0};
  ASSERT_EQ(VXloadLPData(m, 1, 2, 1, 0.0, c, b, "L", 2, beg, nullptr, a, rows, lo, up), 0);

  int sense = 0, objbeg = -1, objlen = -1, conbeg[1] = {-1}, conlen[1] = {-1}, codes[8];
  double nums[8], vals[2], l[2], u[2];
  char ctype[1], vtype[2];
  EXPECT_EQ(VXgetInstruct(m, &sense, ctype, vtype, codes, nums, vals, &objbeg, &objlen, conbeg,
                          conlen, l, u),
            VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(objbeg, -1);
  EXPECT_EQ(VXgetInstruct(nullptr, &sense, ctype, vtype, codes, nums, vals, &objbeg, &objlen,
                          conbeg, conlen, l, u),
            VXERR_ILLEGAL_NULL_POINTER);

  int prop = -7;
  for (int row : {-1, 0})
    EXPECT_EQ(VXgetConstraintProperty(m, row, &prop), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(prop, -7);

  VXdeleteModel(&m);
  VXdeleteEnv(&env);
}

}  // namespace
