// Model state queries.
#include "engine/compiler/model_state.h"

#include <algorithm>

#include "engine/reports/report_services.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

logical32 modelisempty_(int32_t *h, tka_type *l, logical32 *lreport) {
  bool empty = l->ntxtln <= 0 || l->ixilnp <= 0 || iget(h, l, l->ixilnp, l->ntxtln + 1) <= 0;
  if (empty && tka_true(*lreport)) {
    int32_t code = 5;
    errmsh_(h, l, &code);
  }
  return empty ? TKA_TRUE : TKA_FALSE;
}

void getmodsize_(int32_t *h, tka_type *l, int32_t *nvarstotal, int32_t *nvarsnonl, int32_t *nvarsint,
                 int32_t *nrowstotal, int32_t *nrowsnonl, int32_t *nrowsposd, int32_t *nonztotal,
                 int32_t *nonznonl) {
  for (int32_t *c : {nvarstotal, nvarsnonl, nvarsint, nrowstotal, nrowsnonl, nrowsposd, nonztotal, nonznonl})
    *c = 0;
  if (l->lapimod == 0) return;
  int32_t vars = 0, cons = 0, nnz = 0, qc = 0, cone = 0, nlc = 0, nlo = 0, vn = 0, cn = 0, con = 0;
  if (_FVXGETDIMENSIONS(&l->lapimod, &vars, &cons, &nnz, &qc, &cone, &nlc, &nlo, &vn, &cn, &con) != 0) return;
  *nvarstotal = std::max(vars - l->ndummyrow, 0);
  *nvarsnonl = l->nlcol;
  int32_t item = 11061, value = 0;
  if (_FVXGETINFOI(&l->lapimod, &item, &value) != 0) {
    *nvarstotal = *nvarsnonl = 0;
    return;
  }
  *nvarsint = l->nint;
  *nrowstotal = std::max(cons + 1 - l->ndummyrow - (l->nobj == 0 ? 1 : 0), 0);
  *nrowsposd = l->nposdeqcon + l->nposd;
  *nrowsnonl = l->nnl;
  *nonztotal = std::max(l->numnz - l->ndummyrow, 0);
  *nonznonl = l->nlnz;
}

void dostats_(int32_t *h, tka_type *l) {
  int32_t code = 104;
  if (l->m == 0 && l->n == 0) {
    errmsh_(h, l, &code);
    return;
  }
  int32_t flag = 1, e = 0;
  statsdrvr_(h, l, &flag, &e);
  if (e == 2) {
    code = 0;
    errmsh_(h, l, &code);
  }
}

void setdefbounds_(int32_t *h, tka_type *l, int32_t *var) {
  dput(h, l, l->gslb, *var, 0.0);
  dput(h, l, l->gsub, *var, l->ipnonneg == 1 ? l->fpmax : -l->fpmax);
}
