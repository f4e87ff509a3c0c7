// Messages of the error codes 0-107 and 263-388: every code has its entry
// (or the generic message), and the entries with values print the exact
// lines, value forms and endings; the host callback receives the text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/symtab/table_access.h"
#include "errors_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class CatalogueRanges : public PrintingHeap {
 protected:
  void SetUp() override {
    PrintingHeap::SetUp();
    l->iplinlen = 85;
    l->nruntime = 0;
    l->ncanpoint2errs = 0;
    std::memset(l->kerrtxt, ' ', TKA_TEXT800);
    std::memset(l->kfnerr, ' ', TKA_TEXT800);
  }
  // The lines after the error-code block.
  Lines message(int32_t code) {
    printed();
    errmsh_(h, l, &code);
    Lines out = printed();
    EXPECT_GE(out.size(), 3u);
    if (out.size() >= 3) out.erase(out.begin(), out.begin() + 3);
    return out;
  }
  void text(char *field, const std::string &s) { tka_set_text800(field, s.c_str(), -1); }
};

const Lines kGeneric = {"  An unexpected error occurred.  Please contact VARNO.",
                        "  Systems Technical Support.", " "};

TEST_F(CatalogueRanges, EveryCodeHasItsEntryOrTheGenericMessage) {
  // The codes without lines of their own, 264, 273, 275, 309, 318 and 363
  // among them.
  const std::vector<int32_t> generic = {9,  10,  25,  79,  95,  96,  97,  98,
                                        99, 264, 273, 275, 309, 318, 333, 363};
  for (int32_t code = 0; code <= 388; ++code) {
    if (code > 107 && code < 263) continue;
    l->ninterrmess = 0;
    Lines out = message(code);
    bool is_generic = std::find(generic.begin(), generic.end(), code) != generic.end();
    if (is_generic)
      EXPECT_EQ(out, kGeneric) << code;
    else
      EXPECT_NE(out, kGeneric) << code;
    ASSERT_FALSE(out.empty()) << code;
    EXPECT_EQ(out.back(), " ") << code;  // the common end
  }
}

struct Case {
  int32_t code;
  std::function<void(tka_type *)> context;
  Lines lines;
};

TEST_F(CatalogueRanges, ValuesFormsAndEndings) {
  const Case cases[] = {
      {0, nullptr, {"  The model generator ran out of memory.", " "}},
      {28, nullptr, {"  Invalid use of a row name.", " "}},
      {29,
       [](tka_type *s) { s->ierr[2] = 12; },
       {"  Invalid number of initialization values in a DATA/INIT/CALC",
        "  statement.  The required number of values is:          12 .", " "}},
      {36,
       [this](tka_type *s) { text(s->kerrtxt, "BAD NAME"); },
       {"  Attempt to import invalid primitive set element name: BAD NAME", " "}},
      {37,
       [this](tka_type *s) { text(s->kerrtxt, "COST"); },
       {"  Name already in use: COST", "   Choose a different name.", " "}},
      {58,
       [this](tka_type *s) {
         text(s->kfnerr, "data.txt");
         s->ierr[2] = 5;
         s->ierr[3] = 3;
       },
       {"  Not enough values found in text data file:", " ", "    data.txt", " ",
        "         5 values needed", "         3 values found", " "}},
      {59,
       [this](tka_type *s) {
         text(s->kfnerr, "d.txt");
         s->ierr[2] = 7;
       },
       {"  Too many values encountered in text data file:", " ", "    d.txt", " ",
        "  Number of values needed:            7", " "}},
      {62,
       [](tka_type *s) { s->ierr[1] = 4; },
       {"  Ran out of workspace in model generation. (4)", " "}},
      {62,
       [](tka_type *s) { s->ierr[1] = 10; },
       {"  Ran out of workspace in model generation. (*)", " "}},
      {62,
       [](tka_type *s) { s->ierr[1] = -1; },
       {"  Ran out of workspace in model generation. (*)", " "}},
      {66,
       [](tka_type *s) { s->nnotunq = 0; },
       {"   Warning: Total fixed rows with non-unique roots:            0",
        "   The non-unique root row and variable pair is:",
        "   The solution is not unique and may not be optimal.", " ", " "}},
      {74,
       [](tka_type *s) {
         s->fpmax = 1e307;
         s->ierr[1] = 0;
       },
       {"  Magnitude of bound exceeds:   0.1000+308", "  on variable:", " "}},
      {105,
       [this](tka_type *s) {
         text(s->kerrtxt, "TABLE1");
         s->ierr[1] = 3;
         s->ierr[2] = 9;
       },
       {"  The following table is too small to receive", "  all requested output: TABLE1", " ",
        "     Rows in table:            3", "     Rows required:            9", " "}},
      {106,
       [](tka_type *s) {
         s->ierr[1] = 64;
         s->ierr[2] = 800;
       },
       {"  Minimum and maximum values for width are:   64  800", " "}},
      {267,
       nullptr,
       {"  @SPCHANCE, @SOS, or @CARD set label exceeds length limit of:           64", " "}},
      {270,
       [](tka_type *s) {
         s->ierr[1] = 0;
         s->ierr[2] = 0;
       },
       {"  The SOS/CARD set:", "  Contains the fixed variable:", " "}},
      {293,
       [](tka_type *s) { s->derr[1] = 2.5; },
       {"  Invalid distribution parameter:   2.50000000000000", " "}},
      {303,
       [this](tka_type *s) {
         text(s->kfnerr, "OUTCOMES");
         s->derr[1] = 0.75;
       },
       {"  Probabilities do not sum to 1 for outcome table:", "    OUTCOMES",
        "  Sum of probabilities:   0.750000000000000", " "}},
      {315,
       [this](tka_type *s) {
         text(s->kerrtxt, "MEMBER");
         s->ierr[3] = 0;
         s->ierr[2] = 0;
       },
       {"  The following set member:", " ", "  appears more than once in set:", " ", " "}},
      {316,
       [](tka_type *s) { s->ierr[1] = 0; },
       {"  Unable to generate the deterministic equivalent.", " "}},
      {334,
       [](tka_type *s) { s->ierr[1] = 2; },
       {"  No recourse variables assigned to stage:           2", " "}},
      {334,
       [](tka_type *s) { s->ierr[1] = -1; },
       {"  No recourse variables assigned to at least one stage.", " "}},
      {335,
       nullptr,
       {"  Invalid @SPCHANCE usage.  Use one of the following:",
        "     @SPCHANCE( <set_name>, \"<= or >=\", probability[, objflag]);",
        "     @SPCHANCE( <set_name>, <row_name>);", " "}},
      {355,
       [](tka_type *s) { s->ierr[2] = 0; },
       {"  Invalid set member for insertion in to set:", " "}},
      {356,
       [](tka_type *s) { s->ierr[2] = 0; },
       {"  Inserting members into primitive sets is not currently",
        "  supported.  Use a derived set instead.", " "}},
      {367, nullptr, {"  The set's dimension exceeds the limit of:           48", " "}},
      {378,
       [](tka_type *s) { s->derr[1] = 3e9; },
       {"  The number of scenarios:    3000000000.00000",
        "  Exceeds the maximum limit of:   2147483640", " "}},
      {380, nullptr, {"  A call to the R package failed.", " "}},
      {384, nullptr, {"  R object is not numeric.", " "}},
  };
  for (const Case &c : cases) {
    if (c.context) c.context(l);
    EXPECT_EQ(message(c.code), c.lines) << c.code;
  }
}

TEST_F(CatalogueRanges, PointingEntriesPrintTheirBlankLineWithNothingToPoint) {
  for (int32_t code : {11, 83}) {
    Lines out = message(code);
    ASSERT_EQ(out.size(), 3u) << code;
    EXPECT_EQ(out[1], " ");
  }
}

TEST_F(CatalogueRanges, ThreeOfSevenNonUniquePairs) {
  int32_t type = 2, size = 14, err = 0;
  setblk_(&type, &size, h, l, &l->ihnotunq, &err);
  ASSERT_EQ(err, 0);
  for (int32_t i = 1; i <= 14; ++i) tka_tab::iput(h, l, l->ihnotunq, i, i);
  l->nnotunq = 7;
  l->numcon = 0;
  l->nfr = 3;
  l->nvar = 0;
  l->nfc = 3;
  Lines out = message(66);
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(out[1], "   The first three non-unique root row and variable pairs are:");
  EXPECT_EQ(out[2], "     _R1, _C2");
  EXPECT_EQ(out[4], "     _R5, _C6");
}

TEST_F(CatalogueRanges, TheHostCallbackReceivesTheMessageText) {
  struct Seen {
    int code = -1;
    std::string text;
  } seen;
  vxenvteska env{};
  env.l = l;
  env.pUserDataError = &seen;
  env.pCallbackFunctionError = [](vxenvteska *, void *user, int code, char *text) {
    auto *s = static_cast<Seen *>(user);
    s->code = code;
    s->text = text;
  };
  l->ndlldataaddr = reinterpret_cast<int64_t>(&env);
  l->ierr[1] = -3;
  message(334);
  l->ndlldataaddr = 0;
  EXPECT_EQ(seen.code, 334);
  EXPECT_EQ(seen.text, "  No recourse variables assigned to at least one stage.\r\n \r\n");
}

}  // namespace
