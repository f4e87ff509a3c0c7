// The compiled instruction list: layout families, mnemonics, appending,
// expression pointers and walking.
#include "engine/compiler/ilist.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

struct OpInfo {
  const char *text;
  tka_op_layout layout;
};

constexpr int32_t kNumCodes = TKA_OPMAX - TKA_OPMIN + 1;

struct Entry {
  int32_t code;
  const char *text;
};

// Mnemonics of every valid code; codes not listed are invalid ("?").
const Entry kNames[] = {
    {-67, "ALLDIFF"}, {-66, "SPDSTSMST"}, {-65, "BLOCKROW"}, {-64, "SPDSTBTBN"}, {-63, "STOPGEN"},
    {-62, "BEGINGEN"}, {-61, "PRIORITY"}, {-60, "SPDISTTABLE"}, {-59, "BEGSUBSCR"}, {-58, "ENDSUBSCR"},
    {-57, "SPDSTWILCOX"}, {-56, "SPDSTWEIBUL"}, {-55, "SPDSTSTBLPAR"}, {-54, "SPDSTPARETO"},
    {-53, "SPDSTLOGIST"}, {-52, "SPDSTLOGNORM"}, {-51, "SPDSTLAPLACE"}, {-50, "SPDSTGUMBEL"},
    {-49, "SPDSTGAMMA"}, {-48, "SPDSTCAUCHY"}, {-47, "SPDSTBETA"}, {-46, "SPDSTLOGR"},
    {-45, "SPDSTNEGBINO"}, {-44, "SPDSTSTUDT"}, {-43, "SPDSTHYPRGEO"}, {-42, "SPDSTGEOM"},
    {-41, "SPDSTFDIST"}, {-40, "SPDSTEXPO"}, {-39, "SPDSTCHIS"}, {-38, "SPDSTPOIS"}, {-37, "SPDSTBINO"},
    {-36, "SPDSTTRIA"}, {-35, "SPDSTUNIF"}, {-34, "SPCORRLPEAR"}, {-33, "SPCORRLKEND"},
    {-32, "SPCORRLPEAR"}, {-31, "SPSTGROW"}, {-30, "SPSMPSIZ"}, {-29, "SPDSTNRM"}, {-28, "SPTBLINST"},
    {-27, "SPTBLOUTC"}, {-26, "SPTBLRNDV"}, {-25, "SPTBLSHAPE"}, {-24, "SPSTGRND"}, {-23, "SPSTGVAR"},
    {-22, "CARD"}, {-21, "SOS3"}, {-20, "SOS2"}, {-19, "SOS1"}, {-18, "SEMIC"}, {-17, "NOP"},
    {-16, "LINEMARK"}, {-15, "NOP )"}, {-14, "SUBND"}, {-13, "SLBND"}, {-12, "WARN"}, {-11, "BIN"},
    {-10, "FREE"}, {-9, "IMPORT"}, {-8, "BND"}, {-7, "ROWNAME"}, {-6, "GIN"}, {-5, "BEGCND"},
    {-4, "ENDCND"}, {-3, "BEGFOR"}, {-2, "ENDFOR"}, {-1, "BEGROW"}, {0, "ENDROW"}, {1, "PUSHN"},
    {2, "PUSHV"}, {3, "PUSHS"}, {4, "PUSHX"}, {5, "PUSHZ"}, {6, "SETUP"}, {7, "GETNEXT"}, {8, "GOTO"},
    {9, "IFGOTO"}, {10, "POPSET"}, {11, "PUSH INF"}, {12, "PUSH ATX"}, {13, "PUSH STR"},
    {14, "WRITEFOR"}, {15, "PUSHSETN"}, {16, "PUSHSR"}, {17, "SOLVE"}, {18, "X"}, {19, "X"}, {20, "X"},
    {21, "NEGATE"}, {22, "NOT"}, {23, "X"}, {24, "X"}, {25, "X"}, {26, "X"}, {27, "X"}, {28, "X"},
    {29, "X"}, {30, "X"}, {31, "ADD"}, {32, "SUB"}, {33, "MUL"}, {34, "DIV"}, {35, "POW"},
    {36, "CMPEQ"}, {37, "CMPNE"}, {38, "CMPLE"}, {39, "CMPGE"}, {40, "CMPLT"}, {41, "CMPGT"},
    {42, "AND"}, {43, "OR"}, {44, "MAX"}, {45, "MIN"}, {46, "X"}, {47, "X"}, {48, "X"}, {49, "X"},
    {50, "X"}, {51, "ABS"}, {52, "SIN"}, {53, "COS"}, {54, "TAN"}, {55, "LOG"}, {56, "EXP"},
    {57, "FPA"}, {58, "FPL"}, {59, "PSN"}, {60, "PSL"}, {61, "PBN"}, {62, "PEL"}, {63, "PEB"},
    {64, "PPS"}, {65, "PPL"}, {66, "PFS"}, {67, "PTD"}, {68, "PCX"}, {69, "PFD"}, {70, "LGM"},
    {71, "SIGN"}, {72, "FLOOR"}, {73, "PHG"}, {74, "WRAP"}, {75, "SMAX"}, {76, "SMIN"}, {77, "RAND"},
    {78, "USER"}, {79, "IN"}, {80, "IF"}, {81, "SQRT"}, {82, "POW"}, {83, "SQR"}, {84, "MOD"},
    {85, "DUAL"}, {86, "STATUS"}, {87, "RANGEU"}, {88, "RANGED"}, {89, "FORMAT"}, {90, "STRLEN"},
    {91, "NEWLINE"}, {92, "ITERS"}, {93, "NAME"}, {94, "WRITE"}, {95, "INDEX"}, {96, "NONZ"},
    {97, "TYPE"}, {98, "CLASS"}, {99, "IFC"}, {100, "SET"}, {101, "STOP"}, {102, "OKBOX"},
    {103, "PAUSE"}, {104, "DIVERT"}, {105, "RELEASE"}, {106, "APISET"}, {107, "NORMSINV"},
    {108, "LOG10"}, {109, "PI"}, {110, "ATAN2"}, {111, "ATAN"}, {112, "ASIN"}, {113, "ACOS"},
    {114, "NORMSDENS"}, {115, "NORMINV"}, {116, "TRIAINV"}, {117, "EXPOINV"}, {118, "UNIFINV"},
    {119, "MULTINV"}, {120, "SINH"}, {121, "COSH"}, {122, "TANH"}, {123, "ASINH"}, {124, "ACOSH"},
    {125, "ATANH"}, {126, "LOGB"}, {127, "TIME"}, {128, "OBJBND"}, {129, "SOLU"}, {130, "SPLDSCEN"},
    {131, "SPNMSCEN"}, {132, "SPPRSCEN"}, {140, "PROCPTR"}, {141, "OLE"}, {142, "ODBC"},
    {143, "TEXT"}, {150, "DEBUG"}, {151, "PICTURE"}, {152, "SMPI"}, {153, "GEN"}, {154, "RANK"},
    {155, "PSHATREF"}, {156, "PSHSTREF"}, {159, "POINTER"}, {160, "ROWVEC"}, {161, "SIZE"},
    {162, "DUPETOS"}, {163, "GENXDE"}, {164, "GENDUAL"}, {165, "SMPS"}, {166, "GENSCEN"},
    {167, "PUSHSUBM"}, {168, "STATS"}, {169, "CHART"}, {170, "PUSHDEFARG"}, {237, "PBTBNPDF"},
    {238, "PBTBNINV"}, {239, "PBTBNCDF"}, {240, "PSMSTPDF"}, {241, "PSMSTINV"}, {242, "PSMSTCDF"},
    {250, "CONVEXROW"}, {251, "QCONVEXROW"}, {252, "CONCAVEROW"}, {253, "SPCHANCE"},
    {254, "EXECPROC"}, {255, "INSERT"}, {256, "CHARTBAR"}, {257, "CHARTBUBBLE"},
    {258, "CHARTCONTOUR"}, {259, "CHARTCURVE"}, {260, "CHARTHIST"}, {261, "CHARTLINE"},
    {262, "CHARTNETARC"}, {263, "CHARTNETNODE"}, {264, "CHARTPIE"}, {265, "CHARTRADAR"},
    {266, "CHARTSCATTER"}, {267, "CHARTSURFACE"}, {268, "CHARTPCURVE"}, {269, "CHARTPCONTOU"},
    {270, "CHARTPSURFAC"}, {271, "CHARTTORNADO"}, {272, "CHARTSPACETI"}, {273, "CHARTSVBAR"},
    {274, "CHARTSHBAR"}, {275, "CHARTGANTT"}, {280, "YMD2STM"}, {281, "STM2YR"}, {282, "STM2MON"},
    {283, "STM2DAY"}, {284, "STM2HR"}, {285, "STM2MIN"}, {286, "STM2SEC"}, {287, "STM2DWK"},
    {288, "STMNOW"}, {294, "TABLE"}, {295, "INTEGRAL"}, {296, "INT"}, {297, "ROUND"},
    {298, "ROUNDUP"}, {299, "ROUNDDOWN"}, {301, "SPMEAN"}, {302, "SPSTDDEV"}, {303, "SPMIN"},
    {304, "SPMAX"}, {305, "SORT"}, {311, "STM2YMDHMS"}, {312, "EIGEN"}, {313, "CHOLESKY"},
    {314, "INVERT"}, {315, "TRANSPOSE"}, {316, "DETERM_MTX"}, {317, "DETERM_SCLR"}, {318, "REGRESS"},
    {319, "QRAND"}, {320, "MTXMUL"}, {321, "PUSHDUMMYVAR"}, {322, "ENDPROC"}, {323, "ITERATESET"},
    {324, "READLN"}, {325, "READRM"}, {326, "NEXTKBEST"}, {327, "QRFACTOR"}, {328, "RCMD"},
    {329, "R"}, {330, "LMTD"}, {331, "RLMTD"}, {332, "SIGNPOWER"}, {333, "SOLVERLOG"},
    {334, "NULLSET"}, {335, "GET"}, {336, "VERSION"}, {337, "NEXTALTOPT"}, {338, "LNX"},
};

// Codes with one inline word (integers, set, row and attribute numbers).
const int32_t kOneWord[] = {-60, -16, -15, -7, 0,   2,   4,   5,   6,   7,   8,   9,   12,  14,
                            16,  75,  76,  78, 79,  94,  100, 101, 102, 103, 104, 106, 119, 129,
                            140, 152, 155, 156, 160, 161, 165, 166, 167, 169, 253, 254, 255, 294,
                            311, 312, 313, 314, 315, 316, 317, 318, 319, 321, 327, 328, 333, 334};

std::array<OpInfo, kNumCodes> build_table() {
  std::array<OpInfo, kNumCodes> t{};
  for (auto &e : t) e = {"?", TKA_OPL_INVALID};
  for (const Entry &e : kNames) t[size_t(e.code - TKA_OPMIN)] = {e.text, TKA_OPL_PLAIN};
  static const char *const dists[] = {"BETA", "CACY", "CHIS", "EXPO", "FDST", "GAMM", "GMBL", "LAPL",
                                      "LGST", "LOGN", "NORM", "PRTO", "STUT", "TRIA", "UNIF", "WEIB",
                                      "BINO", "GEOM", "HYPG", "LOGR", "NEGB", "POIS"};
  static char names[66][16];
  for (int k = 0; k < 22; ++k) {
    const char *suffix[3] = {"PDF", "INV", "CDF"};
    for (int f = 0; f < 3; ++f) {
      std::snprintf(names[f * 22 + k], 16, "P%s%s", dists[k], suffix[f]);
      t[size_t(171 + f * 22 + k - TKA_OPMIN)] = {names[f * 22 + k], TKA_OPL_PLAIN};
    }
  }
  t[size_t(243 - TKA_OPMIN)].text = "SPDSTBTBN";  // invalid, but so named
  for (int32_t c : kOneWord) t[size_t(c - TKA_OPMIN)].layout = TKA_OPL_INT;
  for (int32_t c = 256; c <= 275; ++c) t[size_t(c - TKA_OPMIN)].layout = TKA_OPL_INT;
  auto set = [&](int32_t c, tka_op_layout f) { t[size_t(c - TKA_OPMIN)].layout = f; };
  set(15, TKA_OPL_SET_OR_NONE);
  set(95, TKA_OPL_SET_OR_NONE);
  set(1, TKA_OPL_NUMBER);
  set(3, TKA_OPL_PUSHS);
  set(13, TKA_OPL_TEXT);
  for (int32_t c : {17, 150, 151, 153, 163, 164, 168}) set(c, TKA_OPL_SUBMODELS);
  for (int32_t c : {154, 305}) set(c, TKA_OPL_SORTKEYS);
  for (int32_t c : {141, 142, 143, 159, 324, 325, 329, 335}) set(c, TKA_OPL_DATASOURCE);
  set(323, TKA_OPL_ITERATESET);
  return t;
}

const std::array<OpInfo, kNumCodes> &table() {
  static const std::array<OpInfo, kNumCodes> t = build_table();
  return t;
}

int32_t text_words(int32_t n) { return n <= 0 ? 0 : (n + 3) / 4; }

}  // namespace

tka_op_layout tka_opcode_layout(int32_t code) {
  if (code < TKA_OPMIN || code > TKA_OPMAX) return TKA_OPL_INVALID;
  return table()[size_t(code - TKA_OPMIN)].layout;
}

const char *tka_opcode_text(int32_t code) {
  if (code < TKA_OPMIN || code > TKA_OPMAX) return "?";
  return table()[size_t(code - TKA_OPMIN)].text;
}

void tka_ilist_reserve(int32_t *h, tka_type *l, int32_t words, int32_t *nerr) {
  *nerr = 0;
  if (l->ixinst > 0 && l->maxins - l->numins >= words) return;
  int64_t need = int64_t(l->numins) + words;
  int64_t grow = std::max<int64_t>(2 * int64_t(l->maxins), 1000);
  if (grow < need) grow = std::max<int64_t>(2 * need, 1000);
  if (grow > INT32_MAX / 2) {
    *nerr = 2;
    return;
  }
  int32_t e = resize(h, l, kInt, &l->ixinst, int32_t(grow));
  if (e != 0) {
    *nerr = e;
    return;
  }
  l->maxins = int32_t(grow);
}

void tka_ilist_append(int32_t *h, tka_type *l, int32_t word, int32_t *nerr) {
  tka_ilist_reserve(h, l, 1, nerr);
  if (*nerr != 0) return;
  ++l->numins;
  iput(h, l, l->ixinst, l->numins, word);
}

void tka_ilist_append_number(int32_t *h, tka_type *l, double value, int32_t *nerr) {
  tka_ilist_reserve(h, l, 3, nerr);
  if (*nerr != 0) return;
  iput(h, l, l->ixinst, ++l->numins, 1);
  std::memcpy(iblk(h, l, l->ixinst) + l->numins, &value, sizeof value);
  l->numins += l->intpdb;
}

void tka_ilist_append_text(int32_t *h, tka_type *l, const char *text, int32_t n, int32_t *nerr) {
  int32_t count = std::max(n, 0);
  tka_ilist_reserve(h, l, 1 + text_words(count), nerr);
  if (*nerr != 0) return;
  int32_t *w = iblk(h, l, l->ixinst);
  w[l->numins++] = count;
  for (int32_t k = 0; k < text_words(count); ++k) {
    char four[4] = {' ', ' ', ' ', ' '};
    std::memcpy(four, text + 4 * k, size_t(std::min(4, count - 4 * k)));
    std::memcpy(&w[l->numins++], four, 4);
  }
}

void tka_ilist_close_expression(int32_t *h, tka_type *l, int32_t start, int32_t parallel,
                                int32_t *nerr) {
  *nerr = 0;
  if (l->numexp >= l->maxexp || l->ixnptr <= 0 || l->ihnokinpar <= 0) {
    int32_t grow = std::max(2 * l->maxexp, 64);
    int32_t e = resize(h, l, kInt, &l->ixnptr, grow + 1);
    if (e == 0) e = resize(h, l, kInt, &l->ihnokinpar, grow + 1);
    if (e != 0) {
      *nerr = e;
      return;
    }
    l->maxexp = grow;
  }
  ++l->numexp;
  iput(h, l, l->ixnptr, l->numexp, start);
  iput(h, l, l->ixnptr, l->numexp + 1, l->numins + 1);
  iput(h, l, l->ihnokinpar, l->numexp, parallel);
}

void tka_ilist_expression_range(int32_t *h, tka_type *l, int32_t i, int32_t *first, int32_t *end) {
  int32_t a = iget(h, l, l->ixnptr, i), b = iget(h, l, l->ixnptr, i + 1);
  *first = a < 0 ? -a : a;
  *end = b < 0 ? -b : b;
}

int32_t tka_ilist_read_text(const int32_t *words, int32_t pos, char *text, int32_t cap, int32_t *len) {
  int32_t n = std::max(words[pos - 1], 0);
  const char *c = reinterpret_cast<const char *>(words + pos);
  *len = std::min(n, cap);
  std::memcpy(text, c, size_t(*len));
  return pos + 1 + text_words(n);
}

int32_t tka_ilist_next(const int32_t *words, int32_t pos, int32_t end) {
  if (pos < 1 || pos >= end) return -1;
  int32_t code = words[pos - 1];
  int32_t p = pos + 1;  // first operand word
  auto need = [&](int64_t k) { return int64_t(p) + k <= end; };
  auto text_at = [&](int32_t at) -> int32_t {
    if (at >= end) return -1;
    int32_t n = words[at - 1];
    if (n < 0) return -1;
    int64_t next = int64_t(at) + 1 + text_words(n);
    return next <= end ? int32_t(next) : -1;
  };
  switch (tka_opcode_layout(code)) {
    case TKA_OPL_INVALID:
      return -1;
    case TKA_OPL_PLAIN:
      return p;
    case TKA_OPL_INT:
    case TKA_OPL_SET_OR_NONE:
      return need(1) ? p + 1 : -1;
    case TKA_OPL_NUMBER:
    case TKA_OPL_PUSHS:
      return need(2) ? p + 2 : -1;
    case TKA_OPL_TEXT:
      return text_at(p);
    case TKA_OPL_SUBMODELS: {
      if (!need(1) || words[p - 1] < 0 || !need(1 + int64_t(words[p - 1]))) return -1;
      return p + 1 + words[p - 1];
    }
    case TKA_OPL_SORTKEYS: {
      if (!need(1) || words[p - 1] < 0 || !need(1 + 2 * int64_t(words[p - 1]))) return -1;
      return p + 1 + 2 * words[p - 1];
    }
    case TKA_OPL_DATASOURCE: {
      if (!need(3)) return -1;
      int32_t dir = words[p - 1], right = words[p + 1];
      int32_t q = p + 3;
      if (dir != 1) return q;
      for (int32_t counted = 0; counted < right;) {
        if (int64_t(q) + 2 > end) return -1;
        if (words[q - 1] != gnkodlinemark) ++counted;
        q += 2;
      }
      return q;
    }
    case TKA_OPL_ITERATESET: {
      if (!need(1)) return -1;
      int32_t q = text_at(p + 1);
      return q < 0 ? -1 : text_at(q);
    }
  }
  return -1;
}
