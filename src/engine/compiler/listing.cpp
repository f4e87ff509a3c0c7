// Instruction listing: one line per compiled instruction, with the names
// of the objects its operands refer to.
#include "engine/compiler/listing.h"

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
