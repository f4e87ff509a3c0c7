// The table-driven compiler of the modelling language: the scan loop with
// its per-token checks, the operator stack and expression code, operands,
// rows and relations, row names, the MODEL head and END.
#include "engine/compiler/cmpexptka.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/compiler/compiler_services.h"
#include "engine/compiler/grammar.h"
#include "engine/compiler/scanner.h"
#include "engine/compiler/set_members.h"
#include "engine/datasrc/host_pointer.h"
#include "engine/datasrc/load_store.h"
#include "engine/datasrc/text_reader.h"
#include "engine/executor/exec_services.h"
#include "engine/runtime/qrand.h"
#include "engine/executor/set_alloc.h"
#include "engine/executor/set_queries.h"
#include "engine/symtab/set_hash.h"
#include "engine/runtime/model_tables.h"
#include "engine/runtime/scanners.h"
#include "engine/runtime/text_readers.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

using namespace tka_tab;

namespace {

// Opcodes the compiler appends itself.
enum : int32_t {
  kBegRow = -1, kEndRow = 0, kRowName = -7, kNopMark = -15, kLineMark = -16, kEndSubscr = -58,
  kBegSubscr = -59, kStopGen = -63, kBeginGen = -62, kPushN = 1, kPushV = 2, kPushS = 3, kPushX = 4,
  kPushStr = 13, kPushSetN = 15, kPushSR = 16, kSub = 32, kSize = 161
};

// Tokens the actions test by number.
enum : int32_t {
  tNum = 1, tName = 2, tPlus = 5, tMinus = 6, tMax = 18, tEnd = 20, tSemi = 21, tFor = 38,
  tParen = 44, tIn = 73, tIfc = 97, tModel = 325, tWhile = 323, tCalc1 = 309, tCalc2 = 310, tElse = 320,
  tEndSubm = 322, tSubm = 321, tQuoted = 306, tInsert = 338, tWarn = 270
};

constexpr int32_t kStack = 400, kLoops = 33, kIfcs = 64, kIndexes = 48, kMaxLoops = 32;

// The opcode of an operator token 3..17 (3 unary minus).
int32_t operator_code(int32_t k) { return k < 5 ? k + 18 : k + 26; }

// Priorities of the operator tokens 3..17 (index token - 2).
constexpr int32_t kPriority[16] = {0, 7, 12, 6, 6, 8, 8, 10, 4, 4, 4, 4, 4, 4, 2, 2};

struct Compiler {
  int32_t *h;
  tka_type *l;
  int32_t &istate, &nbferr, &nisacalc, &nprocx, &nisasubm, ibrowser, &nokinpar, &nerr;

  int32_t ntopsk[kStack + 1] = {}, ntopsktype[kStack + 1] = {}, ntopother[kStack + 1] = {};
  int32_t itopsp = 0;
  int32_t isetsp = 0, nprlvl[kLoops + 1] = {}, ngoto[kLoops + 1] = {}, nsetsk[kLoops + 1] = {};
  int32_t nifcstack[kIfcs + 2] = {}, nifcplevel[kIfcs + 2] = {}, nifcsp = 0;
  int32_t nparen = 0, nrelop = -16, nconvex = -16, lstins = -1024;
  int32_t nbegrowadded = 0, nwait = 0, nmnsav = 0, nmnsav0 = 0, noutllevel = 1;
  int32_t indata = 0, inaset = 0, ininit = 0, ioutop = 0, insetcon = 0, needkl = 0, inifccond = 0;
  int32_t ismsav = 0, istsav = 0, modsav = 0, isym = 0, i = 0;
  int32_t nlhsobjects = 0, nlhsinputobjs = 0, nrhsnames = -1, icalcioop = 0, linacommand = 0, nprnok = 0;
  int32_t npend = 0, ntypesym = 0, modlen = 0, ival = 0, nbytes = 0, itlen = 0;
  // The submodel list of @SOLVE( and its kin: position of its count word, names read.
  int32_t nsubx = 0, nsubs = 0;
  // Argument names of the procedure being compiled when its head began.
  int32_t nprocargnamessold = 0;
  // Set loops beyond the stack above, and the index-name stack's slots.
  int32_t norigset[kLoops + 2] = {}, ncndifgoto[kLoops + 2] = {}, nuniquendxlvl[kLoops + 2] = {};
  int32_t nuniqueshere[kLoops + 2] = {}, ndupdx[kLoops + 2] = {}, ngoto2[kLoops + 2] = {};
  int32_t nnxstk[kIndexes + 1] = {}, ndxstkmap[kIndexes + 1] = {};
  int32_t nuniquendxs = 0, ndxbeg = 0;
  // The set being declared.
  int32_t nbaseset = 0, numsdx = 0, ndsees = 0, ndxnow = 0, nsetmem[kIndexes + 1] = {};
  char kprevmem[gnncpvar + 1] = {};
  int32_t nprevmem = 0;
  double val8 = 0;
  char kname[gnncpvar + 1] = {};
  char ktline[TKA_TEXT800 + 1] = {};
  int32_t npryt[16];

  Compiler(int32_t *h_, tka_type *l_, int32_t *istate_, int32_t *nbferr_, int32_t *nisacalc_, int32_t *nprocx_,
           int32_t *nisasubm_, int32_t *ibrowser_, int32_t *nokinpar_, int32_t *nerr_)
      : h(h_), l(l_), istate(*istate_), nbferr(*nbferr_), nisacalc(*nisacalc_), nprocx(*nprocx_),
        nisasubm(*nisasubm_), ibrowser(*ibrowser_), nokinpar(*nokinpar_), nerr(*nerr_) {
    std::copy(std::begin(kPriority), std::end(kPriority), npryt);
  }

  // ---- small helpers ----
  void put(int32_t w) { iput(h, l, l->ixinst, ++l->numins, w); }
  void op(int32_t code) {
    put(code);
    lstins = code;
  }
  void put_double(double v) {
    int32_t w[2];
    std::memcpy(w, &v, sizeof v);
    put(w[0]);
    put(w[1]);
  }
  void push(int32_t v, int32_t kind, int32_t other = 0) {
    ++itopsp;
    ntopsk[itopsp] = v;
    ntopsktype[itopsp] = kind;
    ntopother[itopsp] = other;
  }
  bool fail(int32_t code) {
    nerr = code;
    return true;
  }
  // The next non-blank character after the scanner's position, not consumed.
  char peek(int32_t *after = nullptr) {
    int32_t p = l->nbfptr, ikount = 0;
    char none = ' ', c = ' ';
    getkx2_(l, &none, l->kbuf, &p, &l->ndbuf, &ikount, &c);
    if (after != nullptr) *after = p;
    return c;
  }
  bool in_calc() const { return nisacalc > 0; }
  bool top_is_block() const {
    if (itopsp == 0) return true;
    int32_t t = ntopsk[itopsp];
    return ntopsktype[itopsp] == gntopfnc && (t == tFor || t == tIfc || t == tElse || t == tWhile);
  }
  void line_mark() {
    op(kLineMark);
    put(l->linerr);
    l->nhighmark = l->linerr;
  }
  // Pending operators at a comma, colon or closing parenthesis.
  void reduce() {
    while (itopsp > 0 && (ntopsktype[itopsp] == gntopfnc || ntopsktype[itopsp] == gntopfncmtx) &&
           ntopsk[itopsp] >= 0 && ntopsk[itopsp] <= 37) {
      op(operator_code(ntopsk[itopsp]));
      --itopsp;
    }
  }
  void mark(int32_t token) {
    if (token == tParen || (token != tIn && !in_calc() && indata == 0)) {
      put(kNopMark);
      put(token);
    }
  }
  // Implicit subscript of an object of dimension d by the innermost loops.
  bool implicit_subscript(int32_t d) {
    op(kBegSubscr);
    if (l->indxsp < d) return fail(16);
    for (int32_t k = 1; k <= d; ++k) {
      put(kPushX);
      put(ndxstkmap[l->indxsp - d + k]);
    }
    op(kEndSubscr);
    return false;
  }
  int32_t set_dimension(int32_t s) {
    int32_t d = iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s);
    return d < 2 ? 1 : d;
  }

  // ---- the statement end (state 1, the relations of state 6, END) ----
  // Steps 3 to 7 of the statement end; `relation` stops after the block checks.
  bool close_side(bool relation) {
    if (!relation) {
      --noutllevel;
      nlhsinputobjs = nlhsobjects = icalcioop = 0;
      nrhsnames = -1;
      linacommand = 0;
    }
    while (itopsp > 0 && ntopsk[itopsp] <= 37 &&
           (ntopsktype[itopsp] == gntopfnc || ntopsktype[itopsp] == gntopfncmtx)) {
      op(operator_code(ntopsk[itopsp]));
      --itopsp;
    }
    if (itopsp > 0) {
      bool ifc = ntopsk[itopsp] == tIfc && ntopsktype[itopsp] == gntopfnc;
      int32_t want = ifc ? nifcplevel[nifcsp + 1] : nprlvl[isetsp + 1];
      if (nparen != want) return fail(2);
      if (ifc && nifcsp > 0 && nifcstack[nifcsp] == 1) return fail(1);
      if (!ifc && isetsp > 0 && ngoto[isetsp] < 0) return fail(1);
    } else if (nparen != 0) {
      return fail(2);
    }
    if (relation && itopsp > 0) {
      int32_t t = ntopsk[itopsp];
      if (!(ntopsktype[itopsp] == gntopfnc && (t == tFor || t == tIfc || t == tWhile))) return fail(2);
    }
    return false;
  }

  bool end_check() {
    if (itopsp > 0 || isetsp > 0 || nifcsp > 0) return fail(1);
    if (nprlvl[1] != 0) return fail(2);
    return true;
  }

  static bool completes_statement(int32_t c) {
    switch (c) {
      case -2: case 0: case 8: case 17: case 105: case 129: case 130: case 140: case 141: case 142:
      case 143: case 154: case 159: case 253: case 254: case 255: case 294: case 305: case 333:
      case 335: case 337:
        return true;
      default:
        return (c >= 311 && c <= 316) || (c >= 318 && c <= 320) || (c >= 323 && c <= 329);
    }
  }

  // Returns true when the call ends.
  bool state1() {
    if (istsav == 60 || istsav == 33) return true;
    char c = peek();
    if (c == ')' && indata == 0) return false;
    if (close_side(false)) return true;
    nwait = 0;
    nbegrowadded = 0;
    if (!completes_statement(lstins)) {
      if (insetcon > 0) {
        istate = 44;
        return state44();
      }
      if (indata == 0) {
        if (istsav == 1) {
          // An empty statement: only its BEGROW was appended.
          nrelop = -16;
          return false;
        }
        if (nrelop == -16 && l->inwrite <= 0) return fail(5);
      }
      if (nrelop >= -1 && nrelop <= 1) op(kSub);
      if (l->inwrite <= 0 && nrelop != -16) {
        if (nrelop == 4) {
          bool ok = lstins == 100 || lstins == 105 || lstins == 106 || lstins == 153 || lstins == 151 ||
                    lstins == 152 || lstins == 165 || lstins == 101 || lstins == 169 ||
                    (lstins >= 256 && lstins <= 275) || lstins == 104 || lstins == -60;
          if (!ok) return fail(245);
        }
        op(kEndRow);
        put(nrelop);
      }
    }
    nrelop = -16;
    if (needkl != 0) return fail(1);
    if (l->inwrite <= 0) {
      if (isetsp == 0 && !in_calc()) return end_check();
      return false;
    }
    // An output list of a DATA section is recorded as an output operation;
    // that is compiled with the data sections.
    if (indata > 0) return fail(1);
    // An output call of a calculation section (@WRITE( and its kin) stays
    // in the instruction list; the next token begins a new statement.
    --l->inwrite;
    return false;
  }

  bool state5() {
    nrelop = 74 - 4 * isym;
    nconvex = -16;
    if (in_calc()) return fail(215);
    return false;
  }

  bool state6() {
    if (insetcon > 0) return fail(1);
    if (nrelop == -16 && top_is_block()) ++nlhsobjects;
    int32_t previous = nrelop;
    if (isym < 25) nrelop = 1;
    else if (isym == 25 || isym == 26) nrelop = 0;
    else nrelop = -1;
    nconvex = isym == 23 ? 1 : isym == 26 ? 0 : isym == 28 ? -1 : -16;
    if (nconvex != -16) {
      if (in_calc()) return fail(215);
      op(251 - nconvex);
    }
    if (in_calc() && nrelop != 0) return fail(215);
    if (previous != -16) return fail(12);
    if (l->inwrite > 0) return fail(199);
    // The left side closes as at a statement end, the counts of the
    // left-side objects kept for the right side.
    return close_side(true);
  }

  bool state15() {
    if (isetsp > 0 || nparen > 0 || nifcsp > 0) return fail(2);
    if (indata > 0 || ininit > 0 || in_calc() || nisasubm > 0) return fail(1);
    if (close_side(false)) return true;
    return end_check();
  }

  // ---- operands (state 3), "(" after an operand (16), @SIZE( (24) ----
  bool state3() {
    nprnok = 0;
    if (isym == tNum) {
      op(kPushN);
      put_double(val8);
      return false;
    }
    if (isym == tQuoted) {
      op(kPushStr);
      put(itlen);
      int32_t words = (itlen + 3) / 4;
      for (int32_t w = 0; w < words; ++w) {
        int32_t v = 0;
        int32_t n = std::min(4, itlen - 4 * w);
        std::memcpy(&v, ktline + 4 * w, size_t(n));
        put(v);
      }
      nokinpar = 0;
      return false;
    }
    int32_t kind = 0, ndex = 0;
    fndnmm_(h, l, kname, &kind, &ndex);
    if (kind > 12) return fail(1);
    switch (kind) {
      case TKA_NK_NONE: {
        if (l->ipusepnm > 0) {
          int32_t zero = 0, member = 0;
          psendx_(h, l, kname, &zero, &member);
          if (member > 0) {
            op(kPushN);
            put_double(double(member));
            return false;
          }
        }
        if (l->nsclr + l->nvcvar >= l->mxvar) {
          int32_t growth = std::max(l->mxvar, 256), e = 0;
          grwvr3_(h, l, &growth, &e);
          if (e != 0) return fail(41);
        }
        int32_t e = 0, len = nbytes;
        add_name_hash_(h, l, &l->kvname, &l->nsclr, &l->mxsclr, kname, &len, &l->ihshsclr, &l->mxhshsclr, &e);
        if (e != 0) return fail(41);
        ndex = l->nsclr;
        iput(h, l, l->nvtype, ndex, 0);
        if (l->nstages >= 0) {
          iput(h, l, l->nvspstageorrv, ndex, gnmaxint);
          iput(h, l, l->nvrv2livedist, ndex, 0);
        }
        [[fallthrough]];
      }
      case TKA_NK_SCALAR: {
        op(kPushV);
        put(ndex);
        if (in_calc() && nrelop == -16 && nlhsinputobjs >= 0) {
          char c = peek();
          if (c == ',' || c == '=') ++nlhsinputobjs;
        }
        return false;
      }
      case TKA_NK_INDEX:
        op(kPushX);
        put(ndxstkmap[ndex]);
        if (nrelop == -16) {
          if (nlhsinputobjs > 0) return fail(1);
          nlhsinputobjs = -1;
        }
        return false;
      case TKA_NK_ROW: {
        bool allowed = l->inwrite > 0 || in_calc() || inaset > 0;
        for (int32_t k = 1; k <= itopsp && !allowed; ++k)
          if (ntopsktype[k] == gntopfnc && (ntopsk[k] == 236 || ntopsk[k] == 334 || ntopsk[k] == 340)) allowed = true;
        if (!allowed) return fail(18);
        nprnok = 1;
        nlhsinputobjs = -1;
        int32_t d = iget(h, l, l->nhrnamedim, ndex);
        char c = peek();
        if (c != '(' && d > 0) {
          if (implicit_subscript(d)) return true;
          op(kPushSR);
          put(ndex);
        } else if (d > 0) {
          push(d, gntoprnm);
          push(ndex, gntoprnm);
        } else {
          op(kPushSR);
          put(ndex);
        }
        return false;
      }
      case TKA_NK_ATTR: {
        nprnok = 1;
        int32_t s = iget(h, l, l->idownr, ndex), d = set_dimension(s);
        if (!in_calc()) {
          int32_t e = 0;
          recordsubmsetref_(h, l, &nisasubm, &s, &e);
          if (e != 0) return fail(41);
        }
        if (peek() == '(') {
          push(d, gntopatr);
          push(ndex, gntopatr);
          nlhsinputobjs = -1;
          return false;
        }
        if (isetsp < 1) return fail(11);
        if (implicit_subscript(d)) return true;
        op(kPushS);
        put(ndex - iget(h, l, l->lastub, s) + 1);
        put(s);
        return false;
      }
      case TKA_NK_SET: {
        nprnok = 1;
        if (!in_calc()) {
          int32_t e = 0;
          recordsubmsetref_(h, l, &nisasubm, &ndex, &e);
          if (e != 0) return fail(41);
        }
        int32_t d = set_dimension(ndex);
        if (peek() == '(') {
          push(d, gntopset);
          push(ndex, gntopset);
        } else if (itopsp == 0) {
          if (implicit_subscript(d)) return true;
          op(kPushSetN);
          put(ndex);
          nokinpar = 0;
        }
        return false;
      }
      case TKA_NK_SUBMODEL:
        return fail(in_calc() ? 1 : 237);
      case TKA_NK_PROC:
        return fail(350);
      default:
        return fail(1);
    }
  }

  bool state16() {
    if (nprnok != 1) return fail(1);
    ++nparen;
    op(kBegSubscr);
    return false;
  }

  bool state24() {
    int32_t ikount = 0, len = 0;
    char name[gnncpvar + 1] = {};
    enkody_(h, l, l->kbuf, &l->nbfptr, &l->ndbuf, &ikount, name, &len);
    if (len < 1) return fail(1);
    int32_t s = 0;
    find_name_hash_(h, l, &l->ksname, name, &len, &l->ihshset, &l->mxhshset, &s);
    if (s <= 0) return fail(14);
    if (s > l->nsets) return fail(1);
    if (!in_calc()) {
      int32_t e = 0;
      recordsubmsetref_(h, l, &nisasubm, &s, &e);
      if (e != 0) return fail(41);
    }
    int32_t after = 0;
    if (peek(&after) != ')') return fail(1);
    l->nbfptr = after;
    op(kSize);
    put(s);
    istate = 18;
    return false;
  }

  // ---- operators and calls ----
  bool state2() {
    if (isym == tPlus) return false;
    push(isym == tMinus ? 3 : 4, gntopfnc);
    return false;
  }

  bool state4() {
    int32_t mine = npryt[isym - 2];
    while (itopsp > 0) {
      int32_t kind = ntopsktype[itopsp], v = ntopsk[itopsp];
      if (kind != gntopfnc && kind != gntopfncmtx) break;
      if (v > 37 || kind == gntopfncmtx) break;
      if (npryt[v - 2] < mine) break;
      op(operator_code(v));
      --itopsp;
    }
    push(isym, gntopfnc);
    return false;
  }

  bool state7() {
    if (istate == 116) {
      if (!in_calc()) return fail(243);
      if (nrelop != -16) return fail(1);
      nrelop = 4;
      linacommand = -1;
      if (isym >= 341 && isym <= 360) return fail(322);
    }
    if (nrelop == -16) {
      if (nlhsinputobjs > 1) return fail(1);
      nlhsinputobjs = -1;
    }
    int32_t allowance = isym >= 44 ? NARGS[isym - 43] : -1;
    push(allowance, gntopfnc);
    push(isym, gntopfnc);
    ++nparen;
    if (isym == 92 || isym == 99 || isym == 100 || isym == 101) ++l->inwrite;
    if (isym == tWarn) {
      getmst_(h, l, &l->ixmodl, &l->modptr, &modlen, ktline, &itlen);
      op(kPushStr);
      put(itlen);
      for (int32_t w = 0; w < (itlen + 3) / 4; ++w) {
        int32_t v = 0;
        std::memcpy(&v, ktline + 4 * w, size_t(std::min(4, itlen - 4 * w)));
        put(v);
      }
      nokinpar = 0;
    }
    if (isym >= 125 && isym <= 132) op(kStopGen);
    return false;
  }

  // The @SPDISTTABLE( statement of a model section.
  bool open_table() {
    if (nrelop != -16) return fail(1);
    push(NARGS[isym - 43], gntopfncmtx);
    push(isym, gntopfncmtx);
    ++nparen;
    istate = 7;
    return false;
  }

  bool state17() {
    reduce();
    if (nrelop == -16 && top_is_block()) {
      ++nlhsobjects;
      if (nlhsinputobjs > 0) return false;
    }
    if (itopsp < 2) return fail(1);
    if (--ntopsk[itopsp - 1] == 0) return fail(13);
    return false;
  }

  bool state18() {
    l->mpsnam = 11;
    if (--nparen < 0) return fail(197);
    reduce();
    if (itopsp < 2) return fail(1);
    npend = ntopsk[itopsp - 1];
    bool empty = std::find(NOARGSTATES, NOARGSTATES + 8, istsav) != NOARGSTATES + 8;
    if ((npend == -1 || npend == 1) && empty) {
      // A call of one argument written with empty parentheses would leave
      // its operation without an operand: refused (the input functions may
      // leave out their one argument).
      if (npend == 1 && ntopsktype[itopsp] == gntopfnc && ntopsk[itopsp] != 278 && ntopsk[itopsp] != 339)
        return fail(13);
      npend = 0;
    } else {
      if (npend > 0 && --npend > 0) return fail(13);
      npend = -npend;
    }
    int32_t tok = ntopsk[itopsp], kind = ntopsktype[itopsp];
    itopsp -= 2;
    if (kind != gntopfnc && kind != gntopfncmtx) {
      if (kind != gntopproc) op(kEndSubscr);
      if (kind == gntopatr) {
        int32_t s = iget(h, l, l->idownr, tok);
        op(kPushS);
        put(tok - iget(h, l, l->lastub, s) + 1);
        put(s);
      } else if (kind == gntopset) {
        op(kPushSetN);
        put(tok);
        nokinpar = 0;
      } else if (kind == gntoprnm) {
        op(kPushSR);
        put(tok);
      } else {
        return fail(350);
      }
      return false;
    }
    return close_call(tok);
  }

  bool close_call(int32_t tok) {
    int32_t code = NSYM2KODE[tok];
    auto opcode_mark = [&] {
      op(code);
      mark(tok);
    };
    auto counted = [&] {
      op(code);
      put(npend);
      mark(tok);
    };
    if (tok == tParen) {
      put(kNopMark);
      put(tParen);
      return false;
    }
    if ((tok >= 38 && tok <= 43) || tok == tIfc || tok == tWhile) return close_loop(tok);
    if (tok >= 125 && tok <= 132) {
      op(kBeginGen);
      opcode_mark();
      return false;
    }
    switch (tok) {
      case tIn:
      case tInsert: {
        if (tok == tIn) op(kBeginGen);
        op(code);
        put(ntopsk[itopsp--]);
        if (tok == tInsert) mark(tok);
        return false;
      }
      case 72:
        if (l->machine != gnmachwin32 && l->machine != gnmachwin64) return fail(115);
        if (npend < 1) return fail(1);
        ++l->numexternal;
        counted();
        return false;
      case 69: case 70: case 117:
        if (npend < 1) return fail(1);
        counted();
        return false;
      case 92: case 99: case 100: case 333: case 280: case 101:
        counted();
        return false;
      case 334:
        if (npend < 2 || npend > 4) return fail(325);
        counted();
        return false;
      case 98:
        if (npend < 1 || npend > 3) return fail(244);
        counted();
        return false;
      case 282:
        if (npend > 1) return fail(1);
        counted();
        return false;
      case 104:
        if (npend < 1 || npend > 3) return fail(13);
        counted();
        return false;
      case 213:
        if (npend > 3) return fail(276);
        counted();
        return false;
      case 102:
        if (npend > 2) return fail(13);
        counted();
        return false;
      case 364:
        if (npend > 1) return fail(13);
        counted();
        return false;
      case 82: case 84: case 85: case 266: case 267: case 268: case 269:
        op(code);
        put(kNopMark);
        put(tok);
        return false;
      default:
        break;
    }
    if (tok >= 341 && tok <= 360) {
      counted();
      return false;
    }
    bool plain = (tok < 217 && tok != 73 && tok != 86 && tok != 88 && tok != 89 && tok != 91 && tok != 93 &&
                  tok != 94 && tok != 95 && tok != 96 && tok != 103 && tok != 210 && tok != 211 && tok != 212 &&
                  tok != 214 && tok != 215 && tok != 216) ||
                 tok == 361 || tok == 291 || tok == 318 || tok == 319 || tok == 365;
    if (plain || (tok < 217 && code != -1000)) {
      opcode_mark();
      return false;
    }
    // Declarations: one word, the row becomes a declaration row.
    if ((tok >= 217 && tok <= 265) || tok == 270 || tok == 340) {
      if (tok == 263) {
        if (nrelop != -16 || npend < 2 || npend > 3) return fail(1);
        nrelop = 3;
        op(-60);
        put(npend);
        return false;
      }
      if (nrelop != -16) return fail(12);
      nrelop = 3;
      op(code);
      return false;
    }
    return fail(1);
  }

  // ---- set loops: opening (states 8, 19, 9 to 13, 20), colon (14), closing ----
  int32_t here() const { return l->numins; }
  // Patches the jump operand at `at` to land on `target`.
  void patch(int32_t at, int32_t target) { iput(h, l, l->ixinst, at, target - at); }

  bool open_loop() {
    if (isym == 43) {
      if (indata == 0 && !in_calc()) return fail(198);
      ++l->inwrite;
    }
    switch (isym) {
      case 39: op(5); put(1); break;              // PUSHZ
      case 40: op(11); op(21); break;             // minus infinity
      case 41: op(11); break;                     // plus infinity
      case 42: op(kPushN); put_double(1.0); break;
      case tFor: op(-3); break;                   // BEGFOR
      default: break;
    }
    ++nparen;
    push(isym == 43 ? -1 : 1, gntopfnc);
    push(isym, gntopfnc);
    if (isym == tFor && !in_calc()) {
      for (int32_t k = 2; k <= itopsp; k += 2)
        if (ntopsk[k] != tFor || ntopsktype[k] != gntopfnc) return fail(40);
    }
    return false;
  }

  bool ensure_index_names() {
    if (capacity(l, kChar, l->knxstk) >= int64_t(kIndexes) * gnncpvar) return false;
    return resize(h, l, kChar, &l->knxstk, kIndexes * gnncpvar) != 0 ? fail(41) : false;
  }
  void store_index_name(int32_t k, const char *name) {
    std::memcpy(cblk(h, l, l->knxstk) + int64_t(k - 1) * gnncpvar, name, gnncpvar);
  }

  bool new_level(int32_t set) {
    if (++isetsp >= kMaxLoops) return fail(8);
    nsetsk[isetsp] = norigset[isetsp] = set;
    ncndifgoto[isetsp] = nuniqueshere[isetsp] = ndupdx[isetsp] = ngoto2[isetsp] = 0;
    nuniquendxlvl[isetsp] = nuniquendxs;
    nprlvl[isetsp + 1] = nparen;
    return false;
  }

  bool state9() {
    int32_t len = nbytes, s = 0;
    find_name_hash_(h, l, &l->ksname, kname, &len, &l->ihshset, &l->mxhshset, &s);
    if (s <= 0) return fail(14);
    if (!in_calc()) {
      int32_t e = 0;
      recordsubmsetref_(h, l, &nisasubm, &s, &e);
      if (e != 0) return fail(41);
    }
    int32_t d = set_dimension(s);
    if (new_level(s)) return true;
    ++needkl;
    op(6);
    put(s);
    op(7);
    put(-1);
    ngoto[isetsp] = here();
    put(kLineMark);
    put(l->linerr);
    ndxbeg = l->indxsp + 1;
    if (peek() != '(') {
      if (l->indxsp + d > kIndexes) return fail(7);
      if (ensure_index_names()) return true;
      char anon[gnncpvar];
      std::memset(anon, ' ', sizeof anon);
      anon[0] = l->koment;
      for (int32_t k = 0; k < d; ++k) {
        ++l->indxsp;
        store_index_name(l->indxsp, anon);
        nnxstk[l->indxsp] = 0;
        ndxstkmap[l->indxsp] = ++nuniquendxs;
      }
      return false;
    }
    // The index list: one more level counts the names still allowed.
    if (isetsp + 1 > kMaxLoops) return fail(8);
    ++isetsp;
    nsetsk[isetsp] = d;
    ngoto[isetsp] = ncndifgoto[isetsp] = 0;
    return false;
  }

  bool state10() {
    ++nparen;
    ndxbeg = l->indxsp + 1;
    return false;
  }

  bool state11() {
    int32_t kind = 0, ndex = 0;
    fndnmm_(h, l, kname, &kind, &ndex);
    if (kind != TKA_NK_NONE && kind != TKA_NK_INDEX) return fail(151);
    if (l->indxsp >= kIndexes) return fail(7);
    if (ensure_index_names()) return true;
    ++l->indxsp;
    store_index_name(l->indxsp, kname);
    if (kind == TKA_NK_INDEX) {
      nnxstk[l->indxsp] = ndex;
      ++ndupdx[isetsp - 1];
    } else {
      nnxstk[l->indxsp] = 0;
      if (l->iploopop == 0) ++nuniquendxs;
    }
    return false;
  }

  bool state12() {
    if (nsetsk[isetsp] - 1 < 1) return fail(16);
    --nsetsk[isetsp];
    return false;
  }

  bool state13() {
    if (nsetsk[isetsp] != 1) return fail(16);
    --isetsp;
    --nparen;
    int32_t d = l->indxsp - ndxbeg + 1;
    if (l->iploopop == 0) {
      for (int32_t k = ndxbeg; k <= l->indxsp; ++k) ndxstkmap[k] = k;
    } else if (ndupdx[isetsp] < 1 || ndupdx[isetsp] >= d) {
      nuniqueshere[isetsp] = 0;
      for (int32_t k = ndxbeg; k <= l->indxsp; ++k) ndxstkmap[k] = ++nuniquendxs;
    } else {
      return loop_over_free_positions(d);
    }
    return false;
  }

  // A loop over a derived set some of whose indices are bound by enclosing
  // loops becomes loops over the primitive sets of its free positions; the
  // innermost of them tests membership in the set.
  bool loop_over_free_positions(int32_t d) {
    ++l->nloopsopt;
    int32_t level = isetsp, s = nsetsk[level], g = ngoto[level], dup = ndupdx[level];
    int32_t prl = nprlvl[level + 1], start = nuniquendxlvl[level];
    bool forloop = itopsp > 0 && ntopsk[itopsp] == tFor;
    nuniquendxs = start;
    isetsp = level - 1;
    bool first = true;
    int32_t free = d - dup, base = iget(h, l, l->lxstub, s);
    for (int32_t i = 1; i <= d; ++i) {
      int32_t k = ndxbeg + i - 1;
      if (nnxstk[k] != 0) {
        ndxstkmap[k] = ndxstkmap[nnxstk[k]];
        continue;
      }
      int32_t p = iget(h, l, l->ndxstb, base + i - 1);
      if (isetsp + 1 > kMaxLoops) return fail(8);
      int32_t below = nuniquendxlvl[isetsp];
      ++isetsp;
      nsetsk[isetsp] = p;
      norigset[isetsp] = s;
      ndupdx[isetsp] = dup;
      nuniqueshere[isetsp] = free;
      nprlvl[isetsp + 1] = prl;
      ncndifgoto[isetsp] = ngoto2[isetsp] = 0;
      if (first) {
        iput(h, l, l->ixinst, g - 2, p);
        ngoto[isetsp] = g;
        nuniquendxlvl[isetsp] = start;
        first = false;
      } else {
        if (forloop) op(-3);
        op(6);
        put(p);
        op(7);
        put(9999);
        ngoto[isetsp] = here();
        nuniquendxlvl[isetsp] = below;
      }
      ndxstkmap[k] = ++nuniquendxs;
    }
    ndupdx[isetsp] = -1;
    return false;
  }

  // The membership test of the innermost loop made by the rewrite above.
  void membership_test() {
    int32_t s = norigset[isetsp], d = set_dimension(s);
    op(kStopGen);
    for (int32_t k = l->indxsp - d + 1; k <= l->indxsp; ++k) {
      put(kPushX);
      put(ndxstkmap[k]);
    }
    op(kBeginGen);
    op(79);
    put(s);
  }

  // The equality tests of repeated index names.
  void repeat_tests() {
    int32_t n = 0;
    for (int32_t k = ndxbeg; k <= l->indxsp; ++k) {
      if (nnxstk[k] == 0) continue;
      put(kPushX);
      put(ndxstkmap[nnxstk[k]]);
      put(kPushX);
      put(ndxstkmap[k]);
      op(36);
      if (++n >= 2) op(42);
    }
  }

  bool state20() {
    op(-5);
    ngoto[isetsp] = -std::abs(ngoto[isetsp]);
    --noutllevel;
    if (ndupdx[isetsp] > 0 || ndupdx[isetsp] == -1) {
      if (ndupdx[isetsp] > 0)
        repeat_tests();
      else
        membership_test();
      op(162);
      op(9);
      put(-99999);
      ncndifgoto[isetsp] = here();
    }
    return false;
  }

  bool state14() {
    reduce();
    if (itopsp > 0 && ntopsk[itopsp] == tIfc && ntopsktype[itopsp] == gntopfnc) return fail(246);
    if (nparen != nprlvl[isetsp + 1]) return fail(2);
    if (needkl <= 0) return fail(1);
    --needkl;
    if (inaset > 0 && isetsp == 0) {
      istate = 41;
      return false;
    }
    int32_t c = ngoto[isetsp];
    ngoto[isetsp] = std::abs(c);
    if (c < 0 && ndupdx[isetsp] != 0) {
      op(42);
      patch(ncndifgoto[isetsp], here() + 1);
    } else if (c > 0 && ndupdx[isetsp] > 0) {
      op(-5);
      repeat_tests();
    } else if (c > 0 && ndupdx[isetsp] == -1) {
      op(-5);
      membership_test();
    }
    if (ndupdx[isetsp] != 0 || c < 0) {
      op(-4);
      op(9);
      put(0);
      patch(here(), std::abs(c) - 1);
      ngoto2[isetsp] = here();
    }
    if (nbegrowadded <= 0 && itopsp > 0 && (ntopsk[itopsp] == tFor || ntopsk[itopsp] == tWhile)) nwait = 0;
    if (in_calc()) nlhsinputobjs = 0;
    return false;
  }

  static bool ends_statement(int32_t c) {
    switch (c) {
      case 0: case -2: case 8: case 14: case 17: case 94: case 101: case 102: case 103: case 105: case 106:
      case 129: case 130: case 141: case 142: case 143: case 159: case 253: case 254: case 255: case 294:
      case 318: case 319: case 320: case 323: case 324: case 325: case 326: case 337:
        return true;
      default:
        return c >= 311 && c <= 315;
    }
  }

  bool close_loop(int32_t tok) {
    if (tok == tFor || tok == tIfc || tok == tWhile) {
      if (tok == tIfc && inifccond == 1) return fail(232);
      char c = peek();
      if (c != ')' && c != ';') return fail(1);
      if (!ends_statement(lstins)) {
        if (std::abs(nrelop) < 2) op(kSub);
        if (nrelop == 4) return fail(245);
        if (nrelop == -16) return fail(5);
        op(kEndRow);
        put(nrelop);
        lstins = 0;
      }
    }
    if (tok == tIfc || tok == tWhile) return fail(246);  // calculation sections only
    switch (tok) {
      case 39: op(31); break;
      case 40: op(44); break;
      case 41: op(45); break;
      case 42: op(33); break;
      case 43: return fail(198);
      default: break;
    }
    if (ngoto[isetsp] < 0) return fail(34);
    int32_t g = ngoto[isetsp];
    op(8);
    put(0);
    patch(here(), g - 1);
    op(10);
    patch(g, here());
    if (tok == tFor) op(-2);
    l->indxsp -= set_dimension(norigset[isetsp]);
    if (tok >= 39 && tok <= 42) {
      put(kNopMark);
      put(tok == 40 || tok == 41 ? 69 : 44);
    }
    int32_t extra = nuniqueshere[isetsp] > 1 ? nuniqueshere[isetsp] - 1 : 0;
    if (extra > 0) {
      int32_t lowest = isetsp - extra;
      for (int32_t lev = isetsp - 1; lev >= lowest; --lev) {
        int32_t gl = std::abs(ngoto[lev]);
        op(8);
        put(0);
        patch(here(), gl - 1);
        op(10);
        patch(gl, here());
        if (tok == tFor) op(-2);
      }
      nuniquendxs = nuniquendxlvl[lowest];
      isetsp = lowest - 1;
    } else {
      nuniquendxs = nuniquendxlvl[isetsp];
      --isetsp;
    }
    return false;
  }

  // ---- set declarations ----
  int32_t sget(int32_t col, int32_t s) { return iget(h, l, col, s); }
  void sput(int32_t col, int32_t s, int32_t v) { iput(h, l, col, s, v); }

  bool state35() {
    if (in_calc()) return fail(1);
    if (isym == 298) {
      if (ibrowser < 1) return fail(1);
      int32_t ikount = 0, len = 0;
      char label[gnncpvar + 1] = {};
      enkody_(h, l, l->kbuf, &l->nbfptr, &l->ndbuf, &ikount, label, &len);
      int32_t after = 0;
      if (len < 1 || peek(&after) != ':') return fail(1);
      l->nbfptr = after;
    }
    if (nparen > 0) return fail(2);
    if (itopsp > 0) return fail(1);
    if (nisasubm >= 1) return fail(68);
    inaset = 1;
    insetcon = 0;
    return false;
  }

  bool name_taken() {
    int32_t kind = 0, ndex = 0;
    fndnmm_(h, l, kname, &kind, &ndex);
    if (kind == TKA_NK_NONE) return false;
    tka_set_text800(l->kerrtxt, kname, nbytes);
    return fail(27);
  }

  bool state36() {
    if (name_taken()) return true;
    int32_t e = 0;
    while (l->nsets >= l->mxsets - 1) {
      grwset_(h, l, &e);
      if (e != 0) return fail(41);
    }
    int32_t len = nbytes;
    add_name_hash_(h, l, &l->ksname, &l->nsets, &l->mxsets, kname, &len, &l->ihshset, &l->mxhshset, &e);
    if (e != 0) return fail(41);
    int32_t s = nbaseset = l->nsets;
    sput(l->itsdns, s, -1);
    sput(l->ihalloc, s, 0);
    sput(l->lxstub, s + 1, l->nstubs + 1);
    if (s == 1) sput(l->lxstub, 1, 1);
    sput(l->lastub, s + 1, l->nattrs + 1);
    if (s == 1) sput(l->lastub, 1, 1);
    sput(l->ihpststb, s, l->numststb + 1);
    sput(l->ihpststb, s + 1, l->numststb + 1);
    sput(l->inxntr, s, 0);
    sput(l->inantr, s, 0);
    numsdx = 0;
    for (int32_t col : {l->ihsmlist, l->ihsmnmems, l->ihsmlistmx, l->ihsmhash, l->ihsmhashmx, l->ihsmnumadded,
                        l->ihsmaddedvarx, l->ihsmaddedvarxmx})
      sput(col, s, 0);
    if (s == 1) {
      sput(l->ihsetcndnptr, 1, 1);
      sput(l->ihsetcndnptr, 2, 1);
    } else {
      sput(l->ihsetcndnptr, s + 1, sget(l->ihsetcndnptr, s));
    }
    return false;
  }

  bool append_int(int32_t *handle, int32_t count, int32_t v) {
    if (capacity(l, kInt, *handle) < count) {
      int32_t want = std::max(int32_t(2 * capacity(l, kInt, *handle)), std::max(count, 64));
      if (resize(h, l, kInt, handle, want) != 0) return fail(41);
    }
    iput(h, l, *handle, count, v);
    return false;
  }

  bool state38() {
    int32_t len = nbytes, p = 0, s = nbaseset;
    find_name_hash_(h, l, &l->ksname, kname, &len, &l->ihshset, &l->mxhshset, &p);
    if (p <= 0) return fail(14);
    if (p == s) return fail(10);
    if (numsdx >= kIndexes) return fail(357);
    ++numsdx;
    if (append_int(&l->ihststb, ++l->numststb, p)) return true;
    sput(l->ihpststb, s + 1, l->numststb + 1);
    int32_t first = sget(l->lxstub, p), last = sget(l->lxstub, p + 1) - 1;
    if (last < first) {
      if (append_int(&l->ndxstb, ++l->nstubs, p)) return true;
    } else {
      for (int32_t k = first; k <= last; ++k)
        if (append_int(&l->ndxstb, ++l->nstubs, sget(l->ndxstb, k))) return true;
    }
    sput(l->lxstub, s + 1, l->nstubs + 1);
    if (sget(l->lxstub, s + 1) - sget(l->lxstub, s) > kIndexes) {
      l->ierr[1] = kIndexes;
      return fail(357);
    }
    return false;
  }

  bool state41() {
    if (itopsp > 0) reduce();
    return false;
  }

  bool state42() {
    if (name_taken()) return true;
    if (l->nattrs >= l->mxattr || capacity(l, kInt, l->idownr) < l->nattrs + 1) {
      int32_t want = std::max(2 * l->mxattr, 16);
      if (resize(h, l, kInt, &l->idownr, want) != 0) return fail(41);
    }
    int32_t e = 0, len = nbytes;
    add_name_hash_(h, l, &l->kaname, &l->nattrs, &l->mxattr, kname, &len, &l->ihshattr, &l->mxhshattr, &e);
    if (e != 0) return fail(41);
    if (capacity(l, kInt, l->idownr) < l->nattrs && resize(h, l, kInt, &l->idownr, l->mxattr) != 0)
      return fail(41);
    iput(h, l, l->idownr, l->nattrs, nbaseset);
    sput(l->lastub, nbaseset + 1, l->nattrs + 1);
    return false;
  }

  bool state44() {
    int32_t s = nbaseset;
    sput(l->inantr, s, 0);
    if (insetcon > 0 && move_condition()) return true;
    if (sget(l->ihsmnmems, s) > 0) {
      int32_t e = 0;
      allocset_(h, l, &s, &e);
      if (e != 0) {
        l->ierr[2] = s;
        return fail(167);
      }
      nmnsav = l->numins;
    } else {
      sput(l->ihsmnmems, s, 0);
      sput(l->inxntr, s, 0);
    }
    l->mpsnam = 11;
    return false;
  }

  bool state45() {
    ndsees = 0;
    l->mpsnam = 1;
    return false;
  }

  bool state46() {
    int32_t e = 0, len = nbytes;
    add_name_hash_(h, l, &l->kpname, &l->npelm, &l->mxpelm, kname, &len, &l->ihshprim, &l->mxhshprim, &e);
    if (e != 0) return fail(41);
    int32_t s = nbaseset;
    if (sget(l->inxntr, s) == 0) sput(l->inxntr, s, l->npelm);
    sput(l->ihsmnmems, s, sget(l->ihsmnmems, s) + 1);
    std::memcpy(kprevmem, kname, gnncpvar);
    nprevmem = nbytes;
    return false;
  }

  bool state88() {
    int32_t s = nbaseset, one = 1, e = 0, len2 = nbytes;
    char last[gnncpvar + 1];
    std::memcpy(last, kname, gnncpvar);
    last[gnncpvar] = '\0';
    iterateset_(h, l, &s, &one, kprevmem, &nprevmem, last, &len2, &e);
    if (e == 1) return fail(180);
    if (e == 2) return fail(41);
    if (e == 3) return fail(376);
    return false;
  }

  bool state49() {
    int32_t s = nbaseset, e = 0;
    ndsees = sget(l->lxstub, s + 1) - sget(l->lxstub, s);
    ndxnow = 0;
    defprnt_(h, l, &s, &e);
    if (e != 0) {
      l->ierr[2] = s;
      return fail(167);
    }
    sput(l->inxntr, s, 0);
    l->mpsnam = 1;
    sput(l->itsdns, s, 0);
    return false;
  }

  bool state50() {
    int32_t s = nbaseset;
    ndxnow = ndxnow % std::max(ndsees, 1) + 1;
    int32_t parent = sget(l->ndxstb, sget(l->lxstub, s) + ndxnow - 1);
    int32_t first = sget(l->inxntr, parent), lastm = first + sget(l->ihsmnmems, parent) - 1, len = nbytes, at = 0;
    find_name_rng_hash_(h, l, &l->kpname, kname, &len, &l->ihshprim, &l->mxhshprim, &first, &lastm, &at);
    if (at <= 0) {
      tka_set_text800(l->kerrtxt, kname, nbytes);
      return fail(29);
    }
    nsetmem[ndxnow] = at - first + 1;
    if (ndxnow == ndsees) {
      int32_t e = 0;
      set_hash_add_member_(h, l, &s, nsetmem + 1, &e);
      static const int32_t kMap[] = {0, 41, 305, 167, 149};
      if (e >= 1 && e <= 4) {
        l->ierr[2] = s;
        return fail(kMap[e]);
      }
      if (e != 0) return fail(41);
    }
    return false;
  }

  bool state52() {
    int32_t s = nbaseset;
    if (ndsees == 0) return false;
    if (ndxnow % ndsees != 0) return fail(30);
    sput(l->itsdns, s, 0);
    if (sget(l->ihsmnmems, s) == 0) {
      sput(l->inantr, s, l->mxvar - l->nvcvar + 1);
      sput(l->ihalloc, s, 1);
    }
    l->mpsnam = 11;
    return false;
  }

  bool state55() {
    inaset = 0;
    --noutllevel;
    return end_check();
  }

  // ---- membership conditions, @IN( and @INSERT( ----
  bool state56() {
    insetcon = 1;
    ++needkl;
    nmnsav = l->numins;
    return false;
  }

  bool state57() {
    if (insetcon != 1) return fail(1);
    int32_t noexp = 0, noluck = 1, npack = 0;
    double v = 0;
    txt2np_(l, l->kbuf, nullptr, &l->nbfptr, &l->ndbuf, &noexp, &noluck, &npack, &v);
    int32_t s = nbaseset, d = sget(l->lxstub, s + 1) - sget(l->lxstub, s);
    if (noluck != 0 || v != std::floor(v) || v < 1 || v > d) return fail(1);
    op(12);
    put(int32_t(v));
    return false;
  }

  bool state59() {
    int32_t ikount = 0, len = 0, s = 0;
    char name[gnncpvar + 1] = {};
    enkody_(h, l, l->kbuf, &l->nbfptr, &l->ndbuf, &ikount, name, &len);
    if (len < 1) return fail(42);
    find_name_hash_(h, l, &l->ksname, name, &len, &l->ihshset, &l->mxhshset, &s);
    if (s <= 0) return fail(42);
    nlhsinputobjs = -1;
    if (!in_calc()) {
      int32_t e = 0;
      recordsubmsetref_(h, l, &nisasubm, &s, &e);
      if (e != 0) return fail(41);
    }
    push(s, gntopfnc);
    push(set_dimension(s) + 1, gntopfnc);
    push(isym, gntopfnc);
    ++nparen;
    if (isym == tIn) op(kStopGen);
    return false;
  }

  // Moves the condition code of the set being declared to its condition block.
  bool move_condition() {
    int32_t s = nbaseset, i = sget(l->ihsetcndnptr, s), c = l->numins - nmnsav;
    if (capacity(l, kInt, l->ihsetcndinst) < i + c && resize(h, l, kInt, &l->ihsetcndinst, i + c) != 0)
      return fail(41);
    for (int32_t k = 0; k < c; ++k) iput(h, l, l->ihsetcndinst, i + k, iget(h, l, l->ixinst, nmnsav + 1 + k));
    sput(l->ihsetcndnptr, s + 1, i + c);
    l->numins = nmnsav;
    insetcon = 0;
    if (needkl > 0) --needkl;
    return false;
  }

  // ---- DATA and INIT statements ----
  enum : int32_t { NTFIX = 1, NTRNT = 2, NTOPT = 3, NTSETP = 4, NTSETD = 5 };
  struct Column {
    int32_t lhs = 0, ndx = 0, scl = 0, inc = 1, typ = NTOPT, start = 0;
    std::vector<double> vals;  // values of a statement that defines a set
    std::vector<int32_t> types;
  };
  std::vector<std::string> lhsnames;
  std::vector<Column> cols;
  int32_t nlhskwnt = 0, nlhsalen = 0, ndefnd = 0, needed = 0, nlhsowner = -1, lsetdif = 0, nlhssets = 0;
  int32_t ldefdef = 0, numneg = 0, nown = 0, nrangeset = 0;
  // Data-frame form: rows of a new member of set ndfstub1ndx followed by
  // ndfstub2len values of the attribute.
  int32_t ldfinput = 0, ndfstub1ndx = 0, ndfstub2len = 0;

  void reset_statement() {
    nlhskwnt = nlhsalen = nlhsinputobjs = lsetdif = nlhssets = needed = ldefdef = numneg = 0;
    ldfinput = ndfstub1ndx = ndfstub2len = 0;
    nlhsowner = -1;
    lhsnames.clear();
    cols.clear();
    l->mpsnam = 11;
  }

  bool state25() {
    if (isym == 294 || isym == 302) {
      if (ibrowser < 1) return fail(1);
      int32_t ikount = 0, len = 0;
      char label[gnncpvar + 1] = {};
      enkody_(h, l, l->kbuf, &l->nbfptr, &l->ndbuf, &ikount, label, &len);
      int32_t after = 0;
      if (len < 1 || peek(&after) != ':') return fail(1);
      l->nbfptr = after;
    }
    if (nparen > 0) return fail(2);
    if (itopsp > 0 || nisasubm > 0 || in_calc() || indata > 0 || ininit > 0) return fail(1);
    bool data = isym == 293 || isym == 294;
    indata = data ? 1 : 0;
    ininit = data ? 0 : 1;
    reset_statement();
    return false;
  }

  bool state26() {
    ++nlhskwnt;
    int32_t kind = 0, ndex = 0;
    fndnmm_(h, l, kname, &kind, &ndex);
    switch (kind) {
      case TKA_NK_SET: {
        int32_t d = sget(l->lxstub, ndex + 1) - sget(l->lxstub, ndex);
        if (!tka_true(isprim_(h, l, &ndex))) nlhskwnt += std::max(d, 1) - 1;
        if (ininit > 0) return fail(143);
        ++nlhssets;
        if (sget(l->ihalloc, ndex) != 0) return fail(144);
        if (nlhsowner <= 0 && nlhsowner != ndex) {
          if (nlhsowner == 0) lsetdif = 1;
          nlhsowner = ndex;
        } else if (nlhsowner != ndex) {
          lsetdif = 1;
        }
        break;
      }
      case TKA_NK_ROW: return fail(18);
      case TKA_NK_SUBMODEL: return fail(237);
      case TKA_NK_ATTR: {
        int32_t s = iget(h, l, l->idownr, ndex);
        if (nlhsowner == -1) {
          nlhsowner = s;
        } else if (nlhsowner != s) {
          nlhsowner = 0;
          lsetdif = 1;
        }
        break;
      }
      case TKA_NK_NONE:
      case TKA_NK_SCALAR:
        if (nlhsowner == -1) nlhsowner = 0;
        else if (nlhsowner > 0) lsetdif = 1;
        break;
      default:
        return fail(1);
    }
    ++nlhsinputobjs;
    lhsnames.emplace_back(kname, gnncpvar);
    return false;
  }

  bool new_scalar(int32_t *ndex) {
    if (l->nsclr + l->nvcvar >= l->mxvar) {
      int32_t growth = std::max(2 * l->mxvar, 256), e = 0;
      grwvr3_(h, l, &growth, &e);
      if (e != 0) return fail(41);
    }
    int32_t e = 0, len = tka_tab::trimmed_length(kname, gnncpvar);
    add_name_hash_(h, l, &l->kvname, &l->nsclr, &l->mxsclr, kname, &len, &l->ihshsclr, &l->mxhshsclr, &e);
    if (e != 0) return fail(41);
    *ndex = l->nsclr;
    iput(h, l, l->nvtype, *ndex, 0);
    if (l->nstages >= 0) {
      iput(h, l, l->nvspstageorrv, *ndex, gnmaxint);
      iput(h, l, l->nvrv2livedist, *ndex, 0);
    }
    return false;
  }

  bool state28() {
    ndefnd = nlhskwnt = ldefdef = 0;
    needed = 0;
    l->mpsnam = 1;
    cols.clear();
    for (const std::string &name : lhsnames) {
      std::memcpy(kname, name.data(), gnncpvar);
      int32_t kind = 0, ndex = 0;
      fndnmm_(h, l, kname, &kind, &ndex);
      if (kind == TKA_NK_ATTR) {
        int32_t s = iget(h, l, l->idownr, ndex), e = 0;
        if (nlhssets == 0) {
          allocset_(h, l, &s, &e);
          if (e != 0) {
            l->ierr[2] = s;
            return fail(167);
          }
          if (sget(l->ihsmnmems, s) == 0) {
            nlhssets = 1;
            ldefdef = -1;
          }
        }
        Column c;
        c.ndx = ndex;
        c.scl = 4;
        int32_t m = sget(l->ihsmnmems, s);
        if (m > 0 && nlhssets == 0) {
          c.lhs = sget(l->inantr, s) + (ndex - sget(l->lastub, s));
          c.inc = sget(l->lastub, s + 1) - sget(l->lastub, s);
          if (needed != gnmaxint) needed += m;
        } else {
          needed = gnmaxint;
          c.lhs = 1;
          c.inc = 1;
        }
        c.start = c.lhs;
        cols.push_back(c);
        nown = s;
        nlhsalen = std::max(m, 1);
      } else if (kind == TKA_NK_SET) {
        needed = gnmaxint;
        nown = ndex;
        if (tka_true(isprim_(h, l, &ndex))) {
          Column c;
          c.lhs = c.ndx = ndex;
          c.scl = gnnotystnm;
          c.typ = NTSETP;
          cols.push_back(c);
        } else {
          int32_t first = sget(l->lxstub, ndex), d = sget(l->lxstub, ndex + 1) - first;
          for (int32_t k = 0; k < d; ++k) {
            Column c;
            c.lhs = ndex;
            c.ndx = sget(l->ndxstb, first + k);
            c.scl = gnnotystnm;
            c.typ = NTSETD;
            cols.push_back(c);
          }
        }
        nlhsalen = std::max(sget(l->ihsmnmems, ndex), 1);
      } else {
        if (kind != TKA_NK_SCALAR && new_scalar(&ndex)) return true;
        Column c;
        c.lhs = c.start = c.ndx = ndex;
        c.scl = 0;
        cols.push_back(c);
        if (needed != gnmaxint) ++needed;
        nown = 0;
        nlhsalen = 1;
      }
    }
    nlhskwnt = int32_t(cols.size());
    return false;
  }

  Column &column() { return ldfinput != 0 ? cols[1] : cols[size_t(ndefnd % std::max(nlhskwnt, 1))]; }

  bool too_many() {
    if (ndefnd < needed) return false;
    l->ierr[2] = needed;
    return fail(19);
  }

  bool add_runtime(int32_t n) {
    int32_t *list = indata > 0 ? &l->ihdata : &l->ihinit;
    int32_t *count = indata > 0 ? &l->nrtdat : &l->nrtint;
    return append_int(list, ++*count, n);
  }

  bool store_value(double v, int32_t type) {
    Column &c = column();
    int32_t n = c.lhs;
    c.lhs += c.inc;
    if (nlhssets > 0) {
      if (int32_t(c.vals.size()) < n) {
        c.vals.resize(size_t(n), 0.0);
        c.types.resize(size_t(n), gniudtyp);
      }
      c.vals[size_t(n - 1)] = v;
      c.types[size_t(n - 1)] = type;
    } else if (type == gnipstyp) {
      if (add_runtime(n)) return true;
      if (indata > 0) {
        iput(h, l, l->nvtype, n, gnipstyp);
        iput(h, l, l->nail, n, 0);
      }
      dput(h, l, l->x, n, l->fpmax);
    } else if (indata > 0) {
      int32_t t = iget(h, l, l->nvtype, n);
      if (t == gnipstyp || t == gnipmtyp) {
        l->ierr[2] = n;
        return fail(204);
      }
      dput(h, l, l->x, n, v);
      iput(h, l, l->nvtype, n, gnipmtyp);
      iput(h, l, l->nail, n, 0);
    } else if (iget(h, l, l->nvtype, n) < gnifxtyp) {
      dput(h, l, l->x, n, v);
    }
    ++ndefnd;
    return false;
  }

  bool state30() {
    // The data-frame form mixes a set and another set's attribute by design.
    if (lsetdif != 0 && ldfinput == 0) return fail(6);
    double v = numneg % 2 == 1 ? -val8 : val8;
    numneg = 0;
    if (nlhskwnt < 1) return fail(1);
    Column &c = column();
    if (c.typ == NTSETP || c.typ == NTSETD) {
      if (!(v > 0 && v <= gnmaxint && v == std::floor(v))) return fail(148);
      char text[24];
      int32_t n = 0;
      nm2txt_(l, &v, text, &n);
      std::memset(kname, ' ', gnncpvar);
      std::memcpy(kname, text + 24 - n, size_t(n));
      nbytes = n;
      return state85();
    }
    if (too_many()) return true;
    c.typ = NTFIX;
    return store_value(v, gnipmtyp);
  }

  bool state31() {
    if (lsetdif != 0) return fail(6);
    ++l->numexternal;
    if (nlhskwnt < 1) return fail(1);
    Column &c = column();
    if (c.typ == NTSETP || c.typ == NTSETD) return fail(159);
    if (too_many()) return true;
    c.typ = NTRNT;
    return store_value(l->fpmax, gnipstyp);
  }

  bool omit_value() {
    if (nlhskwnt < 1) return fail(1);
    Column &c = column();
    if (c.typ == NTSETP || c.typ == NTSETD) return fail(159);
    if (too_many()) return true;
    int32_t n = c.lhs;
    c.lhs += c.inc;
    if (nlhssets > 0) {
      if (int32_t(c.types.size()) < n) {
        c.vals.resize(size_t(n), 0.0);
        c.types.resize(size_t(n), gniudtyp);
      }
      c.types[size_t(n - 1)] = gniudtyp;
    } else {
      c.typ = NTOPT;
    }
    ++ndefnd;
    return false;
  }

  bool state32() {
    if (istsav == 28 || istsav == 32) return omit_value();
    return false;
  }

  bool state58() {
    if (isym == tMinus) ++numneg;
    return false;
  }

  bool state85() {
    if (too_many()) return true;
    if (ndefnd == 0 && nlhskwnt == 2 && cols[0].typ == NTSETP && cols[1].scl == 4) {
      int32_t owner = iget(h, l, l->idownr, cols[1].ndx);
      if (sget(l->lxstub, owner + 1) - sget(l->lxstub, owner) == 2) {
        int32_t p = cols[0].lhs, at = sget(l->ihpststb, owner);
        if (sget(l->ihpststb, owner + 1) - at != 2 || iget(h, l, l->ihststb, at) != p) return fail(364);
        int32_t q = iget(h, l, l->ihststb, at + 1);
        if (sget(l->ihsmnmems, owner) > 0 || sget(l->ihsmnmems, p) > 0 || sget(l->ihsmnmems, q) < 1) return fail(1);
        ldfinput = -1;
        ndfstub1ndx = p;
        ndfstub2len = sget(l->ihsmnmems, q);
      }
    }
    if (ldfinput != 0) {
      if (ndefnd % (ndfstub2len + 1) != 0) return fail(1);
      int32_t p = ndfstub1ndx, e = 0, len = nbytes;
      add_name_hash_(h, l, &l->kpname, &l->npelm, &l->mxpelm, kname, &len, &l->ihshprim, &l->mxhshprim, &e);
      if (e != 0) return fail(41);
      if (sget(l->inxntr, p) == 0) sput(l->inxntr, p, l->npelm);
      sput(l->ihsmnmems, p, sget(l->ihsmnmems, p) + 1);
      ++ndefnd;
      return false;
    }
    if (lsetdif != 0) return fail(6);
    if (nlhskwnt < 1) return fail(1);
    Column &c = column();
    int32_t s = c.lhs;
    if (c.typ == NTSETP) {
      int32_t e = 0, len = nbytes;
      add_name_hash_(h, l, &l->kpname, &l->npelm, &l->mxpelm, kname, &len, &l->ihshprim, &l->mxhshprim, &e);
      if (e != 0) return fail(41);
      if (sget(l->inxntr, s) == 0) sput(l->inxntr, s, l->npelm);
    } else if (c.typ == NTSETD) {
      // The position of this column among the set's columns.
      int32_t first_col = ndefnd % nlhskwnt;
      while (first_col > 0 && cols[size_t(first_col - 1)].typ == NTSETD && cols[size_t(first_col - 1)].lhs == s)
        --first_col;
      int32_t i = ndefnd % nlhskwnt - first_col + 1, d = sget(l->lxstub, s + 1) - sget(l->lxstub, s);
      int32_t parent = c.ndx, first = sget(l->inxntr, parent), last = first + sget(l->ihsmnmems, parent) - 1;
      int32_t len = nbytes, at = 0;
      find_name_rng_hash_(h, l, &l->kpname, kname, &len, &l->ihshprim, &l->mxhshprim, &first, &last, &at);
      if (at <= 0) {
        tka_set_text800(l->kerrtxt, kname, nbytes);
        return fail(29);
      }
      if (sget(l->ihsmnmems, s) == 0 && ndefnd < nlhskwnt) {
        sput(l->inxntr, s, 0);
        sput(l->itsdns, s, 0);
      }
      nsetmem[i] = at - first + 1;
      if (i == d) {
        int32_t e = 0;
        set_hash_add_member_(h, l, &s, nsetmem + 1, &e);
        static const int32_t kMap[] = {0, 41, 305, 167, 149};
        if (e >= 1 && e <= 4) {
          l->ierr[2] = s;
          return fail(kMap[e]);
        }
        if (e != 0) return fail(41);
      }
    } else {
      return fail(1);
    }
    std::memcpy(kprevmem, kname, gnncpvar);
    nprevmem = nbytes;
    nrangeset = c.typ == NTSETP ? s : 0;
    ++ndefnd;
    return false;
  }

  bool state97() {
    if (nrangeset <= 0) return fail(180);
    int32_t s = nrangeset, one = 1, e = 0, len2 = nbytes, before = l->npelm;
    char last[gnncpvar + 1];
    std::memcpy(last, kname, gnncpvar);
    last[gnncpvar] = '\0';
    iterateset_(h, l, &s, &one, kprevmem, &nprevmem, last, &len2, &e);
    if (e == 1) return fail(180);
    if (e == 2) return fail(41);
    if (e == 3) return fail(376);
    ndefnd += l->npelm - before;
    return false;
  }

  bool state34() {
    l->mpsnam = 11;
    if (istsav == 32 && omit_value()) return true;
    if (nlhssets == 0) {
      if (ndefnd == needed) {
        // complete
      } else if (ndefnd == nlhskwnt && nown > 0) {
        int32_t e = 0;
        allocset_(h, l, &nown, &e);
        if (e != 0) {
          l->ierr[2] = nown;
          return fail(167);
        }
        int32_t members = std::max(sget(l->ihsmnmems, nown), 1);
        for (Column &c : cols) {
          if (c.typ == NTOPT) continue;
          for (int32_t k = 2; k <= members; ++k) {
            int32_t n = c.start + (k - 1) * c.inc;
            if (c.typ == NTFIX) {
              if (indata > 0) {
                int32_t t = iget(h, l, l->nvtype, n);
                if (t == gnipstyp || t == gnipmtyp) {
                  l->ierr[2] = n;
                  return fail(204);
                }
                iput(h, l, l->nvtype, n, gnipmtyp);
                iput(h, l, l->nail, n, 0);
                dput(h, l, l->x, n, dget(h, l, l->x, c.start));
              } else if (iget(h, l, l->nvtype, n) < gnifxtyp) {
                dput(h, l, l->x, n, dget(h, l, l->x, c.start));
              }
            } else {
              if (add_runtime(n)) return true;
              if (indata > 0) {
                iput(h, l, l->nvtype, n, gnipstyp);
                iput(h, l, l->nail, n, 0);
              }
              dput(h, l, l->x, n, l->fpmax);
            }
          }
        }
      } else {
        l->ierr[2] = needed;
        return fail(19);
      }
    } else if (define_members()) {
      return true;
    }
    int32_t owner = nown;
    reset_statement();
    if (owner > 0) {
      int32_t e = 0;
      allocset_(h, l, &owner, &e);
      if (e != 0) {
        l->ierr[2] = owner;
        return fail(167);
      }
    }
    return false;
  }

  // ---- data sources after "=" in DATA and INIT statements ----
  int32_t ilitsym = 0, ntransfertype = 0;
  std::vector<std::string> litargs;

  bool state72() {
    if (isym == 273) return fail(138);
    if (isym == 274) return fail(140);
    if (isym == 272) return fail(182);
    if (isym == 305) {
      if (nlhssets > 0 && lsetdif != 0) return fail(6);
      ioutop = 5;
      ntransfertype = 5;
    } else if (isym == 275) {
      if (nlhssets > 1) return fail(150);
      ntransfertype = 1;
      if (lsetdif != 0) return fail(6);
    }
    litargs.clear();
    ilitsym = isym;
    return false;
  }

  bool state73() {
    litargs.emplace_back(ktline, size_t(std::max(itlen, 0)));
    return false;
  }

  // The text arguments as the data-source services read them: the texts,
  // each closed by a null, and the position of each terminator.
  bool literal_blocks(int32_t *ptrs, int32_t *chars) {
    int32_t total = 1;
    for (const std::string &a : litargs) total += int32_t(a.size()) + 1;
    if (resize(h, l, kInt, ptrs, std::max<int32_t>(int32_t(litargs.size()), 1)) != 0 ||
        resize(h, l, kChar, chars, total) != 0)
      return fail(41);
    char *c = cblk(h, l, *chars);
    int32_t at = 0;
    for (size_t k = 0; k < litargs.size(); ++k) {
      std::memcpy(c + at, litargs[k].data(), litargs[k].size());
      at += int32_t(litargs[k].size());
      c[at++] = gcnull;
      iput(h, l, *ptrs, int32_t(k) + 1, at);
    }
    c[at] = gcnull;
    return false;
  }

  // One value or member name read from a source, stored as if written.
  bool feed_value(double v) {
    val8 = v;
    numneg = 0;
    return state30();
  }
  bool feed_name(const char *name, int32_t len) {
    std::memset(kname, ' ', gnncpvar);
    std::memcpy(kname, name, size_t(std::min(len, int32_t(gnncpvar))));
    kname[gnncpvar] = '\0';
    nbytes = std::min(len, int32_t(gnncpvar));
    return state85();
  }

  bool state75() {
    ++l->numexternal;
    if (indata == 0 && ininit == 0) return fail(1);
    bool ok = true;
    int32_t blocks[8] = {};  // vals, names, typ, ndx, scl, ptrs, chars, mhand
    if (ilitsym == 275) ok = !read_text_file(blocks);
    else if (ilitsym == 305) ok = !read_host_pointer(blocks);
    for (int32_t &b : blocks) rlsblk_(l, &b);
    ioutop = 0;
    l->mpsnam = 11;
    return !ok;
  }

  bool column_blocks(int32_t *typ, int32_t *ndx, int32_t *scl, std::vector<int32_t> *kinds) {
    int32_t n = std::max(nlhskwnt, 1);
    if (resize(h, l, kInt, typ, n) != 0 || resize(h, l, kInt, ndx, n) != 0 || resize(h, l, kInt, scl, n) != 0)
      return fail(41);
    for (int32_t k = 0; k < nlhskwnt; ++k) {
      iput(h, l, *typ, k + 1, cols[size_t(k)].typ);
      iput(h, l, *ndx, k + 1, cols[size_t(k)].ndx);
      iput(h, l, *scl, k + 1, cols[size_t(k)].scl);
      kinds->push_back(cols[size_t(k)].typ);
    }
    return false;
  }

  bool read_text_file(int32_t *b) {
    if (litargs.size() != 1) return fail(50);
    std::vector<int32_t> kinds;
    if (column_blocks(&b[2], &b[3], &b[4], &kinds)) return true;
    // The state's file-name field is blank-filled; the reader takes the name
    // itself, null-terminated.
    std::string kfile = litargs[0].substr(0, TKA_TEXT800);
    std::memset(l->kfile, ' ', sizeof l->kfile);
    std::memcpy(l->kfile, kfile.data(), std::min(kfile.size(), sizeof l->kfile));
    int32_t code = 324, eor = 0, recs = 0, nmvals = 0, nmnames = 0, skips = 0, e = 0;
    getextd3_(h, l, &code, kfile.c_str(), &nlhskwnt, &needed, &b[3], &b[2], &eor, "        ", &recs, &b[0], &b[1],
              &nmvals, &nmnames, &skips, &e);
    int32_t got = nmvals + nmnames;
    if (e == 1 || e == 2 || e == 3 || e == 5) {
      tka_set_text800(l->kfnerr, litargs[0].data(), int32_t(litargs[0].size()));
      if (e == 5) l->ierr[2] = needed;
      return fail(e == 1 ? 45 : e == 2 ? 46 : e == 3 ? 47 : 49);
    }
    if (e == 6) return fail(41);
    if (e != 0) {
      if (needed < gnmaxint) {
        l->ierr[2] = needed;
        return fail(19);
      }
      l->ierr[2] = nlhskwnt;
      l->ierr[3] = got;
      l->ierr[4] = nlhsowner;
      return fail(146);
    }
    // Items come in record order: names for the set columns, numbers for the others.
    int32_t iv = 0, in = 0;
    for (int32_t k = 0; k < got; ++k) {
      int32_t kind = kinds[size_t(k % std::max(nlhskwnt, 1))];
      if (kind == NTSETP || kind == NTSETD) {
        if (in >= nmnames) return fail(47);
        ++in;
        const char *nm = cblk(h, l, b[1]) + size_t(in - 1) * gnncpvar;
        if (feed_name(nm, tka_tab::trimmed_length(nm, gnncpvar))) return true;
      } else {
        if (iv >= nmvals) return fail(47);
        if (feed_value(dget(h, l, b[0], ++iv))) return true;
      }
    }
    return false;
  }

  bool read_host_pointer(int32_t *b) {
    std::vector<int32_t> kinds;
    if (column_blocks(&b[2], &b[3], &b[4], &kinds)) return true;
    if (literal_blocks(&b[5], &b[6])) return true;
    int32_t nlit = int32_t(litargs.size()), e = 0;
    if (!kinds.empty() && (kinds[0] == NTSETP || kinds[0] == NTSETD)) {
      int32_t nfound = 0;
      int32_t lhsblk = 0;
      if (resize(h, l, kInt, &lhsblk, std::max(nlhskwnt, 1)) != 0) return fail(41);
      for (int32_t k = 0; k < nlhskwnt; ++k) iput(h, l, lhsblk, k + 1, cols[size_t(k)].lhs);
      getpntrset_(h, l, &nlhskwnt, &b[5], &b[6], &nlit, &lhsblk, &b[1], &nfound, &e);
      rlsblk_(l, &lhsblk);
      if (e != 0) return fail(e == 1 ? 274 : e == 2 ? 41 : e == 3 ? 144 : 30);
      for (int32_t k = 1; k <= nfound; ++k) {
        const char *nm = cblk(h, l, b[1]) + size_t(k - 1) * gnncpvar;
        if (feed_name(nm, tka_tab::trimmed_length(nm, gnncpvar))) return true;
      }
      return false;
    }
    int32_t ii = 0;
    getpntrd_(h, l, &nlhskwnt, &b[5], &b[6], &nlit, &b[3], &b[4], &b[7], &ii, &e);
    if (e != 0) return fail(e == 1 ? 134 : e == 2 ? 41 : 6);
    for (int32_t k = 1; k <= ii; ++k)
      if (feed_value(dget(h, l, b[7], k))) return true;
    return false;
  }

  // The end of a statement that defines the members of its owner set.
  bool define_members() {
    int32_t owner = nlhsowner > 0 ? nlhsowner : nown;
    if (ldfinput != 0) owner = iget(h, l, l->idownr, cols[1].ndx);
    if (owner <= 0 || nlhskwnt < 1) return fail(1);
    int32_t per = ldfinput != 0 ? ndfstub2len + 1 : nlhskwnt;
    if (ndefnd % per != 0) {
      l->ierr[2] = per;
      l->ierr[3] = ndefnd;
      l->ierr[4] = owner;
      return fail(146);
    }
    int32_t m = ldfinput != 0 ? ndefnd - sget(l->ihsmnmems, ndfstub1ndx) : ndefnd / nlhskwnt;
    if (m == 0) {
      sput(l->ihsmnmems, owner, 0);
      sput(l->inantr, owner, l->mxvar - l->nvcvar + 1);
      sput(l->itsdns, owner, 0);
      sput(l->ihalloc, owner, 1);
      return false;
    }
    sput(l->ihsmnmems, owner, m);
    int32_t nattr = sget(l->lastub, owner + 1) - sget(l->lastub, owner), cells = m * nattr;
    if (l->nsclr + l->nvcvar + cells >= l->mxvar) {
      int32_t growth = std::max(2 * l->mxvar, 2 * (l->nsclr + l->nvcvar + cells - l->mxvar)), e = 0;
      grwvr3_(h, l, &growth, &e);
      if (e != 0) return fail(41);
    }
    l->nvcvar += cells;
    int32_t base = l->mxvar - l->nvcvar + 1;
    sput(l->inantr, owner, base);
    for (Column &c : cols) {
      if (c.scl != 4) continue;
      int32_t k = c.ndx - sget(l->lastub, owner);
      for (int32_t j = 1; j <= m; ++j) {
        int32_t n = base + (j - 1) * nattr + k;
        int32_t t = j <= int32_t(c.types.size()) ? c.types[size_t(j - 1)] : gniudtyp;
        if (t == gniudtyp) continue;
        dput(h, l, l->x, n, c.vals[size_t(j - 1)]);
        iput(h, l, l->nvtype, n, t);
        iput(h, l, l->nail, n, 0);
        if (t == gnipstyp && indata > 0 && add_runtime(n)) return true;
      }
    }
    if (ldfinput != 0) {
      // The rows gave the first parent its members; the owner's members are
      // every pair, in the order of the values.
      int32_t p = ndfstub1ndx, e = 0;
      sput(l->ihsmnmems, owner, 0);
      allocset_(h, l, &p, &e);
      if (e == 0) allocset_(h, l, &owner, &e);
      if (e != 0) {
        l->ierr[2] = owner;
        return fail(167);
      }
    } else if (ldefdef != 0) {
      if (!tka_true(isprim_(h, l, &owner))) {
        l->ierr[2] = owner;
        return fail(268);
      }
      sput(l->ihalloc, owner, 0);
      int32_t e = 0;
      gendefprimset_(h, l, &owner, &m, &e);
      if (e != 0) {
        l->ierr[2] = owner;
        return fail(167);
      }
    }
    nown = owner;
    return false;
  }

  // @QRAND( on the right of a data statement: quasi-random values in (0, 1)
  // for one attribute of a dense set.
  int32_t iseed = 0;

  bool state89() {
    int32_t cpu = 0;
    iseed = getime_(&cpu);
    return false;
  }

  bool state92() {
    int32_t kind = 0, ndex = 0;
    fndnmm_(h, l, kname, &kind, &ndex);
    if (kind != TKA_NK_SCALAR || iget(h, l, l->nvtype, ndex) != gnipmtyp) return fail(179);
    double v = dget(h, l, l->x, ndex);
    iseed = int32_t(std::max(-double(gnmaxint), std::min(double(gnmaxint), v)));
    return false;
  }

  bool state90() {
    if (nlhssets > 0) return fail(176);
    if (nlhskwnt != 1) return fail(177);
    if (cols[0].scl != 4) return fail(176);
    int32_t a = cols[0].ndx, s = iget(h, l, l->idownr, a);
    if (sget(l->itsdns, s) >= 0) return fail(178);
    int32_t m = sget(l->ihsmnmems, s), d1 = m;
    if (!tka_true(isprim_(h, l, &s))) d1 = sget(l->ihsmnmems, sget(l->ihststb, sget(l->ihpststb, s)));
    if (m < 1 || d1 < 1) return fail(178);
    int32_t d2 = m / d1;
    std::vector<int32_t> rowvec(size_t(d2) + 1);
    std::vector<double> colvec(size_t(d1) + 1), values(size_t(d1) * size_t(d2));
    double seed = iseed;
    int32_t ix = seedqrand_(&seed);
    void *env = reinterpret_cast<void *>(l->lapienv);
    _VXQRANDF(&env, &d1, &d2, values.data(), &ix, rowvec.data(), colvec.data());
    ndefnd = needed;
    logical32 scalar = TKA_FALSE;
    int32_t section = indata > 0 ? TKA_SECT_DATA : TKA_SECT_INIT, e = 0;
    loadattr_(h, l, &a, &scalar, values.data(), &section, &e);
    if (e != 0) return fail(e == 1 ? 204 : 41);
    return false;
  }

  bool state27() {
    indata = ininit = 0;
    reset_statement();
    --noutllevel;
    istate = 1;
    return end_check();
  }

  // ---- TITLE ----
  bool state60() {
    istsav = 60;
    int32_t e = 0, len = itlen;
    savet_(h, l, ktline, &len, &e);
    return e != 0 ? fail(41) : false;
  }

  // ---- row names ----
  bool state21() { return lstins == kBegRow ? false : fail(18); }

  bool state22() {
    int32_t kind = 0, ndex = 0;
    fndnmm_(h, l, kname, &kind, &ndex);
    if (kind != TKA_NK_NONE) {
      tka_set_text800(l->kerrtxt, kname, nbytes);
      return fail(27);
    }
    op(kRowName);
    int32_t e = 0, len = nbytes;
    add_name_hash_(h, l, &l->krownm, &l->nrownm, &l->mxrwnm, kname, &len, &l->ihshrname, &l->mxhshrname, &e);
    if (e != 0) return fail(41);
    if (capacity(l, kInt, l->nhrnamedim) < l->nrownm || capacity(l, kInt, l->nhrnamexbeg) < l->nrownm) {
      int32_t want = std::max(2 * l->nrownm, 64);
      if (resize(h, l, kInt, &l->nhrnamedim, want) != 0 || resize(h, l, kInt, &l->nhrnamexbeg, want) != 0)
        return fail(41);
    }
    iput(h, l, l->nhrnamexbeg, l->nrownm, l->nmrnamex + 1);
    int32_t dims = 0;
    getrowdim_(h, l, &isetsp, nsetsk + 1, &dims, &e);
    if (e != 0) return fail(41);
    iput(h, l, l->nhrnamedim, l->nrownm, dims);
    put(l->nrownm);
    return false;
  }

  bool state23() {
    line_mark();
    return false;
  }

  // ---- the MODEL head ----
  bool state128() {
    int32_t e = 0, len = nbytes;
    savet_(h, l, kname, &len, &e);
    return e != 0 ? fail(41) : false;
  }

  bool state129() {
    l->noutlobj = 0;
    l->noutllast1type = 0;
    noutllevel = 1;
    return false;
  }

  bool dispatch() {
    switch (istate) {
      case 1: return state1();
      case 2: return state2();
      case 3: return state3();
      case 4: return state4();
      case 5: return state5();
      case 6: return state6();
      case 7: case 61: case 116: return state7();
      case 140: return open_table();
      case 15: return state15();
      case 16: return state16();
      case 17: return state17();
      case 18: return state18();
      case 21: return state21();
      case 22: return state22();
      case 23: return state23();
      case 24: return state24();
      case 8: case 19: return open_loop();
      case 9: return state9();
      case 10: return state10();
      case 11: return state11();
      case 12: return state12();
      case 13: return state13();
      case 14: return state14();
      case 20: return state20();
      case 33: case 37: case 39: case 40: case 43: case 47: case 51: case 87: return false;
      case 35: return state35();
      case 36: return state36();
      case 38: return state38();
      case 41: return state41();
      case 42: return state42();
      case 44: return state44();
      case 45: return state45();
      case 46: return state46();
      case 49: return state49();
      case 50: return state50();
      case 52: return state52();
      case 55: return state55();
      case 60: return state60();
      case 56: return state56();
      case 57: return state57();
      case 59: return state59();
      case 62: return fail(isym == 273 ? 138 : 140);
      case 88: return state88();
      case 25: return state25();
      case 26: return state26();
      case 76: case 96: return false;
      case 27: return state27();
      case 28: return state28();
      case 30: return state30();
      case 31: return state31();
      case 32: return state32();
      case 34: case 95: return state34();
      case 58: return state58();
      case 85: return state85();
      case 97: return state97();
      case 89: return state89();
      case 91:
        iseed = ival;
        return false;
      case 92: return state92();
      case 90: return state90();
      case 127:
        ntypesym = isym;
        return false;
      case 128: return state128();
      case 129: return state129();
      case 29: return false;
      case 99: return state99();
      case 100: return section_end();
      case 105: return state105();
      case 108: return state108();
      case 123: return false;
      case 109: return state109();
      case 117: case 139: return open_command_call();
      case 110: return state110();
      case 72: return state72();
      case 73: return state73();
      case 74: return istsav == 72 ? fail(1) : false;
      case 75: return state75();
      case 112: return state112();
      case 111: return state111();
      case 143: return state143();
      case 145: return state145();
      case 156: case 158: case 159: return false;
      case 157: return state157();
      case 160: return state160();
      case 144: return state144();
      // @IFC( and @WHILE( blocks, @ELSE and @BREAK are not compiled yet.
      case 113: case 125: return fail(246);
      case 106: return fail(232);
      case 122: return fail(250);
      default:
        if (istate < 1 || istate > TKA_NSTATES || istate == 48 || istate == 53 || istate == 77 ||
            istate == 93 || istate == 107 || istate == 114 || istate == 115 ||
            (istate >= 119 && istate <= 121)) {
          int32_t code = 99999;
          errmsh_(h, l, &code);
          return true;
        }
        // Constructs whose actions this compiler does not have yet (set
        // loops, SETS, DATA/INIT, calculation sections, submodels, TITLE)
        // are refused as syntax errors.
        return fail(1);
    }
  }

  // ---- calculation sections and submodel command lists ----
  // CALC: or CALC name: opens a calculation section compiled in this call.
  bool state99() {
    nprocx = 0;
    if (nisacalc != 0) return fail(342);
    if (isym == tCalc2) {
      if (ibrowser < 1) return fail(1);
      // The section's name runs up to the first character that cannot be
      // part of a name; a ":" must follow it.
      int32_t p = l->nbfptr, ikount = 0, len = 0;
      char none = ' ', c = ' ';
      for (;;) {
        int32_t q = p;
        getkx2_(l, &none, l->kbuf, &q, &l->ndbuf, &ikount, &c);
        bool namechar = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        if (!namechar || (len > 0 && q - p > 1)) break;
        p = q;
        ++len;
      }
      getkx2_(l, &none, l->kbuf, &p, &l->ndbuf, &ikount, &c);
      if (len == 0 || c != ':') return fail(1);
      l->nbfptr = p;
    }
    return open_section();
  }

  // The checks that open a calculation section (after CALC: and a
  // procedure head).
  bool open_section() {
    if (nparen != 0) return fail(2);
    if (itopsp != 0 || nisasubm > 0 || indata > 0 || ininit > 0 || nisacalc != 0) return fail(1);
    nisacalc = 1;
    istate = 1;
    return false;
  }

  // ENDCALC and the end of a procedure; true always (the call ends).
  bool section_end() {
    --noutllevel;
    l->noutllast1type = -1;
    if (nisacalc != 1) return fail(1);
    if (nifcsp > 0) return fail(235);
    if (isetsp > 0 || nparen != 0) return fail(2);
    if (itopsp != 0) return fail(1);
    if (nprlvl[1] != 0) return fail(2);
    return true;
  }

  // ---- submodels and procedures ----
  bool state110() {
    if (nisasubm > 0 || indata > 0 || ininit > 0 || nisacalc != 0) return fail(239);
    if (nparen != 0) return fail(2);
    if (itopsp != 0) return fail(1);
    nisasubm = 1;
    return false;
  }

  // A submodel or procedure name may not name any other model object.
  bool named_object() {
    int32_t kind = 0, ndex = 0;
    fndnmm_(h, l, kname, &kind, &ndex);
    return kind != TKA_NK_NONE;
  }

  bool state112() {
    if (named_object()) return fail(238);
    int32_t e = 0, len = nbytes;
    add_name_hash_(h, l, &l->ihsubmodnames, &l->nsubmods, &l->mxsubmods, kname, &len, &l->ihshsubmods,
                   &l->mxhshsubmods, &e);
    if (e != 0) return fail(41);
    int32_t p = l->nbfptr, ikount = 0;
    char none = ' ', c = ' ';
    getkx2_(l, &none, l->kbuf, &p, &l->ndbuf, &ikount, &c);
    if (c != ':') return fail(1);
    l->nbfptr = p;
    int32_t k = l->nsubmods;
    if (resize(h, l, kInt, &l->ihsubmoddata, 2 * l->mxsubmods) != 0 ||
        resize(h, l, kInt, &l->ihhsubmsetrefs, l->mxsubmods + 1) != 0 ||
        resize(h, l, kInt, &l->ihsubmsetrefsmx, l->mxsubmods + 1) != 0)
      return fail(41);
    iput(h, l, l->ihsubmoddata, 2 * k - 1, l->numexp + 1);
    iput(h, l, l->ihsubmoddata, 2 * k, l->numexp);
    int32_t refs = 0;
    if (resize(h, l, kInt, &refs, std::max(l->nsets, 1)) != 0) return fail(41);
    for (int32_t s = 1; s <= std::max(l->nsets, 1); ++s) iput(h, l, refs, s, 0);
    iput(h, l, l->ihhsubmsetrefs, k + 1, refs);
    iput(h, l, l->ihsubmsetrefsmx, k + 1, l->nsets);
    istate = 1;
    nwait = 0;
    return false;
  }

  bool state111() {
    if (nisasubm <= 0) return fail(1);
    nisasubm = 0;
    l->noutllast1type = -1;
    iput(h, l, l->ihsubmoddata, 2 * l->nsubmods, l->numexp);
    if (isetsp > 0 || nparen != 0) return fail(2);
    if (itopsp != 0 || nifcsp > 0) return fail(1);
    istate = 1;
    return true;
  }

  bool state143() {
    if (nisacalc != 0) return fail(342);
    nprocargnamessold = l->nprocargnames;
    return false;
  }

  bool state145() {
    if (named_object()) return fail(238);
    int32_t e = 0, len = nbytes, cap = l->mxprocs;
    add_name_hash_(h, l, &l->ihprocnames, &l->nprocs, &l->mxprocs, kname, &len, &l->ihshprocs, &l->mxhshprocs,
                   &e);
    if (e != 0) return fail(41);
    if (l->mxprocs != cap || capacity(l, kInt, l->ihprocnargs) < l->mxprocs) {
      if (resize(h, l, kInt, &l->ihprocnargs, l->mxprocs) != 0 ||
          resize(h, l, kInt, &l->ihprocargnameptr, l->mxprocs) != 0)
        return fail(41);
    }
    iput(h, l, l->ihprocargnameptr, l->nprocs, 1);
    return false;
  }

  bool state157() {
    int32_t e = 0, len = nbytes;
    add_name_hash_(h, l, &l->ihprocargnames, &l->nprocargnames, &l->mxprocargnames, kname, &len,
                   &l->ihshprocargnames, &l->mxhshprocargnames, &e);
    return e != 0 ? fail(41) : false;
  }

  bool state160() {
    nprocx = l->nprocs;
    iput(h, l, l->ihprocnargs, l->nprocs, l->nprocargnames - nprocargnamessold);
    nprocargnamessold = l->nprocargnames;
    return open_section();
  }

  // ENDPROCEDURE: ENDPROC, the argument names are forgotten, and the
  // section ends as at ENDCALC.
  bool state144() {
    op(322);
    l->mxprocargnames = l->nprocargnames = l->mxhshprocargnames = 0;
    rlsblk_(l, &l->ihprocargnames);
    rlsblk_(l, &l->ihshprocargnames);
    // The next statement is read from the statement start.
    istate = 1;
    return section_end();
  }

  // @SOLVE( @DEBUG( @GEN( @GENDUAL( @GENXDET( @STATS( @PIC(: the opcode and
  // a count word that the closing parenthesis fills.
  bool state105() {
    if (nisacalc != 1) return fail(236);
    int32_t code = 17;
    switch (isym) {
      case 314: code = 150; break;
      case 315: code = 153; break;
      case 316: code = 151; break;
      case 328: code = 164; break;
      case 329: code = 163; break;
      case 332: code = 168; break;
      default: break;
    }
    put(code);
    put(-1);
    lstins = 17;
    nbegrowadded = 1;
    nsubx = l->numins;
    nsubs = 0;
    return false;
  }

  bool state108() {
    int32_t len = nbytes, k = 0;
    find_name_hash_(h, l, &l->ihsubmodnames, kname, &len, &l->ihshsubmods, &l->mxhshsubmods, &k);
    if (k <= 0) return fail(240);
    if (itopsp >= kStack) return fail(4);
    ++nsubs;
    push(k, gntopfnc);
    return false;
  }

  bool state109() {
    iput(h, l, l->ixinst, nsubx, nsubs);
    l->numins = nsubx;
    for (int32_t k = itopsp - nsubs + 1; k <= itopsp; ++k) put(ntopsk[k]);
    itopsp -= nsubs;
    nsubs = 0;
    nrelop = 4;
    istate = 1;
    return state1();
  }

  // @SMPS( @SMPI( (command-function checks) and @GENSCENE( open as calls.
  bool open_command_call() {
    if (nisacalc != 1) return fail(236);
    if (istate == 117) {
      istate = 116;
      if (state7()) return true;
    } else {
      istate = 7;
      if (state7()) return true;
    }
    istate = 7;
    return false;
  }

  void trace(const std::string &s) {
    std::string t = s;
    lprint_(l, &l->lout, t.data(), int32_t(t.size()));
  }

  bool grow_list() {
    if (l->numins < l->maxins - 256) return false;
    int32_t want = std::max(2 * l->maxins, 1000);
    if (resize(h, l, kInt, &l->ixinst, want) != 0) return fail(41);
    l->maxins = want;
    return false;
  }

  void run() {
    nokinpar = 1;
    nisacalc = 0;
    nerr = 0;
    l->indxsp = 0;
    l->inwrite = 0;
    l->mpsnam = 11;
    nmnsav = nmnsav0 = l->numins;
    npryt[1] = NUNARYM[l->ipunarym == 1 ? 1 : 0];
    modlen = iget(h, l, l->ixilnp, l->ntxtln + 1);
    for (;;) {
      if (itopsp > 384) {
        nerr = 4;
        break;
      }
      if (grow_list()) break;
      logical32 lnonumeric = TKA_FALSE;
      if (indata > 0 && (istate == 28 || istate == 30 || istate == 32 || istate == 85) && nlhskwnt > 0) {
        if (ldfinput != 0) {
          lnonumeric = ndefnd % (ndfstub2len + 1) == 0 ? TKA_TRUE : TKA_FALSE;
        } else {
          int32_t t = cols[size_t(ndefnd % nlhskwnt)].typ;
          lnonumeric = (t == NTSETP || t == NTSETD) ? TKA_TRUE : TKA_FALSE;
        }
      }
      ismsav = isym;
      modsav = l->modptr;
      int32_t start = NSINPT[istate], lensin = NSINPT[istate + 1] - start, len1 = modlen - 1;
      int32_t ikount = l->numins, ismend = tEnd, e = 0;
      kname[0] = '\0';
      getsym_(h, l, cblk(h, l, l->ixmodl), &l->modptr, &len1, gcksym, gnnsympt, NSINTX + start, &lensin, &i,
              &ival, &val8, kname, &nbytes, ktline, &itlen, &ikount, &ismend, &nbferr, &lnonumeric, &e);
      if (ismsav != 0 && l->nhighmark < l->linerr) line_mark();
      if (l->lgtrac >= 4) {
        char buf[160];
        std::snprintf(buf, sizeof buf, " BACK FROM GETSYM: SYM INDEX, VAL8, KWRK200B, NERR=%4d%s %-8.8s %4d", i,
                      tka_fmt_d(val8, 8).c_str(), kname, e);
        trace(buf);
        blankl_(l, &l->lout, 1);
      }
      if (e > 0) {
        l->modptr = modsav;
        nerr = e + 35;
        break;
      }
      if (i <= 0) {
        char c = peek();
        nerr = (c == ' ' && nparen > 0) ? 2 : 1;
        break;
      }
      isym = NSINTX[start + i - 1];
      if (isym == tName) {
        std::memset(kname + nbytes, ' ', size_t(gnncpvar - nbytes));
        kname[gnncpvar] = '\0';
      }
      if (!in_calc() && ioutop == 0 && l->inwrite <= 0 && indata == 0 && inaset == 0 && ininit == 0 &&
          isym >= 44 && NMODELOK[isym - 43] <= 0) {
        nerr = 73;
        break;
      }
      if (nokinpar == 1) nokinpar = NPAROK[isym];
      if ((isym == 279 || isym == 363) &&
          !(l->machine == 13 || l->machine == 14 || l->machine == 12 || l->machine == 11)) {
        nerr = 142;
        break;
      }
      istsav = istate;
      istate = KOD2ST[start + i - 1];
      if (l->lgtrac >= 4) trace(" NEW STATE:" + tka_fmt_int(istate, 4));
      if (nbegrowadded <= 0) {
        if (istate == 25 || istate == 35 || istate == 105) {
          nbegrowadded = 1;
        } else if (nwait <= 0) {
          if (isym == tFor || isym == tIfc || isym == tSubm || isym == tWhile || inifccond > 0) {
            nwait = 1;
          } else if (!(isym == tCalc1 || isym == tCalc2 || isym == tElse || isym == tEndSubm || isym == tEnd ||
                       istate == 127 || istate == 128 || istate == 129)) {
            op(kBegRow);
            nmnsav = l->numins;
            nbegrowadded = 1;
            if (l->linerr > l->nhighmark) line_mark();
            lstins = kBegRow;
          }
        }
      }
      if (dispatch()) break;
    }
    finish();
  }

  void finish() {
    // A call that appended nothing but marks leaves the list as it found it.
    int32_t p = nmnsav0 + 1;
    bool only_marks = true;
    while (p < l->numins) {
      int32_t w = iget(h, l, l->ixinst, p);
      if (w == kLineMark) p += 2;
      else if (w == kBegRow) p += 1;
      else {
        only_marks = false;
        break;
      }
    }
    if (only_marks) l->numins = nmnsav0;
    l->mpsnam = 11;
  }
};

}  // namespace

void cmpexptka_(int32_t *h, tka_type *l, int32_t *istate, int32_t *nbferr, int32_t *nisacalc, int32_t *nprocx,
                int32_t *nisasubm, int32_t *ibrowser, int32_t *nokinpar, int32_t *nerr) {
  Compiler c(h, l, istate, nbferr, nisacalc, nprocx, nisasubm, ibrowser, nokinpar, nerr);
  c.run();
}
