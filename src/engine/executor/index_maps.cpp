// Solver-library index maps and the linearity test of the loaded model.
#include "engine/executor/index_maps.h"

#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

namespace {
// Entry k of an order table, -1 when the table or the entry does not exist.
int32_t order_entry(int32_t *h, tka_type *l, int32_t handle, int64_t k) {
  if (handle <= 0 || k < 1 || k > capacity(l, kInt, handle)) return -1;
  return iget(h, l, handle, int32_t(k));
}
}  // namespace

int32_t apirndx2tkandx_(int32_t *h, tka_type *l, int32_t *i) {
  int32_t isobj = l->nobj != 0 ? 1 : 0;
  return order_entry(h, l, l->nrord, int64_t(*i) + 1 + l->nfix + isobj - l->ndummyrow);
}

int32_t apivndx2tkandx_(int32_t *h, tka_type *l, int32_t *i) {
  return order_entry(h, l, l->nvord, int64_t(*i) + 1 + l->nfix);
}

logical32 isitlinear_(tka_type *l, int32_t *nerr) {
  int32_t vars = 0, cons = 0, annz = 0, qcnnz = 0, conennz = 0, nlcon = 0, nlobj = 0, vlen = 0,
          clen = 0, conelen = 0;
  int32_t code = _FVXGETDIMENSIONS(&l->lapimod, &vars, &cons, &annz, &qcnnz, &conennz, &nlcon, &nlobj,
                                   &vlen, &clen, &conelen);
  if (code != 0) {
    l->ierr[1] = code;
    *nerr = 1;
    return TKA_FALSE;
  }
  *nerr = 0;
  return qcnnz == 0 && nlcon == 0 && nlobj == 0 ? TKA_TRUE : TKA_FALSE;
}
