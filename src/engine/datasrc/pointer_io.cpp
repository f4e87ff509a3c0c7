// @POINTER in calc sections: reading values from the host's arrays into
// scalars and attributes, and writing object values or set members to them.
// Every work block is released on every way out.
#include "engine/datasrc/pointer_io.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/datasrc/load_store.h"
#include "engine/reports/export_table.h"
#include "engine/runtime/dbs.h"
#include "engine/runtime/scanners.h"
#include "engine/runtime/set_stream.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

// Releases the listed blocks when it goes out of scope.
struct Blocks {
  tka_type *l;
  std::vector<int32_t *> list;
  ~Blocks() {
    for (int32_t *b : list) rlsblk_(l, b);
  }
};

// Pointer number from a stack value: 0 when not at least 1; whole within tol.
bool pointer_number(double v, double tol, int32_t *k) {
  if (!(std::fabs(v) < double(gnmaxint))) {
    *k = 0;
    return false;
  }
  *k = int32_t(std::trunc(v));
  return *k >= 1 && v - *k <= tol;
}

}  // namespace

int32_t object_name(int32_t *h, tka_type *l, int32_t object, int32_t notation, char *name) {
  int32_t table = 0;
  if (notation >= gnnotyprsc && notation <= gnnotyrdsc) table = l->kvname;
  else if (notation >= gnnotyprat && notation <= gnnotyrdat) table = l->kaname;
  else if (notation >= gnnotyprro && notation <= gnnotyrdro) table = l->krownm;
  else if (notation == gnnotystnm) table = l->ksname;
  int32_t len = 0, width = gnncpvar;
  if (notation == gnnotyindex) {
    char digits[16];
    int2txt_(&object, digits, &len);
    std::memcpy(name, digits, size_t(len));
  } else if (table > 0 && object >= 1 && int64_t(object) * gnncpvar <= capacity(l, kChar, table)) {
    getnam2_(cblk(h, l, table), &object, &width, name, &len);
  }
  return len;
}

void pointerread_(int32_t *h, tka_type *l, const double *dstack, const int32_t *nobjndx,
                  const int32_t *nobjtype, int32_t *nlhs, int32_t *nrhs, int32_t *nerr) {
  const int32_t n = *nlhs;
  *nerr = 1;
  if (n <= 0 || *nrhs <= 0 || (*nrhs != 1 && *nrhs != n)) return;
  int32_t hndx = 0, hscl = 0, work = 0, vals = 0;
  Blocks keep{l, {&hndx, &hscl, &work, &vals}};
  if (resize(h, l, kInt, &hndx, n) != 0 || resize(h, l, kInt, &hscl, n) != 0) {
    *nerr = 2;
    return;
  }
  for (int32_t i = 1; i <= n; ++i) {
    int32_t t = nobjtype[i - 1];
    if (t != gnstacktypevarx && t != gnstacktypeattrref) return;
    iput(h, l, hndx, i, nobjndx[i - 1]);
    iput(h, l, hscl, i, t == gnstacktypevarx ? gnnotyprsc : gnnotyprat);
  }
  auto count_of = [&](int32_t i) {
    return nobjtype[i - 1] == gnstacktypevarx
               ? 1
               : iget(h, l, l->ihsmnmems, iget(h, l, l->idownr, nobjndx[i - 1]));
  };
  int32_t k = 0;
  if (*nrhs == n) {
    int64_t total = 0;
    for (int32_t i = 1; i <= n; ++i) {
      if (nobjtype[n + i - 1] != gnstacktypenumeric) return;
      double v = dstack[n + i - 1];
      if (!pointer_number(v, 1e-8, &k)) {
        if (k <= 0) return;
        l->ierr[1] = k;
        *nerr = 4;
        return;
      }
      int32_t c = std::max(count_of(i), 0);
      if (total + c > gnmaxint) return;
      if (resize(h, l, kDouble, &work, int32_t(std::max<int64_t>(total + c, 1))) != 0) {
        *nerr = 2;
        return;
      }
      if (c > 0) std::memset(dblk(h, l, work) + total, 0, sizeof(double) * size_t(c));
      if (getptrvals_(&l->ndlldataaddr, &k, &c, dblk(h, l, work) + total) != 0) return;
      total += c;
    }
  } else {
    if (nobjtype[n] != gnstacktypenumeric) return;
    if (!pointer_number(dstack[n], l->dpflftol, &k)) {
      if (k <= 0) return;
      l->ierr[1] = k;
      *nerr = 4;
      return;
    }
    int32_t owner = -1;
    for (int32_t i = 1; i <= n; ++i) {
      int32_t s = nobjtype[i - 1] == gnstacktypevarx ? 0 : iget(h, l, l->idownr, nobjndx[i - 1]);
      if (owner >= 0 && s != owner) {
        *nerr = 3;
        return;
      }
      owner = s;
    }
    int32_t members = std::max(count_of(1), 0);
    int64_t total = int64_t(members) * n;
    if (total > gnmaxint) return;
    int32_t tot = int32_t(total), room = std::max(tot, 1);
    if (resize(h, l, kDouble, &vals, room) != 0 || resize(h, l, kDouble, &work, room) != 0) {
      *nerr = 2;
      return;
    }
    std::memset(dblk(h, l, vals), 0, sizeof(double) * size_t(room));
    if (getptrvals_(&l->ndlldataaddr, &k, &tot, dblk(h, l, vals)) != 0) return;
    const double *in = dblk(h, l, vals);
    double *out = dblk(h, l, work);
    for (int32_t r = 1; r <= members; ++r)
      for (int32_t j = 1; j <= n; ++j) out[int64_t(j - 1) * members + r - 1] = in[int64_t(r - 1) * n + j - 1];
  }
  int32_t section = TKA_SECT_CALC, e = 0;
  loadem2_(h, l, &work, &hndx, &hscl, nlhs, &section, &e);
  *nerr = e != 0 ? 1 : 0;
}

void pointerwrite_(int32_t *h, tka_type *l, const double *dstack, const int32_t *nobjrhs,
                   int32_t *nlhs, int32_t *nrhs, int32_t *istack, int32_t *nerr) {
  *nerr = 1;
  if (*nlhs < 1 || *nrhs < 1 || (*nlhs != 1 && *nlhs != *nrhs)) return;
  int32_t text = 0, names = 0, ends = 0, types = 0, tabtype = 0, tabndx = 0, cols = 0, tabtext = 0,
          tab = 0, widths = 0;
  Blocks keep{l, {&text, &names, &ends, &types, &tabtype, &tabndx, &cols, &tabtext, &tab, &widths}};
  int32_t k = 0;
  auto bad_pointer = [&](double v) {
    if (pointer_number(v, 1e-6, &k)) return false;
    l->ierr[1] = k;
    *nerr = 4;
    return true;
  };
  // One set: its members as lines of text.
  const int32_t obj1 = nobjrhs[0], not1 = nobjrhs[1];
  if (*nlhs == 1 && *nrhs == 1 && not1 == gnnotystnm && obj1 >= 1 && obj1 <= l->nsets) {
    int32_t set = obj1, len = 0, e = 0;
    streamset_(h, l, &set, "\n", &text, &len, &e);
    if (e != 0) {
      *nerr = e == 1 ? 3 : 5;
      return;
    }
    if (bad_pointer(dstack[0])) return;
    if (putptrset_(&l->ndlldataaddr, &k, &len, cblk(h, l, text)) != 0) {
      l->ierr[1] = k;
      *nerr = 4;
      return;
    }
    *nerr = 0;
    return;
  }
  // The objects' names for the table builder.
  int32_t numobj = *nrhs, used = 0, room = 0;
  if (resize(h, l, kInt, &ends, *nrhs + 1) != 0 || resize(h, l, kInt, &types, *nrhs + 1) != 0) {
    *nerr = 3;
    return;
  }
  bool numeric = false;
  for (int32_t i = 1; i <= *nrhs; ++i) {
    int32_t obj = nobjrhs[2 * (i - 1)], nt = nobjrhs[2 * (i - 1) + 1];
    if (nt == gnnotytext || nt == gnnotystnm) {
      *nerr = numeric ? 2 : 1;
      return;
    }
    numeric = true;
    iput(h, l, types, i, nt);
    if (obj <= 0) {
      if (resize(h, l, kChar, &names, 1) != 0) {
        *nerr = 3;
        return;
      }
      room = 1;
      used = 0;
      numobj = obj;
      continue;
    }
    char name[gnncpvar + 1];
    int32_t len = object_name(h, l, obj, nt, name);
    if (used + len + 1 > room) {
      room = std::max(2 * (used + len + 1), 128);
      if (resize(h, l, kChar, &names, room) != 0) {
        *nerr = 3;
        return;
      }
    }
    std::memcpy(cblk(h, l, names) + used, name, size_t(len));
    used += len + 1;
    cblk(h, l, names)[used - 1] = '\0';
    iput(h, l, ends, i, used);
  }
  int32_t nvlen = 0, nslots = 0, e = 0;
  logical32 progress = TKA_FALSE;
  buildexporttable_(h, l, &numobj, &names, &ends, &types, &progress, &tabtype, &tabndx, &cols,
                    &tabtext, &tab, &widths, &nvlen, &nslots, istack, &e);
  if (e != 0) {
    static const int32_t map[] = {0, 5, 1, 3, 6, 7, 5, 8, 9};
    *nerr = e >= 1 && e <= 8 ? map[e] : 5;
    return;
  }
  *nerr = 0;
  if (nvlen < 1) return;
  if (*nlhs == 1) {
    transpose_(h, l, &tab, &nslots, &nvlen, &e);
    if (e != 0) {
      *nerr = 3;
      return;
    }
    if (bad_pointer(dstack[0])) return;
    int32_t count = nvlen * nslots;
    if (putptrvals_(&l->ndlldataaddr, &k, &count, dblk(h, l, tab)) != 0) {
      l->ierr[1] = k;
      *nerr = 4;
    }
    return;
  }
  for (int32_t i = 1; i <= *nlhs && i <= nslots; ++i) {
    if (bad_pointer(dstack[i - 1])) return;
    if (putptrvals_(&l->ndlldataaddr, &k, &nvlen, dblk(h, l, tab) + int64_t(i - 1) * nvlen) != 0) {
      l->ierr[1] = k;
      *nerr = 4;
      return;
    }
  }
}
