// @ODBC output: objects into the columns of a table (odbcexp_), its report
// (odbcrep_), and the calc-section statement that prepares the lists and
// connects (odbcwrite_).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/datasrc/exec_support.h"
#include "engine/datasrc/literal_table.h"
#include "engine/datasrc/odbc_args.h"
#include "engine/datasrc/odbc_transfer.h"
#include "engine/office_hooks.h"
#include "engine/reports/report_services.h"
#include "engine/runtime/dbs.h"
#include "engine/runtime/scanners.h"
#include "engine/runtime/set_stream.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"

using namespace tka_tab;

namespace {

// Names of a NUL-separated list, up to the first empty name or the end.
std::vector<std::string> name_list(const char *list, size_t size) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < size && list[p] != '\0') {
    char buf[TKA_TEXT800 + 1];
    int32_t len = 0;
    xtrstr_(list + p, buf, &len);
    out.emplace_back(buf, size_t(len));
    p += size_t(len) + 1;
  }
  return out;
}

int32_t export_message(int32_t code) {
  static const int32_t map[] = {0, 126, 0, 0, 38, 140, 141, 142, 143, 184, 105};
  return code >= 1 && code <= 10 ? map[code] : 142;
}

std::string joined(const std::vector<std::string> &names) {
  std::string s;
  for (const std::string &n : names) s += n + '\0';
  s += '\0';
  return s;
}

}  // namespace

void xtrstr_(const char *kstring, char *kout, int32_t *lenk) {
  int32_t n = 0;
  while (kstring[n] != '\0' && n < TKA_TEXT800) {
    kout[n] = kstring[n];
    ++n;
  }
  kout[n] = '\0';
  *lenk = n;
}

void odbcrep_(tka_type *l, const char *kodbc, int32_t *lenodbc, const char *ktable,
              int32_t *lentab, int32_t *ncols, const char *kcol, int32_t *ntkacollen,
              int32_t *ndbcollen) {
  if (l->ipterseo != 0) return;
  int64_t *out = &l->lout;
  auto count = [](const char *head, int32_t n) { return std::string(head) + tka_fmt_int(n, 7); };
  tka_puts(l, out, "  Export Summary Report");
  tka_puts(l, out, "  ---------------------");
  tka_puts(l, out, "  Transfer Method:       ODBC BASED");
  tka_puts(l, out, ("  ODBC Data Source:      " + std::string(kodbc, size_t(std::clamp(*lenodbc, 0, 200)))).c_str());
  tka_puts(l, out, ("  Data Table Name:       " + std::string(ktable, size_t(std::clamp(*lentab, 0, 200)))).c_str());
  tka_puts(l, out, count("  Columns Specified:        ", *ncols).c_str());
  for (const std::string &c : name_list(kcol, TKA_TEXT800)) tka_puts(l, out, ("      " + c).c_str());
  tka_puts(l, out, count("  TESKA Column Length:      ", *ntkacollen).c_str());
  tka_puts(l, out, count("  Database Column Length:   ", *ndbcollen).c_str());
  blankl_(l, out, 1);
}

void odbcexp_(int32_t *h, tka_type *l, int32_t *npairs, const char *kodbc, int32_t *lenodbc,
              const char *ktable, int32_t *lentab, const char *kattr, const char *kcol,
              int32_t *ihotype, logical32 *ldisperr, int32_t *istack, int32_t *nerr) {
  int32_t hndxset = 0, hprim = 0, hdual = 0, hrngu = 0, hrngd = 0;
  auto done = [&](int32_t code) {
    for (int32_t *b : {&hndxset, &hprim, &hdual, &hrngu, &hrngd}) rlsblk_(l, b);
    *nerr = code;
    if (code != 0 && tka_true(*ldisperr)) {
      int32_t msg = export_message(code);
      errmsh_(h, l, &msg);
    }
  };
  const std::string source(kodbc, size_t(std::max(*lenodbc, 0))), table(ktable, size_t(std::max(*lentab, 0)));
  if (l->lgtrac > 4) {
    tka_puts(l, &l->lterm, (" ENTER ODBCEXP, NPAIRS=" + tka_fmt_list_int(*npairs)).c_str());
    tka_puts(l, &l->lterm, (" KODBC=" + source).c_str());
    tka_puts(l, &l->lterm, (" KTABLE=" + table).c_str());
  }
  char src0[TKA_TEXT800 + 1], tab0[TKA_TEXT800 + 1];
  std::snprintf(src0, sizeof src0, "%s", source.c_str());
  std::snprintf(tab0, sizeof tab0, "%s", table.c_str());
  int32_t e = 0;
  odbcdsrc_(&l->idbptr, src0, l->kuid, l->kpwd, &e, l->kerrtxt);
  if (e >= 1) return done(4);
  std::vector<std::string> objects = name_list(kattr, TKA_TEXT800), columns = name_list(kcol, TKA_TEXT800);
  int32_t nobjnum = 0, itxtcols = 0, nvlen = -1, nftrfr = 0, ntransfer = 0;
  if (*npairs < 1) {
    double v = 0;
    switch (*npairs) {
      case -1: {
        int32_t st = 0;
        status_(l, &st);
        v = st;
        break;
      }
      case -2: v = l->nstatus[4]; break;
      case -3: v = clockgetruntime_(l); break;
      case -4: v = l->dstatus[3]; break;
      default: v = gfrversion; break;
    }
    std::string col = joined({columns.empty() ? std::string() : columns[0]});
    int32_t one = 1;
    odbcputd_(&l->idbptr, &v, &one, tab0, col.c_str(), &ntransfer, &nftrfr, "", "", &l->ipfilout, &e, l->kerrtxt);
    if (e >= 1) return done(4);
    nvlen = 1;
    nobjnum = 1;
  } else {
    const int32_t np = *npairs;
    auto kind_of = [&](int32_t i) { return *ihotype > 0 ? iget(h, l, *ihotype, i) : 0; };
    auto lookup = [&](int32_t i, int32_t *type, int32_t *index) {
      std::string nm = size_t(i) <= objects.size() ? objects[size_t(i - 1)] : std::string();
      if (kind_of(i) == gnnotyindex) {
        int32_t p = 0, len = int32_t(nm.size()), noluck = 1;
        txt2int_(l, nm.c_str(), &p, &len, &noluck, index);
        *type = TKA_NK_INDEX;
        return;
      }
      char padded[gnncpvar + 1];
      std::memset(padded, ' ', gnncpvar);
      std::memcpy(padded, nm.data(), std::min(nm.size(), size_t(gnncpvar)));
      fndnmm_(h, l, padded, type, index);
    };
    auto mismatch = [&]() {
      std::string t;
      for (const std::string &o : objects) {
        if (t.size() > 60) break;
        t += o + "   ";
      }
      tka_set_text800(l->kerrtxt, t.c_str(), -1);
      done(8);
    };
    // Classification: numeric objects and text columns, one common length.
    int32_t nobjtxt = 0;
    for (int32_t i = 1; i <= np; ++i) {
      if (kind_of(i) != gnnotystnm) {
        ++nobjnum;
        continue;
      }
      int32_t type = 0, s = 0;
      lookup(i, &type, &s);
      int32_t d = std::max(iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s), 1);
      itxtcols += d;
      ++nobjtxt;
      int32_t len = iget(h, l, l->ihsmnmems, s);
      if (nvlen >= 0 && len != nvlen) return mismatch();
      nvlen = len;
    }
    // Numeric pass.
    size_t c = 0;
    std::vector<std::string> numcols;
    std::vector<double> table_vals;
    int32_t iok = 0;
    for (int32_t i = 1; i <= np && nobjnum >= 1; ++i) {
      int32_t kind = kind_of(i), type = 0, index = 0;
      lookup(i, &type, &index);
      if (kind == gnnotystnm) {
        c += size_t(std::max(iget(h, l, l->lxstub, index + 1) - iget(h, l, l->lxstub, index), 1));
        continue;
      }
      numcols.push_back(c < columns.size() ? columns[c] : std::string());
      ++c;
      ++iok;
      int32_t len = 0, first = 0, step = 0, count = 0;
      bool substituted = false;
      switch (type) {
        case TKA_NK_ATTR: {
          int32_t s = iget(h, l, l->idownr, index);
          len = iget(h, l, l->ihsmnmems, s);
          first = iget(h, l, l->inantr, s) + index - iget(h, l, l->lastub, s);
          step = iget(h, l, l->lastub, s + 1) - iget(h, l, l->lastub, s);
          break;
        }
        case TKA_NK_SCALAR:
        case TKA_NK_INDEX:
          len = 1;
          first = index;
          break;
        case TKA_NK_ROW: {
          int32_t most = 0;
          getrownameinfo_(h, l, &index, &hndxset, &hprim, &hdual, &hrngu, &hrngd, &count, &most, &e);
          if (e == 1) {
            tka_set_text800(l->kerrtxt, objects[size_t(i - 1)].c_str(), -1);
            return done(1);
          }
          if (e == 2) return done(3);
          if (e == 3) return done(7);
          substituted = e == 4;
          len = count;
          break;
        }
        default:
          tka_set_text800(l->kerrtxt, size_t(i) <= objects.size() ? objects[size_t(i - 1)].c_str() : "", -1);
          return done(1);
      }
      if (nvlen >= 0 && len != nvlen) return mismatch();
      nvlen = len;
      if (table_vals.empty()) table_vals.assign(size_t(nobjnum) * size_t(std::max(nvlen, 0)), 0.0);
      for (int32_t j = 1; j <= nvlen; ++j) {
        double v = 0;
        int32_t var = first + (j - 1) * step;
        const bool fixed = type != TKA_NK_ROW && type != TKA_NK_INDEX && iget(h, l, l->nvtype, var) >= gnifxtyp;
        switch (kind) {
          case gnnotyprsc:
          case gnnotyprat: v = dget(h, l, l->x, var); break;
          case gnnotydusc:
          case gnnotyduat:
            if (l->ipdualco == 0) return done(5);
            v = dget(h, l, l->rdcost, var);
            break;
          case gnnotyrusc:
          case gnnotyruat:
          case gnnotyrdsc:
          case gnnotyrdat:
            if (fixed) {
              v = gdrnginf;
              break;
            }
            if (l->ipdualco != 2) return done(9);
            v = dget(h, l, kind == gnnotyrusc || kind == gnnotyruat ? l->lrngci : l->lrngcd,
                     iget(h, l, l->nvdnvr, var));
            break;
          case gnnotyprro: v = dget(h, l, hprim, j); break;
          case gnnotyduro:
            if (l->ipdualco < 1) return done(5);
            v = dget(h, l, hdual, j);
            break;
          case gnnotyruro:
          case gnnotyrdro:
            if (substituted) return done(6);
            if (l->ipdualco != 2) return done(9);
            v = dget(h, l, kind == gnnotyruro ? hrngu : hrngd, j);
            break;
          case gnnotyindex: v = istack != nullptr ? istack[index - 1] : 0; break;
          default: break;
        }
        chopoff_(l, &v);
        table_vals[size_t(j - 1) * size_t(nobjnum) + size_t(iok - 1)] = v;
      }
    }
    if (nobjnum >= 1 && nvlen > 0) {
      std::string cols = joined(numcols);
      int32_t count = nobjnum * nvlen;
      odbcputd_(&l->idbptr, table_vals.data(), &count, tab0, cols.c_str(), &ntransfer, &nftrfr, "", "",
                &l->ipfilout, &e, l->kerrtxt);
      if (e >= 1) return done(4);
    }
    // Text pass.
    if (nobjtxt >= 1 && *ihotype > 0 && nvlen > 0) {
      std::vector<std::string> cells(size_t(nvlen) * size_t(itxtcols));
      std::string cols;
      int32_t ibase = 0;
      c = 0;
      char name[gnncpvar + 1];
      int32_t width = gnncpvar;
      for (int32_t i = 1; i <= np; ++i) {
        if (kind_of(i) != gnnotystnm) {
          ++c;
          continue;
        }
        int32_t type = 0, s = 0;
        lookup(i, &type, &s);
        int32_t lx = iget(h, l, l->lxstub, s), d = std::max(iget(h, l, l->lxstub, s + 1) - lx, 1);
        for (int32_t k = 0; k < d; ++k, ++c) cols += (c < columns.size() ? columns[c] : std::string()) + '\0';
        cols += '\0';
        const bool prim = iget(h, l, l->lxstub, s + 1) == lx;
        std::vector<int32_t> nmem(size_t(d), 0);
        for (int32_t j = 1; j <= nvlen; ++j) {
          if (!prim) getderivedsetelement_(h, l, &s, &j, &d, nmem.data());
          for (int32_t k = 1; k <= d; ++k) {
            int32_t p = prim ? s : iget(h, l, l->ndxstb, lx + k - 1);
            int32_t idx = iget(h, l, l->inxntr, p) + (prim ? j : nmem[size_t(k - 1)]) - 1, len = 0;
            getnam2_(cblk(h, l, l->kpname), &idx, &width, name, &len);
            cells[size_t(j - 1) * size_t(itxtcols) + size_t(ibase + k - 1)] = std::string(name, size_t(len));
          }
        }
        ibase += d;
      }
      std::string slots;
      for (std::string cell : cells) {
        cell.resize(gnncpvar, ' ');
        slots += cell;
      }
      int32_t count = nvlen * itxtcols, avail = 0;
      odbcputs_(&l->idbptr, slots.data(), &count, &width, tab0, cols.c_str(), &ntransfer, &avail, "", "",
                &l->ipfilout, &e, l->kerrtxt);
      nftrfr += avail;
      if (e >= 1) return done(4);
    }
  }
  int32_t nrows = nftrfr / std::max(1, nobjnum + itxtcols);
  if (l->ipterseo == 0 && nvlen > 0) {
    int32_t ncol = std::max(1, nobjnum + itxtcols), len = std::max(1, nvlen);
    odbcrep_(l, kodbc, lenodbc, ktable, lentab, &ncol, kcol, &len, &nrows);
  }
  if (nrows < nvlen) {
    tka_set_text800(l->kerrtxt, table.c_str(), -1);
    l->ierr[1] = nrows;
    l->ierr[2] = nvlen;
    return done(10);
  }
  done(0);
}

void odbcwrite_(int32_t *h, tka_type *l, const int32_t *nobjlhs, const int32_t *nobjrhs,
                int32_t *nlhs, int32_t *nrhs, int32_t *istack, int32_t *nerr) {
  *nerr = 0;
  int32_t ptr = 0, lit = 0, hndx = 0, hscl = 0;
  auto done = [&](int32_t code) {
    for (int32_t *b : {&ptr, &lit, &hndx, &hscl}) rlsblk_(l, b);
    *nerr = code;
  };
  std::vector<std::string> texts;
  for (int32_t k = 0; k < *nlhs; ++k) {
    char t[TKA_LINEBUF + 1];
    int32_t hd = nobjlhs[k], one = 1, len = 0;
    strfrmhp_(h, l, &hd, &one, t, &len);
    texts.emplace_back(t, size_t(len));
  }
  int32_t ntxt = 0, mxt = 0, mxc = 0;
  if (!write_literals(h, l, texts, &ptr, &lit, &ntxt, &mxt, &mxc, false)) return done(3);
  const int32_t n = *nrhs;
  if (resize(h, l, kInt, &hndx, std::max(n, 1)) != 0 || resize(h, l, kInt, &hscl, std::max(n, 1)) != 0)
    return done(3);
  for (int32_t i = 1; i <= n; ++i) {
    iput(h, l, hndx, i, nobjrhs[2 * (i - 1)]);
    iput(h, l, hscl, i, nobjrhs[2 * (i - 1) + 1]);
  }
  int32_t sect = 0, nout = 0, e = 0;
  int64_t dbs = 0, tab = 0, col = 0;
  odbcarg3_(h, l, &sect, nrhs, &ptr, &lit, &ntxt, &mxt, &mxc, &hndx, &hscl, &dbs, &tab, &col, &nout, &e);
  if (e != 0) {
    static const int32_t map[] = {0, 11, 3, 8, 2};
    return done(e >= 1 && e <= 4 ? map[e] : 7);
  }
  std::vector<tka_literal> lits = read_literals(h, l, ptr, lit, ntxt, ntxt);
  char kodbc[TKA_TEXT800 + 1], ktable[TKA_TEXT800 + 1];
  std::snprintf(kodbc, sizeof kodbc, "%s", lits[0].text.c_str());
  std::snprintf(ktable, sizeof ktable, "%s", lits[1].text.c_str());
  int32_t nlendbs = int32_t(strnlen(kodbc, TKA_TEXT800)), nlentable = int32_t(strnlen(ktable, TKA_TEXT800));
  initdbs_(h, l, kodbc, &nlendbs, &e);
  if (e == 1) return done(3);
  if (e == 2) return done(4);
  std::vector<std::string> cols, names;
  for (size_t k = 2; k < lits.size(); ++k) cols.push_back(lits[k].text);
  int32_t count = n;
  for (int32_t i = 1; i <= n; ++i) {
    int32_t obj = nobjrhs[2 * (i - 1)], kind = nobjrhs[2 * (i - 1) + 1];
    if (obj <= 0) {
      names.clear();
      count = obj;
      continue;
    }
    if (!((kind >= gnnotyprsc && kind <= gnnotystnm) || kind == gnnotyindex)) return done(7);
    names.push_back(noun_name(h, l, obj, kind));
  }
  char kattr[TKA_TEXT800 + 2] = {}, kcol[TKA_TEXT800 + 2] = {};
  std::string a = joined(names), c = joined(cols);
  std::memcpy(kattr, a.data(), std::min(a.size(), size_t(TKA_TEXT800)));
  std::memcpy(kcol, c.data(), std::min(c.size(), size_t(TKA_TEXT800)));
  cmpact_(h, l);
  logical32 disp = TKA_FALSE;
  odbcexp_(h, l, &count, kodbc, &nlendbs, ktable, &nlentable, kattr, kcol, &hscl, &disp, istack, &e);
  done(e);
}
