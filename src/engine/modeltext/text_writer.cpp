// The line breaker of the converted model text and the row writer.  A line
// ends as soon as the next piece would bring it to LINLEN - 1 characters; a
// piece is never split, so a piece wider than that stands alone.
#include "engine/modeltext/text_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/modeltext/inslist_text.h"
#include "engine/modeltext/row_display.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "varno.h"

using namespace tka_tab;

namespace {
constexpr int32_t kCharType = 1, kIntType = 2, kDoubleType = 6;

bool grow(int32_t *h, tka_type *l, int32_t type, int32_t want, int32_t *handle, int32_t *cap) {
  int32_t size = want, err = 0;
  setblk_(const_cast<int32_t *>(&type), &size, h, l, handle, &err);
  if (err != 0) return false;
  *cap = want;
  return true;
}

std::string number_text(double v) {
  char buf[64];
  int n = _DOUBLE2TXT(&v, buf);
  return std::string(buf, size_t(n));
}

// Heap work blocks released on every way out.
struct WorkBlocks {
  tka_type *l;
  std::vector<int32_t> handles;
  int32_t *h;
  int32_t get(int32_t type, int32_t n, bool *ok) {
    int32_t handle = 0, size = std::max(n, 1), err = 0;
    setblk_(&type, &size, h, l, &handle, &err);
    if (err != 0) {
      *ok = false;
      return 0;
    }
    handles.push_back(handle);
    return handle;
  }
  ~WorkBlocks() {
    for (int32_t &hd : handles) rlsblk_(l, &hd);
  }
};
}  // namespace

void prtbuf_(int32_t *h, tka_type *l, int32_t *jadd, int32_t *ipos, model_text_output *o,
             logical32 *laddleadb, int32_t *nerr) {
  *nerr = 0;
  if (*ipos <= 0 || *jadd + *ipos < l->iplinlen - 1) return;
  if (o->nmpsptr >= o->mxmpsptr &&
      !grow(h, l, kIntType, std::max(2 * o->mxmpsptr, 256), &o->nhmpsptr, &o->mxmpsptr)) {
    *nerr = 1;
    return;
  }
  int64_t d = int64_t(o->nmpstxt) + *jadd + *ipos + 1;
  if (d > o->mxmpstxt) {
    int64_t want = std::max<int64_t>(2 * d, 2048);
    if (want > gnmaxint || !grow(h, l, kCharType, int32_t(want), &o->nhmpstxt, &o->mxmpstxt)) {
      *nerr = 1;
      return;
    }
  }
  char *text = cblk(h, l, o->nhmpstxt);
  if (tka_true(*laddleadb)) text[o->nmpstxt++] = ' ';
  std::memcpy(text + o->nmpstxt, l->inline_, size_t(*ipos));
  o->nmpstxt += *ipos;
  iblk(h, l, o->nhmpsptr)[o->nmpsptr++] = o->nmpstxt;
  *ipos = 0;
}

int32_t vnmlen_(int32_t *h, tka_type *l, int32_t *ivar, int32_t *nhvnmend) {
  if (*nhvnmend <= 0 || *ivar < 1) return 0;
  int32_t first = *ivar == 1 ? 1 : iget(h, l, *nhvnmend, *ivar - 1) + 1;
  return std::max(iget(h, l, *nhvnmend, *ivar) - first + 1, 0);
}

bool tka_line_composer::ask(int32_t width, bool leading_blank) {
  if (err_ != 0) return false;
  logical32 lead = leading_blank ? TKA_TRUE : TKA_FALSE;
  prtbuf_(h_, l_, &width, &ipos_, out_, &lead, &err_);
  return err_ == 0;
}

void tka_line_composer::put(const char *text, int32_t n) {
  // Pieces wider than the line area are cut at its end.
  n = std::min(n, TKA_LINEBUF - ipos_);
  if (n <= 0) return;
  std::memcpy(l_->inline_ + ipos_, text, size_t(n));
  ipos_ += n;
}

void tka_line_composer::put(const char *text) { put(text, int32_t(std::strlen(text))); }

bool tka_line_composer::name(int32_t k, int32_t *names, int32_t *ends) {
  if (err_ != 0) return false;
  loadvname_(h_, l_, &ipos_, &k, names, ends, out_, &err_);
  return err_ == 0;
}

void loadvname_(int32_t *h, tka_type *l, int32_t *ipos, int32_t *ivar, int32_t *nhvarnames,
                int32_t *nhvnmend, model_text_output *out, int32_t *nerr) {
  int32_t n = vnmlen_(h, l, ivar, nhvnmend);
  int32_t width = n + 1;
  logical32 lead = TKA_TRUE;
  prtbuf_(h, l, &width, ipos, out, &lead, nerr);
  if (*nerr != 0) return;
  int32_t first = *ivar == 1 ? 1 : iget(h, l, *nhvnmend, *ivar - 1) + 1;
  int32_t room = TKA_LINEBUF - *ipos;
  if (room <= 0) return;
  l->inline_[(*ipos)++] = ' ';
  n = std::min(n, room - 1);
  if (n > 0) std::memcpy(l->inline_ + *ipos, cblk(h, l, *nhvarnames) + first - 1, size_t(n));
  *ipos += std::max(n, 0);
}

void writearownl_(int32_t *h, tka_type *l, logical32 *bnonl, int32_t *irow, logical32 *lobjective,
                  int32_t *nha, int32_t *nhcolx, int32_t *nhrowend, int32_t *nhconnames,
                  int32_t *nhcnmend, int32_t *nhvarnames, int32_t *nhvnmend, int32_t *nhcontype,
                  int32_t *nhb, model_text_output *out, int64_t *nhinscodes, int64_t *nhinsvals,
                  int32_t *nhinsconbeg, int32_t *nhinsconlen, int32_t *nerr) {
  *nerr = 0;
  tka_line_composer w(h, l, out);
  const bool objective = tka_true(*lobjective), nonlinear = tka_true(*bnonl);
  const int32_t row = *irow;

  int32_t nvars = 0, nm = 0, annz = 0, qnnz = 0, conennz = 0, nlc = 0, nlo = 0, vlen = 0, clen = 0,
          conelen = 0;
  int32_t rc = _FVXGETDIMENSIONS(&l->lapimod, &nvars, &nm, &annz, &qnnz, &conennz, &nlc, &nlo,
                                 &vlen, &clen, &conelen);
  if (rc != 0) {
    l->ierr[1] = rc;
    *nerr = 2;
    return;
  }

  // Row type: 1 <=, 2 =, 3 >=, 4 minimize, 5 maximize, 0 a free row.
  const bool cone = !objective && row > nm;
  int32_t type = 1;
  if (!cone) {
    char t = cblk(h, l, *nhcontype)[row - 1];
    type = t == 'L' ? 1 : t == 'E' ? 2 : t == 'G' ? 3 : t == '-' ? 4 : t == '+' ? 5 : 0;
  }
  const int32_t first = row == 1 ? 1 : iget(h, l, *nhrowend, row - 1) + 1;
  const int32_t last = iget(h, l, *nhrowend, row);

  WorkBlocks work{l, {}, h};
  bool ok = true;
  int32_t q = 0, qc1 = 0, qc2 = 0, qv = 0;
  if (qnnz > 0 && !cone) {
    qc1 = work.get(kIntType, qnnz, &ok);
    qc2 = work.get(kIntType, qnnz, &ok);
    qv = work.get(kDoubleType, qnnz, &ok);
    if (!ok) {
      *nerr = 1;
      return;
    }
    int32_t qrow = objective ? -1 : row - 1;
    rc = _FVXGETQCDATAI(&l->lapimod, &qrow, &q, iblk(h, l, qc1), iblk(h, l, qc2), dblk(h, l, qv));
    if (rc != 0) {
      l->ierr[1] = rc;
      *nerr = 2;
      return;
    }
  }
  char conetype = ' ';
  int32_t nmem = 0, members = 0;
  if (cone) {
    int32_t c0 = row - nm - 1;
    rc = _FVXGETCONEDATAI(&l->lapimod, &c0, &conetype, &nmem, nullptr);
    if (rc == 0) {
      members = work.get(kIntType, nmem, &ok);
      if (!ok) {
        *nerr = 1;
        return;
      }
      int32_t one = std::max(nmem, 1);
      rc = _FVXGETCONEDATAI(&l->lapimod, &c0, &conetype, &one, iblk(h, l, members));
    }
    if (rc != 0) {
      l->ierr[1] = rc;
      *nerr = 2;
      return;
    }
  }

  if (objective && !nonlinear) {
    bool any = false;
    for (int32_t k = first; k <= last && !any; ++k) any = dget(h, l, *nha, k) != 0.0;
    for (int32_t k = 0; k < q && !any; ++k) any = dblk(h, l, qv)[k] != 0.0;
    if (!any) return;
  }

  // Name in brackets.
  if (cone) {
    std::string name(size_t(std::max(conelen, 0) + 256), '\0');
    int32_t c0 = row - nm - 1;
    if (_FVXGETCONENAMEI(&l->lapimod, &c0, name.data()) == 0) {
      size_t n = std::strlen(name.c_str());
      if (n > 0) {
        std::string piece = "[" + name.substr(0, n) + "]";
        w.piece(int32_t(piece.size()), piece.c_str());
      }
    }
  } else {
    int32_t k = objective ? 1 : row;
    if (vnmlen_(h, l, &k, nhcnmend) > 0 && w.name(k, nhconnames, nhcnmend)) {
      l->inline_[w.pos() - vnmlen_(h, l, &k, nhcnmend) - 1] = '[';
      w.put("]");
    }
  }
  if (type == 4) w.piece(6, " MIN=");
  if (type == 5) w.piece(6, " MAX=");

  if (nonlinear) {
    int32_t k = objective ? 1 : row;
    int32_t s = iget(h, l, *nhinsconbeg, k), n = iget(h, l, *nhinsconlen, k);
    logical32 passed = l->nstages >= 0 || *nhvarnames > 0 ? TKA_TRUE : TKA_FALSE;
    int32_t lrow = objective ? 1 : row + 1, start = s + 1, code = 0, rtype = type == 0 ? 4 : type;
    int64_t text = 0;
    int32_t textlen = 0;
    inslisttotextnl3_(h, l, &lrow, nhinscodes, nhinsvals, &start, &n, &text, &textlen, &rtype,
                      &passed, nhconnames, nhcnmend, nhvarnames, nhvnmend, &code);
    if (code != 0) {
      static const int32_t map[6] = {0, 2, 4, 3, 2, 5};
      *nerr = code >= 1 && code <= 5 ? map[code] : 2;
      if (code == 1) l->ierr[1] = 1;
      return;
    }
    int32_t ifr = 0, t = 0;
    char token[801];
    do {
      pulltoken_(&text, &textlen, &ifr, token, &t);
      int32_t before = w.pos();
      if (!w.ask(t)) break;
      if (w.pos() < before) w.put(" ");
      w.put(token, t);
    } while (t > 0);
    rlsblkcm_(&text);
  } else if (!cone) {
    bool firstterm = true;
    for (int32_t k = first; k <= last; ++k) {
      double c = dget(h, l, *nha, k);
      if (c == 0.0) continue;
      std::string t = std::fabs(c) != 1.0 ? number_text(std::fabs(c)) : std::string();
      int32_t width = t.empty() ? 2 : int32_t(t.size()) + 3;
      if (!w.ask(width)) break;
      if (c < 0)
        w.put(" -");
      else if (!firstterm)
        w.put(" +");
      firstterm = false;
      if (!t.empty()) {
        w.put((" " + t).c_str());
        w.piece(2, " *");
      }
      w.name(iget(h, l, *nhcolx, k), nhvarnames, nhvnmend);
    }
    for (int32_t k = q - 1; k >= 0 && w.err() == 0; --k) {
      double c = dblk(h, l, qv)[k];
      if (c == 0.0) continue;
      int32_t x = iblk(h, l, qc1)[k] + 1, y = iblk(h, l, qc2)[k] + 1;
      if (x == y) c /= 2;
      std::string t = std::fabs(c) != 1.0 ? number_text(std::fabs(c)) : std::string();
      int32_t width = t.empty() ? 2 : int32_t(t.size()) + 3;
      if (!w.ask(width)) break;
      w.put(" ");
      if (c < 0)
        w.put("- ");
      else if (!firstterm)
        w.put("+ ");
      firstterm = false;
      w.put(t.c_str());
      if (!t.empty()) w.piece(2, " *");
      w.name(x, nhvarnames, nhvnmend);
      w.piece(2, " *");
      w.name(y, nhvarnames, nhvnmend);
    }
    // A row without any written term (no coefficients, or only zeros).
    if (firstterm) w.piece(2, " 0");
  } else if (conetype == 'Q') {
    const int32_t *mem = iblk(h, l, members);
    for (int32_t k = 1; k <= nmem && w.err() == 0; ++k) {
      int32_t j = k == nmem ? 1 : k + 1;
      if (k > 1) w.piece(2, j != 1 ? " +" : " -");
      mem = iblk(h, l, members);
      w.name(mem[j - 1] + 1, nhvarnames, nhvnmend);
      w.piece(4, " ^ 2");
    }
  } else if (conetype == 'R') {
    for (int32_t k = 3; k <= nmem && w.err() == 0; ++k) {
      if (k > 3) w.piece(3, " + ");
      w.name(iblk(h, l, members)[k - 1] + 1, nhvarnames, nhvnmend);
      w.piece(4, " ^ 2");
    }
    w.piece(6, " - 2 *");
    w.name(iblk(h, l, members)[0] + 1, nhvarnames, nhvnmend);
    w.piece(2, " *");
    w.name(iblk(h, l, members)[1] + 1, nhvarnames, nhvnmend);
  } else {
    l->ierr[1] = 0;
    *nerr = 2;
    return;
  }
  if (w.err() != 0) {
    *nerr = 1;
    return;
  }

  if (!objective && !nonlinear) {
    bool convex = false, concave = false;
    if (!cone) {
      int32_t r0 = row - 1, prop = 0;
      rc = _FVXGETCONSTRAINTPROPERTY(&l->lapimod, &r0, &prop);
      if (rc != 0 && rc != VXERR_ILLEGAL_NULL_POINTER) {
        l->ierr[1] = rc;
        *nerr = 2;
        return;
      }
      convex = rc == 0 && prop == 3;
      concave = rc == 0 && prop == 4;
    }
    if (type == 1) w.piece(4, convex ? " <C=" : " <=");
    if (type == 3) w.piece(4, concave ? " >C=" : " >=");
    if (type == 2) w.piece(4, convex ? " =C=" : " =");
    // A free row is written as a row bounded by minus infinity.
    if (type == 0) w.piece(4, " >=");
  }
  if (!nonlinear) {
    double r = cone ? 0.0 : dget(h, l, *nhb, row);
    if (type == 0) r = -1e30;
    if ((type >= 1 && type <= 3) || type == 0 || r != 0.0) {
      std::string t = number_text(std::fabs(r));
      int32_t n = int32_t(t.size());
      w.piece(n, " ");
      if (r < 0)
        w.piece(2, "- ");
      else if (objective)
        w.piece(2, "+ ");
      w.piece(n, t.c_str());
    }
  }
  w.piece(1, ";");
  w.end();
  if (w.err() != 0) *nerr = 1;
}
