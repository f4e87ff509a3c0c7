// Growth and release of the compiled model's parallel tables.
#include "engine/runtime/model_tables.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/compiler/compiler_services.h"
#include "engine/generator/generator_services.h"
#include "engine/reports/report_services.h"
#include "engine/solver/solver_services.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

constexpr int32_t kVarTypeUndecided = 0;  // gniudtyp

struct Column {
  int32_t tka_type::*handle;
  int32_t type;
  bool stages;  // present only when the model has stages
};

// Variable columns in sizing order.
const Column kVarCols[] = {
    {&tka_type::nail, kInt, false},          {&tka_type::nvtype, kInt, false},
    {&tka_type::isinte, kInt, false},        {&tka_type::x, kDouble, false},
    {&tka_type::rdcost, kDouble, false},     {&tka_type::gslb, kDouble, false},
    {&tka_type::gsub, kDouble, false},       {&tka_type::nvspstageorrv, kInt, true},
    {&tka_type::nvrv2livedist, kInt, true},  {&tka_type::ihvnotdeduced, kInt, true},
};

// Row columns in sizing order (ifrmpt takes one entry more).
const Column kRowCols[] = {
    {&tka_type::ifrmpt, kInt, false},       {&tka_type::irwptr, kInt, false},
    {&tka_type::nrtype, kInt, false},       {&tka_type::nrord, kInt, false},
    {&tka_type::nrdnvr, kInt, false},       {&tka_type::nrnmpt, kInt, false},
    {&tka_type::ncptrs, kInt, false},       {&tka_type::lenr, kInt, false},
    {&tka_type::ihrowstages, kInt, true},   {&tka_type::ihrnotdeduced, kInt, true},
    {&tka_type::ihrowrandom, kInt, true},   {&tka_type::ihblkrow, kInt, false},
    {&tka_type::fx, kDouble, false},        {&tka_type::dprice, kDouble, false},
};

// Set columns (entries per set; one more than the set capacity so that
// entry nsets + 1 closes the last set).
int32_t tka_type::*const kSetCols[] = {
    &tka_type::lxstub,       &tka_type::lastub,      &tka_type::inxntr,       &tka_type::itsdns,
    &tka_type::inantr,       &tka_type::ihsmnmems,   &tka_type::ihpststb,     &tka_type::ihalloc,
    &tka_type::ihsetcndnptr, &tka_type::ihsmlist,    &tka_type::ihsmhash,     &tka_type::ihsmhashmx,
    &tka_type::ihsmlistmx,   &tka_type::ihsmnumadded, &tka_type::ihsmaddedvarx,
    &tka_type::ihsmaddedvarxmx,
};

bool has_stages(tka_type *l) { return l->nstages >= 0; }

void var_defaults(int32_t *h, tka_type *l, int32_t v) {
  iput(h, l, l->nail, v, gnmaxint);
  iput(h, l, l->nvtype, v, kVarTypeUndecided);
  iput(h, l, l->isinte, v, 0);
  dput(h, l, l->x, v, l->dpstartp);
  dput(h, l, l->rdcost, v, 0.0);
  setdefbounds_(h, l, &v);
  if (has_stages(l)) {
    iput(h, l, l->nvspstageorrv, v, gnmaxint);
    iput(h, l, l->nvrv2livedist, v, 0);
  }
}

// Copies every column of variable `from` (in the columns held in `src`,
// a set of detached handles, or the live ones) into variable `to`.
struct VarHandles {
  int32_t hd[std::size(kVarCols)];
};

VarHandles live_handles(tka_type *l) {
  VarHandles v{};
  for (size_t c = 0; c < std::size(kVarCols); ++c) v.hd[c] = l->*kVarCols[c].handle;
  return v;
}

void copy_var(int32_t *h, tka_type *l, const VarHandles &src, int32_t from, int32_t to) {
  for (size_t c = 0; c < std::size(kVarCols); ++c) {
    int32_t sh = src.hd[c], th = l->*kVarCols[c].handle;
    if (sh <= 0 || th <= 0) continue;
    if (kVarCols[c].type == kDouble)
      dput(h, l, th, to, dget(h, l, sh, from));
    else
      iput(h, l, th, to, iget(h, l, sh, from));
  }
}

int32_t size_group(int32_t *h, tka_type *l, const Column *cols, size_t n, int32_t len, bool rows) {
  for (size_t c = 0; c < n; ++c) {
    const Column &col = cols[c];
    if (col.stages && !has_stages(l) && len != 0) continue;
    if (&col == &kRowCols[11] && l->nblkrow <= 0 && len != 0) continue;  // ihblkrow
    int32_t want = len;
    if (rows && col.handle == &tka_type::ifrmpt) want = len + 1;
    int32_t e = resize(h, l, col.type, &(l->*col.handle), want);
    if (e != 0) return e;
  }
  return 0;
}

void release(tka_type *l, std::initializer_list<int32_t *> handles) {
  for (int32_t *hd : handles) rlsblk_(l, hd);
}

}  // namespace

void tka_tables_reset(tka_type *l) {
  char *first = reinterpret_cast<char *>(&l->tb2_first_);
  char *last = reinterpret_cast<char *>(&l->tb2_last_) + sizeof l->tb2_last_;
  std::memset(first, 0, size_t(last - first));
}

void setvarblocks_(int32_t *h, tka_type *l, int32_t *len, int32_t *nerr) {
  *nerr = size_group(h, l, kVarCols, std::size(kVarCols), std::max(*len, 0), false);
}

void setrowmemblocks_(int32_t *h, tka_type *l, int32_t *len, int32_t *nerr) {
  *nerr = size_group(h, l, kRowCols, std::size(kRowCols), std::max(*len, 0), true);
}

void grwvr3_(int32_t *h, tka_type *l, int32_t *growth, int32_t *nerr) {
  *nerr = 0;
  if (l->ndynamsetmem > 0) {
    int32_t e = 0;
    mergedynamicsetattributes_(h, l, growth, &e);
    if (e != 0) *nerr = 2;
    return;
  }
  int32_t g = std::max(*growth, 256);
  int32_t old = l->mxvar;
  int32_t len = old + g;
  int32_t e = 0;
  setvarblocks_(h, l, &len, &e);
  if (e != 0) {
    *nerr = 2;
    return;
  }
  l->mxvar = len;
  for (int32_t v = old + 1; v <= len; ++v) var_defaults(h, l, v);
  if (old > 0) {
    VarHandles live = live_handles(l);
    int32_t top = std::min(l->nvcvar, old);
    for (int32_t k = 0; k < top; ++k) {
      int32_t from = old - k;
      copy_var(h, l, live, from, from + g);
      var_defaults(h, l, from);
    }
    for (int32_t s = 1; s <= l->nsets; ++s) {
      int32_t a = iget(h, l, l->inantr, s);
      if (a > 0) iput(h, l, l->inantr, s, a + g);
    }
    for (int32_t k = 1; k <= l->nrtdat; ++k) {
      int32_t v = iget(h, l, l->ihdata, k);
      if (v > l->nsclr) iput(h, l, l->ihdata, k, v + g);
    }
    for (int32_t k = 1; k <= l->nrtint; ++k) {
      int32_t v = iget(h, l, l->ihinit, k);
      if (v > l->nsclr) iput(h, l, l->ihinit, k, v + g);
    }
  }
}

void mergedynamicsetattributes_(int32_t *h, tka_type *l, int32_t *growth, int32_t *nerr) {
  *nerr = 0;
  if (l->ndynamsetmem > 0) rebuildattrtables_(h, l, growth, nerr);
}

void rebuildattrtables_(int32_t *h, tka_type *l, int32_t *growth, int32_t *nerr) {
  *nerr = 0;
  VarHandles old = live_handles(l);
  int32_t oldmx = l->mxvar;
  for (const Column &c : kVarCols) l->*c.handle = 0;
  int32_t len = oldmx + std::max(*growth, 0);
  int32_t e = 0;
  setvarblocks_(h, l, &len, &e);
  if (e != 0) {
    int32_t zero = 0, e2 = 0;
    setvarblocks_(h, l, &zero, &e2);
    for (size_t c = 0; c < std::size(kVarCols); ++c) l->*kVarCols[c].handle = old.hd[c];
    *nerr = 1;
    return;
  }
  l->ndynamsetmem = 0;
  l->mxvar = len;
  int32_t pos = l->mxvar + 1;
  for (int32_t s = l->nsets; s >= 1; --s) {
    int32_t a = iget(h, l, l->lastub, s + 1) - iget(h, l, l->lastub, s);
    int32_t m = iget(h, l, l->ihsmnmems, s);
    int32_t d = iget(h, l, l->ihsmnumadded, s);
    iput(h, l, l->ihsmnumadded, s, 0);
    if (a <= 0) continue;
    if (d > 0) {
      int32_t blk = iget(h, l, l->ihsmaddedvarx, s);
      iput(h, l, l->ihsmaddedvarx, s, 0);
      iput(h, l, l->ihsmaddedvarxmx, s, 0);
      for (int32_t j = d; j >= 1; --j) {
        pos -= a;
        int32_t first = iget(h, l, blk, j);
        for (int32_t t = 0; t < a; ++t) copy_var(h, l, old, first + t, pos + t);
      }
      rlsblk_(l, &blk);
    }
    int32_t nstatic = (m - d) * a;
    pos -= nstatic;
    int32_t base = iget(h, l, l->inantr, s);
    if (base > 0)
      for (int32_t t = 0; t < nstatic; ++t) copy_var(h, l, old, base + t, pos + t);
    iput(h, l, l->inantr, s, (base == 0 && d == 0) ? 0 : pos);
  }
  for (int32_t v = 1; v <= std::min(l->nsclr, oldmx); ++v) copy_var(h, l, old, v, v);
  for (int32_t v = l->nsclr + 1; v <= l->mxvar - l->nvcvar; ++v) var_defaults(h, l, v);
  for (size_t c = 0; c < std::size(kVarCols); ++c) rlsblk_(l, &old.hd[c]);
}

void grwrow_(int32_t *h, tka_type *l, int32_t *newcap, int32_t *nerr) {
  int32_t cap = std::max(256, *newcap);
  int32_t old = l->mxcon;
  setrowmemblocks_(h, l, &cap, nerr);
  if (*nerr != 0) return;
  l->mxcon = cap;
  for (int32_t r = old + 1; r <= cap; ++r) {
    dput(h, l, l->fx, r, 0.0);
    dput(h, l, l->dprice, r, 0.0);
    if (has_stages(l)) {
      iput(h, l, l->ihrowstages, r, gnmaxint);
      iput(h, l, l->ihrnotdeduced, r, 0);
    }
    if (l->nblkrow > 0) iput(h, l, l->ihblkrow, r, 0);
  }
}

void grwset_(int32_t *h, tka_type *l, int32_t *nerr) {
  int32_t cap = l->mxsets + 32;
  *nerr = resize(h, l, kName8, &l->ksname, cap * l->n8pvar);
  if (*nerr != 0) return;
  for (int32_t tka_type::*col : kSetCols) {
    *nerr = resize(h, l, kInt, &(l->*col), cap + 1);
    if (*nerr != 0) return;
  }
  l->mxsets = cap;
}

void rlsgenerated_(int32_t *h, tka_type *l) {
  l->numnz = l->m = l->n = l->nint = l->nints = l->numbin = l->nnvars = l->ntlvar = 0;
  l->nfun = l->nnl = l->nlnz = l->nzero = l->nnobj = l->nlcol = 0;
  release(l, {&l->iha, &l->ihisrow, &l->ihjcolfr, &l->ihrhs, &l->iheq, &l->ihslb, &l->ihsub,
              &l->ihlinnl, &l->ihlinnlv, &l->ihrimobj, &l->ihcmpmod, &l->ihgenmod, &l->ihoptmod});
  l->nlencmpmod = l->nlengenmod = l->nlenoptmod = 0;
  freescalarlists_(l);
  freematrix_(l);
  release(l, {&l->nhsemicvx, &l->nhsemiclb, &l->nhsemicub});
  l->nsemic = 0;
  release(l, {&l->ihccpsetnames, &l->ihccpsetdir, &l->ihccpsetlist, &l->ihccpsetprob, &l->ihccpsetwgt,
              &l->ihshccpset, &l->ihccprows});
  l->nccpset = l->nccprx = l->mxccpset = l->mxhshccpset = 0;
  releasesp_(l);
  release(l, {&l->ihsossetnames, &l->ihsosstype, &l->ihsosscard, &l->ihshsosset, &l->ihsosslist});
  l->nsosset = l->nsosvx = l->mxsosset = l->mxhshsosset = 0;
  release(l, {&l->ihalldsetnames, &l->ihshalldset, &l->ihalldlow, &l->ihalldup, &l->ihalldlist,
              &l->ihalldfixed, &l->ihalldflag, &l->ihalldbegset_api, &l->ihallddimension_api,
              &l->ihalldvx_api});
  l->nalldset = l->nalldvx = l->mxalldset = l->mxhshalldset = 0;
  release(l, {&l->nhpriorvdx, &l->nhpriorval});
  l->nprior = l->mxnprior = 0;
  freeconvexrows_(l);
  rlsblk_(l, &l->ihblkrow);
  l->nblkrow = 0;
}

void freesortblocks_(int32_t *h, tka_type *l) {
  if (l->itsdns <= 0) return;
  for (int32_t s = 1; s <= l->nsets; ++s) {
    int32_t hd = iget(h, l, l->itsdns, s);
    if (hd > 0) {
      rlsblk_(l, &hd);
      iput(h, l, l->itsdns, s, 0);
    }
  }
}

void rlscompiledmodel_(int32_t *h, tka_type *l) {
  if (l->nheapaddr == 0 || h == nullptr) return;
  rlsgenerated_(h, l);
  int32_t zero = 0, e = 0;
  setvarblocks_(h, l, &zero, &e);
  release(l, {&l->ixnptr, &l->ihnokinpar, &l->ixinstsave, &l->kvname, &l->ihshsclr});
  l->numexp = l->maxexp = l->nsclr = l->mxsclr = l->mxhshsclr = 0;
  freesortblocks_(h, l);
  set_hash_free_(h, l);
  for (int32_t tka_type::*col : kSetCols) rlsblk_(l, &(l->*col));
  release(l, {&l->ksname, &l->ihshset, &l->ndxstb, &l->ihststb, &l->kaname, &l->ihshattr, &l->idownr, &l->kpname,
              &l->ihshprim, &l->ihsetcndinst, &l->knxstk});
  l->nsets = l->mxsets = l->mxhshset = l->nstubs = l->nattrs = l->mxattr = l->mxhshattr = 0;
  l->npelm = l->mxpelm = l->mxhshprim = l->indxsp = 0;
  setrowmemblocks_(h, l, &zero, &e);
  rlsblk_(l, &l->ifrmpt);
  release(l, {&l->lrngci, &l->lrngcd, &l->lrngri, &l->lrngrd, &l->nvdnvr, &l->krownm, &l->ihshrname,
              &l->nhrnamedim, &l->nhrnamexbeg, &l->nhrnamex, &l->iframe, &l->ihinit, &l->ihdata, &l->nvord, &l->nrord, &l->nxplct});
  l->mxvar = l->mxcon = l->nvar = l->numcon = l->nrownm = l->mxrwnm = l->mxhshrname = 0;
  l->nmrnamex = l->mxrnamex = 0;
  l->nframe = l->nrtint = l->nrtdat = l->nfix = l->nvcvar = 0;
  release(l, {&l->ihposd, &l->ihposdflag, &l->ihspdistnames, &l->ihhshspdist, &l->ihlivedistnames,
              &l->ihhshlivedist});
  l->nposd = l->nspdist = l->nlivedist = l->mxspdist = l->mxhshspdist = 0;
  l->mxlivedist = l->mxhshlivedist = 0;
  release(l, {&l->nhpoutops, &l->nhoutcells, &l->ihnosub, &l->ihatwriteinst, &l->ihatwriteptr});
  l->numoutops = l->mxoutops = l->nmoutcells = l->mxoutcells = l->nnosub = l->natwrites = 0;
  if (l->ihhsubmsetrefs > 0) {
    int64_t slots = std::min<int64_t>(l->nsubmods + 1, capacity(l, kInt, l->ihhsubmsetrefs));
    for (int32_t k = 1; k <= slots; ++k) {
      int32_t hd = iget(h, l, l->ihhsubmsetrefs, k);
      rlsblk_(l, &hd);
    }
  }
  release(l, {&l->ihhsubmsetrefs, &l->ihsubmsetrefsmx, &l->ihsubmodnames, &l->ihshsubmods,
              &l->ihsubmoddata});
  l->nsubmods = l->mxsubmods = l->mxhshsubmods = 0;
  release(l, {&l->ihprocnames, &l->ihshprocs, &l->ihprocins, &l->ihprocptr, &l->ihprocargnames,
              &l->ihshprocargnames});
  l->nprocs = l->mxprocs = l->mxhshprocs = l->nprocins = l->mxprocins = 0;
  l->nprocargnames = l->mxprocargnames = l->mxhshprocargnames = 0;
  deleteoutline_(h, l);
  release(l, {&l->ihmsx, &l->ihmsfx, &l->ihmsrdcost, &l->ihmsdprice, &l->ihmsxsteps, &l->ihmsiters,
              &l->ihmsdobjbnd, &l->ihmsnfeasg, &l->ihmsdobjval, &l->ihmsdinfeas, &l->ihmsdualco});
  l->nmultisol = 0;
  l->numins = 0;
  l->maxins = 1000;
  if (resize(h, l, kInt, &l->ixinst, 1000) != 0) {
    l->maxins = 0;
    int32_t code = 142;
    errmsh_(h, l, &code);
  }
}
