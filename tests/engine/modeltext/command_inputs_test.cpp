// Command-line scanners, switches, the prompts for open values, names by
// number, the tuple heap sort and the generator options that force a new
// generation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "../errors/errors_fixture.h"
#include "../symtab/model_fixture.h"
#include "engine/modeltext/tuple_compare.h"
#include "engine/tka_tables.h"

namespace {

class Scanning : public PrintingState {};

TEST_F(Scanning, NextCharacterAndSign) {
  command_line("  -5");
  double sign = 9;
  getsgn_(l, &sign);
  EXPECT_EQ(sign, -1);
  EXPECT_EQ(l->locur, 4);
  int32_t noluck = 1;
  double v = 0;
  getnum_(l, &noluck, &v);
  EXPECT_EQ(noluck, 0);
  EXPECT_EQ(v, 5);
  command_line("7 X");
  getsgn_(l, &sign);
  EXPECT_EQ(sign, 0);
  EXPECT_EQ(l->locur, 1);

  command_line("AB   C");
  char c = '?';
  getch_(l, &c);
  EXPECT_EQ(c, 'B');
  EXPECT_EQ(l->locur, 2);
  getch_(l, &c);
  EXPECT_EQ(c, 'C');
  EXPECT_EQ(l->locur, 6);
  getch_(l, &c);  // locur = llgth
  EXPECT_EQ(c, ' ');
  EXPECT_EQ(l->locur, 7);
  l->locur = 40;
  getch_(l, &c);
  EXPECT_EQ(c, ' ');
  EXPECT_EQ(l->locur, 7);
}

TEST_F(Scanning, Switches) {
  const char letters[] = {'M', 'T'};
  const int32_t takes_value[] = {0, 1};
  struct Case {
    std::string rest;
    int32_t id;
    double value;
    bool cursor_kept;
  } cases[] = {{" /t 12", 2, 12, false}, {" /T12.5 X", 2, 12.5, false}, {"  -m", 1, 0, false},
               {" /q", -1, 0, true},      {" -", -1, 0, true},          {" M", -1, 0, true},
               {"   ", 0, 0, false},       {"", 0, 0, false},            {" /T", 0, 0, false},
               {" /T Y", 0, 0, false}};
  for (const auto &c : cases) {
    std::string line = "SET" + c.rest;
    int32_t locur = 3, llgth = int32_t(line.size()), n = 2, id = 99;
    double v = 99;
    getswt_(nullptr, l, line.c_str(), &locur, &llgth, letters, takes_value, &n, &id, &v);
    EXPECT_EQ(id, c.id) << '"' << line << '"';
    EXPECT_EQ(v, c.value) << line;
    if (c.cursor_kept) EXPECT_EQ(locur, 3) << line;
  }
  // Several switches in a row.
  std::string line = "GO /M -T 3";
  int32_t locur = 2, llgth = int32_t(line.size()), n = 2, id = 0;
  double v = 0;
  std::vector<int32_t> ids;
  do {
    getswt_(nullptr, l, line.c_str(), &locur, &llgth, letters, takes_value, &n, &id, &v);
    ids.push_back(id);
  } while (id > 0);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 0}));
  EXPECT_EQ(v, 0);
}

class OpenValues : public SmallModel {
 protected:
  CapturedUnit unit;
  FILE *in = nullptr;
  void SetUp() override {
    SmallModel::SetUp();
    unit.attach(l);
    l->iplinlen = 85;
    add_name(&l->kvname, &l->nsclr, &l->mxsclr, "Y", &l->ihshsclr, &l->mxhshsclr);
    add_name(&l->kvname, &l->nsclr, &l->mxsclr, "W", &l->ihshsclr, &l->mxhshsclr);
    using namespace tka_tab;
    ASSERT_EQ(resize(h, l, kDouble, &l->x, 3), 0);
    ASSERT_EQ(resize(h, l, kInt, &l->nvtype, 3), 0);
    for (int32_t v = 1; v <= 3; ++v) dput(h, l, l->x, v, l->fpmax);
    l->nvar = 3;
  }
  void TearDown() override { close_answers(); }
  // The answers come from a take file, which the engine closes at its end.
  void close_answers() {
    if (in != nullptr && l->linput == reinterpret_cast<int64_t>(in)) {
      std::fclose(in);
      l->itunit[l->nmtake] = 0;
      l->nmtake--;
      l->linput = l->instd;
    }
    in = nullptr;
  }
  void answers(const std::string &text) {
    close_answers();
    in = std::tmpfile();
    std::fputs(text.c_str(), in);
    std::rewind(in);
    l->instd = 0;
    l->nmtake = 1;
    l->linput = l->itunit[1] = reinterpret_cast<int64_t>(in);
    l->llgth = 0;
    l->locur = 0;
  }
  double x(int32_t v) { return tka_tab::dget(h, l, l->x, v); }
};

TEST_F(OpenValues, SignedAnswersRetryAndEmptyAnswer) {
  answers("- 3\nabc\n2.5e1\n");
  int32_t v = 1, section = 1, nerr = -1;
  testing::internal::CaptureStdout();
  getrtv_(h, l, &v, &section, &nerr);
  EXPECT_EQ(testing::internal::GetCapturedStdout().substr(0, 3), "Z ?");
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(x(1), -3);
  v = 2;
  getrtv_(h, l, &v, &section, &nerr);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(x(2), 25);
  auto out = unit.take(l);
  EXPECT_EQ(out, (std::vector<std::string>{" ", "Invalid number, please retry!", " "}));
  // A value given already is not asked for; an empty answer ends.
  v = 1;
  getrtv_(h, l, &v, &section, &nerr);
  EXPECT_EQ(nerr, 0);
  v = 3;
  getrtv_(h, l, &v, &section, &nerr);
  EXPECT_EQ(nerr, 1);
  EXPECT_EQ(x(3), l->fpmax);
}

TEST_F(OpenValues, SectionsAskOnlyWhatIsOpen) {
  using namespace tka_tab;
  ASSERT_EQ(resize(h, l, kInt, &l->ihdata, 2), 0);
  ASSERT_EQ(resize(h, l, kInt, &l->ihinit, 3), 0);
  l->jslide = 100;
  // The data list names Y through its slid number.
  iput(h, l, l->ihdata, 1, 1);
  iput(h, l, l->ihdata, 2, 102);
  l->nrtdat = 2;
  answers("4\n5\n");
  int32_t section = 1, nerr = -1;
  getrti_(h, l, &section, &nerr);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(x(1), 4);
  EXPECT_EQ(x(2), 5);
  // Starting values: the fixed variable W is skipped, Y is given already.
  dput(h, l, l->x, 1, l->fpmax);
  iput(h, l, l->nvtype, 3, gnifxtyp);
  for (int32_t k = 1; k <= 3; ++k) iput(h, l, l->ihinit, k, k);
  l->nrtint = 3;
  answers("7\n");
  section = 2;
  getrti_(h, l, &section, &nerr);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(x(1), 7);
  EXPECT_EQ(x(3), l->fpmax);
  // An empty answer ends the questions.
  dput(h, l, l->x, 1, l->fpmax);
  answers("");
  getrti_(h, l, &section, &nerr);
  EXPECT_EQ(nerr, 1);
}

TEST_F(OpenValues, SetAndAttributeNamesByNumber) {
  char name[64];
  int32_t n = 0;
  struct Case {
    bool set;
    int32_t i;
    std::string want;
  } cases[] = {{true, 1, "A"}, {true, 3, "AB"}, {true, 0, ""}, {true, 4, ""},
               {false, 2, "FLOW"}, {false, 3, ""}, {false, -1, ""}};
  for (auto c : cases) {
    n = -1;
    if (c.set)
      getsetname_(h, l, &c.i, name, &n);
    else
      gtattr_(h, l, &c.i, name, &n);
    EXPECT_EQ(std::string(name, size_t(std::max(n, 0))), c.want) << c.set << c.i;
  }
}

TEST(TupleHeap, SortsTuplesAscending) {
  int32_t len = 3, res = 9, s1 = 1, s2 = 4;
  const int32_t pair[] = {1, 2, 3, 1, 3, 0};
  cmptup_(pair, &s1, pair, &s2, &len, &res);
  EXPECT_EQ(res, -1);
  cmptup_(pair, &s2, pair, &s1, &len, &res);
  EXPECT_EQ(res, 1);
  cmptup_(pair, &s1, pair, &s1, &len, &res);
  EXPECT_EQ(res, 0);
  int32_t none = 0;
  cmptup_(pair, &s1, pair, &s2, &none, &res);
  EXPECT_EQ(res, 0);

  // Tuples of 2 with duplicates and ties in the first element.
  std::vector<int32_t> nval;
  std::vector<std::pair<int32_t, int32_t>> tuples;
  uint32_t seed = 7;
  for (int k = 0; k < 40; ++k) {
    seed = seed * 1103515245u + 12345u;
    int32_t a = int32_t((seed >> 16) % 5), b = int32_t((seed >> 8) % 7);
    tuples.emplace_back(a, b);
    nval.push_back(a);
    nval.push_back(b);
  }
  for (int32_t n : {1, 2, 3, 40}) {
    std::vector<int32_t> starts(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) starts[size_t(k)] = 2 * k + 1;
    int32_t m = 0, two = 2, size = n;
    ghepit_(&size, &m, &two, starts.data(), nval.data());
    for (int32_t k = n; k >= 2; --k) ghepfr_(&k, &m, &two, starts.data(), nval.data());
    std::vector<std::pair<int32_t, int32_t>> got, want(tuples.begin(), tuples.begin() + n);
    for (int32_t s : starts) got.emplace_back(nval[size_t(s - 1)], nval[size_t(s)]);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << n;
  }
}

TEST_F(Scanning, RegenerationOptions) {
  savecriticalgenopts_(nullptr, l);
  EXPECT_FALSE(tka_true(criticalgenoptschanged_(l)));
  EXPECT_EQ(l->dmustregenoptvals[5], 100000);
  EXPECT_EQ(l->nmustregenoptvals[15], 1031);
  l->dplnbigm = 200000;
  loadpvector_(l);
  EXPECT_TRUE(tka_true(criticalgenoptschanged_(l)));
  savecriticalgenopts_(nullptr, l);
  EXPECT_FALSE(tka_true(criticalgenoptschanged_(l)));
  l->ipbnpblk = 3;  // the last option of the list
  loadpvector_(l);
  EXPECT_TRUE(tka_true(criticalgenoptschanged_(l)));
  savecriticalgenopts_(nullptr, l);
  l->iptimlim = 60;  // not in the list
  loadpvector_(l);
  EXPECT_FALSE(tka_true(criticalgenoptschanged_(l)));
  l->lapioptschanged = TKA_TRUE;
  EXPECT_TRUE(tka_true(criticalgenoptschanged_(l)));
}

}  // namespace
