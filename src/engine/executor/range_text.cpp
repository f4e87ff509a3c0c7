// The text of an out-of-range attribute reference.
#include "engine/executor/range_text.h"

#include <cstring>

#include "engine/executor/name_text.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

void printoutofrangev_(int32_t *h, tka_type *l, int32_t *nattr, int32_t *nset, double *dindices, char *kerrtxt,
                       int32_t *nbytes) {
  std::memset(kerrtxt, ' ', TKA_TEXT800);
  *nbytes = 0;
  if (*nset < 1 || *nset > l->nsets || *nattr < 1 || *nattr > l->nattrs) return;
  int32_t attr = iget(h, l, l->lastub, *nset) + *nattr - 1;
  if (attr < 1 || attr > l->nattrs) return;
  // The text ends short of the line length and of the record.
  int32_t limit = l->mxline > 0 && l->mxline < TKA_TEXT800 ? l->mxline : TKA_TEXT800 - 1;
  int32_t n = 0;
  appendattrname_(h, l, &attr, kerrtxt, &limit, &n);
  if (n + 1 >= limit) {
    *nbytes = n;
    return;
  }
  kerrtxt[n++] = '(';
  int32_t dims = getsetdim_(h, l, nset);
  for (int32_t i = 0; i < dims; ++i) {
    // The error record carries at most five subscripts.
    if (i >= 5) {
      *nbytes = n;
      return;
    }
    char num[40];
    int32_t len = _DOUBLE2TXT(&dindices[i], num);
    if (n + len + 2 >= limit) {
      *nbytes = n;
      return;
    }
    std::memcpy(kerrtxt + n, num, size_t(len));
    n += len;
    if (i + 1 < dims) kerrtxt[n++] = ',';
  }
  kerrtxt[n++] = ')';
  *nbytes = n;
}
