// The interrupt polls of the compile and generate driver.  After a
// solver-library call: when no interrupt is recorded yet, the iteration
// limit (2016) records 3, the time limit (2017) 2, and a user interrupt
// (2023) the host's interrupt request.
#include "engine/compiler/compile_driver.h"

#include <algorithm>
#include <string>

#include "engine/compiler/cmpexptka.h"
#include "engine/compiler/listing.h"
#include "engine/compiler/model_state.h"
#include "engine/compiler/set_members.h"
#include "engine/datasrc/calc_runs.h"
#include "engine/executor/set_alloc.h"
#include "engine/generator/generator_services.h"
#include "engine/generator/solver_model.h"
#include "engine/runtime/cinit.h"
#include "engine/runtime/model_tables.h"
#include "engine/runtime/text_readers.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"

int32_t interruptcheck_solver_(tka_type *l, int32_t *napierr) {
  if (l->ninterrupt <= 0 && *napierr != 0) {
    if (*napierr == 2016) {
      l->ninterrupt = 3;
    } else if (*napierr == 2017) {
      l->ninterrupt = 2;
    } else if (*napierr == 2023) {
      int32_t flag = 0;
      userinterrupt_(&l->ndlldataaddr, &flag);
      l->ninterrupt = flag;
    }
  }
  return l->ninterrupt;
}

int32_t interruptcheck_ui_(tka_type *l) {
  if (l->ninterrupt <= 0) {
    int32_t flag = 0;
    userinterrupt_(&l->ndlldataaddr, &flag);
    if (flag > 0)
      l->ninterrupt = flag;
    else if (tka_true(timeout_(l)))
      l->ninterrupt = 2;
  }
  return l->ninterrupt;
}

// ---- the compile and generate driver ----

namespace {

using namespace tka_tab;

// Whether a regeneration-critical setting changed since the last generation
// (the parameter vector is brought up to date first).
bool critical_settings_changed(tka_type *l) {
  loadpvector_(l);
  return tka_true(criticalgenoptschanged_(l));
}

bool need_again(int32_t *h, tka_type *l, int32_t *copy, int32_t *len) {
  if (l->ipmregen >= 2 || *copy <= 0) return true;
  if (critical_settings_changed(l) || l->iplowmem > 0) return true;
  if (!tka_true(compare_(h, l, copy, len))) return true;
  return l->ipmregen == 1 && l->numexternal > 0;
}

void say(tka_type *l, const std::string &text) { tka_puts(l, &l->lout, (" " + text).c_str()); }

void report(int32_t *h, tka_type *l, int32_t code) { errmsh_(h, l, &code); }

// The interrupt error of a poll; true when the compile must stop.
bool interrupted(int32_t *h, tka_type *l) {
  int32_t s = interruptcheck_ui_(l);
  if (s < 1 || s > 4) return false;
  report(h, l, s == 2 ? 90 : s == 3 ? 109 : 73);
  return true;
}

bool grow_expressions(int32_t *h, tka_type *l) {
  if (l->numexp < l->maxexp && capacity(l, kInt, l->ixnptr) > l->numexp &&
      capacity(l, kInt, l->ihnokinpar) > l->numexp)
    return true;
  int32_t want = std::max(2 * l->maxexp, 64);
  if (resize(h, l, kInt, &l->ixnptr, want) != 0 || resize(h, l, kInt, &l->ihnokinpar, want) != 0) return false;
  l->maxexp = want;
  return true;
}

// Runs the calculation section just compiled (its code starts after insav)
// and drops its code when the run succeeded; false when the run failed.
bool run_calc(int32_t *h, tka_type *l, int32_t insav) {
  int32_t depth = l->nmdive;
  l->ncanpoint2errs = 0;
  l->nruntime = 1;
  int32_t start = std::abs(iget(h, l, l->ixnptr, l->numexp + 1));
  int32_t stop = std::abs(iget(h, l, l->ixnptr, l->numexp + 2)) - 1;
  int32_t nerr = 0;
  execcalc_(h, l, &start, &stop, &nerr);
  if (l->ndynamsetmem > 0) {
    int32_t growth = 0, e = 0;
    mergedynamicsetattributes_(h, l, &growth, &e);
    if (e > 0) {
      report(h, l, 0);
      return false;
    }
  }
  while (l->nmdive > depth) dorvrt_(l);
  if (nerr >= 1) return false;
  l->numins = insav;
  l->ncanpoint2errs = 1;
  l->nruntime = 0;
  return true;
}

// Moves the procedure just compiled (newins words after insav) from the
// instruction list to the procedure store; false when the heap is exhausted.
bool store_procedure(int32_t *h, tka_type *l, int32_t insav, int32_t newins) {
  // The first procedure of a compile starts the store afresh.
  if (l->nprocs <= 1) l->nprocins = 0;
  if (resize(h, l, kInt, &l->ihprocins, std::max(l->nprocins + newins, 1)) != 0 ||
      resize(h, l, kInt, &l->ihprocptr, l->nprocs + 1) != 0) {
    report(h, l, 0);
    return false;
  }
  l->mxprocins = l->nprocins + newins;
  iput(h, l, l->ihprocptr, l->nprocs, l->nprocins + 1);
  iput(h, l, l->ihprocptr, l->nprocs + 1, l->nprocins + newins + 1);
  for (int32_t k = 1; k <= newins; ++k) iput(h, l, l->ihprocins, l->nprocins + k, iget(h, l, l->ixinst, insav + k));
  l->nprocins += newins;
  l->numins = insav;
  return true;
}

// The statement loop of step 11 onwards; false when the compile failed.
bool compile_statements(int32_t *h, tka_type *l, int32_t *ibrowser) {
  int32_t istate = 126, nbferr = 0, nisacalc = 0, nprocx = 0, nisasubm = 0, nokinpar = 1, nerr = 0;
  l->ncanpoint2errs = 1;
  int32_t textlen = iget(h, l, l->ixilnp, l->ntxtln + 1) - 1;
  for (;;) {
    if (l->lgtrac > 1)
      say(l, "BEGIN COMPILATION AT BUFFPTR, NUMINS:" + tka_fmt_list_int(l->nbfptr) + tka_fmt_list_int(l->numins));
    int32_t insav = l->numins;
    cmpexptka_(h, l, &istate, &nbferr, &nisacalc, &nprocx, &nisasubm, ibrowser, &nokinpar, &nerr);
    if (l->lgtrac > 1)
      say(l, "BACK FROM COMPILER, NERR, NUMINS, VARS=" + tka_fmt_list_int(nerr) + tka_fmt_list_int(l->numins) +
                 tka_fmt_list_int(l->nsclr + l->nvcvar));
    int32_t newins = l->numins - insav;
    l->nvar = l->nsclr + l->nvcvar;
    int32_t kind = 1;
    statupd_(&l->ndlldataaddr, &kind, &l->nvar);
    if (interrupted(h, l)) return false;
    if (nerr > 0) {
      l->ierr[1] = nbferr;
      report(h, l, nerr + 10);
      int32_t e = 0;
      cinit_(h, l, &e);
      return false;
    }
    if (newins > 0) {
      ++l->numexp;
      if (l->lgtrac > 0) {
        say(l, "HAVE A NEW EXPRESSION, NUMEXP=" + tka_fmt_list_int(l->numexp));
        say(l, nokinpar == 1 ? "EXPRESSION IS THREAD SAFE" : "EXPRESSION IS *NOT* THREAD SAFE");
      }
      if (!grow_expressions(h, l)) {
        report(h, l, 0);
        return false;
      }
      iput(h, l, l->ixnptr, l->numexp, insav + 1);
      iput(h, l, l->ixnptr, l->numexp + 1, l->numins + 1);
      iput(h, l, l->ihnokinpar, l->numexp, nokinpar);
      // A calculation section or procedure is not an expression of the model.
      if (nisacalc > 0) --l->numexp;
    }
    if (nisacalc > 0 && newins > 0 && l->lgtrac > 0) {
      shoset_(h, l);
      blankl_(l, &l->lout, 1);
      say(l, "CALC/PROC SECTION I-LIST:");
      int32_t first = insav + 1, last = l->numins;
      intran_(h, l, &l->ixinst, &first, &last);
      blankl_(l, &l->lout, 1);
    }
    if (nisacalc > 0 && newins > 0) {
      bool ok = nprocx == 0 ? run_calc(h, l, insav) : store_procedure(h, l, insav, newins);
      if (!ok) return false;
    }
    if (istate == 15) break;
    int32_t ikount = 0;
    char none = ' ', c = ' ';
    getkx2_(l, &none, l->kbuf, &l->nbfptr, &l->ndbuf, &ikount, &c);
    if (c != ' ') {
      --l->nbfptr;
      continue;
    }
    if (l->modptr >= textlen) break;
  }
  if (l->lgtrac > 1) say(l, "COMPILATION COMPLETE...");
  if (nisasubm > 0) {
    report(h, l, 251);
    return false;
  }
  if (l->noverflows > 0) report(h, l, 234);
  for (int32_t s = 1; s <= l->nsets; ++s) {
    int32_t nerr2 = 0;
    allocset_(h, l, &s, &nerr2);
    if (nerr2 > 0) return false;
  }
  l->nvar = l->nsclr + l->nvcvar;
  if (l->lgtrac > 1)
    say(l, "FINAL VAR COUNT, SC, VC, TTL: " + tka_fmt_list_int(l->nsclr) + tka_fmt_list_int(l->nvcvar) +
               tka_fmt_list_int(l->nvar));
  int32_t kind = -1, count = l->n < 1 ? l->nvar - l->nfix : l->n - l->ndummyrow;
  statupd_(&l->ndlldataaddr, &kind, &count);
  if (interrupted(h, l)) return false;
  if (l->lgtrac > 1) say(l, "FREEING UP UNUSED COMPILATION SPACE...");
  int32_t want = std::max(l->numins, 1000);
  if (resize(h, l, kInt, &l->ixinst, want) == 0) l->maxins = want;
  logical32 prim = TKA_TRUE;
  if (tka_true(duplicatesetmembersfound_(h, l, &prim))) return false;
  savmod_(h, l, &l->ihcmpmod, &l->nlencmpmod);
  return true;
}

}  // namespace

logical32 needtocompile_(int32_t *h, tka_type *l) {
  return need_again(h, l, &l->ihcmpmod, &l->nlencmpmod) ? TKA_TRUE : TKA_FALSE;
}

logical32 needtogenerate_(int32_t *h, tka_type *l) {
  return need_again(h, l, &l->ihgenmod, &l->nlengenmod) ? TKA_TRUE : TKA_FALSE;
}

logical32 compile_(int32_t *h, tka_type *l, int32_t *ibrowser) {
  bool ok = false;
  logical32 lreport = TKA_TRUE;
  l->nlastmark = 0;
  if (tka_true(modelisempty_(h, l, &lreport))) {
    savmod_(h, l, &l->ihcmpmod, &l->nlencmpmod);
    ok = true;
  } else if (!tka_true(needtocompile_(h, l))) {
    ok = true;
  } else {
    lsbpost_(l, " Compiling model ...");
    int32_t zero = 0;
    statupd_(&l->ndlldataaddr, &zero, &zero);
    if (!interrupted(h, l)) {
      l->ihdbs = 0;
      l->idbslen = 0;
      rlscompandgen_(h, l);
      int32_t made = createmodel_(l);
      int32_t e = 0;
      if (made > 0) {
        report(h, l, made == 1 ? 180 : made == 2 ? 7 : made == 3 ? 191 : 0);
      } else {
        l->modptr = 0;
        cinit_(h, l, &e);
        if (e != 0) {
          report(h, l, 0);
        } else {
          if (l->maxexp > 0) iput(h, l, l->ixnptr, 1, 1);
          l->numexp = 0;
          l->numins = 0;
          l->nobjvw = 0;
          l->noutllast1type = -1;
          ok = compile_statements(h, l, ibrowser);
        }
      }
    }
  }
  rlsblk_(l, &l->ihdbs);
  l->idbslen = 0;
  l->nlastmark = 0;
  l->ncanpoint2errs = 0;
  return ok ? TKA_TRUE : TKA_FALSE;
}

logical32 genmod_(int32_t *h, tka_type *l, int32_t *nsubmod, int32_t *isubmod, logical32 *lskipcompile,
                  logical32 *lskipgen, int32_t *ibrowser) {
  logical32 lreport = TKA_TRUE;
  if (tka_true(modelisempty_(h, l, &lreport))) return TKA_TRUE;
  if (!tka_true(needtogenerate_(h, l))) {
    if (l->lgtrac > 1) say(l, "MODELS COMPARE ... SKIPPING MODEL GENERATION...");
    *lskipgen = TKA_TRUE;
    return TKA_TRUE;
  }
  if (l->lgtrac > 1) say(l, "BEGIN MODEL GENERATION...");
  *lskipgen = TKA_FALSE;
  rlsblk_(l, &l->ihgenmod);
  l->nlengenmod = 0;
  // Saving the settings here would hide their change from the compile
  // check below: a changed critical setting drops the compiled copy too.
  if (critical_settings_changed(l)) {
    rlsblk_(l, &l->ihcmpmod);
    l->nlencmpmod = 0;
  }
  savecriticalgenopts_(h, l);
  if (!tka_true(*lskipcompile) && !tka_true(compile_(h, l, ibrowser))) return TKA_FALSE;
  if (l->nsolves <= 0 && !tka_true(generate_(h, l, nsubmod, isubmod))) return TKA_FALSE;
  if (l->lgtrac > 0) {
    blankl_(l, &l->lout, 1);
    say(l, "  STAGE DETERMINATION AFTER COMPILATION:");
    compressvars_(h, l);
  }
  return TKA_TRUE;
}
