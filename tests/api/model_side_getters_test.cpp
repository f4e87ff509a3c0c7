// The instruction-list getter and the row-property getter: the codes that
// send a reader of a linear model down its linear path, and the lists of a
// model loaded as instruction code read back in their loaded layout.
#include <gtest/gtest.h>

#include <string>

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

TEST(ModelSideGetters, InstructionListsReadBackInTheirLoadedLayout) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_NE(env, nullptr);
  pVXmodel m = VXcreateModel(env, &err);
  ASSERT_NE(m, nullptr);
  // min -x1 + x0^2  s.t.  -(x0^2) <= 0,  -(x1^3) <= 0: codes of 7, 4 and 6 words.
  int code[] = {EP_PUSH_VAR, 1, EP_NEGATE, EP_PUSH_VAR, 0, EP_SQR, EP_PLUS,
                EP_PUSH_VAR, 0, EP_SQR, EP_NEGATE,
                EP_PUSH_VAR, 1, EP_PUSH_NUM, 0, EP_POWER, EP_NEGATE};
  int sense[] = {1}, objbeg[] = {0}, objlen[] = {7}, conbeg[] = {7, 11}, conlen[] = {4, 6};
  double nums[] = {3.0}, x0[] = {0.5, 1.5}, lb[] = {-3, -4}, ub[] = {3, 4};
  char ctype[] = "LL", vtype[] = "CC";
  ASSERT_EQ(VXloadInstruct(m, 2, 1, 2, 1, sense, ctype, vtype, code, 17, nullptr, nums, x0, objbeg,
                           objlen, conbeg, conlen, lb, ub),
            0);

  int osense = 0, ob = -1, ol = -1, cb[2] = {-1, -1}, cl[2] = {-1, -1}, got[17] = {};
  double gnums[1] = {}, gvals[2] = {}, gl[2] = {}, gu[2] = {};
  char gct[2] = {}, gvt[2] = {};
  ASSERT_EQ(VXgetInstruct(m, &osense, gct, gvt, got, gnums, gvals, &ob, &ol, cb, cl, gl, gu), 0);
  EXPECT_EQ(osense, 1);
  EXPECT_EQ(std::string(gct, 2), "LL");
  EXPECT_EQ(std::string(gvt, 2), "CC");
  for (int k = 0; k < 17; ++k) EXPECT_EQ(got[k], code[k]) << "word " << k;
  EXPECT_EQ(gnums[0], 3.0);
  EXPECT_EQ(ob, 0);
  EXPECT_EQ(ol, 7);
  EXPECT_EQ(cb[0], 7);
  EXPECT_EQ(cb[1], 11);
  EXPECT_EQ(cl[0], 4);
  EXPECT_EQ(cl[1], 6);
  EXPECT_EQ(gl[1], -4.0);
  EXPECT_EQ(gu[0], 3.0);

  // Properties: stored values read back, rows outside -1..n_cons-1 refused.
  int prop = -7;
  ASSERT_EQ(VXsetConstraintProperty(m, 1, 3), 0);
  EXPECT_EQ(VXgetConstraintProperty(m, 1, &prop), 0);
  EXPECT_EQ(prop, 3);
  EXPECT_EQ(VXgetConstraintProperty(m, -2, &prop), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXgetConstraintProperty(m, 2, &prop), VXERR_INDEX_OUT_OF_RANGE);

  VXdeleteModel(&m);
  VXdeleteEnv(&env);
}

}  // namespace
