// The database link over its empty back end: @ODBC argument lists with
// their defaults, the login store, the readers and the writer stopping at
// the connection, and the export report.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/datasrc/literal_table.h"
#include "engine/datasrc/odbc_args.h"
#include "engine/datasrc/odbc_transfer.h"
#include "text_file_fixture.h"

namespace {

using namespace tka_tab;

class Odbc : public TextFiles {
 protected:
  int32_t ptr = 0, lit = 0, ntxt = 0, mxt = 0, mxc = 0;
  std::vector<int32_t> texts;
  void TearDown() override {
    for (int32_t *b : {&ptr, &lit, &l->ihtitle}) rlsblk_(l, b);
    for (int32_t &t : texts) rlsblk_(l, &t);
    TextFiles::TearDown();
  }
  void set_title(const std::string &t) {
    rlsblk_(l, &l->ihtitle);
    l->ititlelen = int32_t(t.size());
    if (t.empty()) return;
    ASSERT_EQ(resize(h, l, kChar, &l->ihtitle, int32_t(t.size())), 0);
    std::memcpy(cblk(h, l, l->ihtitle), t.data(), t.size());
  }
  void literals(const std::vector<std::string> &v) {
    rlsblk_(l, &ptr);
    rlsblk_(l, &lit);
    ntxt = 0;
    if (!v.empty()) ASSERT_TRUE(write_literals(h, l, v, &ptr, &lit, &ntxt, &mxt, &mxc, false));
  }
  std::vector<std::string> now() {
    std::vector<std::string> out;
    for (const tka_literal &x : read_literals(h, l, ptr, lit, ntxt, ntxt)) out.push_back(x.text);
    return out;
  }
  int32_t arg3(std::vector<int32_t> obj, std::vector<int32_t> noun, int32_t *nout, int64_t *src) {
    int32_t hx = int_block(obj), hs = int_block(noun), n = int32_t(obj.size()), sect = 0, e = -1;
    int64_t tab = 0, col = 0;
    odbcarg3_(h, l, &sect, &n, &ptr, &lit, &ntxt, &mxt, &mxc, &hx, &hs, src, &tab, &col, nout, &e);
    rlsblk_(l, &hx);
    rlsblk_(l, &hs);
    return e;
  }
  int32_t text(const std::string &s) {
    int32_t hd = 0;
    EXPECT_EQ(resize(h, l, kChar, &hd, int32_t(s.size()) + 1), 0);
    std::memcpy(cblk(h, l, hd), s.c_str(), s.size() + 1);
    texts.push_back(hd);
    return hd;
  }
  template <class F>
  std::string capture(F f) {
    return TextFiles::capture(&l->lout, f);
  }
};

using S = std::vector<std::string>;

TEST_F(Odbc, OutputDefaultsFromTheModel) {
  set_title("INVENTORY");
  literals({});
  int32_t nout = 0;
  int64_t src = 0;
  ASSERT_EQ(arg3({CAP, COST}, {gnnotyprat, gnnotyprat}, &nout, &src), 0);
  EXPECT_EQ(now(), (S{"INVENTORY", "A", "CAP", "COST"}));
  EXPECT_EQ(nout, 4);
  EXPECT_STREQ(reinterpret_cast<const char *>(src), "INVENTORY") << "the address of the data source";

  literals({"db", "t", "", "c3"});
  ASSERT_EQ(arg3({CAP, COST, Z}, {gnnotyprat, gnnotyprat, gnnotyprsc}, &nout, &src), 1)
      << "four literals for three objects";
  literals({"db", "t"});
  ASSERT_EQ(arg3({CAP, COST, CAP}, {gnnotyprat, gnnotyprat, gnnotyprat}, &nout, &src), 0)
      << "two literals for three objects";
  literals({"db", "t", "C1", "", "C3"});
  ASSERT_EQ(arg3({CAP, COST, Z}, {gnnotyprat, gnnotyprat, gnnotyprsc}, &nout, &src), 0);
  EXPECT_EQ(now(), (S{"db", "t", "C1", "COST", "C3"})) << "an empty column takes its object's name";

  literals({"", "t"});
  ASSERT_EQ(arg3({CAP}, {gnnotyprat}, &nout, &src), 0);
  EXPECT_EQ(now()[0], "") << "an empty data source stays empty";

  literals({"db"});
  ASSERT_EQ(arg3({A, Z}, {gnnotystnm, gnnotyprsc}, &nout, &src), 3) << "3 members beside a scalar";
  literals({"db", "t"});
  ASSERT_EQ(arg3({AB, FLOW}, {gnnotystnm, gnnotyprat}, &nout, &src), 0);
  EXPECT_EQ(now(), (S{"db", "t", "A", "B", "FLOW"}));
  EXPECT_EQ(nout, 5);
  literals({"db", "t"});
  ASSERT_EQ(arg3({ABC}, {gnnotystnm}, &nout, &src), 0);
  EXPECT_EQ(now(), (S{"db", "t", "A", "B", "C"})) << "a derived set gives its parents' names";
}

TEST_F(Odbc, OutputRefusals) {
  set_title("");
  literals({});
  int32_t nout = 0;
  int64_t src = 0;
  EXPECT_EQ(arg3({CAP}, {gnnotyprat}, &nout, &src), 1) << "no title for the data source";
  EXPECT_EQ(src, 0);
  literals({"db"});
  EXPECT_EQ(arg3({Z}, {gnnotyprsc}, &nout, &src), 1) << "no set for the table";
  literals({"db", "t"});
  EXPECT_EQ(arg3({2, gnnotyindex}, {gnnotyindex, gnnotyindex}, &nout, &src), 4);
}

TEST_F(Odbc, InputDefaults) {
  set_title("INVENTORY");
  literals({});
  int32_t hx = int_block({CAP, COST}), hs = int_block({gnnotyprat, gnnotyprat}), n = 2, sect = 0, e = -1;
  int64_t a = 0, b = 0, c = 0;
  odbcargs_(h, l, &sect, &n, &ptr, &lit, &ntxt, &mxt, &mxc, &hx, &hs, &a, &b, &c, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(now(), (S{"INVENTORY", "A", "CAP", "COST"}));
  literals({"db", "t", "x", "y", "z"});
  odbcargs_(h, l, &sect, &n, &ptr, &lit, &ntxt, &mxt, &mxc, &hx, &hs, &a, &b, &c, &e);
  EXPECT_EQ(e, 1);
  // The set's own columns of a set read with its attributes.
  int32_t set = AB, hx2 = int_block({AB, AB, FLOW}), hs2 = int_block({gnnotystnm, gnnotystnm, gnnotyprat});
  int32_t cols = 3, mx = 3, section = 2;
  literals({"db"});
  odbcarg2_(h, l, &set, &section, &cols, &mx, &ptr, &lit, &ntxt, &mxt, &mxc, &hx2, &hs2, &a, &b, &c, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(cols, 2);
  EXPECT_EQ(now(), (S{"db", "AB", "A", "B", ""}));
  EXPECT_STREQ(reinterpret_cast<const char *>(c), "A");
  for (int32_t *x : {&hx, &hs, &hx2, &hs2}) rlsblk_(l, x);
}

TEST_F(Odbc, LoginStoreKeeps127Characters) {
  std::string uid(200, 'u'), pwd = "secret";
  int32_t set = 1, get = 0;
  dbuser_(l, &set, uid.data(), pwd.data());
  EXPECT_EQ(l->nkuid, 127);
  char u[200], p[200];
  dbuser_(l, &get, u, p);
  EXPECT_EQ(std::string(u), std::string(127, 'u'));
  EXPECT_STREQ(p, "secret");
}

TEST_F(Odbc, ReadersAndWriterStopAtTheConnection) {
  std::vector<int32_t> obj{C, SIZE, text("db"), text("t")};
  std::vector<int32_t> type{gnstacktypesetref, gnstacktypeattrref};
  int32_t nl = 2, nr = 2, sect = 2, e = -1;
  int64_t used = used_words();
  odbcread3_(h, l, obj.data(), type.data(), &nl, &nr, &sect, &e);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(std::string(l->kerrtxt, 37), "Could not initialize database object.");
  EXPECT_EQ(used_words(), used);
  odbcread_(h, l, obj.data(), type.data(), &nl, &nr, &sect, &e);
  EXPECT_EQ(e, 1);
  std::vector<int32_t> mix{Z, CAP, text("db")};
  std::vector<int32_t> mixtype{gnstacktypevarx, gnstacktypeattrref};
  nr = 1;
  odbcread3_(h, l, mix.data(), mixtype.data(), &nl, &nr, &sect, &e);
  EXPECT_EQ(e, 5) << "a scalar with attributes";
  std::vector<int32_t> two{CAP, SIZE, text("db")};
  std::vector<int32_t> twotype{gnstacktypeattrref, gnstacktypeattrref};
  odbcread3_(h, l, two.data(), twotype.data(), &nl, &nr, &sect, &e);
  EXPECT_EQ(e, 5) << "attributes of two sets";
  std::vector<int32_t> lhs{text("db"), text("t")}, pairs{CAP, gnnotyprat, COST, gnnotyprat};
  used = used_words();
  nl = 2;
  nr = 2;
  odbcwrite_(h, l, lhs.data(), pairs.data(), &nl, &nr, nullptr, &e);
  EXPECT_EQ(e, 3);
  EXPECT_EQ(used_words(), used);
}

TEST_F(Odbc, ExportReport) {
  const char cols[] = "C1\0PRICE\0\0";
  int32_t ls = 2, lt = 5, nc = 2, n1 = 3, n2 = 3;
  l->ipterseo = 1;
  EXPECT_EQ(capture([&] { odbcrep_(l, "db", &ls, "table", &lt, &nc, cols, &n1, &n2); }), "");
  l->ipterseo = 0;
  EXPECT_EQ(capture([&] { odbcrep_(l, "db", &ls, "table", &lt, &nc, cols, &n1, &n2); }),
            "  Export Summary Report\n"
            "  ---------------------\n"
            "  Transfer Method:       ODBC BASED\n"
            "  ODBC Data Source:      db\n"
            "  Data Table Name:       table\n"
            "  Columns Specified:              2\n"
            "      C1\n"
            "      PRICE\n"
            "  TESKA Column Length:            3\n"
            "  Database Column Length:         3\n"
            " \n");
  const char none[] = "\0\0";
  std::string out = capture([&] { odbcrep_(l, "db", &ls, "table", &lt, &nc, none, &n1, &n2); });
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 9) << "an empty first name ends the list";
}

}  // namespace
