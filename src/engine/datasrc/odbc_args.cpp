// Argument lists of @ODBC and the database login store.  The canonical
// table is: data source, table, one column name per column, and one more
// NUL; the back end gets three addresses into it.
#include "engine/datasrc/odbc_args.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/datasrc/literal_table.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"

using namespace tka_tab;

namespace {

constexpr int32_t kMaxDbs = 127;

std::string title(int32_t *h, tka_type *l) {
  if (l->ititlelen <= 0 || l->ihtitle <= 0) return std::string();
  return std::string(cblk(h, l, l->ihtitle), size_t(l->ititlelen));
}

int32_t parents(int32_t *h, tka_type *l, int32_t s) {
  return iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s);
}

// Name of column k of set s: its own for a primitive set, else the k-th parent's.
std::string set_column(int32_t *h, tka_type *l, int32_t s, int32_t k) {
  if (parents(h, l, s) <= 0) return noun_name(h, l, s, gnnotystnm);
  return noun_name(h, l, iget(h, l, l->ndxstb, iget(h, l, l->lxstub, s) + k - 1), gnnotystnm);
}

// Installs the table, takes the three addresses and traces it.
int32_t install(int32_t *h, tka_type *l, const std::vector<std::string> &texts, const char *who,
                int32_t *nhtxtptr, int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit,
                int32_t *mxlitchr, int64_t *idbsptr, int64_t *itabptr, int64_t *icolptr) {
  if (!write_literals(h, l, texts, nhtxtptr, nhtxtlit, ntxtlit, mxtxtlit, mxlitchr, true)) return 2;
  char *base = cblk(h, l, *nhtxtlit);
  *idbsptr = reinterpret_cast<int64_t>(base);
  *itabptr = *idbsptr + iget(h, l, *nhtxtptr, 1);
  *icolptr = *idbsptr + iget(h, l, *nhtxtptr, 2);
  (void)who;
  return 0;
}

void trace(int32_t *h, tka_type *l, const char *who, int32_t ptr, int32_t lit, int32_t n) {
  if (l->lgtrac <= 3) return;
  tka_puts(l, &l->lterm, (std::string(" LEAVING ") + who + ", NTXTLIT = " + tka_fmt_list_int(n)).c_str());
  std::vector<tka_literal> lits = read_literals(h, l, ptr, lit, n, n);
  for (size_t i = 0; i < lits.size(); ++i)
    tka_puts(l, &l->lterm, ("    STRING(" + tka_fmt_list_int(int64_t(i + 1)) + ")=" + lits[i].text).c_str());
}

}  // namespace

void odbcargs_(int32_t *h, tka_type *l, int32_t *isection, int32_t *nlhskwnt, int32_t *nhtxtptr,
               int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit, int32_t *mxlitchr,
               int32_t *nhndx, int32_t *nhscl, int64_t *idbsptr, int64_t *itabptr,
               int64_t *icolptr, int32_t *nerr) {
  *idbsptr = *itabptr = *icolptr = 0;
  const bool own_set = *isection == 1;
  int32_t set = own_set ? *nhndx : 0;
  const int32_t ncols = own_set ? getsetdim_(h, l, &set) : *nlhskwnt;
  const int32_t n = *ntxtlit;
  *nerr = 0;
  if (!(n >= 0 && n <= 2) && n != ncols + 2) {
    *nerr = 1;
  } else {
    std::vector<tka_literal> lits = read_literals(h, l, *nhtxtptr, *nhtxtlit, n, ncols + 2);
    std::vector<std::string> out;
    out.push_back(n == 0 ? title(h, l) : lits[0].text);
    int32_t table_set = own_set ? set : iget(h, l, l->idownr, iget(h, l, *nhndx, 1));
    out.push_back(!lits[1].empty ? lits[1].text : noun_name(h, l, table_set, gnnotystnm));
    const int32_t first_noun = own_set ? 0 : iget(h, l, *nhscl, 1);
    for (int32_t k = 1; k <= ncols; ++k) {
      const tka_literal &c = lits[size_t(k + 1)];
      if (!c.empty) out.push_back(c.text);
      else if (own_set) out.push_back(set_column(h, l, set, k));
      else out.push_back(noun_name(h, l, iget(h, l, *nhndx, k), first_noun <= gnnotyrdsc ? gnnotyprsc : gnnotyprat));
    }
    *nerr = install(h, l, out, "ODBCARGS", nhtxtptr, nhtxtlit, ntxtlit, mxtxtlit, mxlitchr, idbsptr,
                    itabptr, icolptr);
  }
  trace(h, l, "ODBCARGS", *nhtxtptr, *nhtxtlit, *ntxtlit);
}

void odbcarg3_(int32_t *h, tka_type *l, int32_t *isection, int32_t *nobjs, int32_t *nhtxtptr,
               int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit, int32_t *mxlitchr,
               int32_t *nhndx, int32_t *nhscl, int64_t *idbsptr, int64_t *itabptr,
               int64_t *icolptr, int32_t *noutobjs, int32_t *nerr) {
  (void)isection;
  *idbsptr = *itabptr = *icolptr = 0;
  *noutobjs = 0;
  auto finish = [&](int32_t code) {
    *nerr = code;
    trace(h, l, "ODBCARG3", *nhtxtptr, *nhtxtlit, *ntxtlit);
  };
  // Columns: a set counts one per index position.
  struct Col {
    int32_t obj, noun, k;
  };
  std::vector<Col> cols;
  int32_t table_set = 0;
  for (int32_t i = 1; i <= *nobjs; ++i) {
    int32_t obj = iget(h, l, *nhndx, i), noun = iget(h, l, *nhscl, i);
    if (noun == gnnotystnm) {
      for (int32_t k = 1; k <= std::max(parents(h, l, obj), 1); ++k) cols.push_back({obj, noun, k});
      if (table_set == 0) table_set = obj;
    } else {
      cols.push_back({obj, noun, 1});
      if (table_set == 0 && noun >= gnnotyprat && noun <= gnnotyrdat) table_set = iget(h, l, l->idownr, obj);
    }
  }
  const int32_t ncols = int32_t(cols.size()), n = *ntxtlit;
  if (!(n >= 0 && n <= 2) && n != ncols + 2) return finish(1);
  std::vector<tka_literal> lits = read_literals(h, l, *nhtxtptr, *nhtxtlit, n, ncols + 2);
  std::vector<std::string> out;
  if (n == 0) {
    std::string t = title(h, l);
    if (t.empty()) return finish(1);
    out.push_back(t);
  } else {
    out.push_back(lits[0].text);
  }
  if (!lits[1].empty) {
    out.push_back(lits[1].text);
  } else {
    if (table_set == 0) return finish(1);
    out.push_back(noun_name(h, l, table_set, gnnotystnm));
  }
  int32_t length = -1;
  for (int32_t c = 1; c <= ncols; ++c) {
    const tka_literal &lit = lits[size_t(c + 1)];
    const Col &col = cols[size_t(c - 1)];
    if (!lit.empty) {
      out.push_back(lit.text);
      continue;
    }
    int32_t len = -1;
    if (col.noun == gnnotyindex) return finish(4);
    if (col.noun <= gnnotyrdsc) {
      out.push_back(noun_name(h, l, col.obj, gnnotyprsc));
      len = 1;
    } else if (col.noun <= gnnotyrdat) {
      out.push_back(noun_name(h, l, col.obj, gnnotyprat));
      len = iget(h, l, l->ihsmnmems, iget(h, l, l->idownr, col.obj));
    } else if (col.noun <= gnnotyrdro) {
      out.push_back(noun_name(h, l, col.obj, gnnotyprro));
    } else if (col.noun == gnnotystnm) {
      out.push_back(set_column(h, l, col.obj, col.k));
      len = iget(h, l, l->ihsmnmems, col.obj);
    } else {
      out.push_back(std::string());
    }
    if (len >= 1) {
      if (length >= 1 && len != length) return finish(3);
      length = len;
    }
  }
  int32_t e = install(h, l, out, "ODBCARG3", nhtxtptr, nhtxtlit, ntxtlit, mxtxtlit, mxlitchr,
                      idbsptr, itabptr, icolptr);
  if (e == 0) *noutobjs = ncols + 2;
  finish(e);
}

void odbcarg2_(int32_t *h, tka_type *l, int32_t *nset, int32_t *nsection, int32_t *nlhskwnt,
               int32_t *mxlhs, int32_t *nhtxtptr, int32_t *nhtxtlit, int32_t *ntxtlit,
               int32_t *mxtxtlit, int32_t *mxlitchr, int32_t *nhndx, int32_t *nhscl,
               int64_t *idbsptr, int64_t *itabptr, int64_t *icolptr, int32_t *nerr) {
  *idbsptr = *itabptr = *icolptr = 0;
  const int32_t ncols = *nlhskwnt, n = *ntxtlit;
  *nerr = 0;
  if (!(n >= 0 && n <= 2) && n != ncols + 2) {
    *nerr = 1;
    trace(h, l, "ODBCARGS", *nhtxtptr, *nhtxtlit, *ntxtlit);
    return;
  }
  std::vector<tka_literal> lits = read_literals(h, l, *nhtxtptr, *nhtxtlit, n, ncols + 2);
  std::vector<std::string> out;
  out.push_back(n == 0 ? title(h, l) : lits[0].text);
  out.push_back(!lits[1].empty ? lits[1].text : noun_name(h, l, *nset, gnnotystnm));
  const int32_t first_noun = iget(h, l, *nhscl, 1);
  std::vector<int32_t> sel_ndx, sel_scl;
  int32_t k_set = 0;
  for (int32_t i = 1; i <= ncols; ++i) {
    int32_t obj = iget(h, l, *nhndx, i), noun = iget(h, l, *nhscl, i);
    bool is_set = noun == gnnotystnm;
    if (is_set) ++k_set;
    if (is_set != (*nsection == 2)) continue;
    sel_ndx.push_back(obj);
    sel_scl.push_back(noun);
    const tka_literal &c = lits[size_t(i + 1)];
    if (!c.empty) out.push_back(c.text);
    else if (is_set) out.push_back(set_column(h, l, *nset, k_set));
    else out.push_back(noun_name(h, l, obj, first_noun <= gnnotyrdsc ? gnnotyprsc : gnnotyprat));
  }
  // The passed-over columns keep their places as empty literals.
  while (int32_t(out.size()) < ncols + 2) out.push_back(std::string());
  int32_t e = install(h, l, out, "ODBCARGS", nhtxtptr, nhtxtlit, ntxtlit, mxtxtlit, mxlitchr,
                      idbsptr, itabptr, icolptr);
  if (e == 0) {
    int32_t m = int32_t(sel_ndx.size());
    if (resize(h, l, kInt, nhndx, std::max(m, 1)) != 0 || resize(h, l, kInt, nhscl, std::max(m, 1)) != 0) {
      e = 2;
    } else {
      for (int32_t i = 1; i <= m; ++i) {
        iput(h, l, *nhndx, i, sel_ndx[size_t(i - 1)]);
        iput(h, l, *nhscl, i, sel_scl[size_t(i - 1)]);
      }
      *nlhskwnt = *mxlhs = m;
    }
  }
  *nerr = e;
  if (e != 0) *idbsptr = *itabptr = *icolptr = 0;
  trace(h, l, "ODBCARGS", *nhtxtptr, *nhtxtlit, *ntxtlit);
}

void dbuser_(tka_type *l, int32_t *nsetorget, char *kuid, char *kpwd) {
  if (*nsetorget == 1) {
    size_t nu = strnlen(kuid, kMaxDbs), np = strnlen(kpwd, kMaxDbs);
    std::memset(l->kuid, ' ', kMaxDbs);
    std::memset(l->kpwd, ' ', kMaxDbs);
    std::memcpy(l->kuid, kuid, nu);
    std::memcpy(l->kpwd, kpwd, np);
    l->nkuid = int32_t(nu);
    l->nkpwd = int32_t(np);
    return;
  }
  std::memcpy(kuid, l->kuid, size_t(std::clamp(l->nkuid, 0, kMaxDbs)));
  kuid[std::clamp(l->nkuid, 0, kMaxDbs)] = '\0';
  std::memcpy(kpwd, l->kpwd, size_t(std::clamp(l->nkpwd, 0, kMaxDbs)));
  kpwd[std::clamp(l->nkpwd, 0, kMaxDbs)] = '\0';
}
