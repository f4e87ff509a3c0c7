// The user's solver-library parameter settings: a heap block of three reals
// per setting (identifier, type, value), the APISET command that fills and
// lists it, and the pass that applies VARNO.PAR and the settings to the
// solver-library model after the engine's own parameters.
#include "engine/solver/api_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/solver/solver_env.h"
#include "engine/solver/solver_log.h"
#include "engine/solver/varno_calls.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"
#include "varno.h"

namespace {
constexpr int32_t kHeapReal = 6;
constexpr int32_t kTokenLen = 32;

// Element k (0-based) of the settings block; heap words need not be 8-byte
// aligned, so the reals are copied in and out.
double get_real(int32_t *h, tka_type *l, int32_t k) {
  double v;
  std::memcpy(&v, tka_block(h, l, l->nhapiparams) + 2 * k, sizeof v);
  return v;
}
void put_real(int32_t *h, tka_type *l, int32_t k, double v) {
  std::memcpy(tka_block(h, l, l->nhapiparams) + 2 * k, &v, sizeof v);
}

void print(tka_type *l, const std::string &line) { tka_puts(l, &l->lterm, line.c_str()); }

void error(int32_t *h, tka_type *l, int32_t code) { errmsh_(h, l, &code); }

// Drops the rest of the command line, so the next question is asked anew.
void drop_line(tka_type *l) { l->llgth = 0; }

bool empty_answer(const tka_type *l) { return l->llgth < 1 || l->locur > l->llgth; }

std::string token(tka_type *l) {
  char t[kTokenLen + 1];
  gettoken_(l, t);
  t[kTokenLen] = '\0';
  std::string s(t);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string routine_name(const char *name) {
  std::string s(name);
  s.resize(TKA_TEXT800, ' ');
  return s;
}
}  // namespace

void getapiparam_(int32_t *h, tka_type *l, int32_t i, int32_t *id, int32_t *itype, double *dval) {
  *id = int32_t(get_real(h, l, 3 * (i - 1)));
  *itype = int32_t(get_real(h, l, 3 * (i - 1) + 1));
  *dval = get_real(h, l, 3 * (i - 1) + 2);
}

void storeapiparam_(int32_t *h, tka_type *l, int32_t *id, int32_t *itype, double *dval,
                    int32_t *nerr) {
  *nerr = 0;
  int32_t slot = l->napiparams + 1;
  if (l->napiparams > 0) {
    for (int32_t i = 1; i <= l->napiparams; ++i)
      if (get_real(h, l, 3 * (i - 1)) == double(*id)) {
        slot = i;
        break;
      }
  }
  if (slot > l->napiparams) {
    int32_t type = kHeapReal, size = 3 * slot, e = 0;
    setblk_(&type, &size, h, l, &l->nhapiparams, &e);
    if (e != 0) {
      *nerr = 1;
      return;
    }
    l->napiparams = slot;
  }
  put_real(h, l, 3 * (slot - 1), double(*id));
  put_real(h, l, 3 * (slot - 1) + 1, double(*itype));
  put_real(h, l, 3 * (slot - 1) + 2, *dval);
  l->lapioptschanged = TKA_TRUE;
}

void clearapiparams_(tka_type *l) {
  l->noepdivremove = 0;
  if (l->napiparams <= 0) return;
  rlsblk_(l, &l->nhapiparams);
  l->nhapiparams = 0;
  l->napiparams = 0;
  l->lapioptschanged = TKA_TRUE;
}

void gettoken_(tka_type *l, char *ktoken) {
  std::memset(ktoken, ' ', kTokenLen);
  int32_t start = std::max(l->locur, 1);
  nxblnk_(l, TKA_TRUE);
  int32_t n = std::min(l->locur - start, kTokenLen);
  if (n > 0 && start <= l->llgth) std::memcpy(ktoken, l->inline_ + start - 1, size_t(n));
}

void dispapiparams_(int32_t *h, tka_type *l) {
  if (l->napiparams <= 0) return;
  print(l, " Custom Varno API Parameter Settings:");
  blankl_(l, &l->lterm, 1);
  print(l, "   Index    Type           Value");
  for (int32_t i = 1; i <= l->napiparams; ++i) {
    int32_t id = 0, type = 0;
    double v = 0;
    getapiparam_(h, l, i, &id, &type, &v);
    std::string line = tka_fmt_int(id, 9);
    if (type == 1)
      line += "    double" + tka_fmt_g(v, 18, 6);
    else
      line += "    int" + tka_fmt_int(int64_t(std::trunc(v)), 17);
    print(l, line);
  }
}

void setapicom_(int32_t *h, tka_type *l) {
  int32_t id = 0;
  // The identifier, or DEFAULT.
  for (;;) {
    getrsp_(l, "API Parameter ID? ", 9);
    if (empty_answer(l)) {
      dispapiparams_(h, l);
      blankl_(l, &l->lterm, 1);
      return;
    }
    int32_t noluck = 0;
    double v = 0;
    getnum_(l, &noluck, &v);
    if (noluck != 0) {
      if (token(l) == "DEFAULT") {
        clearapiparams_(l);
        blankl_(l, &l->lterm, 1);
        print(l, " Default Varno API parameter values restored.");
        blankl_(l, &l->lterm, 1);
        return;
      }
    } else {
      v = std::min(v, double(gnmaxint));
      if (v == std::trunc(v) && v > 0) {
        id = int32_t(v);
        break;
      }
    }
    error(h, l, 228);
    drop_line(l);
  }
  // The type.
  int32_t type = 0;
  for (;;) {
    getrsp_(l, "Int or Double?", 7);
    if (empty_answer(l)) return;
    std::string word = token(l);
    if (word.empty()) continue;
    if (word == "INT" || word == "DOUBLE") {
      type = word == "INT" ? 0 : 1;
      break;
    }
    error(h, l, 229);
    drop_line(l);
  }
  // The value.
  double value = 0;
  for (;;) {
    getrsp_(l, "Parameter value?", 8);
    if (empty_answer(l)) return;
    double sign = 0;
    getsgn_(l, &sign);
    int32_t noluck = 0;
    getnum_(l, &noluck, &value);
    if (noluck == 0) {
      if (sign < 0) value = -value;
      if (type == 0) value = std::min(value, double(gnmaxint));
      if (type == 1 || value == std::trunc(value)) break;
    }
    error(h, l, 230);
    drop_line(l);
  }
  int32_t nerr = 0;
  storeapiparam_(h, l, &id, &type, &value, &nerr);
  if (nerr != 0) {
    error(h, l, 0);
    return;
  }
  blankl_(l, &l->lterm, 1);
  dispapiparams_(h, l);
  blankl_(l, &l->lterm, 1);
}

void passapisetparams_(int32_t *h, tka_type *l) {
  setsolverlogprintlevel_(l);
  char parfile[] = "VARNO.PAR";
  if (_FEXISTS(parfile)) {
    if (!tka_true(l->varnoparsig)) {
      if (l->ipterseo < 2) print(l, " Reading API parameters from: VARNO.PAR");
      printb_();
      l->varnoparsig = TKA_TRUE;
    }
    _FVXREADMODELPARAMETER(&l->lapimod, parfile);
  }
  for (int32_t i = 1; i <= l->napiparams; ++i) {
    int32_t id = 0, type = 0;
    double v = 0;
    getapiparam_(h, l, i, &id, &type, &v);
    int32_t iv = int32_t(std::trunc(v)), plain = 0, stoc = 0;
    if (type == 0) {
      plain = _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &iv);
      if (plain != 0) stoc = _FVXSETMODELSTOCINTPARAMETER(&l->lapimod, &id, &iv);
    } else {
      plain = _FVXSETMODELDOUPARAMETER(&l->lapimod, &id, &v);
      if (plain != 0) stoc = _FVXSETMODELSTOCDOUPARAMETER(&l->lapimod, &id, &v);
    }
    if (plain == 0 || stoc == 0) continue;
    l->ierr[1] = id;
    l->ierr[2] = type;
    if (type == 0)
      l->ierr[3] = iv;
    else
      l->derr[1] = v;
    error(h, l, 231);
    l->ierr[1] = stoc;
    std::string name = routine_name("VXset*Parameter");
    std::memcpy(l->kfnerr, name.data(), TKA_TEXT800);
    error(h, l, 191);
  }
  if (l->noepdivremove > 0) {
    int32_t id = VX_IPARAM_NLP_CR_ALG_REFORM, zero = 0;
    _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &zero);
  }
}
