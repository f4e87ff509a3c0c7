// The optimize call by model class (quadratic and conic, continuous,
// branch and price, integer), the model class read back from the library's
// model type, and the checks around a solve.
#include "engine/solver/optimize_call.h"

#include <cmath>
#include <cstring>

#include "engine/compiler/compile_driver.h"
#include "engine/solver/solver_status.h"
#include "engine/solver/varno_calls.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"
#include "varno.h"

namespace {

void name_routine(tka_type *l, const char *name) {
  std::memset(l->kfnerr, ' ', TKA_TEXT800);
  std::memcpy(l->kfnerr, name, std::strlen(name));
  l->kfnerr[TKA_TEXT800] = '\0';
}

bool quadratic_or_conic(int32_t cls) {
  return cls == 4 || cls == 5 || cls == 6 || cls == 10 || cls == 11 || cls == 12;
}
}  // namespace

logical32 ispure_(tka_type *l, int32_t *nerr) {
  int32_t nv = 0, nc = 0;
  *nerr = _FVXGETDIMENSIONS(&l->lapimod, &nv, &nc, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr);
  if (*nerr != 0) {
    name_routine(l, "VXgetDimensions");
    return TKA_FALSE;
  }
  int32_t nbin = 0, nint = 0, item = VX_IINFO_NUM_BIN;
  *nerr = _FVXGETINFOI(&l->lapimod, &item, &nbin);
  if (*nerr == 0) {
    item = VX_IINFO_NUM_INT;
    *nerr = _FVXGETINFOI(&l->lapimod, &item, &nint);
  }
  if (*nerr != 0) {
    name_routine(l, "VXgetInfoI");
    return TKA_FALSE;
  }
  return nv <= nbin + nint ? TKA_TRUE : TKA_FALSE;
}

int32_t checkforsocpandqpandnlp_(tka_type *l) {
  if (l->nqcnnz <= 0) return 0;
  int32_t item = VX_IINFO_ASSIGNED_MODEL_TYPE, type = 0;
  int32_t rc = _FVXGETINFOI(&l->lapimod, &item, &type);
  if (rc != 0) {
    name_routine(l, "VXgetInfoI");
    return rc;
  }
  // Integer classes: the pure class when every variable is integer.
  auto integer_class = [&](int32_t pure_class, bool convex_when_pure) -> int32_t {
    int32_t err = 0;
    bool pure = tka_true(ispure_(l, &err));
    if (err != 0) {
      l->nmodelclass = pure_class + 1;
      return err;
    }
    l->nmodelclass = pure ? pure_class : pure_class + 1;
    if (convex_when_pure) l->lconvex = TKA_TRUE;
    l->nstatus[15] = l->nmodelclass;
    return 0;
  };
  switch (type) {
    case 12:
      l->nmodelclass = 10;
      break;
    case 17:
      return integer_class(11, false);
    case 11:
    case 20:
      l->nmodelclass = 4;
      if (type == 20) l->lconvex = TKA_TRUE;
      break;
    case 16:
    case 22:
      return integer_class(5, type == 22);
    case 14:
    case 21:
      l->nmodelclass = 7;
      break;
    case 19:
    case 23:
      return integer_class(8, false);
    default:
      return 0;
  }
  l->nstatus[15] = l->nmodelclass;
  return 0;
}

int32_t flsoptimize2_(int32_t *h, tka_type *l, int64_t *npmod, int32_t *nsolver, int32_t *nstatus) {
  (void)h;
  if (l->lgtrac >= 1) _FVXWRITEMODELPARAMETER(npmod, "TESKA.PAR");
  *nstatus = 12;
  l->lconvex = TKA_FALSE;
  int32_t rc = 0;
  if (quadratic_or_conic(l->nmodelclass)) {
    rc = _FVXOPTIMIZEQP(npmod, nstatus);
    if (rc == 0) return checkforsocpandqpandnlp_(l);
  } else if (l->nint == 0) {
    if (l->ipmtmode == 2 && l->nmodelclass == 1) passparamstoapi_(l);
    rc = _FVXOPTIMIZE(npmod, nsolver, nstatus);
  } else if (l->nsolverclass == 7) {
    int32_t blocks = l->ipbnpblk == -1 ? -1 : (l->ipbnpblk == 1 ? l->nblocks : l->ipbnpblk);
    rc = _FVXSOLVEMIPBNP(npmod, &blocks, "");
    if (rc == 0 && getmodelstatus_(l, npmod, nstatus) != 0) *nstatus = 12;
  } else {
    rc = _FVXSOLVEMIP(npmod, nstatus);
  }
  interruptcheck_solver_(l, &rc);
  return rc;
}

logical32 kbestsolok_(tka_type *l) {
  const int32_t s = l->nfeasg;
  return s == 1 || s == 2 || s == 8 || (l->nobj == 0 && s == 5) ? TKA_TRUE : TKA_FALSE;
}

logical32 checkvarvalues_(int32_t *h, tka_type *l) {
  for (int32_t i = l->nfix + l->nxplct + 1; i <= l->nvar; ++i) {
    int32_t v = tka_tab::iget(h, l, l->nvord, i);
    double x = tka_tab::dget(h, l, l->x, v);
    // Integrality against the nearest integer: values just below an
    // integer are as integral as values just above it.
    if (tka_tab::iget(h, l, l->isinte, v) > 0 &&
        (std::fabs(x) >= double(gnmaxint) || std::fabs(x - std::round(x)) > l->dpabsint)) {
      l->ierr[1] = v;
      int32_t code = 350;
      errmsh_(h, l, &code);
      return TKA_FALSE;
    }
    double lo = tka_tab::dget(h, l, l->gslb, v), up = tka_tab::dget(h, l, l->gsub, v);
    if (lo == 0 && up == -l->fpmax) continue;
    if (x < lo - l->dpflftol || x > up + l->dpflftol) {
      l->ierr[1] = v;
      l->derr[1] = x;
      l->derr[2] = lo;
      l->derr[3] = up;
      int32_t code = 349;
      errmsh_(h, l, &code);
      return TKA_FALSE;
    }
  }
  return TKA_TRUE;
}

logical32 getmultimiptradeoffs_(int32_t *h, tka_type *l, const char *ktname, double *dvals) {
  int32_t type = 0, index = 0;
  fndnmm_(h, l, ktname, &type, &index);
  if (type != 5 || index < 1) return TKA_FALSE;
  for (int32_t k = 1; k <= l->nmultisol; ++k)
    dvals[k - 1] = tka_tab::dget(h, l, l->ihmsx, (k - 1) * l->nvar + index);
  return TKA_TRUE;
}

void getmultimipobjvals_(int32_t *h, tka_type *l, double *dvals) {
  for (int32_t k = 1; k <= l->nmultisol; ++k) dvals[k - 1] = tka_tab::dget(h, l, l->ihmsdobjval, k);
}
