// The fixed-variable report (LISTFIX): each variable the generator solved
// out of the model with the row that fixed it and its value.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/reports/report_services.h"
#include "engine/runtime/listfix.h"
#include "engine/solver/solver_services.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {
std::string right(const std::string &s, int32_t w) {
  if (w <= 0) return "";
  if (int32_t(s.size()) >= w) return s.substr(0, size_t(w));
  return std::string(size_t(w) - s.size(), ' ') + s;
}
}  // namespace

void dolistfix_(int32_t *h, tka_type *l) {
  if (l->nfix <= 0) return;
  const int32_t w = l->ipprecis + 9;
  const int32_t f = std::max(l->iplinlen - l->ipprecis - 10, 0) / 2;
  int64_t *u = &l->lout;
  tka_puts(l, u, " ");
  std::string pad(size_t(std::max((l->iplinlen - 22) / 2, 0)), ' ');
  tka_puts(l, u, (" " + pad + "Fixed Variable Report").c_str());
  tka_puts(l, u, (" " + pad + "---------------------").c_str());
  tka_puts(l, u, " ");
  tka_puts(l, u, (" " + right("Variable", f) + right("Key Row", f) + right("Value", w)).c_str());
  std::vector<char> name(size_t(f) + 1);
  const int32_t vw = l->ipprecis + 13;
  std::vector<char> value(size_t(vw) + 1);
  for (int32_t i = 1; i <= l->nfix; ++i) {
    int32_t v = iget(h, l, l->nvord, i), r = iget(h, l, l->nrord, i);
    std::string line = " ";
    int32_t len = f;
    vdx2nh_(h, l, &v, name.data(), &len);
    int32_t nf = f;
    std::fill(name.begin() + len, name.begin() + f, ' ');
    rtjust_(name.data(), &nf);
    line.append(name.data(), size_t(f));
    len = f;
    rdx2nh_(h, l, &r, name.data(), &len);
    std::fill(name.begin() + len, name.begin() + f, ' ');
    rtjust_(name.data(), &nf);
    line.append(name.data(), size_t(f));
    double x = 0.0, rc = 0.0;
    logical32 chop = TKA_TRUE, shift = TKA_TRUE;
    getxval_(h, l, &v, &x, &rc, &chop);
    int32_t len2 = vw;
    stdformatdble_(l, &x, value.data(), &len2, &shift);
    // The value stands right-aligned under its heading of w columns.
    line.append(value.data() + (vw - w), size_t(w));
    tka_puts(l, u, line.c_str());
  }
  tka_puts(l, u, " ");
}
