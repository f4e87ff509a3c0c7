// Scanners of the current command line (a number, a sign) and the command
// list by category of the COM and CAT commands.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

void txt2nm_(tka_type *l, const char *text, int32_t *cursor, int32_t *len, int32_t *nerr,
             double *value) {
  (void)l;
  *nerr = 1;
  *value = 0;
  int32_t p = *cursor + 1;  // 1-based position of the next character
  if (p < 1) p = 1;
  while (p <= *len && text[p - 1] == ' ') ++p;
  int32_t start = p, digits = 0;
  while (p <= *len && text[p - 1] >= '0' && text[p - 1] <= '9') ++p, ++digits;
  if (p <= *len && text[p - 1] == '.') {
    ++p;
    while (p <= *len && text[p - 1] >= '0' && text[p - 1] <= '9') ++p, ++digits;
  }
  if (digits == 0) return;
  int32_t end = p;  // one past the mantissa
  if (p <= *len && (text[p - 1] == 'E' || text[p - 1] == 'e' || text[p - 1] == 'D' ||
                    text[p - 1] == 'd')) {
    int32_t q = p + 1;
    if (q <= *len && (text[q - 1] == '+' || text[q - 1] == '-')) ++q;
    int32_t ed = 0;
    while (q <= *len && text[q - 1] >= '0' && text[q - 1] <= '9') ++q, ++ed;
    if (ed > 0) end = q;
  }
  std::string num(text + start - 1, size_t(end - start));
  for (char &c : num)
    if (c == 'D' || c == 'd') c = 'E';
  *value = std::strtod(num.c_str(), nullptr);
  *cursor = end - 1;  // the number's last character
  *nerr = 0;
}

void getnum_(tka_type *l, int32_t *noluck, double *coef) {
  int32_t cursor = l->locur - 1;
  int32_t nerr = 0;
  double v = 0;
  txt2nm_(l, l->inline_, &cursor, &l->llgth, &nerr, &v);
  if (nerr > 0) {
    *noluck = 1;
    *coef = 0;
    return;
  }
  l->locur = cursor;
  if (!(std::fabs(v) <= l->fpmax)) {
    *noluck = 2;
    *coef = l->fpmax;
    return;
  }
  *noluck = 0;
  *coef = v;
}

void getsgn_(tka_type *l, double *sval) {
  int32_t p = l->locur < 1 ? 1 : l->locur;
  while (p <= l->llgth && l->inline_[p - 1] == ' ') ++p;
  if (p <= l->llgth && (l->inline_[p - 1] == '+' || l->inline_[p - 1] == '-')) {
    *sval = l->inline_[p - 1] == '+' ? 1.0 : -1.0;
    l->locur = p + 1;
    return;
  }
  *sval = 0;
}

namespace {
void lstcmd_(tka_type *l, int64_t *lunit, int32_t cat) {
  int32_t width = l->iplinlen - 6;
  std::string line;
  int32_t col = 0;
  for (int32_t k = 1; k <= gnncoms; ++k) {
    if (gnkmdtyp[k] != cat) continue;
    if (col + 8 > width && !line.empty()) {
      tka_puts(l, lunit, ("      " + line).c_str());
      line.clear();
      col = 0;
    }
    int32_t len = 0;
    const char *w = tka_command_word(k, &len);
    std::string word(w, size_t(len));
    word.resize(8, ' ');
    line += word;
    col += 8;
  }
  if (!line.empty()) tka_puts(l, lunit, ("      " + line).c_str());
}
}  // namespace

void lstcat_(tka_type *l, int64_t *lunit, int32_t justkt) {
  l->lines = 2;
  blankl_(l, lunit, 1);
  tka_puts(l, lunit, " TESKA commands by category.  For information on a specific command, type:");
  tka_puts(l, lunit, " 'HELP command-name'.");
  for (int32_t c = 1; c <= TKA_NCATS; ++c) {
    blankl_(l, lunit, 1);
    char b[64];
    std::snprintf(b, sizeof b, " %3d) %s", c, tka_category_names[c]);
    tka_puts(l, lunit, b);
    if (justkt == 0) lstcmd_(l, lunit, c);
  }
  blankl_(l, lunit, 1);
  if (justkt == 0) return;
  for (;;) {
    char q[64];
    std::snprintf(q, sizeof q, " Which category is of interest (1 to%3d)?", TKA_NCATS);
    tka_puts(l, lunit, q);
    l->lines = 0;
    l->llgth = 0;
    nxchar_(l);
    if (l->llgth < 1) return;
    int32_t noluck = 0;
    double v = 0;
    getnum_(l, &noluck, &v);
    if (noluck != 0) return;
    const double whole = std::trunc(v);
    if (whole < 1 || whole > TKA_NCATS) return;
    const int32_t c = int32_t(whole);
    tka_puts(l, lunit, " The commands in this category are:");
    lstcmd_(l, lunit, c);
  }
}
