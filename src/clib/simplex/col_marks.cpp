// Rejected and excluded columns.
#include "clib/simplex/col_marks.h"

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/pivot_history.h"

namespace {

const int kRejected = 0x1;
const int kExcluded = 0x4;

int change(glp_t *glp, int j, int bit, bool set, int *total, const char *file, int line,
           int default_line, const char *what) {
  if (glp == nullptr || j < 0 || j >= glp->n + glp->m) return 0;
  bool has = (glp->colflags[j] & bit) != 0;
  if (has == set) return 0;
  if (set) {
    glp->colflags[j] |= bit;
    (*total)++;
  } else {
    glp->colflags[j] &= ~bit;
    (*total)--;
  }
  if (glp->prtfg)
    VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : %s col %d, total: %d, %s(%d)",
             vxi_spx_method_letter(glp), glp->nfct, glp->iter, what, j, *total,
             file ? file : "common.c", line > 0 ? line : default_line);
  return 0;
}

int clear_all(glp_t *glp, int bit, int *total, const char *what) {
  if (glp == nullptr) return 0;
  if (glp->prtfg)
    VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f :WARNING: removing %s flags from %d cols, nloop:%d",
             vxi_spx_method_letter(glp), glp->nfct, glp->iter, what, *total, glp->nloop);
  int cleared = 0;
  for (int j = 0; j < glp->n + glp->m; j++)
    if (glp->colflags[j] & bit) {
      glp->colflags[j] &= ~bit;
      (*total)--;
      cleared++;
    }
  return cleared;
}

}  // namespace

int vxi_reject_col(glp_t *glp, int j, const char *file, int line) {
  return change(glp, j, kRejected, true, &glp->nreject, file, line, 3120, "new rejected");
}
int vxi_exclude_col(glp_t *glp, int j, const char *file, int line) {
  return change(glp, j, kExcluded, true, &glp->nexclude, file, line, 3127, "new excluded");
}
int vxi_unreject_col(glp_t *glp, int j, const char *file, int line) {
  return change(glp, j, kRejected, false, &glp->nreject, file, line, 3134, "unrejected");
}
int vxi_unexclude_col(glp_t *glp, int j, const char *file, int line) {
  return change(glp, j, kExcluded, false, &glp->nexclude, file, line, 3141, "unexcluded");
}
int vxi_unreject_allcol(glp_t *glp) {
  return glp ? clear_all(glp, kRejected, &glp->nreject, "rejection") : 0;
}
int vxi_unexclude_allcol(glp_t *glp) {
  return glp ? clear_all(glp, kExcluded, &glp->nexclude, "exclude") : 0;
}
