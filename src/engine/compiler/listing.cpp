// Instruction listing: one line per compiled instruction, with the names
// of the objects its operands refer to.
#include "engine/compiler/listing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/compiler/ilist.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

namespace {

struct Lister {
  int32_t *h;
  tka_type *l;
  const int32_t *w;  // the block's words, 1-based through at()
  int32_t size;

  int32_t at(int32_t p) const { return p >= 1 && p <= size ? w[p - 1] : 0; }

  void line(const std::string &s) {
    std::string t = s;
    lprint_(l, &l->lout, t.data(), int32_t(t.size()));
  }
  // Free-form line: one blank, then the pieces.
  void free_line(const std::string &s) { line(" " + s); }

  std::string name(int32_t area, int32_t index, int32_t count) {
    if (area <= 0 || index < 1 || index > count) return "";
    char buf[gnncpvar + 1] = {};
    int32_t width = gnncpvar, len = 0;
    getnam2_(cblk(h, l, area), &index, &width, buf, &len);
    return std::string(buf, size_t(len));
  }
  std::string set_name(int32_t s) { return name(l->ksname, s, l->nsets); }
  std::string attr_name(int32_t a) { return name(l->kaname, a, l->nattrs); }

  static std::string head(int32_t pos, int32_t code) {
    std::string m = tka_opcode_text(code);
    m.resize(12, ' ');
    return tka_fmt_int(pos, 10) + ")   " + m;
  }

  std::string text_at(int32_t *p) {
    char buf[TKA_TEXT800 + 1] = {};
    int32_t len = 0;
    *p = tka_ilist_read_text(w, *p, buf, TKA_TEXT800, &len);
    return std::string(buf, size_t(len));
  }

  // Lists one instruction at p; returns the position after it, or 0 to stop.
  int32_t one(int32_t p) {
    int32_t code = at(p);
    tka_op_layout kind = tka_opcode_layout(code);
    if (kind == TKA_OPL_INVALID) {
      int32_t e = 9999;
      errmsh_(h, l, &e);
      return 0;
    }
    std::string hd = head(p, code);
    switch (code) {
      case 0: {
        static const char *kinds[] = {"MN", "GT", "EQ", "LT", "MX", "VT", "ST"};
        int32_t t = at(p + 1);
        line(hd + (t >= -2 && t <= 4 ? std::string(9, ' ') + kinds[t + 2] : "   *****> " + tka_fmt_int(t, 6)));
        return p + 2;
      }
      case -15:
        line(head(p + 1, code) + tka_fmt_int(at(p + 1), 6));
        return p + 2;
      case 1: {
        double v = 0;
        int32_t words[2] = {at(p + 1), at(p + 2)};
        std::memcpy(&v, words, sizeof v);
        std::string d = tka_fmt_d(v, 8);
        line(hd + std::string(d.size() < 20 ? 20 - d.size() : 0, ' ') + d);
        return p + 3;
      }
      case 2: {
        int32_t v = at(p + 1);
        if (v < 1) {
          free_line("*** HALTING TRANSLATION DUE TO ERROR ***");
          return 0;
        }
        line(hd + "   " + name(l->kvname, v, l->nsclr));
        return p + 2;
      }
      case 3: {
        int32_t k = at(p + 1), s = at(p + 2);
        if (s < 1) {
          free_line(" ********* I LIST BAD **********");
          return 0;
        }
        line(hd + "   " + attr_name(iget(h, l, l->lastub, s) + k - 1));
        return p + 3;
      }
      case 13: {
        line(hd + "   " + tka_fmt_int(at(p + 1), 10));
        int32_t q = p + 1;
        text_at(&q);
        return q;
      }
      case 16:
        line(hd + "   " + name(l->krownm, at(p + 1), l->nrownm));
        return p + 2;
      case 156:
        line(hd);
        line(std::string(20, ' ') + set_name(at(p + 1)));
        return p + 2;
      case 166:
        line(hd + tka_fmt_int(at(p + 1), 10));
        return p + 2;
      case 167: {
        int32_t v = at(p + 1);
        if (v < 1) {
          free_line("*** HALTING TRANSLATION DUE TO ERROR ***");
          return 0;
        }
        line(hd + "   " + name(l->ihsubmodnames, v, l->nsubmods));
        return p + 2;
      }
      case 323: {
        line(head(p + 1, code) + "   " + set_name(at(p + 1)));
        int32_t q = p + 2;
        std::string a = text_at(&q), b = text_at(&q);
        line(std::string(17, ' ') + "STRING 1: " + a);
        line(std::string(17, ' ') + "STRING 2: " + b);
        return q;
      }
      default: break;
    }
    switch (kind) {
      case TKA_OPL_INT:
        if (code == 6 || code == 79 || code == 161 || code == 255) {
          line(hd + "   " + set_name(at(p + 1)));
        } else if (code == -7 || code == 160) {
          line(hd + "   " + name(l->krownm, at(p + 1), l->nrownm));
        } else if (code == 155 || code == 317) {
          line(hd);
          line(std::string(20, ' ') + attr_name(at(p + 1)));
        } else {
          line(hd + tka_fmt_int(at(p + 1), 8));
        }
        return p + 2;
      case TKA_OPL_SET_OR_NONE: {
        int32_t s = at(p + 1);
        if (s == 0) {
          line(hd + "   <UNKNOWN=0>");
        } else {
          std::string n = set_name(s);
          n.resize(32, ' ');
          line(hd + "   " + n);
        }
        return p + 2;
      }
      case TKA_OPL_SUBMODELS: {
        line(hd);
        int32_t n = at(p + 1);
        for (int32_t k = 1; k <= n; ++k)
          line(std::string(20, ' ') + name(l->ihsubmodnames, at(p + 1 + k), l->nsubmods));
        return p + 2 + n;
      }
      case TKA_OPL_SORTKEYS: {
        line(hd);
        int32_t n = at(p + 1);
        for (int32_t k = 0; k < n; ++k) {
          int32_t obj = at(p + 2 + 2 * k), kd = at(p + 3 + 2 * k);
          free_line(std::string(19, ' ') + (kd == 4 || kd == -4 ? attr_name(obj) : set_name(obj)));
          if (kd < 0) free_line(std::string(21, ' ') + "(DECREASING)");
        }
        return p + 2 + 2 * n;
      }
      case TKA_OPL_DATASOURCE: {
        int32_t dir = at(p + 1), left = at(p + 2), right = at(p + 3);
        line(hd + (dir == 1 ? "OUTPUT  " : "INPUT   ") + "   LHS=" + tka_fmt_int(left, 8) + "   RHS=" +
             tka_fmt_int(right, 8));
        int32_t q = p + 4;
        if (dir != 1) return q;
        static const char *reports[] = {"@STATUS()", "@ITERS()", "@TIME()", "@OBJBND()", "@VERSION()"};
        for (int32_t k = 0; k < right && q <= size;) {
          int32_t a = at(q), b = at(q + 1);
          q += 2;
          if (a == gnkodlinemark) continue;
          ++k;
          if (a > 0)
            free_line(std::string(15, ' ') + "OBJ=" + tka_fmt_int(a, 12) + " MOD=" + tka_fmt_int(b, 12));
          else if (a >= -5 && a <= -1)
            free_line(std::string(15, ' ') + reports[-a - 1]);
        }
        return q;
      }
      default:
        line(hd);
        return p + 1;
    }
  }
};

}  // namespace

void intran_(int32_t *h, tka_type *l, int32_t *handle, int32_t *first, int32_t *last) {
  if (*handle <= 0 || *first > *last) return;
  int32_t size = capacity(l, kInt, *handle);
  Lister lister{h, l, iblk(h, l, *handle), size};
  for (int32_t p = *first; p >= 1 && p <= *last && p <= size;) p = lister.one(p);
}

namespace {

void section(int32_t *h, tka_type *l, const std::string &title, int32_t number, int32_t dashes, int32_t handle,
             int32_t first, int32_t last) {
  blankl_(l, &l->lout, 1);
  tka_puts(l, &l->lout, ("    " + title + tka_fmt_int(number, 7)).c_str());
  tka_puts(l, &l->lout, ("    " + std::string(size_t(dashes), '-')).c_str());
  intran_(h, l, &handle, &first, &last);
}

}  // namespace

void shoins_(int32_t *h, tka_type *l) {
  for (int32_t i = 1; i <= l->numexp; ++i) {
    int32_t first = std::abs(iget(h, l, l->ixnptr, i)), end = std::abs(iget(h, l, l->ixnptr, i + 1));
    section(h, l, "EXPRESSION:", i, 18, l->ixinst, first, end - 1);
  }
  if (l->numexp > 0) blankl_(l, &l->lout, 1);
  if (l->ihsetcndnptr > 0 && capacity(l, kInt, l->ihsetcndnptr) > l->nsets &&
      iget(h, l, l->ihsetcndnptr, l->nsets + 1) > 1) {
    for (int32_t i = 1; i <= l->nsets; ++i) {
      int32_t a = iget(h, l, l->ihsetcndnptr, i), b = iget(h, l, l->ihsetcndnptr, i + 1);
      if (a < b) section(h, l, "SET CONDITION ON SET:", i, 18, l->ihsetcndinst, a, b - 1);
    }
  }
  if (l->nsubmods > 0) {
    blankl_(l, &l->lout, 1);
    tka_puts(l, &l->lout, " SUBMODEL:                               EXPRESSION POINTERS:");
    for (int32_t k = 1; k <= l->nsubmods; ++k) {
      char buf[gnncpvar + 1] = {};
      int32_t width = gnncpvar, len = 0, index = k;
      getnam2_(cblk(h, l, l->ihsubmodnames), &index, &width, buf, &len);
      std::string n(buf, size_t(std::min(len, 32)));
      n.resize(32, ' ');
      tka_puts(l, &l->lout,
               ("    " + n + tka_fmt_int(iget(h, l, l->ihsubmoddata, 2 * k - 1), 12) +
                tka_fmt_int(iget(h, l, l->ihsubmoddata, 2 * k), 12))
                   .c_str());
    }
  }
  for (int32_t i = 1; i <= l->natwrites && l->ihatwriteptr > 0; ++i) {
    int32_t a = iget(h, l, l->ihatwriteptr, i), b = iget(h, l, l->ihatwriteptr, i + 1);
    if (a < b) section(h, l, "@WRITE() INS LIST:", i, 18, l->ihatwriteinst, a, b - 1);
  }
  if (l->nposd > 0) {
    blankl_(l, &l->lout, 1);
    tka_puts(l, &l->lout, ("    POSD MATRICES:" + tka_fmt_int(l->nposd, 7)).c_str());
    tka_puts(l, &l->lout, ("    " + std::string(21, '-')).c_str());
    for (int32_t k = 1; k <= l->nposd && l->ihposd > 0; ++k) {
      int32_t a = iget(h, l, l->ihposd, k);
      char buf[gnncpvar + 1] = {};
      int32_t width = gnncpvar, len = 0;
      if (a >= 1 && a <= l->nattrs) getnam2_(cblk(h, l, l->kaname), &a, &width, buf, &len);
      tka_puts(l, &l->lout, ("         " + std::string(buf, size_t(len))).c_str());
    }
  }
}

namespace {

void out(tka_type *l, const std::string &s) { tka_puts(l, &l->lout, s.c_str()); }

std::string packed_name(int32_t *h, tka_type *l, int32_t area, int32_t index) {
  if (area <= 0 || index < 1) return "";
  char buf[gnncpvar + 1] = {};
  int32_t width = gnncpvar, len = 0;
  getnam2_(cblk(h, l, area), &index, &width, buf, &len);
  return std::string(buf, size_t(len));
}

std::string cut(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

}  // namespace

void shoset_(int32_t *h, tka_type *l) {
  if (l->nsets <= 0) return;
  auto I = [](int64_t v, int n) { return tka_fmt_int(v, n); };
  auto col = [&](int32_t handle, int32_t s) { return iget(h, l, handle, s); };
  blankl_(l, &l->lout, 2);
  out(l, "    SETS=" + I(l->nsets, 6) + " ATTRIBUTES=" + I(l->nattrs, 6) + " VARS =" + I(l->nvar, 8));
  blankl_(l, &l->lout, 1);
  out(l, "    SET COLLISIONS=" + I(l->ncollisions, 10) + " LOOKUPS=" + I(l->nlookups, 12) + " SET REHASHES=" +
             I(l->nrehashes, 6));
  blankl_(l, &l->lout, 1);
  out(l, "                     PTR TO      PTR TO      NO. OF   START OF  START OF");
  out(l, "    INDEX  SET NAME  INDEX STUB  ATTR STUB   ENTRIES  INDX ENT  ATTR ENT");
  out(l, std::string(11, ' ') + "(KSNAME)  (LXSTUB)    (LASTUB)    (IHSMNMEMS) (INXNTR)  (INANTR)  (ITSDNS)");
  out(l, "    " + std::string(78, '-'));
  for (int32_t s = 1; s <= l->nsets; ++s)
    out(l, I(s, 8) + ")   " + cut(packed_name(h, l, l->ksname, s), 8) + I(col(l->lxstub, s), 8) +
               I(col(l->lastub, s), 12) + I(col(l->ihsmnmems, s), 10) + I(col(l->inxntr, s), 10) +
               I(col(l->inantr, s), 10) + I(col(l->itsdns, s), 10));
  out(l, I(l->nsets + 1, 8) + ")   ---" + I(col(l->lxstub, l->nsets + 1), 13) + I(col(l->lastub, l->nsets + 1), 12));

  blankl_(l, &l->lout, 1);
  out(l, "    SET        PRIM SET ELEMENTS");
  out(l, "    (KSNAME)   (KPNAME)");
  out(l, "    " + std::string(28, '-'));
  for (int32_t s = 1; s <= l->nsets; ++s) {
    int32_t m = col(l->ihsmnmems, s);
    if (col(l->lxstub, s + 1) != col(l->lxstub, s) || m <= 0) continue;
    out(l, "    " + packed_name(h, l, l->ksname, s));
    int32_t first = col(l->inxntr, s);
    for (int32_t k = 0; k < m; ++k) out(l, std::string(15, ' ') + packed_name(h, l, l->kpname, first + k));
  }

  blankl_(l, &l->lout, 1);
  out(l, "     DERIVED SET ELEMENTS (IHSMLIST)");
  out(l, "     -------------------------------");
  for (int32_t s = 1; s <= l->nsets; ++s) {
    int32_t d = col(l->lxstub, s + 1) - col(l->lxstub, s);
    if (d == 0) continue;
    out(l, "     " + packed_name(h, l, l->ksname, s));
    int32_t list = l->ihsmlist > 0 ? col(l->ihsmlist, s) : 0;
    int64_t words = int64_t(col(l->ihsmnmems, s)) * d;
    int64_t room = list > 0 ? capacity(l, kInt, list) : 0;
    for (int32_t k = 1; k <= words && k <= room; ++k) out(l, I(k, 8) + ")" + I(iget(h, l, list, k), 8));
  }

  blankl_(l, &l->lout, 1);
  out(l, "    INDEX STUB LIST:");
  out(l, "    INDEX     ID OF SET");
  out(l, std::string(14, ' ') + "(NDXSTB)");
  out(l, "    " + std::string(19, '-'));
  for (int32_t i = 1; i < col(l->lxstub, l->nsets + 1); ++i) out(l, I(i, 8) + ")" + I(col(l->ndxstb, i), 14));

  blankl_(l, &l->lout, 1);
  out(l, "    ATTRIBUTE STUB LIST:");
  out(l, "    INDEX   NAME     ID OF OWNER");
  out(l, std::string(12, ' ') + "(KANAME)    (IDOWNR)");
  out(l, "    " + std::string(28, '-'));
  for (int32_t a = 1; a <= l->nattrs; ++a)
    out(l, I(a, 8) + ")   " + cut(packed_name(h, l, l->kaname, a), 8) + I(col(l->idownr, a), 12));
  blankl_(l, &l->lout, 1);
}

void shoprocs_(int32_t *h, tka_type *l) {
  if (l->nprocs <= 0) return;
  auto I = [](int64_t v, int n) { return tka_fmt_int(v, n); };
  blankl_(l, &l->lout, 2);
  out(l, "    PROC COUNT=" + I(l->nprocs, 6) + " MAX PROCS =" + I(l->mxprocs, 8));
  blankl_(l, &l->lout, 1);
  out(l, "    PROC ID   NAME/ARGS         ARGS   INS PTR");
  for (int32_t p = 1; p <= l->nprocs; ++p) {
    int32_t nargs = l->ihprocnargs > 0 ? iget(h, l, l->ihprocnargs, p) : 0;
    int32_t at = l->ihprocptr > 0 ? iget(h, l, l->ihprocptr, p) : 0;
    out(l, I(p, 11) + "   " + cut(packed_name(h, l, l->ihprocnames, p), 16) + I(nargs, 6) + I(at, 10));
    int32_t first = l->ihprocargnameptr > 0 ? iget(h, l, l->ihprocargnameptr, p) : 1;
    for (int32_t k = 0; k < nargs && first + k <= l->nprocargnames; ++k)
      out(l, std::string(15, ' ') + cut(packed_name(h, l, l->ihprocargnames, first + k), 16));
  }
  blankl_(l, &l->lout, 2);
}
