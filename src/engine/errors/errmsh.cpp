// The engine's one way of reporting an error: the error-code block, the
// message of the catalogue entry, its ending, and the capture of the text
// for the host's error callback; the message is printed on the terminal
// unit and, while output is diverted, a second time on the output unit.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
enum Ending { PLAIN, POINT, MARK, MARKPOINT, SHOWTEXT };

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
    case SHOWTEXT:
      if (l->ncanpoint2errs > 0) pt2err_(l, pr.unit, &l->ierr[1]);
      break;
    case POINT:
      if (l->ncanpoint2errs > 0) {
        pr.blank();
        pt2err_(l, pr.unit, &l->ierr[1]);
      }
      break;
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

// Name of set i up to its last non-blank character ("" when the set table
// does not hold it).
std::string set_name(tka_type *l, int32_t i) {
  int32_t *h = reinterpret_cast<int32_t *>(l->nheapaddr);
  if (h == nullptr || l->ksname <= 0 || i < 1 ||
      int64_t(i) * gnncpvar > tka_tab::capacity(l, tka_tab::kChar, l->ksname))
    return std::string();
  char name[gnncpvar];
  int32_t width = gnncpvar, len = 0;
  getnam2_(tka_tab::cblk(h, l, l->ksname), &i, &width, name, &len);
  return std::string(name, size_t(len));
}

bool has_entry(int32_t ic) {
  switch (ic) {
    case 3: case 4: case 7: case 29: case 37: case 42: case 43: case 48: case 49: case 156: case 234: case 278: case 102: case 106: case 107: case 110: case 113: case 117:
    case 118: case 128: case 129: case 130: case 139: case 177: case 191: case 315: case 327:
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
    case 37:
      pr.exact("  Name already in use: " + std::string(l->kerrtxt, size_t(gnncpvar)));
      pr.list("  Choose a different name.");
      end_message(pr, POINT);
      return;
    case 29:
      pr.list(" Invalid number of initialization values in a DATA/INIT/CALC");
      pr.list(" statement.  The required number of values is:" + tka_fmt_list_int(l->ierr[2]) + ".");
      end_message(pr, MARKPOINT);
      return;
    case 156:
      pr.exact("  Incorrect number of arguments in a DATA/INIT/CALC statement.");
      pr.list("     Argument count must be a multiple of: " + tka_fmt_list_int(l->ierr[2]));
      pr.list("                Number of arguments found: " + tka_fmt_list_int(l->ierr[3]));
      pr.list("                               Parent set: " + set_name(l, l->ierr[4]));
      end_message(pr, MARKPOINT);
      return;
    case 278:
      pr.exact("  Error in dynamic set definition for set:");
      pr.list("   " + set_name(l, l->ierr[2]));
      end_message(pr, POINT);
      return;
    case 48:
      pr.list(" Unable to open file:");
      pr.exact("    " + text800(l->kfnerr));
      return;
    case 234: {
      char line[120];
      std::snprintf(line, sizeof line, "%d large number(s) were truncated to a value of: %.3g", l->noverflows,
                    l->fpmax);
      pr.exact(line);
      return;
    }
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
