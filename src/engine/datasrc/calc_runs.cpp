// Running calc sections and procedures: the driver around the procedural
// executor that gives each run an empty error record and empty work areas
// and hands errors and the last line mark back to the engine state.
#include "engine/datasrc/calc_runs.h"

#include "engine/executor/exec_errors.h"
#include "engine/executor/proc_executor.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

namespace {
constexpr int32_t kBadProcedure = 136;  // executor code: invalid procedure reference
}

void execcalc_(int32_t *h, tka_type *l, int32_t *i1, int32_t *i2, int32_t *nerr) {
  tka_err e;
  clearerr_(&e);
  // A procedure evaluated from inside a running calc section (a chart or an
  // integral) must not end the outer run's calc state, so the flag goes
  // back to what it was.
  int32_t outer = l->inacalc;
  l->inacalc = 1;
  logical32 calcmode = TKA_TRUE, notdfg = 0, warns = 0;
  int32_t numdef = 0, iobj = 0, ipass = 1, irname = 0, lastmark = 0;
  int64_t ncwork = 0, ncwrk2 = 0;
  int64_t rows[10] = {};  // row tables of the run, freed below
  double dstack1 = 0.0;
  xecutes_p_(h, l, h, i1, i2, &calcmode, &notdfg, &numdef, &ncwork, &ncwrk2, &iobj, &warns, &ipass, &dstack1,
             &irname, &rows[0], &rows[1], &rows[2], &rows[3], &rows[4], &rows[5], &rows[6], &rows[7], &rows[8],
             &rows[9], &lastmark, &e, nerr);
  l->inacalc = outer;
  if (*nerr != 0) eerrtolerrconditional_(h, l, &e);
  l->nlastmark = lastmark;
  for (int64_t &t : rows) rlsblkcm_(&t);
}

void execproc_(int32_t *h, tka_type *l, int32_t *iproc, int32_t *nerr) {
  if (*iproc < 1 || *iproc > l->nprocs || l->ihprocptr <= 0 || l->ihprocins <= 0) {
    *nerr = kBadProcedure;
    return;
  }
  int32_t i1 = iget(h, l, l->ihprocptr, *iproc);
  int32_t i2 = iget(h, l, l->ihprocptr, *iproc + 1) - 1;
  int32_t saved = l->ixinst;
  l->ixinst = l->ihprocins;
  execcalc_(h, l, &i1, &i2, nerr);
  l->ixinst = saved;
}

void updateptrs_(tka_type *l, int64_t *ixinst2) {
  if (l->ixinst <= 0 || l->ixinst > TKA_MXHAND) {
    *ixinst2 = 0;
    return;
  }
  // Heap words to 1-based elements of the 32-bit code block.
  *ixinst2 = (l->p[l->ixinst] - 1) * 4 / gnconv[kInt] + 1;
}
