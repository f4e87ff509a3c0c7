// Services of the reports used by the runtime helpers.
#include "engine/reports/report_services.h"

#include <cmath>
#include <cstring>

#include "engine/symtab/table_access.h"

using namespace tka_tab;

void chopoff_(tka_type *l, double *value) {
  if (std::fabs(*value) <= l->dpcutoff) *value = 0.0;
}

void getxval_(int32_t *h, tka_type *l, int32_t *v, double *primal, double *rdc, logical32 *chop) {
  *primal = dget(h, l, l->x, *v);
  *rdc = dget(h, l, l->rdcost, *v);
  if (tka_true(*chop)) {
    chopoff_(l, primal);
    chopoff_(l, rdc);
  }
}

void getrval_(int32_t *h, tka_type *l, int32_t *r, double *primal, double *dual, logical32 *chop) {
  *primal = l->fx > 0 ? dget(h, l, l->fx, *r) : 0.0;
  *dual = (l->ipdualco >= 1 && l->dprice > 0) ? dget(h, l, l->dprice, *r) : 0.0;
  if (tka_true(*chop)) {
    chopoff_(l, primal);
    chopoff_(l, dual);
  }
}

void rtjust_(char *text, int32_t *n) {
  int32_t last = *n;
  while (last > 0 && text[last - 1] == ' ') --last;
  if (last == 0 || last == *n) return;
  int32_t shift = *n - last;
  std::memmove(text + shift, text, size_t(last));
  std::memset(text, ' ', size_t(shift));
}

void releasesp_(tka_type *l) {
  l->nspdist = 0;
  l->nlivedist = 0;
  l->nspdistdata = 0;
  l->nlivedistdata = 0;
  l->nspcorrelmtx = 0;
  l->nrandoms = 0;
}

void deleteoutline_(int32_t *h, tka_type *l) {
  (void)h;
  l->noutlobj = 0;
}

void deleteobjvw_(int32_t *h, tka_type *l) {
  (void)h;
  l->nobjvw = 0;
}
