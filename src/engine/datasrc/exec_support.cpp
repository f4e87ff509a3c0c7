// Small services of the executors: names and texts of heap blocks, variable
// bounds, the stage count, distribution functions and seeded numbers.
#include "engine/datasrc/exec_support.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/runtime/model_tables.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"

using namespace tka_tab;

// Solver-library wrappers of the generators and samplers.
int _FVXCREATERG(int64_t *env, int32_t *kind, int64_t *rg);
void _FVXSETRGSEED(int64_t *rg, int32_t *seed);
double _FVXGETDOUBLERV(int64_t *rg);
void _FVXDISPOSERG(int64_t *rg);
int _FVXSAMPCREATE(int64_t *env, int32_t *type, int64_t *samp);
int _FVXSAMPSETDISTRPARAM(int64_t *samp, int32_t *i, double *value);
int _FVXSAMPEVALDISTR(int64_t *samp, int32_t *kind, double *x, double *result);
int _FVXSAMPEVALDISTRLI(int64_t *samp, int32_t *kind, double *x, double *result);
int _FVXSAMPDELETE(int64_t *samp);

void getnam_(const char *knames, int32_t *indx, char *kout, int32_t *nbytes) {
  std::memcpy(kout, knames + int64_t(*indx - 1) * gnncpvar, gnncpvar);
  *nbytes = trimmed_length(kout, gnncpvar);
}

void strfrmhp_(int32_t *h, tka_type *l, int32_t *nhand, int32_t *index, char *kstr, int32_t *ilen) {
  *ilen = 0;
  kstr[0] = '\0';
  if (*nhand <= 0 || *index < 1) return;
  const int64_t cap = capacity(l, kChar, *nhand);
  const char *text = cblk(h, l, *nhand);
  int32_t n = 0;
  for (int64_t p = *index - 1; p < cap && text[p] != '\0' && n < l->mxline - 1; ++p) kstr[n++] = text[p];
  kstr[n] = '\0';
  *ilen = n;
}

void storelt_(int32_t *h, tka_type *l, int32_t *nhouttl, int32_t *npouttl, int32_t *mxouttl,
              const char *text, int32_t *itlen, int32_t *nerr) {
  *nerr = 0;
  if (*itlen < 0 || *nhouttl < 0 || *npouttl < 0 || *mxouttl < 0) {
    *nerr = 1;
    return;
  }
  int64_t need = int64_t(*npouttl) + *itlen + 1;
  if (need > *mxouttl || *nhouttl == 0) {
    int64_t want = std::max<int64_t>(2 * need, 256);
    if (want > gnmaxint || resize(h, l, kChar, nhouttl, int32_t(want)) != 0) {
      *nerr = 2;
      return;
    }
    *mxouttl = int32_t(want);
  }
  char *out = cblk(h, l, *nhouttl) + *npouttl;
  std::memcpy(out, text, size_t(*itlen));
  out[*itlen] = gcnull;
  *npouttl += *itlen + 1;
}

logical32 isnone_(const char *kstr, int32_t *klen) {
  if (*klen != 4) return TKA_FALSE;
  static const char none[] = "NONE";
  for (int i = 0; i < 4; ++i) {
    char c = kstr[i], u = ' ';
    kshift_(&u, &c);
    if (u != none[i]) return TKA_FALSE;
  }
  return TKA_TRUE;
}

logical32 isnan_(double *dval) {
  std::string t = tka_fmt_list_real(*dval);
  t.resize(32, ' ');
  return t.find('n') != std::string::npos ? TKA_TRUE : TKA_FALSE;
}

void checkset_(int32_t *h, tka_type *l, int32_t *n) {
  int32_t s = *n;
  if (s < 1 || s > l->nsets || l->ihsmlist <= 0) return;
  int32_t d = getsetdim_(h, l, n), list = iget(h, l, l->ihsmlist, s);
  if (d < 1 || list <= 0) return;
  int64_t count = int64_t(iget(h, l, l->ihsmnmems, s)) * d;
  const int32_t *t = iblk(h, l, list);
  for (int64_t k = 0; k < count; ++k)
    if (t[k] < 1) {
      // An internal fault: the stored tuples are corrupt, so stop the run
      // through the engine's abort flag rather than ending the process.
      l->nrunabort = 1;
      return;
    }
}

void bounds_(int32_t *h, tka_type *l, int32_t *ndxv, double *d1, double *d2, int32_t *nerr) {
  *nerr = 0;
  const double big = l->fpmax;
  if (std::fabs(*d1) > big || std::fabs(*d2) > big) {
    *nerr = 1;
    return;
  }
  auto decode = [&](double &lo, double &up) {
    if (lo == 0.0 && up == -big) {
      lo = -big;
      up = big;
    }
  };
  const int32_t v = std::abs(*ndxv);
  double lo = *d1, up = *d2;
  decode(lo, up);
  double cl = dget(h, l, l->gslb, v), cu = dget(h, l, l->gsub, v);
  if (!(cl == 0.0 && cu == big)) {
    decode(cl, cu);
    lo = std::max(lo, cl);
    up = std::min(up, cu);
  }
  if (lo > up) {
    *nerr = 2;
    return;
  }
  const bool free_type = iget(h, l, l->nvtype, v) < gnifxtyp;
  if (free_type) dput(h, l, l->x, v, std::clamp(dget(h, l, l->x, v), lo, up));
  if (lo <= -big && up >= big) {
    lo = 0.0;
    up = -big;
    if (free_type) iput(h, l, l->nvtype, v, gnifrtyp);
  }
  dput(h, l, l->gslb, v, lo);
  dput(h, l, l->gsub, v, up);
}

void setthestage_(int32_t *h, tka_type *l, int32_t *inewstagecount, int32_t *nerr) {
  *nerr = 0;
  const int32_t n = *inewstagecount;
  if (n < 0) {
    *nerr = 2;
    return;
  }
  if (n <= l->nstages) return;
  if (resize(h, l, kInt, &l->ihspsampsize, n + 1) != 0) {
    *nerr = 1;
    return;
  }
  for (int32_t k = l->nstages < 0 ? 1 : l->nstages + 1; k <= n + 1; ++k) iput(h, l, l->ihspsampsize, k, -1);
  const bool first = l->nstages == -1;
  l->nstages = n;
  if (!first) return;
  int32_t e = 0, count = l->mxvar;
  setvarblocks_(h, l, &count, &e);
  if (e != 0) {
    *nerr = 2;
    return;
  }
  for (int32_t v = 1; v <= l->mxvar; ++v) {
    iput(h, l, l->nvspstageorrv, v, gnmaxint);
    iput(h, l, l->nvrv2livedist, v, 0);
  }
  count = l->mxcon;
  setrowmemblocks_(h, l, &count, &e);
  if (e != 0) {
    *nerr = 2;
    return;
  }
  for (int32_t r = 1; r <= l->mxcon; ++r) {
    iput(h, l, l->ihrowstages, r, gnmaxint);
    iput(h, l, l->ihrnotdeduced, r, 0);
  }
}

double evaldist_(tka_type *l, int32_t *ndisttype, const double *dparams, int32_t *nfunctype,
                 double *darg, int32_t *nerr) {
  *nerr = 0;
  int64_t samp = 0;
  if (_FVXSAMPCREATE(&l->lapienv, ndisttype, &samp) != 0 || samp == 0) {
    _FVXSAMPDELETE(&samp);
    *nerr = 1;
    return 0.0;
  }
  double result = 0.0;
  for (int32_t i = 0; i < 3 && *nerr == 0; ++i) {
    double p = dparams[i];
    if (_FVXSAMPSETDISTRPARAM(&samp, &i, &p) != 0) *nerr = 2;
  }
  if (*nerr == 0) {
    int rc = tka_true(l->linterpolate) ? _FVXSAMPEVALDISTRLI(&samp, nfunctype, darg, &result)
                                       : _FVXSAMPEVALDISTR(&samp, nfunctype, darg, &result);
    if (rc != 0) *nerr = 2;
  }
  _FVXSAMPDELETE(&samp);
  return *nerr == 0 ? result : 0.0;
}

void randlf_(int32_t *h, tka_type *l, int32_t *xi, double *xout) {
  (void)h;
  *xout = 0.0;
  int64_t rg = 0;
  int32_t kind = 1;
  if (_FVXCREATERG(&l->lapienv, &kind, &rg) != 0) return;
  _FVXSETRGSEED(&rg, xi);
  *xout = _FVXGETDOUBLERV(&rg);
  _FVXDISPOSERG(&rg);
}

void randlf_old_(double *xi, double *xout) {
  constexpr int64_t m = 2147483647;
  if (*xi < 0) *xi = -*xi;
  *xi = std::fmod(*xi, 1.0);
  int64_t g = int64_t(2147483648.0 * *xi);
  if (g < 1 || g > 2147483646) g = 1;
  // Schrage's method: a * g mod m without overflow, with m = a q + r.
  auto step = [](int64_t g, int64_t a, int64_t q, int64_t r) {
    int64_t k = a * (g % q) - r * (g / q);
    return k < 0 ? k + m : k;
  };
  int64_t h = step(g, 21309, 100778, 5245);
  int64_t k = step(h, 34865, 61594, 8837);
  *xout = double(k) / 2147483648.0;
}
