// Argument lists of @OLE: the workbook literal filled in from the open
// workbook, one range literal per object with defaults from object names,
// and a single range split into column blocks through the back end.
#include "engine/datasrc/ole_args.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/datasrc/literal_table.h"
#include "engine/office_hooks.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"

using namespace tka_tab;

namespace {

void trace(tka_type *l, const std::string &line) { tka_puts(l, &l->lterm, line.c_str()); }

void trace_leaving(tka_type *l, const std::vector<std::string> &texts) {
  trace(l, " LEAVING SSARGS, NTXTLIT = " + tka_fmt_list_int(int64_t(texts.size())));
  for (size_t i = 0; i < texts.size(); ++i)
    trace(l, "    STRING(" + tka_fmt_list_int(int64_t(i + 1)) + ")=" + texts[i]);
}

std::vector<std::string> texts_of(const std::vector<tka_literal> &lits) {
  std::vector<std::string> t;
  for (const tka_literal &x : lits) t.push_back(x.text);
  return t;
}

}  // namespace

logical32 getopenwbname_(tka_type *l, char *kname) {
  if (xlxinit_(&l->ixlptr) == 0) return TKA_FALSE;
  kname[0] = '\0';
  xlxgetnameofactiveworkbook_(&l->ixlptr, kname);
  return strnlen(kname, TKA_TEXT800) > 0 ? TKA_TRUE : TKA_FALSE;
}

void ssargs4_(int32_t *h, tka_type *l, logical32 *linput, int32_t *nobjects, int32_t *nhtxtptr,
              int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit, int32_t *mxlitchr,
              int32_t *nhndx, int32_t *nhscl, int32_t *nhdset, int32_t *nhtset,
              int32_t *ncompressed, int32_t *nerr) {
  *nerr = 0;
  std::vector<tka_literal> lits = read_literals(h, l, *nhtxtptr, *nhtxtlit, *ntxtlit, *ntxtlit);
  if (l->lgtrac > 3)
    for (const tka_literal &x : lits) trace(l, " ON ENTRY-> " + x.text);
  // Compressed objects: a derived set's dimensions fold into one entry.
  struct Obj {
    int32_t index, noun, columns;
  };
  std::vector<Obj> objs;
  int32_t last_derived = 0;
  for (int32_t i = 1; i <= *nobjects; ++i) {
    int32_t noun = iget(h, l, *nhscl, i);
    if (noun == gnnotystnm && iget(h, l, *nhtset, i) == 5) {
      int32_t s = iget(h, l, *nhdset, i), d = getsetdim_(h, l, &s);
      objs.push_back({s, noun, d});
      last_derived = int32_t(objs.size());
      i += d - 1;
    } else {
      objs.push_back({iget(h, l, *nhndx, i), noun, 1});
    }
  }
  *ncompressed = int32_t(objs.size());
  const int32_t nc = *ncompressed;
  if (lits.empty()) lits.push_back({"", true});
  std::vector<std::string> done;
  auto finish = [&](int32_t code) {
    *nerr = code;
    if (l->lgtrac > 1) trace_leaving(l, code == 0 ? done : texts_of(lits));
  };
  if (lits[0].empty || lits[0].text.empty()) {  // an empty workbook text counts as none
    char wb[TKA_TEXT800 + 1];
    if (!tka_true(getopenwbname_(l, wb))) return finish(4);
    lits[0] = {wb, false};
    if (l->lgtrac > 3)
      for (const tka_literal &x : lits) trace(l, " ON ENTRY->" + x.text);
  }
  const int32_t n = int32_t(lits.size());
  if (n != 1 && n != 2 && n != nc + 1 && n != *nobjects + 1) return finish(2);
  done.push_back(lits[0].text);
  if (n == 2 && nc >= 2) {
    if (tka_true(*linput) && last_derived >= 2) return finish(2);
    if (xlxinit_(&l->ixlptr) == 0) return finish(6);
    char wb[TKA_TEXT800 + 1];
    std::snprintf(wb, sizeof wb, "%s", lits[0].text.c_str());
    if (!tka_true(xlxopenfile_(&l->ixlptr, wb))) {
      tka_set_text800(l->kfnerr, wb, -1);
      return finish(7);
    }
    char range[TKA_TEXT800 + 1];
    std::snprintf(range, sizeof range, "%s", lits[1].text.c_str());
    int32_t r1 = 0, r2 = 0, c1 = 0, ncols = 0;
    int32_t rc = xlxgetrangeinfo_(&l->ixlptr, range, &r1, &r2, &c1, &ncols);
    if (rc != 0) {
      tka_set_text800(l->kerrtxt, range, -1);
      return finish(rc == 5 ? 8 : 6);
    }
    if (ncols != *nobjects) {
      tka_set_text800(l->kerrtxt, range, -1);
      l->ierr[2] = *nobjects;
      return finish(9);
    }
    int32_t col = c1;
    for (const Obj &o : objs) {
      char sub[TKA_TEXT800 + 1];
      int32_t c2 = col + o.columns - 1;
      if (xlxbuildrange_(&l->ixlptr, range, &r1, &r2, &col, &c2, sub) != 0) return finish(6);
      done.push_back(sub);
      col += o.columns;
    }
  } else {
    int32_t nranges = (n == 1 || n == nc + 1) ? nc : n == *nobjects + 1 ? *nobjects : 1;
    if (n == 2 && nc == 1) nranges = 1;
    std::vector<tka_literal> all = read_literals(h, l, *nhtxtptr, *nhtxtlit, *ntxtlit, nranges + 1);
    for (int32_t i = 1; i <= nranges; ++i) {
      const tka_literal &r = all[size_t(i)];
      if (!r.empty) {
        done.push_back(r.text);
        continue;
      }
      if (i > nc) return finish(2);
      const Obj &o = objs[size_t(i - 1)];
      if (o.noun == gnnotyindex || o.noun > gnnotystnm) return finish(5);
      done.push_back(noun_name(h, l, o.index, o.noun));
    }
  }
  if (!write_literals(h, l, done, nhtxtptr, nhtxtlit, ntxtlit, mxtxtlit, mxlitchr, true)) {
    done.clear();
    return finish(1);
  }
  finish(0);
}

void ssargs_(int32_t *h, tka_type *l, int32_t *isection, int32_t *nlhskwnt, int32_t *nhtxtptr,
             int32_t *nhtxtlit, int32_t *ntxtlit, int32_t *mxtxtlit, int32_t *mxlitchr,
             int32_t *nhndx, int32_t *nhscl, logical32 *l2files, int32_t *nerr) {
  (void)isection, (void)nlhskwnt, (void)nhscl;
  *nerr = 0;
  int32_t set = *nhndx, d = getsetdim_(h, l, &set);
  std::vector<tka_literal> lits = read_literals(h, l, *nhtxtptr, *nhtxtlit, *ntxtlit, *ntxtlit);
  if (lits.empty()) {
    char wb[TKA_TEXT800 + 1];
    if (!tka_true(getopenwbname_(l, wb))) {
      *nerr = 6;
      return;
    }
    lits.push_back({wb, false});
  }
  const int32_t f = tka_true(*l2files) ? 2 : 1, n = int32_t(lits.size());
  if (n != f && n != f + 1 && n != f + d) {
    *nerr = 2;
    return;
  }
  std::vector<std::string> done;
  for (int32_t k = 0; k < f && k < n; ++k) done.push_back(lits[size_t(k)].text);
  if (n == f + 1) {
    done.push_back(lits[size_t(f)].text);
  } else {
    std::string setname = noun_name(h, l, set, gnnotystnm);
    int32_t nr = n == f ? 1 : d;
    for (int32_t i = 0; i < nr; ++i) {
      size_t k = size_t(f + i);
      done.push_back(k < lits.size() && !lits[k].empty ? lits[k].text : setname);
    }
  }
  if (!write_literals(h, l, done, nhtxtptr, nhtxtlit, ntxtlit, mxtxtlit, mxlitchr, true)) {
    *nerr = 1;
    return;
  }
  if (l->lgtrac > 1) trace_leaving(l, done);
}
