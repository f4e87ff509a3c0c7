// The default mark of engine parameters, the topic table of HELP and the
// value forms of the SET listing.
#include <cmath>
#include <limits>

#include "engine/errors/help.h"
#include "engine/tka_format.h"
#include "engine/tka_tables.h"
#include "errors_fixture.h"

namespace {

using DefaultMark = PrintingState;

int32_t param(const char *name) {
  int32_t k = 0;
  getparamx_(nullptr, name, &k);
  return k;
}

TEST_F(DefaultMark, EachParameterTypeIsComparedWithItsDefault) {
  for (int32_t k = 1; k <= gnnparams; ++k) EXPECT_EQ(checkdef_(l, &k), ' ') << gckparams[k];
  int32_t k = param("ILFTOL");  // double
  l->dpval[k] = 3e-06;
  EXPECT_EQ(checkdef_(l, &k), ' ');
  l->dpval[k] = 3.0000000001e-06;
  EXPECT_EQ(checkdef_(l, &k), '*');
  l->dpval[k] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(checkdef_(l, &k), '*');
  k = param("TIMLIM");  // integer
  l->ipval[k] = 3600;
  EXPECT_EQ(checkdef_(l, &k), '*');
  for (const char *special : {"HURDLE", "HRDLMS", "XSOLVR"}) {
    k = param(special);
    EXPECT_EQ(gniptype[k], 0) << special;
    EXPECT_EQ(checkdef_(l, &k), ' ') << special;
    l->ipval[k] = 1;
    EXPECT_EQ(checkdef_(l, &k), '*') << special;
  }
  // The working copies are not what is compared.
  k = param("LINLEN");
  l->iplinlen = 132;
  EXPECT_EQ(checkdef_(l, &k), ' ');
  for (int32_t bad : {0, -1, gnnparams + 1}) EXPECT_EQ(checkdef_(l, &bad), ' ');
}

TEST(HelpTopics, WordsShareTextsWhereTheCommandTableSaysSo) {
  EXPECT_EQ(tka_help_topic(TKA_CMD_REV), tka_help_topic(TKA_CMD_RVRT));
  EXPECT_EQ(tka_help_topic(TKA_CMD_MIN), tka_help_topic(TKA_CMD_MAX));
  EXPECT_NE(tka_help_topic(TKA_CMD_GEN), tka_help_topic(TKA_CMD_GENL));
  for (int32_t k : {TKA_CMD_TRACE, TKA_CMD_CLRMEM, TKA_CMD_HMODEL, TKA_CMD_INT, TKA_CMD_GIN, TKA_CMD_FREE,
                    TKA_CMD_SLB, TKA_CMD_SUB, TKA_CMD_VECTOR, TKA_CMD_SCENE, TKA_CMD_HEXT, TKA_CMD_SLPF,
                    TKA_CMD_SOLVERPAR, TKA_CMD_VERSION})
    EXPECT_EQ(tka_help_topic(k), TKA_HELP_NONE) << k;
  int with_text = 0;
  for (int32_t k = 1; k <= gnncoms; ++k)
    if (tka_help_topic(k) != TKA_HELP_NONE) ++with_text;
  EXPECT_EQ(with_text, gnncoms - 14);
  EXPECT_EQ(tka_help_topic(0), TKA_HELP_NONE);
  EXPECT_EQ(tka_help_topic(gnncoms + 1), TKA_HELP_NONE);
}

TEST(SetListing, RowsFollowTheParameterTable) {
  struct Row {
    int32_t k;
    const char *name;
  };
  const Row rows[] = {
#define TKA_HELP_PARAM(k, NAME, kind, d, dnone) {k, #NAME},
#include "engine/errors/help_set_params.def"
#undef TKA_HELP_PARAM
  };
  ASSERT_EQ(sizeof rows / sizeof rows[0], 136u);
  for (int32_t i = 0; i < 136; ++i) {
    EXPECT_EQ(rows[i].k, i + 1);
    EXPECT_EQ(std::string(gckparams[i + 1]), rows[i].name) << i + 1;
  }
}

TEST(ExponentForm, FiveAndOneDigitMantissas) {
  struct Case {
    double v;
    int digits;
    const char *text;
  };
  const Case cases[] = {
      {3e-06, 5, "0.30000D-05"},   {-1e30, 5, "-0.10000D+31"}, {0.0, 5, "0.00000D+00"},
      {1e100, 5, "0.10000+101"},   {-5.0, 5, "-0.50000D+01"},  {1e8, 1, "0.1D+09"},
      {0.999996, 5, "0.10000D+01"}, {1.2345678, 5, "0.12346D+01"}, {1e-100, 5, "0.10000D-99"}, {1e-101, 5, "0.10000-100"},
      {1e307, 5, "0.10000+308"},
  };
  for (const auto &c : cases) EXPECT_EQ(tka_fmt_d(c.v, c.digits), c.text) << c.v;
}

}  // namespace
