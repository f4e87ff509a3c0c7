// Text input statements of calc sections: build the record layout from the
// statement's objects, read the items and load them.  Every work block is
// released on every way out.
#include "engine/datasrc/text_input.h"

#include <cstring>
#include <string>

#include "engine/datasrc/exec_support.h"
#include "engine/datasrc/read_load.h"
#include "engine/datasrc/text_reader.h"
#include "engine/executor/exec_services.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/executor/set_alloc.h"

using namespace tka_tab;

// Set allocator of the executors.

namespace {

int32_t parent(int32_t *h, tka_type *l, int32_t s, int32_t j) {
  return iget(h, l, l->ndxstb, iget(h, l, l->lxstub, s) + j - 1);
}

}  // namespace

void textread3_(int32_t *h, tka_type *l, int32_t *inscode, const int32_t *nobjndx,
                const int32_t *nobjtype, int32_t *nlhs, int32_t *nendofrec,
                const char *keorstring, int32_t *mxrecstoread, int32_t *isection, int32_t *ipass,
                int32_t *nerr) {
  (void)isection;
  *nerr = 0;
  const int32_t n = *nlhs;
  // 1. The file: the operand's text, or the file read last.
  std::string fname;
  {
    int32_t ftype = nobjtype[n], fhand = nobjndx[n];
    char text[TKA_LINEBUF + 1];
    int32_t len = 0, one = 1;
    if (ftype == gnstacktypestring) strfrmhp_(h, l, &fhand, &one, text, &len);
    if (len > 0) {
      fname.assign(text, size_t(len));
    } else if (l->nlasttextfile >= 1) {
      fname = l->katfilename[l->nlasttextfile];
    } else {
      tka_set_text800(l->kfnerr, ftype == gnstacktypestring ? "" : "<UNDEFINED>", -1);
      *nerr = 2;
      return;
    }
  }
  // 2-4. Fields, the last set and owner, the table layout.
  int32_t nlhs2 = 0, lsetinlhs = 0, lattrinlhs = 0, ndfstub2len = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t obj = nobjndx[i];
    if (nobjtype[i] == gnstacktypesetref) {
      nlhs2 += getsetdim_(h, l, &obj);
      lsetinlhs = obj;
    } else {
      ++nlhs2;
      if (nobjtype[i] == gnstacktypeattrref) lattrinlhs = iget(h, l, l->idownr, obj);
    }
  }
  if (n == 2 && nobjtype[0] == gnstacktypesetref && nobjtype[1] == gnstacktypeattrref) {
    int32_t s = nobjndx[0], d = iget(h, l, l->idownr, nobjndx[1]);
    if (tka_true(isprim_(h, l, &s)) && getsetdim_(h, l, &d) == 2 && !tka_true(isprim_(h, l, &d)) &&
        parent(h, l, d, 1) == s && iget(h, l, l->ihsmnmems, d) <= 0 &&
        iget(h, l, l->ihsmnmems, s) <= 0)
      ndfstub2len = std::max(iget(h, l, l->ihsmnmems, parent(h, l, d, 2)), 0);
  }
  int32_t typ = 0, ndx = 0, vals = 0, names = 0;
  auto done = [&](int32_t code) {
    for (int32_t *b : {&typ, &ndx, &vals, &names}) rlsblk_(l, b);
    *nerr = code;
  };
  const int32_t nfields = nlhs2 + ndfstub2len;
  if (resize(h, l, kInt, &typ, std::max(nfields, 1)) != 0 ||
      resize(h, l, kInt, &ndx, std::max(nfields, 1)) != 0)
    return done(1);
  // 6. Attributes without a set lay out their owner first.
  if (lsetinlhs == 0 && lattrinlhs > 0 && !tka_true(isprim_(h, l, &lattrinlhs))) {
    int32_t e = 0;
    allocset_(h, l, &lattrinlhs, &e);
    if (e != 0) {
      l->ierr[2] = lattrinlhs;
      return done(7);
    }
  }
  // 7. The record layout and the needed count.
  int32_t needed = 0, f = 0;
  bool set_or_attr = false;
  auto field = [&](int32_t type, int32_t index) {
    ++f;
    iput(h, l, typ, f, type);
    iput(h, l, ndx, f, index);
  };
  for (int32_t i = 0; i < n; ++i) {
    int32_t obj = nobjndx[i];
    switch (nobjtype[i]) {
      case gnstacktypesetref: {
        needed = gnmaxint;
        set_or_attr = true;
        int32_t d = getsetdim_(h, l, &obj);
        bool prim = tka_true(isprim_(h, l, &obj));
        for (int32_t j = 1; j <= d; ++j) field(prim ? ntsetp : ntsetd, obj);
        break;
      }
      case gnstacktypeattrref: {
        int32_t s = iget(h, l, l->idownr, obj);
        set_or_attr = true;
        if (iget(h, l, l->ihalloc, s) > 0) {
          if (needed != gnmaxint) needed += iget(h, l, l->ihsmnmems, s);
        } else {
          needed = gnmaxint;
        }
        for (int32_t j = 0; j < std::max(ndfstub2len, 1); ++j) field(ntopt, obj);
        break;
      }
      case gnstacktypevarx:
        if (set_or_attr) return done(5);
        if (needed != gnmaxint) ++needed;
        field(ntopt, obj);
        break;
      case gnstacktypedefault:
        field(ntskip, -1);
        break;
      default:
        return done(4);
    }
  }
  // 8. Read.
  int32_t per_record = ndfstub2len > 0 ? nlhs2 + ndfstub2len - 1 : nlhs2;
  int32_t nmvals = 0, nmnames = 0, nskips = 0, e = 0;
  char kfname[TKA_TEXT800 + 1];
  std::snprintf(kfname, sizeof kfname, "%s", fname.c_str());
  getextd3_(h, l, inscode, kfname, &per_record, &needed, &ndx, &typ, nendofrec, keorstring,
            mxrecstoread, &vals, &names, &nmvals, &nmnames, &nskips, &e);
  switch (e) {
    case 0: break;
    case 1:
    case 2:
    case 3:
      tka_set_text800(l->kfnerr, fname.c_str(), -1);
      return done(e == 1 ? 2 : e == 2 ? 3 : 9);
    case 4:
      if (needed < gnmaxint) {
        l->ierr[2] = needed;
        return done(10);
      }
      l->ierr[3] = l->ierr[2];
      l->ierr[2] = nlhs2;
      l->ierr[4] = lsetinlhs;
      return done(11);
    case 5:
      if (needed == 0) return done(8);
      tka_set_text800(l->kfnerr, fname.c_str(), -1);
      l->ierr[1] = needed;
      l->ierr[2] = needed;
      return done(12);
    case 6: return done(1);
    default: return done(4);
  }
  // 9-10. Records, then the load.
  const int32_t items = nmvals + nmnames + nskips;
  if (per_record <= 0 || items % per_record != 0) return done(4);
  int32_t nrecords = items / per_record;
  logical32 table = ndfstub2len > 0 ? TKA_TRUE : TKA_FALSE;
  loaddatastmnt_(h, l, nlhs, &nrecords, nobjndx, nobjtype, &nmvals, &vals, &nmnames, &names, ipass,
                 &table, &e);
  if (e == 2 || e == 3 || (e >= 9 && e <= 13)) e = 4;
  if (e == 7) l->ierr[2] = lsetinlhs > 0 ? lsetinlhs : lattrinlhs;
  done(e);
}
