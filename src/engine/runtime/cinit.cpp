// Compiler initialisation.
#include "engine/runtime/cinit.h"

#include <initializer_list>

#include "engine/generator/generator_services.h"
#include "engine/reports/report_services.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

void cinit_(int32_t *h, tka_type *l, int32_t *nerr) {
  *nerr = 0;
  l->nruntime = 0;
  freesortblocks_(h, l);
  l->nsets = l->nattrs = l->nstubs = 0;

  for (int32_t *hd : {&l->ihhsubmsetrefs, &l->ihsubmsetrefsmx}) {
    int32_t e = resize(h, l, kInt, hd, 1);
    if (e != 0) {
      *nerr = e;
      return;
    }
    iput(h, l, *hd, 1, 0);
  }

  for (int32_t *c : {&l->nsubmods, &l->inacalc, &l->nprocs, &l->nprocargnames, &l->nsemic, &l->nvar,
                     &l->nxplct, &l->nparam, &l->nsclr, &l->nsclrsave, &l->nvcvar, &l->nvcvarsave,
                     &l->nvacuous, &l->nints, &l->numbin, &l->nrtint, &l->nrtdat, &l->npelm, &l->numexp,
                     &l->numins, &l->numststb, &l->natwrites, &l->nsosset, &l->nsosvx, &l->nalldset,
                     &l->nalldvx, &l->nccpset, &l->nccprx, &l->nposd, &l->nposdeqcon, &l->nposdphantomrows,
                     &l->nloopsopt, &l->ndummyrow, &l->noverflows, &l->nparallelint, &l->natsolveins,
                     &l->natsolvesets, &l->natsolveoutops, &l->numexternal, &l->m, &l->n, &l->nint,
                     &l->numnz, &l->nnl, &l->nlnz, &l->nlcol, &l->nframe, &l->ncl, &l->numcon, &l->nobj,
                     &l->nprior, &l->mxnprior, &l->numoutops, &l->nmoutcells, &l->nmotstrings, &l->nspdist,
                     &l->nspdistdata, &l->nlivedist, &l->nlivedistdata, &l->nspcorrelmtx, &l->nspcorrtype,
                     &l->nblkrow, &l->ndynamsetmem, &l->nrownm})
    *c = 0;

  rlsblk_(l, &l->ihtitle);
  l->ititlelen = 0;

  l->nbfptr = 1;
  l->ndbuf = 0;
  l->linerm = 0;
  l->nhighmark = 0;
  l->kquote = '\0';

  for (int32_t *c : {&l->mxhshset, &l->mxhshattr, &l->mxhshprim, &l->mxhshrname, &l->mxhshsclr,
                     &l->mxhshsubmods, &l->mxhshsosset, &l->mxhshspdist, &l->mxhshlivedist})
    *c = 0;

  l->nmodelclass = 0;
  l->nfc = 32;
  l->lapioptschanged = TKA_FALSE;
  l->lspsampsize = TKA_FALSE;

  // Empty set tables: at least one size of set columns, set 1 starting at 1.
  if (l->mxsets <= 0) {
    int32_t e = 0;
    grwset_(h, l, &e);
    if (e != 0) {
      *nerr = e;
      return;
    }
  }
  iput(h, l, l->lxstub, 1, 1);
  iput(h, l, l->lastub, 1, 1);
  iput(h, l, l->inxntr, 1, 1);
  l->nfix = 0;
  int32_t zero = 0, e = 0;
  setvarblocks_(h, l, &zero, &e);
  l->mxvar = 0;

  for (int32_t k = 1; k <= 16; ++k) {
    l->nstatus[k] = 0;
    l->dstatus[k] = 0.0;
  }
  l->dstatus[2] = l->dstatus[3] = l->dstatus[4] = -l->fpmax;
  l->nsolverclass = 0;
  l->lhaveprim = TKA_TRUE;
  l->lhavedual = TKA_FALSE;
  l->ncanpoint2errs = 1;
  l->ngetrx2 = 0;
  l->dobjval = l->dinfeas = l->dbestbound = -l->fpmax;
  l->ninterrupt = 0;

  freescalarlists_(l);
  l->ncalcs = l->nmultisol = l->lkbestnomorelps = 0;
  deleteoutline_(h, l);
  deleteobjvw_(h, l);

  l->nstages = -1;
  l->nrandoms = 0;
  l->nscenarios = -gnmaxint;
  l->nsceninfeas = -1;
  l->dprobscene = -1.0;
  l->dexvobj = l->dexvpi = l->dexvwaitandsee = l->dexvmedianoutcome = l->dexvmodelinguncertainty = -l->fpmax;
  for (int32_t *c : {&l->ndtqm, &l->ndtqmnl, &l->ndtqn, &l->ndtqnnl, &l->ndtqint, &l->ndtqnz, &l->ndtqnznl})
    *c = -1;

  rlsblk_(l, &l->nhpriorval);
  rlsblk_(l, &l->nhpriorvdx);

  l->nfeasg = 12;
  int32_t year = l->ipbaseyr, one = 1;
  _FVXDATESETBASEDATE(&year, &one, &one);
  l->linterpolate = TKA_FALSE;
  l->lsolverrunning = TKA_FALSE;
}
