// Display of the generated model (GEN, SHOWNL) on library models: rows,
// declarations by the NONNEG rules, sets, the fixed-variable warning.
#include "engine/modeltext/model_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library_model_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class ModelDisplay : public LibraryModel {
 protected:
  void SetUp() override {
    LibraryModel::SetUp();
    l->iplinlen = 85;
    l->ndummyrow = 0;
    // min X + Y + Z + W + V; X + Y + Z + W + V <= 10 with
    // X binary, Y integer, Z free, W in [-inf, 5], V continuous default.
    load(1, 0.0, {1, 1, 1, 1, 1}, {{1, 1, 1, 1, 1}}, "L", {10}, {0, 0, -1e30, -1e30, 0},
         {1, 1e30, 1e30, 5, 1e30});
    EXPECT_EQ(VXloadVarType(model, "BICCC"), 0);
  }
  Lines gen(bool only_nl = false) {
    logical32 flag = only_nl ? TKA_TRUE : TKA_FALSE;
    displaygeneratedmodel_(h, l, &flag);
    return printed();
  }
};

TEST_F(ModelDisplay, DeclarationsFollowTheNonnegSetting) {
  const std::string row = "_C01 + _C02 + _C03 + _C04 + _C05";
  l->ipnonneg = 1;
  EXPECT_EQ(gen(), (Lines{" MODEL:", " [_R01] MIN= " + row + ";", " [_R02] " + row + " <= 10;",
                          " @BIN( _C01); @GIN( _C02); @FREE( _C03); @BND( -1e+30, _C04, 5);",
                          " END", " "}));
  l->ipnonneg = 0;
  EXPECT_EQ(gen(),
            (Lines{" MODEL:", " [_R01] MIN= " + row + ";", " [_R02] " + row + " <= 10;",
                   " @BIN( _C01); @GIN( _C02); @BND( 0, _C02, 1e+30); @BND( -1e+30, _C04, 5);",
                   " END", " "}));
}

TEST_F(ModelDisplay, ShownlOfALinearModelPrintsOnlyTheTitle) { EXPECT_TRUE(gen(true).empty()); }

TEST_F(ModelDisplay, FixedVariableWarningComesRightAfterModel) {
  l->nfix = 1;
  l->ipnonneg = 1;
  Lines out = gen();
  ASSERT_GE(out.size(), 8u);
  EXPECT_EQ(out[0], " MODEL:");
  EXPECT_EQ(out[1], " !                       *** WARNING ***                        ;");
  EXPECT_EQ(out[4], " ! the Solver|Options|Model Generator tab and set the \"Fixed Var;");
  EXPECT_EQ(out[5], " ! Reduction\" option to \"None\" and regenerate the model. Be sure;");
  EXPECT_EQ(out[6], " ! to return this option to its default setting before solving. ;");
  EXPECT_EQ(out[out.size() - 2], " END");
}

TEST_F(ModelDisplay, SemicontinuousAndSetDeclarations) {
  l->ipnonneg = 1;
  const int sc[] = {4};
  const double slo[] = {-3}, sup[] = {8};
  ASSERT_EQ(VXloadSemiContData(model, 1, sc, slo, sup), 0);
  const char types[] = {1, 4};
  const int card[] = {0, 2}, beg[] = {0, 2, 5}, cols[] = {0, 1, 2, 3, 4};
  ASSERT_EQ(VXloadSETSData(model, 2, types, card, beg, cols), 0);
  Lines out = gen();
  ASSERT_GE(out.size(), 7u);
  EXPECT_EQ(out[3], " @SEMIC( -3, _C05, 8);");
  EXPECT_EQ(out[4], " @SOS1( '', _C01); @SOS1( '', _C02); @CARD( '', _C03); @CARD( '', _C04);");
  EXPECT_EQ(out[5], " @CARD( '', _C05); @CARD( '', 2);");
}

TEST_F(ModelDisplay, AFailedReadEndsTheDisplayWithItsMessage) {
  l->ipterseo = 0;
  l->n = 5;
  // A model handle that the library rejects for the declaration reads.
  _FVXDELETEMODEL(&l->lapimod);
  model = nullptr;
  l->m = 0;
  Lines out = gen();
  std::string all;
  for (const auto &s : out) all += s + "\n";
  EXPECT_NE(all.find("[Error Code:  191]"), std::string::npos) << all;
  EXPECT_NE(all.find("VXgetSemiContData"), std::string::npos) << all;
  EXPECT_EQ(all.find(" END"), std::string::npos) << all;
}

}  // namespace
