// Defaults of a freshly allocated engine state record.
#include <cmath>
#include <cstring>

#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

void debugmemf_(tka_type *l) { _DEBUGMEM(l); }

void init_(tka_type *l) {
  // Every member starts at zero, so members that start at 0 do.
  std::memset(static_cast<void *>(l), 0, sizeof(tka_type));
  debugmemf_(l);
  l->machine = gnmachlinux64;
  l->lapienv = 0;
  l->lapimod = 0;
  l->mxhand = TKA_MXHAND;
  l->mxline = TKA_MXLINE;
  l->lenbuf = TKA_KBUF;
  l->mxtake = TKA_MXTAKE;
  l->mxdive = TKA_MXDIVE;
  l->mxdbs = TKA_MXDBS;
  // Constants first: the parameter setter reads fpmax.
  l->fpmax = 1e307;
  l->fpmaxdiv10 = 1e306;
  l->finlog = std::log(1e307);
  l->iwordr = 1;
  l->intpdb = 2;
  defparam_(l);
  clockinit_(l);
  int32_t one = 1;
  _FVXDATESETBASEDATE(&l->ipbaseyr, &one, &one);
  cumtim_(&l->btime);
  lsgtdt_(&l->ibdays);
  l->lgtrac = 0;
  l->lterm = 0;
  l->llgth = 0;
  l->instd = 0;
  l->linput = l->instd;
  l->ifbat = 0;
  l->n8pvar = 8;
  std::memcpy(l->kwery, "? ", 2);
  std::memcpy(l->kolon, ": ", 2);
  std::memcpy(l->leader, l->kolon, 2);
  l->koment = '!';
  l->keolnm = ']';
  l->khstar = '*';
  l->krlf[0] = '\r';
  l->krlf[1] = '\n';
  l->krlf[2] = '\0';
  l->kfstop = '~';
  l->nsets = 0;
  l->nsclr = 0;
  l->ntxtln = 0;
  l->nfeasg = 12;
  l->nvar = l->numcon = l->nmtake = l->nmdive = l->isprot = 0;
  l->m = l->n = l->nint = 0;
  l->mpsnam = 11;
  l->ncol = 0;
  l->nuserfncptr = 0;
  clrdbs_(l);
  l->kpwd[0] = '\0';
  l->kuid[0] = '\0';
  l->lout = l->lterm;
  l->ixlptr = 0;
  l->ndlldataaddr = 0;
  l->nxyr = l->nxmo = l->nxda = -1;
  resetsolverstatus_(l);
  l->nrecord = 0;
  l->nrecordlen = 0;
  l->nrecordmax = TKA_NRECORDMAX;
  l->nmodelclass = 0;
  l->lusecmem = TKA_TRUE;
  l->lapioptschanged = TKA_FALSE;
  l->dobjval = -1e307;
  l->ninterrupt = 0;
  l->ldoncm = TKA_TRUE;
  l->nsolvelevel = 0;
  l->nlasterrcode = 0;
  l->nvarnomod = 0;
  l->nhaveseenavarnomodel = 0;
  l->nstages = -1;
  l->nblkrow = 0;
  for (int k = 1; k <= 16; ++k) {
    l->nstatus[k] = 0;
    l->dstatus[k] = 0.0;
  }
  getuserfncptr_(&l->nuserfnchnd, &l->nuserfncptr);
  initfi_(l);
  l->nkillalloutput = 0;
  l->ifpsolverlog = 0;
  l->kfsolverlog[0] = '\0';
  l->lsolverlog = l->lsolverlogconsole = l->lpersistsolverlog = TKA_FALSE;
  savesolverparfile_(l, "");
  l->kxsolvermod[0] = '\0';
  tka_init_startup_dir();
  l->nprteskaobj = l->nprteskamod = 0;
  l->drteskna = 0.0;
  std::memset(l->inline_, ' ', TKA_LINEBUF);
  std::memset(l->inlinl, ' ', TKA_LINEBUF);
  tka_set_text800(l->kfnerr, "", 0);
  tka_set_text800(l->kerrtxt, "", 0);
  l->kconfigfile[0] = '\0';
}
