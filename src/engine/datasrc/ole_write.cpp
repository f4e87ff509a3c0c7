// @OLE output: model objects into named ranges (exportx_) and the output
// statement that prepares its argument lists or writes the write list as a
// table of ranges (excelwrite_).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/datasrc/exec_support.h"
#include "engine/datasrc/literal_table.h"
#include "engine/datasrc/load_store.h"
#include "engine/datasrc/ole_args.h"
#include "engine/datasrc/ole_transfer.h"
#include "engine/office_hooks.h"
#include "engine/reports/report_services.h"
#include "engine/runtime/dbs.h"
#include "engine/runtime/scanners.h"
#include "engine/runtime/set_stream.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"

using namespace tka_tab;

namespace {

std::string packed(const char *list, const int32_t *ends, int32_t k) {
  int32_t from = k > 1 ? ends[k - 2] : 0, to = ends[k - 1];
  return to > from ? std::string(list + from, size_t(to - from)) : std::string();
}

int32_t set_dim(int32_t *h, tka_type *l, int32_t s) {
  return std::max(iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s), 1);
}

// Catalogue message of an exporter result.
int32_t export_message(int32_t code) {
  switch (code) {
    case 1: return 48;
    case 2: return 102;
    case 3: return 0;
    case 6: return 133;
    case 8: return 140;
    case 9: return 141;
    case 10: return 142;
    case 11: return 167;
    case 15: return 184;
    case 16: return 30;
    case 17: return 224;
    case 18: return 13;
    case 19: return 27;
    case 20: return 175;
    default: return 142;
  }
}

// Result of a back-end write.
int32_t put_code(int32_t rc, bool values) {
  switch (rc) {
    case 3: return 6;
    case 5: return 18;
    case 7: return 19;
    case 6: return values ? 20 : 16;
    default: return 16;
  }
}

}  // namespace

void loadname_(int32_t *indx, const char *kname, const int32_t *iend, char *kout, int32_t *iklen) {
  std::string s = packed(kname, iend, *indx);
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i], u = c;
    kshift_(&u, &c);
    kout[i] = u;
  }
  kout[s.size()] = '\0';
  *iklen = int32_t(s.size());
}

void exportx_(int32_t *h, tka_type *l, const char *kbfili, int32_t *numran, const char *kattr,
              int32_t *nrngkwnt, const char *krng, const int32_t *iatend, const int32_t *irnend,
              const int32_t *iotype, logical32 *ldisperr, int32_t *istack, int32_t *nerr) {
  *nerr = 0;
  int32_t hndxset = 0, hprim = 0, hdual = 0, hrngu = 0, hrngd = 0;
  auto done = [&](int32_t code) {
    for (int32_t *b : {&hndxset, &hprim, &hdual, &hrngu, &hrngd}) rlsblk_(l, b);
    *nerr = code;
    if (code != 0 && tka_true(*ldisperr)) {
      int32_t msg = export_message(code);
      errmsh_(h, l, &msg);
    }
  };
  const int32_t nobj = std::max(*numran, 0);
  if (l->lgtrac > 1) {
    tka_puts(l, &l->lterm, (" EXPORTX: " + std::string(kbfili, strnlen(kbfili, TKA_TEXT800)) +
                            tka_fmt_list_int(*numran)).c_str());
    for (int32_t i = 1; i <= nobj && i <= *nrngkwnt; ++i)
      tka_puts(l, &l->lterm, (tka_fmt_list_int(i) + tka_fmt_list_int(iatend[i - 1]) +
                              tka_fmt_list_int(irnend[i - 1]) + " " + packed(krng, irnend, i) +
                              " " + packed(kattr, iatend, i)).c_str());
  }
  if (xlxinit_(&l->ixlptr) == 0) return done(6);
  char wb[TKA_TEXT800 + 1];
  std::snprintf(wb, sizeof wb, "%s", std::string(kbfili, strnlen(kbfili, TKA_TEXT800)).c_str());
  if (!tka_true(xlxopenfile_(&l->ixlptr, wb))) {
    tka_set_text800(l->kfnerr, wb, -1);
    return done(1);
  }
  int32_t nmatch = 0, nmiss = 0, nmtran = 0;
  auto account = [&](int32_t count, int32_t cells) {
    ++nmatch;
    if (count != cells) ++nmiss;
    nmtran += std::min(count, cells);
  };
  // Writes values to a range; false with the result set.
  auto put_values = [&](const std::string &range, std::vector<double> &vals) {
    char rn[TKA_TEXT800 + 1];
    std::snprintf(rn, sizeof rn, "%s", range.c_str());
    int32_t count = int32_t(vals.size()), cells = 0;
    int32_t rc = xlxputvalues_(&l->ixlptr, rn, vals.data(), &count, &cells);
    if (rc != 0) {
      tka_set_text800(l->kerrtxt, rn, -1);
      done(put_code(rc, true));
      return false;
    }
    if (count > cells) {
      l->ierr[1] = cells;
      l->ierr[2] = count;
      tka_set_text800(l->kerrtxt, rn, -1);
      done(17);
      return false;
    }
    account(count, cells);
    return true;
  };
  if (*numran < 0) {
    double v = 0;
    switch (*numran) {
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
    std::vector<double> one{v};
    if (!put_values(packed(krng, irnend, 1), one)) return;
  } else {
    // Objects: kinds and dimensions.
    struct Obj {
      bool set;
      int32_t kind, index, dim;
      std::string name;
    };
    std::vector<Obj> objs;
    int32_t nnum = 0, ntxt = 0, ntxtexp = 0;
    for (int32_t i = 1; i <= nobj; ++i) {
      char name[TKA_TEXT800 + 1];
      int32_t len = 0;
      loadname_(&i, kattr, iatend, name, &len);
      Obj o{iotype[i - 1] == gnnotystnm, 0, 0, 1, name};
      if (iotype[i - 1] == gnnotyindex) {
        int32_t p = 0, noluck = 1, v = 0;
        txt2int_(l, name, &p, &len, &noluck, &v);
        o.kind = TKA_NK_INDEX;
        o.index = v;
      } else {
        char padded[gnncpvar + 1];
        std::memset(padded, ' ', gnncpvar);
        std::memcpy(padded, name, size_t(std::min(len, gnncpvar)));
        fndnmm_(h, l, padded, &o.kind, &o.index);
      }
      if (o.set) {
        o.dim = o.kind == TKA_NK_SET ? set_dim(h, l, o.index) : 1;
        ++ntxt;
        ntxtexp += o.dim;
      } else {
        ++nnum;
      }
      objs.push_back(o);
    }
    const bool compact = *nrngkwnt == ntxt + nnum;
    if (!compact && *nrngkwnt != ntxtexp + nnum) {
      l->ierr[1] = *nrngkwnt;
      l->ierr[2] = ntxt + nnum;
      return done(11);
    }
    std::vector<std::string> numranges, setranges;
    int32_t r = 0;
    for (const Obj &o : objs) {
      int32_t take = o.set && !compact ? o.dim : 1;
      for (int32_t k = 0; k < take; ++k) (o.set ? setranges : numranges).push_back(packed(krng, irnend, ++r));
    }
    size_t m = 0;
    for (const Obj &o : objs) {
      if (o.set) continue;
      const int32_t nt = iotype[&o - objs.data()];
      std::vector<int32_t> vars;
      std::vector<double> vals;
      bool substituted = false;
      switch (o.kind) {
        case TKA_NK_ATTR: {
          int32_t s = iget(h, l, l->idownr, o.index), first = iget(h, l, l->lastub, s);
          int32_t nats = iget(h, l, l->lastub, s + 1) - first;
          for (int32_t j = 1; j <= iget(h, l, l->ihsmnmems, s); ++j)
            vars.push_back(iget(h, l, l->inantr, s) + o.index - first + (j - 1) * nats);
          break;
        }
        case TKA_NK_SCALAR: vars.push_back(o.index); break;
        case TKA_NK_INDEX: vals.push_back(istack != nullptr ? istack[o.index] : 0); break;
        case TKA_NK_ROW: {
          int32_t rn = o.index, count = 0, most = 0, e = 0;
          getrownameinfo_(h, l, &rn, &hndxset, &hprim, &hdual, &hrngu, &hrngd, &count, &most, &e);
          if (e == 3) return done(10);
          if (e == 1 || e == 2) return done(3);
          substituted = e == 4;
          for (int32_t j = 1; j <= count; ++j) {
            double v = 0;
            switch (nt) {
              case gnnotyprro: v = dget(h, l, hprim, j); break;
              case gnnotyduro:
                if (l->ipdualco <= 0) return done(8);
                v = dget(h, l, hdual, j);
                break;
              default:
                if (substituted) return done(9);
                if (l->ipdualco != 2) return done(15);
                v = dget(h, l, nt == gnnotyruro ? hrngu : hrngd, j);
            }
            chopoff_(l, &v);
            vals.push_back(v);
          }
          break;
        }
        default: return done(2);
      }
      for (int32_t v : vars) {
        double d = 0;
        const bool fixed = iget(h, l, l->nvtype, v) >= gnifxtyp;
        switch (nt) {
          case gnnotyprsc:
          case gnnotyprat: d = dget(h, l, l->x, v); break;
          case gnnotydusc:
          case gnnotyduat:
            if (l->ipdualco <= 0) return done(8);
            d = dget(h, l, l->rdcost, v);
            break;
          case gnnotyrusc:
          case gnnotyruat:
          case gnnotyrdsc:
          case gnnotyrdat:
            if (fixed) {
              d = gdrnginf;
              break;
            }
            if (l->ipdualco != 2) return done(15);
            d = dget(h, l, nt == gnnotyrusc || nt == gnnotyruat ? l->lrngci : l->lrngcd,
                     iget(h, l, l->nvdnvr, v));
            break;
          default: break;
        }
        chopoff_(l, &d);
        vals.push_back(d);
      }
      if (!put_values(m < numranges.size() ? numranges[m] : std::string(), vals)) return;
      ++m;
    }
    // Set objects: member names column by column (expanded) or tuple by tuple.
    size_t sr = 0;
    for (const Obj &o : objs) {
      if (!o.set) continue;
      int32_t s = o.index, d = o.dim, n = s >= 1 && s <= l->nsets ? iget(h, l, l->ihsmnmems, s) : 0;
      std::vector<std::string> cells(size_t(n) * size_t(d));
      const bool prim = iget(h, l, l->lxstub, s + 1) == iget(h, l, l->lxstub, s);
      std::vector<int32_t> nmem(size_t(d), 0);
      char name[gnncpvar + 1];
      int32_t width = gnncpvar;
      for (int32_t k = 1; k <= n; ++k) {
        if (!prim) getderivedsetelement_(h, l, &s, &k, &d, nmem.data());
        for (int32_t c = 1; c <= d; ++c) {
          int32_t p = prim ? s : iget(h, l, l->ndxstb, iget(h, l, l->lxstub, s) + c - 1);
          int32_t idx = iget(h, l, l->inxntr, p) + (prim ? k : nmem[size_t(c - 1)]) - 1, len = 0;
          getnam2_(cblk(h, l, l->kpname), &idx, &width, name, &len);
          size_t slot = compact ? size_t(k - 1) * size_t(d) + size_t(c - 1)
                                : size_t(c - 1) * size_t(n) + size_t(k - 1);
          cells[slot] = std::string(name, size_t(len));
        }
      }
      const int32_t columns = compact ? 1 : d, per = compact ? n * d : n;
      for (int32_t c = 0; c < columns; ++c, ++sr) {
        std::string range = sr < setranges.size() ? setranges[sr] : std::string();
        char rn[TKA_TEXT800 + 1];
        std::snprintf(rn, sizeof rn, "%s", range.c_str());
        tka_set_text800(l->kerrtxt, rn, -1);
        if (per <= 0) {
          account(0, 0);
          continue;
        }
        std::string slots;
        for (int32_t k = 0; k < per; ++k) {
          std::string cell = cells[size_t(c) * size_t(per) + size_t(k)];
          cell.resize(gnncpvar, ' ');
          slots += cell;
        }
        int32_t count = per, cellsn = 0;
        int32_t rc = xlxputset_(&l->ixlptr, rn, slots.data(), &count, &width, &cellsn);
        if (rc != 0) return done(put_code(rc, false));
        if (count > cellsn) {
          l->ierr[1] = cellsn;
          l->ierr[2] = count;
          return done(17);
        }
        account(count, cellsn);
      }
    }
  }
  int32_t nr = std::max(1, *nrngkwnt);
  olerep_(l, wb, &nr, krng, irnend, &nmatch, &nmiss, &nmtran);
  done(0);
}

void excelwrite_(int32_t *h, tka_type *l, const int32_t *nobjlhs, const int32_t *nobjrhs,
                 int32_t *nlhs, int32_t *nrhs, int32_t *istack, int32_t *nerr) {
  *nerr = 0;
  std::vector<std::string> texts;
  for (int32_t k = 1; k <= *nlhs; ++k) {
    char t[TKA_LINEBUF + 1];
    int32_t hd = nobjlhs[k - 1], one = 1, len = 0;
    strfrmhp_(h, l, &hd, &one, t, &len);
    texts.emplace_back(t, size_t(len));
  }
  if (*nrhs >= 1) {
    const int32_t n = *nrhs;
    int32_t hndx = 0, hscl = 0, hdset = 0, htset = 0, x1 = 0, x2 = 0, x3 = 0, x4 = 0, ptr = 0,
            lit = 0;
    auto done = [&](int32_t code) {
      for (int32_t *b : {&hndx, &hscl, &hdset, &htset, &x1, &x2, &x3, &x4, &ptr, &lit}) rlsblk_(l, b);
      *nerr = code;
    };
    if (resize(h, l, kInt, &hndx, n) != 0 || resize(h, l, kInt, &hscl, n) != 0 ||
        resize(h, l, kInt, &hdset, n) != 0 || resize(h, l, kInt, &htset, n) != 0)
      return done(3);
    for (int32_t i = 1; i <= n; ++i) {
      int32_t obj = nobjrhs[2 * (i - 1)], nt = nobjrhs[2 * (i - 1) + 1];
      iput(h, l, hndx, i, obj);
      iput(h, l, hscl, i, nt);
      if (nt == gnnotystnm && obj >= 1 && obj <= l->nsets) {
        iput(h, l, hdset, i, obj);
        iput(h, l, htset, i, iget(h, l, l->lxstub, obj + 1) > iget(h, l, l->lxstub, obj) ? 5 : 4);
      }
    }
    int32_t ntxt = 0, mxtxt = 0, mxchr = 0;
    if (!write_literals(h, l, texts, &ptr, &lit, &ntxt, &mxtxt, &mxchr, false)) return done(3);
    int32_t nexp = 0, e = 0;
    expandarglist_(h, l, nrhs, &nexp, &hndx, &hscl, &hdset, &htset, &x1, &x2, &x3, &x4, &e);
    if (e != 0) return done(3);
    int32_t nc = 0;
    logical32 input = TKA_FALSE;
    ssargs4_(h, l, &input, &nexp, &ptr, &lit, &ntxt, &mxtxt, &mxchr, &x1, &x2, &x3, &x4, &nc, &e);
    if (e != 0) {
      static const int32_t map[] = {0, 3, 11, 14, 4, 5, 16, 1, 18};
      return done(e >= 1 && e <= 8 ? map[e] : 10);
    }
    // Object names (before expansion) and the exporter's object count.
    std::string names;
    std::vector<int32_t> ends, codes;
    int32_t numran = n;
    for (int32_t i = 1; i <= n; ++i) {
      int32_t obj = nobjrhs[2 * (i - 1)], nt = nobjrhs[2 * (i - 1) + 1];
      codes.push_back(nt);
      if (obj < 1) {
        numran = obj;
        names = " ";
        ends.assign(1, 1);
        continue;
      }
      if (!(nt >= gnnotyprsc && nt <= gnnotystnm) && nt != gnnotyindex) return done(10);
      names += noun_name(h, l, obj, nt);
      ends.push_back(int32_t(names.size()));
    }
    std::vector<tka_literal> lits = read_literals(h, l, ptr, lit, ntxt, ntxt);
    std::string wb = lits.empty() ? std::string() : lits[0].text, ranges;
    std::vector<int32_t> rends;
    for (size_t k = 1; k < lits.size(); ++k) {
      ranges += lits[k].text;
      rends.push_back(int32_t(ranges.size()));
    }
    int32_t nr = int32_t(rends.size());
    if (rends.empty()) rends.push_back(0);
    cmpact_(h, l);
    char wbf[TKA_TEXT800 + 1];
    std::snprintf(wbf, sizeof wbf, "%s", wb.c_str());
    logical32 disp = TKA_FALSE;
    exportx_(h, l, wbf, &numran, names.c_str(), &nr, ranges.c_str(), ends.data(), rends.data(),
             codes.data(), &disp, istack, &e);
    return done(e);
  }
  // The write list as a table, one range per column or one for all.
  const int32_t ncols = *nlhs - 1;
  if (*nlhs < 2 || l->nwritecols < 1 || (ncols != 1 && ncols != l->nwritecols)) {
    *nerr = 11;
    return;
  }
  const int32_t nrows = l->ntowrite / ncols;
  if (nrows * ncols != l->ntowrite) {
    l->ierr[1] = l->ierr[2] = 0;
    *nerr = 11;
    return;
  }
  cmpact_(h, l);
  std::vector<int64_t> addr(size_t(l->ntowrite));
  std::vector<int32_t> types(size_t(l->ntowrite));
  for (int32_t i = 1; i <= l->ntowrite; ++i) {
    int64_t off = 0;
    _I8GET(tka_block(h, l, l->ihtowriteoff), &i, &off);
    int32_t t = iget(h, l, l->ihtowritetyp, i);
    types[size_t(i - 1)] = t;
    addr[size_t(i - 1)] = t == 1 ? reinterpret_cast<int64_t>(cblk(h, l, l->ihstrwrite) + off - 1)
                                 : reinterpret_cast<int64_t>(dblk(h, l, l->ihdblwrite) + off - 1);
  }
  if (ncols > 1) {  // row order to column order
    std::vector<int64_t> a2(addr.size());
    std::vector<int32_t> t2(types.size());
    for (int32_t r = 0; r < nrows; ++r)
      for (int32_t c = 0; c < ncols; ++c) {
        a2[size_t(c * nrows + r)] = addr[size_t(r * ncols + c)];
        t2[size_t(c * nrows + r)] = types[size_t(r * ncols + c)];
      }
    addr.swap(a2);
    types.swap(t2);
  }
  if (xlxinit_(&l->ixlptr) == 0) {
    *nerr = 6;
    return;
  }
  char wb[TKA_TEXT800 + 1];
  std::snprintf(wb, sizeof wb, "%s", texts[0].c_str());
  if (wb[0] == '\0' && !tka_true(getopenwbname_(l, wb))) {
    *nerr = 4;
    return;
  }
  if (!tka_true(xlxopenfile_(&l->ixlptr, wb))) {
    tka_set_text800(l->kfnerr, wb, -1);
    *nerr = 1;
    return;
  }
  int32_t nmatch = 0, nmiss = 0, nmtran = 0, rows = ncols > 1 ? nrows : l->ntowrite;
  std::string ranges;
  std::vector<int32_t> rends;
  for (int32_t j = 1; j <= ncols; ++j) {
    char range[TKA_TEXT800 + 1];
    std::snprintf(range, sizeof range, "%s", texts[size_t(j)].c_str());
    ranges += range;
    rends.push_back(int32_t(ranges.size()));
    int32_t cells = 0, written = 0;
    size_t at = size_t(j - 1) * size_t(rows);
    int32_t rc = xlxputmixed_(&l->ixlptr, range, &rows, types.data() + at, addr.data() + at, &cells,
                              &written);
    if (rc != 0) {
      if (rc == 5 || rc == 7) tka_set_text800(l->kerrtxt, range, -1);
      *nerr = rc == 5 ? 18 : rc == 7 ? 19 : rc == 3 ? 6 : 16;
      return;
    }
    if (cells > 0) ++nmatch;
    if (cells > 0 && cells != rows) ++nmiss;
    nmtran += written;
    if (cells < rows) {
      l->ierr[1] = cells;
      l->ierr[2] = rows;
      tka_set_text800(l->kerrtxt, range, -1);
      *nerr = 17;
      return;
    }
  }
  int32_t nr = ncols;
  olerep_(l, wb, &nr, ranges.c_str(), rends.data(), &nmatch, &nmiss, &nmtran);
}
