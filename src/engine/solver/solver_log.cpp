// The solver log: the log function registered with the solver library
// writes the library's lines to the engine's terminal (console log) or to a
// file; the print level of the one solver family that runs follows SOLVLG.
// The solver parameter file named by SOLVERPAR is managed here too.
#include "engine/solver/solver_log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/modeltext/import.h"
#include "engine/solver/solver_env.h"
#include "engine/solver/varno_calls.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"
#include "varno.h"

namespace {
void set_name(char *field, const std::string &text) {
  std::memset(field, ' ', TKA_TEXT800);
  std::memcpy(field, text.data(), std::min(text.size(), size_t(TKA_TEXT800)));
  field[TKA_TEXT800] = '\0';
}

// A blank field ending in the null character at its first position.
void clear_name(char *field) {
  std::memset(field, ' ', TKA_TEXT800);
  field[0] = gcnull;
  field[TKA_TEXT800] = '\0';
}

std::string stripped(const char *name, bool upper) {
  char in[TKA_TEXT800 + 1], out[TKA_TEXT800 + 1];
  size_t n = strnlen(name, TKA_TEXT800);
  std::memcpy(in, name, n);
  in[n] = gcnull;
  logical32 shift = upper ? TKA_TRUE : TKA_FALSE;
  stripblanks_(in, out, &shift);
  return out;
}

void report(int32_t *h, tka_type *l, int32_t code) { errmsh_(h, l, &code); }
}  // namespace

int32_t solverlogcallb_(tka_type *l) {
  const bool open = tka_true(l->lsolverlog);
  int64_t fn = open ? reinterpret_cast<int64_t>(&teskcallbacksolverlog_) : 0;
  int64_t envfn = open ? reinterpret_cast<int64_t>(&teskcallbacksolverlogenv_) : 0;
  int64_t data = open ? reinterpret_cast<int64_t>(l) : 0;
  int32_t rc = 0;
  if (l->lapimod != 0) rc = _FVXSETMODELLOGFUNC(&l->lapimod, &fn, &data);
  if (rc == 0 && l->lapienv != 0) rc = _FVXSETENVLOGFUNC(&l->lapienv, &envfn, &data);
  if (rc == 0) return 0;
  set_name(l->kfnerr, "VXsetModelLogfunc");
  l->ierr[1] = rc;
  return 1;
}

int32_t opensolverlog_(tka_type *l, const char *klogfile, logical32 *lappend,
                       logical32 *lpersist) {
  if (tka_true(l->lsolverlog)) closesolverlog_(l);
  const bool console = stripped(klogfile, true) == "CON";
  const std::string name = stripped(klogfile, false);
  if (name.empty()) {
    set_name(l->kfnerr, name);
    return 1;
  }
  if (console) {
    clear_name(l->kfsolverlog);
    l->ifpsolverlog = 0;
    l->lsolverlog = TKA_TRUE;
    l->lsolverlogconsole = TKA_TRUE;
    l->lpersistsolverlog = TKA_FALSE;
  } else {
    int64_t fp = _FOPEN(name.c_str(), tka_true(*lappend) ? gcappend : gcwrite);
    if (fp == 0) {
      set_name(l->kfnerr, name);
      return 1;
    }
    set_name(l->kfsolverlog, name);
    l->kfsolverlog[std::min(name.size(), size_t(TKA_TEXT800))] = gcnull;
    l->ifpsolverlog = fp;
    l->lsolverlog = TKA_TRUE;
    l->lsolverlogconsole = TKA_FALSE;
    l->lpersistsolverlog = *lpersist;
  }
  return solverlogcallb_(l) != 0 ? 2 : 0;
}

void closesolverlog_(tka_type *l) {
  if (!tka_true(l->lsolverlog) || tka_true(l->lpersistsolverlog)) return;
  if (!tka_true(l->lsolverlogconsole) && l->ifpsolverlog != 0) _FCLOSE(&l->ifpsolverlog);
  l->ifpsolverlog = 0;
  clear_name(l->kfsolverlog);
  l->lsolverlogconsole = l->lsolverlog = l->lpersistsolverlog = TKA_FALSE;
  int64_t none = 0;
  if (l->lapimod != 0) _FVXSETMODELLOGFUNC(&l->lapimod, &none, &none);
  if (l->lapienv != 0) _FVXSETENVLOGFUNC(&l->lapienv, &none, &none);
}

void teskcallbacksolverlog_(struct VXmodel *nmod, char *ntext, void *data) {
  (void)nmod;
  windoz_();
  tka_type *l = static_cast<tka_type *>(data);
  if (l == nullptr || !tka_true(l->lsolverlog) || ntext == nullptr) return;
  if (tka_true(l->lsolverlogconsole)) {
    char line[TKA_TEXT800 + 1];
    convertapistring_(ntext, line);
    int32_t route = l->iporoute, width = l->iplinlen;
    l->iporoute = 1;
    l->iplinlen = TKA_TEXT800;
    lprintlf_(l, &l->lterm, line, TKA_TEXT800, 0);
    printb_();
    l->iporoute = route;
    l->iplinlen = width;
  } else {
    _FVXWRITETOSOLVERLOG(&l->ifpsolverlog, ntext);
  }
}

void teskcallbacksolverlogenv_(struct VXenv *nenv, char *ntext, void *data) {
  (void)nenv;
  teskcallbacksolverlog_(nullptr, ntext, data);
}

void convertapistring_(const char *ktextapi, char *ktextlng) {
  size_t n = strnlen(ktextapi, TKA_TEXT800);
  std::memset(ktextlng, ' ', TKA_TEXT800);
  std::memcpy(ktextlng, ktextapi, n);
  ktextlng[TKA_TEXT800] = '\0';
}

void setsolverlogprintlevel_(tka_type *l) {
  int32_t level = tka_true(l->lsolverlog) ? std::max(l->ipsolvlg, 0) : 0;
  int32_t zero = 0;
  for (int32_t id : {VX_IPARAM_STOC_PRINT_LEVEL, VX_IPARAM_MIP_PRINTLEVEL, VX_IPARAM_LP_PRINTLEVEL,
                     VX_IPARAM_NLP_PRINTLEVEL, VX_IPARAM_IIS_PRINT_LEVEL})
    _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &zero);
  if (l->nsolverclass <= 0) return;
  int32_t id = 0;
  if (l->nstages >= 0) {
    id = VX_IPARAM_STOC_PRINT_LEVEL;
  } else {
    switch (l->nsolverclass) {
      case 1:
        id = VX_IPARAM_GOP_PRINTLEVEL;
        break;
      case 2:
        id = VX_IPARAM_NLP_PRINTLEVEL;
        break;
      case 3:
        id = VX_IPARAM_MIP_PRINTLEVEL;
        break;
      case 4:
        id = l->nmodelclass == 1 || l->nmodelclass == 2 || l->nmodelclass == 10
                 ? VX_IPARAM_LP_PRINTLEVEL
                 : VX_IPARAM_NLP_PRINTLEVEL;
        break;
      case 5:
        id = VX_IPARAM_IIS_PRINT_LEVEL;
        level = std::min(level, 100);
        break;
      case 7:
        id = VX_IPARAM_BNP_PRINT_LEVEL;
        break;
      default:
        return;
    }
  }
  set_name(l->kfnerr, "VXsetParameter");
  int32_t rc = _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &level);
  logical32 failed = TKA_FALSE;
  paramerror_(reinterpret_cast<int32_t *>(l->nheapaddr), l, &rc, &failed);
}

logical32 savesolverparfile_(tka_type *l, const char *name) {
  const size_t n = strnlen(name, TKA_TEXT800);
  if (n == 0) {
    l->lsolverpar = TKA_FALSE;
    clear_name(l->kfsolverpar);
    return TKA_TRUE;
  }
  std::string file(name, n);
  int64_t fp = _FOPEN(file.c_str(), gcwrite);
  if (fp == 0 || _FCLOSE(&fp) != 0) return TKA_FALSE;
  set_name(l->kfsolverpar, file);
  l->kfsolverpar[n] = gcnull;
  l->lsolverpar = TKA_TRUE;
  return TKA_TRUE;
}

namespace {
// The file name of a command: the rest of the command line or an answer,
// terminated after its length; false when it does not fit the field.
bool command_file_name(int32_t *h, tka_type *l, std::string &name) {
  char kfil[TKA_TEXT800 + 1];
  std::memset(kfil, ' ', TKA_TEXT800);
  kfil[TKA_TEXT800] = '\0';
  int32_t len = 0;
  getcomfil_(l, kfil, &len);
  if (len >= TKA_TEXT800) {
    set_name(l->kfnerr, std::string(kfil, TKA_TEXT800));
    report(h, l, 7);
    return false;
  }
  name.assign(kfil, size_t(std::max(len, 0)));
  return true;
}
}  // namespace

void dosolverpar_(int32_t *h, tka_type *l) {
  std::string name;
  if (!command_file_name(h, l, name)) return;
  if (!tka_true(savesolverparfile_(l, name.c_str()))) {
    set_name(l->kfnerr, name);
    report(h, l, 7);
  }
}

void dosolverlog_(int32_t *h, tka_type *l, logical32 *lappend) {
  std::string name;
  if (!command_file_name(h, l, name)) return;
  if (name.find_first_not_of(' ') == std::string::npos) {
    closesolverlog_(l);
    return;
  }
  logical32 persist = TKA_TRUE;
  int32_t rc = opensolverlog_(l, name.c_str(), lappend, &persist);
  if (rc == 0) return;
  closesolverlog_(l);
  report(h, l, rc == 1 ? 7 : 191);
}

void erasesolverlog_(tka_type *l) {
  if (!tka_true(l->lsolverlog)) return;
  std::string name(l->kfsolverlog, strnlen(l->kfsolverlog, TKA_TEXT800));
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.empty()) return;
  int64_t fp = _FOPEN(name.c_str(), gcwrite);
  if (fp != 0) _FCLOSE(&fp);
}

void ptr_to_string_(int64_t *ntext, int32_t *len, char *ktext) {
  if (*ntext == 0 || *ntext == -1) {
    std::fputs("ERROR: Invalid pointer", stdout);
    return;
  }
  std::memcpy(ktext, reinterpret_cast<const char *>(*ntext), size_t(std::max(*len, 0)));
}
