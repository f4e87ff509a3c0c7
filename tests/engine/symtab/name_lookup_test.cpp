// Name lookup, subscripts to variables and rows, printable names, set
// streaming, pointer output into blocks, the fixed-variable report, the
// duplicate-name check, transposition and the database connection.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/runtime/dbs.h"
#include "engine/runtime/listfix.h"
#include "engine/runtime/set_stream.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/set_hash.h"
#include "model_fixture.h"

namespace {

using namespace tka_tab;

class Lookup : public SmallModel {
 protected:
  void SetUp() override {
    SmallModel::SetUp();
    int32_t g = 256, e = 0;
    grwvr3_(h, l, &g, &e);
    ASSERT_EQ(e, 0);
    l->nvar = 256;
    l->nfc = 6;
    // AB members (A1,B1), (A2,B3), (A3,B4); FLOW at 251..253, CAP at 254..256.
    int32_t AB = 3;
    for (auto [a, b] : {std::pair{1, 1}, {2, 3}, {3, 4}}) {
      int32_t t[2] = {a, b};
      set_hash_add_member_(h, l, &AB, t, &e);
      ASSERT_EQ(e, 0);
    }
    iput(h, l, l->inantr, 3, 251);
    iput(h, l, l->inantr, 1, 254);
    l->nvcvar = 6;
    for (int32_t v = 251; v <= 256; ++v) dput(h, l, l->x, v, v + 0.5);
    // Rows: 1 named R over A (member A2), 2 unnamed.
    int32_t n = 10;
    grwrow_(h, l, &n, &e);
    l->numcon = 2;
    add_name(&l->krownm, &l->nrownm, &l->mxrwnm, "R", &l->ihshrname, &l->mxhshrname);
    iput(h, l, l->nrnmpt, 1, 1);
    iput(h, l, l->ifrmpt, 1, 1);
    iput(h, l, l->ifrmpt, 2, 3);
    iput(h, l, l->ifrmpt, 3, 3);
    ASSERT_EQ(resize(h, l, kInt, &l->iframe, 2), 0);
    iput(h, l, l->iframe, 1, 1);
    iput(h, l, l->iframe, 2, 2);
    ASSERT_EQ(resize(h, l, kInt, &l->nhrnamedim, 1), 0);
    iput(h, l, l->nhrnamedim, 1, 1);
  }
  std::pair<int32_t, int32_t> kind_of(const std::string &name) {
    std::string field = name + std::string(64, ' ');
    int32_t t = -1, x = -1;
    fndnmm_(h, l, field.c_str(), &t, &x);
    return {t, x};
  }
  int32_t var_index(int32_t attr, int32_t set, std::vector<double> subs, int32_t chk = 0, int32_t type = -1) {
    std::vector<int32_t> types(subs.size(), type);
    int32_t nsp = int32_t(subs.size()), i = 99;
    getvecvarindex_(h, l, &attr, &set, &chk, subs.data(), types.data(), &nsp, &i);
    return i;
  }
  std::string vname(int32_t v, int32_t cap = 64) {
    std::string out(size_t(cap), '#');
    int32_t len = cap;
    vdx2nh_(h, l, &v, out.data(), &len);
    return out.substr(0, size_t(len));
  }
  int32_t vx(const std::string &text) {
    int32_t len = int32_t(text.size()), v = -1;
    getvx3_(h, l, text.data(), &len, &v);
    return v;
  }
};

TEST_F(Lookup, KindsAreSearchedInOrder) {
  EXPECT_EQ(kind_of("A"), std::make_pair(1, 1));
  EXPECT_EQ(kind_of("AB"), std::make_pair(1, 3));
  EXPECT_EQ(kind_of("CAP"), std::make_pair(4, 1));
  EXPECT_EQ(kind_of("Z"), std::make_pair(5, 1));
  EXPECT_EQ(kind_of("R"), std::make_pair(2, 1));
  EXPECT_EQ(kind_of("NOPE"), std::make_pair(0, 0));
  std::string nul_ended = std::string("CAP") + '\0';
  int32_t t = 0, x = 0;
  fndnmm_(h, l, nul_ended.c_str(), &t, &x);
  EXPECT_EQ(t, 4);
  // An open loop index named CAP hides the attribute.
  ASSERT_EQ(resize(h, l, kName8, &l->knxstk, 2 * 8), 0);
  std::string idx = "I" + std::string(63, ' ') + "CAP" + std::string(61, ' ');
  std::memcpy(cblk(h, l, l->knxstk), idx.data(), 128);
  l->indxsp = 2;
  EXPECT_EQ(kind_of("CAP"), std::make_pair(3, 2));
  EXPECT_EQ(kind_of("I"), std::make_pair(3, 1));
}

TEST_F(Lookup, SubscriptsToVariablesAndMemberPositions) {
  EXPECT_EQ(var_index(1, 1, {2}), 255);
  EXPECT_EQ(var_index(1, 1, {2.4}), 255);
  EXPECT_EQ(var_index(1, 1, {0}), -1);
  EXPECT_EQ(var_index(1, 1, {4}), -1);
  EXPECT_EQ(var_index(1, 1, {2}, 1, 0), -2);
  EXPECT_EQ(var_index(1, 9, {2}), 0);
  EXPECT_EQ(var_index(1, 3, {2, 3}), 252);
  EXPECT_EQ(var_index(1, 3, {1, 2}), -1) << "not a member of the sparse set";
  EXPECT_EQ(var_index(0, 3, {3, 4}), 5) << "tuple position of member 3";
  EXPECT_EQ(var_index(0, 2, {3}), 6) << "member name position of B3";
  int32_t A = 1, AB = 3, zero = 0;
  EXPECT_EQ(numberofdindices_(h, l, &A), 1);
  EXPECT_EQ(numberofdindices_(h, l, &AB), 2);
  EXPECT_EQ(numberofdindices_(h, l, &zero), -1);
  // A dense derived set counts members in mixed radix.
  iput(h, l, l->itsdns, 3, -1);
  EXPECT_EQ(var_index(0, 3, {2, 3}), (((2 - 1) * 4 + 3) - 1) * 2 + 1);
  int32_t m = 7, d = 0, ords[48];
  getderivedsetelement_(h, l, &AB, &m, &d, ords);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(ords[0], 2);
  EXPECT_EQ(ords[1], 3);
}

TEST_F(Lookup, PrintableNamesOfVariablesAndRows) {
  EXPECT_EQ(vname(252), "FLOW( A2, B3)");
  EXPECT_EQ(vname(255), "CAP( A2)");
  EXPECT_EQ(vname(1), "Z");
  EXPECT_EQ(vname(252, 6), "FLOW( ");
  EXPECT_EQ(vname(263), "_C0007");
  std::string out(20, '#');
  int32_t r = 1, len = 20;
  rdx2nh_(h, l, &r, out.data(), &len);
  EXPECT_EQ(out.substr(0, size_t(len)), "R( A2)");
  EXPECT_EQ(out.substr(size_t(len)), std::string(20 - size_t(len), ' '));
  r = 2;
  len = 20;
  rdx2nh_(h, l, &r, out.data(), &len);
  EXPECT_EQ(out.substr(0, size_t(len)), "2");
  r = 0;
  len = 20;
  rdx2nh_(h, l, &r, out.data(), &len);
  EXPECT_EQ(len, 0);
  char gen[32];
  int32_t width = 3, num = 12345;
  wrtrcnam_(l, "_R", &width, &num, gen);
  EXPECT_STREQ(gen, "_R12345");
}

TEST_F(Lookup, VariableReferencesWrittenAsText) {
  EXPECT_EQ(vx("FLOW(A2,B3)"), 252);
  EXPECT_EQ(vx(" FLOW ( A2 , B3 ) "), 252);
  EXPECT_EQ(vx("CAP(A3)"), 256);
  EXPECT_EQ(vx("Z"), 1);
  for (const char *bad : {"flow(A2,B3)", "FLOW(A2,B3", "FLOW(A2,B3)X", "Z(", "FLOW(A2,B2)", "FLOW(B3,A2)",
                          "CAP()", "NOPE(A1)", "FLOW(A2;B3)"})
    EXPECT_EQ(vx(bad), 0) << bad;
}

TEST_F(Lookup, RowSearchUsesItsCursor) {
  int32_t name = 1, prim[1] = {1}, nsp = 1, ix = 0;
  double subs[1] = {2.0};
  getrx2_(h, l, &name, prim, subs, &nsp, &ix);
  EXPECT_EQ(ix, 1);
  getrx2_(h, l, &name, prim, subs, &nsp, &ix);
  EXPECT_EQ(ix, 1) << "found again after passing the other rows";
  subs[0] = 3.0;
  getrx2_(h, l, &name, prim, subs, &nsp, &ix);
  EXPECT_EQ(ix, 0);
}

TEST_F(Lookup, SetsStreamAsNamesWithEndMarks) {
  int32_t A = 1, AB = 3, bad = 7, hd = 0, len = 0, e = -1;
  streamset_(h, l, &A, ",", &hd, &len, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(std::string(cblk(h, l, hd), size_t(len)), std::string("A1,A2,A3,") + '\0');
  streamset_(h, l, &AB, ";", &hd, &len, &e);
  EXPECT_EQ(std::string(cblk(h, l, hd), size_t(len)), std::string("A1;B1;A2;B3;A3;B4;") + '\0');
  streamset_(h, l, &bad, ",", &hd, &len, &e);
  EXPECT_EQ(e, 2);
  int32_t zero = 0;
  EXPECT_EQ(stubs_(h, l, &zero), 0);
  EXPECT_EQ(stubs_(h, l, &A), 1);
  EXPECT_EQ(stubs_(h, l, &AB), 2);
}

TEST_F(Lookup, PointerOutputIntoSteppedPositions) {
  int32_t hd = 0, mx = 0, type = 0, start = 2, bump = 3, last = 0, e = -1;
  char name[33] = "CAP";
  ptrput2_(h, l, &hd, &mx, name, &type, &start, &bump, &last, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(last, 8);
  EXPECT_EQ(dget(h, l, hd, 2), 254.5);
  EXPECT_EQ(dget(h, l, hd, 5), 255.5);
  EXPECT_EQ(dget(h, l, hd, 8), 256.5);
  type = 1;
  l->ipdualco = 0;
  ptrput2_(h, l, &hd, &mx, name, &type, &start, &bump, &last, &e);
  EXPECT_EQ(e, 4) << "reduced costs need DUALCO";
  char nobody[33] = "NOPE";
  type = 0;
  ptrput2_(h, l, &hd, &mx, nobody, &type, &start, &bump, &last, &e);
  EXPECT_GE(e, 1);
}

TEST_F(Lookup, PointerOutputToTheHost) {
  double target[4] = {-1, -1, -1, -1};
  double *pointers[1] = {target};
  vxenvteska host{};
  host.ppdUserPointers = pointers;
  host.nUserPointers = 1;
  l->ndlldataaddr = reinterpret_cast<int64_t>(&host);
  int32_t ptr = 1, type = 0, e = -1;
  char name[33] = "CAP";
  ptrput_(h, l, &ptr, name, &type, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(target[0], 254.5);
  EXPECT_EQ(target[2], 256.5);
  EXPECT_EQ(target[3], -1.0);
  type = -2;
  l->nstatus[4] = 17;
  ptrput_(h, l, &ptr, name, &type, &e);
  EXPECT_EQ(target[0], 17.0);
  ptr = 2;
  type = 0;
  ptrput_(h, l, &ptr, name, &type, &e);
  EXPECT_EQ(e, 2) << "pointer index out of range";
  EXPECT_EQ(l->ierr[1], 2);
  host.nUserPointers = 0;
  ptrput_(h, l, &ptr, name, &type, &e);
  EXPECT_EQ(e, 0) << "no pointers registered: nothing is sent";
  char row[33] = "R";
  type = 10;
  l->ipdualco = 1;
  ptrput_(h, l, &ptr, row, &type, &e);
  EXPECT_EQ(e, 7) << "ranges need DUALCO 2";
  l->ndlldataaddr = 0;
}

TEST_F(Lookup, RowListsAndRanges) {
  int32_t rn = 1, hn = 0, hp = 0, hd = 0, hu = 0, hl = 0, nm = 0, mx = 0, e = -1;
  l->nfix = 0;
  iput(h, l, l->nrdnvr, 1, 1);
  l->nobj = 1;
  l->ipdualco = 2;
  getrownameinfo_(h, l, &rn, &hn, &hp, &hd, &hu, &hl, &nm, &mx, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(nm, 1);
  EXPECT_EQ(dget(h, l, hu, 1), 1e30) << "the objective row";
  EXPECT_EQ(iget(h, l, hn, 1), 1);
  l->nfix = 5;
  getrownameinfo_(h, l, &rn, &hn, &hp, &hd, &hu, &hl, &nm, &mx, &e);
  EXPECT_EQ(e, 4) << "a substituted row";
  EXPECT_EQ(dget(h, l, hu, 1), 0.0);
  rn = 2;
  getrownameinfo_(h, l, &rn, &hn, &hp, &hd, &hu, &hl, &nm, &mx, &e);
  EXPECT_EQ(e, 1);
}

TEST_F(Lookup, FixedVariableReport) {
  FILE *f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  l->lout = reinterpret_cast<int64_t>(f);
  l->nfix = 0;
  dolistfix_(h, l);
  EXPECT_EQ(std::ftell(f), 0) << "nothing at all without fixed variables";
  l->iplinlen = 80;
  l->ipprecis = 7;
  l->nfix = 1;
  ASSERT_EQ(resize(h, l, kInt, &l->nvord, 1), 0);
  ASSERT_EQ(resize(h, l, kInt, &l->nrord, 1), 0);
  iput(h, l, l->nvord, 1, 255);
  iput(h, l, l->nrord, 1, 1);
  dolistfix_(h, l);
  std::rewind(f);
  std::string all;
  char buf[256];
  while (std::fgets(buf, sizeof buf, f) != nullptr) all += buf;
  std::fclose(f);
  l->lout = l->lterm;
  EXPECT_NE(all.find(std::string(30, ' ') + "Fixed Variable Report"), std::string::npos) << all;
  EXPECT_NE(all.find("CAP( A2)"), std::string::npos);
  EXPECT_NE(all.find("R( A2)"), std::string::npos);
  EXPECT_NE(all.find("255.5"), std::string::npos);
}

TEST_F(Lookup, DuplicateNamesTranspositionAndDatabase) {
  chkdup_(h, l);
  EXPECT_EQ(l->ierr[1], 0);
  add_name(&l->kvname, &l->nsclr, &l->mxsclr, "B2", &l->ihshsclr, &l->mxhshsclr);
  chkdup_(h, l);
  EXPECT_EQ(l->ierr[1], 5);
  EXPECT_EQ(l->ierr[2], 0);

  int32_t blk = 0, r = 2, c = 3, e = -1;
  ASSERT_EQ(resize(h, l, kDouble, &blk, 6), 0);
  for (int k = 1; k <= 6; ++k) dput(h, l, blk, k, k);
  transpose_(h, l, &blk, &r, &c, &e);
  ASSERT_EQ(e, 0);
  double want[] = {1, 4, 2, 5, 3, 6};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(dget(h, l, blk, k), want[k - 1]);
  int32_t one = 1, ib = 0;
  ASSERT_EQ(resize(h, l, kInt, &ib, 3), 0);
  for (int k = 1; k <= 3; ++k) iput(h, l, ib, k, k);
  e = -1;
  transposei_(h, l, &ib, &one, &c, &e);
  EXPECT_EQ(e, -1) << "a 1 x n table is left alone";

  std::strcpy(l->kpwd, "hunter2");
  int32_t len = 8;
  initdbs_(h, l, "DSN=test", &len, &e);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(std::string(l->kerrtxt, 37), "Could not initialize database object.");
  EXPECT_EQ(l->idbslen, 0);
  tka_forget_db_login(l);
  EXPECT_EQ(l->kpwd[0], '\0');
  EXPECT_EQ(l->nkpwd, 0);
}

}  // namespace
