// The compiled words of model statements: rows and relations, operator
// priorities, calls and their argument counts, row names, and the errors
// the compiler reports.
#include <algorithm>
#include <cstring>

#include "engine/compiler/cmpexptka.h"
#include "engine/runtime/cinit.h"
#include "engine/runtime/null_set.h"
#include "engine/executor/set_alloc.h"
#include "teska.h"
#include "model_text_fixture.h"

namespace {

// Words of an expected instruction list.
struct W {
  std::vector<int32_t> w;
  W(std::initializer_list<int32_t> v) : w(v) {}
};
std::vector<int32_t> num(double v) {
  int32_t p[2];
  std::memcpy(p, &v, sizeof v);
  return {1, p[0], p[1]};
}
std::vector<int32_t> cat(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> out;
  for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

constexpr int32_t BEGROW = -1, LINEMARK = -16, ENDROW = 0, PUSHV = 2, NEG = 21, ADD = 31, SUB = 32, MUL = 33,
                  POW = 35, NOP = -15, ROWNAME = -7;

class Compile : public ModelText {
 protected:
  struct Result {
    int32_t nerr = 0, nbferr = 0, calls = 0, state = 0;
    std::vector<int32_t> words;
  };

  Result compile(const std::vector<std::string> &lines) {
    load(lines);
    int32_t e = 0;
    cinit_(h, l, &e);
    EXPECT_EQ(e, 0);
    l->modptr = 0;
    Result r;
    int32_t istate = 126, nisacalc = 0, nprocx = 0, nisasubm = 0, ibrowser = 0, nokinpar = 0;
    for (int guard = 0; guard < 1000 && istate != 15; ++guard) {
      ++r.calls;
      cmpexptka_(h, l, &istate, &r.nbferr, &nisacalc, &nprocx, &nisasubm, &ibrowser, &nokinpar, &r.nerr);
      if (r.nerr != 0) break;
    }
    r.state = istate;
    for (int32_t k = 1; k <= l->numins; ++k) r.words.push_back(tka_tab::iget(h, l, l->ixinst, k));
    return r;
  }
};

TEST_F(Compile, RowsCompileOperandsThenOperatorsAndCloseWithTheirType) {
  auto r = compile({"X + 2 * Y <= 10;", "MAX = 3 * X;", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(r.state, 15);
  EXPECT_EQ(r.calls, 3);
  auto want = cat({{BEGROW, LINEMARK, 1, PUSHV, 1}, num(2), {PUSHV, 2, MUL, ADD}, num(10), {SUB, ENDROW, 1},
                   {BEGROW, LINEMARK, 2}, num(3), {PUSHV, 1, MUL, ENDROW, 2}});
  EXPECT_EQ(r.words, want);
  EXPECT_EQ(l->nsclr, 2);
}

TEST_F(Compile, MinimiseAndEqualityRowTypes) {
  auto r = compile({"MIN = X; X = 1; X >= 0; END"});
  ASSERT_EQ(r.nerr, 0);
  auto want = cat({{BEGROW, LINEMARK, 1, PUSHV, 1, ENDROW, -2}, {BEGROW, PUSHV, 1}, num(1), {SUB, ENDROW, 0},
                   {BEGROW, PUSHV, 1}, num(0), {SUB, ENDROW, -1}});
  EXPECT_EQ(r.words, want);
}

TEST_F(Compile, UnaryMinusPriorityFollowsUnarym) {
  l->ipunarym = 0;
  auto low = compile({"MAX = -X^2; END"});
  ASSERT_EQ(low.nerr, 0);
  EXPECT_EQ(low.words, cat({{BEGROW, LINEMARK, 1, PUSHV, 1}, num(2), {POW, NEG, ENDROW, 2}}));
  l->ipunarym = 1;
  auto high = compile({"MAX = -X^2; END"});
  ASSERT_EQ(high.nerr, 0);
  EXPECT_EQ(high.words, cat({{BEGROW, LINEMARK, 1, PUSHV, 1, NEG}, num(2), {POW, ENDROW, 2}}));
}

TEST_F(Compile, EqualPrioritiesApplyLeftToRight) {
  auto r = compile({"MAX = A - B - C + A ^ B ^ C; END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(r.words, (std::vector<int32_t>{BEGROW, LINEMARK, 1, PUSHV, 1, PUSHV, 2, SUB, PUSHV, 3, SUB, PUSHV, 1,
                                           PUSHV, 2, POW, PUSHV, 3, POW, ADD, ENDROW, 2}));
}

TEST_F(Compile, CallsAppendOpcodeCountAndClosingMark) {
  auto r = compile({"MAX = @SMAX(X, Y, Z) + (X) + @LOG(Y); END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(r.words,
            (std::vector<int32_t>{BEGROW, LINEMARK, 1, PUSHV, 1, PUSHV, 2, PUSHV, 3, 75, 3, NOP, 69, PUSHV, 1,
                                  NOP, 44, ADD, PUSHV, 2, 55, NOP, 49, ADD, ENDROW, 2}));
}

TEST_F(Compile, NamedRowGetsRowNameAndASecondLineMark) {
  auto r = compile({"[CAP] X <= 4;", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(r.words, cat({{BEGROW, LINEMARK, 1, ROWNAME, 1, LINEMARK, 1, PUSHV, 1}, num(4), {SUB, ENDROW, 1}}));
  EXPECT_EQ(l->nrownm, 1);
  EXPECT_EQ(tka_tab::iget(h, l, l->nhrnamedim, 1), 0);
}

TEST_F(Compile, EmptyStatementAppendsNothing) {
  auto r = compile({"X <= 1;;", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(r.words, cat({{BEGROW, LINEMARK, 1, PUSHV, 1}, num(1), {SUB, ENDROW, 1}}));
}

TEST_F(Compile, ModelHeadTitleAndTable) {
  auto title = [&] { return std::string(tka_tab::cblk(h, l, l->ihtitle), size_t(l->ititlelen)); };
  ASSERT_EQ(compile({"MODEL PLAN:", "END"}).nerr, 0);
  EXPECT_EQ(title(), "PLAN");
  // A TITLE statement replaces the name of the MODEL head.
  auto r = compile({"MODEL PLAN:", "TITLE 'First';", "@SPDISTTABLE( T, X, 2);", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(title(), "First");
  // The table declaration: its arguments, the code and the count, as a declaration row.
  ASSERT_GE(r.words.size(), 4u);
  EXPECT_EQ(std::vector<int32_t>(r.words.end() - 4, r.words.end()), (std::vector<int32_t>{-60, 3, ENDROW, 3}));
}

TEST_F(Compile, OnlyEndCompilesToNothing) {
  auto r = compile({"END"});
  EXPECT_EQ(r.nerr, 0);
  EXPECT_EQ(r.state, 15);
  EXPECT_TRUE(r.words.empty());
}

TEST_F(Compile, ErrorsOfStatements) {
  struct Case {
    const char *text;
    int32_t nerr;
  } cases[] = {
      {"MAX = X + ;", 1},
      {"X + Y;", 5},
      {"X <= Y <= 3;", 12},
      {"MAX = @ABS(X;", 2},
      {"MAX = X + @DUAL(X);", 73},
      {"MAX = @POW(X);", 13},
      {"MAX = @POW(X, 2, 3);", 13},
      {"MAX = @SMAX();", 1},
      {"MAX = @ABS();", 13},
      {"MAX = ();", 13},
      {"MAX = X); ", 197},
      {"X <= 1; [X] Y <= 2;", 27},
      {"[R] X <= 1; Y <= R;", 18},
      {"MAX = @USER( 1);", 115},
      {"MAX = X; MIN = @SIN(1; END", 2},
  };
  for (const Case &c : cases) {
    auto r = compile({c.text, "END"});
    EXPECT_EQ(r.nerr, c.nerr) << c.text;
  }
}

TEST_F(Compile, SyntaxErrorPointsAtTheUnexpectedToken) {
  auto r = compile({"MAX = X + ;"});
  ASSERT_EQ(r.nerr, 1);
  EXPECT_EQ(l->kbuf[r.nbferr - 1], ';');
}

TEST_F(Compile, ListGrowsByDoublingBeforeEachToken) {
  std::string row = "MAX = X";
  for (int k = 0; k < 400; ++k) row += " + X";
  row += ";";
  auto r = compile({row, "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(l->maxins, 2000);
  EXPECT_EQ(int32_t(r.words.size()), 3 + 2 + 400 * 3 + 2);
}

}  // namespace

namespace {

constexpr int32_t PUSHZ = 5, SETUP = 6, GETNEXT = 7, GOTO = 8, IFGOTO = 9, POPSET = 10, PUSHS = 3, PUSHX = 4,
                  BEGSUBSCR = -59, ENDSUBSCR = -58, BEGFOR = -3, ENDFOR = -2, BEGCND = -5, ENDCND = -4,
                  CMPEQ = 36;

class CompileSets : public Compile {
 protected:
  // The displacement stored at position `at` (1-based) lands on `target`.
  static void lands(const std::vector<int32_t> &w, int32_t at, int32_t target) {
    ASSERT_GE(int32_t(w.size()), at);
    EXPECT_EQ(at + w[size_t(at - 1)], target) << "jump operand at " << at;
  }
};

TEST_F(CompileSets, SumLoopHeadBodyAndPatchedJumps) {
  auto r = compile({"SETS: S /A B/: C; ENDSETS", "MAX = @SUM(S(I): C(I));", "END"});
  ASSERT_EQ(r.nerr, 0);
  std::vector<int32_t> want = {BEGROW, LINEMARK, 2, PUSHZ, 1, SETUP, 1, GETNEXT, 13, LINEMARK, 2, BEGSUBSCR,
                               PUSHX, 1, ENDSUBSCR, PUSHS, 1, 1, ADD, GOTO, -13, POPSET, NOP, 44, ENDROW, 2};
  EXPECT_EQ(r.words, want);
  lands(r.words, 9, 22);   // GETNEXT ends on POPSET
  lands(r.words, 21, 8);   // the loop goes back to GETNEXT
  EXPECT_EQ(l->nsets, 1);
  EXPECT_EQ(l->nattrs, 1);
  EXPECT_EQ(l->indxsp, 0);
}

TEST_F(CompileSets, ForLoopRowsAndImplicitIndices) {
  auto r = compile({"SETS: S /A B/: C; ENDSETS", "@FOR(S: C <= 3);", "END"});
  ASSERT_EQ(r.nerr, 0);
  auto want = cat({{BEGFOR, LINEMARK, 2, SETUP, 1, GETNEXT, 0, LINEMARK, 2, BEGROW, BEGSUBSCR, PUSHX, 1, ENDSUBSCR, PUSHS, 1,
                    1},
                   num(3),
                   {SUB, ENDROW, 1, GOTO, 0, POPSET, ENDFOR}});
  ASSERT_EQ(r.words.size(), want.size()) << ::testing::PrintToString(r.words);
  want[6] = r.words[6];
  want[want.size() - 3] = r.words[want.size() - 3];
  EXPECT_EQ(r.words, want);
  lands(r.words, 7, int32_t(want.size()) - 1);  // GETNEXT ends on POPSET
  lands(r.words, int32_t(want.size()) - 2, 6);  // GOTO back to GETNEXT
}

TEST_F(CompileSets, RepeatedIndexIsTestedAtTheColon) {
  auto r = compile({"SETS: S /A B/; ENDSETS", "MAX = @SUM(S(I): @SUM(S(I): X));", "END"});
  ASSERT_EQ(r.nerr, 0);
  // The inner loop: BEGCND, PUSHX outer, PUSHX inner, CMPEQ, ENDCND, IFGOTO back to its GETNEXT.
  std::vector<int32_t> inner = {BEGCND, PUSHX, 1, PUSHX, 2, CMPEQ, ENDCND, IFGOTO};
  auto it = std::search(r.words.begin(), r.words.end(), inner.begin(), inner.end());
  ASSERT_NE(it, r.words.end());
  int32_t ifgoto_operand = int32_t(it - r.words.begin()) + int32_t(inner.size()) + 1;
  // The inner GETNEXT is the second one.
  int32_t seen = 0, getnext = 0;
  for (size_t k = 0; k < r.words.size(); ++k)
    if (r.words[k] == GETNEXT && k > 0 && r.words[k - 2] == SETUP && ++seen == 2) getnext = int32_t(k) + 1;
  lands(r.words, ifgoto_operand, getnext);
}

TEST_F(CompileSets, LoopopLoopsOverTheFreePositionOnly) {
  const std::vector<std::string> text = {"SETS: S /A B/; T(S,S); ENDSETS", "@FOR(S(I): @SUM(T(I,J): X) <= 1);", "END"};
  l->iploopop = 1;
  auto r = compile(text);
  ASSERT_EQ(r.nerr, 0);
  std::vector<int32_t> test = {BEGCND, -63, PUSHX, 1, PUSHX, 2, -62, 79, 2, ENDCND, IFGOTO};
  auto it = std::search(r.words.begin(), r.words.end(), test.begin(), test.end());
  ASSERT_NE(it, r.words.end()) << ::testing::PrintToString(r.words);
  // The inner loop runs over S, and the membership test jumps back to its GETNEXT.
  int32_t at = int32_t(it - r.words.begin()) + int32_t(test.size()) + 1;
  int32_t getnext = 0;
  for (int32_t k = 1; k < at; ++k)
    if (r.words[size_t(k - 1)] == SETUP && r.words[size_t(k)] == 1 && r.words[size_t(k + 1)] == GETNEXT)
      getnext = k + 2;
  ASSERT_GT(getnext, 10);
  lands(r.words, at, getnext);
  EXPECT_EQ(l->nloopsopt, 1);

  l->iploopop = 0;
  auto plain = compile(text);
  ASSERT_EQ(plain.nerr, 0);
  std::vector<int32_t> head = {SETUP, 2, GETNEXT};
  EXPECT_NE(std::search(plain.words.begin(), plain.words.end(), head.begin(), head.end()), plain.words.end());
  std::vector<int32_t> eq = {BEGCND, PUSHX, 1, PUSHX, 2, CMPEQ, ENDCND, IFGOTO};
  EXPECT_NE(std::search(plain.words.begin(), plain.words.end(), eq.begin(), eq.end()), plain.words.end());
}

TEST_F(CompileSets, ConditionJumpsBackToGetnext) {
  auto r = compile({"SETS: S /A B/: C; ENDSETS", "MAX = @SUM(S(I) | C(I) #GT# 0: C(I));", "END"});
  ASSERT_EQ(r.nerr, 0);
  auto b = std::find(r.words.begin(), r.words.end(), BEGCND);
  ASSERT_NE(b, r.words.end());
  auto e = std::find(b, r.words.end(), ENDCND);
  ASSERT_NE(e, r.words.end());
  EXPECT_EQ(*(e + 1), IFGOTO);
  lands(r.words, int32_t(e - r.words.begin()) + 3, 8);
}

TEST_F(CompileSets, SetDeclarations) {
  auto r = compile({"SETS:", "S /1..5/: C, D;", "T /X Y/;", "ST(S, T): E;", "PAIRS(T, T) /X,Y Y,X/;", "ENDSETS",
                    "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_TRUE(r.words.empty());
  EXPECT_EQ(l->nsets, 4);
  EXPECT_EQ(l->nattrs, 3);
  EXPECT_EQ(tka_tab::iget(h, l, l->ihsmnmems, 1), 5);
  EXPECT_EQ(tka_tab::iget(h, l, l->ihsmnmems, 2), 2);
  EXPECT_EQ(tka_tab::iget(h, l, l->ihsmnmems, 4), 2);
  EXPECT_EQ(tka_tab::iget(h, l, l->idownr, 3), 3);
  EXPECT_EQ(tka_tab::iget(h, l, l->lxstub, 4) - tka_tab::iget(h, l, l->lxstub, 3), 2);
  EXPECT_EQ(tka_tab::iget(h, l, l->itsdns, 3), -1);
  EXPECT_EQ(tka_tab::iget(h, l, l->itsdns, 4), 0);
}

TEST_F(CompileSets, ConditionCodeMovesToTheSetsBlock) {
  auto r = compile({"SETS: S /A B/; T(S,S) | &1 #NE# &2: C; U(S) | @IN(S, &1); ENDSETS", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_TRUE(r.words.empty());
  auto ptr = [&](int32_t s) { return tka_tab::iget(h, l, l->ihsetcndnptr, s); };
  EXPECT_EQ(ptr(1), 1);
  EXPECT_EQ(ptr(2), 1);
  std::vector<int32_t> t, u;
  for (int32_t k = ptr(2); k < ptr(3); ++k) t.push_back(tka_tab::iget(h, l, l->ihsetcndinst, k));
  for (int32_t k = ptr(3); k < ptr(4); ++k) u.push_back(tka_tab::iget(h, l, l->ihsetcndinst, k));
  EXPECT_EQ(t, (std::vector<int32_t>{12, 1, 12, 2, 37}));
  EXPECT_EQ(u, (std::vector<int32_t>{-63, 12, 1, -62, 79, 1}));
}

TEST_F(CompileSets, ErrorsOfSetsAndLoops) {
  struct Case {
    std::vector<std::string> text;
    int32_t nerr;
  } cases[] = {
      {{"SETS: S /A B/; ENDSETS", "MAX = @SUM(S(I,J): X);"}, 16},
      {{"SETS: S /A B/; T(S,S); ENDSETS", "MAX = @SUM(T(I): X);"}, 16},
      {{"SETS: S /A B/: C; ENDSETS", "MAX = C;"}, 11},
      {{"SETS: S /A B/; ENDSETS", "MAX = Y + @SUM(S(Y): Y);"}, 151},
      {{"SETS: S(S); ENDSETS"}, 10},
      {{"SETS: S(T); ENDSETS"}, 14},
      {{"SETS: S /A B/; ENDSETS", "[S] X <= 1;"}, 27},
      {{"SETS: S /A B/; S /C/; ENDSETS"}, 27},
      {{"SETS: S /A B/; T(S,S) /A,B B/; ENDSETS"}, 30},
      {{"SETS: S /A B/; T(S,S) /A,C/; ENDSETS"}, 29},
      {{"SETS: S /A B/; ENDSETS", "MAX = @SUM(Q(I): X);"}, 14},
      {{"SETS: S /A B/; ENDSETS", "MAX = @SUM(S(I): @FOR(S(J): X <= 1));"}, 40},
      {{"SETS: S /A B/; ENDSETS", "MAX = @SUM(S(I) | X #GT# 1 X);"}, 1},
      {{"SETS: S /A B/; T(S,S) | &3 #GT# 1; ENDSETS"}, 1},
      {{"SETS: S /A B/; T(S,S) | &0 #GT# 1; ENDSETS"}, 1},
      {{"SETS: S /A B/; T(S,S) | &1.5 #GT# 1; ENDSETS"}, 1},
      {{"SETS: S /A B/; T(S,S) | &1 <= 1; ENDSETS"}, 1},
      {{"MAX = &1;"}, 1},
      {{"SETS: S /A B/; T(S,S) | @IN(3, &1); ENDSETS"}, 42},
  };
  for (const Case &c : cases) {
    std::vector<std::string> lines = c.text;
    lines.push_back("END");
    auto r = compile(lines);
    EXPECT_EQ(r.nerr, c.nerr) << c.text.back();
  }
}

}  // namespace

namespace {

class CompileData : public Compile {
 protected:
  // Value and type of attribute a (1-based over all attributes) at member m of its set.
  int32_t var(int32_t a, int32_t m) {
    int32_t s = tka_tab::iget(h, l, l->idownr, a);
    int32_t first = tka_tab::iget(h, l, l->lastub, s), nattr = tka_tab::iget(h, l, l->lastub, s + 1) - first;
    return tka_tab::iget(h, l, l->inantr, s) + (m - 1) * nattr + (a - first);
  }
  double value(int32_t a, int32_t m) { return tka_tab::dget(h, l, l->x, var(a, m)); }
  int32_t type(int32_t a, int32_t m) { return tka_tab::iget(h, l, l->nvtype, var(a, m)); }
  std::string member(int32_t s, int32_t m) {
    int32_t at = tka_tab::iget(h, l, l->inxntr, s) + m - 1;
    std::string n(tka_tab::cblk(h, l, l->kpname) + int64_t(at - 1) * 64, 64);
    return n.substr(0, n.find(' '));
  }
};

TEST_F(CompileData, ValuesGoToTheAttributesRowByRow) {
  auto r = compile({"SETS: S /A B/: C, D; ENDSETS", "DATA: C, D = 1,,3, - - -4; ENDDATA", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(value(1, 1), 1.0);
  EXPECT_EQ(type(2, 1), 0);  // the empty place leaves D(A) alone
  EXPECT_EQ(value(1, 2), 3.0);
  EXPECT_EQ(value(2, 2), -4.0);
  EXPECT_EQ(type(1, 1), 6);
  EXPECT_TRUE(r.words.empty());
}

TEST_F(CompileData, OneRowIsRepeatedForEveryMember) {
  auto r = compile({"SETS: S /A B C/: C, D; ENDSETS", "DATA: C, D = 7 ?; ENDDATA", "END"});
  ASSERT_EQ(r.nerr, 0);
  for (int32_t m = 1; m <= 3; ++m) {
    EXPECT_EQ(value(1, m), 7.0);
    EXPECT_EQ(type(1, m), 6);
    EXPECT_EQ(type(2, m), 5);
  }
  EXPECT_EQ(l->nrtdat, 3);
}

TEST_F(CompileData, StatementDefinesTheMembersOfItsSet) {
  auto r = compile({"SETS: S: C; T /X Y/; P(T, T); ENDSETS", "DATA: S, C = A 1 B 2; P = X Y Y X; ENDDATA", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(tka_tab::iget(h, l, l->ihsmnmems, 1), 2);
  EXPECT_EQ(member(1, 1), "A");
  EXPECT_EQ(member(1, 2), "B");
  EXPECT_EQ(value(1, 1), 1.0);
  EXPECT_EQ(value(1, 2), 2.0);
  EXPECT_EQ(tka_tab::iget(h, l, l->ihsmnmems, 3), 2);
}

TEST_F(CompileData, AttributeOfAnEmptySetGivesItDefaultMembers) {
  auto r = compile({"SETS: S: C; ENDSETS", "DATA: C = 5 6 7; ENDDATA", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(tka_tab::iget(h, l, l->ihsmnmems, 1), 3);
  EXPECT_EQ(member(1, 3), "3");
  EXPECT_EQ(value(1, 3), 7.0);
}

TEST_F(CompileData, NumbersInASetColumnAreMemberNames) {
  auto r = compile({"SETS: S; ENDSETS", "DATA: S = 3 1 2; ENDDATA", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(member(1, 1), "3");
  EXPECT_EQ(tka_tab::iget(h, l, l->ihsmnmems, 1), 3);
}

TEST_F(CompileData, InitLeavesDataAlone) {
  auto r = compile({"DATA: X = 1; ENDDATA", "INIT: X, Y = 5 6; ENDINIT", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(tka_tab::dget(h, l, l->x, 1), 1.0);
  EXPECT_EQ(tka_tab::dget(h, l, l->x, 2), 6.0);
  EXPECT_EQ(tka_tab::iget(h, l, l->nvtype, 2), 0);
}

TEST_F(CompileData, DataFrameRowsNameTheFirstParentsMembers) {
  auto r = compile({"SETS: P; Q /X Y Z/; T(P, Q): C; ENDSETS", "DATA: P, C = R1 1 2 3", "R2 4 5 6; ENDDATA", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(tka_tab::iget(h, l, l->ihsmnmems, 1), 2);
  EXPECT_EQ(member(1, 2), "R2");
  EXPECT_EQ(tka_tab::iget(h, l, l->ihsmnmems, 3), 6);
  for (int32_t m = 1; m <= 6; ++m) EXPECT_EQ(value(1, m), double(m));
  EXPECT_EQ(compile({"SETS: P; Q /X Y/; T(Q, P): C; ENDSETS", "DATA: P, C = R1 1 2; ENDDATA", "END"}).nerr, 364);
  EXPECT_EQ(compile({"SETS: P; Q /X Y/; T(P, Q): C; ENDSETS", "DATA: P, C = R1 1 R2; ENDDATA", "END"}).nerr, 1);
}

TEST_F(CompileData, QrandFillsOneAttributeOfADenseSet) {
  auto r = compile({"SETS: S /1..3/; T(S, S): C; ENDSETS", "DATA: C = @QRAND(7); ENDDATA", "END"});
  ASSERT_EQ(r.nerr, 0);
  // Three points in three dimensions, one per stratum of each coordinate.
  for (int32_t dim = 0; dim < 3; ++dim) {
    std::vector<int> strata;
    for (int32_t k = 0; k < 3; ++k) {
      double v = value(1, 3 * k + dim + 1);
      ASSERT_GT(v, 0.0);
      ASSERT_LT(v, 1.0);
      strata.push_back(int(v * 3));
      EXPECT_EQ(type(1, 3 * k + dim + 1), 6);
    }
    std::sort(strata.begin(), strata.end());
    EXPECT_EQ(strata, (std::vector<int>{0, 1, 2}));
  }
}

TEST_F(CompileData, Errors) {
  struct Case {
    std::vector<std::string> text;
    int32_t nerr;
  } cases[] = {
      {{"DATA: X = 1; X = 2; ENDDATA"}, 204},
      {{"SETS: S /A B/: C; ENDSETS", "DATA: C = 1 2 3; ENDDATA"}, 19},
      {{"SETS: S /A B/: C; ENDSETS", "DATA: C = 1 2 3 4 5 6; ENDDATA"}, 19},
      {{"SETS: S /A B/: C; ENDSETS", "DATA: C, X = 1 2; ENDDATA"}, 6},
      {{"SETS: S: C; ENDSETS", "INIT: S = A; ENDINIT"}, 143},
      {{"SETS: S: C; ENDSETS", "DATA: S = ?; ENDDATA"}, 159},
      {{"SETS: S: C; ENDSETS", "DATA: S = -1; ENDDATA"}, 148},
      {{"SETS: S: C; ENDSETS", "DATA: S = A - 2.5; ENDDATA"}, 148},
      {{"SETS: S /A B/; T(S,S); ENDSETS", "DATA: T = A C; ENDDATA"}, 29},
      {{"SETS: S /A B/; ENDSETS", "DATA: S = C; ENDDATA"}, 144},
      {{"SETS: S: C; ENDSETS", "DATA: S, C = A 1 B; ENDDATA"}, 146},
      {{"[R] X <= 1;", "DATA: R = 1; ENDDATA"}, 18},
      {{"DATA: X = A; ENDDATA"}, 1},
      {{"DATA: X = 1;", "DATA: Y = 1; ENDDATA"}, 1},
      {{"SETS: S /1..4/: C, D; ENDSETS", "DATA: C, D = @QRAND(7); ENDDATA"}, 177},
      {{"SETS: S: C; ENDSETS", "DATA: S, C = @QRAND(7); ENDDATA"}, 176},
      {{"SETS: S /1..4/; T(S,S) /1,2/: C; ENDSETS", "DATA: C = @QRAND(7); ENDDATA"}, 178},
      {{"SETS: S /1..4/: C; ENDSETS", "DATA: C = @QRAND(Z); ENDDATA"}, 179},
  };
  for (const Case &c : cases) {
    std::vector<std::string> lines = c.text;
    lines.push_back("END");
    auto r = compile(lines);
    EXPECT_EQ(r.nerr, c.nerr) << c.text.back();
  }
}

}  // namespace

namespace {

constexpr int32_t CALC_BEGROW = -1, CALC_LINEMARK = -16, CALC_PUSHV = 2, CALC_SUB = 32, CALC_ENDROW = 0;

class CompileCalc : public ModelText {
 protected:
  struct Result {
    int32_t nerr = 0, calls = 0, state = 0;
    std::vector<int32_t> calc;   // nisacalc after each call
    std::vector<int32_t> procs;  // nprocx after each call
    std::vector<int32_t> words;
  };
  int32_t ibrowser = 0, nisasubm = 0;

  Result compile(const std::vector<std::string> &lines) {
    load(lines);
    int32_t e = 0;
    cinit_(h, l, &e);
    EXPECT_EQ(e, 0);
    l->modptr = 0;
    Result r;
    int32_t istate = 126, nbferr = 0, nisacalc = 0, nprocx = 0, nokinpar = 0;
    nisasubm = 0;
    for (int guard = 0; guard < 1000 && istate != 15; ++guard) {
      ++r.calls;
      int32_t before = l->numins;
      cmpexptka_(h, l, &istate, &nbferr, &nisacalc, &nprocx, &nisasubm, &ibrowser, &nokinpar, &r.nerr);
      r.calc.push_back(nisacalc);
      r.procs.push_back(nprocx);
      // Expressions are counted as the compile driver counts them.
      if (r.nerr == 0 && l->numins > before && nisacalc == 0) ++l->numexp;
      if (r.nerr != 0) break;
    }
    r.state = istate;
    for (int32_t k = 1; k <= l->numins; ++k) r.words.push_back(tka_tab::iget(h, l, l->ixinst, k));
    return r;
  }
};

TEST_F(CompileCalc, SectionIsOneCallThatReportsItself) {
  auto r = compile({"MAX = X;", "CALC:", "X = 2;", "ENDCALC", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(r.calc, (std::vector<int32_t>{0, 1, 0}));
  // The section's assignment is closed as an equality row; CALC: appends
  // nothing and ENDCALC only a line mark and a row mark.
  auto want = cat({{CALC_BEGROW, CALC_LINEMARK, 1, CALC_PUSHV, 1, CALC_ENDROW, 2},
                   {CALC_LINEMARK, 3, CALC_BEGROW, CALC_PUSHV, 1},
                   num(2),
                   {CALC_SUB, CALC_ENDROW, 0, CALC_LINEMARK, 4, CALC_BEGROW}});
  EXPECT_EQ(r.words, want);
}

TEST_F(CompileCalc, SolveWithAnEmptyListIsOpcodeAndZeroCount) {
  for (auto [stmt, code] : std::vector<std::pair<const char *, int32_t>>{
           {"@SOLVE();", 17}, {"@GEN();", 153}, {"@DEBUG();", 150}, {"@PIC();", 151},
           {"@GENDUAL();", 164}, {"@GENXDET();", 163}, {"@STATS();", 168}}) {
    auto r = compile({"CALC:", stmt, "ENDCALC", "END"});
    ASSERT_EQ(r.nerr, 0) << stmt;
    std::vector<int32_t> pair = {code, 0};
    EXPECT_NE(std::search(r.words.begin(), r.words.end(), pair.begin(), pair.end()), r.words.end()) << stmt;
  }
}

TEST_F(CompileCalc, Errors) {
  struct Case {
    std::vector<std::string> text;
    int32_t nerr;
  } cases[] = {
      {{"CALC:", "CALC:"}, 342},
      {{"X = 1;", "CALC:", "MAX = 1;", "ENDCALC"}, 215},
      {{"CALC:", "MAX = 1;", "ENDCALC"}, 215},
      {{"CALC:", "@SOLVE(A);", "ENDCALC"}, 240},
      // Command statements are not model-section functions.
      {{"@SOLVE();"}, 73},
      {{"ENDCALC"}, 73},
      {{"CALC TAG:", "ENDCALC"}, 1},
      {{"CALC:", "X = 1;", "CALC:"}, 342},
  };
  for (const Case &c : cases) {
    auto lines = c.text;
    lines.push_back("END");
    auto r = compile(lines);
    EXPECT_EQ(r.nerr, c.nerr) << c.text[0] << " / " << c.text[1 % c.text.size()];
  }
}

TEST_F(CompileCalc, NamedSectionNeedsOutlineModeAndAColon) {
  ibrowser = 1;
  auto r = compile({"CALC TAG:", "X = 1;", "ENDCALC", "END"});
  EXPECT_EQ(r.nerr, 0);
  EXPECT_EQ(r.calc, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(compile({"CALC TAG", "X = 1;", "ENDCALC", "END"}).nerr, 1);
}

}  // namespace

namespace {

class CompileStructure : public CompileCalc {};

TEST_F(CompileStructure, SubmodelRecordsItsFirstAndLastExpression) {
  auto r = compile({"MAX = X;", "SUBMODEL A:", "X <= 4;", "X >= 1;", "ENDSUBMODEL", "SUBMODEL B:", "ENDSUBMODEL",
                    "END"});
  ASSERT_EQ(r.nerr, 0);
  ASSERT_EQ(l->nsubmods, 2);
  auto data = [&](int32_t k) { return tka_tab::iget(h, l, l->ihsubmoddata, k); };
  EXPECT_EQ(data(1), 2);
  EXPECT_EQ(data(2), 3);
  // An empty submodel: its first entry lies one above its last.
  EXPECT_EQ(data(3), 4);
  EXPECT_EQ(data(4), 3);
  EXPECT_EQ(nisasubm, 0);
}

TEST_F(CompileStructure, SolveListsTheSubmodelsInWrittenOrder) {
  auto r = compile({"SUBMODEL A:", "X <= 4;", "ENDSUBMODEL", "SUBMODEL B:", "Y <= 4;", "ENDSUBMODEL", "CALC:",
                    "@SOLVE(B, A);", "@GEN(A);", "ENDCALC", "END"});
  ASSERT_EQ(r.nerr, 0);
  for (std::vector<int32_t> cmd : {std::vector<int32_t>{17, 2, 2, 1}, std::vector<int32_t>{153, 1, 1}})
    EXPECT_NE(std::search(r.words.begin(), r.words.end(), cmd.begin(), cmd.end()), r.words.end()) << cmd[0];
}

TEST_F(CompileStructure, ProceduresCountTheirOwnArguments) {
  auto r = compile({"PROCEDURE P(X, Y):", "Z = 1;", "ENDPROCEDURE", "PROCEDURE Q:", "Z = 2;", "ENDPROCEDURE",
                    "END"});
  ASSERT_EQ(r.nerr, 0);
  ASSERT_EQ(l->nprocs, 2);
  EXPECT_EQ(tka_tab::iget(h, l, l->ihprocnargs, 1), 2);
  EXPECT_EQ(tka_tab::iget(h, l, l->ihprocnargs, 2), 0);
  EXPECT_EQ(r.procs, (std::vector<int32_t>{1, 2, 2}));
  EXPECT_EQ(r.calc, (std::vector<int32_t>{1, 1, 0}));
  // Each procedure ends with ENDPROC; the argument names are gone.
  EXPECT_EQ(std::count(r.words.begin(), r.words.end(), 322), 2);
  EXPECT_EQ(l->nprocargnames, 0);
}

TEST_F(CompileStructure, Errors) {
  struct Case {
    std::vector<std::string> text;
    int32_t nerr;
  } cases[] = {
      {{"SETS: S /A/; ENDSETS", "PROCEDURE S:", "ENDPROCEDURE"}, 238},
      {{"SETS: S /A/; ENDSETS", "SUBMODEL S:", "ENDSUBMODEL"}, 238},
      {{"SUBMODEL A:", "ENDSUBMODEL", "SUBMODEL A:", "ENDSUBMODEL"}, 238},
      {{"X = 1;", "CALC:", "X = 2;", "SUBMODEL A:"}, 239},
      {{"SUBMODEL A:", "X <= 1;", "SUBMODEL B:"}, 239},
      {{"X = 1;", "CALC:", "X = 2;", "PROCEDURE P:"}, 342},
      {{"SUBMODEL A", "X <= 1;"}, 1},
      {{"ENDSUBMODEL"}, 1},
  };
  for (const Case &c : cases) {
    auto lines = c.text;
    lines.push_back("END");
    EXPECT_EQ(compile(lines).nerr, c.nerr) << c.text[0] << " / " << c.text.back();
  }
}

}  // namespace

namespace {

class CompileSources : public CompileData {};

TEST_F(CompileSources, TextFileValuesAndMembersLandAtCompileTime) {
  std::string values = write_file("c.txt", "30 45\n");
  auto r = compile({"SETS: S /A B/: C; ENDSETS", "DATA: C = @TEXT('" + values + "'); ENDDATA", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(value(1, 1), 30.0);
  EXPECT_EQ(value(1, 2), 45.0);
  EXPECT_EQ(type(1, 2), 6);
  // A set and its attribute read together define the members.
  std::string rows = write_file("t.txt", "P 1.5\nQ 2.5\nR 3.5\n");
  r = compile({"SETS: T: W; ENDSETS", "DATA: T, W = @TEXT('" + rows + "'); ENDDATA", "END"});
  ASSERT_EQ(r.nerr, 0);
  ASSERT_EQ(tka_tab::iget(h, l, l->ihsmnmems, 1), 3);
  EXPECT_EQ(member(1, 3), "R");
  EXPECT_EQ(value(1, 2), 2.5);
}

TEST_F(CompileSources, Refusals) {
  std::string two = write_file("two.txt", "1 2 3\n");
  struct Case {
    std::string stmt;
    int32_t nerr;
  } cases[] = {
      {"C = @OLE('x.xlsx');", 138},
      {"C = @ODBC('x');", 140},
      {"C = @WKX('x');", 182},
      {"C = @TEXT();", 50},
      {"C = @TEXT('a', 'b');", 50},
      {"C = @TEXT('" + (dir / "missing.txt").string() + "');", 45},
      {"C = @TEXT('" + two + "');", 49},
      {"C = @TEXT(, 'a');", 1},
  };
  for (const Case &c : cases) {
    auto r = compile({"SETS: S /A B/: C; ENDSETS", "DATA: " + c.stmt + " ENDDATA", "END"});
    EXPECT_EQ(r.nerr, c.nerr) << c.stmt;
  }
}

}  // namespace

namespace {

class CompilePointer : public CompileData {
 protected:
  pVXenvTESKA env = nullptr;
  double values[2] = {30, 45};
  void SetUp() override {
    CompileData::SetUp();
    env = VXcreateEnvTka();
    ASSERT_NE(env, nullptr);
    l->ndlldataaddr = reinterpret_cast<int64_t>(env);
    int n = 0;
    ASSERT_EQ(VXsetPointerTka(env, values, &n), 0);
  }
  void TearDown() override {
    l->ndlldataaddr = 0;
    VXdeleteEnvTka(env);
    CompileData::TearDown();
  }
};

TEST_F(CompilePointer, HostValuesLandInTheAttribute) {
  auto r = compile({"SETS: S /A B/: C; ENDSETS", "DATA: C = @POINTER(1); ENDDATA", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(value(1, 1), 30.0);
  EXPECT_EQ(value(1, 2), 45.0);
}

}  // namespace

namespace {

class NullOutSet : public CompileData {
 protected:
  int32_t col(int32_t handle, int32_t s) { return tka_tab::iget(h, l, handle, s); }
  // S primitive; D derived from S; E and F derived from D.
  void build() {
    auto r = compile({"SETS: S /A B C/; D(S) /A B/: W; E(D) /A/; F(D, S) /A,A B,C/; G /X Y/; ENDSETS", "END"});
    ASSERT_EQ(r.nerr, 0);
    for (int32_t s = 1; s <= l->nsets; ++s) {
      int32_t e = 0;
      allocset_(h, l, &s, &e);
      ASSERT_EQ(e, 0);
    }
  }
};

TEST_F(NullOutSet, PrimitiveSetIsRefusedUnchanged) {
  build();
  int32_t vars = l->nvcvar, s = 1, e = 0;
  nulloutset_(h, l, &s, &e);
  EXPECT_EQ(e, 3);
  EXPECT_EQ(col(l->ihsmnmems, 1), 3);
  EXPECT_EQ(l->nvcvar, vars);
  s = 99;
  nulloutset_(h, l, &s, &e);
  EXPECT_EQ(e, 3);
}

TEST_F(NullOutSet, DerivedSetAndItsDependantsAreEmptied) {
  build();
  ASSERT_EQ(col(l->ihsmnmems, 2), 2);
  int32_t vars = l->nvcvar, s = 2, e = 0;
  l->nfeasg = 1;
  nulloutset_(h, l, &s, &e);
  ASSERT_EQ(e, 0);
  for (int32_t k : {2, 3, 4}) EXPECT_EQ(col(l->ihsmnmems, k), 0) << k;
  EXPECT_EQ(col(l->ihalloc, 2), 1);
  EXPECT_EQ(col(l->ihalloc, 3), 0);
  EXPECT_EQ(col(l->ihalloc, 4), 0);
  // The primitive parent and the unrelated set keep their members.
  EXPECT_EQ(col(l->ihsmnmems, 1), 3);
  EXPECT_EQ(col(l->ihsmnmems, 5), 2);
  EXPECT_EQ(l->nvcvar, vars - 2);  // D's two members had one attribute each
  EXPECT_EQ(l->nfeasg, 12);
}

}  // namespace

namespace {

TEST_F(NullOutSet, MoreThan256DependantsAreRefusedUnchanged) {
  std::string sets = "SETS: S /A/; D(S) /A/;";
  for (int k = 0; k < 256; ++k) sets += " E" + std::to_string(k) + "(D);";
  auto r = compile({sets + " ENDSETS", "END"});
  ASSERT_EQ(r.nerr, 0);
  int32_t s = 2, e = 0;
  allocset_(h, l, &s, &e);
  ASSERT_EQ(e, 0);
  l->nfeasg = 1;
  nulloutset_(h, l, &s, &e);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(col(l->ihsmnmems, 2), 1);
  EXPECT_EQ(l->nfeasg, 1);
}

}  // namespace

TEST_F(CompileCalc, OutputCallsAreStatementsOfTheirOwn) {
  constexpr int32_t TEXT = 13, DIV = 34, NEWLINE = 91, WRITE = 94, DIVERT = 104;
  // "o.txt" packed four characters to a word, low byte first.
  constexpr int32_t OTXT = 'o' | '.' << 8 | 't' << 16 | 'x' << 24;
  auto r = compile({"CALC:", "@WRITE('A', 1/4, @NEWLINE(1));", "@DIVERT('o.txt');", "@DIVERT();", "ENDCALC", "END"});
  ASSERT_EQ(r.nerr, 0);
  // @WRITE( closes with its argument count and no row end; @DIVERT( is a
  // command and ends its statement as a command row (ENDROW 4).
  auto want = cat({{CALC_LINEMARK, 2, CALC_BEGROW, TEXT, 1, 'A'},
                   num(1),
                   num(4),
                   {DIV},
                   num(1),
                   {NEWLINE, WRITE, 3},
                   {CALC_LINEMARK, 3, CALC_BEGROW, TEXT, 5, OTXT, 't', DIVERT, 1, CALC_ENDROW, 4},
                   {CALC_LINEMARK, 4, CALC_BEGROW, DIVERT, 0, CALC_ENDROW, 4},
                   {CALC_LINEMARK, 5, CALC_BEGROW}});
  EXPECT_EQ(r.words, want);
  // The open output call is closed at the statement end.
  EXPECT_EQ(l->inwrite, 0);
}

TEST_F(CompileCalc, WriteStatementsFollowEachOther) {
  auto r = compile({"CALC:", "@WRITE('A');", "@WRITE(1, 2);", "X = 1;", "ENDCALC", "END"});
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(l->inwrite, 0);
  std::vector<int32_t> one = {94, 1, CALC_LINEMARK, 3, CALC_BEGROW}, two = {94, 2, CALC_LINEMARK, 4, CALC_BEGROW};
  EXPECT_NE(std::search(r.words.begin(), r.words.end(), one.begin(), one.end()), r.words.end());
  EXPECT_NE(std::search(r.words.begin(), r.words.end(), two.begin(), two.end()), r.words.end());
}
