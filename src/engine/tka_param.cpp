// Engine parameters: the two forms of the values (vectors by number and
// named fields), the setter, defaults, lookup by name, the SET command's
// dialogue and the XSOLVR dialogue.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
double int_max(int32_t k) { return gnipmax[k] == -1 ? double(gnmaxint) : double(gnipmax[k]); }
double real_max(tka_type *l, int32_t k) { return gddpmax[k] == -1 ? l->fpmax : gddpmax[k]; }
bool is_flag_param(int32_t k) { return k == TKA_P_HURDLE || k == TKA_P_HRDLMS; }

void error(tka_type *l, int32_t code) { tka_error(l, code); }

std::string name_of(int32_t k) { return std::string(gckparams[k], 6); }
}  // namespace

void loadpvector_(tka_type *l) {
#define TKA_PI(no, NAME, field, def, mn, mx) l->ipval[no] = l->field;
#define TKA_PR(no, NAME, field, def, mn, mx) l->dpval[no] = l->field;
#define TKA_PH(no, NAME, ifield, dfield) \
  l->ipval[no] = l->ifield;              \
  l->dpval[no] = l->dfield;
#define TKA_PX(no, NAME, field) \
  l->ipval[no] = l->field;      \
  l->dpval[no] = 0;
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
}

void loadpscalar_(tka_type *l) {
#define TKA_PI(no, NAME, field, def, mn, mx) l->field = l->ipval[no];
#define TKA_PR(no, NAME, field, def, mn, mx) l->field = l->dpval[no];
#define TKA_PH(no, NAME, ifield, dfield) \
  l->ifield = l->ipval[no];              \
  l->dfield = l->dpval[no];
#define TKA_PX(no, NAME, field) l->field = l->ipval[no];
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX
  if (l->ipxsolvr == 0) l->kxsolvermod[0] = '\0';
}

void resetaparam_(tka_type *l, int32_t *nparam) {
  int32_t k = *nparam;
  if (k < 1 || k > gnnparams) return;
  l->ipval[k] = gnipdef[k];
  l->dpval[k] = gddpdef[k];
  if (k == TKA_P_XSOLVR) l->kxsolvermod[0] = '\0';
  loadpscalar_(l);
}

void defparam_(tka_type *l) {
  for (int32_t k = 1; k <= gnnparams; ++k) {
    l->ipval[k] = gnipdef[k];
    l->dpval[k] = gddpdef[k];
  }
  l->kxsolvermod[0] = '\0';
  loadpscalar_(l);
}

void getparamx_(tka_type *l, const char *kpnm, int32_t *ipx) {
  (void)l;
  *ipx = 0;
  for (int32_t k = 1; k <= gnnparams; ++k)
    if (std::strncmp(gckparams[k], kpnm, 6) == 0) {
      *ipx = k;
      return;
    }
}

void setpam_(tka_type *l, const char *kpnm, int32_t *ival, double *dval, int32_t *nerr) {
  if (std::strncmp(kpnm, "DEFAUL", 6) == 0) {
    defparam_(l);
    *nerr = 0;
    return;
  }
  loadpvector_(l);
  int32_t k = 0;
  getparamx_(l, kpnm, &k);
  l->ierr[1] = k;
  if (k == 0) {
    tka_set_text800(l->kerrtxt, kpnm, 6);
    error(l, 130);
    *nerr = 1;
    return;
  }
  bool ok;
  if (gniptype[k] == 1)
    ok = *ival >= gnipmin[k] && double(*ival) <= int_max(k);
  else if (gniptype[k] == 2)
    ok = *dval >= gddpmin[k] && *dval <= real_max(l, k);
  else if (is_flag_param(k))
    ok = *ival == 0 || *ival == 1;
  else
    ok = *ival >= 0 && *ival <= 100;
  if (!ok) {
    error(l, 129);
    blankl_(l, &l->lterm, 1);
    *nerr = 2;
    return;
  }
  if (gniptype[k] == 1) {
    l->ipval[k] = *ival;
  } else if (gniptype[k] == 2) {
    l->dpval[k] = *dval;
  } else if (is_flag_param(k)) {
    l->ipval[k] = *ival;
    l->dpval[k] = *dval;
  } else {
    l->ipval[k] = *ival;
    l->dpval[k] = 0;
  }
  *nerr = 0;
  loadpscalar_(l);
}

logical32 getxsolver_(int32_t *h, tka_type *l, int32_t *nxsolver, char *kxsolver) {
  (void)h;
  *nxsolver = 0;
  kxsolver[0] = '\0';
  getrsp_(l, "Solver code (>=0)?", 9);
  if (l->llgth < 1 || l->locur > l->llgth) {
    *nxsolver = -1;
    return TKA_TRUE;
  }
  int32_t noluck = 0;
  double v = 0;
  getnum_(l, &noluck, &v);
  if (noluck != 0 || v != std::trunc(v) || v < 0 || v > 100) return TKA_FALSE;
  *nxsolver = int32_t(v);
  if (*nxsolver == 0) return TKA_TRUE;
  getrsp_(l, "Solver module name? ", 10);
  if (l->llgth < 1 || l->locur > l->llgth) return TKA_FALSE;
  int32_t b = l->locur, e = l->llgth;
  if (l->inlinl[b - 1] == '\'' || l->inlinl[b - 1] == '"') ++b;
  if (e >= b && (l->inlinl[e - 1] == '\'' || l->inlinl[e - 1] == '"')) --e;
  int32_t n = e >= b ? e - b + 1 : 0;
  if (n > TKA_TEXT800) n = TKA_TEXT800;
  std::memcpy(kxsolver, l->inlinl + b - 1, size_t(n));
  kxsolver[n] = '\0';
  return TKA_TRUE;
}

namespace {
void show_current(tka_type *l, int32_t k) {
  std::string name = name_of(k);
  int64_t *u = &l->lterm;
  if (gniptype[k] == 1 || k == TKA_P_XSOLVR) {
    tka_puts(l, u, (" Current value for parameter " + name + " is: " + std::to_string(l->ipval[k])).c_str());
    tka_puts(l, u, ("        Default value for parameter is: " + std::to_string(gnipdef[k])).c_str());
  } else if (gniptype[k] == 2) {
    tka_puts(l, u, (" Current value for parameter " + name + " is: " + tka_fmt_free(l->dpval[k])).c_str());
    tka_puts(l, u, ("        Default value for parameter is: " + tka_fmt_free(gddpdef[k])).c_str());
  } else {
    std::string cur = l->ipval[k] == 0 ? "NONE" : tka_fmt_free(l->dpval[k]);
    tka_puts(l, u, (" Current value for parameter " + name + " is: " + cur).c_str());
    tka_puts(l, u, "        Default value for parameter is: NONE");
  }
}

void print_change(tka_type *l, int32_t k, int32_t oi, double od) {
  int64_t *u = &l->lterm;
  std::string name = name_of(k);
  int32_t ni = l->ipval[k];
  double nd = l->dpval[k];
  std::string row;
  if (gniptype[k] == 1 || k == TKA_P_XSOLVR) {
    row = "    " + name + tka_fmt_int(oi, 14) + tka_fmt_int(ni, 14);
  } else if (gniptype[k] == 2) {
    row = "    " + name + "       " + tka_fmt_g(od, 14, 6) + tka_fmt_g(nd, 14, 6);
  } else if (oi == 0 && ni == 0) {
    row = "    " + name + "       " + "       NONE          NONE";
  } else if (oi == 0) {
    row = "    " + name + "       " + "       NONE    " + tka_fmt_g(nd, 14, 6);
  } else if (ni == 0) {
    row = "    " + name + "        " + tka_fmt_g(od, 14, 6) + "      NONE";
  } else {
    row = "    " + name + "        " + tka_fmt_g(od, 14, 6) + tka_fmt_g(nd, 14, 6);
  }
  blankl_(l, u, 1);
  tka_puts(l, u, "   Parameter        Old Value     New Value");
  tka_puts(l, u, row.c_str());
  blankl_(l, u, 1);
}
}  // namespace

void setpcom_(int32_t *h, tka_type *l) {
  loadpvector_(l);
  int32_t k = 0;
  for (;;) {
    getrsp_(l, "Parameter?", 5);
    if (l->llgth < 1 || l->locur > l->llgth) {
      error(l, 61);
      return;
    }
    int32_t noluck = 0;
    double v = 0;
    getnum_(l, &noluck, &v);
    if (noluck == 1) {
      char name[7];
      for (int i = 0; i < 6; ++i) {
        int32_t p = l->locur + i;
        name[i] = p <= TKA_LINEBUF ? l->inline_[p - 1] : ' ';
      }
      name[6] = '\0';
      if (std::strncmp(name, "DEFAUL", 6) == 0) {
        defparam_(l);
        blankl_(l, &l->lterm, 1);
        tka_puts(l, &l->lterm, " Default parameter values restored.");
        blankl_(l, &l->lterm, 1);
        return;
      }
      getparamx_(l, name, &k);
      if (k == 0) {
        tka_set_text800(l->kerrtxt, name, 6);
        error(l, 130);
        l->llgth = 0;
        continue;
      }
      // The cursor stays on the name so that the next prompt skips it.
      break;
    }
    if (noluck != 0 || v != std::trunc(v) || v < 1 || v > gnnparams) {
      l->ierr[1] = std::fabs(v) < 2e9 ? int32_t(v) : 0;
      l->ierr[2] = gnnparams;
      error(l, 128);
      l->llgth = 0;
      continue;
    }
    k = int32_t(v);
    break;
  }
  std::string pname = name_of(k);
  if (k == TKA_P_XSOLVR) {
    std::string oldname = l->kxsolvermod;
    int32_t code = 0;
    char newname[TKA_TEXT800 + 1];
    if (!tka_true(getxsolver_(h, l, &code, newname))) {
      error(l, 61);
      return;
    }
    if (code == -1) {
      show_current(l, k);
      if (!oldname.empty()) {
        blankl_(l, &l->lterm, 1);
        tka_puts(l, &l->lterm, ("   Module name: " + oldname).c_str());
      }
      blankl_(l, &l->lterm, 1);
      return;
    }
    int32_t oi = l->ipval[k];
    double od = l->dpval[k];
    std::strcpy(l->kxsolvermod, newname);
    double dv = 0;
    int32_t nerr = 0;
    setpam_(l, pname.c_str(), &code, &dv, &nerr);
    loadpscalar_(l);
    if (nerr != 0) {
      error(l, 61);
      return;
    }
    print_change(l, k, oi, od);
    tka_puts(l, &l->lterm, ("   Old module name: " + oldname).c_str());
    blankl_(l, &l->lterm, 1);
    tka_puts(l, &l->lterm, ("   New module name: " + std::string(l->kxsolvermod)).c_str());
    blankl_(l, &l->lterm, 1);
    return;
  }
  int32_t iv = 0;
  double dv = 0;
  for (;;) {
    getrsp_(l, "New value?", 5);
    if (l->llgth < 1 || l->locur > l->llgth) {
      show_current(l, k);
      blankl_(l, &l->lterm, 1);
      return;
    }
    double sgn = 0;
    getsgn_(l, &sgn);
    if (sgn == 0) sgn = 1;
    int32_t noluck = 0;
    double v = 0;
    getnum_(l, &noluck, &v);
    bool have = noluck == 0 || noluck == 2;
    if (v > l->fpmax) v = l->fpmax;
    bool ok = false;
    l->ierr[1] = k;
    if (gniptype[k] == 1) {
      if (have) {
        if (v > gnmaxint) v = gnmaxint;
        if (v == std::trunc(v)) {
          v *= sgn;
          ok = v >= gnipmin[k] && v <= int_max(k);
          iv = int32_t(v);
        }
      }
    } else if (gniptype[k] == 2) {
      if (have) {
        v *= sgn;
        ok = v >= gddpmin[k] && v <= real_max(l, k);
        dv = v;
      }
    } else if (have) {
      iv = 1;
      dv = sgn * v;
      ok = true;
    } else if (l->locur + 3 <= l->llgth && std::strncmp(l->inline_ + l->locur - 1, "NONE", 4) == 0) {
      iv = 0;
      dv = 0;
      ok = true;
    }
    if (!ok) {
      error(l, 129);
      blankl_(l, &l->lterm, 1);
      l->llgth = 0;
      continue;
    }
    break;
  }
  int32_t oi = l->ipval[k];
  double od = l->dpval[k];
  int32_t nerr = 0;
  setpam_(l, pname.c_str(), &iv, &dv, &nerr);
  loadpscalar_(l);
  if (nerr != 0) {
    error(l, 61);
    return;
  }
  print_change(l, k, oi, od);
}

void rettols_(tka_type *l, int32_t *ntols, int32_t *itype, double *dtols, double *dtdef,
              double *dtmin, double *dtmax, int32_t *itols, int32_t *itdef, int32_t *itmin,
              int32_t *itmax) {
  loadpvector_(l);
  for (int32_t k = 1; k <= gnnparams; ++k) {
    itype[k - 1] = gniptype[k];
    dtols[k - 1] = l->dpval[k];
    dtdef[k - 1] = gddpdef[k];
    dtmin[k - 1] = gddpmin[k];
    dtmax[k - 1] = gddpmax[k];
    itols[k - 1] = l->ipval[k];
    itdef[k - 1] = gnipdef[k];
    itmin[k - 1] = gnipmin[k];
    itmax[k - 1] = gnipmax[k];
  }
  *ntols = gnnparams;
}

void rectols_(tka_type *l, int32_t *ntols, double *dtols, int32_t *itols) {
  int32_t n = *ntols < gnnparams ? *ntols : gnnparams;
  for (int32_t k = 1; k <= n; ++k) {
    l->dpval[k] = dtols[k - 1];
    l->ipval[k] = itols[k - 1];
  }
  loadpscalar_(l);
}
