// Runtime helpers: hashes, primes, calendar, number and text formats,
// sorting, the line writer and its capture, the host hooks, model text
// loading and the text-file slots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_state.h"
#include "engine/tka_tables.h"

namespace {

struct StateDeleter {
  void operator()(tka_type *l) const { std::free(l); }
};
using State = std::unique_ptr<tka_type, StateDeleter>;

State new_state() {
  State s(static_cast<tka_type *>(std::calloc(1, sizeof(tka_type))));
  init_(s.get());
  return s;
}

TEST(Hashes, ValuesAndPrimes) {
  int32_t L = 101, hash = 0, n = 3;
  _HASH_FUNK_FC8("abc", &L, &hash);
  EXPECT_EQ(hash, 13);
  int32_t v[3] = {1, 2, 3};
  _HASH_FUNK_FI8(v, &n, &L, &hash);
  EXPECT_EQ(hash, 41);
  const int32_t in[] = {1, 3, 4, 9, 25, 100, 1000}, out[] = {1, 3, 5, 11, 29, 101, 1009};
  for (size_t k = 0; k < 7; ++k) {
    int32_t a = in[k], p = 0;
    fprime_(&a, &p);
    EXPECT_EQ(p, out[k]) << in[k];
  }
}

TEST(Calendar, DayCountFromMarch1800) {
  struct Case {
    int32_t d, m, y, dayno, dow;
  } cases[] = {{1, 3, 1800, 1, 6}, {1, 1, 2024, 81756, 1}, {29, 2, 1900, 0, 0},
               {31, 4, 2000, 0, 0}, {15, 1, 1800, -44, 0}, {29, 2, 2000, 73049, 2}};
  for (auto c : cases) {
    int32_t dn = 0, dow = 0;
    dmy2d_(&c.d, &c.m, &c.y, &dn, &dow);
    EXPECT_EQ(dn, c.dayno) << c.d << "." << c.m << "." << c.y;
    if (c.dow != 0) {
      EXPECT_EQ(dow, c.dow);
    }
  }
  int32_t dn = 73049, d = 0, m = 0, y = 0;
  d2dmy_(&dn, &d, &m, &y);
  EXPECT_EQ(d, 29);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(y, 2000);
  dn = -44;
  d2dmy_(&dn, &d, &m, &y);
  EXPECT_EQ(y, 0);
  // Round trip over a long span.
  for (int32_t k = 1; k < 120000; k += 37) {
    int32_t dd, mm, yy, back = 0, dow = 0;
    d2dmy_(&k, &dd, &mm, &yy);
    dmy2d_(&dd, &mm, &yy, &back, &dow);
    ASSERT_EQ(back, k);
  }
}

TEST(Calendar, StandardTimeAndRounding) {
  State s = new_state();
  tka_type *l = s.get();
  int32_t y = 1900, mo = 1, d = 1, h = 0, mi = 0;
  double sec = 0, stm = -1;
  EXPECT_TRUE(tka_true(ymd2stm_(l, &y, &mo, &d, &h, &mi, &sec, &stm)));
  EXPECT_EQ(stm, 0.0);
  h = 24;
  EXPECT_FALSE(tka_true(ymd2stm_(l, &y, &mo, &d, &h, &mi, &sec, &stm)));
  EXPECT_EQ(stm, -1.0000000150474662e30);
  h = 0;
  sec = 60;
  EXPECT_FALSE(tka_true(ymd2stm_(l, &y, &mo, &d, &h, &mi, &sec, &stm)));
  y = 2000, mo = 12, d = 31, h = 23, mi = 59, sec = 59.999999;
  droundtime_(&y, &mo, &d, &h, &mi, &sec);
  EXPECT_EQ(y, 2001);
  EXPECT_EQ(mo, 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(mi, 0);
  EXPECT_EQ(sec, 0.0);
  y = 2024, mo = 2, d = 28, h = 23, mi = 59, sec = 59.999999;
  droundtime_(&y, &mo, &d, &h, &mi, &sec);
  EXPECT_EQ(mo, 2);
  EXPECT_EQ(d, 29);
  // Standard time and back.
  y = 2024, mo = 3, d = 15, h = 10, mi = 30, sec = 12.5;
  ASSERT_TRUE(tka_true(ymd2stm_(l, &y, &mo, &d, &h, &mi, &sec, &stm)));
  int32_t y2, mo2, d2, h2, mi2, dow;
  double s2;
  ASSERT_TRUE(tka_true(stm2dmy_(l, &stm, &y2, &mo2, &d2, &h2, &mi2, &s2, &dow)));
  EXPECT_EQ(y2, 2024);
  EXPECT_EQ(mo2, 3);
  EXPECT_EQ(d2, 15);
  EXPECT_EQ(h2, 10);
  EXPECT_EQ(mi2, 30);
  EXPECT_NEAR(s2, 12.5, 1e-9);
  EXPECT_EQ(dow, 6);  // a Friday, Sunday being 1
}

TEST(TextRoutines, NumbersAndTexts) {
  char t[64];
  double v = -0.0;
  FLOAT2TXT(&v, t);
  EXPECT_STREQ(t, "0");
  v = 1.0 / 3;
  FLOAT2TXT(&v, t);
  EXPECT_STREQ(t, "0.33333333");
  v = 0.1;
  _DOUBLE2TXT(&v, t);
  EXPECT_STREQ(t, "0.1");
  int32_t iv = 42, len = 0;
  _INT2TXTC(&iv, t, &len);
  EXPECT_EQ(std::string(t), "42        ");
  EXPECT_EQ(len, 2);
  iv = INT32_MIN;
  _INT2TXTC(&iv, t, &len);
  EXPECT_EQ(len, 10);
  v = -0.0;
  _SPRINTFD(t, "%g", &v);
  EXPECT_STREQ(t, "0");
  int32_t pos = 1, n = 4;
  char c = 0;
  EXPECT_EQ(getkch_("A  B", &pos, &n, &c), 'B');
  EXPECT_EQ(pos, 4);
  int64_t holder = 0;
  EXPECT_EQ(_FCLOSE(&holder), -1);
  setenv("TESKA_UNIT_VAR", "abcd", 1);
  char buf[8];
  int32_t blen = 4;
  EXPECT_EQ(_FGETENV("TESKA_UNIT_VAR", buf, &blen), 1);
  blen = 5;
  EXPECT_EQ(_FGETENV("TESKA_UNIT_VAR", buf, &blen), 0);
  EXPECT_STREQ(buf, "abcd");
}

TEST(TextRoutines, PrintedNumberFormats) {
  EXPECT_EQ(tka_fmt_g(0.5, 16, 8), "  0.50000000    ");
  EXPECT_EQ(tka_fmt_g(100, 16, 8), "   100.00000    ");
  EXPECT_EQ(tka_fmt_g(1e-5, 20, 8), "      0.10000000E-04");
  EXPECT_EQ(tka_fmt_g(-5, 20, 8), "      -5.0000000    ");
  EXPECT_EQ(tka_fmt_g(0, 14, 6), "   0.00000    ");
  EXPECT_EQ(tka_fmt_list_int(2), "           2");
  EXPECT_EQ(tka_fmt_list_real(1.0), "   1.00000000000000     ");
  EXPECT_EQ(tka_fmt_list_real(0.0), "  0.000000000000000E+000");
  EXPECT_EQ(tka_fmt_int(123456, 5), "*****");
}

TEST(Sorting, RowsAndDenseRanks) {
  double rows[] = {2, 1, 1, 5, 1, 3};
  double order[3];
  int32_t r = 3, c = 2;
  EXPECT_EQ(_SORTIT(&r, &c, rows, order), 1);
  EXPECT_EQ(std::vector<double>(order, order + 3), (std::vector<double>{3, 2, 1}));
  const char keys[] = "B\0A\0B\0C";
  double ranks[4];
  int32_t nk = 4;
  EXPECT_EQ(_SORTTEXTNUM(keys, &nk, ranks), 1);
  EXPECT_EQ(std::vector<double>(ranks, ranks + 4), (std::vector<double>{2, 1, 2, 3}));
  nk = 0;
  EXPECT_EQ(_SORTTEXTNUM(keys, &nk, ranks), 1);
  double vals[] = {5, 1, 4, 2, 3};
  int32_t ord[] = {1, 2, 3, 4, 5}, cnt = 5;
  qsort3(&cnt, ord, vals);
  EXPECT_EQ(std::vector<int32_t>(ord, ord + 5), (std::vector<int32_t>{2, 4, 5, 3, 1}));
  int32_t ks[] = {5, 3, 9, 1, 3};
  double ds[] = {50, 30, 90, 10, 31};
  XSP_nqsort_DI(ds, ks, 5);
  EXPECT_EQ(std::vector<int32_t>(ks, ks + 5), (std::vector<int32_t>{1, 3, 3, 5, 9}));
  EXPECT_EQ(ds[0], 10);
  EXPECT_EQ(ds[4], 90);
}

TEST(LineWriter, WidthCaptureAndBlankLines) {
  State s = new_state();
  tka_type *l = s.get();
  FILE *f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  int64_t unit = reinterpret_cast<int64_t>(f);
  l->iplinlen = 10;
  char a[] = "ABCDEFGHIJKL";
  lprint_(l, &unit, a, 12);
  char blank[] = "     ";
  lprint_(l, &unit, blank, 5);
  l->iplinlen = 85;
  record_(l, 1);
  char e1[] = "ERR ", e2[] = "LINE";
  lprint_(l, &unit, e1, 4);
  lprint_(l, &unit, e2, 4);
  EXPECT_EQ(std::string(l->krecord, size_t(l->nrecordlen)), "ERR\r\nLINE\r\n");
  record_(l, 0);
  EXPECT_EQ(l->nrecord, 0);
  std::rewind(f);
  char buf[128] = {0};
  size_t got = std::fread(buf, 1, sizeof buf - 1, f);
  EXPECT_EQ(std::string(buf, got), "ABCDEFGHI\n \nERR\nLINE\n");
  std::fclose(f);
}

TEST(LineWriter, CaptureStopsAtItsCapacity) {
  State s = new_state();
  tka_type *l = s.get();
  FILE *f = std::tmpfile();
  int64_t unit = reinterpret_cast<int64_t>(f);
  record_(l, 1);
  std::string line(80, 'x');
  for (int k = 0; k < 100; ++k) lprint_(l, &unit, line.data(), int32_t(line.size()));
  EXPECT_LE(l->nrecordlen, l->nrecordmax - 1);
  record_(l, 0);
  std::fclose(f);
}

TEST(HostHooks, ScriptLinesAndPointerNames) {
  vxenvteska env{};
  char script[] = "GO\r\n\r\nQUIT\r\n";
  env.pcScript = script;
  env.pcScriptLoc = script;
  int64_t addr = reinterpret_cast<int64_t>(&env);
  char text[16];
  int32_t len = 16;
  getcallinput_(&addr, text, &len);
  EXPECT_EQ(std::string(text, size_t(len)), "GO");
  len = 16;
  getcallinput_(&addr, text, &len);
  EXPECT_EQ(std::string(text, size_t(len)), "QUIT");
  len = 16;
  getcallinput_(&addr, text, &len);
  EXPECT_EQ(len, 0);
  // A line longer than the capacity arrives in pieces.
  char longline[] = "ABCDEFG";
  env.pcScriptLoc = longline;
  len = 4;
  getcallinput_(&addr, text, &len);
  EXPECT_EQ(std::string(text, size_t(len)), "ABCD");
  len = 4;
  getcallinput_(&addr, text, &len);
  EXPECT_EQ(std::string(text, size_t(len)), "EFG");

  char names_text[] = "A\n\nB C\nABCDEFGH";
  double *ptrs[1] = {reinterpret_cast<double *>(names_text)};
  env.ppdUserPointers = ptrs;
  env.nUserPointers = 1;
  char names[8];
  std::memset(names, '#', sizeof names);
  int32_t px = 1, maxn = 2, width = 4, loaded = -1, avail = -1;
  EXPECT_EQ(getptrnames_(&addr, &px, &maxn, &width, names, &loaded, &avail), 0);
  EXPECT_EQ(std::string(names, 8), "A   BC  ");
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(avail, 3);
  px = 2;
  EXPECT_EQ(getptrnames_(&addr, &px, &maxn, &width, names, &loaded, &avail), 1);
  double vals[2] = {1.5, 2.5};
  double target[2] = {0, 0};
  double *tp[1] = {target};
  env.ppdUserPointers = tp;
  px = 1;
  int32_t nv = 2;
  EXPECT_EQ(putptrvals_(&addr, &px, &nv, vals), 0);
  EXPECT_EQ(target[1], 2.5);
  env.nUserPointers = 0;
  EXPECT_EQ(putptrvals_(&addr, &px, &nv, vals), 0);  // empty list: nothing done
}

int g_calls = 0;
int interrupting(vxenvteska *, int, void *) {
  ++g_calls;
  return 1;
}

TEST(HostHooks, ProgressCountsAndInterrupt) {
  vxenvteska env{};
  env.pCallbackFunction = interrupting;
  int64_t addr = reinterpret_cast<int64_t>(&env);
  int32_t idx = 5, val = 17;
  statupd_(&addr, &idx, &val);
  EXPECT_EQ(env.cbInfo.nCBNonlinearNonzeroes, 17);
  EXPECT_EQ(env.nInterrupt, 1);
  int32_t out = 0;
  userinterrupt_(&addr, &out);
  EXPECT_EQ(out, 1);
  idx = 0, val = 0;
  statupd_(&addr, &idx, &val);
  EXPECT_EQ(env.nInterrupt, 0);
  EXPECT_EQ(env.cbInfo.nCBNonlinearNonzeroes, 0);
  int32_t ns[16] = {0};
  double ds[16] = {0};
  ns[6] = 11;  // nStatus(7): nonzeros
  watsupgen_(&addr, ns, ds);
  EXPECT_EQ(env.cbInfo.nCBNonzeroes, 11);
  EXPECT_EQ(ns[5], 1);
  ns[3] = 99;
  ds[1] = 3.5;
  nwatsupc_(&addr, ns, ds);
  EXPECT_EQ(env.cbInfo.nCBIterationCount, 99);
  EXPECT_EQ(env.cbInfo.dCBObjective, 3.5);
  EXPECT_EQ(g_calls, 3);
}

class ModelText : public ::testing::Test {
 protected:
  State state = new_state();
  std::vector<int32_t> words = std::vector<int32_t>(20000, 0);
  tka_type *l = state.get();
  int32_t *h = words.data();
  void SetUp() override {
    l->mxmem = 20000;
    intmem_(h, l);
    l->nheapaddr = reinterpret_cast<int64_t>(h);
  }
  std::string line(int32_t k) {
    const int32_t *st = tka_block(h, l, l->ixilnp);
    const char *t = reinterpret_cast<const char *>(tka_block(h, l, l->ixmodl));
    return std::string(t + st[k - 1] - 1, size_t(st[k] - st[k - 1]));
  }
  void load(const std::string &text) {
    int32_t n = int32_t(text.size());
    loadmodel_(h, l, text.data(), &n);
  }
};

TEST_F(ModelText, LoadingComparesLinesAndEnds) {
  load("L1\r\nL\t2");
  ASSERT_EQ(l->ntxtln, 2);
  EXPECT_EQ(line(1), "L1");
  EXPECT_EQ(line(2), "L 2");
  int32_t handle = l->ixmodl;
  load("L1\r\nL 2\r\n");  // equal but for a final line end: unchanged
  EXPECT_EQ(l->ntxtln, 2);
  EXPECT_EQ(l->ixmodl, handle);
  load("L1\nL2");  // LF alone is no line end
  ASSERT_EQ(l->ntxtln, 1);
  EXPECT_EQ(line(1), "L1\nL2");
  load("A\r\n");
  ASSERT_EQ(l->ntxtln, 2);
  EXPECT_EQ(line(2), "");
  load("");
  EXPECT_EQ(l->ntxtln, 0);
}

TEST(TextFiles, SlotsAreReusedAndLimited) {
  State s = new_state();
  tka_type *l = s.get();
  std::vector<FILE *> files;
  auto open_one = [&](const char *name) {
    FILE *f = std::tmpfile();
    files.push_back(f);
    int64_t fp = reinterpret_cast<int64_t>(f);
    return addfiletolist_(l, name, &fp);
  };
  EXPECT_EQ(open_one("a"), 0);
  EXPECT_EQ(l->natfile, 1);
  EXPECT_EQ(open_one("a"), 0);
  EXPECT_EQ(l->natfile, 2);
  EXPECT_EQ(isfileopen_(l, "a"), 2);  // the most recent of the two
  int32_t one = 1;
  removefilefromlist_(l, &one);
  EXPECT_EQ(open_one("b"), 0);
  EXPECT_EQ(l->natfile, 1);
  for (int k = 3; k <= 256; ++k) ASSERT_EQ(open_one("x"), 0) << k;
  FILE *extra = std::tmpfile();
  int64_t fp = reinterpret_cast<int64_t>(extra);
  EXPECT_EQ(addfiletolist_(l, "y", &fp), 1);
  EXPECT_EQ(fp, 0);
  std::fclose(extra);
  int32_t two = 2;
  shutfi_(l, &two);  // closes those opened after slot 2
  EXPECT_EQ(l->natfileused, 2);
  EXPECT_EQ(l->natfile, 2);
  int32_t zero = 0;
  shutfi_(l, &zero);
  EXPECT_EQ(l->natfileused, 0);
}

TEST(Scanners, SignThenNumber) {
  State s = new_state();
  tka_type *l = s.get();
  std::memcpy(l->inline_, "  -5", 4);
  l->llgth = 4;
  l->locur = 1;
  double sgn = 0, v = 0;
  getsgn_(l, &sgn);
  EXPECT_EQ(sgn, -1);
  EXPECT_EQ(l->locur, 4);
  int32_t noluck = -1;
  getnum_(l, &noluck, &v);
  EXPECT_EQ(noluck, 0);
  EXPECT_EQ(v, 5);
  std::memcpy(l->inline_, "5   ", 4);
  l->locur = 1;
  getsgn_(l, &sgn);
  EXPECT_EQ(sgn, 0);
  EXPECT_EQ(l->locur, 1);
  std::memcpy(l->inline_, "1E400", 5);
  l->llgth = 5;
  getnum_(l, &noluck, &v);
  EXPECT_EQ(noluck, 2);
  EXPECT_EQ(v, 1e307);
  std::memcpy(l->inline_, "ABC  ", 5);
  l->locur = 1;
  getnum_(l, &noluck, &v);
  EXPECT_EQ(noluck, 1);
  EXPECT_EQ(l->locur, 1);
}

TEST(StaticTables, CommandsParametersAndNames) {
  EXPECT_EQ(gnncoms, 66);
  auto word = [](int32_t k) {
    int32_t len = 0;
    const char *w = tka_command_word(k, &len);
    return std::string(w, size_t(len));
  };
  EXPECT_EQ(word(1), "MODEL");
  EXPECT_EQ(word(gnncoms), "VERSION");
  // A word that is a prefix of another comes after it.
  for (int32_t a = 1; a <= gnncoms; ++a)
    for (int32_t b = a + 1; b <= gnncoms; ++b)
      EXPECT_NE(word(b).rfind(word(a), 0), 0u) << word(a) << " hides " << word(b);
  for (int32_t k = 1; k <= gnncoms; ++k) EXPECT_LE(gnkmdtyp[k], 9);
  EXPECT_STREQ(gckparams[1], "ILFTOL");
  EXPECT_STREQ(gckparams[140], "IPSTRT");
  EXPECT_EQ(gniptype[16], 0);
  EXPECT_EQ(gniptype[131], 0);
  EXPECT_EQ(gniptype[136], 0);
  EXPECT_EQ(gnmustregenoption[1], 32);
  EXPECT_EQ(gnmustregenoption[20], 127);
  EXPECT_STREQ(ksclrins[1], "NOOP");
  EXPECT_STREQ(ksclrins[TKA_NSCLRINS], "EP_SIGNPOWER");
  EXPECT_EQ(gnapidistids[1], -1);
  EXPECT_EQ(gnapidistids[2], 811);
  EXPECT_STREQ(gcmodelclass[0], "   . . .");
  EXPECT_EQ(gnconv[3], 2);
  EXPECT_EQ(gnconv[1], 1);
  EXPECT_EQ(gnconv[8], 8);
}

TEST(StateRecord, DefaultsAtCreation) {
  State s = new_state();
  tka_type *l = s.get();
  EXPECT_EQ(l->lout, 0);
  EXPECT_EQ(l->lterm, 0);
  EXPECT_EQ(l->nrecordmax, 4096);
  EXPECT_EQ(l->nfeasg, 12);
  EXPECT_EQ(l->nstages, -1);
  EXPECT_EQ(l->dobjval, -1e307);
  EXPECT_EQ(l->mxtake, 10);
  EXPECT_EQ(l->mxdive, 10);
  EXPECT_EQ(l->nuserfncptr, 0);
  EXPECT_EQ(l->nuserfnchnd, 0);
  EXPECT_EQ(l->ipmaxmem, 32);
  EXPECT_EQ(l->iplinlen, 85);
  EXPECT_EQ(l->ipbaseyr, 1900);
  EXPECT_EQ(l->ipval[22], 85);
  EXPECT_EQ(l->dpval[56], 0.75);
  int32_t status = -1;
  l->nfeasg = 2;  // basic optimal
  status_(l, &status);
  EXPECT_EQ(status, 3);
  l->nfeasg = 7;  // near optimal
  status_(l, &status);
  EXPECT_EQ(status, 3);
  l->nfeasg = 1;
  status_(l, &status);
  EXPECT_EQ(status, 0);
}

}  // namespace
