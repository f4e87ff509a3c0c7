// Scanners of the command line (the next character, a switch), the prompts
// for the values a model leaves open, set and attribute names by number,
// and the record of the generator options whose change forces a new
// generation.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/datasrc/exec_support.h"
#include "engine/runtime/text_readers.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

using namespace tka_tab;

void getch_(tka_type *l, char *kch) {
  int32_t p = std::max(l->locur, 0) + 1;
  while (p <= l->llgth && l->inline_[p - 1] == ' ') ++p;
  if (p > l->llgth) {
    l->locur = l->llgth + 1;
    *kch = ' ';
    return;
  }
  l->locur = p;
  *kch = l->inline_[p - 1];
}

void getswt_(int32_t *h, tka_type *l, const char *kline, int32_t *locur, int32_t *llgth, const char *kswtch,
             const int32_t *isval, int32_t *nswtch, int32_t *idswt, double *sval) {
  (void)h;
  const int32_t saved = *locur;
  char none = ' ', c = ' ';
  int32_t count = 0;
  *idswt = -1;
  *sval = 0;
  getkx2_(l, &none, kline, locur, llgth, &count, &c);
  if (*locur > *llgth) {
    *idswt = 0;
    return;
  }
  if (c == '/' || c == '-') {
    getkx2_(l, &none, kline, locur, llgth, &count, &c);
    const char letter = char(std::toupper(static_cast<unsigned char>(c)));
    for (int32_t i = 1; *locur <= *llgth && i <= *nswtch; ++i) {
      if (char(std::toupper(static_cast<unsigned char>(kswtch[i - 1]))) != letter) continue;
      *idswt = i;
      if (isval[i - 1] > 0) {
        int32_t nerr = 0;
        double v = 0;
        txt2nm_(l, kline, locur, llgth, &nerr, &v);
        if (nerr != 0) {
          *idswt = 0;
          v = 0;
        }
        *sval = v;
      }
      return;
    }
  }
  *locur = saved;
}

void getrtv_(int32_t *h, tka_type *l, int32_t *indx, int32_t *isection, int32_t *nerr) {
  (void)isection;
  *nerr = 0;
  if (std::fabs(dget(h, l, l->x, *indx)) < l->fpmax) return;
  for (;;) {
    std::string name(size_t(std::max(l->iplinlen - 2, 1)), ' ');
    int32_t len = int32_t(name.size());
    vdx2nh_(h, l, indx, name.data(), &len);
    name.resize(size_t(std::clamp(len, 0, int32_t(name.size()))));
    name += " ?";
    // The prompt is written in pieces of two characters.
    if (name.size() % 2 != 0) name += ' ';
    getrsp_(l, name.c_str(), int32_t(name.size() / 2));
    if (l->llgth < 1 || l->locur > l->llgth || l->locur < 1) {
      *nerr = 1;
      return;
    }
    double sign = 0, value = 0;
    int32_t noluck = 0;
    getsgn_(l, &sign);
    getnum_(l, &noluck, &value);
    if (noluck == 0) {
      dput(h, l, l->x, *indx, sign < 0 ? -value : value);
      return;
    }
    blankl_(l, &l->lterm, 1);
    tka_puts(l, &l->lterm, "Invalid number, please retry!");
    blankl_(l, &l->lterm, 1);
  }
}

void getrti_(int32_t *h, tka_type *l, int32_t *isection, int32_t *nerr) {
  *nerr = 0;
  const bool windowed = l->machine == gnmachwin32 || l->machine == gnmachwin64 ||
                        l->machine == gnmachosx32 || l->machine == gnmachosx64;
  if (l->linput == l->instd && !windowed) {
    blankl_(l, &l->lterm, 1);
    tka_puts(l, &l->lterm,
             *isection == 1 ? " Please input data values for the following variables:"
                            : " Please input starting values for the following variables:");
    blankl_(l, &l->lterm, 1);
  }
  const bool data = *isection == 1;
  const int32_t list = data ? l->ihdata : l->ihinit;
  const int32_t count = data ? l->nrtdat : l->nrtint;
  for (int32_t k = 1; k <= count; ++k) {
    int32_t v = iget(h, l, list, k);
    if (v > l->jslide) v -= l->jslide;
    if (!data && iget(h, l, l->nvtype, v) >= gnifxtyp) continue;
    getrtv_(h, l, &v, isection, nerr);
    if (*nerr == 1) return;
  }
  *nerr = 0;
}

namespace {
void name_by_number(int32_t *h, tka_type *l, int32_t handle, int32_t count, int32_t *i, char *kout,
                    int32_t *nbytes) {
  *nbytes = 0;
  if (*i < 1 || *i > count || handle <= 0) return;
  getnam_(cblk(h, l, handle), i, kout, nbytes);
}
}  // namespace

void getsetname_(int32_t *h, tka_type *l, int32_t *i, char *ksetnam, int32_t *nbytes) {
  name_by_number(h, l, l->ksname, l->nsets, i, ksetnam, nbytes);
}

void gtattr_(int32_t *h, tka_type *l, int32_t *i, char *katnam, int32_t *nbytes) {
  name_by_number(h, l, l->kaname, l->nattrs, i, katnam, nbytes);
}

logical32 criticalgenoptschanged_(tka_type *l) {
  if (tka_true(l->lapioptschanged)) return TKA_TRUE;
  for (int32_t k = 1; k <= gnnummustregen; ++k) {
    const int32_t p = gnmustregenoption[k];
    if (gniptype[p] == 1 && l->ipval[p] != l->nmustregenoptvals[k]) return TKA_TRUE;
    if (gniptype[p] == 2 && l->dpval[p] != l->dmustregenoptvals[k]) return TKA_TRUE;
  }
  return TKA_FALSE;
}

void savecriticalgenopts_(int32_t *h, tka_type *l) {
  (void)h;
  loadpvector_(l);
  for (int32_t k = 1; k <= gnnummustregen; ++k) {
    const int32_t p = gnmustregenoption[k];
    if (gniptype[p] == 1) l->nmustregenoptvals[k] = l->ipval[p];
    if (gniptype[p] == 2) l->dmustregenoptvals[k] = l->dpval[p];
  }
}
