// Static tables of the engine, generated from the parameter and command
// lists so that names, limits and words have one source.
#include "engine/tka_tables.h"

#include <cstring>
#include <mutex>

#include "engine/tka_routines.h"
#include "varno/base.h"

const int32_t gnconv[9] = {0, 1, 4, 2, 4, 4, 8, 8, 8};
const char gckconfile[10] = {'T', 'E', 'S', 'K', 'A', '.', 'C', 'N', 'F', '\0'};

const char gcwritetext[8] = "wt";
const char gcreadtext[8] = "rt";
const char gcwrite[8] = "w";
const char gcread[8] = "r";
const char gcappendtext[8] = "at";
const char gcwriteplus[8] = "w+";
const char gcappendplus[8] = "a+";
const char gcappend[8] = "a";

const char gcmodelclass[13][9] = {"   . . .", "      LP", "    PILP", "    MILP", "      QP",
                                  "    PIQP", "    MIQP", "     NLP", "   PINLP", "   MINLP",
                                  "    CONE", "  PICONE", "  MICONE"};

// Parameter table.
const char gckparams[TKA_NPARAMS + 1][7] = {
    "",
#define TKA_PI(no, NAME, field, def, mn, mx) #NAME,
#define TKA_PR(no, NAME, field, def, mn, mx) #NAME,
#define TKA_PH(no, NAME, ifield, dfield) #NAME,
#define TKA_PX(no, NAME, field) #NAME,
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
};

const int32_t gniptype[TKA_NPARAMS + 1] = {
    0,
#define TKA_PI(no, NAME, field, def, mn, mx) 1,
#define TKA_PR(no, NAME, field, def, mn, mx) 2,
#define TKA_PH(no, NAME, ifield, dfield) 0,
#define TKA_PX(no, NAME, field) 0,
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
};

const int32_t gnipdef[TKA_NPARAMS + 1] = {
    0,
#define TKA_PI(no, NAME, field, def, mn, mx) def,
#define TKA_PR(no, NAME, field, def, mn, mx) 0,
#define TKA_PH(no, NAME, ifield, dfield) 0,
#define TKA_PX(no, NAME, field) 0,
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
};
const int32_t gnipmin[TKA_NPARAMS + 1] = {
    0,
#define TKA_PI(no, NAME, field, def, mn, mx) mn,
#define TKA_PR(no, NAME, field, def, mn, mx) 0,
#define TKA_PH(no, NAME, ifield, dfield) 0,
#define TKA_PX(no, NAME, field) 0,
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
};
const int32_t gnipmax[TKA_NPARAMS + 1] = {
    0,
#define TKA_PI(no, NAME, field, def, mn, mx) mx,
#define TKA_PR(no, NAME, field, def, mn, mx) 0,
#define TKA_PH(no, NAME, ifield, dfield) 1,
#define TKA_PX(no, NAME, field) 100,
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
};
const double gddpdef[TKA_NPARAMS + 1] = {
    0,
#define TKA_PI(no, NAME, field, def, mn, mx) 0,
#define TKA_PR(no, NAME, field, def, mn, mx) def,
#define TKA_PH(no, NAME, ifield, dfield) 0,
#define TKA_PX(no, NAME, field) 0,
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
};
const double gddpmin[TKA_NPARAMS + 1] = {
    0,
#define TKA_PI(no, NAME, field, def, mn, mx) 0,
#define TKA_PR(no, NAME, field, def, mn, mx) mn,
#define TKA_PH(no, NAME, ifield, dfield) -1e307,
#define TKA_PX(no, NAME, field) 0,
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
};
const double gddpmax[TKA_NPARAMS + 1] = {
    0,
#define TKA_PI(no, NAME, field, def, mn, mx) 0,
#define TKA_PR(no, NAME, field, def, mn, mx) mx,
#define TKA_PH(no, NAME, ifield, dfield) -1,
#define TKA_PX(no, NAME, field) 0,
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
};

const int32_t gnmustregenoption[TKA_NMUSTREGEN + 1] = {0,   32,  35,  71,  73,  74,  75,
                                                       87,  70,  72,  96,  100, 104, 112,
                                                       113, 114, 117, 119, 122, 124, 127};

// Command table.
const char gckomnds[] =
#define TKA_CMD(WORD, cat, ok) #WORD
#include "engine/tka_commands.def"
#undef TKA_CMD
    ;

namespace {
constexpr int32_t kWordLengths[] = {
    0,
#define TKA_CMD(WORD, cat, ok) int32_t(sizeof(#WORD) - 1),
#include "engine/tka_commands.def"
#undef TKA_CMD
};

struct KomLst {
  int32_t v[gnncoms + 1];
  constexpr KomLst() : v() {
    int32_t pos = 0;
    for (int32_t k = 1; k <= gnncoms; ++k) {
      pos += kWordLengths[k];
      v[k] = pos;
    }
  }
};
constexpr KomLst kKomLst;
}  // namespace

const int32_t gnkomlst[gnncoms + 1] = {
    0,
#define TKA_CMD(WORD, cat, ok) kKomLst.v[TKA_CMD_##WORD],
#include "engine/tka_commands.def"
#undef TKA_CMD
};
const int32_t gnkmdtyp[gnncoms + 1] = {
    0,
#define TKA_CMD(WORD, cat, ok) cat,
#include "engine/tka_commands.def"
#undef TKA_CMD
};
const int32_t gnkomok[gnncoms + 1] = {
    0,
#define TKA_CMD(WORD, cat, ok) ok,
#include "engine/tka_commands.def"
#undef TKA_CMD
};

const char *tka_command_word(int32_t k, int32_t *len) {
  int32_t first = k > 1 ? gnkomlst[k - 1] : 0;
  *len = gnkomlst[k] - first;
  return gckomnds + first;
}

const char *const tka_category_names[TKA_NCATS + 1] = {
    "", "Information", "Input", "Display", "File Output", "Solution",
    "Problem Editing", "Quit", "System Parameters", "Miscellaneous"};

const char *const gcspdistnames[gnnspdists + 1] = {
    "",
#define TKA_DIST(no, name, shortname, npar, code) name,
#include "engine/tka_dists.def"
#undef TKA_DIST
};
const char *const gcspdistnames2[gnnspdists + 1] = {
    "",
#define TKA_DIST(no, name, shortname, npar, code) shortname,
#include "engine/tka_dists.def"
#undef TKA_DIST
};
const int32_t gnnspdistparams[gnnspdists + 1] = {
    0,
#define TKA_DIST(no, name, shortname, npar, code) npar,
#include "engine/tka_dists.def"
#undef TKA_DIST
};
const int32_t gnapidistids[gnnspdists + 1] = {
    0,
#define TKA_DIST(no, name, shortname, npar, code) code,
#include "engine/tka_dists.def"
#undef TKA_DIST
};
const char *const gccorrelationtype[4] = {"", "@SPCORRPEARSON(", "@SPCORRKENDALL(", "@SPCORRSPEARMAN("};
const int32_t gncorrtypelen[4] = {0, 15, 15, 16};

const char *const ksclrins[TKA_NSCLRINS + 1] = {
    "",
    "NOOP", "PLUS", "MINUS", "MULTIPLY", "DIVIDE", "POWER", "EQUAL", "NOTEQUAL", "LTOREQ",
    "GTOREQ", "LTHAN", "GTHAN", "AND", "OR", "NOT", "PERCENT", "POSATE", "NEGATE", "ABS", "SQRT",
    "LOG10", "LN", "PI", "SIN", "COS", "TAN", "ATAN2", "ATAN", "ASIN", "ACOS", "EXP", "MOD", "E",
    "TRUE", "IF", "PSN", "PSL", "LGM", "SIGN", "FLOOR", "FPA", "FPL", "PEL", "PEB", "PPS", "PPL",
    "PTD", "PCX", "WRAP", "PBN", "PFS", "PFD", "PHG", "RAND", "USER", "SUM", "AVG", "MIN", "MAX",
    "NPV", "EXTAND", "EXTOR", "PUSHNUM", "PUSHVAR", "NORMSDENS", "NORMINV", "TRIAINV", "EXPOINV",
    "UNIFINV", "MULTINV", "USER", "SUMPROD", "SUMIF", "VLOOK", "PUSHNUM", "PUSHVAR", "MULTMULT",
    "SQR", "SINH", "COSH", "TANH", "ASINH", "ACOSH", "ATANH", "LOGB", "LOGX", "LNX", "TRUNC",
    "NORMSINV", "INT", "PUSHSTR", "VPUSHSTR", "PUSHRNDV", "PNORMPDF", "PNORMCDF", "LSQ", "LNPSNX",
    "LNCPSN", "XEXPNAX", "XNEXPMX", "EP_PBT", "EP_PBTINV", "EP_PBNINV", "EP_PCC", "EP_PCCINV",
    "EP_PCXINV", "EP_EXPN", "EP_PFDINV", "EP_PGA", "EP_PGAINV", "EP_PGE", "EP_PGEINV", "EP_PGU",
    "EP_PGUINV", "EP_PHGINV", "EP_PLA", "EP_PLAINV", "EP_PLG", "EP_PLGINV", "EP_LGT", "EP_LGTINV",
    "EP_LGNM", "EP_LGNMINV", "EP_NGBN", "EP_NGBNINV", "EP_NRM", "EP_PPT", "EP_PPTINV", "EP_PPSINV",
    "EP_PTDINV", "EP_TRIAN", "EP_UNIFM", "EP_PWB", "EP_PWBINV", "EP_NRMINV", "EP_TRIANINV",
    "EP_EXPNINV", "EP_UNIFMINV", "EP_MLTNMINV", "EP_BTDENS", "EP_BNDENS", "EP_CCDENS",
    "EP_CXDENS", "EP_EXPDENS", "EP_FDENS", "EP_GADENS", "EP_GEDENS", "EP_GUDENS", "EP_HGDENS",
    "EP_LADENS", "EP_LGDENS", "EP_LGTDENS", "EP_LGNMDENS", "EP_NGBNDENS", "EP_NRMDENS",
    "EP_PTDENS", "EP_PSDENS", "EP_TDENS", "EP_TRIADENS", "EP_UNIFDENS", "EP_WBDENS", "EP_RADIANS",
    "EP_DEGREES", "EP_ROUND", "EP_ROUNDUP", "EP_ROUNDDOWN", "EP_ERF", "EP_PBN", "EP_PBB",
    "EP_PBBINV", "EP_BBDENS", "EP_PSS", "EP_PSSDENS", "EP_SSINV", "EP_POSD", "EP_SETS", "EP_CARD",
    "EP_STDEV", "EP_LMTD", "EP_RLMTD", "EP_LOGIT", "EP_ALLDIFF", "EP_SIGNPOWER"};

char gcstartupdir[4096];
char gcpathtoconopt4[4096];

void tka_init_startup_dir() {
  static std::once_flag once;
  std::call_once(once, [] {
    char dir[1025];
    int32_t len = 0;
    _GETSTARTUPDIR2(dir, &len);
    std::memset(gcstartupdir, ' ', sizeof gcstartupdir);
    std::memcpy(gcstartupdir, dir, size_t(len));
    gcstartupdir[len] = '\0';
    std::memcpy(gcpathtoconopt4, dir, size_t(len));
    gcpathtoconopt4[len] = '\0';
    if (len == 0 || gcpathtoconopt4[len - 1] != '/') strapp_(gcpathtoconopt4, "/");
    strapp_(gcpathtoconopt4, "libconopt464.so");
  });
}

void status_(tka_type *l, int32_t *out) {
  switch (l->nfeasg) {
    case VX_STATUS_OPTIMAL: *out = 0; break;
    case VX_STATUS_INFEASIBLE: *out = 1; break;
    case VX_STATUS_UNBOUNDED: *out = 2; break;
    case VX_STATUS_FEASIBLE: *out = 4; break;
    case VX_STATUS_INFORUNB: *out = 5; break;
    case VX_STATUS_LOCAL_OPTIMAL: *out = 6; break;
    case VX_STATUS_LOCAL_INFEASIBLE: *out = 7; break;
    case VX_STATUS_CUTOFF: *out = 8; break;
    case VX_STATUS_NUMERICAL_ERROR: *out = 9; break;
    default: *out = 3; break;
  }
}
