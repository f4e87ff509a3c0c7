// Set streaming, row-name lookup and pointer output.
#include "engine/runtime/set_stream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/reports/report_services.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

constexpr int32_t kVarTypeFixed = 4;  // gnifxtyp

void report(int32_t *h, tka_type *l, int32_t code) { errmsh_(h, l, &code); }

// Values of a named object for an output type; err as the caller reports.
struct Values {
  std::vector<double> v;
};

// Collects the values; returns 0 or (error code for errmsh_, nerr pair).
// rowcode receives the row lookup's own code (1 to 3) when it failed.
bool collect(int32_t *h, tka_type *l, const char *katnam, int32_t iotype, bool allow_set, Values *out,
             int32_t *code, int32_t *nerr, int32_t *rowcode = nullptr) {
  *code = 0;
  *nerr = 0;
  if (rowcode != nullptr) *rowcode = 0;
  std::memset(l->inline_, ' ', TKA_MXLINE);
  size_t n = strnlen(katnam, 32);
  std::memcpy(l->inline_, katnam, std::min<size_t>(n, 64));
  int32_t kind = 0, ndex = 0;
  fndnmm_(h, l, l->inline_, &kind, &ndex);
  auto variable_value = [&](int32_t v, double *val) -> bool {
    switch (iotype) {
      case 0:
      case 4:
        *val = dget(h, l, l->x, v);
        return true;
      case 1:
      case 5:
        if (l->ipdualco < 1) {
          *code = 140;
          *nerr = 4;
          return false;
        }
        *val = dget(h, l, l->rdcost, v);
        return true;
      case 2:
      case 3:
      case 6:
      case 7:
        if (iget(h, l, l->nvtype, v) >= kVarTypeFixed) {
          *val = 1e30;
          return true;
        }
        if (l->ipdualco != 2) {
          *code = 184;
          *nerr = 7;
          return false;
        }
        *val = dget(h, l, (iotype == 2 || iotype == 6) ? l->lrngci : l->lrngcd, iget(h, l, l->nvdnvr, v));
        return true;
      default:
        *code = 102;
        *nerr = 2;
        return false;
    }
  };
  if (kind == TKA_NK_ATTR || kind == TKA_NK_SCALAR) {
    int32_t count = 1, first = ndex, step = 1;
    if (kind == TKA_NK_ATTR) {
      int32_t s = iget(h, l, l->idownr, ndex);
      count = iget(h, l, l->ihsmnmems, s);
      first = iget(h, l, l->inantr, s) + (ndex - iget(h, l, l->lastub, s));
      step = iget(h, l, l->lastub, s + 1) - iget(h, l, l->lastub, s);
    }
    for (int32_t k = 0; k < count; ++k) {
      double val = 0.0;
      if (!variable_value(first + k * step, &val)) return false;
      chopoff_(l, &val);
      out->v.push_back(val);
    }
    return true;
  }
  if (kind == TKA_NK_ROW) {
    if (iotype < 8 || iotype > 11) {
      *code = 102;
      *nerr = 2;
      return false;
    }
    if (iotype == 9 && l->ipdualco < 1) {
      *code = 140;
      *nerr = 4;
      return false;
    }
    if ((iotype == 10 || iotype == 11) && l->ipdualco != 2) {
      *code = 184;
      *nerr = 7;
      return false;
    }
    int32_t hn = 0, hp = 0, hd = 0, hu = 0, hl = 0, nm = 0, mx = 0, e = 0;
    getrownameinfo_(h, l, &ndex, &hn, &hp, &hd, &hu, &hl, &nm, &mx, &e);
    if (rowcode != nullptr && e >= 1 && e <= 3) *rowcode = e;
    bool ok = true;
    if (e == 1) {
      *code = 102;
      *nerr = 2;
      ok = false;
    } else if (e == 2) {
      *code = 0;
      *nerr = 3;
      ok = false;
    } else if (e == 3) {
      *code = 142;
      *nerr = 6;
      ok = false;
    } else if (e == 4 && (iotype == 10 || iotype == 11)) {
      *code = 141;
      *nerr = 5;
      ok = false;
    }
    if (ok) {
      int32_t src = iotype == 8 ? hp : iotype == 9 ? hd : iotype == 10 ? hu : hl;
      for (int32_t k = 1; k <= nm; ++k) {
        double val = dget(h, l, src, k);
        chopoff_(l, &val);
        out->v.push_back(val);
      }
    }
    for (int32_t *b : {&hn, &hp, &hd, &hu, &hl}) rlsblk_(l, b);
    return ok;
  }
  if (kind == TKA_NK_SET && allow_set) return true;  // a set has no values here
  *code = 102;
  *nerr = 2;
  return false;
}

}  // namespace

int32_t stubs_(int32_t *h, tka_type *l, int32_t *iset) {
  if (*iset < 1 || *iset > l->nsets) return 0;
  return std::max(iget(h, l, l->lxstub, *iset + 1) - iget(h, l, l->lxstub, *iset), 1);
}

void streamset_(int32_t *h, tka_type *l, int32_t *isetx, const char *iendmark, int32_t *nhsetnames,
                int32_t *ilen, int32_t *nerr) {
  *nerr = 0;
  *ilen = 0;
  int32_t s = *isetx;
  if (s < 1 || s > l->nsets) {
    *nerr = 2;
    return;
  }
  int32_t known = 0;
  auto append = [&](const char *text, int32_t n) -> bool {
    if (*ilen + n + 2 >= known) {
      int32_t want = std::max(2 * (*ilen + n + 2), 1024);
      if (resize(h, l, kChar, nhsetnames, want) != 0) {
        *nerr = 1;
        return false;
      }
      known = want;
    }
    char *b = cblk(h, l, *nhsetnames);
    std::memcpy(b + *ilen, text, size_t(n));
    *ilen += n;
    b[(*ilen)++] = iendmark[0];
    return true;
  };
  auto member_name = [&](int32_t p, int32_t ord, int32_t *n) -> const char * {
    int32_t pos = iget(h, l, l->inxntr, p) + ord - 1;
    static const char unknown[gnncpvar + 1] = "?";
    if (l->kpname <= 0 || pos < 1 || pos > l->npelm) {
      *n = 1;
      return unknown;
    }
    const char *nm = cblk(h, l, l->kpname) + int64_t(pos - 1) * gnncpvar;
    *n = trimmed_length(nm, gnncpvar);
    return nm;
  };
  int32_t first = iget(h, l, l->lxstub, s), last = iget(h, l, l->lxstub, s + 1);
  int32_t members = iget(h, l, l->ihsmnmems, s);
  char name[gnncpvar];
  for (int32_t m = 1; m <= members; ++m) {
    if (first == last) {
      int32_t n = 0;
      std::memcpy(name, member_name(s, m, &n), gnncpvar);
      if (!append(name, n)) return;
      continue;
    }
    int32_t d = 0, ords[TKA_MAXSETDIM];
    getderivedsetelement_(h, l, &s, &m, &d, ords);
    for (int32_t t = 0; t < d; ++t) {
      int32_t n = 0;
      std::memcpy(name, member_name(iget(h, l, l->ndxstb, first + t), ords[t], &n), gnncpvar);
      if (!append(name, n)) return;
    }
  }
  if (*ilen + 1 > known) {
    if (resize(h, l, kChar, nhsetnames, *ilen + 1) != 0) {
      *nerr = 1;
      return;
    }
  }
  cblk(h, l, *nhsetnames)[(*ilen)++] = gcnull;
  resize(h, l, kChar, nhsetnames, *ilen);
  if (l->lgtrac > 0) {
    tka_puts(l, &l->lout, "STREMASET OUTPUT:");
    const int32_t width = std::max(l->iplinlen, 1);
    std::string text(cblk(h, l, *nhsetnames), size_t(*ilen));
    for (size_t p = 0; p < text.size(); p += size_t(width)) tka_puts(l, &l->lout, text.substr(p, size_t(width)).c_str());
  }
}

void getrownameinfo_(int32_t *h, tka_type *l, int32_t *irowname, int32_t *ihndxset, int32_t *ihprim,
                     int32_t *ihdual, int32_t *ihrngu, int32_t *ihrngd, int32_t *nmatches, int32_t *mxmatch,
                     int32_t *nerr) {
  *nerr = 0;
  *nmatches = 0;
  if (*irowname < 1 || *irowname > l->nrownm) {
    *nerr = 1;
    return;
  }
  bool substituted = false;
  int32_t positions = -1;
  for (int32_t i = 1; i <= l->numcon; ++i) {
    if (iget(h, l, l->nrnmpt, i) != *irowname) continue;
    if (positions < 0) {
      positions = (iget(h, l, l->ifrmpt, i + 1) - iget(h, l, l->ifrmpt, i)) / 2;
      if (positions > 32) {
        *nerr = 3;
        break;
      }
    }
    ++*nmatches;
    if (*nmatches > *mxmatch) {
      int32_t grow = 2 * *mxmatch + 64;
      int32_t e = resize(h, l, kDouble, ihprim, grow);
      if (e == 0) e = resize(h, l, kDouble, ihdual, grow);
      if (e == 0) e = resize(h, l, kDouble, ihrngu, grow);
      if (e == 0) e = resize(h, l, kDouble, ihrngd, grow);
      if (e == 0) e = resize(h, l, kInt, ihndxset, grow);
      if (e != 0) {
        --*nmatches;
        *nerr = 2;
        break;
      }
      *mxmatch = grow;
    }
    double prim = 0.0, dual = 0.0, up = 0.0, down = 0.0;
    logical32 chop = TKA_TRUE;
    getrval_(h, l, &i, &prim, &dual, &chop);
    if (iget(h, l, l->nrdnvr, i) > l->nfix) {
      if (l->ipdualco < 1) {
        dual = 0.0;
      } else if (i == l->nobj) {
        up = down = gdrnginf;
      } else {
        int32_t col = iget(h, l, l->nrdnvr, i);
        up = l->lrngri > 0 ? dget(h, l, l->lrngri, col) : 0.0;
        down = l->lrngrd > 0 ? dget(h, l, l->lrngrd, col) : 0.0;
      }
    } else {
      substituted = true;
    }
    int32_t k = *nmatches;
    dput(h, l, *ihprim, k, prim);
    dput(h, l, *ihdual, k, dual);
    dput(h, l, *ihrngu, k, up);
    dput(h, l, *ihrngd, k, down);
    iput(h, l, *ihndxset, k, i);
  }
  if (*nerr == 0 && substituted) *nerr = 4;
  *mxmatch = *nmatches;
  for (auto [hd, type] : {std::pair{ihprim, kDouble}, {ihdual, kDouble}, {ihrngu, kDouble}, {ihrngd, kDouble},
                          {ihndxset, kInt}})
    if (*hd > 0) resize(h, l, type, hd, *nmatches);
}

void ptrput_(int32_t *h, tka_type *l, int32_t *npndx, const char *katnam, int32_t *iotype, int32_t *nerr) {
  Values vals;
  int32_t code = 0;
  if (*iotype < 0 && *iotype >= -4) {
    double v = 0.0;
    if (*iotype == -1) {
      int32_t st = 0;
      status_(l, &st);
      v = st;
    } else if (*iotype == -2) {
      v = l->nstatus[4];
    } else if (*iotype == -3) {
      v = clockgetruntime_(l);
    } else {
      v = l->dstatus[3];
    }
    vals.v.push_back(v);
    *nerr = 0;
  } else if (!collect(h, l, katnam, *iotype, false, &vals, &code, nerr)) {
    report(h, l, code);
    return;
  }
  int32_t count = int32_t(vals.v.size());
  if (putptrvals_(&l->ndlldataaddr, npndx, &count, vals.v.data()) >= 1) {
    l->ierr[1] = *npndx;
    report(h, l, 107);
    *nerr = 2;
  }
}

void ptrput2_(int32_t *h, tka_type *l, int32_t *nhxvals, int32_t *mxvals, const char *katnam, int32_t *iotype,
              int32_t *istart, int32_t *ibump, int32_t *ilast, int32_t *nerr) {
  *ilast = *istart - *ibump;
  Values vals;
  int32_t code = 0;
  int32_t rowcode = 0;
  if (!collect(h, l, katnam, *iotype, true, &vals, &code, nerr, &rowcode)) {
    // The row lookup's own codes are handed on as they are.
    if (rowcode > 0) *nerr = rowcode;
    report(h, l, code);
    return;
  }
  int32_t count = int32_t(vals.v.size());
  if (count == 0) return;
  int64_t end = int64_t(*istart) + int64_t(count) * *ibump;
  if (*istart < 1 || *ibump < 1 || end + 256 > INT32_MAX) {
    *nerr = 2;
    return;
  }
  if (*mxvals <= end) {
    int32_t want = int32_t(end + 256);
    int32_t e = resize(h, l, kDouble, nhxvals, want);
    if (e != 0) {
      report(h, l, 0);
      *nerr = e;
      return;
    }
    *mxvals = want;
  }
  for (int32_t k = 0; k < count; ++k) {
    int32_t pos = *istart + k * *ibump;
    dput(h, l, *nhxvals, pos, vals.v[size_t(k)]);
    *ilast = pos;
  }
}
