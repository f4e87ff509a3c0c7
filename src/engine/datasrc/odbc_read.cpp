// @ODBC input: the columns a statement needs, the argument list completed,
// the connection, the member names and values read through the back end and
// loaded by the common loaders.  Nothing is loaded before the last step.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/compiler/set_members.h"
#include "engine/datasrc/exec_support.h"
#include "engine/datasrc/literal_table.h"
#include "engine/datasrc/odbc_args.h"
#include "engine/datasrc/odbc_transfer.h"
#include "engine/datasrc/read_load.h"
#include "engine/office_hooks.h"
#include "engine/runtime/dbs.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

// Packing of set-member names of the compiler.

namespace {

// The statement's set (-1 none yet, 0 scalars) or false for a mix.
bool common_set(int32_t *h, tka_type *l, const int32_t *obj, const int32_t *type, int32_t n,
                int32_t *nset) {
  *nset = -1;
  for (int32_t i = 0; i < n; ++i) {
    int32_t s = type[i] == gnstacktypeattrref ? iget(h, l, l->idownr, obj[i])
                : type[i] == gnstacktypevarx  ? 0
                                              : obj[i];
    if (*nset != -1 && s != *nset) return false;
    *nset = s;
  }
  return true;
}

// The argument texts copied into a literal table.
bool literal_block(int32_t *h, tka_type *l, const int32_t *handles, int32_t n, int32_t *ptr,
                   int32_t *lit, int32_t *ntxt, int32_t *mxt, int32_t *mxc) {
  std::vector<std::string> texts;
  for (int32_t k = 0; k < n; ++k) {
    char t[TKA_LINEBUF + 1];
    int32_t hd = handles[k], one = 1, len = 0;
    strfrmhp_(h, l, &hd, &one, t, &len);
    texts.emplace_back(t, size_t(len));
  }
  return write_literals(h, l, texts, ptr, lit, ntxt, mxt, mxc, false);
}

}  // namespace

void odbcread3_(int32_t *h, tka_type *l, const int32_t *nobjndx, const int32_t *nobjtype,
                int32_t *nlhs, int32_t *nrhs, int32_t *isection, int32_t *nerr) {
  (void)isection;
  *nerr = 0;
  const int32_t n = *nlhs;
  int32_t hndx = 0, hscl = 0, ptr = 0, lit = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, names = 0, vals = 0;
  auto done = [&](int32_t code) {
    for (int32_t *b : {&hndx, &hscl, &ptr, &lit, &c1, &c2, &c3, &c4, &names, &vals}) rlsblk_(l, b);
    *nerr = code;
  };
  int32_t nset = -1;
  if (!common_set(h, l, nobjndx, nobjtype, n, &nset)) return done(5);
  // Columns: a set gives one per index position.
  std::vector<int32_t> cx, cs;
  for (int32_t i = 0; i < n; ++i) {
    if (nobjtype[i] == gnstacktypeattrref || nobjtype[i] == gnstacktypevarx) {
      cx.push_back(nobjndx[i]);
      cs.push_back(nobjtype[i] == gnstacktypeattrref ? gnnotyprat : gnnotyprsc);
    } else {
      int32_t s = nobjndx[i];
      for (int32_t k = 0; k < getsetdim_(h, l, &s); ++k) {
        cx.push_back(s);
        cs.push_back(gnnotystnm);
      }
    }
  }
  int32_t m = int32_t(cx.size());
  if (resize(h, l, kInt, &hndx, std::max(m, 1)) != 0 || resize(h, l, kInt, &hscl, std::max(m, 1)) != 0)
    return done(1);
  for (int32_t i = 1; i <= m; ++i) {
    iput(h, l, hndx, i, cx[size_t(i - 1)]);
    iput(h, l, hscl, i, cs[size_t(i - 1)]);
  }
  int32_t ntxt = 0, mxt = 0, mxc = 0;
  if (!literal_block(h, l, nobjndx + n, *nrhs, &ptr, &lit, &ntxt, &mxt, &mxc)) return done(1);
  int32_t nlhskwnt = n + (nset > 0 ? getsetdim_(h, l, &nset) - 1 : 0);
  // The argument list completed on copies, for the names and for the values.
  int64_t dbs = 0, tab = 0, col = 0;
  auto parse = [&](int32_t section, int32_t *cols) {
    int32_t e = 0;
    for (int32_t *b : {&c1, &c2, &c3, &c4}) rlsblk_(l, b);
    cloneb_(h, l, &ptr, &c1, &e);
    if (e == 0) cloneb_(h, l, &lit, &c2, &e);
    if (e == 0) cloneb_(h, l, &hndx, &c3, &e);
    if (e == 0) cloneb_(h, l, &hscl, &c4, &e);
    if (e != 0) return 1;
    int32_t nt = ntxt, a = mxt, b = mxc, mx = *cols;
    odbcarg2_(h, l, &nset, &section, cols, &mx, &c1, &c2, &nt, &a, &b, &c3, &c4, &dbs, &tab, &col, &e);
    return e == 0 ? 0 : e == 2 ? 1 : 2;
  };
  int32_t cols = nlhskwnt, e = parse(2, &cols);
  if (e != 0) return done(e);
  // The connection.
  char source[TKA_LINEBUF + 1];
  int32_t one = 1, slen = 0;
  strfrmhp_(h, l, &c2, &one, source, &slen);
  initdbs_(h, l, source, &slen, &e);
  if (e == 1) return done(1);
  if (e == 2) return done(3);
  // Member names of the statement's set.
  int32_t nrecchr = 0;
  if (nset > 0) {
    int32_t cap = 100, width = gnncpvar, avail = 0, nulls = 0;
    if (resize(h, l, kName8, &names, cap * l->n8pvar) != 0) return done(1);
    tka_set_text800(l->kerrtxt, "", 0);
    odbcgets_(&l->idbptr, cblk(h, l, names), &cap, &width, &tab, &col, &nrecchr, &avail, &nulls, "", "", &e, l->kerrtxt);
    if (e == 0 && nrecchr < avail) {
      cap = avail;
      if (resize(h, l, kName8, &names, cap * l->n8pvar) != 0) return done(1);
      odbcgets_(&l->idbptr, cblk(h, l, names), &cap, &width, &tab, &col, &nrecchr, &avail, &nulls, "", "", &e, l->kerrtxt);
    }
    if (e >= 1) return done(3);
    nrecchr = std::min(nrecchr, cap);
    packsetmembers_(h, l, &names, &nrecchr, &e);
    if (e != 0) return done(1);
  }
  // Values.
  int32_t ndefnd = 0;
  const int32_t nattrs = n - (nset > 0 ? 1 : 0);
  if (nattrs > 0) {
    cols = nlhskwnt;
    if ((e = parse(0, &cols)) != 0) return done(e);
    int64_t want = nset == 0 ? n : int64_t(iget(h, l, l->ihsmnmems, nset)) * cols;
    if (want > gnmaxint) return done(1);
    int32_t needed = int32_t(want), cap = std::max(needed, 1000), avail = 0, nulls = 0;
    if (resize(h, l, kDouble, &vals, cap) != 0) return done(1);
    tka_set_text800(l->kerrtxt, "", 0);
    for (;;) {
      odbcgetd_(&l->idbptr, dblk(h, l, vals), &cap, &tab, &col, &ndefnd, &avail, &nulls, "", "", &e, l->kerrtxt);
      if (e >= 1) return done(3);
      if (ndefnd >= avail) break;
      cap = avail;
      if (resize(h, l, kDouble, &vals, cap) != 0) return done(1);
    }
    if (needed > 0 && ndefnd != needed) {
      tka_set_text800(l->kerrtxt, "", 0);
      l->ierr[2] = ndefnd;
      l->ierr[3] = needed;
      return done(4);
    }
  }
  int32_t records = nset > 0 ? nrecchr / getsetdim_(h, l, &nset) : 0, pass = 1;
  logical32 table = TKA_FALSE;
  loaddatastmnt_(h, l, nlhs, &records, nobjndx, nobjtype, &ndefnd, &vals, &nrecchr, &names, &pass, &table, &e);
  static const int32_t map[] = {0, 1, 10, 10, 10, 5, 6, 7, 8, 4, 4, 4, 4, 4, 11, 12, 9};
  done(e >= 0 && e <= 16 ? map[e] : 3);
}

void odbcread_(int32_t *h, tka_type *l, const int32_t *nobjndx, const int32_t *nobjtype,
               int32_t *nlhs, int32_t *nrhs, int32_t *isection, int32_t *nerr) {
  *nerr = 0;
  const int32_t n = *nlhs;
  int32_t hndx = 0, hscl = 0, ptr = 0, lit = 0, vals = 0, typ = 0, inc = 0, first = 0;
  auto done = [&](int32_t code) {
    for (int32_t *b : {&hndx, &hscl, &ptr, &lit, &vals, &typ, &inc, &first}) rlsblk_(l, b);
    *nerr = code;
  };
  int32_t nset = -1;
  if (!common_set(h, l, nobjndx, nobjtype, n, &nset)) return done(5);
  if (resize(h, l, kInt, &hndx, std::max(n, 1)) != 0 || resize(h, l, kInt, &hscl, std::max(n, 1)) != 0)
    return done(1);
  for (int32_t i = 1; i <= n; ++i) {
    int32_t t = nobjtype[i - 1];
    iput(h, l, hndx, i, nobjndx[i - 1]);
    iput(h, l, hscl, i, t == gnstacktypeattrref ? gnnotyprat : t == gnstacktypevarx ? gnnotyprsc : gnnotystnm);
  }
  int32_t ntxt = 0, mxt = 0, mxc = 0, e = 0;
  if (!literal_block(h, l, nobjndx + n, *nrhs, &ptr, &lit, &ntxt, &mxt, &mxc)) return done(1);
  int32_t section = 0, cols = n, mx = n;
  int64_t dbs = 0, tab = 0, col = 0;
  int32_t set_arg = std::max(nset, 0);
  odbcarg2_(h, l, &set_arg, &section, &cols, &mx, &ptr, &lit, &ntxt, &mxt, &mxc, &hndx, &hscl, &dbs, &tab, &col, &e);
  if (e != 0) return done(e == 2 ? 1 : 2);
  char source[TKA_LINEBUF + 1];
  int32_t one = 1, slen = 0;
  strfrmhp_(h, l, &lit, &one, source, &slen);
  initdbs_(h, l, source, &slen, &e);
  if (e == 1) return done(1);
  if (e == 2) return done(3);
  int64_t want = nset <= 0 ? n : int64_t(iget(h, l, l->ihsmnmems, nset)) * n;
  if (want > gnmaxint) return done(1);
  int32_t needed = int32_t(want), cap = std::max(needed, 1), got = 0, avail = 0, nulls = 0;
  if (resize(h, l, kDouble, &vals, cap) != 0) return done(1);
  for (;;) {
    odbcgetd_(&l->idbptr, dblk(h, l, vals), &cap, &tab, &col, &got, &avail, &nulls, "", "", &e, l->kerrtxt);
    if (e >= 1) return done(3);
    if (got >= avail) break;
    cap = avail;
    if (resize(h, l, kDouble, &vals, cap) != 0) return done(1);
  }
  if (got != needed) {
    if (needed == 0) return done(8);
    l->ierr[2] = got;
    l->ierr[3] = needed;
    return done(4);
  }
  if (resize(h, l, kInt, &typ, std::max(n, 1)) != 0 || resize(h, l, kInt, &inc, std::max(n, 1)) != 0 ||
      resize(h, l, kInt, &first, std::max(n, 1)) != 0)
    return done(1);
  const int32_t s = std::max(nset, 0);
  const int32_t nats = iget(h, l, l->lastub, s + 1) - iget(h, l, l->lastub, s);
  for (int32_t i = 1; i <= n; ++i) {
    iput(h, l, typ, i, ntskip);
    iput(h, l, inc, i, nats);
    iput(h, l, first, i, iget(h, l, l->inantr, s) - iget(h, l, l->lastub, s) + nobjndx[i - 1]);
  }
  int32_t nrec = n > 0 ? got / n : 0, nf = n, none = 0;
  loademx_(h, l, &first, &inc, &typ, &hndx, &none, &vals, &nrec, &nf, isection, &e);
  static const int32_t map[] = {0, 1, 6, 7, 9};
  done(e >= 1 && e <= 4 ? map[e] : 0);
}
