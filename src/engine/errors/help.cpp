// The HELP command: the frame every call prints around its text, the
// general and the no-help texts, the choice of a text by command word, and
// the parameter listing of the SET text.  The texts themselves are tables
// of lines (help_*.def), printed one stored line at a time after one
// further blank.
#include "engine/errors/help.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/solver/solver_services.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
enum ItemKind : int32_t { LINE, BLANK, USE, PARAMS, TERMBLANK, APISETTINGS };

struct HelpItem {
  int32_t topic;
  ItemKind kind;
  const char *text;  // LINE: the stored line
  int32_t other;     // USE: the included topic
};

#define TKA_HELP_LINE(t, s) {TKA_HELP_##t, LINE, s, 0},
#define TKA_HELP_BLANK(t) {TKA_HELP_##t, BLANK, nullptr, 0},
#define TKA_HELP_USE(t, o) {TKA_HELP_##t, USE, nullptr, TKA_HELP_##o},
#define TKA_HELP_PARAMS(t) {TKA_HELP_##t, PARAMS, nullptr, 0},
#define TKA_HELP_TERMBLANK(t) {TKA_HELP_##t, TERMBLANK, nullptr, 0},
#define TKA_HELP_APISETTINGS(t) {TKA_HELP_##t, APISETTINGS, nullptr, 0},
// The MODEL text.
const HelpItem kModelText[] = {
#include "engine/errors/help_model.def"
};
// The texts of LOOK to HIDE.
const HelpItem kLookToHideTexts[] = {
#include "engine/errors/help_look_hide.def"
};
// The texts of SET to VERSION.
const HelpItem kSetToVersionTexts[] = {
#include "engine/errors/help_set_version.def"
};
#undef TKA_HELP_LINE
#undef TKA_HELP_BLANK
#undef TKA_HELP_USE
#undef TKA_HELP_PARAMS
#undef TKA_HELP_TERMBLANK
#undef TKA_HELP_APISETTINGS

struct TextTable {
  const HelpItem *items;
  size_t count;
};
const TextTable kTables[] = {
    {kModelText, sizeof kModelText / sizeof kModelText[0]},
    {kLookToHideTexts, sizeof kLookToHideTexts / sizeof kLookToHideTexts[0]},
    {kSetToVersionTexts, sizeof kSetToVersionTexts / sizeof kSetToVersionTexts[0]},
};

// The general text: a blank line, lines 1-3, a blank line, lines 4-7, a
// blank line.
const char *const kGeneralText[] = {
    " TESKA solves  mathematical  models entered in  natural form.",
    " TESKA's solvers can handle both linear and nonlinear models,",
    " as well as integer variables.",
    " To  learn  the  available  commands type \"COMMANDS\".  To get",
    " help for a particular command, type \"HELP name\" where \"name\"",
    " is  the  command   name.   For  more  help  on   entering  a",
    " formulation, type \"HELP MODEL\".",
};
const char kNoHelpText[] = " No help available on this command";

// Value fields of the parameter listing.
enum ParamKind : int32_t { INT, DBL, DBL1, OPT, OPTINT };
struct ParamRow {
  int32_t index;
  ParamKind kind;
  const char *description;
  const char *description_none;  // while the value is absent; nullptr: the same
};
const ParamRow kParamRows[] = {
#define TKA_HELP_PARAM(k, NAME, kind, d, dnone) {k, kind, d, dnone},
#include "engine/errors/help_set_params.def"
#undef TKA_HELP_PARAM
};
constexpr int32_t kListedParams = int32_t(sizeof kParamRows / sizeof kParamRows[0]);
static_assert(kListedParams == 136, "the SET listing has rows for parameters 1 to 136");

constexpr int32_t kHelpWidth = 132;

struct Printer {
  int32_t *h;
  tka_type *l;
  int64_t *unit;
  int32_t linelensave;
  char k200[TKA_TEXT800 + 1];

  // A stored line, after one further blank (list-directed output).
  void line(const char *stored) {
    std::memset(k200, ' ', TKA_TEXT800);
    k200[TKA_TEXT800] = '\0';
    size_t n = std::strlen(stored);
    if (n > size_t(TKA_TEXT800 - 1)) n = TKA_TEXT800 - 1;
    std::memcpy(k200 + 1, stored, n);
    lprint_(l, unit, k200, TKA_TEXT800);
  }
  // A row built in fixed columns, printed as it stands.
  void row(const std::string &text) {
    std::memset(k200, ' ', TKA_TEXT800);
    k200[TKA_TEXT800] = '\0';
    std::memcpy(k200, text.data(), std::min(text.size(), size_t(TKA_TEXT800)));
    lprint_(l, unit, k200, TKA_TEXT800);
  }
  void blank() { blankl_(l, unit, 1); }

  void text(int32_t topic);
  void parameter_listing();
};

// The current value of every parameter from its working copy in the state
// record (HURDLE and HRDLMS: flag and value).
void working_values(const tka_type *l, int32_t *iv, double *dv) {
#define TKA_PI(no, NAME, field, def, mn, mx) iv[no] = l->field;
#define TKA_PR(no, NAME, field, def, mn, mx) dv[no] = l->field;
#define TKA_PH(no, NAME, ifield, dfield) \
  iv[no] = l->ifield;                    \
  dv[no] = l->dfield;
#define TKA_PX(no, NAME, field) iv[no] = l->field;
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
}

std::string right(const std::string &s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

void Printer::parameter_listing() {
  line(" Tolerance:");
  line("  Index   Name           Value   Description");
  line((" " + std::string(76, '-')).c_str());
  int32_t iv[TKA_NPARAMS + 1] = {};
  double dv[TKA_NPARAMS + 1] = {};
  working_values(l, iv, dv);
  iv[22] = linelensave;  // LINLEN as it was when HELP began
  for (const ParamRow &r : kParamRows) {
    int32_t k = r.index;
    std::string value;
    bool absent = false;
    switch (r.kind) {
      case INT:
        value = std::to_string(iv[k]);
        break;
      case DBL:
        value = tka_fmt_d(dv[k], 5);
        break;
      case DBL1:
        value = tka_fmt_d(dv[k], 1);
        break;
      case OPT:
        absent = iv[k] == 0;
        value = absent ? "NONE" : tka_fmt_d(dv[k], 5);
        break;
      case OPTINT:
        absent = iv[k] == 0;
        value = absent ? "NONE" : std::to_string(iv[k]);
        break;
    }
    const char *desc = absent && r.description_none != nullptr ? r.description_none : r.description;
    char mark = checkdef_(l, &k);
    std::string text = "  ";
    text += mark;
    text += right(std::to_string(k), 3) + "   " + std::string(gckparams[k], 6) + right(value, 16) + "   " + desc;
    row(text);
  }
  bool lnotdef = false;
  for (int32_t i = 1; i <= gnnparams; ++i)
    if (checkdef_(l, &i) == '*') lnotdef = true;
  if (lnotdef) {
    blank();
    line(" (*) Tolerance not at default setting.");
  }
}

void Printer::text(int32_t topic) {
  for (const TextTable &t : kTables)
    for (size_t i = 0; i < t.count; ++i) {
      const HelpItem &it = t.items[i];
      if (it.topic != topic) continue;
      switch (it.kind) {
        case LINE:
          line(it.text);
          break;
        case BLANK:
          blank();
          break;
        case USE:
          text(it.other);
          break;
        case PARAMS:
          parameter_listing();
          break;
        case TERMBLANK:
          blankl_(l, &l->lterm, 1);
          break;
        case APISETTINGS:
          dispapiparams_(h, l);
          break;
      }
    }
}

// The topic table: command number (position in the command table) to text.
struct TopicOfWord {
  int32_t command;
  int32_t topic;
};
const TopicOfWord kTopicTable[] = {
#define TKA_HELP_WORD(WORD, topic) {TKA_CMD_##WORD, TKA_HELP_##topic},
#include "engine/errors/help_topics.def"
#undef TKA_HELP_WORD
};
}  // namespace

int32_t tka_help_topic(int32_t k) {
  for (const TopicOfWord &e : kTopicTable)
    if (e.command == k) return e.topic;
  return TKA_HELP_NONE;
}

char checkdef_(tka_type *l, int32_t *iopt) {
  int32_t k = *iopt;
  if (k < 1 || k > gnnparams) return ' ';
  switch (gniptype[k]) {
    case 1:
      return l->ipval[k] != gnipdef[k] ? '*' : ' ';
    case 2:
      // A value that is not a number differs from every default.
      return l->dpval[k] == gddpdef[k] ? ' ' : '*';
    case 0:
      return l->ipval[k] != 0 ? '*' : ' ';
    default:
      return ' ';
  }
}

void help_(int32_t *h, tka_type *l, int32_t *ixx, int64_t *iterm) {
  Printer pr{h, l, iterm, l->iplinlen, {}};
  l->iplinlen = kHelpWidth;
  if (*ixx < 1) {
    pr.blank();
    for (int i = 0; i < 3; ++i) pr.line(kGeneralText[i]);
    pr.blank();
    for (int i = 3; i < 7; ++i) pr.line(kGeneralText[i]);
    pr.blank();
  } else {
    pr.blank();
    int32_t topic = *ixx <= gnncoms ? tka_help_topic(*ixx) : TKA_HELP_NONE;
    if (topic == TKA_HELP_NONE) {
      pr.blank();
      pr.line(kNoHelpText);
    } else {
      pr.text(topic);
    }
  }
  pr.blank();
  l->iplinlen = pr.linelensave;
}
