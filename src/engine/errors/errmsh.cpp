// The engine's one way of reporting an error: the error-code block, the
// message of the catalogue entry, its ending, and the capture of the text
// for the host's error callback; the message is printed on the terminal
// unit and, while output is diverted, a second time on the output unit.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/executor/index_maps.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
enum Ending { PLAIN, POINT, MARK, MARKPOINT, POINTMARK };

struct Entry {
  int32_t code;
  Ending ending;
  std::vector<const char *> lines;
};

const std::vector<Entry> &fixed_entries() {
  static const std::vector<Entry> entries = {
#define TKA_ERRMSG(code, ending, ...) {code, ending, {__VA_ARGS__}},
#include "engine/errors/catalogue.def"
#undef TKA_ERRMSG
  };
  return entries;
}

// Text field of 800 characters up to its last non-blank character.
std::string text800(const char *field, int32_t maxlen = TKA_TEXT800) {
  int32_t n = 0;
  while (n < maxlen && field[n] != '\0') ++n;
  return std::string(field, size_t(n));
}

struct Printer {
  tka_type *l;
  int64_t *unit;
  void exact(const std::string &s) { tka_puts(l, unit, s.c_str()); }
  void list(const std::string &s) { tka_puts(l, unit, (" " + s).c_str()); }
  void blank() { blankl_(l, unit, 1); }
};

void end_message(Printer &pr, Ending ending) {
  tka_type *l = pr.l;
  switch (ending) {
    case PLAIN:
      break;
    case POINT:
      if (l->ncanpoint2errs > 0) {
        pr.blank();
        pt2err_(l, pr.unit, &l->ierr[1]);
      }
      break;
    case POINTMARK:
      // Pointing at the model text when it can be pointed at, else the
      // marked model line.
      if (l->ncanpoint2errs > 0) {
        pr.blank();
        pt2err_(l, pr.unit, &l->ierr[1]);
        break;
      }
      [[fallthrough]];
    case MARK:
    case MARKPOINT:
      if (l->isprot == 0 && l->nruntime == 1) {
        if (l->nlastmark >= 1 && l->nlastmark <= l->ntxtln) {
          pr.blank();
          pr.list(" The error occurred on or near the following line:");
          int32_t saved = l->iplinlen;
          l->iplinlen = 70;
          look2_(reinterpret_cast<int32_t *>(l->nheapaddr), l, l->nlastmark, l->nlastmark, 0, "",
                 TKA_FALSE, TKA_TRUE, TKA_TRUE, 5);
          l->iplinlen = saved;
        }
        pr.blank();
      } else if (ending == MARKPOINT && l->ncanpoint2errs > 0) {
        pr.blank();
        pt2err_(l, pr.unit, &l->ierr[1]);
      }
      break;
  }
}

// Name i of a heap table of 64-character names up to its last non-blank
// character ("" when the table does not hold it).
std::string table_name(tka_type *l, int32_t table, int32_t i) {
  int32_t *h = reinterpret_cast<int32_t *>(l->nheapaddr);
  if (h == nullptr || table <= 0 || i < 1 ||
      int64_t(i) * gnncpvar > tka_tab::capacity(l, tka_tab::kChar, table))
    return std::string();
  char name[gnncpvar];
  int32_t width = gnncpvar, len = 0;
  getnam2_(tka_tab::cblk(h, l, table), &i, &width, name, &len);
  return std::string(name, size_t(len));
}

std::string set_name(tka_type *l, int32_t i) { return table_name(l, l->ksname, i); }

// Printable name of generated variable or row i with the given room.
std::string full_name(tka_type *l, int32_t i, int32_t room, bool row) {
  int32_t *h = reinterpret_cast<int32_t *>(l->nheapaddr);
  if (h == nullptr) return std::string();
  room = std::clamp(room, 0, 1000);
  std::string buf(size_t(room) + 1, ' ');
  int32_t len = room;
  if (row)
    rdx2nh_(h, l, &i, buf.data(), &len);
  else
    vdx2nh_(h, l, &i, buf.data(), &len);
  return buf.substr(0, size_t(std::clamp(len, 0, room)));
}

std::string cut(const std::string &s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// The leftmost n characters of an 800-character field, blanks included.
std::string first_n(const char *field, int32_t n) {
  return std::string(field, size_t(std::clamp(n, 0, TKA_TEXT800)));
}

// The solver library's message for code c (LINLEN 200 for its line).
void library_message(Printer &pr, int32_t c) {
  tka_type *l = pr.l;
  char text[TKA_TEXT800 + 1];
  std::memset(text, 0, sizeof text);
  if (_FVXGETERRORMESSAGE(&l->lapienv, &c, text) == 0) {
    int32_t saved = l->iplinlen;
    l->iplinlen = 200;
    pr.exact("  " + std::string(text));
    l->iplinlen = saved;
  }
}

// The compiled expression whose code holds position pos, 0 when none.
int32_t expression_of_position(tka_type *l, int32_t pos) {
  int32_t *h = reinterpret_cast<int32_t *>(l->nheapaddr);
  if (h == nullptr || l->ixnptr <= 0) return 0;
  for (int32_t i = 1; i <= l->numexp; ++i) {
    int32_t a = tka_tab::iget(h, l, l->ixnptr, i), b = tka_tab::iget(h, l, l->ixnptr, i + 1);
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    if (pos >= a && pos < b) return i;
  }
  return 0;
}

// Entries whose lines carry values of the error context; false when the
// code has no such entry.  Each prints its lines and its ending.
bool valued_message(Printer &pr, int32_t ic) {
  tka_type *l = pr.l;
  int32_t *e = l->ierr;
  auto num = [](int64_t v) { return tka_fmt_list_int(v); };
  auto real = [](double v) { return tka_fmt_list_real(v); };
  auto var = [&](int32_t i, int32_t room) { return full_name(l, i, room, false); };
  auto row = [&](int32_t i, int32_t room) { return full_name(l, i, room, true); };
  auto point_if_possible = [&]() {
    if (l->ncanpoint2errs > 0) pt2err_(l, pr.unit, &l->ierr[1]);
  };
  auto sos = [&](int32_t i) { return table_name(l, l->ihsossetnames, i); };
  auto attr = [&](int32_t i) { return table_name(l, l->kaname, i); };
  auto file196 = [&]() { return "    " + first_n(l->kfnerr, 196); };
  Ending end = PLAIN;
  switch (ic) {
    case 11:
    case 83:
      pr.list(ic == 11 ? " Invalid input.  A syntax error has occurred."
                       : " Attempt to use a function that is not valid in a model section.");
      pr.blank();
      point_if_possible();
      break;
    case 13:
    case 27:
      pr.list(ic == 13 ? " A specified spreadsheet range was not found."
                       : " The following spreadsheet range is discontinuous:");
      pr.list("    " + text800(l->kerrtxt));
      end = ic == 13 ? PLAIN : POINT;
      break;
    case 29:
      pr.list(" Invalid number of initialization values in a DATA/INIT/CALC");
      pr.list(" statement.  The required number of values is:" + num(e[2]) + " .");
      end = MARKPOINT;
      break;
    case 156:
      pr.exact("  Incorrect number of arguments in a DATA/INIT/CALC statement.");
      pr.list("     Argument count must be a multiple of: " + num(e[2]));
      pr.list("                Number of arguments found: " + num(e[3]));
      pr.list("                               Parent set: " + set_name(l, e[4]));
      end = MARKPOINT;
      break;
    case 234: {
      char line[120];
      std::snprintf(line, sizeof line, "%d large number(s) were truncated to a value of: %.3g", l->noverflows,
                    l->fpmax);
      pr.exact(line);
      break;
    }
    case 36:
      pr.exact("  Attempt to import invalid primitive set element name: " + first_n(l->kerrtxt, 132));
      end = POINT;
      break;
    case 37:
      pr.exact("  Name already in use: " + first_n(l->kerrtxt, gnncpvar));
      pr.list("  Choose a different name.");
      end = POINT;
      break;
    case 38:
      pr.list(" The ODBC server returned the following error message:");
      pr.blank();
      pr.list(" " + text800(l->kerrtxt));
      end = MARK;
      break;
    case 39:
      pr.exact("  The following set element was not derived from its");
      pr.exact("  parent primitive set: " + first_n(l->kerrtxt, 132));
      end = POINT;
      break;
    case 46:
    case 47:
    case 48:
      pr.list(ic == 46 ? " Inadmissable file name:"
                       : ic == 47 ? " Too many files open:" : " Unable to open file:");
      pr.exact("    " + text800(l->kfnerr));
      break;
    case 53:
      pr.exact("  Unable to locate range name: " + first_n(l->kerrtxt, 132));
      end = MARK;
      break;
    case 54:
      pr.exact("  Error reading from: " + first_n(l->kfnerr, 132));
      end = POINT;
      break;
    case 55:
    case 56:
      pr.exact(ic == 55 ? "  Unable to open text data file:" : "  Error reading from text data file:");
      pr.blank();
      pr.exact(file196());
      end = ic == 55 ? MARK : PLAIN;
      break;
    case 57: {
      pr.exact("  Invalid input encountered in text data file:");
      pr.blank();
      pr.exact(file196());
      pr.blank();
      pr.exact("  on line:");
      pr.blank();
      int32_t n = std::min({l->llgth, l->iplinlen - 5, 196});
      pr.exact("    " + std::string(l->inline_, size_t(std::max(n, 0))));
      break;
    }
    case 58:
      pr.exact("  Not enough values found in text data file:");
      pr.blank();
      pr.exact(file196());
      pr.blank();
      pr.exact(tka_fmt_int(e[2], 10) + " values needed");
      pr.exact(tka_fmt_int(e[3], 10) + " values found");
      end = POINT;
      break;
    case 59:
      pr.exact("  Too many values encountered in text data file:");
      pr.blank();
      pr.exact(file196());
      pr.blank();
      pr.list(" Number of values needed: " + num(e[2]));
      end = POINT;
      break;
    case 62:
      pr.exact("  Ran out of workspace in model generation. (" + tka_fmt_int(e[1], 1) + ")");
      break;
    case 63: {
      pr.exact("  Model is ill defined.");
      pr.blank();
      pr.list(" Check for undefined indices and/or conditions in expression:");
      std::string what;
      if (e[2] > 0) {
        what = table_name(l, l->krownm, e[2]);
      } else {
        char buf[32];
        double v = e[1];
        int32_t n = 0;
        nm2txt_(l, &v, buf, &n);
        what = std::string(buf + 24 - n, size_t(n));
      }
      pr.exact("    " + what);
      end = MARK;
      break;
    }
    case 66: {
      int32_t n = l->nnotunq;
      pr.list("  Warning: Total fixed rows with non-unique roots: " + num(n));
      pr.list(n <= 1   ? "  The non-unique root row and variable pair is:"
              : n <= 3 ? "  The non-unique root row and variable pairs are:"
                       : "  The first three non-unique root row and variable pairs are:");
      int32_t *h = reinterpret_cast<int32_t *>(l->nheapaddr);
      for (int32_t i = 1; i <= std::min(n, 3) && h != nullptr; ++i) {
        int32_t r = tka_tab::iget(h, l, l->ihnotunq, 2 * i - 1);
        int32_t v = tka_tab::iget(h, l, l->ihnotunq, 2 * i);
        std::string pair = row(r, l->mxline) + ", " + var(v, l->mxline);
        pr.list("    " + cut(pair, size_t(std::max(l->mxline - 5, 0))));
      }
      pr.list("  The solution is not unique and may not be optimal.");
      pr.blank();
      break;
    }
    case 69:
      pr.exact("  Undefined arithmetic operation.");
      pr.blank();
      if (e[1] == -gnmaxint) {
        int32_t *h = reinterpret_cast<int32_t *>(l->nheapaddr);
        int32_t j = h != nullptr ? apirndx2tkandx_(h, l, &e[3]) : 0;
        pr.list(" The error occurred in row index:" + num(j));
        std::string name = row(j, 800);
        if (!name.empty() && !(name[0] >= '0' && name[0] <= '9'))
          pr.list("                        row name: " + name);
      } else {
        pr.list(" The error occurred in expression:" + num(expression_of_position(l, e[1])));
        end = MARK;
      }
      break;
    case 70: {
      // The attribute's name (the subscripted reference needs the
      // executor's reference printer).
      pr.exact("  Subscript out of range on attribute:");
      int32_t *h = reinterpret_cast<int32_t *>(l->nheapaddr);
      int32_t first = h != nullptr && e[1] >= 1 && e[1] <= l->nsets ? tka_tab::iget(h, l, l->lastub, e[1]) : 0;
      pr.exact("     " + (first > 0 ? attr(first + e[2] - 1) : std::string()));
      end = MARK;
      break;
    }
    case 72:
      pr.list(" Unable to solve for fixed variable:");
      pr.exact("    " + cut(var(e[2], l->iplinlen), 196));
      pr.exact("  in constraint:");
      pr.exact("    " + cut(row(e[1], l->iplinlen), 196));
      pr.list(" Loosening the variable's bounds may help.");
      end = MARK;
      break;
    case 74: {
      std::string big = tka_fmt_d(l->fpmax, 4);
      std::replace(big.begin(), big.end(), 'D', 'E');
      if (big.size() < 12) big = std::string(12 - big.size(), ' ') + big;
      pr.exact("  Magnitude of bound exceeds: " + big);
      pr.exact("  on variable: " + cut(var(e[1], l->iplinlen), 180));
      end = MARK;
      break;
    }
    case 75:
      pr.exact("  Conflicting bounds on variable: " + cut(var(e[1], l->iplinlen), 100));
      end = MARK;
      break;
    case 86:
      pr.exact("  Arithmetic error in constraint:");
      pr.exact("    " + cut(row(e[1], l->iplinlen), 100));
      end = MARK;
      break;
    case 105:
      pr.list(" The following table is too small to receive");
      pr.list(" all requested output: " + text800(l->kerrtxt));
      pr.blank();
      pr.list("    Rows in table: " + num(e[1]));
      pr.list("    Rows required: " + num(e[2]));
      end = MARK;
      break;
    case 205: {
      pr.list(" The model is poorly scaled and may yield erratic results. The");
      pr.list(" units of the rows and variables should be rescaled so the");
      pr.list(" model's coefficients cover a much smaller range.");
      pr.blank();
      auto place = [&](const char *head, double v, int32_t r, int32_t c) {
        pr.list(std::string(head) + tka_fmt_free(v));
        pr.list("   On variable: " + (c == 0 ? std::string("<right-hand side>") : var(c, 180)));
        pr.list("        In row: " + row(r, 180));
      };
      place("  Largest coef: ", l->derr[1], e[1], e[2]);
      place(" Smallest coef: ", l->derr[2], e[3], e[4]);
      break;
    }
    case 231:
      pr.list(" Unable to set Varno API parameter:");
      pr.list("      id: " + num(e[1]));
      pr.list(e[2] == 0 ? "    type:          INT" : "    type:       DOUBLE");
      pr.list("   value: " + (e[2] == 0 ? num(e[3]) : real(l->derr[1])));
      break;
    case 267:
    case 291:
      pr.list((ic == 267 ? " @SPCHANCE, @SOS, or @CARD set label exceeds length limit of: "
                         : " Name is too long.  Max allowed length is:") +
              num(gnncpvar));
      end = ic == 267 ? MARK : POINT;
      break;
    case 270:
      pr.list(" The SOS/CARD set:            " + sos(e[1]));
      pr.list(" Contains the fixed variable: " + var(e[2], 200));
      break;
    case 271:
      pr.list(" No cardinality was specified for @CARD set: " + sos(e[1]));
      pr.list(" Enter cardinality with @CARD('SET', N), where N is a");
      pr.list(" non-negative integer.");
      break;
    case 277:
      pr.list(" Inconsistent bounds on variable: " + var(e[2], 200));
      pr.list(" in the SOS/CARD set: " + sos(e[1]));
      break;
    case 278:
      pr.exact("  Error in dynamic set definition for set:");
      pr.list("   " + set_name(l, e[2]));
      end = POINT;
      break;
    case 279:
      pr.exact("  An unallocated set was referenced:");
      pr.list("   " + set_name(l, e[1]));
      end = MARK;
      break;
    case 292:
      pr.list(" Name already in use: " + first_n(l->kerrtxt, gnncpvar));
      end = MARK;
      break;
    case 293:
      pr.list(" Invalid distribution parameter:" + real(l->derr[1]));
      end = MARK;
      break;
    case 295:
      pr.list(" Outcome table name not previously defined: " + first_n(l->kerrtxt, 40));
      end = MARK;
      break;
    case 296:
      pr.list(" Incorrect number of outcomes for outcome table: " + first_n(l->kerrtxt, 40));
      end = POINT;
      break;
    case 298:
      pr.list(" Incorrect number of random variables assigned to distribution:");
      pr.list("   " + first_n(l->kerrtxt, 40));
      end = POINT;
      break;
    case 303:
    case 304:
      pr.list(ic == 303 ? " Probabilities do not sum to 1 for outcome table:"
                        : " No outcomes declared for outcome table:");
      pr.exact("    " + text800(l->kfnerr));
      if (ic == 303) pr.list(" Sum of probabilities: " + real(l->derr[1]));
      break;
    case 305:
    case 322:
      pr.list((ic == 305 ? " No random variables assigned to stage:"
                         : " No constraints were assigned to stage:") +
              num(e[1]));
      break;
    case 311:
      pr.list(" Attempt to correlate the non-random variable:");
      pr.exact("    " + var(e[1], 196));
      break;
    case 312:
      pr.list(" Invalid correlation coefficient: " + real(l->derr[1]));
      pr.list(" for the following variables:");
      pr.exact("    " + var(e[1], 196));
      pr.exact("    " + var(e[2], 196));
      end = MARK;
      break;
    case 314:
      pr.list(" Scenario index out of range.  Index value:" + num(e[1]));
      end = MARK;
      break;
    case 316:
    case 321:
      pr.list(ic == 316 ? " Unable to generate the deterministic equivalent."
                        : " Unable to generate individual scenario model.");
      if (e[1] > 0) {
        pr.blank();
        library_message(pr, e[1]);
      }
      break;
    case 320:
      pr.list(" @SPLOADSCEN() failed for scenario: " + num(e[1]));
      pr.list(" Scenario solution not defined.");
      end = MARK;
      break;
    case 323:
      pr.list(" The following random variable is not assigned");
      pr.list(" to a stochastic distribution:");
      pr.blank();
      pr.exact("    " + cut(var(e[1], l->iplinlen), 196));
      break;
    case 324:
    case 325:
      pr.list(ic == 324 ? " The following random variable attribute has"
                        : " The following probability or outcome attribute");
      pr.list(ic == 324 ? " elements belonging to different stages:"
                        : " contains non-constant elements:");
      pr.blank();
      pr.exact("    " + attr(e[1]));
      break;
    case 334:
      if (e[1] >= 0)
        pr.list(" No recourse variables assigned to stage:" + num(e[1]));
      else
        pr.list(" No recourse variables assigned to at least one stage.");
      break;
    case 337:
      pr.list(" The following chance-constrained set is empty:");
      pr.blank();
      pr.list("   " + table_name(l, l->ihccpsetnames, e[1]));
      break;
    case 340:
      pr.list(" The chance-constrained row:");
      pr.blank();
      pr.exact("      " + row(e[1], 193));
      pr.blank();
      pr.list(" does not contain any random variables.");
      break;
    case 344:
    case 345:
      pr.list(ic == 344 ? " A non-chance-constrained row contains random variables:"
                        : " The following row has more than one CCP set assignment:");
      pr.blank();
      // The room is capped at the 800 characters of a line.
      pr.list("   " + row(e[1], std::min(l->mxline, TKA_MXLINE)));
      break;
    case 346:
      pr.list(" An invalid set reference was found inside the model's constraints.");
      pr.list(" The reference was to set: " + set_name(l, e[2]));
      break;
    case 349:
      pr.list(" The following variable violates its bounds:");
      pr.exact("  " + cut(var(e[1], l->iplinlen), 180));
      pr.list(" Variable value: " + real(l->derr[1]));
      pr.list(" Lower bound:    " + real(l->derr[2]));
      pr.list(" Upper bound:    " + real(l->derr[3]));
      break;
    case 350:
      pr.list(" The following variable violates its integrality condition:");
      pr.exact("     " + cut(var(e[1], l->iplinlen), 180));
      break;
    case 353:
      pr.list(" The limit on recursive procedure calls is: " + num(e[1]));
      end = POINT;
      break;
    case 355:
      pr.list(" Invalid set member for insertion in to set:");
      if (e[2] >= 1 && e[2] <= l->nsets) pr.list("   " + set_name(l, e[2]));
      end = MARK;
      break;
    case 356:
      pr.list(" Inserting members into primitive sets is not currently");
      pr.list(" supported.  Use a derived set instead.");
      if (e[2] >= 1 && e[2] <= l->nsets) {
        pr.blank();
        pr.list(" Set name: " + set_name(l, e[2]));
      }
      end = MARK;
      break;
    case 367:
      pr.list(" The set's dimension exceeds the limit of: " + num(48));
      end = POINT;
      break;
    case 378:
      pr.list(" The number of scenarios: " + real(l->derr[1]));
      pr.list(" Exceeds the maximum limit of: " + num(gnmaxint));
      end = MARK;
      break;
    case 380:
    case 381:
    case 382:
    case 384:
      // The R link of this platform gives no last error message.
      pr.list(ic == 380   ? " A call to the R package failed."
              : ic == 381 ? " The R system file R.DLL was not found on the system path."
              : ic == 382 ? " The R_HOME environment variable is not defined."
                          : " R object is not numeric.");
      end = MARK;
      break;
    default:
      return false;
  }
  end_message(pr, end);
  return true;
}

// Codes whose entry is built by valued_message.
constexpr int32_t kValued[] = {11,  13,  27,  29,  36,  37,  38,  39,  46,  47,  48,  53,
                               54,  55,  56,  57,  58,  59,  62,  63,  66,  69,  70,  72,  74,  75,
                               83,  86,  105, 156, 205, 231, 234, 267, 270, 271, 277, 278, 279, 291, 292, 293, 295, 296,
                               298, 303, 304, 305, 311, 312, 314, 316, 320, 321, 322, 323, 324, 325,
                               334, 337, 340, 344, 345, 346, 349, 350, 353, 355, 356, 367, 378, 380,
                               381, 382, 384};

bool has_entry(int32_t ic) {
  if (std::find(std::begin(kValued), std::end(kValued), ic) != std::end(kValued)) return true;
  switch (ic) {
    case 3: case 4: case 7: case 42: case 43: case 49: case 102: case 106: case 107: case 110:
    case 113: case 117: case 118: case 128: case 129: case 130: case 139: case 177: case 179:
    case 182: case 191: case 315: case 327:
      return true;
    default:
      break;
  }
  for (const Entry &e : fixed_entries())
    if (e.code == ic) return true;
  return false;
}

void print_message(Printer &pr, int32_t ic) {
  tka_type *l = pr.l;
  if (ic >= 9999) {
    pr.list(" The optimizer failed due to a serious error.  Please refer");
    pr.list(" to your documentation under Appendix B, \"Error Messages\".");
    return;
  }
  if (ic < 0 || ic > 388 || !has_entry(ic)) {
    pr.exact("  An unexpected error occurred.  Please contact VARNO.");
    pr.exact("  Systems Technical Support.");
    return;
  }
  if (valued_message(pr, ic)) return;
  switch (ic) {
    case 3:
      pr.list(" Overlength line, characters may have been lost off end.");
      pr.list(" Use carriage returns to break up over several input lines");
      pr.exact("  so that line length does not exceed:" + tka_fmt_int(l->mxline, 4));
      pr.blank();
      pr.list(std::string(l->kerrtxt, 40));
      return;
    case 4:
      pr.exact("  Valid lines are 1 to" + tka_fmt_int(l->ntxtln, 6) +
               ". Type 'ALL' to reference all lines.");
      return;
    case 7:
      pr.exact(" Unable to open file:");
      pr.list("   " + text800(l->kfnerr));
      return;
    case 49:
      pr.list(" Error reading file:");
      pr.exact("    " + text800(l->kfnerr));
      return;
    case 102: {
      // The first word of the input line, looked for within LINLEN characters.
      int32_t width = std::min(std::max(l->iplinlen, 0), TKA_LINEBUF);
      int32_t n = 0;
      while (n < width && l->inline_[n] != ' ' && l->inline_[n] != '\0') ++n;
      pr.exact("  Unrecognized model object name: " + std::string(l->inline_, size_t(n)));
      return;
    }
    case 107:
      pr.exact("  Invalid @POINTER() index value:" + tka_fmt_int(l->ierr[1], 5));
      return;
    case 179:
      pr.list(" The model translator had to patch names to make them compatible:");
      pr.list("    var names patched: " + tka_fmt_list_int(l->ierr[1]));
      pr.list("    row names patched: " + tka_fmt_list_int(l->ierr[2]));
      pr.list(" Name collisions may have occurred.");
      return;
    case 182: {
      if (l->ierr[1] > 0)
        pr.list(" Error in MPS, MPI or LP file on line number: " + tka_fmt_list_int(l->ierr[1]));
      else
        pr.list(" Error in MPS, MPI or LP file.");
      std::string text = text800(l->kerrtxt);
      if (text.find_first_not_of(' ') != std::string::npos) {
        pr.blank();
        pr.list(" Text of invalid line:");
        pr.list(text);
      }
      return;
    }
    case 191: {
      pr.list(" The VARNO API returned the following error code:" + tka_fmt_list_int(l->ierr[1]));
      pr.exact("  VARNO API routine: " + std::string(l->kfnerr, 64));
      char text[TKA_TEXT800 + 1];
      std::memset(text, 0, sizeof text);
      if (_FVXGETERRORMESSAGE(&l->lapienv, &l->ierr[1], text) == 0) {
        int32_t saved = l->iplinlen;
        l->iplinlen = 200;
        pr.exact("  " + std::string(text));
        l->iplinlen = saved;
      }
      return;
    }
    case 327:
      pr.list(" Unsupported MPI instruction code: " + tka_fmt_list_int(l->ierr[1]));
      return;
    case 42:
      pr.exact("  Explicit variable in set condition for set:");
      pr.list("   " + set_name(l, l->ierr[2]));
      end_message(pr, MARK);
      return;
    case 43:
      pr.exact("  Executor error in set condition for set:");
      pr.list("    " + set_name(l, l->ierr[2]));
      end_message(pr, MARK);
      return;
    case 177:
      pr.list(" Out of memory allocating set:");
      pr.list("   " + set_name(l, l->ierr[2]));
      end_message(pr, MARKPOINT);
      return;
    case 315: {
      pr.list(" The following set member:");
      int32_t n = std::min(std::max(l->ierr[3], 0), gnncpvar);
      pr.list("   " + std::string(l->kerrtxt, size_t(n)));
      pr.list(" appears more than once in set:");
      pr.list("   " + set_name(l, l->ierr[2]));
      return;
    }
    case 106:
      pr.exact("  Minimum and maximum values for width are:" + tka_fmt_int(l->ierr[1], 5) +
               tka_fmt_int(l->ierr[2], 5));
      return;
    case 110:
      pr.exact("  Passwords are limited to" + tka_fmt_int(l->ierr[1], 4) + " characters.");
      return;
    case 113:
      pr.exact("  LOOK/SAVE failed ... the following line is too long:" + tka_fmt_int(l->ierr[1], 8));
      pr.exact("  Increase the terminal width.");
      return;
    case 117:
    case 118:
      pr.exact(std::string(ic == 117 ? "  Invalid command: " : "  Ambiguous command: ") +
               std::string(l->kfnerr, 64));
      pr.exact("  Type 'COM' to see valid commands.");
      return;
    case 128:
      pr.exact("  The parameter index must be between 1 and" + tka_fmt_int(l->ierr[2], 4) + ".");
      return;
    case 129: {
      pr.list(" The parameter value is not valid.");
      int32_t k = l->ierr[1];
      int32_t type = (k >= 1 && k <= TKA_NPARAMS) ? gniptype[k] : 0;
      if (type == 1) {
        pr.list(" An integer value was expected in the range of:");
        std::string s = tka_fmt_list_int(gnipmin[k]);
        s += gnipmax[k] == -1 ? "  to +inf." : "  to " + tka_fmt_list_int(gnipmax[k]);
        pr.list(s);
        end_message(pr, POINT);
      } else if (type == 2) {
        pr.list(" A decimal value was expected in the range of:");
        std::string s = "   " + tka_fmt_list_real(gddpmin[k]);
        s += gddpmax[k] == -1.0 ? "  to +inf." : "  to " + tka_fmt_list_real(gddpmax[k]);
        pr.list(s);
        end_message(pr, POINT);
      }
      return;
    }
    case 130:
      pr.exact("  The following parameter name was not recognized: " + std::string(l->kerrtxt, 6));
      return;
    case 139:
      pr.exact("  Divert command failed. Unable to open file:");
      pr.list("   " + text800(l->kfnerr));
      return;
    default:
      break;
  }
  for (const Entry &e : fixed_entries()) {
    if (e.code != ic) continue;
    for (const char *line : e.lines) {
      if (line[0] == 'X')
        pr.exact(line + 1);
      else if (line[0] == 'L')
        pr.list(line + 1);
      else
        pr.blank();
    }
    end_message(pr, e.ending);
    return;
  }
}
}  // namespace

void tka_set_text800(char *field, const char *text, int32_t len) {
  std::memset(field, ' ', TKA_TEXT800);
  size_t n = len < 0 ? std::strlen(text) : size_t(len);
  if (n > size_t(TKA_TEXT800)) n = TKA_TEXT800;
  std::memcpy(field, text, n);
  field[TKA_TEXT800] = '\0';
}

void errmsh_(int32_t *h, tka_type *l, int32_t *ic) {
  (void)h;
  nwatsupc_(&l->ndlldataaddr, &l->nstatus[1], &l->dstatus[1]);
  l->nlasterrcode = *ic;
  logical32 saved_ldoncm = l->ldoncm;
  if (l->ipterseo >= 3) return;
  if (*ic == 73 || *ic == 90 || *ic == 109 || *ic == 172) {
    l->ninterrmess++;
    if (l->ninterrmess >= 2) return;
  }
  int32_t saved_kill = l->nkillalloutput;
  l->nkillalloutput = 0;
  for (int pass = 1; pass <= 2; ++pass) {
    int64_t *unit = pass == 1 ? &l->lterm : &l->lout;
    l->lasterror = *ic;
    ptekod_(l, unit, ic);
    if (pass == 1) {
      l->ldoncm = TKA_FALSE;
      record_(l, 1);
    }
    Printer pr{l, unit};
    print_message(pr, *ic);
    pr.blank();
    if (pass == 1) record_(l, 0);
    if (pass == 1 && l->lout == l->lterm) break;
  }
  l->nkillalloutput = saved_kill;
  l->ldoncm = saved_ldoncm;
}

void tka_error(tka_type *l, int32_t code) {
  errmsh_(reinterpret_cast<int32_t *>(l->nheapaddr), l, &code);
}
