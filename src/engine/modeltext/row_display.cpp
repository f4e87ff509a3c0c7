// Display of one generated row.  Linear rows are written from the library's
// coefficients through a line filler that never splits a token; nonlinear
// rows (and every row of a stochastic model) from their instruction lists,
// whose text is cut into tokens and wrapped with two-blank continuations.
#include "engine/modeltext/row_display.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/modeltext/inslist_text.h"
#include "engine/modeltext/text_stack.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "varno.h"

using namespace tka_tab;

namespace {
constexpr int32_t kLine = 800;

int32_t objective_offset(const tka_type *l) { return l->nobj != 0 ? 1 : 0; }

// Name of an engine row or variable through the name writer, made legal.
std::string legal_name(int32_t *h, tka_type *l, int32_t index, bool row) {
  std::string raw(kLine, ' '), legal(kLine + 2, ' ');
  int32_t len = kLine;
  if (row)
    rdx2nh_(h, l, &index, raw.data(), &len);
  else
    vdx2nh_(h, l, &index, raw.data(), &len);
  len = std::clamp(len, 0, kLine);
  if (len == 0) return std::string();
  legalname_(raw.data(), legal.data(), &len);
  return legal.substr(0, size_t(len));
}

// Heap blocks of one linear display, released on every way out.
struct Blocks {
  tka_type *l;
  int32_t cols = 0, coef = 0, dense = 0;
  ~Blocks() {
    rlsblk_(l, &cols);
    rlsblk_(l, &coef);
    rlsblk_(l, &dense);
  }
};

bool get_block(int32_t *h, tka_type *l, int32_t type, int32_t n, int32_t *handle) {
  int32_t size = std::max(n, 1), err = 0;
  setblk_(&type, &size, h, l, handle, &err);
  return err == 0;
}

struct LineBuffer {
  tka_type *l;
  char line[kLine + 2];
  int32_t pos = 1;
  explicit LineBuffer(tka_type *lp) : l(lp) { std::memset(line, ' ', sizeof line); }
  void add(const std::string &token, int32_t blanks = 1) {
    int32_t n = int32_t(token.size());
    movetobuffer_(l, line, &pos, &blanks, token.data(), &n);
  }
  void print() {
    line[std::min(pos, kLine)] = '\0';
    lprint_(l, &l->lout, line, pos);
  }
};

std::string number_text(double v) {
  char buf[64];
  int n = _DOUBLE2TXT(&v, buf);
  return std::string(buf, size_t(n));
}
}  // namespace

void pulltoken_(int64_t *nobjhand, int32_t *nobjlen, int32_t *ifr, char *ktoken,
                int32_t *lentoken) {
  const char *t = reinterpret_cast<const char *>(*nobjhand);
  int32_t n = 0;
  bool seen = false;
  while (*ifr < *nobjlen) {
    char c = t[*ifr];
    ++*ifr;
    if (n < kLine) ktoken[n] = c;
    ++n;
    if (c != ' ')
      seen = true;
    else if (seen)
      break;
  }
  *lentoken = std::min(n, kLine);
}

void movetobuffer_(tka_type *l, char *k200, int32_t *ito, int32_t *leadingblanks, const char *kobj,
                   int32_t *nobjlen) {
  int32_t n = *nobjlen, b = *leadingblanks;
  if (n <= 0) return;
  if (*ito + b + n >= l->iplinlen) {
    k200[std::min(*ito, kLine)] = '\0';
    lprint_(l, &l->lout, k200, *ito);
    std::memset(k200, ' ', size_t(std::min(*ito, kLine) + 1));
    *ito = 1;
  }
  // The linear writer does not cut a token: what passes the line area is
  // dropped, and the line writer prints at most LINLEN - 1 characters.
  for (int32_t i = 0; i < b && *ito < kLine; ++i) k200[(*ito)++] = ' ';
  for (int32_t i = 0; i < n && *ito < kLine; ++i) k200[(*ito)++] = kobj[i];
}

void displayrow_(tka_type *l, const char *krowname, int32_t *lenrowname, int64_t *nobjhand,
                 int32_t *nobjlen) {
  const int32_t linlen = std::min(l->iplinlen, kLine);
  char line[kLine + 2];
  char token[kLine + 1];
  int32_t indent = 1, p = 0;
  auto fresh = [&]() {
    std::memset(line, ' ', sizeof line);
    p = indent;
  };
  fresh();
  if (*lenrowname > 0) {
    int32_t n = std::min(*lenrowname, linlen - 4);
    line[p++] = '[';
    std::memcpy(line + p, krowname, size_t(n));
    p += n;
    line[p++] = ']';
  }
  int32_t ifr = 0;
  for (;;) {
    int32_t t = 0;
    pulltoken_(nobjhand, nobjlen, &ifr, token, &t);
    if (p + t > linlen - 2 || t == 0) {
      line[linlen] = '\0';
      lprint_(l, &l->lout, line, linlen);
      indent = 2;
      fresh();
      if (t == 0) break;
    }
    for (int32_t i = 0; i < t; ++i) {
      if (p > linlen - 2) break;
      if (token[i] == ' ' && line[p - 1] == ' ' && p > indent) continue;
      line[p++] = token[i];
    }
  }
}

int32_t apirowx2tkarowx_(int32_t *h, tka_type *l, int32_t *nrapi) {
  const int32_t s = objective_offset(l);
  int32_t q = *nrapi + 2;
  if (q + l->nfix <= l->numcon + 1 - s) return iget(h, l, l->nrord, l->nfix + q - 1 + s);
  return q + l->nfix;
}

void displaylinearrow_(int32_t *h, tka_type *l, int32_t *irow, int32_t *nerr) {
  const int32_t r = *irow, s = objective_offset(l);
  if (r < 1 || (r == 1 && l->nobj <= 0)) return;
  Blocks blk{l};
  int32_t count = 0, direction = 1;
  double constant = 0.0, rhs = 0.0;
  char type = ' ';
  if (r == 1) {
    const int32_t n = l->n;
    if (!get_block(h, l, 2, n, &blk.cols) || !get_block(h, l, 6, n, &blk.coef) ||
        !get_block(h, l, 6, n, &blk.dense)) {
      *nerr = 1;
      return;
    }
    int32_t rc = _FVXGETOBJECTIVEDATA(&l->lapimod, &direction, &constant, dblk(h, l, blk.dense));
    if (rc != 0) {
      tka_set_text800(l->kfnerr, "VXgetLPData", 11);
      l->ierr[1] = rc;
      *nerr = 2;
      return;
    }
    const double *d = dblk(h, l, blk.dense);
    for (int32_t j = 0; j < n; ++j) {
      if (d[j] == 0.0) continue;
      dblk(h, l, blk.coef)[count] = d[j];
      iblk(h, l, blk.cols)[count] = j;
      ++count;
    }
    rlsblk_(l, &blk.dense);
  } else {
    int32_t row = r - 2;
    int32_t rc = _FVXGETLPCONSTRAINTNZCOUNT(&l->lapimod, &row, &count);
    if (rc == 0) {
      if (!get_block(h, l, 2, count, &blk.cols) || !get_block(h, l, 6, count, &blk.coef)) {
        *nerr = 1;
        return;
      }
      rc = _FVXGETLPCONSTRAINTDATAI(&l->lapimod, &row, &type, &rhs, &count, iblk(h, l, blk.cols),
                                    dblk(h, l, blk.coef));
    }
    if (rc != 0) {
      tka_set_text800(l->kfnerr, "VXgetLPConstraintDataI", 22);
      l->ierr[1] = rc;
      *nerr = 2;
      return;
    }
  }

  int32_t erow =
      r + l->nfix <= l->numcon + 1 - s ? iget(h, l, l->nrord, l->nfix + r - 1 + s) : r + l->nfix;
  std::string name = legal_name(h, l, erow, true);
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') name.clear();

  LineBuffer lb(l);
  if (!name.empty()) {
    int32_t n = std::min<int32_t>(int32_t(name.size()), l->iplinlen - 4);
    lb.line[1] = '[';
    std::memcpy(lb.line + 2, name.data(), size_t(n));
    lb.line[2 + n] = ']';
    lb.pos = 3 + n;
  }
  if (r == 1) lb.add(direction == -1 ? "MAX=" : "MIN=");
  int32_t place = 0;
  for (int32_t k = 0; k < count; ++k) {
    double c = dblk(h, l, blk.coef)[k];
    if (c == 0.0) continue;
    ++place;
    if (c < 0)
      lb.add("-");
    else if (place > 1)
      lb.add("+");
    if (std::fabs(c) != 1.0) {
      lb.add(number_text(std::fabs(c)));
      lb.add("*");
    }
    int32_t j = iblk(h, l, blk.cols)[k] + 1;
    int32_t v = j <= l->nxplct ? iget(h, l, l->nvord, j + l->nfix) : l->nvar + j - l->nxplct;
    lb.add(legal_name(h, l, v, false));
  }
  if (place == 0) lb.add("0");
  if (r == 1) {
    if (constant != 0.0) {
      lb.add(constant < 0 ? "-" : "+");
      lb.add(number_text(std::fabs(constant)));
    }
  } else {
    int32_t row = r - 2, prop = 0, nclass = 0;
    if (_FVXGETCONSTRAINTPROPERTY(&l->lapimod, &row, &prop) == 0) {
      if (prop == 3 || prop == 5) nclass = 1;
      if (prop == 4 || prop == 6) nclass = 2;
    }
    const char *rel = type == 'L'   ? (nclass == 1 ? "<C=" : "<=")
                      : type == 'G' ? (nclass == 2 ? ">C=" : ">=")
                                    : (nclass == 1 ? "=C=" : "=");
    lb.add(rel);
    if (rhs < 0) lb.add("-");
    lb.add(number_text(std::fabs(rhs)));
  }
  lb.add(";", 0);
  lb.print();
  *nerr = 0;
}

void inslistitotext_(int32_t *h, tka_type *l, int32_t *ixoptrow, int32_t *nerr) {
  if (l->ihsclrtka2api == 0 || l->ihsclrins == 0) {
    // No scalar instruction lists were generated: nothing can be written.
    l->ierr[1] = 0;
    *nerr = 4;
    return;
  }
  int32_t con = 0, idx = *ixoptrow;
  _IGETCM(&l->ihsclrtka2api, &idx, &con);
  int32_t start = 0, len = 0, type = 0;
  if (con == 0) {
    start = l->isclrobjbeg;
    len = l->isclrobjlen;
    type = l->nsclrobjdir == 1 ? 4 : l->nsclrobjdir == -1 ? 5 : 0;
  } else {
    char t = ' ';
    _C1GETCM(&l->ihsclrtyper, &con, &t);
    type = t == 'L' ? 1 : t == 'E' ? 2 : t == 'G' ? 3 : 0;
    _IGETCM(&l->ihsclrbeg, &con, &start);
    _IGETCM(&l->ihsclrlen, &con, &len);
  }
  if (type == 0) {
    // A type letter or direction the display cannot write.
    l->ierr[1] = 0;
    *nerr = 4;
    return;
  }
  int64_t text = 0;
  int32_t textlen = 0, code = 0, zero = 0, first = start + 1;
  logical32 passed = TKA_FALSE;
  inslisttotextnl3_(h, l, ixoptrow, &l->ihsclrins, &l->ihsclrconst, &first, &len, &text, &textlen,
                    &type, &passed, &zero, &zero, &zero, &zero, &code);
  if (code != 0) {
    *nerr = code == 1 || code == 2 ? 2 : code;
    rlsblkcm_(&text);
    return;
  }
  int64_t hand[2] = {0, text};
  int32_t lens[2] = {0, textlen}, count = 1, err = 0, one = 1, n = 1;
  appendstringtoobj_(l, &one, ";", &n, hand, lens, &count, &err);
  if (err == 0) {
    const char *sense = type == 4 ? " MIN=" : " MAX=";
    n = 5;
    if (con == 0) prependstringtoobj_(l, &one, sense, &n, hand, lens, &count, &err);
  }
  if (err != 0) {
    rlsblkcm_(&hand[1]);
    *nerr = 2;
    return;
  }
  int32_t erow = iget(h, l, l->nrord, l->nfix + *ixoptrow);
  std::string name = legal_name(h, l, erow, true);
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') name = "_" + name;
  if (name.size() > size_t(kLine)) name.resize(size_t(kLine));
  int32_t nlen = int32_t(name.size());
  displayrow_(l, name.data(), &nlen, &hand[1], &lens[1]);
  rlsblkcm_(&hand[1]);
  *nerr = 0;
}

void displaygeneratedrow_(int32_t *h, tka_type *l, int32_t *irow, int32_t *nerr) {
  if (*irow < 1 || *irow > l->m) return;
  const int32_t s = objective_offset(l);
  bool nonlinear = l->nstages >= 0 || iget(h, l, l->ihlinnl, *irow) != 0;
  if (nonlinear) {
    int32_t row = *irow + s - 1, c = 0;
    inslistitotext_(h, l, &row, &c);
    static const int32_t map[6] = {0, 1, 3, 4, 2, 5};
    *nerr = c >= 1 && c <= 5 ? map[c] : 0;
  } else {
    int32_t c = 0;
    displaylinearrow_(h, l, irow, &c);
    *nerr = c == 1 || c == 2 ? c : 0;
  }
}
