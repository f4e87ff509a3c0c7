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

// Start-up folder of the running program (set once at the first creation).
extern char gcstartupdir[4096];
extern char gcpathtoconopt4[4096];
void tka_init_startup_dir();

// Engine status number of the last solve (Part of the static tables).
void status_(tka_type *l, int32_t *out);
