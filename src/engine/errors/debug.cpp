// DEBUG: generation with regeneration forced and linearization off, the
// status check (a quiet solve when the status is not yet infeasible or
// unbounded), the search of an irreducible infeasible or unbounded set and
// its report: rows by name or in the language's syntax, bounds as bound
// statements or @BIN( lines, unbounded variables by name.
#include "engine/errors/debug.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/compiler/compile_driver.h"
#include "engine/executor/index_maps.h"
#include "engine/executor/name_text.h"
#include "engine/generator/generator_services.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
using tka_tab::capacity;
using tka_tab::kDouble;
using tka_tab::kInt;

constexpr int32_t kStatusInfeasible = 3, kStatusUnbounded = 4, kStatusLocalInfeasible = 9;
constexpr int32_t kRowNameLimit = 800, kVarNameLimit = 200;

// Headings and explanations of the IIS report: the TERSEO 0 form (read
// back as model comments) and the form for any other TERSEO.
struct Text {
  const char *other;  // TERSEO 1 to 3
  const char *zero;   // TERSEO 0
};
const Text kIisHeading = {" Constraints and bounds that cause an infeasibility:",
                          " !Constraints and bounds that cause an infeasibility:;"};
const Text kSufRows = {" Sufficient Rows:", " !Sufficient Rows:"};
const Text kSufRowsWhy = {" (Dropping any sufficient row will make the model feasible.)",
                          " (Dropping any sufficient row will make the model feasible.);"};
const Text kNecRows = {" Necessary Rows:", " !Necessary Rows:"};
const Text kNecRowsIntWhy1 = {" (If none of the necessary and sufficient rows, or integrality",
                              " (If none of the necessary and sufficient rows, or integrality"};
const Text kNecRowsIntWhy2 = {"  requirements are dropped, then the model remains infeasible.)",
                              "  requirements are dropped, then the model remains infeasible.);"};
const Text kNecRowsWhy1 = {" (If none of the necessary and sufficient rows are dropped,",
                           " (If none of the necessary and sufficient rows are dropped,"};
const Text kNecRowsWhy2 = {"  then the model remains infeasible.)", "  then the model remains infeasible.);"};
const Text kSufBounds = {" Sufficient Variable Bounds:", " !Sufficient Variable Bounds:"};
const Text kSufBoundsWhy = {" (Dropping any sufficient bound will make the model feasible.)",
                            " (Dropping any sufficient bound will make the model feasible.);"};
const Text kNecBounds = {" Necessary Variable Bounds:", " !Necessary Variable Bounds:"};
const Text kNecBoundsWhy1 = {" (If none of the necessary and sufficient bounds are dropped,",
                             " (If none of the necessary and sufficient bounds are dropped,"};
const Text kNecBoundsWhy2 = {"  then the model remains infeasible.)", "  then the model remains infeasible.);"};
// The IUS report, the same at every TERSEO.
const char kIusHeading[] = " Variables that cause unboundedness:";
const char kSufVars[] = " Sufficient Variables:";
const char kSufVarsWhy[] = " (Dropping any sufficient variable will make the model bounded.)";
const char kNecVars[] = " Necessary Variables:";
const char kNecVarsWhy1[] = " (If none of the necessary and sufficient variables are dropped,";
const char kNecVarsWhy2[] = "  then the model remains unbounded.)";

struct Run {
  int32_t *h;
  tka_type *l;
  bool at;  // @DEBUG

  void error(int32_t code) { errmsh_(h, l, &code); }
  // Error 191 for a failed solver-library call.
  void api_error(const char *routine, int32_t code) {
    tka_set_text800(l->kfnerr, routine, -1);
    l->ierr[1] = code;
    error(191);
  }
  // A report line: one blank column, then the text, on the output unit.
  void line(const std::string &text) {
    char field[TKA_TEXT800 + 1];
    std::memset(field, ' ', TKA_TEXT800);
    field[TKA_TEXT800] = '\0';
    std::memcpy(field + 1, text.data(), std::min(text.size(), size_t(TKA_TEXT800 - 1)));
    lprint_(l, &l->lout, field, TKA_TEXT800);
  }
  void line(const Text &t) { line(l->ipterseo == 0 ? t.zero : t.other); }
  void blank() { blankl_(l, &l->lout, 1); }

  bool generate(int32_t *nsubmods, int32_t *ixsubmods);
  bool request(int32_t *nsubmods, int32_t *ixsubmods, bool first);
};

// Heap blocks of n entries (at least one) of a type; false on failure.
bool get_block(int32_t *h, tka_type *l, int32_t type, int32_t n, int32_t *handle) {
  int32_t size = std::max(n, 1), err = 0;
  setblk_(&type, &size, h, l, handle, &err);
  return err == 0 && *handle > 0 && size >= std::max(n, 1);
}
int32_t *ints(int32_t *h, tka_type *l, int32_t handle) { return tka_block(h, l, handle); }
double *reals(int32_t *h, tka_type *l, int32_t handle) {
  return reinterpret_cast<double *>(tka_block(h, l, handle));
}

bool Run::request(int32_t *nsubmods, int32_t *ixsubmods, bool first) {
  int32_t mode = at ? 8 : 5, none = 0, ibrowser = 0, option = 0;
  logical32 reset = (!at && first) ? TKA_TRUE : TKA_FALSE;
  int32_t terseo = l->ipterseo;
  if (at && l->ipterseo < 1) l->ipterseo = 1;
  logical32 ok = at ? solver_(h, l, &mode, nsubmods, ixsubmods, &ibrowser, &option, " ", &reset)
                    : solver_(h, l, &mode, &none, nullptr, &ibrowser, &option, " ", &reset);
  l->ipterseo = terseo;
  return tka_true(ok);
}

bool Run::generate(int32_t *nsubmods, int32_t *ixsubmods) {
  int32_t mregen = l->ipmregen, lnrise = l->iplnrise;
  l->ipmregen = 2;
  l->iplnrise = 1;
  bool ok = request(nsubmods, ixsubmods, true);
  clockrestart_(l);
  l->iplnrise = lnrise;
  // No value found for a fixed variable: once more without the reduction.
  if (!ok && l->ipsubout > 0 && l->nlasterrcode == 72) {
    int32_t subout = l->ipsubout;
    l->ipsubout = 0;
    ok = request(nsubmods, ixsubmods, false);
    l->ipsubout = subout;
    clockrestart_(l);
  }
  l->ipmregen = mregen;
  if (!ok) {
    error(88);
    return false;
  }
  if (l->m == 0 && l->n == 0) {
    error(123);
    return false;
  }
  if (l->lapimod == 0) {
    error(88);
    return false;
  }
  return true;
}

// The progress hook's final call and the removal of the solver callback.
void release_hooks(tka_type *l) {
  int32_t zero = 0, one = 1;
  statupd_(&l->ndlldataaddr, &zero, &one);
  setintbutton_(&zero);
  logical32 yes = TKA_TRUE;
  updatesolvebuttons_(&yes);
  if (l->lapimod != 0) {
    int64_t none = 0;
    _FVXSETCALLBACK(&l->lapimod, &none, &none);
  }
  l->nstatus[16] = 0;
}

// A variable's printable name as an identifier of the language: a closing
// parenthesis at the end dropped, blanks removed, then made legal.
void as_identifier(char *name, int32_t *len) {
  int32_t n = *len;
  if (n > 0 && name[n - 1] == ')') --n;
  int32_t k = 0;
  for (int32_t i = 0; i < n; ++i)
    if (name[i] != ' ') name[k++] = name[i];
  logical32 under = TKA_TRUE, ok = TKA_TRUE;
  fixaname_(name, &k, &under, &ok);
  *len = k;
}

// Status, set-up and search, once the model is generated and loaded; true
// when a set (possibly partial) is there to report.
bool search(Run &r, tka_debug_set &b) {
  int32_t *h = r.h;
  tka_type *l = r.l;
  int32_t code = setmodelstatus_(l);
  if (!(code == 0 && (l->nfeasg == kStatusInfeasible || l->nfeasg == kStatusUnbounded))) {
    int32_t mode = -1, none = 0, ibrowser = 0, option = 0;
    logical32 reset = TKA_FALSE;
    solver_(h, l, &mode, &none, nullptr, &ibrowser, &option, " ", &reset);
    code = setmodelstatus_(l);
    clockrestart_(l);
    switch (l->ninterrupt) {
      case 1:
      case 4:
        r.error(73);
        return false;
      case 2:
        r.error(90);
        return false;
      case 3:
        r.error(109);
        return false;
      default:
        break;
    }
    if (code != 0) {
      r.api_error("VXgetInfoI", code);
      return false;
    }
  }
  b.iis = l->nfeasg == kStatusInfeasible || l->nfeasg == kStatusLocalInfeasible;
  if (!b.iis && l->nfeasg != kStatusUnbounded) {
    r.error(123);
    return false;
  }
  if (l->nstages != -1) {
    r.error(354);
    return false;
  }

  int32_t annz = 0, qc = 0, cone = 0, nlc = 0, nlo = 0, vlen = 0, clen = 0, conelen = 0;
  code = _FVXGETDIMENSIONS(&l->lapimod, &b.nvars, &b.ncons, &annz, &qc, &cone, &nlc, &nlo, &vlen, &clen,
                           &conelen);
  if (code != 0) {
    r.api_error("VXgetDimensions", code);
    return false;
  }
  b.nvars = std::max(b.nvars, 0);
  b.ncons = std::max(b.ncons, 0);
  if (!get_block(h, l, kInt, b.ncons, &b.rows) || !get_block(h, l, kInt, b.nvars, &b.cols) ||
      !get_block(h, l, kInt, b.nvars, &b.bounds)) {
    r.error(0);
    return false;
  }

  int64_t fn = reinterpret_cast<int64_t>(&teskcallbacksolve_), data = reinterpret_cast<int64_t>(l);
  _FVXSETCALLBACK(&l->lapimod, &fn, &data);
  l->nstatus[6] = 0;
  int32_t zero = 0, one = 1;
  statupd_(&l->ndlldataaddr, &zero, &zero);
  setintbutton_(&one);
  logical32 yes = TKA_TRUE;
  updatesolvebuttons_(&yes);
  l->nstatus[2] = 0;
  compressvars_(h, l);
  passrunlimitstoapi_(l, &yes);
  if (l->lgtrac > 1) _FVXWRITEMODELPARAMETER(&l->lapimod, "TESKA.PAR");
  lsbpost_(l, " Debugging ...");
  l->nsolverclass = 5;
  passparamstoapi_(l);
  passapisetparams_(h, l);

  int32_t level = l->ipdbglvl;
  if (b.iis)
    code = _FVXFINDIIS(&l->lapimod, &b.nsufrows, &b.niisrows, ints(h, l, b.rows), &b.nsufcols, &b.niiscols,
                       ints(h, l, b.cols), ints(h, l, b.bounds), &level);
  else
    code = _FVXFINDIUS(&l->lapimod, &b.nsufcols, &b.niiscols, ints(h, l, b.cols), &level);
  b.code = code;
  bool early = code == 2016 || code == 2017 || code == 2023;
  if (code != 0 && !early) {
    r.api_error(b.iis ? "VXfindIIS" : "VXfindIUS", code);
    return false;
  }
  return true;
}

// The report of a found set.
void report(Run &r, tka_debug_set &b) {
  int32_t *h = r.h;
  tka_type *l = r.l;
  // Counts beyond the model's dimensions are not trusted.
  b.niisrows = std::clamp(b.niisrows, 0, b.ncons);
  b.nsufrows = std::clamp(b.nsufrows, 0, b.niisrows);
  b.niiscols = std::clamp(b.niiscols, 0, b.nvars);
  b.nsufcols = std::clamp(b.nsufcols, 0, b.niiscols);
  int32_t code = b.code;
  bool iis = b.iis, early = code == 2016 || code == 2017 || code == 2023;
  if (iis && b.niisrows > 0) {
    r.blank();
    r.line(kIisHeading);
  }
  if (!iis && b.niiscols > 0) {
    r.blank();
    r.line(kIusHeading);
    r.blank();
  }
  updatefinalsolutionstatus_(l);
  setpane0lock2_(l, "");
  if (early) {
    r.error(233);
    interruptcheck_solver_(l, &code);
  }
  if (!r.at) clockstop_(l);

  bool terse0 = l->ipterseo == 0;
  char name[kRowNameLimit + 1];
  if (b.nsufrows > 0) {
    r.blank();
    r.line(kSufRows);
    r.line(kSufRowsWhy);
  }
  for (int32_t i = 1; i <= b.niisrows; ++i) {
    if (i == b.nsufrows + 1) {
      r.blank();
      r.line(kNecRows);
      r.line(l->nint > 0 ? kNecRowsIntWhy1 : kNecRowsWhy1);
      r.line(l->nint > 0 ? kNecRowsIntWhy2 : kNecRowsWhy2);
    }
    int32_t j = ints(h, l, b.rows)[i - 1];
    if (!terse0) {
      int32_t k = apirndx2tkandx_(h, l, &j);
      int32_t len = kRowNameLimit;
      rdx2nh_(h, l, &k, name, &len);
      r.line("  " + std::string(name, size_t(std::clamp(len, 0, kRowNameLimit))));
      continue;
    }
    l->inline_[0] = ' ';
    l->inline_[1] = ' ';
    l->inline_[2] = gcnull;
    lprintlf_(l, &l->lout, l->inline_, 3, 0);
    int32_t irow = j + 2, nerr = 0;
    displaygeneratedrow_(h, l, &irow, &nerr);
    switch (nerr) {
      case 1:
        return r.error(0);
      case 2:
        l->ierr[1] = 2;
        return r.error(191);
      case 3:
        return r.error(175);
      case 4:
        return r.error(327);
      case 5:
        return r.error(85);
      default:
        break;
    }
  }

  if (iis && b.niiscols > 0) {
    if (!get_block(h, l, kDouble, b.nvars, &b.lower) || !get_block(h, l, kDouble, b.nvars, &b.upper))
      return r.error(0);
    code = _FVXGETLPBOUNDS(&l->lapimod, reals(h, l, b.lower), reals(h, l, b.upper));
    if (code != 0) return r.api_error("VXgetLPBounds", code);
  }
  if (b.nsufcols > 0) {
    if (iis) {
      r.blank();
      r.line(kSufBounds);
      r.line(kSufBoundsWhy);
    } else {
      r.line(kSufVars);
      r.line(kSufVarsWhy);
    }
  }
  for (int32_t i = 1; i <= b.niiscols; ++i) {
    if (i == b.nsufcols + 1) {
      r.blank();
      if (iis) {
        r.line(kNecBounds);
        r.line(kNecBoundsWhy1);
        r.line(kNecBoundsWhy2);
      } else {
        r.line(kNecVars);
        r.line(kNecVarsWhy1);
        r.line(kNecVarsWhy2);
      }
    }
    int32_t j = ints(h, l, b.cols)[i - 1];
    int32_t k = apivndx2tkandx_(h, l, &j);
    int32_t len = kVarNameLimit;
    vdx2nh_(h, l, &k, name, &len);
    len = std::clamp(len, 0, kVarNameLimit);
    if (iis && terse0) as_identifier(name, &len);
    std::string nm(name, size_t(len));
    if (!iis) {
      r.line("  " + nm);
      continue;
    }
    bool lower = ints(h, l, b.bounds)[i - 1] == -1;
    double bound = 0;
    if (j >= 0 && j < b.nvars) bound = reals(h, l, lower ? b.lower : b.upper)[j];
    char num[25];
    int32_t icof = 0;
    nm2txt_(l, &bound, num, &icof);
    icof = std::clamp(icof, 0, 24);
    auto ientry = [&](int32_t handle) {
      return handle > 0 && k >= 1 && k <= capacity(l, kInt, handle) ? tka_tab::iget(h, l, handle, k) : -1;
    };
    auto dentry = [&](int32_t handle) {
      return handle > 0 && k >= 1 && k <= capacity(l, kDouble, handle) ? tka_tab::dget(h, l, handle, k)
                                                                     : -1.0;
    };
    bool binary = ientry(l->isinte) == 1 && dentry(l->gslb) == 0.0 && dentry(l->gsub) == 1.0 &&
                  (bound == 0.0 || bound == 1.0);
    if (binary)
      r.line("  @BIN( " + nm + ");");
    else
      r.line("  " + nm + " " + (lower ? ">=" : "<=") + " " + (bound < 0 ? "-" : " ") +
             std::string(num + 24 - icof, size_t(icof)) + ";");
  }

  if (b.niisrows + b.niiscols > 0)
    r.blank();
  else if (l->nstatus[6] != 1)
    r.error(263);
}
}  // namespace

void tka_debug_release(tka_type *l, tka_debug_set *set) {
  for (int32_t *b : {&set->rows, &set->cols, &set->bounds, &set->lower, &set->upper}) rlsblk_(l, b);
}

void tka_debug_report(int32_t *h, tka_type *l, logical32 *latdebug, tka_debug_set *set) {
  Run r{h, l, tka_true(*latdebug)};
  report(r, *set);
}

void tka_debug_generated(int32_t *h, tka_type *l, logical32 *latdebug) {
  Run r{h, l, tka_true(*latdebug)};
  tka_debug_set set;
  if (search(r, set)) report(r, set);
  tka_debug_release(l, &set);
  release_hooks(l);
}

void dodebug_(int32_t *h, tka_type *l, logical32 *latdebug, int32_t *nsubmods, int32_t *ixsubmods) {
  Run r{h, l, tka_true(*latdebug)};
  if (!r.at) clockstart_(l);
  logical32 persist = l->lpersistsolverlog;
  l->lpersistsolverlog = TKA_TRUE;
  int32_t dbglvl = l->ipdbglvl;
  if (l->ntxtln <= 0) {
    r.error(5);
    release_hooks(l);
  } else if (!r.generate(nsubmods, ixsubmods)) {
    release_hooks(l);
  } else {
    tka_debug_generated(h, l, latdebug);
  }
  l->ipdbglvl = dbglvl;
  l->lpersistsolverlog = persist;
  closesolverlog_(l);
  if (!r.at) clockstop_(l);
}
