// Tables of model objects for the output operations.  The evaluation covers
// the primal values of scalars and attributes; other kinds are refused
// until the reports' full object evaluation lands.
#include "engine/reports/export_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/solver/solver_services.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/name_lookup.h"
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

namespace {

// Writes one table line: "E+00" blanked within LINLEN, trailing blanks dropped.
void put_line(tka_type *l, int64_t *unit, std::string line) {
  size_t lim = std::min(line.size(), size_t(std::max(l->iplinlen, 1)));
  for (size_t p = 0; p + 4 <= lim; ++p)
    if (line.compare(p, 4, "E+00") == 0) line.replace(p, 4, "    ");
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (line.empty()) line = " ";
  std::vector<char> buf(line.begin(), line.end());
  buf.push_back('\0');
  lprint_(l, unit, buf.data(), int32_t(line.size()));
}

}  // namespace

void exportf4_(int32_t *h, tka_type *l, const char *kbfilo, int32_t *numatr, int32_t *ihkattr,
               int32_t *ihatend, int32_t *ihotype, const char *kaccess, int32_t *nheader,
               const char *khead, logical32 *lprogbar, int32_t *ihdlines, int32_t *nhdlines,
               int32_t *nlines, logical32 *lderrmess, int32_t *istack, const char *ksepar,
               int32_t *nerr) {
  (void)nheader, (void)khead, (void)ihdlines, (void)nhdlines, (void)lderrmess;
  *nerr = 0;
  if (nlines != nullptr) *nlines = 0;
  int32_t tabtype = 0, tabndx = 0, cols = 0, tabtext = 0, tab = 0, widths = 0, nr = 0, nc = 0;
  auto release = [&]() {
    for (int32_t *b : {&tabtype, &tabndx, &cols, &tabtext, &tab, &widths}) rlsblk_(l, b);
  };
  std::string name(kbfilo, strnlen(kbfilo, TKA_TEXT800));
  int64_t unit = l->lout;
  if (!name.empty()) {
    bool append = kaccess != nullptr && (kaccess[0] == 'A' || kaccess[0] == 'a');
    unit = _FOPEN(name.c_str(), append ? "at" : "wt");
    if (unit == 0) {
      tka_set_text800(l->kfnerr, name.c_str(), int32_t(name.size()));
      *nerr = 1;
      return;
    }
  }
  int32_t e = 0;
  buildexporttable_(h, l, numatr, ihkattr, ihatend, ihotype, lprogbar, &tabtype, &tabndx, &cols,
                    &tabtext, &tab, &widths, &nr, &nc, istack, &e);
  if (e >= 2 && e <= 8) *nerr = e;
  const char sep = ksepar != nullptr ? ksepar[0] : '\0';
  const int32_t width = l->ipprecis + 8;
  for (int32_t r = 1; *nerr == 0 && r <= nr; ++r) {
    std::string line;
    for (int32_t c = 1; c <= nc; ++c) {
      double v = dget(h, l, tab, (c - 1) * nr + r);
      std::string field;
      if (std::fabs(v) >= l->fpmax) {
        field = v > 0 ? "+INFINITY" : "-INFINITY";
        field.insert(0, size_t(std::max(0, width - int32_t(field.size()))), ' ');
      } else {
        std::vector<char> buf(size_t(width) + 1, ' ');
        int32_t w = width;
        logical32 shift = TKA_TRUE;
        stdformatdble_(l, &v, buf.data(), &w, &shift);
        field.assign(buf.data(), size_t(width));
      }
      if (sep != '\0') {
        field.erase(std::remove(field.begin(), field.end(), ' '), field.end());
        if (!line.empty() && int32_t(line.size() + 1 + field.size()) > l->iplinlen) {
          put_line(l, &unit, line);
          line.clear();
        } else if (c > 1) {
          line += sep;
        }
        line += field;
      } else {
        if (!line.empty() && int32_t(line.size()) + 1 + width > l->iplinlen) {
          put_line(l, &unit, line);
          line.clear();
        }
        line += ' ';
        line += field;
      }
    }
    put_line(l, &unit, line);
    if (nlines != nullptr) ++*nlines;
  }
  if (unit != l->lout) _FCLOSE(&unit);
  release();
}

void printsetmembername_(int32_t *h, tka_type *l, int32_t *set, const double *dstack,
                         const int32_t *nstacktype, int32_t *count, int32_t *ischk,
                         int32_t *ihtext, int32_t *ilen, int32_t *nerr) {
  *nerr = 1;
  *ilen = 0;
  int32_t s = *set, attr = 0, member = 0;
  if (s < 1 || s > l->nsets || *count < 1) return;
  getvecvarindex_(h, l, &attr, set, ischk, dstack, nstacktype, count, &member);
  if (member < 1) return;
  const int32_t first = iget(h, l, l->lxstub, s), d = iget(h, l, l->lxstub, s + 1) - first;
  if (*count < std::max(d, 1)) return;
  std::string text;
  char name[gnncpvar + 1];
  int32_t width = gnncpvar;
  for (int32_t k = 0; k < std::max(d, 1); ++k) {
    int32_t p = d > 0 ? iget(h, l, l->ndxstb, first + k) : s;
    int32_t pos = int32_t(dstack[*count - std::max(d, 1) + k]);
    int32_t idx = iget(h, l, l->inxntr, p) + pos - 1, len = 0;
    getnam2_(cblk(h, l, l->kpname), &idx, &width, name, &len);
    if (k > 0) text += ',';
    text.append(name, size_t(len));
  }
  if (resize(h, l, kChar, ihtext, int32_t(text.size()) + 1) != 0) return;
  std::memcpy(cblk(h, l, *ihtext), text.c_str(), text.size() + 1);
  *ilen = int32_t(text.size());
  *nerr = 0;
}

void getattrvalues_(int32_t *h, tka_type *l, int32_t *iatr, logical32 *lnonz, int32_t *nvals,
                    double *vals, int32_t *ierr) {
  (void)lnonz;
  *ierr = 0;
  *nvals = 0;
  int32_t s = iget(h, l, l->idownr, *iatr), first = iget(h, l, l->lastub, s);
  int32_t nats = iget(h, l, l->lastub, s + 1) - first;
  for (int32_t m = 1; m <= iget(h, l, l->ihsmnmems, s); ++m)
    vals[(*nvals)++] = dget(h, l, l->x, iget(h, l, l->inantr, s) + *iatr - first + (m - 1) * nats);
}

void getsetmembers_(int32_t *h, tka_type *l, int32_t *iset, int32_t *ihnames, int32_t *nbytes,
                    int32_t *nerr) {
  *nerr = 0;
  *nbytes = 0;
  int32_t s = *iset, d = std::max(iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s), 0);
  std::string text;
  char name[gnncpvar + 1];
  int32_t width = gnncpvar;
  std::vector<int32_t> nmem(size_t(std::max(d, 1)), 0);
  for (int32_t m = 1; m <= iget(h, l, l->ihsmnmems, s); ++m) {
    if (d == 0) {
      int32_t idx = iget(h, l, l->inxntr, s) + m - 1, len = 0;
      getnam2_(cblk(h, l, l->kpname), &idx, &width, name, &len);
      text.append(name, size_t(len));
    } else {
      getderivedsetelement_(h, l, &s, &m, &d, nmem.data());
      for (int32_t k = 1; k <= d; ++k) {
        int32_t p = iget(h, l, l->ndxstb, iget(h, l, l->lxstub, s) + k - 1);
        int32_t idx = iget(h, l, l->inxntr, p) + nmem[size_t(k - 1)] - 1, len = 0;
        getnam2_(cblk(h, l, l->kpname), &idx, &width, name, &len);
        if (k > 1) text += ',';
        text.append(name, size_t(len));
      }
    }
    text += '\0';
  }
  text += '\0';
  if (resize(h, l, kChar, ihnames, int32_t(text.size())) != 0) {
    *nerr = 1;
    return;
  }
  std::memcpy(cblk(h, l, *ihnames), text.data(), text.size());
  *nbytes = int32_t(text.size());
}

void cleannames_(int32_t *h, tka_type *l, int32_t *ihnames, int32_t *nbytes, int32_t *nerr) {
  *nerr = 0;
  std::string out;
  const char *t = cblk(h, l, *ihnames);
  for (int32_t i = 0; i < *nbytes; ++i) {
    char c = t[i];
    if (c == ' ' || c == '(' || c == ')') continue;
    out += c == ',' ? '\0' : c;
  }
  int32_t fresh = 0;
  if (resize(h, l, kChar, &fresh, std::max(int32_t(out.size()), 1)) != 0) {
    rlsblk_(l, &fresh);
    *nerr = 1;
    return;
  }
  std::memcpy(cblk(h, l, fresh), out.data(), out.size());
  rlsblk_(l, ihnames);
  *ihnames = fresh;
  *nbytes = int32_t(out.size());
}
