// The compiler's character source over the model text store: lines are
// stored without line ends, so every line is announced by its line mark.
// FILE includes are expanded by the include reader of the scanner, which
// is not part of this build yet; this source reads the stored text only.
#include "engine/compiler/text_source.h"

#include "engine/runtime/text_readers.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {
// The line that starts at position pos (1-based), or 0.
int32_t line_starting_at(int32_t *h, tka_type *l, int32_t pos) {
  if (l->ixilnp <= 0) return pos == 1 ? 1 : 0;
  int32_t lo = 1, hi = l->ntxtln;
  while (lo <= hi) {
    int32_t mid = (lo + hi) / 2, s = iget(h, l, l->ixilnp, mid);
    if (s == pos) {
      // Empty lines share a start: the first of them not yet marked.
      while (mid > 1 && iget(h, l, l->ixilnp, mid - 1) == pos) --mid;
      return mid;
    }
    if (s < pos)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return 0;
}
}  // namespace

void getkf2_(int32_t *h, tka_type *l, char *kom, const char *ktext, int32_t *kptr, int32_t *klen,
             int32_t *lrm, char *khr, logical32 *done, int32_t *nerr) {
  (void)kom;
  *nerr = 0;
  *done = TKA_FALSE;
  *khr = ' ';
  if (*lrm >= 1) {
    // Continue the pending mark of line linerm.
    char mark[6] = {'\0', 0, 0, 0, 0, '\0'};
    i2put_(&l->linerm, mark + 1);
    *khr = mark[6 - *lrm];
    --*lrm;
    return;
  }
  int32_t next = *kptr + 1;
  if (next <= *klen) {
    int32_t line = line_starting_at(h, l, next);
    if (line > l->linerm) {
      l->linerm = line;
      *lrm = 5;
      *khr = '\0';
      return;
    }
    *kptr = next;
    *khr = ktext[next - 1];
    return;
  }
  *done = TKA_TRUE;
}
