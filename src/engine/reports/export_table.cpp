// Tables of model objects for the output operations.  The evaluation covers
// the primal values of scalars and attributes; other kinds are refused
// until the reports' full object evaluation lands.
#include "engine/reports/export_table.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

void buildexporttable_(int32_t *h, tka_type *l, int32_t *numobj, int32_t *ihobjnames,
                       int32_t *ihobjend, int32_t *ihotype, logical32 *lprogbar, int32_t *ihtabtype,
                       int32_t *ihtabndx, int32_t *ihcolsperobj, int32_t *ihtabtext,
                       int32_t *ihtabdble, int32_t *ihcolwidth, int32_t *nrows, int32_t *ncols,
                       int32_t *istack, int32_t *nerr) {
  (void)lprogbar, (void)istack, (void)ihtabndx, (void)ihtabtext;
  *nerr = 0;
  *nrows = *ncols = 0;
  if (*numobj <= 0) {
    *nerr = 6;
    return;
  }
  // The variables of each object, found by name.
  std::vector<std::vector<int32_t>> vars;
  for (int32_t i = 1; i <= *numobj; ++i) {
    int32_t from = i > 1 ? iget(h, l, *ihobjend, i - 1) + 1 : 1, to = iget(h, l, *ihobjend, i);
    std::string name(cblk(h, l, *ihobjnames) + from - 1, size_t(std::max(to - from, 0)));
    int32_t len = int32_t(name.size()), idx = 0, type = iget(h, l, *ihotype, i);
    std::vector<int32_t> v;
    if (type == gnnotyprsc) {
      find_name_hash_(h, l, &l->kvname, name.c_str(), &len, &l->ihshsclr, &l->mxhshsclr, &idx);
      if (idx <= 0) {
        *nerr = 2;
        return;
      }
      v.push_back(idx);
    } else if (type == gnnotyprat) {
      find_name_hash_(h, l, &l->kaname, name.c_str(), &len, &l->ihshattr, &l->mxhshattr, &idx);
      if (idx <= 0) {
        *nerr = 2;
        return;
      }
      int32_t s = iget(h, l, l->idownr, idx), first = iget(h, l, l->lastub, s);
      int32_t nats = iget(h, l, l->lastub, s + 1) - first;
      for (int32_t m = 1; m <= iget(h, l, l->ihsmnmems, s); ++m)
        v.push_back(iget(h, l, l->inantr, s) + idx - first + (m - 1) * nats);
    } else {
      *nerr = 6;
      return;
    }
    if (!vars.empty() && v.size() != vars[0].size()) {
      *nerr = 7;
      return;
    }
    vars.push_back(std::move(v));
  }
  const int32_t nr = int32_t(vars[0].size()), nc = *numobj;
  if (resize(h, l, kDouble, ihtabdble, std::max(nr * nc, 1)) != 0 ||
      resize(h, l, kInt, ihtabtype, nc) != 0 || resize(h, l, kInt, ihcolsperobj, nc) != 0 ||
      resize(h, l, kInt, ihcolwidth, nc) != 0) {
    *nerr = 3;
    return;
  }
  for (int32_t j = 1; j <= nc; ++j) {
    iput(h, l, *ihtabtype, j, 0);
    iput(h, l, *ihcolsperobj, j, 1);
    iput(h, l, *ihcolwidth, j, l->ipprecis + 8);
    for (int32_t r = 1; r <= nr; ++r)
      dput(h, l, *ihtabdble, (j - 1) * nr + r, dget(h, l, l->x, vars[size_t(j - 1)][size_t(r - 1)]));
  }
  *nrows = nr;
  *ncols = nc;
}

int32_t findnextbreak_(int32_t *h, tka_type *l, int32_t *ihtext, int32_t *i1, int32_t *i2) {
  const char *t = cblk(h, l, *ihtext);
  for (int32_t p = *i1; p <= *i2; ++p)
    if (t[p - 1] == '\n') return p;
  return *i2 + 1;
}
