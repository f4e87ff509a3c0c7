// Stores of set members and values: legal names, derived-set refusals,
// section rules of the value stores, left-hand-side lists, transposition.
#include <gtest/gtest.h>

#include "data_model_fixture.h"
#include "engine/datasrc/load_store.h"
#include "engine/symtab/set_hash.h"

namespace {

using namespace tka_tab;

class LoadStore : public DataModel {
 protected:
  int32_t load(int32_t set, const std::vector<std::string> &names, int32_t first = 1) {
    int32_t hd = names_block(names), n = int32_t(names.size()) - (first - 1), e = -1;
    loadset_(h, l, &set, &hd, &first, &n, &e);
    rlsblk_(l, &hd);
    return e;
  }
  std::vector<int32_t> tuple(int32_t set, int32_t m) {
    int32_t d = getsetdim_(h, l, &set);
    const int32_t *list = iblk(h, l, iget(h, l, l->ihsmlist, set));
    return std::vector<int32_t>(list + (m - 1) * d, list + m * d);
  }
};

TEST_F(LoadStore, PrimitiveSetGetsLegalNamesInOrder) {
  int32_t before = l->npelm;
  ASSERT_EQ(load(C, {"a-b", "  new york", "c", "c"}), 0);
  EXPECT_EQ(members(C), 4) << "no duplicate test for primitive sets";
  EXPECT_EQ(iget(h, l, l->inxntr, C), before + 1);
  EXPECT_EQ(primname(before + 1), "A_B");
  EXPECT_EQ(primname(before + 2), "NEW_YORK");
  EXPECT_EQ(primname(before + 3), "C");
  EXPECT_EQ(primname(before + 4), "C");
  EXPECT_GT(iget(h, l, l->ihalloc, C), 0);
}

TEST_F(LoadStore, FirstNameOffsetIsHonoured) {
  ASSERT_EQ(load(C, {"skip", "x1", "x2"}, 2), 0);
  EXPECT_EQ(members(C), 2);
  EXPECT_EQ(primname(iget(h, l, l->inxntr, C)), "X1");
}

TEST_F(LoadStore, DerivedSetStoresTuplesOfParentPositions) {
  ASSERT_EQ(load(AB, {"a2", "b3", "A1", "B4"}), 0);
  EXPECT_EQ(members(AB), 2);
  EXPECT_EQ(tuple(AB, 1), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(tuple(AB, 2), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(iget(h, l, l->itsdns, AB), 0);
}

TEST_F(LoadStore, RefusalsOfLoadset) {
  struct Case {
    const char *what;
    int32_t set;
    std::vector<std::string> names;
    int32_t code;
  } cases[] = {
      {"set already has members", A, {"X"}, 2},
      {"count not a multiple of the dimension", AB, {"A1", "B1", "A2"}, 3},
      {"component not in its parent", AB, {"A1", "B1", "A2", "B9"}, 4},
      {"name of the wrong parent", AB, {"B1", "A1"}, 4},
      {"duplicate tuple", AB, {"A1", "B2", "a1", "b2"}, 6},
  };
  for (const Case &c : cases) {
    SetUp();
    EXPECT_EQ(load(c.set, c.names), c.code) << c.what;
  }
  SetUp();
  ASSERT_EQ(load(AB, {"A1", "B1", "A2", "b9"}), 4);
  EXPECT_EQ(std::string(l->kerrtxt, 3), "B9 ");
}

TEST_F(LoadStore, ZeroNamesGiveAnAllocatedEmptySet) {
  l->nvcvar = 5;
  ASSERT_EQ(load(C, {}), 0);
  EXPECT_EQ(members(C), 0);
  EXPECT_EQ(iget(h, l, l->inantr, C), NVARS - 5 + 1);
  EXPECT_EQ(iget(h, l, l->itsdns, C), 0);
  EXPECT_EQ(iget(h, l, l->ihalloc, C), 1);
}

TEST_F(LoadStore, LoadsetFailuresLeaveNoHeapBlocks) {
  int32_t e = -1, set = AB, first = 1, n = 3, hd = names_block({"A1", "B1", "A2"});
  int64_t used = used_words();
  loadset_(h, l, &set, &hd, &first, &n, &e);
  EXPECT_EQ(e, 3);
  EXPECT_EQ(used_words(), used);
  rlsblk_(l, &hd);
}

TEST_F(LoadStore, PutvalSectionRules) {
  struct Case {
    int32_t section, type_before, code, type_after;
    double value_after;
  } cases[] = {
      {TKA_SECT_INIT, gniudtyp, 0, gniudtyp, 5.0},  {TKA_SECT_INIT, gnicntyp, 0, gnicntyp, 5.0},
      {TKA_SECT_INIT, gnifxtyp, 0, gnifxtyp, -1.0}, {TKA_SECT_INIT, gnipmtyp, 0, gnipmtyp, -1.0},
      {TKA_SECT_DATA, gniudtyp, 0, gnipmtyp, 5.0},  {TKA_SECT_DATA, gnifxtyp, 0, gnipmtyp, 5.0},
      {TKA_SECT_DATA, gnipstyp, 1, gnipstyp, -1.0}, {TKA_SECT_DATA, gnipmtyp, 1, gnipmtyp, -1.0},
      {TKA_SECT_CALC, gnipmtyp, 0, gnipmtyp, 5.0},  {TKA_SECT_CALC, gnifrtyp, 0, gnipmtyp, 5.0},
      {7, gniudtyp, 0, gniudtyp, -1.0},
  };
  for (const Case &c : cases) {
    int32_t v = 9, sect = c.section, e = -1;
    double val = 5.0;
    iput(h, l, l->nvtype, v, c.type_before);
    iput(h, l, l->nail, v, 1);
    dput(h, l, l->x, v, -1.0);
    l->ierr[2] = 0;
    putval_(h, l, &v, &val, &sect, &e);
    EXPECT_EQ(e, c.code) << c.section << "/" << c.type_before;
    EXPECT_EQ(type(v), c.type_after) << c.section << "/" << c.type_before;
    EXPECT_EQ(xv(v), c.value_after) << c.section << "/" << c.type_before;
    EXPECT_EQ(l->ierr[2], c.code == 1 ? v : 0);
    if (c.type_after == gnipmtyp && c.type_before != gnipmtyp) EXPECT_EQ(iget(h, l, l->nail, v), 0);
  }
}

TEST_F(LoadStore, CalcValueOfStochasticModelMarksTheStage) {
  int32_t v = 4, sect = TKA_SECT_CALC, e = -1;
  double val = 2.5;
  putval_(h, l, &v, &val, &sect, &e);
  EXPECT_EQ(iget(h, l, l->nvspstageorrv, v), -7) << "deterministic model: stages untouched";
  l->nstages = 0;
  putval_(h, l, &v, &val, &sect, &e);
  EXPECT_EQ(iget(h, l, l->nvspstageorrv, v), gnmaxint);
  EXPECT_EQ(iget(h, l, l->nvrv2livedist, v), 0);
}

TEST_F(LoadStore, LoadattrWalksMembersAndStopsAtTheFirstRefusal) {
  int32_t a = COST, sect = TKA_SECT_DATA, e = -1;
  logical32 scalar = TKA_FALSE;
  double vals[] = {10, 20, 30};
  iput(h, l, l->nvtype, 5, gnipmtyp);  // COST of A2 came from data already
  loadattr_(h, l, &a, &scalar, vals, &sect, &e);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(l->ierr[2], 5);
  EXPECT_EQ(xv(3), 10);
  EXPECT_EQ(xv(5), -1);
  EXPECT_EQ(xv(7), -1);
  EXPECT_EQ(xv(2), -1) << "CAP untouched";
  int32_t z = Z;
  scalar = TKA_TRUE;
  loadattr_(h, l, &z, &scalar, vals + 2, &sect, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(xv(Z), 30);
}

TEST_F(LoadStore, Loadem2FillsObjectsInListOrder) {
  int32_t hndx = int_block({Z, CAP, COST}), hscl = int_block({gnnotyprsc, gnnotyprat, gnnotyprat});
  int32_t m = 0;
  ASSERT_EQ(resize(h, l, kDouble, &m, 7), 0);
  for (int i = 1; i <= 7; ++i) dput(h, l, m, i, i * 1.5);
  int32_t n = 3, sect = TKA_SECT_CALC, e = -1;
  l->nstages = 1;
  loadem2_(h, l, &m, &hndx, &hscl, &n, &sect, &e);
  EXPECT_EQ(e, 0);
  double want[] = {1.5, 3.0, 4.5, 6.0, 7.5, 9.0, 10.5};  // Z, then CAP, then COST
  int32_t vars[] = {1, 2, 4, 6, 3, 5, 7};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(xv(vars[i]), want[i]) << "variable " << vars[i];
    EXPECT_EQ(type(vars[i]), gnipmtyp);
    EXPECT_EQ(iget(h, l, l->nvspstageorrv, vars[i]), -7) << "list stores leave stages alone";
  }
  sect = TKA_SECT_DATA;
  loadem3_(h, l, &m, &hndx, &hscl, &n, &sect, &e);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(l->ierr[2], Z);
  for (int32_t *b : {&hndx, &hscl, &m}) rlsblk_(l, b);
}

TEST_F(LoadStore, ExpandArgListSplitsDerivedSetsOfRoleFive) {
  int32_t hndx = int_block({ABC, Z, AB, AB}), hscl = int_block({gnnotystnm, gnnotyprsc, gnnotystnm, gnnotystnm});
  int32_t hd = int_block({ABC, 0, AB, AB}), ht = int_block({5, 0, 5, 3});
  int32_t o1 = 0, o2 = 0, o3 = 0, o4 = 0, nc = 4, ne = -1, e = -1;
  expandarglist_(h, l, &nc, &ne, &hndx, &hscl, &hd, &ht, &o1, &o2, &o3, &o4, &e);
  ASSERT_EQ(e, 0);
  ASSERT_EQ(ne, 7);
  int32_t obj[] = {A, B, C, Z, A, B, AB}, set[] = {ABC, ABC, ABC, 0, AB, AB, AB};
  int32_t role[] = {5, 5, 5, 0, 5, 5, 3};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(iget(h, l, o1, i), obj[i - 1]) << i;
    EXPECT_EQ(iget(h, l, o2, i), i == 4 ? gnnotyprsc : gnnotystnm) << i;
    EXPECT_EQ(iget(h, l, o3, i), set[i - 1]) << i;
    EXPECT_EQ(iget(h, l, o4, i), role[i - 1]) << i;
  }
  for (int32_t *b : {&hndx, &hscl, &hd, &ht, &o1, &o2, &o3, &o4}) rlsblk_(l, b);
}

TEST_F(LoadStore, TxtposeTurnsRowsIntoColumns) {
  int32_t hd = names_block({"R1C1", "R1C2", "R1C3", "R2C1", "R2C2", "R2C3"}), r = 2, c = 3, e = -1;
  txtpose_(h, l, &hd, &r, &c, &e);
  ASSERT_EQ(e, 0);
  const char *want[] = {"R1C1", "R2C1", "R1C2", "R2C2", "R1C3", "R2C3"};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(name_at(hd, i), want[i - 1]);
  rlsblk_(l, &hd);
}

TEST_F(LoadStore, HeapExhaustionIsReportedAndLeavesInputsAlone) {
  std::vector<std::string> many(1600, "X");
  int32_t hd = names_block(many), r = 40, c = 40, e = -1, hog = 0;
  ASSERT_EQ(resize(h, l, kInt, &hog, int32_t(l->mfree) - 64), 0);
  int64_t used = used_words();
  txtpose_(h, l, &hd, &r, &c, &e);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(name_at(hd, 1600), "X");
  EXPECT_EQ(used_words(), used);
  rlsblk_(l, &hog);
  rlsblk_(l, &hd);
}

}  // namespace
