// The TAKE stack of command files and the DIVERT stack of output files,
// each at most 10 deep.
#include <cstring>
#include <string>

#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

void dotake_(tka_type *l) {
  if (l->nmtake >= l->mxtake) {
    tka_error(l, 6);
    return;
  }
  int64_t fp = 0;
  lunget2_(l, &fp, 1);
  if (fp == 0) return;
  l->linput = fp;
  l->nmtake++;
  l->itunit[l->nmtake] = fp;
  l->llgth = 0;
  l->locur = 1;
}

void closetakefiles_(tka_type *l) {
  for (int32_t k = l->nmtake; k >= 1; --k) {
    if (l->itunit[k] != 0) _FCLOSE(&l->itunit[k]);
    l->itunit[k] = 0;
  }
  l->nmtake = 0;
  l->linput = l->instd;
}

void dodive_(tka_type *l, int32_t *iflen, const char *kfilen, const char *kmode, int32_t *nerr) {
  if (l->nmdive >= l->mxdive) {
    *nerr = 1;
    return;
  }
  int64_t fp = 0;
  if (*iflen <= 0) {
    lunget2_(l, &fp, 0);
  } else {
    std::string name(kfilen, size_t(*iflen));
    fp = _FOPEN(name.c_str(), kmode);
    if (fp == 0) tka_set_text800(l->kfnerr, name.c_str(), int32_t(name.size()));
  }
  if (fp == 0) {
    *nerr = 2;
    return;
  }
  l->nmdive++;
  l->idunit[l->nmdive] = l->lout;
  l->lout = fp;
  *nerr = 0;
}

void dorvrt_(tka_type *l) {
  if (l->nmdive <= 0) return;
  if (l->lout != l->lterm) _FCLOSE(&l->lout);
  l->lout = l->idunit[l->nmdive];
  l->idunit[l->nmdive] = 0;
  l->nmdive--;
}
