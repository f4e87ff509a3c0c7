// The engine's static tables: constants shared by every environment, the
// parameter table and the command table (both generated from their .def
// lists), the file modes and the model class names.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// glbl6: heap and name constants.
constexpr int32_t gnncpvar = 64;
constexpr int32_t gnmaxint = 2147483640;
constexpr int32_t gnsmu = 2;
extern const int32_t gnconv[9];  // bytes per element of heap type codes 1..8
constexpr int32_t gnmxpath = 260;

// glbl11, glbl14, glbl20: characters, special values, machine identifiers.
constexpr char gcnull = '\0';
constexpr char gctab = '\t';
constexpr double gddefval = 0.0;
constexpr double gdrnginf = 1e30;
constexpr double gdinfonotavailable = 1e307;
constexpr int32_t gnmachwin32 = 13, gnmachwin64 = 14, gnmachlinux64 = 10;
constexpr int32_t gnmachosx32 = 7, gnmachosx64 = 8;

// lxxcb1: the configuration file's name.
extern const char gckconfile[10];
// Release of the engine: its integral part names the configuration variables.
constexpr double gfrversion = 22.0;

// glbl29: file modes.
extern const char gcwritetext[8], gcreadtext[8], gcwrite[8], gcread[8];
extern const char gcappendtext[8], gcwriteplus[8], gcappendplus[8], gcappend[8];

// glbl23: model class names by class 0..12.
extern const char gcmodelclass[13][9];

// glbl8 / glbl9: the parameter table, indexed 1..140.
constexpr int32_t gnnparams = TKA_NPARAMS;
extern const char gckparams[TKA_NPARAMS + 1][7];
extern const int32_t gniptype[TKA_NPARAMS + 1];  // 1 integer, 2 real, 0 special
extern const int32_t gnipdef[TKA_NPARAMS + 1], gnipmin[TKA_NPARAMS + 1], gnipmax[TKA_NPARAMS + 1];
extern const double gddpdef[TKA_NPARAMS + 1], gddpmin[TKA_NPARAMS + 1], gddpmax[TKA_NPARAMS + 1];
constexpr int32_t TKA_P_HURDLE = 16, TKA_P_HRDLMS = 131, TKA_P_XSOLVR = 136;

// glbl19: the parameters whose change forces regeneration.
constexpr int32_t gnnummustregen = TKA_NMUSTREGEN;
extern const int32_t gnmustregenoption[TKA_NMUSTREGEN + 1];

// lxxcmk / lxxcmn: the command table, entries 1..gnncoms.
enum tka_command_id : int32_t {
  TKA_CMD_NONE = 0,
#define TKA_CMD(WORD, cat, ok) TKA_CMD_##WORD,
#include "engine/tka_commands.def"
#undef TKA_CMD
  TKA_CMD_COUNT_PLUS_ONE
};
constexpr int32_t gnncoms = TKA_CMD_COUNT_PLUS_ONE - 1;
extern const char gckomnds[];
extern const int32_t gnkomlst[gnncoms + 1];
extern const int32_t gnkmdtyp[gnncoms + 1];
extern const int32_t gnkomok[gnncoms + 1];
// The word of command k (1-based) and its length.
const char *tka_command_word(int32_t k, int32_t *len);

// Category names of COM and CAT, 1..9.
constexpr int32_t TKA_NCATS = 9;
extern const char *const tka_category_names[TKA_NCATS + 1];

// glbl24 / glbl25: distributions of stochastic programming, 1..27.
constexpr int32_t gnnspdists = 27;
extern const char *const gcspdistnames[gnnspdists + 1];   // 16 characters
extern const char *const gcspdistnames2[gnnspdists + 1];  // 8 characters
extern const int32_t gnnspdistparams[gnnspdists + 1];
extern const int32_t gnapidistids[gnnspdists + 1];
extern const char *const gccorrelationtype[4];
extern const int32_t gncorrtypelen[4];

// glbl2: names of the solver library's instruction codes; entry k names
// code 999 + k.
constexpr int32_t TKA_NSCLRINS = 183;
extern const char *const ksclrins[TKA_NSCLRINS + 1];

// lxxcb2: field separators selected by SEPCHR (blank, comma, TAB, tilde).
constexpr int32_t gnsepar[5] = {0, 32, 44, 9, 126};

// glbl7: variable type codes.
constexpr int32_t gniudtyp = 0, gnifrtyp = 1, gnicntyp = 2, gnifxtyp = 4, gnipstyp = 5, gnipmtyp = 6;

// glbl13: unit numbers.
constexpr int32_t gnluinbn = 21, gnluintx = 22, gnluotbn = 23, gnluottx = 24, gnlutake = 25;

// glbl17: object kinds.
constexpr int32_t gntopfnc = 0, gntopset = 1, gntopatr = 2, gntoprnm = 3, gntopfncmtx = 4, gntopproc = 5;

// glbl18: evaluation-stack type codes (its two opcodes, gnkodrpnoop and
// gnkodlinemark, live with the compiled instruction list).
constexpr int32_t gnstacktypenumeric = -16000, gnstacktypestring = -16001, gnstacktyperowx = -16002,
                  gnstacktypevarx = -16003, gnstacktypeerror = -100,
                  gnstacktypeunknown = 0, gnstacktypeexpr = -16004,
                  gnstacktypeattrref = -16005, gnstacktypesetref = -16006,
                  gnstacktyperowrefvec = -16007, gnstacktypesubm = -16008,
                  gnstacktypedefault = -16009, gnstacktypeprocptr = -16010;

// glbl10: kinds of values written by output operations, 0..26.
enum : int32_t {
  gnnotyprsc, gnnotydusc, gnnotyrusc, gnnotyrdsc, gnnotyprat, gnnotyduat, gnnotyruat, gnnotyrdat,
  gnnotyprro, gnnotyduro, gnnotyruro, gnnotyrdro, gnnotystnm, gnnotytext, gnnotyrowindices,
  gnnotylbat, gnnotyubat, gnnotytypat, gnnotystsat, gnnotylbsc, gnnotyubsc, gnnotytypsc,
  gnnotystssc, gnnotytypro, gnnotystsro, gnnotyname, gnnotyindex
};

// glbl22: model outline object kinds, 0..18.
enum : int32_t {
  gnoutltypemodel, gnoutltypesetsec, gnoutltypedata, gnoutltypecalc, gnoutltypesubm,
  gnoutltypeinit, gnoutltypeset, gnoutltypeattribute, gnoutltypeinput, gnoutltypeoutput,
  gnoutltypescalar, gnoutltypeunknown, gnoutltyperowname, gnoutltypecompound, gnoutltypesolve,
  gnoutltypecondition, gnoutltypescalarsec, gnoutltyperowsec, gnoutltypeindexvar
};

// glbl11 and glbl23: the remaining characters and numbers.
constexpr char gckpcode = 'G', gckgcode = 'S', gctargetmachine = 'D';
constexpr double gdpi = 3.141592653589793, gdclose = 1e-6, gdzeronq = 1e-30,
                 gddbl_epsilon = 2.220446049250313e-16;

// Start-up folder of the running program (set once at the first creation).
extern char gcstartupdir[4096];
extern char gcpathtoconopt4[4096];
void tka_init_startup_dir();

// Engine status number of the last solve (Part of the static tables).
void status_(tka_type *l, int32_t *out);
