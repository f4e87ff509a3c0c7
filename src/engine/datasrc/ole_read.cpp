// @OLE input: ranges of a workbook into sets, attributes and scalars.  The
// names and values of all ranges are gathered first; sets are loaded before
// attributes so that an attribute read with its set finds the members.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/compiler/set_members.h"
#include "engine/datasrc/exec_support.h"
#include "engine/datasrc/literal_table.h"
#include "engine/datasrc/load_store.h"
#include "engine/datasrc/ole_args.h"
#include "engine/datasrc/ole_transfer.h"
#include "engine/executor/name_text.h"
#include "engine/executor/set_alloc.h"
#include "engine/office_hooks.h"
#include "engine/runtime/scanners.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

int32_t dimension(int32_t *h, tka_type *l, int32_t s) {
  return std::max(iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s), 1);
}
bool derived(int32_t *h, tka_type *l, int32_t s) {
  return iget(h, l, l->lxstub, s + 1) > iget(h, l, l->lxstub, s);
}

}  // namespace

void excelread_(int32_t *h, tka_type *l, const int32_t *nobjndx, const int32_t *nobjtype,
                int32_t *nlhs, int32_t *nrhs, int32_t *isection, int32_t *nerr) {
  *nerr = 0;
  const int32_t n = *nlhs;
  int32_t ptr = 0, lit = 0, hndx = 0, hscl = 0, hdset = 0, htset = 0, temp = 0, chars = 0;
  auto done = [&](int32_t code) {
    for (int32_t *b : {&ptr, &lit, &hndx, &hscl, &hdset, &htset, &temp, &chars}) rlsblk_(l, b);
    *nerr = code;
  };
  auto is_set = [&](int32_t i) {
    return nobjtype[i - 1] != gnstacktypeattrref && nobjtype[i - 1] != gnstacktypevarx;
  };
  const int32_t room = std::max(n, 1);
  if (resize(h, l, kInt, &ptr, std::max(*nrhs, 1)) != 0 || resize(h, l, kInt, &hndx, room) != 0 ||
      resize(h, l, kInt, &hscl, room) != 0 || resize(h, l, kInt, &hdset, room) != 0 ||
      resize(h, l, kInt, &htset, room) != 0)
    return done(1);
  for (int32_t i = 1; i <= n; ++i) {
    int32_t obj = nobjndx[i - 1];
    if (nobjtype[i - 1] == gnstacktypeattrref || nobjtype[i - 1] == gnstacktypevarx) {
      iput(h, l, hndx, i, obj);
      iput(h, l, hscl, i, nobjtype[i - 1] == gnstacktypeattrref ? gnnotyprat : gnnotyprsc);
      continue;
    }
    int32_t d = derived(h, l, obj) ? dimension(h, l, obj) : 1;
    for (int32_t k = 0; k < d && i + k <= n; ++k) {
      iput(h, l, hndx, i + k, obj);
      iput(h, l, hscl, i + k, gnnotystnm);
      iput(h, l, hdset, i + k, obj);
      iput(h, l, htset, i + k, derived(h, l, obj) ? 5 : 4);
    }
    i += d - 1;
  }
  // The text arguments, each followed by two NULs (an empty range name
  // still counts as given).
  std::string block;
  for (int32_t k = 1; k <= *nrhs; ++k) {
    char text[TKA_LINEBUF + 1];
    int32_t hd = nobjndx[n + k - 1], one = 1, len = 0;
    strfrmhp_(h, l, &hd, &one, text, &len);
    block.append(text, size_t(len));
    block += std::string(2, '\0');
    iput(h, l, ptr, k, int32_t(block.size()));
  }
  if (resize(h, l, kChar, &lit, std::max(int32_t(block.size()), 1)) != 0) return done(1);
  std::memcpy(cblk(h, l, lit), block.data(), block.size());
  int32_t ntxt = *nrhs, mxtxt = std::max(*nrhs, 1), mxchr = std::max(int32_t(block.size()), 1);
  int32_t nc = 0, e = 0;
  logical32 input = TKA_TRUE;
  ssargs4_(h, l, &input, nlhs, &ptr, &lit, &ntxt, &mxtxt, &mxchr, &hndx, &hscl, &hdset, &htset, &nc,
           &e);
  if (e != 0) return done(e);
  const bool per_object = ntxt == nc + 1;
  std::vector<tka_literal> texts = read_literals(h, l, ptr, lit, ntxt, ntxt);
  if (xlxinit_(&l->ixlptr) == 0) return done(6);
  char wb[TKA_TEXT800 + 1];
  std::memset(wb, ' ', TKA_TEXT800);
  std::snprintf(wb, sizeof wb, "%s", texts[0].text.c_str());
  tka_set_text800(l->kfnerr, wb, -1);
  if (!tka_true(xlxopenfile_(&l->ixlptr, wb))) return done(7);
  // Reading: names and values of every object, in object order.
  std::vector<std::string> names;       // all member names read
  std::vector<double> values;           // all values read
  std::vector<int32_t> endt(size_t(n) + 1, 0), endn(size_t(n) + 1, 0);
  int32_t cap = 100, r = 0;
  if (resize(h, l, kName8, &temp, cap * l->n8pvar) != 0) return done(1);
  std::vector<double> vbuf(100);
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t obj = nobjndx[i - 1];
    const bool set = is_set(i);
    const int32_t d = set && derived(h, l, obj) ? dimension(h, l, obj) : 1;
    const int32_t ranges = set && !per_object ? d : 1;
    const size_t nbase = names.size();
    int32_t count = -1;
    for (int32_t c = 1; c <= ranges; ++c) {
      ++r;
      char range[257];
      std::snprintf(range, sizeof range, "%s", size_t(r) < texts.size() ? texts[size_t(r)].text.c_str() : "");
      tka_set_text800(l->kerrtxt, range, -1);
      if (set) {
        int32_t got = 0, width = gnncpvar;
        int32_t rc = xlxgetset_(&l->ixlptr, range, cblk(h, l, temp), &cap, &width, &got);
        if (rc == 8) {
          cap = std::max(got, 1);
          if (resize(h, l, kName8, &temp, cap * l->n8pvar) != 0) return done(1);
          rc = xlxgetset_(&l->ixlptr, range, cblk(h, l, temp), &cap, &width, &got);
        }
        if (rc > 0) return done(rc == 7 ? 14 : rc == 5 ? 8 : 6);
        got = std::min(got, cap);
        packsetmembers_(h, l, &temp, &got, &e);
        if (e != 0) return done(1);
        if (temp == 0 && resize(h, l, kName8, &temp, cap * l->n8pvar) != 0) return done(1);
        if (count >= 0 && got != count) return done(12);
        count = got;
        if (!per_object && d > 1) names.resize(nbase + size_t(got) * size_t(d));
        for (int32_t k = 1; k <= got; ++k) {
          char name[gnncpvar + 1];
          int32_t len = 0;
          getnam2_(cblk(h, l, temp), &k, &width, name, &len);
          if (len <= 0) return done(13);
          std::string raw(name, size_t(len));
          logical32 under = TKA_FALSE, ok = TKA_TRUE;
          fixaname_(name, &len, &under, &ok);
          char coded[gnncpvar + 1];
          int32_t ptr0 = 0, nb = 0, kount = 1;
          l->mpsnam = 1;
          enkody_(h, l, name, &ptr0, &len, &kount, coded, &nb);
          l->mpsnam = 11;
          if (nb <= 0) {
            tka_set_text800(l->kerrtxt, raw.substr(0, 132).c_str(), -1);
            return done(11);
          }
          std::string member(coded, size_t(nb));
          if (!per_object && d > 1)
            names[nbase + size_t(k - 1) * size_t(d) + size_t(c - 1)] = member;
          else
            names.push_back(member);
        }
      } else {
        for (;;) {
          int32_t vcap = int32_t(vbuf.size()), stored = 0, found = 0, over = 0;
          int32_t rc = xlxgetvalues_(&l->ixlptr, range, vbuf.data(), &vcap, &stored, &found, &over);
          if (rc == 5) return done(8);
          if (rc != 0) {
            l->ierr[2] = 3;
            return done(10);
          }
          if (found >= vcap && over > 0) {
            vbuf.assign(size_t(std::max(found + 1, 1024)), 0.0);
            continue;
          }
          values.insert(values.end(), vbuf.begin(), vbuf.begin() + std::clamp(stored, 0, vcap));
          break;
        }
      }
    }
    endt[size_t(i)] = int32_t(names.size());
    endn[size_t(i)] = int32_t(values.size());
    i += set && derived(h, l, obj) ? d - 1 : 0;
  }
  // Sets first.
  int32_t prev = 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (!is_set(i)) continue;
    int32_t s = nobjndx[i - 1], d = derived(h, l, s) ? dimension(h, l, s) : 1;
    int32_t first = prev + 1, count = endt[size_t(i)] - prev;
    prev = endt[size_t(i)];
    if (count % d != 0) {
      tka_set_text800(l->kerrtxt, noun_name(h, l, s, gnnotystnm).c_str(), -1);
      l->ierr[2] = count;
      l->ierr[3] = (count / d + 1) * d;
      return done(15);
    }
    rlsblk_(l, &chars);
    if (resize(h, l, kName8, &chars, std::max(count, 1) * l->n8pvar) != 0) return done(1);
    for (int32_t k = 1; k <= count; ++k) {
      const std::string &m = names[size_t(first + k - 2)];
      int32_t len = int32_t(m.size());
      putnam_(l, cblk(h, l, chars), &k, m.c_str(), &len);
    }
    int32_t one = 1;
    loadset_(h, l, &s, &chars, &one, &count, &e);
    static const int32_t map[] = {0, 1, 17, 18, 19, 16, 20};
    if (e != 0) return done(e >= 1 && e <= 6 ? map[e] : 1);
    i += d - 1;
  }
  // Then attributes and scalars.
  prev = 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (is_set(i)) {
      int32_t s = nobjndx[i - 1];
      i += derived(h, l, s) ? dimension(h, l, s) - 1 : 0;
      continue;
    }
    int32_t obj = nobjndx[i - 1], from = prev, count = endn[size_t(i)] - prev;
    prev = endn[size_t(i)];
    logical32 scalar = nobjtype[i - 1] == gnstacktypevarx ? TKA_TRUE : TKA_FALSE;
    if (tka_true(scalar)) {
      if (count != 1) {
        tka_set_text800(l->kerrtxt, noun_name(h, l, obj, gnnotyprsc).c_str(), -1);
        l->ierr[2] = count;
        l->ierr[3] = 1;
        return done(15);
      }
    } else {
      int32_t s = iget(h, l, l->idownr, obj);
      if (iget(h, l, l->ihsmnmems, s) <= 0) {
        allocset_(h, l, &s, &e);
        if (e != 0) {
          l->ierr[2] = s;
          return done(16);
        }
      }
      if (iget(h, l, l->ihsmnmems, s) <= 0) {
        // The generator writes the last name back with a NUL: give it room.
        char last[72] = {0};
        int32_t added = 0, n1 = 1, n2 = std::snprintf(last, sizeof last, "%d", int(count));
        iterateset_(h, l, &s, &added, "1", &n1, last, &n2, &e);
        if (e != 0) return done(e == 3 ? 21 : 1);
        iput(h, l, l->ihalloc, s, 0);
        allocset_(h, l, &s, &e);
        if (e != 0) {
          l->ierr[2] = s;
          return done(16);
        }
      }
      int32_t members = iget(h, l, l->ihsmnmems, s);
      if (count != members) {
        tka_set_text800(l->kerrtxt, noun_name(h, l, obj, gnnotyprat).c_str(), -1);
        l->ierr[2] = count;
        l->ierr[3] = members;
        return done(15);
      }
    }
    loadattr_(h, l, &obj, &scalar, values.data() + from, isection, &e);
  }
  done(0);
}
