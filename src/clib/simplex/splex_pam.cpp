// Simplex parameter block: creation with the initial values, copy, free.
#include "clib/simplex/splex_pam.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int kOutOfMemory = 2001;
constexpr int kNullPointer = 2010;
}  // namespace

int VXloadSplexPam(void *, splex_pam_t **slot) {
  *slot = nullptr;
  splex_pam_t *p = static_cast<splex_pam_t *>(std::calloc(1, sizeof(splex_pam_t)));
  if (p == nullptr) return kOutOfMemory;
  p->prelevel = 254;
  p->preelimfill = 1000;
  p->itrlmt = -1.0;
  p->oprfree = 16468;
  p->palloc = 5;
  p->refacfrq = 200;
  p->prepctl1 = 10;
  p->prepctl2 = 1;
  p->prepctl3 = 1;
  p->prepctl4 = 2;
  p->scale = -1;
  p->ppricing = -1;
  p->dpricing = -1;
  p->dpswitchflg = 1;
  p->infinity = 1e30;
  p->bndinf = 1e15;
  p->pertfeastol = 1e-12;
  p->feastol = 1e-7;
  p->opttol = 1e-7;
  p->minfeastol = 1e-9;
  p->minopttol = 1e-9;
  p->maxfeastol = 1e-5;
  p->maxopttol = 1e-5;
  p->minpivtol = 1e-10;
  p->maxpivtol = 1e-5;
  p->pivzerotol = 1e-8;
  p->pivbigtol = 1e-5;
  p->aijzerotol = 2.220446049250313e-16;
  p->ratrange = 4;
  p->bigm = 1e6;
  p->cutoffval = -1e30;
  p->printlevel = 2;
  p->callbackfreq = 0.5;
  p->allowbreak = 1;
  p->barsolver = 4;
  p->dratio = 1;
  p->mpsobjwrite = 2;
  p->pphase0 = 1;
  p->allocmode = 1;
  p->ipmtolinfeas = 1e-10;
  p->ipmcotolinfeas = 1e-10;
  p->ipmtolpath = 1e-8;
  p->ipmcotolpfeas = 1e-8;
  p->ipmtolpfeas = 1e-8;
  p->ipmtolrelstep = 0.9999;
  p->ipmtolpsafe = 1.0;
  p->ipmtoldfeas = 1e-8;
  p->ipmcotoldfeas = 1e-8;
  p->ipmtoldsafe = 1.0;
  p->ipmtolmured = 1e-16;
  p->ipmcotolmured = 1e-8;
  p->ipmbasreltols = 1e-12;
  p->ipmbastols = 1e-7;
  p->ipmbastolx = 1e-7;
  p->ipmbilutol = 0.01;
  p->ipmthreads = 1;
  p->ipmmaxiter = 1000;
  p->ipmoffcol = 40;
  p->ipmchkconvex = 1;
  p->lucandits = 4;
  p->lumaxupd = 500;
  p->luupdtype = 1;
  p->lueps = 2.220446049250313e-16;
  p->luepsnonz = 2.220446049250313e-16;
  p->lupivabs = 1e-8;
  p->lupivrel = 0.3;
  p->lurcond = 0.01;
  p->luspvupd = 0.001;
  p->luspvftran = 0.2;
  p->luspvbtran = 0.1;
  p->decomptype = 1;
  p->sbdthreads = 1;
  p->numthreads = 1;
  p->mtmode = -1;
  p->instreadmode = 1;
  p->instsubout = -1;
  p->xmode = 192;
  p->dynobjfact = 0.75;
  p->solpoollim = 20;
  p->mergefact = 0.7;
  p->umode = 542;
  p->sprintmaxpass = 100;
  p->sprintcolfact = 10;
  *slot = p;
  return 0;
}

int VXcopySplexPam(const splex_pam_t *src, splex_pam_t **dst) {
  if (src == nullptr || dst == nullptr) return kNullPointer;
  if (*dst == nullptr) {
    *dst = static_cast<splex_pam_t *>(std::malloc(sizeof(splex_pam_t)));
    if (*dst == nullptr) return kOutOfMemory;
  }
  if (*dst != src) std::memcpy(*dst, src, sizeof(splex_pam_t));
  return 0;
}

void VXfreeSplexPam(splex_pam_t **slot) {
  if (slot == nullptr) return;
  std::free(*slot);
  *slot = nullptr;
}
