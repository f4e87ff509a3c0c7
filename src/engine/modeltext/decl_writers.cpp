// Declaration writers of the converted model.  Each writer composes its own
// lines and ends its last one, so two writers never share a line.
#include "engine/modeltext/decl_writers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/runtime/scanners.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

namespace {
constexpr double DHUGEVAL = 1e30;

std::string number_text(double v) {
  char buf[64];
  int n = _DOUBLE2TXT(&v, buf);
  return std::string(buf, size_t(n));
}

std::string int_text(int32_t v) {
  char buf[16];
  int32_t n = 0;
  int2txt_(&v, buf, &n);
  return std::string(buf, size_t(n));
}

void library_failure(tka_type *l, int32_t rc, const char *fn, int32_t *nerr) {
  l->ierr[1] = rc;
  tka_set_text800(l->kfnerr, fn, int32_t(std::strlen(fn)));
  *nerr = 2;
}
}  // namespace

void wrtintr_(int32_t *h, tka_type *l, int32_t *nn, int32_t *nhvartype, int32_t *nhvarnames,
              int32_t *nhvnmend, model_text_output *out, int32_t *nerr) {
  tka_line_composer w(h, l, out);
  for (int32_t i = 1; i <= *nn && w.err() == 0; ++i) {
    char t = cblk(h, l, *nhvartype)[i - 1];
    if (t != 'B' && t != 'I') continue;
    w.piece(6, t == 'B' ? " @BIN(" : " @GIN(", false);
    w.name(i, nhvarnames, nhvnmend);
    w.piece(2, ");", false);
  }
  w.end(false);
  *nerr = w.err() != 0 ? 1 : 0;
}

void wrtbnds_(int32_t *h, tka_type *l, int32_t *nn, int32_t *nhl, int32_t *nhu, int32_t *nhvarnames,
              int32_t *nhvnmend, model_text_output *out, int32_t *nerr) {
  tka_line_composer w(h, l, out);
  for (int32_t i = 1; i <= *nn && w.err() == 0; ++i) {
    double lo = dget(h, l, *nhl, i), up = dget(h, l, *nhu, i);
    int32_t n = vnmlen_(h, l, &i, nhvnmend);
    if (lo == 0.0 && up >= DHUGEVAL) continue;
    if (lo <= -DHUGEVAL && up >= DHUGEVAL) {
      w.piece(n + 10, " @FREE(", false);
      w.name(i, nhvarnames, nhvnmend);
      w.put(");");
      continue;
    }
    lo = std::clamp(lo, -DHUGEVAL, DHUGEVAL);
    up = std::clamp(up, -DHUGEVAL, DHUGEVAL);
    std::string tl = number_text(std::fabs(lo)), tu = number_text(std::fabs(up));
    int32_t k = (lo < 0) + (up < 0);
    w.piece(n + int32_t(tl.size() + tu.size()) + k + 14, " @BND( ", false);
    w.put(((lo < 0 ? "-" : "") + tl + ",").c_str());
    w.name(i, nhvarnames, nhvnmend);
    w.put((", " + std::string(up < 0 ? "-" : "") + tu + ");").c_str());
  }
  w.end(false);
  *nerr = w.err() != 0 ? 1 : 0;
}

void wrtsemic_(int32_t *h, tka_type *l, int32_t *nhvarnames, int32_t *nhvnmend,
               model_text_output *out, int32_t *nerr) {
  *nerr = 0;
  int32_t c = 0;
  int32_t rc = _FVXGETSEMICONTCOUNT(&l->lapimod, &c);
  if (rc != 0) return library_failure(l, rc, "VXgetSemiContData", nerr);
  if (c <= 0) return;
  std::vector<int32_t> vars;
  std::vector<double> lo, up;
  try {
    vars.resize(size_t(c));
    lo.resize(size_t(c));
    up.resize(size_t(c));
  } catch (...) {
    *nerr = 1;
    return;
  }
  rc = _FVXGETSEMICONTDATA(&l->lapimod, &c, vars.data(), lo.data(), up.data());
  if (rc != 0) return library_failure(l, rc, "VXgetSemiContData", nerr);
  tka_line_composer w(h, l, out);
  for (int32_t k = 0; k < c && w.err() == 0; ++k) {
    int32_t v = vars[size_t(k)] + 1, n = vnmlen_(h, l, &v, nhvnmend);
    std::string tl = number_text(lo[size_t(k)]), tu = number_text(up[size_t(k)]);
    w.piece(int32_t(tl.size()) + n + int32_t(tu.size()) + 18, " @SEMIC( ", false);
    w.put((tl + ", ").c_str());
    w.name(v, nhvarnames, nhvnmend);
    w.put((", " + tu + ");").c_str());
  }
  w.end(false);
  *nerr = w.err() != 0 ? 1 : 0;
}

void wrtsos_(int32_t *h, tka_type *l, int32_t *nhvarnames, int32_t *nhvnmend,
             model_text_output *out, int32_t *nerr) {
  *nerr = 0;
  int32_t s = 0, t = 0;
  int32_t rc = _FVXGETSETSDATACOUNTS(&l->lapimod, &s, &t);
  if (rc != 0) return library_failure(l, rc, "VXgetSetsData", nerr);
  if (s <= 0) return;
  std::vector<char> types;
  std::vector<int32_t> card, size, beg, cols;
  try {
    types.resize(size_t(s));
    card.resize(size_t(s));
    size.resize(size_t(s));
    beg.resize(size_t(s) + 1);
    cols.resize(size_t(std::max(t, 1)));
  } catch (...) {
    *nerr = 1;
    return;
  }
  rc = _FVXGETSETSDATA(&l->lapimod, &s, &t, types.data(), card.data(), size.data(), beg.data(),
                       cols.data());
  if (rc != 0) return library_failure(l, rc, "VXgetSetsData", nerr);
  tka_line_composer w(h, l, out);
  for (int32_t j = 1; j <= s && w.err() == 0; ++j) {
    std::string tj = int_text(j);
    int32_t code = static_cast<unsigned char>(types[size_t(j - 1)]);
    std::string fn = code == 4 ? "CARD" : code < 4 ? "SOS" + std::string(1, char('0' + code)) : "";
    for (int32_t k = 0; k < size[size_t(j - 1)] && w.err() == 0; ++k) {
      int32_t v = cols[size_t(beg[size_t(j - 1)] + k)] + 1, n = vnmlen_(h, l, &v, nhvnmend);
      w.piece(int32_t(tj.size()) + n + 20, (" @" + fn + "( 'SET" + tj + "', ").c_str(), true);
      w.name(v, nhvarnames, nhvnmend);
      w.put(");");
    }
    if (code == 4)
      w.piece(int32_t(tj.size()) + 24,
              (" @CARD( 'SET" + tj + "', " + int_text(card[size_t(j - 1)]) + ");").c_str(), false);
  }
  w.end(false);
  *nerr = w.err() != 0 ? 1 : 0;
}
