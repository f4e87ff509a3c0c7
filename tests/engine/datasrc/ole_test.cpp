// The spreadsheet link over its empty back end: argument normalisation,
// the refusals each entry reaches on this platform, and the summary report.
#include <gtest/gtest.h>

#include <array>

#include "engine/datasrc/literal_table.h"
#include "engine/datasrc/ole_args.h"
#include "engine/datasrc/ole_transfer.h"
#include "text_file_fixture.h"

namespace {

using namespace tka_tab;

class Ole : public TextFiles {
 protected:
  int32_t ptr = 0, lit = 0, ntxt = 0, mxt = 0, mxc = 0;
  std::vector<int32_t> texts;
  void TearDown() override {
    rlsblk_(l, &ptr);
    rlsblk_(l, &lit);
    for (int32_t &t : texts) rlsblk_(l, &t);
    TextFiles::TearDown();
  }
  void literals(const std::vector<std::string> &v) {
    ASSERT_TRUE(write_literals(h, l, v, &ptr, &lit, &ntxt, &mxt, &mxc, false));
  }
  std::vector<std::string> now() {
    std::vector<std::string> out;
    for (const tka_literal &x : read_literals(h, l, ptr, lit, ntxt, ntxt)) out.push_back(x.text);
    return out;
  }
  // ssargs4_ over an object list (index, noun, set, role).
  int32_t args(bool input, const std::vector<std::array<int32_t, 4>> &objs, int32_t *nc) {
    std::vector<int32_t> a, b, c, d;
    for (auto &o : objs) {
      a.push_back(o[0]);
      b.push_back(o[1]);
      c.push_back(o[2]);
      d.push_back(o[3]);
    }
    int32_t ha = int_block(a), hb = int_block(b), hc = int_block(c), hd = int_block(d);
    int32_t n = int32_t(objs.size()), e = -1;
    logical32 in = input ? TKA_TRUE : TKA_FALSE;
    ssargs4_(h, l, &in, &n, &ptr, &lit, &ntxt, &mxt, &mxc, &ha, &hb, &hc, &hd, nc, &e);
    for (int32_t *x : {&ha, &hb, &hc, &hd}) rlsblk_(l, x);
    return e;
  }
  int32_t text(const std::string &s) {
    int32_t hd = 0;
    EXPECT_EQ(resize(h, l, kChar, &hd, int32_t(s.size()) + 1), 0);
    std::memcpy(cblk(h, l, hd), s.c_str(), s.size() + 1);
    texts.push_back(hd);
    return hd;
  }
};

TEST_F(Ole, MissingRangesTakeObjectNames) {
  literals({"book.xlsx", "r1", "", "r3"});
  int32_t nc = 0;
  ASSERT_EQ(args(true, {{CAP, gnnotyprat, 0, 0}, {COST, gnnotyprat, 0, 0}, {SIZE, gnnotyprat, 0, 0}}, &nc), 0);
  EXPECT_EQ(nc, 3);
  EXPECT_EQ(now(), (std::vector<std::string>{"book.xlsx", "r1", "COST", "r3"}));
}

TEST_F(Ole, DerivedSetCountsOnceAmongDefaults) {
  literals({"book.xlsx"});
  int32_t nc = 0;
  ASSERT_EQ(args(false, {{A, gnnotystnm, AB, 5}, {B, gnnotystnm, AB, 5}, {FLOW, gnnotyprat, 0, 0}}, &nc), 0);
  EXPECT_EQ(nc, 2);
  EXPECT_EQ(now(), (std::vector<std::string>{"book.xlsx", "AB", "FLOW"}));
}

TEST_F(Ole, RefusalsOfTheNormaliser) {
  struct Case {
    const char *what;
    std::vector<std::string> lits;
    bool input;
    int32_t code;
  } cases[] = {
      {"no workbook and none open", {}, true, 4},
      {"empty workbook and none open", {"", "r"}, true, 4},
      {"three literals for four objects", {"b", "r1", "r2"}, true, 2},
      {"one range for several objects on output", {"b", "all"}, false, 6},
  };
  for (const Case &c : cases) {
    rlsblk_(l, &ptr);
    rlsblk_(l, &lit);
    ntxt = 0;
    if (!c.lits.empty()) literals(c.lits);
    int32_t nc = 0;
    EXPECT_EQ(args(c.input, {{CAP, 4, 0, 0}, {COST, 4, 0, 0}, {SIZE, 4, 0, 0}, {W, 4, 0, 0}}, &nc), c.code)
        << c.what;
  }
  literals({"b"});
  int32_t nc = 0;
  EXPECT_EQ(args(false, {{3, gnnotyindex, 0, 0}}, &nc), 5) << "an index object needs a range";
}

TEST_F(Ole, SetsSectionNormaliser) {
  int32_t set = AB, sect = 1, one = 1, e = -1;
  logical32 two = TKA_FALSE;
  ntxt = 0;
  ssargs_(h, l, &sect, &one, &ptr, &lit, &ntxt, &mxt, &mxc, &set, &set, &two, &e);
  EXPECT_EQ(e, 6) << "no workbook and none open";
  literals({"book"});
  ssargs_(h, l, &sect, &one, &ptr, &lit, &ntxt, &mxt, &mxc, &set, &set, &two, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(now(), (std::vector<std::string>{"book", "AB"}));
  literals({"book", ""});
  ssargs_(h, l, &sect, &one, &ptr, &lit, &ntxt, &mxt, &mxc, &set, &set, &two, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(now(), (std::vector<std::string>{"book", ""})) << "one range is copied unchanged";
  literals({"book", "x", "y", "z"});
  ssargs_(h, l, &sect, &one, &ptr, &lit, &ntxt, &mxt, &mxc, &set, &set, &two, &e);
  EXPECT_EQ(e, 2);
}

TEST_F(Ole, ReaderStopsAtTheBackEnd) {
  struct Case {
    const char *what, *workbook;
    int32_t code;
  } cases[] = {{"back end not ready", "book.xlsx", 6}, {"no default workbook", "", 4}};
  for (const Case &c : cases) {
    std::vector<int32_t> obj{C, SIZE, text(c.workbook), text("names"), text("")};
    std::vector<int32_t> type{gnstacktypesetref, gnstacktypeattrref};
    int32_t nl = 2, nr = 3, sect = 2, e = -1;
    int64_t used = used_words();
    excelread_(h, l, obj.data(), type.data(), &nl, &nr, &sect, &e);
    EXPECT_EQ(e, c.code) << c.what;
    EXPECT_EQ(used_words(), used) << c.what;
    EXPECT_EQ(members(C), 0) << "nothing loaded";
  }
}

TEST_F(Ole, ExporterStopsAtTheBackEnd) {
  const char names[] = "CAPCOST", ranges[] = "r1r2";
  int32_t ends[] = {3, 7}, rends[] = {2, 4}, types[] = {4, 4}, n = 2, nr = 2, e = -1;
  logical32 disp = TKA_FALSE;
  exportx_(h, l, "book.xlsx", &n, names, &nr, ranges, ends, rends, types, &disp, nullptr, &e);
  EXPECT_EQ(e, 6);
  l->ipterseo = 0;
  disp = TKA_TRUE;
  std::string out = capture(&l->lterm, [&] {
    exportx_(h, l, "book.xlsx", &n, names, &nr, ranges, ends, rends, types, &disp, nullptr, &e);
  });
  EXPECT_EQ(e, 6);
  EXPECT_NE(out.find("Unable to initialize workbook for OLE transfers."), std::string::npos) << out;
  EXPECT_EQ(l->lasterror, 133);
  char buf[16];
  int32_t k = 2, len = 0;
  int32_t pend[] = {2, 6};
  loadname_(&k, "abcdEf", pend, buf, &len);
  EXPECT_STREQ(buf, "CDEF");
  EXPECT_EQ(len, 4);
}

TEST_F(Ole, OutputStatementOverTheEmptyBackEnd) {
  struct Case {
    const char *what;
    std::vector<std::string> lhs;
    std::vector<int32_t> pairs;
    int32_t code;
  } cases[] = {
      {"objects, one range each", {"book.xlsx", "r1", "r2"}, {CAP, 4, COST, 4}, 6},
      {"one range for several objects", {"book.xlsx", "all"}, {CAP, 4, COST, 4}, 16},
      {"empty workbook", {"", "r1", "r2"}, {CAP, 4, COST, 4}, 4},
  };
  for (const Case &c : cases) {
    std::vector<int32_t> lhs;
    for (const std::string &s : c.lhs) lhs.push_back(text(s));
    int32_t nl = int32_t(lhs.size()), nr = int32_t(c.pairs.size() / 2), e = -1;
    int64_t used = used_words();
    excelwrite_(h, l, lhs.data(), c.pairs.data(), &nl, &nr, nullptr, &e);
    EXPECT_EQ(e, c.code) << c.what;
    EXPECT_EQ(used_words(), used) << c.what;
  }
  // The buffered table: shapes first, then the back end.
  struct Table {
    int32_t items, cols, ranges, code;
  } tables[] = {{6, 2, 2, 6}, {6, 3, 1, 6}, {5, 2, 2, 11}, {6, 3, 2, 11}};
  for (const Table &t : tables) {
    l->ntowrite = t.items;
    l->nwritecols = t.cols;
    std::vector<int32_t> lhs{text("")};
    for (int r = 0; r < t.ranges; ++r) lhs.push_back(text("r"));
    int32_t nl = int32_t(lhs.size()), nr = 0, e = -1;
    ASSERT_EQ(resize(h, l, kInt, &l->ihtowritetyp, t.items), 0);
    ASSERT_EQ(resize(h, l, kInt64, &l->ihtowriteoff, t.items), 0);
    ASSERT_EQ(resize(h, l, kDouble, &l->ihdblwrite, t.items), 0);
    for (int i = 1; i <= t.items; ++i) {
      iput(h, l, l->ihtowritetyp, i, 2);
      reinterpret_cast<int64_t *>(tka_block(h, l, l->ihtowriteoff))[i - 1] = i;
    }
    excelwrite_(h, l, lhs.data(), nullptr, &nl, &nr, nullptr, &e);
    EXPECT_EQ(e, t.code) << t.items << " items in " << t.cols << " columns, " << t.ranges << " ranges";
  }
  for (int32_t *b : {&l->ihtowritetyp, &l->ihtowriteoff, &l->ihdblwrite}) rlsblk_(l, b);
}

TEST_F(Ole, SummaryLines) {
  const char ranges[] = "R1PRICES";
  int32_t ends[] = {2, 8}, n = 2, found = 2, miss = 1, moved = 17;
  l->ipterseo = 1;
  EXPECT_EQ(capture(&l->lout, [&] { olerep_(l, "book.xlsx", &n, ranges, ends, &found, &miss, &moved); }), "");
  l->ipterseo = 0;
  std::string out = capture(&l->lout, [&] { olerep_(l, "book.xlsx", &n, ranges, ends, &found, &miss, &moved); });
  EXPECT_EQ(out,
            " \n"
            "  Export Summary Report\n"
            "  ---------------------\n"
            "  Transfer Method:       OLE BASED\n"
            "  Workbook:              book.xlsx\n"
            "  Ranges Specified:               2\n"
            "      R1\n"
            "      PRICES\n"
            "  Ranges Found:                   2\n"
            "  Range Size Mismatches:          1\n"
            "  Values Transferred:            17\n"
            " \n");
  std::string wb(200, 'w');
  l->iplinlen = 800;
  n = 0;
  out = capture(&l->lout, [&] { olerep_(l, wb.c_str(), &n, ranges, ends, &found, &miss, &moved); });
  EXPECT_NE(out.find("  Workbook:              " + std::string(170, 'w') + "\n"), std::string::npos)
      << "the name is cut to 170 characters";
}

}  // namespace
